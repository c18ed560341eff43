"""The development-set evaluator (bench/realpages) against values worked out
by hand and against brute-force definitions. Plain unittest: run with
/usr/bin/python3 evaluator_test.py."""

import random
import sys
import tempfile
import unittest
from fractions import Fraction
from pathlib import Path

import numpy as np
from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench" / "realpages"))

import matching  # noqa: E402
import sauvola  # noqa: E402
from ground_truth import read_ground_truth  # noqa: E402
from regions import box_region, polygon_region  # noqa: E402


def brute_polygon(points, width, height, offset=0):
    """Pixel (x, y) is set when (x + offset, y + offset) lies on an edge or
    inside by the even-odd rule, in exact rational arithmetic."""
    pts = [(Fraction(x), Fraction(y)) for x, y in points]
    mask = np.zeros((height, width), dtype=bool)
    for y in range(height):
        for x in range(width):
            px, py = Fraction(x) + Fraction(offset), Fraction(y) + Fraction(offset)
            inside, on = False, False
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
                if cross == 0 and min(ax, bx) <= px <= max(ax, bx) and min(ay, by) <= py <= max(ay, by):
                    on = True
                if (ay <= py) != (by <= py):
                    if ax + (py - ay) * (bx - ax) / (by - ay) > px:
                        inside = not inside
            mask[y, x] = inside or on
    return mask


def as_plane(region, width, height):
    plane = np.zeros((height, width), dtype=bool)
    if not region.empty:
        plane[region.y0:region.y1 + 1, region.x0:region.x1 + 1] = region.full_mask()
    return plane


class RegionTest(unittest.TestCase):
    def test_triangle_counts_its_boundary_centres(self):
        # x + y <= 4 with x, y >= 0: 15 centres, 5 of them on the hypotenuse.
        region = polygon_region([(0, 0), (4, 0), (0, 4)], 10, 10)
        self.assertEqual(region.area(), 15)
        self.assertTrue(as_plane(region, 10, 10)[2, 2])

    def test_pixel_edge_polygon_covers_the_same_pixels_as_its_inclusive_box(self):
        # Corners in pixel edges: [0, 3] x [0, 2] holds the centres of
        # columns 0..2 and rows 0..1, the box left 0, right 2, top 0, bottom 1.
        region = polygon_region([[0, 0], [3, 0], [3, 2], [0, 2]], 10, 10, offset=0.5)
        box = box_region(0, 0, 2, 1, 10, 10)
        np.testing.assert_array_equal(as_plane(region, 10, 10), as_plane(box, 10, 10))
        self.assertEqual(box.area(), 6)

    def test_clipped_to_the_image(self):
        self.assertEqual(polygon_region([(-5, -5), (2, -5), (2, 1), (-5, 1)], 4, 4).area(), 3 * 2)
        self.assertEqual(box_region(-3, 2, 10, 9, 4, 4).area(), 4 * 2)
        self.assertTrue(polygon_region([(5, 5), (8, 5), (8, 8)], 4, 4).empty)

    def test_matches_the_definition_on_random_polygons(self):
        rng = random.Random(7)
        cases = [(0, lambda: rng.randint(-2, 17)), (0.5, lambda: rng.randint(-2, 17)),
                 (0, lambda: rng.randint(-4, 34) / 2), (0.5, lambda: round(rng.uniform(-2, 17), 3))]
        for offset, coordinate in cases:
            for _ in range(25):
                points = [(coordinate(), coordinate()) for _ in range(rng.randint(3, 7))]
                with self.subTest(points=points, offset=offset):
                    np.testing.assert_array_equal(as_plane(polygon_region(points, 15, 13, offset), 15, 13),
                                                  brute_polygon(points, 15, 13, offset))


