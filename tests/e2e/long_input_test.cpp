// Very long tokens are scanned in time linear in their length: a code line
// of megabytes, with or without its newline, costs four times as much at
// four times the size, not sixteen times. Processor time of the child is
// compared, so a loaded machine does not decide the outcome.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/resource.h>

namespace {

struct Timed {
    int status = -1;
    std::string err;
    long output_bytes = -1;  // size of m.cpp, -1 when there is none
    double cpu_seconds = 0;
};

// Translates the template as m and measures the processor time of the run.
Timed timed_run(const std::string& tpl) {
    struct rusage usage = {};
    e2e::Result r = e2e::run({{"m.tpl", tpl}}, {"m"}, {}, &usage);
    Timed t;
    t.status = r.status;
    t.err = r.err;
    t.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    auto output = r.files.find("m.cpp");
    if (output != r.files.end()) t.output_bytes = static_cast<long>(output->second.size());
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
        {"line without a newline", "", 1, e2e::expected::unread(5, "x")},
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
