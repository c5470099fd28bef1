// Writing generated text. Each output stream collects its fragments in a
// buffer of its own and hands them to the file in large writes; a fragment
// is copied once, with no formatting work.
#pragma once

#include "base/platform.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace base {

class Stream {
public:
    explicit Stream(int fd);
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    void write(const char* data, size_t size) {
        if (size <= capacity - used_) {
            std::char_traits<char>::copy(buffer_.get() + used_, data, size);
            used_ += size;
        } else {
            write_through(data, size);
        }
    }

    // Hands the buffer to the file; false once any write has failed.
    bool flush();

    // Flushes and closes the file; false if any write or the close failed.
    bool close();

private:
    static constexpr size_t capacity = size_t{1} << 16;
    void write_through(const char* data, size_t size);

    int fd_;
    bool failed_ = false;
    size_t used_ = 0;
    std::unique_ptr<char[]> buffer_;
};

inline void put(Stream* stream, std::string_view text) { stream->write(text.data(), text.size()); }
inline void put(FILE* stream, std::string_view text) { platform::write_unlocked(stream, text.data(), text.size()); }

// A C string, the token text among them, is seen up to its first NUL byte.
template <class Target>
void put(Target* stream, const char* text) {
    put(stream, std::string_view(text));
}
template <class Target>
void put(Target* stream, const std::string& text) {
    put(stream, std::string_view(text));
}

// out(stream, "  ", name, ".allocate();\n") writes the pieces in order.
template <class Target, class... Pieces>
void out(Target* stream, const Pieces&... pieces) {
    (put(stream, pieces), ...);
}

}  // namespace base
