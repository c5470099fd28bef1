// Folding ranges: each section from its header, each FUNCTION from its
// line, each calculation block of a declaration section from its opener to
// its closer, and each block comment over more than one line. A range ends
// on its last line that is not blank, so that the blank lines between
// sections stay in view.
#include "lsp/features.h"
#include "lsp/outline.h"

#include "base/characters.h"
#include "sections/marker_table.h"

namespace lsp {
namespace {

// The last line from `first` to `last` (0-based, inclusive) that holds more than blanks.
std::size_t last_filled(const Document& document, std::size_t first, std::size_t last) {
    if (last >= document.line_count()) last = document.line_count() - 1;
    while (last > first && document.line(last).find_first_not_of(" \t") == std::string_view::npos) --last;
    return last;
}

// The calculation-block marker that a line of a declaration section holds,
// as its placement asks, or null.
const sections::MarkerRow* calculation_marker(std::string_view line, sections::Section section) {
    if (line.size() < 2 || (line[0] != ' ' && line[0] != '\t')) return nullptr;
    std::string_view word = line.substr(1, base::word_end(line, 1) - 1);
    for (const sections::MarkerRow& row : sections::marker_rows)
        if (row.placement == sections::Placement::one_indent && sections::read_in(row, section) && word == row.marker)
            return &row;
    return nullptr;
}

bool opens_block(sections::Marker marker) {
    return marker != sections::Marker::end_calcs && marker != sections::Marker::end_calculations;
}

}  // namespace

json folding_ranges(const Document& document, Encoding encoding) {
    json ranges = json::array();
    // The protocol counts the client's lines, which a lone carriage return also ends.
    auto add = [&](Place first, Place last, const char* kind) {
        long long from = document.position_of(first, encoding).line;
        long long to = document.position_of(last, encoding).line;
        if (to <= from) return;
        json range = {{"startLine", from}, {"endLine", to}};
        if (kind) range["kind"] = kind;
        ranges.push_back(std::move(range));
    };
    const tplc::Outline& outline = document.analysis().outline;
    for (const tplc::Section& s : outline.sections) {
        std::size_t first = line_index(s.first_line);
        std::size_t last = last_filled(document, first, line_index(s.last_line));
        add({first, 0}, {last, 0}, nullptr);
        sections::Section section = identity_of(s);
        // The line of the opener of the block that is open, or none.
        constexpr std::size_t none = static_cast<std::size_t>(-1);
        std::size_t opened = none;
        for (std::size_t line = first + 1; line <= last; ++line) {
            const sections::MarkerRow* marker = calculation_marker(document.line(line), section);
            if (!marker) continue;
            if (opens_block(marker->id)) {
                if (opened == none) opened = line;
            } else if (opened != none) {
                add({opened, 0}, {line, 0}, "region");
                opened = none;
            }
        }
    }
    for (const tplc::Function& f : outline.functions) {
        std::size_t first = line_index(f.line);
        add({first, 0}, {last_filled(document, first, line_index(f.last_line)), 0}, nullptr);
    }
    for (const Quiet& q : document.quiet())
        if (document.text().compare(q.begin, 2, "/*") == 0) add(document.place_at(q.begin), document.place_at(q.end), "comment");
    return ranges;
}

}  // namespace lsp
