#!/usr/bin/env bash
# Times the peers of the neighbourhood filters and the geometry operations on
# the picture bench_neighbourhood works on (the photograph scaled to cover
# SIZE, 4000 × 3000 unless given, and cropped to its centre), on THREADS
# threads each (1 unless given): vips (VIPS_CONCURRENCY) on its .v format and
# ImageMagick's /usr/bin/convert (-limit thread) on its memory-mapped .mpc
# format, in /dev/shm. A plain copy of each is timed too: the command minus
# its copy is the operation. With BENCH set to the bench_neighbourhood
# program, Pixvane's side runs in the same run, on the same size and threads.
#
#   [BENCH=build/tests/bench/bench_neighbourhood] \
#     tests/bench/neighbourhood_vs_peers.sh [PHOTO.jpg] [RUNS] [SIZE, e.g. 6000x4000] [THREADS]
#
# Needs hyperfine, libvips-tools and imagemagick.
set -euo pipefail

photo=$(realpath "${1:-/usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg}")
runs=${2:-5}
size=${3:-4000x3000}
threads=${4:-1}
bench=${BENCH:+$(realpath "$BENCH")}
scratch=$(mktemp -d /dev/shm/pixvane-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
vips thumbnail "$photo" cover.v "${size%x*}" --height "${size#*x}" --size both --crop centre
vips copy cover.v in.v
/usr/bin/convert in.v in.mpc 2>/dev/null || { vips copy in.v in.png; /usr/bin/convert in.png in.mpc; }
printf '3 3 9\n1 1 1\n1 1 1\n1 1 1\n' > box.mat
printf '3 3 1\n0 -1 0\n-1 4 -1\n0 -1 0\n' > laplace.mat
export VIPS_CONCURRENCY=$threads
im="/usr/bin/convert -limit thread $threads"

hyperfine -N --runs "$runs" --warmup 1 --export-markdown peers.md \
  -n "vips copy" "vips copy in.v out.v" \
  -n "vips conv 3x3 integer box" "vips conv in.v out.v box.mat --precision integer" \
  -n "vips conv 3x3 integer laplace" "vips conv in.v out.v laplace.mat --precision integer" \
  -n "vips rank 3 3 4" "vips rank in.v out.v 3 3 4" \
  -n "vips flip horizontal" "vips flip in.v out.v horizontal" \
  -n "vips flip vertical" "vips flip in.v out.v vertical" \
  -n "vips resize 0.25 nearest" "vips resize in.v out.v 0.25 --kernel nearest" \
  -n "vips resize 2 nearest" "vips resize in.v out.v 2 --kernel nearest" \
  -n "vips zoom 2 2" "vips zoom in.v out.v 2 2" \
  -n "convert copy" "$im in.mpc out.mpc" \
  -n "convert -convolve emboss" "$im in.mpc -convolve 0,-1,0,-1,4,-1,0,-1,0 out.mpc"
cat peers.md
if [ -n "$bench" ]; then
  PIXVANE_BENCH_SIZE=$size PIXVANE_BENCH_THREADS=$threads "$bench" --benchmark_filter='Blur|Custom|Scale'
fi
