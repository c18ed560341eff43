/*
 * Converts the library's results into Python objects. Boxes and points become tuples and lists,
 * line crops become NumPy arrays that own their bytes, and Line, Region and PageLines become
 * read-only classes with writers for JSON, PAGE XML, ALTO and hOCR. Options for an analysis are
 * built here from find_lines' keywords, and crops are cut here for the page bindings. Library work
 * that needs no Python objects, such as cutting crops and writing layout files, runs with the GIL
 * released; the Python objects are built afterwards under the GIL.
 */
#include "Results.h"

#include <linefinder/Crops.h>
#include <linefinder/Json.h>
#include <linefinder/Layout.h>

#include <pybind11/chrono.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace py = pybind11;

namespace pylinefinder {

namespace {

using Clock = std::chrono::system_clock;

py::tuple BoxTuple(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    // Edges stay as the library stores them, all inclusive, so a one-pixel box at (5, 7) is (5, 7,
    // 5, 7).
    return py::make_tuple(left, top, right, bottom);
}

py::tuple BoxTuple(const linefinder::Box& box)
{
    return BoxTuple(box.left, box.top, box.right, box.bottom);
}

template <class Points>
py::list PointList(const Points& points)
{
    py::list out;
    // Each point becomes an (x, y) tuple in the range's order; an empty range gives an empty list.
    for (const linefinder::Point& point : points)
        out.append(py::make_tuple(point.x, point.y));
    return out;
}

// Bytes handed to NumPy: the array's capsule owns them, so the array is a
// view of memory that lives as long as it does.
template <class Bytes>
py::array ArrayOver(Bytes&& bytes, std::vector<py::ssize_t> shape, std::vector<py::ssize_t> strides)
{
    // The bytes are moved into a heap object that the capsule will own. Until release(), the
    // unique_ptr still frees them, so if making the capsule fails, the bytes are freed anyway.
    auto held = std::make_unique<std::decay_t<Bytes>>(std::forward<Bytes>(bytes));
    // The container is not moved again after this, so the pointer stays valid for the array's
    // whole life.
    const std::uint8_t* data = held->data();
    py::capsule owner(held.get(), [](void* p) { delete static_cast<std::decay_t<Bytes>*>(p); });
    held.release();
    // With `owner` as the base, NumPy uses `data` in place without copying, and the capsule
    // deletes the bytes once the array and every view of it are gone.
    return py::array_t<std::uint8_t>(std::move(shape), std::move(strides), data, owner);
}

// A line image as an array: a Grey8 one (height, width), its bytes moved,
// not copied; an Rgb32 one (height, width, 3) in R, G, B.
py::array ArrayOf(linefinder::Image&& image)
{
    const auto height = static_cast<py::ssize_t>(image.height), width = static_cast<py::ssize_t>(image.width);
    // A Grey8 image keeps its row stride, which may exceed the width, so the array steps rows by
    // that stride and shows only `width` bytes of each row.
    if (image.format == linefinder::PixelFormat::Grey8)
        return ArrayOver(std::move(image.bytes), {height, width}, {static_cast<py::ssize_t>(image.stride), 1});
    // Any other format is read as four bytes per pixel and repacked into three.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(height * width * 3));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.bytes.data() + static_cast<std::size_t>(y) * image.stride;
        for (py::ssize_t x = 0; x < width; ++x) {
            std::uint32_t pixel; // 0xFFRRGGBB in native byte order
            std::memcpy(&pixel, row + 4 * x, 4);
            // The shifts pick channels from the native value: 0xFF102030 gives R 0x10, G 0x20 and
            // B 0x30, and the top byte is dropped.
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                   static_cast<std::uint8_t>(pixel)});
        }
    }
    // The strides are in bytes for the packed copy: with a width of 4, rows are 12 bytes apart,
    // pixels 3 and channels 1.
    return ArrayOver(std::move(rgb), {height, width, 3}, {width * 3, 3, 1});
}

// A layout file written with the GIL released.
template <class Write>
std::string Written(const Write& write)
{
    // `write` must not touch Python objects. The GIL comes back when `released` is destroyed,
    // after the string has been built.
    py::gil_scoped_release released;
    return write();
}

std::string JsonOf(const PageLines& result, bool rowCounts)
{
    linefinder::JsonOptions options;
    // Only the row-count option is set; every other JSON option keeps its default.
    options.rowCounts = rowCounts;
    return linefinder::ToJson(result, options);
}

