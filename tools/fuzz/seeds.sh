#!/usr/bin/env bash
# Seed corpora for the harnesses, from the sample content of data/: one folder
# per harness under the folder given.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/fuzz/corpus}
d=$root/data
for h in menu fonts glyphs clip objects level locations sound_env gridfont sound_ini savegame; do
  mkdir -p "$out/$h"
done
cp "$d"/Menu/*.xml "$out/menu/"
cp "$d/Fonts/fonts.xml" "$out/fonts/"
cp "$d/Levels/clip1.xml" "$out/clip/"
cp "$d/Levels/objects.xml" "$out/objects/"
cp "$d/Levels/sound_environment.xml" "$out/sound_env/"
cp "$d/language.ini" "$out/gridfont/"
cp "$d/sound.ini" "$out/sound_ini/"
for n in 1 2 3; do
  { cat "$d/Levels/level_$n.xml"; printf '\n--8<--\n'; cat "$d/Levels/locations.xml";
    printf '\n--8<--\n'; cat "$d/Levels/objects.xml"; } >"$out/level/level_$n"
done
# A location file with each of its location names and item counts in front.
for name in $(grep -o 'LocationDesc name="[^"]*"' "$d/Levels/locations.xml" | cut -d'"' -f2); do
  { printf '%s\n3\n' "$name"; cat "$d/Levels/locations.xml"; } >"$out/locations/$name"
done
python3 "$root/tools/fuzz/seeds.py" "$out"
