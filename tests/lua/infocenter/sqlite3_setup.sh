# Fixture for sqlite3_test.lua: a database that exists only inside a zip.
python3 - <<'PY'
import os, sqlite3, zipfile
db = sqlite3.connect("made.db")
db.execute("CREATE TABLE origin(name TEXT)")
db.execute("INSERT INTO origin VALUES('zip')")
db.commit()
db.close()
with zipfile.ZipFile("packed.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.write("made.db", "database/packed.db")
os.remove("made.db")
PY
