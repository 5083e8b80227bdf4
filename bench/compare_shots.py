#!/usr/bin/env python3
"""Pixel-by-pixel comparison of two folders of PNG screenshots with the same names:
per picture the share of pixels that differ, the largest difference in one channel,
and how many pixels differ by more than 8 levels (what an eye might catch), with
their bounding box. Reads the app's own PNGs (8-bit RGB / RGBA, not interlaced) with
the standard library only.

    python3 bench/compare_shots.py BEFORE_DIR AFTER_DIR
"""
import os
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def compare(a_path, b_path):
    wa, ha, ca, ra = read_png(a_path)
    wb, hb, cb, rb = read_png(b_path)
    if (wa, ha) != (wb, hb):
        return f"sizes differ {wa}x{ha} {wb}x{hb}"
    changed = big = worst = 0
    box = [wa, ha, -1, -1]
    for y in range(ha):
        la, lb = ra[y], rb[y]
        if la == lb and ca == cb:
            continue
        for x in range(wa):
            d = max(abs(la[x * ca + k] - lb[x * cb + k]) for k in range(3))
            if d:
                changed += 1
                worst = max(worst, d)
                if d > 8:
                    big += 1
                    box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    where = f" in x {box[0]}-{box[2]}, y {box[1]}-{box[3]}" if big else ""
    return f"{100.0 * changed / (wa * ha):6.3f} % differ, max {worst:3d}, >8 levels: {big}{where}"


def main():
    a_dir, b_dir = sys.argv[1], sys.argv[2]
    for name in sorted(os.listdir(a_dir)):
        if name.endswith(".png") and os.path.exists(os.path.join(b_dir, name)):
            print(f"{name}: {compare(os.path.join(a_dir, name), os.path.join(b_dir, name))}")


main()
