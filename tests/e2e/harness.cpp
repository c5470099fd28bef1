#include "tests/e2e/harness.h"

#include "api/translation.h"
#include "driver/command_line.h"
#include "driver/run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <regex>
#include <ftw.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

// Shows control characters so that a differing blank or line end is seen.
std::string visible(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c == '\n') shown += "\\n\n";
        else if (c == '\t') shown += "\\t";
        else if (c == '\r') shown += "\\r";
        else if (c == '\0') shown += "\\0";
        else shown += c;
    }
    return shown;
}

// Every entry directly in dir but . and .., name to the type and mode bits
// of the entry itself (a link is not followed).
std::map<std::string, mode_t> entries_of(const std::string& dir) {
    std::map<std::string, mode_t> entries;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat st;
            if (lstat((dir + "/" + name).c_str(), &st) == 0) entries[name] = st.st_mode;
        }
        closedir(d);
    }
    return entries;
}

}  // namespace

const char* tplc_path() {
    const char* path = std::getenv("TPLC_BINARY");
    return path ? path : TPLC_BINARY;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::map<std::string, std::string> files_of(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& [name, mode] : entries_of(dir))
        if (S_ISREG(mode)) files[name] = read_file(dir + "/" + name);
    return files;
}

void remove_tree(const std::string& dir) {
    // Depth first, so that every directory is empty by the time it is removed.
    nftw(dir.c_str(), [](const char* path, const struct stat*, int, FTW*) { return remove(path); }, 16,
         FTW_DEPTH | FTW_PHYS);
}

pid_t start_tplc(const std::string& dir, const std::vector<std::string>& args, const std::string& out_path,
                 const std::string& err_path, long size_limit) {
    Launch launch;
    launch.size_limit = size_limit;
    return start_tplc(dir, args, out_path, err_path, launch);
}

