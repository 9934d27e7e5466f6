// The container dispatch: processStartContainer and processEndContainer call
// the handlers of record_types.def by the container's type and make the
// progress reports at container boundaries. Around the handlers:
//   Document start   97: its data counted; "Processing Document Information ..."
//   MainMaster start after the handler, its data counted, "Processing Main Master..."
//   Handout start    after the handler, its data counted, "Processing Handout ..."
//   List (instance 11) start / end   processState 1, then -1 (the 95 master list)
//   Slide end        before the handler, its data counted; "Reading Slide %d ...",
//                    or in 97 documents "Processing Title Master..." for a page
//                    that is not a slide (95 documents then report nothing)
//   Notes end        97: its data counted; the handler; "Reading Notes %d ..." or
//                    "Reading Notes..."
//   MainMaster end   after the handler, the slide lists kept from the Document
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "convert/container_handlers.h"
#include "convert/pages.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_record.h"
#include "records/progress.h"

namespace slideconv {
namespace {

constexpr int kDocument = 1000, kSlide = 1006, kNotes = 1008, kMainMaster = 1016, kList = 2000,
              kHandout = 4041;
constexpr int kMasterListInstance = 11;

std::string Numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// The slide lists put aside while the Document was walked, converted in the
// order kept; the list is emptied first, so lists met on the way wait again.
void ConvertKeptSlideLists(pptInfo* info) {
  std::vector<std::unique_ptr<pptContainer>> kept;
  kept.reserve(static_cast<std::size_t>(info->slideLists.number_of_elements()));
  for (int i = 0; i < info->slideLists.number_of_elements(); ++i)
    kept.emplace_back(static_cast<pptContainer*>(info->slideLists.element(i)));
  info->slideLists.clear();
  for (const auto& c : kept) {
    c->processStartContainer();
    c->processContainer();
    c->processEndContainer();
  }
}

}  // namespace

void pptContainer::processStartContainer() {
  GEstate* ge = ppt->ge;
  CvtFileRec* doc = ppt->doc;
  const bool is97 = ppt->version != kVersion95;
  const auto length = static_cast<std::uint32_t>(dataLength);
  if (type == kList && instance == kMasterListInstance) setState(1);
  switch (type) {
#define PPT_CALL_START_PLAIN(name)   \
  ppt_trace(type, "pptStart" #name); \
  pptStart##name(ge, doc);
#define PPT_CALL_START_INSTANCE(name) \
  ppt_trace(type, "pptStart" #name);  \
  pptStart##name(ge, doc, instance);
#define PPT_CONTAINER(t, name, start, end) \
  case t:                                  \
    PPT_CALL_START_##start(name) break;
#include "records/record_types.def"
#undef PPT_CALL_START_PLAIN
#undef PPT_CALL_START_INSTANCE
    default:
      break;
  }
  if (type == kDocument)
    ppt_report_progress(is97 ? length : 0, "Processing Document Information ...");
  if (type == kMainMaster) ppt_report_progress(length, "Processing Main Master...");
  if (type == kHandout) ppt_report_progress(length, "Processing Handout ...");
}

void pptContainer::processEndContainer() {
  GEstate* ge = ppt->ge;
  CvtFileRec* doc = ppt->doc;
  const bool is97 = ppt->version != kVersion95;
  const auto length = static_cast<std::uint32_t>(dataLength);
  std::string notesText;
  if (type == kSlide) {
    ppt->bytesDone += length;
    int number = 0;
    if (ppt_get_slide_index(ge, doc, &number) != 0)
      ppt_report_progress(0, Numbered("Reading Slide %d ...", number).c_str());
    else if (is97)
      ppt_report_progress(0, "Processing Title Master...");
  } else if (type == kNotes) {
    if (is97) ppt->bytesDone += length;
    int number = 0;
    notesText = ppt_get_notes_index(ge, doc, &number) != 0
                    ? Numbered("Reading Notes %d ...", number)
                    : std::string("Reading Notes...");
  } else if (type == kList && instance == kMasterListInstance && getState() == 1) {
    setState(-1);
  }
  switch (type) {
#define PPT_CALL_END_PLAIN(name)   \
  ppt_trace(type, "pptEnd" #name); \
  pptEnd##name(ge, doc);
#define PPT_CALL_END_TYPE(name)    \
  ppt_trace(type, "pptEnd" #name); \
  pptEnd##name(ge, doc, type);
#define PPT_CONTAINER(t, name, start, end) \
  case t:                                  \
    PPT_CALL_END_##end(name) break;
#include "records/record_types.def"
#undef PPT_CALL_END_PLAIN
#undef PPT_CALL_END_TYPE
    default:
      break;
  }
  if (type == kNotes) ppt_report_progress(0, notesText.c_str());
  if (type == kMainMaster) ConvertKeptSlideLists(ppt);
}

}  // namespace slideconv
