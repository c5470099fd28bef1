// The output pair NAME.cpp and NAME.htp. Each is written to a temporary
// file beside the file it replaces and renamed into place only when the run
// succeeds, both together; a run that fails, or is ended by SIGINT, SIGTERM
// or SIGHUP, removes its temporaries and leaves the old pair as it was.
// Where a name is a symbolic link, the file it points to is the one
// replaced, so the link stays a link; a dangling link gets its file.
#pragma once

#include <string>

namespace base {
class Stream;
}

namespace driver {

// Installs the handlers of SIGINT, SIGTERM and SIGHUP, which remove the
// output temporaries and end the process by the same signal.
void install_signal_handlers();

// Resolves the links of both names and prepares the names of their
// temporaries; the temporaries are removed at every exit but a success.
void prepare_output_files(const std::string& output, const std::string& header);

// Checks that the header can be created or written, without changing an
// existing one, and opens the stream of its temporary; null on failure.
base::Stream* open_header_temporary();

// Creates the temporary of the output file with the mode that the output
// file has or would get; returns its descriptor, or -1.
int create_output_temporary();

// Renames both temporaries over their files; false if either rename failed.
bool commit_output_files();

// The file that the name finally points to: the name itself unless it is a
// symbolic link; a relative link target is taken from the link's directory.
// False when the links do not end (a loop).
bool resolve_links(const std::string& name, std::string& target);

}  // namespace driver
