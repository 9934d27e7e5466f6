// Embedded documents. See embedded_docs.h.
#include "textformat/embedded_docs.h"

namespace slideconv::grtext {

namespace {

bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

// The first word of a line as the standard-line reader reads it (upper case, '-' as '_').
bool firstWordIs(std::string_view line, std::string_view word) {
  std::size_t n = 0;
  while (n < line.size() && isWordChar(line[n])) ++n;
  // Comparing lengths first keeps word[i] in range below and makes "*BEGINS" a different word from
  // "*BEGIN".
  if (n != word.size()) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = line[i];
    // Only the line is folded to upper case, so the word must be passed in upper case.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

// A case-sensitive prefix test, looser than the whole-word check embeddedTextPairs makes on the
// header: "*BEGINS" counts as an opener here.
bool opensEmbedded(std::string_view line) {
  return line.starts_with("*BEGIN") || line.starts_with("*START");
}

bool closesEmbedded(std::string_view line) { return line.starts_with("*END"); }

bool embeddedTextPairs(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  // Only one newline is dropped; a second leaves an empty last line, and the text is refused.
  if (text.ends_with('\n')) text.remove_suffix(1);
  std::size_t eol = text.find('\n');
  const std::string_view header = text.substr(0, eol);
  if (!firstWordIs(header, "*BEGIN") && !firstWordIs(header, "*START")) return false;
  int nesting = 0;
  while (eol != std::string_view::npos) {
    const std::size_t start = eol + 1;
    eol = text.find('\n', start);
    const std::string_view line =
        text.substr(start, eol == std::string_view::npos ? eol : eol - start);
    // Tested before the count drops, so nesting never goes negative. For *BEGIN, *BEGIN, *END,
    // *END it runs 1, 0, and the last *END then closes the document; any line after that makes the
    // result false.
    if (closesEmbedded(line) && nesting == 0) return eol == std::string_view::npos;
    if (opensEmbedded(line))
      ++nesting;
    else if (closesEmbedded(line))
      --nesting;
  }
  return false;
}

}  // namespace slideconv::grtext
