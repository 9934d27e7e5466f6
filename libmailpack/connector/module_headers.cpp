// The headers of the five mail modules. Until the modules' code lands each
// is an empty module: a code array of its first word and an end word, empty
// directories and lists, a constant table of slot 0 alone, no record types,
// and its name and source path.
#include "connector/connector.h"

namespace mailpack {
namespace {

alignas(uint32_t) const uint16_t kEmptyCode[2] = {MOX_CODE_FIRST_WORD, 0x0000};
const MoxVariableRec* const kNoVariables[1] = {nullptr};
const MoxFunctionRec* const kNoFunctions[1] = {nullptr};
const MoxImportRec* const kNoImports[1] = {nullptr};
const uintptr_t kOnlySlotZero[2] = {0, 0};
const uintptr_t kEmptyList[1] = {0};
const uintptr_t kNoRecordTypes[2] = {MOX_RECORD_TYPES_TAG, 0};
const char kNoNames[1] = {'\0'};

MoxModuleHeader EmptyModule(const char* name, const char* sourcePath) {
  return MoxModuleHeader{kEmptyCode,
                         reinterpret_cast<const uint32_t*>(kEmptyCode),
                         kNoVariables,
                         kNoFunctions,
                         kNoImports,
                         kOnlySlotZero,
                         kEmptyList,
                         kNoVariables,
                         kNoNames,
                         kNoRecordTypes,
                         name,
                         sourcePath,
                         {0, 0, 0},
                         1};
}

}  // namespace

#define OM_MODULE(module) \
  const MoxModuleHeader MOX_BIN_##module = EmptyModule(#module, "pgms/wqomail/" #module);
#include "connector/mail_modules.def"
#undef OM_MODULE

}  // namespace mailpack
