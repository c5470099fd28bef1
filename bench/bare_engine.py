#!/usr/bin/env python3
"""Writes the bare engine's rule file from tplc's (the build's tplc_rules.l:
scanner/tplc.l with the keyword rules written in).

The bare engine is tplc's own scanner with nothing behind its actions: every
pattern, option, start condition and rule stays where it stands, the input
is read through the same text-mode reader in the same pieces, and each
action only does its BEGIN and counts lines. A declaration keyword looks its
argument state up in the keyword table, as in tplc; an argument rule goes
back to the declaration section it came from. It is the most any
translator built on this rule file can reach: bench/bare times tplc
against it.

The file is made anew from the rule file on every run, so it follows every
change of the rules. A call in an action into the sections or the scanner
layer becomes a call of an empty function of the same name, which the
compiler drops; the few whose result chooses the next start condition, or
which count lines, get a body here.

Use: bench/bare_engine.py RULES OUT
"""
import re
import sys

# The calls that do something in the bare engine; every other call into
# those layers is empty.
BODIES = {
    "count_line": "inline void count_line(base::Translation& t) { ++t.input.line_counter; }",
    "unrecognised": "inline void unrecognised(base::Translation& t, const char*, base::Place) { ++t.reporting.errors; }",
    "resume_place": "inline base::Place resume_place(const base::Translation&, base::Place stopped) { return stopped; }",
    "parameter_section": "inline void parameter_section(base::Translation& t) {\n"
    "    t.sections.parameter_section_seen = true;\n"
    "    t.sections.parameter_section_open = true;\n"
    "    t.sections.data_section_open = false;\n}",
    "data_section": "inline void data_section(base::Translation& t) { t.sections.data_section_open = true; }",
    "calcs_block_return": "inline base::Place calcs_block_return(base::Translation& t) {\n"
    "    if (t.sections.parameter_section_open) return base::Place::parameters;\n"
    "    return t.sections.data_section_open ? base::Place::data : base::Place::local_calcs;\n}",
}

PROLOGUE = r"""
%{
// The bare engine's actions: the keyword and argument rules choose their
// next start condition as tplc does, and do nothing else.
#undef DATA
#undef PARAMETER
#undef ARGUMENTS
#define DATA(keyword) \
    BEGIN(condition_of(declarations::data_keywords().begin[static_cast<int>(declarations::DataKeyword::k_##keyword)].argument_state))
#define PARAMETER(keyword) \
    BEGIN(condition_of(declarations::parameter_keywords().begin[static_cast<int>(declarations::ParameterKeyword::k_##keyword)].argument_state))
#define ARGUMENTS(argument_form) BEGIN(condition_of(bare::complete(TR, (argument_form))))
#undef YY_FATAL_ERROR
#define YY_FATAL_ERROR(text) bare::engine_failed(text)
// A line form that -relaxed adds keeps its whole token and its start
// condition.
#undef GO_ON
#define GO_ON(call) ((void)(call))

#include <cstdio>
#include <cstdlib>

namespace bare {
// An argument rule goes back to the declaration section it stands in.
inline base::Place complete(base::Translation& t, const declarations::ArgumentForm&) {
    return t.sections.parameter_section_seen ? base::Place::parameters : base::Place::data;
}
@STUBS@
[[noreturn]] inline void engine_failed(const char* text) {
    std::fprintf(stderr, "bare engine: %s\n", text);
    std::exit(2);
}
}  // namespace bare
%}
"""

EPILOGUE = r"""
// The bare engine: scans the template and prints the lines it counted;
// status 1 when a character was taken by no rule.
int main(int argc, char* argv[]) {
    (void)&yy_fatal_error;
    if (argc != 2) {
        std::fprintf(stderr, "use: tplc-bare NAME.tpl\n");
        return 2;
    }
    base::Translation t;
    t.input.file = std::fopen(argv[1], "r");
    if (!t.input.file) {
        std::perror(argv[1]);
        return 2;
    }
    yyscan_t engine;
    if (yylex_init_extra(&t, &engine) != 0) return 2;
    yyset_in(t.input.file, engine);
    yylex(engine);
    yylex_destroy(engine);
    std::fclose(t.input.file);
    std::printf("%lld lines, %d unrecognised\n", t.input.line_counter - 1, t.reporting.errors);
    return t.reporting.errors ? 1 : 0;
}
"""


def split_sections(text):
    """The definitions, the rules and the user code: split at the lines %%."""
    parts = re.split(r"^%%[ \t]*$", text, flags=re.M)
    if len(parts) != 3:
        sys.exit("bare_engine: the rule file has no two %% lines")
    return parts


def condition_of_definitions(code):
    """The table of start conditions from the user code, as it stands: from
    its start to the end of the definition of place_of, which follows
    condition_of."""
    end = re.search(r"^static base::Place place_of\(int condition\) \{.*?^\}$", code, flags=re.M | re.S)
    if not end or len(re.findall(r"^static int condition_of\(", code[: end.start()], flags=re.M)) != 2:
        sys.exit("bare_engine: expected the table of start conditions, condition_of twice, then place_of")
    return code[: end.end()].strip("\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("use: bare_engine.py RULES OUT")
    with open(sys.argv[1]) as f:
        definitions, rules, code = split_sections(f.read())

    # The calls of the actions into the sections and the scanner layer.
    call = re.compile(r"\b(?:sections|scanner)::(\w+)\s*\(")
    names = sorted(set(call.findall(rules)))
    rules = call.sub(lambda m: "bare::%s(" % m.group(1), rules)
    stubs = [BODIES.get(n, "template <class... A>\ninline void %s(A&&...) {}" % n) for n in names]
    for n in BODIES:
        if n not in names and n not in ("parameter_section", "data_section"):
            sys.exit("bare_engine: the rule file no longer calls %s" % n)

    prologue = PROLOGUE.replace("@STUBS@", "\n".join(stubs))

    out = definitions.rstrip("\n") + "\n" + prologue + "%%" + rules + "%%\n\n"
    out += condition_of_definitions(code) + "\n" + EPILOGUE
    with open(sys.argv[2], "w") as f:
        f.write(out)


if __name__ == "__main__":
    main()
