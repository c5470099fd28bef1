// The translation: everything one translation knows, in one object that
// lives for the translation alone. The rule actions reach it through the
// scanner's extra slot and pass it to the subsystems; nothing of it is
// process-wide. It holds one struct per layer: the options and names, the
// streams, the input, the section flags, the declaration state, the pad
// list, the messages and what the template declares.
#pragma once

#include "base/declaration_state.h"
#include "base/messages.h"
#include "base/section_flags.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class Stream;
class CodeLexer;

struct Options {
    bool bounds = false;      // -bounds: main installs the ad_boundf exit hook
    bool dll = false;         // -dll or -gaussdll: an exported entry function
    bool gaussdll = false;    // -gaussdll: int result, char * dll_options
    bool debug = false;       // -debug: prototype and main before the DLL function
    bool no_pad = false;      // -no_pad: no pad reference lines in function bodies
    bool gnu_errors = false;  // -gnu_errors: messages as FILE:LINE:COLUMN with the template line
    bool lines = false;       // -lines: #line directives that point into the template
    bool all_errors = false;  // -all_errors: every independent mistake, not the first alone
    bool relaxed = false;     // -relaxed: also the block, code-line and FUNCTION forms that templates in use are written in
    bool fixits = false;      // -fixits: with -gnu_errors, each message's fix as fix-it lines
};

struct Names {
    std::string base;        // the base name, the last element of the command line
    std::string template_;   // the template as given: base + ".tpl"
    std::string output;      // NAME.cpp
    std::string header;      // NAME.htp
    std::string definition;  // NAME.def
};

// Where the generated files go: files in the working directory, strings
// in memory, or nowhere (the streams count what they are given and drop it).
enum class Sink { files, memory, none };

// The six output streams. The five temporary ones are joined into the
// output file at the end; the header stays apart.
struct Streams {
    Sink sink = Sink::files;
    // -check: with Sink::none, each file that the run would write is tried
    // where the run would write it, so that what would fail fails with the
    // run's own message; nothing is created or changed.
    bool try_files = false;
    std::string directory;         // where the files go: "" or the output directory with its "/"
    Stream* htop = nullptr;        // xxhtop.tmp: library include lines
    Stream* globals = nullptr;     // xxglobal.tmp: GLOBALS_SECTION lines
    Stream* header = nullptr;      // NAME.htp (through its temporary): class declarations
    Stream* alloc = nullptr;       // xxalloc.tmp: constructor and function bodies
    Stream* header_tmp = nullptr;  // header.tmp: always empty
    Stream* topm = nullptr;        // xxtopm.tmp: entry point; opened late
    FILE* trace = nullptr;         // the trace lines, or null: kept in trace_text
    std::string trace_text;
    std::string escaped_template;  // -lines: the template's name as a directive writes it
};

// The fixed file names of the temporary streams.
inline constexpr const char* htop_file = "xxhtop.tmp";
inline constexpr const char* globals_file = "xxglobal.tmp";
inline constexpr const char* alloc_file = "xxalloc.tmp";
inline constexpr const char* header_tmp_file = "header.tmp";
inline constexpr const char* topm_file = "xxtopm.tmp";
inline constexpr const char* data_tmp_file = "xxdata.tmp";

// The five temporary streams in the order in which they are joined into
// NAME.cpp; every loop over them goes through this one table.
struct JoinedStream {
    Stream* Streams::*stream;
    const char* file;
};
inline constexpr JoinedStream joined_streams[] = {
    {&Streams::globals, globals_file},   {&Streams::htop, htop_file}, {&Streams::header_tmp, header_tmp_file},
    {&Streams::alloc, alloc_file},       {&Streams::topm, topm_file},
};

// Hands every output stream of the translation to `each`, as a reference
// to its pointer (null when not open): the five joined ones in their order,
// then the header.
template <class Each>
void for_each_stream(Streams& streams, Each&& each) {
    for (const JoinedStream& joined : joined_streams) each(streams.*joined.stream);
    each(streams.header);
}

// Where the scanner stands, in terms of the template language: the
// sections and the arguments of a declaration. The rule file maps its
// start conditions onto these and back.
enum class Place {
    before_sections,    // before the first header
    data,               // declarations of DATA_SECTION
    parameters,         // declarations of PARAMETER_SECTION
    procedure,          // code lines of PROCEDURE_SECTION, REPORT_SECTION, FINAL_SECTION, FUNCTION bodies
    initialization,     // entries of INITIALIZATION_SECTION
    preliminary_calcs,  // code lines of PRELIMINARY_CALCS_SECTION
    runtime,            // settings of RUNTIME_SECTION
    local_calcs,        // code lines of a LOCAL_CALCS block
    globals,            // lines of GLOBALS_SECTION
    top_of_main,        // lines of TOP_OF_MAIN_SECTION
    between_phases,     // code lines of BETWEEN_PHASES_SECTION
    slave,              // code lines of SLAVE_SECTION
    function_head,      // -relaxed: the lines of a FUNCTION argument list after its first
    arguments,          // a declaration's arguments
};

