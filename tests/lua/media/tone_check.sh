# Checks what tone_test.lua left: the mix in out.raw (32-bit float stereo at 44100 Hz) and the
# two recordings, whose samples are the microphone's input.
set -e
for f in 16:pcm_u8:8000:1 7:pcm_s16le:44100:2; do
    IFS=: read -r format codec rate channels <<EOF2
$f
EOF2
    info="$(ffprobe -v error -show_entries stream=codec_name,sample_rate,channels,duration \
        -of default=nw=1 "temp/rec$format.wav")"
    echo "$info" | grep -qx "codec_name=$codec" || { echo "rec$format: $info"; exit 1; }
    echo "$info" | grep -qx "sample_rate=$rate" || { echo "rec$format: $info"; exit 1; }
    echo "$info" | grep -qx "channels=$channels" || { echo "rec$format: $info"; exit 1; }
done
python3 - <<'PY'
import math, struct, subprocess, sys

def fail(text):
    print(text)
    sys.exit(1)

# Recordings: about a second long, and their bytes are a run of the input's.
source = open("in.raw", "rb").read()
for name in ("temp/rec16.wav", "temp/rec7.wav"):
    duration = float(subprocess.check_output(
        ["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", name]))
    if not 0.8 <= duration <= 1.2:
        fail("%s lasts %.3f s" % (name, duration))
    print("%s: %.3f s" % (name, duration))
    data = open(name, "rb").read()[44:]
    at = source.find(data[:4096])
    if at < 0 or source[at:at + len(data)] != data:
        fail("%s does not hold the input's samples" % name)

raw = open("out.raw", "rb").read()
count = len(raw) // 8
left = struct.unpack("<%df" % (count * 2), raw[:count * 8])[0::2]
rate = 44100
window = rate // 10

def rising(seg):
    return sum(1 for i in range(1, len(seg)) if seg[i - 1] < 0.0 <= seg[i])

def rms(seg):
    return math.sqrt(sum(x * x for x in seg) / len(seg))

def amplitude(seg, hz):
    # Goertzel: the amplitude of one frequency in the window.
    k = 2.0 * math.cos(2.0 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for x in seg:
        s1, s2 = x + k * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - k * s1 * s2
    return 2.0 * math.sqrt(max(power, 0.0)) / len(seg)

windows = [left[i:i + window] for i in range(0, len(left) - window, window)]
kinds = []
for seg in windows:
    z = rising(seg)
    if rms(seg) < 0.1:
        kinds.append("quiet")
    elif 40 <= z <= 48:
        kinds.append("440")
    elif 84 <= z <= 92:
        kinds.append("880")
    elif amplitude(seg, 300) > 0.1 and amplitude(seg, 500) > 0.1:
        kinds.append("both")
    else:
        kinds.append("other")

def run_of(kind, start):
    best, at, i = 0, -1, start
    while i < len(kinds):
        if kinds[i] == kind:
            j = i
            while j < len(kinds) and kinds[j] == kind:
                j += 1
            if j - i > best:
                best, at = j - i, i
            i = j
        else:
            i += 1
    return best, at

n440, at440 = run_of("440", 0)
n880, at880 = run_of("880", max(at440, 0))
nboth, atboth = run_of("both", max(at880, 0))
if n440 < 7 or n880 < 7 or nboth < 5 or not at440 < at880 < atboth:
    fail("windows of 0.1 s: " + " ".join(kinds))
# The change of track ends on the second tone: the first never plays again (a lone window where
# the waves start may count its crossings alike).
later = "".join("x" if k == "440" else "." for k in kinds[at880:])
if at880 - (at440 + n440) > 2 or "xx" in later:
    fail("the first tone came back: " + " ".join(kinds))
print("440 Hz for %.1f s, then 880 Hz for %.1f s, then both waves for %.1f s" % (n440 / 10, n880 / 10, nboth / 10))
PY
