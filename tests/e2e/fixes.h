// The fixes that messages offer, applied as an editor or a script applies
// them, and the check that each one mends its mistake; the check that the
// formatting of a template changes nothing that it translates to.
#pragma once

#include "api/translation.h"

#include <string>
#include <vector>

namespace e2e {

// The template with the edits of one fix made (they are applied together,
// the last first, so that each one's columns still hold).
std::string applied(const std::string& tpl, std::vector<tplc::Fix> fixes);

// The fix-it lines of a -gnu_errors -fixits run parsed back, one list of
// edits for each message that offers a fix, in order; each line's file
// name is checked to be `file`.
std::vector<std::vector<tplc::Fix>> parse_fixits(const std::string& err, const std::string& file);

// Every fix that the template's messages offer, as the editor server
// translates it (-all_errors, records kept), applied alone: translated
// again, the mistake it fixes is gone and no message comes that was not
// there before. Gives the number of fixes checked.
size_t expect_fixes_mend(const std::string& tpl);

// The template formatted (-format) translates as it did, with and without
// -lines (status, outputs and plain messages), it has as many lines, and
// formatting it again changes nothing. Gives the formatted template.
std::string expect_formatting_keeps_translation(const std::string& tpl);

}  // namespace e2e
