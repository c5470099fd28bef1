// The pad list's two writers: the !!CLASS members of the whole run, held
// in template order in the run state, turned into reference lines at the
// start of the procedure functions and release lines in the destructor of
// model_parameters.
#pragma once

#include "base/translation.h"

namespace sections {

// "  <reference>;\n" per entry, unless -no_pad is given.
void write_pad_references(base::Translation& t, base::Stream* stream);

// "\n" once, then the delete and NULL lines per entry; nothing when empty.
void write_pad_release_lines(base::Translation& t, base::Stream* stream);

}  // namespace sections
