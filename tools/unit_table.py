#!/usr/bin/env python3
"""Writes data/prefabs/Wallet.json: the world wallet with its unit table
(millionsNumbers, numberCounter, moneyUnit). Row k has threshold 10^(6+3k) - 1
(or the double just below the divisor where that is not a double of its own),
divisor 10^(6+3k) and the word of that power, k = 0 to 99 ("Million" to
"Centillion").

    tools/unit_table.py [OUT]    writes the prefab to OUT (default: the
                                 repository's data/prefabs/Wallet.json)
    tools/unit_table.py --check  exit 1 when the committed file differs

The output is committed; a test writes it to a scratch file and compares.
"""
import json
import math
import pathlib
import sys

import generated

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

HEADER = generated.first_line(__file__, "//") + """// The wallet of a world scene: MoneyManager with its unit table.
// Parameters: world (the suffix of its saved keys), cash and chips (the starting
// balances of a first visit), event (an event world).
"""

wallet = {
    "params": {"world": "Bitcoin", "cash": 0, "chips": 0, "event": False},
    "name": "MoneyManager",
    "components": [{
        "type": "MoneyManager",
        "worldName": "${world}",
        "totalMoney": "${cash}",
        "TotalGold": "${chips}",
        "isEventRoom": "${event}",
        "TotalMoneyText": "Hud/Land/Cash",
        "TotalMoneyTextPort": "Hud/Port/Cash",
        "TotalGoldText": "Hud/Land/Chips",
        "TotalGoldTextPort": "Hud/Port/Chips",
        "millionsNumbers": thresholds,
        "numberCounter": divisors,
        "moneyUnit": WORDS,
    }],
}

def main(argv):
    default = pathlib.Path(__file__).resolve().parent.parent / "data" / "prefabs" / "Wallet.json"
    args = [a for a in argv if a != "--check"]
    out = pathlib.Path(args[0]) if args else default
    return generated.finish(__file__, {out: HEADER + json.dumps(wallet, indent=1) + "\n"}, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
