// Formatting: the declaration lines aligned as tplc -format aligns them,
// from the document's last translation; one edit for each line that
// changes, over the line without its line end (no line is added or removed).
#include "lsp/features.h"

namespace lsp {

json formatting(const Document& document, Encoding encoding) {
    std::string aligned = tplc::aligned_declarations(document.text(), document.analysis());
    json edits = json::array();
    if (aligned == document.text()) return edits;
    LineIndex index(aligned);
    for (std::size_t i = 0; i < document.line_count() && i < index.line_count(); ++i) {
        std::string_view now = document.line(i);
        std::string_view then = index.line(aligned, i);
        if (now == then) continue;
        edits.push_back({{"range", range_json(document, {i, 0}, {i, now.size()}, encoding)}, {"newText", then}});
    }
    return edits;
}

}  // namespace lsp
