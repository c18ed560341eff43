"""Ground-truth text lines from PAGE XML or ALTO v4.

A line is its polygon, a list of (x, y) vertices in pixel centres (PAGE
`TextLine/Coords/@points`, ALTO `TextLine/Shape/Polygon/@POINTS`), or, where
a line has none, its box (left, top, right, bottom), both ends included.
"""

import xml.etree.ElementTree as ET
from dataclasses import dataclass


@dataclass
class GroundTruthLine:
    polygon: list = None  # [(x, y), ...] in pixel centres
    box: tuple = None  # (left, top, right, bottom), inclusive


def _local(tag: str) -> str:
    return tag.rsplit("}", 1)[-1]


def _children(element, name):
    return [c for c in element if _local(c.tag) == name]


def _numbers(text: str) -> list:
    return [float(v) for v in text.replace(",", " ").split()]


def _pairs(values: list) -> list:
    return [(values[i], values[i + 1]) for i in range(0, len(values) - 1, 2)]


def _page_lines(root) -> list:
    lines = []
    for line in root.iter():
        if _local(line.tag) != "TextLine":
            continue
        coords = _children(line, "Coords")
        points = coords[0].get("points", "") if coords else ""
        polygon = _pairs(_numbers(points))
        lines.append(GroundTruthLine(polygon=polygon) if polygon else GroundTruthLine(box=None))
    return lines


def _alto_lines(root) -> list:
    lines = []
    for line in root.iter():
        if _local(line.tag) != "TextLine":
            continue
        polygon = []
        for shape in _children(line, "Shape"):
            for poly in _children(shape, "Polygon"):
                polygon = _pairs(_numbers(poly.get("POINTS", "")))
        if polygon:
            lines.append(GroundTruthLine(polygon=polygon))
            continue
        box = None
        if all(line.get(k) is not None for k in ("HPOS", "VPOS", "WIDTH", "HEIGHT")):
            x, y, w, h = (float(line.get(k)) for k in ("HPOS", "VPOS", "WIDTH", "HEIGHT"))
            box = (round(x), round(y), round(x + w) - 1, round(y + h) - 1)
        lines.append(GroundTruthLine(box=box))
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
