// How the scan goes on after a line form that -relaxed adds. The rule that
// takes such a line matches text that the other rules read otherwise, or
// refuse; its action says how many bytes of the token it read (the rest
// is given back and scanned again) and where the scan goes on, so that
// without -relaxed the line is read exactly as before.
#pragma once

#include "base/translation.h"

#include <cstddef>

namespace sections {

struct Reading {
    // Bytes of the token read; 0 only where the place changes, so that the
    // line is read again there from its start.
    size_t length;
    base::Place place;  // where the scan goes on
    // The first byte alone was read, and no rule takes it: the scan stops
    // there as on any text that no rule takes.
    bool unrecognised = false;
    // The action of the rule that reads the bytes kept, called with them
    // before the scan goes on; or null.
    void (*then)(base::Translation& t, const char* token) = nullptr;
};

}  // namespace sections
