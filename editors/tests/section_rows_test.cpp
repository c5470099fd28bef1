// Every reader of the section rows held to the translator. For each row of
// the section table, generated templates are translated and what the
// translator did (where the header is refused, whether it may repeat,
// whether a FUNCTION line opens a function there, which indented lines it
// copies as code) is compared with the section's entry in the reference
// page and with the completion of the language server. The same findings
// are written as annotated samples, which the grammar tests run through
// the TextMate grammar and the Vim syntax file.
#include "editors/generate/generators.h"
#include "lsp/features.h"
#include "sections/section_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using sections::Section;

std::string header(Section s) { return std::string(sections::section_row(s).header); }

// The sections that every template in these cases holds, in their order,
// with lines that translate.
const Section base_sections[] = {Section::data, Section::parameter, Section::procedure};

bool in_base(Section s) { return std::find(std::begin(base_sections), std::end(base_sections), s) != std::end(base_sections); }

std::string base_body(Section s, bool objective) {
    switch (s) {
        case Section::data: return "  init_int n\n";
        case Section::parameter: return objective ? "  init_number a\n  objective_function_value f\n" : "  init_number a\n";
        case Section::procedure: return "  f=a*a;\n";
        default: return "";
    }
}

// A template of sections, each with its lines; the header lines are kept.
struct Template {
    std::string text;
    std::vector<std::pair<Section, long long>> headers;  // section and 1-based line, in order
    long long line = 0;                                  // lines so far
    long long extra_line = 0;                            // the first line put after the section's own lines

    void add(const std::string& lines) {
        text += lines;
        line += std::count(lines.begin(), lines.end(), '\n');
    }
    void section(Section s, const std::string& lines) {
        add(header(s) + "\n");
        headers.push_back({s, line});
        add(lines);
    }
    // The line of the last header of the section.
    long long header_line(Section s) const {
        long long found = 0;
        for (const auto& [section, at] : headers)
            if (section == s) found = at;
        return found;
    }
};

// The sections other than s of the base, with s inserted before the one at
// slot (after all of them at the last slot); `extra` goes into s after its
// own lines, and `twice` repeats s right after itself.
struct Placing {
    Section s;
    std::size_t slot;
    std::string extra;
    bool twice = false;
    bool objective = true;
    std::optional<Section> before_s = std::nullopt;  // a further section right before s
};

std::vector<Section> others_of(Section s) {
    std::vector<Section> others;
    for (Section b : base_sections)
        if (b != s) others.push_back(b);
    return others;
}

Template place(const Placing& p) {
    Template t;
    std::vector<Section> others = others_of(p.s);
    auto put_s = [&] {
        if (p.before_s) t.section(*p.before_s, base_body(*p.before_s, p.objective));
        t.section(p.s, base_body(p.s, p.objective));
        if (p.twice) t.section(p.s, "");
        t.extra_line = t.line + 1;
        t.add(p.extra);
    };
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (i == p.slot) put_s();
        t.section(others[i], base_body(others[i], p.objective));
    }
    if (p.slot >= others.size()) put_s();
    return t;
}

tplc::Result translate(const std::string& text) {
    tplc::Request request;
    request.base = "m";
    request.text = text;
    request.outputs = tplc::Outputs::none;
    return tplc::translate(request);
}

// The line of the first error, or 0 when the template translated.
long long refused_at(const Template& t) {
    tplc::Result r = translate(t.text);
    if (r.status == 0) return 0;
    for (const tplc::Message& m : r.messages)
        if (m.severity == tplc::Severity::error) return m.line > 0 ? m.line : -1;
    return -1;
}

// What the translator did with the section's header and lines.
struct Findings {
    std::vector<bool> refused;   // at each slot, the first error at the header of the section
    std::vector<Section> after;  // sections it must follow
    std::vector<Section> before;  // sections it must precede
    std::size_t first_slot = 0, last_slot = 0;  // where it translates
    bool once = false;
    bool required = false;
    bool objective = false;
    std::optional<Section> spelling_of;  // an earlier row that is the same section
    bool function_late = false;          // a FUNCTION line opens a function at the last slot
    std::optional<bool> function_early;  // the same before PROCEDURE_SECTION, where the section may stand there
    bool blank_line_copied = false;
    bool tab_line_copied = false;
};

const std::string blank_line = " q=r+1;\n";
const std::string tab_line = "\tq=r+1;\n";
const std::string function_head = "FUNCTION dvariable g(double x)\n";
const std::string function_body = "  return x;\n";
const std::string function_line = function_head + function_body;

// The slot just before PROCEDURE_SECTION, for a section outside the base.
constexpr std::size_t slot_before_procedure = 2;

