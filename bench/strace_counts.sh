#!/bin/sh
# System calls per operation of item_bench's workload, engine and SQLite,
# counted with strace and cut into phases at the markers item_bench
# --trace leaves (access("/qc-bench-phase/NAME")).
#
# Usage: bench/strace_counts.sh [BUILD_DIR] [ITEMS]   (default: build 10000)
set -e
build=${1:-build}
items=${2:-10000}
for system in engine sqlite; do
  log=$(mktemp)
  strace -f -qq -o "$log" "$build/bench/item_bench" --trace "$system" "$items"
  python3 - "$log" "$items" "$system" <<'PY'
import collections, re, sys
log, items, system = sys.argv[1], int(sys.argv[2]), sys.argv[3]
ops = {"insert": items, "find": items, "walk": items, "update": items,
       "delete": items // 2, "addback": items // 2, "rebuild": 1}
phase = None
counts = collections.defaultdict(collections.Counter)
call = re.compile(r"^(?:\d+\s+)?(\w+)\(")
for line in open(log):
    m = re.search(r'"/qc-bench-phase/(\w+)"', line)
    if m:
        phase = m.group(1)
        continue
    c = call.match(line)
    if c and phase in ops:
        counts[phase][c.group(1)] += 1
print(f"\n{system}, {items} items: system calls per operation")
for name, n in ops.items():
    total = sum(counts[name].values()) / n
    detail = ", ".join(f"{k} {v / n:.1f}" for k, v in counts[name].most_common(5))
    print(f"{name:8} {total:8.1f}   {detail}")
PY
  rm -f "$log"
done
