# The demo GUI's files: a screen shot and a movie of at least one frame in Screen Shots/.
set -u
ls "Screen Shots"/VornEngine_*.jpg >/dev/null 2>&1 || { echo "no screen shot: $(ls "Screen Shots")"; exit 1; }
movie="$(grep -a '^gui-movie ' log.txt | tr -d '\r' | sed 's/^gui-movie //')"
frames="$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
    -of csv=p=0 "$movie" 2>&1)"
[ "${frames:-0}" -ge 1 ] 2>/dev/null || { echo "the movie $movie: $frames"; exit 1; }
echo "shot and movie ($frames frames) written"
