#include "driver/output_files.h"

#include "base/output.h"
#include "base/platform.h"
#include "base/streams.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace driver {
namespace {

// The pair of the run in progress, for the signal handlers: a handler can
// be given nothing, so this pointer is the one piece of state outside the
// translation. It is set while a run holds output temporaries and read
// only by end_by_signal, which touches nothing but the two temporaries'
// names and live flags.
OutputPair* volatile signal_pair = nullptr;

const int handled_signals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t handled_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : handled_signals) sigaddset(&set, s);
    return set;
}

// Holds the handled signals back while a temporary comes into being or is
// renamed, so that the handler never sees one half done.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held = handled_set();
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

void remove_live(OutputTemporary& t) {
    if (t.live) {
        unlink(t.path);
        t.live = 0;
    }
}

// Only async-signal-safe calls: unlink, sigaction, raise, sigprocmask.
extern "C" void end_by_signal(int signal_number) {
    if (OutputPair* pair = signal_pair) {
        if (pair->output.live) unlink(pair->output.path);
        if (pair->header.live) unlink(pair->header.path);
    }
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

void prepare(OutputTemporary& t, const std::string& name) {
    t.resolved = resolve_links(name, t.target);
    t.path_text = t.target + ".tmp";
    t.path = t.path_text.data();
}

// Creates the temporary of a target whose state is known: an existing
// target's mode is kept, a new file gets the mode that the process gives
// it. A temporary left by a killed run goes first. Where the file system
// cannot set modes, the file keeps the one it has.
int create(OutputTemporary& t, const struct stat* existing) {
    if (!t.resolved || t.live) return -1;
    t.target_exists = existing != nullptr;
    t.target_is_file = existing && !S_ISDIR(existing->st_mode);
    mode_t mode = existing ? existing->st_mode & 07777 : 0666;
    SignalsHeld held;
    int fd = open(t.path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST && unlink(t.path) == 0) fd = open(t.path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    t.live = 1;
    if (existing && fchmod(fd, mode) != 0 && errno != EPERM && errno != ENOSYS && errno != ENOTSUP &&
        errno != EOPNOTSUPP) {
        close(fd);
        remove_live(t);
        return -1;
    }
    return fd;
}

// How the old NAME.cpp stays reachable while the pair is renamed.
enum class Old {
    none,       // there is none
    exchanged,  // the new one took its name, and it took the temporary's
    kept,       // by a second name (a hard link, or renamed aside)
};

}  // namespace

OutputPair::~OutputPair() {
    if (output.live || header.live) {
        SignalsHeld held;
        remove_live(output);
        remove_live(header);
    }
    if (signal_pair == this) signal_pair = nullptr;
}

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

void prepare_output_files(OutputPair& pair, const std::string& output, const std::string& header) {
    prepare(pair.output, output);
    prepare(pair.header, header);
    pair.old_output = pair.output.target + ".old.tmp";
    signal_pair = &pair;
}

base::Stream* open_header_temporary(base::Translation& t, OutputPair& pair) {
    OutputTemporary& h = pair.header;
    if (!h.resolved) return nullptr;
    // An existing header must be writable where it is; a header that is
    // not there yet needs only the directory, which its temporary tries.
    struct stat st;
    bool existed = false;
    {
        int fd = open(h.target.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT) return nullptr;
        if (fd >= 0) {
            existed = fstat(fd, &st) == 0;
            close(fd);
            if (!existed) return nullptr;
        }
    }
    int fd = create(h, existed ? &st : nullptr);
    if (fd < 0) return nullptr;
    return base::stream_on(t, fd, t.names.header.c_str());
}

namespace {

bool temporary_could_be_made(const std::string& target) {
    struct stat st;
    if (lstat((target + ".tmp").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    size_t slash = target.rfind('/');
    return platform::directory_takes_files(slash == std::string::npos ? "" : target.substr(0, slash + 1));
}

}  // namespace

bool header_could_be_written(const std::string& header) {
    std::string target;
    if (!resolve_links(header, target)) return false;
    int fd = open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        close(fd);
    else if (errno != ENOENT)
        return false;
    return temporary_could_be_made(target);
}

bool output_could_be_written(const std::string& output) {
    std::string target;
    struct stat st;
    if (!resolve_links(output, target) || (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return false;
    return temporary_could_be_made(target);
}

int create_output_temporary(OutputPair& pair) {
    struct stat st;
    bool existed = pair.output.resolved && stat(pair.output.target.c_str(), &st) == 0;
    return create(pair.output, existed ? &st : nullptr);
}

bool commit_output_files(OutputPair& pair) {
    // Held from here to the end of the run (see release_signals).
    sigset_t held = handled_set();
    sigprocmask(SIG_BLOCK, &held, &pair.signals_before);
    pair.signals_held = true;
    OutputTemporary& output = pair.output;
    OutputTemporary& header = pair.header;
    if (!output.live || !header.live) return false;
    const char* target = output.target.c_str();
    const char* aside = pair.old_output.c_str();
    // The output first: its place may hold what no file can replace (a
    // directory), found only now, whereas the header's place was checked at
    // start. Once the output is in place, the header follows it.
    Old old = Old::none;
    if (output.target_is_file && platform::exchange_names(output.path, target)) {
        old = Old::exchanged;
    } else {
        if (output.target_is_file) {
            if (link(target, aside) == 0 || rename(target, aside) == 0)
                old = Old::kept;
            else if (errno != ENOENT)
                return false;
        }
        if (rename(output.path, target) != 0) {
            if (old == Old::kept && rename(aside, target) != 0) {
                pair.not_restored = true;
                pair.kept_as = pair.old_output;
            }
            unlink(aside);
            return false;
        }
        output.live = 0;
    }
    // The header takes its file's name by an exchange too where it can: a
    // plain rename over a file makes some file systems (ext4) write the new
    // file out first, which is most of what a small run would wait for. Its
    // place is looked at once more, since a directory could be swapped in.
    const char* header_target = header.target.c_str();
    struct stat st;
    bool swapped = header.target_is_file && lstat(header_target, &st) == 0 && S_ISREG(st.st_mode) &&
                   platform::exchange_names(header.path, header_target);
    if (swapped || rename(header.path, header_target) == 0) {
        // After an exchange the temporary's name holds the old header.
        if (swapped)
            remove_live(header);
        else
            header.live = 0;
        // The old output goes, and so does one that a killed run kept aside.
        if (old == Old::exchanged) remove_live(output);
        unlink(aside);
        return true;
    }
    // The header cannot follow: the old output goes back.
    bool restored = old == Old::exchanged ? rename(output.path, target) == 0
                    : old == Old::kept    ? rename(aside, target) == 0
                                          : unlink(target) == 0;
    if (old == Old::exchanged) output.live = 0;
    if (!restored) {
        pair.not_restored = true;
        pair.kept_as = old == Old::exchanged ? output.path_text : old == Old::kept ? pair.old_output : "";
    }
    return false;
}

void release_signals(OutputPair& pair, bool hold_to_exit) {
    if (!pair.signals_held || hold_to_exit) return;
    sigprocmask(SIG_SETMASK, &pair.signals_before, nullptr);
    pair.signals_held = false;
}

}  // namespace driver
