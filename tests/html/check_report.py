#!/usr/bin/python3
"""Checks that an HTML report is well-formed: the whole page parses as HTML5
as UTF-8 with no parse error at all (html5lib in strict mode), and every inline SVG,
cut out of the page as it stands, is well-formed XML (xmllint --noout).

    check_report.py REPORT.html

Prints one line, "html ok, N svg ok", and exits 0; or names the first fault
and exits 1."""
import re
import subprocess
import sys

import html5lib


def main():
    path = sys.argv[1]
    with open(path, "rb") as report:
        data = report.read()
    # html5lib would replace a byte that is not UTF-8 and say nothing.
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        print(f"not UTF-8: {error}")
        return 1
    try:
        html5lib.HTMLParser(strict=True).parse(data, transport_encoding="utf-8")
    except html5lib.html5parser.ParseError as error:
        print(f"html parse error: {error}")
        return 1
    # The report's SVGs do not nest, so each runs to the first </svg> after it.
    svgs = re.findall(rb"<svg\b.*?</svg>", data, re.DOTALL)
    for number, svg in enumerate(svgs, 1):
        check = subprocess.run(["xmllint", "--noout", "-"], input=svg, capture_output=True)
        if check.returncode != 0:
            print(f"svg {number} is not well-formed XML: {check.stderr.decode(errors='replace')}")
            return 1
    print(f"html ok, {len(svgs)} svg ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
