// The line counter goes past 2^31 without overflow, and the messages that
// print it print the true line. A template of that many lines would take
// minutes, so the counter starts just below the limit: the run stops at a
// character that no rule takes, two newlines later.
#include "base/run_state.h"
#include "driver/start_up.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(LineCounter, CountsPastTheLimitOfInt) {
    std::string pattern = testing::TempDir() + "tplc-lines-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
    const std::string dir = pattern;
    // The run happens in the child that the death test forks, so the
    // directory change and the counter are its own.
    auto translate = [&dir] {
        if (chdir(dir.c_str()) != 0) std::exit(3);
        FILE* tpl = std::fopen("m.tpl", "w");
        std::fputs("\n\n#\n", tpl);
        std::fclose(tpl);
        base::run.line_counter = INT_MAX;
        char program[] = "tplc", base[] = "m";
        char* argv[] = {program, base, nullptr};
        driver::start(2, argv);
    };
    EXPECT_EXIT(translate(), testing::ExitedWithCode(1), "^Error in line 2147483649 while reading\n#\n$");
    std::filesystem::remove_all(dir);
}

}  // namespace
