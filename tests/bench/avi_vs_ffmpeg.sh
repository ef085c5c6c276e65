#!/usr/bin/env bash
# Times pixvane-convert --avi against ffmpeg making the same movie from the
# same photographs, both on one core: uncompressed (rawvideo, 24 bits) and
# Motion JPEG. Prints time and peak memory of each, the movies' sizes and their
# PSNR against the pictures, then pixvane-convert's peak memory for 100 and
# 1000 frames. The photographs (plasma-workspace-wallpapers) stay outside the
# repository; the frames are made from them at the movie's size. PSNR 99
# stands for identical pictures.
#
#   tests/bench/avi_vs_ffmpeg.sh build/tools/convert/pixvane-convert [FRAMES] [WxH]
set -euo pipefail

convert_tool=$(realpath "$1")
frames=${2:-100}
size=${3:-1280x720}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

shopt -s nullglob
photos=(/usr/share/wallpapers/*/contents/images/1920x1080.jpg)
[ ${#photos[@]} -gt 0 ] || { echo "no photographs: apt-get install plasma-workspace-wallpapers" >&2; exit 1; }
mkdir pictures
for i in "${!photos[@]}"; do
  ffmpeg -v error -i "${photos[$i]}" -vf "scale=${size/x/:}" -q:v 2 "pictures/p$i.jpg"
done
# The frames cycle through the photographs.
make_frames() {
  local count=$1 folder=$2
  mkdir -p "$folder"
  for ((i = 0; i < count; ++i)); do ln -sf "../pictures/p$((i % ${#photos[@]})).jpg" "$folder/$(printf 'f%05d.jpg' "$i")"; done
}
make_frames "$frames" frames
echo "$frames frames of $size from ${#photos[@]} photographs; one core (taskset -c 0)"

timed() {  # label, command...: prints seconds and peak resident memory
  local label=$1
  shift
  /usr/bin/time -f "%e %M" -o time.txt taskset -c 0 "$@" >/dev/null 2>err.txt || { cat err.txt >&2; exit 1; }
  read -r seconds kilobytes < time.txt
  printf '%-34s %7.2f s %8d KB peak' "$label" "$seconds" "$kilobytes"
}
psnr() {  # movie: mean PSNR (ImageMagick's compare) of one frame of each photograph
  rm -rf decoded && mkdir decoded
  ffmpeg -v error -i "$1" -frames:v ${#photos[@]} -pix_fmt rgb24 decoded/d%02d.png
  local sum=0 i value
  for i in "${!photos[@]}"; do
    value=$(compare -metric PSNR "decoded/$(printf 'd%02d' $((i + 1))).png" "pictures/p$i.jpg" null: 2>&1 || true)
    [ "$value" = inf ] && value=99
    sum=$(echo "$sum + $value" | bc -l)
  done
  printf '%.2f' "$(echo "$sum / ${#photos[@]}" | bc -l)"
}
report() {  # movie
  printf '  %6d KB  PSNR %s dB\n' "$(($(stat -c %s "$1") / 1024))" "$(psnr "$1")"
}

timed "pixvane-convert --codec dib" "$convert_tool" --avi px_raw.avi --fps 24 --size "$size" --codec dib --bits 24 frames/*.jpg
report px_raw.avi
timed "ffmpeg -c:v rawvideo (bgr24)" ffmpeg -v error -threads 1 -filter_threads 1 -framerate 24 -i frames/f%05d.jpg \
  -c:v rawvideo -pix_fmt bgr24 -threads 1 ff_raw.avi
report ff_raw.avi
timed "pixvane-convert --codec mjpg (85)" "$convert_tool" --avi px_mjpg.avi --fps 24 --size "$size" --codec mjpg --bits 24 frames/*.jpg
report px_mjpg.avi
timed "ffmpeg -c:v mjpeg -q:v 3" ffmpeg -v error -threads 1 -filter_threads 1 -framerate 24 -i frames/f%05d.jpg \
  -c:v mjpeg -q:v 3 -threads 1 ff_mjpg.avi
report ff_mjpg.avi

# Memory does not grow with the movie: 100 against 1000 frames, uncompressed
# (the longer one passes 1 GiB and spans several segments).
make_frames 100 frames100
make_frames 1000 frames1000
for count in 100 1000; do
  timed "pixvane-convert $count frames (dib)" "$convert_tool" --avi m$count.avi --fps 24 --size "$size" --codec dib --bits 24 frames$count/*.jpg
  printf '  %d MB movie\n' "$(($(stat -c %s m$count.avi) / 1048576))"
  rm m$count.avi
done
