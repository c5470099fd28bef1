/*
 * Checks the text handling under the language server: splitting a template into names, finding the
 * name at an offset, deriving a base name from a URI and applying edits given as line and
 * character. The name tests turn word offsets back into text, so expected lists show spellings as
 * well as places. The edit test works on one document, where each step starts from the text the
 * previous one left.
 */
#include "lsp/documents.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> spelled(const std::string& text) {
    std::vector<std::string> out;
    for (const lsp::Word& w : lsp::words_of(text)) {
        long line = std::count(text.begin(), text.begin() + w.offset, '\n');
        out.push_back(text.substr(w.offset, w.length) + "@" + std::to_string(line));
    }
    return out;
}

TEST(Words, NamesOutsideCommentsAndLiterals) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    // Parts of a number are no names, so 1.5e-3, 0x1Fu and 2L vanish. A raw string ends only at
    // its own delimiter: the )" inside u8R"x(...)x" does not close it.
    const Case cases[] = {
        {"  x=a1+b_2;", {"x@0", "a1@0", "b_2@0"}},
        {"  init_int n  // number of years n", {"init_int@0", "n@0"}},
        {"a /* b\nc */ d", {"a@0", "d@1"}},
        {"a /* never closed\nb", {"a@0"}},
        {"report << \"n and \\\"m\\\"\" << m;", {"report@0", "m@0"}},
        {"c='x'; d='\\''; e", {"c@0", "d@0", "e@0"}},
        {"s=\"unclosed\nt", {"s@0", "t@1"}},
        {"y=1.5e-3*x2+0x1Fu+2L", {"y@0", "x2@0"}},
        {"s=R\"(n \"m\" // k)\"+u8R\"x(a\nb)\")x\"; t", {"s@0", "t@1"}},
        {"s=R\"d(never closed\nn)\" m", {"s@0"}},
        {"R+Rx\"n\"+R\"no paren\"", {"R@0", "Rx@0", "R@0"}},
        {"\xc3\xa9t\xc3\xa9 = v(1)", {"t@0", "v@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spelled(c.text), c.words);
    }
}

TEST(Words, TheWordAtAnOffset) {
    const std::string text = "ab(cd) e";
    lsp::Words words = lsp::words_of(text);
    auto at = [&](std::size_t offset) -> std::string {
        const lsp::Word* w = lsp::word_at(words, offset);
        return w ? text.substr(w->offset, w->length) : "-";
    };
    EXPECT_EQ(at(0), "ab");
    EXPECT_EQ(at(2), "ab");  // just after the name
    EXPECT_EQ(at(3), "cd");
    EXPECT_EQ(at(6), "-");
    EXPECT_EQ(at(7), "e");
    EXPECT_EQ(at(8), "e");
}

TEST(Documents, BaseNameOfTheUri) {
    // Query and fragment are dropped and escapes decoded. An empty name, or one with an encoded
    // slash or NUL, gives the fallback.
    const std::pair<const char*, const char*> cases[] = {
        {"file:///models/growth.tpl", "growth"},
        {"file:///models/my%20model.tpl", "my model"},
        {"file:///models/noext", "noext"},
        {"file:///models/a.tpl?x#y", "a"},
        {"untitled:Untitled-1", "untitled:Untitled-1"},
        {"file:///models/", "kestrin"},
        {"file:///models/.tpl", "kestrin"},
        {"file:///models/a%2Fb.tpl", "kestrin"},
        {"file:///models/a%00.tpl", "kestrin"},
    };
    for (const auto& [uri, base] : cases) EXPECT_EQ(lsp::base_name_of(uri), base) << uri;
}

TEST(Documents, EditsInUtf16Positions) {
    // The literal is split because \x9e would otherwise take a and b as further hex digits.
    lsp::Document d("file:///m.tpl", 1, "\xf0\x9d\x84\x9e" "ab\r\ncd\n");
    // After the musical sign (two units) and 'a': replace "b" to the end of "c".
    EXPECT_TRUE(d.edit({0, 3}, {1, 1}, "X", lsp::Encoding::utf16));
    EXPECT_EQ(d.text(), "\xf0\x9d\x84\x9e" "aXd\n");
    EXPECT_EQ(d.line_count(), 2u);
    // Insertion at the end of the text, on the empty last line.
    EXPECT_TRUE(d.edit({1, 0}, {1, 0}, "e", lsp::Encoding::utf16));
    EXPECT_EQ(d.text(), "\xf0\x9d\x84\x9e" "aXd\ne");
    // Out of the document or reversed: nothing changes.
    EXPECT_FALSE(d.edit({2, 0}, {2, 0}, "z", lsp::Encoding::utf16));
    EXPECT_FALSE(d.edit({1, 1}, {0, 0}, "z", lsp::Encoding::utf16));
    EXPECT_EQ(d.text(), "\xf0\x9d\x84\x9e" "aXd\ne");
    // The same places in bytes.
    EXPECT_TRUE(d.edit({0, 4}, {0, 5}, "", lsp::Encoding::utf8));
    // The sign fills bytes 0 to 3, so bytes 4 to 5 are the a.
    EXPECT_EQ(d.text(), "\xf0\x9d\x84\x9e" "Xd\ne");
}

}  // namespace
