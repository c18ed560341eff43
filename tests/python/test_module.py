"""The module against the command line: the same pages give the same lines,
from files, arrays and PIL images alike."""

import concurrent.futures
import io
import json
import os
import struct

import numpy
import pytest
from PIL import Image

import linefinder
from conftest import bars_page, noisy_page


def lines_of(found):
    """The lines as the command line's JSON lists them."""
    out = []
    for line in found.lines:
        entry = {"left": line.left, "top": line.top, "right": line.right, "bottom": line.bottom}
        if line.polygon is not None:
            entry["polygon"] = [list(corner) for corner in line.polygon]
        if line.outline:
            entry["outline"] = [list(corner) for corner in line.outline]
        if line.baseline:
            entry["baseline"] = [list(point) for point in line.baseline]
        if found.regions:
            entry["region"] = line.region
        out.append(entry)
    return out


PAGES = {
    "exact": bars_page(),
    "scan": noisy_page(1),
    "large-exact": bars_page(width=700, height=520, bars=((10, 20), (490, 500)), right=690),
    "small-exact": bars_page(width=200, height=120),
}


@pytest.mark.parametrize("name", PAGES)
@pytest.mark.parametrize("arguments", [(), ("--whole-page",), ("--scan", "--profile"), ("--exact", "--threshold", "3")])
def test_a_file_gives_the_command_lines_lines(name, arguments, cli, cli_text, write_png):
    path = write_png(name + ".png", PAGES[name])
    [expected] = cli(*arguments, path)
    method = "scan" if "--scan" in arguments else "exact" if "--exact" in arguments else "auto"
    threshold = int(arguments[-1]) if "--threshold" in arguments else None
    profile = "--profile" in arguments
    options = dict(method=method, threshold=threshold, whole_page="--whole-page" in arguments, row_counts=profile)
    if "error" in expected:
        with pytest.raises(linefinder.Error, match="^" + expected["error"] + "$") as raised:
            linefinder.find_lines(path, **options)
        assert json.loads(linefinder.failure_json(path, 0, str(raised.value))) == expected
        return
    found = linefinder.find_lines(path, **options)
    assert found.to_dict(row_counts=profile) == expected
    assert found.to_json(row_counts=profile) == cli_text(*arguments, path).rstrip("\n")
    assert found.method == expected["method"]
    assert lines_of(found) == expected["lines"]
    assert found.file == path and found.page == 0
    assert (found.width, found.height) == PAGES[name].shape[::-1]
    if found.skew is not None:
        assert round(found.skew, 2) == expected["skew"]


def strided(page):
    """The page inside a larger array: rows a wider stride apart."""
    big = numpy.full((page.shape[0] + 10, page.shape[1] + 30) + page.shape[2:], 7, numpy.uint8)
    big[4:4 + page.shape[0], 9:9 + page.shape[1]] = page
    return big[4:4 + page.shape[0], 9:9 + page.shape[1]]


def rgb(page):
    """A colour page whose grey is the page's (so the lines are the same)."""
    return numpy.repeat(page[:, :, None], 3, axis=2)


def rgba(page):
    return numpy.dstack([rgb(page), numpy.full(page.shape, 255, numpy.uint8)])


ARRAYS = {
    "grey": lambda page: page,
    "grey strided": strided,
    "grey Fortran order": numpy.asfortranarray,
    "grey every other column": lambda page: numpy.repeat(page, 2, axis=1)[:, ::2],
    "grey bottom-up": lambda page: page[::-1][::-1],
    "rgb": rgb,
    "rgb strided": lambda page: strided(rgb(page)),
    "rgb planar": lambda page: numpy.moveaxis(numpy.ascontiguousarray(numpy.moveaxis(rgb(page), 2, 0)), 0, 2),
    "rgba": rgba,
    "PIL L": lambda page: Image.fromarray(page),
    "PIL RGB": lambda page: Image.fromarray(rgb(page)),
    "PIL RGBA": lambda page: Image.fromarray(rgba(page)),
    "PIL P": lambda page: Image.fromarray(page).convert("P"),
}


@pytest.mark.parametrize("layout", ARRAYS)
@pytest.mark.parametrize("name", ["exact", "scan"])
def test_arrays_of_every_layout_give_the_files_lines(layout, name, write_png):
    page = PAGES[name]
    expected = linefinder.find_lines(write_png("page.png", page))
    found = linefinder.find_lines(ARRAYS[layout](page), file="page.png")
    assert found.method == expected.method
    assert lines_of(found) == lines_of(expected)
    assert found.row_counts == expected.row_counts
    assert found.file == "page.png"


