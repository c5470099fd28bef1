#include "base/report.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace base {
namespace {

void write(msg::Message message, va_list arguments) {
    std::vfprintf(stderr, msg::format_of(message), arguments);
}

}  // namespace

void fail(msg::Message message, ...) {
    va_list arguments;
    va_start(arguments, message);
    write(message, arguments);
    va_end(arguments);
    std::exit(1);
}

void fail_engine(const char* text) {
    std::fprintf(stderr, msg::format_of(msg::engine_failure), text);
    std::exit(2);
}

void warn(msg::Message message, ...) {
    va_list arguments;
    va_start(arguments, message);
    write(message, arguments);
    va_end(arguments);
}

}  // namespace base
