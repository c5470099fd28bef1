// The body reader against nlohmann's parser: the same bodies refused, the
// same values given, the long strings taken out of the body included.
#include "lsp/json_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// Both readers on one body: both refuse it, or both give the same value,
// with the same types (5 read as unsigned by both, not as signed by one).
void expect_as_nlohmann(const std::string& body) {
    // With exceptions turned off, the parser marks a refused body by returning a discarded value.
    json theirs = json::parse(body, nullptr, false);
    // The reader consumes the string it is given, so it gets a copy and the body stays whole for
    // the failure messages. The copy must be empty afterwards even when the body is refused.
    std::string taken = body;
    std::optional<json> ours = lsp::read_json(taken);
    EXPECT_TRUE(taken.empty());
    ASSERT_EQ(ours.has_value(), !theirs.is_discarded()) << "body: " << body.substr(0, 200);
    if (!ours) return;
    EXPECT_EQ(*ours, theirs) << "body: " << body.substr(0, 200);
    // Equality treats the numbers 1 and 1.0 as the same, but their dumps differ. The replace
    // handler keeps dump from throwing on a string that isn't valid UTF-8.
    EXPECT_EQ(ours->dump(-1, ' ', false, json::error_handler_t::replace),
              theirs.dump(-1, ' ', false, json::error_handler_t::replace));
}

TEST(JsonReader, TakesAndRefusesWhatNlohmannDoes) {
    // The numbers sit on both sides of the 64-bit limits: 18446744073709551615 still fits an
    // unsigned integer and the next one doesn't. Bodies with a zero byte inside give their length,
    // because a plain literal would end at that byte.
    const std::vector<std::string> bodies = {
        "", " ", "null", "true", "false", "nul", "truex", "0", "-0", "01", "-", "1.", ".5", "1.5e-3", "1E+2",
        "1e", "1e400", "-1e400", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "9223372036854775808", "12345678901234567890123", "3 4", "[1,2,]", "[,1]",
        "[]", "[ ]", "{}", "{ }", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":1 \"b\":2}", "[1]]", "[[[]]]",
        "{\"a\":1,\"a\":[2]}", "\"\\u00e9\\u20ac\\ud83d\\ude00\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83dx\"",
        "\"\\ud83d\\u0041\"", "\"\\u12\"", "\"\\x\"", "\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"", "\"a\tb\"", "\"a\nb\"",
        std::string("\"a\0b\"", 5), std::string("[1]\0", 4), "\"\xC3\xA9\"", "\"\xC3\"", "\"\xC0\xAF\"",
        "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF0\x9F\x98\x80\"", "\"\xFF\"",
        "\xEF\xBB\xBF{}", "\xEF\xBB{}", " \t\r\n[ 1 , \"x\" ]\r\n", "// c\n{}", "{\"k\":\"unterminated}",
        "{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"textDocument/hover\",\"params\":{\"position\":{\"line\":0}}}",
    };
    for (const std::string& body : bodies) expect_as_nlohmann(body);
}

// Random values written with random blanks and escapes, then some of them
// damaged a byte at a time.
class Bodies {
public:
    // A fixed seed makes a failure repeatable with the same standard library. Another library may
    // draw different bodies, since the standard leaves the distribution's algorithm open.
    explicit Bodies(unsigned seed) : random_(seed) {}

