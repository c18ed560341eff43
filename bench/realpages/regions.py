"""Line regions as pixel sets within their bounding boxes.

A polygon covers the pixels whose centres (integer x, y) lie inside it or on
its boundary; a box covers left <= x <= right, top <= y <= bottom. Both are
clipped to the image. A region keeps its clipped, inclusive bounding box and
a boolean mask over it (None when the whole box is covered).
"""

import math
from dataclasses import dataclass

import numpy as np

# Far below the distance between an integer and any crossing of a polygon
# whose vertices are integers or halves on a page under 2**20 pixels, so the
# boundary is found exactly for those and the test is symmetric otherwise.
EPSILON = 1e-9


@dataclass
class Region:
    x0: int
    y0: int
    x1: int  # inclusive
    y1: int  # inclusive
    mask: np.ndarray = None  # (y1 - y0 + 1, x1 - x0 + 1) bool, None: all set

    @property
    def empty(self) -> bool:
        return self.x1 < self.x0 or self.y1 < self.y0

    def full_mask(self) -> np.ndarray:
        if self.mask is not None:
            return self.mask
        return np.ones((self.y1 - self.y0 + 1, self.x1 - self.x0 + 1), dtype=bool)

    def area(self) -> int:
        if self.empty:
            return 0
        if self.mask is None:
            return (self.x1 - self.x0 + 1) * (self.y1 - self.y0 + 1)
        return int(self.mask.sum())

    def window(self, x0, y0, x1, y1) -> np.ndarray:
        """The mask over the inclusive window, which lies within the box."""
        m = self.full_mask()
        return m[y0 - self.y0:y1 - self.y0 + 1, x0 - self.x0:x1 - self.x0 + 1]


EMPTY = Region(0, 0, -1, -1)


def box_region(left, top, right, bottom, width, height) -> Region:
    x0, y0 = max(int(left), 0), max(int(top), 0)
    x1, y1 = min(int(right), width - 1), min(int(bottom), height - 1)
    if x1 < x0 or y1 < y0:
        return EMPTY
    return Region(x0, y0, x1, y1)


def polygon_region(points, width, height, offset=0.0) -> Region:
    """The pixels (x, y) whose point (x + offset, y + offset) lies inside the
    polygon or on its boundary (even-odd rule), clipped to the image."""
    pts = np.asarray(points, dtype=np.float64) - offset
    if len(pts) == 0:
        return EMPTY
    xs, ys = pts[:, 0], pts[:, 1]
    x0 = max(math.ceil(xs.min() - EPSILON), 0)
    x1 = min(math.floor(xs.max() + EPSILON), width - 1)
    y0 = max(math.ceil(ys.min() - EPSILON), 0)
    y1 = min(math.floor(ys.max() + EPSILON), height - 1)
    if x1 < x0 or y1 < y0:
        return EMPTY
    w, h = x1 - x0 + 1, y1 - y0 + 1
    ax, ay = xs, ys
    bx, by = np.roll(xs, -1), np.roll(ys, -1)
    rows = np.arange(y0, y1 + 1, dtype=np.float64)[:, None]  # (h, 1)

    # Interior: crossings of the row through the pixel centres, each edge
    # counted on [min y, max y) so that a vertex on the row counts once; a
    # pixel is inside when an odd number of crossings lie left of its centre.
    sloped = ay != by
    sax, say, sbx, sby = ax[sloped], ay[sloped], bx[sloped], by[sloped]
    lo, hi = np.minimum(say, sby), np.maximum(say, sby)
    with np.errstate(divide="ignore", invalid="ignore"):
        cross = sax + (rows - say) * (sbx - sax) / (sby - say)  # (h, e)
    active = (rows >= lo) & (rows < hi)
    first_right = np.floor(cross + EPSILON) + 1  # first pixel whose centre lies right of the crossing
    col = np.clip(first_right - x0, 0, w).astype(np.int64)
    rr = np.broadcast_to(np.arange(h)[:, None], col.shape)
    toggles = np.zeros((h, w + 1), dtype=np.int32)
    np.add.at(toggles, (rr[active], col[active]), 1)
    mask = (np.cumsum(toggles[:, :w], axis=1) & 1).astype(bool)

    # Boundary: the pixel centres on a sloped edge (rows within its span) and
    # along a horizontal edge.
    on_rows = (rows >= lo - EPSILON) & (rows <= hi + EPSILON)
    nearest = np.round(cross)
    on = on_rows & (np.abs(cross - nearest) <= EPSILON) & (nearest >= x0) & (nearest <= x1)
    mask[rr[on], (nearest[on] - x0).astype(np.int64)] = True
    flat = ~sloped
    for fx0, fx1, fy in zip(np.minimum(ax, bx)[flat], np.maximum(ax, bx)[flat], ay[flat]):
        ry = round(fy)
        if abs(fy - ry) > EPSILON or ry < y0 or ry > y1:
            continue
        c0, c1 = max(math.ceil(fx0 - EPSILON), x0), min(math.floor(fx1 + EPSILON), x1)
        if c0 <= c1:
            mask[ry - y0, c0 - x0:c1 - x0 + 1] = True
    return Region(x0, y0, x1, y1, mask)
