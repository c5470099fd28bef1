// Diagnostics: where a message's record lands in the client's ranges, and
// the publishing on open, change, save and close.
#include "lsp/features.h"
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

using namespace lsp_test;

json pos(int line, int character) { return {{"line", line}, {"character", character}}; }
json range(int l1, int c1, int l2, int c2) { return {{"start", pos(l1, c1)}, {"end", pos(l2, c2)}}; }

// Builds a record as the translator gives it: line and column count from 1, with 0 for none, and
// the column and length are in bytes. The two texts differ so that a test can tell which of them
// was sent.
tplc::Message message(long long line, long long column, std::size_t length, tplc::Severity severity = tplc::Severity::error) {
    tplc::Message m;
    // The identity is what the client receives as the diagnostic's "code".
    m.identity = "some_identity";
    m.severity = severity;
    m.line = line;
    m.column = column;
    m.length = length;
    m.text = "the text";
    m.plain = "the plain text";
    return m;
}

// The second line shows why the encoding matters. Before "word" stand 2 + 4 + 1 bytes, so its byte
// column is 8 counted from 1. In UTF-16 the same text is 1 + 2 + 1 units, which gives characters 4
// to 8, while in UTF-8 it gives 7 to 11.
TEST(Diagnostics, RangesOfMessageRecords) {
    // Line 2 has a two-byte and a four-byte character before its word.
    lsp::Document document("file:///m.tpl", 3, "first line\n\xc3\xa9\xf0\x9d\x84\x9e word\r\nlast");
    struct Case {
        const char* what;
        tplc::Message m;
        json range;
        lsp::Encoding encoding = lsp::Encoding::utf16;
    };
    const Case cases[] = {
        {"a word", message(1, 7, 4), range(0, 6, 0, 10)},
        {"after text beyond ASCII, in UTF-16", message(2, 8, 4), range(1, 4, 1, 8)},
        {"after text beyond ASCII, in UTF-8", message(2, 8, 4), range(1, 7, 1, 11), lsp::Encoding::utf8},
        {"no line: the first line", message(0, 0, 0), range(0, 0, 0, 10)},
        {"a line and no column: the line", message(3, 0, 0), range(2, 0, 2, 4)},
        {"a word of no length: one byte", message(1, 3, 0), range(0, 2, 0, 3)},
        {"a word past the line's end: cut there", message(3, 3, 10), range(2, 2, 2, 4)},
        {"a column past the line's end: the end", message(3, 9, 1), range(2, 4, 2, 4)},
        {"a line past the text: the last line", message(7, 1, 2), range(2, 0, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tplc::Result r;
        r.messages.push_back(c.m);
        // The result is set by hand and no translation runs, so the text need not be a template.
        // It replaces the previous case's result, which is why one document can serve all cases.
        document.set_analysis(r);
        json params = lsp::diagnostics_of(document, c.encoding);
        // Fatal, so that the element read next is known to exist.
        ASSERT_EQ(params["diagnostics"].size(), 1u);
        EXPECT_EQ(params["diagnostics"][0]["range"], c.range);
    }
}

TEST(Diagnostics, SeverityCodeTextAndNotes) {
    lsp::Document document("file:///m.tpl", 3, "a line\n");
    tplc::Result r;
    r.messages.push_back(message(1, 3, 4, tplc::Severity::warning));
    r.messages.back().notes = {"a hint", "another"};
    r.messages.push_back(message(0, 0, 0));
    r.messages.back().text.clear();  // no sentence of its own: the plain text
    document.set_analysis(r);
    // A note has no place of its own; each one is sent with the range of the message that it
    // belongs to.
    const json place = {{"uri", "file:///m.tpl"}, {"range", range(0, 2, 0, 6)}};
    // The second diagnostic has no "relatedInformation" at all, as its message has no notes. The
    // whole object is compared, so an empty list there would fail the test, as would any other
    // extra member.
    json expected = {{"uri", "file:///m.tpl"},
                     {"version", 3},
                     {"diagnostics",
                      {{{"range", range(0, 2, 0, 6)},
                        {"severity", 2},
                        {"code", "some_identity"},
                        {"source", "tplc"},
                        {"message", "the text"},
                        {"relatedInformation",
                         {{{"location", place}, {"message", "a hint"}}, {{"location", place}, {"message", "another"}}}}},
                       {{"range", range(0, 0, 0, 6)},
                        {"severity", 1},
                        {"code", "some_identity"},
                        {"source", "tplc"},
                        {"message", "the plain text"}}}}};
    EXPECT_EQ(lsp::diagnostics_of(document, lsp::Encoding::utf16), expected);
}

// A template with three mistakes, mended by changes; the translation of
// each version is published with that version.
const std::string broken =
    "DATA_SECTION\n"
    "  init_int n\n"
    "  init_vectr obs(1,n)\n"
    "PARAMETER_SECTION\n"
    "  init_number a\n"
    "  objective_function_value f\n"
    "PROCEDURE_SECTION\n"
    "  f = a * a;\n";

// The notification for an open document, which names the version that was translated. The one sent
// on close has no version, so the test of closing writes it out instead.
json published(int version, const json& diagnostics) {
    return {{"jsonrpc", "2.0"},
            {"method", "textDocument/publishDiagnostics"},
            {"params", {{"uri", uri("m.tpl")}, {"version", version}, {"diagnostics", diagnostics}}}};
}

// The record of an unrecognised word or line, which is always an error, severity 1, in these
// tests.
json unrecognised(const json& where, const std::string& text) {
    return {{"range", where}, {"severity", 1}, {"code", "unrecognised"}, {"source", "tplc"}, {"message", text}};
}

TEST(Diagnostics, PublishedOnOpenChangeSaveAndClose) {
    const json id = {{"uri", uri("m.tpl")}};
    // The version given here is the one that the publication after the change must carry.
    auto change = [&](int version, const json& changes) {
        return notification("textDocument/didChange",
                            {{"textDocument", {{"uri", uri("m.tpl")}, {"version", version}}}, {"contentChanges", changes}});
    };
    // The keyword mended in place; then a whole text with a code line
    // that does not start with its blank.
    const json mend = {{{"range", range(2, 2, 2, 12)}, {"text", "init_vector"}}};
    // Made from the broken text and not from the mended one: the change that sends it has no
    // range, so it replaces whatever the buffer holds.
    std::string unindented = broken;
    unindented.replace(unindented.find("init_vectr"), 10, "init_vector");
    // Removes the two blanks before the f, which puts the code line in the first column.
    unindented.replace(unindented.find("  f = a"), 2, "");
    // The messages are handled in this order, so each publication reflects the buffer as it is at
    // that point: broken, mended, mended again on save, unindented, closed.
    Transcript t = run(start() + open("m.tpl", broken) + change(2, mend) + notification("textDocument/didSave", {{"textDocument", id}}) +
                       change(3, {{{"text", unindented}}}) + notification("textDocument/didClose", {{"textDocument", id}}) +
                       finish());
    // "init_vectr" follows two blanks and has ten letters, hence characters 2 to 12. The change
    // that mends it uses the same range.
    const json keyword = unrecognised(range(2, 2, 2, 12), "unknown word 'init_vectr' in DATA_SECTION; did you mean 'init_vector'?");
    // The range covers only the f, the word that the message quotes, not the whole line.
    const json code_line = unrecognised(range(7, 0, 7, 1),
                                        "the code line 'f' in PROCEDURE_SECTION does not start with a blank; code lines "
                                        "there start with a blank or a tab: indent the line");
    // The save publishes version 2 again, since it changes no text. The close sends an empty list
    // without a version, which clears the diagnostics that the client still shows.
    const std::vector<json> expected = {
        published(1, json::array({keyword})),
        published(2, json::array()),
        published(2, json::array()),  // the save: the buffer as it is
        published(3, json::array({code_line})),
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", {{"uri", uri("m.tpl")}, {"diagnostics", json::array()}}}},
    };
    EXPECT_EQ(json(notifications(t, "textDocument/publishDiagnostics")), json(expected));
    // 0 is the status for an exit that follows a shutdown.
    EXPECT_EQ(t.status, 0);
}

// Both sections that the template lacks are named, each on the first line.
TEST(Diagnostics, AMessageWithNoLineStandsOnTheFirstLine) {
    // With no PARAMETER_SECTION and no PROCEDURE_SECTION, both mistakes are about something
    // absent, so there is no line to point at. The range falls back to the first line, the 12
    // characters of DATA_SECTION.
    Transcript t = run(start() + open("m.tpl", "DATA_SECTION\n  init_int n\n") + finish());
    // Both messages come in a single publication, because each one replaces the list that the
    // client had before.
    const json expected = json::array({published(1, json::array({{{"range", range(0, 0, 0, 12)},
                                           {"severity", 1},
                                           {"code", "eof_without_parameter"},
                                           {"source", "tplc"},
                                           {"message", "the template has no PARAMETER_SECTION; add one after DATA_SECTION, "
                                                       "declaring an objective_function_value"}},
                                          {{"range", range(0, 0, 0, 12)},
                                           {"severity", 1},
                                           {"code", "eof_without_procedure"},
                                           {"source", "tplc"},
                                           {"message", "the template has no PROCEDURE_SECTION; add one after PARAMETER_SECTION, "
                                                       "assigning the objective function"}}}))});
    EXPECT_EQ(json(notifications(t, "textDocument/publishDiagnostics")), expected);
}

TEST(Diagnostics, ABadChangeIsLoggedAndTheRestApplied) {
    const json changes = {{{"range", range(9, 0, 9, 1)}, {"text", "x"}}, {{"range", range(2, 2, 2, 12)}, {"text", "init_vector"}}};
    Transcript t = run(start() + open("m.tpl", broken) +
                       notification("textDocument/didChange",
                                    {{"textDocument", {{"uri", uri("m.tpl")}, {"version", 2}}}, {"contentChanges", changes}}) +
                       notification("textDocument/didChange", {{"textDocument", {{"uri", uri("other.tpl")}, {"version", 2}}},
                                                               {"contentChanges", json::array()}}) +
                       finish());
    std::vector<json> published_now = notifications(t, "textDocument/publishDiagnostics");
    // One publication for the open and one for the change. The message about the document that is
    // not open publishes nothing.
    ASSERT_EQ(published_now.size(), 2u);
    EXPECT_EQ(published_now[1], published(2, json::array()));
    const std::vector<json> logged = notifications(t, "window/logMessage");
    // A notification gets no reply, so a log message is the only way in which the client hears of
    // either problem.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]["params"],
              json({{"type", 1}, {"message", "textDocument/didChange: a content change's range is outside the document"}}));
    EXPECT_EQ(logged[1]["params"],
              json({{"type", 1}, {"message", "textDocument/didChange: the document 'file:///models/other.tpl' is not open"}}));
}

// A message's changes apply together, and the problem logged is that of
// the last change that had one; a change that cannot be read ends the
// message there, with the changes before it applied but not yet published.
TEST(Diagnostics, TheProblemOfTheLastBadChangeIsLogged) {
    const json mend = {{"range", range(2, 2, 2, 12)}, {"text", "init_vector"}};
    const json outside = {{"range", range(9, 0, 9, 1)}, {"text", "x"}};
    // An object with a range but without "text", so it cannot be read as a change.
    const json untyped = {{"range", range(0, 0, 0, 0)}};
    const json shorter = {{"text", "DATA_SECTION\n  init_int n\nPARAMETER_SECTION\n  objective_function_value f\n"
                                    "PROCEDURE_SECTION\n  f=0;\n"}};
    struct Case {
        json changes;
        std::string logged;
        std::vector<int> versions_published;
        std::vector<int> headers;  // the lines of the section headers after the change
    };
    // The first two cases hold the same bad changes in opposite order, and the later one is logged
    // each time. In the third the message ends at the change without a text, so the bad range
    // after it is never reached and its problem is not the one logged.
    const Case cases[] = {
        {{outside, 5, mend}, "a content change is not an object", {1, 2, 3}, {0, 3, 6}},
        {{5, outside, mend}, "a content change's range is outside the document", {1, 2, 3}, {0, 3, 6}},
        // The changes before one that cannot be read apply, and are
        // analysed and published: a shorter text is not read by the
        // outline of the text before it.
        {{mend, untyped, outside}, "'text' is missing", {1, 2, 3}, {0, 3, 6}},
        {{shorter, untyped}, "'text' is missing", {1, 2, 3}, {0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        auto change = [&](int version, const json& changes) {
            return notification("textDocument/didChange", {{"textDocument", {{"uri", uri("m.tpl")}, {"version", version}}},
                                                           {"contentChanges", changes}});
        };
        // Asked between the two changes, so the answer shows the outline as the first one left it.
        const std::string symbols = request(7, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri("m.tpl")}}}});
        // The last change is empty: it alters no text but publishes once more, as version 3, which
        // shows the diagnostics of the buffer that the bad message left.
        Transcript t = run(start() + open("m.tpl", broken) + change(2, c.changes) + symbols + change(3, json::array()) +
                           finish());
        // The outline after the change is that of its text.
        const json outline = response(t, 7);
        // Fatal, because a const json must not be indexed by a key that it lacks.
        ASSERT_TRUE(outline.contains("result")) << outline;
        std::vector<int> headers;
        // The template declares nothing above its first section, so each symbol at the top level
        // is a section, and its selection range starts on the header's line.
        for (const json& symbol : outline["result"]) headers.push_back(symbol["selectionRange"]["start"]["line"]);
        EXPECT_EQ(headers, c.headers) << outline;
        const std::vector<json> logged = notifications(t, "window/logMessage");
        // One log message for the whole changed message, even where two of its changes are bad.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0]["params"]["message"], "textDocument/didChange: " + c.logged);
        std::vector<json> published_now = notifications(t, "textDocument/publishDiagnostics");
        std::vector<int> versions;
        for (const json& p : published_now) versions.push_back(p["params"]["version"]);
        // Version 2 is expected in each case, also where the message broke off at a change that
        // could not be read.
        EXPECT_EQ(versions, c.versions_published);
        // The keyword was mended in every case.
        EXPECT_EQ(published_now.back(), published(3, json::array()));
    }
}

}  // namespace

