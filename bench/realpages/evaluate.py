#!/usr/bin/python3
"""Scores found lines against the development set's ground truth with the
measures of its README: F1 at IoU >= 0.5, FM at MatchScore >= 0.75 and
>= 0.95 on Sauvola ink, |M - N|, pages pooled per category (micro).

    evaluate.py [--pages DIR] [--boxes] [--gt-boxes] [--json OUT] [LABEL=]FOUND.jsonl ...

FOUND.jsonl is what linefinder-cli writes: one object per page with "file"
and "lines" (inclusive "left", "top", "right", "bottom", and optionally a
"polygon" [[x, y], ...] in pixel edges, as the library's Point says: pixel
(x, y) belongs to the line when its centre (x + 0.5, y + 0.5) lies inside or
on it), or an "outline" [[x, y], ...] likewise, which wins over the
polygon. A line with either is scored as that polygon unless --boxes is
given; --corners-at-centres reads the corners as pixel centres instead, as
the ground truth's are (what the README's reference figures did). Pages are
matched by the stem of their file name; a page missing or failed counts as
no lines found.
"""

import argparse
import json
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import development_set
from matching import MATCH_THRESHOLDS, PageCounts, f_measure, score_page
from regions import box_region, polygon_region

REPO = Path(__file__).resolve().parents[2]
DEFAULT_PAGES = REPO.parent / "shared" / "realpages"
DEFAULT_CACHE = REPO / "build" / "realpages"
GT_BOXES = "(GT bounding boxes, not a tool)"


def read_found(path) -> dict:
    """stem -> list of line objects, from JSON Lines."""
    pages = {}
    with open(path, encoding="utf-8") as f:
        for text in f:
            if not text.strip():
                continue
            page = json.loads(text)
            stem = Path(page["file"]).stem
            if "error" in page:
                print(f"{path}: {stem}: {page['error']}", file=sys.stderr)
            pages[stem] = page.get("lines", [])
    return pages


# How found lines are read: their boxes only, or their polygons where they
# have one, with corners in pixel edges or at pixel centres.
BOXES, EDGES, CENTRES = "boxes", "edges", "centres"
POLYGON_OFFSET = {EDGES: 0.5, CENTRES: 0.0}


def found_regions(lines: list, width: int, height: int, mode: str = EDGES) -> list:
    regions = []
    for line in lines:
        outline = line.get("outline") or line.get("polygon")
        if mode != BOXES and outline:
            regions.append(polygon_region(outline, width, height, offset=POLYGON_OFFSET[mode]))
        else:
            regions.append(box_region(line["left"], line["top"], line["right"], line["bottom"], width, height))
    return regions


def _score_one_page(job):
    page, tools, cache = job
    width, height = development_set.image_size(page)
    truth = development_set.truth_regions(page, width, height)
    ink = development_set.ink(page, cache)
    out = {}
    for label, lines, mode in tools:
        if lines is None:  # the ground truth's own boxes
            lines = development_set.truth_boxes(page, width, height)
        out[label] = score_page(truth, found_regions(lines, width, height, mode), ink)
    return page.stem, out


def score_tools(pages: list, tools: list, cache=None, jobs: int = 2) -> dict:
    """tools: (label, {stem: lines} or None for the GT boxes, mode) ->
    {label: {stem: PageCounts}} over `pages`."""
    work = [(p, [(label, None if found is None else found.get(p.stem, []), mode)
                 for label, found, mode in tools], cache) for p in pages]
    results = {label: {} for label, _, _ in tools}
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        for stem, scored in pool.map(_score_one_page, work):
            for label, counts in scored.items():
                results[label][stem] = counts
    return results


def pooled(pages: list, counts: dict) -> dict:
    """category -> pooled PageCounts, mean |M - N| and page count, plus "all"."""
    groups = {}
    for p in pages:
        for key in (p.category, "all"):
            g = groups.setdefault(key, {"counts": PageCounts(), "abs_diff": 0, "pages": 0})
            c = counts[p.stem]
            g["counts"].add(c)
            g["abs_diff"] += abs(c.m - c.n)
            g["pages"] += 1
    for g in groups.values():
        g["mean_abs_m_minus_n"] = g.pop("abs_diff") / g["pages"]
    return groups


def measures(c: PageCounts) -> dict:
    out = {"n": c.n, "m": c.m, "o2o_iou": c.o2o_iou, "f1_iou": f_measure(c.o2o_iou, c.n, c.m)}
    for t in MATCH_THRESHOLDS:
        key = f"{float(t):.2f}"[2:]
        out[f"o2o_{key}"] = c.o2o_match[t]
        out[f"fm_{key}"] = f_measure(c.o2o_match[t], c.n, c.m)
    return out


