// Fuzz harness for tplc: one translation per input, each in a forked child
// that runs in a scratch directory of its own, and a check of everything a
// run may leave behind. Any broken rule ends the harness with abort(), which
// the fuzzer records as a crash; a sanitizer report in the child aborts the
// child, and the harness passes that on in the same way.
//
// Input: the first two bytes choose the command line, the rest is the
// template. The first byte:
//   bit 0 -bounds   bit 1 -dll   bit 2 -gaussdll   bit 3 -debug   bit 4 -no_pad
//   bit 5 an xxdata.tmp is placed where the temporary files go
//   bit 6 every chosen option is given twice
//   bit 7 an element that is no option ("-DLL") stands before the base name
// The second byte:
//   bit 0 -lines    bit 1 -gnu_errors    bit 2 -o out, the template read as src/m
//   bit 3 with -o: "-o out" stands after the base name
//   bit 4 -all_errors    bit 5 -check    (each only where tplc --help lists it)
// An input of one byte or none has the second byte 0.
//
// The child runs the command line through the translation API, which must
// return, never exit: the child passes the returned status on shifted by
// 100, so that an exit from inside the translator shows.
//
// Rules checked after each run:
//   - the translation returned status 0, 1 or 2, within a time linear in
//     the input's size;
//   - status 1 and 2 left a message on standard error;
//   - with -gnu_errors and "-DLL": status 1 and nothing written;
//   - with -check: no file created, changed or removed;
//   - otherwise, in the directory of the outputs (out/ with -o): status 0
//     left m.cpp, and none of the temporary files; any other status left no
//     m.cpp, and the temporary files opened at start are still there; no
//     partial output file (m.cpp.XXXXXX) is ever left; with -o nothing is
//     written beside the template or in the run directory;
//   - with -gnu_errors every message has the compilers' form: a located
//     one is followed by its template line and the caret line;
//   - with -lines, the same run without it ends the same, says the same and
//     leaves the same files, which differ only by their lines that start
//     with "#line "; every directive is "#line N" with the name of the
//     template or of the file itself, and one that names m.cpp or m.htp
//     (out/m.cpp, out/m.htp with -o) names the line after it (checked where
//     the template writes no #line itself);
//   - with -check, the same run without it ends the same and says the same;
//   - with -all_errors, the same run without it ends with the same status,
//     leaves the same files, and says the beginning of what this one says.
//
// Use: under afl-fuzz with no arguments (persistent mode, input from the
// fuzzer's shared buffer), or `fuzz_harness FILE...` to replay inputs; the
// replay prints one verdict per file and ends with status 1 if any failed.
#include "api/translation.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The translator never frees its run-wide state, by design: leaks are no
// finding. Every report must end the child with a signal, not with exit
// status 1, which is an ordinary ending of the translator.
extern "C" const char* __asan_default_options() {
    return "abort_on_error=1:detect_leaks=0:allocator_may_return_null=1:symbolize=0";
}
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}

#ifdef __AFL_FUZZ_TESTCASE_LEN
__AFL_FUZZ_INIT();
#endif

namespace {

std::string scratch;  // parent of the run directory and the captured streams
std::string run_dir;

const char* const temporaries[] = {"xxglobal.tmp", "xxhtop.tmp", "header.tmp",
                                   "xxalloc.tmp",  "xxtopm.tmp", "xxdata.tmp"};
const char* const opened_at_start[] = {"xxhtop.tmp", "xxglobal.tmp", "xxalloc.tmp", "header.tmp"};

// What the child adds to the status that the translation returned.
constexpr int returned = 100;

// The choices of the two option bytes.
struct Choice {
    unsigned char first = 0, second = 0;
    bool lines() const { return second & 0x01; }
    bool gnu_errors() const { return second & 0x02; }
    bool output_directory() const { return second & 0x04; }
    bool directory_after_base() const { return second & 0x08; }
    bool all_errors() const { return second & 0x10; }
    bool check() const { return second & 0x20; }
    bool stray_element() const { return first & 0x80; }
    bool data_file() const { return first & 0x20; }
};

// Every file and directory below the run directory: its path relative to
// it (directories with a trailing slash), and a file's bytes.
using Tree = std::map<std::string, std::string>;

bool write_file(const std::string& path, const unsigned char* data, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return close(fd) == 0;
}

std::string read_file(const std::string& path) {
    std::string bytes;
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
    close(fd);
    return bytes;
}

// Calls each(name, path, st) for every entry of dir but "." and "..";
// st is null where lstat fails.
template <class Each>
void each_entry(const std::string& dir, Each&& each) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = dir + "/" + name;
        struct stat st;
        each(name, path, lstat(path.c_str(), &st) == 0 ? &st : nullptr);
    }
    closedir(d);
}

