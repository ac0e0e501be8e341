# After sqlite3_test.lua: Debian's sqlite3 tool reads the rows the script wrote.
set -e
rows="$(sqlite3 roundtrip.db 'SELECT id, name, weight, big FROM items ORDER BY id')"
expected="$(printf '1|sword|1.5|1099511627777\n2|shield|3.0|1099511627778\n3|中文|4.5|1099511627779')"
[ "$rows" = "$expected" ] || { echo "rows: $rows"; exit 1; }
sqlite3 roundtrip.db 'PRAGMA integrity_check' | grep -qx ok
