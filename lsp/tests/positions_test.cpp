#include "lsp/positions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using lsp::Encoding;

TEST(Positions, LinesEndAtNewlineWithoutCarriageReturn) {
    const std::string text = "a\r\nbc\n\nlast";
    lsp::LineIndex index(text);
    ASSERT_EQ(index.line_count(), 4u);
    EXPECT_EQ(index.line(text, 0), "a");
    EXPECT_EQ(index.line(text, 1), "bc");
    EXPECT_EQ(index.line(text, 2), "");
    EXPECT_EQ(index.line(text, 3), "last");
    EXPECT_EQ(lsp::LineIndex(std::string("x\n")).line_count(), 2u);
}

TEST(Positions, TheClientsLinesEndAlsoAtALoneCarriageReturn) {
    const std::string text = "a\rb\r\nc\n\rd\r";
    lsp::LineIndex client(text, lsp::LineEnds::any);
    ASSERT_EQ(client.line_count(), 6u);
    const char* lines[] = {"a", "b", "c", "", "d", ""};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(client.line(text, i), lines[i]) << i;
    EXPECT_EQ(client.line_of(2), 1u);
    EXPECT_EQ(client.line_of(3), 1u);  // the carriage return of "\r\n" ends line 1
    EXPECT_EQ(client.line_of(text.size()), 5u);
    lsp::LineIndex translator(text);
    ASSERT_EQ(translator.line_count(), 3u);
    EXPECT_EQ(translator.line(text, 0), "a\rb");
    EXPECT_EQ(translator.line(text, 2), "\rd");  // a carriage return at the very end is dropped as before a newline
}

// An edit finds the lines again around the change only: after every edit
// the lines are those of the whole text counted afresh, also where the
// edit joins or splits a carriage return and newline pair.
TEST(Positions, LinesAfterAnEditAreThoseOfTheNewText) {
    std::string text = "a\r\nb\rc\n";
    lsp::LineIndex index(text, lsp::LineEnds::any);
    unsigned seed = 12345;
    auto next = [&](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    const char bytes[] = {'\r', '\n', 'x', '\r', '\n'};
    for (int step = 0; step < 2000; ++step) {
        std::size_t from = next(static_cast<unsigned>(text.size()) + 1);
        std::size_t to = std::min(text.size(), from + next(4));
        std::string inserted;
        for (unsigned k = next(4); k > 0; --k) inserted += bytes[next(sizeof bytes)];
        text.replace(from, to - from, inserted);
        index.replaced(text, from, to, inserted.size());
        lsp::LineIndex fresh(text, lsp::LineEnds::any);
        ASSERT_EQ(index.line_count(), fresh.line_count()) << "step " << step;
        for (std::size_t i = 0; i < fresh.line_count(); ++i) ASSERT_EQ(index.line_start(i), fresh.line_start(i)) << step;
        if (text.size() > 40) text.erase(0, 20), index = lsp::LineIndex(text, lsp::LineEnds::any);
    }
}

// Byte columns and UTF-16 columns of lines with text beyond ASCII:
// e with acute (2 bytes, 1 unit), the euro sign (3 bytes, 1 unit), a
// musical sign outside the basic plane (4 bytes, 2 units), and bytes that
// are no UTF-8 (1 byte, 1 unit each).
TEST(Positions, ByteColumnsToUtf16AndBack) {
    struct Case {
        std::string line;
        std::size_t byte;
        long long units;
    };
    const Case cases[] = {
        {"abc", 2, 2},
        {"\xc3\xa9x", 2, 1},
        {"\xc3\xa9x", 3, 2},
        {"\xe2\x82\xac=1", 3, 1},
        {"\xf0\x9d\x84\x9e y", 4, 2},
        {"\xf0\x9d\x84\x9e y", 6, 4},
        {"\xff\xfe z", 3, 3},
        {"\xe2\x82 z", 2, 2},   // a cut sequence: each byte alone
        {"\xc0\xaf z", 2, 2},   // an overlong form
        {"\xed\xa0\x80!", 3, 3},  // a surrogate written in UTF-8
        {"\xc2\x85x", 2, 1},      // a C1 control is one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lsp::to_client(c.line, c.byte, Encoding::utf16), c.units);
        EXPECT_EQ(lsp::to_byte(c.line, c.units, Encoding::utf16), c.byte);
        EXPECT_EQ(lsp::to_client(c.line, c.byte, Encoding::utf8), static_cast<long long>(c.byte));
        EXPECT_EQ(lsp::to_byte(c.line, static_cast<long long>(c.byte), Encoding::utf8), c.byte);
    }
}

TEST(Positions, ColumnsPastTheEndOrInsideACharacter) {
    const std::string line = "\xf0\x9d\x84\x9e\xc3\xa9";
    EXPECT_EQ(lsp::to_byte(line, 1, Encoding::utf16), 0u);   // inside the surrogate pair: its start
    EXPECT_EQ(lsp::to_byte(line, 99, Encoding::utf16), 6u);  // past the end: the end
    EXPECT_EQ(lsp::to_byte(line, 99, Encoding::utf8), 6u);
    EXPECT_EQ(lsp::to_client(line, 99, Encoding::utf16), 3);
}

TEST(Positions, OffsetsOfPositions) {
    const std::string text = "ab\r\n\xc3\xa9z\n";
    lsp::LineIndex index(text);
    EXPECT_EQ(lsp::offset_of(text, index, {0, 9}, Encoding::utf16), 2u);  // before the carriage return
    EXPECT_EQ(lsp::offset_of(text, index, {1, 1}, Encoding::utf16), 6u);
    EXPECT_EQ(lsp::offset_of(text, index, {2, 0}, Encoding::utf16), 8u);
    EXPECT_EQ(lsp::offset_of(text, index, {3, 0}, Encoding::utf16), std::nullopt);
    EXPECT_EQ(lsp::offset_of(text, index, {-1, 0}, Encoding::utf16), std::nullopt);
    EXPECT_EQ(lsp::offset_of(text, index, {0, -1}, Encoding::utf16), std::nullopt);
}

}  // namespace
