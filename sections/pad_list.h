// The pad list: the !!CLASS members of the whole run, in template order,
// and the two writers that turn it into reference and release lines.
#pragma once

#include <string>
#include <vector>

namespace driver {
class Stream;
}

namespace sections {

struct PadEntry {
    std::string reference;  // "dvector& x= *pad_x"
    std::string name;       // "x"
};

class PadList {
public:
    // Appends one entry; entries are never removed.
    void add(std::string reference, std::string name);

    // "  <reference>;\n" per entry, unless no_pad is set.
    void write_reference_lines(driver::Stream* stream, bool no_pad) const;

    // "\n" once, then the delete and NULL lines per entry; nothing when empty.
    void write_release_lines(driver::Stream* stream) const;

    size_t size() const { return entries_.size(); }

private:
    std::vector<PadEntry> entries_;
};

extern PadList pad_list;

}  // namespace sections
