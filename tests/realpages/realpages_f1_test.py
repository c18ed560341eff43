"""linefinder-cli on a few pages of the development set, scored with the
benchmark's evaluator: F1 at IoU >= 0.5 (pages pooled, and per page) must
reach the floors below, set a margin under what the analysis scores.

    realpages_f1_test.py LINEFINDER_CLI PAGES_DIR

Exits 77 (skipped) when PAGES_DIR is missing, except under CI=true, where
it fails.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench" / "realpages"))

import development_set  # noqa: E402
import evaluate  # noqa: E402
from matching import PageCounts, f_measure, score_page  # noqa: E402

# The options linefinder-cli runs with (its default analysis).
OPTIONS = []

# page: (kind, lowest F1 at IoU >= 0.5 accepted, None: counted in the pooled
# F1 only); measured with the options above (the page analysis):
# otranto-09 0.975, tapus-eu-21574-8 0.917, vd-albedm-0031 1.000 (its running
# title beside the page number and its signature mark beside the catch-word
# each two lines; 0.955 with the foot row parted alone, 0.909 when each row was one),
# vd-852691769-0509 0.622 (a table in three columns joined by braces, its
# faint column rules broken in pieces; 0.234 when each piece alone had to
# stand over half its block), cremma-fr844 0.608 (two columns whose
# gutter notes and marks cross, under a ruling grid; 0 when the grid and
# the notes bridged it, 0.586 when its pencilled numbers joined the lines
# they stand level with), m15-90076543-f15 0.916 (four handwritten columns,
# the page's edge beside them; 0.536 when the edge bridged the left page's
# gutter),
# tapus-3138r-0 0.817 (a double-spaced typed programme whose word spaces
# line up, its headings underlined, photographed on a dark ground; 0.327
# when the spaces were taken for gutters, 0.579 with the threshold the
# ground chose, 0.704 when the underlines were taken for rules apart from
# their lines; 0.778 when a speck far beyond a line's end stretched it,
# 0.806 when a skewed underline's band stood as a line of its own),
# bronod-0018 0.679 (a
# ruled register photographed as a spread on a dark ground; 0.034 when the
# ground chose the ink threshold and the rules cut its rows, 0.523 when
# each row was read along a skew of its own, in pieces, 0.641 when dirt
# at the book's edge stretched rows to it), cremma18-bastille 0.643
# (a letter whose sheet edge bends round the text; 0.077 when it was taken
# for a rule), vd-aphoqvsus-0020 0.906 (notes level with the text in the
# margin, beside it across a gutter half a text height wide; 0.754 when
# they were read as part of the body's lines), vd-berirev-0049 0.979 (notes
# beside a justified body whose hyphens cross the gutter; 0.765 when the
# notes joined the body's lines), cremma18-candide-1 0.818 and
# cremma18-genlis-f15 0.818 (handwritten letters whose ascenders and
# descenders meet across lines, or whose lines lie far apart with strokes
# between them; 0.735 and 0.696 when those stood as bands of their own or
# joined two lines); pooled 0.792.
FLOORS = {
    "otranto-09": ("born-digital", 0.90),
    "tapus-eu-21574-8": ("typewritten", 0.85),
    "vd-albedm-0031": ("fraktur-book", 0.98),
    "vd-852691769-0509": ("multi-column", 0.52),
    "cremma-fr844": ("multi-column", 0.585),
    "m15-90076543-f15": ("multi-column", 0.85),
    "tapus-3138r-0": ("typewritten", 0.80),
    "bronod-0018": ("multi-column", 0.66),
    "cremma18-bastille": ("handwriting-marginalia", 0.45),
    "vd-aphoqvsus-0020": ("antiqua-book", 0.82),
    "cremma18-candide-1": ("handwriting", 0.80),
    "cremma18-genlis-f15": ("handwriting", 0.80),
    "vd-berirev-0049": ("fraktur-book", 0.96),
}
POOLED_FLOOR = 0.65


def main() -> int:
    cli, folder = Path(sys.argv[1]), Path(sys.argv[2])
    if not (folder / "README.md").exists():
        if os.environ.get("CI") == "true":
            print(f"FAIL: {folder} is missing (CI=true requires the development set)")
            return 1
        print(f"SKIPPED: {folder} is missing")
        return 77
    pages = [p for p in development_set.read_pages(folder) if p.stem in FLOORS]
    missing = set(FLOORS) - {p.stem for p in pages}
    if missing:
        print(f"FAIL: not in {folder}: {' '.join(sorted(missing))}")
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "lines.jsonl"
        with open(out, "w") as f:
            done = subprocess.run([str(cli), "--jobs", "2", *OPTIONS, *[str(p.image) for p in pages]], stdout=f)
        if done.returncode not in (0, 1):
            print(f"FAIL: linefinder-cli exited {done.returncode}")
            return 1
        found = evaluate.read_found(out)
    failures = 0
    total = PageCounts()
    for p in pages:
        width, height = development_set.image_size(p)
        truth = development_set.truth_regions(p, width, height)
        counts = score_page(truth, evaluate.found_regions(found.get(p.stem, []), width, height))
        total.add(counts)
        f1 = f_measure(counts.o2o_iou, counts.n, counts.m)
        kind, floor = FLOORS[p.stem]
        ok = floor is None or f1 >= floor
        failures += not ok
        verdict = "    " if floor is None else "ok  " if ok else "FAIL"
        print(f"{verdict} {p.stem} ({kind}): F1 {f1:.3f} (N {counts.n}, M {counts.m}, "
              f"o2o {counts.o2o_iou}), floor {'none' if floor is None else f'{floor:.2f}'}")
    f1 = f_measure(total.o2o_iou, total.n, total.m)
    ok = f1 >= POOLED_FLOOR
    failures += not ok
    print(f"{'ok  ' if ok else 'FAIL'} pooled: F1 {f1:.3f} (N {total.n}, M {total.m}, o2o {total.o2o_iou}), "
          f"floor {POOLED_FLOOR:.2f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
