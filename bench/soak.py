#!/usr/bin/env python3
"""Soak: DRAWS draws back to back in one headless app (default 1000) on a
random plan, the history starting near its 999-record limit so it reaches and
holds it. Samples resident memory (VmRSS) as each draw reports and the frame
time of each draw (wall_ms / frames); prints both per 100 draws and checks the
history at the end.
    bench/soak.py [--draws N] [--seed S] [--binary build/plinkora]"""
import argparse, json, os, random, sqlite3, subprocess, sys, tempfile

ap = argparse.ArgumentParser()
ap.add_argument("--draws", type=int, default=1000)
ap.add_argument("--seed", type=int, default=1)
ap.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "plinkora"))
a = ap.parse_args()
rng = random.Random(a.seed)

# A random plan of one to three short glasses, each a head that pops.
glasses, sets, links, pops = [], [], [], []
for g in range(rng.randint(1, 3)):
    balls = rng.sample(range(-52, 100), rng.randint(3, 20))
    glasses.append(f"1*10*{rng.randint(1, 3)}*1")
    sets.append("*".join(map(str, balls)))
    links.append("0")
    pops.append("0")
plan = ["date_-1=" + "_".join(glasses), "date_all_ball_-1=" + "_".join(sets),
        "is_use_last_glass_ball_-1=" + "_".join(links), "date_shan_-1=" + "*".join(pops)]

tmp = tempfile.mkdtemp(prefix="plinkora-soak-")
prefs = os.path.join(tmp, "p.sqlite3")
# 950 old records: the limit is reached within the first hundred draws.
subprocess.run([a.binary, "--headless", "--frames", "2", "--prefs", prefs], capture_output=True, check=True)
db = sqlite3.connect(prefs)
n = 950
rows = {"jie_guo_li_shi": "!".join(f"{k % 100}*{k // 100}?0" for k in range(n)),
        "jie_guo_names_li_shi": "\v".join("" for _ in range(n)),
        "jie_guo_color_li_shi": "\v".join("" for _ in range(n)),
        "jie_guo_time_li_shi": "\v".join("2020*1*1*0*0*0" for _ in range(n))}
for k, v in rows.items():
    db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 0, ?)", (k, v))
db.commit(); db.close()

args = [a.binary, "--headless", "--render-every", "0", "--seed", str(a.seed), "--draws", str(a.draws), "--prefs", prefs]
for p in plan:
    args += ["--set", p]
proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

rss, frame_ms = {}, {}
for line in proc.stdout:
    if not line.startswith('{"draw"'):
        continue
    d = json.loads(line)
    k = d["draw"]
    rss[k] = rss_kb(proc.pid)
    frame_ms[k] = d["wall_ms"] / max(d["frames"], 1)
proc.wait()

print(f"plan: {plan}")
print(f"{'draws':>10} {'RSS MB':>8} {'frame ms':>9}")
for lo in range(1, a.draws + 1, 100):
    ks = [k for k in range(lo, min(lo + 100, a.draws + 1)) if k in rss]
    if ks:
        print(f"{lo:>4}-{ks[-1]:<5} {rss[ks[-1]] / 1024:8.1f} {sum(frame_ms[k] for k in ks) / len(ks):9.3f}")
db = sqlite3.connect(prefs)
h = db.execute("SELECT value FROM prefs WHERE key='jie_guo_li_shi'").fetchone()[0]
companions = [db.execute("SELECT value FROM prefs WHERE key=?", (k,)).fetchone()[0].count("\v") + 1
              for k in ("jie_guo_names_li_shi", "jie_guo_color_li_shi", "jie_guo_time_li_shi",
                        "jie_guo_replay_li_shi")]
records = h.count("!") + 1
print(f"history: {records} records, companions {companions}")
ok = len(rss) == a.draws and records == 999 and companions == [999] * 4
if 100 in rss and a.draws in rss:
    grow = (rss[a.draws] - rss[100]) / 1024
    print(f"RSS after draw {a.draws} - after draw 100: {grow:+.1f} MB")
    ok = ok and abs(grow) <= 5
sys.exit(0 if ok else 1)
