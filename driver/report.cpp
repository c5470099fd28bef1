/*
 * Prints printf-style messages to standard error, then either exits or returns.
 */
#include "driver/report.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace driver {

void fail(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    // exit flushes the open stdio streams, so text still buffered reaches its files.
    std::exit(1);
}

void warn(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

}  // namespace driver
