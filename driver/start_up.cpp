#include "base/line_directives.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/report.h"
#include "base/streams.h"
#include "diagnostics/explain.h"
#include "driver/command_line.h"
#include "driver/options_table.h"
#include "driver/run.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace driver {
namespace {

void set_names(base::Translation& t, const std::string& base) {
    base::Names& n = t.names;
    n.base = base;
    n.template_ = base + ".tpl";
    n.output = base + ".cpp";
    n.header = base + ".htp";
    n.definition = base + ".def";
}

void write_definition_file(Run& run) {
    base::Translation& t = run.t;
    const std::string& base = t.names.base;
    if (t.streams.sink == base::Sink::memory) {
        run.definition = "LIBRARY " + base + "\n\nEXPORTS\n\t" + base + "\n";
        return;
    }
    std::string path = run.path(t.names.definition);
    if (t.streams.sink == base::Sink::none) {
        if (t.streams.try_files && !platform::could_write(path.c_str())) base::fail(t, msg::open_file, t.names.definition);
        return;
    }
    FILE* definition = std::fopen(path.c_str(), "w");
    if (!definition) base::fail(t, msg::open_file, t.names.definition);
    base::out(definition, "LIBRARY ", base, "\n\n", "EXPORTS\n", "\t", base, "\n");
    if (std::fclose(definition) != 0) base::fail(t, msg::open_file, t.names.definition);
}

base::Stream* open_or_fail(base::Translation& t, const char* name) {
    base::Stream* stream = base::open_stream(t, name);
    if (!stream) base::fail(t, msg::open_file, name);
    return stream;
}

// The first stream of a run that writes files is the lock of its
// directory: runs in one directory take turns from here, since the
// fixed-name temporaries are shared by all of them. Any run that may
// write there can open it, whether or not it may list the directory; a
// run that cannot lock it does not go on unlocked. The lock is held on a
// descriptor of its own until the run ends, and the stream writes through
// a second one.
base::Stream* open_locked_stream(Run& run, const char* name) {
    base::Translation& t = run.t;
    std::string path = run.path(name);
    bool opened;
    run.lock = platform::open_locked(path.c_str(), opened);
    if (run.lock < 0 && opened) base::fail(t, msg::no_lock, path, std::strerror(errno));
    if (run.lock < 0) base::fail(t, msg::open_file, name);
    // Emptied only now: until the lock was won, another run wrote it.
    int fd = ftruncate(run.lock, 0) == 0 ? fcntl(run.lock, F_DUPFD_CLOEXEC, 0) : -1;
    if (fd < 0) base::fail(t, msg::open_file, name);
    return base::stream_on(t, fd, name);
}

// The options as the list of a message: "-bounds, -dll, ... and --version".
std::string option_list() {
    std::string list;
    size_t n = std::size(option_rows);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) list += i + 1 == n ? " and " : ", ";
        list += option_rows[i].name;
        if (!option_rows[i].value.empty()) list += " " + std::string(option_rows[i].value);
    }
    return list;
}

}  // namespace

const std::string* first_unknown_option(const std::vector<std::string>& elements) {
    for (size_t i = 0; i + 1 < elements.size(); ++i) {
        const std::string& element = elements[i];
        if (element.empty() || element[0] != '-') continue;
        if (const OptionRow* option = option_named(element)) {
            if (!option->value.empty()) ++i;
            continue;
        }
        return &element;
    }
    return nullptr;
}

namespace {

// With -gnu_errors an unknown option is refused, nothing written.
void refuse_unknown_options(Run& run) {
    if (const std::string* unknown = first_unknown_option(*run.elements)) {
        const std::string& element = *unknown;
        std::vector<std::string_view> names;
        for (const OptionRow& o : option_rows) names.push_back(o.name);
        std::string_view suggestion = diagnostics::closest(element, names);
        std::string did_you_mean = suggestion.empty() ? "" : "; did you mean '" + std::string(suggestion) + "'?";
        base::fail(run.t, msg::unknown_option, element, did_you_mean, option_list());
    }
}

// With -o: the output directory must be a directory that can be entered.
void check_output_directory(Run& run) {
    const std::string& directory = run.request.options.output_directory;
    if (directory.empty()) return;
    // The reasons are those that entering it would give (errno of stat or
    // access, or ENOTDIR).
    struct stat st;
    if (stat(directory.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            errno = ENOTDIR;
        else if (access(directory.c_str(), X_OK) == 0)
            return;
    }
    base::fail(run.t, msg::output_directory_unusable, directory, std::strerror(errno));
}

// Opens the template, or takes its bytes from the request.
void open_template(Run& run) {
    base::Translation& t = run.t;
    base::Input& in = t.input;
    const tplc::Request& r = run.request;
    if (r.text) {
        in.bytes = *r.text;
        in.from_memory = true;
        run.input = fmemopen(const_cast<char*>(r.text->data()), r.text->size(), "r");
        if (!run.input) throw std::bad_alloc();
    } else {
        run.input = std::fopen(t.names.template_.c_str(), "r");
        if (!run.input) base::fail(t, r.default_base ? msg::open_default_input : msg::open_input, t.names.template_);
        struct stat st;
        if (fstat(fileno(run.input), &st) == 0 && S_ISREG(st.st_mode)) in.descriptor = fileno(run.input);
    }
    in.file = run.input;
}

}  // namespace

void start(Run& run) {
    base::Translation& t = run.t;
    const tplc::Request& r = run.request;
    if (t.options.gnu_errors && run.elements) refuse_unknown_options(run);
    if (run.directory_not_given) base::fail(t, msg::output_directory_not_given);

    set_names(t, output_stem(r));
    t.names.template_ = r.base + ".tpl";  // as given, also with -o
    // The base name goes into the include line "#include <NAME.htp>", which
    // a line end would break: refused before anything is written.
    if (t.names.base.find_first_of("\r\n") != std::string::npos)
        base::fail(t, msg::base_name_line_end, t.names.base);
    if (t.options.lines) t.streams.escaped_template = base::lines::escaped(t.names.template_);
    open_template(run);
    check_output_directory(run);
    if (const std::string& d = r.options.output_directory; !d.empty()) t.streams.directory = d.back() == '/' ? d : d + "/";
    if (t.options.dll) write_definition_file(run);

    base::Streams& s = t.streams;
    s.htop = s.sink == base::Sink::files ? open_locked_stream(run, base::htop_file) : open_or_fail(t, base::htop_file);
    s.globals = open_or_fail(t, base::globals_file);
    if (s.sink == base::Sink::files) {
        prepare_output_files(run.pair, run.path(t.names.output), run.path(t.names.header));
        s.header = open_header_temporary(t, run.pair);
    } else {
        if (s.try_files && !header_could_be_written(run.path(t.names.header))) base::fail(t, msg::open_file, t.names.header);
        s.header = base::stream_on(t, -1, t.names.header.c_str());
    }
    if (!s.header) base::fail(t, msg::open_file, t.names.header);
    s.alloc = open_or_fail(t, base::alloc_file);
    base::out(s.alloc, "#include <", t.names.header, ">\n\n");
    s.header_tmp = open_or_fail(t, base::header_tmp_file);
}

}  // namespace driver
