// The translation API: one call translates one template and returns.
// tplc's main and the editor server use it, and the tests run
// translations in-process through it. Translations one after the other in
// one process never see each other; one thread translates at a time (the
// output pair of a run that writes files is known to the signal handlers).
//
// A translation reads its template from a file (streamed, in bounded
// memory) or from memory, and writes NAME.cpp, NAME.htp and NAME.def as
// files (as the command line does), into memory, or nowhere.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tplc {

// The options of the command line, as one value.
struct Options {
    bool bounds = false;      // -bounds: main installs the ad_boundf exit hook
    bool dll = false;         // -dll or -gaussdll: an exported entry function
    bool gaussdll = false;    // -gaussdll: int result, char * dll_options
    bool debug = false;       // -debug: prototype and main before the DLL function
    bool no_pad = false;      // -no_pad: no pad reference lines in function bodies
    bool lines = false;       // -lines: #line directives that point into the template
    bool gnu_errors = false;  // -gnu_errors: messages as FILE:LINE:COLUMN with the template line
    bool all_errors = false;  // -all_errors: every independent mistake, not the first alone
    bool check = false;       // -check: translate and report, write nothing
    bool relaxed = false;     // -relaxed: also the block, code-line and FUNCTION forms that templates in use are written in
    bool format = false;      // -format: the template with its declarations aligned on standard output, nothing else
    bool fixits = false;      // -fixits: with -gnu_errors, each message's fix after it, one fix-it line an edit
    // -o DIR: the outputs go into DIR, named by the last path component of
    // the base name; empty without -o.
    std::string output_directory;
};

enum class Outputs {
    files,   // NAME.cpp, NAME.htp (and NAME.def) in the working or output directory
    memory,  // Result::outputs
    none,    // nothing is written
};

struct Request {
    // The base name as given: the template is base + ".tpl".
    std::string base = "kestrin";
    // True when the command line named no base name (the default kestrin).
    bool default_base = false;
    // The template's bytes; unset: the template is read from base + ".tpl".
    std::optional<std::string> text;
    Options options;
    Outputs outputs = Outputs::files;
    // Where messages are written as they come (standard error for the
    // command line), or null; and where the trace lines go (standard output).
    FILE* message_stream = nullptr;
    FILE* trace_stream = nullptr;
    // Keep the messages as records in Result::messages.
    bool keep_messages = true;
    // Build the table of what the template declares (Result::outline).
    bool outline = false;
};

enum class Severity { error, warning, note };

// One argument of a message: its kind ("line", "path", "word",
// "suggestion", ...) and its text as the message was filled with it.
struct Argument {
    std::string kind;
    std::string value;
};

// One edit of the fix that a message offers; the edits of one message are
// applied together. Lines and columns as the message's own: 1-based, byte
// columns of the line as read; the end is the column after the last byte
// replaced (the start again for an insertion).
struct Fix {
    long long line = 0, column = 0;
    long long end_line = 0, end_column = 0;
    std::string text;  // what replaces the bytes
};

// One message, as a record. A message with no place in the template has
// line 0; one with a line but no column, column 0.
struct Message {
    std::string identity;  // the message's name, as "unrecognised" or "one_data_section"
    Severity severity = Severity::error;
    long long line = 0;    // 1-based template line
    long long column = 0;  // 1-based byte column in the line as read (carriage return before newline dropped)
    size_t length = 0;     // bytes of the word from the column
    std::string word;      // the word or token it is about, as read
    std::string plain;     // the text as written without -gnu_errors
    std::string gnu;       // the text as written with -gnu_errors (with its template line and caret)
    std::string text;      // the -gnu_errors sentence alone, one line
    std::vector<std::string> notes;  // further notes and hints, one line each
    std::vector<Argument> arguments;  // the arguments of the message, in the order of its text's {0}, {1}, ...
    // For text that no rule takes ("unrecognised"): the explanation that the
    // sentence gives, as "explain_word_suggestion", and its arguments.
    std::string explanation;
    std::vector<Argument> explanation_arguments;
    std::vector<Fix> fixes;  // the fix that the message offers, empty where it offers none
};

