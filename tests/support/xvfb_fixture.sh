#!/usr/bin/env bash
# The one X server of a test tree's window tests.
#   xvfb_fixture.sh start DIR   starts Xvfb on a free display with the core X fonts,
#                               waits until it answers, writes DIR/display and DIR/pid
#   xvfb_fixture.sh stop DIR    stops the server started there, by its pid
# Xvfb picks the display number itself (-displayfd), so trees and worktrees that run
# their tests at the same time never share a server. Screen 0 (24 bits) is the default;
# screens 1 (16 bits) and 2 (8 bits) serve the capture tests of other depths.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?fixture folder}

stop() {
  if [ -f "$dir/pid" ]; then
    pid=$(cat "$dir/pid")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/pid"
  fi
  rm -f "$dir/display"
}

case "$cmd" in
  start)
    mkdir -p "$dir"
    stop
    fp=""
    for d in misc 75dpi 100dpi Type1; do
      [ -f "/usr/share/fonts/X11/$d/fonts.dir" ] && fp="${fp:+$fp,}/usr/share/fonts/X11/$d/"
    done
    [ -n "$fp" ] || { echo "xvfb_fixture: no core X fonts (install xfonts-base)" >&2; exit 1; }
    rm -f "$dir/display.tmp"
    exec 3>"$dir/display.tmp"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -screen 1 320x240x16 -screen 2 320x240x8 -nolisten tcp -fp "$fp" \
      -noreset >"$dir/xvfb.log" 2>&1 3>&3 &
    pid=$!
    exec 3>&-
    echo "$pid" >"$dir/pid"
    for _ in $(seq 1 100); do
      if [ -s "$dir/display.tmp" ]; then
        num=$(tr -dc '0-9' <"$dir/display.tmp")
        if [ -n "$num" ] && xdpyinfo -display ":$num" >/dev/null 2>&1; then
          echo ":$num" >"$dir/display"
          rm -f "$dir/display.tmp"
          echo "xvfb_fixture: Xvfb on :$num (pid $pid)"
          exit 0
        fi
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    echo "xvfb_fixture: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2 || true
    stop
    exit 1
    ;;
  stop) stop ;;
  *) echo "xvfb_fixture: unknown command $cmd" >&2; exit 2 ;;
esac
