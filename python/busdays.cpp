#include "arguments.h"
#include "bindings.h"

namespace vokpy {

void bindBusinessDays(py::module_&) {}

}  // namespace vokpy
