// The dispatcher's table, made at compile time from command_codes.def and
// indexed by code - 1000.
#include "commands/command_table.h"

#include <array>
#include <cstddef>

namespace gridwork {
namespace {

// Both ends count, so 1318 - 1000 + 1 gives 319 slots.
constexpr int kTableSize = kLastCommandCode - kFirstCommandCode + 1;

#define GW_HANDLER_BUILT(name) &cmdentry::name
// The name is dropped because the header declares no adapter for a LATER row, so taking its
// address would not compile.
#define GW_HANDLER_LATER(name) nullptr

constexpr SSMoxCommand kCommands[] = {
#define GW_COMMAND(code, name, result, then, text, safe, built) \
  {code, #name, GW_HANDLER_##built(name), SSMoxResult::result, SSMoxThen::then, text, safe != 0},
#include "commands/command_codes.def"
#undef GW_COMMAND
};

#undef GW_HANDLER_BUILT
#undef GW_HANDLER_LATER

constexpr std::array<int16_t, kTableSize> MakeIndex() {
  std::array<int16_t, kTableSize> index{};
  // Row 0 is a real entry, so an unassigned code needs -1 rather than the zero fill.
  for (auto& i : index) i = -1;
  // A code outside the range fails the build, as constant evaluation rejects the bad index; for a
  // repeated code the later row wins.
  for (int i = 0; i < static_cast<int>(sizeof kCommands / sizeof kCommands[0]); ++i)
    index[kCommands[i].code - kFirstCommandCode] = static_cast<int16_t>(i);
  return index;
}

constexpr std::array<int16_t, kTableSize> kIndex = MakeIndex();

// Adding or removing a row in command_codes.def means changing this count too.
static_assert(sizeof kCommands / sizeof kCommands[0] == 298, "298 codes carry a command");

}  // namespace

const SSMoxCommand* ssMoxCommand(int32_t code) {
  if (code < kFirstCommandCode || code > kLastCommandCode) return nullptr;
  const int16_t i = kIndex[static_cast<size_t>(code - kFirstCommandCode)];
  return i < 0 ? nullptr : &kCommands[i];
}

// An unassigned or out-of-range code gives 0, the same as an unsafe one.
int ssMacroIsSafe(int32_t code) {
  const SSMoxCommand* c = ssMoxCommand(code);
  return c != nullptr && c->calcSafe ? 1 : 0;
}

int ssIsSafeMenubarMacro(int32_t code) {
  return code == 1165 || code == 1181 || code == 1211 ? 1 : 0;
}

}  // namespace gridwork
