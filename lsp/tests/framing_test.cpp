/*
 * Feeds raw byte streams to the frame reader and checks the status and body of each frame, then
 * checks the exact bytes the frame writer produces. The reading cases form a table in which one
 * stream can hold several frames, read one after another from the same position onwards. That
 * shows whether the reader stops at the right byte after a bad header or an oversized body, since
 * a good frame placed behind it must still come out whole. Each case ends with one more read that
 * must report the end of the input.
 */
#include "lsp/framing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The limit applies to the body's size in bytes. An empty list of frames means that the first read
// already reports the end, as for a body or header block that is cut short.
struct FrameCase {
    const char* name;
    std::string input;
    std::size_t limit;
    std::vector<std::pair<lsp::FrameStatus, std::string>> frames;  // each frame read, then the end
};

TEST(Framing, ReadsFramesAndRecoversFromBadOnes) {
    using S = lsp::FrameStatus;
    const std::string long_line(lsp::max_header_line + 10, 'x');
    // After a bad header the reader drops the lines up to the next blank one. In the case without
    // a colon, the good Content-Length line belongs to the same block and is lost with it, and the
    // "z" left over is a cut header, which reads as the end. With a limit of 10, a body of 10
    // bytes is taken and one of 11 is skipped.
    const FrameCase cases[] = {
        {"two frames", "Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]", 100, {{S::message, "{}"}, {S::message, "[1]"}}},
        {"bare newlines, other fields, any case", "content-length:  4 \nContent-Type: x\n\nabcd", 100, {{S::message, "abcd"}}},
        {"blank lines between frames", "\r\n\r\nContent-Length: 1\r\n\r\nx", 100, {{S::message, "x"}}},
        {"empty body", "Content-Length: 0\r\n\r\n", 100, {{S::message, ""}}},
        {"no length, then a good frame", "Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\ny", 100,
         {{S::bad_header, ""}, {S::message, "y"}}},
        {"a line without a colon", "garbage\r\nContent-Length: 1\r\n\r\nz", 100, {{S::bad_header, ""}}},
        {"a body without the blank line before it: its line is no field", "Content-Length: 8\r\n{\"a\":[]}\r\n\r\n"
         "Content-Length: 2\r\n\r\n{}", 100, {{S::bad_header, ""}, {S::message, "{}"}}},
        {"a field name with a blank in it", "Content Length: 1\r\n\r\nContent-Length: 1\r\n\r\nv", 100,
         {{S::bad_header, ""}, {S::message, "v"}}},
        {"a length that is no number", "Content-Length: 1x\r\n\r\nContent-Length: 1\r\n\r\nq", 100,
         {{S::bad_header, ""}, {S::message, "q"}}},
        {"a negative length", "Content-Length: -1\r\n\r\n", 100, {{S::bad_header, ""}}},
        {"a length that overflows", "Content-Length: 99999999999999999999999\r\n\r\n", 100, {{S::bad_header, ""}}},
        {"two lengths that differ", "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", 100, {{S::bad_header, ""}}},
        {"a header line too long", long_line + ":1\r\n\r\nContent-Length: 1\r\n\r\nw", 100,
         {{S::bad_header, ""}, {S::message, "w"}}},
        {"over the limit, skipped", "Content-Length: 11\r\n\r\n0123456789aContent-Length: 1\r\n\r\nk", 10,
         {{S::too_large, ""}, {S::message, "k"}}},
        {"at the limit", "Content-Length: 10\r\n\r\n0123456789", 10, {{S::message, "0123456789"}}},
        {"body cut short", "Content-Length: 10\r\n\r\nabc", 100, {}},
        {"headers cut short", "Content-Length: 10\r\n", 100, {}},
        {"over the limit and cut short", "Content-Length: 50\r\n\r\nabc", 10, {}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        for (const auto& [status, body] : c.frames) {
            // A case's reads share one stream, so a frame that consumes a byte too many or too few
            // spoils the ones after it.
            lsp::Frame f = lsp::read_frame(in, c.limit);
            EXPECT_EQ(f.status, status);
            if (status == S::message)
                EXPECT_EQ(f.body, body);
            else
                EXPECT_FALSE(f.problem.empty());
        }
        EXPECT_EQ(lsp::read_frame(in, c.limit).status, S::end);
    }
}

TEST(Framing, WritesTheLengthInBytes) {
    std::ostringstream out;
    // The é takes two bytes, so the nine characters of this body give a length of 10.
    lsp::write_frame(out, "{\"a\":\"\xc3\xa9\"}");
    EXPECT_EQ(out.str(), "Content-Length: 10\r\n\r\n{\"a\":\"\xc3\xa9\"}");
}

}  // namespace
