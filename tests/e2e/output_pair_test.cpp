// NAME.cpp and NAME.htp are one pair: a run replaces both only when it
// succeeds. A failed run, whatever its status, and a run ended by SIGINT,
// SIGTERM or SIGHUP leave the old pair exactly as it was (and no header
// where there was none) with no partial file beside it. An output name that
// is a symbolic link stays a link: the file it points to is replaced.
#include "tests/e2e/harness.h"

#include "api/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <dirent.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const temporary_streams[] = {"xxglobal.tmp", "xxhtop.tmp", "header.tmp", "xxalloc.tmp", "xxtopm.tmp"};

const std::string old_cpp = "// NAME.cpp of an earlier run\nint old_output = 1;\n";
const std::string old_htp = "// NAME.htp of an earlier run\nclass old_header {};\n";

// The run's directory in a scratch directory, with the error file beside
// it; all removed however the test ends.
struct Scratch {
    e2e::ScratchDir top;
    std::string dir = top.path() + "/run";
    std::string err = top.path() + "/err";
    Scratch() { mkdir(dir.c_str(), 0755); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

// Fails for every regular file in the directory that is neither allowed
// nor a temporary stream: a partial NAME.cpp.XXXXXX or NAME.htp.XXXXXX
// shows here.
void expect_only(const std::string& dir, std::vector<std::string> allowed) {
    for (const char* t : temporary_streams) allowed.push_back(t);
    for (const auto& [name, bytes] : e2e::files_of(dir)) {
        bool known = false;
        for (const std::string& a : allowed) known = known || a == name;
        EXPECT_TRUE(known) << "unexpected file " << name << " (" << bytes.size() << " bytes) in " << dir;
    }
}

bool is_link(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string link_text(const std::string& path) {
    char buffer[4096];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

// Code lines that make the allocation stream grow to about `bytes`.
std::string code_lines(size_t bytes) {
    std::string lines;
    for (int i = 0; lines.size() < bytes; ++i) lines += "  p" + std::to_string(i) + " = compute(p);\n";
    return lines;
}

const std::string good_tpl = e2e::minimal("  init_int n\n", "  init_number a\n");

// A failure of each kind, with and without an earlier pair: status 1 from
// an error in the template, from an error at end of input and from a join
// that runs out of room, and status 2 from the scanner engine.
TEST(OutputPair, FailedRunKeepsTheOldPairOrLeavesNone) {
    const long limit = 64 * 1024;
    struct Row {
        const char* name;
        std::string tpl;  // empty: the template is a directory, so reading it fails
        long size_limit;
        int status;
        std::string err;
    } rows[] = {
        {"error in the template", e2e::minimal("  init_int n\n  #\n"), -1, 1, "Error in line 3 while reading\n#\n"},
        {"error at end of input", "DATA_SECTION\n  init_int n\n", -1, 1,
         "Error -- Reached end-of-file without the PARAMETER_SECTION being defined\n"},
        {"failed assembly", e2e::minimal("  init_int n\n", "  init_number a\n", code_lines(40 * 1024)) +
                                "TOP_OF_MAIN_SECTION\n" + code_lines(40 * 1024),
         limit, 1, "Error trying to create output file m.cpp"},
        {"scanner engine failure", "", -1, 2, "input in flex scanner failed\n"},
    };
    for (const Row& row : rows) {
        for (bool earlier_pair : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (earlier_pair ? ", earlier pair" : ", no earlier pair"));
            Scratch s;
            if (row.tpl.empty()) {
                mkdir(s.path("m.tpl").c_str(), 0755);
            } else {
                e2e::write_file(s.path("m.tpl"), row.tpl);
            }
            if (earlier_pair) {
                e2e::write_file(s.path("m.cpp"), old_cpp);
                e2e::write_file(s.path("m.htp"), old_htp);
            }
            int status = e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err, row.size_limit));
            EXPECT_EQ(status, row.status);
            EXPECT_EQ(e2e::read_file(s.err), row.err);
            std::map<std::string, std::string> files = e2e::files_of(s.dir);
            if (earlier_pair) {
                EXPECT_EQ(files["m.cpp"], old_cpp);
                EXPECT_EQ(files["m.htp"], old_htp);
                expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp"});
            } else {
                expect_only(s.dir, {"m.tpl"});
            }
            // The temporary streams keep what was written, as after any failure.
            EXPECT_EQ(files.count("xxalloc.tmp"), 1u);
        }
    }
}

// A successful run replaces both files; the header keeps the mode of the
// file it replaces, as the output does.
TEST(OutputPair, SuccessReplacesBothAndKeepsTheHeaderMode) {
    Scratch s;
    e2e::write_file(s.path("m.tpl"), good_tpl);
    e2e::write_file(s.path("m.cpp"), old_cpp);
    e2e::write_file(s.path("m.htp"), old_htp);
    chmod(s.path("m.htp").c_str(), 0640);
    EXPECT_EQ(e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err)), 0);
    EXPECT_EQ(e2e::read_file(s.err), "");
    std::map<std::string, std::string> files = e2e::files_of(s.dir);
    EXPECT_EQ(files["m.htp"].rfind("class model_data : public ad_comm{\n", 0), 0u);
    EXPECT_NE(files["m.cpp"].find("#include <m.htp>\n\n"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(s.path("m.htp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp"});
}

// A template large enough that the run takes a while: about 20 MB of code
// lines in the procedure section, and a TOP_OF_MAIN_SECTION so that every
// stream has something to join.
std::string large_template() {
    return "GLOBALS_SECTION\n" + code_lines(1 << 20) +
           e2e::minimal("  init_int n\n", "  init_number a\n", code_lines(size_t{20} << 20)) +
           "TOP_OF_MAIN_SECTION\n" + code_lines(1 << 20);
}

// Runs tplc on m in dir, sends the signal after `delay` and returns the
// status.
int interrupted_run(const Scratch& s, int signal_number, std::chrono::microseconds delay) {
    pid_t child = e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err);
    std::this_thread::sleep_for(delay);
    kill(child, signal_number);
    return e2e::wait_tplc(child);
}

