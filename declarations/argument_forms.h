// The argument forms of declarations: how the argument token completes the
// member line, which allocation it writes, what it does with the
// initialization mark, and which forms warn of an unallocated object.
#pragma once

#include "base/translation.h"

#include <string_view>

namespace declarations {

enum class Allocation {
    named,         // "  x.allocate(\"x\");"
    named_bounds,  // "  x.allocate(1,n,\"x\");"
    dll,           // "  x.allocate(ad_dll.x,\"x\");", and the DLL argument texts
    dll_bounds,    // "  x.allocate(ad_dll.x,1,n,\"x\");", and the DLL argument texts
    plain_bounds,  // "  x.allocate(1,n);"
    plain,         // "  x.allocate();"
    header_only,   // nothing
};

enum class Mark {
    block2,  // if marked: the initialize block with the name after two blanks
    block4,  // the same with four blanks
    clear,   // the mark is cleared, nothing written
    keep,    // the mark is neither read nor changed
};

struct ArgumentForm {
    Allocation allocation;
    Mark mark;
    const char* warning = nullptr;  // form text of the unallocated-object warning
    bool trace = false;             // the IN_SP_NUMBER_DEF trace line
};

// One row per distinct action of the argument rules.
namespace form {
inline constexpr ArgumentForm dll_scalar{Allocation::dll, Mark::block2, nullptr, true};
inline constexpr ArgumentForm dll_bounds{Allocation::dll_bounds, Mark::block4};
inline constexpr ArgumentForm named{Allocation::named, Mark::block2};
inline constexpr ArgumentForm named_clear{Allocation::named, Mark::clear};
inline constexpr ArgumentForm bounds{Allocation::named_bounds, Mark::block4};
inline constexpr ArgumentForm bounds_clear{Allocation::named_bounds, Mark::clear};
inline constexpr ArgumentForm bounded{Allocation::named_bounds, Mark::keep};
inline constexpr ArgumentForm header_only{Allocation::header_only, Mark::keep};
inline constexpr ArgumentForm plain_bounds{Allocation::plain_bounds, Mark::keep};
inline constexpr ArgumentForm plain_vector{Allocation::plain, Mark::keep, "vector()"};
inline constexpr ArgumentForm short_matrix{Allocation::named_bounds, Mark::clear, "matrix(ix,iy)"};
inline constexpr ArgumentForm bare_matrix{Allocation::named, Mark::clear, "matrix()"};
inline constexpr ArgumentForm short_3darray{Allocation::named_bounds, Mark::clear, "3darray(ix,iy)"};
inline constexpr ArgumentForm bare_3darray{Allocation::named, Mark::clear, "3darray()"};
inline constexpr ArgumentForm short_plain_matrix{Allocation::plain_bounds, Mark::keep, "matrix(i1,i2)"};
inline constexpr ArgumentForm bare_plain_matrix{Allocation::plain, Mark::keep, "matrix()"};
inline constexpr ArgumentForm plain_3darray_4{Allocation::plain_bounds, Mark::keep, "3darray(i1,i2,j1,j2)"};
inline constexpr ArgumentForm plain_3darray_2{Allocation::plain_bounds, Mark::keep, "3darray(i1,i2)"};
inline constexpr ArgumentForm bare_plain_3darray{Allocation::plain, Mark::keep, "3darray()"};
}  // namespace form

// Completes the declaration from the argument token and returns the
// declaration section to go back to (Place::data or Place::parameters).
base::Place complete(base::Translation& t, const ArgumentForm& form, std::string_view token);

}  // namespace declarations
