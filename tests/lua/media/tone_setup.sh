# Fixtures for tone_test.lua: the generated bank, two waves in a zip and a raw sine for the
# microphone (44100 Hz 16-bit stereo).
make="$(dirname "$VORN_ENGINE")/../tools/audiobank/vorn_make_audiobank"
"$make" bank . Test || exit 1
mkdir -p waves packed
"$make" wav waves/a.wav 300 2 22050 1 16 || exit 1
"$make" wav waves/b.wav 500 2 22050 1 8 || exit 1
"$make" raw in.raw 1000 4 44100 2 16 || exit 1
python3 - <<'PY'
import zipfile
with zipfile.ZipFile("packed/waves.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.write("waves/a.wav", "zipped/a.wav")
    z.write("waves/b.wav", "zipped/b.wav")
PY
