// Positions in a document. The translator's lines end at "\n" (a "\r"
// before it is not part of the line; a lone "\r" is an ordinary byte); the
// client's lines end at "\n", "\r\n" or a lone "\r". Columns are bytes
// inside the server and the client's unit (UTF-16 code units, or bytes when
// the client agreed to UTF-8) at the protocol's edge.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

enum class Encoding { utf16, utf8 };

// A client position: a 0-based line and a column in the client's unit.
struct Position {
    long long line = 0;
    long long character = 0;
};

// Which bytes end a line.
enum class LineEnds {
    newline,  // as the translator reads the template
    any,      // as the client counts lines
};

// The lines of a text, found once.
class LineIndex {
public:
    LineIndex() : starts_{0} {}
    explicit LineIndex(std::string_view text, LineEnds ends = LineEnds::newline);

    // The number of lines: one more than the number of line ends.
    std::size_t line_count() const { return starts_.size(); }
    // Line i (0-based) without its line end (and, at "\n", a "\r" before it).
    std::string_view line(std::string_view text, std::size_t i) const;
    // Byte offset in the text of the start of line i.
    std::size_t line_start(std::size_t i) const { return starts_[i]; }
    // The line that holds a byte offset.
    std::size_t line_of(std::size_t offset) const;
    // After the bytes from..to of the text were replaced by `inserted`
    // bytes (text is the text after it), as the client counts lines: the
    // starts of the lines around the change found again, those after it
    // moved; the cost is that of the change and of the lines after it.
    void replaced(std::string_view text, std::size_t from, std::size_t to, std::size_t inserted);

private:
    // Whether a client's line starts at the byte offset.
    static bool starts_line(std::string_view text, std::size_t at);
    std::vector<std::size_t> starts_;
};

// The column in the client's unit of byte column `byte` of line.
long long to_client(std::string_view line, std::size_t byte, Encoding encoding);

// The byte column of a client column in line: columns past the end give the
// line's end, a column inside a character its start.
std::size_t to_byte(std::string_view line, long long character, Encoding encoding);

// The byte offset in text of a client position, or nothing when the line
// is outside the document or a number is negative.
std::optional<std::size_t> offset_of(std::string_view text, const LineIndex& index, Position position,
                                     Encoding encoding);

}  // namespace lsp
