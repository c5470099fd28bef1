// Very long tokens are scanned in time linear in their length: a code line
// of megabytes, with or without its newline, costs four times as much at
// four times the size, not sixteen times. Processor time of the child is
// compared, so a loaded machine does not decide the outcome.
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Timed {
    int status = -1;
    std::string err;
    long output_bytes = -1;  // size of m.cpp, -1 when there is none
    double cpu_seconds = 0;
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Translates the template as m in a fresh directory and measures the
// processor time of the run.
Timed timed_run(const std::string& tpl) {
    char pattern[] = "/tmp/tplc-long-XXXXXX";
    std::string dir = mkdtemp(pattern);
    {
        std::ofstream out(dir + "/m.tpl", std::ios::binary);
        out << tpl;
    }
    std::string err_path = dir + ".err";
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        int null = open("/dev/null", O_RDWR);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execl(e2e::tplc_path(), "tplc", "m", static_cast<char*>(nullptr));
        _exit(127);
    }
    int wstatus = 0;
    struct rusage usage = {};
    wait4(child, &wstatus, 0, &usage);
    Timed t;
    t.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    t.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    t.err = read_file(err_path);
    struct stat st;
    if (stat((dir + "/m.cpp").c_str(), &st) == 0) t.output_bytes = static_cast<long>(st.st_size);
    unlink(err_path.c_str());
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") unlink((dir + "/" + name).c_str());
        }
        closedir(d);
    }
    rmdir(dir.c_str());
    return t;
}

TEST(LongInput, OneLongCodeLineScansInLinearTime) {
    struct Row {
        const char* name;
        const char* line_end;
        int status;
        std::string err;
    } rows[] = {
        // Copied whole into userfunction.
        {"line with its newline", "\n", 0, ""},
        // The code line rule needs the newline, so the first x is refused,
        // but only after the scanner has looked for it to the end.
        {"line without a newline", "", 1, "Error in line 5 while reading\nx\n"},
    };
    const size_t small = 2 << 20, large = 8 << 20;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Timed t[2];
        size_t sizes[2] = {small, large};
        for (int i = 0; i < 2; ++i) {
            t[i] = timed_run(e2e::minimal("", "", "  " + std::string(sizes[i], 'x') + row.line_end));
            EXPECT_EQ(t[i].status, row.status);
            EXPECT_EQ(t[i].err, row.err);
            if (row.status == 0) EXPECT_GT(t[i].output_bytes, static_cast<long>(sizes[i]));
            else EXPECT_EQ(t[i].output_bytes, -1);
        }
        // Linear: about 4 times; rescanning the line at every refill of the
        // input buffer makes it about 16 times.
        EXPECT_LT(t[1].cpu_seconds, 8 * t[0].cpu_seconds + 0.2)
            << "2 MB: " << t[0].cpu_seconds << " s, 8 MB: " << t[1].cpu_seconds << " s";
    }
}

}  // namespace
