#!/usr/bin/env bash
# Installs Pixvane into a temporary prefix and checks it as the desktop sees
# it: the desktop entry and the AppStream file validate, the MAG file type is
# known, the installed program opens a MAG file given as its argument from
# another folder, and the thumbnailer writes a thumbnail (and nothing for a
# damaged file), also of formats the other installed plug-ins read.
#
#   install_test.sh BUILD_DIR        (needs an X display: run under xvfb-run)
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'kill "${viewer:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/org.pixvane.Pixvane.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.pixvane.Pixvane.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "metainfo"; }
for size in 16 32 48 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/pixvane.png" ] || fail "icon $size"
done
[ -f "$prefix/share/man/man1/pixvane.1" ] && [ -f "$prefix/share/man/man1/pixvane-convert.1" ] || fail "man pages"
[ -f "$prefix/include/pixvane/spi_plugin.h" ] || fail "plug-in header"

# A MAG picture of one colour, made by the installed converter from another folder.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
convert -size 96x64 xc:'#FF00FF' bmp3:magenta.bmp
"$prefix/bin/pixvane-convert" -q --to mag magenta.bmp
mv magenta.MAG magenta.mag
cp magenta.mag no-extension

export XDG_DATA_DIRS="$prefix/share:/usr/share"
update-mime-database "$prefix/share/mime"
for file in magenta.mag no-extension; do
  type=$(xdg-mime query filetype "$file")
  [ "$type" = image/x-mag ] || fail "$file is $type"
done

"$prefix/bin/pixvane-convert" --thumbnail 32 magenta.mag thumb.png || fail "thumbnailer"
[ "$(identify -format '%wx%h' thumb.png)" = 32x21 ] || fail "thumbnail size $(identify -format '%wx%h' thumb.png)"
# Formats of the other installed plug-ins, also by their file types.
for picture in magenta.ppm magenta.pcx magenta.gif; do
  convert magenta.bmp "$picture"
  case "$(xdg-mime query filetype "$picture")" in
    image/x-portable-pixmap | image/vnd.zbrush.pcx | image/gif) ;;
    *) fail "$picture type" ;;
  esac
  "$prefix/bin/pixvane-convert" --thumbnail 32 "$picture" "$picture.png" || fail "thumbnail of $picture"
  [ "$(identify -format '%wx%h' "$picture.png")" = 32x21 ] || fail "thumbnail size of $picture"
done
head -c 300 magenta.mag >damaged.mag
if "$prefix/bin/pixvane-convert" --thumbnail 32 damaged.mag damaged.png 2>/dev/null; then fail "damaged file accepted"; fi
[ ! -e damaged.png ] || fail "thumbnail written for a damaged file"

# The installed program, started from yet another folder with the file named.
mkdir "$work/start"
cd "$work/start"
"$prefix/bin/pixvane" "$work/elsewhere/magenta.mag" >/dev/null 2>&1 &
viewer=$!
for _ in $(seq 50); do
  sleep 0.2
  import -window root "$work/screen.png" 2>/dev/null || continue
  shown=$(convert "$work/screen.png" -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF' \
          -format '%[fx:round(mean*w*h)]' info:)
  [ "$shown" -ge $((96 * 64)) ] && { echo "install test passed"; exit 0; }
done
fail "the installed program did not show the MAG file (magenta pixels: ${shown:-none})"
