/*
 * Writes a document's misspelled words as the JSON text of one notification. PublishedDiagnostics
 * goes through the checked lines in order, turns the byte range of each word into columns of the
 * agreed encoding and appends a diagnostic to a single string. The checked lines must belong to
 * the document's current text, because their line numbers and byte offsets index straight into it.
 */
#include "lsp/published_diagnostics.h"

#include <nlohmann/json.hpp>

namespace lexiprobe::lsp {

namespace {

void AppendPosition(std::string& out, std::size_t line, std::size_t character) {
  out += "{\"line\":";
  out += std::to_string(line);
  out += ",\"character\":";
  out += std::to_string(character);
  out += '}';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      // Control bytes take the four-digit escape: a newline, 0x0A, ends in 000a. Bytes from 0x80
      // up fall to the last branch unchanged, so UTF-8 sequences stay whole.
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string PublishedDiagnostics(const std::string& uri, const nlohmann::json& version, const TextDocument& document,
                                 const CheckedLines& checked, PositionEncoding encoding, int severity) {
  std::size_t count = 0;
  for (std::size_t line = 0; line < checked.size(); ++line) count += checked.line(line).size();
  std::string out;
  out.reserve(200 + uri.size() + count * 160);
  out += "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{\"uri\":";
  AppendJsonString(out, uri);
  // A client that sent no version gets none back, rather than a null.
  if (version.is_number_integer()) {
    out += ",\"version\":";
    out += std::to_string(version.get<long long>());
  }
  out += ",\"diagnostics\":[";
  const std::string tail = ",\"severity\":" + std::to_string(severity) + ",\"source\":\"lexiprobe\",\"message\":";
  bool first = true;
  for (std::size_t line = 0; line < checked.size(); ++line) {
    const std::string& text = document.lines()[line];
    // Columns counted once along the line, word after word.
    std::size_t byte = 0;
    std::size_t column = 0;
    // Counts only the bytes since the previous call, so `to` must not go backwards: the difference
    // is unsigned. For words at 4-8 and 10-15 it counts 4, 4, 2 and 5 bytes.
    const auto columnOf = [&](std::size_t to) {
      column += ColumnOfByte(std::string_view(text).substr(byte), to - byte, encoding);
      byte = to;
      return column;
    };
    for (const Misspelling& word : checked.line(line)) {
      const std::string_view spelled = std::string_view(text).substr(word.begin, word.end - word.begin);
      if (!first) out += ',';
      first = false;
      out += "{\"range\":{\"start\":";
      AppendPosition(out, line, columnOf(word.begin));
      out += ",\"end\":";
      AppendPosition(out, line, columnOf(word.end));
      out += '}';
      out += tail;
      AppendJsonString(out, "'" + std::string(spelled) + "' is misspelled");
      out += ",\"data\":{\"word\":";
      AppendJsonString(out, spelled);
      out += "}}";
    }
  }
  out += "]}}";
  return out;
}

}  // namespace lexiprobe::lsp
