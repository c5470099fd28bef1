// The end of the allocation stream, written at end of input: the default
// bodies of the optional sections that were left out, the destructors
// with the pad release lines, and the stack settings after the last body.
#pragma once

#include "base/translation.h"

namespace sections {

void write_closing_bodies(base::Translation& t);

}  // namespace sections
