#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "lsp/checked_lines.h"
#include "lsp/position_encoding.h"
#include "lsp/text_document.h"

namespace lexiprobe::lsp {

// The textDocument/publishDiagnostics notification for a document's
// misspelled words, written straight as JSON text: a large document has
// thousands of them after every edit, and building each as a JSON value
// first costs many times what checking the edit does.
std::string PublishedDiagnostics(const std::string& uri, const nlohmann::json& version, const TextDocument& document,
                                 const CheckedLines& checked, PositionEncoding encoding, int severity);

// `text` (valid UTF-8) as a JSON string, quotes and all.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace lexiprobe::lsp
