/*
 * Both writers walk t.pad_list in order, one for references, the other for deleting the pad_
 * objects.
 */
#include "sections/pad_list.h"

#include "base/output.h"

namespace sections {

void write_pad_references(base::Translation& t, base::Stream* stream) {
    // The option drops the references only; release lines are still written.
    if (t.options.no_pad) return;
    for (const base::PadEntry& entry : t.pad_list) base::out(stream, "  ", entry.reference, ";\n");
}

void write_pad_release_lines(base::Translation& t, base::Stream* stream) {
    if (t.pad_list.empty()) return;
    base::out(stream, "\n");
    for (const base::PadEntry& entry : t.pad_list)
        base::out(stream, "  delete pad_", entry.name, ";\n", "  pad_", entry.name, " = NULL;\n");
}

}  // namespace sections
