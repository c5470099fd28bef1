// A failed or concurrent run leaves the user's files intact: the output file
// is replaced only once it is complete, and runs in one directory are
// serialised so that their fixed-name temporary files never mix.
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The run's directory in a scratch directory, with the stderr files beside
// it; all removed however the test ends.
struct Scratch {
    e2e::ScratchDir top;
    std::string dir = top.path() + "/run";
    Scratch() { mkdir(dir.c_str(), 0755); }
    std::string err(const std::string& suffix = "") const { return top.path() + "/err" + suffix; }
};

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
        e2e::write_file(dir + "/m.tpl", row.tpl);
        e2e::write_file(dir + "/m.cpp", old_output);
        std::string err_path = scratch.err();
        int status = e2e::wait_tplc(e2e::start_tplc(dir, {"m"}, "/dev/null", err_path, limit));
        EXPECT_EQ(status, 1);
        EXPECT_EQ(e2e::read_file(err_path), "Error trying to create output file m.cpp");
        std::map<std::string, std::string> files = e2e::files_of(dir);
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
    e2e::write_file(dir + "/m.tpl", e2e::minimal("  init_int n\n", "  init_number a\n"));
    e2e::write_file(dir + "/m.cpp", "old\n");
    chmod((dir + "/m.cpp").c_str(), 0640);
    std::string err_path = scratch.err();
    EXPECT_EQ(e2e::wait_tplc(e2e::start_tplc(dir, {"m"}, "/dev/null", err_path)), 0);
    EXPECT_EQ(e2e::read_file(err_path), "");
    std::map<std::string, std::string> files = e2e::files_of(dir);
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
    const size_t count = 8;
    std::map<std::string, std::string> templates;
    std::vector<std::vector<std::string>> args;
    for (size_t i = 0; i < count; ++i) {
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
        for (const auto& [name, bytes] : templates) e2e::write_file(scratch.dir + "/" + name, bytes);
        std::string err_path = scratch.err();
        for (const auto& a : args) {
            ASSERT_EQ(e2e::wait_tplc(e2e::start_tplc(scratch.dir, a, "/dev/null", err_path)), 0)
                << e2e::read_file(err_path);
        }
        serial = e2e::files_of(scratch.dir);
    }
    ASSERT_EQ(serial.size(), templates.size() * 3 + 3);  // .tpl, .cpp, .htp each, and three .def

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Scratch scratch;
        for (const auto& [name, bytes] : templates) e2e::write_file(scratch.dir + "/" + name, bytes);
        std::vector<pid_t> children;
        std::vector<std::string> errs;
        for (size_t i = 0; i < count; ++i) {
            errs.push_back(scratch.err(std::to_string(i)));
            children.push_back(e2e::start_tplc(scratch.dir, args[i], "/dev/null", errs.back()));
        }
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(e2e::wait_tplc(children[i]), 0) << e2e::read_file(errs[i]);
            EXPECT_EQ(e2e::read_file(errs[i]), "");
        }
        std::map<std::string, std::string> concurrent = e2e::files_of(scratch.dir);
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

