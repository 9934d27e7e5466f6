// The print job (PrintSS, print_job.h): the print state set up, the print
// stream opened on a new spool file, each view of the request paginated at
// its scale and its pages drawn into the stream, the stream ended and the
// spool handed to the host's print finish.
//
// A job stopped with a message ends the stream and deletes its spool file
// (the sheet's content must not linger in the temporary folder), so
// nothing of it prints; so does a stream that cannot be ended. The spool's
// name goes as soon as the stream has it open: the job reaches it through
// its own descriptor, so a killed process leaves nothing behind. A job holds
// at most kMaxPrintPages pages and kMaxSpoolBytes of stream, so that a small
// document cannot fill the disk. The print state, the scales, the recording
// flag and the drawing handle are put back on every road.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/compiler/ref_text.h"
#include "host/files.h"
#include "host/prefs.h"
#include "host/print.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/messages/messages.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "printing/hdrftr_draw.h"
#include "printing/page_drawing.h"
#include "printing/pagination.h"
#include "printing/print_job.h"
#include "printing/print_units.h"
#include "runtime/error_codes.h"
#include "runtime/font_families.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"

namespace gridwork {
namespace {

constexpr int kPrefSpoolFolder = 5308;
constexpr int kStopped = 1;
constexpr int64_t kMaxSpoolBytes = int64_t{256} << 20;

// The title and detail of a message the job stops with.
int Stop(SSContext* ctx, const char* title, const std::string& detail) {
  ssSetDeferredTexts(ctx, XLT(title), detail.c_str());
  return kStopped;
}

std::string Format(const char* format, const char* text) {
  char buf[1400];
  std::snprintf(buf, sizeof buf, XLT(format), text);
  return buf;
}

std::string Format(const char* format, int value) {
  char buf[400];
  std::snprintf(buf, sizeof buf, XLT(format), value);
  return buf;
}

// Puts back what the job changed, on every road.
class JobState {
 public:
  explicit JobState(SSContext* ctx) : ctx_(ctx), handle_(ctx->print.drawHandle) {}
  ~JobState() {
    SSPrintState& p = ctx_->print;
    if (p.printViewId != 0) ssDelPrintView(ctx_, p.printViewId);
    p.printViewId = 0;
    p.printView = nullptr;
    if (!spool_.empty()) {
      // The stream of a job that did not finish is ended, and its spool file
      // goes with everything the sheet recorded into it.
      if (streamOpen_) SEterm();
      if (!unnamed_) WqDeleteTasklessTempfile(spool_.c_str());
    }
    if (fd_ >= 0) ::close(fd_);
    TmAmSE = 0;
    p.printing = 0;
    p.scaleX = p.scaleY = 100;
    p.drawHandle = handle_;
    FreeAndNullPrintVariables(ctx_);
  }
  JobState(const JobState&) = delete;
  JobState& operator=(const JobState&) = delete;
  void Spool(const std::string& path) {
    spool_ = path;
    fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  void StreamOpen(bool open) { streamOpen_ = open; }
  // Drops the spool's name once the stream writes into it; answers the name the stream and the
  // print finish reach it by from now on (the old one where the system has no descriptor names).
  std::string Unname() {
    if (fd_ < 0) return spool_;
    const std::string byFd = "/proc/self/fd/" + std::to_string(fd_);
    struct stat named {
    }, reached{};
    if (::stat(spool_.c_str(), &named) != 0 || ::stat(byFd.c_str(), &reached) != 0 ||
        named.st_ino != reached.st_ino || named.st_dev != reached.st_dev)
      return spool_;
    WqDeleteTasklessTempfile(spool_.c_str());
    spool_ = byFd;
    unnamed_ = true;
    return spool_;
  }
  // Bytes the stream has written so far.
  int64_t SpoolBytes() const {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  }
  // The spool now belongs to the print finish; a descriptor of the job still holds an unnamed
  // one until the job ends.
  void HandedOver() { spool_.clear(); }

 private:
  SSContext* ctx_;
  void* handle_;
  std::string spool_;
  int fd_ = -1;
  bool unnamed_ = false;
  bool streamOpen_ = false;
};

struct Paper {
  int32_t width, height;
};

Paper PaperOf(const SSPageSetup& s, bool landscape) {
  if (landscape)
    return {s.pageWidth ? s.pageWidth : SSPrintPageHeight,
            s.pageHeight ? s.pageHeight : SSPrintPageWidth};
  return {s.pageWidth ? s.pageWidth : SSPrintPageWidth,
          s.pageHeight ? s.pageHeight : SSPrintPageHeight};
}

// The pages of one view, from the request's first page to its last; false when the job's
// bounds stop it (the message set).
bool PrintPages(SSContext* ctx, SSPrintRequest* r, const Paper& paper, int32_t availW,
                int32_t availH, const char* title, const char* prefix, int32_t* sequence,
                int32_t* printed, const JobState& state) {
  SSPrintState& p = ctx->print;
  const SSDocGlobals* g = ctx->docGlobals;
  const SSPageSetup& setup = g->pageSetup;
  const SSPagination* pages = p.pagination;
  int32_t pageNumber = 0, across = 0, xOff = 0, yOff = 0;
  const SSPageDesc* previous = nullptr;
  for (int32_t i = 0; i < pages->pageCount; ++i) {
    SSPageDesc* page = pages->pages[i];
    if (page->continuesAcross == 1) {
      ++across;
    } else {
      across = 0;
      ++pageNumber;
    }
    ++*sequence;
    if (previous) {
      if (page->continuesAcross == 1) {
        xOff += previous->width - p.cellInset - p.rowHeaderWidth - p.titleColumnsWidth;
      } else {
        xOff = 0;
        yOff += previous->height - p.cellInset - p.columnHeaderHeight - p.titleRowsHeight;
      }
    }
    // The descriptor is scratch for the drawing; the offsets read it whole.
    SSPageDesc desc = *page;
    previous = page;
    if (pageNumber < r->firstPage || across < r->firstAcross) continue;
    if (pageNumber > r->lastPage) return true;
    if (++*printed > kMaxPrintPages) {
      Stop(ctx, "Print failed", Format("The print has more than %d pages", kMaxPrintPages));
      return false;
    }
    if (state.SpoolBytes() > kMaxSpoolBytes) {
      Stop(ctx, "Print failed",
           Format("The print is larger than %d MB", static_cast<int>(kMaxSpoolBytes >> 20)));
      return false;
    }
    se_newpage(static_cast<short>(r->landscape), paper.width, paper.height, setup.leftMargin, 0, 0,
               0, nullptr, nullptr, 0, 0, 0);
    const int32_t count = pages->lastBandIndex + 1;
    DrawHdrsFtrs(ctx, &g->hdrsFtrs, &setup, pageNumber, count, paper.width, paper.height,
                 pageNumber == count ? 1 : 0, across, title, prefix, *sequence);
    int32_t x = (setup.printFlags & pageflag::kDoubleSided) && pageNumber % 2 == 0
                    ? setup.rightMargin
                    : setup.leftMargin;
    int32_t y = setup.topMargin;
    getNewOffsets(ctx, r->centreVertically, r->centreHorizontally, availW, availH, &desc, &x, &y);
    DrawPage(ctx, x, y, &desc, r->printHeaders, xOff, yOff);
    if (pageNumber == r->lastPage && across == r->lastAcross) return true;
  }
  return true;
}

}  // namespace

int PrintSS(SSContext* ctx, SSPrintRequest* r) {
  SSPrintState& p = ctx->print;
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || !r) return ErrnoErrOf(EINVAL);
  JobState state(ctx);
  if (!AllocMemForPrintStruct(ctx)) return ErrnoErrOf(ENOMEM);
  p.printing = 1;
  p.scaleX = p.scaleY = 100;
  p.drawFlags &= ~prtdraw::kMonochrome;
  TmAmSE = 1;
  if (r->deviceKind == 0) r->deviceKind = static_cast<int16_t>(wqPrintDevice());
  p.deviceKind = r->deviceKind;
  SSgetMilPixInfo(ctx, p.deviceKind, 0);
  const SSPageSetup& setup = g->pageSetup;
  const Paper paper = PaperOf(setup, (setup.printFlags & pageflag::kLandscape) != 0);