linefinder::LayoutOptions LayoutOf(const std::optional<Clock::time_point>& created, std::optional<std::string> image)
{
    linefinder::LayoutOptions options;
    options.image = std::move(image);
    // With no time given, now is read when the writer runs, so two calls can stamp different
    // times.
    options.created = created.value_or(Clock::now());
    return options;
}

linefinder::ImageReference ReferenceOf(const std::string& kind)
{
    // The names must match exactly and in case, so 'Relative' falls through to the ValueError.
    if (kind == "relative")
        return linefinder::ImageReference::Relative;
    if (kind == "name")
        return linefinder::ImageReference::Name;
    if (kind == "absolute")
        return linefinder::ImageReference::Absolute;
    if (kind == "given")
        return linefinder::ImageReference::AsGiven;
    throw py::value_error("reference must be 'relative', 'name', 'absolute' or 'given', not '" + kind + "'");
}

} // namespace

linefinder::Options OptionsOf(const std::string& method, std::optional<std::int32_t> threshold, bool wholePage,
                              bool rowCounts)
{
    linefinder::Options options;
    constexpr linefinder::Method Methods[] = {linefinder::Method::Auto, linefinder::Method::Exact,
                                              linefinder::Method::Scan};
    // A method is accepted only if it equals, case and all, the name MethodName gives for one of
    // the three methods.
    const auto named = std::find_if(std::begin(Methods), std::end(Methods),
                                    [&](linefinder::Method m) { return method == linefinder::MethodName(m); });
    if (named == std::end(Methods)) {
        std::string known;
        // No separator goes before the first name, ", " goes between names and " or " before the
        // last, so names a, b and c read "'a', 'b' or 'c'".
        for (std::size_t i = 0; i < std::size(Methods); ++i)
            known += std::string(i == 0 ? "" : i + 1 == std::size(Methods) ? " or " : ", ") + "'" +
                     linefinder::MethodName(Methods[i]) + "'";
        throw py::value_error("method must be " + known + ", not '" + method + "'");
    }
    options.method = *named;
    // A None from Python reaches the library as an unset threshold.
    options.threshold = threshold;
    options.wholePage = wholePage;
    options.scanRowCounts = rowCounts;
    return options;
}

std::vector<py::array> CropArrays(const linefinder::ImageView& page, const PageLines& result)
{
    std::vector<linefinder::Image> crops;
    {
        py::gil_scoped_release released;
        // Only the cutting runs without the GIL; the block ends before ArrayOf, which creates
        // Python objects and needs the GIL back.
        crops = linefinder::CropLines(page, result);
    }
    std::vector<py::array> arrays;
    arrays.reserve(crops.size());
    for (linefinder::Image& crop : crops)
        arrays.push_back(ArrayOf(std::move(crop)));
    return arrays;
}

