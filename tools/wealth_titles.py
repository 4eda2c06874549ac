#!/usr/bin/env python3
"""Writes data/wealth_titles.tsv: the statistics panel's 101 wealth titles.

    tools/wealth_titles.py [OUT]    writes the table to OUT (default: the
                                    repository's data/wealth_titles.tsv)
    tools/wealth_titles.py --check  exit 1 when the committed file differs

Row k (0 to 100) holds threshold 10^(3(k+1)) - 1 written out as an exact decimal
literal, so the game reads it as that number rounded once to a double (from
10^18 on the - 1 is lost and the threshold is the power of ten itself), and the
word a player whose lifetime earnings exceed it is called: "Thousandaire",
"millionaire" to "nonillionaire", the Latin names from "decillionaire" to
"novemnonagintillionaire", then "centillionaire".
"""
import pathlib
import sys

import generated

NAMED = ["Thousandaire", "millionaire", "billionaire", "trillionaire", "quadrillionaire",
         "quintillionaire", "sextillionaire", "septillionaire", "octillionaire", "nonillionaire"]
UNITS = ["", "un", "duo", "tre", "quattuor", "quin", "sex", "septen", "octo", "novem"]
TENS = ["", "dec", "vigint", "trigint", "quadragint", "quinquagint", "sexagint", "septuagint",
        "octogint", "nonagint"]


def word(k):
    if k < 10:
        return NAMED[k]
    if k == 100:
        return "centillionaire"
    return UNITS[k % 10] + TENS[k // 10] + "illionaire"


def table():
    lines = [generated.first_line(__file__, "#").rstrip("\n"),
             "# The statistics panel's wealth titles: lifetime earnings above a row's",
             "# threshold earn its word (shown after one space); 999 or less is \"Hundredaire\".",
             "k\tthreshold\tword"]
    for k in range(101):
        lines.append(f"{k}\t{10 ** (3 * (k + 1)) - 1}\t{word(k)}")
    return "\n".join(lines) + "\n"


def main(argv):
    args = [a for a in argv[1:] if a != "--check"]
    out = pathlib.Path(args[0]) if args else generated.ROOT / "data" / "wealth_titles.tsv"
    return generated.finish(__file__, {out: table()}, argv[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