Findings findings_of(Section s) {
    Findings f;
    std::vector<Section> others = others_of(s);
    std::vector<bool> translates;  // at each slot, the template translated
    for (std::size_t slot = 0; slot <= others.size(); ++slot) {
        Template t = place({s, slot, ""});
        long long line = refused_at(t);
        translates.push_back(line == 0);
        f.refused.push_back(line == t.header_line(s));
    }
    auto first = std::find(translates.begin(), translates.end(), true);
    EXPECT_NE(first, translates.end()) << header(s) << " translates nowhere among the base sections";
    if (first == translates.end()) return f;
    f.first_slot = static_cast<std::size_t>(first - translates.begin());
    for (std::size_t slot = 0; slot < f.first_slot; ++slot)
        if (f.refused[slot]) f.after.push_back(others[slot]);
    for (std::size_t slot = f.first_slot; slot <= others.size(); ++slot)
        if (translates[slot]) f.last_slot = slot;
        else if (f.refused[slot]) f.before.push_back(others[slot - 1]);

    Template twice = place({s, f.first_slot, "", true});
    f.once = refused_at(twice) == twice.headers[f.first_slot + 1].second;
    if (in_base(s)) {
        Template without;
        for (Section b : others) without.section(b, base_body(b, true));
        f.required = refused_at(without) != 0;
    }
    Template no_objective = place({s, f.last_slot, "", false, false});
    f.objective = refused_at(no_objective) == no_objective.header_line(s);
    for (const sections::SectionRow& u : sections::section_rows) {
        if (u.id == s) break;
        if (in_base(u.id) || in_base(s)) continue;
        Template both = place({s, f.first_slot, "", false, true, u.id});
        if (refused_at(both) == both.header_line(s)) f.spelling_of = u.id;
    }

    f.function_late = refused_at(place({s, f.last_slot, function_line})) == 0;
    if (!in_base(s) && f.first_slot <= slot_before_procedure && f.last_slot > slot_before_procedure)
        f.function_early = refused_at(place({s, slot_before_procedure, function_line})) == 0;
    f.blank_line_copied = refused_at(place({s, f.last_slot, blank_line})) == 0;
    f.tab_line_copied = refused_at(place({s, f.last_slot, tab_line})) == 0;
    return f;
}

// The roff of the section's entry in the reference page.
std::string page_entry(const std::string& page, Section s) {
    const std::string start = ".TP\n\\fB" + header(s) + "\\fR\n";
    std::size_t from = page.find(start);
    if (from == std::string::npos) return {};
    std::size_t to = page.find("\n.", from + start.size());
    return page.substr(from, to - from);
}

std::string bold_list(const std::vector<Section>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += i + 1 == list.size() ? " and " : ", ";
        out += "\\fB" + header(list[i]) + "\\fR";
    }
    return out;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The labels that completion offers at the end of the word at the line.
std::vector<std::string> completion_at(const std::string& text, std::size_t line, std::size_t column) {
    lsp::Document document("file:///m.tpl", 1, text);
    document.analyse();
    lsp::json answer = lsp::completion(document, {line, column}, lsp::Encoding::utf8);
    std::vector<std::string> labels;
    for (const lsp::json& item : answer["items"]) labels.push_back(item["label"].get<std::string>());
    return labels;
}

// Whether completion of "FU" on the FUNCTION line of the template offers
// FUNCTION.
bool completion_offers_function(const Placing& p) {
    Placing typing = p;
    typing.extra = "FU\n";
    Template t = place(typing);
    std::vector<std::string> labels = completion_at(t.text, static_cast<std::size_t>(t.extra_line - 1), 2);
    return std::find(labels.begin(), labels.end(), "FUNCTION") != labels.end();
}

// The sample for the grammar test: the section at its last slot with the
// three probe lines, each asserted as the translator read it.
std::string grammar_sample(Section s, const Findings& f) {
    auto yes_or_not = [](bool yes, const std::string& scope) { return (yes ? "" : "- ") + scope; };
    std::string extra = blank_line + "//^ " + yes_or_not(f.blank_line_copied, "source.cpp") + "\n" + tab_line +
                        "//^ " + yes_or_not(f.tab_line_copied, "source.cpp") + "\n" + function_head + "// <-------- " +
                        yes_or_not(f.function_late, "keyword.other.function.tpl") + "\n" + function_body;
    Template t = place({s, f.last_slot, extra});
    return "// SYNTAX TEST \"source.tpl\" \"the lines of " + header(s) + " as the translator reads them\"\n" + t.text;
}

// The checks of the same sample for the Vim syntax test: a file, a pattern
// that finds the line, a word of it, the group that must be in the syntax
// stack at the word and the group that must not be.
std::string vim_checks(const std::string& file, Section s, const Findings& f) {
    const std::string region = "tplSection_" + header(s);
    auto check = [&](const std::string& pattern, const std::string& word, bool yes, const std::string& group) {
        return "  \\ ['" + file + "', '" + pattern + "', '" + word + "', '" + (yes ? group : region) + "', '" +
               (yes ? "" : group) + "'],\n";
    };
    return check("^ q=r+1;", "1", f.blank_line_copied, "cppNumber") + check("^\\tq=r+1;", "1", f.tab_line_copied, "cppNumber") +
           check("^FUNCTION dvariable", "FUNCTION", f.function_late, "tplFunctionKeyword");
}

std::filesystem::path samples_dir() { return TPLC_AGREEMENT_SAMPLES; }

