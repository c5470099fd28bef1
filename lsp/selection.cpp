// Selection ranges: from the word under the cursor outwards to its line,
// the FUNCTION whose body holds the line, its section and the whole
// document; each range holds the one before it, and a range equal to the
// one inside it is left out.
#include "lsp/features.h"
#include "lsp/outline.h"

#include <vector>

namespace lsp {
namespace {

struct Span {
    Place begin, end;
};

bool same(const Span& a, const Span& b) {
    return a.begin.line == b.begin.line && a.begin.column == b.begin.column && a.end.line == b.end.line &&
           a.end.column == b.end.column;
}

Span lines_span(const Document& document, std::size_t first, std::size_t last) {
    if (last >= document.line_count()) last = document.line_count() - 1;
    if (first > last) first = last;
    return {{first, 0}, {last, document.line(last).size()}};
}

}  // namespace

json selection_range(const Document& document, Place place, Encoding encoding) {
    std::vector<Span> spans;
    std::size_t offset = document.line_start(place.line) + place.column;
    if (const Word* word = word_at(document.words(), offset)) {
        Place begin = document.place_at(word->offset);
        spans.push_back({begin, {begin.line, begin.column + word->length}});
    }
    spans.push_back(lines_span(document, place.line, place.line));
    const tplc::Outline& outline = document.analysis().outline;
    long long line = static_cast<long long>(place.line) + 1;
    for (const tplc::Function& f : outline.functions)
        if (f.line <= line && line <= f.last_line) spans.push_back(lines_span(document, line_index(f.line), line_index(f.last_line)));
    if (const tplc::Section* s = section_at(outline, place.line))
        spans.push_back(lines_span(document, line_index(s->first_line), line_index(s->last_line)));
    spans.push_back(lines_span(document, 0, document.line_count() - 1));
    json range = nullptr;
    for (std::size_t i = spans.size(); i-- > 0;) {
        if (i + 1 < spans.size() && same(spans[i], spans[i + 1])) continue;
        json inner = {{"range", range_json(document, spans[i].begin, spans[i].end, encoding)}};
        if (!range.is_null()) inner["parent"] = std::move(range);
        range = std::move(inner);
    }
    return range;
}

}  // namespace lsp
