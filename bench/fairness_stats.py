#!/usr/bin/env python3
"""Fairness tests over headless draw lines, reading only what a watcher sees: the drawn
balls (jg_shu) and the order the balls entered each glass (fill).

Every draw line comes from a two-glass plan: glass 0 pops its drawn balls, glass 1
keeps them (and may draw from what glass 0 left). Usage: fairness_stats.py RESULT_DIR
(files named N_T_KIND_*.jsonl inside).

Per (balls N, blow seconds T, kind) it prints one line per test:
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


def analyse(n, seconds, kind, lines):
    b = min(n, BINS)
    freq = {}
    expected_freq = {}
    fill_keep = [0] * b
    fill_pop = [0] * b
    expect_keep = [0.0] * b
    expect_pop = [0.0] * b
    expect_pairs = [[0.0] * b for _ in range(b)]
    pairs = [[0] * b for _ in range(b)]
    repeats = pair_count = keep_picks = pop_picks = pop_per_glass = 0
    expected_repeats = 0.0
    draws = 0
    for line in lines:
        d = json.loads(line)
        drawn = entries(d["jg_shu"])
        filled = entries(d["fill"])
        if len(drawn) != 2 or len(filled) != 2:
            raise SystemExit(f"unexpected draw line for N={n}: {line.strip()}")
        if len(filled[0]) != n:
            raise SystemExit(f"glass of {len(filled[0])} balls where {n} were planned")
        draws += 1
        where = [{ball: i for i, ball in enumerate(glass)} for glass in filled]
        n0, n1 = len(filled[0]), len(filled[1])
        q0 = [s / n0 for s in bin_sizes(n0)]
        q1 = [s / n1 for s in bin_sizes(n1)]
        for ball in drawn[0]:
            fill_pop[bin_of(where[0][ball], n0) * b // min(n0, BINS)] += 1
            pop_picks += 1
        for i in range(len(q0)):
            expect_pop[i * b // len(q0)] += len(drawn[0]) * q0[i]
        pop_per_glass = len(drawn[0])
        b1 = min(n1, BINS)
        previous = None
        for ball in drawn[1]:
            freq[ball] = freq.get(ball, 0) + 1
            fill_keep[bin_of(where[1][ball], n1) * b // b1] += 1
            keep_picks += 1
            if previous is not None:
                pair_count += 1
                repeats += ball == previous
                expected_repeats += 1 / n1
                pairs[bin_of(where[1][previous], n1) * b // b1][bin_of(where[1][ball], n1) * b // b1] += 1
                for i in range(len(q1)):
                    for j in range(len(q1)):
                        expect_pairs[i * b // b1][j * b // b1] += q1[i] * q1[j]
            previous = ball
        for ball in filled[1]:
            expected_freq[ball] = expected_freq.get(ball, 0.0) + len(drawn[1]) / n1
        for i in range(len(q1)):
            expect_keep[i * b // b1] += len(drawn[1]) * q1[i]
    label = f"balls={n} blow={seconds}s kind={kind}"
    out = []

    all_balls = sorted(expected_freq)
    counts = [freq.get(x, 0) for x in all_balls]
    stat = pearson(counts, [expected_freq[x] for x in all_balls])
    out.append(("freq", f"{label} freq picks={keep_picks} chi2={stat:.1f} df={len(all_balls) - 1}",
                chi2_sf(stat, len(all_balls) - 1)))

    stat = pearson(fill_keep, expect_keep)
    share = " ".join(f"{c / keep_picks:.3f}" for c in fill_keep) if keep_picks else ""
    out.append(("fill", f"{label} fill picks={keep_picks} chi2={stat:.1f} df={b - 1} bins=[{share}]",
                chi2_sf(stat, b - 1)))

    # A popping glass draws pop_per_glass different balls: each bin count then varies by
    # (N - P) / (N - 1) of what independent picks give, so the Pearson sum is scaled back.
    scale = (n - 1) / (n - pop_per_glass) if pop_per_glass < n else 1.0
    stat = pearson(fill_pop, expect_pop) * scale
    share = " ".join(f"{c / pop_picks:.3f}" for c in fill_pop) if pop_picks else ""
    out.append(("fill_pop", f"{label} fill_pop picks={pop_picks} chi2={stat:.1f} df={b - 1} bins=[{share}]",
                chi2_sf(stat, b - 1)))

    rate = repeats / pair_count if pair_count else 0.0
    p_repeat = expected_repeats / pair_count if pair_count else 0.0
    se = math.sqrt(p_repeat * (1 - p_repeat) / pair_count) if pair_count else 0.0
    out.append(("repeat", f"{label} repeat pairs={pair_count} repeats={repeats} rate={rate:.4f} "
                f"expected={p_repeat:.4f} se={se:.4f} z={(rate - p_repeat) / se if se else 0:.2f}",
                binom_two_sided(repeats, pair_count, p_repeat) if pair_count else 1.0))

    flat = [pairs[i][j] for i in range(b) for j in range(b)]
    expected = [expect_pairs[i][j] for i in range(b) for j in range(b)]
    stat = pearson(flat, expected)
    out.append(("pairs", f"{label} pairs pairs={pair_count} chi2={stat:.1f} df={b * b - 1}",
                chi2_sf(stat, b * b - 1)))
    return draws, out


def main():
    folder = sys.argv[1]
    groups = {}
    for path in glob.glob(os.path.join(folder, "*.jsonl")):
        n, seconds, kind = os.path.basename(path).split("_")[:3]
        with open(path) as f:
            groups.setdefault((kind, int(n), int(seconds)), []).extend(
                x for x in f if x.startswith('{"draw"'))
    min_p = 1.0
    for (kind, n, seconds) in sorted(groups):
        draws, results = analyse(n, seconds, kind, groups[(kind, n, seconds)])
        for _, text, p in results:
            print(f"{text} draws={draws} p={p:.4g}")
            min_p = min(min_p, p)
    print(f"fairness_min_p={min_p:.4g}")


if __name__ == "__main__":
    main()
