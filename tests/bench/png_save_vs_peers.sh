#!/usr/bin/env bash
# Times writing one large photograph as PNG: pixvane-convert (JPEG decode and
# PNG write, the PNG blocks deflated on every core), unfiltered and with
# --png-filter adaptive, beside `vips copy` and ImageMagick's convert on the
# same file, then the same pinned to two cores, and lists the files' sizes.
# CORES (e.g. 0-3) pins the first run to those cores instead of all of them,
# for a machine shared with other work.
#
#   [CORES=0-3] tests/bench/png_save_vs_peers.sh build/tools/convert/pixvane-convert PHOTO.jpg [RUNS]
#
# Needs hyperfine, libvips-tools and imagemagick.
set -euo pipefail

convert_tool=$(realpath "$1")
photo=$(realpath "$2")
runs=${3:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$photo" "$scratch/in.jpg"
cd "$scratch"
echo "$(vipsheader in.jpg), $(nproc) cores"

bench() {
  local pin=$1 label=$2
  hyperfine --runs "$runs" --warmup 1 --export-markdown "$label.md" \
    -n "pixvane-convert ($label)" "$pin $convert_tool -q --to png --out out in.jpg" \
    -n "pixvane-convert --png-filter adaptive ($label)" "$pin $convert_tool -q --to png --png-filter adaptive --out adaptive in.jpg" \
    -n "vips copy ($label)" "$pin vips copy in.jpg vips.png" \
    -n "convert ($label)" "$pin /usr/bin/convert in.jpg magick.png" >/dev/null
  cat "$label.md"
}
mkdir -p out adaptive
if [ -n "${CORES:-}" ]; then bench "taskset -c $CORES" "cores $CORES"; else bench "" "all cores"; fi
bench "taskset -c 0,1" "2 cores"
ls -l out/in.PNG adaptive/in.PNG vips.png magick.png
