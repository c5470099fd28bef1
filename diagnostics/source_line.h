// The template line that a message points into, read again when the
// message is written, through the translation's open template file or its
// bytes in memory (never through the path again): an error ends the run
// there, so the normal path pays nothing. The warnings, which come in the
// order of the template, resume where the last one stopped, so that all of
// them together read the template once. Memory stays bounded: the file is
// read in blocks and only a window of the line around the column is kept.
#pragma once

#include "base/translation.h"

#include <string>

namespace diagnostics {

struct SourceLine {
    bool found = false;         // the offset lies in the template
    long long column = 0;       // 1-based byte column of the offset in its line
    std::string shown;          // the line, cut to a window around the column
    size_t caret = 0;           // index of the column in shown
    bool cut_before = false;    // the line goes on before the window
    bool cut_after = false;     // and after it
    bool has_line_end = false;  // the line ends in a newline, not at the end of input (whole_line only)
    std::string section;        // the last section header, or "FUNCTION", that starts a line above
};

// The line that holds the byte at the offset of the folded input, folded
// as the scanner reads it. Only with whole_line is the line read to its
// end, to learn has_line_end; else it is read as far as the window reaches.
SourceLine read_source_line(const base::Translation& t, long long offset, bool whole_line);

// Bytes kept before and from the column.
inline constexpr size_t window_before = 80;
inline constexpr size_t window_after = 120;

}  // namespace diagnostics
