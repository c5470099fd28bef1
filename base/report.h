// The one road of errors and warnings. Every message is a row of
// base/messages.h, filled with its arguments, written once to the
// translation's message stream (the plain text, or with -gnu_errors the
// compilers' form) and kept as a record when the caller asked for records.
// A refusal then unwinds to the translation's entry point as a Stop, which
// carries the status; nothing below it ends the process.
#pragma once

#include "base/messages.h"
#include "base/translation.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace base {

// The end of a translation before its end of input: status 1 after a
// refusal, 2 after a failure of the scanner engine.
struct Stop {
    int status;
    // -all_errors: the scan may go on at the next line.
    bool recoverable = false;
};

// An argument of a message as the kind of its row asks: a number for a
// line or a count, a text for every other kind. A C string, the token text
// among them, is seen up to its first NUL byte.
struct NumberArgument {
    std::string value;
    NumberArgument(long long number) : value(std::to_string(number)) {}
};
struct TextArgument {
    std::string value;
    TextArgument(const char* text) : value(text ? text : "") {}
    TextArgument(std::string_view text) : value(text) {}
    TextArgument(const std::string& text) : value(text) {}
};
template <msg::Kind kind>
using Argument = std::conditional_t<msg::is_number(kind), NumberArgument, TextArgument>;

// A place that a message points at instead of the current token: the
// offset of its first byte in the folded input, its line and its length.
struct MessagePlace {
    long long offset = -1;
    long long line = 0;
    size_t length = 0;
    // The fix that the message offers, on the same line.
    std::vector<Fix> fixes = {};
};

// Writes the message with its arguments and keeps its record; with a place,
// the message points there. With -all_errors an error on the line of the
// last error is not written (false then), the first error stops the streams
// from writing, and after the fiftieth the translation stops. The calls
// below check the arguments against the row's kinds; this one takes them
// as they come.
bool report(Translation& t, msg::Message message, std::vector<std::string> arguments,
            const MessagePlace& place = {});

// The most errors that -all_errors reports.
inline constexpr int error_limit = 50;

// A key of a message text other than an argument's number, as {tpl}, and
// the text that stands for it.
struct NamedKey {
    std::string_view key, value;
};

// The text with {0}, {1}, ... replaced by the arguments and each named key
// by its value; other braces stay.
std::string fill(std::string_view text, const std::vector<std::string>& arguments,
                 std::initializer_list<NamedKey> named = {});

// Writes the message and stops the translation with status 1. The
// temporary files keep what was written to them.
template <msg::Kind... kinds>
[[noreturn]] void fail(Translation& t, msg::Typed<kinds...> message, const Argument<kinds>&... arguments) {
    report(t, message, {arguments.value...});
    // With -all_errors the scan goes on after an error in the template; a
    // file that cannot be opened or written ends the translation.
    throw Stop{1, t.options.all_errors && msg::row_of(message).where != msg::Where::file};
}

// A refusal after which the translation can go on as if it had not been
// refused (a section out of order, a second objective function): with
// -all_errors it is written and the caller goes on; else it is fail().
template <msg::Kind... kinds>
void refuse(Translation& t, msg::Typed<kinds...> message, const Argument<kinds>&... arguments) {
    if (!t.options.all_errors) fail(t, message, arguments...);
    report(t, message, {arguments.value...});
}

// Writes the message and stops the translation with status 2: the scanner
// engine failed, or the template could not be read.
[[noreturn]] void fail_engine(Translation& t, const char* text);

// Writes the message (a warning or a note); the translation goes on.
template <msg::Kind... kinds>
void warn(Translation& t, msg::Typed<kinds...> message, const Argument<kinds>&... arguments) {
    report(t, message, {arguments.value...});
}

// Advice is shown only where a reader of the compilers' form or of the
// records is: under -gnu_errors, or when the caller keeps records. The
// plain messages, the outputs and the status never change because of it.
inline bool advising(const Translation& t) { return t.options.gnu_errors || t.reporting.keep; }

// Reports the message at the place when advice is shown; the translation goes on.
template <msg::Kind... kinds>
void advise(Translation& t, msg::Typed<kinds...> message, const MessagePlace& place,
            const Argument<kinds>&... arguments) {
    if (advising(t)) report(t, message, {arguments.value...}, place);
}

}  // namespace base
