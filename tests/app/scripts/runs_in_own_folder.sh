#!/bin/sh
# Runs the game over a data folder of its own, made fresh in the temporary folder and removed
# afterwards, so that two test runs over one build never share state.
#   runs_in_own_folder.sh GAME ARGS... [--then ARGS...]
# Each group of arguments is one run of GAME with --data-dir set to that folder; a later run sees
# what the earlier ones saved. The runs stop at the first that fails; the exit code is the last run's.
game="$1"
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/game_data_XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
run() { "$game" --data-dir "$dir" "$@"; }
set -- "$@" --then
args=""
rc=0
while [ $# -gt 0 ]; do
  if [ "$1" = "--then" ]; then
    eval "run $args"
    rc=$?
    [ $rc -eq 0 ] || exit $rc
    args=""
  else
    args="$args '$(printf '%s' "$1" | sed "s/'/'\\\\''/g")'"
  fi
  shift
done
exit $rc