  const char* folder = GetProfileByCode(kPrefSpoolFolder);
  const std::string dir = folder && *folder ? folder : DezoTempDir;
  // The template as WqCreateTempfile takes it: six '%' for the unique part.
  std::string spool = dir + "/zzp%%%%%%";
  if (!WqCreateTempfile(spool.data())) return ErrnoErr();
  state.Spool(spool);
  std::snprintf(SEhackname, sizeof SEhackname, "%s", "Printer");
  if (const short rc = SEinit(spool.c_str()); rc != 0) return rc;
  TmAmSE = 1;
  state.StreamOpen(true);
  spool = state.Unname();
  std::snprintf(SEhackfilename, sizeof SEhackfilename, "%s", spool.c_str());
  PFSetColordev(r->colourDevice);
  if (ctx->curWin) p.drawHandle = WidgetOfWindow(ctx->curWin->hostWindow);

  int32_t sequence = 0, printed = 0;
  for (int32_t v = 0; v < r->viewCount; ++v) {
    if (v > 0) {
      FreeAndNullPrintVariables(ctx);
      if (!AllocMemForPrintStruct(ctx)) return ErrnoErrOf(ENOMEM);
      ssDelPrintView(ctx, p.printViewId);
      p.printViewId = 0;
    }
    const SSPrintViewName& name = r->views[v];
    if (ssSetViewForPrint(ctx, name.name, name.sheet) == kMsgNoSuchPrintView)
      return Stop(ctx, "Invalid View",
                  Format("Viewname %s does not exist", name.name ? name.name : ""));
    const SSFontRec font{r->fontWord};
    if (InsInitialize(ctx, p.printView, name.sheet, p.deviceKind, &font, 128, 0, r->rangeTitle) !=
        0)
      continue;
    if (!r->printHeaders) p.rowHeaderWidth = p.columnHeaderHeight = 0;
    int32_t availW = paper.width - setup.leftMargin - setup.rightMargin;
    int32_t availH = paper.height - setup.topMargin - setup.bottomMargin;
    const uint32_t flags = setup.printFlags;
    const int percent = static_cast<int>(flags & pageflag::kScaleMask);
    if (flags & pageflag::kFitToPages) {
      ssSetZoomFactorAndSizes(ctx, setup.pagesWide, setup.pagesTall, &availW, &availH);
    } else if ((flags & pageflag::kFixedScale) && percent >= 1 && percent <= 500) {
      p.scaleX = p.scaleY = percent;
      availW = static_cast<int32_t>(availW / (percent / 100.0));
      availH = static_cast<int32_t>(availH / (percent / 100.0));
    }
    if (p.scaleX < 5 || p.scaleY < 5)
      return Stop(ctx, "Print To Fit failed",
                  Format("Scaling factor %d%% too small. Should be greater than 5%%",
                         p.scaleX < 1 ? 1 : p.scaleX));
    const int formatted = FormatSS(ctx, p.pagination, availW, availH);
    if (formatted == kTooManyPages)
      return Stop(ctx, "Print failed", Format("The print has more than %d pages", kMaxPrintPages));
    if (!formatted) return Stop(ctx, "Print formatting failed", XLT("Page size too small"));
    const std::string prefix = getplatestr(ctx, static_cast<int16_t>(name.sheet), false);
    const char* title = p.rangePrinting ? r->rangeTitle : (name.name ? name.name : "");
    if (!PrintPages(ctx, r, paper, availW, availH, title, prefix.c_str(), &sequence, &printed,
                    state))
      return kStopped;
  }
  const short ended = SEterm();
  TmAmSE = 0;
  state.StreamOpen(false);
  if (ended != 0) return ended;
  const char* titleText = nullptr;
  const char* detailText = nullptr;
  state.HandedOver();
  const int32_t result =
      WqPrintFinish2(r->finishTextA, r->finishIntA, r->finishTextB, r->finishIntB,
                     ssDocText(ctx, textbuf::kDocName), r->printerKind, 0, r->landscape,
                     r->finishArray, &titleText, &detailText);
  if (result != 0)
    ssSetDeferredTexts(ctx, titleText ? titleText : "", detailText ? detailText : "");
  return result;
}

}  // namespace gridwork
