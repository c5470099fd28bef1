/*
 * Cuts a part out of a text, either at the first or last occurrence of a character or after
 * leading blanks. The work is done by the functions in views, which copy nothing: their result
 * points into the source or is the kept view, so it is valid only as long as that text. The string
 * forms call them with the destination itself as the kept view, and take then stores the part. A
 * source over the limit stops the translation before any search, leaving the destination
 * untouched.
 */
#include "text/text_helpers.h"

#include "base/report.h"

namespace text {
namespace {

// Every helper measures its source first; the message names before_part
// whichever helper it was.
void check_length(Translation& t, std::string_view source) {
    // A source of exactly source_limit characters still passes.
    if (source.size() > source_limit) base::fail(t, msg::too_long);
}

// The source from its first character that is not in `dropped`, or empty.
std::string_view from_first_kept(Translation& t, std::string_view source, const char* dropped) {
    check_length(t, source);
    size_t p = source.find_first_not_of(dropped);
    // The position must be tested first, since substr throws when given npos.
    return p != std::string_view::npos ? source.substr(p) : std::string_view();
}

// The string form: the destination takes the part unless it was kept.
std::string& take(std::string& dest, std::string_view part) {
    // A kept part is a view of dest itself, with equal start and length, and needs no copy. Length
    // is compared too, because a part may begin where dest begins and yet be shorter.
    if (part.data() != dest.data() || part.size() != dest.size()) dest.assign(part);
    return dest;
}

}  // namespace

namespace views {

std::string_view before_part(Translation& t, std::string_view kept, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.find(c);
    // A match at index 0 would leave an empty part, so it counts as no match.
    return p != std::string_view::npos && p > 0 ? source.substr(0, p) : kept;
}

std::string_view before_last_part(Translation& t, std::string_view kept, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.rfind(c);
    // In "((" the last match is at index 1, giving "("; in "(abc" it is at 0, giving kept.
    return p != std::string_view::npos && p > 0 ? source.substr(0, p) : kept;
}

std::string_view from_part(Translation& t, std::string_view kept, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.find(c);
    return p != std::string_view::npos ? source.substr(p) : kept;
}

std::string_view after_part(Translation& t, std::string_view kept, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.find(c);
    // When the match is the last character, p + 1 equals the size, which substr allows: "f(" gives
    // an empty part, not kept.
    return p != std::string_view::npos ? source.substr(p + 1) : kept;
}

std::string_view after_last_part(Translation& t, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.rfind(c);
    return p != std::string_view::npos ? source.substr(p + 1) : std::string_view();
}

std::string_view strip_leading_blanks(Translation& t, std::string_view source) {
    return from_first_kept(t, source, " ");
}

std::string_view strip_leading_white(Translation& t, std::string_view source) {
    return from_first_kept(t, source, " \t");
}

}  // namespace views

std::string& before_part(Translation& t, std::string& dest, std::string_view source, char c) {
    return take(dest, views::before_part(t, dest, source, c));
}

std::string& before_last_part(Translation& t, std::string& dest, std::string_view source, char c) {
    return take(dest, views::before_last_part(t, dest, source, c));
}

std::string& from_part(Translation& t, std::string& dest, std::string_view source, char c) {
    return take(dest, views::from_part(t, dest, source, c));
}

std::string& after_part(Translation& t, std::string& dest, std::string_view source, char c) {
    return take(dest, views::after_part(t, dest, source, c));
}

std::string& after_last_part(Translation& t, std::string& dest, std::string_view source, char c) {
    // No destination is handed over as kept, so a missing character empties it.
    return take(dest, views::after_last_part(t, source, c));
}

std::string& strip_leading_blanks(Translation& t, std::string& dest, std::string_view source) {
    return take(dest, views::strip_leading_blanks(t, source));
}

std::string& strip_leading_white(Translation& t, std::string& dest, std::string_view source) {
    return take(dest, views::strip_leading_white(t, source));
}

}  // namespace text