// The run is interrupted at points spread over its whole length, from the
// opening of the streams to the join of the output file; each time the old
// pair stays, no partial file is left, and the run ends by the signal.
TEST(OutputPair, InterruptedRunKeepsTheOldPair) {
    Scratch s;
    const std::string tpl = large_template();
    e2e::write_file(s.path("m.tpl"), tpl);

    // The length of an uninterrupted run sets the points: the shortest of
    // three, so that a first run slowed by a loaded machine does not put
    // the early points past the end of the later runs.
    auto length = std::chrono::microseconds::max();
    for (int run = 0; run < 3; ++run) {
        auto begin = std::chrono::steady_clock::now();
        ASSERT_EQ(e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err)), 0) << e2e::read_file(s.err);
        length = std::min(length, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin));
    }
    const std::string new_cpp = e2e::read_file(s.path("m.cpp"));
    const std::string new_htp = e2e::read_file(s.path("m.htp"));

    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    const double fractions[] = {0.0, 0.05, 0.2, 0.4, 0.6, 0.75, 0.85, 0.92, 0.97};
    int interrupted = 0;
    int point = 0;
    for (double fraction : fractions) {
        int signal_number = signals[point++ % 3];
        SCOPED_TRACE("signal " + std::to_string(signal_number) + " at " + std::to_string(fraction));
        e2e::write_file(s.path("m.cpp"), old_cpp);
        e2e::write_file(s.path("m.htp"), old_htp);
        int status = interrupted_run(s, signal_number, std::chrono::microseconds(
                                                           static_cast<long>(fraction * static_cast<double>(length.count()))));
        std::map<std::string, std::string> files = e2e::files_of(s.dir);
        expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp"});
        bool old_pair = files["m.cpp"] == old_cpp && files["m.htp"] == old_htp;
        bool new_pair = files["m.cpp"] == new_cpp && files["m.htp"] == new_htp;
        if (status == 0) {
            // The run was through before the signal came: the new pair, whole.
            EXPECT_TRUE(new_pair);
            continue;
        }
        EXPECT_EQ(status, 128 + signal_number);
        // A signal after the pair was renamed, while the process ends, finds
        // the new pair whole; any earlier one leaves the old pair.
        EXPECT_TRUE(old_pair || new_pair) << "m.cpp " << files["m.cpp"].size() << " bytes, m.htp "
                                          << files["m.htp"].size() << " bytes";
        if (old_pair) ++interrupted;
    }
    // The late points may come after the rename (a sanitized build spends
    // long in its exit), but the first half of the run is always before it.
    EXPECT_GE(interrupted, 4);
}

