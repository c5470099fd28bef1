// The one end-of-input action, whatever the start condition: the checks of
// the mandatory sections, the closing functions and defaults, the entry
// point, and the assembly of the output file.
#pragma once

namespace driver {

[[noreturn]] void end_of_input();

}  // namespace driver
