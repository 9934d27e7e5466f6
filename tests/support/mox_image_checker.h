// The structural checker of compiled macro module images: walks an image as
// the host has it (relocated, in memory) and lists every way in which it
// departs from the image format (docs/formats/macro-module-image.md): the
// first code words, function entries at multiples of 8 bytes with valid
// prologues, each function's code decoded up to its end word and padded with
// 0x0069 to the next entry, sorted directories, name ids below 1,024 that
// depend only on the name, the constant table's tagged slots and boxes, the
// variable lists, the empty list, the record types and the reserved words.
#pragma once

#include <string>
#include <vector>

#include "host/modules.h"

namespace gwtest {

// The problems found, each "module: what"; empty for a sound image.
std::vector<std::string> CheckModuleImage(const MoxModuleHeader* header);

// The same for several images, and that equal names carry equal ids across
// them.
std::vector<std::string> CheckModuleImages(const std::vector<const MoxModuleHeader*>& headers);

// Views of an image's parts for tests.
int32_t CodeBytes(const MoxModuleHeader* header);
std::vector<const MoxFunctionRec*> Functions(const MoxModuleHeader* header);
std::vector<const MoxImportRec*> Imports(const MoxModuleHeader* header);
std::vector<const MoxVariableRec*> Variables(const MoxVariableRec* const* list);
// The box a constant slot points to (the slot less its tag), null for slot 0.
const unsigned char* ConstantBox(const MoxModuleHeader* header, size_t slot);
// The record types: each type's name and its fields ("NAME" or "NAME:TYPE").
std::vector<std::vector<std::string>> RecordTypes(const MoxModuleHeader* header);

}  // namespace gwtest
