#!/usr/bin/env python3
# heap_split.py FOLDED [N]: the peak heap of one run from heaptrack's folded stacks
# (heaptrack_print --flamegraph-cost-type peak -F FOLDED), split into the GL driver's
# and ours. A stack is the driver's when a frame of ours (or SDL's GL glue) calls
# straight into the driver's stripped code, or when it is one of llvmpipe's threads;
# everything else is ours (our code and the libraries it calls: SDL_ttf, FreeType,
# Bullet, SQLite). Prints both totals, then the N largest of each by the call of ours
# they came through.
import collections
import re
import sys

MINE = ('gfx::', 'eng::', 'plat::', 'plk::', 'app::', 'ui::', 'compile', 'SDL_GL_', 'SDL_CreateWindow',
        'SDL_VideoInit', 'SDL_InitSubSystem')
GL = re.compile(r'^(gl[A-Z]\w*|glX\w+|llvm::|LLVM)')
OURS_KEY = ('gfx::', 'eng::', 'plk::', 'app::', 'ui::', 'phys::', 'prefs::', 'TTF_', 'FT_', 'bt', 'sqlite3_',
            'SDL_', 'Mix_')


def main():
    top_n = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    driver = ours = 0
    by_ours = collections.Counter()
    by_driver = collections.Counter()
    for line in open(sys.argv[1]):
        stack, _, cost = line.rstrip('\n').rpartition(' ')
        cost = int(cost)
        names = [f.split(' (')[0] for f in stack.rstrip(';').split(';')]
        named = [n for n in names if not n.startswith('0x')]
        thread = 'start_thread' in names and all(
            n in ('start_thread', 'clone3', 'clone') or n.startswith(('impl_thrd', 'thrd_', 'util_queue', 'lp_'))
            for n in named)
        calls = [i for i in range(len(names) - 1) if names[i].startswith(MINE) and names[i + 1].startswith('0x')]
        if calls or thread or any(GL.match(n) for n in names):
            driver += cost
            by_driver[names[calls[0]][:70] if calls else '(driver threads)'] += cost
        else:
            ours += cost
            by_ours[next((n for n in reversed(names) if n.startswith(OURS_KEY)), names[-1])[:70]] += cost
    mib = 2.0 ** 20
    print(f'peak_heap_mib={(driver + ours) / mib:.1f} driver_mib={driver / mib:.1f} ours_mib={ours / mib:.1f}')
    for title, table in (('ours', by_ours), ('driver, by our call', by_driver)):
        print(f'{title}:')
        for k, v in table.most_common(top_n):
            print(f'  {v / mib:7.2f} MiB  {k}')


main()
