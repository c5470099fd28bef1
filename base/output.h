// Writing generated text. Each output stream collects its fragments in a
// buffer of its own and hands them to the file in large writes; a fragment
// is copied once, with no formatting work. The buffer starts small and
// grows with the text, so that a small template touches little memory and
// a stream that goes nowhere takes none.
#pragma once

#include "base/platform.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace base {

class LineMap;

class Stream {
public:
    // A stream onto the file descriptor; with -1, onto memory (kept) or
    // nowhere (dropped).
    explicit Stream(int fd, bool keep_in_memory = false);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // A fragment goes into the buffer while it fits. With -lines, while a
    // resume directive waits, the buffer reads as full (see hold_writes),
    // so that the next write takes the slow road and places it first.
    void write(const char* data, size_t size) {
        if (size <= capacity_ - used_) {
            std::char_traits<char>::copy(buffer_ + used_, data, size);
            used_ += size;
        } else if (!discards_) {
            write_through(data, size);
        }
    }

    // The stream goes nowhere and counts no lines: what it is given is
    // dropped at once (a -check run, the language server).
    bool discards() const { return discards_; }

    // Room for `size` more bytes in the buffer, or null when they do not fit
    // (also while a resume directive waits); commit(size) keeps them.
    char* room(size_t size) { return size <= capacity_ - used_ ? buffer_ + used_ : nullptr; }
    void commit(size_t size) { used_ += size; }

    // Hands the buffer to the file; false once any write has failed.
    bool flush();

    // Flushes and closes the file; false if any write or the close failed.
    bool close();

    // -all_errors, at the first error: what was given is handed on, and
    // from now on nothing more.
    void stop_writing() {
        flush();
        dropping_ = true;
    }

    // What the stream was given, when it writes into memory.
    const std::string& memory() const { return memory_; }

    // The bytes handed to the file so far.
    unsigned long long handed() const { return handed_; }

    // -lines: from now on the stream counts the newlines written to it and
    // keeps the state of its #line directives (base/line_directives.h).
    void track_lines(std::unique_ptr<LineMap> map);
    LineMap* line_map() const { return map_.get(); }

    // With line tracking: the number of newlines written so far.
    long long newlines();

    // The last byte written, and the one before it; '\n' for bytes before
    // the start of the stream.
    char last_byte(size_t back) const;
    bool holding() const { return holding_; }

    // A resume directive waits for the next write: the fill level is kept
    // aside and the buffer reads as full until it is released.
    void hold_writes() {
        if (!holding_) held_used_ = used_, used_ = capacity_, holding_ = true;
    }
    void release_writes() {
        if (holding_) used_ = held_used_, holding_ = false;
    }

private:
    // The first buffer, and the size that a buffer grows to by doubling.
    static constexpr size_t first_capacity = size_t{1} << 12;
    static constexpr size_t full_capacity = size_t{1} << 18;
    void write_through(const char* data, size_t size);
    // Makes room for `needed` bytes in all, as far as the stream may grow.
    void grow(size_t needed);
    void count_buffer();

    void hand_on(const char* data, size_t size);

    int fd_;
    bool keep_in_memory_;
    bool discards_;
    bool dropping_ = false;
    std::string memory_;
    bool failed_ = false;
    unsigned long long handed_ = 0;
    size_t used_ = 0;
    size_t capacity_ = 0;
    // The buffer: none_ until the first write that needs one, then owned_.
    char none_[1] = {};
    char* buffer_ = none_;
    std::unique_ptr<char[]> owned_;

    // Line tracking, with -lines only.
    std::unique_ptr<LineMap> map_;
    long long newlines_ = 0;  // newlines in the bytes before buffer_[counted_]
    size_t counted_ = 0;
    char tail_[2] = {'\n', '\n'};  // the last two bytes handed to the file
    bool holding_ = false;          // see hold_writes
    size_t held_used_ = 0;          // the fill level while holding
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

// A piece as the bytes that put writes of it: a C string up to its first
// NUL byte (for a literal the length is known when compiling), a string or
// view whole.
inline std::string_view piece(std::string_view text) { return text; }
inline std::string_view piece(const char* text) { return std::string_view(text, std::char_traits<char>::length(text)); }

// out(stream, "  ", name, ".allocate();\n") writes the pieces in order.
template <class Target, class... Pieces>
void out(Target* stream, const Pieces&... pieces) {
    (put(stream, pieces), ...);
}

// Into a stream, the pieces go into the buffer in one step when they fit
// together, else one by one as put writes them. Inlined into the caller,
// so that the copies of the fixed pieces have their sizes when compiling.
template <class... Views>
[[gnu::always_inline]] inline void out_views(Stream* stream, Views... views) {
    if (stream->discards()) return;
    size_t total = (views.size() + ... + 0);
    if (char* at = stream->room(total)) {
        ((std::char_traits<char>::copy(at, views.data(), views.size()), at += views.size()), ...);
        stream->commit(total);
    } else {
        (stream->write(views.data(), views.size()), ...);
    }
}
template <class... Pieces>
[[gnu::always_inline]] inline void out(Stream* stream, const Pieces&... pieces) {
    out_views(stream, piece(pieces)...);
}

}  // namespace base
