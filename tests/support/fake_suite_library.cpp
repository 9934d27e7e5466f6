// A suite library for the host's loader and add-in installer tests: an
// export-table entry that counts its calls, and an add-in table of three
// records (one with an alias, one without, one without a function) that can
// be switched to a null table.
#include "gridwork/addin_registry.h"
#include "host/macro_values.h"
#include "host/shlib.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

MoxData Echo(MoxData args) { return WqCopyData(args); }
MoxData CountArgs(MoxData args) { return WqMakeIntData(WqArraySize(args)); }
void FakeEntry() {}

char kCategory[] = "Test Cat";
char kEcho[] = "ECHO:ECHO_ALIAS";
char kEchoProto[] = "ECHO(x)";
char kCount[] = "COUNTARGS";
char kCountProto[] = "COUNTARGS()";
char kBroken[] = "BROKEN:BROKEN";

SSAddinFuncEntry g_table[] = {
    {kCategory, reinterpret_cast<void (*)()>(&Echo), kEcho, kEchoProto, 1},
    {kCategory, reinterpret_cast<void (*)()>(&CountArgs), kCount, kCountProto, 0},
    {kCategory, nullptr, kBroken, kEchoProto, 1},
    {nullptr, nullptr, nullptr, nullptr, 0},
};

WqShlibFunc g_exports[] = {{"FakeEntry", reinterpret_cast<void*>(&FakeEntry)}, {nullptr, nullptr}};

}  // namespace

extern "C" {
__attribute__((visibility("default"))) int fake_table_calls = 0;
__attribute__((visibility("default"))) int fake_null_table = 0;
}

FAKE_EXPORT WqShlibFunc* FakeGetExportTable(void) {
  ++fake_table_calls;
  return g_exports;
}

FAKE_EXPORT WqShlibFunc* FakeNullTable(void) { return nullptr; }

FAKE_EXPORT SSAddinFuncEntry* WqGetCallInfo(void) { return fake_null_table ? nullptr : g_table; }
