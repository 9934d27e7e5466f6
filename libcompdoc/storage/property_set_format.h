// The published property-set stream format, read from the stream's bytes by
// this layer itself. Grammar (little-endian):
//
//   stream    := byte-order FFFE (2), version (2), system id (4), class id (16),
//                set count (4: 1 or 2), { format id (16), section offset (4) }
//   section   := size (4), property count (4), { property id (4), offset (4) },
//                values; offsets count from the section's start
//   value     := type (2), padding (2), data padded to a multiple of 4
//   strings   := byte count (4, with the zero) and bytes in the set's code
//                page (1200: 16-bit units); 16-bit strings: unit count (4)
//                and units; blobs: byte count and bytes; clipboard data:
//                byte count (4), format (4), data
//   vector    := element count (4) and elements: fixed-size ones packed,
//                strings each padded, variants each a whole value
//   dictionary:= (property 0) entry count (4), { id (4), name length (4),
//                name (code page 1200: units, each entry padded) }
//   code page := property 1, a VT_I2
//
// Parsing checks every offset and count against the bytes it has; a value is
// decoded only when it is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compdoc/property_sets.h"

namespace compdoc::propset {

using Bytes = std::vector<std::uint8_t>;

struct Section {
  FMTID fmtid{};
  std::uint32_t begin = 0;  // in the stream
  std::uint32_t end = 0;
  struct Entry {
    PROPID id;
    std::uint32_t offset;  // of the value, in the stream
  };
  std::vector<Entry> properties;  // stored order
  std::uint16_t codePage = 0;
  std::vector<std::pair<PROPID, std::u16string>> dictionary;
};

struct SetStream {
  CLSID clsid{};
  std::uint32_t osVersion = 0;
  std::vector<Section> sections;
};

// STG_E_INVALIDHEADER when the bytes are no property-set stream,
// STG_E_DOCFILECORRUPT when a section does not fit them.
[[nodiscard]] HRESULT Parse(const Bytes& bytes, SetStream* out);

// The stored type of the value at `offset` (VT_EMPTY when it cannot be read).
VARTYPE StoredType(const Bytes& bytes, const Section& section, std::uint32_t offset);
// Decodes the value at `offset` of the section; STG_E_DOCFILECORRUPT when it
// does not fit. A type this layer does not decode keeps its type and no data.
[[nodiscard]] HRESULT ReadValue(const Bytes& bytes, const Section& section, std::uint32_t offset,
                                PROPVARIANT* out);

// A name in the set's code page as 16-bit units.
std::u16string DecodeName(const std::uint8_t* bytes, std::size_t count, std::uint16_t codePage);

}  // namespace compdoc::propset
