#!/usr/bin/env python3
"""Times commands against each other, in pairs run one right after the other, and prints the
median, least and greatest ratio of each pair's wall times, and each command's peak resident
memory (from GNU time, in a run of its own: a process started from here would count this
one's memory as its own). On a shared, noisy machine a ratio within a pair holds where a time
alone does not.

Usage: time_pairs.py PAIRS NAME=COMMAND... -- A/B...
  NAME=COMMAND  a command line (split as the shell splits words), its output to /dev/null
  A/B           a ratio to print: the time of NAME A over that of NAME B, in the same pair
Every command named in a ratio runs once before the pairs, to warm the page cache.
"""
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time


def checked(argv, code):
    if code not in (0, 3):  # 3: retlist --check found a file incomplete
        sys.exit(f"{shlex.join(argv)}: exit status {code}")


def run(argv):
    """Wall seconds of one run, its output to /dev/null; exits on a failure."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        seconds = time.perf_counter() - start
    checked(argv, os.waitstatus_to_exitcode(status))
    return seconds


def peak_megabytes(argv):
    with tempfile.NamedTemporaryFile("r") as report:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv,
                              stdout=subprocess.DEVNULL)
        checked(argv, done.returncode)
        return int(report.read().split()[-1]) / 1000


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
    rows = []
    for a, b in ratios:
        values = []
        for _ in range(pairs):
            time_a = run(commands[a])
            values.append(time_a / run(commands[b]))
        rows.append((f"{a} / {b}", statistics.median(values), min(values), max(values)))
    width = max(len(r[0]) for r in rows)
    print(f"{'A / B':<{width}}  median  (least-greatest, {pairs} pairs)")
    for label, median, least, greatest in rows:
        print(f"{label:<{width}}  {median:6.2f}  ({least:.2f}-{greatest:.2f})")
    named = sorted({n for r in ratios for n in r})
    print("peak memory:", ", ".join(f"{n} {peak_megabytes(commands[n]):.1f} MB" for n in named))


if __name__ == "__main__":
    main(sys.argv[1:])
