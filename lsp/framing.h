// The byte stream of the protocol: messages framed by a header block
// ("Content-Length: N", other fields ignored, a blank line) and N bytes of
// body. A block with a line that is no "Name: value" field (a name that is
// not a token) is refused whole, up to its blank line. Reading is bounded: header lines and bodies beyond their limits
// are skipped, never held.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

enum class FrameStatus {
    message,     // body holds one message
    bad_header,  // a header block without a usable Content-Length; the block is consumed
    too_large,   // the Content-Length exceeds the limit; the body was skipped
    end,         // the input ended (possibly inside a header block or a body)
};

struct Frame {
    FrameStatus status = FrameStatus::end;
    std::string body;
    std::string problem;  // what was wrong, for bad_header and too_large
};

// The largest body read (64 MiB) and the longest header line kept.
constexpr std::size_t max_body = std::size_t{64} << 20;
constexpr std::size_t max_header_line = 4096;

// Reads the next frame from in.
Frame read_frame(std::istream& in, std::size_t body_limit = max_body);

// Writes body as one frame and flushes.
void write_frame(std::ostream& out, const std::string& body);
// The same for a body given in pieces, one after the other.
void write_frame(std::ostream& out, std::initializer_list<std::string_view> head,
                 const std::vector<std::string>& pieces, std::string_view tail);

}  // namespace lsp
