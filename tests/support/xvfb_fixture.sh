#!/usr/bin/env bash
# The X servers of a test tree's window tests.
#   xvfb_fixture.sh start DIR   starts Xvfb on a free display with the core X fonts,
#                               waits until it answers, writes DIR/display and DIR/pid;
#                               and a second one at 75 dots per inch (DIR/display75,
#                               DIR/pid75) for the tests of a low-resolution screen
#   xvfb_fixture.sh stop DIR    stops the servers started there, by their pids
# Xvfb picks the display number itself (-displayfd), so trees and worktrees that run
# their tests at the same time never share a server. On the main server (Xvfb's own
# 100 dots per inch) screen 0 (24 bits) is the default; screens 1 (16 bits) and 2
# (8 bits) serve the capture tests of other depths.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?fixture folder}

stop_one() {  # stop_one SUFFIX
  if [ -f "$dir/pid$1" ]; then
    pid=$(cat "$dir/pid$1")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/pid$1"
  fi
  rm -f "$dir/display$1"
}

stop() {
  stop_one ""
  stop_one 75
}

# start_one SUFFIX XVFB-ARGUMENTS...: one server, its display in DIR/displaySUFFIX.
start_one() {
  local suffix=$1
  shift
  rm -f "$dir/display$suffix.tmp"
  exec 3>"$dir/display$suffix.tmp"
  setsid Xvfb -displayfd 3 "$@" -nolisten tcp -fp "$fp" -noreset >"$dir/xvfb$suffix.log" 2>&1 3>&3 &
  local pid=$!
  exec 3>&-
  echo "$pid" >"$dir/pid$suffix"
  for _ in $(seq 1 100); do
    if [ -s "$dir/display$suffix.tmp" ]; then
      num=$(tr -dc '0-9' <"$dir/display$suffix.tmp")
      if [ -n "$num" ] && xdpyinfo -display ":$num" >/dev/null 2>&1; then
        echo ":$num" >"$dir/display$suffix"
        rm -f "$dir/display$suffix.tmp"
        echo "xvfb_fixture: Xvfb on :$num (pid $pid)"
        return 0
      fi
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "xvfb_fixture: Xvfb did not start:" >&2
  cat "$dir/xvfb$suffix.log" >&2 || true
  return 1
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
    if ! start_one "" -screen 0 1280x1024x24 -screen 1 320x240x16 -screen 2 320x240x8 ||
       ! start_one 75 -screen 0 1024x768x24 -dpi 75; then
      stop
      exit 1
    fi
    exit 0
    ;;
  stop) stop ;;
  *) echo "xvfb_fixture: unknown command $cmd" >&2; exit 2 ;;
esac