// The server started with -relaxed translates as tplc -relaxed does: a
// calculation block opened in the first column is no mistake there, and
// is one (with the note) without it.
TEST(Diagnostics, TheTranslatorsOptionsOfTheServer) {
    // LOCAL_CALCS stands in the first column on purpose, while END_CALCS keeps its blank, so there
    // is one thing for the option to decide.
    const std::string tpl = "DATA_SECTION\n  init_int n\nLOCAL_CALCS\n  n=1;\n END_CALCS\nPARAMETER_SECTION\n"
                            "  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n";
    tplc::Options relaxed;
    relaxed.relaxed = true;
    // The options go to the server when it is made, not in a message, so the client's side of the
    // session is the same in both runs.
    Transcript with = run(start() + open("m.tpl", tpl) + finish(), relaxed);
    EXPECT_EQ(json(notifications(with, "textDocument/publishDiagnostics")),
              json::array({published(1, json::array())}));
    Transcript without = run(start() + open("m.tpl", tpl) + finish());
    std::vector<json> published_without = notifications(without, "textDocument/publishDiagnostics");
    // Fatal, as the next lines index the first publication.
    ASSERT_EQ(published_without.size(), 1u);
    const json& diagnostics = published_without[0]["params"]["diagnostics"];
    ASSERT_EQ(diagnostics.size(), 1u);
    // The 11 letters of LOCAL_CALCS on the third line, index 2.
    EXPECT_EQ(diagnostics[0]["range"], range(2, 0, 2, 11));
    // Only this part of the sentence is looked for, so the rest of its wording can change without
    // failing the test.
    EXPECT_NE(diagnostics[0]["message"].get<std::string>().find("'LOCAL_CALCS' stands in the first column"),
              std::string::npos);
}
