// Writing generated text: each fragment goes to its buffered stream as it
// is, with no formatting work; the pieces of one call follow each other.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace driver {

inline void put(FILE* stream, std::string_view text) {
    fwrite_unlocked(text.data(), 1, text.size(), stream);
}

// A C string, the token text among them, is seen up to its first NUL byte.
inline void put(FILE* stream, const char* text) { put(stream, std::string_view(text)); }
inline void put(FILE* stream, const std::string& text) { put(stream, std::string_view(text)); }

inline void put(FILE* stream, int number) {
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%d", number);
    put(stream, std::string_view(digits, static_cast<size_t>(length)));
}

// out(stream, "  ", name, ".allocate();\n") writes the pieces in order.
template <class... Pieces>
void out(FILE* stream, const Pieces&... pieces) {
    (put(stream, pieces), ...);
}

}  // namespace driver
