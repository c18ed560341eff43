#!/usr/bin/python3
"""How often linefinder-cli gives a text line the role the ground truth gives it.

    score_roles.py [--pages DIR] [--json OUT] FOUND.jsonl

FOUND.jsonl is what linefinder-cli writes (its "regions" with their "type",
each line's "region"). A found line and a ground-truth line are paired one
to one at IoU >= 0.5 as evaluate.py pairs them (lines scored as polygons,
corners at pixel edges). Every paired line whose ground truth names a role
(ground_truth.ROLES) counts: right when the found line's region has that
type. Per role: the ground-truth lines (n), those paired (paired), those
paired with the right role (right), and of the found lines given that role
and paired, how many are right (precision of the role); pages pooled.
"""

import argparse
import json
import sys
from collections import Counter
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import development_set
import evaluate
from ground_truth import ROLES, read_ground_truth
from matching import iou_matches

NO_ROLE = "(none)"


def found_roles(page: dict) -> list:
    """The type of each found line's region (NO_ROLE where it has none)."""
    regions = page.get("regions", [])
    roles = []
    for line in page.get("lines", []):
        index = line.get("region")
        kind = regions[index].get("type") if index is not None and index < len(regions) else None
        roles.append(kind or NO_ROLE)
    return roles


def page_confusion(job) -> Counter:
    """(truth role, found role) -> paired lines of one page; (role, None)
    counts a ground-truth line with no partner."""
    page, found = job
    width, height = development_set.image_size(page)
    truth = development_set.truth_regions(page, width, height)
    truth_roles = [line.role for line in read_ground_truth(page.xml)]
    roles = found_roles(found)
    lines = evaluate.found_regions(found.get("lines", []), width, height)
    confusion = Counter()
    paired = dict(iou_matches(truth, lines))
    for i, role in enumerate(truth_roles):
        if role is not None:
            confusion[(role, roles[paired[i]] if i in paired else None)] += 1
    return confusion


def summary(confusion: Counter) -> dict:
    rows = {}
    for role in ROLES:
        n = sum(v for (t, _), v in confusion.items() if t == role)
        paired = sum(v for (t, f), v in confusion.items() if t == role and f is not None)
        right = confusion[(role, role)]
        given = sum(v for (t, f), v in confusion.items() if f == role)
        rows[role] = {"n": n, "paired": paired, "right": right, "given": given}
    paired = sum(r["paired"] for r in rows.values())
    right = sum(r["right"] for r in rows.values())
    return {"roles": rows, "paired": paired, "right": right, "share_right": right / paired if paired else 0.0}


def _share(a: int, b: int) -> str:
    return f"{a / b:.2f}" if b else "-"


def report(result: dict, confusion: Counter) -> str:
    out = [f"{'role':<15}{'n':>6}{'paired':>8}{'right':>7}{'recall':>8}{'given':>7}{'precision':>10}"]
    for role, r in result["roles"].items():
        out.append(f"{role:<15}{r['n']:>6}{r['paired']:>8}{r['right']:>7}{_share(r['right'], r['paired']):>8}"
                   f"{r['given']:>7}{_share(r['right'], r['given']):>10}")
    out.append(f"right role on {result['right']} of {result['paired']} paired lines: {result['share_right']:.3f}")
    out.append("confusions (truth -> found: lines):")
    for (t, f), v in sorted(confusion.items(), key=lambda kv: -kv[1]):
        if f is not None and t != f:
            out.append(f"  {t} -> {f}: {v}")
    return "\n".join(out)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("found", type=Path)
    parser.add_argument("--pages", type=Path, default=evaluate.DEFAULT_PAGES)
    parser.add_argument("--json", type=Path, help="also write the figures here")
    args = parser.parse_args()
    pages = development_set.read_pages(args.pages)
    found = {}
    with open(args.found, encoding="utf-8") as f:
        for text in f:
            if text.strip():
                page = json.loads(text)
                found[Path(page["file"]).stem] = page
    missing = [p.stem for p in pages if p.stem not in found]
    if missing:
        print(f"{args.found}: no result for {', '.join(missing)} (counted as no lines)", file=sys.stderr)
    confusion = Counter()
    with ProcessPoolExecutor(max_workers=2) as pool:
        for c in pool.map(page_confusion, [(p, found.get(p.stem, {})) for p in pages]):
            confusion.update(c)
    result = summary(confusion)
    print(report(result, confusion))
    if args.json:
        args.json.write_text(json.dumps(result, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
