/*
 * Output goes to file descriptors through buffers: flush, write_through and close pass a Stream's
 * bytes on to write_all, which repeats partial writes until all are out. open_stream enters each
 * new stream in a list that an exit handler flushes, so a Stream from there must stay allocated
 * even after close.
 */
#include "driver/streams.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace driver {
namespace {

// The streams live until the process ends and are never destroyed, so
// that the flush at exit still finds them.
std::vector<Stream*>& open_streams() {
    static auto* streams = new std::vector<Stream*>;
    return *streams;
}

void flush_open_streams() {
    for (Stream* stream : open_streams()) stream->flush();
}

}  // namespace

bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure too, since retrying could loop without end.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

Stream::Stream(int fd) : fd_(fd), buffer_(new char[capacity]) {}

void Stream::write_through(const char* data, size_t size) {
    flush();
    if (size < capacity) {
        write(data, size);
    } else if (!failed_ && !write_all(fd_, data, size)) {
        failed_ = true;
    }
}

bool Stream::flush() {
    if (used_ > 0 && !failed_ && !write_all(fd_, buffer_.get(), used_)) failed_ = true;
    // The buffer is emptied even after a failure, and failed_ keeps later flushes from writing
    // beyond the gap.
    used_ = 0;
    return !failed_;
}

bool Stream::close() {
    bool complete = flush();
    if (fd_ >= 0 && ::close(fd_) != 0) complete = false;
    fd_ = -1;
    return complete;
}

Stream* open_stream(const char* name) {
    int fd = open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    if (open_streams().empty()) std::atexit(flush_open_streams);
    Stream* stream = new Stream(fd);
    open_streams().push_back(stream);
    return stream;
}

}  // namespace driver
