#!/usr/bin/env bash
# Regenerates the interface's own static files: pictures (simple flat
# drawings) and the font subsets that the style sheet names. The spoken clips
# are recorded by make-voice-prompts.sh. The outputs are checked in; run this
# only to change them. Needs ImageMagick (with WebP) and node_modules installed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/programs.sh"
"$root/scripts/check-programs.sh" static
web="$root/web"
pub="$web/public"
pics="$web/assets/pictures"
fonts="$web/assets/fonts"
mkdir -p "$pub/images" "$pics" "$fonts"


# --- Application icon: an open book on a green tile (512x512 RGBA).
"$AUL_CONVERT" -size 512x512 xc:none \
  -fill '#059669' -draw 'roundrectangle 16,16 495,495 96,96' \
  -fill '#ffffff' -draw 'polygon 96,150 248,180 248,400 96,370' \
  -fill '#ecfdf5' -draw 'polygon 264,180 416,150 416,370 264,400' \
  -stroke '#047857' -strokewidth 10 -draw 'line 256,176 256,404' \
  -stroke '#a7f3d0' -strokewidth 8 \
  -draw 'line 124,210 220,228' -draw 'line 124,250 220,268' -draw 'line 124,290 220,308' \
  -draw 'line 292,228 388,210' -draw 'line 292,268 388,250' -draw 'line 292,308 388,290' \
  -strip -define png:exclude-chunks=date,time PNG32:"$pub/icon-aul.png"

# --- Drawing pin: red head, grey needle, soft shadow (512x512 RGBA).
"$AUL_CONVERT" -size 512x512 xc:none \
  -fill '#00000033' -draw 'ellipse 280,440 90,22 0,360' \
  -stroke '#6b7280' -strokewidth 14 -draw 'line 256,300 256,440' \
  -stroke none -fill '#b91c1c' -draw 'roundrectangle 196,250 316,300 18,18' \
  -fill '#dc2626' -draw 'circle 256,170 256,70' \
  -fill '#f87171' -draw 'circle 224,140 224,110' \
  -strip -define png:exclude-chunks=date,time PNG32:"$pub/images/pin.png"

# --- Search picture: a magnifying glass (256x256 RGBA).
"$AUL_CONVERT" -size 256x256 xc:none \
  -stroke '#374151' -strokewidth 26 -draw 'line 160,160 226,226' \
  -fill '#dbeafe' -strokewidth 18 -draw 'circle 104,104 104,34' \
  -stroke none -fill '#ffffff' -draw 'ellipse 84,82 20,12 -40,-40' \
  -strip -define png:exclude-chunks=date,time PNG32:"$pub/images/buscar.png"

# --- Book covers (flat colours compress to a few KB even at 2700 px).
"$AUL_CONVERT" -size 540x540 xc:'#4c1d95' \
  -fill '#fbbf24' -draw 'polygon 190,120 230,60 270,110 310,60 350,120 350,150 190,150' \
  -fill '#dc2626' -draw 'polygon 200,170 340,170 420,470 120,470' \
  -fill '#fde68a' -draw 'rectangle 120,455 420,470' \
  -fill '#7c3aed' -draw 'rectangle 0,500 540,540' \
  -strip -define webp:lossless=true "$pics/capa.webp"

"$AUL_CONVERT" -size 540x540 xc:'#166534' \
  -fill '#22c55e' -draw 'polygon 270,60 230,210 310,210' \
  -draw 'polygon 180,90 250,220 210,230' -draw 'polygon 360,90 290,220 330,230' \
  -fill '#92400e' -draw 'ellipse 200,360 50,140 0,360' -draw 'ellipse 340,360 50,140 0,360' \
  -fill '#b45309' -draw 'ellipse 270,340 55,160 0,360' \
  -fill '#fef3c7' -draw 'ellipse 270,230 40,18 0,360' \
  -strip -define webp:lossless=true "$pics/yuca.webp"

"$AUL_CONVERT" -size 2700x2700 xc:'#bae6fd' \
  -fill '#86efac' -draw 'rectangle 0,2000 2700,2700' \
  -fill '#facc15' -draw 'ellipse 1350,1500 700,620 0,360' -draw 'circle 1350,850 1350,450' \
  -fill '#1f2937' -draw 'circle 1220,780 1220,720' -draw 'circle 1480,780 1480,720' \
  -fill '#f97316' -draw 'polygon 1270,920 1430,920 1350,1040' \
  -draw 'rectangle 1150,2080 1200,2300' -draw 'rectangle 1500,2080 1550,2300' \
  -strip -define webp:lossless=true "$pics/pollito.webp"

# --- Characters on transparent ground (487x514 with alpha).
"$AUL_CONVERT" -size 487x514 xc:none \
  -fill '#f97316' -draw 'rectangle 200,440 215,500' -draw 'rectangle 280,440 295,500' \
  -fill '#fafaf9' -draw 'ellipse 250,330 170,130 0,360' -draw 'circle 330,180 330,100' \
  -fill '#dc2626' -draw 'polygon 300,90 320,55 340,85 360,60 370,100' \
  -fill '#f59e0b' -draw 'polygon 400,170 450,190 400,210' \
  -fill '#1f2937' -draw 'circle 350,160 350,148' \
  -fill '#e7e5e4' -draw 'ellipse 220,330 90,60 0,360' \
  -strip -define webp:lossless=true "$pics/gallina.webp"

"$AUL_CONVERT" -size 487x514 xc:none \
  -fill '#f97316' -draw 'rectangle 200,450 214,505' -draw 'rectangle 272,450 286,505' \
  -fill '#facc15' -draw 'ellipse 243,360 150,110 0,360' -draw 'circle 243,190 243,90' \
  -fill '#fde047' -draw 'ellipse 180,360 60,40 0,360' \
  -fill '#1f2937' -draw 'circle 205,175 205,162' -draw 'circle 281,175 281,162' \
  -fill '#f97316' -draw 'polygon 223,215 263,215 243,250' \
  -strip -define webp:lossless=true "$pics/pollito-char.webp"

# --- Font subsets: 0/2 extended Latin, 1/3 basic Latin (regular, then bold).
fs="$root/node_modules/@fontsource"
font() { # family, package, weight, first index
  cp "$fs/$2/files/$2-latin-ext-$3-normal.woff2" "$fonts/$1-$4.woff2"
  cp "$fs/$2/files/$2-latin-$3-normal.woff2" "$fonts/$1-$(($4 + 1)).woff2"
}
# A family used at several weights ships its variable face (every weight in
# one file): a single static weight leaves the rest to the browser's fake bold.
variable() { # family
  cp "$fs-variable/$1/files/$1-latin-ext-wght-normal.woff2" "$fonts/$1-0.woff2"
  cp "$fs-variable/$1/files/$1-latin-wght-normal.woff2" "$fonts/$1-1.woff2"
}
variable geist
font caveat caveat 700 0
variable fredoka
variable montserrat
font andika andika 400 0
font andika andika 700 2
font atkinson atkinson-hyperlegible 400 0
font atkinson atkinson-hyperlegible 700 2
variable lexend
variable quicksand
font dancing-script dancing-script 400 0
font patrick-hand patrick-hand 400 0
# Colour emoji: the subsets by unicode range, as the style sheet lists them.
for i in $(seq 0 10); do
  cp "$fs/noto-color-emoji/files/noto-color-emoji-$i-400-normal.woff2" "$fonts/noto-color-emoji-$i.woff2"
done

echo "static files written under $web"
