// The features, one file each: each reads a document's text and its last
// translation and gives the protocol's answer.
#pragma once

#include "lsp/documents.h"
#include "lsp/protocol.h"

namespace lsp {

// The params of textDocument/publishDiagnostics for the document.
json diagnostics_of(const Document& document, Encoding encoding);

// textDocument/documentSymbol: the sections holding their declarations and FUNCTIONs.
json document_symbols(const Document& document, Encoding encoding);

// textDocument/definition and textDocument/references.
json definition(const Document& document, Place place, Encoding encoding);
json references(const Document& document, Place place, bool include_declaration, Encoding encoding);

// textDocument/hover.
json hover(const Document& document, Place place, Encoding encoding);

// textDocument/completion.
json completion(const Document& document, Place place, Encoding encoding);

}  // namespace lsp
