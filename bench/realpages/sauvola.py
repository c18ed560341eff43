"""The ink of a page: its grey plane binarised with Sauvola's threshold.

grey: the 8-bit BT.601 luma (PIL's "L"); an image with transparency is first
composited onto white; grey and bilevel images are used as they are, bilevel
as 0/255. Window: round(min(width, height) / 40), made odd, clamped to
15..151, mirrored at the borders (...cba|abc...). Threshold
T = m (1 + k (s / R - 1)), k = 0.3, R = 128; ink where grey < T. The window
sums come from integral images over strips of rows, so memory stays at a few
times the strip.
"""

import numpy as np
from PIL import Image

K = 0.3
R = 128.0
STRIP_ROWS = 512


def grey_plane(path) -> np.ndarray:
    with Image.open(path) as im:
        im.load()
        if im.mode in ("RGBA", "LA", "PA") or (im.mode == "P" and "transparency" in im.info):
            rgba = im.convert("RGBA")
            white = Image.new("RGBA", rgba.size, (255, 255, 255, 255))
            grey = Image.alpha_composite(white, rgba).convert("L")
        elif im.mode == "L":
            grey = im
        elif im.mode == "1":
            grey = im.convert("L")  # 0 and 255
        else:
            grey = im.convert("RGB").convert("L")
        return np.asarray(grey, dtype=np.uint8).copy()


def window_side(width: int, height: int) -> int:
    w = round(min(width, height) / 40)
    if w % 2 == 0:
        w += 1
    return min(max(w, 15), 151)


def _integral(block: np.ndarray) -> np.ndarray:
    out = np.zeros((block.shape[0] + 1, block.shape[1] + 1), dtype=np.int64)
    np.cumsum(block, axis=0, out=out[1:, 1:])
    np.cumsum(out[1:, 1:], axis=1, out=out[1:, 1:])
    return out


def _box_sums(integral: np.ndarray, side: int, rows: int, cols: int) -> np.ndarray:
    s = integral
    return s[side:side + rows, side:side + cols] - s[:rows, side:side + cols] - s[side:side + rows, :cols] + s[:rows, :cols]


def sauvola_ink(grey: np.ndarray, side: int = None, k: float = K, r: float = R) -> np.ndarray:
    """A bool plane, True for ink."""
    height, width = grey.shape
    if side is None:
        side = window_side(width, height)
    half = side // 2
    padded = np.pad(grey, half, mode="symmetric")  # ...cba|abc...
    n = side * side
    ink = np.empty(grey.shape, dtype=bool)
    for top in range(0, height, STRIP_ROWS):
        rows = min(STRIP_ROWS, height - top)
        block = padded[top:top + rows + 2 * half].astype(np.int64)
        total = _box_sums(_integral(block), side, rows, width)
        squares = _box_sums(_integral(block * block), side, rows, width)
        mean = total / n
        spread = np.sqrt(np.maximum(n * squares - total * total, 0)) / n
        threshold = mean * (1.0 + k * (spread / r - 1.0))
        ink[top:top + rows] = grey[top:top + rows] < threshold
    return ink
