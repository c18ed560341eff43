"""Find the lines of text on page images.

    import linefinder

    found = linefinder.find_lines("page.png")          # a path, an array or a PIL image
    for line in found.lines:
        print(line.box, line.polygon)
    record = found.to_dict()                            # linefinder-cli's JSON for the page
    xml = found.to_page_xml()                           # or to_alto(), to_hocr()
    crops = linefinder.crop_lines("page.png", found)    # each line as a NumPy array

    for page in linefinder.read_pages("book.tif"):      # every page, one at a time
        found = page.find_lines(method="scan")
    hocr = linefinder.hocr_document([page.find_lines() for page in linefinder.read_pages("book.tif")])

The analysis runs with the GIL released, so threads analyse pages in
parallel. Failures are linefinder.Error (OpenError, InvalidImageError,
TooLargeError, OutOfMemoryError). linefinder.dask maps pages over a Dask
cluster.
"""

import os

from ._linefinder import (
    Error,
    InvalidImageError,
    Line,
    OpenError,
    OutOfMemoryError,
    Page,
    PageFile,
    PageLines,
    Region,
    TooLargeError,
    __version__,
    failure_json,
    hocr_document,
    image_reference,
)
from . import _linefinder

__all__ = [
    "Error", "InvalidImageError", "Line", "OpenError", "OutOfMemoryError", "Page", "PageLines", "Region",
    "TooLargeError", "__version__", "crop_lines", "failure_json", "find_lines", "hocr_document",
    "image_reference", "read_pages",
]

_PATH_TYPES = (str, bytes, os.PathLike)


def read_pages(path):
    """Yield each page of an image file (BMP, PNG, TIFF, JPEG, WebP, PNM) as a
    linefinder.Page, one at a time: the file is opened once, and each page is
    decoded when it is used. Raises OpenError or InvalidImageError when the
    file cannot be opened or read; a page that cannot be decoded raises when
    it is used, and the pages after it are still yielded."""
    pages = PageFile(os.fsdecode(path))
    for index in range(pages.count):
        yield pages.page(index)


def _pixels(image):
    """A NumPy view of a PIL image's or array's pixels: PIL images in modes
    other than L, RGB and RGBA are converted to RGBA when they hold
    transparency, else to RGB or, for mode 1, to L."""
    mode = getattr(image, "mode", None)
    if mode is not None and hasattr(image, "convert"):
        if mode not in ("L", "RGB", "RGBA"):
            if mode == "1":
                image = image.convert("L")
            elif "A" in mode or "transparency" in getattr(image, "info", {}):
                image = image.convert("RGBA")
            else:
                image = image.convert("RGB")
        import numpy
        return numpy.asarray(image)
    return image


def find_lines(page, method="auto", threshold=None, whole_page=False, row_counts=False, file=None):
    """The lines of one page, as linefinder.PageLines.

    page: a path (the file's first page; read_pages gives every page), a
      linefinder.Page, a NumPy uint8 array of shape (height, width) grey,
      (height, width, 3) RGB or (height, width, 4) RGBA (alpha composited over
      white, as a PNG's alpha is read), or a PIL image. An array whose rows'
      pixels lie packed is read where it lies (any row stride, e.g. a crop of a
      larger array); other layouts are copied once.
    method: "auto" or "scan" (the page analysis: the whole page, its regions
      in reading order) or "exact" (the window's analysis).
    threshold: blank rows allowed inside a line; None: 10 for the exact
      analysis, 0 for the scan one.
    whole_page: the exact analysis reads every row and column, not the
      window's top-left 640 x 480 and at most 32 lines.
    row_counts: the scan analysis also counts the ink of each row of its
      binarised page.
    file: the name recorded in the JSON and layout files for an array.

    Raises linefinder.Error (OpenError, InvalidImageError, ...)."""
    if isinstance(page, _PATH_TYPES):
        return next(read_pages(page)).find_lines(method, threshold, whole_page, row_counts)
    if isinstance(page, Page):
        return page.find_lines(method, threshold, whole_page, row_counts)
    return _linefinder._find_lines_in_array(_pixels(page), method, threshold, whole_page, row_counts,
                                            "" if file is None else os.fsdecode(file))


def crop_lines(page, found):
    """Every line of `found` as a NumPy array cut from `page` (as find_lines
    takes it), as linefinder-cli --crop-lines cuts it: its box, or on a
    straightened page its rotated rectangle, with a white margin of 4 pixels.
    Grey pages give (height, width) arrays, others (height, width, 3) RGB."""
    if isinstance(page, _PATH_TYPES):
        page = next(read_pages(page))
    if isinstance(page, Page):
        return page.crop_lines(found)
    return _linefinder._crop_array(_pixels(page), found)
