#!/usr/bin/env python3
"""Writes a synthetic CNAB 400 return file: a header record, N detail records and a trailer.

Every line is 400 columns and ends with CR LF. The fields the listing reads (bill number at
71-81, payment date at 111-116, amount at 253-266, credit date at 296-301) hold varied,
valid values; everything else is filler. The trailer's amount columns are blank.
Usage: make_return_file.py RECORDS [OUTPUT]   (OUTPUT defaults to standard output)
"""
import sys


def put(line, column, text):
    start = column - 1
    line[start:start + len(text)] = text.encode("ascii")


def header():
    line = bytearray(b" " * 400)
    put(line, 1, "02RETORNO01COBRANCA")
    put(line, 395, "000001")
    return line


def detail(sequence):
    line = bytearray(b"0" * 400)
    put(line, 1, "1")
    put(line, 71, "%011d" % (sequence * 7919 % 10**11))
    day, month, year = sequence % 28 + 1, sequence % 12 + 1, 17 + sequence % 9
    put(line, 111, "%02d%02d%02d" % (day, month, year))
    put(line, 253, "%014d" % (sequence * 1237 % 10**9))  # cents, 2 decimals
    put(line, 296, "%02d%02d%02d" % ((day % 27) + 1, month, year))
    put(line, 395, "%06d" % ((sequence + 1) % 10**6))
    return line


def trailer(sequence):
    line = bytearray(b" " * 400)
    put(line, 1, "9201237")
    put(line, 395, "%06d" % (sequence % 10**6))
    return line


def main():
    if len(sys.argv) not in (2, 3) or not sys.argv[1].isdigit():
        sys.stderr.write(__doc__)
        return 2
    records = int(sys.argv[1])
    out = open(sys.argv[2], "wb") if len(sys.argv) == 3 else sys.stdout.buffer
    chunk = [header()]
    for sequence in range(1, records + 1):
        chunk.append(detail(sequence))
        if len(chunk) >= 10000:
            out.write(b"\r\n".join(chunk) + b"\r\n")
            chunk = []
    chunk.append(trailer(records + 2))
    out.write(b"\r\n".join(chunk) + b"\r\n")
    out.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