pid_t start_tplc(const std::string& dir, const std::vector<std::string>& args, const std::string& out_path,
                 const std::string& err_path, const Launch& launch) {
    // The argument vector is built before the fork, so that the child only
    // rearranges its descriptors and starts the program.
    std::vector<char*> argv;
    for (const std::string& w : launch.wrapper) argv.push_back(const_cast<char*>(w.c_str()));
    const char* path = tplc_path();
    argv.push_back(const_cast<char*>(launch.wrapper.empty() ? "tplc" : path));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // LeakSanitizer cannot run under a tracer: a sanitized tplc started
    // behind a wrapper such as strace runs with its leak check off.
    std::vector<std::string> environment;
    std::vector<char*> envp;
    if (!launch.wrapper.empty()) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) environment.push_back(*e);
        environment.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                              "detect_leaks=0");
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    struct passwd* user = launch.user >= 0 ? getpwuid(static_cast<uid_t>(launch.user)) : nullptr;
    gid_t group = user ? user->pw_gid : static_cast<gid_t>(launch.user);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (launch.size_limit >= 0) {
            struct rlimit limit = {static_cast<rlim_t>(launch.size_limit), static_cast<rlim_t>(launch.size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (launch.user >= 0 &&
            (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(static_cast<uid_t>(launch.user)) != 0))
            _exit(126);
        if (launch.wrapper.empty())
            execv(path, argv.data());
        else
            execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

long other_user() {
    if (geteuid() != 0) return -1;
    struct passwd* nobody = getpwnam("nobody");
    return nobody ? static_cast<long>(nobody->pw_uid) : -1;
}

bool strace_works() { return std::system("strace -f -qq -o /dev/null -e inject=fchmod:error=EPERM true >/dev/null 2>&1") == 0; }

int wait_tplc(pid_t pid, rusage* usage) {
    int wstatus = 0;
    if (usage) wait4(pid, &wstatus, 0, usage);
    else waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

ScratchDir::ScratchDir() {
    std::string pattern = testing::TempDir();
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += "tplc-e2e-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
    else ADD_FAILURE() << "cannot make a scratch directory " << pattern << ": " << std::strerror(errno);
}

ScratchDir::~ScratchDir() {
    if (made()) remove_tree(path_);
}

namespace {

// One run as it went in a process of its own, kept for the same-process
// replay.
struct Recorded {
    std::map<std::string, std::string> files;
    std::vector<std::string> args, dirs;
    Result forked;
};

// With TPLC_SAME_PROCESS=1 (one CTest entry sets it), every run is also
// made in this process through the translation API, at once and again in
// reverse order after the last test, and must give the bytes of its own
// process.
bool same_process() {
    const char* value = std::getenv("TPLC_SAME_PROCESS");
    return value && std::string(value) == "1";
}

std::vector<Recorded>& recorded() {
    static std::vector<Recorded> runs;
    return runs;
}

void expect_same(const Result& in_process, const Result& forked, const std::vector<std::string>& args) {
    std::string command;
    for (const std::string& a : args) command += " " + a;
    EXPECT_EQ(in_process.status, forked.status) << "in-process tplc" << command;
    EXPECT_EQ(visible(in_process.err), visible(forked.err)) << "in-process tplc" << command;
    EXPECT_EQ(visible(in_process.out), visible(forked.out)) << "in-process tplc" << command;
    EXPECT_EQ(in_process.files, forked.files) << "in-process tplc" << command;
    EXPECT_EQ(in_process.dirs, forked.dirs) << "in-process tplc" << command;
}

class SameProcessReplay : public testing::Environment {
public:
    void TearDown() override {
        std::vector<Recorded>& runs = recorded();
        for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
            SCOPED_TRACE("same process, reversed");
            expect_same(run_in_process(r->files, r->args, r->dirs), r->forked, r->args);
        }
    }
};

[[maybe_unused]] testing::Environment* const replay =
    same_process() ? testing::AddGlobalTestEnvironment(new SameProcessReplay) : nullptr;

// The command line run as tplc::run_command_line runs it, with the records
// of the messages kept.
tplc::Result run_command_line_keeping(int argc, const char* const argv[], FILE* out, FILE* err) {
    tplc::Result result;
    if (driver::answer_help_or_version(argc, argv, out, &result.status)) return result;
    return driver::translate_command_line(argc, argv, out, err, true);
}

// Makes the run's own directory below the scratch directory, so that the
// caught streams beside it are not among the files it leaves, and lays
// out the directories and files of the run in it; empty on failure.
std::string lay_out(const ScratchDir& scratch, const std::map<std::string, std::string>& files,
                    const std::vector<std::string>& dirs) {
    if (!scratch.made()) return "";
    const std::string dir = scratch.path() + "/run";
    if (mkdir(dir.c_str(), 0755) != 0) {
        ADD_FAILURE() << "cannot make " << dir << ": " << std::strerror(errno);
        return "";
    }
    for (const std::string& name : dirs) {
        if (mkdir((dir + "/" + name).c_str(), 0755) != 0)
            ADD_FAILURE() << "cannot make " << dir << "/" << name << ": " << std::strerror(errno);
    }
    for (const auto& [name, bytes] : files) write_file(dir + "/" + name, bytes);
    return dir;
}

void collect(Result& result, const std::string& dir) {
    result.files = files_of(dir);
    for (const auto& [name, mode] : entries_of(dir))
        if (S_ISDIR(mode)) result.dirs.insert(name);
}

// With TPLC_RELAXED_REPLAY=1 (one CTest entry sets it), every run that
// translates is made once more with -relaxed, which must change nothing.
bool relaxed_replay() {
    const char* value = std::getenv("TPLC_RELAXED_REPLAY");
    return value && std::string(value) == "1";
}

// The runs that -relaxed may change: an answer to --help or --version, a
// command line that names no base name (-relaxed would become it), one
// that has the option already, and a template with a calculation-block
// closer after two or more blanks or tabs, which the run without -relaxed
// copies as C++ (so that its output cannot compile) and -relaxed closes.
bool relaxed_may_differ(const std::map<std::string, std::string>& files, const std::vector<std::string>& args) {
    if (args.empty() || (args.size() == 1 && args[0].compare(0, 1, "-") == 0)) return true;
    for (const std::string& a : args)
        if (a == "-relaxed") return true;
    static const std::regex indented_closer(R"((^|\n)[ \t][ \t]+END_CALC)");
    for (const auto& [name, bytes] : files)
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tpl") == 0 && std::regex_search(bytes, indented_closer))
            return true;
    return false;
}

bool format_replay_asked() {
    const char* value = std::getenv("TPLC_FORMAT_REPLAY");
    return value && std::string(value) == "1";
}

// With TPLC_FORMAT_REPLAY=1 (one CTest entry sets it), every run is made
// once more on its templates as -format writes them, which must change
// nothing but the templates: the same status, messages and files. Runs
// with -gnu_errors are left out, since its messages show the template's
// lines, and so are those that ask for -format themselves.
bool format_replay(const std::vector<std::string>& args) {
    if (!format_replay_asked()) return false;
    for (const std::string& a : args)
        if (a == "-gnu_errors" || a == "-format") return false;
    return true;
}

bool is_template(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".tpl") == 0; }

// The bytes written to the stream, which is closed.
std::string taken(FILE* stream) {
    std::string text;
    std::fflush(stream);
    std::rewind(stream);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text.append(buffer, n);
    std::fclose(stream);
    return text;
}

// With TPLC_FORMAT_REPLAY=1 too, every template of every run is formatted
// from its file as tplc -format does it with the run's options (streamed:
// the file read in passes, the output written as it comes), which must give
// the bytes of aligned_declarations over the translation of the same text
// in memory, the editor server's formatting, and no message.
void expect_streamed_formatting_alike(const std::map<std::string, std::string>& files,
                                      const std::vector<std::string>& args, const std::vector<std::string>& dirs) {
    std::vector<const char*> argv{"tplc"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    tplc::Options options = driver::read_command_line(static_cast<int>(args.size()) + 1, argv.data()).request.options;
    ScratchDir scratch;
    const std::string dir = lay_out(scratch, files, dirs);
    if (dir.empty()) return;
    for (const auto& [name, bytes] : files) {
        if (!is_template(name)) continue;
        SCOPED_TRACE("formatted from its file: " + name);
        tplc::Request request;
        request.base = dir + "/" + name.substr(0, name.size() - 4);
        request.options = options;
        FILE* out = std::tmpfile();
        if (!out) {
            ADD_FAILURE() << "cannot make a temporary file: " << std::strerror(errno);
            return;
        }
        tplc::Formatted streamed = tplc::format(request, out);
        std::string written = taken(out);
        tplc::Request analysis = tplc::analysis_request(request);
        analysis.text = bytes;
        std::string aligned = tplc::aligned_declarations(bytes, tplc::translate(analysis));
        EXPECT_EQ(streamed.status, 0);
        EXPECT_TRUE(streamed.messages.empty());
        EXPECT_EQ(visible(written), visible(aligned));
    }
}

void expect_same_after_formatting(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                                  const std::vector<std::string>& dirs, Result result) {
    std::map<std::string, std::string> formatted = files;
    bool changed = false;
    for (auto& [name, bytes] : formatted) {
        if (!is_template(name)) continue;
        tplc::Request request;
        request.base = name.substr(0, name.size() - 4);
        request.text = bytes;
        std::string aligned = tplc::format(request).text;
        changed = changed || aligned != bytes;
        bytes = std::move(aligned);
    }
    if (!changed) return;
    SCOPED_TRACE("with the templates formatted");
    Result again = run_forked(formatted, args, dirs);
    for (Result* r : {&again, &result})
        for (auto it = r->files.begin(); it != r->files.end();) it = is_template(it->first) ? r->files.erase(it) : ++it;
    EXPECT_EQ(again.status, result.status);
    EXPECT_EQ(visible(again.err), visible(result.err));
    EXPECT_EQ(visible(again.out), visible(result.out));
    EXPECT_EQ(again.files, result.files);
    EXPECT_EQ(again.dirs, result.dirs);
}

}  // namespace

Result run_in_process(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                      const std::vector<std::string>& dirs, bool keep_records) {
    Result result;
    ScratchDir scratch;
    const std::string dir = lay_out(scratch, files, dirs);
    if (dir.empty()) return result;
    std::vector<const char*> argv{"tplc"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    std::vector<char> here(4096);
    if (!out || !err || !getcwd(here.data(), here.size()) || chdir(dir.c_str()) != 0) {
        ADD_FAILURE() << "cannot set up an in-process run: " << std::strerror(errno);
        return result;
    }
    int argc = static_cast<int>(args.size()) + 1;
    result.status = keep_records ? run_command_line_keeping(argc, argv.data(), out, err).status
                                 : tplc::run_command_line(argc, argv.data(), out, err).status;
    if (chdir(here.data()) != 0) ADD_FAILURE() << "cannot go back to " << here.data();
    result.out = taken(out);
    result.err = taken(err);
    collect(result, dir);
    return result;
}

namespace {

// The same run through the translation API with its outputs in memory, the
// request read from the command line as tplc reads it: where the run
// succeeded, the result holds the bytes of its files (NAME.htp whole, the
// -lines directives resolved), its messages and its trace lines. Runs with
// -o or -check, and runs that wrote no output, are left out.
void expect_same_in_memory(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                           const std::vector<std::string>& dirs, const Result& forked) {
    if (forked.status != 0) return;
    for (const std::string& a : args)
        if (a == "-o" || a == "-check") return;
    std::vector<const char*> argv{"tplc"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    driver::CommandLine line = driver::read_command_line(static_cast<int>(args.size()) + 1, argv.data());
    const std::string& base = line.request.base;
    if (!forked.files.count(base + ".cpp")) return;
    ScratchDir scratch;
    const std::string dir = lay_out(scratch, files, dirs);
    FILE* err = std::tmpfile();
    std::vector<char> here(4096);
    if (dir.empty() || !err || !getcwd(here.data(), here.size()) || chdir(dir.c_str()) != 0) {
        ADD_FAILURE() << "cannot set up a run in memory: " << std::strerror(errno);
        return;
    }
    tplc::Request request = line.request;
    request.outputs = tplc::Outputs::memory;
    request.message_stream = err;
    request.keep_messages = false;
    tplc::Result r = tplc::translate(request);
    if (chdir(here.data()) != 0) ADD_FAILURE() << "cannot go back to " << here.data();
    std::string messages = taken(err);
    std::string command;
    for (const std::string& a : args) command += " " + a;
    EXPECT_EQ(r.status, 0) << "in memory: tplc" << command;
    EXPECT_EQ(visible(messages), visible(forked.err)) << "in memory: tplc" << command;
    EXPECT_EQ(visible(r.trace), visible(forked.out)) << "in memory: tplc" << command;
    EXPECT_EQ(visible(r.outputs.cpp), visible(forked.files.at(base + ".cpp"))) << "in memory: tplc" << command;
    auto htp = forked.files.find(base + ".htp");
    EXPECT_EQ(visible(r.outputs.htp), visible(htp == forked.files.end() ? "" : htp->second)) << "in memory: tplc" << command;
    auto def = forked.files.find(base + ".def");
    EXPECT_EQ(visible(r.outputs.def), visible(def == forked.files.end() ? "" : def->second)) << "in memory: tplc" << command;
}

}  // namespace

Result run(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
           const std::vector<std::string>& dirs, rusage* usage) {
    Result result = run_forked(files, args, dirs, usage);
    if (same_process()) {
        SCOPED_TRACE("same process");
        expect_same(run_in_process(files, args, dirs), result, args);
        expect_same_in_memory(files, args, dirs, result);
        SCOPED_TRACE("same process, records kept");
        expect_same(run_in_process(files, args, dirs, true), result, args);
        recorded().push_back({files, args, dirs, result});
    }
    if (relaxed_replay() && result.status == 0 && !relaxed_may_differ(files, args)) {
        SCOPED_TRACE("with -relaxed");
        std::vector<std::string> relaxed{"-relaxed"};
        relaxed.insert(relaxed.end(), args.begin(), args.end());
        Result again = run_forked(files, relaxed, dirs);
        EXPECT_EQ(again.status, result.status);
        EXPECT_EQ(visible(again.err), visible(result.err));
        EXPECT_EQ(visible(again.out), visible(result.out));
        EXPECT_EQ(again.files, result.files);
        EXPECT_EQ(again.dirs, result.dirs);
    }
    if (format_replay_asked()) expect_streamed_formatting_alike(files, args, dirs);
    if (format_replay(args)) expect_same_after_formatting(files, args, dirs, result);
    return result;
}

Result run_forked(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                  const std::vector<std::string>& dirs, rusage* usage) {
    Result result;
    ScratchDir scratch;
    const std::string dir = lay_out(scratch, files, dirs);
    if (dir.empty()) return result;
    const std::string out_path = scratch.path() + "/stdout", err_path = scratch.path() + "/stderr";

    result.status = wait_tplc(start_tplc(dir, args, out_path, err_path), usage);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    collect(result, dir);
    return result;
}

namespace {

// The text without its lines that begin with "#line ".
std::string without_line_directives(const std::string& bytes) {
    std::string kept;
    size_t from = 0;
    while (from < bytes.size()) {
        size_t end = bytes.find('\n', from);
        end = end == std::string::npos ? bytes.size() : end + 1;
        if (bytes.compare(from, 6, "#line ") != 0) kept.append(bytes, from, end - from);
        from = end;
    }
    return kept;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every directive that names the file itself names the line after it, and
// every one that names the template a line the template has.
void check_directive_numbers(const std::string& file, const std::string& bytes, const std::string& template_name,
                             long long template_lines) {
    long long number = 1;
    size_t from = 0;
    std::string own = " \"" + file + "\"", tpl = " \"" + template_name + "\"";
    while (from < bytes.size()) {
        size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (line.compare(0, 6, "#line ") == 0) {
            long long named = std::atoll(line.c_str() + 6);
            if (ends_with(line, own)) {
                EXPECT_EQ(named, number + 1) << file << " line " << number << ": " << line;
            } else if (ends_with(line, tpl)) {
                EXPECT_TRUE(named >= 1 && named <= template_lines) << file << " line " << number << ": " << line;
            } else {
                ADD_FAILURE() << file << " line " << number << " names another file: " << line;
            }
        }
        ++number;
        from = end + 1;
    }
}

// The same run with -lines: the same status, messages and files, and the
// files differ only by their #line lines, which name the right lines.
void check_with_lines(const Case& c, const std::map<std::string, std::string>& inputs, const Result& plain) {
    SCOPED_TRACE("with -lines");
    std::vector<std::string> args{"-lines"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = run(inputs, args);
    EXPECT_EQ(r.status, plain.status);
    EXPECT_EQ(visible(r.err), visible(plain.err));
    EXPECT_EQ(visible(r.out), visible(plain.out));
    const std::string& base = c.args.back();
    long long template_lines = 1;
    for (char ch : c.tpl) template_lines += ch == '\n';
    for (const auto& [name, bytes] : r.files) {
        auto found = plain.files.find(name);
        if (found == plain.files.end()) {
            ADD_FAILURE() << "with -lines only: file " << name;
            continue;
        }
        if (ends_with(name, ".def") || inputs.count(name)) {
            EXPECT_EQ(visible(bytes), visible(found->second)) << "file " << name;
            continue;
        }
        EXPECT_EQ(visible(without_line_directives(bytes)), visible(without_line_directives(found->second)))
            << "file " << name;
        if (r.status == 0 && (name == base + ".cpp" || name == base + ".htp"))
            check_directive_numbers(name, bytes, base + ".tpl", template_lines);
    }
    for (const auto& [name, bytes] : plain.files)
        if (!r.files.count(name)) ADD_FAILURE() << "without -lines only: file " << name;
}

}  // namespace

void check(const Case& c) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> inputs = c.inputs;
    inputs[c.tpl_name] = c.tpl;
    Result r = run(inputs, c.args);
    EXPECT_EQ(r.status, c.status) << "stderr:\n" << r.err;
    EXPECT_EQ(visible(r.err), visible(c.err));
    EXPECT_EQ(visible(r.out), visible(c.out));
    for (const auto& [name, expect] : c.files) {
        auto found = r.files.find(name);
        if (found == r.files.end()) {
            ADD_FAILURE() << "missing file " << name;
            continue;
        }
        const std::string& bytes = found->second;
        if (expect.exact) {
            EXPECT_EQ(visible(bytes), visible(*expect.exact)) << "file " << name;
        }
        size_t from = 0;
        for (const std::string& fragment : expect.fragments) {
            size_t at = bytes.find(fragment, from);
            if (at == std::string::npos) {
                ADD_FAILURE() << "file " << name << " lacks, after offset " << from << ":\n"
                              << visible(fragment) << "\nfile:\n" << visible(bytes);
                break;
            }
            from = at + fragment.size();
        }
    }
    for (const auto& [name, bytes] : r.files) {
        if (c.files.count(name) || inputs.count(name)) continue;
        ADD_FAILURE() << "unexpected file " << name << ":\n" << visible(bytes);
    }
    // Every case that names its template is run once more with -lines.
    bool has_lines = false;
    for (const std::string& a : c.args) has_lines = has_lines || a == "-lines";
    if (!c.args.empty() && !has_lines) check_with_lines(c, inputs, r);
}

std::map<std::string, FileExpect> success_files(std::map<std::string, FileExpect> more) {
    std::map<std::string, FileExpect> files{{"m.cpp", any_content()}, {"m.htp", any_content()}};
    for (auto& [name, expect] : more) files[name] = std::move(expect);
    return files;
}

std::map<std::string, FileExpect> failure_files(std::map<std::string, FileExpect> more) {
    std::map<std::string, FileExpect> files{{"xxhtop.tmp", any_content()},
                                            {"xxglobal.tmp", any_content()},
                                            {"xxalloc.tmp", any_content()},
                                            {"header.tmp", any_content()}};
    for (auto& [name, expect] : more) files[name] = std::move(expect);
    return files;
}

Case refused(std::string name, std::string tpl, std::string err, std::map<std::string, FileExpect> more) {
    Case c;
    c.name = std::move(name);
    c.tpl = std::move(tpl);
    c.status = 1;
    c.err = std::move(err);
    c.files = failure_files(std::move(more));
    return c;
}

std::string minimal(const std::string& data, const std::string& parameters, const std::string& procedure) {
    return "DATA_SECTION\n" + data + "PARAMETER_SECTION\n" + parameters +
           "  objective_function_value f\nPROCEDURE_SECTION\n" + procedure;
}

}  // namespace e2e
