#pragma once
// The air processes' part of the compiled module _hygromap.
#include <pybind11/pybind11.h>

void AddProcesses(pybind11::module_& m);
