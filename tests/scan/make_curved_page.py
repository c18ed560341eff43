#!/usr/bin/python3
"""Renders a page of the scan tests' generator (make_pages.py) and bends its
lines as a photographed book bends them: each line bows across the page,
and near the gutter (the left edge) it curls, up above the page's middle
and down below it, more the further from the middle.

Writes <name>.pgm, <name>.lab.pgm and <name>.txt as make_pages.py does
("class curved", "skew 0", "lines <n>"), and <name>.png with --png.

Usage: make_curved_page.py OUTDIR [--kind vga|a4-150|a4-300] [--seed N] [--png]
Deterministic for a given kind and seed.
"""

import os
import sys

import numpy as np
from PIL import Image

import make_pages


def bend(page, labels, bow, curl, curl_width):
    """Moves every column's pixels down by bow * (1 - (2x/w - 1)^2) (an arc
    across the page) plus, within curl_width of the left edge, curl times
    the square of the nearness to it, signed and scaled by the distance
    from the page's middle row."""
    h, w = page.shape
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    across = 2.0 * xx / (w - 1) - 1.0
    near = np.clip(1.0 - xx / curl_width, 0.0, None)
    from_middle = (yy - h / 2.0) / (h / 2.0)
    shift = bow * (1.0 - across * across) + curl * near * near * from_middle
    source = yy - shift
    low = np.clip(np.floor(source).astype(np.int64), 0, h - 1)
    high = np.clip(low + 1, 0, h - 1)
    t = np.clip(source - np.floor(source), 0.0, 1.0)
    cols = xx.astype(np.int64)
    grey = page[low, cols] * (1.0 - t) + page[high, cols] * t
    outside = (source < 0) | (source > h - 1)
    grey[outside] = 255
    nearest = np.clip(np.rint(source).astype(np.int64), 0, h - 1)
    lab = labels[nearest, cols]
    lab[outside] = 0
    return np.clip(grey, 0, 255).astype(np.uint8), lab.astype(np.uint8)


def main():
    args = sys.argv[1:]
    outdir = args[0]
    kind = args[args.index("--kind") + 1] if "--kind" in args else "a4-150"
    seed = int(args[args.index("--seed") + 1]) if "--seed" in args else 0
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.default_rng([99, ["vga", "a4-150", "a4-300"].index(kind), seed])
    page, labels = make_pages.render(rng, kind)
    h, w = page.shape
    page, labels = bend(page, labels, bow=0.01 * h, curl=0.025 * h, curl_width=0.3 * w)
    page = make_pages.grey_paper(rng, page)
    name = os.path.join(outdir, "curved-%s-%d" % (kind, seed))
    make_pages.write_pgm(name + ".pgm", page)
    make_pages.write_pgm(name + ".lab.pgm", labels)
    if "--png" in args:
        Image.fromarray(page).save(name + ".png")
    with open(name + ".txt", "w") as f:
        f.write("class curved\nskew 0\nlines %d\n" % int(labels.max()))


if __name__ == "__main__":
    main()
