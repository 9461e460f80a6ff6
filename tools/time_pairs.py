#!/usr/bin/env python3
"""Times commands against each other, in pairs run one right after the other, and prints the
median, least and greatest ratio of each pair's wall times, and each command's peak memory.
On a shared, noisy machine a ratio within a pair holds where a time alone does not.

Usage: time_pairs.py PAIRS NAME=COMMAND... -- A/B...
  NAME=COMMAND  a command line (split as the shell splits words), its output to /dev/null
  A/B           a ratio to print: the time of NAME A over that of NAME B, in the same pair
Every command named in a ratio runs once before the pairs, to warm the page cache.
"""
import os
import shlex
import statistics
import sys
import time


def run(argv):
    """Wall seconds and peak resident megabytes of one run; exits on a failure."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 3):  # 3: retlist --check found a file incomplete
        sys.exit(f"{shlex.join(argv)}: exit status {code}")
    return seconds, usage.ru_maxrss / 1000


def main(args):
    if len(args) < 3 or "--" not in args:
        sys.exit(__doc__)
    pairs = int(args[0])
    split = args.index("--")
    commands = {}
    for named in args[1:split]:
        name, _, line = named.partition("=")
        commands[name] = shlex.split(line)
    ratios = [tuple(r.split("/")) for r in args[split + 1:]]
    for name in {n for r in ratios for n in r}:
        run(commands[name])
    peak = {}
    rows = []
    for a, b in ratios:
        values = []
        for _ in range(pairs):
            time_a, peak_a = run(commands[a])
            time_b, peak_b = run(commands[b])
            values.append(time_a / time_b)
            peak[a] = max(peak.get(a, 0), peak_a)
            peak[b] = max(peak.get(b, 0), peak_b)
        rows.append((f"{a} / {b}", statistics.median(values), min(values), max(values)))
    width = max(len(r[0]) for r in rows)
    print(f"{'A / B':<{width}}  median  (least-greatest, {pairs} pairs)")
    for label, median, least, greatest in rows:
        print(f"{label:<{width}}  {median:6.2f}  ({least:.2f}-{greatest:.2f})")
    print("peak memory:", ", ".join(f"{n} {m:.1f} MB" for n, m in sorted(peak.items())))


if __name__ == "__main__":
    main(sys.argv[1:])