void BindResults(py::module_& module)
{
    // The class wraps the library's Line as it reaches Python through PageLines.lines; every
    // accessor only reads it.
    py::class_<linefinder::Line>(module, "Line", "One text line of a page, in page pixels.")
        .def_property_readonly("left", [](const linefinder::Line& l) { return l.box.left; })
        .def_property_readonly("top", [](const linefinder::Line& l) { return l.box.top; })
        .def_property_readonly("right", [](const linefinder::Line& l) { return l.box.right; }, "Inclusive.")
        .def_property_readonly("bottom", [](const linefinder::Line& l) { return l.box.bottom; }, "Inclusive.")
        .def_property_readonly(
            "box", [](const linefinder::Line& l) { return BoxTuple(l.box); },
            "(left, top, right, bottom), inclusive.")
        .def_property_readonly(
            "polygon",
            [](const linefinder::Line& l) -> py::object {
                return l.polygon ? py::object(PointList(*l.polygon)) : py::none();
            },
            "On a straightened page, the line's rotated rectangle: [(x, y)] x 4, top-left, top-right, "
            "bottom-right, bottom-left as displayed, in pixel edges; else None.")
        .def_property_readonly(
            "outline", [](const linefinder::Line& l) { return PointList(l.outline); },
            "The outline of the line's ink, clockwise from the top-left, as [(x, y)] in pixel edges; empty "
            "where none was traced (the exact analysis).")
        .def_property_readonly(
            "baseline", [](const linefinder::Line& l) { return PointList(l.baseline); },
            "The baseline, left to right, as [(x, y)]; empty where none was found.")
        .def_readonly("region", &linefinder::Line::region, "The index in PageLines.regions of its region.")
        .def("__repr__", [](const linefinder::Line& l) {
            // The box tuple is formatted by Python's str, giving, for example, "<linefinder.Line
            // (10, 20, 300, 42)>".
            return "<linefinder.Line " + std::string(py::str(BoxTuple(l.box))) + ">";
        });

    py::class_<linefinder::Region>(module, "Region", "One region of the page, in reading order.")
        .def_property_readonly(
            "kind", [](const linefinder::Region& r) { return linefinder::RegionKindName(r.kind); }, "'text', 'image' or 'separator'.")
        .def_property_readonly(
            "type", [](const linefinder::Region& r) { return linefinder::TextTypeName(r.type); },
            "A text region's role: 'paragraph', 'heading', 'header', 'page-number', 'marginalia', 'footnote', "
            "'catch-word', 'signature-mark' or 'unknown'.")
        .def_property_readonly(
            "box", [](const linefinder::Region& r) { return BoxTuple(r.box); }, "(left, top, right, bottom), inclusive.")
        .def_property_readonly(
            "outline", [](const linefinder::Region& r) { return PointList(r.outline); },
            "The outline where it is not the box, as [(x, y)] in pixel edges; empty: the box.")
        .def_readonly("lines", &linefinder::Region::lines, "The indices in PageLines.lines of its lines.");

    // Every property except `file` is read-only; `file` can be set so that a result from an array
    // can be named before it is written out.
    py::class_<PageLines>(module, "PageLines", "The lines found on one page, and what the analysis saw.")
        .def_property(
            "file", [](const PageLines& r) { return r.facts.fileName; },
            [](PageLines& r, std::string file) { r.facts.fileName = std::move(file); },
            "The page's file name as given (empty for an array unless named), recorded in the JSON and the "
            "layout files.")
        .def_property_readonly(
            "page", [](const PageLines& r) { return r.facts.pageNumber; },
            "The page's number in its file from 1; 0 for a file of one page.")
        .def_property_readonly(
            "method", [](const PageLines& r) { return linefinder::MethodName(r.method); }, "'exact' or 'scan'.")
        .def_property_readonly(
            "ink", [](const PageLines& r) { return linefinder::InkRuleName(r.ink); }, "How ink was told from paper.")
        .def_property_readonly(
            "skew", [](const PageLines& r) { return r.skew; },
            "Degrees, positive when the lines rise to the right, where the page was straightened; else None.")
        .def_property_readonly("lines", [](const PageLines& r) { return r.lines; }, "In reading order.")
        .def_property_readonly("regions", [](const PageLines& r) { return r.regions; }, "In reading order.")
        .def_property_readonly(
            "print_space",
            [](const PageLines& r) -> py::object {
                return r.printSpace ? py::object(BoxTuple(*r.printSpace)) : py::none();
            },
            "The box holding the page's content, where the analysis looked for it; else None.")
        .def_property_readonly(
            "row_counts", [](const PageLines& r) { return r.rowCounts; },
            "Ink pixels of each analysed row (the scan analysis: with row_counts=True).")
        .def_property_readonly(
            "dropped", [](const PageLines& r) { return r.dropped; },
            "Whether the window's region held more lines than were kept.")
        .def_property_readonly("width", [](const PageLines& r) { return r.facts.width; })
        .def_property_readonly("height", [](const PageLines& r) { return r.facts.height; })
        .def_property_readonly(
            "resolution",
            [](const PageLines& r) -> py::object {
                // Both resolutions must be present; a file that states only one gives None.
                if (!r.facts.xResolution || !r.facts.yResolution)
                    return py::none();
                return py::make_tuple(*r.facts.xResolution, *r.facts.yResolution);
            },
            "(x, y) in dots per inch where the file states it; else None.")
        .def("to_json", &JsonOf, py::arg("row_counts") = false,
             "The page's line of JSON (no newline), as linefinder-cli prints it; row_counts: as --profile.")
        .def(
            "to_dict",
            [](const PageLines& r, bool rowCounts) {
                // The dict comes from parsing to_json's text, so it matches the JSON line exactly.
                // The import runs on each call, but after the first call Python serves it from its
                // module cache.
                return py::module_::import("json").attr("loads")(JsonOf(r, rowCounts));
            },
            py::arg("row_counts") = false, "json.loads of to_json(): linefinder-cli's JSON object for the page.")
        .def(
            "to_page_xml",
            [](const PageLines& r, std::optional<Clock::time_point> created, std::optional<std::string> image) {
                return Written([&] { return linefinder::ToPageXml(r, LayoutOf(created, std::move(image))); });
            },
            py::arg("created") = py::none(), py::arg("image") = py::none(),
            "The page as PAGE XML (2019-07-15). created: a datetime, else now; image: the name the file gives "
            "the page image, else `file` (image_reference makes it as linefinder-cli does).")
        .def(
            "to_alto",
            [](const PageLines& r, std::optional<Clock::time_point> created, std::optional<std::string> image) {
                return Written([&] { return linefinder::ToAlto(r, LayoutOf(created, std::move(image))); });
            },
            py::arg("created") = py::none(), py::arg("image") = py::none(),
            "The page as ALTO 4.4; created and image as to_page_xml's.")
        .def(
            "to_hocr",
            [](const PageLines& r, std::optional<std::string> image) {
                // hOCR takes no creation time, so std::nullopt is passed and LayoutOf fills in
                // now.
                return Written([&] { return linefinder::ToHocr(r, LayoutOf(std::nullopt, std::move(image))); });
            },
            py::arg("image") = py::none(), "The page as hOCR 1.2; image as to_page_xml's.")
        .def("__repr__", [](const PageLines& r) {
            const linefinder::PageFacts& facts = r.facts;
            // The page part appears only for a nonzero number, giving, for example,
            // "<linefinder.PageLines scan.tif page 2: 14 lines, exact>" or, for a single page,
            // "<linefinder.PageLines scan.tif: 14 lines, exact>".
            return "<linefinder.PageLines " + facts.fileName +
                   (facts.pageNumber ? " page " + std::to_string(facts.pageNumber) : "") + ": " +
                   std::to_string(r.lines.size()) + " lines, " + linefinder::MethodName(r.method) + ">";
        });

    module.def(
        "image_reference",
        [](const std::string& image, const std::string& layoutFile, const std::string& reference) {
            // The reference name is checked before the library is called, so a bad one raises
            // ValueError without any path being looked at.
            return linefinder::ImageReferenceFor(image, layoutFile, ReferenceOf(reference));
        },
        py::arg("image"), py::arg("layout_file"), py::arg("reference") = "relative",
        "The name a layout file written at layout_file gives the page image (both paths as given), as "
        "linefinder-cli --image-path makes it: 'relative' (from the layout file's folder), 'name', 'absolute' "
        "or 'given'.");
    module.def(
        "hocr_document",
        [](const std::vector<const PageLines*>& results, std::optional<std::string> image) {
            // A result of an array or of a file of one page is numbered by
            // its place in the list.
            std::vector<linefinder::FilePage> pages;
            // For example, page numbers [0, 0] become 1 and 2, while [3, 4] stay 3 and 4.
            for (std::size_t i = 0; i < results.size(); ++i)
                pages.push_back({results[i]->facts.pageNumber > 0 ? results[i]->facts.pageNumber
                                                                   : static_cast<int>(i) + 1,
                                 results[i]});
            // The pages point at the caller's PageLines objects, which the argument list keeps
            // alive until the call returns.
            return Written([&] { return linefinder::ToHocr(pages, LayoutOf(std::nullopt, std::move(image))); });
        },
        py::arg("pages"), py::arg("image") = py::none(),
        "The pages of one file (PageLines, in page order) as one hOCR 1.2 document, as linefinder-cli --hocr "
        "writes a file of several pages: an ocr_page each with its ppageno, ids beginning with the page's "
        "number. image as to_page_xml's, for every page. Raises linefinder.Error for no pages.");
    // Bound straight to the library function, so the arguments reach it as given, with no checks
    // here.
    module.def("failure_json", &linefinder::ToJsonFailure, py::arg("file"), py::arg("page"), py::arg("message"),
               "A failed page's line of JSON (no newline), as linefinder-cli prints it: page from 1 in a file of "
               "several pages, else 0.");
}

} // namespace pylinefinder
