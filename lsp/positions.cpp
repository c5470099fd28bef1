#include "lsp/positions.h"

namespace lsp {
namespace {

// The length in bytes of the UTF-8 sequence starting at line[i] and the
// UTF-16 code units it stands for. A byte that starts no valid sequence
// counts as one byte and one unit, as a replacement character would.
struct Step {
    std::size_t bytes;
    int units;
};

Step step_at(std::string_view line, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(line[k]); };
    unsigned char c = byte(i);
    std::size_t need = 0;
    int units = 1;
    if (c < 0x80) return {1, 1};
    if (c >= 0xC2 && c <= 0xDF)
        need = 1;
    else if (c >= 0xE0 && c <= 0xEF)
        need = 2;
    else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        units = 2;
    } else
        return {1, 1};
    if (i + need >= line.size()) return {1, 1};
    for (std::size_t k = 1; k <= need; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return {1, 1};
    // Overlong and surrogate forms are not valid sequences.
    if (c == 0xE0 && byte(i + 1) < 0xA0) return {1, 1};
    if (c == 0xED && byte(i + 1) >= 0xA0) return {1, 1};
    if (c == 0xF0 && byte(i + 1) < 0x90) return {1, 1};
    if (c == 0xF4 && byte(i + 1) >= 0x90) return {1, 1};
    return {need + 1, units};
}

}  // namespace

LineIndex::LineIndex(std::string_view text) : starts_{0} {
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        starts_.push_back(i + 1);
}

std::string_view LineIndex::line(std::string_view text, std::size_t i) const {
    std::size_t begin = starts_[i];
    std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : text.size();
    if (end > begin && text[end - 1] == '\r') --end;
    return text.substr(begin, end - begin);
}

long long to_client(std::string_view line, std::size_t byte, Encoding encoding) {
    if (byte > line.size()) byte = line.size();
    if (encoding == Encoding::utf8) return static_cast<long long>(byte);
    long long units = 0;
    std::size_t i = 0;
    while (i < byte) {
        Step s = step_at(line, i);
        i += s.bytes;
        units += s.units;
    }
    return units;
}

std::size_t to_byte(std::string_view line, long long character, Encoding encoding) {
    if (character <= 0) return 0;
    if (encoding == Encoding::utf8) {
        std::size_t byte = static_cast<std::size_t>(character);
        return byte > line.size() ? line.size() : byte;
    }
    long long units = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        Step s = step_at(line, i);
        if (units + s.units > character) break;
        units += s.units;
        i += s.bytes;
    }
    return i;
}

std::optional<std::size_t> offset_of(std::string_view text, const LineIndex& index, Position position,
                                     Encoding encoding) {
    if (position.line < 0 || position.character < 0) return std::nullopt;
    if (static_cast<unsigned long long>(position.line) >= index.line_count()) return std::nullopt;
    std::size_t line_number = static_cast<std::size_t>(position.line);
    return index.line_start(line_number) + to_byte(index.line(text, line_number), position.character, encoding);
}

}  // namespace lsp
