#pragma once

// Marks what the shared library exports; everything else in it is hidden.
#if defined(LINEFINDER_BUILDING_LIBRARY)
#define LINEFINDER_API __attribute__((visibility("default")))
#else
#define LINEFINDER_API
#endif
