// The open documents: each buffer as the client last sent it, its lines,
// and the translation of it that the features read.
#pragma once

#include "api/translation.h"
#include "lsp/positions.h"
#include "lsp/words.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lsp {

// A place in a document: 0-based line and 0-based byte column.
struct Place {
    std::size_t line = 0;
    std::size_t column = 0;
};

// One change of a didChange: the text between two client positions, or
// the whole text when it has no range.
struct Change {
    struct Range {
        Position start;
        Position end;
    };
    std::optional<Range> range;
    std::string text;
};

class Document {
public:
    Document(std::string uri, long long version, std::string text);

    const std::string& uri() const { return uri_; }
    long long version() const { return version_; }
    const std::string& text() const { return text_; }
    // The base name that the translation is given: the file name without
    // its directory and ".tpl".
    const std::string& base() const { return base_; }

    // The lines as the translator reads them, which the places count.
    std::size_t line_count() const { return lines().line_count(); }
    std::string_view line(std::size_t i) const { return lines().line(text_, i); }
    std::size_t line_start(std::size_t i) const { return lines().line_start(i); }
    // The place of a byte offset of the text.
    Place place_at(std::size_t offset) const;

    // The place of a client position, or nothing outside the document.
    std::optional<Place> place_of(Position position, Encoding encoding) const;
    // The client position of a place.
    Position position_of(Place place, Encoding encoding) const;

    void set_version(long long version) { version_ = version; }
    // Replaces the whole text.
    void replace(std::string text);
    // Replaces the text between two client positions; false (and nothing
    // changed) when either is outside the document or they are reversed.
    bool edit(Position start, Position end, std::string_view with, Encoding encoding);
    // Applies the changes of one didChange in their order, the positions of
    // each in the text as the ones before it left it. A change whose range
    // is outside the document or reversed changes nothing, and the others
    // still apply; the result is the index of the last such change, or
    // nothing when every change applied. One change is made in place; more
    // are made over pieces of the text, which is built and its lines found
    // once at the end, so that they cost about their own size and one pass
    // over the text, in whatever order they come.
    std::optional<std::size_t> apply(std::vector<Change> changes, Encoding encoding);

    // Translates the text as it is now.
    void analyse(const tplc::Options& translator = {});
    // Takes a translation's result as the document's analysis. A
    // translation that stopped early leaves its last section without an
    // end: it runs to the next header or to the end of the text.
    void set_analysis(tplc::Result result);
    const tplc::Result& analysis() const { return analysis_; }
    // The identifiers of the text, found on first use after a change.
    const Words& words() const;
    // The comments and literals of the text, in its order.
    const Quiets& quiet() const {
        words();
        return quiet_;
    }
    // Whether a cursor at a place stands in a comment or a literal.
    bool inside_comment_or_literal(Place place) const;

private:
    std::string uri_;
    std::string base_;
    long long version_;
    // The lines as the client counts them; the translator's own only where
    // the text holds a lone carriage return, which ends a line for the
    // client alone.
    const LineIndex& lines() const { return translator_lines_ ? *translator_lines_ : client_lines_; }
    void index_lines();

    std::string text_;
    LineIndex client_lines_;
    std::optional<LineIndex> translator_lines_;
    tplc::Result analysis_;
    mutable std::optional<Words> words_;
    mutable Quiets quiet_;
};

// The base name of a document URI: "file:///m/growth.tpl" gives "growth".
std::string base_name_of(std::string_view uri);

// The translation that the editor asks for: every mistake, nothing
// written, the outline and the messages kept; with the translator's
// options that the server was started with (-relaxed).
tplc::Request editor_request(const std::string& base, std::string text, const tplc::Options& translator = {});
// Translates; a failure of the library becomes one message.
tplc::Result translate_request(const tplc::Request& request);

using DocumentStore = std::map<std::string, Document>;

}  // namespace lsp
