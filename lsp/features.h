// The features, one file each: each reads a document's text and its last
// translation and gives the protocol's answer.
#pragma once

#include "lsp/documents.h"
#include "lsp/protocol.h"

namespace lsp {

// The params of textDocument/publishDiagnostics for the document.
json diagnostics_of(const Document& document, Encoding encoding);

// The diagnostic of one message of the document's translation.
json diagnostic_of(const Document& document, const tplc::Message& message, Encoding encoding);

// textDocument/codeAction: the fixes of the messages whose diagnostics
// meet the range, each a quickfix; `only` the kinds the client asked for,
// or null.
json code_actions(const Document& document, const json& range, const json* only, Encoding encoding);

// textDocument/formatting: the edits that align the declarations.
json formatting(const Document& document, Encoding encoding);

// textDocument/documentSymbol: the sections holding their declarations and
// FUNCTIONs, as JSON text (a large outline is never held as values).
JsonText document_symbols(const Document& document, Encoding encoding);

// textDocument/definition and textDocument/references.
json definition(const Document& document, Place place, Encoding encoding);
json references(const Document& document, Place place, bool include_declaration, Encoding encoding);

// textDocument/hover.
json hover(const Document& document, Place place, Encoding encoding);

// textDocument/completion.
json completion(const Document& document, Place place, Encoding encoding);

// textDocument/documentHighlight.
json highlights(const Document& document, Place place, Encoding encoding);

// textDocument/prepareRename and textDocument/rename; a refused new name
// throws an RpcError with its reason.
json prepare_rename(const Document& document, Place place, Encoding encoding);
json rename(const Document& document, Place place, const std::string& new_name, Encoding encoding);

// textDocument/foldingRange.
json folding_ranges(const Document& document, Encoding encoding);

// textDocument/selectionRange, for one position.
json selection_range(const Document& document, Place place, Encoding encoding);

// workspace/symbol over the open documents.
json workspace_symbols(const DocumentStore& documents, std::string_view query, Encoding encoding);

// textDocument/semanticTokens/full as JSON text, and the legend that the
// capabilities announce.
JsonText semantic_tokens(const Document& document, Encoding encoding);
json semantic_tokens_legend();

}  // namespace lsp
