// The changes of one didChange applied together, held to the same changes
// applied one at a time to a plain string: each change's positions found
// in the string as the changes before it left it, with its lines counted
// afresh.
#include "lsp/documents.h"
#include "lsp/pieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using lsp::Change;
using lsp::Encoding;

// Lines and characters count from 0 and the end is exclusive: on "abc", range_change(0, 1, 0, 2,
// "X") gives "aXc". Equal positions insert without deleting, and an empty text only deletes.
Change range_change(long long l1, long long c1, long long l2, long long c2, std::string text) {
    return {Change::Range{{l1, c1}, {l2, c2}}, std::move(text)};
}
// A change without a range replaces the whole text, whatever the changes before it in the message
// did.
Change whole(std::string text) { return {std::nullopt, std::move(text)}; }

struct Applied {
    std::string text;
    // The index in the message of the last change that could not be applied, empty when all of
    // them could. A later refusal overwrites an earlier one.
    std::optional<std::size_t> refused;
};

// The reference: one change at a time on a string.
Applied one_at_a_time(std::string text, const std::vector<Change>& changes, Encoding encoding) {
    Applied out;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        if (!change.range) {
            // A refusal recorded before this stays recorded, although the text it concerned is
            // gone.
            text = change.text;
            continue;
        }
        // The index is rebuilt for each change, because the replacement before it may have added,
        // removed or joined line ends. With LineEnds::any a lone carriage return ends a line too,
        // so in "a\rb" the position 1:0 stands before the b.
        lsp::LineIndex lines(text, lsp::LineEnds::any);
        std::optional<std::size_t> from = lsp::offset_of(text, lines, change.range->start, encoding);
        std::optional<std::size_t> to = lsp::offset_of(text, lines, change.range->end, encoding);
        // A position outside the text has no offset, and a reversed range has two in the wrong
        // order. Either way the text stays as it is and the loop goes on, so one bad change does
        // not cost the good ones after it.
        if (!from || !to || *from > *to) {
            out.refused = i;
            continue;
        }
        text.replace(*from, *to - *from, change.text);
    }
    out.text = std::move(text);
    return out;
}

// Applies the changes to a document and checks its text, the change it
// refused last, and, once analysed, its lines and the places of the
// client's positions against a document opened with the reference's text.
void expect_as_one_at_a_time(lsp::Document& d, const std::vector<Change>& changes, Encoding encoding) {
    // The reference must be worked out before apply, which changes the very text that it starts
    // from.
    Applied want = one_at_a_time(d.text(), changes, encoding);
    std::optional<std::size_t> refused = d.apply(changes, encoding);
    // Fatal, because the line tables compared below mean nothing once the texts differ.
    ASSERT_EQ(d.text(), want.text);
    EXPECT_EQ(refused, want.refused);
    // This document never saw a change, so whatever its lines say comes from the final text alone.
    // A line table that d carried over wrongly from before the changes would differ from it.
    lsp::Document fresh(d.uri(), 1, want.text);
    d.analyse();
    fresh.analyse();
    // Equal counts keep the loop below within the lines of both documents.
    ASSERT_EQ(d.line_count(), fresh.line_count());
    for (std::size_t i = 0; i < fresh.line_count(); ++i) ASSERT_EQ(d.line_start(i), fresh.line_start(i)) << "line " << i;
    // The client's lines are counted from the text itself. The loop runs one line past the last,
    // where both documents must agree on whether there is a place at all.
    std::size_t client_lines = lsp::LineIndex(want.text, lsp::LineEnds::any).line_count();
    for (long long line = 0; line <= static_cast<long long>(client_lines); ++line) {
        // Character 1, not 0, brings the encoding into play: after a two-byte letter it is byte 2
        // in UTF-16, and in UTF-8 it falls inside that letter.
        std::optional<lsp::Place> got = d.place_of({line, 1}, encoding), expected = fresh.place_of({line, 1}, encoding);
        // Checked before the places are read: when got holds a place, expected then holds one too.
        ASSERT_EQ(got.has_value(), expected.has_value()) << "line " << line;
        if (got) {
            ASSERT_EQ(std::make_pair(got->line, got->column), std::make_pair(expected->line, expected->column));
        }
    }
}

