/*
 * Composes a client session as one string of framed JSON-RPC messages, runs a server over it in
 * memory, and takes the output apart into JSON values to be searched by id or method. The builders
 * return plain strings, so a session is made by joining them in order: start, opened documents,
 * requests, finish. The whole input exists before the server runs, so a request can't depend on an
 * answer from the same run.
 */
#include "transcript.h"

#include "lsp/server.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lsp_test {

std::string frame(const std::string& body) {
    // The length counts bytes, not characters: an é in UTF-8 adds two.
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string frame(const json& message) { return frame(message.dump()); }

std::string request(int id, const std::string& method, const json& params) {
    return frame(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
}

std::string notification(const std::string& method, const json& params) {
    return frame(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

std::string start(const json& capabilities) {
    return request(0, "initialize", {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", capabilities}}) +
           notification("initialized");
}

std::string finish(int id) { return request(id, "shutdown", nullptr) + notification("exit"); }

Transcript run(const std::string& input, const tplc::Options& translator) {
    std::istringstream in(input);
    std::ostringstream out;
    lsp::Server server(translator);
    Transcript t;
    t.status = server.run(in, out);
    t.raw = out.str();
    // Every message the server writes is framed with its exact length.
    std::size_t at = 0;
    const std::string& raw = t.raw;
    while (at < raw.size()) {
        const std::string head = "Content-Length: ";
        EXPECT_EQ(raw.compare(at, head.size(), head), 0) << "at byte " << at << " of " << raw;
        // EXPECT_EQ records a failure but goes on, so the loop must leave here rather than read a
        // length from stray bytes.
        if (raw.compare(at, head.size(), head) != 0) break;
        std::size_t end = raw.find("\r\n\r\n", at);
        std::size_t length = std::stoul(raw.substr(at + head.size(), end - at - head.size()));
        t.messages.push_back(json::parse(raw.substr(end + 4, length)));
        // The 4 skips the "\r\n\r\n": for a first frame with the body {}, end is 17 and the next
        // frame starts at 23.
        at = end + 4 + length;
    }
    return t;
}

json response(const Transcript& t, int id) {
    // A message with both an id and a method is a request by the server, whose id may equal one of
    // the client's, so it is passed over.
    for (const json& m : t.messages)
        if (m.contains("id") && m["id"] == id && !m.contains("method")) return m;
    ADD_FAILURE() << "no response to " << id;
    return nullptr;
}

std::vector<json> notifications(const Transcript& t, const std::string& method) {
    std::vector<json> found;
    for (const json& m : t.messages)
        if (m.value("method", "") == method) found.push_back(m);
    return found;
}

std::string uri(const std::string& name) { return "file:///models/" + name; }

std::string open(const std::string& name, const std::string& text, int version) {
    return notification("textDocument/didOpen",
                        {{"textDocument", {{"uri", uri(name)}, {"languageId", "tpl"}, {"version", version}, {"text", text}}}});
}

json position(int line, int character) { return {{"line", line}, {"character", character}}; }

std::string at(const std::string& name, int id, const std::string& method, int line, int character, const json& extra) {
    json params = {{"textDocument", {{"uri", uri(name)}}}, {"position", position(line, character)}};
    params.update(extra);
    return request(id, method, params);
}

std::vector<json> responses(const std::string& name, const std::string& text, const std::vector<std::string>& requests) {
    std::string input = start() + open(name, text);
    for (const std::string& r : requests) input += r;
    Transcript t = run(input + finish());
    std::vector<json> out;
    // The requests must carry the ids 1, 2, 3 and so on; one left unanswered fails the test and
    // gives null, so the later results keep their places.
    for (int id = 1; id <= static_cast<int>(requests.size()); ++id) out.push_back(response(t, id));
    return out;
}

}  // namespace lsp_test
