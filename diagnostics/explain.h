// What -gnu_errors says about text that no rule takes: the whole word it
// starts, where it stands (the place tells the section or the
// declaration), a keyword or header close to it, and the hints of the
// common slips. Each explanation is a message of base/messages.h with its
// arguments.
#pragma once

#include "base/messages.h"
#include "base/translation.h"
#include "diagnostics/source_line.h"
#include "sections/section_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace diagnostics {

struct Explanation {
    msg::Message id;                     // an explain_ message
    std::vector<std::string> arguments;  // its arguments, of the kinds its row declares
    size_t span = 1;                     // bytes to mark from the column
    // Where the explanation points instead of the text at the caret: the
    // offset in the folded input and its line; -1 for the caret.
    long long offset = -1;
    long long line = 0;
    // What -relaxed would accept of the text, as the note says it; empty
    // where it accepts nothing more.
    std::string relaxed_note{};
    // The fix it offers, on the line it points into; empty for none.
    std::vector<base::Fix> fixes = {};
};

// The text at the caret of the line could not be read at the place;
// `character` is the token that no rule took.
Explanation explain_unrecognised(const base::Translation& t, base::Place place, const SourceLine& line,
                                 std::string_view character);

// -all_errors: the section that the scan goes on in after the text that no
// rule took at the current token: the header it is a misspelling of, or
// the section whose missing header its code line shows; null where the
// scan goes on in the section where it stands.
const sections::SectionRow* section_to_resume(const base::Translation& t);

// -all_errors: the judgement of the error about to be reported at the
// current token, the same whether it is written plain or as -gnu_errors.
base::Judgement judge_error(const base::Translation& t, msg::Message message);

// The closest candidate within a small edit distance of the word, or empty.
std::string_view closest(std::string_view word, const std::vector<std::string_view>& candidates);

// The edit distance of two words (insertions, deletions, substitutions and
// swaps of neighbours), ignoring case.
size_t edit_distance(std::string_view a, std::string_view b);

// The word as it is quoted in a message: 'word', or "byte 0x01" for a byte
// that is not printable.
std::string quoted(std::string_view word);

}  // namespace diagnostics
