// A failed or concurrent run leaves the user's files intact: the output file
// is replaced only once it is complete, and runs in one directory are
// serialised so that their fixed-name temporary files never mix.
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

std::string make_dir() {
    char pattern[] = "/tmp/tplc-safety-XXXXXX";
    return mkdtemp(pattern);
}

void remove_dir(const std::string& dir);

// A scratch directory and the stderr files beside it (dir + ".err..."),
// removed however the test ends.
struct Scratch {
    std::string dir = make_dir();
    std::vector<std::string> beside;
    std::string err(const std::string& suffix = "") {
        beside.push_back(dir + ".err" + suffix);
        return beside.back();
    }
    ~Scratch() {
        for (const std::string& path : beside) unlink(path.c_str());
        remove_dir(dir);
    }
};

std::map<std::string, std::string> files_of(const std::string& dir) {
    std::map<std::string, std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") files[name] = read_file(dir + "/" + name);
        }
        closedir(d);
    }
    return files;
}

void remove_dir(const std::string& dir) {
    for (const auto& [name, bytes] : files_of(dir)) unlink((dir + "/" + name).c_str());
    rmdir(dir.c_str());
}

// Starts tplc in dir with the arguments, standard error to err_path and
// standard output to /dev/null; a file size limit in bytes applies when
// size_limit is not negative.
pid_t start_tplc(const std::string& dir, const std::vector<std::string>& args, const std::string& err_path,
                 long size_limit = -1) {
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        int null = open("/dev/null", O_RDWR);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        if (size_limit >= 0) {
            struct rlimit limit = {static_cast<rlim_t>(size_limit), static_cast<rlim_t>(size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv{const_cast<char*>("tplc")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(e2e::tplc_path(), argv.data());
        _exit(127);
    }
    return child;
}

int wait_status(pid_t child) {
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// Lines of code that make one stream of the output grow to about `bytes`.
std::string code_lines(const std::string& stem, size_t bytes) {
    std::string lines;
    for (int i = 0; lines.size() < bytes; ++i) lines += "  " + stem + std::to_string(i) + " = compute(" + stem + ");\n";
    return lines;
}

const char* const temporaries[] = {"xxglobal.tmp", "xxhtop.tmp", "header.tmp", "xxalloc.tmp", "xxtopm.tmp"};

// A write that fails for lack of room, once while the output file is joined
// and once while a temporary stream is written, must leave an existing
// m.cpp as it was, no partial file beside it, and end with the assembly
// message and status 1. The limit lets every template and old file stand.
TEST(OutputSafety, FailedWriteKeepsTheOldOutput) {
    const long limit = 64 * 1024;
    struct Row {
        const char* name;
        std::string tpl;
    } rows[] = {
        // Each stream stays under the limit; only the joined file passes it.
        {"join exceeds the limit",
         "GLOBALS_SECTION\n" + code_lines("g", 40 * 1024) +
             e2e::minimal("  init_int n\n", "  init_number a\n", code_lines("p", 40 * 1024))},
        // The allocation stream alone passes it while the template is read.
        {"temporary stream exceeds the limit",
         e2e::minimal("  init_int n\n", "  init_number a\n", code_lines("p", 3 * limit))},
        // The globals stream, written line by line, passes it.
        {"globals stream exceeds the limit",
         "GLOBALS_SECTION\n" + code_lines("g", 3 * limit) + e2e::minimal("  init_int n\n", "  init_number a\n")},
    };
    const std::string old_output = "// the output of an earlier run\nint kept = 1;\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_LT(row.tpl.size(), static_cast<size_t>(3 * limit + 4096));
        Scratch scratch;
        const std::string& dir = scratch.dir;
        write_file(dir + "/m.tpl", row.tpl);
        write_file(dir + "/m.cpp", old_output);
        std::string err_path = scratch.err();
        int status = wait_status(start_tplc(dir, {"m"}, err_path, limit));
        EXPECT_EQ(status, 1);
        EXPECT_EQ(read_file(err_path), "Error trying to create output file m.cpp");
        std::map<std::string, std::string> files = files_of(dir);
        EXPECT_EQ(files["m.cpp"], old_output);
        for (const auto& [name, bytes] : files) {
            bool expected = name == "m.tpl" || name == "m.cpp" || name == "m.htp";
            for (const char* t : temporaries) expected = expected || name == t;
            EXPECT_TRUE(expected) << "unexpected file " << name << " (" << bytes.size() << " bytes)";
        }
        // A failed run leaves its temporary files; the joined ones among them
        // are there to be seen, not removed as after a success.
        EXPECT_TRUE(files.count("xxalloc.tmp"));
    }
}

// The same template with no limit: the old output is replaced, the mode of
// the file it replaces is kept, and nothing but the output and the header
// stays.
TEST(OutputSafety, SuccessReplacesTheOldOutputAndKeepsItsMode) {
    Scratch scratch;
    const std::string& dir = scratch.dir;
    write_file(dir + "/m.tpl", e2e::minimal("  init_int n\n", "  init_number a\n"));
    write_file(dir + "/m.cpp", "old\n");
    chmod((dir + "/m.cpp").c_str(), 0640);
    std::string err_path = scratch.err();
    EXPECT_EQ(wait_status(start_tplc(dir, {"m"}, err_path)), 0);
    EXPECT_EQ(read_file(err_path), "");
    std::map<std::string, std::string> files = files_of(dir);
    EXPECT_NE(files["m.cpp"], "old\n");
    EXPECT_NE(files["m.cpp"].find("void model_parameters::userfunction(void)"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat((dir + "/m.cpp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"m.cpp", "m.htp", "m.tpl"}));
}

// Templates translated at the same time in one directory give exactly the
// files of their serial runs. The templates are large enough that unlocked
// runs would overlap, and differ in every stream, so that a mixed-up
// temporary file shows in the bytes.
TEST(OutputSafety, ConcurrentRunsInOneDirectoryMatchSerialRuns) {
    const int count = 8;
    std::map<std::string, std::string> templates;
    std::vector<std::vector<std::string>> args;
    for (int i = 0; i < count; ++i) {
        std::string base = "model" + std::to_string(i);
        std::string tpl = "GLOBALS_SECTION\n" + code_lines("global" + std::to_string(i) + "_", 100 * 1024) +
                          e2e::minimal("  init_int n" + std::to_string(i) + "\n  init_vector v" + std::to_string(i) +
                                           "(1,n" + std::to_string(i) + ")\n",
                                       "  init_number a" + std::to_string(i) + "\n",
                                       code_lines("proc" + std::to_string(i) + "_", 200 * 1024)) +
                          "TOP_OF_MAIN_SECTION\n" + code_lines("top" + std::to_string(i) + "_", 50 * 1024);
        templates[base + ".tpl"] = tpl;
        args.push_back(i % 3 == 1 ? std::vector<std::string>{"-dll", base} : std::vector<std::string>{base});
    }

    std::map<std::string, std::string> serial;
    {
        Scratch scratch;
        for (const auto& [name, bytes] : templates) write_file(scratch.dir + "/" + name, bytes);
        std::string err_path = scratch.err();
        for (const auto& a : args) {
            ASSERT_EQ(wait_status(start_tplc(scratch.dir, a, err_path)), 0) << read_file(err_path);
        }
        serial = files_of(scratch.dir);
    }
    ASSERT_EQ(serial.size(), templates.size() * 3 + 3);  // .tpl, .cpp, .htp each, and three .def

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Scratch scratch;
        for (const auto& [name, bytes] : templates) write_file(scratch.dir + "/" + name, bytes);
        std::vector<pid_t> children;
        std::vector<std::string> errs;
        for (int i = 0; i < count; ++i) {
            errs.push_back(scratch.err(std::to_string(i)));
            children.push_back(start_tplc(scratch.dir, args[i], errs.back()));
        }
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(wait_status(children[i]), 0) << read_file(errs[i]);
            EXPECT_EQ(read_file(errs[i]), "");
        }
        std::map<std::string, std::string> concurrent = files_of(scratch.dir);
        for (const auto& [name, bytes] : serial) {
            auto found = concurrent.find(name);
            if (found == concurrent.end()) {
                ADD_FAILURE() << "missing " << name;
                continue;
            }
            EXPECT_TRUE(found->second == bytes) << name << " differs from its serial run (" << found->second.size()
                                                << " bytes against " << bytes.size() << ")";
        }
        for (const auto& [name, bytes] : concurrent)
            EXPECT_TRUE(serial.count(name)) << "unexpected file " << name;
    }
}

}  // namespace
