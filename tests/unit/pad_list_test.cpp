// The pad list's two writers, filled through add and writing to a real
// stream: reference lines at the start of procedure bodies, release lines
// in the destructor of model_parameters.
#include "sections/pad_list.h"

#include "driver/output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Runs the writer on a fresh temporary stream and returns what it wrote.
template <class Writer>
std::string written(Writer writer) {
    // The checks here do not stop the function, and an ASSERT cannot be used where a value is
    // returned, so a missing stream needs its own return below.
    FILE* stream = std::tmpfile();
    EXPECT_NE(stream, nullptr);
    if (!stream) return {};
    // The writer works on a duplicate descriptor, so the one under stream stays open for reading
    // back after out is closed.
    driver::Stream out(dup(fileno(stream)));
    writer(&out);
    EXPECT_TRUE(out.close());
    std::string bytes;
    // Both descriptors share one file offset, which the writer left at the end of its output.
    // Without the rewind the loop would read nothing.
    std::rewind(stream);
    for (int c; (c = std::fgetc(stream)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(stream);
    return bytes;
}

// The first argument becomes the body of a reference line; the second is the name put after pad_
// in the release lines.
sections::PadList two_members() {
    sections::PadList list;
    list.add("dvector& x= *pad_x", "x");
    list.add("dmatrix& m= *pad_m", "m");
    return list;
}

// Release lines of a filled list open with an empty line; an empty list must drop that too.
TEST(PadList, EmptyListWritesNothingAtAll) {
    sections::PadList list;
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_reference_lines(s, false); }), "");
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_reference_lines(s, true); }), "");
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_release_lines(s); }), "");
}

TEST(PadList, ReferenceLinesInListOrder) {
    sections::PadList list = two_members();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_reference_lines(s, false); }),
              "  dvector& x= *pad_x;\n  dmatrix& m= *pad_m;\n");
}

// The flag true silences only the reference writer. The releases give two lines for each entry
// after one opening newline.
TEST(PadList, NoPadSilencesReferencesButNotReleases) {
    sections::PadList list = two_members();
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_reference_lines(s, true); }), "");
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_release_lines(s); }),
              "\n  delete pad_x;\n  pad_x = NULL;\n  delete pad_m;\n  pad_m = NULL;\n");
}

TEST(PadList, WritersSeeOnlyTheEntriesAddedSoFar) {
    sections::PadList list;
    list.add("dvector& x= *pad_x", "x");
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_reference_lines(s, false); }), "  dvector& x= *pad_x;\n");
    list.add("dmatrix& m= *pad_m", "m");
    EXPECT_EQ(written([&](driver::Stream* s) { list.write_reference_lines(s, false); }),
              "  dvector& x= *pad_x;\n  dmatrix& m= *pad_m;\n");
}

// Calling the writer twice repeats both lines after the brace: a write neither empties the list
// nor moves back in the stream.
TEST(PadList, WritersAppendToWhatTheStreamHolds) {
    sections::PadList list = two_members();
    EXPECT_EQ(written([&](driver::Stream* s) {
                  driver::out(s, "{\n");
                  list.write_reference_lines(s, false);
                  list.write_reference_lines(s, false);
              }),
              "{\n  dvector& x= *pad_x;\n  dmatrix& m= *pad_m;\n  dvector& x= *pad_x;\n  dmatrix& m= *pad_m;\n");
}

}  // namespace
