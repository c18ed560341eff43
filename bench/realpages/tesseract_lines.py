"""The lines Tesseract finds on the development pages, in the JSON Lines form
linefinder-cli writes (one object per page: "file" and "lines", each line
with inclusive "left", "top", "right", "bottom" and optionally "polygon").

Two ways, as the reference figures of the pages' README measure them:

- `tesseract PAGE - --psm 3 tsv` with OMP_THREAD_LIMIT=1: every level-4 (line)
  row that holds a level-5 (word) row with non-empty text, as its box;
- tesserocr's layout analysis alone (PSM.AUTO_ONLY, Otsu): every text line as
  the quadrilateral over its box whose top and bottom run parallel to its
  baseline.

Both are slow, so each page's result is kept in a cache folder, keyed by the
image's name, size and modification time, and by the tool's version.
"""

import json
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


def _cache_key(image: Path) -> str:
    st = image.stat()
    return f"{image.name}.{st.st_size}.{int(st.st_mtime)}"


def tesseract_version() -> str:
    out = subprocess.run(["tesseract", "--version"], capture_output=True, text=True, check=True)
    return (out.stdout or out.stderr).splitlines()[0].split()[-1]


def lines_from_tsv(tsv: str) -> list:
    """Level-4 rows holding at least one level-5 row with non-empty text, as
    inclusive boxes, in the TSV's order."""
    rows = [r.split("\t") for r in tsv.splitlines()[1:] if r.strip()]
    words_with_text = set()
    for r in rows:
        if r[0] == "5" and len(r) >= 12 and r[11].strip():
            words_with_text.add(tuple(r[1:5]))
    lines = []
    for r in rows:
        if r[0] == "4" and tuple(r[1:5]) in words_with_text:
            left, top, width, height = (int(v) for v in r[6:10])
            lines.append({"left": left, "top": top, "right": left + width - 1, "bottom": top + height - 1})
    return lines


def _psm3_page(image: Path, cache: Path) -> dict:
    stored = cache / (_cache_key(image) + ".tsv")
    if not stored.exists():
        env = dict(os.environ, OMP_THREAD_LIMIT="1")
        out = subprocess.run(["tesseract", str(image), "-", "--psm", "3", "tsv"], capture_output=True,
                             text=True, env=env, check=True)
        tmp = stored.with_suffix(f".{os.getpid()}.part")
        tmp.write_text(out.stdout)
        tmp.replace(stored)
    return {"file": str(image), "lines": lines_from_tsv(stored.read_text())}


def psm3_pages(images: list, cache_root: Path, jobs: int = 2) -> list:
    """`tesseract --psm 3` lines with text for every image, cached."""
    cache = cache_root / f"tesseract-{tesseract_version()}-psm3"
    cache.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda im: _psm3_page(Path(im), cache), images))


def _baseline_polygon(box, baseline) -> list:
    """The quadrilateral over the inclusive box's x range whose top and bottom
    run parallel to the baseline, as far above it as the box's top lies above
    the baseline's higher end and as far below as the box's bottom lies below
    its lower end; the plain box when there is no usable baseline. Vertices in
    pixel centres (x, y), clockwise from the top-left."""
    left, top, right, bottom = box
    corners = [[left, top], [right, top], [right, bottom], [left, bottom]]
    if baseline is None:
        return corners
    (x1, y1), (x2, y2) = baseline
    if x1 == x2:
        return corners
    slope = (y2 - y1) / (x2 - x1)
    above = min(y1, y2) - top
    below = bottom - max(y1, y2)

    def base(x):
        return y1 + (x - x1) * slope

    return [[left, base(left) - above], [right, base(right) - above], [right, base(right) + below],
            [left, base(left) + below]]


def _tesserocr_page(api, image: Path) -> dict:
    from PIL import Image
    import tesserocr

    with Image.open(image) as im:
        im.load()
        if im.mode not in ("1", "L", "RGB"):
            im = im.convert("RGB")
        api.SetImage(im)
        it = api.AnalyseLayout()
    lines = []
    if it is not None:
        level = tesserocr.RIL.TEXTLINE
        while True:
            bb = it.BoundingBox(level)
            if bb is not None:
                box = (bb[0], bb[1], bb[2] - 1, bb[3] - 1)
                bl = it.Baseline(level)
                polygon = _baseline_polygon(box, bl)
                # Pixel-edge corners, as linefinder-cli's polygons are:
                # pixel (x, y) lies inside when (x + 0.5, y + 0.5) does.
                lines.append({"left": box[0], "top": box[1], "right": box[2], "bottom": box[3],
                              "polygon": [[x + 0.5, y + 0.5] for x, y in polygon]})
            if not it.Next(level):
                break
    return {"file": str(image), "lines": lines}


def tesserocr_available() -> bool:
    try:
        import tesserocr  # noqa: F401
    except ImportError:
        return False
    return True


def tesserocr_pages(images: list, cache_root: Path) -> list:
    """tesserocr's layout lines with baseline polygons for every image, cached."""
    import tesserocr

    cache = cache_root / f"tesserocr-{tesserocr.tesseract_version().split()[1]}-layout"
    cache.mkdir(parents=True, exist_ok=True)
    pages = []
    api = None
    try:
        for image in map(Path, images):
            stored = cache / (_cache_key(image) + ".json")
            if not stored.exists():
                if api is None:
                    api = tesserocr.PyTessBaseAPI(lang="eng", psm=tesserocr.PSM.AUTO_ONLY)
                    api.SetVariable("thresholding_method", "0")
                tmp = stored.with_suffix(f".{os.getpid()}.part")
                tmp.write_text(json.dumps(_tesserocr_page(api, image)))
                tmp.replace(stored)
            page = json.loads(stored.read_text())
            page["file"] = str(image)
            pages.append(page)
    finally:
        if api is not None:
            api.End()
    return pages
