// The filter entry wqppt_main and the import state it makes. One call is one
// import: the services are bound, pptInfo is made with the graphics state and
// the conversion records, the input is opened through the driver's
// StgOpenStorage, its streams are read in their order, the document is
// written, and everything the import made is released (the driver unloads the
// library after every run). Results: 0 written, 1 when the input is no
// presentation (not a compound file, no document stream, no Document
// container), 25604 when the output cannot be written, 25609 when the
// document needs more than the model's budget (nothing is written), the code
// of an ending routine that stopped the conversion, also 25619 when a hook
// slot was left empty (filter_runtime.h, filter/wiring.h). The
// byte forms of the paths are their UTF-8 form, as in the driver.
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "charts/chart_handlers.h"
#include "compdoc/utf16_text.h"
#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/template_placeholders.h"
#include "filter/wiring.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/ole_exports.h"
#include "records/picture_records.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/reading_order.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"

namespace slideconv {

namespace {

constexpr int kNotAPresentation = 1;
constexpr int kOutOfMemory = 25609;

std::u16string CopyPath(pptInfo* info, const compdoc::WCHAR16* path) {
  std::u16string copy(static_cast<std::size_t>(info->wcslen(path)), u'\0');
  info->wcscpy(copy.data(), path);  // the string's own terminator takes the zero unit
  return copy;
}

std::string Bytes(const std::u16string& path) { return compdoc::Utf16ToUtf8(path).value_or(""); }

void ReleaseRecord(GEstate* ge, CvtFileRec* rec) {
  if (rec == nullptr) return;
  mlCleanupCvt(ge, rec);
  std::free(rec);
}

template <class T>
void DeleteItems(list& items) {
  for (int i = 0; i < items.number_of_elements(); ++i) delete static_cast<T*>(items.element(i));
  items.clear();
}

int RunImport(pptInfo* info, const compdoc::WCHAR16* input, const compdoc::WCHAR16* output) {
  modelBudgetReset();
  info->inPath = CopyPath(info, input);
  info->outPath = CopyPath(info, output);
  info->inputBytes = Bytes(info->inPath);
  compdoc::IStorage* storage = nullptr;
  const compdoc::HRESULT hr = info->StgOpenStorage(
      info->inPath.c_str(), nullptr, compdoc::STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage);
  if (hr != compdoc::S_OK) {
    info->OleReportStgError(hr, info->inputBytes.c_str(), nullptr);
    return kNotAPresentation;
  }
  info->storage = storage;
  struct stat st {};
  if (!info->inputBytes.empty() && ::stat(info->inputBytes.c_str(), &st) == 0)
    info->fileSize = static_cast<int>(std::min<off_t>(st.st_size, INT_MAX));
  int result = pptReadPresentation(info);
  // A presentation past the model's budget is not written in part: the import fails as out of
  // memory, and so does a write that could not hold all of it.
  if (result == 0 && modelBudgetExceeded()) result = kOutOfMemory;
  info->OleReportStatus(info->fileSize, 1000, "Done");
  if (result == 0) {
    std::string path = Bytes(info->outPath);
    result = pptgrWrite(info->ge, info->out, path.c_str(), &info->outputBytes);
  }
  if (result == kOutOfMemory)
    info->OleReportError(kOutOfMemory, "Out of memory: the presentation is too large to import");
  return result;
}

}  // namespace

pptInfo* InitPPT(const ofShlibFuncInfo* services) {
  auto* info = new pptInfo();
  ppt = info;
  LoadOleExportFuncs(services);
  info->OleReportError = OFEXPORT_OleReportError;
  info->OleReportStatus = OFEXPORT_OleReportStatus;
  info->StgOpenStorage = OFEXPORT_StgOpenStorage;
  info->sbstowcs = OFEXPORT_sbstowcs;
  info->wcstosbs = OFEXPORT_wcstosbs;
  info->wcslen = OFEXPORT_wcslen;
  info->wcscpy = OFEXPORT_wcscpy;
  info->OleGetUnknownFont = OFEXPORT_OleGetUnknownFont;
  info->OleGetUnknownLink = OFEXPORT_OleGetUnknownLink;
  info->OleGetUnknownObject = OFEXPORT_OleGetUnknownObject;
  info->OleGetSystemDir = OFEXPORT_OleGetSystemDir;
  info->OleGetDisplayName = OFEXPORT_OleGetDisplayName;
  info->OleGetWqLang = OFEXPORT_OleGetWqLang;
  info->OleGetNumSlides = OFEXPORT_OleGetNumSlides;
  info->OleGetFSBehavior = OFEXPORT_OleGetFSBehavior;
  info->OleReportStgError = OFEXPORT_OleReportStgError;
  info->MultiByteToWideChar = OFEXPORT_MultiByteToWideChar;
  info->ge = pptResetGEstate();
  info->doc = pptmlInit(info->ge);
  info->OleGetSystemDir(&info->systemDir);
  info->OleGetDisplayName(&info->displayName);
  pptSetDefaultsOnCVT(info->ge, info->doc, info->systemDir, info->displayName);
  info->out = pptmlInit(info->ge);
  pptcvtCreateTemplate(info->ge, info->doc);
  info->docRead = 0;
  return info;
}

void pptReleaseImport(pptInfo* info) {
  if (info == nullptr) return;
  for (compdoc::IStream* s : {info->hdrStream, info->picStream, info->docStream})
    if (s != nullptr) s->Release();
  info->stream = info->hdrStream = info->picStream = info->docStream = nullptr;
  if (info->storage != nullptr) info->storage->Release();
  info->storage = nullptr;
  if (info->corePictures)
    DeleteItems<pptCorePict>(info->pictures);
  else
    DeleteItems<pptAtom>(info->pictures);
  DeleteItems<pptOleObj>(info->oleObjects);
  DeleteItems<pptAtom>(info->persistBlocks);
  DeleteItems<pptAtom>(info->objStorages);
  DeleteItems<pptContainer>(info->slideLists);
  info->slideIds.clear();
  std::free(info->optBuffer);
  pptFreeChartState(info);
  // The font access closes on every road, also when the input never opened.
  if (info->ge != nullptr && info->doc != nullptr) pptCleanup(info->ge, info->doc);
  if (info->ge != nullptr) {
    if (info->doc != nullptr) pptFreeConvState(info->ge, info->doc);
    ReleaseRecord(info->ge, info->doc);
    ReleaseRecord(info->ge, info->out);
    clearGE(info->ge);
    std::free(info->ge);
  }
  // The import started this library's copy of the font runtime (with or without a display):
  // it ends with the import, before the library may be unloaded with the cache unreachable.
  FreeFontCache();
  std::free(info->systemDir);
  std::free(info->displayName);
  if (DezoMorvexDir == info->systemDir) DezoMorvexDir = nullptr;
  if (ppt == info) ppt = nullptr;
  delete info;
}

}  // namespace slideconv

extern "C" __attribute__((visibility("default"))) int wqppt_main(const compdoc::WCHAR16* input,
                                                                 const compdoc::WCHAR16* output,
                                                                 ofShlibFuncInfo* services) {
  using namespace slideconv;
  if (input == nullptr || output == nullptr || services == nullptr) return kNotAPresentation;
  // A hook the wiring left empty would silently read or draw nothing: no import starts without it.
  if (const char* slot = UnwiredHook()) {
    std::fprintf(stderr, "slideconv: the hook %s is not installed\n", slot);
    return kFilterAborted;
  }
  int result = kNotAPresentation;
  try {
    result = RunImport(InitPPT(services), input, output);
  } catch (const FilterAbort& e) {
    // A routine the filter must never reach ended the conversion (reported
    // where it was called).
    result = e.code();
  } catch (const std::exception& e) {
    // Only the allocator throws here; the import ends as a failure, with the reason logged.
    const std::string line = std::string("Import stopped: ") + e.what();
    if (OFEXPORT_OleLogString != nullptr) OFEXPORT_OleLogString(line.c_str());
    result = kNotAPresentation;
  }
  pptReleaseImport(ppt);
  return result;
}
