// The output pair NAME.cpp and NAME.htp. Each is written to a temporary
// file beside the file it replaces (NAME.cpp.tmp, NAME.htp.tmp) and renamed
// into place only when the run succeeds, both together; a run that fails,
// or is ended by SIGINT, SIGTERM or SIGHUP, removes its temporaries and
// leaves the old pair as it was. The temporaries have fixed names, as the
// streams do, since runs in one directory take turns: whatever a killed
// run leaves under these names, the next run replaces or removes.
// Where a name is a symbolic link, the file it points to is the one
// replaced, so the link stays a link; a dangling link gets its file.
#pragma once

#include "base/translation.h"

#include <csignal>
#include <string>

namespace driver {

// One file of the output pair and the temporary that replaces it. The
// temporary's name is laid out in a buffer of its own before any signal
// can need it, and `live` is set only while the file exists under that
// name, so that a signal handler reads nothing but these two fields.
struct OutputTemporary {
    std::string target;     // the file that is replaced: the name, links followed
    bool resolved = false;  // false when its links form a loop
    std::string path_text;  // the buffer of path: target + ".tmp"
    char* path = nullptr;
    volatile sig_atomic_t live = 0;
    bool target_exists = false;     // when the temporary was made
    bool target_is_file = false;    // and is no directory
};

struct OutputPair {
    OutputTemporary output;  // of NAME.cpp
    OutputTemporary header;  // of NAME.htp
    // Where the old NAME.cpp is while the pair is renamed, when no exchange
    // of the two names can hold it: target + ".old.tmp".
    std::string old_output;
    // After a commit that could not put the old NAME.cpp back: where it is
    // kept, or empty when there was none and the new one could not go.
    bool not_restored = false;
    std::string kept_as;
    bool signals_held = false;  // since the commit began
    sigset_t signals_before;    // the mask before it
    OutputPair() = default;
    OutputPair(const OutputPair&) = delete;
    OutputPair& operator=(const OutputPair&) = delete;
    // A temporary that still exists belongs to a run that did not succeed.
    ~OutputPair();
};

// Installs the handlers of SIGINT, SIGTERM and SIGHUP, which remove the
// output temporaries of the run in progress and end the process by the
// same signal.
void install_signal_handlers();

// Resolves the links of both names and prepares the names of their
// temporaries; from now on the signal handlers know the pair, until it is
// destroyed.
void prepare_output_files(OutputPair& pair, const std::string& output, const std::string& header);

// Checks that the header can be created or written, without changing an
// existing one, and opens the stream of its temporary; null on failure.
base::Stream* open_header_temporary(base::Translation& t, OutputPair& pair);

// -check: whether the header, then the output, could be written as a run
// writes them (links followed, the header's place writable or free, the
// output's no directory, each temporary makeable beside it); nothing is
// created or changed.
bool header_could_be_written(const std::string& header);
bool output_could_be_written(const std::string& output);

// Creates the temporary of the output file with the mode that the output
// file has or would get; returns its descriptor, or -1.
int create_output_temporary(OutputPair& pair);

// Renames both temporaries over their files; false if either rename
// failed, and then the old pair is in place again, unless not_restored is
// set. From the commit on the handled signals are held: a signal then
// waits for the end of the run, which has the pair either whole or not at
// all. The old NAME.cpp stays reachable until the header is in place: the
// new one takes its name in one exchange where the file system can swap
// two names, else it is kept by a hard link, else (where the file system
// has no links) renamed aside. The header replaces its file by an
// exchange too where it can, else by a rename.
bool commit_output_files(OutputPair& pair);

// At the end of the run: lets held signals through again, unless the
// process ends with the run (the command line), which then ends with the
// run's own status.
void release_signals(OutputPair& pair, bool hold_to_exit);

// The file that the name finally points to: the name itself unless it is a
// symbolic link; a relative link target is taken from the link's directory.
// False when the links do not end (a loop).
bool resolve_links(const std::string& name, std::string& target);

}  // namespace driver
