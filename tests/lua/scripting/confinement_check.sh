# After confinement_test.lua: the folder behind the link is byte-identical, and the zip the
# script wrote holds only safe names, with the UTF-8 name readable by Python and unzip.
set -e
outside="$(pwd)/../confinement_outside"
(cd "$outside" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+ | awk '{print $1, $5, $7}';
 find . -type f -print0 | sort -z | xargs -0 sha256sum) > outside.after
diff outside.before outside.after
python3 - <<'PY'
import zipfile
with zipfile.ZipFile("here/names.zip") as z:
    names = z.namelist()
print(names)
for name in names:
    assert not name.startswith("/") and ":" not in name and ".." not in name.split("/"), name
assert len(names) == len(set(names)), names
assert "a/b.txt" in names and "x.txt" in names and "dir/" in names, names
assert "ÄÖ/naïve.txt" in names, names
info = zipfile.ZipFile("here/names.zip").getinfo("ÄÖ/naïve.txt")
assert info.flag_bits & 0x800, hex(info.flag_bits)
PY
unzip -l here/names.zip | grep -q "ÄÖ/naïve.txt"
