// Transcripts: requests framed as a client sends them, run through the
// server's loop on string streams, and the messages it wrote back, parsed.
#pragma once

#include "api/translation.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace lsp_test {

using json = nlohmann::json;

// One frame around a body, as a client writes it.
std::string frame(const std::string& body);
std::string frame(const json& message);

// A request and a notification, framed.
std::string request(int id, const std::string& method, const json& params = json::object());
std::string notification(const std::string& method, const json& params = json::object());

// The usual start: initialize (with the client's capabilities) and initialized.
std::string start(const json& capabilities = json::object());
// The usual end: shutdown and exit.
std::string finish(int id = 9999);

struct Transcript {
    int status = -1;              // what the loop returned
    std::vector<json> messages;   // every message written, in order
    std::string raw;              // the bytes written
};

// Runs the server on input until it stops, its translations with the
// translator's options given.
Transcript run(const std::string& input, const tplc::Options& translator = {});

// The messages of a transcript answering id, or publishing for a method.
json response(const Transcript& t, int id);
std::vector<json> notifications(const Transcript& t, const std::string& method);

// A document's URI in the tests and its didOpen.
std::string uri(const std::string& name);
std::string open(const std::string& name, const std::string& text, int version = 1);

// A position and a request at a position of the document `name`.
json position(int line, int character);
std::string at(const std::string& name, int id, const std::string& method, int line, int character,
               const json& extra = json::object());

// Opens the document, sends the requests (numbered from 1), shuts down,
// and gives each request's response in turn.
std::vector<json> responses(const std::string& name, const std::string& text, const std::vector<std::string>& requests);

}  // namespace lsp_test
