#!/usr/bin/python3
"""Python threads over pages: linefinder.find_lines on NumPy pages, one
thread against a ThreadPoolExecutor of 2 (and of the cores), in turn for
each round; prints the medians and the ratios (the analysis releases the
GIL, so 2 threads on 2 free cores approach 2x).

    PYTHONPATH=build/test/src/python bench/python/threads.py [PAGES] [ROUNDS]
"""

import concurrent.futures
import os
import statistics
import sys
import time

import numpy

import linefinder


def scan_page(seed, width=1240, height=1754):
    """An A4 page at 150 DPI: grey paper, dark text rows, noise."""
    rng = numpy.random.default_rng(seed)
    page = rng.normal(200, 10, (height, width)).astype(numpy.float32)
    for top in range(120, height - 120, 36):
        page[top:top + 18, 150:width - 150 - (top % 5) * 40] -= 140
    return numpy.clip(page, 0, 255).astype(numpy.uint8)


def timed(run):
    start = time.perf_counter()
    results = run()
    return time.perf_counter() - start, results


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 24
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    pages = [scan_page(seed) for seed in range(count)]
    analyse = lambda page: [line.box for line in linefinder.find_lines(page).lines]
    threads = sorted({2, os.cpu_count() or 2})
    pools = {n: concurrent.futures.ThreadPoolExecutor(n) for n in threads}
    times = {n: [] for n in [1] + threads}
    serial = [analyse(page) for page in pages]  # also warms up
    for _ in range(rounds):
        seconds, results = timed(lambda: [analyse(page) for page in pages])
        assert results == serial
        times[1].append(seconds)
        for n, pool in pools.items():
            seconds, results = timed(lambda: list(pool.map(analyse, pages)))
            assert results == serial, "threads gave other lines"
            times[n].append(seconds)
    base = statistics.median(times[1])
    print(f"{count} pages of 1240 x 1754, {rounds} rounds, medians:")
    print(f"  1 thread   {base:.3f} s ({count / base:.1f} pages/s)")
    for n in threads:
        median = statistics.median(times[n])
        print(f"  {n} threads  {median:.3f} s  {base / median:.2f}x one thread")


if __name__ == "__main__":
    main()
