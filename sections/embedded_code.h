// Code embedded in the declaration sections: !! and !!USER_CODE lines, the
// !!CLASS pad members, the @@ copied members (data section only) and the
// LOCAL_CALCS blocks. Every line text is limited by the text helpers.
#pragma once

#include "base/translation.h"

namespace sections {

// A line of code after the marker of the given length (2 for "!!", 11 for
// "!!USER_CODE"): copied without the marker into the open constructor.
void marker_code_line(base::Translation& t, const char* line, int marker_length);

// !!CLASS type name(args): a pointer member pad_name, its new statement
// and a pad list entry.
void pad_member(base::Translation& t, const char* line);

// @@ type name(args): a member name whose bytes are copied from a
// temporary object built with the arguments.
void copied_member(base::Translation& t, const char* line);

// END_CALCS: the declaration section in which the block was opened, or
// the block itself when neither declaration section is open.
base::Place calcs_block_return(base::Translation& t);

}  // namespace sections
