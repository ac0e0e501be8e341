# Fixtures for confinement_test.lua: a folder outside the working folder, reached through the
# link "out", with files the writers must leave as they are; its listing and hashes are kept.
set -e
outside="$(pwd)/../confinement_outside"
rm -rf "$outside"
mkdir -p "$outside/sub"
printf 'outside\n' > "$outside/keep.txt"
printf 'victim\n' > "$outside/victim.txt"
ln -s "$outside" out
ln -s "$outside/keep.txt" inside_link.txt
printf 'inside file\n' > source.txt
mkdir -p here
(cd "$outside" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+ | awk '{print $1, $5, $7}';
 find . -type f -print0 | sort -z | xargs -0 sha256sum) > outside.before
