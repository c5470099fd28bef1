/*
 * Checks the fixes that translator messages carry, and the formatter, by running the translator
 * again on changed text and comparing the results. Edits are spliced into a template by line and
 * column, and the mistakes reported before and after are compared as multisets. Fix-it lines in
 * error output are parsed back into the same fix structure, so they can be applied in the same
 * way. Failed expectations are recorded without stopping the test, so the functions run on and
 * still return their result.
 */
#include "tests/e2e/fixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>

namespace e2e {
namespace {

// The byte offset of a line and column (both 1-based) in the template.
size_t offset_of(const std::string& tpl, long long line, long long column) {
    size_t at = 0;
    for (long long l = 1; l < line; ++l) {
        at = tpl.find('\n', at);
        if (at == std::string::npos) return tpl.size();
        ++at;
    }
    return std::min(tpl.size(), at + static_cast<size_t>(column - 1));
}

// What a message is about: its identity, explanation and line.
using Mistake = std::tuple<std::string, std::string, long long>;

// The column is left out, so a mistake that an edit merely shifts along its line still compares
// equal.
Mistake mistake_of(const tplc::Message& m) { return {m.identity, m.explanation, m.line}; }

// A multiset keeps repeats: the same mistake reported twice on a line counts as two. Notes are not
// counted.
std::multiset<Mistake> mistakes(const std::vector<tplc::Message>& messages) {
    std::multiset<Mistake> found;
    for (const tplc::Message& m : messages)
        if (m.severity != tplc::Severity::note) found.insert(mistake_of(m));
    return found;
}

tplc::Result translated(const std::string& tpl) {
    tplc::Request request;
    request.base = "m";
    request.text = tpl;
    request.options.all_errors = true;
    request.outputs = tplc::Outputs::none;
    request.keep_messages = true;
    return tplc::translate(request);
}

// The text of a fix-it line between quotes, its escapes undone.
std::string unescaped(const std::string& quoted) {
    std::string out;
    for (size_t i = 0; i < quoted.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (quoted[i] != '\\' || i + 1 == quoted.size()) {
            out.push_back(quoted[i]);
            continue;
        }
        char c = quoted[++i];
        if (c == 'n') out.push_back('\n');
        else if (c == 't') out.push_back('\t');
        else if (c >= '0' && c <= '7') {
            // An octal escape is read as three digits, one byte each time: \303 gives byte 195.
            // The loop's own increment steps over the third digit.
            out.push_back(static_cast<char>(std::stoi(quoted.substr(i, 3), nullptr, 8)));
            i += 2;
        } else out.push_back(c);
    }
    return out;
}

}  // namespace

std::string applied(const std::string& tpl, std::vector<tplc::Fix> fixes) {
    // Edits run from the last position to the first. Each one moves only the text behind it, so
    // the positions of those still to come, given for the unedited template, stay valid.
    std::sort(fixes.begin(), fixes.end(), [](const tplc::Fix& a, const tplc::Fix& b) {
        return std::tie(a.line, a.column) > std::tie(b.line, b.column);
    });
    std::string out = tpl;
    for (const tplc::Fix& fix : fixes) {
        size_t from = offset_of(out, fix.line, fix.column);
        // The end position is exclusive; a fix that ends where it starts is a pure insertion.
        size_t to = offset_of(out, fix.end_line, fix.end_column);
        out.replace(from, to - from, fix.text);
    }
    return out;
}

// Consecutive fix-it lines form one group, the edits of a single fix; any other line closes the
// group.
std::vector<std::vector<tplc::Fix>> parse_fixits(const std::string& err, const std::string& file) {
    std::vector<std::vector<tplc::Fix>> fixes;
    bool in_fix = false;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("fix-it:", 0) != 0) {
            in_fix = false;
            continue;
        }
        // fix-it:"FILE":{L:C-L:C}:"TEXT"
        size_t name_end = line.find("\":{");
        EXPECT_NE(name_end, std::string::npos) << line;
        if (name_end == std::string::npos) continue;
        // The prefix with its opening quote is 8 characters long, so the file name starts at index
        // 8.
        EXPECT_EQ(unescaped(line.substr(8, name_end - 8)), file);
        tplc::Fix fix;
        char dash = 0, colon = 0, colon2 = 0, close = 0;
        std::istringstream range(line.substr(name_end + 3));
        range >> fix.line >> colon >> fix.column >> dash >> fix.end_line >> colon2 >> fix.end_column >> close;
        EXPECT_TRUE(range && colon == ':' && dash == '-' && colon2 == ':' && close == '}') << line;
        size_t text_at = line.find("}:\"", name_end);
        EXPECT_EQ(line.back(), '"') << line;
        // The 4 taken off are the three characters before the text and its closing quote.
        fix.text = unescaped(line.substr(text_at + 3, line.size() - text_at - 4));
        if (!in_fix) fixes.emplace_back();
        fixes.back().push_back(fix);
        in_fix = true;
    }
    return fixes;
}

