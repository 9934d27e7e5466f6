#!/usr/bin/env bash
# client_chart.sh LAUNCHER JAVA JAR DOCUMENT NAME PNG: the launcher serves
# DOCUMENT to Java thin clients on the display DISPLAY names; the project's
# client asks for the image of the object NAME and writes it to PNG. The
# client's status; the launcher's and the client's output on stdout.
set -u
launcher=$1 java=$2 jar=$3 document=$4 name=$5 png=$6
work=$(mktemp -d /tmp/gw-client-chart-XXXXXX)
port=$work/port
"$launcher" --client "$port" "$document" >"$work/launcher.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; cat "$work/launcher.out"; rm -rf "$work"' EXIT
for _ in $(seq 600); do
  [ -s "$port" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
[ -s "$port" ] || { echo "no port file"; exit 1; }
timeout 120 "$java" -Djava.awt.headless=true -jar "$jar" --chart "$port" "$name" "$png"
