#include "driver/output_files.h"

#include "base/output.h"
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
    t.path_text = t.target + ".XXXXXX";
    t.path = t.path_text.data();
}

// The mode that a newly created file gets, or that of the file it replaces.
mode_t mode_for(const std::string& target) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int create(OutputTemporary& t) {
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

// The old file of a target, kept reachable by a second name while the pair
// is renamed: target's temporary name + ".old".
struct Kept {
    std::string name;
    bool needed = false;  // there is an old file
    bool kept = false;    // and it has its second name
};

Kept keep_old(const OutputTemporary& t) {
    Kept k{std::string(t.path) + ".old"};
    struct stat st;
    k.needed = lstat(t.target.c_str(), &st) == 0;
    k.kept = k.needed && link(t.target.c_str(), k.name.c_str()) == 0;
    return k;
}

void drop(Kept& k) {
    if (k.kept) unlink(k.name.c_str());
    k.kept = false;
}

}  // namespace

OutputPair::~OutputPair() {
    SignalsHeld held;
    remove_live(output);
    remove_live(header);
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
    signal_pair = &pair;
}

base::Stream* open_header_temporary(base::Translation& t, OutputPair& pair) {
    OutputTemporary& h = pair.header;
    if (!h.resolved) return nullptr;
    {
        // The header must be writable where it is, or creatable there; a
        // file made only for this check goes again at once.
        SignalsHeld held;
        struct stat st;
        bool existed = lstat(h.target.c_str(), &st) == 0;
        int fd = open(h.target.c_str(), existed ? O_RDWR | O_CLOEXEC : O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return nullptr;
        close(fd);
        if (!existed) unlink(h.target.c_str());
    }
    int fd = create(h);
    if (fd < 0) return nullptr;
    return base::stream_on(t, fd, t.names.header.c_str());
}

int create_output_temporary(OutputPair& pair) { return create(pair.output); }

bool commit_output_files(OutputPair& pair) {
    // Held from here to the end of the run (see release_signals).
    sigset_t held = handled_set();
    sigprocmask(SIG_BLOCK, &held, &pair.signals_before);
    pair.signals_held = true;
    OutputTemporary& output = pair.output;
    OutputTemporary& header = pair.header;
    if (!output.live || !header.live) return false;
    // The old files stay reachable under a second name until both renames
    // are done, so that a failed second rename can put the old output back.
    Kept old_output = keep_old(output);
    Kept old_header = keep_old(header);
    bool ok = false;
    if (old_output.needed && !old_output.kept) {
        drop(old_header);
        return false;
    }
    // The output first: its place may hold what no file can replace (a
    // directory), found only now, whereas the header's place was checked at
    // start. Once the output is in place, the header follows it.
    if (rename(output.path, output.target.c_str()) == 0) {
        output.live = 0;
        if (rename(header.path, header.target.c_str()) == 0) {
            header.live = 0;
            ok = true;
        } else if (old_output.kept) {
            rename(old_output.name.c_str(), output.target.c_str());
            old_output.kept = false;
        } else {
            unlink(output.target.c_str());
        }
    }
    drop(old_output);
    drop(old_header);
    return ok;
}

void release_signals(OutputPair& pair, bool hold_to_exit) {
    if (!pair.signals_held || hold_to_exit) return;
    sigprocmask(SIG_SETMASK, &pair.signals_before, nullptr);
    pair.signals_held = false;
}

}  // namespace driver
