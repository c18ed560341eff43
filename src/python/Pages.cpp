/*
 * Exposes page files and NumPy arrays to Python for line finding and cropping. A PageFile wraps a
 * PageReader under a mutex and is shared through shared_ptr with every Page made from it, so a
 * Page keeps its file open. Each Page call releases the GIL, takes the file's lock and reads its
 * own page before using the reader, because the reader holds one decoded page that another Page
 * may have replaced.
 */
#include "Pages.h"

#include "ArrayViews.h"
#include "Results.h"

#include <linefinder/PageReader.h>

#include <pybind11/stl.h>

#include <memory>
#include <mutex>
#include <string>

namespace py = pybind11;

namespace pylinefinder {

namespace {

// An open page file: its reader holds one decoded page at a time, and
// serves one thread at a time.
struct PageFile {
    std::mutex lock;
    linefinder::PageReader reader;
    std::string path;
    int count = 0;
};

// Page `index` of a file, read when it is used (again, if the file moved on
// to another page since).
struct FilePage {
    std::shared_ptr<PageFile> file;
    int index = 0;

    // For example, index 2 of a five-page file gives 3, and any page of a one-page file gives 0.
    int Number() const { return file->count > 1 ? index + 1 : 0; }

    // Runs `work` on the reader with this page read, GIL released.
    template <class Work>
    auto OnPage(const Work& work) const
    {
        // The GIL is released before waiting on the lock, because crop_lines retakes the GIL while
        // holding the lock, and waiting here with the GIL held could block both threads. Locals
        // are destroyed in reverse order, so the lock is freed before the GIL is taken back.
        py::gil_scoped_release released;
        const std::lock_guard held(file->lock);
        file->reader.Read(index);
        return work(file->reader);
    }
};

std::shared_ptr<PageFile> OpenFile(const std::string& path)
{
    auto file = std::make_shared<PageFile>();
    file->path = path;
    py::gil_scoped_release released;
    // Open returns the page count; if it throws, unwinding retakes the GIL and the translator from
    // BindErrors raises the Python error.
    file->count = file->reader.Open(path);
    return file;
}

PageLines FindOnPage(const FilePage& page, const std::string& method, std::optional<std::int32_t> threshold,
                     bool wholePage, bool rowCounts)
{
    // The options are built with the GIL held, so an unknown method raises ValueError before any
    // page is read.
    const linefinder::Options options = OptionsOf(method, threshold, wholePage, rowCounts);
    return page.OnPage([&](linefinder::PageReader& reader) { return reader.FindLines(options); });
}

PageLines FindInArray(const py::handle& object, const std::string& method, std::optional<std::int32_t> threshold,
                      bool wholePage, bool rowCounts, const std::string& file)
{
    const linefinder::Options options = OptionsOf(method, threshold, wholePage, rowCounts);
    // The view is taken with the GIL held because it reads Python objects; `pixels` keeps the
    // array, or its copy, alive through the released section.
    const ArrayView pixels = ViewOfArray(object);
    PageLines result;
    {
        py::gil_scoped_release released;
        result = linefinder::FindLines(pixels.view, options);
    }
    // An array has no file of its own, so the name the front passes in is recorded here.
    result.facts.fileName = file;
    return result;
}

} // namespace

void BindPages(py::module_& module)
{
    py::class_<PageFile, std::shared_ptr<PageFile>>(module, "PageFile", "An open page file, read a page at a time.")
        .def(py::init(&OpenFile), py::arg("path"), "Opens a page file of any format linefinder reads.")
        .def_readonly("path", &PageFile::path)
        .def_readonly("count", &PageFile::count, "The file's pages.")
        .def(
            "page",
            [](const std::shared_ptr<PageFile>& file, int index) {
                // Negative indices are refused rather than counted from the end. The message
                // counts from 1, so index 5 of a three-page file reads "no page 6 of 3".
                if (index < 0 || index >= file->count)
                    throw py::index_error("no page " + std::to_string(index + 1) + " of " + std::to_string(file->count));
                return FilePage{file, index};
            },
            py::arg("index"), "Page index (from 0), read when it is used.");

    py::class_<FilePage>(module, "Page", "One page of a file, decoded when it is used.")
        .def_property_readonly(
            "file", [](const FilePage& p) { return p.file->path; }, "The path the file was opened by.")
        .def_property_readonly(
            "number", &FilePage::Number, "The page's number in its file from 1; 0 for a file of one page.")
        .def_property_readonly(
            "count", [](const FilePage& p) { return p.file->count; }, "The pages of its file.")
        .def("find_lines", &FindOnPage, py::arg("method") = "auto", py::arg("threshold") = py::none(),
             py::arg("whole_page") = false, py::arg("row_counts") = false,
             "The page's lines (linefinder.find_lines says the keywords).")
        .def(
            "crop_lines",
            [](const FilePage& page, const PageLines& result) {
                // The crops are cut under the file's lock, from the page it holds.
                py::gil_scoped_release released;
                const std::lock_guard held(page.file->lock);
                page.file->reader.Read(page.index);
                // The GIL is taken back while the lock is still held, so the reader's page cannot
                // change while CropArrays cuts from it and builds arrays.
                py::gil_scoped_acquire acquired;
                return CropArrays(page.file->reader.View(), result);
            },
            py::arg("result"), "Every line of `result` cut from this page, as arrays.")
        .def("__repr__", [](const FilePage& p) {
            return "<linefinder.Page " + p.file->path + " " + std::to_string(p.index + 1) + " of " +
                   std::to_string(p.file->count) + ">";
        });

    module.def("_find_lines_in_array", &FindInArray, py::arg("array"), py::arg("method"), py::arg("threshold"),
               py::arg("whole_page"), py::arg("row_counts"), py::arg("file"));
    module.def(
        "_crop_array",
        [](const py::handle& object, const PageLines& result) {
            // The crops own their bytes, so they outlive `pixels` and its array.
            const ArrayView pixels = ViewOfArray(object);
            return CropArrays(pixels.view, result);
        },
        py::arg("array"), py::arg("result"));
}

} // namespace pylinefinder