// A signal that the run was started with ignored stays ignored: the run
// goes on to its end (as under nohup).
TEST(OutputPair, IgnoredHangupStaysIgnored) {
    Scratch s;
    e2e::write_file(s.path("m.tpl"), e2e::minimal("  init_int n\n", "  init_number a\n", code_lines(4 << 20)));
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &before);  // inherited by the child through exec
    pid_t child = e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err);
    sigaction(SIGHUP, &before, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(child, SIGHUP);
    EXPECT_EQ(e2e::wait_tplc(child), 0);
    EXPECT_NE(e2e::read_file(s.path("m.cpp")).find("void model_parameters::userfunction(void)"), std::string::npos);
}

// Links, for each file of the pair: to a file in a sub-directory, to a
// file through a second link, and dangling. After a success the link is
// still the same link and its file holds the new text; after a failure the
// file is as it was. No temporary is left in either directory.
TEST(OutputPair, LinksStayLinks) {
    struct Row {
        const char* name;
        bool dangling;
        bool chained;  // m.X -> chain.X -> real/m.X
    } rows[] = {
        {"link to a file", false, false},
        {"link to a link to a file", false, true},
        {"dangling link", true, false},
    };
    for (const char* extension : {".cpp", ".htp"}) {
        const std::string name = std::string("m") + extension;
        const std::string other = name == "m.cpp" ? "m.htp" : "m.cpp";
        const std::string old_text = name == "m.cpp" ? old_cpp : old_htp;
        for (const Row& row : rows) {
            for (bool fail : {false, true}) {
                SCOPED_TRACE(name + ": " + row.name + (fail ? ", failed run" : ", successful run"));
                Scratch s;
                mkdir(s.path("real").c_str(), 0755);
                e2e::write_file(s.path("m.tpl"), fail ? "DATA_SECTION\n  #\n" : good_tpl);
                if (!row.dangling) e2e::write_file(s.path("real/" + name), old_text);
                // The link texts are relative: the first is read from the
                // working directory, the second from the directory of its link.
                std::string first = row.chained ? "real/chain" + std::string(extension) : "real/" + name;
                ASSERT_EQ(symlink(first.c_str(), s.path(name).c_str()), 0);
                if (row.chained) {
                    ASSERT_EQ(symlink(name.c_str(), s.path(first).c_str()), 0);
                }
                int status = e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err));
                EXPECT_EQ(status, fail ? 1 : 0) << e2e::read_file(s.err);
                EXPECT_TRUE(is_link(s.path(name)));
                EXPECT_EQ(link_text(s.path(name)), first);
                if (row.chained) {
                    EXPECT_TRUE(is_link(s.path(first)));
                }
                std::map<std::string, std::string> real = e2e::files_of(s.path("real"));
                std::map<std::string, std::string> top = e2e::files_of(s.dir);
                if (fail) {
                    if (row.dangling) {
                        EXPECT_EQ(real.count(name), 0u);
                    } else {
                        EXPECT_EQ(real[name], old_text);
                    }
                    expect_only(s.path("real"),
                                row.dangling ? std::vector<std::string>{} : std::vector<std::string>{name});
                    expect_only(s.dir, {"m.tpl"});
                } else {
                    ASSERT_EQ(real.count(name), 1u);
                    const std::string& bytes = real[name];
                    if (name == "m.cpp") {
                        EXPECT_NE(bytes.find("#include <m.htp>\n\n"), std::string::npos);
                    } else {
                        EXPECT_EQ(bytes.rfind("class model_data : public ad_comm{\n", 0), 0u);
                    }
                    EXPECT_EQ(top.count(other), 1u);
                    expect_only(s.path("real"), {name});
                    expect_only(s.dir, {"m.tpl", other});
                }
            }
        }
    }
}

