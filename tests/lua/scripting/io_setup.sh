# Fixtures for io_test.lua: a text file on disk and a zip made by Python's zipfile.
printf 'first line\r\nsecond line\r\n0123456789tail\r\n' > disk.txt
mkdir -p packed
python3 - <<'PY'
import zipfile
with zipfile.ZipFile("packed/fixture.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("inzip/hello.txt", "hello from the zip\r\n")
PY
