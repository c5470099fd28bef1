// libFuzzer target of the language server: the input is the byte stream a
// client would send. When its first byte is even, a framed initialize and
// the opening of a small template come first, so that the features see
// the mutated requests too; when odd, the bytes after it go in alone, for
// the framing and the life cycle. Any crash, sanitizer report, leak or
// hang is a finding; so is output that is not a sequence of frames, and a
// body that the server's reader reads otherwise than nlohmann's parser.
#include "lsp/framing.h"
#include "lsp/json_reader.h"
#include "lsp/protocol.h"
#include "lsp/server.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string framed(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string& preamble() {
    static const std::string text =
        framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})") +
        framed(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
        framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///f/m.tpl",)"
               R"("languageId":"tpl","version":1,"text":"DATA_SECTION\n  init_int n\n  init_vector v(1,n)\n)"
               R"(PARAMETER_SECTION\n  init_number a\n  objective_function_value f\nPROCEDURE_SECTION\n)"
               R"(  f = a * n + g();\nFUNCTION dvariable g()\n  return v(1);\n"}}})");
    return text;
}

// The output must be frames, each with its exact length.
void check_frames(const std::string& out) {
    std::size_t at = 0;
    const std::string head = "Content-Length: ";
    while (at < out.size()) {
        if (out.compare(at, head.size(), head) != 0) std::abort();
        std::size_t end = out.find("\r\n\r\n", at);
        if (end == std::string::npos) std::abort();
        std::size_t length = std::stoul(out.substr(at + head.size(), end - at - head.size()));
        at = end + 4 + length;
        if (at > out.size()) std::abort();
    }
}

void check_body(const std::string& body) {
    if (lsp::too_complex(body)) return;
    nlohmann::json theirs = nlohmann::json::parse(body, nullptr, false);
    std::string taken = body;
    std::optional<nlohmann::json> ours = lsp::read_json(taken);
    if (ours.has_value() == theirs.is_discarded()) std::abort();
    if (ours && *ours != theirs) std::abort();
}

// Each body of the stream: the server's reader and nlohmann's take and
// refuse the same bodies and give the same values.
void check_reader(const std::string& input) {
    std::istringstream in(input);
    for (lsp::Frame frame = lsp::read_frame(in); frame.status != lsp::FrameStatus::end; frame = lsp::read_frame(in)) {
        if (frame.status == lsp::FrameStatus::message) check_body(frame.body);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string input;
    if (data[0] % 2 == 0) input = preamble();
    input.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    check_reader(input);
    std::istringstream in(input);
    std::ostringstream out;
    lsp::Server server;
    int status = server.run(in, out);
    if (status != 0 && status != 1) std::abort();
    check_frames(out.str());
    return 0;
}
