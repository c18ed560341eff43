"""Ground-truth text lines from PAGE XML or ALTO v4.

A line is its polygon, a list of (x, y) vertices in pixel centres (PAGE
`TextLine/Coords/@points`, ALTO `TextLine/Shape/Polygon/@POINTS`), or, where
a line has none, its box (left, top, right, bottom), both ends included.

Its role is the PAGE type of its text region (`paragraph`, `heading`,
`header`, `page-number`, `marginalia`, `footnote`, `catch-word`,
`signature-mark`; `footnote-continued` read as `footnote`), or for ALTO the
SegmOnto label of its line (`HeadingLine`) or else of its block's zone, in
those PAGE terms (ROLE_OF_ZONE); None where neither says one of them.
"""

import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass


@dataclass
class GroundTruthLine:
    polygon: list = None  # [(x, y), ...] in pixel centres
    box: tuple = None  # (left, top, right, bottom), inclusive
    role: str = None  # the PAGE TextRegion type, see the module's note


ROLES = ("paragraph", "heading", "header", "page-number", "marginalia", "footnote", "catch-word", "signature-mark")
PAGE_ALIASES = {"footnote-continued": "footnote"}
ROLE_OF_ZONE = {
    "MainZone": "paragraph", "MarginTextZone": "marginalia", "NumberingZone": "page-number",
    "RunningTitleZone": "header", "QuireMarksZone": "signature-mark", "HeadingLine": "heading",
}


def _local(tag: str) -> str:
    return tag.rsplit("}", 1)[-1]


def _children(element, name):
    return [c for c in element if _local(c.tag) == name]


def _numbers(text: str) -> list:
    return [float(v) for v in text.replace(",", " ").split()]


def _pairs(values: list) -> list:
    return [(values[i], values[i + 1]) for i in range(0, len(values) - 1, 2)]


def _page_role(region) -> str:
    kind = region.get("type") if region is not None else None
    kind = PAGE_ALIASES.get(kind, kind)
    return kind if kind in ROLES else None


def _page_lines(root) -> list:
    lines = []
    region_of = {c: p for p in root.iter() if _local(p.tag) == "TextRegion" for c in p}
    for line in root.iter():
        if _local(line.tag) != "TextLine":
            continue
        coords = _children(line, "Coords")
        points = coords[0].get("points", "") if coords else ""
        polygon = _pairs(_numbers(points))
        lines.append(GroundTruthLine(polygon=polygon or None, role=_page_role(region_of.get(line))))
    return lines


def _alto_role(labels: dict, line, block) -> str:
    """The role of a line from its own tags, else its block's (labels: tag
    ID -> LABEL; a label's "#n" or ":kind" suffix is left off)."""
    for element in (line, block):
        for ref in (element.get("TAGREFS") or "").split() if element is not None else ():
            label = re.split("[#:]", labels.get(ref, ""))[0]
            if label in ROLE_OF_ZONE:
                return ROLE_OF_ZONE[label]
    return None


def _alto_lines(root) -> list:
    lines = []
    labels = {t.get("ID"): t.get("LABEL", "") for t in root.iter() if _local(t.tag) == "OtherTag"}
    block_of = {c: p for p in root.iter() if _local(p.tag) == "TextBlock" for c in p}
    for line in root.iter():
        if _local(line.tag) != "TextLine":
            continue
        role = _alto_role(labels, line, block_of.get(line))
        polygon = []
        for shape in _children(line, "Shape"):
            for poly in _children(shape, "Polygon"):
                polygon = _pairs(_numbers(poly.get("POINTS", "")))
        if polygon:
            lines.append(GroundTruthLine(polygon=polygon, role=role))
            continue
        box = None
        if all(line.get(k) is not None for k in ("HPOS", "VPOS", "WIDTH", "HEIGHT")):
            x, y, w, h = (float(line.get(k)) for k in ("HPOS", "VPOS", "WIDTH", "HEIGHT"))
            box = (round(x), round(y), round(x + w) - 1, round(y + h) - 1)
        lines.append(GroundTruthLine(box=box, role=role))
    return lines


def read_ground_truth(path) -> list:
    """The text lines of a PAGE or ALTO file, in document order. A line with
    neither polygon nor box has both None (it covers no pixel)."""
    root = ET.parse(path).getroot()
    name = _local(root.tag)
    if name == "PcGts":
        return _page_lines(root)
    if name == "alto":
        return _alto_lines(root)
    raise ValueError(f"{path}: neither PAGE nor ALTO (root element {name})")
