# Fixtures for calls_test.lua: a small text file and a folder of two files to zip.
printf 'one\r\ntwo\r\n' > lines.txt
mkdir -p tozip/sub
printf 'a' > tozip/a.txt
printf 'b' > tozip/sub/b.txt
