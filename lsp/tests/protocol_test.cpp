// The protocol's life cycle and its errors, as transcripts: the bytes a
// client sends and every message the server writes back.
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

using namespace lsp_test;

// The id is null when the server couldn't take one from the message, as with a broken header, a
// body that isn't JSON or an id of the wrong type.
json error(const json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json result(const json& id, const json& value) { return {{"jsonrpc", "2.0"}, {"id", id}, {"result", value}}; }

// Only the position encoding varies between the cases; the rest must match member for member, so a
// capability added to the server has to be added here too. A change value of 2 is the protocol's
// incremental sync, where the client sends edited ranges.
json capabilities(const char* encoding) {
    return {{"capabilities",
             {{"positionEncoding", encoding},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
              {"documentSymbolProvider", true},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"hoverProvider", true},
              {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}},
              {"documentFormattingProvider", true},
              {"completionProvider", {{"triggerCharacters", {"(", ","}}, {"resolveProvider", false}}},
              {"documentHighlightProvider", true},
              {"renameProvider", {{"prepareProvider", true}}},
              {"foldingRangeProvider", true},
              {"selectionRangeProvider", true},
              {"workspaceSymbolProvider", true},
              {"semanticTokensProvider",
               {{"legend", {{"tokenTypes", {"variable", "parameter", "function"}}, {"tokenModifiers", {"declaration", "readonly"}}}},
                {"full", true}}}}},
            {"serverInfo", {{"name", "tplc-lsp"}, {"version", TPLC_VERSION}}}};
}

// The status is what the session ends with: 0 when exit follows a shutdown, otherwise 1, also when
// the input stops after the shutdown but before an exit.
struct Exchange {
    const char* name;
    std::string input;
    std::vector<json> expected;  // every message written, in order
    int status;
};

