// The sibling stubs and their binder. A library that loads but lacks one of
// its import table's functions leaves that pointer at the stub; the stub
// then returns 0 rather than calling itself.
#include "siblings/sibling_stubs.h"

#include <cstddef>

#define NO_FUNC(pos, result, name, params, args)

namespace gridwork {

#define GE_FUNC(pos, result, name, params, args) name##_fn GEEXPORT_##name = &name;
#define WP_FUNC(pos, result, name, params, args) name##_fn WPEXPORT_##name = &name;
#include "siblings/sibling_funcs.def"
#undef GE_FUNC
#undef WP_FUNC

void* GEExpFuncPtrTbl = nullptr;
void* WPExpFuncPtrTbl = nullptr;

#define GE_FUNC(pos, result, name, params, args) {#name, nullptr},
#define WP_FUNC NO_FUNC
WqShlibFunc GEImportTable[] = {
#include "siblings/sibling_funcs.def"
    {nullptr, nullptr}};
#undef GE_FUNC
#undef WP_FUNC

#define GE_FUNC NO_FUNC
#define WP_FUNC(pos, result, name, params, args) {#name, nullptr},
WqShlibFunc WPImportTable[] = {
#include "siblings/sibling_funcs.def"
    {nullptr, nullptr}};
#undef GE_FUNC
#undef WP_FUNC

namespace {

// Every pointer takes the bound address of its table entry; an entry the
// binder left empty keeps the pointer where it is.
#define SNAP(lib, pos, name)      \
  if (lib##ImportTable[pos].func) \
    lib##EXPORT_##name = reinterpret_cast<name##_fn>(lib##ImportTable[pos].func);

void SnapGE() {
#define GE_FUNC(pos, result, name, params, args) SNAP(GE, pos, name)
#define WP_FUNC NO_FUNC
#include "siblings/sibling_funcs.def"
#undef GE_FUNC
#undef WP_FUNC
}

void SnapWP() {
#define GE_FUNC NO_FUNC
#define WP_FUNC(pos, result, name, params, args) SNAP(WP, pos, name)
#include "siblings/sibling_funcs.def"
#undef GE_FUNC
#undef WP_FUNC
}

int LoadAndSnap(int32_t library, void*& handle, const WqShlibFunc* table, size_t rows, int index,
                void (*snap)()) {
  const char* name = index >= 0 && static_cast<size_t>(index) < rows ? table[index].name : "";
  handle = WqLoadShlib(library, name);
  if (!handle) return 0;
  WqBindShlibImportFuncs(const_cast<WqShlibFunc*>(table), handle);
  snap();
  WqMoxInstallForShlib(library);
  return 1;
}

constexpr size_t kGERows = sizeof GEImportTable / sizeof GEImportTable[0] - 1;
constexpr size_t kWPRows = sizeof WPImportTable / sizeof WPImportTable[0] - 1;

}  // namespace

void InitShlibImportFuncPtrs_GE() {
  if (GEExpFuncPtrTbl) return;
#define GE_FUNC(pos, result, name, params, args) GEEXPORT_##name = &name;
#define WP_FUNC NO_FUNC
#include "siblings/sibling_funcs.def"
#undef GE_FUNC
#undef WP_FUNC
}

void InitShlibImportFuncPtrs_WP() {
  if (WPExpFuncPtrTbl) return;
#define GE_FUNC NO_FUNC
#define WP_FUNC(pos, result, name, params, args) WPEXPORT_##name = &name;
#include "siblings/sibling_funcs.def"
#undef GE_FUNC
#undef WP_FUNC
}

void InitShlibImportFuncPtrs() {
  InitShlibImportFuncPtrs_GE();
  InitShlibImportFuncPtrs_WP();
}

int SHLoadAndSnap_GE(int index) {
  return LoadAndSnap(WQ_SHLIB_CHART, GEExpFuncPtrTbl, GEImportTable, kGERows, index, SnapGE);
}

int SHLoadAndSnap_WP(int index) {
  return LoadAndSnap(WQ_SHLIB_WORDS, WPExpFuncPtrTbl, WPImportTable, kWPRows, index, SnapWP);
}

template <typename T>
T Zero() {
  return T{};
}
template <>
void Zero<void>() {}

// The stubs: load on first use, then call through the pointer unless it
// still points here (the library lacks the function).
#define STUB(lib, pos, result, name, params, args)                               \
  result name params {                                                           \
    if (!lib##ExpFuncPtrTbl && !SHLoadAndSnap_##lib(pos)) return Zero<result>(); \
    if (lib##EXPORT_##name == &name) return Zero<result>();                      \
    return lib##EXPORT_##name args;                                              \
  }
#define GE_FUNC(pos, result, name, params, args) STUB(GE, pos, result, name, params, args)
#define WP_FUNC(pos, result, name, params, args) STUB(WP, pos, result, name, params, args)
#include "siblings/sibling_funcs.def"
#undef GE_FUNC
#undef WP_FUNC

}  // namespace gridwork
