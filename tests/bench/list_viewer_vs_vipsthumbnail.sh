#!/usr/bin/env bash
# The list viewer's build over a folder of JPEG photographs against
# vipsthumbnail making 128-pixel thumbnails of the same files on one thread.
# The photographs stay outside the repository; a folder of them can be made
# from Debian's wallpapers:
#
#   apt-get install libvips-tools hyperfine plasma-workspace-wallpapers
#   mkdir photos && cp /usr/share/wallpapers/*/contents/images/*.jpg photos/  (rename duplicates)
#   tests/bench/list_viewer_vs_vipsthumbnail.sh build-bench/tests/bench/bench_list_viewer photos [RUNS]
set -euo pipefail

bench=$(realpath "$1")
photos=$(realpath "$2")
runs=${3:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$photos"
shopt -s nullglob
files=(*.jpg *.JPG)
[ ${#files[@]} -gt 0 ] || { echo "no JPEG files in $photos" >&2; exit 1; }
echo "${#files[@]} files, $(du -sh . | cut -f1), $(nproc) cores"

xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "$photos" "$runs"
hyperfine --runs "$runs" --warmup 1 \
  -n "VIPS_CONCURRENCY=1 vipsthumbnail -s 128" \
  "VIPS_CONCURRENCY=1 vipsthumbnail -s 128 -o $scratch/%s.png ${files[*]}"
