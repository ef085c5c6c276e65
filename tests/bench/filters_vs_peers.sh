#!/usr/bin/env bash
# Times the peers of the colour filters on one photograph, one thread each:
# vips (VIPS_CONCURRENCY=1) on its own .v format and ImageMagick (-limit
# thread 1) on its memory-mapped .mpc format, both in /dev/shm so that reading
# and writing cost little. A plain copy of each is timed too: the command
# minus its copy is what the operation costs. bench_filters times Pixvane's
# side on the same photograph (PIXVANE_BENCH_PHOTO).
#
#   tests/bench/filters_vs_peers.sh PHOTO.jpg [RUNS]
#
# Needs hyperfine, libvips-tools and imagemagick.
set -euo pipefail

photo=$(realpath "$1")
runs=${2:-10}
scratch=$(mktemp -d /dev/shm/pixvane-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
vips copy "$photo" in.v
convert "$photo" in.mpc
export VIPS_CONCURRENCY=1
im="convert -limit thread 1"

hyperfine -N --runs "$runs" --warmup 2 --export-markdown peers.md \
  -n "vips copy" "vips copy in.v out.v" \
  -n "vips invert" "vips invert in.v out.v" \
  -n "vips linear (contrast 50)" "vips linear in.v out.v 1.5 \" -63.75\" --uchar" \
  -n "vips boolean_const and" "vips boolean_const in.v out.v and \"50 100 200\"" \
  -n "vips relational_const moreeq 128" "vips relational_const in.v out.v moreeq 128" \
  -n "vips hist_find" "vips hist_find in.v out.v" \
  -n "convert copy" "$im in.mpc out.mpc" \
  -n "convert -negate" "$im in.mpc -negate out.mpc" \
  -n "convert -grayscale Rec601Luma" "$im in.mpc -grayscale Rec601Luma out.mpc" \
  -n "convert -threshold 50%" "$im in.mpc -threshold 50% out.mpc"
cat peers.md
