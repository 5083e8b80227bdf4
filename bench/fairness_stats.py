#!/usr/bin/env python3
"""Fairness tests over headless draw lines, reading only what a watcher sees: the drawn
balls (jg_shu) and the order the balls entered each glass (fill).

Every draw line comes from a two-glass plan: glass 0 pops its drawn balls, glass 1
keeps them. Usage: fairness_stats.py RESULT_DIR  (files named N_T_*.jsonl inside).

Per (balls N, blow seconds T) it prints one line per test:
  freq      per-ball counts of the keeping glass's picks, chi-square
  fill      fill-position bin of the keeping glass's picks, chi-square
  fill_pop  fill-position bin of the popping glass's picks, chi-square scaled for
            drawing without replacement
  repeat    the keeping glass draws the ball it drew last, exact binomial against 1/N
  pairs     (bin of a pick, bin of the next pick) in the keeping glass, chi-square
and last the smallest p-value of all as fairness_min_p=X.
"""
import glob
import json
import math
import os
import sys

BINS = 10


# ---- chi-square survival function: Q(k/2, x/2), the regularized upper gamma ----

def _gamma_p_series(a, x):
    term = 1.0 / a
    total = term
    n = a
    for _ in range(100000):
        n += 1.0
        term *= x / n
        total += term
        if abs(term) < abs(total) * 1e-15:
            break
    return total * math.exp(-x + a * math.log(x) - math.lgamma(a))


def _gamma_q_fraction(a, x):
    # Lentz's evaluation of the continued fraction for Q(a, x).
    tiny = 1e-300
    b = x + 1.0 - a
    c = 1.0 / tiny
    d = 1.0 / b
    h = d
    for i in range(1, 100000):
        an = -i * (i - a)
        b += 2.0
        d = an * d + b
        if abs(d) < tiny:
            d = tiny
        c = b + an / c
        if abs(c) < tiny:
            c = tiny
        d = 1.0 / d
        step = d * c
        h *= step
        if abs(step - 1.0) < 1e-15:
            break
    return math.exp(-x + a * math.log(x) - math.lgamma(a)) * h


def gamma_q(a, x):
    if x <= 0.0:
        return 1.0
    if x < a + 1.0:
        return max(0.0, 1.0 - _gamma_p_series(a, x))
    return _gamma_q_fraction(a, x)


def chi2_sf(stat, df):
    return gamma_q(df / 2.0, stat / 2.0)


def pearson(counts, expected):
    return sum((c - e) ** 2 / e for c, e in zip(counts, expected) if e > 0)


def binom_two_sided(k, n, p):
    """Exact two-sided binomial p-value: the probability of outcomes no likelier than k."""
    if n == 0:
        return 1.0

    def logpmf(i):
        return (math.lgamma(n + 1) - math.lgamma(i + 1) - math.lgamma(n - i + 1)
                + i * math.log(p) + (n - i) * math.log1p(-p))

    observed = logpmf(k)
    total = 0.0
    for i in range(n + 1):
        lp = logpmf(i)
        if lp <= observed + 1e-9:
            total += math.exp(lp)
    return min(1.0, total)


# ---- reading the draws ----

def entries(text):
    return [[int(s) for s in glass.split("*") if s != ""] for glass in text.split("_")]


def bin_of(position, n):
    return position * min(n, BINS) // n


def bin_sizes(n):
    b = min(n, BINS)
    sizes = [0] * b
    for i in range(n):
        sizes[bin_of(i, n)] += 1
    return sizes