def test_colours_and_alpha_are_read_as_the_file_decoders_read_them(write_png):
    # Red ink on white: RGB arrays keep red and blue apart for the scan
    # analysis's grey; half-transparent black over white is grey ink.
    page = noisy_page(2)
    colour = numpy.dstack([page, (page * 0.5).astype(numpy.uint8), (page * 0.2).astype(numpy.uint8)])
    assert lines_of(linefinder.find_lines(colour)) == lines_of(linefinder.find_lines(write_png("c.png", colour)))

    alpha = numpy.zeros((40, 60, 4), numpy.uint8)
    alpha[..., 3] = 0
    alpha[10:14, 5:50, 3] = 128
    found = linefinder.find_lines(alpha, method="exact", whole_page=True)
    assert lines_of(found) == lines_of(linefinder.find_lines(write_png("a.png", alpha), method="exact", whole_page=True))
    assert [line.box for line in found.lines] == [(5, 10, 49, 13)]
    assert linefinder.find_lines(numpy.zeros((40, 60), bool), method="exact", whole_page=True).lines[0].box == (0, 0, 59, 39)
    assert linefinder.find_lines(numpy.ones((40, 60), bool), method="exact", whole_page=True).lines == []
    # The page analysis finds no text on an all-black page.
    assert linefinder.find_lines(numpy.zeros((40, 60), bool)).lines == []


def write_tiff(path, pages):
    images = [Image.fromarray(page) for page in pages]
    images[0].save(path, save_all=True, append_images=images[1:], dpi=(300, 300))
    return str(path)


def test_read_pages_yields_every_page_as_the_command_line_reports_it(tmp_path, cli):
    pages = [bars_page(), noisy_page(3), bars_page(bars=((30, 40),))]
    path = write_tiff(tmp_path / "book.tif", pages)
    expected = cli(path)
    read = list(linefinder.read_pages(path))
    assert [(page.number, page.count, page.file) for page in read] == [(1, 3, path), (2, 3, path), (3, 3, path)]
    # Out of order and again: each page is read when it is used.
    for page in [read[2], read[0], read[1], read[0]]:
        found = page.find_lines()
        assert found.to_dict() == expected[page.number - 1]
        assert found.page == page.number == expected[page.number - 1]["page"]
        assert found.method == expected[page.number - 1]["method"]
        assert lines_of(found) == expected[page.number - 1]["lines"]
    assert linefinder.find_lines(path).page == 1
    with pytest.raises(IndexError):
        linefinder.PageFile(path).page(3)


def test_hocr_of_a_files_pages_is_the_command_lines_document(tmp_path, cli):
    path = write_tiff(tmp_path / "book.tif", [bars_page(), bars_page(bars=((30, 40),))])
    cli("--hocr", str(tmp_path / "out"), path)
    written = tmp_path / "out" / path.lstrip("/").replace(".tif", ".hocr")
    found = [page.find_lines() for page in linefinder.read_pages(path)]
    image = linefinder.image_reference(path, str(written))
    document = linefinder.hocr_document(found, image=image)
    assert document == written.read_text()
    assert document.count('class="ocr_page"') == 2 and "ppageno 1" in document and 'id="line_2_1"' in document
    with pytest.raises(linefinder.Error):
        linefinder.hocr_document([])


