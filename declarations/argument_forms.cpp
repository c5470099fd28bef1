#include "declarations/argument_forms.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/streams.h"
#include "declarations/cpp_keywords.h"
#include "declarations/dll_arguments.h"
#include "text/text_helpers.h"

#include <cstdio>

namespace declarations {
namespace {

using base::out;
using base::Translation;

bool has_bounds(Allocation allocation) {
    return allocation == Allocation::named_bounds || allocation == Allocation::dll_bounds ||
           allocation == Allocation::plain_bounds;
}

// Views into the token, which outlives the action.
struct Declared {
    std::string_view name, bounds;
};

// The declared name and the bounds text: a bare-name token is the name; a
// token with bounds is taken apart with the text helpers, so its length is
// limited like theirs. No argument pattern admits a parenthesis inside the
// list, so the bounds are what stands between the first "(" and the
// closing ")" at the end.
Declared take_apart(Translation& t, std::string_view token, bool bounded) {
    Declared d;
    if (!bounded) {
        d.name = token;
        return d;
    }
    d.name = text::views::before_part(t, {}, token, '(');
    d.bounds = text::views::from_part(t, {}, token, '(');
    if (d.bounds.size() >= 2) d.bounds = d.bounds.substr(1, d.bounds.size() - 2);
    return d;
}

// The pieces of the allocation line, handed to emit in order.
template <class Emit>
void allocation_pieces(Allocation allocation, std::string_view name, std::string_view bounds, Emit&& emit) {
    switch (allocation) {
        case Allocation::named: emit("  ", name, ".allocate(\"", name, "\");\n"); break;
        case Allocation::named_bounds: emit("  ", name, ".allocate(", bounds, ",\"", name, "\");\n"); break;
        case Allocation::dll: emit("  ", name, ".allocate(ad_dll.", name, ",\"", name, "\");\n"); break;
        case Allocation::dll_bounds: emit("  ", name, ".allocate(ad_dll.", name, ",", bounds, ",\"", name, "\");\n"); break;
        case Allocation::plain_bounds: emit("  ", name, ".allocate(", bounds, ");\n"); break;
        case Allocation::plain: emit("  ", name, ".allocate()", ";\n"); break;
        case Allocation::header_only: break;
    }
}

// The allocation line; the bounds text may open a comment, so with -lines
// it is lexed like copied code.
void write_allocation(base::Stream* alloc, long long line, Allocation allocation, std::string_view name,
                      std::string_view bounds) {
    allocation_pieces(allocation, name, bounds,
                      [&](const auto&... pieces) { base::user_bounds_out(alloc, line, pieces...); });
}

void handle_mark(Translation& t, Mark mark, std::string_view name) {
    base::Stream* alloc = t.streams.alloc;
    bool& marked = t.declarations.initialization_mark;
    if (mark == Mark::keep) return;
    if (mark != Mark::clear && marked)
        out(alloc, "  #ifndef NO_AD_INITIALIZE\n", mark == Mark::block2 ? "  " : "    ", name,
            ".initialize();\n", "  #endif\n");
    marked = false;
}

// What the outline keeps of the completed declaration, and whom it tells.
void note_declaration(Translation& t, const ArgumentForm& form, const Declared& d) {
    base::Outline& outline = t.outline;
    if (outline.declarations.empty()) return;
    base::OutlineDeclaration& o = outline.declarations.back();
    std::string& texts = o.texts;
    texts.assign(d.name);
    o.bounds_at = static_cast<std::uint32_t>(texts.size());
    texts.append(d.bounds);
    o.member_at = static_cast<std::uint32_t>(texts.size());
    o.allocation_at = o.member_at;
    // Told alone, a declaration needs no member or allocation line.
    if (outline.wanted) {
        texts.append(o.class_text).append(d.name).append(";");
        o.allocation_at = static_cast<std::uint32_t>(texts.size());
        allocation_pieces(form.allocation, d.name, d.bounds,
                          [&](const auto&... pieces) { (texts.append(pieces), ...); });
        // The allocation line without its newline.
        if (texts.size() > o.allocation_at) texts.pop_back();
        texts.shrink_to_fit();
    }
    o.offset = base::token_place(t).offset;
    // The name may stand on a later line than its keyword.
    o.line = t.line();
    // A declaration without a name is none to tell (the kept outline drops
    // it too).
    if (outline.tell && !o.name().empty()) outline.tell(o);
    if (!outline.wanted) outline.declarations.pop_back();
}

// Advice on the declaration: whether its name follows the keyword with no
// blank between, and a name that the compiler reads as a C++ keyword.
void advise_on(Translation& t, std::string_view name) {
    base::DeclarationState& s = t.declarations;
    base::TokenPlace argument = base::token_place(t);
    s.argument_glued = argument.current && argument.offset == s.keyword_end;
    if (is_cpp_keyword(name))
        base::advise(t, msg::advise_cpp_keyword_name, {argument.offset, t.line(), name.size()}, name);
}

}  // namespace

base::Place complete(Translation& t, const ArgumentForm& form, std::string_view token) {
    // The warning comes before anything else, also before the text
    // helpers can stop the run on an overlong token.
    if (form.warning) base::warn(t, msg::unallocated, form.warning, t.line());
    bool dll = form.allocation == Allocation::dll || form.allocation == Allocation::dll_bounds;
    Declared d = take_apart(t, token, has_bounds(form.allocation));
    std::string_view name = d.name;
    if (base::advising(t)) advise_on(t, name);
    base::user_out(t.streams.header, t.line(), name, ";\n");
    write_allocation(t.streams.alloc, t.line(), form.allocation, name, d.bounds);
    if (dll) add_dll_argument(t, name);
    handle_mark(t, form.mark, name);
    base::Place section = base::declaration_section(t);
    if (form.trace && section == base::Place::parameters) base::trace(t, "IN_SP_NUMBER_DEF ", name, "\n");
    if (t.outline.follows_declarations()) note_declaration(t, form, d);
    return section;
}

}  // namespace declarations
