// WqGetCallInfo: the function table of the add-in, built afresh from the
// function list on each call. Every record but the last is filled through the
// spreadsheet's addEntryToFuncTable; the last stays zero and ends the table.
#include "addin/kd5_addin.h"
#include "host/memory.h"

namespace {

constexpr char kCategory[] = "Morvex KD5";
constexpr int32_t kFlags = 1;

using Entry = void (*)();

template <typename F>
Entry AsEntry(F* function) {
  return reinterpret_cast<Entry>(function);
}

}  // namespace

extern "C" {

SSAddinFuncEntry* KD5FuncTable = nullptr;

SSAddinFuncEntry* WqGetCallInfo(void) {
  KD5FuncTable =
      static_cast<SSAddinFuncEntry*>(TrueCalloc(KD5_TABLE_RECORDS, sizeof(SSAddinFuncEntry)));
  if (!KD5FuncTable) return nullptr;
  int32_t index = 0;
#define KD5_FUNCTION(function, macro, prototype)                                              \
  addEntryToFuncTable(&KD5FuncTable, index++, kCategory, AsEntry(&function), "KD_" #function, \
                      "KD_" #function, prototype, kFlags);
#include "addin/kd5_functions.def"
#undef KD5_FUNCTION
  // A null name writes nothing: the end record stays zero.
  addEntryToFuncTable(&KD5FuncTable, index, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  return KD5FuncTable;
}

}  // extern "C"
