# After io_test.lua: the zip the script wrote is a sound archive, and nothing was written
# outside the working folder.
set -e
unzip -t out/made.zip
unzip -p out/made.zip folder/disk.txt | grep -q "first line"
test ! -e ../escaped.txt
test ! -e /tmp/vorn_absolute_refused.txt
