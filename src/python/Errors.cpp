#include "Errors.h"

#include <linefinder/Error.h>

#include <string_view>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace pylinefinder {

namespace {

// One kind of failure: the start of the library's messages of that kind,
// the exception's name and the built-in exception it also is.
struct Kind {
    std::string_view prefix;
    const char* name;
    PyObject* builtin;
    const char* doc;
};

} // namespace

void BindErrors(py::module_& module)
{
    static py::exception<linefinder::Error> error(module, "Error", PyExc_RuntimeError);
    error.attr("__module__") = "linefinder";
    error.doc() = "Every failure of linefinder; str() is the text a user is shown, `reason` what exactly failed.";
    static const Kind kinds[] = {
        {"Cannot open file ", "OpenError", PyExc_OSError, "A page file that cannot be opened (also an OSError)."},
        {"Page is too large", "TooLargeError", PyExc_ValueError,
         "A page past the size limits (also a ValueError)."},
        {"Page file is too large", "TooLargeError", PyExc_ValueError, nullptr},
        {"Bitmap image is", "InvalidImageError", PyExc_ValueError,
         "A page that is not a valid image, or an array or view that cannot hold one (also a ValueError)."},
        {"Not enough memory", "OutOfMemoryError", PyExc_MemoryError, "Too little memory for the page (also a MemoryError)."},
        {"Out of memory", "OutOfMemoryError", PyExc_MemoryError, nullptr},
    };
    // Handles: the module holds the classes for as long as the interpreter runs.
    static std::vector<std::pair<std::string_view, py::handle>> classes;
    for (const Kind& kind : kinds) {
        if (!kind.doc) {
            classes.emplace_back(kind.prefix, module.attr(kind.name));
            continue;
        }
        py::dict body;
        body["__doc__"] = kind.doc;
        body["__module__"] = "linefinder";
        const py::object type = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyType_Type))(
            kind.name, py::make_tuple(error, py::handle(kind.builtin)), body);
        module.attr(kind.name) = type;
        classes.emplace_back(kind.prefix, type);
    }

    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const linefinder::Error& e) {
            const std::string_view message = e.what();
            py::handle type = error;
            for (const auto& [prefix, kind] : classes)
                if (message.starts_with(prefix)) {
                    type = kind;
                    break;
                }
            py::object raised = type(std::string(message));
            raised.attr("reason") = e.Reason();
            PyErr_SetObject(type.ptr(), raised.ptr());
        }
    });
}

} // namespace pylinefinder
