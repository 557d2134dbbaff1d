#!/usr/bin/env bash
# Takes the AppStream screenshots from the real program on an X server of its own, driven by
# the remote's keys, with a fresh HOME and no vendor calls.
#   packaging/screenshots/take.sh [program]   (default: build/tandrel)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../../build/tandrel}")
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program"
fi
home=$(mktemp -d)
trap 'kill "$app" "$wm" 2>/dev/null; rm -rf "$home"' EXIT
shot() { ffmpeg -v error -y -f x11grab -video_size 1920x1080 -i "$DISPLAY" -frames:v 1 "$here/$1"; }
openbox --sm-disable 2>/dev/null &
wm=$!
sleep 1
HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  XDG_CACHE_HOME=$home/.cache LANG=C.UTF-8 TANDREL_VENDOR_BASE_URL= "$program" >/dev/null 2>&1 &
app=$!
sleep 6
xdotool mousemove 1919 1079 key F11
sleep 2
shot home.png
xdotool key Up
sleep 1
xdotool key Return
sleep 2
shot settings.png