const std::string e_acute = "\xc3\xa9";         // 2 bytes, 1 UTF-16 unit
const std::string clef = "\xf0\x9d\x84\x9e";    // 4 bytes, 2 units

// Each case is checked twice: against the result written here, and against the reference. A
// mistake shared by apply and the reference would still show in the first check.
TEST(Changes, SequencesAsAppliedOneAtATime) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Change> changes;
        std::string result;
        // The index of the last refused change, counted from 0, not the number of refusals.
        std::optional<std::size_t> refused;
        Encoding encoding = Encoding::utf16;
    };
    const Case cases[] = {
        {"top to bottom", "a\nb\nc\n",
         {range_change(0, 0, 0, 1, "A"), range_change(1, 0, 1, 1, "B"), range_change(2, 0, 2, 1, "C")},
         "A\nB\nC\n", std::nullopt},
        {"bottom to top, adding lines", "a\nb\nc",
         {range_change(2, 0, 2, 0, "x\ny\n"), range_change(0, 1, 0, 1, "\n")},
         "a\n\nb\nx\ny\nc", std::nullopt},
        {"the lines a change added, addressed by the next", "a\nb",
         {range_change(0, 1, 0, 1, "\n1\n2"), range_change(3, 0, 3, 1, "B"), range_change(2, 0, 2, 1, "two")},
         "a\n1\ntwo\nB", std::nullopt},
        {"a change inside the text that the one before inserted", "abc\ndef",
         {range_change(0, 1, 1, 1, "XYZ"), range_change(0, 2, 0, 5, "-"), range_change(0, 0, 0, 3, "")},
         "f", std::nullopt},
        {"lines joined and split again", "one\ntwo\nthree",
         {range_change(0, 3, 2, 0, " "), range_change(0, 1, 0, 2, "\n"), range_change(1, 0, 1, 1, "")},
         "o\n three", std::nullopt},
        {"an inserted carriage return and an old newline make one line end", "a\nb",
         {range_change(0, 1, 0, 1, "\r"), range_change(1, 0, 1, 1, "B"), range_change(0, 1, 0, 1, "x")},
         "ax\r\nB", std::nullopt},
        {"an inserted newline after a lone carriage return", "a\rb",
         {range_change(1, 0, 1, 0, "\n"), range_change(1, 0, 1, 1, "B"), range_change(2, 0, 2, 0, "z")},
         "a\r\nB", 2},
        {"a deletion joins a carriage return and a newline", "a\rX\nb\nc",
         {range_change(1, 0, 1, 1, ""), range_change(1, 0, 1, 1, "B"), range_change(2, 0, 2, 1, "C")},
         "a\r\nB\nC", std::nullopt},
        {"a joined pair split again by an insertion", "a\rX\nb",
         {range_change(1, 0, 1, 1, ""), range_change(0, 1, 1, 0, "\rY\n"), range_change(1, 0, 1, 1, "y")},
         "a\ry\nb", std::nullopt},
        {"a text that ends in a carriage return before an old newline", "ab\ncd",
         {range_change(0, 1, 0, 2, "\r"), range_change(1, 0, 1, 0, "^"), range_change(2, 0, 2, 0, "?")},
         "a\r\n^cd", 2},
        {"lone carriage returns and pairs", "a\rb\r\nc\nd",
         {range_change(3, 0, 3, 1, "D"), range_change(1, 0, 1, 1, "B"), range_change(2, 1, 3, 0, "")},
         "a\rB\r\ncD", std::nullopt},
        {"UTF-16 columns after characters of two and four bytes", e_acute + "x" + clef + "y\n" + clef + "z",
         {range_change(0, 4, 0, 5, "Y"), range_change(1, 2, 1, 3, e_acute), range_change(0, 1, 0, 2, "-"),
          range_change(1, 3, 1, 99, "!")},
         e_acute + "-" + clef + "Y\n" + clef + e_acute + "!", std::nullopt},
        {"a UTF-16 column inside a character is its start", clef + "a",
         {range_change(0, 1, 0, 1, "<"), range_change(0, 4, 0, 4, ">")},
         "<" + clef + "a>", std::nullopt},
        {"UTF-8 columns are bytes, even inside a character", e_acute + "b\nc",
         {range_change(0, 1, 0, 1, "x"), range_change(0, 3, 1, 0, ""), range_change(0, 9, 0, 9, "!")},
         "\xc3x\xa9" "c!", std::nullopt, Encoding::utf8},
        {"changes outside the document or reversed among good ones", "ab\ncd",
         {range_change(0, 0, 0, 1, "A"), range_change(5, 0, 5, 0, "z"), range_change(1, 1, 0, 0, "z"),
          range_change(1, 0, 1, 0, "C"), range_change(-1, 0, 0, 0, "z"), range_change(0, 0, 0, -1, "z"),
          range_change(1, 3, 1, 3, "!")},
         "Ab\nCcd!", 5},
        {"a whole text among ranged changes", "old\ntext",
         {range_change(1, 0, 1, 4, "gone"), whole("new\r\nlines"), range_change(1, 0, 1, 5, "L"),
          range_change(2, 0, 2, 0, "z")},
         "new\r\nL", 3},
        {"the document emptied and written again", "a\nb",
         {range_change(0, 0, 1, 1, ""), range_change(0, 0, 0, 0, "x"), range_change(0, 1, 0, 1, "\r"),
          range_change(1, 0, 1, 0, "\ny")},
         "x\r\ny", std::nullopt},
        {"changes that insert nothing and delete nothing", "ab",
         {range_change(0, 1, 0, 1, ""), range_change(0, 2, 0, 2, ""), range_change(0, 0, 0, 2, "ab")},
         "ab", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lsp::Document d("file:///m.tpl", 1, c.text);
        std::optional<std::size_t> refused = d.apply(c.changes, c.encoding);
        EXPECT_EQ(d.text(), c.result);
        EXPECT_EQ(refused, c.refused);
        // A second document with the starting text is needed, since d already holds the changes
        // and the helper takes its starting text from the document it is given.
        lsp::Document again("file:///m.tpl", 1, c.text);
        expect_as_one_at_a_time(again, c.changes, c.encoding);
    }
}

