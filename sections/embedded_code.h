// Code embedded in the declaration sections: !! and !!USER_CODE lines, the
// !!CLASS pad members, the @@ copied members (data section only) and the
// LOCAL_CALCS blocks. Every line text is limited by the text helpers.
#pragma once

#include "base/translation.h"
#include "sections/marker_table.h"
#include "sections/reading.h"

#include <string_view>

namespace sections {

// A line of code after its marker ("!!" or "!!USER_CODE"): copied without
// the marker into the open constructor.
void marker_code_line(base::Translation& t, const char* line, Marker marker);

// !!CLASS type name(args): a pointer member pad_name, its new statement
// and a pad list entry.
void pad_member(base::Translation& t, const char* line);

// @@ type name(args): a member name whose bytes are copied from a
// temporary object built with the arguments.
void copied_member(base::Translation& t, const char* line);

// END_CALCS: the declaration section in which the block was opened, or
// the block itself when neither declaration section is open.
base::Place calcs_block_return(base::Translation& t);

// An opener of a calculation block on a line of its own, with blanks, ";"
// or a comment after it, in the first column or after two or more blanks
// or tabs (`line` without its newline; `place` the declaration section).
// With -relaxed it opens the block. Without, it is read as before: the
// blanks skipped and the word taken by no rule; with -all_errors that
// error is reported at the word, once, and the block is read as a block.
Reading misplaced_calcs_opener(base::Translation& t, std::string_view line, base::Place place);

// A closer of a calculation block on a line of its own, in the first
// column or after two or more blanks or tabs. With -relaxed it closes the
// block. Without, one after two or more is copied as a block line (with
// advice: it closes nothing, and the output does not compile), and one in
// the first column is taken by no rule; with -all_errors that error is
// reported once and the block is closed.
Reading misplaced_calcs_closer(base::Translation& t, std::string_view line);

}  // namespace sections
