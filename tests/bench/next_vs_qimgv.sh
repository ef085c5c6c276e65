#!/bin/bash
# "次へ" against qimgv's Right arrow key: the time from the step to the next
# 24 MP JPEG settled on screen, both in a fitted 1000 x 750 window on a fresh
# Xvfb, stepped at reading pace so preloading can finish between steps.
# The cold case touches the next file before each step, so the ready picture
# no longer matches and the step loads as without preloading.
# usage: next_vs_qimgv.sh [path/to/pixvane] [steps]   (run by hand, not in CI)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pixvane=$(realpath "${1:-$here/../../build/pixvane}")
steps=${2:-12}
pace=${PACE:-1.5}
work=$(mktemp -d /tmp/next_bench.XXXXXX)
pictures=${PICTURES:-/tmp/next_bench_pictures}
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cc -O2 -o "$work/timer" "$here/screen_change_timer.c" -lxcb
mkdir -p "$pictures"
for i in 1 2 3 4 5 6; do
  [ -f "$pictures/p$i.jpg" ] || convert -size 6000x4000 -seed "$i" plasma: -quality 90 "$pictures/p$i.jpg" &
done
wait
files=("$pictures"/p?.jpg)

display=:$((90 + RANDOM % 100))
start_xvfb() {
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
main_window() {  # the first visible window of a process
  local w=""
  for _ in $(seq 50); do
    w=$(DISPLAY=$display xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break
    sleep 0.2
  done
  echo "$w"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# One step: the poller starts the step and prints when the view settled.
step() { DISPLAY=$display "$work/timer" 500 400 16 400 "$@" | awk '{print $2}'; }

# Pixvane: settings from the start folder, stretched to the window.
mkdir -p "$work/pv" && cd "$work/pv"
printf '[PXVN]\nStretch=1\n' >pxvn.ini
start_xvfb
DISPLAY=$display HOME="$work/pv" XDG_DATA_HOME="$work/pv" "$pixvane" "${files[0]}" >/dev/null 2>&1 &
pv=$!
w=$(main_window "$pv")
for other in $(DISPLAY=$display xdotool search --onlyvisible --pid "$pv"); do
  [ "$other" = "$w" ] || DISPLAY=$display xdotool windowmove "$other" 1100 900
done
DISPLAY=$display xdotool windowmove "$w" 0 0 windowsize "$w" 1000 750
sleep 2
DISPLAY=$display xdotool mousemove 158 34  # "次へ" on the tool bar
index=0
for _ in $(seq "$steps"); do
  sleep "$pace"
  index=$(((index + 1) % ${#files[@]}))
  step xdotool click 1 >>"$work/pv_warm"
done
for _ in $(seq "$steps"); do
  sleep "$pace"
  index=$(((index + 1) % ${#files[@]}))
  touch "${files[$index]}"
  step xdotool click 1 >>"$work/pv_cold"
done
stop "$pv"
stop "$xvfb"

# qimgv: a fresh configuration, which fits the picture to the window.
mkdir -p "$work/qi"
start_xvfb
DISPLAY=$display HOME="$work/qi" XDG_CONFIG_HOME="$work/qi" qimgv "${files[0]}" >/dev/null 2>&1 &
qi=$!
w=$(main_window "$qi")
DISPLAY=$display xdotool windowmove "$w" 0 0 windowsize "$w" 1000 750
sleep 2
DISPLAY=$display xdotool mousemove 500 400 click 1 >/dev/null 2>&1 || true
index=0
for _ in $(seq "$steps"); do
  sleep "$pace"
  if [ $((index + 1)) -eq ${#files[@]} ]; then  # it stops at the last file: back to the first, untimed
    DISPLAY=$display xdotool key --window "$w" Home
    index=0
    sleep "$pace"
  fi
  index=$((index + 1))
  step xdotool key --window "$w" Right >>"$work/qi_warm"
done
stop "$qi"
stop "$xvfb"

# xdotool's whole run: its event leaves early in it, so the share of it inside
# every figure above is at most this, and the same for both programs.
start_xvfb
for _ in 1 2 3 4 5; do
  s=$(date +%s%N); DISPLAY=$display xdotool key --clearmodifiers shift >/dev/null; e=$(date +%s%N)
  echo $(((e - s) / 1000000))
done >"$work/xdotool"
stop "$xvfb"

echo "steps: $steps each, pace ${pace} s, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Pixvane 次へ, preloaded:  median $(median <"$work/pv_warm") ms   ($(tr '\n' ' ' <"$work/pv_warm"))"
echo "Pixvane 次へ, cold:       median $(median <"$work/pv_cold") ms   ($(tr '\n' ' ' <"$work/pv_cold"))"
echo "qimgv Right:              median $(median <"$work/qi_warm") ms   ($(tr '\n' ' ' <"$work/qi_warm"))"
echo "xdotool whole run:       median $(median <"$work/xdotool") ms"
