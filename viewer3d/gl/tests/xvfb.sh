#!/bin/sh
# start STATE: starts Xvfb on a free display (it picks one, -displayfd) and
# keeps its number and process id in STATE; stop STATE ends it; run STATE
# PROGRAM...: runs the program on that display with the xcb platform.
set -e
cmd=$1 state=$2
shift 2
case $cmd in
  start)
    rm -f "$state.display" "$state.pid"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state.display" >/dev/null 2>&1 &
    echo $! >"$state.pid"
    i=0
    while [ ! -s "$state.display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    [ -s "$state.display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    ;;
  stop)
    [ -f "$state.pid" ] && kill "$(cat "$state.pid")" 2>/dev/null || true
    rm -f "$state.display" "$state.pid"
    ;;
  run)
    [ -s "$state.display" ] || { echo "no Xvfb display (the start fixture did not run)" >&2; exit 1; }
    DISPLAY=:$(cat "$state.display") QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 exec "$@"
    ;;
esac