// Removes everything below dir, sub-directories too, but not dir itself.
void empty_dir(const std::string& dir) {
    each_entry(dir, [](const std::string&, const std::string& path, const struct stat* st) {
        if (st && S_ISDIR(st->st_mode)) {
            empty_dir(path);
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    });
}

void walk(const std::string& dir, const std::string& prefix, Tree& tree) {
    each_entry(dir, [&](const std::string& name, const std::string& path, const struct stat* st) {
        if (!st) return;
        if (S_ISDIR(st->st_mode)) {
            tree[prefix + name + "/"] = "";
            walk(path, prefix + name + "/", tree);
        } else {
            tree[prefix + name] = S_ISREG(st->st_mode) ? read_file(path) : "(not a regular file)";
        }
    });
}

Tree tree_of_run_dir() {
    Tree tree;
    walk(run_dir, "", tree);
    return tree;
}

std::vector<std::string> command_line(const Choice& c) {
    static const char* const options[] = {"-bounds", "-dll", "-gaussdll", "-debug", "-no_pad"};
    std::vector<std::string> args{"tplc"};
    int copies = (c.first & 0x40) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
        for (int bit = 0; bit < 5; ++bit)
            if (c.first & (1u << bit)) args.push_back(options[bit]);
        if (c.lines()) args.push_back("-lines");
        if (c.gnu_errors()) args.push_back("-gnu_errors");
        if (c.all_errors()) args.push_back("-all_errors");
        if (c.check()) args.push_back("-check");
    }
    if (c.stray_element()) args.push_back("-DLL");
    if (c.output_directory() && !c.directory_after_base()) args.insert(args.end(), {"-o", "out"});
    args.push_back(c.output_directory() ? "src/m" : "m");
    if (c.output_directory() && c.directory_after_base()) args.insert(args.end(), {"-o", "out"});
    return args;
}

// The processor time a run may take: a fixed allowance plus a share per
// byte that no linear pass over the input comes near. It is generous
// because the output may be a bounded multiple of the input (pad lines at
// every FUNCTION); processor time, not wall time, so that a loaded machine
// does not make a run look slow.
long time_limit_ms(size_t size) { return 2000 + static_cast<long>(size / 1024) * 10; }

