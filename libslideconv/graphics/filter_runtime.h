// The filter library's own versions of the host services that the graphics
// engine and the text runtime are written against: the engine allocator
// (gloc, regloc, gfree), process and task blocks, environment lookup, the
// message translator, widget drawables and the preference lookup; and the
// routines that end a filter run (placeholders of graphics-engine operations
// the filter does not provide, an abort, an assertion, handlers of fatal
// signals), which end the conversion in progress with an error, never the
// process that runs the filter (filter_aborts.cpp).
//
// All blocks are plain heap blocks, so blocks from any of these allocators may
// be freed by any of them; the state, task and handle arguments are accepted
// and ignored. They have C linkage so that the runtime services linked into
// this library bind to them by their host names.
//
// Together they keep one budget: at most kModelBudget bytes live in their
// blocks at once. A large block (64 KiB and more) past it fails as a refused
// one does (smaller ones are counted but always granted), and the
// refusal is remembered until the next modelBudgetReset, so that an import or
// read that met it answers out of memory as a whole instead of writing what
// was left: each picture is capped by its own size, but a document of many
// pictures, fills or points is held to this total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// The result of a conversion that one of the ending routines stopped.
inline constexpr int kFilterAborted = 25619;

// Thrown by the ending routines; the filter entry catches it and answers its
// code (kFilterAborted, or a handler's status).
class FilterAbort : public std::runtime_error {
 public:
  FilterAbort(int code, const std::string& what);
  int code() const { return code_; }

 private:
  int code_;
};

inline constexpr std::int64_t kModelBudget = std::int64_t{1} << 30;

// Forgets an earlier refusal and the work counted; an import or a read calls it as it starts.
void modelBudgetReset();

// Beside the bytes, the work a piece of conversion or rendering makes is counted: the points of
// the outlines it makes and the pixels it decodes, fills or scales, whether or not they are freed
// again, so that a small input cannot buy minutes of work by making and dropping large things
// one after another. A unit is about a nanosecond of work; past kWorkBudget units (about a
// second) the work is refused as a large block is.
inline constexpr std::int64_t kWorkBudget = std::int64_t{1} << 30;
// What one item costs: a point of an outline made or rasterised, a pixel decoded, a pixel of a
// deep pattern reduced to a colour map.
inline constexpr std::int64_t kWorkPerPoint = 64;
inline constexpr std::int64_t kWorkPerPixel = 1;
inline constexpr std::int64_t kWorkPerReducedPixel = 8;
// Counts the units before the work is done; false, and the refusal remembered, when they would
// take the total past the budget (a refused count is not kept, so one huge shape does not use up
// what smaller ones may still do).
bool modelWorkTake(std::int64_t units);
// Starts counting work afresh (a render calls it as it starts).
void modelWorkReset();
// Sets the work budget (for tests); answers the one it replaces.
std::int64_t modelWorkLimit(std::int64_t units);
// Whether an allocation was refused for the budget since the last reset.
bool modelBudgetExceeded();
// Sets the budget (for tests); answers the one it replaces.
std::int64_t modelBudgetLimit(std::int64_t bytes);

// Watches one piece of work for refusals: those remembered before it are set aside while it
// runs and remembered again after it, so that refused() tells of this work alone.
class BudgetWatch {
 public:
  BudgetWatch();
  ~BudgetWatch();
  BudgetWatch(const BudgetWatch&) = delete;
  BudgetWatch& operator=(const BudgetWatch&) = delete;
  bool refused() const { return modelBudgetExceeded(); }

 private:
  bool before_;
};

// Takes a share of the budget for memory these allocators do not see (or gives one back, for a
// negative count); false, and the refusal remembered, when a share of 64 KiB or more does not
// fit.
bool modelBudgetShare(std::int64_t bytes);

// A share of the budget held while a block from outside these allocators lives (a decoder's or
// the rasteriser's work buffer), so that such buffers count too; ok() is false, and the refusal
// remembered, when it does not fit. The share goes back with the hold.
class BudgetHold {
 public:
  explicit BudgetHold(std::int64_t bytes);
  ~BudgetHold();
  BudgetHold(const BudgetHold&) = delete;
  BudgetHold& operator=(const BudgetHold&) = delete;
  bool ok() const { return held_ >= 0; }

 private:
  std::int64_t held_;
};

// An X drawable id. In this library the widget that callers pass around is
// itself the drawable.
using FilterWidget = unsigned long;
using FilterDrawable = unsigned long;

extern "C" {

// Engine blocks. Null when there is no memory; contents are not cleared.
// Visible, and typed by an untyped document as the sheet binds them, so
// that the graphics inset can give them to the sheet as the engine's heap
// (each library's version script says what it exports).
__attribute__((visibility("default"))) void* gloc(void* ge, size_t size);
// Resizes a block, keeping its contents; a null block makes a new one.
__attribute__((visibility("default"))) void* regloc(void* ge, void* block, size_t size);
__attribute__((visibility("default"))) void gfree(void* ge, void* block);
void* CVTrealloc(void* block, size_t size);

// Process-wide and task blocks; the task argument is not used.
void* TrueMalloc(size_t size);
void TrueFree(void* block);
void* THIMalloc(size_t size);
void TaskFree(int task, void* block);

// This library does not translate: the text itself comes back.
const char* XLT(const char* text);
// The environment variable's value, or null.
const char* THIMgetenv(const char* name);

// The widget is the drawable; both offsets are 0.
FilterDrawable WqGetDrawableFromWidget(FilterWidget widget, int* x, int* y);
// Nothing to attach the drawable to; answers it back.
FilterDrawable WqSetDrawableOfWidget(FilterWidget widget, FilterDrawable drawable);
// There are no host preferences here: every lookup answers null.
char* UPbyName(const char* name);

// Ending routines. Each reports its text on the error output and in the
// driver's log and throws FilterAbort; they are called only inside a
// conversion. filtabort reports "<name> called"; the four placeholders call
// it with their own names.
[[noreturn]] void filtabort(const char* name);
[[noreturn]] void badAssert();
[[noreturn]] void getFlags();
[[noreturn]] void mlInMatrix();
[[noreturn]] void mlOutMatrix();
// When the condition is 0: closes the record's open stream and ends the
// conversion (nothing printed); otherwise nothing.
void GECVT_assert(int condition, CvtFileRec* rec);
// Reports the message and ends the conversion.
[[noreturn]] void taskAbort(const char* message);
// Reports the message and ends the conversion with the status (0 gives
// kFilterAborted). The three handlers below call it with 11 "Segmentation
// Violation", 10 "Bus Error" and 5 "Trace/BPT trap". They are provided for
// the engine's callers and installed by nothing: a handler that throws must
// never be installed for a real signal.
[[noreturn]] void HardErrhandler(int status, const char* message);
[[noreturn]] void Segvhandler();
[[noreturn]] void Bushandler();
[[noreturn]] void Traphandler();

}  // extern "C"

}  // namespace slideconv
