// The numbered builtins' table, made once from host/mox_builtins.def.
#include "builtin_table.h"

#include <array>

#include "host/mox_code.h"

namespace host::interp {
namespace {

// Keeps the order of the .def; only name, body and reach are taken from a line, the reach becoming
// onValues.
constexpr HostBuiltin kNamed[] = {
#define MOX_BUILTIN(number, body, name, least, most, reach) {name, &builtins::body, reach},
#include "host/mox_builtins.def"
#undef MOX_BUILTIN
};

const std::array<MoxFunction, mox::kBuiltinLimit>& ByNumber() {
  static const auto* table = [] {
    auto* t = new std::array<MoxFunction, mox::kBuiltinLimit>();  // never destroyed
    // A number with no line in the .def stays null, so gaps in the numbering are harmless to look
    // up.
    t->fill(nullptr);
#define MOX_BUILTIN(number, body, name, least, most, reach) (*t)[number] = &builtins::body;
#include "host/mox_builtins.def"
#undef MOX_BUILTIN
    return t;
  }();
  return *table;
}

}  // namespace

MoxFunction BuiltinByNumber(uint32_t number) {
  // The number is unsigned, so this one bound covers every index.
  return number < mox::kBuiltinLimit ? ByNumber()[number] : nullptr;
}

std::span<const HostBuiltin> NumberedBuiltins() { return kNamed; }

}  // namespace host::interp
