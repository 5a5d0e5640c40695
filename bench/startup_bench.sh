#!/usr/bin/env bash
# Start-up of the program with a list of N items, as a user meets it: the time
# from launching quillcart to the loaded grid (the moment the event window
# closes after its last line), and the memory the process then holds.
#
# A fresh database of N items is made with make_item_db; each run starts the
# real program on it under a private Xvfb display. xev (x11-utils) watches
# the display's top-level windows being mapped and unmapped, so nothing polls
# the X server while the program works: the event window appears while the
# grid is filled and closes after a one-second pause that lets the last
# progress lines be read. That pause is reported separately.
#
# Usage: bench/startup_bench.sh [BUILD_DIR] [N] [RUNS]
#        (defaults: build 10000 5; BUILD_DIR must hold app/quillcart and
#        bench/make_item_db, i.e. a normal build with benchmarks on)
set -euo pipefail

build=${1:-build}
count=${2:-10000}
runs=${3:-5}
pause_ms=1000
event_window="Database Event Window"

quillcart=$(realpath "$build/app/quillcart")
maker=$(realpath "$build/bench/make_item_db")
for tool in Xvfb xev xwininfo stdbuf; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb x11-utils)" >&2; exit 2; }
done

work=$(mktemp -d)
disp=:$((300 + RANDOM % 400))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Milliseconds since the epoch, without a subshell (a fork would make the
# stamp late on a busy machine).
now_ms() { printf -v "$1" '%d' $(( ${EPOCHREALTIME/./} / 1000 )); }

# Reads xev's root-window events; prints "SHOWN HIDDEN" (ms) once the event
# window has been mapped and unmapped again.
watch_event_window() {
  local kind="" id="" shown="" line win stamp
  while IFS= read -r line; do
    case $line in
      MapNotify*) kind=map; continue ;;
      UnmapNotify*) kind=unmap; continue ;;
    esac
    [ -n "$kind" ] || continue
    if [[ $line =~ window\ (0x[0-9a-f]+) ]]; then
      win=${BASH_REMATCH[1]}
      now_ms stamp
      if [ "$kind" = map ] && [ -z "$id" ]; then
        if DISPLAY=$disp xwininfo -id "$win" 2>/dev/null | grep -q "\"$event_window\""; then
          id=$win
          shown=$stamp
        fi
      elif [ "$kind" = unmap ] && [ "$win" = "$id" ]; then
        echo "$shown $stamp"
        return
      fi
    fi
    kind=""
  done
}

status_kib() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$2/status"; }

"$maker" "$work/qcarts" "$count"
printf 'DBFileName=qcarts\n' >"$work/qcarts.ini"
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

echo "items: $count, runs: $runs, build: $build"
printf '%-4s %10s %12s %12s %10s %10s\n' run "total ms" "minus pause" "grid fill" "RSS MiB" "peak MiB"
for run in $(seq 1 "$runs"); do
  result=$work/result.$run
  fifo=$work/events.$run
  mkfifo "$fifo"
  DISPLAY=$disp stdbuf -oL xev -root -event substructure >"$fifo" &
  xev_pid=$!
  pids+=("$xev_pid")
  watch_event_window <"$fifo" >"$result" &
  pids+=($!)
  sleep 0.3  # xev has selected its events

  now_ms start
  (cd "$work" && DISPLAY=$disp exec "$quillcart") &
  app=$!
  pids+=("$app")
  until [ -s "$result" ]; do
    now_ms now
    if [ $((now - start)) -gt 120000 ]; then
      echo "run $run: no loaded grid within 120 s" >&2
      exit 1
    fi
    sleep 0.02
  done
  read -r shown hidden <"$result"
  rss=$(status_kib VmRSS "$app")
  peak=$(status_kib VmHWM "$app")
  total=$((hidden - start))
  printf '%-4s %10d %12d %12d %10.1f %10.1f\n' "$run" "$total" "$((total - pause_ms))" \
    "$((hidden - shown - pause_ms))" "$(echo "$rss / 1024" | bc -l)" "$(echo "$peak / 1024" | bc -l)"
  kill "$app" "$xev_pid" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
done