TEST(SectionRows, ReadersAgreeWithTheTranslator) {
    const std::string page = editors::manual_page("0");
    std::filesystem::create_directories(samples_dir());
    std::string vim = "let g:tpl_check_list = [\n";
    for (const sections::SectionRow& row : sections::section_rows) {
        const Section s = row.id;
        SCOPED_TRACE(header(s));
        Findings f = findings_of(s);
        std::string entry = page_entry(page, s);
        ASSERT_FALSE(entry.empty()) << "the page has no entry";

        // Order and repeat, as the page says them.
        EXPECT_EQ(holds(entry, "It must come after "), !f.after.empty()) << entry;
        if (!f.after.empty()) {
            EXPECT_TRUE(holds(entry, "It must come after " + bold_list(f.after) + ".")) << entry;
        }
        EXPECT_EQ(holds(entry, "It may stand anywhere, also before \\fBDATA_SECTION\\fR."),
                  f.after.empty() && s != Section::data)
            << entry;
        EXPECT_EQ(holds(entry, "It must come before "), !f.before.empty()) << entry;
        if (!f.before.empty()) {
            EXPECT_TRUE(holds(entry, "It must come before " + bold_list(f.before) + ".")) << entry;
        }
        EXPECT_EQ(holds(entry, "At most one."), f.once) << entry;
        EXPECT_EQ(holds(entry, "A repeated header is read again."), !f.once) << entry;
        EXPECT_EQ(holds(entry, "Every template has one."), f.required) << entry;
        EXPECT_EQ(holds(entry, "objective_function_value\\fR must come before it."), f.objective) << entry;
        EXPECT_EQ(holds(entry, "Another spelling of "), f.spelling_of.has_value()) << entry;
        if (f.spelling_of) {
            EXPECT_TRUE(holds(entry, "Another spelling of \\fB" + header(*f.spelling_of) + "\\fR")) << entry;
        }

        // The lines that are copied as code.
        ASSERT_FALSE(f.tab_line_copied && !f.blank_line_copied) << "a tab-indented line copied, a blank-indented one not";
        EXPECT_EQ(holds(entry, "Every line that starts with a blank or a tab is C++"), f.tab_line_copied) << entry;
        EXPECT_EQ(holds(entry, "Every line that starts with a blank is C++"), f.blank_line_copied && !f.tab_line_copied)
            << entry;
        EXPECT_EQ(holds(entry, "a line that starts with a tab is an error"), f.blank_line_copied && !f.tab_line_copied)
            << entry;

        // FUNCTION lines: the page, and completion where the section stands last and, if it may, before
        // PROCEDURE_SECTION.
        EXPECT_EQ(holds(entry, "A FUNCTION line here is an error"), !f.function_late) << entry;
        EXPECT_EQ(holds(entry, "A FUNCTION line here opens"), f.function_late) << entry;
        EXPECT_EQ(completion_offers_function({s, f.last_slot, ""}), f.function_late)
            << "completion at the start of a line after the section's lines";
        if (f.function_early) {
            EXPECT_FALSE(*f.function_early) << "a FUNCTION line before PROCEDURE_SECTION opened a function";
            EXPECT_EQ(completion_offers_function({s, slot_before_procedure, ""}), *f.function_early)
                << "completion in the section before PROCEDURE_SECTION";
        }

        std::string id;
        for (char c : row.header) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::ofstream(samples_dir() / (id + ".tpl"), std::ios::binary) << grammar_sample(s, f);
        vim += vim_checks(id + ".tpl", s, f);
    }
    std::ofstream(samples_dir() / "vim_checks.vim", std::ios::binary) << vim << "  \\ ]\n";
}

// The findings themselves, for the rows whose answer is known from the
// language: a reader that agreed with a translator reading nothing would
// pass the test above.
TEST(SectionRows, FindingsOfKnownSections) {
    Findings report = findings_of(Section::report);
    EXPECT_EQ(report.after, (std::vector<Section>{Section::data, Section::parameter}));
    EXPECT_TRUE(report.before.empty());
    EXPECT_TRUE(report.once);
    EXPECT_TRUE(report.function_late);
    EXPECT_EQ(report.function_early, std::optional<bool>(false));
    EXPECT_TRUE(report.tab_line_copied);

    Findings initialization = findings_of(Section::initialization);
    EXPECT_EQ(initialization.after, (std::vector<Section>{Section::data}));
    EXPECT_EQ(initialization.before, (std::vector<Section>{Section::procedure}));
    EXPECT_FALSE(initialization.function_late);
    EXPECT_FALSE(initialization.blank_line_copied);

    Findings calculations = findings_of(Section::preliminary_calculations);
    EXPECT_EQ(calculations.spelling_of, std::optional<Section>(Section::preliminary_calcs));
    EXPECT_TRUE(calculations.blank_line_copied);
    EXPECT_FALSE(calculations.tab_line_copied);

    Findings procedure = findings_of(Section::procedure);
    EXPECT_TRUE(procedure.required);
    EXPECT_TRUE(procedure.objective);

    Findings globals = findings_of(Section::globals);
    EXPECT_TRUE(globals.after.empty());
    EXPECT_FALSE(globals.required);
}

}  // namespace
