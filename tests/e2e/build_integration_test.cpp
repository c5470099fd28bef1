// The elements for use in builds: --help, -h and --version as the only
// element (and translated as base names when such a template exists), and
// -o DIR, whose outputs must equal those of a run inside DIR on a copy of
// the template (but for the -lines directives, which name the template and
// the outputs by their paths as given).
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ftw.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef TPLC_VERSION
#error "the e2e tests need the project's version as TPLC_VERSION"
#endif

namespace {

const std::string ok_tpl = e2e::minimal("  init_int n\n", "  init_number a\n", "  f=square(a);\n");

// What a run left in a directory tree: every regular file by its path
// below the top directory, and every directory with a trailing slash.
struct TreeResult {
    int status = -1;
    std::string err, out;
    std::map<std::string, std::string> entries;
    std::string top;  // the top directory's absolute path, for what "@" stood for
};

std::map<std::string, std::string>* walked = nullptr;
size_t walked_prefix = 0;

std::map<std::string, std::string> tree_of(const std::string& top) {
    std::map<std::string, std::string> entries;
    walked = &entries;
    walked_prefix = top.size() + 1;
    nftw(
        top.c_str(),
        [](const char* path, const struct stat* st, int, FTW*) {
            std::string p = path;
            if (p.size() < walked_prefix) return 0;  // the top directory itself
            std::string rel = p.substr(walked_prefix);
            if (S_ISDIR(st->st_mode)) (*walked)[rel + "/"] = "";
            else if (S_ISREG(st->st_mode)) (*walked)[rel] = e2e::read_file(p);
            return 0;
        },
        16, FTW_PHYS);
    walked = nullptr;
    return entries;
}

// Runs tplc in a fresh top directory holding the directories and files
// (paths relative to the top). In the arguments "@" stands for the top
// directory's absolute path.
TreeResult run_tree(const std::vector<std::string>& dirs, const std::map<std::string, std::string>& files,
                    std::vector<std::string> args) {
    e2e::ScratchDir scratch;
    std::string top = scratch.path() + "/top";
    mkdir(top.c_str(), 0755);
    for (const std::string& d : dirs) mkdir((top + "/" + d).c_str(), 0755);
    for (const auto& [path, bytes] : files) e2e::write_file(top + "/" + path, bytes);
    for (std::string& a : args)
        if (a.rfind("@", 0) == 0) a = top + a.substr(1);
    std::string out_path = scratch.path() + "/out", err_path = scratch.path() + "/err";
    TreeResult r;
    r.top = top;
    r.status = e2e::wait_tplc(e2e::start_tplc(top, args, out_path, err_path));
    r.out = e2e::read_file(out_path);
    r.err = e2e::read_file(err_path);
    r.entries = tree_of(top);
    // The top directory's path stands as "@" in the messages, as in the arguments.
    for (size_t at; (at = r.err.find(top)) != std::string::npos;) r.err.replace(at, top.size(), "@");
    return r;
}

TEST(BuildIntegration, HelpAndVersionAsTheOnlyElement) {
    e2e::Result help = e2e::run({}, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.files.empty());
    EXPECT_EQ(help.out.rfind("Usage: tplc ", 0), 0u) << help.out;
    // Every option and every exit status, one line each.
    for (const char* line : {"\n  -bounds ", "\n  -dll ", "\n  -gaussdll ", "\n  -debug ", "\n  -no_pad ",
                             "\n  -o DIR ", "\n  --help, -h ", "\n  --version ", "\n  BASE.tpl ", "\n  NAME.def ",
                             "\nExit status: 0 ", " 1 ", "\n2 "})
        EXPECT_NE(help.out.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << help.out;

    e2e::Result h = e2e::run({}, {"-h"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, help.out);
    EXPECT_TRUE(h.files.empty());

    e2e::Result version = e2e::run({}, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "tplc " TPLC_VERSION "\n");
    EXPECT_TRUE(version.files.empty());
}

// Where a template of that name exists, or the element is not the only
// one, the command line means what it meant before.
TEST(BuildIntegration, HelpAndVersionAsBaseNames) {
    for (const std::string base : {"--help", "-h", "--version"}) {
        e2e::Case c;
        c.name = base + " with " + base + ".tpl";
        c.args = {base};
        c.tpl_name = base + ".tpl";
        c.tpl = ok_tpl;
        c.files = {{base + ".cpp", e2e::contains({"#include <" + base + ".htp>\n\n"})}, {base + ".htp", e2e::any_content()}};
        e2e::check(c);
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help", "m"}, std::vector<std::string>{"--version", "m"}}) {
        e2e::Case c;
        c.name = args[0] + " before the base name is ignored";
        c.args = args;
        c.tpl = ok_tpl;
        c.files = e2e::success_files();
        e2e::check(c);
    }
    e2e::Case c;
    c.name = "-h and another element: -h.tpl is looked for";
    c.args = {"m", "-h"};
    c.tpl = ok_tpl;
    c.status = 1;
    c.err = "Error trying to open input file -h.tpl\n";
    c.files = {};
    e2e::check(c);
}

struct SameAsInside {
    const char* name;
    std::string tpl;
    std::vector<std::string> options;
};

// The bytes of a run inside DIR with the file named by each #line directive
// as a run with -o names it: the template by its path as given, m.cpp and
// m.htp under DIR as given.
std::string named_as_with_o(const std::string& bytes, const std::string& tpl_path, const std::string& dir) {
    const std::map<std::string, std::string> names = {
        {" \"m.tpl\"", " \"" + tpl_path + "\""},
        {" \"m.cpp\"", " \"" + dir + (dir.back() == '/' ? "" : "/") + "m.cpp\""},
        {" \"m.htp\"", " \"" + dir + (dir.back() == '/' ? "" : "/") + "m.htp\""},
    };
    std::string named;
    for (size_t from = 0; from < bytes.size();) {
        size_t end = bytes.find('\n', from);
        end = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(from, end - from);
        if (line.compare(0, 6, "#line ") == 0) {
            size_t text_end = line.size() - (line.back() == '\n' ? 1 : 0);
            for (const auto& [inside, with_o] : names) {
                if (text_end >= inside.size() && line.compare(text_end - inside.size(), inside.size(), inside) == 0) {
                    line.replace(text_end - inside.size(), inside.size(), with_o);
                    break;
                }
            }
        }
        named += line;
        from = end;
    }
    return named;
}

// A run with -o leaves in DIR exactly what a run inside DIR on a copy of
// the template leaves there, says the same and ends the same, and writes
// nothing anywhere else; whatever the order and the kind of paths. With
// -lines the directives name the template and the outputs by their paths
// as given.
TEST(BuildIntegration, OutputDirectoryEqualsARunInside) {
    const std::string example = e2e::read_file(std::string(TPLC_SOURCE_DIR) + "/examples/catch_at_age.tpl");
    ASSERT_FALSE(example.empty());
    const SameAsInside rows[] = {
        {"the example", example, {}},
        {"the example, -dll", example, {"-dll"}},
        {"the example, -gaussdll -debug -bounds", example, {"-gaussdll", "-debug", "-bounds"}},
        {"pad lines, -no_pad", e2e::minimal("  !!CLASS dvector x(1,2)\n"), {"-no_pad"}},
        {"a failing template keeps its temporary files in DIR", "DATA_SECTION\n  init_int n\n", {"-dll"}},
        {"the example, -lines -dll", example, {"-lines", "-dll"}},
    };
    for (const SameAsInside& row : rows) {
        std::vector<std::string> inside_args = row.options;
        inside_args.push_back("m");
        e2e::Result inside = e2e::run({{"m.tpl", row.tpl}}, inside_args);
        inside.files.erase("m.tpl");
        ASSERT_FALSE(inside.files.empty()) << row.name;
        bool dll = false;
        for (const std::string& option : row.options) dll = dll || option == "-dll" || option == "-gaussdll";
        EXPECT_EQ(inside.files.count("m.def"), dll ? 1u : 0u);
        bool lines = std::find(row.options.begin(), row.options.end(), "-lines") != row.options.end();

        auto with = [&](std::vector<std::string> before, std::vector<std::string> after) {
            std::vector<std::string> args = before;
            args.insert(args.end(), row.options.begin(), row.options.end());
            args.insert(args.end(), after.begin(), after.end());
            return args;
        };
        const std::vector<std::vector<std::string>> arg_sets = {
            with({"-o", "out"}, {"models/m"}),
            with({}, {"models/m", "-o", "out"}),
            with({"-o", "@/out"}, {"@/models/m"}),
            with({}, {"./models/m", "-o", "./out/"}),
        };
        for (const std::vector<std::string>& args : arg_sets) {
            std::string shown;
            for (const std::string& a : args) shown += " " + a;
            SCOPED_TRACE(std::string(row.name) + ": tplc" + shown);
            TreeResult r = run_tree({"models", "out"}, {{"models/m.tpl", row.tpl}}, args);
            EXPECT_EQ(r.status, inside.status);
            EXPECT_EQ(r.err, inside.err);
            EXPECT_EQ(r.out, inside.out);
            std::string base, dir;  // the last element that no -o took, and the last -o's
            for (size_t i = 0; i < args.size(); ++i) {
                if (args[i] == "-o" && i + 1 < args.size()) dir = args[++i];
                else base = args[i];
            }
            if (base[0] == '@') base = r.top + base.substr(1);
            if (dir[0] == '@') dir = r.top + dir.substr(1);
            std::map<std::string, std::string> want{{"models/", ""}, {"models/m.tpl", row.tpl}, {"out/", ""}};
            for (const auto& [name, bytes] : inside.files)
                want["out/" + name] = lines ? named_as_with_o(bytes, base + ".tpl", dir) : bytes;
            EXPECT_EQ(r.entries, want);
        }
    }
}

TEST(BuildIntegration, OutputDirectoryRefusals) {
    struct Refusal {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const Refusal rows[] = {
        {"DIR missing", {"-o", "nowhere", "models/m"},
         "Error -- cannot use the output directory nowhere: No such file or directory\n"},
        {"DIR missing, -dll", {"-dll", "models/m", "-o", "@/nowhere"}, "Error -- cannot use the output directory @/nowhere: No such file or directory\n"},
        {"DIR is a file", {"-o", "models/m.tpl", "-dll", "models/m"},
         "Error -- cannot use the output directory models/m.tpl: Not a directory\n"},
        {"-o last", {"-dll", "models/m", "-o"}, "Error -- -o must be followed by a directory\n"},
        {"-o alone", {"-o"}, "Error -- -o must be followed by a directory\n"},
        {"template missing", {"-o", "out", "-dll", "models/other"}, "Error trying to open input file models/other.tpl\n"},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.name);
        TreeResult r = run_tree({"models", "out"}, {{"models/m.tpl", ok_tpl}}, row.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, row.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.entries, (std::map<std::string, std::string>{{"models/", ""}, {"models/m.tpl", ok_tpl}, {"out/", ""}}));
    }
}

// An element that -o takes is a directory, never an option or the base
// name; several -o: the last counts; no base name left: kestrin.
TEST(BuildIntegration, ElementsTakenByOutputDirectory) {
    TreeResult taken = run_tree({"-dll"}, {{"m.tpl", ok_tpl}}, {"-o", "-dll", "m"});
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(taken.entries.count("-dll/m.def"), 0u);
    EXPECT_NE(taken.entries["-dll/m.cpp"].find("\nint main("), std::string::npos);
    EXPECT_EQ(taken.entries.count("-dll/m.htp"), 1u);

    TreeResult last = run_tree({"a", "b"}, {{"m.tpl", ok_tpl}}, {"-o", "a", "m", "-o", "b"});
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.entries, (std::map<std::string, std::string>{{"a/", ""},
                                                                {"b/", ""},
                                                                {"m.tpl", ok_tpl},
                                                                {"b/m.cpp", last.entries["b/m.cpp"]},
                                                                {"b/m.htp", last.entries["b/m.htp"]}}));
    EXPECT_NE(last.entries["b/m.cpp"].find("#include <m.htp>\n\n"), std::string::npos);

    TreeResult kestrin = run_tree({"out"}, {{"kestrin.tpl", ok_tpl}}, {"-o", "out"});
    EXPECT_EQ(kestrin.status, 0) << kestrin.err;
    EXPECT_NE(kestrin.entries["out/kestrin.cpp"].find("#include <kestrin.htp>\n\n"), std::string::npos);
    EXPECT_EQ(kestrin.entries.count("out/kestrin.htp"), 1u);
}

// Without -o a base name with a path keeps its old meaning: the outputs
// beside the template under the path, the temporary files and the lock in
// the working directory.
TEST(BuildIntegration, PathWithoutOutputDirectory) {
    TreeResult r = run_tree({"models"}, {{"models/m.tpl", ok_tpl}}, {"-dll", "models/m"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.entries["models/m.cpp"].find("#include <models/m.htp>\n\n"), std::string::npos);
    EXPECT_NE(r.entries["models/m.cpp"].find("void _export models/m(char ** dll_options)"), std::string::npos);
    EXPECT_EQ(r.entries["models/m.def"], "LIBRARY models/m\n\nEXPORTS\n\tmodels/m\n");
    EXPECT_EQ(r.entries.count("models/m.htp"), 1u);
    EXPECT_EQ(r.entries.size(), 5u);  // models/, the template and the three outputs
}

}  // namespace
