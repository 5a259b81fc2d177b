#!/usr/bin/env bash
# usage: tests/fuzz/run.sh <fuzzer> <seed folder> <work folder> <seconds>
# Runs the seeds and regression cases, then fuzzes for so many seconds. New inputs go to <work>/corpus, the input of
# a crash to <work>/crashes/; the seed folder is only read.
set -euo pipefail

fuzzer=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work/corpus" "$work/crashes"
# Every input starts on empty folders; on a disk, making and removing them took longer than the input itself.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
exec "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "$work/corpus" "$seeds"