def as_json(pages: list, results: dict) -> dict:
    tools = {}
    for label, counts in results.items():
        groups = pooled(pages, counts)
        tools[label] = {
            "categories": {k: dict(measures(g["counts"]), pages=g["pages"],
                                   mean_abs_m_minus_n=g["mean_abs_m_minus_n"]) for k, g in groups.items()},
            "pages": {p.stem: measures(counts[p.stem]) for p in pages},
        }
    return {"tools": tools}


def _categories(pages: list) -> list:
    order = []
    for p in pages:
        if p.category not in order:
            order.append(p.category)
    return order + ["all"]


def _short(category: str) -> str:
    return development_set.SHORT_NAMES.get(category, category)


def _table(header: list, rows: list, numeric_from: int = 1) -> str:
    lines = ["| " + " | ".join(header) + " |",
             "| " + " | ".join("---" if i < numeric_from else "---:" for i in range(len(header))) + " |"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


def report(pages: list, results: dict) -> str:
    data = as_json(pages, results)["tools"]
    cats = _categories(pages)
    any_tool = next(iter(data.values()))
    out = ["Each cell: F1@IoU0.5 / FM@0.75 / FM@0.95 (pages pooled; number of pages in brackets).", ""]
    header = ["tool"] + [f"{_short(c)} ({any_tool['categories'][c]['pages']})" for c in cats]
    rows = [[label] + ["{f1_iou:.2f} / {fm_75:.2f} / {fm_95:.2f}".format(**t["categories"][c]) for c in cats]
            for label, t in data.items()]
    out += [_table(header, rows), "", "Lines per category (N ground truth, M found), and mean |M - N| per page:", ""]
    rows = [["N (GT lines)"] + [str(any_tool["categories"][c]["n"]) for c in cats]]
    rows += [[f"M, {label}"] + [str(t["categories"][c]["m"]) for c in cats] for label, t in data.items()]
    rows += [[f"mean abs(M - N), {label}"] + [f"{t['categories'][c]['mean_abs_m_minus_n']:.1f}" for c in cats]
             for label, t in data.items()]
    out += [_table(["lines"] + [_short(c) for c in cats], rows), "",
            "Per page: N, and for each tool M, o2o IoU / .75 / .95:", ""]
    header = ["page", "N"] + [f"{label}: M, o2o IoU / .75 / .95" for label in data]
    rows = [[p.stem, str(any_tool["pages"][p.stem]["n"])] +
            ["{m}, {o2o_iou} / {o2o_75} / {o2o_95}".format(**t["pages"][p.stem]) for t in data.values()]
            for p in pages]
    out.append(_table(header, rows))
    return "\n".join(out) + "\n"


def found_mode(args) -> str:
    return BOXES if args.boxes else CENTRES if args.corners_at_centres else EDGES


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("found", nargs="*", help="[LABEL=]FOUND.jsonl, one per tool")
    parser.add_argument("--pages", type=Path, default=DEFAULT_PAGES, help="the development set (default %(default)s)")
    parser.add_argument("--boxes", action="store_true", help="score found lines as their boxes, ignoring polygons")
    parser.add_argument("--corners-at-centres", action="store_true",
                        help="read polygon corners as pixel centres, not pixel edges")
    parser.add_argument("--gt-boxes", action="store_true", help="add the ground truth's own boxes as a row")
    parser.add_argument("--only", action="append", metavar="STEM", help="score this page only (repeatable)")
    parser.add_argument("--json", type=Path, help="write the figures as JSON here")
    parser.add_argument("--cache", type=Path, default=DEFAULT_CACHE / "ink", help="ink cache (default %(default)s)")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args(argv)
    if not args.found and not args.gt_boxes:
        parser.error("nothing to score: give FOUND.jsonl or --gt-boxes")
    pages = development_set.read_pages(args.pages)
    if args.only:
        unknown = set(args.only) - {p.stem for p in pages}
        if unknown:
            parser.error(f"not in the set: {' '.join(sorted(unknown))}")
        pages = [p for p in pages if p.stem in args.only]
    tools = []
    for item in args.found:
        label, _, path = item.partition("=") if "=" in item else (Path(item).stem, "", item)
        found = read_found(path)
        for p in pages:
            if p.stem not in found:
                print(f"{path}: no result for {p.stem} (counted as no lines)", file=sys.stderr)
        tools.append((label, found, found_mode(args)))
    if args.gt_boxes:
        tools.append((GT_BOXES, None, BOXES))
    results = score_tools(pages, tools, args.cache, args.jobs)
    sys.stdout.write(report(pages, results))
    if args.json:
        args.json.write_text(json.dumps(as_json(pages, results), indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
