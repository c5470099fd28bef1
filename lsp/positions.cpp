#include "lsp/positions.h"

#include "diagnostics/gnu_errors.h"

#include <algorithm>

namespace lsp {
namespace {

// The bytes of the character at line[i] and the UTF-16 code units it
// stands for. A byte that starts no valid sequence counts as one byte and
// one unit, as a replacement character would.
struct Step {
    std::size_t bytes;
    int units;
};

Step step_at(std::string_view line, std::size_t i) {
    unsigned code = 0;
    std::size_t bytes = diagnostics::utf8_sequence(line.substr(i), &code);
    if (bytes == 0) return {1, 1};
    return {bytes, code >= 0x10000 ? 2 : 1};
}

}  // namespace

LineIndex::LineIndex(std::string_view text, LineEnds ends) : starts_{0} {
    // Room for every line start, taken once: one after each newline, and
    // for the client one after each carriage return that stands before none.
    std::size_t ends_count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::size_t first_return = ends == LineEnds::any ? text.find('\r') : std::string_view::npos;
    for (std::size_t i = first_return; i != std::string_view::npos; i = text.find('\r', i + 1))
        if (starts_line(text, i + 1)) ++ends_count;
    starts_.reserve(1 + ends_count);
    // Without a carriage return the client's lines are the translator's,
    // found by the faster search for newlines alone.
    if (first_return == std::string_view::npos) {
        for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
            starts_.push_back(i + 1);
        return;
    }
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (starts_line(text, i)) starts_.push_back(i);
}

bool LineIndex::starts_line(std::string_view text, std::size_t at) {
    if (at == 0 || at > text.size()) return false;
    char before = text[at - 1];
    return before == '\n' || (before == '\r' && (at == text.size() || text[at] != '\n'));
}

void LineIndex::replaced(std::string_view text, std::size_t from, std::size_t to, std::size_t inserted) {
    // A line start depends on the byte before it and its own: those before
    // `from` stand as they were, those after the old to + 1 moved with the
    // text, and the ones between are found again.
    std::size_t end = from + inserted;
    auto first = std::lower_bound(starts_.begin() + 1, starts_.end(), from);
    auto last = std::upper_bound(first, starts_.end(), to + 1);
    std::vector<std::size_t> found;
    for (std::size_t at = std::max<std::size_t>(from, 1); at <= end + 1 && at <= text.size(); ++at)
        if (starts_line(text, at)) found.push_back(at);
    for (auto it = last; it != starts_.end(); ++it) *it = *it - to + end;
    std::size_t at = static_cast<std::size_t>(first - starts_.begin());
    starts_.erase(first, last);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at), found.begin(), found.end());
}

std::string_view LineIndex::line(std::string_view text, std::size_t i) const {
    std::size_t begin = starts_[i];
    std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : text.size();
    if (end > begin && text[end - 1] == '\r' && (end == text.size() || text[end] == '\n')) --end;
    return text.substr(begin, end - begin);
}

std::size_t LineIndex::line_of(std::size_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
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
