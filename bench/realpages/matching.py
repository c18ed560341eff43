"""One-to-one matching of ground-truth and found lines, and pooled scores.

Per page: for every ground-truth line i and found line j whose boxes
overlap, the pixel counts |G_i n R_j| and |G_i n R_j n I|; IoU and
MatchScore follow from those and the regions' own counts. Pairs at or above
a threshold are taken from the highest score down, each line used at most
once, ties in the order of the ground-truth line, then of the found line.
Thresholds are compared exactly on the integer counts.
"""

from dataclasses import dataclass, field
from fractions import Fraction

import numpy as np

from regions import Region

IOU_THRESHOLD = Fraction(1, 2)
MATCH_THRESHOLDS = (Fraction(3, 4), Fraction(19, 20))


@dataclass
class PageCounts:
    n: int = 0  # ground-truth lines holding ink
    m: int = 0  # found lines
    o2o_iou: int = 0  # pairs at IoU >= 0.5
    o2o_match: dict = field(default_factory=dict)  # threshold -> pairs at MatchScore >= it

    def add(self, other: "PageCounts") -> None:
        self.n += other.n
        self.m += other.m
        self.o2o_iou += other.o2o_iou
        for t, v in other.o2o_match.items():
            self.o2o_match[t] = self.o2o_match.get(t, 0) + v


def one_to_one_pairs(pairs) -> list:
    """The (i, j) taken from (score, i, j) with the highest score first
    (ties: lower i, then lower j), each i and each j at most once."""
    used_i, used_j, taken = set(), set(), []
    for _, i, j in sorted(pairs, key=lambda p: (-p[0], p[1], p[2])):
        if i in used_i or j in used_j:
            continue
        used_i.add(i)
        used_j.add(j)
        taken.append((i, j))
    return taken


def one_to_one(pairs) -> int:
    """The number of pairs one_to_one_pairs takes."""
    return len(one_to_one_pairs(pairs))


def iou_matches(truth: list, found: list) -> list:
    """The one-to-one (i, j) of ground-truth and found Regions at IoU >= 0.5,
    taken as score_page takes them."""
    pairs = []
    for i, g in enumerate(truth):
        for j, r in enumerate(found):
            inter, _ = _overlap(g, r, None)
            union = g.area() + r.area() - inter
            if inter > 0 and inter >= IOU_THRESHOLD * union:
                pairs.append((inter / union, i, j))
    return one_to_one_pairs(pairs)


def _ink_count(region: Region, ink: np.ndarray) -> int:
    if region.empty or ink is None:
        return 0
    sub = ink[region.y0:region.y1 + 1, region.x0:region.x1 + 1]
    return int(np.count_nonzero(sub if region.mask is None else sub & region.mask))


def _overlap(a: Region, b: Region, ink: np.ndarray):
    """(|a n b|, |a n b n I|) over their boxes' overlap (0 ink without I)."""
    x0, y0 = max(a.x0, b.x0), max(a.y0, b.y0)
    x1, y1 = min(a.x1, b.x1), min(a.y1, b.y1)
    if a.empty or b.empty or x1 < x0 or y1 < y0:
        return 0, 0
    if a.mask is None and b.mask is None:
        both = None
        inter = (x1 - x0 + 1) * (y1 - y0 + 1)
    else:
        both = a.window(x0, y0, x1, y1) & b.window(x0, y0, x1, y1)
        inter = int(np.count_nonzero(both))
        if inter == 0:
            return 0, 0
    if ink is None:
        return inter, 0
    sub = ink[y0:y1 + 1, x0:x1 + 1]
    inked = int(np.count_nonzero(sub if both is None else sub & both))
    return inter, inked


def score_page(truth: list, found: list, ink: np.ndarray = None) -> PageCounts:
    """Counts for one page; `truth` and `found` are Regions, `ink` a bool plane.
    A ground-truth line holding no ink is left out of both measures. Without
    `ink`, IoU alone is counted, over every ground-truth line."""
    iou_only = ink is None
    truth_ink = [_ink_count(g, ink) for g in truth]
    kept = [i for i, c in enumerate(truth_ink) if c > 0 or (iou_only and not truth[i].empty)]
    found_area = [r.area() for r in found]
    found_ink = [_ink_count(r, ink) for r in found]
    iou_pairs = []
    match_pairs = {t: [] for t in ([] if iou_only else MATCH_THRESHOLDS)}
    for i in kept:
        g = truth[i]
        g_area = g.area()
        for j, r in enumerate(found):
            inter, inked = _overlap(g, r, ink)
            if inter == 0:
                continue
            union = g_area + found_area[j] - inter
            if inter >= IOU_THRESHOLD * union:
                iou_pairs.append((inter / union, i, j))
            ink_union = truth_ink[i] + found_ink[j] - inked
            for t in match_pairs:
                if inked > 0 and inked >= t * ink_union:
                    match_pairs[t].append((inked / ink_union, i, j))
    return PageCounts(n=len(kept), m=len(found), o2o_iou=one_to_one(iou_pairs),
                      o2o_match={t: one_to_one(p) for t, p in match_pairs.items()})


def f_measure(o2o: int, n: int, m: int) -> float:
    """The harmonic mean of o2o / m and o2o / n; 0 when both are 0."""
    return 2.0 * o2o / (n + m) if o2o > 0 else 0.0
