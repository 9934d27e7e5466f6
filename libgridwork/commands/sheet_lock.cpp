// The sheet lock of the macro layer (1313): a sheet locked against changes,
// with an optional password of at most 10 characters kept in the sheet
// record (and in the native file, which the format requires). The password
// is compared and stored here only: it never reaches a result, an error, a
// note or a trace; a get tells only whether one is set.
#include <algorithm>
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "formula/compiler/ref_parse.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/messages/macro_errors.h"
#include "model/plate_record.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

constexpr size_t kPasswordMax = 10;

[[noreturn]] void LockFailure(SSContext* ctx, const char* what, const char* text = nullptr) {
  SSMoxAbort(ctx, 1, XLT(what), text);
}

int SheetOf(SSContext* ctx, MoxData sheet) {
  if (WqIsString(sheet)) {
    const std::string text = WqStrPtrFromDataPtr(sheet);
    int length = 0;
    int16_t number = 0;
    if (IsPlatePrefix(ctx, text.c_str(), &length, &number) == 0)
      LockFailure(ctx, "Invalid Sheet:", text.c_str());
    return number;
  }
  const int32_t number = WqIntFromDataPtr(sheet);
  if (number < 0 || number >= ctx->docGlobals->sheetCount) LockFailure(ctx, "Invalid Sheet");
  return number;
}

std::string StoredPassword(const SSPlateRec& plate) {
  return std::string(reinterpret_cast<const char*>(plate.lock),
                     strnlen(reinterpret_cast<const char*>(plate.lock), kPasswordMax));
}

void StorePassword(SSPlateRec& plate, const std::string& password) {
  std::memset(plate.lock, 0, sizeof plate.lock);
  std::memcpy(plate.lock, password.data(), std::min(password.size(), kPasswordMax));
}

}  // namespace

// 1313: set 0 gets [locked, password set]; non-zero sets from info
// [lock flag, password] and answers null.
MoxData SSMoxSheetLock(SSContext* ctx, MoxData set, MoxData sheet, MoxData info) {
  SSPlateRec& plate = ctx->docGlobals->sheets[SheetOf(ctx, sheet)];
  const bool locked = (plate.flags & kPlateLocked) != 0;
  if (WqIntFromDataPtr(set) == 0) {
    MoxData out = WqMakeArray(2);
    out = WqAddIntToArray(out, 0, locked ? 1 : 0);
    return WqAddIntToArray(out, 1, plate.lock[0] != 0 ? 1 : 0);
  }
  if (!WqIsArray(info)) LockFailure(ctx, "Invalid Sheet Information");
  const int32_t flag = WqIntFromArray(info, 0);
  std::string password;
  if (WqIsString(WqArrayElement(info, 1)))
    password.assign(WqStrPtrFromArray(info, 1), 0, kPasswordMax);
  password.resize(strnlen(password.c_str(), kPasswordMax));
  if (locked && plate.lock[0] != 0 && password != StoredPassword(plate))
    LockFailure(ctx, "Password Authentication Failed");
  if (flag != 0) {
    plate.flags |= kPlateLocked;
    StorePassword(plate, password);
  } else {
    plate.flags &= ~kPlateLocked;
    StorePassword(plate, std::string());
  }
  SSJVSmallHammer(ctx);
  return 0;
}

namespace cmdentry {
MoxData SSMoxSheetLock(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxSheetLock(ctx, args[1], args[2], args[3]);
}
}  // namespace cmdentry

}  // namespace gridwork
