#include "diagnostics/gnu_errors.h"

#include "base/report.h"
#include "base/run_state.h"
#include "diagnostics/explain.h"
#include "diagnostics/gnu_texts.h"
#include "diagnostics/source_line.h"
#include "scanner/scanner.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace diagnostics {
namespace {

using base::run;

// The message's arguments as texts, taken in the order of its format's
// conversions (%s and %lld are the only ones the messages use).
std::vector<std::string> arguments_of(msg::Message message, va_list arguments) {
    std::vector<std::string> taken;
    for (const char* f = msg::format_of(message); *f; ++f) {
        if (*f != '%') continue;
        ++f;
        if (*f == '%') continue;
        int longs = 0;
        while (*f == 'l') ++longs, ++f;
        if (*f == 's') {
            const char* s = va_arg(arguments, const char*);
            taken.emplace_back(s ? s : "");
        } else if (*f == 'd') {
            long long n = longs >= 2   ? va_arg(arguments, long long)
                          : longs == 1 ? va_arg(arguments, long)
                                       : va_arg(arguments, int);
            taken.push_back(std::to_string(n));
        }
        if (!*f) break;
    }
    return taken;
}

// The name a declaration token declares: the text before its "(".
std::string declared_name(std::string_view token) {
    size_t paren = token.find('(');
    return std::string(token.substr(0, paren));
}

// The text with {0}, {1}, {tpl} and {name} filled in.
std::string fill(std::string_view text, const std::vector<std::string>& arguments, std::string_view token) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            filled.push_back(text[i]);
            continue;
        }
        std::string_view key = text.substr(i + 1, close - i - 1);
        if (key == "tpl")
            filled += run.names.template_;
        else if (key == "name")
            filled += declared_name(token);
        else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' &&
                 static_cast<size_t>(key[0] - '0') < arguments.size())
            filled += arguments[static_cast<size_t>(key[0] - '0')];
        else
            filled.append(text.substr(i, close - i + 1));
        i = close;
    }
    return filled;
}

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ends_with(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && std::string_view(text).substr(text.size() - end.size()) == end;
}

// The texts that depend on more than the message's arguments.
std::string special_text(msg::Message message, const std::vector<std::string>& arguments) {
    const std::string& base_name = run.names.base;
    if (message == msg::open_input && ends_with(base_name, ".tpl") && is_file(base_name)) {
        return "cannot open the template '" + run.names.template_ +
               "': the base name is given with its .tpl "
               "extension; run 'tplc " +
               base_name.substr(0, base_name.size() - 4) + "' to read " + base_name;
    }
    if (message == msg::engine_failure && !arguments.empty() && arguments[0] == "input in flex scanner failed")
        return "cannot read the template; check that it is a readable file, not a directory";
    return "";
}

// The template line and the caret line under the column, GCC style:
//    12 |   init_bounded_numbr b(0,1)
//       |   ^~~~~~~~~~~~~~~~~~
void append_source(std::string& out, long long line_number, const SourceLine& line, size_t span) {
    std::string number = std::to_string(line_number);
    size_t width = std::max<size_t>(5, number.size() + 1);
    std::string shown, under;
    if (line.cut_before) shown += "...", under += "   ";
    for (size_t i = 0; i < line.shown.size(); ++i) {
        char c = line.shown[i];
        unsigned char u = static_cast<unsigned char>(c);
        shown.push_back(c == '\t' || (u >= 0x20 && u < 0x7f) ? c : '?');
        if (i < line.caret) under.push_back(c == '\t' ? '\t' : ' ');
    }
    if (line.cut_after) shown += "...";
    size_t rest = line.shown.size() > line.caret ? line.shown.size() - line.caret : 1;
    span = std::max<size_t>(1, std::min(span, rest));
    under += "^" + std::string(span - 1, '~');
    out += std::string(width - number.size(), ' ') + number + " | " + shown + "\n";
    out += std::string(width, ' ') + " | " + under + "\n";
}

void render(msg::Message message, bool warning, va_list arguments) {
    std::vector<std::string> taken = arguments_of(message, arguments);
    const GnuText& row = gnu_text_of(message);
    scanner::TokenPlace place = scanner::token_place();
    std::string text = special_text(message, taken);
    if (text.empty()) text = fill(row.text, taken, place.text);
    std::string kind = warning ? "warning: " : "error: ";

    std::string out;
    bool at_token = row.where == Where::token && place.current;
    if (row.where == Where::file) {
        out = "tplc: " + kind + text + "\n";
    } else if (!at_token) {
        out = run.names.template_ + ": " + kind + text + "\n";
    } else {
        // A token that starts with blanks (a "!!CLASS" line, a code line)
        // is pointed at from its first other character.
        size_t blanks = place.text.find_first_not_of(" \t");
        if (blanks != std::string_view::npos && message != msg::unrecognised) {
            place.offset += static_cast<long long>(blanks);
            place.text.remove_prefix(blanks);
        }
        SourceLine line = read_source_line(run.names.template_, place.offset, !warning);
        size_t span = place.text.size();
        if (message == msg::unrecognised) {
            Explanation e = explain_unrecognised(place.start_condition, line, place.text);
            text = e.text;
            span = e.span;
        }
        std::string where = run.names.template_ + ":" + std::to_string(run.line_counter);
        if (line.found) where += ":" + std::to_string(line.column);
        out = where + ": " + kind + text + "\n";
        if (line.found) append_source(out, run.line_counter, line, span);
    }
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

std::string option_list() {
    std::string list;
    size_t n = std::size(known_options);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) list += i + 1 == n ? " and " : ", ";
        list += known_options[i].name;
        if (!known_options[i].value.empty()) list += " " + std::string(known_options[i].value);
    }
    return list;
}

const KnownOption* known(std::string_view element) {
    for (const KnownOption& option : known_options)
        if (option.name == element) return &option;
    return nullptr;
}

void refuse_unknown_options(int argc, const char* const argv[]) {
    for (int i = 1; i < argc - 1; ++i) {
        std::string_view element = argv[i];
        if (element.empty() || element[0] != '-') continue;
        if (const KnownOption* option = known(element)) {
            if (!option->value.empty()) ++i;
            continue;
        }
        std::vector<std::string_view> names;
        for (const KnownOption& o : known_options) names.push_back(o.name);
        std::string_view suggestion = closest(element, names);
        std::string out = "tplc: error: unknown option '" + std::string(element) + "'";
        if (!suggestion.empty()) out += "; did you mean '" + std::string(suggestion) + "'?";
        out += "\ntplc: note: the options are " + option_list() + "; the last element is the base name\n";
        std::fwrite(out.data(), 1, out.size(), stderr);
        std::exit(1);
    }
}

}  // namespace

void use_gnu_errors(int argc, const char* const argv[]) {
    refuse_unknown_options(argc, argv);
    run.renderer = render;
}

}  // namespace diagnostics