// Links that never reach a file are refused as a plain write refuses them:
// a header in a loop stops the run at start with its message, an output in
// a loop fails the assembly; the loops stay as they were.
TEST(OutputPair, LinkLoopsAreRefused) {
    for (const char* name : {"m.htp", "m.cpp"}) {
        SCOPED_TRACE(name);
        Scratch s;
        e2e::write_file(s.path("m.tpl"), good_tpl);
        ASSERT_EQ(symlink(name, s.path(name).c_str()), 0);
        int status = e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err));
        EXPECT_EQ(status, 1);
        EXPECT_EQ(e2e::read_file(s.err), std::string(name) == "m.htp" ? "Error trying to open file m.htp\n"
                                                                        : "Error trying to create output file m.cpp");
        EXPECT_EQ(link_text(s.path(name)), name);
        expect_only(s.dir, {"m.tpl"});
    }
}

}  // namespace

namespace {

// The name of an entry of the directory that begins with the prefix, or
// empty; the entries are listed, not read.
std::string file_starting(const std::string& dir, const std::string& prefix) {
    std::string found;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name.compare(0, prefix.size(), prefix) == 0) found = name;
        }
        closedir(d);
    }
    return found;
}

// The second rename fails (a directory has taken the header's place while
// the run went on, where there was no header or a header file before):
// the old NAME.cpp is put back, so the pair is not mixed, and the
// directory is not swapped out of its place.
// The template comes through a pipe, so that the run waits in its scan
// until the directory stands, however fast it translates.
TEST(OutputPair, FailedSecondRenamePutsTheOldOutputBack) {
    for (bool header_before : {false, true}) {
        SCOPED_TRACE(header_before ? "a header before" : "no header before");
        Scratch s;
        ASSERT_EQ(mkfifo(s.path("m.tpl").c_str(), 0644), 0);
        e2e::write_file(s.path("m.cpp"), old_cpp);
        if (header_before) e2e::write_file(s.path("m.htp"), old_htp);
        pid_t child = e2e::start_tplc(s.dir, {"m"}, s.top.path() + "/out", s.err);
        FILE* pipe = std::fopen(s.path("m.tpl").c_str(), "we");
        ASSERT_NE(pipe, nullptr);
        // The header's temporary is made at start; from then on the run scans.
        auto waited = std::chrono::steady_clock::now();
        while (file_starting(s.dir, "m.htp.").empty() &&
               std::chrono::steady_clock::now() - waited < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (header_before) {
            ASSERT_EQ(unlink(s.path("m.htp").c_str()), 0);
        }
        ASSERT_EQ(mkdir(s.path("m.htp").c_str(), 0755), 0);
        e2e::write_file(s.path("m.htp/inside"), "a file that keeps the directory from being replaced\n");
        std::string tpl = e2e::minimal("  init_int n\n", "  init_number a\n", code_lines(1 << 16));
        ASSERT_EQ(std::fwrite(tpl.data(), 1, tpl.size(), pipe), tpl.size());
        std::fclose(pipe);
        int status = e2e::wait_tplc(child);
        ASSERT_NE(status, 0) << "the run ended before the header's place was taken";
        EXPECT_EQ(status, 1);
        EXPECT_EQ(e2e::read_file(s.err), "Error trying to create output file m.cpp");
        EXPECT_TRUE(e2e::read_file(s.path("m.cpp")) == old_cpp) << "m.cpp is not the old one";
        EXPECT_EQ(e2e::read_file(s.path("m.htp/inside")), "a file that keeps the directory from being replaced\n");
        expect_only(s.dir, {"m.tpl", "m.cpp"});
    }
}

// Once the pair is renamed into place, a signal waits for the end of the
// process, which ends with the run's status 0: never a complete new pair
// reported as a run that was killed.
TEST(OutputPair, SignalAfterTheRenamesWaitsForTheEnd) {
    Scratch s;
    e2e::write_file(s.path("m.tpl"), good_tpl);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(s.dir.c_str()) != 0) _exit(3);
        const char* argv[] = {"tplc", "m", nullptr};
        int status = tplc::run_command_line(2, argv).status;
        raise(SIGINT);  // as if it came at once after the renames
        _exit(status);
    }
    int status = e2e::wait_tplc(child);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(e2e::read_file(s.path("m.cpp")).empty());
    EXPECT_FALSE(e2e::read_file(s.path("m.htp")).empty());
    expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp"});
}

