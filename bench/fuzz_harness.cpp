// Fuzz harness for tplc: one translation per input, each in a forked child
// that runs in a scratch directory of its own, and a check of everything a
// run may leave behind. Any broken rule ends the harness with abort(), which
// the fuzzer records as a crash; a sanitizer report in the child aborts the
// child, and the harness passes that on in the same way.
//
// Input: the first byte chooses the command line, the rest is the template.
//   bit 0 -bounds   bit 1 -dll   bit 2 -gaussdll   bit 3 -debug   bit 4 -no_pad
//   bit 5 an xxdata.tmp is placed beside the template
//   bit 6 every chosen option is given twice
//   bit 7 an element that is no option ("-DLL") stands before the base name
//
// Rules checked after each run:
//   - the child ended by exit() with status 0, 1 or 2, within a time linear
//     in the input's size;
//   - status 1 and 2 left a message on standard error;
//   - status 0 left m.cpp, and none of the temporary files;
//   - any other status left no m.cpp, and the temporary files opened at
//     start are still there;
//   - no partial output file (m.cpp.XXXXXX) is ever left.
//
// Use: under afl-fuzz with no arguments (persistent mode, input from the
// fuzzer's shared buffer), or `fuzz_harness FILE...` to replay inputs; the
// replay prints one verdict per file and ends with status 1 if any failed.
#include "driver/start_up.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

void empty_run_dir() {
    DIR* d = opendir(run_dir.c_str());
    if (!d) return;
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") unlink((run_dir + "/" + name).c_str());
    }
    closedir(d);
}

std::vector<std::string> list_run_dir() {
    std::vector<std::string> names;
    if (DIR* d = opendir(run_dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

bool exists(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

long file_size(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::vector<std::string> command_line(unsigned char choice) {
    static const char* const options[] = {"-bounds", "-dll", "-gaussdll", "-debug", "-no_pad"};
    std::vector<std::string> args{"tplc"};
    int copies = (choice & 0x40) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy)
        for (int bit = 0; bit < 5; ++bit)
            if (choice & (1u << bit)) args.push_back(options[bit]);
    if (choice & 0x80) args.push_back("-DLL");
    args.push_back("m");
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
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    driver::start(static_cast<int>(args.size()), argv.data());
}

// Runs one input; returns an empty text when every rule held, else what
// broke.
std::string run_one(const unsigned char* data, size_t size) {
    unsigned char choice = size > 0 ? data[0] : 0;
    const unsigned char* tpl = size > 0 ? data + 1 : data;
    size_t tpl_size = size > 0 ? size - 1 : 0;

    empty_run_dir();
    if (!write_file(run_dir + "/m.tpl", tpl, tpl_size)) return "";  // the scratch disk, not tplc
    if ((choice & 0x20) && !write_file(run_dir + "/xxdata.tmp", data, 0)) return "";
    std::vector<std::string> args = command_line(choice);

    pid_t pid = fork();
    if (pid < 0) return "";
    if (pid == 0) child(args, tpl_size);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }

    if (WIFSIGNALED(wstatus)) {
        int sig = WTERMSIG(wstatus);
        if (sig == SIGPROF)
            return "run took more than " + std::to_string(time_limit_ms(tpl_size)) + " ms of processor time";
        return std::string("killed by signal ") + strsignal(sig);
    }
    int status = WEXITSTATUS(wstatus);
    if (status != 0 && status != 1 && status != 2) return "exit status " + std::to_string(status);

    std::vector<std::string> names = list_run_dir();
    for (const std::string& n : names)
        if (n.rfind("m.cpp.", 0) == 0) return "partial output file " + n + " left behind";
    if (status == 0) {
        if (!exists(names, "m.cpp")) return "status 0 without m.cpp";
        for (const char* t : temporaries)
            if (exists(names, t)) return std::string("status 0 left ") + t;
    } else {
        if (file_size(scratch + "/stderr") <= 0) return "status " + std::to_string(status) + " without a message";
        if (exists(names, "m.cpp")) return "status " + std::to_string(status) + " left m.cpp";
        for (const char* t : opened_at_start)
            if (!exists(names, t)) return "status " + std::to_string(status) + " removed " + t;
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
    empty_run_dir();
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
