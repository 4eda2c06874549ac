#!/usr/bin/env python3
"""Writes the wallet's unit table (millionsNumbers, numberCounter, moneyUnit) as
JSON fields: row k has threshold 10^(6+3k) - 1 (or the double just below the
divisor where that is not a double of its own), divisor 10^(6+3k) and the word
of that power, k = 0 to 99 ("Million" to "Centillion").

    tools/unit_table.py > /tmp/table.json   and paste into the wallet prefab.
"""
import json
import math

WORDS = """Million Billion Trillion Quadrillion Quintillion Sextillion Septillion Octillion
Nonillion Decillion Undecillion Duodecillion Tredecillion Quattuordecillion Quindecillion
Sexdecillion Septendecillion Octodecillion Novemdecillion Vigintillion Unvigintillion
Duovigintillion Tresvigintillion Quattuorvigintillion Quinvigintillion Sexvigintillion
Septenvigintillion Octovigintillion Novemvigintillion Trigintillion Untrigintillion
Duotrigintillion Tretrigintillion Quattuortrigintillion Quintrigintillion Sextrigintillion
Septentrigintillion Octotrigintillion Novemtrigintillion Quadragintillion Unquadragintillion
Duoquadragintillion Trequadragintillion Quattuorquadragintillion Quinquadragintillion
Sexquadragintillion Septquadragintillion Octoquadragintillion Novemquadragintillion
Quinquagintillion Unquinquagintillion Duoquinquagintillion Trequinquagintillion
Quattuorquinquagintillion Quinquinquagintillion Sexquinquagintillion Septquinquagintillion
Octoquinquagintillion Novemquinquagintillion Sexagintillion Unsexagintillion Duosexagintillion
Tresexagintillion Quattuorsexagintillion Quinsexagintillion Sexsexagintillion Septsexagintillion
Octosexagintillion Novemsexagintillion Septuagintillion Unseptuagintillion Duoseptuagintillion
Treseptuagintillion Quattuorseptuagintillion Quinseptuagintillion Sexseptuagintillion
Septseptuagintillion Octoseptuagintillion Novemseptuagintillion Octogintillion Unoctogintillion
Duooctogintillion Treoctogintillion Quattuoroctogintillion Quinoctogintillion Sexoctogintillion
Septoctogintillion Octooctogintillion Novemoctogintillion Nonagintillion Unnonagintillion
Duononagintillion Trenonagintillion Quattuornonagintillion Quinnonagintillion Sexnonagintillion
Septnonagintillion Onctononagintillion Novemnonagintillion Centillion""".split()
assert len(WORDS) == 100

# 10^n - 1 stops being a double of its own from 10^18 up; there the threshold is
# the largest double below the divisor, so the divisor itself still exceeds it.
thresholds = [min(float(10 ** (6 + 3 * k) - 1), math.nextafter(float(10 ** (6 + 3 * k)), 0)) for k in range(100)]
divisors = [float(10 ** (6 + 3 * k)) for k in range(100)]
print(json.dumps({"millionsNumbers": thresholds, "numberCounter": divisors, "moneyUnit": WORDS}))