namespace {

// Waits up to twenty seconds for the file to come into being; false if it
// never did.
bool wait_for_file(const std::string& path) {
    auto begin = std::chrono::steady_clock::now();
    struct stat st;
    while (stat(path.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() - begin > std::chrono::seconds(20)) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A directory that its users may write but not list (mode 0733): runs take
// turns there as anywhere. The first run's template comes through a pipe,
// so that it holds its place in the middle of its scan; a second run must
// wait for it, and each gives the files of its run alone.
TEST(OutputSafety, RunsTakeTurnsInADirectoryThatCannotBeListed) {
    long user = e2e::other_user();
    if (user < 0) GTEST_SKIP() << "runs as another user need root";
    auto tpl = [](const std::string& stem) {
        std::string data;
        for (int i = 0; i < 300; ++i) data += "  init_vector " + stem + std::to_string(i) + "(1,3)\n";
        return e2e::minimal(data, "  init_number " + stem + "\n");
    };
    const std::string a = tpl("a"), b = tpl("b");
    e2e::Result alone_a = e2e::run({{"a.tpl", a}}, {"a"});
    e2e::Result alone_b = e2e::run({{"b.tpl", b}}, {"b"});
    ASSERT_EQ(alone_a.status, 0);
    ASSERT_EQ(alone_b.status, 0);

    Scratch scratch;
    const std::string& dir = scratch.dir;
    ASSERT_EQ(chmod(scratch.top.path().c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir + "/a.tpl").c_str(), 0644), 0);
    e2e::write_file(dir + "/b.tpl", b);
    ASSERT_EQ(chmod(dir.c_str(), 0733), 0);
    e2e::Launch as_user;
    as_user.user = user;
    pid_t first = e2e::start_tplc(dir, {"a"}, "/dev/null", scratch.err("a"), as_user);
    // Not inherited by the second run, which would keep the pipe open.
    FILE* pipe = std::fopen((dir + "/a.tpl").c_str(), "we");
    ASSERT_NE(pipe, nullptr);
    // Its header's temporary is made once it holds the lock.
    ASSERT_TRUE(wait_for_file(dir + "/a.htp.tmp"));
    pid_t second = e2e::start_tplc(dir, {"b"}, "/dev/null", scratch.err("b"), as_user);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int wstatus;
    EXPECT_EQ(waitpid(second, &wstatus, WNOHANG), 0) << "the second run did not wait for the first";
    ASSERT_EQ(std::fwrite(a.data(), 1, a.size(), pipe), a.size());
    std::fclose(pipe);
    EXPECT_EQ(e2e::wait_tplc(first), 0) << e2e::read_file(scratch.err("a"));
    EXPECT_EQ(e2e::wait_tplc(second), 0) << e2e::read_file(scratch.err("b"));
    chmod(dir.c_str(), 0755);
    std::map<std::string, std::string> files = e2e::files_of(dir);
    for (const char* name : {"a.cpp", "a.htp"}) EXPECT_TRUE(files[name] == alone_a.files[name]) << name;
    for (const char* name : {"b.cpp", "b.htp"}) EXPECT_TRUE(files[name] == alone_b.files[name]) << name;
    EXPECT_EQ(files.size(), 5u);  // the four and b.tpl
}

// A run that ends removes its temporaries while the next may already be
// starting: with every removal slowed down, runs started one after another
// still each give the files of their run alone, since a run that finds the
// lock's file gone starts only after the others were removed.
TEST(OutputSafety, RunsStartingWhileOneEndsDoNotLoseTheirTemporaries) {
    if (!e2e::strace_works()) GTEST_SKIP() << "strace cannot slow system calls here";
    const int count = 12;
    Scratch scratch;
    std::map<std::string, std::string> alone;
    for (int i = 0; i < count; ++i) {
        std::string base = "m" + std::to_string(i);
        std::string tpl = e2e::minimal("  init_int n" + std::to_string(i) + "\n", "  init_number a\n");
        e2e::write_file(scratch.dir + "/" + base + ".tpl", tpl);
        e2e::Result r = e2e::run({{base + ".tpl", tpl}}, {base});
        ASSERT_EQ(r.status, 0);
        alone[base + ".cpp"] = r.files[base + ".cpp"];
        alone[base + ".htp"] = r.files[base + ".htp"];
    }
    e2e::Launch slowed;
    slowed.wrapper = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "inject=unlink,unlinkat:delay_exit=3000"};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        children.push_back(e2e::start_tplc(scratch.dir, {"m" + std::to_string(i)}, "/dev/null",
                                           scratch.err(std::to_string(i)), slowed));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(e2e::wait_tplc(children[i]), 0) << e2e::read_file(scratch.err(std::to_string(i)));
    std::map<std::string, std::string> files = e2e::files_of(scratch.dir);
    for (const auto& [name, bytes] : alone) EXPECT_TRUE(files[name] == bytes) << name;
    EXPECT_EQ(files.size(), 3u * count);  // each .tpl, .cpp and .htp, no temporary
}

}  // namespace
