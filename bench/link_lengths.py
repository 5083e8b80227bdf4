#!/usr/bin/env python3
"""Replay link lengths: one, three and seven glasses drawn headless with 0, 2
and 10 taps a blow, each record's link printed with and without its names and
colours (every number ball named "First Last", every one in colours of its own).

    python3 bench/link_lengths.py [--app build/plinkora]
"""
import argparse
import json
import os
import random
import subprocess
import tempfile

FIRST = ["Anna", "Ben", "Chloé", "David", "Emma", "Felix", "Grace", "Hugo", "Iris", "Jack", "Kim", "Leo", "Mia"]
LAST = ["Smith", "Jones", "Müller", "Rossi", "Tanaka", "Wang", "Kowalski", "Dubois", "Silva"]


def balls(a, b):
    return "*".join(str(n) for n in range(a, b + 1))


PLANS = {
    1: ["date_-1=1*30*3*10", "date_all_ball_-1=" + balls(1, 30), "is_use_last_glass_ball_-1=0", "date_shan_-1=1"],
    3: ["date_-1=1*10*2*10_1*10*1*5_1*10*3*8",
        "date_all_ball_-1=-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9",
        "is_use_last_glass_ball_-1=0_1_0", "date_shan_-1=0*0*1"],
    7: ["date_-1=" + "_".join(["1*20*3*10"] * 7),
        "date_all_ball_-1=" + "_".join(balls(1 + 10 * g, 20 + 10 * g) for g in range(7)),
        "is_use_last_glass_ball_-1=" + "_".join(["0"] * 7), "date_shan_-1=" + "*".join(["1"] * 7)],
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--app", default=os.path.join(os.path.dirname(__file__), "..", "build", "plinkora"))
    args = ap.parse_args()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    rnd = random.Random(1)
    names = "\f".join([""] * 52 + [""] + [rnd.choice(FIRST) + " " + rnd.choice(LAST) for _ in range(99)])
    colour = lambda: "%02X%02X%02XFF" % (rnd.randrange(256), rnd.randrange(256), rnd.randrange(256))
    colours = "\f".join([""] * 52 + ["\n".join(colour() for _ in range(3)) for _ in range(100)])
    print("| glasses | taps a blow | balls drawn | link | with names and colours |")
    print("|---:|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as tmp:
        for glasses, plan in PLANS.items():
            for taps in (0, 2, 10):
                store = os.path.join(tmp, "p%d_%d.sqlite3" % (glasses, taps))
                cmd = [args.app, "--headless", "--render-every", "0", "--seed", "9", "--draws", "1", "--taps",
                       str(taps), "--prefs", store, "--set", "save_date_names_-1=" + names,
                       "--set", "save_date_colors_-1=" + colours]
                for p in plan:
                    cmd += ["--set", p]
                out = subprocess.run(cmd, env=env, capture_output=True, text=True, check=True).stdout
                drawn = json.loads(out.splitlines()[0])["jg_shu"]
                lengths = []
                for extra in ([], ["--link-names"]):
                    link = subprocess.run([args.app, "--headless", "--replay-link", "1", "--prefs", store] + extra,
                                          env=env, capture_output=True, text=True, check=True).stdout.strip()
                    lengths.append(len(link))
                count = sum(len(g.split("*")) for g in drawn.split("_") if g)
                print("| %d | %d | %d | %d | %d |" % (glasses, taps, count, lengths[0], lengths[1]))


if __name__ == "__main__":
    main()