// The current token, worked out only when a message needs it.
struct TokenPlace {
    bool current = false;   // a token is being acted on
    bool at_end = false;    // the end of input has been reached
    long long offset = 0;   // of the token's first byte in the folded input
    std::string_view text;  // the token's bytes
    Place place = Place::before_sections;  // for text that no rule takes: where it stands
};

// The template being read: the open file or the bytes in memory. Every
// reading after the scanner's own (the template line of a message) goes
// through this, never through the path again.
struct Input {
    FILE* file = nullptr;            // the scanner reads this
    int descriptor = -1;             // the same file, read again at an offset; -1 for memory or a pipe
    std::string_view bytes;          // the template in memory, when it came from memory
    bool from_memory = false;
    long long line_counter = 1;      // 1 at start, one more for every newline read
    bool ended = false;              // a 0x1A byte was read: no more input comes
    Place resume = Place::before_sections;  // -all_errors: where the scan goes on after the line of an error
    long long delivered = 0;         // folded bytes handed to the scanner so far
    bool nul_delivered = false;      // a NUL byte was among them
    char last_byte = '\n';           // the last of them
    bool at_end = false;             // the scanner has reached the end of input
    bool interactive = false;        // the template is a terminal: read a line at a time
    // The scanner's view of its current token, while it scans; set by the
    // scanner layer: the bytes of the tokens before it, and the place of
    // the last text that no rule took.
    TokenPlace (*locate)(const struct Translation& t) = nullptr;
    void* engine = nullptr;
    long long scanned = 0;
    Place unrecognised_in = Place::before_sections;
    // -all_errors: the scan, when it is entered again after an error, skips
    // the rest of the line first, then goes on in `resume`, or, when
    // resume_where_stopped, where the error stood.
    bool skip_line = false;
    bool resume_where_stopped = false;
};

// One message as a record (the API's Message is made from it).
// One edit of the fix that a message offers (the edits of one message are
// applied together): the bytes of its line from the offset of the folded
// input, `length` of them, replaced by `text`; an insertion has length 0.
// The rendering gives it its line and 1-based byte column.
struct Fix {
    long long offset = -1;
    size_t length = 0;
    std::string text;
    long long line = 0, column = 0;
};

struct Record {
    msg::Message id = msg::Message::unrecognised;
    msg::Severity severity = msg::Severity::error;
    long long line = 0, column = 0;
    size_t length = 0;
    // A place of the message's own, where it points elsewhere than the
    // current token: the offset of its first byte in the folded input (with
    // the line and length above); -1 for the current token.
    long long offset = -1;
    std::string word, plain, gnu, text;
    std::vector<std::string> notes;
    // The message's arguments, of the kinds its row declares.
    std::vector<std::string> arguments;
    // For text that no rule takes: the explanation the rendering gave, and
    // its arguments.
    msg::Message explanation = msg::Message::unrecognised;
    std::vector<std::string> explanation_arguments;
    // The fix that the message offers, placed; empty where it offers none.
    std::vector<Fix> fixes;
};

// -all_errors: what the diagnostics make of an error before it is written,
// the same in every form: the explanation of text that no rule takes,
// whether the error follows from the one before it (it is then neither
// written nor counted), and whether it may stand where the objective
// function was declared.
struct Judgement {
    msg::Message explanation = msg::Message::unrecognised;
    bool dependent = false;
    bool objective = false;
};

