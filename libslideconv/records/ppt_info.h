// pptInfo: the state of one presentation import, made by InitPPT and reached
// through the global `ppt` by every part of the reader and the conversion; one
// import runs at a time. It owns what it points to (the graphics state, both
// conversion records, the Current User record, the stream handles, the kept
// records and the driver's texts) and releases all of it when the import
// ends (pptReleaseImport), since the library is unloaded after every run. The
// lists hold their items as the reading order describes: `pictures`,
// `persistBlocks` and `objStorages` atoms, `slideLists` containers, `slideIds`
// persist ids stored in the item pointer; `oleObjects` pptOleObj records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "compdoc/filter_services.h"
#include "records/ppt_list.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEchart;
struct pptChartWindow;
struct pptChartFormat;
struct pptChartGroupInfo;

// The decoded Current User atom.
struct pptCurrentUser {
  std::uint32_t size;
  std::int32_t headerToken;
  std::uint32_t offsetToCurrentEdit;
  std::uint16_t userNameLength;
  std::uint16_t docFileVersion;
  std::uint8_t majorVersion;
  std::uint8_t minorVersion;
};

inline constexpr int kVersion97 = 97;
inline constexpr int kVersion95 = 7;

struct pptInfo {
  GEstate* ge = nullptr;
  CvtFileRec* doc = nullptr;
  CvtFileRec* out = nullptr;
  std::u16string inPath;  // kept whole, however long
  std::u16string outPath;
  std::unique_ptr<pptCurrentUser> currentUser;
  compdoc::IStorage* storage = nullptr;
  compdoc::IStream* stream = nullptr;  // the current stream: one of the three below
  compdoc::IStream* picStream = nullptr;
  compdoc::IStream* docStream = nullptr;
  compdoc::IStream* hdrStream = nullptr;
  list pictures;
  int pictureCount = 0;
  std::unique_ptr<int[]> pictureIds;
  int pictureIdCount = 0;     // entries of pictureIds: the Pictures stream's records
  bool corePictures = false;  // `pictures` holds 95 pictures (pptCorePict), not stream atoms
  list persistBlocks;
  list slideIds;
  list slideLists;
  list objStorages;
  list oleObjects;
  int processState = 0;
  int slideCursor = 0;
  int docPersistId = -1;
  int prevAtomType = 0;
  int prevContainerType = 0;
  int docRead = 0;
  int masterListRead = 0;
  int schemeRead = 0;
  int chartOpen = 0;
  pptChartWindow* chartWindow = nullptr;  // owned (new)
  void* optBuffer = nullptr;
  int optLength = 0;
  int version = kVersion97;
  GEchart* curChart = nullptr;                  // the chart being built, the model's
  pptChartFormat* chartFormat = nullptr;        // owned (new)
  pptChartGroupInfo* chartGroupInfo = nullptr;  // owned (the model's allocator)
  char* chartName = nullptr;                    // owned (new[])
  int chartLastType = 0;                        // the type of the chart record dispatched last
  int oleObjectCount = 0;
  std::uint32_t bytesDone = 0;  // counted as unsigned: damaged lengths must not overflow it
  int fileSize = 0;
  std::uint64_t streamSize = 0;

  // The driver's services used through the import state, in the table's order.
  compdoc::OleReportErrorFn OleReportError = nullptr;
  compdoc::OleReportStatusFn OleReportStatus = nullptr;
  compdoc::StgOpenStorageFn StgOpenStorage = nullptr;
  compdoc::sbstowcsFn sbstowcs = nullptr;
  compdoc::wcstosbsFn wcstosbs = nullptr;
  compdoc::wcslenFn wcslen = nullptr;
  compdoc::wcscpyFn wcscpy = nullptr;
  compdoc::OleGetUnknownFontFn OleGetUnknownFont = nullptr;
  compdoc::OleGetUnknownLinkFn OleGetUnknownLink = nullptr;
  compdoc::OleGetUnknownObjectFn OleGetUnknownObject = nullptr;
  compdoc::OleGetTextFn OleGetSystemDir = nullptr;
  compdoc::OleGetTextFn OleGetDisplayName = nullptr;
  compdoc::OleGetIntFn OleGetWqLang = nullptr;
  compdoc::OleGetIntFn OleGetNumSlides = nullptr;
  compdoc::OleGetIntFn OleGetFSBehavior = nullptr;
  compdoc::OleReportStgErrorFn OleReportStgError = nullptr;
  compdoc::MultiByteToWideCharFn MultiByteToWideChar = nullptr;

  // Owned by the import: the driver's texts the conversion record points to,
  // both paths in bytes (their UTF-8 form), and how deep the container walk is.
  char* systemDir = nullptr;
  char* displayName = nullptr;
  std::string inputBytes;
  std::string outputBytes;
  int containerDepth = 0;
};

extern pptInfo* ppt;

// A new import state for the driver's services, also stored in `ppt`.
pptInfo* InitPPT(const ofShlibFuncInfo* services);

// Frees everything the import made and clears `ppt`.
void pptReleaseImport(pptInfo* info);

}  // namespace slideconv
