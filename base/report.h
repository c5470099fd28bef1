// The one road of errors and warnings: every message is one of the
// messages of base/messages.h, filled like printf, written to standard
// error in one write. With a renderer in the run state (-gnu_errors) every
// message goes to it, with its arguments, instead; the statuses stay.
#pragma once

#include "base/messages.h"

#include <cstdarg>

namespace base {

// Writes the message and ends the run with status 1. The temporary files
// keep what was written to them.
[[noreturn]] void fail(msg::Message message, ...);

// Writes the message and ends the run with status 2: the scanner engine
// failed, or the template could not be read.
[[noreturn]] void fail_engine(const char* text);

// Writes the message; the translation goes on.
void warn(msg::Message message, ...);

}  // namespace base