class MatchingTest(unittest.TestCase):
    def test_ties_go_to_the_earlier_ground_truth_line_then_found_line(self):
        # Three equal scores: (0, 0) is taken first, then only (1, 1) is
        # left, which is not a pair; a largest matching would have two.
        pairs = [(0.5, 1, 0), (0.5, 0, 1), (0.5, 0, 0)]
        self.assertEqual(matching.one_to_one(pairs), 1)
        self.assertEqual(matching.one_to_one(pairs + [(0.6, 0, 1)]), 2)
        self.assertEqual(matching.one_to_one([]), 0)

    def test_two_line_page_worked_by_hand(self):
        # 40 x 20 page; ground truth two boxes of 36 x 6 = 216 pixels, each
        # holding 2 x 32 = 64 ink pixels.
        w, h = 40, 20
        ink = np.zeros((h, w), dtype=bool)
        ink[4:6, 4:36] = True
        ink[14:16, 4:36] = True
        truth = [box_region(2, 2, 37, 7, w, h), box_region(2, 12, 37, 17, w, h)]
        found = [
            box_region(2, 3, 37, 6, w, h),  # IoU 144/216, all 64 ink: MatchScore 1
            box_region(2, 12, 37, 14, w, h),  # IoU 108/216 = 0.5 exactly, ink 32/64
            box_region(0, 8, 39, 11, w, h),  # between the lines: no overlap
        ]
        c = matching.score_page(truth, found, ink)
        self.assertEqual((c.n, c.m, c.o2o_iou), (2, 3, 2))
        self.assertEqual(c.o2o_match, {Fraction(3, 4): 1, Fraction(19, 20): 1})
        self.assertAlmostEqual(matching.f_measure(c.o2o_iou, c.n, c.m), 0.8)
        self.assertAlmostEqual(matching.f_measure(c.o2o_match[Fraction(3, 4)], c.n, c.m), 0.4)
        # One column narrower, the second pair falls below IoU 0.5 (105/216).
        found[1] = box_region(2, 12, 36, 14, w, h)
        self.assertEqual(matching.score_page(truth, found, ink).o2o_iou, 1)

    def test_match_score_counts_ink_of_either_region_only(self):
        # The found line covers the ground truth's 10 ink pixels and 1 more:
        # 10/11 < 0.95 but >= 0.75; paper pixels never count.
        w, h = 30, 10
        ink = np.zeros((h, w), dtype=bool)
        ink[5, 5:15] = True
        ink[5, 20] = True
        truth = [box_region(0, 0, 15, 9, w, h)]
        c = matching.score_page(truth, [box_region(0, 2, 29, 7, w, h)], ink)
        self.assertEqual(c.o2o_match, {Fraction(3, 4): 1, Fraction(19, 20): 0})
        ink[5, 20] = False
        c = matching.score_page(truth, [box_region(0, 2, 29, 7, w, h)], ink)
        self.assertEqual((c.o2o_iou, c.o2o_match[Fraction(19, 20)]), (0, 1))

    def test_ground_truth_line_without_ink_is_left_out(self):
        ink = np.zeros((10, 10), dtype=bool)
        ink[1, 1] = True
        truth = [box_region(0, 0, 4, 4, 10, 10), box_region(5, 5, 9, 9, 10, 10)]
        c = matching.score_page(truth, [box_region(5, 5, 9, 9, 10, 10)], ink)
        self.assertEqual((c.n, c.m, c.o2o_iou), (1, 1, 0))
        self.assertEqual(matching.f_measure(0, 0, 0), 0.0)


def brute_sauvola(grey, side, k=0.3, r=128.0):
    h, w = grey.shape
    half = side // 2

    def mirror(i, n):
        while i < 0 or i >= n:
            i = -i - 1 if i < 0 else 2 * n - 1 - i
        return i

    ink = np.zeros(grey.shape, dtype=bool)
    for y in range(h):
        for x in range(w):
            window = np.array([[grey[mirror(y + dy, h), mirror(x + dx, w)] for dx in range(-half, half + 1)]
                               for dy in range(-half, half + 1)], dtype=np.float64)
            m, s = window.mean(), window.std()
            ink[y, x] = grey[y, x] < m * (1 + k * (s / r - 1))
    return ink


class SauvolaTest(unittest.TestCase):
    def test_window_side(self):
        for (width, height), side in [((1146, 1980), 29), ((1180, 2000), 31), ((1200, 900), 23),
                                      ((7948, 5230), 131), ((6100, 9000), 151), ((300, 200), 15)]:
            with self.subTest(size=(width, height)):
                self.assertEqual(sauvola.window_side(width, height), side)

    def test_matches_the_definition_with_mirrored_borders(self):
        rng = np.random.default_rng(3)
        grey = rng.integers(0, 256, size=(23, 37)).astype(np.uint8)
        grey[5:9, :] //= 3  # a dark band, so thresholds vary
        saved = sauvola.STRIP_ROWS
        try:
            sauvola.STRIP_ROWS = 10  # strips meet inside the page
            np.testing.assert_array_equal(sauvola.sauvola_ink(grey, 15), brute_sauvola(grey, 15))
        finally:
            sauvola.STRIP_ROWS = saved

    def test_grey_plane_of_transparent_and_bilevel_images(self):
        with tempfile.TemporaryDirectory() as tmp:
            rgba = Image.new("RGBA", (2, 1), (0, 0, 0, 0))
            rgba.putpixel((1, 0), (0, 0, 0, 255))
            rgba.save(Path(tmp) / "a.png")
            np.testing.assert_array_equal(sauvola.grey_plane(Path(tmp) / "a.png"), [[255, 0]])
            bilevel = Image.new("1", (2, 1), 0)
            bilevel.putpixel((0, 0), 1)
            bilevel.save(Path(tmp) / "b.tif")
            np.testing.assert_array_equal(sauvola.grey_plane(Path(tmp) / "b.tif"), [[255, 0]])
            Image.new("RGB", (1, 1), (255, 0, 0)).save(Path(tmp) / "c.png")
            self.assertEqual(sauvola.grey_plane(Path(tmp) / "c.png")[0, 0], 76)  # 0.299 * 255