def test_line_crops_are_the_command_lines_line_images(tmp_path, cli, write_png):
    for name, page in [("grey.png", noisy_page(4)), ("colour.png", rgb(bars_page()) // [1, 2, 1])]:
        path = write_png(name, page.astype(numpy.uint8))
        cli("--crop-lines", str(tmp_path / "crops"), path)
        found = linefinder.find_lines(path)
        crops = linefinder.crop_lines(path, found)
        assert len(crops) == len(found.lines) > 0
        for index, crop in enumerate(crops):
            written = numpy.asarray(Image.open(tmp_path / "crops" / path.lstrip("/").replace(".png", f"-{index + 1:03}.png")))
            assert crop.dtype == numpy.uint8 and crop.flags.owndata is False
            assert numpy.array_equal(crop, written)
        assert all(numpy.array_equal(a, b) for a, b in zip(crops, linefinder.crop_lines(page.astype(numpy.uint8), found)))


def test_layout_writers_name_the_page_and_its_lines(write_png):
    import xml.etree.ElementTree as ElementTree
    path = write_png("page.png", bars_page())
    found = linefinder.find_lines(path)
    page_xml = ElementTree.fromstring(found.to_page_xml())
    assert len([e for e in page_xml.iter() if e.tag.endswith("TextLine")]) == 3
    assert [e for e in page_xml.iter() if e.tag.endswith("}Page")][0].get("imageFilename").endswith("page.png")
    alto = ElementTree.fromstring(found.to_alto())
    assert len([e for e in alto.iter() if e.tag.endswith("TextLine")]) == 3
    assert found.to_hocr().count("class='ocr_line'") + found.to_hocr().count('class="ocr_line"') == 3
    import datetime
    created = datetime.datetime(2020, 5, 6, 7, 8, 9, tzinfo=datetime.timezone.utc)
    assert "2020-05-06T07:08:09" in found.to_page_xml(created=created)
    assert "2020-05-06T07:08:09" in found.to_alto(created=created)
    assert 'imageFilename="../scans/page.png"' in found.to_page_xml(image="../scans/page.png")
    assert "../scans/page.png" in found.to_alto(image="../scans/page.png")
    assert "../scans/page.png" in found.to_hocr(image="../scans/page.png")


def test_image_references_are_the_command_lines(tmp_path, write_png, monkeypatch):
    path = write_png("page.png", bars_page())
    cases = [("relative", "lay/sub/page.xml", "../../page.png"), ("name", "lay/page.xml", "page.png"),
             ("given", "lay/page.xml", "page.png"), ("absolute", "lay/page.xml", str(tmp_path / "page.png"))]
    monkeypatch.chdir(tmp_path)
    for reference, layout, expected in cases:
        assert linefinder.image_reference("page.png", layout, reference) == expected, reference
    with pytest.raises(ValueError):
        linefinder.image_reference("page.png", "lay/page.xml", "url")


def tiny_bmp_header(width, height):
    """A 24-bit BMP's headers declaring the given size, without pixels."""
    return (b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 2835, 2835, 0, 0))


def test_failures_are_python_exceptions_of_the_librarys_kinds(tmp_path):
    (tmp_path / "garbage.png").write_bytes(b"\x89PNG\r\n\x1a\nnot really")
    (tmp_path / "huge.bmp").write_bytes(tiny_bmp_header(70000, 1))
    cases = [
        (str(tmp_path / "missing.png"), linefinder.OpenError, OSError, "Cannot open file"),
        (str(tmp_path / "garbage.png"), linefinder.InvalidImageError, ValueError, "Bitmap image is not valid"),
        (str(tmp_path / "huge.bmp"), linefinder.TooLargeError, ValueError, "Page is too large"),
        (numpy.zeros((4, 4), numpy.float32), linefinder.InvalidImageError, ValueError, "Bitmap image is not valid"),
        (numpy.zeros((4, 4, 2), numpy.uint8), linefinder.InvalidImageError, ValueError, "Bitmap image is not valid"),
        (numpy.zeros(4, numpy.uint8), linefinder.InvalidImageError, ValueError, "Bitmap image is not valid"),
    ]
    for page, kind, builtin, message in cases:
        with pytest.raises(kind) as raised:
            linefinder.find_lines(page)
        assert isinstance(raised.value, linefinder.Error) and isinstance(raised.value, builtin)
        assert str(raised.value).startswith(message)
        assert isinstance(raised.value.reason, str)
    with pytest.raises(linefinder.OpenError) as raised:
        linefinder.find_lines(str(tmp_path / "missing.png"))
    assert str(raised.value) == "Cannot open file " + str(tmp_path / "missing.png") + ": No such file or directory"
    assert raised.value.file == str(tmp_path / "missing.png")
    assert raised.value.system_reason == "No such file or directory"
    assert raised.value.reason == ""
    with pytest.raises(linefinder.InvalidImageError) as raised:
        linefinder.find_lines(str(tmp_path / "garbage.png"))
    assert (raised.value.file, raised.value.system_reason) == ("", "")
    with pytest.raises(ValueError):
        linefinder.find_lines(bars_page(), method="fast")


def test_threads_analyse_pages_as_one_thread_does(tmp_path):
    pages = [noisy_page(seed) for seed in range(12)] + [bars_page(bars=((5 + s, 9 + s),)) for s in range(12)]
    serial = [lines_of(linefinder.find_lines(page)) for page in pages]
    book = list(linefinder.read_pages(write_tiff(tmp_path / "book.tif", pages[::3])))
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        assert list(pool.map(lambda page: lines_of(linefinder.find_lines(page)), pages)) == serial
        # Pages of one file shared between threads are read one at a time.
        assert list(pool.map(lambda page: lines_of(page.find_lines()), book * 3)) == serial[::3] * 3


def test_the_analysis_lets_other_threads_run(tmp_path):
    # The page comes through a FIFO that this thread writes only after the
    # reader has opened it: the reading thread waits for the bytes inside
    # the library, which only works while it does not hold the GIL.
    buffer = io.BytesIO()
    Image.fromarray(bars_page()).save(buffer, "PNG")
    fifo = tmp_path / "page.png"
    os.mkfifo(fifo)
    with concurrent.futures.ThreadPoolExecutor(1) as pool:
        future = pool.submit(linefinder.find_lines, str(fifo))
        with open(fifo, "wb") as writer:
            for start in range(0, len(buffer.getvalue()), 100):
                writer.write(buffer.getvalue()[start:start + 100])
                writer.flush()
        assert lines_of(future.result(timeout=30)) == lines_of(linefinder.find_lines(bars_page()))


def test_the_type_stub_names_what_the_module_has():
    import ast
    stub = ast.parse(open(os.path.join(os.path.dirname(linefinder.__file__), "__init__.pyi")).read())
    declared = {node.name: node for node in stub.body if isinstance(node, (ast.ClassDef, ast.FunctionDef))}
    assert set(linefinder.__all__) - {"__version__"} <= set(declared)
    for name, node in declared.items():
        assert hasattr(linefinder, name), name
        if isinstance(node, ast.ClassDef):
            members = {item.name for item in node.body if isinstance(item, ast.FunctionDef)} | {
                item.target.id for item in node.body if isinstance(item, ast.AnnAssign)}
            missing = {member for member in members if not hasattr(getattr(linefinder, name), member)}
            assert not missing - {"__init__", "reason", "file", "system_reason"}, (name, missing)
    assert os.path.exists(os.path.join(os.path.dirname(linefinder.__file__), "py.typed"))
