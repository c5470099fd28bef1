// End-to-end harness: runs the built tplc in a fresh scratch directory
// and compares the exit status, standard error, standard output and the
// bytes of every file left in the directory.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

struct rusage;

namespace e2e {

// What one file must hold: exactly these bytes, or at least these
// fragments in this order.
struct FileExpect {
    std::optional<std::string> exact;
    std::vector<std::string> fragments;
};

inline FileExpect exact(std::string bytes) { return FileExpect{std::move(bytes), {}}; }
inline FileExpect contains(std::vector<std::string> fragments) { return FileExpect{std::nullopt, std::move(fragments)}; }
inline FileExpect any_content() { return FileExpect{}; }

// One row: a template, the arguments, and everything that must come out.
// The template is written to tpl_name ("m.tpl" unless set). `files` lists
// every file that must be in the directory afterwards besides the inputs;
// a file that is not listed must not be there.
struct Case {
    std::string name;
    std::string tpl;
    std::vector<std::string> args = {"m"};
    int status = 0;
    std::string err;
    std::string out;
    std::map<std::string, FileExpect> files;
    std::string tpl_name = "m.tpl";
    std::map<std::string, std::string> inputs;  // further files placed before the run
};

// What a run left behind.
struct Result {
    int status = -1;  // exit status, or 128 + signal
    std::string err, out;
    std::map<std::string, std::string> files;  // every regular file in the directory
    std::set<std::string> dirs;                 // every sub-directory
};

// A fresh directory under the test temporary directory, removed with
// everything below it when the object goes, also when an assertion has
// failed on the way. A directory that cannot be made is a test failure
// that names the error; path() is then empty.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    bool made() const { return !path_.empty(); }

private:
    std::string path_;
};

// Runs tplc with the arguments in a fresh directory holding, as empty
// sub-directories made first, the names in dirs, and then the files (a
// directory in a file's place cannot be opened for writing, not even by
// root). The resource
// usage of the run is stored in *usage when usage is not null. Everything
// is removed afterwards.
Result run(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
           const std::vector<std::string>& dirs = {}, rusage* usage = nullptr);

// The same run in a process of its own (the built tplc), and in this
// process through the translation API. run() is the first, and with
// TPLC_SAME_PROCESS=1 also checks the second against it, with and without
// the records kept.
Result run_forked(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                  const std::vector<std::string>& dirs = {}, rusage* usage = nullptr);
// With keep_records, the run in this process keeps the records of its
// messages (as an editor does), which must change nothing that the
// command line shows.
Result run_in_process(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                      const std::vector<std::string>& dirs = {}, bool keep_records = false);

// Runs the case and reports every difference as a test failure.
void check(const Case& c);

// The files of a successful run for base name m: m.cpp and m.htp, any
// content; entries of `more` replace or add.
std::map<std::string, FileExpect> success_files(std::map<std::string, FileExpect> more = {});

// The files of a run that stopped after opening its streams: the four
// temporary files opened at start, any content. The header of a failed run
// is not kept.
std::map<std::string, FileExpect> failure_files(std::map<std::string, FileExpect> more = {});

// A run that stops with status 1 and the message, leaving the failure
// files; entries of `more` replace or add.
Case refused(std::string name, std::string tpl, std::string err, std::map<std::string, FileExpect> more = {});

// A template with the three mandatory sections around the given parts:
// data declarations, parameter declarations (an objective_function_value f
// is added) and procedure lines.
std::string minimal(const std::string& data = "", const std::string& parameters = "",
                    const std::string& procedure = "  f=0;\n");

// The text with every "\n" replaced by "\r\n".
std::string crlf(const std::string& text);

// The path of the tplc binary under test.
const char* tplc_path();

// The bytes of the file, empty when it cannot be read.
std::string read_file(const std::string& path);

// Creates or replaces the file with exactly these bytes.
void write_file(const std::string& path, const std::string& bytes);

// Every regular file directly in dir, name to bytes; sub-directories are left out.
std::map<std::string, std::string> files_of(const std::string& dir);

// Removes dir with everything below it, files and sub-directories alike.
void remove_tree(const std::string& dir);

// How a run is started beyond its arguments: under a file size limit in
// bytes (when not negative), as another user (a user id, when not
// negative), and behind a command that starts tplc (such as strace and
// its options; empty: tplc itself).
struct Launch {
    long size_limit = -1;
    long user = -1;
    std::vector<std::string> wrapper;
};

// Forks and starts tplc in dir with the arguments, standard input from
// /dev/null and standard output and error to the two paths; a file size
// limit in bytes applies when size_limit is not negative. Returns the pid.
pid_t start_tplc(const std::string& dir, const std::vector<std::string>& args, const std::string& out_path,
                 const std::string& err_path, long size_limit = -1);
pid_t start_tplc(const std::string& dir, const std::vector<std::string>& args, const std::string& out_path,
                 const std::string& err_path, const Launch& launch);

// The user id of nobody, for runs as a user who owns none of the files,
// or -1 when this process cannot start runs as another user.
long other_user();

// True when strace can trace and fail the system calls of a run here.
bool strace_works();

// Waits for the child and returns its exit status, or 128 + signal; its
// resource usage is stored in *usage when usage is not null.
int wait_tplc(pid_t pid, rusage* usage = nullptr);

}  // namespace e2e
