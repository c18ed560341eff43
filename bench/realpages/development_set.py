"""The development set: its pages in the README's order, their categories,
and each page's ground-truth regions and ink (the ink cached on disk)."""

import hashlib
import os
import re
from dataclasses import dataclass
from pathlib import Path

import numpy as np
from PIL import Image

import sauvola
from ground_truth import read_ground_truth
from regions import EMPTY, box_region, polygon_region

# Column labels for the README's categories, in its order.
SHORT_NAMES = {
    "fraktur-book": "fraktur", "antiqua-book": "antiqua", "early-print": "early",
    "multi-column": "multicol", "typewritten": "typed", "photographed": "photo",
    "handwriting": "hand", "handwriting-marginalia": "hand+marg", "born-digital": "born-dig",
}

_ROW = re.compile(r"^\|\s*\d+\s*\|\s*`([^`]+)`\s*\|\s*([a-z-]+)\s*\|")


@dataclass
class Page:
    stem: str
    image: Path
    xml: Path
    category: str


def read_pages(folder) -> list:
    """The pages listed in the folder's README.md table ("| # | `file` |
    category | ..."), in its order."""
    folder = Path(folder)
    pages = []
    for row in (folder / "README.md").read_text(encoding="utf-8").splitlines():
        found = _ROW.match(row)
        if found:
            image = folder / found.group(1)
            pages.append(Page(image.stem, image, image.with_suffix(".xml"), found.group(2)))
    if not pages:
        raise ValueError(f"{folder}/README.md lists no pages")
    return pages


def image_size(page: Page):
    with Image.open(page.image) as im:
        return im.size


def truth_regions(page: Page, width: int, height: int) -> list:
    regions = []
    for line in read_ground_truth(page.xml):
        if line.polygon:
            regions.append(polygon_region(line.polygon, width, height))
        elif line.box:
            regions.append(box_region(*line.box, width, height))
        else:
            regions.append(EMPTY)
    return regions


def truth_boxes(page: Page, width: int, height: int) -> list:
    """Each ground-truth line's axis-parallel bounding box, as found lines."""
    return [{"left": r.x0, "top": r.y0, "right": r.x1, "bottom": r.y1}
            for r in truth_regions(page, width, height) if not r.empty]


def ink(page: Page, cache: Path = None) -> np.ndarray:
    """The page's Sauvola ink, read from `cache` when it holds it."""
    stored = None
    if cache is not None:
        st = page.image.stat()
        key = hashlib.sha1(f"{page.image.name}:{st.st_size}:{st.st_mtime_ns}:k{sauvola.K}:R{sauvola.R}".encode())
        stored = Path(cache) / f"{page.stem}.{key.hexdigest()[:12]}.npz"
        if stored.exists():
            with np.load(stored) as data:
                shape = tuple(data["shape"])
                return np.unpackbits(data["bits"])[:shape[0] * shape[1]].reshape(shape).astype(bool)
    plane = sauvola.sauvola_ink(sauvola.grey_plane(page.image))
    if stored is not None:
        stored.parent.mkdir(parents=True, exist_ok=True)
        tmp = stored.with_suffix(f".{os.getpid()}.npz")  # np.savez keeps a .npz name
        np.savez(tmp, shape=np.array(plane.shape), bits=np.packbits(plane))
        tmp.replace(stored)
    return plane
