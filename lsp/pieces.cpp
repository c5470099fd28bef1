#include "lsp/pieces.h"

#include <limits>
#include <utility>

namespace lsp {
namespace {

bool ends_line(char c) { return c == '\n' || c == '\r'; }

}  // namespace

PieceText::PieceText(std::string_view text, const LineIndex& lines) : old_text_(text), old_lines_(&lines) {
    if (!text.empty()) root_ = make(0, 0, text.size(), next_priority());
}

std::string_view PieceText::bytes_of(std::uint32_t source) const {
    return source == 0 ? old_text_ : std::string_view(inserted_[source - 1].text);
}

const LineIndex& PieceText::lines_of(std::uint32_t source) const {
    return source == 0 ? *old_lines_ : inserted_[source - 1].lines;
}

void PieceText::set_span(Piece& p, std::size_t begin, std::size_t end) const {
    // The line starts of the source after the piece's first byte and up to
    // its last: each follows a line end that the piece's own bytes decide,
    // where the last byte's would depend on a byte outside it.
    const LineIndex& lines = lines_of(p.source);
    p.begin = begin;
    p.end = end;
    p.first_line = lines.line_of(begin);
    p.inner_ends = lines.line_of(end - 1) - p.first_line;
    p.own_ends = own_ends_of(p);
}

std::size_t PieceText::own_ends_of(const Piece& p) const {
    return p.inner_ends + (ends_line(bytes_of(p.source)[p.end - 1]) && !p.paired ? 1 : 0);
}

std::uint32_t PieceText::next_priority() {
    // xorshift: a fixed sequence, so that the same changes build the same tree.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
}

PieceText::Node PieceText::make(std::uint32_t source, std::size_t begin, std::size_t end, std::uint32_t priority) {
    Piece p;
    p.source = source;
    p.priority = priority;
    set_span(p, begin, end);
    p.bytes = end - begin;
    p.ends = p.own_ends;
    pieces_.push_back(p);
    return pieces_.size() - 1;
}

PieceText::Node PieceText::make_inserted(std::string text) {
    if (text.empty()) return none;
    std::size_t size = text.size();
    LineIndex lines(text, LineEnds::any);
    inserted_.push_back({std::move(text), std::move(lines)});
    return make(static_cast<std::uint32_t>(inserted_.size()), 0, size, next_priority());
}

void PieceText::set_paired(Node node, bool paired) {
    Piece& p = pieces_[node];
    p.paired = paired;
    p.own_ends = own_ends_of(p);
}

void PieceText::update(Node node) {
    Piece& p = pieces_[node];
    p.bytes = (p.end - p.begin) + bytes(p.left) + bytes(p.right);
    p.ends = p.own_ends + ends(p.left) + ends(p.right);
}

char PieceText::first_byte(Node tree) const {
    while (pieces_[tree].left != none) tree = pieces_[tree].left;
    return bytes_of(pieces_[tree].source)[pieces_[tree].begin];
}

char PieceText::last_byte(Node tree) const {
    while (pieces_[tree].right != none) tree = pieces_[tree].right;
    return bytes_of(pieces_[tree].source)[pieces_[tree].end - 1];
}

void PieceText::pair_last(Node tree, bool paired) {
    if (pieces_[tree].right != none)
        pair_last(pieces_[tree].right, paired);
    else
        set_paired(tree, paired);
    update(tree);
}

PieceText::Node PieceText::merge(Node left, Node right) {
    if (left == none) return right;
    if (right == none) return left;
    if (pieces_[left].priority >= pieces_[right].priority) {
        Node joined = merge(pieces_[left].right, right);
        pieces_[left].right = joined;
        update(left);
        return left;
    }
    Node joined = merge(left, pieces_[right].left);
    pieces_[right].left = joined;
    update(right);
    return right;
}

std::pair<PieceText::Node, PieceText::Node> PieceText::split(Node tree, std::size_t offset) {
    if (tree == none) return {none, none};
    std::size_t before = bytes(pieces_[tree].left);
    std::size_t length = pieces_[tree].end - pieces_[tree].begin;
    if (offset <= before) {
        auto [head, rest] = split(pieces_[tree].left, offset);
        pieces_[tree].left = rest;
        update(tree);
        return {head, tree};
    }
    if (offset >= before + length) {
        auto [head, rest] = split(pieces_[tree].right, offset - before - length);
        pieces_[tree].right = head;
        update(tree);
        return {tree, rest};
    }
    // Inside the piece: its first part keeps the node and the subtree on
    // its left; the rest becomes a node of the same priority over the
    // subtree on its right, so that both stay in heap order.
    std::size_t cut = pieces_[tree].begin + (offset - before);
    Node rest = make(pieces_[tree].source, cut, pieces_[tree].end, pieces_[tree].priority);
    pieces_[rest].right = pieces_[tree].right;
    set_paired(rest, pieces_[tree].paired);
    update(rest);
    Piece& first = pieces_[tree];
    std::string_view source = bytes_of(first.source);
    first.right = none;
    // A "\r\n" cut in two is still one line end while the parts stand side by side.
    first.paired = source[cut - 1] == '\r' && source[cut] == '\n';
    set_span(first, first.begin, cut);
    update(tree);
    return {tree, rest};
}

std::size_t PieceText::line_start(std::size_t line) const {
    Node node = root_;
    std::size_t base = 0;
    for (;;) {
        const Piece& p = pieces_[node];
        if (line <= ends(p.left)) {
            node = p.left;
            continue;
        }
        line -= ends(p.left);
        base += bytes(p.left);
        if (line <= p.own_ends) {
            // The line end is the piece's last byte, or one whose next line
            // start its source's lines know.
            if (line > p.inner_ends) return base + (p.end - p.begin);
            return base + lines_of(p.source).line_start(p.first_line + line) - p.begin;
        }
        line -= p.own_ends;
        base += p.end - p.begin;
        node = p.right;
    }
}

bool PieceText::append(Node tree, std::size_t base, std::size_t from, std::size_t limit, bool line,
                       std::string& out) const {
    if (tree == none) return true;
    const Piece& p = pieces_[tree];
    std::size_t start = base + bytes(p.left);
    if (from < start && !append(p.left, base, from, limit, line, out)) return false;
    std::size_t length = p.end - p.begin;
    if (from < start + length) {
        if (out.size() >= limit) return false;
        std::string_view span = bytes_of(p.source).substr(p.begin, length);
        if (from > start) span.remove_prefix(from - start);
        span = span.substr(0, limit - out.size());
        std::size_t cut = 0;
        if (line)
            while (cut < span.size() && !ends_line(span[cut])) ++cut;
        else
            cut = span.size();
        out.append(span.substr(0, cut));
        if (cut < span.size() || out.size() >= limit) return false;
    }
    return append(p.right, start + length, from, limit, line, out);
}

std::optional<std::size_t> PieceText::offset_of(Position position, Encoding encoding) const {
    if (position.line < 0 || position.character < 0) return std::nullopt;
    if (static_cast<unsigned long long>(position.line) > ends(root_)) return std::nullopt;
    std::size_t line = static_cast<std::size_t>(position.line);
    std::size_t start = line == 0 ? 0 : line_start(line);
    // The bytes of the line that the column can reach: a byte for each
    // unit in UTF-8; in UTF-16 at most three for each unit, and the
    // character after them.
    std::size_t column = static_cast<std::size_t>(position.character);
    std::size_t limit = column;
    if (encoding == Encoding::utf16)
        limit = column > (std::numeric_limits<std::size_t>::max() - 4) / 3 ? std::numeric_limits<std::size_t>::max()
                                                                           : 3 * column + 4;
    std::string reach;
    append(root_, 0, start, limit, true, reach);
    return start + to_byte(reach, position.character, encoding);
}

bool PieceText::edit(Position start, Position end, std::string with, Encoding encoding) {
    std::optional<std::size_t> from = offset_of(start, encoding);
    std::optional<std::size_t> to = offset_of(end, encoding);
    if (!from || !to || *from > *to) return false;
    auto [head, rest] = split(root_, *to);
    Node left = split(head, *from).first;
    Node middle = make_inserted(std::move(with));
    // Only the two joins are new: what stands before the inserted text
    // and what stands after it.
    Node after = middle != none ? middle : rest;
    if (left != none) pair_last(left, last_byte(left) == '\r' && after != none && first_byte(after) == '\n');
    if (middle != none) pair_last(middle, last_byte(middle) == '\r' && rest != none && first_byte(rest) == '\n');
    root_ = merge(merge(left, middle), rest);
    return true;
}

void PieceText::replace_all(std::string text) {
    pieces_.clear();
    inserted_.clear();
    root_ = make_inserted(std::move(text));
}

std::string PieceText::text() const {
    std::string out;
    out.reserve(bytes(root_));
    append(root_, 0, 0, std::numeric_limits<std::size_t>::max(), false, out);
    return out;
}

}  // namespace lsp
