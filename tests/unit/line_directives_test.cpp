// The join's rewriting of placeholder directives, and the lexer state that
// holds directives back inside block comments and raw strings.
#include "base/line_directives.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

std::string placeholder(long long local) {
    std::string text = "#line " + std::to_string(local);
    text.push_back('\0');
    text.push_back('\n');
    return text;
}

// Rewrites the bytes through a file and returns what was appended.
std::string resolved(const std::string& bytes, long long offset) {
    char in_name[] = "/tmp/tplc-unit-in-XXXXXX";
    char out_name[] = "/tmp/tplc-unit-out-XXXXXX";
    int in = mkstemp(in_name);
    int out = mkstemp(out_name);
    EXPECT_EQ(write(in, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(in);
    EXPECT_TRUE(base::lines::append_resolving(out, in_name, offset, "m\\\\x.cpp"));
    close(out);
    std::ifstream result(out_name, std::ios::binary);
    std::stringstream text;
    text << result.rdbuf();
    unlink(in_name);
    unlink(out_name);
    return text.str();
}

TEST(LineDirectives, PlaceholdersRewrittenWhereverTheReadsSplitThem) {
    // Lines of every length up to past the placeholder's, so that the
    // placeholders fall at every place of the 256 KB reads; one line is
    // longer than a read.
    std::mt19937 random(7);
    std::string bytes, expected;
    long long line = 1;
    while (bytes.size() < (size_t{3} << 20)) {
        if (random() % 3 == 0) {
            bytes += placeholder(line + 1);
            expected += "#line " + std::to_string(line + 1 + 1000) + " \"m\\\\x.cpp\"\n";
        } else {
            size_t length = line == 5000 ? (size_t{300} << 10) : random() % 40;
            std::string text(length, 'a' + static_cast<char>(line % 26));
            bytes += text + "\n";
            expected += text + "\n";
        }
        ++line;
    }
    bytes += placeholder(line + 1);  // the last line of the stream
    expected += "#line " + std::to_string(line + 1 + 1000) + " \"m\\\\x.cpp\"\n";
    EXPECT_TRUE(resolved(bytes, 1000) == expected);
    EXPECT_EQ(resolved("", 5), "");
    EXPECT_EQ(resolved("no newline at the end", 5), "no newline at the end");
}

TEST(LineDirectives, LexerKnowsWhatStaysOpenAcrossLines) {
    struct Row {
        const char* text;
        bool open;
    };
    const Row rows[] = {
        {"  /* a block comment\n", true},
        {"  /* closed */ x;\n", false},
        {"  s = R\"x(raw text\n", true},
        {"  s = R\"x(raw )\" text\n", true},
        {"  s = R\"x(raw )x\";\n", false},
        {"  s = u8R\"(raw\n", true},
        {"  s = FOOR\"(not raw\";\n", false},
        {"  // R\"( in a comment\n", false},
        {"  // a comment \\\n  /* continued, so no comment opens\n", false},
        {"  c = '\"'; s = \"R\\\"(\";\n", false},
        {"  n = 1'000; s = R\"(x\n", true},
        {"  t = \"/*\";\n", false},
    };
    for (const Row& row : rows) {
        base::CodeLexer lexer;
        lexer.feed(row.text);
        EXPECT_EQ(lexer.open(), row.open) << row.text;
    }
    // The state carries from one piece to the next.
    base::CodeLexer lexer;
    lexer.feed("  /* open\n");
    lexer.feed("  still */");
    EXPECT_FALSE(lexer.open());
}

// An allocation line, lexed as one text, leaves the lexer where its pieces
// lexed one by one leave it: from every state a line can start in, for
// names and bounds that open, close or almost open a comment. A probe line
// after it shows that the states agree beyond open().
TEST(LineDirectives, AllocationLineLexedWholeEndsAsItsPieces) {
    const char* starts[] = {"", "  /* open\n", "  s = R\"(raw\n", "  s = R\"ab(raw )a\n", "  // c \\\n"};
    const char* names[] = {"x", "R", "u8R", "a->b"};
    const char* bounds[] = {"1,n", "1,n/*2", "2*/n,3", "n/*2*/3,4", "1,n/", "1,n*", "*1,2"};
    const char* probe = "  */ )\" )ab\" x = R\"(y\n";
    for (const char* start : starts)
        for (const char* name : names)
            for (const char* b : bounds) {
                std::string n = name;
                const std::vector<std::vector<std::string>> lines = {
                    {"  ", n, ".allocate(", b, ",\"", n, "\");\n"},
                    {"  ", n, ".allocate(ad_dll.", n, ",", b, ",\"", n, "\");\n"},
                    {"  ", n, ".allocate(", b, ");\n"},
                };
                for (const std::vector<std::string>& pieces : lines) {
                    base::CodeLexer by_piece, whole;
                    by_piece.feed(start), whole.feed(start);
                    std::string joined;
                    for (const std::string& piece : pieces) by_piece.feed(piece), joined += piece;
                    whole.feed(joined);
                    EXPECT_EQ(whole.open(), by_piece.open()) << start << joined;
                    by_piece.feed(probe), whole.feed(probe);
                    EXPECT_EQ(whole.open(), by_piece.open()) << start << joined << probe;
                }
            }
}

// A copied line and its line end, lexed as one text, leave the lexer where
// the two lexed one by one leave it: from every state a line can start in,
// for lines that open, close or continue a comment or literal, and that end
// in a backslash. A probe line after it shows that the states agree beyond
// open().
TEST(LineDirectives, CodeLineLexedWithItsLineEndEndsAsItsPieces) {
    const char* starts[] = {"", "  /* open\n", "  s = R\"(raw\n", "  // c \\\n", "  s = \"a\\\n", "  x = y /"};
    const char* texts[] = {"",
                           "  x = 1;",
                           "  x = R",
                           "  f(1) /* open",
                           "  done */ x;",
                           "  s = R\"(raw",
                           "  )\" y;",
                           "  // a comment \\",
                           "  // a comment",
                           "  s = \"unclosed",
                           "  s = \"unclosed \\",
                           "  c = '\\",
                           "  n = 1'000; m = 2;",
                           "  x = a \\",
                           "  t = \"/*\";",
                           "  ab/"};
    const char* probe = "  */ )\" \" x = R\"(y\n";
    for (const char* start : starts)
        for (const char* text : texts) {
            base::CodeLexer by_piece, line;
            by_piece.feed(start), line.feed(start);
            by_piece.feed(text), by_piece.feed("\n");
            line.feed_line(std::string(text) + "\n");
            EXPECT_EQ(line.open(), by_piece.open()) << start << text;
            by_piece.feed(probe), line.feed(probe);
            EXPECT_EQ(line.open(), by_piece.open()) << start << text << probe;
        }
}

// Backslash and quote escaped; every control byte as three octal digits,
// so that no line end (a carriage return is one for the compiler) stands
// in the directive; other bytes as they are.
TEST(LineDirectives, FileNamesEscapedForTheStringLiteral) {
    EXPECT_EQ(base::lines::escaped("a\\b\"c\nd.tpl"), "a\\\\b\\\"c\\012d.tpl");
    EXPECT_EQ(base::lines::escaped("src\rdir/m1\x7f\x01.tpl"), "src\\015dir/m1\\177\\001.tpl");
    EXPECT_EQ(base::lines::escaped("m\xc3\xa4.tpl"), "m\xc3\xa4.tpl");
    EXPECT_EQ(base::lines::escaped("m.tpl"), "m.tpl");
}

}  // namespace

namespace {

// Only a whole placeholder line ("#line " digits NUL newline) is
// rewritten; any other NUL byte, also one on a line that starts like a
// directive, is copied as it is.
TEST(LineDirectives, OnlyWholePlaceholdersAreRewritten) {
    const std::string nul("\0", 1);
    const std::string bytes = "a" + nul + "\n#line 3" + nul + "\n#line x" + nul + "\n#line 4" + nul + "y\n" + nul +
                              "\n#line 5 " + nul + "\n";
    std::string out;
    base::lines::append_resolving(out, bytes, 10, "m.cpp");
    EXPECT_EQ(out, "a" + nul + "\n#line 13 \"m.cpp\"\n#line x" + nul + "\n#line 4" + nul + "y\n" + nul +
                       "\n#line 5 " + nul + "\n");
}

}  // namespace

namespace {

// The stream's count of newlines, taken after writes of every length from
// 0 to 70 bytes (the counts of short ranges read blocks overlapping), with
// newlines at every place in them.
TEST(LineDirectives, StreamCountsTheNewlinesWrittenInPiecesOfEveryLength) {
    std::mt19937 random(7);
    base::Stream stream(-1, true);
    std::string names = "m.tpl";
    stream.track_lines(std::make_unique<base::LineMap>("m.cpp", &names));
    long long expected = 0;
    for (int round = 0; round < 3; ++round)
        for (size_t size = 0; size <= 70; ++size) {
            std::string piece(size, 'x');
            for (char& c : piece)
                if (random() % 4 == 0) c = '\n', ++expected;
            stream.write(piece.data(), piece.size());
            ASSERT_EQ(stream.newlines(), expected) << "after a piece of " << size << " bytes";
        }
}

}  // namespace
