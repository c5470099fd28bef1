// The line counter goes past 2^31 without overflow, and the messages that
// print it print the true line. A template of that many lines would take
// minutes, so the counter starts just below the limit: the run stops at a
// character that no rule takes, two newlines later.
#include "driver/run.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(LineCounter, CountsPastTheLimitOfInt) {
    tplc::Request request;
    request.base = "m";
    request.text = "\n\n#\n";
    request.outputs = tplc::Outputs::none;
    driver::Run run(request);
    run.t.input.line_counter = INT_MAX;
    tplc::Result result = driver::translate(run);
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].plain, "Error in line 2147483649 while reading\n#\n");
    EXPECT_EQ(result.messages[0].line, 2147483649LL);
}

}  // namespace
