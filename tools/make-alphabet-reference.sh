#!/usr/bin/env bash
# Writes the reference alphabet that the word-ordering blocks open over the
# page: the activity document web/public/data/activities/lengua-espanola/
# el-abecedario.json and, under web/public/audio/abecedario, one clip for
# each letter's name and one for its example word, in the same voice as the
# voice prompts (espeak-ng, Latin American Spanish).
#   tools/make-alphabet-reference.sh [public-dir]     (default web/public)
# Needs espeak-ng and ffmpeg (libmp3lame). The output is checked in.
set -euo pipefail

command -v espeak-ng >/dev/null || { echo "espeak-ng is needed (apt-get install espeak-ng)" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed (apt-get install ffmpeg)" >&2; exit 1; }

public="${1:-$(dirname "$0")/../web/public}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

say() {
  local file="$public/$1" text="$2"
  mkdir -p "$(dirname "$file")"
  espeak-ng -v es-419 -s 140 -p 55 -w "$tmp/clip.wav" "$text"
  ffmpeg -hide_banner -loglevel error -y -i "$tmp/clip.wav" \
    -ac 1 -ar 22050 -c:a libmp3lame -b:a 32k \
    -map_metadata -1 -write_xing 0 -id3v2_version 0 -fflags +bitexact -flags:a +bitexact "$file"
}

# display | spoken name | file slug of the name | example word | file slug of the word | digraph
letters=(
  "A|a|a|abeja|abeja|"
  "B|be|be|ballena|ballena|"
  "C|ce|ce|casa|casa|"
  "D|de|de|dedo|dedo|"
  "E|e|e|elefante|elefante|"
  "F|efe|efe|foca|foca|"
  "G|ge|ge|gato|gato|"
  "H|hache|hache|helado|helado|"
  "I|i|i|iguana|iguana|"
  "J|jota|jota|jirafa|jirafa|"
  "K|ka|ka|kiwi|kiwi|"
  "L|ele|ele|luna|luna|"
  "M|eme|eme|mano|mano|"
  "N|ene|ene|nube|nube|"
  "Ñ|eñe|enie|ñandú|nandu|"
  "O|o|o|oso|oso|"
  "P|pe|pe|pato|pato|"
  "Q|cu|cu|queso|queso|"
  "R|erre|erre|ratón|raton|"
  "S|ese|ese|sol|sol|"
  "T|te|te|tortuga|tortuga|"
  "U|u|u|uva|uva|"
  "V|uve|uve|vaca|vaca|"
  "W|uve doble|uve-doble|wafle|wafle|"
  "X|equis|equis|xilófono|xilofono|"
  "Y|ye|ye|yoyó|yoyo|"
  "Z|zeta|zeta|zapato|zapato|"
  "Ch|che|che|chocolate|chocolate|1"
  "Ll|elle|elle|llave|llave|1"
)

entries=()
for row in "${letters[@]}"; do
  IFS='|' read -r display name name_slug word word_slug digraph <<<"$row"
  say "audio/abecedario/letra-$name_slug.mp3" "$name"
  say "audio/abecedario/palabra-$word_slug.mp3" "$word"
  flag=""
  [ -n "$digraph" ] && flag=', "isDigraph": true'
  entries+=("        { \"display\": \"$display\"$flag, \"audioSrc\": \"/audio/abecedario/letra-$name_slug.mp3\", \"word\": \"$word\", \"wordSrc\": \"/audio/abecedario/palabra-$word_slug.mp3\" }")
done

document="$public/data/activities/lengua-espanola/el-abecedario.json"
mkdir -p "$(dirname "$document")"
{
  cat <<'HEAD'
{
  "id": "el-abecedario",
  "slug": "el-abecedario",
  "number": 0,
  "type": "referencia",
  "title": "El abecedario",
  "description": "Las letras del abecedario con una palabra de ejemplo.",
  "thumbnailColor": "#EC4899",
  "thumbnailImage": null,
  "totalPages": 1,
  "pages": [
    {
      "id": 1,
      "title": "El abecedario",
      "content": [
        {
          "type": "alphabet-grid",
          "letters": [
HEAD
  last=$((${#entries[@]} - 1))
  for i in "${!entries[@]}"; do
    sep=","
    [ "$i" -eq "$last" ] && sep=""
    printf '  %s%s\n' "${entries[$i]}" "$sep"
  done
  cat <<'TAIL'
          ]
        }
      ]
    }
  ]
}
TAIL
} >"$document"

echo "alphabet reference written under $public"
