/*
 * Turns a message and its arguments into text, writes it, counts it and keeps a record where
 * asked. With -all_errors, report first drops repeated or dependent errors and stops the output
 * streams, and then fills and delivers the message. The counters, the last error line and the
 * stopped flag live in the translation's Reporting, so that one call steers the next.
 */
#include "base/report.h"

#include "base/output.h"

#include <algorithm>
#include <cstdio>

namespace base {

// One pass from left to right: what is put in is not scanned again, so braces inside an argument
// stay. With the single argument "x", "{0} {1}" becomes "x {1}". A named key goes before an index,
// and an index is one digit, so "{10}" is not one.
std::string fill(std::string_view text, const std::vector<std::string>& arguments,
                 std::initializer_list<NamedKey> named) {
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            filled.push_back(text[i]);
            continue;
        }
        std::string_view key = text.substr(i + 1, close - i - 1);
        const NamedKey* found = std::find_if(named.begin(), named.end(), [&](const NamedKey& n) { return n.key == key; });
        if (found != named.end())
            filled += found->value;
        else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && static_cast<size_t>(key[0] - '0') < arguments.size())
            filled += arguments[static_cast<size_t>(key[0] - '0')];
        else
            filled.append(text.substr(i, close - i + 1));
        i = close;
    }
    return filled;
}

namespace {

// The first error of -all_errors: what the streams hold stays in their
// files, as a run that stops there leaves them, and nothing more is
// written; the trace lines stop there too.
void stop_writing(Translation& t) {
    Reporting& r = t.reporting;
    if (r.stopped_writing) return;
    // open_stream reads this flag too: a stream opened later gets no file.
    r.stopped_writing = true;
    for_each_stream(t.streams, [](Stream* stream) {
        if (stream) stream->stop_writing();
    });
}

}  // namespace

bool report(Translation& t, msg::Message message, std::vector<std::string> arguments, const MessagePlace& place) {
    const msg::MessageRow& row = msg::row_of(message);
    Reporting& r = t.reporting;
    bool error = row.severity == msg::Severity::error;
    if (error && t.options.all_errors) {
        bool placed = row.where == msg::Where::token && token_place(t).current;
        if (placed && r.last_error_line == t.line()) return false;
        Judgement judged = r.judge ? r.judge(t, message) : Judgement{};
        if (judged.dependent) return false;
        // Noted after the judgement, so that a dropped dependent error does not silence a later
        // one on its line.
        if (placed) r.last_error_line = t.line();
        if (judged.objective) r.objective_in_error = true;
        r.last_error = message;
        r.last_explanation = judged.explanation;
        stop_writing(t);
    }
    Record record;
    record.id = message;
    record.offset = place.offset;
    record.line = place.line;
    record.length = place.length;
    record.severity = row.severity;
    record.fixes = place.fixes;
    record.plain = fill(row.plain, arguments);
    bool gnu = t.options.gnu_errors;
    // Runs before the arguments are moved into the record; record.gnu, written below, is set
    // nowhere else here.
    if (r.render && (gnu || r.keep)) r.render(t, record, arguments);
    if (error) ++r.errors;
    if (row.severity == msg::Severity::warning) ++r.warnings;
    if (r.stream) {
        const std::string& text = gnu ? record.gnu : record.plain;
        std::fwrite(text.data(), 1, text.size(), r.stream);
        // -all_errors: a plain text that lacks its line end ends its line
        // all the same, so that the next message starts on a line of its own.
        if (!gnu && t.options.all_errors && !text.empty() && text.back() != '\n') std::fputc('\n', r.stream);
        std::fflush(r.stream);
    }
    if (r.keep && (error || !r.keep_errors_only)) {
        record.arguments = std::move(arguments);
        r.records.push_back(std::move(record));
    }
    // Tested for equality: should the closing message itself count as an error, it makes 51 and
    // does not come here again.
    if (error && t.options.all_errors && r.errors == error_limit) {
        report(t, msg::too_many_errors, {std::to_string(error_limit)});
        throw Stop{1};
    }
    return true;
}

void fail_engine(Translation& t, const char* text) {
    report(t, msg::engine_failure, {TextArgument(text).value});
    // recoverable stays false, so this ends the translation under -all_errors too.
    throw Stop{2};
}

}  // namespace base
