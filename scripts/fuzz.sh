#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each for a
# bounded time from its seed corpus. Prints per target the inputs run and the findings
# (crash, leak, timeout or out-of-memory files); exits 1 when any target found something.
# What it builds with (clang, libFuzzer and the program's own libraries) is installed first
# where missing; ccache speeds up a rebuild where it is installed, and is not needed.
# Usage: scripts/fuzz.sh [seconds per target, default 60]; JOBS=n limits the build's jobs.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
targets=(channel_list stored_groups webdav_multistatus media_server_answer sign_in_answer vendor_answer subtitle_text guide_xmltv)

"$root/scripts/install-deps.sh" --fuzz
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTANDREL_FUZZ=ON "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
total=0
printf '%-22s %12s %9s\n' target inputs findings
for t in "${targets[@]}"; do
  work="$build/runs/$t"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/findings"
  cp "$root/fuzz/corpus/$t/"* "$work/corpus/"
  dict=()
  [ -f "$root/fuzz/$t.dict" ] && dict=("-dict=$root/fuzz/$t.dict")
  # The target stops at its first finding; its exit status is read from the log instead.
  "$build/fuzz/fuzz_$t" "$work/corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/findings/" >"$work/log" 2>&1 || true
  inputs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || true)
  [ -n "$inputs" ] || inputs=$(grep -o '^#[0-9]*' "$work/log" | tail -1 | tr -d '#')
  findings=$(find "$work/findings" -type f | wc -l)
  total=$((total + findings))
  printf '%-22s %12s %9s\n' "$t" "${inputs:-0}" "$findings"
  [ "$findings" -eq 0 ] || echo "  see $work/log and $work/findings/" >&2
done
[ "$total" -eq 0 ]
