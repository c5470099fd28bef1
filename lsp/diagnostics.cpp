// Diagnostics: every error and warning of the translation, on the word it
// is about. A message with no line stands on the first line; one with a
// line but no column covers its line.
#include "lsp/features.h"
#include "lsp/outline.h"

#include <algorithm>

namespace lsp {
namespace {

int severity_of(tplc::Severity severity) {
    switch (severity) {
        case tplc::Severity::error: return 1;
        case tplc::Severity::warning: return 2;
        case tplc::Severity::note: return 3;
    }
    return 1;
}

}  // namespace

json diagnostic_of(const Document& document, const tplc::Message& m, Encoding encoding) {
    std::size_t line = line_index(m.line);
    if (line >= document.line_count()) line = document.line_count() - 1;
    std::size_t line_length = document.line(line).size();
    Place begin{line, 0};
    Place end{line, line_length};
    if (m.line > 0 && m.column > 0) {
        begin.column = std::min(column_index(m.column), line_length);
        // A word of no length is marked by one byte, where there is one.
        std::size_t length = m.length > 0 ? m.length : 1;
        end.column = std::min(begin.column + length, line_length);
    }
    json range = range_json(document, begin, end, encoding);
    json diagnostic = {{"range", range},
                       {"severity", severity_of(m.severity)},
                       {"code", m.identity},
                       {"source", "tplc"},
                       {"message", m.text.empty() ? m.plain : m.text}};
    if (!m.notes.empty()) {
        json related = json::array();
        for (const std::string& note : m.notes)
            related.push_back({{"location", {{"uri", document.uri()}, {"range", range}}}, {"message", note}});
        diagnostic["relatedInformation"] = std::move(related);
    }
    return diagnostic;
}

json diagnostics_of(const Document& document, Encoding encoding) {
    json diagnostics = json::array();
    for (const tplc::Message& m : document.analysis().messages) diagnostics.push_back(diagnostic_of(document, m, encoding));
    return {{"uri", document.uri()}, {"version", document.version()}, {"diagnostics", std::move(diagnostics)}};
}

}  // namespace lsp
