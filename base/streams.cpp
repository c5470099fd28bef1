#include "base/streams.h"

#include "base/line_directives.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <unistd.h>

namespace base {
namespace {

// The newlines in the bytes, sixteen at a time where the machine can. Most
// counts are of the few bytes written since the last directive: each block
// costs a compare and a mask, each newline found one step more, and the
// last part block is read overlapping the one before.
long long count_newlines(const char* data, size_t size) {
    long long count = 0;
    size_t at = 0;
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i newline = _mm_set1_epi8('\n');
        auto newlines_in = [&](const char* from) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
        };
        for (; at + 16 <= size; at += 16)
            for (unsigned mask = newlines_in(data + at); mask != 0; mask &= mask - 1) ++count;
        if (at < size)
            for (unsigned mask = newlines_in(data + size - 16) >> (16 - (size - at)); mask != 0; mask &= mask - 1)
                ++count;
        return count;
    }
#endif
    for (; at < size; ++at) count += data[at] == '\n';
    return count;
}

}  // namespace

Stream::Stream(int fd, bool keep_in_memory)
    : fd_(fd), keep_in_memory_(keep_in_memory), discards_(fd < 0 && !keep_in_memory) {}

void Stream::hand_on(const char* data, size_t size) {
    if (failed_ || dropping_) return;
    if (fd_ >= 0) {
        if (!platform::write_all(fd_, data, size)) failed_ = true;
        handed_ += size;
    } else if (keep_in_memory_) {
        memory_.append(data, size);
    }
}

Stream::~Stream() = default;

void Stream::grow(size_t needed) {
    // A stream that keeps its text grows to the full size; one that goes
    // nowhere keeps a small buffer only where -lines reads back its last
    // bytes and counts its newlines, else none; after the writes stopped,
    // nothing grows.
    size_t limit = dropping_                         ? capacity_
                   : fd_ >= 0 || keep_in_memory_     ? full_capacity
                   : map_                            ? first_capacity
                                                     : 0;
    if (capacity_ >= limit || needed <= capacity_) return;
    size_t capacity = capacity_ == 0 ? first_capacity : capacity_;
    while (capacity < needed && capacity < limit) capacity *= 2;
    if (capacity > limit) capacity = limit;
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::char_traits<char>::copy(grown.get(), buffer_, used_);
    owned_ = std::move(grown);
    buffer_ = owned_.get();
    capacity_ = capacity;
}

void Stream::write_through(const char* data, size_t size) {
    if (holding_) {
        lines::resume_generated(this, data, size);
        return;
    }
    if (discards_) return;
    grow(used_ + size);
    if (size <= capacity_ - used_) {
        write(data, size);
        return;
    }
    flush();
    if (size < capacity_) {
        write(data, size);
        return;
    }
    if (map_ && size > 0) {
        newlines_ += count_newlines(data, size);
        tail_[0] = size >= 2 ? data[size - 2] : tail_[1];
        tail_[1] = data[size - 1];
    }
    hand_on(data, size);
}

void Stream::count_buffer() {
    size_t used = holding_ ? held_used_ : used_;
    newlines_ += count_newlines(buffer_ + counted_, used - counted_);
    counted_ = used;
}

long long Stream::newlines() {
    count_buffer();
    return newlines_;
}

char Stream::last_byte(size_t back) const {
    size_t used = holding_ ? held_used_ : used_;
    if (used > back) return buffer_[used - 1 - back];
    size_t from_tail = back - used;
    return from_tail < 2 ? tail_[1 - from_tail] : '\n';
}

void Stream::track_lines(std::unique_ptr<LineMap> map) {
    map_ = std::move(map);
    discards_ = discards_ && !map_;
}

bool Stream::flush() {
    bool held = holding_;
    release_writes();
    if (map_ && used_ > 0) {
        count_buffer();
        tail_[0] = used_ >= 2 ? buffer_[used_ - 2] : tail_[1];
        tail_[1] = buffer_[used_ - 1];
        counted_ = 0;
    }
    if (used_ > 0) hand_on(buffer_, used_);
    used_ = 0;
    if (held) hold_writes();
    return !failed_;
}

bool Stream::close() {
    bool complete = flush();
    if (fd_ >= 0 && ::close(fd_) != 0) complete = false;
    fd_ = -1;
    return complete;
}

Stream* stream_on(Translation& t, int fd, const char* name) {
    Stream* stream = new Stream(fd, t.streams.sink == Sink::memory);
    if (t.options.lines) stream->track_lines(lines::map_for(t, name));
    return stream;
}

Stream* open_stream(Translation& t, const char* name) {
    // After the first error of -all_errors no file comes into being.
    if (t.streams.sink != Sink::files || t.reporting.stopped_writing) {
        if (t.streams.try_files && !t.reporting.stopped_writing &&
            !platform::could_write((t.streams.directory + name).c_str()))
            return nullptr;
        Stream* stream = stream_on(t, -1, name);
        if (t.reporting.stopped_writing) stream->stop_writing();
        return stream;
    }
    std::string path = t.streams.directory + name;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? nullptr : stream_on(t, fd, name);
}

bool close_stream(Stream*& stream) {
    bool complete = !stream || stream->close();
    delete stream;
    stream = nullptr;
    return complete;
}

void close_open_streams(Translation& t) {
    for_each_stream(t.streams, [](Stream*& stream) { close_stream(stream); });
}

}  // namespace base