def analyse(n, seconds, lines):
    b = min(n, BINS)
    sizes = bin_sizes(n)
    q = [s / n for s in sizes]
    freq = {}
    fill_keep = [0] * b
    fill_pop = [0] * b
    pairs = [[0] * b for _ in range(b)]
    repeats = pair_count = keep_picks = pop_picks = pop_per_glass = 0
    draws = 0
    for line in lines:
        d = json.loads(line)
        drawn = entries(d["jg_shu"])
        filled = entries(d["fill"])
        if len(drawn) != 2 or len(filled) != 2:
            raise SystemExit(f"unexpected draw line for N={n}: {line.strip()}")
        draws += 1
        where = [{ball: i for i, ball in enumerate(glass)} for glass in filled]
        for ball in drawn[0]:
            fill_pop[bin_of(where[0][ball], n)] += 1
            pop_picks += 1
        pop_per_glass = len(drawn[0])
        previous = None
        for ball in drawn[1]:
            freq[ball] = freq.get(ball, 0) + 1
            fill_keep[bin_of(where[1][ball], n)] += 1
            keep_picks += 1
            if previous is not None:
                pair_count += 1
                repeats += ball == previous
                pairs[bin_of(where[1][previous], n)][bin_of(where[1][ball], n)] += 1
            previous = ball
        balls = filled[1]
        if len(balls) != n:
            raise SystemExit(f"glass of {len(balls)} balls where {n} were planned")
    label = f"balls={n} blow={seconds}s"
    out = []

    all_balls = sorted(set(filled[1])) if draws else []
    counts = [freq.get(x, 0) for x in all_balls]
    stat = pearson(counts, [keep_picks / n] * n)
    out.append(("freq", f"{label} freq picks={keep_picks} chi2={stat:.1f} df={n - 1}", chi2_sf(stat, n - 1)))

    stat = pearson(fill_keep, [keep_picks * x for x in q])
    share = " ".join(f"{c / keep_picks:.3f}" for c in fill_keep) if keep_picks else ""
    out.append(("fill", f"{label} fill picks={keep_picks} chi2={stat:.1f} df={b - 1} bins=[{share}]",
                chi2_sf(stat, b - 1)))

    # A popping glass draws pop_per_glass different balls: each bin count then varies by
    # (N - P) / (N - 1) of what independent picks give, so the Pearson sum is scaled back.
    scale = (n - 1) / (n - pop_per_glass) if pop_per_glass < n else 1.0
    stat = pearson(fill_pop, [pop_picks * x for x in q]) * scale
    share = " ".join(f"{c / pop_picks:.3f}" for c in fill_pop) if pop_picks else ""
    out.append(("fill_pop", f"{label} fill_pop picks={pop_picks} chi2={stat:.1f} df={b - 1} bins=[{share}]",
                chi2_sf(stat, b - 1)))

    rate = repeats / pair_count if pair_count else 0.0
    se = math.sqrt((1 / n) * (1 - 1 / n) / pair_count) if pair_count else 0.0
    out.append(("repeat", f"{label} repeat pairs={pair_count} repeats={repeats} rate={rate:.4f} "
                f"expected={1 / n:.4f} se={se:.4f} z={(rate - 1 / n) / se if se else 0:.2f}",
                binom_two_sided(repeats, pair_count, 1 / n)))

    flat = [pairs[i][j] for i in range(b) for j in range(b)]
    expected = [pair_count * q[i] * q[j] for i in range(b) for j in range(b)]
    stat = pearson(flat, expected)
    out.append(("pairs", f"{label} pairs pairs={pair_count} chi2={stat:.1f} df={b * b - 1}",
                chi2_sf(stat, b * b - 1)))
    return draws, out


def main():
    folder = sys.argv[1]
    groups = {}
    for path in glob.glob(os.path.join(folder, "*.jsonl")):
        n, seconds = os.path.basename(path).split("_")[:2]
        with open(path) as f:
            groups.setdefault((int(n), int(seconds)), []).extend(
                x for x in f if x.startswith('{"draw"'))
    min_p = 1.0
    for (n, seconds) in sorted(groups):
        draws, results = analyse(n, seconds, groups[(n, seconds)])
        for _, text, p in results:
            print(f"{text} draws={draws} p={p:.4g}")
            min_p = min(min_p, p)
    print(f"fairness_min_p={min_p:.4g}")


if __name__ == "__main__":
    main()
