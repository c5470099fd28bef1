#include "sections/pad_list.h"

#include "base/output.h"
#include "base/run_state.h"

namespace sections {

using base::run;

void write_pad_references(base::Stream* stream) {
    if (run.options.no_pad) return;
    for (const base::PadEntry& entry : run.pad_list) base::out(stream, "  ", entry.reference, ";\n");
}

void write_pad_release_lines(base::Stream* stream) {
    if (run.pad_list.empty()) return;
    base::out(stream, "\n");
    for (const base::PadEntry& entry : run.pad_list)
        base::out(stream, "  delete pad_", entry.name, ";\n", "  pad_", entry.name, " = NULL;\n");
}

}  // namespace sections