    // About one body in three gets one to three single-byte changes: a byte removed, inserted or
    // overwritten. The loop tests for empty text because removals can use up a short body such as
    // "7", and there would be no index left to pick.
    std::string body() {
        std::string text = blanks() + value(0) + blanks();
        if (pick(3) == 0) {
            std::size_t damage = 1 + pick(3);
            for (std::size_t i = 0; i < damage && !text.empty(); ++i) {
                std::size_t at = pick(text.size());
                switch (pick(3)) {
                    case 0: text.erase(at, 1); break;
                    case 1: text.insert(at, 1, static_cast<char>(pick(256))); break;
                    // The literal has exactly 14 characters, so the pick must stay below 14 to
                    // leave out its terminating zero. They are mostly bytes with a meaning in
                    // JSON, which hit the structure more often than random ones would.
                    default: text[at] = "{}[],:\"\\ 0e.-u"[pick(14)]; break;
                }
            }
        }
        return text;
    }

private:
    // Gives a number from 0 to n - 1. It needs n to be at least 1, because n - 1 wraps round for
    // zero.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    std::string blanks() {
        std::string b;
        while (pick(3) == 0) b += " \t\r\n"[pick(4)];
        return b;
    }

    std::string string_text() {
        static const std::vector<std::string> pieces = {
            "a", "Z", "_", " ", "\\\"", "\\\\", "\\/", "\\n", "\\t", "\\u0041", "\\u00e9", "\\uD83D\\uDE00",
            "\\ud800", "\\udc00", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\xED\xBF\xBF", "\x7F",
        };
        std::string s = "\"";
        for (std::size_t n = pick(6); n > 0; --n) s += pieces[pick(pieces.size())];
        return s + "\"";
    }

    // Besides valid numbers the list holds "00", which JSON forbids, and 2e308, which is beyond
    // the range of a double.
    std::string number() {
        static const std::vector<std::string> numbers = {
            "0", "-0", "7", "-42", "3.25", "-0.5e3", "6E-2", "1e308", "2e308", "9223372036854775807",
            "9223372036854775808", "-9223372036854775809", "18446744073709551615", "18446744073709551616", "00",
        };
        return numbers[pick(numbers.size())];
    }

    // Below depth 5 the choice covers arrays and objects too; from there on it's limited to the
    // four scalar cases, which ends the recursion. Containers thus nest at most five deep. Numbers
    // have two of the cases and come up twice as often as strings.
    std::string value(int depth) {
        switch (depth > 4 ? pick(4) : pick(6)) {
            case 0: return number();
            case 1: return string_text();
            case 2: return std::vector<std::string>{"true", "false", "null"}[pick(3)];
            case 3: return number();
            case 4: {
                std::string a = "[" + blanks();
                for (std::size_t n = pick(4), i = 0; i < n; ++i)
                    a += (i ? "," : "") + blanks() + value(depth + 1) + blanks();
                return a + "]";
            }
            default: {
                std::string o = "{" + blanks();
                // About half the keys are the same "k", so objects with a repeated key are common
                // and both readers must settle them alike.
                for (std::size_t n = pick(4), i = 0; i < n; ++i)
                    o += (i ? "," : "") + blanks() + (pick(2) ? std::string("\"k\"") : string_text()) + blanks() + ":" +
                         blanks() + value(depth + 1);
                return o + blanks() + "}";
            }
        }
    }

    std::mt19937 random_;
};

TEST(JsonReader, RandomBodiesAsNlohmann) {
    Bodies bodies(20261225);
    for (int i = 0; i < 20000; ++i) expect_as_nlohmann(bodies.body());
}

TEST(JsonReader, LongStringsComeOutOfTheBody) {
    std::string text(lsp::body_string_size + 5, 'x');
    text[3] = '\n';
    std::string escaped = "a\\u00e9\\n" + text;
    std::string other(lsp::body_string_size, 'y');
    const std::vector<std::string> bodies = {
        // A document's text, with escapes before it.
        R"({"params":{"textDocument":{"text":")" + escaped + R"("}},"id":1})",
        // Two long strings: the longer takes the body, the other is copied.
        R"({"a":")" + other + R"(","b":[")" + escaped + R"(",1]})",
        // A long string given twice under one key, and one inside the value it replaces.
        R"({"t":")" + other + R"(","t":{"u":")" + escaped + R"("},"t":")" + text + R"("})",
        // A long string in a body that is refused.
        R"({"t":")" + text + R"(",})",
    };
    for (const std::string& body : bodies) expect_as_nlohmann(body);
}

TEST(JsonReader, NestsAsDeepAsTheServerAllows) {
    // 256 nested arrays are the deepest body taken, and one more pair of brackets is refused. The
    // text is kept apart from the body handed over, because reading empties its argument.
    std::string deep = std::string(256, '[') + std::string(256, ']');
    std::string body = deep;
    EXPECT_TRUE(lsp::read_json(body).has_value());
    body = "[" + deep + "]";
    EXPECT_FALSE(lsp::read_json(body).has_value());
}

}  // namespace
