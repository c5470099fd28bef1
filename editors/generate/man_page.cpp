// tplc-template(5): the reference of the template language, made from the
// tables. Text that comes from a table passes through roff() so that a
// hyphen or a backslash in it prints as itself.
#include "editors/generate/generators.h"
#include "editors/generate/language.h"

#include <cctype>
#include <iterator>

namespace editors {
namespace {

using sections::Marker;
using sections::Section;

// The text escaped for a roff text line: hyphens and backslashes print as
// themselves, and a line never starts with a control character.
std::string roff(std::string_view text) {
    std::string out;
    // One pass over the input, so the backslashes added here are not escaped again: a-b becomes
    // a\-b. Text that has been through here must not come back, or its escapes would print.
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // A dot or an apostrophe at the start of a line would make it a request. The zero-width \&
    // hides it: .1,.01 becomes \&.1,.01. Only the first character is looked at, so the text must
    // be a single line.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// A form with break points after its commas, so that a long bounds list
// can wrap inside its table column.
std::string breakable(std::string_view form) {
    // This must run after roff, which would escape the backslash of the break point. The form
    // (a,b) becomes (a,\:b); \: allows a break without printing a hyphen.
    std::string out;
    for (char c : form) {
        out += c;
        if (c == ',') out += "\\:";
    }
    return out;
}

// The text with its first letter in capitals, to open a sentence.
std::string sentence(std::string_view text) {
    std::string out(text);
    // This must run before roff, which may put an escape in front of the first letter. The cast is
    // needed because toupper is undefined for negative values other than EOF.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Takes raw text, since it calls roff itself. The closing \fR goes back to roman, not to the font
// before, so the result belongs in roman text.
std::string bold(std::string_view text) { return "\\fB" + roff(text) + "\\fR"; }
std::string header(Section section) { return bold(header_of(section)); }

// "A, B and C" of the headers.
std::string header_list(const std::vector<Section>& list, const char* last = " and ") {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        // The last separator goes before the final header only. One header stands alone, and an
        // empty list gives an empty string. With " and in " as the last separator, three headers
        // read "A, B and in C".
        if (i > 0) out += i + 1 == list.size() ? last : ", ";
        out += header(list[i]);
    }
    return out;
}

std::vector<Section> sections_of(unsigned places) {
    std::vector<Section> list;
    // Bit n of places stands for the section whose id is n: a section with id 2 is listed if
    // places holds 4. The list follows the table, not the order of the bits.
    for (const sections::SectionRow& row : sections::section_rows)
        if (places & (1u << static_cast<unsigned>(row.id))) list.push_back(row.id);
    return list;
}

std::string lines_of(Section section) {
    // The literals here are roff text already, and only words from the tables go through bold or
    // header. The headings that the text points to with "below" are written by manual_page and
    // declaration_table and must keep the same wording.
    switch (body_of(section)) {
        case Body::data_declarations:
        case Body::parameter_declarations:
            return "Its lines hold declarations (see " + bold(std::string(header_of(section)) + " DECLARATIONS") +
                   " below), embedded code and calculation blocks (see " + bold("EMBEDDED CODE") + ").";
        case Body::code_blank_or_tab:
            return "Every line that starts with a blank or a tab is C++ and is copied unchanged, a line of blanks "
                   "included. A line that starts in the first column may hold only a comment, a section header or "
                   "a FUNCTION line. The last line of the template needs its line end.";
        case Body::code_blank:
            return "Every line that starts with a blank is C++ and is copied unchanged; a line of blanks is "
                   "dropped, and a line that starts with a tab is an error. A line that starts in the first "
                   "column may hold only a comment, a section header or a FUNCTION line.";
        case Body::initial_values: return "Its lines hold initial values (see " + header(section) + " below).";
        case Body::runtime_settings: return "Its lines hold minimizer settings (see " + header(section) + " below).";
    }
    return {};
}

std::string order_text(Section section) {
    Order order = order_of(section);
    std::string out;
    if (order.same_as != section) out += "Another spelling of " + header(order.same_as) + ": the two are one section. ";
    if (order.required) out += "Every template has one. ";
    // The data section gets no such sentence, as it would be told that it may stand before itself.
    if (!order.after.empty()) out += "It must come after " + header_list(order.after) + ". ";
    else if (section != Section::data) out += "It may stand anywhere, also before " + header(Section::data) + ". ";
    if (!order.before.empty()) out += "It must come before " + header_list(order.before) + ". ";
    if (order.objective) out += "A declaration of " + bold(objective_function_keyword()) + " must come before it. ";
    // Each sentence before this one ends with a blank. This one is added in every case and has
    // none, so the line ends without a trailing blank.
    out += order.once ? "At most one." : "A repeated header is read again.";
    return out;
}

// What a FUNCTION line does in the section.
std::string function_text(Section section) {
    switch (sections::section_row(section).function) {
        case sections::FunctionLines::refused:
            return "A FUNCTION line here is an error, since the section stands before " + header(Section::procedure) +
                   ".";
        case sections::FunctionLines::after_procedure:
            // Within the procedure section its header has been read already, so the condition in
            // the next sentence would say nothing.
            if (section == Section::procedure) return "A FUNCTION line here opens a further member function.";
            return "A FUNCTION line here opens a member function once " + header(Section::procedure) +
                   " has been read, and is an error before.";
    }
    return {};
}

void declaration_table(std::string& out, Section section, const std::vector<DeclarationKeyword>& rows) {
    out += ".SH " + roff(std::string(header_of(section)) + " DECLARATIONS") + "\n";
    out += "A declaration is a keyword, blanks, and one of the argument forms of its row: a name, for most "
           "keywords followed by a list in parentheses written without blanks. The keyword declares a member "
           "of the class named beside it, in italics. The declarations may stand one a line or several to a line.\n";
    // Left-adjusted: a form broken after its commas cannot be spread.
    // One row a keyword: the keyword; the class in italics over the
    // forms, one a line, and a line of space before the next row.
    out += ".ad l\n.TS\nlb lb\nl l .\n";
    // The first format line, lb lb, sets this heading row in bold; the second, l l, holds for all
    // rows after it. The lone underscore draws a rule across the table.
    out += "keyword\tclass declared, and argument forms\n_\n";
    for (const DeclarationKeyword& row : rows) {
        // T{ and T} enclose a cell of several lines, which tbl needs because the forms are
        // separated by requests. T} must start its line, hence the line end before it.
        out += bold(row.keyword) + "\tT{\n\\fI" + roff(row.class_name) + "\\fR\n";
        // Escape first, then add the break points; the other way round, they would print as text.
        for (std::string_view form : row.arguments->forms) out += ".br\n" + breakable(roff(form)) + "\n";
        out += ".sp\nT}\n";
    }
    // The plain .ad brings back the adjustment that .ad l turned off for the table.
    out += ".TE\n.ad\n";
}

void marker_entries(std::string& out, std::initializer_list<Marker> rows) {
    for (Marker id : rows) {
        const sections::MarkerRow& row = marker_row(id);
        // The line after .TP is the tag, and the text after that is the indented body. The
        // description has its first letter raised before it is escaped.
        out += ".TP\n" + bold(row.form) + "\n" + roff(sentence(row.what)) + ". ";
        // A marker read everywhere gets a short sentence instead of a list of all the headers.
        out += row.places == sections::in_every_section
                   ? "Read in every section.\n"
                   : "Read in " + header_list(sections_of(row.places), " and in ") + ".\n";
    }
}

}  // namespace

std::string manual_page(const std::string& version) {
    std::string out;
    // This must stay the first line of the page: it is a roff comment whose letter t tells man to
    // run tbl, without which the keyword tables come out raw.
    out += "'\\\" t\n";
    out += ".TH TPLC\\-TEMPLATE 5 \"2026\" \"tplc " + roff(version) + "\" \"File Formats\"\n";
    // Identifiers are not hyphenated.
    out += ".nh\n";
    out += ".SH NAME\ntplc\\-template \\- the model template language of tplc\n";
    out += ".SH DESCRIPTION\n";
    // .IR sets its arguments in italics and roman by turns and joins them without a blank, giving
    // name.tpl. Each macro has to start a line, so the text is broken around it.
    out += "A model template,\n.IR name .tpl ,\nis a text file of sections that\n.BR tplc (1)\n"
           "translates into C++. Each section begins with its header, a word that opens the section wherever it "
           "stands, and runs to the next header. The declaration sections declare the data and the parameters "
           "of the model, one keyword a declaration; the code sections hold C++ lines, copied unchanged into "
           "the functions of the generated classes. The translator reads the template once, from its first "
           "line to its last, and stops at the first error.\n.PP\n"
           "Outside the code lines, blanks, tabs and semicolons between words are ignored, and a line end ends "
           "a comment. Names are letters and underscores, then letters, digits and underscores; a name may hold "
           "one\n.B \\->\nafter its first letters.\n";

    out += ".SH SECTIONS\nThe sections in the order in which they are usually written. Only the rules given "
           "here fix the order; the other sections may stand anywhere after those they need.\n";
    // A section added to the table gets its entry without a change here. The purpose is raw table
    // text and is escaped; the other three parts come ready as roff text.
    for (const sections::SectionRow& row : sections::section_rows) {
        out += ".TP\n" + header(row.id) + "\n" + roff(sentence(row.purpose)) + ".\n" + order_text(row.id) + "\n" +
               lines_of(row.id) + " " + function_text(row.id) + "\n";
    }

    // These two calls write the DECLARATIONS headings that lines_of refers to.
    declaration_table(out, Section::data, data_keywords());
    declaration_table(out, Section::parameter, parameter_keywords());

    // In the .BR line the operators take the bold turns and the quoted blanks the roman ones, so
    // that the blanks are printed. Without the quotes they would only separate arguments.
    out += ".SS Arguments\n"
           "In the argument forms,\n.I first,last\nare the lowest and highest index of a vector or of the rows of "
           "a matrix,\n.I cfirst,clast\nthose of its columns, and\n.I i1,i2\nto\n.I o1,o2\nthose of each "
           "dimension of an array in turn;\n.I lower,upper\nbound the values of a bounded parameter, and\n"
           ".I phase\nis the phase of the minimization from which the parameter is estimated. Indices and phases "
           "are integer expressions of names, digits and\n.BR + \" \" \\- \" \" * \" \" / ;\n"
           "bounds may hold a decimal point.\n";

    out += ".SH " + roff(header_of(Section::initialization)) + "\n";
    const sections::MarkerRow& entry = marker_row(Marker::initial_value);
    // The quotes keep a form with blanks together as one italic argument, with the colon in roman
    // after it. The description carries on the sentence, so its first letter is not raised.
    // Between .EX and .EE lines are not filled, and the example keeps its line ends.
    out += "Each entry is\n.IR \"" + roff(entry.form) + "\" :\n" + roff(entry.what) +
           ". Entries may stand several to a line, separated by blanks or semicolons:\n.PP\n.RS\n.EX\n"
           "log_N0 10.0  sel50 3.0\nlog_sigma \\-1.0\n.EE\n.RE\n";

    out += ".SH " + roff(header_of(Section::runtime)) + "\n";
    out += "Each line is a setting of the minimizer, after blanks only, followed by a blank and a list that "
           "runs to the end of the line. The list gives one value for each phase, separated by commas or "
           "blanks; it is copied unchanged, a comment included.\n";
    // The example lists are paired with the settings by position: the first setting is shown with
    // .1,.01,.001. A third setting without a list of its own would make the loop read past the end
    // of the array, so the build stops instead.
    static_assert(std::size(sections::runtime_settings) == 2, "one example list for each setting");
    const char* const example_lists[] = {".1,.01,.001", "200,500,2000"};
    for (size_t i = 0; i < std::size(sections::runtime_settings); ++i)
        out += ".TP\n" + bold(sections::runtime_settings[i]) + " \\fIlist\\fR\nFor example\n.BR \"" +
               roff(sections::runtime_settings[i]) + " " + roff(example_lists[i]) + "\" .\n";

    // The sections are taken from the same field that function_text reads, so this list and the
    // entries above agree.
    std::vector<Section> function_sections;
    for (const sections::SectionRow& row : sections::section_rows)
        if (row.function == sections::FunctionLines::after_procedure) function_sections.push_back(row.id);
    out += ".SH FUNCTION LINES\nA FUNCTION line starts in the first column. Once " + header(Section::procedure) +
           " has been read it may stand in " + header_list(function_sections) +
           ", and the indented lines after it, up to the next header "
           "or FUNCTION line, are the body of the function. A typed form takes the line up to its last closing "
           "parenthesis; no blank may stand between the name and its parenthesis.\n";
    // The entries appear in the order given here, not in that of the marker table.
    marker_entries(out, {Marker::void_function, Marker::typed_function, Marker::void_declaration,
                         Marker::typed_declaration});

    out += ".SH EMBEDDED CODE\nIn the declaration sections, C++ comes in lines of their own, interleaved with "
           "the declarations; it runs in the constructor of the class being declared, in template order. A marker "
           "stands first on its line, after any blanks and tabs; the openers and closers of a calculation block "
           "stand after exactly one blank or tab, and the lines of the block are indented by two or more.\n";
    marker_entries(out, {Marker::user_code, Marker::pad_member, Marker::code_line, Marker::copied_member});
    // Each spelling of an opener or closer has a row and so an entry of its own.
    marker_entries(out, {Marker::local_calculations, Marker::local_calcs, Marker::loc_calculations,
                         Marker::loc_calcs, Marker::end_calcs, Marker::end_calculations});

    out += ".SH \"WITH \\-relaxed\"\nThe forms above are the language's own. With\n.B \\-relaxed\n"
           "(see\n.BR tplc (1))\nthe translator also accepts the forms that many templates in use "
           "are written in, and translates each as the language's own form; a template that "
           "translates without the option translates to the same bytes with it.\n";
    // Each form becomes a bullet item, \(bu being the bullet and 2 the indent of its text.
    for (const sections::RelaxedFormRow& row : sections::relaxed_form_rows)
        out += ".IP \\(bu 2\n" + roff(sentence(row.accepts)) + ".\n";
    // .PP ends the indent of the bullet items, so this text stands at the normal margin again.
    out += ".PP\nWithout the option, a refusal of one of these forms under\n.B \\-gnu_errors\n"
           "ends with a note that\n.B \\-relaxed\naccepts it.\n";

    out += ".SH COMMENTS\nA comment runs from\n.B //\nto the end of its line and is dropped. In the code "
           "sections and blocks an indented line is C++, so a comment on it is copied with the line; a comment "
           "line there starts in the first column. In a setting line of " + header(Section::runtime) +
           " the comment is part of the list.\n";

    // The example takes the first keyword of each table and gives it a bare name, so both tables
    // need at least one row, and a new first row must allow a name alone. The code line is
    // indented because a line from the first column would not be read as C++.
    out += ".SH EXAMPLE\n.EX\n" + roff(header_of(Section::data)) + "\n  " + roff(data_keywords()[0].keyword) +
           " n\n" + roff(header_of(Section::parameter)) + "\n  " + roff(parameter_keywords()[0].keyword) + " a\n  " +
           roff(objective_function_keyword()) + " f\n" + roff(header_of(Section::procedure)) +
           "\n  f=square(a\\-n);\n.EE\n";
    out += ".SH SEE ALSO\n.BR tplc (1)\n";
    return out;
}

}  // namespace editors