// Returns how many messages had fixes, so a caller can tell a template that offered none from one
// whose fixes were tried.
size_t expect_fixes_mend(const std::string& tpl) {
    tplc::Result before = translated(tpl);
    std::multiset<Mistake> found = mistakes(before.messages);
    size_t checked = 0;
    for (const tplc::Message& m : before.messages) {
        if (m.fixes.empty()) continue;
        ++checked;
        // Each message's fixes are applied alone to the original template, never on top of another
        // message's.
        std::string fixed = applied(tpl, m.fixes);
        SCOPED_TRACE("the fix of " + m.identity + " " + m.explanation + " in line " + std::to_string(m.line) +
                     ", giving:\n" + fixed);
        EXPECT_NE(fixed, tpl);
        std::multiset<Mistake> left = found;
        // Erasing through an iterator removes one copy only, so an identical second mistake may
        // still remain after the fix.
        left.erase(left.find(mistake_of(m)));
        // A mistake later on the fixed line, after the fixed text, was there
        // before: the scan reads no further than the first error of a line.
        long long fixed_end = 0;
        // A fix at column 5 with the text "abc" ends at column 8, and mistakes from there on are
        // exempt. With no fix on the message's own line this stays 0 and nothing is exempt.
        for (const tplc::Fix& f : m.fixes)
            if (f.line == m.line) fixed_end = std::max(fixed_end, f.column + static_cast<long long>(f.text.size()));
        std::vector<tplc::Message> after_messages = translated(fixed).messages;
        std::multiset<Mistake> after = mistakes(after_messages);
        for (const tplc::Message& a : after_messages) {
            if (a.severity == tplc::Severity::note || (a.line == m.line && a.column >= fixed_end && fixed_end > 0))
                continue;
            // Other mistakes may vanish with the fix, but none may appear or grow in number. As
            // the line is part of the comparison, a fix that adds or removes lines makes later
            // mistakes look new.
            EXPECT_TRUE(left.count(mistake_of(a)) >= after.count(mistake_of(a)))
                << "after the fix: " << a.identity << " " << a.explanation << " in line " << a.line;
        }
    }
    return checked;
}

std::string expect_formatting_keeps_translation(const std::string& tpl) {
    tplc::Request request;
    request.base = "m";
    request.text = tpl;
    std::string formatted = tplc::format(request).text;
    // The line count must not change, as messages name lines of the template.
    EXPECT_EQ(std::count(formatted.begin(), formatted.end(), '\n'), std::count(tpl.begin(), tpl.end(), '\n'));
    request.text = formatted;
    EXPECT_EQ(tplc::format(request).text, formatted) << "formatting twice";
    // Both settings are tried, each with the original and the formatted text under equal options,
    // so a difference can only come from the formatting.
    for (bool lines : {false, true}) {
        auto translated_with = [&](const std::string& text) {
            tplc::Request r;
            r.base = "m";
            r.text = text;
            r.outputs = tplc::Outputs::memory;
            r.options.lines = lines;
            return tplc::translate(r);
        };
        tplc::Result before = translated_with(tpl), after = translated_with(formatted);
        SCOPED_TRACE(std::string(lines ? "with -lines" : "without -lines") + ", formatted:\n" + formatted);
        EXPECT_EQ(after.status, before.status);
        EXPECT_EQ(after.outputs.cpp, before.outputs.cpp);
        EXPECT_EQ(after.outputs.htp, before.outputs.htp);
        EXPECT_EQ(after.outputs.def, before.outputs.def);
        std::vector<std::string> plain_before, plain_after;
        for (const tplc::Message& m : before.messages) plain_before.push_back(m.plain);
        for (const tplc::Message& m : after.messages) plain_after.push_back(m.plain);
        // Compared as vectors, so the order of the messages and their notes must match too.
        EXPECT_EQ(plain_after, plain_before);
    }
    return formatted;
}

}  // namespace e2e
