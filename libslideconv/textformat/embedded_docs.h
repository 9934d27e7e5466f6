// Embedded documents: a nested suite document held whole as text, from its own header line
// ("*BEGIN" or "*START") to the "*END" line that closes it, nested headers counted. The reader
// takes such a text back line by line; the writer writes only texts the reader takes back whole.
#pragma once

#include <cstddef>
#include <string_view>

namespace slideconv::grtext {

// A line that opens a nested document, and one that closes one.
bool opensEmbedded(std::string_view line);
bool closesEmbedded(std::string_view line);

// Whether the text (its lines separated by newlines, a last newline optional) reads back as one
// embedded document: a header line first, and the "*END" line that closes it last.
bool embeddedTextPairs(std::string_view text);

}  // namespace slideconv::grtext
