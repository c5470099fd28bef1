// The text of a document while the changes of one didChange are applied to
// it: a list of pieces, each a span of the text as it was before the
// message or of a text that a change inserted, so that no change moves the
// text after it. Each change's positions are read in the text as the
// changes before it left it; the text is built once, at the end.
#pragma once

#include "lsp/positions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

class PieceText {
public:
    // Starts as `text`, whose client lines are `lines`; both must stay as
    // they are while this lives.
    PieceText(std::string_view text, const LineIndex& lines);

    // Replaces the text between two client positions; false (and nothing
    // changed) when either is outside the text or they are reversed.
    bool edit(Position start, Position end, std::string with, Encoding encoding);
    // Replaces the whole text.
    void replace_all(std::string text);

    // The byte offset of a client position in the text as it is now, or
    // nothing when the line is outside it or a number is negative; the same
    // offset as offset_of gives in the built text.
    std::optional<std::size_t> offset_of(Position position, Encoding encoding) const;
    // The text as it is now, built from the pieces.
    std::string text() const;

private:
    // A piece's place in pieces_, or none.
    using Node = std::size_t;
    static constexpr Node none = static_cast<Node>(-1);

    // One span of a source, a node of a tree in text order (a treap: each
    // node's priority is at least those below it, which keeps it balanced
    // whatever the order of the changes). Every node knows the bytes and
    // the client line ends of its subtree, so that a line or an offset is
    // found from the root in about log(pieces) steps.
    struct Piece {
        std::uint32_t source = 0;
        std::uint32_t priority = 0;
        // Its last byte is a "\r" that the "\n" starting the next piece
        // joins into one line end, which counts at the "\n".
        bool paired = false;
        std::size_t begin = 0;
        std::size_t end = 0;
        // The source's line that holds its first byte, and the line ends
        // of its span before its last byte, which its source's lines know.
        std::size_t first_line = 0;
        std::size_t inner_ends = 0;
        std::size_t own_ends = 0;  // its client line ends
        Node left = none;
        Node right = none;
        std::size_t bytes = 0;  // of the subtree
        std::size_t ends = 0;   // of the subtree
    };
    struct Source {
        std::string text;
        LineIndex lines;
    };

    std::string_view bytes_of(std::uint32_t source) const;
    const LineIndex& lines_of(std::uint32_t source) const;
    // Sets a piece's span and the counts of its line ends.
    void set_span(Piece& p, std::size_t begin, std::size_t end) const;
    // The line ends of a piece, its last byte counted unless it is paired.
    std::size_t own_ends_of(const Piece& p) const;
    std::uint32_t next_priority();
    Node make(std::uint32_t source, std::size_t begin, std::size_t end, std::uint32_t priority);
    // A piece over a new source, or none for an empty text.
    Node make_inserted(std::string text);
    void set_paired(Node node, bool paired);
    void update(Node node);
    std::size_t bytes(Node node) const { return node == none ? 0 : pieces_[node].bytes; }
    std::size_t ends(Node node) const { return node == none ? 0 : pieces_[node].ends; }
    char first_byte(Node tree) const;
    char last_byte(Node tree) const;
    // Sets whether the last piece of a tree is paired, and the counts above it.
    void pair_last(Node tree, bool paired);
    Node merge(Node left, Node right);
    // The first `offset` bytes of a tree and the rest, a piece cut in two
    // where the offset falls inside it.
    std::pair<Node, Node> split(Node tree, std::size_t offset);
    // The byte offset where client line `line` (at least 1, at most the
    // line ends) starts.
    std::size_t line_start(std::size_t line) const;
    // Appends the bytes from `from` on to `out`, up to `limit` bytes and
    // before the first line end byte when `line` is set; false once it
    // stops.
    bool append(Node tree, std::size_t base, std::size_t from, std::size_t limit, bool line, std::string& out) const;

    std::string_view old_text_;
    const LineIndex* old_lines_;
    std::vector<Source> inserted_;  // source i + 1
    std::vector<Piece> pieces_;
    Node root_ = none;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace lsp
