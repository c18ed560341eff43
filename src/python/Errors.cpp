/*
 * Turns the library's linefinder::Error into Python exceptions. The base class Error derives from
 * RuntimeError, and each failure kind gets a subclass that also derives from a built-in exception,
 * so callers may catch either one. BindErrors builds these classes when the module initialises and
 * keeps handles to them in a static table keyed by ErrorKind. It then registers a translator that
 * looks up the thrown kind and raises an instance carrying the library's reason, file and system
 * reason as attributes.
 */
#include "Errors.h"

#include <linefinder/Error.h>

#include <utility>
#include <vector>

namespace py = pybind11;

namespace pylinefinder {

namespace {

// The exception class of the failures of one kind, and the built-in
// exception it also is.
struct Kind {
    linefinder::ErrorKind kind;
    const char* name;
    PyObject* builtin;
    const char* doc;
};

} // namespace

void BindErrors(py::module_& module)
{
    static py::exception<linefinder::Error> error(module, "Error", PyExc_RuntimeError);
    error.attr("__module__") = "linefinder";
    error.doc() = "Every failure of linefinder; str() is the text a user is shown, `reason` what exactly failed; "
                  "for an OpenError, `file` and `system_reason` are the file and the system's reason in str().";
    static const Kind kinds[] = {
        {linefinder::ErrorKind::CannotOpen, "OpenError", PyExc_OSError,
         "A page file that cannot be opened (also an OSError)."},
        {linefinder::ErrorKind::TooLarge, "TooLargeError", PyExc_ValueError,
         "A page past the size limits (also a ValueError)."},
        {linefinder::ErrorKind::InvalidImage, "InvalidImageError", PyExc_ValueError,
         "A page that is not a valid image, or an array or view that cannot hold one (also a ValueError)."},
        {linefinder::ErrorKind::OutOfMemory, "OutOfMemoryError", PyExc_MemoryError,
         "Too little memory for the page (also a MemoryError)."},
    };
    // Handles: the module holds the classes for as long as the interpreter
    // runs. A kind of no class of its own is raised as Error.
    static std::vector<std::pair<linefinder::ErrorKind, py::handle>> classes;
    for (const Kind& kind : kinds) {
        py::dict body;
        body["__doc__"] = kind.doc;
        body["__module__"] = "linefinder";
        // Calling the built-in type with a name, a bases tuple and a dict creates the class, so
        // OpenError, for example, is caught both by `except Error` and by `except OSError`.
        const py::object type = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyType_Type))(
            kind.name, py::make_tuple(error, py::handle(kind.builtin)), body);
        module.attr(kind.name) = type;
        classes.emplace_back(kind.kind, type);
    }

    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            // A null pointer is not rethrown, and any exception other than linefinder::Error
            // escapes this translator, so pybind11 hands it to the next translator.
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const linefinder::Error& e) {
            py::handle type = error;
            for (const auto& [kind, kindClass] : classes)
                if (e.Kind() == kind)
                    type = kindClass;
            // The instance is made first so the attributes can be set on it; PyErr_SetObject then
            // raises that very object rather than building a new one from the message.
            py::object raised = type(std::string(e.what()));
            raised.attr("reason") = e.Reason();
            raised.attr("file") = e.File();
            raised.attr("system_reason") = e.SystemReason();
            PyErr_SetObject(type.ptr(), raised.ptr());
        }
    });
}

} // namespace pylinefinder