// Each case is a complete session replayed from its bytes. Most end in a normal shutdown, whose
// answer shows that the server is still in step with the input after the error before it.
TEST(Protocol, Transcripts) {
    // The id is that of the shutdown request in the closing messages, as the cases that spell the
    // request out show. Id 0 below belongs to initialize.
    const json shut_down = result(9999, nullptr);
    const json utf16 = result(0, capabilities("utf-16"));
    // 70,001 empty arrays in 210 KB: far more values than its size allows.
    std::string many_values = "[";
    // The loop and the closing piece make 210,004 bytes, which allow 52,501 values at one for
    // every 4 bytes. The 70,001 inner arrays and the outer one are well over that, while the
    // nesting is only two deep, so the depth limit can't be what refuses the message.
    for (int i = 0; i < 70000; ++i) many_values += "[],";
    many_values += "[]]";
    // It is sent without opening the document, so the answer must be about the document, and the
    // position isn't reached.
    const std::string hover_far = request(5, "textDocument/hover",
                                          {{"textDocument", {{"uri", uri("m.tpl")}}}, {"position", {{"line", 7}, {"character", 0}}}});
    // Messages refused for their framing, syntax, nesting or number of values are answered even
    // before initialize, with a null id. A well-formed request at that point gets its own id back
    // with -32002, and a notification gets nothing. In the case with the blank line missing, the
    // shutdown with id 3 is swallowed with the bad header block: request 7 is answered as an
    // unknown method, not as one sent after shutdown. The 300 brackets within a string go past the
    // depth limit of 256 and yet aren't counted.
    const Exchange exchanges[] = {
        {"initialize, shutdown, exit", start() + finish(), {utf16, shut_down}, 0},
        {"utf-8 when the client offers it",
         start({{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}) + finish(),
         {result(0, capabilities("utf-8")), shut_down}, 0},
        {"utf-16 when the client offers others", start({{"general", {{"positionEncodings", {"utf-32"}}}}}) + finish(),
         {utf16, shut_down}, 0},
        {"exit without shutdown", start() + notification("exit"), {utf16}, 1},
        {"input ends without exit", start(), {utf16}, 1},
        {"input ends after shutdown", start() + request(9999, "shutdown"), {utf16, shut_down}, 1},
        {"nothing after exit is read", start() + finish() + request(3, "shutdown"), {utf16, shut_down}, 0},
        {"a request before initialize", request(1, "textDocument/hover") + start() + finish(),
         {error(1, -32002, "the server is not initialized"), utf16, shut_down}, 0},
        {"a notification before initialize is dropped", open("m.tpl", "x") + start() + finish(), {utf16, shut_down}, 0},
        {"initialize twice", start() + request(1, "initialize") + finish(),
         {utf16, error(1, -32600, "the server is initialized already"), shut_down}, 0},
        {"a request after shutdown", start() + request(9999, "shutdown") + request(2, "textDocument/hover") + notification("exit"),
         {utf16, shut_down, error(2, -32600, "the server is shut down")}, 0},
        {"an unknown request", start() + request(1, "textDocument/codeLens") + request(2, "$/unknown") + finish(),
         {utf16, error(1, -32601, "unknown method 'textDocument/codeLens'"), error(2, -32601, "unknown method '$/unknown'"),
          shut_down}, 0},
        {"unknown notifications are ignored",
         start() + notification("$/cancelRequest", {{"id", 1}}) + notification("workspace/didChangeConfiguration") + finish(),
         {utf16, shut_down}, 0},
        {"a header without Content-Length", "Content-Type: x\r\n\r\n" + start() + finish(),
         {error(nullptr, -32700, "the header block has no Content-Length"), utf16, shut_down}, 0},
        {"a header line without a colon", "hello\r\n\r\n" + start() + finish(),
         {error(nullptr, -32700, "a header line is not 'Name: value'"), utf16, shut_down}, 0},
        {"a body without the blank line after its header: refused, and the requests after it answered",
         start() + "Content-Length: 56\r\n" + R"({"jsonrpc":"2.0","id":3,"method":"shutdown","params":{}})" + "\r\n\r\n" +
             request(7, "x/y") + finish(),
         {utf16, error(nullptr, -32700, "a header field's name is not a token"), error(7, -32601, "unknown method 'x/y'"),
          shut_down}, 0},
        {"a message nested too deep", frame(std::string(257, '[') + std::string(257, ']')) + start() + finish(),
         {error(nullptr, -32600, "the message nests deeper than 256 arrays and objects"), utf16, shut_down}, 0},
        {"a message of more values than its bytes allow", frame(many_values) + start() + finish(),
         {error(nullptr, -32600, "the message holds more values than one for every 4 of its bytes"), utf16, shut_down}, 0},
        {"brackets and quotes inside a string are no structure",
         start() + frame(json{{"jsonrpc", "2.0"}, {"id", 6}, {"method", "x/" + std::string(300, '[') + "\"\\"}}) + finish(),
         {utf16, error(6, -32601, "unknown method 'x/" + std::string(300, '[') + "\"\\'"), shut_down}, 0},
        {"a body that is no JSON", frame(std::string("{\"jsonrpc\":")) + start() + finish(),
         {error(nullptr, -32700, "the message is not JSON"), utf16, shut_down}, 0},
        {"a body that is no UTF-8", frame(std::string("{\"jsonrpc\":\"2.0\",\"method\":\"\xff\"}")) + start() + finish(),
         {error(nullptr, -32700, "the message is not JSON"), utf16, shut_down}, 0},
        {"a batch", frame(std::string("[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"shutdown\"}]")) + start() + finish(),
         {error(nullptr, -32600, "a message is a JSON object"), utf16, shut_down}, 0},
        {"no jsonrpc member", start() + frame(json{{"id", 4}, {"method", "shutdown"}}) + finish(),
         {utf16, error(4, -32600, "'jsonrpc' is not \"2.0\""), shut_down}, 0},
        {"a method that is no string", start() + frame(json{{"jsonrpc", "2.0"}, {"id", 4}, {"method", 7}}) + finish(),
         {utf16, error(4, -32600, "'method' is not a string"), shut_down}, 0},
        {"an id that is an object", start() + frame(json{{"jsonrpc", "2.0"}, {"id", {{"a", 1}}}, {"method", "shutdown"}}) + finish(),
         {utf16, error(nullptr, -32600, "'id' is neither an integer nor a string"), shut_down}, 0},
        {"a string id", start() + frame(json{{"jsonrpc", "2.0"}, {"id", "s1"}, {"method", "x/y"}}) + finish(),
         {utf16, error("s1", -32601, "unknown method 'x/y'"), shut_down}, 0},
        {"params that are a number", start() + frame(json{{"jsonrpc", "2.0"}, {"id", 4}, {"method", "shutdown"}, {"params", 3}}) + finish(),
         {utf16, error(4, -32602, "'params' is neither an object nor an array"), shut_down}, 0},
        {"neither request nor response", start() + frame(json{{"jsonrpc", "2.0"}, {"id", 4}}) + finish(),
         {utf16, error(4, -32600, "the message has no method"), shut_down}, 0},
        {"a response from the client is dropped", start() + frame(json{{"jsonrpc", "2.0"}, {"id", 4}, {"result", 1}}) + finish(),
         {utf16, shut_down}, 0},
        {"a request on a document not open", start() + hover_far + finish(),
         {utf16, error(5, -32602, "the document 'file:///models/m.tpl' is not open"), shut_down}, 0},
        {"a request without its position",
         start() + open("m.tpl", "") + request(5, "textDocument/hover", {{"textDocument", {{"uri", uri("m.tpl")}}}}) + finish(),
         {utf16, error(5, -32602, "'position' is missing"), shut_down}, 0},
    };
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(e.name);
        Transcript t = run(e.input);
        // Answers carry no method member, so the empty default keeps them in the list.
        std::vector<json> answers;
        // Diagnostics of documents opened on the way are not what these cases are about.
        for (const json& m : t.messages)
            if (m.value("method", "") != "textDocument/publishDiagnostics") answers.push_back(m);
        // Comparing whole arrays checks the number and the order of the messages as well as their
        // content, so an extra answer fails the case too.
        EXPECT_EQ(json(answers), json(e.expected));
        EXPECT_EQ(t.status, e.status);
    }
}

