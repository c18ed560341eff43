// linefinder._linefinder: the public library for Python. The package's
// __init__.py is its front: it takes paths, arrays and PIL images.
#include "Errors.h"
#include "Pages.h"
#include "Results.h"

#include <linefinder/Lines.h>

#include <pybind11/pybind11.h>

PYBIND11_MODULE(_linefinder, module)
{
    module.doc() = "The linefinder library's bindings; use the linefinder package.";
    pylinefinder::BindErrors(module);
    pylinefinder::BindResults(module);
    pylinefinder::BindPages(module);
    module.attr("__version__") = linefinder::Version();
}
