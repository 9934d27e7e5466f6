// The document frame of the graphics text writer: grWrite with its section order, the header
// with the property lines, the pages and the ender. See gr_text.h and text_writer.h.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "runtime/file_header.h"
#include "textformat/file_output.h"
#include "textformat/gr_text.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr std::int32_t kGraphicsType = static_cast<std::int32_t>(wqrt::DocType::kGraphics);
constexpr std::int32_t kMinReaderVersion = 420;

bool oldForm(const CvtFileRec* rec) { return (rec->flags & kCvtOldRevision) != 0; }

}  // namespace

void mlOutHeader(GEstate* ge, CvtFileRec* rec) {
  if (oldForm(rec)) {
    cprintf(ge, rec, "VERSION 1.1 WIMBEL GRAPHICS EDITOR\n\n");
    return;
  }
  AGetDefaultFileInfo(&rec->header_info);
  rec->header_info.docType = kGraphicsType;
  rec->header_info.minVersion = kMinReaderVersion;
  char line[wqrt::kHeaderLineSize];
  AFileHeaderFromInfo(&rec->header_info, line);
  cprintf(ge, rec, "%s\n", line);
  for (int i = 0; ge->properties && i < ge->property_count; ++i) {
    const GEproperty& p = ge->properties[i];
    if (!p.name) continue;
    cprintf(ge, rec, "** ");
    outString8(ge, rec, p.name);
    cputc(ge, rec, ' ');
    outLineText(ge, rec, p.value);
    cputc(ge, rec, '\n');
  }
  mlOutHooks(ge, rec);
  mlOutLinks(ge, rec);
  mlOutEmbed(ge, rec);
  cputc(ge, rec, '\n');
}

void mlOutPages(GEstate* ge, CvtFileRec* rec) {
  for (int i = 0; ge->pages && i < ge->page_count; ++i) {
    GEpage* page = &ge->pages[i];
    mlOutPageHdrFtrInfo(ge, rec, page);
    mlOutSlideInfo(ge, rec, page);
    mlOutLayers(ge, rec, page);
    mlOutAudioInfo(ge, rec, page);
    mlOutPict(ge, rec, page);
    if (page->notes) mlOutNotes(ge, rec, page);
    cputc(ge, rec, '\n');
  }
}

void mlOutEnder(GEstate* ge, CvtFileRec* rec) {
  if (oldForm(rec)) return;
  AGetDefaultFileInfo(&rec->header_info);
  rec->header_info.docType = kGraphicsType;
  char line[wqrt::kHeaderLineSize];
  AFileEnderFromInfo(&rec->header_info, line);
  cprintf(ge, rec, "%s\n", line);
}

int grWrite(GEstate* ge, CvtFileRec* rec, char** out, std::int32_t* outLength) {
  // A section left out for want of memory fails the whole text: no part of a document is
  // written as if it were all of it.
  const BudgetWatch watch;
  GrFileOutput file;
  if (out) {
    if (cvtInitOutputStream(ge, rec, 1) != 0) return kGrOutOfMemory;
  } else if (const int failed = file.open(ge, rec)) {
    return failed;
  }
  grInitTokens();
  mlDumpTxtObjs();
  mlOutHeader(ge, rec);
  mlOutColormap(ge, rec);
  mlOutFaces(ge, rec);
  mlOutCallbacks(ge, rec);
  mlOutNamedFills(ge, rec);
  mlOutNamedGrads(ge, rec);
  mlOutStyles(ge, rec);
  mlOutHdrsFtrs(ge, rec);
  mlOutSessionInfo(ge, rec);
  mlOutTemplateInfo(ge, rec);
  mlOutChart(ge, rec);
  mlOutPalet(ge, rec);
  mlOutPages(ge, rec);
  mlOutEnder(ge, rec);
  if (watch.refused()) {
    if (out) {  // the memory text is dropped; an unfinished file goes with its output
      gfree(ge, rec->mem_out_start);
      rec->mem_out_start = rec->mem_out_pos = rec->mem_out_end = nullptr;
      rec->flags &= ~kCvtOutputToMemory;
    }
    return kGrOutOfMemory;
  }
  if (!out) return file.finish(ge, rec);
  // The buffer is the caller's from here on.
  *out = rec->mem_out_start;
  if (outLength) *outLength = static_cast<std::int32_t>(rec->mem_out_pos - rec->mem_out_start);
  rec->mem_out_start = rec->mem_out_pos = rec->mem_out_end = nullptr;
  rec->flags &= ~kCvtOutputToMemory;
  return 0;
}

}  // namespace slideconv
