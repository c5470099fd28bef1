// The outline: one symbol per section, spanning its lines, holding the
// declarations and FUNCTIONs that stand in it, written as JSON text. A declaration's kind follows
// the shape of what it declares: an array, a string or a number. The
// workspace symbols are the declarations and FUNCTIONs of every open
// document whose name holds the query, letters of either case alike.
#include "lsp/features.h"
#include "lsp/outline.h"


namespace lsp {
namespace {

// The protocol's symbol kinds used here.
constexpr int kind_module = 2;
constexpr int kind_function = 12;
constexpr int kind_string = 15;
constexpr int kind_number = 16;
constexpr int kind_array = 18;

int kind_of(tplc::Shape shape) {
    switch (shape) {
        case tplc::Shape::array: return kind_array;
        case tplc::Shape::text: return kind_string;
        case tplc::Shape::number: break;
    }
    return kind_number;
}

// The range of whole lines first..last (0-based), the last one included.
json lines_range(const Document& document, std::size_t first, std::size_t last, Encoding encoding) {
    if (last >= document.line_count()) last = document.line_count() - 1;
    if (first > last) first = last;
    return range_json(document, {first, 0}, {last, document.line(last).size()}, encoding);
}

json header_range(const Document& document, const tplc::Section& section, Encoding encoding) {
    HeaderWord word = header_word(section, document.line(line_index(section.first_line)));
    return word_range(document, {word.line, word.column}, word.length, encoding);
}

json symbol(std::string name, std::string detail, int kind, json range, json selection) {
    json s = {{"name", std::move(name)}, {"kind", kind}, {"range", std::move(range)},
              {"selectionRange", std::move(selection)}};
    if (!detail.empty()) s["detail"] = std::move(detail);
    return s;
}

}  // namespace

JsonText document_symbols(const Document& document, Encoding encoding) {
    const tplc::Outline& outline = document.analysis().outline;
    // Each declaration and FUNCTION goes into the last section whose lines
    // hold its line, or to the top; the reply is written symbol by symbol,
    // so that only one symbol is held as values at a time.
    constexpr std::size_t top = static_cast<std::size_t>(-1);
    auto section_of_line = [&](long long line) {
        for (std::size_t i = outline.sections.size(); i-- > 0;)
            if (outline.sections[i].first_line <= line && line <= outline.sections[i].last_line) return i;
        return top;
    };
    std::vector<std::size_t> declared_in(outline.declarations.size()), function_in(outline.functions.size());
    for (std::size_t i = 0; i < outline.declarations.size(); ++i) declared_in[i] = section_of_line(outline.declarations[i].line);
    for (std::size_t i = 0; i < outline.functions.size(); ++i) function_in[i] = section_of_line(outline.functions[i].line);
    JsonText out;
    out += "[";
    // A comma before every value but the first of its array.
    bool opening = true;
    auto write = [&](const json& value) {
        if (!opening) out += ",";
        opening = false;
        out += dumped(value);
    };
    // The children of one section (or of the top): its declarations, then its FUNCTIONs.
    auto write_children = [&](std::size_t section) {
        for (std::size_t i = 0; i < outline.declarations.size(); ++i) {
            if (declared_in[i] != section) continue;
            const tplc::Declaration& d = outline.declarations[i];
            std::size_t line = line_index(d.line);
            Place name{line, column_index(d.column)};
            write(symbol(d.name, d.keyword, kind_of(d.shape), lines_range(document, line, line, encoding),
                         word_range(document, name, d.name.size(), encoding)));
        }
        for (std::size_t i = 0; i < outline.functions.size(); ++i) {
            if (function_in[i] != section) continue;
            const tplc::Function& f = outline.functions[i];
            Place name{line_index(f.line), column_index(f.column)};
            std::string detail = f.return_type.empty() ? f.head : f.return_type + " " + f.head;
            write(symbol(f.name, detail, kind_function,
                         lines_range(document, line_index(f.line), line_index(f.last_line), encoding),
                         word_range(document, name, f.name.size(), encoding)));
        }
    };
    write_children(top);
    for (std::size_t i = 0; i < outline.sections.size(); ++i) {
        const tplc::Section& s = outline.sections[i];
        std::size_t first = line_index(s.first_line);
        std::string section = dumped(symbol(s.header, "", kind_module,
                                            lines_range(document, first, line_index(s.last_line), encoding),
                                            header_range(document, s, encoding)));
        // "children" is the first member in the order in which values are written.
        if (!opening) out += ",";
        out += "{\"children\":[";
        opening = true;
        write_children(i);
        out += "],";
        out += std::string_view(section).substr(1);
        opening = false;
    }
    out += "]";
    return out;
}

namespace {

bool holds_ignoring_case(std::string_view name, std::string_view query) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (query.size() > name.size()) return false;
    for (std::size_t at = 0; at + query.size() <= name.size(); ++at) {
        std::size_t k = 0;
        while (k < query.size() && lower(name[at + k]) == lower(query[k])) ++k;
        if (k == query.size()) return true;
    }
    return false;
}

}  // namespace

json workspace_symbols(const DocumentStore& documents, std::string_view query, Encoding encoding) {
    json found = json::array();
    auto add = [&](const Document& document, const std::string& name, int kind, long long line, long long column,
                   std::string_view container) {
        if (!holds_ignoring_case(name, query)) return;
        Place at{line_index(line), column_index(column)};
        found.push_back({{"name", name},
                         {"kind", kind},
                         {"location", location_json(document, at, name.size(), encoding)},
                         {"containerName", container}});
    };
    for (const auto& [uri, document] : documents) {
        const tplc::Outline& outline = document.analysis().outline;
        for (const tplc::Declaration& d : outline.declarations) add(document, d.name, kind_of(d.shape), d.line, d.column, d.section);
        for (const tplc::Function& f : outline.functions) {
            const tplc::Section* section = section_at(outline, line_index(f.line));
            add(document, f.name, kind_function, f.line, f.column, section ? section->header : "");
        }
    }
    return found;
}

}  // namespace lsp
