// The translation API: a request in, a result out. A refusal unwinds to
// here as a base::Stop; out of memory is an error like any other.
#include "api/translation.h"

#include "base/report.h"
#include "base/streams.h"
#include "diagnostics/explain.h"
#include "diagnostics/gnu_errors.h"
#include "diagnostics/source_line.h"
#include "driver/command_line.h"
#include "driver/options_table.h"
#include "driver/run.h"
#include "scanner/scanner.h"
#include "sections/section_table.h"
#include "text/text_input.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <new>
#include <unistd.h>

namespace driver {

Run::Run(const tplc::Request& r) : request(r) {
    const tplc::Options& o = r.options;
    base::Options& to = t.options;
    // Each flag that the translation reads, by its row of the options table;
    // -gaussdll is a DLL run too.
    for (const OptionRow& row : option_rows)
        if (row.flag && row.internal) to.*row.internal = o.*row.flag;
    to.dll = o.dll || o.gaussdll;
    t.streams.sink = o.check || r.outputs == tplc::Outputs::none ? base::Sink::none
                     : r.outputs == tplc::Outputs::memory      ? base::Sink::memory
                                                               : base::Sink::files;
    t.streams.try_files = o.check && r.outputs == tplc::Outputs::files;
    t.streams.trace = r.trace_stream;
    t.reporting.stream = r.message_stream;
    t.reporting.keep = r.keep_messages;
    t.outline.wanted = r.outline;
    diagnostics::install(t);
}

Run::~Run() {
    base::close_open_streams(t);
    if (input) std::fclose(input);
    if (lock >= 0) close(lock);
}

namespace {

tplc::Severity severity_of(msg::Severity s) {
    return s == msg::Severity::warning ? tplc::Severity::warning
           : s == msg::Severity::note  ? tplc::Severity::note
                                       : tplc::Severity::error;
}

// The arguments of a message, each with the kind that its row declares.
std::vector<tplc::Argument> arguments_of(msg::Message id, std::vector<std::string>& values) {
    const msg::MessageRow& row = msg::row_of(id);
    std::vector<tplc::Argument> arguments;
    arguments.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        arguments.push_back({i < row.arity ? std::string(msg::kind_name(row.kinds[i])) : "", std::move(values[i])});
    return arguments;
}

tplc::Shape shape_of(base::Shape s) {
    return s == base::Shape::array ? tplc::Shape::array : s == base::Shape::text ? tplc::Shape::text : tplc::Shape::number;
}

// The outline of the result, with the 1-based byte column of each name at
// its offset in the folded input: a template in memory is folded once more
// as the scanner read it and walked in one pass; from a file, the reader
// of template lines goes from offset to offset.
void place_outline(const base::Translation& t, base::Outline& from, tplc::Outline& to) {
    struct Wanted {
        long long offset;
        long long* column;
    };
    std::vector<Wanted> wanted;
    // A declaration that an error stopped before its name is left out.
    std::deque<base::OutlineDeclaration>& declared = from.declarations;
    declared.erase(std::remove_if(declared.begin(), declared.end(),
                                  [](const base::OutlineDeclaration& d) { return d.name().empty(); }),
                   declared.end());
    // The records are reserved in full, so that the columns' places stay
    // put; each translator record goes as soon as its copy is made.
    to.sections.reserve(from.sections.size());
    to.declarations.reserve(declared.size());
    to.functions.reserve(from.functions.size());
    wanted.reserve(from.sections.size() + declared.size() + from.functions.size());
    for (const base::OutlineSection& s : from.sections) {
        to.sections.push_back({std::string(sections::section_rows[s.row].header), s.row, s.first_line, s.last_line, 0});
        wanted.push_back({s.offset, &to.sections.back().column});
    }
    for (; !declared.empty(); declared.pop_front()) {
        base::OutlineDeclaration& d = declared.front();
        sections::Section section = d.parameter ? sections::Section::parameter : sections::Section::data;
        to.declarations.push_back({std::string(d.keyword), std::string(sections::section_row(section).header),
                                   static_cast<int>(section), std::string(d.name()), std::string(d.bounds()),
                                   shape_of(d.shape), d.line, 0, std::string(d.member()), std::string(d.allocation())});
        wanted.push_back({d.offset, &to.declarations.back().column});
    }
    for (; !from.functions.empty(); from.functions.pop_front()) {
        base::OutlineFunction& f = from.functions.front();
        to.functions.push_back({std::move(f.return_type), std::move(f.name), std::move(f.head), f.line, 0, f.last_line});
        wanted.push_back({f.offset, &to.functions.back().column});
    }
    std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.offset < b.offset; });
    if (!t.input.from_memory) {
        for (const Wanted& w : wanted) {
            diagnostics::SourceLine line = diagnostics::read_source_line(t, w.offset, false);
            if (line.found) *w.column = line.column;
        }
        return;
    }
    long long folded = 0, line_start = 0;
    size_t next = 0;
    auto place_to = [&](long long end) {
        while (next < wanted.size() && wanted[next].offset <= end) {
            *wanted[next].column = wanted[next].offset - line_start + 1;
            ++next;
        }
    };
    text_input::fold_each(t.input.bytes, [&](std::string_view piece) {
        const char* piece_end = piece.data() + piece.size();
        for (const char* at = piece.data(); at < piece_end;) {
            const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(piece_end - at)));
            const char* end = newline ? newline + 1 : piece_end;
            long long line_end = folded + (end - at);
            // The offsets up to the newline lie on this line.
            place_to(line_end - 1);
            folded = line_end;
            if (newline) line_start = folded;
            at = end;
        }
    });
    place_to(folded);
}