// What the template declares, for editors. A section is named by its row
// of the section table (the order of the headers in tplc-template(5)).
struct Section {
    std::string header;      // the header of its row: "PARAMETER_SECTION"
    int row = 0;             // its row of the section table
    long long first_line = 0;  // the header's line
    long long last_line = 0;   // the last line before the next header, or the template's last line
    long long column = 0;      // of the header word (1-based byte column)
};

// What a declared object holds.
enum class Shape { number, array, text };

struct Declaration {
    std::string keyword;   // "init_bounded_vector"
    std::string section;   // "DATA_SECTION" or "PARAMETER_SECTION"
    int section_row = 0;   // the row of that section
    std::string name;      // "log_f"
    std::string bounds;    // "1,n,-5,5", empty without a bounds list
    Shape shape = Shape::number;
    long long line = 0;    // of the name, which may stand on a later line than its keyword
    long long column = 0;  // of the name
    std::string member;      // the member line written to NAME.htp, without its newline
    std::string allocation;  // the allocation call written to NAME.cpp, without its newline; empty if none
};

struct Function {
    std::string return_type;  // "dvariable", "void" for the void form
    std::string name;
    std::string head;  // "name(args)" as written, or "name" for the void form
    long long line = 0;
    long long column = 0;     // of the name
    long long last_line = 0;  // of its body: the line before the next FUNCTION or header, or the last line
};

struct Outline {
    std::vector<Section> sections;
    std::vector<Declaration> declarations;
    std::vector<Function> functions;
};

struct GeneratedFiles {
    std::string cpp, htp, def;
};

struct Result {
    int status = 0;  // 0 translated, 1 an error, 2 the scanner engine failed
    std::vector<Message> messages;
    std::string trace;        // the trace lines, with Outputs::memory or none
    GeneratedFiles outputs;   // with Outputs::memory
    Outline outline;          // with Request::outline
    bool answered = false;    // the command line asked for --help or --version, answered on standard output
};

// Translates one template.
Result translate(const Request& request);

// The translation that editors and aligned_declarations take of a
// template: the request's template and options, read on past every error
// (-all_errors), with the outline and the records of the messages, writing
// nothing and no message.
Request analysis_request(Request request);

// The template with the declaration lines of DATA_SECTION and
// PARAMETER_SECTION aligned in columns: keyword, name with its bounds,
// comment. Only the blanks between them change, on lines that hold one
// declaration and nothing else and have no error; the translation given is
// that of the same text by analysis_request.
std::string aligned_declarations(const std::string& text, const Result& analysis);

// -format: the request's template (its text, or base + ".tpl") aligned
// as above. With `out`, it is written there as it is made, and a failed
// write gives its message and status 1; without, it is in `text`. A
// template file is read in passes (the translation, then the file again
// line by line), and formatting it to `out` holds neither the template nor
// the output: about 40 bytes for each line that names a declaration. A
// template that cannot be read gives its message and status 1.
struct Formatted {
    int status = 0;
    std::string text;
    std::vector<Message> messages;
};
Formatted format(const Request& request, FILE* out = nullptr);

// The command line: its options and base name read from argv (options
// anywhere, the last element the base name, -o DIR), then the translation
// with messages to `err` and trace lines to `out`, or the answer to --help
// and --version on `out`. The result's status is the exit status.
Result run_command_line(int argc, const char* const argv[], FILE* out = stdout, FILE* err = stderr);

// The options of a translation among the elements, as the command line
// reads them: its flags alone (-o and the answers to --help and --version
// belong to the command line). False, with the element, at the first
// element that is no such option.
bool read_options(const std::vector<std::string>& elements, Options& options, std::string* refused);

// The usage text that --help prints, made from the options table.
std::string usage_text();

}  // namespace tplc
