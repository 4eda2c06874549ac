#!/usr/bin/env python3
"""CPU time the game's window costs per second of play, under Xvfb.

Runs build/release/varnholt in a window on a fresh save, once for 2 seconds of
play and once for 2 + --seconds, and takes the process's own user + system CPU
seconds of each (getrusage of the child, so neither Xvfb nor this script is
counted). Printed: the difference over the extra seconds (CPU per second of play,
start and quit left out), and beside it the long run's CPU over its wall time.
Two screens are measured: the main screen standing still, and the main screen
with all ten businesses unlocked and managed, their cycles running (set up by a
headless script on the same save first). SDL draws with its software renderer
unless --renderer says otherwise.

  xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/window_cpu.py [--binary B] [--seconds N] [--renderer R]

Without a display (no xvfb-run) it says so and exits 0.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

CODES = ["Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin", "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"]


def run_window(binary, data_dir, seconds, size, renderer):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if renderer != "default":
        env["SDL_RENDER_DRIVER"] = renderer
    start = time.monotonic()
    p = subprocess.Popen([binary, "--scene", "MainScene", "--seconds", str(seconds), "--size", size,
                          "--data-dir", data_dir], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.monotonic() - start
    if status != 0:
        sys.exit(f"{binary} exited with {status}")
    return usage.ru_utime + usage.ru_stime, wall


def manage_all_rows(binary, data_dir):
    lines = ["send OnIncrementMoney double 1e15", "frames 2"]
    for code in CODES:
        lines += [f"send OnUnlocked_Button_{code} int 0", f"send OnHireManager{code} int 0"]
    lines += ["run 2", "quit"]
    subprocess.run([binary, "--scene", "MainScene", "--data-dir", data_dir, "--script", "-"], input="\n".join(lines) + "\n",
                   text=True, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "varnholt"))
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--size", default="960x540")
    ap.add_argument("--renderer", default="software", help="an SDL render driver, or 'default' for SDL's own choice")
    args = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        print("window_cpu: no display (run it under xvfb-run); skipped")
        return
    for name, busy in (("still main screen", False), ("ten rows running", True)):
        used = []
        for seconds in (2, 2 + args.seconds):
            with tempfile.TemporaryDirectory() as data:
                if busy:
                    manage_all_rows(args.binary, data)
                used.append(run_window(args.binary, data, seconds, args.size, args.renderer))
        per_second = (used[1][0] - used[0][0]) / args.seconds
        print(f"{name + ':':20} {per_second:.3f} CPU s per s of play "
              f"(whole run {used[1][0] / used[1][1]:.3f} CPU s per wall s, {args.size}, {args.renderer} renderer)")


if __name__ == "__main__":
    main()
