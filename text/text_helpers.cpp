#include "text/text_helpers.h"

#include "base/report.h"

namespace text {
namespace {

// Every helper measures its source first; the message names before_part
// whichever helper it was.
void check_length(Translation& t, std::string_view source) {
    if (source.size() > source_limit) base::fail(t, msg::too_long);
}

// The source from its first character that is not in `dropped`, or empty.
std::string& from_first_kept(Translation& t, std::string& dest, std::string_view source, const char* dropped) {
    check_length(t, source);
    size_t p = source.find_first_not_of(dropped);
    if (p != std::string_view::npos)
        dest.assign(source.substr(p));
    else
        dest.clear();
    return dest;
}

}  // namespace

std::string& before_part(Translation& t, std::string& dest, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.find(c);
    if (p != std::string_view::npos && p > 0) dest.assign(source.substr(0, p));
    return dest;
}

std::string& before_last_part(Translation& t, std::string& dest, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.rfind(c);
    if (p != std::string_view::npos && p > 0) dest.assign(source.substr(0, p));
    return dest;
}

std::string& from_part(Translation& t, std::string& dest, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.find(c);
    if (p != std::string_view::npos) dest.assign(source.substr(p));
    return dest;
}

std::string& after_part(Translation& t, std::string& dest, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.find(c);
    if (p != std::string_view::npos) dest.assign(source.substr(p + 1));
    return dest;
}

std::string& after_last_part(Translation& t, std::string& dest, std::string_view source, char c) {
    check_length(t, source);
    size_t p = source.rfind(c);
    if (p != std::string_view::npos)
        dest.assign(source.substr(p + 1));
    else
        dest.clear();
    return dest;
}

std::string& strip_leading_blanks(Translation& t, std::string& dest, std::string_view source) {
    return from_first_kept(t, dest, source, " ");
}

std::string& strip_leading_white(Translation& t, std::string& dest, std::string_view source) {
    return from_first_kept(t, dest, source, " \t");
}

}  // namespace text