// Out of memory is an error like any other: one message, status 1, the
// output temporaries removed, the old pair kept. The DLL argument texts
// grow with every member, past the limit of the address space.
TEST(OutputPair, OutOfMemoryIsAnError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#else
    Scratch s;
    std::string members;
    for (int i = 0; members.size() < (24 << 20); ++i) members += "  dll_init_int member_with_a_long_name_" + std::to_string(i) + "\n";
    e2e::write_file(s.path("m.tpl"), e2e::minimal(members, "  init_number a\n"));
    e2e::write_file(s.path("m.cpp"), old_cpp);
    e2e::write_file(s.path("m.htp"), old_htp);
    pid_t child = fork();
    if (child == 0) {
        struct rlimit limit = {64 << 20, 64 << 20};
        setrlimit(RLIMIT_AS, &limit);
        execl("/bin/sh", "sh", "-c", ("cd '" + s.dir + "' && exec '" + e2e::tplc_path() + "' -dll m 2>'" + s.err + "'").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = e2e::wait_tplc(child);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(e2e::read_file(s.err), "Error -- out of memory\n");
    EXPECT_TRUE(e2e::read_file(s.path("m.cpp")) == old_cpp) << "m.cpp is not the old one";
    EXPECT_TRUE(e2e::read_file(s.path("m.htp")) == old_htp) << "m.htp is not the old one";
    expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp", "m.def"});
#endif
}

}  // namespace

namespace {

// Runs tplc m in the scratch directory under strace, with the system
// calls named failed as the injections say (strace's inject= forms).
int run_injected(const Scratch& s, const std::vector<std::string>& injections) {
    e2e::Launch launch;
    launch.wrapper = {"strace", "-f", "-qq", "-o", "/dev/null"};
    for (const std::string& i : injections) launch.wrapper.insert(launch.wrapper.end(), {"-e", "inject=" + i});
    if (injections.empty()) launch.wrapper.insert(launch.wrapper.end(), {"-e", "trace=none"});
    return e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err, launch));
}

// What the file systems of USB drives, shared folders and network mounts
// refuse: an exchange of two names, hard links, modes. Two runs in a row
// beside an earlier pair each give status 0 and the whole new pair, and
// leave nothing else.
const struct FileSystem {
    const char* name;
    std::vector<std::string> refused;
    int header_rename;  // which rename() of the commit is the header's, once an exchange failed
} file_systems[] = {
    {"one that does all", {}, 1},
    {"no exchange of names", {"renameat2:error=EINVAL"}, 2},
    {"no exchange and no hard links (exFAT)", {"renameat2:error=EINVAL", "link:error=EPERM"}, 3},
    {"no modes either (FAT)", {"renameat2:error=EINVAL", "link:error=EPERM", "fchmod:error=EPERM"}, 3},
    {"modes not supported", {"fchmod:error=ENOSYS"}, 1},
};

TEST(OutputPair, FileSystemsWithoutLinksOrModes) {
    if (!e2e::strace_works()) GTEST_SKIP() << "strace cannot fail system calls here";
    e2e::Result plain = e2e::run({{"m.tpl", good_tpl}}, {"m"});
    for (const FileSystem& fs : file_systems) {
        SCOPED_TRACE(fs.name);
        Scratch s;
        e2e::write_file(s.path("m.tpl"), good_tpl);
        e2e::write_file(s.path("m.cpp"), old_cpp);
        e2e::write_file(s.path("m.htp"), old_htp);
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(run_injected(s, fs.refused), 0) << e2e::read_file(s.err);
            EXPECT_EQ(e2e::read_file(s.err), "");
            std::map<std::string, std::string> files = e2e::files_of(s.dir);
            EXPECT_TRUE(files["m.cpp"] == plain.files["m.cpp"]) << "round " << round;
            EXPECT_TRUE(files["m.htp"] == plain.files["m.htp"]) << "round " << round;
            EXPECT_EQ(files.size(), 3u) << "round " << round;
        }
    }
}

