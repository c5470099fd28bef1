#include "declarations/keyword_table.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/run_state.h"
#include "scanner/start_conditions.h"

#include <iterator>

namespace declarations {
namespace {

#define TPLC_KEYWORD_ROW(keyword, class_text, argument_state, effect) \
    {#keyword, class_text, argument_state, Effect::effect},
const Keyword data_rows[] = {TPLC_DATA_KEYWORDS(TPLC_KEYWORD_ROW)};
const Keyword parameter_rows[] = {TPLC_PARAMETER_KEYWORDS(TPLC_KEYWORD_ROW)};
#undef TPLC_KEYWORD_ROW

// The keyword's action: the setting of its row, then its class text.
int declare_row(const Keyword& row) {
    base::DeclarationState& s = base::run.declarations;
    s.declared_keyword = row.keyword;
    switch (row.effect) {
        case Effect::single_instance:
            if (s.objective_function_count++ != 0) base::fail(msg::second_objective, base::run.line_counter);
            break;
        case Effect::dll_double: s.dll_argument_type = "double *"; break;
        case Effect::dll_char: s.dll_argument_type = "char **"; break;
        case Effect::splus: s.splus = true; break;
        case Effect::mark:
        case Effect::none: break;
    }
    // The member line that the argument rule completes begins here.
    base::user_out(base::run.streams.header, base::run.line_counter, row.class_text);
    if (row.effect == Effect::mark) s.initialization_mark = true;
    return row.argument_state;
}

}  // namespace

int declare(DataKeyword row) { return declare_row(data_rows[static_cast<int>(row)]); }
int declare(ParameterKeyword row) { return declare_row(parameter_rows[static_cast<int>(row)]); }

KeywordRows data_keywords() { return {std::begin(data_rows), std::end(data_rows)}; }
KeywordRows parameter_keywords() { return {std::begin(parameter_rows), std::end(parameter_rows)}; }

}  // namespace declarations
