// The host's message catalogue: message numbers with their texts, read from
// the shipped file (HOST_DATA_DIR/messages.txt) at first use. Texts handed
// out stay valid for the process, also after a test swaps the catalogue.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace host::catalogue {

using Catalogue = std::map<int32_t, std::string>;

// Parses catalogue text (grammar at the top of catalogue_reader.cpp).
Catalogue ParseCatalogue(const std::string& text, int* rejected);

// The text of a message, or null when the catalogue has none.
const char* FindMessage(int32_t id);
// The placeholder shown for a message the catalogue lacks: "[message <id>]".
const char* MessagePlaceholder(int32_t id);

}  // namespace host::catalogue
