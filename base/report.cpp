#include "base/report.h"

#include "base/run_state.h"

#include <cstdio>
#include <cstdlib>

namespace base {
namespace {

void write(msg::Message message, bool warning, va_list arguments) {
    if (run.renderer)
        run.renderer(message, warning, arguments);
    else
        std::vfprintf(stderr, msg::format_of(message), arguments);
}

void write_with(bool warning, msg::Message message, ...) {
    va_list arguments;
    va_start(arguments, message);
    write(message, warning, arguments);
    va_end(arguments);
}

}  // namespace

void fail(msg::Message message, ...) {
    va_list arguments;
    va_start(arguments, message);
    write(message, false, arguments);
    va_end(arguments);
    std::exit(1);
}

void fail_engine(const char* text) {
    write_with(false, msg::engine_failure, text);
    std::exit(2);
}

void warn(msg::Message message, ...) {
    va_list arguments;
    va_start(arguments, message);
    write(message, true, arguments);
    va_end(arguments);
}

}  // namespace base
