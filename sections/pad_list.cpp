#include "sections/pad_list.h"

#include "driver/output.h"

namespace sections {

PadList pad_list;

void PadList::add(std::string reference, std::string name) {
    entries_.push_back({std::move(reference), std::move(name)});
}

void PadList::write_reference_lines(driver::Stream* stream, bool no_pad) const {
    if (no_pad) return;
    for (const PadEntry& entry : entries_) driver::out(stream, "  ", entry.reference, ";\n");
}

void PadList::write_release_lines(driver::Stream* stream) const {
    if (entries_.empty()) return;
    driver::out(stream, "\n");
    for (const PadEntry& entry : entries_)
        driver::out(stream, "  delete pad_", entry.name, ";\n", "  pad_", entry.name, " = NULL;\n");
}

}  // namespace sections
