#!/bin/sh
# xvfb.sh PROGRAM...: runs the program on an Xvfb of its own, on a free
# display (the server picks it, -displayfd), with the xcb platform; the server
# ends with the program. Nothing is kept at a fixed path, so any number of
# runs go side by side.
dir=$(mktemp -d) || exit 1
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
pid=$!
# The number comes when the server is ready; the end of the pipe (the server
# ended first) or the time-out is a failure.
display=$(timeout 30 head -n 1 "$dir/display")
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
DISPLAY=:$display QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 "$@"
