#include "base/streams.h"

#include "base/run_state.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace base {
namespace {

void flush_open_streams() {
    Streams& s = run.streams;
    for (Stream* stream : {s.htop, s.globals, s.header, s.alloc, s.header_tmp, s.topm})
        if (stream) stream->flush();
}

}  // namespace

Stream::Stream(int fd) : fd_(fd), buffer_(new char[capacity]) {}

void Stream::write_through(const char* data, size_t size) {
    flush();
    if (size < capacity) {
        write(data, size);
    } else if (!failed_ && !platform::write_all(fd_, data, size)) {
        failed_ = true;
    }
}

bool Stream::flush() {
    if (used_ > 0 && !failed_ && !platform::write_all(fd_, buffer_.get(), used_)) failed_ = true;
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
    static const bool flush_at_exit = std::atexit(flush_open_streams) == 0;
    (void)flush_at_exit;
    return new Stream(fd);
}

bool close_stream(Stream*& stream) {
    bool complete = !stream || stream->close();
    delete stream;
    stream = nullptr;
    return complete;
}

}  // namespace base
