#!/usr/bin/env bash
# Times pixvane-convert against ImageMagick's mogrify converting a folder of
# JPEG photographs to PNG and to BMP: both on one thread, then both on every
# core. The photographs stay outside the repository.
#
#   tests/bench/convert_vs_mogrify.sh build/tools/convert/pixvane-convert PHOTO_DIR [RUNS]
#
# Needs hyperfine and imagemagick (apt-get install hyperfine imagemagick).
set -euo pipefail

convert_tool=$(realpath "$1")
photos=$(realpath "$2")
runs=${3:-5}
cores=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$photos"
shopt -s nullglob
files=(*.jpg *.JPG *.jpeg)
[ ${#files[@]} -gt 0 ] || { echo "no JPEG files in $photos" >&2; exit 1; }
echo "${#files[@]} files, $(du -sh . | cut -f1), $cores cores"

for format in png bmp; do
  out="$scratch/$format"
  mkdir -p "$out"
  hyperfine --runs "$runs" --warmup 1 --prepare "rm -f $out/*" --export-markdown "$scratch/$format.md" \
    -n "pixvane-convert -j 1 ($format)" "$convert_tool -q -j 1 --to $format --out $out ${files[*]}" \
    -n "mogrify -limit thread 1 ($format)" "mogrify -limit thread 1 -path $out -format $format ${files[*]}" \
    -n "pixvane-convert -j $cores ($format)" "$convert_tool -q -j $cores --to $format --out $out ${files[*]}" \
    -n "mogrify ($format, its own threads)" "mogrify -path $out -format $format ${files[*]}"
  cat "$scratch/$format.md"
done
