// The scanner's input routine: carriage-return folding, also across two
// reads, lone carriage returns kept, and 0x1A as the end of the input.
#include "text/text_input.h"


#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every piece that successive reads of at most max bytes give, up to the
// first read that returns 0.
std::vector<std::string> pieces(const std::string& bytes, size_t max, bool interactive = false) {
    base::Translation t;  // each input is a translation of its own
    std::vector<std::string> got;
    FILE* input = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    EXPECT_NE(input, nullptr);
    if (!input) return got;
    t.input.file = input;
    std::vector<char> buf(max + 1, '#');
    for (int guard = 0; guard < 1000; ++guard) {
        size_t n = text_input::read(t, buf.data(), max, interactive);
        EXPECT_LE(n, max);
        if (n == 0) break;
        got.emplace_back(buf.data(), n);
    }
    // After the end, the input stays ended.
    EXPECT_EQ(text_input::read(t, buf.data(), max, interactive), 0u);
    std::fclose(input);
    return got;
}

std::string joined(const std::string& bytes, size_t max, bool interactive = false) {
    std::string all;
    for (const std::string& piece : pieces(bytes, max, interactive)) all += piece;
    return all;
}

struct Row {
    const char* name;
    std::string input;
    std::string folded;
};

const Row rows[] = {
    {"plain text", "ab\ncd\n", "ab\ncd\n"},
    {"CR LF pairs", "ab\r\ncd\r\n", "ab\ncd\n"},
    {"lone CR in a line", "a\rb\n", "a\rb\n"},
    {"lone CR at the end", "ab\r", "ab\r"},
    {"CR before a CR LF pair", "a\r\r\nb", "a\r\nb"},
    {"CR LF at the very start", "\r\nx", "\nx"},
    {"LF CR is not a pair", "a\n\rb", "a\n\rb"},
    {"0x1A ends the input", "ab\x1a" "cd\n", "ab"},
    {"0x1A first", std::string("\x1a" "DATA_SECTION\n"), ""},
    {"0x1A after a lone CR", "a\r\x1a\n", "a\r"},
    {"NUL bytes are kept", std::string("a\0b\r\n", 5), std::string("a\0b\n", 4)},
    {"empty input", "", ""},
};

// Every read size from 1 byte up: a pair that straddles two reads folds the
// same as one inside a read.
TEST(TextInput, FoldsAtEveryReadSize) {
    for (const Row& row : rows) {
        for (size_t max = 1; max <= row.input.size() + 2; ++max) {
            EXPECT_EQ(joined(row.input, max), row.folded) << row.name << ", reads of " << max;
        }
    }
}

TEST(TextInput, PairStraddlingTwoReadsArrivesAsOneNewline) {
    // The first read ends in the CR; the LF is taken with it.
    EXPECT_EQ(pieces("ab\r\ncd", 3), (std::vector<std::string>{"ab\n", "cd"}));
    EXPECT_EQ(pieces("\r\n\r\n", 1), (std::vector<std::string>{"\n", "\n"}));
    // A CR at the end of a read that no LF follows stays, and the next byte
    // is read next.
    EXPECT_EQ(pieces("ab\rcd", 3), (std::vector<std::string>{"ab\r", "cd"}));
}

TEST(TextInput, ZeroOneAIsTheEndEvenAcrossReads) {
    EXPECT_EQ(pieces("abcd\x1a" "efgh", 2), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(pieces("abc\x1a" "efgh", 2), (std::vector<std::string>{"ab", "c"}));
}

TEST(TextInput, InteractiveReadsALineAtATime) {
    EXPECT_EQ(pieces("ab\ncd\n", 100, true), (std::vector<std::string>{"ab\n", "cd\n"}));
    EXPECT_EQ(pieces("ab\r\ncd", 100, true), (std::vector<std::string>{"ab\n", "cd"}));
    EXPECT_EQ(pieces("abcd\n", 2, true), (std::vector<std::string>{"ab", "cd", "\n"}));
    EXPECT_EQ(joined("a\x1a\nb\n", 100, true), "a");
}

}  // namespace
