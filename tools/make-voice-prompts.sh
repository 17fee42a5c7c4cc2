#!/usr/bin/env bash
# Records the spoken feedback clips and voice prompts that the booklet blocks
# and the book activities request from the interface's own origin, with
# espeak-ng's Latin American Spanish voice, as small mono files under
# web/public (MP3 for the booklet, WAV at the names the book activities use).
#   tools/make-voice-prompts.sh [public-dir]     (default web/public)
# Needs espeak-ng and ffmpeg (libmp3lame). The output is checked in; run it
# again only to change a recording.
set -euo pipefail

command -v espeak-ng >/dev/null || { echo "espeak-ng is needed (apt-get install espeak-ng)" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed (apt-get install ffmpeg)" >&2; exit 1; }

public="${1:-$(dirname "$0")/../web/public}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# say FILE TEXT [PITCH]: one clip, mono 22.05 kHz at 32 kbit/s, no tags, so a
# second run gives the same bytes.
say() {
  local file="$public/$1" text="$2" pitch="${3:-50}"
  mkdir -p "$(dirname "$file")"
  espeak-ng -v es-419 -s 150 -p "$pitch" -w "$tmp/clip.wav" "$text"
  ffmpeg -hide_banner -loglevel error -y -i "$tmp/clip.wav" \
    -ac 1 -ar 22050 -c:a libmp3lame -b:a 32k \
    -map_metadata -1 -write_xing 0 -id3v2_version 0 -fflags +bitexact -flags:a +bitexact "$file"
}

# say_wav FILE TEXT [PITCH]: the same recording as 16-bit PCM WAV.
say_wav() {
  local file="$public/$1" text="$2" pitch="${3:-50}"
  mkdir -p "$(dirname "$file")"
  espeak-ng -v es-419 -s 150 -p "$pitch" -w "$tmp/clip.wav" "$text"
  ffmpeg -hide_banner -loglevel error -y -i "$tmp/clip.wav" \
    -ac 1 -ar 22050 -c:a pcm_s16le \
    -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$file"
}

# Praise and encouragement, a little higher and livelier than the prompts.
for folder in audio/actividades/shared/feedback fasciculos/lengua-espanola/audio/actividades/shared/feedback; do
  say "$folder/muy-bien.mp3" "¡Muy bien!" 70
  say "$folder/intenta-de-nuevo.mp3" "¡Intenta de nuevo!" 65
done
# The book activities' built-in verdict sounds, in the same voice.
say_wav "audios/activities/VO_Muy bien.wav" "¡Muy bien!" 70
say_wav "audios/activities/VO_Intenta de nuevo.wav" "¡Intenta de nuevo!" 65

voz=audio/actividades/shared/voz
say "$voz/intenta-de-nuevo.mp3" "Intenta de nuevo."
say "$voz/revisa-el-orden.mp3" "Revisa el orden."
say "$voz/revisa-conteo-letras.mp3" "Revisa el conteo de letras."
say "$voz/completa-todas-casillas.mp3" "Completa todas las casillas."
say "$voz/revisa-letras-en-rojo.mp3" "Revisa las letras en rojo."
say "$voz/revisa-campos-en-rojo.mp3" "Revisa los campos en rojo."
say "$voz/nombre-invalido.mp3" "Nombre inválido."
say "$voz/nombre-muy-corto.mp3" "El nombre es muy corto."
say "$voz/nombre-muy-largo.mp3" "El nombre es muy largo."
say "$voz/nombre-solo-letras.mp3" "El nombre lleva solo letras."
say "$voz/nombre-primera-letra-incorrecta.mp3" "La primera letra del nombre es incorrecta."
say "$voz/nombre-es-ejemplo.mp3" "Ese nombre es el ejemplo."
say "$voz/correcto-muy-bien.mp3" "¡Correcto! ¡Muy bien!"
say "$voz/esperando-profesor.mp3" "Esperando al profesor."

echo "voice prompts written under $public"
