#!/bin/bash
# Line images are what a recogniser needs: a page of known text lines is
# rendered, cut into line images by linefinder-cli --crop-lines, and each
# image read back by tesseract must give its line's text exactly, its
# punctuation too (no cut descenders, no lost full stops or commas, no
# neighbour's ascenders, no border).
#   crop_lines_ocr.sh LINEFINDER_CLI
set -euo pipefail
cli=$1
for tool in tesseract convert; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
if ! tesseract --list-langs 2>/dev/null | grep -qx eng; then
  echo "SKIP: tesseract has no English data (tesseract-ocr-eng)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lines=(
  "The quick brown fox jumps over the lazy dog!"
  "Pack my box with five dozen liquor jugs, then stop?"
  "glyphs with descenders: gjpqy and quay;"
  "Sphinx of black quartz, judge my vow!"
  "Height 1234567890 and Width 42. (Way other also then)"
)
args=()
y=60
for text in "${lines[@]}"; do
  args+=(-annotate "+40+$y" "$text")
  y=$((y + 52))
done
# 24-bit, so white is the background and every other colour ink.
convert -size 1400x320 xc:white -font DejaVu-Sans -pointsize 32 -fill black "${args[@]}" \
  -type TrueColor BMP3:"$work/page.bmp"

(cd "$work" && "$cli" --whole-page --crop-lines crops page.bmp > result.json)
count=$(ls "$work/crops" | wc -l)
if [ "$count" -ne "${#lines[@]}" ]; then
  echo "FAIL: ${#lines[@]} lines rendered, $count line images written: $(cat "$work/result.json")"
  exit 1
fi

status=0
for i in "${!lines[@]}"; do
  crop=$(printf '%s/crops/page-%03d.png' "$work" $((i + 1)))
  read_text=$(OMP_THREAD_LIMIT=1 tesseract "$crop" - --psm 7 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
  echo "line $((i + 1)): \"$read_text\""
  if [ "$read_text" != "${lines[$i]}" ]; then
    echo "FAIL: line $((i + 1)) should read \"${lines[$i]}\""
    status=1
  fi
done
exit $status

