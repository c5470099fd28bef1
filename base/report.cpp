#include "base/report.h"

#include <cstdio>

namespace base {

std::string fill(std::string_view text, const std::vector<std::string>& arguments) {
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '9' &&
            static_cast<size_t>(text[i + 1] - '0') < arguments.size()) {
            filled += arguments[static_cast<size_t>(text[i + 1] - '0')];
            i += 2;
        } else {
            filled.push_back(text[i]);
        }
    }
    return filled;
}

void report(Translation& t, msg::Message message, const std::vector<std::string>& arguments,
            const MessagePlace& place) {
    const msg::MessageRow& row = msg::row_of(message);
    Record record;
    record.id = message;
    record.offset = place.offset;
    record.line = place.line;
    record.length = place.length;
    record.severity = row.severity;
    record.plain = fill(row.plain, arguments);
    Reporting& r = t.reporting;
    bool gnu = t.options.gnu_errors;
    if (r.render && (gnu || r.keep)) r.render(t, record, arguments);
    if (row.severity == msg::Severity::error) ++r.errors;
    if (row.severity == msg::Severity::warning) ++r.warnings;
    if (r.stream) {
        const std::string& text = gnu ? record.gnu : record.plain;
        std::fwrite(text.data(), 1, text.size(), r.stream);
        std::fflush(r.stream);
    }
    if (r.keep) r.records.push_back(std::move(record));
}

void fail_engine(Translation& t, const char* text) {
    report(t, msg::engine_failure, {to_text(text)});
    throw Stop{2};
}

}  // namespace base
