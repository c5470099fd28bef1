// Where the scanner copies indented lines as code, and the indentation it
// needs there: one answer for the explanations of a code line and for the
// reader of template lines, which must not take a header word on a copied
// line for a header.
#pragma once

#include "base/translation.h"
#include "sections/section_table.h"

#include <string_view>

namespace diagnostics {

// What must start a copied line: a section's code lines say it in their
// row; the lines of a calculation block are the block's.
enum class Indent {
    none,          // lines are not copied as code
    blank,         // a blank first (a tab is not enough)
    blank_or_tab,  // a blank or a tab first
    two,           // two blanks or tabs first
};

constexpr Indent indent_of(base::Place place) {
    if (place == base::Place::local_calcs) return Indent::two;
    for (const sections::SectionRow& row : sections::section_rows) {
        if (row.place != place) continue;
        switch (row.indent) {
            case sections::Indent::none: return Indent::none;
            case sections::Indent::blank: return Indent::blank;
            case sections::Indent::blank_or_tab: return Indent::blank_or_tab;
        }
    }
    return Indent::none;
}

// The place that the lines below a header word, or FUNCTION, are read in.
constexpr base::Place place_below(std::string_view header) {
    if (header == "FUNCTION") return base::Place::procedure;
    const sections::SectionRow* row = sections::section_of(header);
    return row ? sections::place_of(row->id) : base::Place::before_sections;
}

}  // namespace diagnostics
