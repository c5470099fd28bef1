#include "lsp/documents.h"

#include "base/report.h"
#include "lsp/outline.h"
#include "lsp/pieces.h"

#include <algorithm>
#include <exception>

namespace lsp {

Document::Document(std::string uri, long long version, std::string text)
    : uri_(std::move(uri)), base_(base_name_of(uri_)), version_(version), text_(std::move(text)) {
    index_lines();
}

namespace {

// True when a carriage return of the text stands before no newline.
bool has_lone_carriage_return(std::string_view text) {
    for (std::size_t i = text.find('\r'); i != std::string_view::npos; i = text.find('\r', i + 1))
        if (i + 1 == text.size() || text[i + 1] != '\n') return true;
    return false;
}

}  // namespace

void Document::index_lines() {
    // The old lines go before the new are found.
    client_lines_ = LineIndex();
    client_lines_ = LineIndex(text_, LineEnds::any);
    if (has_lone_carriage_return(text_))
        translator_lines_.emplace(text_, LineEnds::newline);
    else
        translator_lines_.reset();
}

Place Document::place_at(std::size_t offset) const {
    std::size_t line = lines().line_of(offset);
    return {line, offset - lines().line_start(line)};
}

std::optional<Place> Document::place_of(Position position, Encoding encoding) const {
    std::optional<std::size_t> offset = offset_of(text_, client_lines_, position, encoding);
    if (!offset) return std::nullopt;
    return place_at(*offset);
}

Position Document::position_of(Place place, Encoding encoding) const {
    const LineIndex& lines = this->lines();
    if (place.line >= lines.line_count()) {
        // Past the last line: the end of the document.
        std::size_t last = client_lines_.line_count() - 1;
        std::string_view text = client_lines_.line(text_, last);
        return {static_cast<long long>(last), to_client(text, text.size(), encoding)};
    }
    std::string_view line = lines.line(text_, place.line);
    std::size_t offset = lines.line_start(place.line) + std::min(place.column, line.size());
    std::size_t client_line = client_lines_.line_of(offset);
    std::size_t start = client_lines_.line_start(client_line);
    return {static_cast<long long>(client_line),
            to_client(client_lines_.line(text_, client_line), offset - start, encoding)};
}

void Document::replace(std::string text) {
    // The old text and its analysis go before the new text is indexed (a
    // move would leave the old bytes in `text` until the end).
    analysis_ = tplc::Result{};
    words_.reset();
    text_.swap(text);
    std::string().swap(text);
    index_lines();
}

bool Document::edit(Position start, Position end, std::string_view with, Encoding encoding) {
    std::optional<std::size_t> from = offset_of(text_, client_lines_, start, encoding);
    std::optional<std::size_t> to = offset_of(text_, client_lines_, end, encoding);
    if (!from || !to || *from > *to) return false;
    // In place: the text moves only after the change, and the lines are
    // found again only around it. The translator's own lines wait for the
    // next analysis.
    text_.replace(*from, *to - *from, with);
    client_lines_.replaced(text_, *from, *to, with.size());
    translator_lines_.reset();
    words_.reset();
    return true;
}

std::optional<std::size_t> Document::apply(std::vector<Change> changes, Encoding encoding) {
    std::optional<std::size_t> refused;
    if (changes.empty()) return refused;
    if (changes.size() == 1) {
        Change& change = changes.front();
        if (!change.range)
            replace(std::move(change.text));
        else if (!edit(change.range->start, change.range->end, change.text, encoding))
            refused = 0;
        return refused;
    }
    std::string text;
    {
        PieceText pieces(text_, client_lines_);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            Change& change = changes[i];
            if (!change.range)
                pieces.replace_all(std::move(change.text));
            else if (!pieces.edit(change.range->start, change.range->end, std::move(change.text), encoding))
                refused = i;
        }
        text = pieces.text();
    }
    // The pieces, which read the old text and its lines, are gone; the new
    // text takes their place as a whole text does.
    replace(std::move(text));
    return refused;
}

void Document::analyse(const tplc::Options& translator) {
    if (!translator_lines_ && has_lone_carriage_return(text_)) translator_lines_.emplace(text_, LineEnds::newline);
    // The text goes into the request and comes back, rather than being
    // copied; the old analysis goes before the new one is made, so that the
    // two never take memory at once.
    analysis_ = tplc::Result{};
    tplc::Request request = editor_request(base_, std::move(text_), translator);
    set_analysis(translate_request(request));
    text_ = std::move(*request.text);
}

void Document::set_analysis(tplc::Result result) {
    analysis_ = std::move(result);
    std::vector<tplc::Section>& sections = analysis_.outline.sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].last_line >= sections[i].first_line) continue;
        sections[i].last_line = i + 1 < sections.size() ? sections[i + 1].first_line - 1
                                                        : static_cast<long long>(line_count());
    }
    // Likewise a FUNCTION body left open runs to the end of its section.
    for (tplc::Function& f : analysis_.outline.functions) {
        if (f.last_line >= f.line) continue;
        const tplc::Section* section = section_at(analysis_.outline, line_index(f.line));
        f.last_line = section ? section->last_line : static_cast<long long>(line_count());
    }
}

const Words& Document::words() const {
    if (!words_) {
        quiet_.clear();
        words_ = words_of(text_, &quiet_);
    }
    return *words_;
}

bool Document::inside_comment_or_literal(Place place) const {
    words();
    return inside_quiet(quiet_, line_start(place.line) + place.column);
}

std::string base_name_of(std::string_view uri) {
    std::string_view path = uri;
    std::size_t cut = path.find_first_of("?#");
    if (cut != std::string_view::npos) path = path.substr(0, cut);
    std::size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    std::string name;
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if (path[i] == '%' && i + 2 < path.size() && hex(path[i + 1]) >= 0 && hex(path[i + 2]) >= 0) {
            name.push_back(static_cast<char>(hex(path[i + 1]) * 16 + hex(path[i + 2])));
            i += 2;
        } else {
            name.push_back(path[i]);
        }
    }
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tpl") == 0) name.resize(name.size() - 4);
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return "kestrin";
    return name;
}

tplc::Request editor_request(const std::string& base, std::string text, const tplc::Options& translator) {
    tplc::Request request;
    request.base = base;
    request.text = std::move(text);
    request.options = translator;
    return tplc::analysis_request(std::move(request));
}

tplc::Result translate_request(const tplc::Request& request) {
    try {
        return tplc::translate(request);
    } catch (const std::exception& e) {
        // The buffer stays open; its diagnostics say that it could not be read.
        tplc::Result failed;
        failed.status = 2;
        tplc::Message message;
        message.identity = "translation_failed";
        message.text = base::fill(msg::row_of(msg::translation_failed).gnu, {e.what()});
        message.plain = message.text;
        failed.messages.push_back(std::move(message));
        return failed;
    }
}

}  // namespace lsp
