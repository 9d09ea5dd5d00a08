#!/usr/bin/env bash
# The growth of the normal form and the report run with the list's size: each size runs in its
# own process (build/linux/bench/file_list_scale), then the ratio of each time to that of the
# size before, beside the ratio that n log n growth would give (n^2 gives the square of the
# sizes' ratio, 9 to 11 here).
#   cmake --build --preset linux --target file_list_scale && bench/file_list_scale.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${PROGRAM:-$root/build/linux/bench/file_list_scale}
sizes=(${SIZES:-10000 30000 100000 300000})

printf '%8s %12s %7s %12s %7s %8s %10s\n' paths normal_ms ratio run_ms ratio nlogn peak_KiB
previous_normal='' previous_run='' previous_n=''
for n in "${sizes[@]}"; do
  line=$("$program" "$n")
  normal=$(sed -E 's/.*normal form ([0-9.]+) ms.*/\1/' <<<"$line")
  run=$(sed -E 's/.*report run ([0-9.]+) ms.*/\1/' <<<"$line")
  peak=$(sed -E 's/.*after run ([0-9]+).*/\1/' <<<"$line")
  if [[ -n $previous_n ]]; then
    ratio_normal=$(awk "BEGIN{printf \"%.2f\", $normal/$previous_normal}")
    ratio_run=$(awk "BEGIN{printf \"%.2f\", $run/$previous_run}")
    ratio_nlogn=$(awk "BEGIN{printf \"%.2f\", $n*log($n)/($previous_n*log($previous_n))}")
  else
    ratio_normal=- ratio_run=- ratio_nlogn=-
  fi
  printf '%8s %12s %7s %12s %7s %8s %10s\n' "$n" "$normal" "$ratio_normal" "$run" "$ratio_run" \
    "$ratio_nlogn" "$peak"
  previous_normal=$normal previous_run=$run previous_n=$n
done
