#!/usr/bin/env bash
# The feed server of a test tree's feed tests.
#   feed_fixture.sh start DIR SERVER SCRIPT   starts the feed server on a free loopback
#                                             port, waits for DIR/port, writes DIR/pid
#   feed_fixture.sh stop DIR                  stops the server started there, by its pid
# The server picks its port itself (it binds port 0), so trees and worktrees that run
# their tests at the same time never share one.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?fixture folder}

# Whether the process still runs (an ended one that nobody has reaped yet
# counts as gone).
running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

stop() {
  if [ -f "$dir/pid" ]; then
    pid=$(cat "$dir/pid")
    if running "$pid"; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do running "$pid" || break; sleep 0.05; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/pid"
  fi
  rm -f "$dir/port"
}

case "$cmd" in
  start)
    server=${3:?feed server}
    script=${4:?feed script}
    mkdir -p "$dir"
    stop
    rm -f "$dir/log"
    setsid "$server" --port-file "$dir/port" --script "$script" --log "$dir/log" \
      >"$dir/server.out" 2>&1 &
    pid=$!
    echo "$pid" >"$dir/pid"
    for _ in $(seq 1 100); do
      if [ -s "$dir/port" ]; then
        echo "feed_fixture: feed server on port $(cat "$dir/port") (pid $pid)"
        exit 0
      fi
      running "$pid" || break
      sleep 0.05
    done
    echo "feed_fixture: the feed server did not start:" >&2
    cat "$dir/server.out" >&2 || true
    stop
    exit 1
    ;;
  stop) stop ;;
  *) echo "feed_fixture: unknown command $cmd" >&2; exit 2 ;;
esac
