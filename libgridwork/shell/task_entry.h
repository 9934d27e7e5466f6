// The sheet task's life: the entry SSruzudid (never returns), start-up
// (SSinit: switches, open and lock, load or a new document of sheets 0-3,
// the batch actions) and what follows the load (ssInitLoadStuff).
#pragma once

#include <cstdint>
#include <string>

namespace gridwork {

struct SSContext;

// Process-wide texts rebuilt by every SSinit (and MANY_SPACES, printing/text_placement.h).
extern const char* SSErrWriteLockFailedStr;

// 1 to go on with the interactive window, 0 when the task must end (the
// context's exit code says how).
int SSinit(SSContext* ctx, int argc, char** argv);

// Everything after the document is in memory; 1 or 0 as SSinit.
int ssInitLoadStuff(SSContext* ctx, int16_t window, int create, int noWindow,
                    const std::string& viewName, const std::string& exportPath, int runHook);

// Calls "run_win_hook$" with the integer 0.
void SSExecuteHookMacro(SSContext* ctx);
// The view and sheet of a start-up export's view text: "sheet:view" through
// the sheet prefix, a text without ':' as a view of sheet 0; 0 when the
// prefix does not parse.
int SplPrsViewPlate(SSContext* ctx, const char* text, std::string* viewName, int16_t* sheet);

inline constexpr int32_t kExitStartupFailed = 20717;

}  // namespace gridwork

extern "C" {
__attribute__((visibility("default"))) void SSruzudid(int argc, char** argv);
const char* SSGetEditTypeFaceStr(void);
}
