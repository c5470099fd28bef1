/*
 * Parses one JSON message into an nlohmann value by recursive descent, using the message's own
 * buffer as the work space. Strings are decoded over their own bytes; short ones are copied into
 * their values at once, while long ones are noted with their offsets and filled in after the whole
 * text has been accepted. The longest of those takes over the buffer itself, so a message that is
 * mostly one big string needs no second copy of it. A syntax error anywhere gives no value at all,
 * and the caller's body is used up either way.
 */
#include "lsp/json_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lsp {
namespace {

using json = nlohmann::json;

// The outermost value is read at depth 0, so 256 containers inside one another are accepted and
// the 257th is refused. This bounds the recursion, and with it the stack that a message can use.
constexpr std::size_t deepest = 256;

// A long string whose decoded bytes wait in the body until the whole
// message is read: `target` is the string of its value.
struct Waiting {
    std::string* target;
    // Offsets rather than pointers. The decoded bytes stay intact until the end because each later
    // string writes only within its own span.
    std::size_t begin, size;
};

// Serves one document. The reading place only moves forward: a read that fails does not restore
// it, and the failure passes up through every caller to document().
class Reader {
public:
    explicit Reader(std::string& body) : body_(body) {}

    std::optional<json> document() {
        // A byte order mark may stand before the value.
        if (body_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
        json value;
        if (!read_value(value, 0)) return std::nullopt;
        skip_blanks();
        // A NUL byte ends the input, as it does for nlohmann's reader.
        if (at_ != body_.size() && body_[at_] != '\0') return std::nullopt;
        // Comes last because it gives the body away: nothing can be read from the text after it,
        // and a refused message never gets this far.
        place_waiting();
        return value;
    }

private:
    bool more() const { return at_ < body_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(body_[at_]); }

    void skip_blanks() {
        while (more() && (body_[at_] == ' ' || body_[at_] == '\t' || body_[at_] == '\n' || body_[at_] == '\r')) ++at_;
    }

    // Near the end of the body compare() sees a shorter piece, which is unequal, so a cut-off
    // "tru" fails without reading past the end. In "truex" the word matches and the caller refuses
    // the "x".
    bool literal(const char* word) {
        std::size_t n = std::strlen(word);
        if (body_.compare(at_, n, word) != 0) return false;
        at_ += n;
        return true;
    }

    // `depth` is the number of containers already open around this value. The value may be partly
    // filled when the result is false, which does no harm as the whole document is then dropped.
    bool read_value(json& value, std::size_t depth) {
        skip_blanks();
        if (!more()) return false;
        switch (body_[at_]) {
            case '{': return depth < deepest && read_object(value, depth + 1);
            case '[': return depth < deepest && read_array(value, depth + 1);
            case '"': return read_string_value(value);
            case 't': value = true; return literal("true");
            case 'f': value = false; return literal("false");
            case 'n': value = nullptr; return literal("null");
            default: return read_number(value);
        }
    }

    bool read_object(json& value, std::size_t depth) {
        value = json::object();
        if (empty_after_opening('}')) return true;
        for (bool closed = false; !closed;) {
            skip_blanks();
            // Also refuses a trailing comma: after the comma in {"a":1,} the next character has to
            // open another key.
            if (!more() || body_[at_] != '"') return false;
            std::size_t begin, size;
            if (!read_string(begin, size)) return false;
            skip_blanks();
            if (!more() || body_[at_] != ':') return false;
            ++at_;
            // A key given twice keeps its last value; the long strings of
            // the one before it are no longer waited for.
            json& member = value[body_.substr(begin, size)];
            // Has to run before the assignment below, which frees the old strings and would leave
            // their entries in waiting_ pointing at dead memory. A new key's member is null, and
            // the call returns at once.
            forget_waiting(member);
            member = json();
            if (!read_value(member, depth) || !after_element('}', closed)) return false;
        }
        return true;
    }

    bool read_array(json& value, std::size_t depth) {
        value = json::array();
        if (empty_after_opening(']')) return true;
        for (bool closed = false; !closed;) {
            json element;
            if (!read_value(element, depth)) return false;
            // The array may move its elements as it grows. Entries in waiting_ survive this
            // because they point at the string object that the element owns, not at the element.
            value.push_back(std::move(element));
            if (!after_element(']', closed)) return false;
        }
        return true;
    }

    // Past the opening bracket: true, and past the closing one, when
    // nothing but blanks stands between them.
    bool empty_after_opening(char close) {
        ++at_;
        skip_blanks();
        if (!more() || body_[at_] != close) return false;
        ++at_;
        return true;
    }

    // After an element: a comma, or the closing bracket (`closed`).
    bool after_element(char close, bool& closed) {
        skip_blanks();
        if (!more()) return false;
        char c = body_[at_++];
        closed = c == close;
        return closed || c == ',';
    }

    bool read_string_value(json& value) {
        std::size_t begin, size;
        if (!read_string(begin, size)) return false;
        if (size < body_string_size) {
            value = body_.substr(begin, size);
            return true;
        }
        // The string object stays where it is while the value moves.
        value = std::string();
        waiting_.push_back({&value.get_ref<std::string&>(), begin, size});
        return true;
    }

    // Four hex digits after "\u", or -1.
    long hex4() {
        // at_ never exceeds the body's size, so the subtraction cannot wrap around.
        if (body_.size() - at_ < 4) return -1;
        long code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = body_[at_++];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        return code;
    }

    void put_utf8(std::size_t& to, unsigned long code) {
        if (code < 0x80) {
            body_[to++] = static_cast<char>(code);
        } else if (code < 0x800) {
            body_[to++] = static_cast<char>(0xC0 | (code >> 6));
            body_[to++] = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            body_[to++] = static_cast<char>(0xE0 | (code >> 12));
            body_[to++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            body_[to++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            body_[to++] = static_cast<char>(0xF0 | (code >> 18));
            body_[to++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            body_[to++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            body_[to++] = static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // The bytes of a well-formed UTF-8 sequence at the reading place, or 0.
    std::size_t utf8_sequence() const {
        // Past the end this gives 0, which lies in none of the continuation ranges, so a sequence
        // cut off by the end of the body is refused.
        auto byte = [this](std::size_t i) -> unsigned {
            return at_ + i < body_.size() ? static_cast<unsigned char>(body_[at_ + i]) : 0;
        };
        auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
        unsigned b0 = byte(0), b1 = byte(1), b2 = byte(2), b3 = byte(3);
        // The narrowed ranges keep out what merely looks like UTF-8: leads C0 and C1 and the low
        // second bytes after E0 and F0 are overlong forms, ED A0 and up would be surrogates, and
        // F4 90 and up lies beyond U+10FFFF.
        if (in(b0, 0xC2, 0xDF)) return in(b1, 0x80, 0xBF) ? 2 : 0;
        if (b0 == 0xE0) return in(b1, 0xA0, 0xBF) && in(b2, 0x80, 0xBF) ? 3 : 0;
        if (in(b0, 0xE1, 0xEC) || in(b0, 0xEE, 0xEF)) return in(b1, 0x80, 0xBF) && in(b2, 0x80, 0xBF) ? 3 : 0;
        if (b0 == 0xED) return in(b1, 0x80, 0x9F) && in(b2, 0x80, 0xBF) ? 3 : 0;
        if (b0 == 0xF0) return in(b1, 0x90, 0xBF) && in(b2, 0x80, 0xBF) && in(b3, 0x80, 0xBF) ? 4 : 0;
        if (in(b0, 0xF1, 0xF3)) return in(b1, 0x80, 0xBF) && in(b2, 0x80, 0xBF) && in(b3, 0x80, 0xBF) ? 4 : 0;
        if (b0 == 0xF4) return in(b1, 0x80, 0x8F) && in(b2, 0x80, 0xBF) && in(b3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // A string from its opening quote: its decoded bytes are written over
    // its own bytes in the body (an escape is never shorter than what it
    // stands for), from `begin`, `size` of them.
    bool read_string(std::size_t& begin, std::size_t& size) {
        ++at_;
        begin = at_;
        // The writing place. It equals at_ until the first escape and falls behind after it, so
        // the bytes still to be read are never overwritten.
        std::size_t to = at_;
        while (true) {
            if (!more()) return false;
            unsigned char c = peek();
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c == '\\') {
                ++at_;
                if (!more()) return false;
                char e = body_[at_++];
                switch (e) {
                    case '"': body_[to++] = '"'; break;
                    case '\\': body_[to++] = '\\'; break;
                    case '/': body_[to++] = '/'; break;
                    case 'b': body_[to++] = '\b'; break;
                    case 'f': body_[to++] = '\f'; break;
                    case 'n': body_[to++] = '\n'; break;
                    case 'r': body_[to++] = '\r'; break;
                    case 't': body_[to++] = '\t'; break;
                    case 'u': {
                        long code = hex4();
                        // A low surrogate with no high one before it is refused here, as is a bad
                        // hex digit.
                        if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
                        if (code >= 0xD800 && code <= 0xDBFF) {
                            // A high surrogate stands for a character only with a low one after it.
                            if (body_.compare(at_, 2, "\\u") != 0) return false;
                            at_ += 2;
                            long low = hex4();
                            if (low < 0xDC00 || low > 0xDFFF) return false;
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        }
                        put_utf8(to, static_cast<unsigned long>(code));
                        break;
                    }
                    default: return false;
                }
                continue;
            }
            std::size_t n = c < 0x80 ? 1 : utf8_sequence();
            if (n == 0) return false;
            for (std::size_t i = 0; i < n; ++i) body_[to++] = body_[at_++];
        }
        ++at_;
        size = to - begin;
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number as an
    // unsigned or signed 64-bit integer where it fits, else a double.
    bool read_number(json& value) {
        // Any character that starts no other value lands here too, so a stray letter or the "]" of
        // [1,] fails for want of digits.
        std::size_t begin = at_;
        auto digits = [this] {
            std::size_t from = at_;
            while (more() && body_[at_] >= '0' && body_[at_] <= '9') ++at_;
            return at_ - from;
        };
        bool negative = more() && body_[at_] == '-';
        if (negative) ++at_;
        if (!more()) return false;
        // A leading zero stands alone: of "01" only the "0" is taken, and the caller then refuses
        // the "1".
        if (body_[at_] == '0') {
            ++at_;
        } else if (digits() == 0) {
            return false;
        }
        bool whole = true;
        if (more() && body_[at_] == '.') {
            ++at_;
            whole = false;
            if (digits() == 0) return false;
        }
        if (more() && (body_[at_] == 'e' || body_[at_] == 'E')) {
            ++at_;
            whole = false;
            if (more() && (body_[at_] == '+' || body_[at_] == '-')) ++at_;
            if (digits() == 0) return false;
        }
        std::string token = body_.substr(begin, at_ - begin);
        char* end = nullptr;
        if (whole) {
            // strtoll and strtoull set errno on overflow but never clear it, so an old error would
            // otherwise look like one. 18446744073709551616, one past the unsigned range, goes on
            // to become a double.
            errno = 0;
            if (negative) {
                long long n = std::strtoll(token.c_str(), &end, 10);
                if (errno == 0) {
                    value = static_cast<json::number_integer_t>(n);
                    return true;
                }
            } else {
                unsigned long long n = std::strtoull(token.c_str(), &end, 10);
                if (errno == 0) {
                    value = static_cast<json::number_unsigned_t>(n);
                    return true;
                }
            }
        }
        double d = std::strtod(token.c_str(), &end);
        // A number too large for a double, such as 1e999, fails the whole message.
        if (!std::isfinite(d)) return false;
        value = d;
        return true;
    }

    void forget_waiting(json& old) {
        if (waiting_.empty() || old.is_null()) return;
        if (old.is_string()) {
            const std::string* s = &old.get_ref<std::string&>();
            waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [s](const Waiting& w) { return w.target == s; }),
                           waiting_.end());
        } else if (old.is_structured()) {
            // The replaced value may be a container with long strings at any depth inside it, so
            // each one is looked up by its address.
            for (json& inner : old) forget_waiting(inner);
        }
    }

    // The long strings out of the body: each but the longest copied, then
    // the longest given the body's buffer, moved to its front.
    void place_waiting() {
        if (waiting_.empty()) return;
        auto longest = std::max_element(waiting_.begin(), waiting_.end(),
                                        [](const Waiting& a, const Waiting& b) { return a.size < b.size; });
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
            if (it != longest) it->target->assign(body_, it->begin, it->size);
        // Safe only after the loop above, since it overwrites the front of the body where other
        // strings may lie. The source and the destination can overlap, hence memmove.
        std::memmove(&body_[0], &body_[longest->begin], longest->size);
        body_.resize(longest->size);
        *longest->target = std::move(body_);
        body_.clear();
    }

    std::string& body_;
    std::size_t at_ = 0;
    std::vector<Waiting> waiting_;
};

}  // namespace

std::optional<nlohmann::json> read_json(std::string& body) {
    std::optional<json> value = Reader(body).document();
    // Runs on success and on failure. Swapping with an empty string releases the buffer, which
    // clear() would keep allocated.
    std::string().swap(body);
    return value;
}

}  // namespace lsp