// On each of those file systems, a header that cannot be renamed into
// place leaves the old pair as it was, status 1; where the old output
// cannot be put back either, the message says where it is kept.
TEST(OutputPair, FailedHeaderRenameOnEachFileSystem) {
    if (!e2e::strace_works()) GTEST_SKIP() << "strace cannot fail system calls here";
    for (const FileSystem& fs : file_systems) {
        for (bool restore_fails : {false, true}) {
            SCOPED_TRACE(std::string(fs.name) + (restore_fails ? ", and the old output cannot go back" : ""));
            Scratch s;
            e2e::write_file(s.path("m.tpl"), good_tpl);
            e2e::write_file(s.path("m.cpp"), old_cpp);
            e2e::write_file(s.path("m.htp"), old_htp);
            std::vector<std::string> injected = fs.refused;
            // Where names can be exchanged, the header's exchange (the
            // second) fails too, so that it falls back to its rename.
            if (fs.header_rename == 1) injected.push_back("renameat2:error=EINVAL:when=2");
            injected.push_back("rename:error=EIO:when=" + std::to_string(fs.header_rename) + (restore_fails ? "+" : ""));
            EXPECT_EQ(run_injected(s, injected), 1);
            std::map<std::string, std::string> files = e2e::files_of(s.dir);
            EXPECT_EQ(files["m.htp"], old_htp);
            if (!restore_fails) {
                EXPECT_EQ(e2e::read_file(s.err), "Error trying to create output file m.cpp");
                EXPECT_EQ(files["m.cpp"], old_cpp);
                expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp"});
                continue;
            }
            std::string kept = fs.header_rename == 1 ? "m.cpp.tmp" : "m.cpp.old.tmp";
            EXPECT_EQ(e2e::read_file(s.err), "Error -- m.htp could not be replaced, and the old m.cpp could not be put "
                                             "back: it is kept as " + kept + "\n");
            EXPECT_EQ(files[kept], old_cpp);
            expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp", kept});
        }
    }
}

// A run killed with SIGKILL, at points over its whole length, with and
// without an earlier pair: never a header without its output, and the
// next run leaves the new pair and nothing else, whatever was left.
TEST(OutputPair, WhatAKilledRunLeavesTheNextRunClears) {
    Scratch s;
    e2e::write_file(s.path("m.tpl"), large_template());
    auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err)), 0) << e2e::read_file(s.err);
    auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    const std::string new_cpp = e2e::read_file(s.path("m.cpp"));
    const std::string new_htp = e2e::read_file(s.path("m.htp"));
    for (double fraction : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 0.97}) {
        for (bool earlier_pair : {true, false}) {
            SCOPED_TRACE("killed at " + std::to_string(fraction) + (earlier_pair ? ", earlier pair" : ""));
            remove(s.path("m.cpp").c_str());
            remove(s.path("m.htp").c_str());
            if (earlier_pair) {
                e2e::write_file(s.path("m.cpp"), old_cpp);
                e2e::write_file(s.path("m.htp"), old_htp);
            }
            interrupted_run(s, SIGKILL,
                            std::chrono::microseconds(static_cast<long>(fraction * static_cast<double>(length.count()))));
            std::map<std::string, std::string> left = e2e::files_of(s.dir);
            EXPECT_TRUE(left.count("m.cpp") || !left.count("m.htp")) << "a header without its output";
            ASSERT_EQ(e2e::wait_tplc(e2e::start_tplc(s.dir, {"m"}, "/dev/null", s.err)), 0) << e2e::read_file(s.err);
            std::map<std::string, std::string> files = e2e::files_of(s.dir);
            EXPECT_TRUE(files["m.cpp"] == new_cpp);
            EXPECT_TRUE(files["m.htp"] == new_htp);
            EXPECT_EQ(files.size(), 3u) << "the next run left more than the pair";
        }
    }
}

}  // namespace

namespace {

// A file system that gives no lock (flock fails, as on some network
// mounts): the run does not go on unlocked, and leaves the old pair.
TEST(OutputPair, NoLockNoRun) {
    if (!e2e::strace_works()) GTEST_SKIP() << "strace cannot fail system calls here";
    Scratch s;
    e2e::write_file(s.path("m.tpl"), good_tpl);
    e2e::write_file(s.path("m.cpp"), old_cpp);
    e2e::write_file(s.path("m.htp"), old_htp);
    EXPECT_EQ(run_injected(s, {"flock:error=ENOLCK"}), 1);
    EXPECT_EQ(e2e::read_file(s.err), "Error -- cannot lock xxhtop.tmp against other runs in its directory: " +
                                         std::string(std::strerror(ENOLCK)) + "\n");
    std::map<std::string, std::string> files = e2e::files_of(s.dir);
    EXPECT_EQ(files["m.cpp"], old_cpp);
    EXPECT_EQ(files["m.htp"], old_htp);
    expect_only(s.dir, {"m.tpl", "m.cpp", "m.htp"});
}

}  // namespace