[[noreturn]] void child(const std::vector<std::string>& args, size_t size) {
    // The fuzzer's forkserver descriptors are not the child's to use.
    close(198);
    close(199);
    if (chdir(run_dir.c_str()) != 0) _exit(120);
    int in = open("/dev/null", O_RDONLY);
    int out = open((scratch + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((scratch + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    close(in);
    close(out);
    close(err);
    // Output grows with the input; a bound keeps a runaway run off the disk.
    struct rlimit fsize = {256L << 20, 256L << 20};
    setrlimit(RLIMIT_FSIZE, &fsize);
    long ms = time_limit_ms(size);
    struct itimerval timer = {};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    signal(SIGPROF, SIG_DFL);
    setitimer(ITIMER_PROF, &timer, nullptr);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    tplc::Result result = tplc::run_command_line(static_cast<int>(args.size()), argv.data());
    std::fflush(nullptr);
    if (result.status < 0 || result.status > 2) _exit(returned + 10);
    _exit(returned + result.status);
}

// One run: how it ended, what it said, and the run directory before and after.
struct Run {
    std::string broken;  // how the child's ending broke a rule; empty when it exited
    int status = -1;
    std::string out, err;
    Tree before, after;
};

// Places the template (and xxdata.tmp) for the choice, runs tplc once.
Run execute(const Choice& c, const unsigned char* tpl, size_t tpl_size) {
    Run run;
    empty_dir(run_dir);
    std::string tpl_dir = run_dir, out_dir = run_dir;
    if (c.output_directory()) {
        tpl_dir += "/src";
        out_dir += "/out";
        if (mkdir(tpl_dir.c_str(), 0755) != 0 || mkdir(out_dir.c_str(), 0755) != 0) return run;
    }
    if (!write_file(tpl_dir + "/m.tpl", tpl, tpl_size)) return run;  // the scratch disk, not tplc
    if (c.data_file() && !write_file(out_dir + "/xxdata.tmp", tpl, 0)) return run;
    run.before = tree_of_run_dir();

    std::vector<std::string> args = command_line(c);
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) child(args, tpl_size);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(wstatus)) {
        int sig = WTERMSIG(wstatus);
        if (sig == SIGPROF)
            run.broken = "run took more than " + std::to_string(time_limit_ms(tpl_size)) + " ms of processor time";
        else
            run.broken = std::string("killed by signal ") + strsignal(sig);
        return run;
    }
    int code = WEXITSTATUS(wstatus);
    if (code < returned) {
        run.broken = "the translation exited with status " + std::to_string(code) + " instead of returning";
        return run;
    }
    run.status = code - returned;
    if (run.status != 0 && run.status != 1 && run.status != 2)
        run.broken = "the translation returned a status other than 0, 1 and 2";
    run.out = read_file(scratch + "/stdout");
    run.err = read_file(scratch + "/stderr");
    run.after = tree_of_run_dir();
    return run;
}

bool starts_with(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

bool digits(const std::string& text, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// "1 error", "2 errors".
std::string counted(long n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The -gnu_errors form: "NAME: error|warning|note: TEXT", or
// "NAME:LINE:COLUMN: error|warning: TEXT" followed by " LINE | shown line"
// and "      | ^~~" (blanks or tabs before the caret). A note at the place
// of the message above it stands without the line shown again. A last line may
// count the errors and warnings above it ("1 warning and 2 errors
// generated.").
std::string gnu_form_broken(const std::string& err) {
    if (!err.empty() && err.back() != '\n') return "a -gnu_errors message without its line end";
    std::vector<std::string> lines = lines_of(err);
    long errors = 0, warnings = 0;
    std::string shown_place;  // the place of the last message shown with its line
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i + 1 == lines.size() && ends_with(line, " generated.")) {
            std::string count = warnings == 0   ? counted(errors, "error")
                                : errors == 0   ? counted(warnings, "warning")
                                                : counted(warnings, "warning") + " and " + counted(errors, "error");
            if (line != count + " generated.") return "the count '" + line + "' after " + count;
            break;
        }
        if (line.find(": error: ") != std::string::npos) ++errors;
        else if (line.find(": warning: ") != std::string::npos) ++warnings;
        size_t kind = std::string::npos;
        for (const char* k : {": error: ", ": warning: ", ": note: "}) {
            size_t at = line.find(k);
            if (at != std::string::npos && at < kind) kind = at;
        }
        if (kind == std::string::npos || kind == 0) return "not a -gnu_errors message: " + line;
        // The name, then ":LINE:COLUMN" or nothing.
        std::string head = line.substr(0, kind);
        size_t column_colon = head.rfind(':');
        size_t line_colon = column_colon == std::string::npos || column_colon == 0
                                ? std::string::npos
                                : head.rfind(':', column_colon - 1);
        bool located = line_colon != std::string::npos && digits(head, line_colon + 1, column_colon) &&
                       digits(head, column_colon + 1, head.size());
        if (!located) {
            if (head.find(':') != std::string::npos && !starts_with(head, "tplc"))
                return "a -gnu_errors message with a place but no line and column: " + line;
            continue;
        }
        if (line.compare(kind, 8, ": note: ") == 0 && head == shown_place) continue;
        std::string number = head.substr(line_colon + 1, column_colon - line_colon - 1);
        if (i + 2 >= lines.size()) return "no template line after: " + line;
        const std::string& shown = lines[i + 1];
        const std::string& caret = lines[i + 2];
        size_t bar = shown.find(" | ");
        if (bar == std::string::npos || shown.find_first_not_of(' ') != bar - number.size() ||
            shown.compare(bar - number.size(), number.size(), number) != 0)
            return "the template line after '" + line + "' is not line " + number + ": " + shown;
        if (caret.find(" | ") != bar || caret.find_first_not_of(' ') != bar + 1)
            return "no caret line under the template line of: " + line;
        size_t mark = caret.find_first_not_of(" \t", bar + 3);
        if (mark == std::string::npos || caret[mark] != '^' ||
            caret.find_first_not_of('~', mark + 1) != std::string::npos)
            return "no caret line under the template line of: " + line;
        shown_place = head;
        i += 2;
    }
    return "";
}

// The bytes without their lines that start with "#line ".
std::string without_directives(const std::string& bytes) {
    std::string kept;
    for (size_t from = 0; from < bytes.size();) {
        size_t end = bytes.find('\n', from);
        end = end == std::string::npos ? bytes.size() : end + 1;
        if (bytes.compare(from, 6, "#line ") != 0) kept.append(bytes, from, end - from);
        from = end;
    }
    return kept;
}

// Every directive is "#line N" and the name of the template or of the file
// itself (each by its path as given), and one that names the file itself
// names the line after it.
std::string directives_broken(const std::string& file, const std::string& tpl, const std::string& bytes) {
    const std::string own = " \"" + file + "\"", from_template = " \"" + tpl + "\"";
    std::vector<std::string> lines = lines_of(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!starts_with(line, "#line ")) continue;
        const std::string where = file + " line " + std::to_string(i + 1) + " is ";
        size_t number_end = line.find(' ', 6);
        if (number_end == std::string::npos || !digits(line, 6, number_end)) return where + "not a directive: " + line;
        std::string name = line.substr(number_end);
        if (name == from_template) continue;
        if (name != own) return where + "a directive that names neither " + tpl + " nor " + file + ": " + line;
        if (std::atoll(line.c_str() + 6) != static_cast<long long>(i) + 2) return where + line;
    }
    return "";
}

// Applies the rules of a single run; empty when every one held.
std::string check_run(const Choice& c, const Run& run) {
    if (!run.broken.empty()) return run.broken;
    const std::string status = "status " + std::to_string(run.status);
    if (run.status != 0 && run.err.empty()) return status + " without a message";
    if (c.gnu_errors()) {
        std::string form = gnu_form_broken(run.err);
        if (!form.empty()) return form;
    }
    if (c.gnu_errors() && c.stray_element()) {
        if (run.status != 1) return "-gnu_errors with an unknown option: " + status;
        if (run.after != run.before) return "-gnu_errors with an unknown option wrote files";
        return "";
    }
    if (c.check()) {
        if (run.after != run.before) return "-check created, changed or removed files";
        return "";
    }
    const std::string dir = c.output_directory() ? "out/" : "";
    for (const auto& [path, bytes] : run.after) {
        if (starts_with(path, dir + "m.cpp.") || starts_with(path, dir + "m.htp."))
            return "partial output file " + path + " left behind";
        if (c.output_directory() && !starts_with(path, "out/") && path != "src/" && path != "src/m.tpl")
            return "with -o, " + path + " was written outside the output directory";
    }
    if (run.after.count(c.output_directory() ? "src/m.tpl" : "m.tpl") == 0) return "the template was removed";
    auto left = [&](const char* name) { return run.after.count(dir + name) != 0; };
    if (run.status == 0) {
        if (!left("m.cpp")) return "status 0 without m.cpp";
        for (const char* t : temporaries)
            if (left(t)) return std::string("status 0 left ") + t;
    } else {
        if (left("m.cpp")) return status + " left m.cpp";
        for (const char* t : opened_at_start)
            if (!left(t)) return status + " removed " + t;
    }
    return "";
}

// With -lines against the same run without it.
std::string compare_without_lines(const Choice& c, const Run& with, const Run& without, bool template_writes_line) {
    if (with.status != without.status)
        return "-lines changes the status from " + std::to_string(without.status) + " to " +
               std::to_string(with.status);
    if (with.err != without.err) return "-lines changes the messages";
    if (with.out != without.out) return "-lines changes standard output";
    const std::string dir = c.output_directory() ? "out/" : "";
    for (const auto& [path, bytes] : with.after) {
        auto other = without.after.find(path);
        if (other == without.after.end()) return "with -lines only: " + path;
        if (path == dir + "m.cpp" || path == dir + "m.htp") {
            if (without_directives(bytes) != without_directives(other->second))
                return path + " differs from the run without -lines by more than its #line lines";
            if (!template_writes_line) {
                // The paths as the run names them.
                std::string broken = directives_broken(path, c.output_directory() ? "src/m.tpl" : "m.tpl", bytes);
                if (!broken.empty()) return broken;
            }
        } else if (path == dir + "m.def" && bytes != other->second) {
            return "-lines changes m.def";
        }
    }
    for (const auto& entry : without.after)
        if (with.after.count(entry.first) == 0) return "without -lines only: " + entry.first;
    return "";
}

// The bits of the second byte whose options this build of tplc knows;
// -all_errors and -check count only where the usage text lists them.
unsigned char known_second = 0x0f;

// Asks the translator for its usage text and keeps the bits of the
// options it lists.
void find_known_options() {
    empty_dir(run_dir);
    pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) child({"tplc", "--help"}, 0);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    std::string usage = read_file(scratch + "/stdout");
    if (usage.find(" -all_errors") != std::string::npos) known_second |= 0x10;
    if (usage.find(" -check") != std::string::npos) known_second |= 0x20;
}

// Runs one input; returns an empty text when every rule held, else what
// broke.
std::string run_one(const unsigned char* data, size_t size) {
    Choice c;
    c.first = size > 0 ? data[0] : 0;
    c.second = static_cast<unsigned char>((size > 1 ? data[1] : 0) & known_second);
    size_t skip = size < 2 ? size : 2;
    const unsigned char* tpl = data + skip;
    size_t tpl_size = size - skip;

    Run run = execute(c, tpl, tpl_size);
    if (run.status < 0 && run.broken.empty()) return "";  // the scratch disk, not tplc
    std::string broken = check_run(c, run);
    if (!broken.empty()) return broken;

    // The same input with one option of the second byte left out.
    auto without = [&](unsigned char option) {
        Choice other = c;
        other.second &= static_cast<unsigned char>(~option);
        return execute(other, tpl, tpl_size);
    };
    auto status_changed = [&](const Run& plain, const char* option) {
        return std::string(option) + " changes the status from " + std::to_string(plain.status) + " to " +
               std::to_string(run.status);
    };
    if (c.check()) {
        Run plain = without(0x20);
        if (!plain.broken.empty()) return "without -check: " + plain.broken;
        if (plain.status != run.status) return status_changed(plain, "-check");
        if (plain.err != run.err) return "-check changes the messages";
    }
    if (c.all_errors()) {
        Run plain = without(0x10);
        if (!plain.broken.empty()) return "without -all_errors: " + plain.broken;
        if (plain.status != run.status) return status_changed(plain, "-all_errors");
        if (plain.after != run.after) return "-all_errors leaves other files than the run without it";
        if (!starts_with(run.err, plain.err))
            return "the messages without -all_errors are not the beginning of those with it";
    }
    if (c.lines()) {
        Run plain = without(0x01);
        if (!plain.broken.empty()) return "without -lines: " + plain.broken;
        bool template_writes_line = std::string(reinterpret_cast<const char*>(tpl), tpl_size).find("#line") !=
                                    std::string::npos;
        broken = compare_without_lines(c, run, plain, template_writes_line);
        if (!broken.empty()) return broken;
    }
    return "";
}

bool read_whole(const char* path, std::vector<unsigned char>& bytes) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(in);
    return true;
}

