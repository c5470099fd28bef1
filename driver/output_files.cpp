#include "driver/output_files.h"

#include "base/output.h"
#include "base/streams.h"
#include "base/run_state.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace driver {
namespace {

using Temporary = base::OutputTemporary;
Temporary& output_temporary = base::run.output_temporary;
Temporary& header_temporary = base::run.header_temporary;

const int handled_signals[] = {SIGINT, SIGTERM, SIGHUP};

// Holds the handled signals back while a temporary comes into being or is
// renamed, so that the handler never sees one half done.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : handled_signals) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

void remove_live(Temporary& t) {
    if (t.live) {
        unlink(t.path);
        t.live = 0;
    }
}

// At every exit: a temporary that still exists belongs to a run that did
// not succeed.
void remove_temporaries() {
    SignalsHeld held;
    remove_live(output_temporary);
    remove_live(header_temporary);
}

// Only async-signal-safe calls: unlink, sigaction, raise, sigprocmask.
extern "C" void end_by_signal(int signal_number) {
    if (output_temporary.live) unlink(output_temporary.path);
    if (header_temporary.live) unlink(header_temporary.path);
    struct sigaction default_action;
    std::memset(&default_action, 0, sizeof default_action);
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);
    // The signal is held while its handler runs; let it through now.
    sigset_t again;
    sigemptyset(&again);
    sigaddset(&again, signal_number);
    sigprocmask(SIG_UNBLOCK, &again, nullptr);
}

void prepare(Temporary& t, const std::string& name) {
    t.resolved = resolve_links(name, t.target);
    std::string pattern = t.target + ".XXXXXX";
    t.path = new char[pattern.size() + 1];
    std::memcpy(t.path, pattern.c_str(), pattern.size() + 1);
}

// The mode that a newly created file gets, or that of the file it replaces.
mode_t mode_for(const std::string& target) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int create(Temporary& t) {
    if (!t.resolved || t.live) return -1;
    mode_t mode = mode_for(t.target);
    SignalsHeld held;
    std::memcpy(t.path + t.target.size(), ".XXXXXX", 7);
    int fd = mkostemp(t.path, O_CLOEXEC);
    if (fd < 0) return -1;
    t.live = 1;
    if (fchmod(fd, mode) != 0) {
        close(fd);
        remove_live(t);
        return -1;
    }
    return fd;
}

}  // namespace

bool resolve_links(const std::string& name, std::string& target) {
    target = name;
    // As many links as the system itself follows in one path.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 256, '\0');
        ssize_t length;
        while ((length = readlink(target.c_str(), link.data(), link.size())) >= static_cast<ssize_t>(link.size()))
            link.resize(link.size() * 2);
        if (length <= 0) return true;
        link.resize(static_cast<size_t>(length));
        if (link[0] != '/') {
            size_t slash = target.rfind('/');
            if (slash != std::string::npos) link = target.substr(0, slash + 1) + link;
        }
        target = link;
    }
    return false;
}

void install_signal_handlers() {
    for (int s : handled_signals) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        // A signal that the run was started with ignored stays ignored.
        if (sigaction(s, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        action.sa_handler = end_by_signal;
        sigemptyset(&action.sa_mask);
        for (int other : handled_signals) sigaddset(&action.sa_mask, other);
        action.sa_flags = 0;
        sigaction(s, &action, nullptr);
    }
}

void prepare_output_files(const std::string& output, const std::string& header) {
    prepare(output_temporary, output);
    prepare(header_temporary, header);
    std::atexit(remove_temporaries);
}

base::Stream* open_header_temporary() {
    Temporary& t = header_temporary;
    if (!t.resolved) return nullptr;
    {
        // The header must be writable where it is, or creatable there; a
        // file made only for this check goes again at once.
        SignalsHeld held;
        struct stat st;
        bool existed = lstat(t.target.c_str(), &st) == 0;
        int fd = open(t.target.c_str(), existed ? O_RDWR | O_CLOEXEC : O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return nullptr;
        close(fd);
        if (!existed) unlink(t.target.c_str());
    }
    int fd = create(t);
    if (fd < 0) return nullptr;
    return base::stream_on(fd, base::run.names.header.c_str());
}

int create_output_temporary() { return create(output_temporary); }

bool commit_output_files() {
    SignalsHeld held;
    // The output first: its place may hold what no file can replace (a
    // directory), found only now, whereas the header's place was checked at
    // start. Once the output is in place, the header follows it.
    for (Temporary* t : {&output_temporary, &header_temporary}) {
        if (!t->live || rename(t->path, t->target.c_str()) != 0) return false;
        t->live = 0;
    }
    return true;
}

}  // namespace driver