// Random texts of ASCII, two- and four-byte characters, carriage returns
// and newlines, and random messages of changes on them, some of which
// fall outside the document, are reversed or replace the whole text.
TEST(Changes, RandomMessagesAsAppliedOneAtATime) {
    // A fixed seed gives the same texts and messages on each run, so the document and message
    // numbers in a failure's trace lead back to the same case.
    unsigned seed = 20240611;
    auto next = [&](unsigned bound) {
        // Unsigned arithmetic wraps around, so the overflow here is well defined. The low bits of
        // such a generator repeat after short cycles, which is why the next line drops eight of
        // them. The result lies in 0 to bound - 1, and bound must not be 0.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    // "\r" and "\n" are also entries of their own, so pairs can arise by chance where two entries,
    // or an insertion and the old text, meet.
    const std::string alphabet[] = {"a", "b", "\r", "\n", "\r\n", e_acute, clef};
    auto random_text = [&](unsigned most) {
        std::string s;
        // The length counts entries, not bytes: with most = 3 the text has 0 to 3 entries, and up
        // to 12 bytes if all are clefs.
        for (unsigned n = next(most + 1); n > 0; --n) s += alphabet[next(sizeof alphabet / sizeof *alphabet)];
        return s;
    };
    for (Encoding encoding : {Encoding::utf16, Encoding::utf8}) {
        for (int document = 0; document < 60; ++document) {
            // One document lives through all twelve messages, so each message starts from what
            // apply and analyse left behind, not from a newly opened text.
            lsp::Document d("file:///m.tpl", 1, random_text(40));
            for (int message = 0; message < 12; ++message) {
                // Counted once per message. As its changes add and remove lines, a position drawn
                // from this count may come to lie outside the text.
                std::size_t lines = lsp::LineIndex(d.text(), lsp::LineEnds::any).line_count();
                std::vector<Change> changes;
                for (unsigned k = next(30) + 1; k > 0; --k) {
                    // Lines a little past the end as the changes go, columns a
                    // little past the lines; now and then reversed.
                    auto position = [&]() -> lsp::Position {
                        return {static_cast<long long>(next(static_cast<unsigned>(lines) + 2)),
                                static_cast<long long>(next(6))};
                    };
                    lsp::Position a = position(), b = position();
                    // Seven times in eight a reversed pair is put in order; otherwise it stays as
                    // drawn, so that refusals of reversed ranges occur as well.
                    if (next(8) != 0 && (b.line < a.line || (b.line == a.line && b.character < a.character)))
                        std::swap(a, b);
                    // One change in forty replaces the whole text. The others insert up to 3
                    // entries, or up to 12 one time in four.
                    if (next(40) == 0)
                        changes.push_back(whole(random_text(30)));
                    else
                        changes.push_back({Change::Range{a, b}, random_text(next(4) == 0 ? 12 : 3)});
                }
                SCOPED_TRACE("document " + std::to_string(document) + ", message " + std::to_string(message));
                expect_as_one_at_a_time(d, changes, encoding);
                // A fatal failure inside the helper returns only from the helper. Without this
                // check the loop would go on with a document already known to be wrong.
                if (HasFatalFailure()) return;
            }
        }
    }
}

// The offsets of the pieces are those of the built text at every step,
// so that each change of a long message lands where it would alone.
TEST(Changes, OffsetsOfThePiecesAreThoseOfTheBuiltText) {
    // Four lines, "ab", "cd", "e" with the clef, and "f", divided by each of the three kinds of
    // line end.
    const std::string old = "ab\r\ncd\re" + clef + "\nf";
    lsp::LineIndex old_lines(old, lsp::LineEnds::any);
    lsp::PieceText pieces(old, old_lines);
    // The steps break and join line ends. The second leaves "ab\n\r\r\nc" at the start, where the
    // first carriage return stands alone. The third puts "\n" at 2:0, right after it, and makes
    // the two a pair, so the number of lines stays the same.
    const Change steps[] = {range_change(1, 1, 2, 0, "\r"), range_change(0, 2, 0, 2, "\n\r"),
                            range_change(2, 0, 2, 0, "\n"), range_change(3, 1, 3, 3, "")};
    for (const Change& step : steps) {
        // Fatal, because the positions of later steps assume that the earlier ones were made.
        ASSERT_TRUE(pieces.edit(step.range->start, step.range->end, step.text, Encoding::utf16));
        // The built text serves only for comparison; the next edit continues on the pieces.
        std::string text = pieces.text();
        lsp::LineIndex lines(text, lsp::LineEnds::any);
        SCOPED_TRACE(text);
        // The line past the end and columns up to 4 take in places with no offset, columns beyond
        // short lines, and column 2 of the line with the clef, which falls inside that character.
        for (long long line = 0; line <= static_cast<long long>(lines.line_count()); ++line)
            for (long long column = 0; column < 5; ++column)
                EXPECT_EQ(pieces.offset_of({line, column}, Encoding::utf16),
                          lsp::offset_of(text, lines, {line, column}, Encoding::utf16))
                    << line << ":" << column;
    }
}

}  // namespace
