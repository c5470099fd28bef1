// The one road of errors and warnings: every message is one of the
// messages of base/messages.h, filled like printf, written to standard
// error in one write.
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

// A second rendering of the messages, keyed on their identity. Once one is
// set, every message goes to it, with its arguments, instead of being
// written by its format; the exit statuses stay the same.
using Renderer = void (*)(msg::Message message, bool warning, std::va_list arguments);
void set_renderer(Renderer renderer);

}  // namespace base
