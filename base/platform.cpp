#include "base/platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool append_file(int fd, const char* name, char* buffer, size_t buffer_size) {
    int in = open(name, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    bool ok = true;
    ssize_t copied;
    while ((copied = copy_file_range(in, nullptr, fd, nullptr, size_t{1} << 30, 0)) > 0) {
    }
    if (copied < 0) {
        // Not supported between these files: the bytes copied so far stay,
        // the rest goes through user space from where the copy stopped.
        for (;;) {
            ssize_t n = read(in, buffer, buffer_size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            if (!write_all(fd, buffer, static_cast<size_t>(n))) {
                ok = false;
                break;
            }
        }
    }
    close(in);
    return ok;
}

void write_unlocked(FILE* stream, const char* data, size_t size) { fwrite_unlocked(data, 1, size, stream); }

int lock_directory(const char* path) {
    int directory = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return -1;
    while (flock(directory, LOCK_EX) != 0 && errno == EINTR) {
    }
    return directory;
}

}  // namespace platform
