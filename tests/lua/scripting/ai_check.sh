# After ai_test.lua: the movie file holds the recorded keys, and the refused one was not written.
set -e
printf '75.000000 wave\r\n' > expected_action
grep -qF "$(cat expected_action)" movie/kept.txt
grep -q 'hello "there"' movie/kept.txt
test ! -e ../outside.txt
