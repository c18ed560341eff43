#!/usr/bin/python3
"""The batch's analysis as a Python user would write it with PIL and numpy:
for each page of the list, the ink rows of its top-left 640 x 480, bands
that bridge gaps of up to THRESHOLD blank rows, each band's extent, one JSON
line per page.
    pil_numpy_lines.py LIST [THRESHOLD]"""
import json
import sys

import numpy as np
from PIL import Image


def bands(ink_rows, threshold):
    found, start, gap = [], None, 0
    for row, ink in enumerate(ink_rows):
        if ink:
            if start is None:
                start = row
            end, gap = row, 0
        elif start is not None:
            gap += 1
            if gap > threshold:
                found.append((start, end))
                start = None
    if start is not None:
        found.append((start, end))
    return found[:32]


def main():
    threshold = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    out = sys.stdout
    with open(sys.argv[1]) as names:
        for name in names:
            name = name.rstrip("\n")
            page = np.asarray(Image.open(name))[:480, :640]
            ink = page != 255
            lines = []
            for top, bottom in bands(ink.sum(axis=1) > 0, threshold):
                columns = np.flatnonzero(ink[top:bottom + 1].any(axis=0))
                lines.append({"left": int(columns[0]), "top": top, "right": int(columns[-1]), "bottom": bottom})
            out.write(json.dumps({"file": name, "method": "exact", "lines": lines}) + "\n")


main()
