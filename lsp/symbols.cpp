// The outline: one symbol per section, spanning its lines, holding the
// declarations and FUNCTIONs that stand in it. A declaration's kind follows
// the shape of what it declares: an array for vectors, matrices and
// arrays, a string for adstrings, a number otherwise.
#include "lsp/features.h"
#include "lsp/outline.h"

#include <algorithm>

namespace lsp {
namespace {

// The protocol's symbol kinds used here.
constexpr int kind_module = 2;
constexpr int kind_function = 12;
constexpr int kind_string = 15;
constexpr int kind_number = 16;
constexpr int kind_array = 18;

int kind_of(std::string_view keyword) {
    for (std::string_view shape : {"vector", "matrix", "array"})
        if (keyword.find(shape) != std::string_view::npos) return kind_array;
    if (keyword.find("adstring") != std::string_view::npos) return kind_string;
    return kind_number;
}

// The range of whole lines first..last (0-based), the last one included.
json lines_range(const Document& document, std::size_t first, std::size_t last, Encoding encoding) {
    if (last >= document.line_count()) last = document.line_count() - 1;
    if (first > last) first = last;
    return range_json(document, {first, 0}, {last, document.line(last).size()}, encoding);
}

json symbol(std::string name, std::string detail, int kind, json range, json selection) {
    json s = {{"name", std::move(name)}, {"kind", kind}, {"range", std::move(range)},
              {"selectionRange", std::move(selection)}};
    if (!detail.empty()) s["detail"] = std::move(detail);
    return s;
}

}  // namespace

json document_symbols(const Document& document, Encoding encoding) {
    const tplc::Outline& outline = document.analysis().outline;
    json top = json::array();
    std::vector<json> children(outline.sections.size(), json::array());
    auto place_in_section = [&](long long line, json child) {
        for (std::size_t i = outline.sections.size(); i-- > 0;) {
            const tplc::Section& s = outline.sections[i];
            if (s.first_line <= line && line <= s.last_line) {
                children[i].push_back(std::move(child));
                return;
            }
        }
        top.push_back(std::move(child));
    };
    for (const tplc::Declaration& d : outline.declarations) {
        std::size_t line = line_index(d.line);
        Place name{line, column_index(d.column)};
        place_in_section(d.line, symbol(d.name, d.keyword, kind_of(d.keyword), lines_range(document, line, line, encoding),
                                        word_range(document, name, d.name.size(), encoding)));
    }
    for (std::size_t i = 0; i < outline.functions.size(); ++i) {
        const tplc::Function& f = outline.functions[i];
        // A FUNCTION's lines run to the next FUNCTION or the end of its section.
        long long last = f.line;
        if (const tplc::Section* s = section_at(outline, line_index(f.line))) last = s->last_line;
        if (i + 1 < outline.functions.size() && outline.functions[i + 1].line > f.line)
            last = std::min(last, outline.functions[i + 1].line - 1);
        Place name{line_index(f.line), column_index(f.column)};
        std::string detail = f.return_type.empty() ? f.head : f.return_type + " " + f.head;
        place_in_section(f.line, symbol(f.name, detail, kind_function,
                                        lines_range(document, line_index(f.line), line_index(last), encoding),
                                        word_range(document, name, f.name.size(), encoding)));
    }
    for (std::size_t i = 0; i < outline.sections.size(); ++i) {
        const tplc::Section& s = outline.sections[i];
        std::size_t first = line_index(s.first_line);
        json section = symbol(s.header, "", kind_module, lines_range(document, first, line_index(s.last_line), encoding),
                              word_range(document, {first, 0}, s.header.size(), encoding));
        section["children"] = std::move(children[i]);
        top.push_back(std::move(section));
    }
    return top;
}

}  // namespace lsp