TEST(Protocol, PositionOutsideTheDocument) {
    const std::string text = "DATA_SECTION\n  init_int n\n";
    // The protocol sends positions as a line and a character, both counted from zero.
    auto at = [](int id, int line, int character) {
        return request(id, "textDocument/definition",
                       {{"textDocument", {{"uri", uri("m.tpl")}}}, {"position", {{"line", line}, {"character", character}}}});
    };
    Transcript t = run(start() + open("m.tpl", text) + at(1, 3, 0) + at(2, -1, 0) + at(3, 2, 0) + finish());
    EXPECT_EQ(response(t, 1), error(1, -32602, "the position 3:0 is outside the document"));
    EXPECT_EQ(response(t, 2), error(2, -32602, "the position -1:0 is outside the document"));
    // The empty line after the last newline is in the document.
    EXPECT_EQ(response(t, 3), result(3, nullptr));
}

TEST(Protocol, AMessageOverTheLimitIsSkipped) {
    // 64 shifted left by 20 bits is 67,108,864, the limit itself, so this is the smallest size
    // that is refused.
    const std::size_t size = (std::size_t{64} << 20) + 1;
    // The closing messages follow the oversized body directly. The server has to skip exactly the
    // announced number of bytes, or the shutdown's header would be misread and its answer would be
    // missing.
    std::string input = start() + "Content-Length: " + std::to_string(size) + "\r\n\r\n" + std::string(size, ' ') + finish();
    Transcript t = run(input);
    // The three messages are the answers to initialize, to the oversized message and to shutdown.
    // The count is asserted because the lines below index into the list, which would be out of
    // bounds if it were shorter.
    ASSERT_EQ(t.messages.size(), 3u);
    // The id is null because the body is skipped and no id is read from it.
    EXPECT_EQ(t.messages[1],
              error(nullptr, -32700, "the message of 67108865 bytes is larger than the limit of 67108864 bytes"));
    EXPECT_EQ(t.messages[2], result(9999, nullptr));
    // A skipped message doesn't affect how the session ends: shutdown and exit still give 0.
    EXPECT_EQ(t.status, 0);
}

}  // namespace
