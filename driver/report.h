// The one road of errors and warnings. Every message is one of the formats
// of driver/messages.h, filled like printf.
#pragma once

namespace driver {

// Writes the message to standard error and ends the run with status 1.
// The temporary files keep what was written to them.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the message to standard error; the translation goes on.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace driver