// -all_errors: how the scan goes on after an error: as the section that a
// misspelt header names or a code line shows the missing header of, else
// where it stands.
scanner::Resume recover(base::Translation& t) {
    scanner::Resume resume;
    if (const sections::SectionRow* row = diagnostics::section_to_resume(t)) {
        resume.as_section = true;
        resume.section = row->id;
    }
    return resume;
}

// -all_errors with -gnu_errors: the count of the messages, as compilers
// end theirs: "2 warnings and 3 errors generated."
void summarise(base::Translation& t) {
    const base::Reporting& r = t.reporting;
    if (!t.options.all_errors || !t.options.gnu_errors || r.errors + r.warnings == 0) return;
    auto counted = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    std::string counts = r.warnings == 0 ? counted(r.errors, "error")
                         : r.errors == 0 ? counted(r.warnings, "warning")
                                         : counted(r.warnings, "warning") + " and " + counted(r.errors, "error");
    base::warn(t, msg::errors_generated, counts);
}

}  // namespace

tplc::Result translate(Run& run) {
    tplc::Result result;
    base::Translation& t = run.t;
    try {
        try {
            start(run);
            scanner::run(t, t.options.all_errors ? recover : nullptr);
            end_of_input(run);
            assemble_output(run, &result.outputs.cpp, &result.outputs.htp);
            result.outputs.def = run.definition;
            result.status = 0;
        } catch (const std::bad_alloc&) {
            // What a failed allocation leaves must go before the message can
            // be made: the streams' buffers first.
            stop(run);
            base::fail(t, msg::out_of_memory);
        }
    } catch (const base::Stop& s) {
        stop(run);
        result.status = s.status;
    } catch (const std::bad_alloc&) {
        stop(run);
        result.status = 1;
    }
    try {
        summarise(t);
    } catch (const std::bad_alloc&) {
    }
    release_signals(run.pair, run.ends_process);
    result.trace = std::move(t.streams.trace_text);
    result.messages = take_messages(t);
    if (t.outline.wanted) {
        place_outline(t, t.outline, result.outline);
        t.outline = base::Outline{};
    }
    return result;
}

std::vector<tplc::Message> take_messages(base::Translation& t) {
    std::vector<tplc::Message> messages;
    for (base::Record& r : t.reporting.records) {
        tplc::Message m;
        m.identity = std::string(msg::row_of(r.id).name);
        m.severity = severity_of(r.severity);
        m.line = r.line;
        m.column = r.column;
        m.length = r.length;
        m.word = std::move(r.word);
        m.plain = std::move(r.plain);
        m.gnu = std::move(r.gnu);
        m.text = std::move(r.text);
        m.notes = std::move(r.notes);
        m.arguments = arguments_of(r.id, r.arguments);
        for (base::Fix& f : r.fixes)
            m.fixes.push_back({f.line, f.column, f.line, f.column + static_cast<long long>(f.length), std::move(f.text)});
        if (r.explanation != msg::unrecognised) {
            m.explanation = std::string(msg::row_of(r.explanation).name);
            m.explanation_arguments = arguments_of(r.explanation, r.explanation_arguments);
        }
        messages.push_back(std::move(m));
    }
    t.reporting.records.clear();
    return messages;
}

tplc::Result translate_command_line(int argc, const char* const argv[], FILE* out, FILE* err, bool keep_messages) {
    CommandLine line = read_command_line(argc, argv);
    line.request.message_stream = err;
    line.request.trace_stream = out;
    line.request.keep_messages = keep_messages;
    // -format reads and writes as a translation that writes nothing does;
    // what the translation's start would refuse, it refuses there.
    bool refused_at_start = line.request.options.gnu_errors && first_unknown_option(line.elements);
    if (line.request.options.format && !line.directory_not_given && !refused_at_start) {
        tplc::Formatted formatted = tplc::format(line.request, out);
        tplc::Result result;
        result.status = formatted.status;
        result.messages = std::move(formatted.messages);
        return result;
    }
    Run run(line.request);
    run.elements = &line.elements;
    run.directory_not_given = line.directory_not_given;
    run.ends_process = true;
    return translate(run);
}

}  // namespace driver

namespace tplc {

Result translate(const Request& request) {
    driver::Run run(request);
    return driver::translate(run);
}

Result run_command_line(int argc, const char* const argv[], FILE* out, FILE* err) {
    // A file size limit makes a write fail instead of killing the run, so
    // that a partial output file is removed and the failure reported.
    std::signal(SIGXFSZ, SIG_IGN);
    driver::install_signal_handlers();
    Result result;
    if (driver::answer_help_or_version(argc, argv, out, &result.status)) {
        result.answered = true;
        return result;
    }
    return driver::translate_command_line(argc, argv, out, err, false);
}

}  // namespace tplc
