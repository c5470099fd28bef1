/*
 * Runs the language server: frames are read one at a time, checked, parsed and handed on as
 * requests or notifications. Requests are answered through a table of handlers that read the open
 * documents, while notifications open, change and close those documents and publish their
 * diagnostics. The state moves from starting to running to shut down and decides which messages
 * are served. The position encoding is settled by initialize and used by every later conversion. A
 * document is analysed after each change of its text and before its diagnostics go out, so the
 * features and the text agree.
 */
#include "lsp/server.h"

#include "lsp/features.h"
#include "lsp/framing.h"
#include "lsp/json_reader.h"

#include <exception>
#include <variant>

#ifndef TPLC_VERSION
#error "TPLC_VERSION names the project version"
#endif

namespace lsp {
namespace {

// A null or fractional id is not valid, and an error about such a message is sent with a null id.
bool valid_id(const json& id) { return id.is_string() || id.is_number_integer(); }

// The text of a didOpen or didChange, taken out of the message.
std::string take_text(json& object) {
    // The text is moved out rather than copied, so it can be taken from a message only once.
    json& text = member(object, "text");
    if (!text.is_string()) throw RpcError{error_code::invalid_params, "'text' is not a string"};
    return std::move(text.get_ref<std::string&>());
}

// Only the types and the integer range are checked here; whether the position lies in the document
// is found when the change is applied.
Position position_in(const json& params, const char* key) {
    const json& p = member(params, key);
    return {integer_member(p, "line"), integer_member(p, "character")};
}

}  // namespace

// Returns the exit code: 0 only when exit came after a shutdown request, 1 when it came without
// one or when the input ended first.
int Server::run(std::istream& in, std::ostream& out) {
    // send and reply_text write through this pointer, so it is set before the first frame is read.
    out_ = &out;
    while (!exit_) {
        Frame frame = read_frame(in);
        switch (frame.status) {
            case FrameStatus::end: return 1;
            case FrameStatus::bad_header:
            // No id could be read from such a frame, so the error carries a null one. The loop
            // then goes on to the next frame.
            case FrameStatus::too_large: reply_error(nullptr, error_code::parse_error, frame.problem); break;
            case FrameStatus::message: handle_body(frame.body); break;
        }
    }
    return state_ == State::shut_down ? 0 : 1;
}

void Server::handle_body(std::string& body) {
    if (std::optional<std::string> problem = too_complex(body)) {
        // Swapping with an empty string gives the refused body's memory back before the reply is
        // built; the problem text is a string of its own.
        std::string().swap(body);
        reply_error(nullptr, error_code::invalid_request, *problem);
        return;
    }
    // The body is taken: its longest string (a document's text) keeps its
    // bytes, the rest of its memory goes back now.
    std::optional<json> message = read_json(body);
    if (!message) {
        reply_error(nullptr, error_code::parse_error, "the message is not JSON");
        return;
    }
    handle_message(*message);
}

void Server::handle_message(json& message) {
    if (!message.is_object()) {
        reply_error(nullptr, error_code::invalid_request, "a message is a JSON object");
        return;
    }
    auto id_it = message.find("id");
    bool has_id = id_it != message.end();
    // The id is settled first so that the errors below can carry it. An unusable id becomes null
    // here and is refused further down, after the checks of method and version.
    json id = has_id && valid_id(*id_it) ? *id_it : json(nullptr);
    auto method_it = message.find("method");
    if (method_it == message.end()) {
        // A response to a request of ours (the server sends none): dropped.
        if (has_id && (message.contains("result") || message.contains("error"))) return;
        reply_error(id, error_code::invalid_request, "the message has no method");
        return;
    }
    auto version = message.find("jsonrpc");
    // A version that is not a string, such as the number 2.0, compares unequal and is refused too.
    if (version == message.end() || *version != "2.0") {
        reply_error(id, error_code::invalid_request, "'jsonrpc' is not \"2.0\"");
        return;
    }
    if (!method_it->is_string()) {
        reply_error(id, error_code::invalid_request, "'method' is not a string");
        return;
    }
    // An id that is present but null ends here: the message is not taken for a notification, which
    // has no id member at all.
    if (has_id && !valid_id(*id_it)) {
        reply_error(nullptr, error_code::invalid_request, "'id' is neither an integer nor a string");
        return;
    }
    std::string method = method_it->get<std::string>();
    // Without params the handlers get an empty object, so a missing member is reported by its
    // name.
    json params = json::object();
    // A null params is taken as none: some clients send it with shutdown.
    if (auto p = message.find("params"); p != message.end() && !p->is_null()) {
        if (!p->is_object() && !p->is_array()) {
            // A notification is never answered, so its bad params are dropped without a word.
            if (has_id) reply_error(id, error_code::invalid_params, "'params' is neither an object nor an array");
            return;
        }
        // Moved, since a didOpen carries a whole document. An array gets this far too, and
        // member() refuses it where a handler needs a named member.
        params = std::move(*p);
    }
    if (has_id)
        handle_request(id, method, params);
    else
        handle_notification(method, params);
}

// Answers one request. What a handler throws is caught here and becomes the error reply, so a
// failed request does not end the loop in run.
void Server::handle_request(const json& id, const std::string& method, json& params) {
    // The state is tested before the method is looked up, so an unknown method sent too early is
    // also answered with "not initialized".
    if (state_ == State::starting && method != "initialize") {
        reply_error(id, error_code::server_not_initialized, "the server is not initialized");
        return;
    }
    // This holds for every method, a second shutdown or a new initialize included; what remains
    // for the client to send is the exit notification.
    if (state_ == State::shut_down) {
        reply_error(id, error_code::invalid_request, "the server is shut down");
        return;
    }
    // The requests on documents, one row each: the method and what answers it.
    using Answer = std::variant<json, JsonText> (*)(Server&, json&);
    // The lambdas capture nothing and so convert to plain function pointers. That lets the table
    // be static and built once, with the server passed in on each call.
    static const std::pair<std::string_view, Answer> answers[] = {
        {"textDocument/documentSymbol", [](Server& s, json& p) -> std::variant<json, JsonText> { return document_symbols(s.document_of(p), s.encoding_); }},
        {"textDocument/definition",
         [](Server& s, json& p) -> std::variant<json, JsonText> { return s.at(p, definition); }},
        {"textDocument/references",
         [](Server& s, json& p) -> std::variant<json, JsonText> {
             // A missing context, or an includeDeclaration that is not a boolean, counts as false.
             bool include = false;
             if (auto c = p.find("context"); c != p.end() && c->is_object()) {
                 auto d = c->find("includeDeclaration");
                 include = d != c->end() && d->is_boolean() && d->get<bool>();
             }
             Target t = s.target_of(p);
             return references(*t.document, t.place, include, s.encoding_);
         }},
        {"textDocument/hover",
         [](Server& s, json& p) -> std::variant<json, JsonText> { return s.at(p, hover); }},
        {"textDocument/completion",
         [](Server& s, json& p) -> std::variant<json, JsonText> { return s.at(p, completion); }},
        {"textDocument/documentHighlight",
         [](Server& s, json& p) -> std::variant<json, JsonText> { return s.at(p, highlights); }},
        {"textDocument/prepareRename",
         [](Server& s, json& p) -> std::variant<json, JsonText> { return s.at(p, prepare_rename); }},
        {"textDocument/rename",
         [](Server& s, json& p) -> std::variant<json, JsonText> {
             // This reference points into the params, which outlive the call to rename.
             const std::string& new_name = string_member(p, "newName");
             Target t = s.target_of(p);
             return rename(*t.document, t.place, new_name, s.encoding_);
         }},
        {"textDocument/foldingRange", [](Server& s, json& p) -> std::variant<json, JsonText> { return folding_ranges(s.document_of(p), s.encoding_); }},
        {"textDocument/selectionRange",
         [](Server& s, json& p) -> std::variant<json, JsonText> {
             const Document& document = s.document_of(p);
             const json& positions = member(p, "positions");
             if (!positions.is_array()) throw RpcError{error_code::invalid_params, "'positions' is not an array"};
             json ranges = json::array();
             // The answer holds one range for each position, in the order asked. A single position
             // outside the document throws from place_in and fails the whole request.
             for (const json& position : positions)
                 ranges.push_back(selection_range(document, s.place_in(document, position), s.encoding_));
             return ranges;
         }},
        {"textDocument/semanticTokens/full", [](Server& s, json& p) -> std::variant<json, JsonText> { return semantic_tokens(s.document_of(p), s.encoding_); }},
        {"workspace/symbol",
         [](Server& s, json& p) -> std::variant<json, JsonText> { return workspace_symbols(s.documents_, string_member(p, "query"), s.encoding_); }},
        {"textDocument/formatting",
         [](Server& s, json& p) -> std::variant<json, JsonText> { return formatting(s.document_of(p), s.encoding_); }},
        {"textDocument/codeAction",
         [](Server& s, json& p) -> std::variant<json, JsonText> {
             // Stays null when the client sets no filter, which code_actions can tell apart from
             // an empty list.
             const json* only = nullptr;
             if (auto c = p.find("context"); c != p.end() && c->is_object())
                 if (auto o = c->find("only"); o != c->end()) only = &*o;
             return code_actions(s.document_of(p), member(p, "range"), only, s.encoding_);
         }},
    };
    try {
        if (method == "initialize") {
            // The shut-down state has returned above, so this refuses an initialize sent while
            // running.
            if (state_ != State::starting) throw RpcError{error_code::invalid_request, "the server is initialized already"};
            json result = initialize(params);
            // Set only after initialize has returned: if it throws, the server is still starting
            // and the client may try again.
            state_ = State::running;
            reply(id, std::move(result));
        } else if (method == "shutdown") {
            // Only the state changes here. The loop in run goes on until exit arrives, and this
            // state makes its result 0.
            state_ = State::shut_down;
            reply(id, nullptr);
        } else {
            for (const auto& [name, answer] : answers)
                if (name == method) {
                    // Large results come back as JsonText, already written out, and go to the
                    // frame piece by piece; the others are json values still to be dumped.
                    std::variant<json, JsonText> result = answer(*this, params);
                    if (JsonText* text = std::get_if<JsonText>(&result))
                        reply_text(id, *text);
                    else
                        reply(id, std::move(std::get<json>(result)));
                    return;
                }
            reply_error(id, error_code::method_not_found, "unknown method '" + method + "'");
        }
    } catch (const RpcError& e) {
        // RpcError does not derive from std::exception, so it needs a handler of its own, which
        // also keeps its error code.
        reply_error(id, e.code, e.message);
    } catch (const std::exception& e) {
        reply_error(id, error_code::internal_error, e.what());
    }
}

void Server::handle_notification(const std::string& method, json& params) {
    // Tested before the state, since exit must end the loop in any state, even before initialize.
    if (method == "exit") {
        exit_ = true;
        return;
    }
    // Before initialize and after shutdown notifications are dropped.
    if (state_ != State::running) return;
    try {
        if (method == "textDocument/didOpen")
            did_open(params);
        else if (method == "textDocument/didChange")
            did_change(params);
        else if (method == "textDocument/didSave")
            did_save(params);
        else if (method == "textDocument/didClose")
            did_close(params);
        // initialized, $/ notifications and any other are nothing to act on.
    } catch (const RpcError& e) {
        // A notification has no reply to carry the error, so the client is told through a log
        // message.
        log_error(method + ": " + e.message);
    } catch (const std::exception& e) {
        log_error(method + ": " + e.what());
    }
}

void Server::send(const json& message) { write_frame(*out_, dumped(message)); }

void Server::reply(const json& id, json result) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::reply_text(const json& id, const JsonText& result) {
    // The members in the order in which values are written: id, jsonrpc, result.
    write_frame(*out_, {"{\"id\":", dumped(id), ",\"jsonrpc\":\"2.0\",\"result\":"}, result.pieces(), "}");
}

void Server::reply_error(const json& id, int code, const std::string& message) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::notify(const char* method, json params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void Server::log_error(const std::string& text) { notify("window/logMessage", {{"type", 1}, {"message", text}}); }

json Server::initialize(const json& params) {
    // UTF-16 is the protocol's default and stays unless the client lists utf-8. The order of the
    // list does not matter: ["utf-16", "utf-8"] gives UTF-8.
    encoding_ = Encoding::utf16;
    if (params.is_object()) {
        const json* encodings = nullptr;
        if (auto c = params.find("capabilities"); c != params.end() && c->is_object())
            if (auto g = c->find("general"); g != c->end() && g->is_object())
                if (auto e = g->find("positionEncodings"); e != g->end() && e->is_array()) encodings = &*e;
        if (encodings)
            for (const json& e : *encodings)
                if (e == "utf-8") encoding_ = Encoding::utf8;
    }
    // What the server offers, one row each.
    const std::pair<const char*, json> capabilities[] = {
        {"positionEncoding", encoding_ == Encoding::utf8 ? "utf-8" : "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
        {"documentSymbolProvider", true},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"hoverProvider", true},
        {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}},
        {"documentFormattingProvider", true},
        {"completionProvider", {{"triggerCharacters", json::array({"(", ","})}, {"resolveProvider", false}}},
        {"documentHighlightProvider", true},
        {"renameProvider", {{"prepareProvider", true}}},
        {"foldingRangeProvider", true},
        {"selectionRangeProvider", true},
        {"workspaceSymbolProvider", true},
        {"semanticTokensProvider", {{"legend", semantic_tokens_legend()}, {"full", true}}},
    };
    json offered = json::object();
    for (const auto& [name, value] : capabilities) offered[name] = value;
    return {{"capabilities", std::move(offered)}, {"serverInfo", {{"name", "tplc-lsp"}, {"version", TPLC_VERSION}}}};
}

// Throws for a document that is not open, so a handler that gets a reference back can use it
// without a check.
Document& Server::document_of(const json& params) {
    const std::string& uri = string_member(member(params, "textDocument"), "uri");
    auto it = documents_.find(uri);
    if (it == documents_.end()) throw RpcError{error_code::invalid_params, "the document '" + uri + "' is not open"};
    return it->second;
}

Place Server::place_in(const Document& document, const json& p) {
    Position position{integer_member(p, "line"), integer_member(p, "character")};
    std::optional<Place> place = document.place_of(position, encoding_);
    if (!place)
        throw RpcError{error_code::invalid_params, "the position " + std::to_string(position.line) + ":" +
                                                       std::to_string(position.character) +
                                                       " is outside the document"};
    return *place;
}

// The target points at the server's own document and must not be kept past the request, since
// didClose or a new didOpen destroys it.
Target Server::target_of(const json& params) {
    const Document& document = document_of(params);
    return {&document, place_in(document, member(params, "position"))};
}

void Server::did_open(json& params) {
    json& item = member(params, "textDocument");
    std::string uri = string_member(item, "uri");
    long long version = integer_member(item, "version");
    std::string text = take_text(item);
    // All members have been read by now, so a malformed message leaves an earlier document
    // untouched. The erase is needed because emplace would keep an existing entry and drop the new
    // text.
    documents_.erase(uri);
    auto [it, inserted] = documents_.emplace(uri, Document(uri, version, std::move(text)));
    // The diagnostics and the outline come from the analysis, so it runs before anything is
    // published.
    it->second.analyse(translator_);
    publish(it->second);
}

void Server::did_change(json& params) {
    Document& document = document_of(params);
    // This refers to another member than contentChanges, so it stays valid when the changes are
    // emptied below.
    const json& identifier = member(params, "textDocument");
    json& changes = member(params, "contentChanges");
    if (!changes.is_array()) throw RpcError{error_code::invalid_params, "'contentChanges' is not an array"};
    // The changes are read first and applied together. Where one cannot be
    // read, those before it still apply and the message goes no further
    // than their analysis: the features never read a text by the outline
    // of another.
    std::vector<Change> batch;
    std::vector<std::size_t> places;  // of each change in contentChanges
    std::optional<std::size_t> not_object;
    std::exception_ptr unreadable;
    try {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            json& change = changes[i];
            if (!change.is_object()) {
                // Keeps the index of the last such change. Reading goes on after it, unlike after
                // a change that throws, which ends the loop.
                not_object = i;
                continue;
            }
            Change read;
            // A change without a range leaves read.range unset, which in the protocol means that
            // the text replaces the whole document.
            if (change.contains("range")) {
                const json& range = change["range"];
                read.range = Change::Range{position_in(range, "start"), position_in(range, "end")};
            }
            read.text = take_text(change);
            // Both lists grow together, after everything that can refuse the change, so places[k]
            // is the index in contentChanges of batch[k].
            batch.push_back(std::move(read));
            places.push_back(i);
        }
    } catch (...) {
        // Held back until the changes before it are applied, analysed and published.
        unreadable = std::current_exception();
    }
    // What is left of the changes' JSON goes before the text is built.
    changes = json();
    std::optional<std::size_t> refused = document.apply(std::move(batch), encoding_);
    // The problem of the last change that had one.
    std::string problem;
    // apply counts in the batch, not_object in contentChanges, so places translates. With changes
    // {ok, 5, ok} places is {0, 2}: a refusal of batch[1] is change 2, later than the bad change
    // 1, and is the one reported.
    if (refused && (!not_object || places[*refused] > *not_object))
        problem = "a content change's range is outside the document";
    else if (not_object)
        problem = "a content change is not an object";
    // Without an integer version the document keeps the one it had.
    if (auto v = identifier.find("version"); v != identifier.end() && v->is_number_integer())
        document.set_version(v->get<long long>());
    document.analyse(translator_);
    publish(document);
    // Rethrown only now, for handle_notification to log; it goes before any problem found above.
    if (unreadable) std::rethrow_exception(unreadable);
    if (!problem.empty()) throw RpcError{error_code::invalid_params, problem};
}

// The text came with the earlier changes, so a save sends the diagnostics again without a new
// analysis.
void Server::did_save(const json& params) { publish(document_of(params)); }

void Server::did_close(const json& params) {
    Document& document = document_of(params);
    // Copied, because the document that owns the string is destroyed by the erase and the
    // notification still needs it.
    std::string uri = document.uri();
    documents_.erase(uri);
    // An empty list makes the client clear what it still shows for the closed document.
    notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
}

// Expects a document analysed since its last change of text, as did_open and did_change see to.
void Server::publish(const Document& document) {
    notify("textDocument/publishDiagnostics", diagnostics_of(document, encoding_));
}

}  // namespace lsp
