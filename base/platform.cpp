/*
 * Wraps Linux file calls that can stop short, be interrupted or lack support, so that callers see
 * one plain result. append_file falls back on write_all when the kernel copy fails, and
 * could_write turns to directory_takes_files when the file does not exist yet. No state is kept
 * between calls.
 */
#include "base/platform.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool write_all(int fd, const char* data, size_t size) {
    // A call may take part of the bytes: of 10 with 4 taken, the next starts at data + 4 with 6
    // left.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool append_file(int fd, const char* name, unsigned long long size) {
    int in = open(name, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    bool ok = true;
    ssize_t copied = 0;
    for (unsigned long long left = size; left > 0; left -= static_cast<unsigned long long>(copied)) {
        // The null offsets move the descriptors' own positions, so that the fallback's read goes
        // on after the last byte copied.
        copied = copy_file_range(in, nullptr, fd, nullptr, left < (size_t{1} << 30) ? left : size_t{1} << 30, 0);
        if (copied <= 0) break;
    }
    if (copied < 0) {
        // Not supported between these files: the bytes copied so far stay,
        // the rest goes through user space from where the copy stopped.
        constexpr size_t buffer_size = size_t{1} << 18;
        std::unique_ptr<char[]> buffer(new char[buffer_size]);
        for (;;) {
            ssize_t n = read(in, buffer.get(), buffer_size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            if (!write_all(fd, buffer.get(), static_cast<size_t>(n))) {
                ok = false;
                break;
            }
        }
    }
    close(in);
    return ok;
}

void write_unlocked(FILE* stream, const char* data, size_t size) { fwrite_unlocked(data, 1, size, stream); }

int open_locked(const char* path, bool& opened) {
    for (;;) {
        opened = false;
        int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return -1;
        opened = true;
        int locked;
        while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat held, named;
        if (locked != 0 || fstat(fd, &held) != 0) {
            // close may overwrite errno, which the caller needs from the failed call.
            int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
        // Device and inode together tell whether the path still leads to the locked file.
        if (stat(path, &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return fd;
        close(fd);
    }
}

bool could_write(const char* path) {
    int fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    const char* slash = std::strrchr(path, '/');
    // The slash is kept: "/a" asks about "/", while "a" gives "", the working directory.
    return directory_takes_files(slash ? std::string(path, static_cast<size_t>(slash - path) + 1) : std::string());
}

bool directory_takes_files(const std::string& directory) {
    const char* dir = directory.empty() ? "." : directory.c_str();
    int fd = open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    // These errors say that nameless files are not supported here; another one, such as EACCES, is
    // already the answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    return access(dir, W_OK | X_OK) == 0;
}

bool exchange_names(const char* a, const char* b) { return renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) == 0; }

}  // namespace platform