void remove_scratch() {
    empty_dir(run_dir);
    rmdir(run_dir.c_str());
    unlink((scratch + "/stdout").c_str());
    unlink((scratch + "/stderr").c_str());
    rmdir(scratch.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* base = std::getenv("TPLC_FUZZ_TMP");
    std::string pattern = std::string(base ? base : "/tmp") + "/tplc-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    scratch = pattern;
    run_dir = scratch + "/run";
    if (mkdir(run_dir.c_str(), 0755) != 0) {
        std::perror("mkdir");
        return 2;
    }
    find_known_options();

    if (argc > 1) {
        int failed = 0;
        for (int i = 1; i < argc; ++i) {
            std::vector<unsigned char> bytes;
            if (!read_whole(argv[i], bytes)) {
                std::fprintf(stderr, "%s: cannot read\n", argv[i]);
                failed = 1;
                continue;
            }
            std::string broken = run_one(bytes.data(), bytes.size());
            std::printf("%s: %s\n", argv[i], broken.empty() ? "ok" : broken.c_str());
            if (!broken.empty()) failed = 1;
        }
        remove_scratch();
        return failed;
    }

#ifdef __AFL_FUZZ_TESTCASE_LEN
    unsigned char* buffer = __AFL_FUZZ_TESTCASE_BUF;
    while (__AFL_LOOP(10000)) {
        std::string broken = run_one(buffer, static_cast<size_t>(__AFL_FUZZ_TESTCASE_LEN));
        if (!broken.empty()) {
            std::fprintf(stderr, "tplc fuzz: %s\n", broken.c_str());
            remove_scratch();
            std::abort();
        }
    }
#else
    std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
#endif
    remove_scratch();
    return 0;
}
