"""Reads a file of figures (--csv) as a spreadsheet's importer would, with
Python's csv module, and prints each record as its fields joined by "|".

It fails (status 1, the reason on stderr) when the file has a byte-order
mark, is not UTF-8, ends a record without CR LF, or has a record whose
fields do not match the header's in number. Numbers are printed as the file
holds them, so a test compares them to the report's text to the cent.

usage: read_figures.py FILE [--semicolons]
"""
import csv
import io
import sys


def fail(reason: str) -> None:
    print(f"read_figures.py: {reason}", file=sys.stderr)
    sys.exit(1)


def main() -> None:
    path = sys.argv[1]
    delimiter = ";" if "--semicolons" in sys.argv[2:] else ","
    with open(path, "rb") as file:
        raw = file.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        fail("the file starts with a byte-order mark")
    if not raw.endswith(b"\r\n"):
        fail("the last record has no CR LF")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        fail(f"not UTF-8: {error}")
    reader = csv.reader(io.StringIO(text, newline=""), delimiter=delimiter, strict=True)
    records = list(reader)
    # A record's line end is CR LF wherever a field does not hold it.
    if "\n" in text.replace("\r\n", "") and not any("\n" in f for r in records for f in r):
        fail("a record ends without CR LF")
    header = records[0]
    for number, record in enumerate(records[1:], start=2):
        if len(record) != len(header):
            fail(f"record {number} has {len(record)} fields, the header {len(header)}")
    for record in records:
        print("|".join(record))


if __name__ == "__main__":
    main()
