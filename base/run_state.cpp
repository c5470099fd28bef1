#include "base/run_state.h"

namespace base {

RunState run;

}  // namespace base
