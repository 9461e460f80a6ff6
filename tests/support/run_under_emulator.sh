#!/bin/sh
# Runs a test program under its emulator (wine): run_under_emulator.sh EMULATOR... PROGRAM ARGS.
# Now and then wine ends a program with an error code before a line of the program has run,
# printing nothing; such a run is made once more, and says so. A program that printed anything,
# or succeeded, is never run again, so a test that fails is still reported as it failed.
out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  "$@" >"$out" 2>"$err"
  code=$?
  if [ "$code" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
    break
  fi
  echo "run_under_emulator.sh: the program ended with code $code before printing anything (attempt $attempt)" >&2
done
cat "$out"
cat "$err" >&2
exit "$code"
