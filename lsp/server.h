// The language server: reads framed JSON-RPC messages, answers requests and
// publishes diagnostics, one message at a time, until exit or the end of
// the input.
#pragma once

#include "lsp/documents.h"
#include "lsp/protocol.h"

#include <istream>
#include <ostream>

namespace lsp {

class Server {
public:
    // A server whose translations take the translator's options given
    // (tplc-lsp -- -relaxed), as the build's tplc does.
    explicit Server(tplc::Options translator = {}) : translator_(std::move(translator)) {}

    // Serves in until exit; returns the exit status: 0 after shutdown and
    // exit, 1 for an exit without shutdown or an input that ended.
    int run(std::istream& in, std::ostream& out);

private:
    enum class State { starting, running, shut_down };

    void handle_body(std::string& body);
    void handle_message(json& message);
    void handle_request(const json& id, const std::string& method, json& params);
    void handle_notification(const std::string& method, json& params);

    void send(const json& message);
    void reply(const json& id, json result);
    void reply_text(const json& id, const JsonText& result);
    void reply_error(const json& id, int code, const std::string& message);
    void notify(const char* method, json params);
    void log_error(const std::string& text);

    json initialize(const json& params);
    void did_open(json& params);
    void did_change(json& params);
    void did_save(const json& params);
    void did_close(const json& params);
    void publish(const Document& document);

    Document& document_of(const json& params);
    // The place of a position object, or an error outside the document.
    Place place_in(const Document& document, const json& position);
    Target target_of(const json& params);
    // A feature that reads a document and a place in it, answered at the params' target.
    json at(const json& params, json (*feature)(const Document&, Place, Encoding)) {
        Target t = target_of(params);
        return feature(*t.document, t.place, encoding_);
    }

    std::ostream* out_ = nullptr;
    State state_ = State::starting;
    bool exit_ = false;
    Encoding encoding_ = Encoding::utf16;
    DocumentStore documents_;
    tplc::Options translator_;
};

}  // namespace lsp