// The messages of the translation: how they are written and kept.
struct Reporting {
    FILE* stream = nullptr;       // where messages are written as they come, or null
    bool keep = false;            // records are kept in `records`
    bool keep_errors_only = false;  // with keep: the records of errors alone, not of warnings and notes
    std::vector<Record> records;
    // The -gnu_errors rendering, set by the diagnostics: fills the record's
    // place, word and GNU text from the message and its arguments.
    void (*render)(const struct Translation&, Record&, const std::vector<std::string>& arguments) = nullptr;
    // -all_errors: the judgement of an error, set by the diagnostics.
    Judgement (*judge)(const struct Translation&, msg::Message message) = nullptr;
    // Where the code lines copied so far leave the C++ text (inside a block
    // comment or not), kept while advice is shown: a line inside a comment
    // gets none.
    std::shared_ptr<CodeLexer> advised_code;
    // Diagnostics state kept between messages (the reader of template
    // lines), owned by the diagnostics layer.
    mutable std::shared_ptr<void> reader;
    int errors = 0, warnings = 0;
    // -all_errors: the line of the last error (at most one error a line),
    // the last error and its explanation, whether the streams have stopped
    // writing (at the first error), and whether an error may have taken
    // the declaration of the objective function.
    long long last_error_line = 0;
    msg::Message last_error = msg::Message::unrecognised;
    msg::Message last_explanation = msg::Message::unrecognised;
    bool stopped_writing = false;
    bool objective_in_error = false;
    // -all_errors: a word of the random-effects models has been reported;
    // the later ones follow from it and are not.
    bool random_effect_reported = false;
};

// What the template declares, for editors; collected only when asked.
struct OutlineSection {
    int row = 0;  // the section's row in the section table
    long long first_line = 0, last_line = 0;
    long long offset = 0;  // of the header's token in the folded input
};
// What a declared object holds, as an editor shows it.
enum class Shape { number, array, text };
// Its four texts stand one after the other in one string, so that a
// record costs one allocation of the bytes it holds: the outline of a large
// template is a few times its size, and the records wait for the result
// beside the result's own.
struct OutlineDeclaration {
    std::string_view keyword, class_text;  // of the keyword table: no copies
    // The name, the bounds list, the member line and the allocation line,
    // in this order; each but the first begins at its mark.
    std::string texts;
    std::uint32_t bounds_at = 0, member_at = 0, allocation_at = 0;
    Shape shape = Shape::number;
    bool parameter = false;  // declared in PARAMETER_SECTION
    long long line = 0;      // of the name
    long long offset = 0;    // of the name in the folded input

    std::string_view name() const { return text(0, bounds_at); }
    std::string_view bounds() const { return text(bounds_at, member_at); }
    std::string_view member() const { return text(member_at, allocation_at); }
    std::string_view allocation() const { return text(allocation_at, texts.size()); }

private:
    std::string_view text(std::size_t from, std::size_t to) const {
        return std::string_view(texts).substr(from, to - from);
    }
};
struct OutlineFunction {
    std::string return_type, name, head;
    long long line = 0;
    long long last_line = 0;  // of the body: before the next FUNCTION or header
    long long offset = 0;     // of the line's token in the folded input
};
// The records grow in blocks, never copied to a larger one, and the
// result takes them over a block at a time.
struct Outline {
    bool wanted = false;
    std::vector<OutlineSection> sections;
    std::deque<OutlineDeclaration> declarations;
    std::deque<OutlineFunction> functions;
    // Told of each declaration once its name is read. Without `wanted`, no
    // record is kept beyond the one being read and its member and
    // allocation lines are not made: what -format needs to know of the
    // declarations, in memory that does not grow with them.
    std::function<void(const OutlineDeclaration&)> tell;

    // The declarations are followed at all: kept, told, or both.
    bool follows_declarations() const { return wanted || static_cast<bool>(tell); }
};

// -relaxed: a FUNCTION head whose argument list goes on over the next
// lines, while those lines are read.
struct FunctionHead {
    bool declaration = false;  // FUNCTION_DECLARATION: the prototype alone
    std::string text;          // from FUNCTION on, its line ends as they stand
    int depth = 0;             // parentheses still open
    long long line = 0;        // the FUNCTION line
    long long offset = 0;      // of its first byte in the folded input
};

// One !!CLASS member of the pad list.
struct PadEntry {
    std::string reference;  // "dvector& x= *pad_x"
    std::string name;       // "x"
};

struct Translation {
    Options options;
    Names names;
    Streams streams;
    Input input;
    SectionFlags sections;
    DeclarationState declarations;
    std::vector<PadEntry> pad_list;  // the !!CLASS members, in template order
    FunctionHead function_head;
    Reporting reporting;
    Outline outline;

    long long line() const { return input.line_counter; }
};

// The declaration section that a declaration's arguments belong to, and
// that the scan goes back to after them: PARAMETER_SECTION once its header
// has been seen, else DATA_SECTION.
inline Place declaration_section(const Translation& t) {
    return t.sections.parameter_section_seen ? Place::parameters : Place::data;
}

// Where the current token stands.
inline TokenPlace token_place(const Translation& t) {
    if (t.input.locate && t.input.engine) return t.input.locate(t);
    TokenPlace place;
    place.at_end = t.input.at_end;
    return place;
}

}  // namespace base