PAGE = """<?xml version="1.0"?>
<PcGts xmlns="http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15"><Page imageWidth="9" imageHeight="9">
<TextRegion id="r"><Coords points="0,0 8,0 8,8 0,8"/>
<TextLine id="l1"><Coords points="1,1 5,1 5,3 1,3"/><Baseline points="1,3 5,3"/>
<Word id="w"><Coords points="1,1 2,1 2,2"/></Word></TextLine>
</TextRegion></Page></PcGts>"""

ROLES_PAGE = """<?xml version="1.0"?>
<PcGts xmlns="http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15"><Page imageWidth="9" imageHeight="9">
<TextRegion id="a" type="footnote-continued"><TextLine id="l1"><Coords points="1,1 5,1 5,3"/></TextLine></TextRegion>
<TextRegion id="b" type="drop-capital"><TextLine id="l2"><Coords points="1,1 5,1 5,3"/></TextLine></TextRegion>
<TextRegion id="c" type="signature-mark"><TextLine id="l3"><Coords points="1,1 5,1 5,3"/></TextLine></TextRegion>
</Page></PcGts>"""

ROLES_ALTO = """<?xml version="1.0"?>
<alto xmlns="http://www.loc.gov/standards/alto/ns-v4#"><Tags>
<OtherTag ID="z1" LABEL="MainZone#2"/><OtherTag ID="z2" LABEL="MarginTextZone"/>
<OtherTag ID="z3" LABEL="DigitizationArtefactZone"/><OtherTag ID="t1" LABEL="HeadingLine"/>
<OtherTag ID="t2" LABEL="DefaultLine:Typewritten"/></Tags><Layout><Page><PrintSpace>
<TextBlock TAGREFS="z1"><TextLine TAGREFS="t1" HPOS="1" VPOS="1" WIDTH="2" HEIGHT="2"/>
<TextLine TAGREFS="t2" HPOS="1" VPOS="1" WIDTH="2" HEIGHT="2"/></TextBlock>
<TextBlock TAGREFS="z2"><TextLine HPOS="1" VPOS="1" WIDTH="2" HEIGHT="2"/></TextBlock>
<TextBlock TAGREFS="z3"><TextLine HPOS="1" VPOS="1" WIDTH="2" HEIGHT="2"/></TextBlock>
</PrintSpace></Page></Layout></alto>"""

ALTO = """<?xml version="1.0"?>
<alto xmlns="http://www.loc.gov/standards/alto/ns-v4#"><Layout><Page><PrintSpace><TextBlock>
<TextLine HPOS="1" VPOS="2" WIDTH="4" HEIGHT="3"><Shape><Polygon POINTS="1 2 5 2 5 4 1 4"/></Shape></TextLine>
<TextLine HPOS="2" VPOS="6" WIDTH="3" HEIGHT="2"/>
</TextBlock></PrintSpace></Page></Layout></alto>"""


class IouMatchesTest(unittest.TestCase):
    def test_pairs_one_to_one_best_first(self):
        # Found 1 is truth 0 (IoU 1) and so is taken from found 0 (IoU 3/4
        # with truth 0), which pairs with truth 1 (IoU 2/3); found 2 meets
        # nothing and truth 2 only at IoU 1/3.
        box = lambda l, t, r, b: box_region(l, t, r, b, 20, 20)  # noqa: E731
        truth = [box(0, 0, 3, 0), box(0, 0, 1, 0), box(10, 10, 12, 10)]
        found = [box(0, 0, 2, 0), box(0, 0, 3, 0), box(15, 15, 16, 16), box(10, 10, 10, 10)]
        self.assertEqual(sorted(matching.iou_matches(truth, found)), [(0, 1), (1, 0)])


class GroundTruthTest(unittest.TestCase):
    def read(self, text, name):
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / name
            path.write_text(text)
            return read_ground_truth(path)

    def test_page_line_polygon_not_its_words(self):
        lines = self.read(PAGE, "p.xml")
        self.assertEqual([l.polygon for l in lines], [[(1, 1), (5, 1), (5, 3), (1, 3)]])

    def test_alto_polygon_then_box(self):
        lines = self.read(ALTO, "a.xml")
        self.assertEqual(lines[0].polygon, [(1, 2), (5, 2), (5, 4), (1, 4)])
        self.assertEqual((lines[1].polygon, lines[1].box), (None, (2, 6, 4, 7)))

    def test_roles_in_page_terms(self):
        # PAGE: the region's type, its continuation read as the type, other
        # types none; ALTO: the line's own label first, then its zone's.
        self.assertEqual([l.role for l in self.read(ROLES_PAGE, "p.xml")], ["footnote", None, "signature-mark"])
        self.assertEqual([l.role for l in self.read(ROLES_ALTO, "a.xml")],
                         ["heading", "paragraph", "marginalia", None])


if __name__ == "__main__":
    unittest.main()
