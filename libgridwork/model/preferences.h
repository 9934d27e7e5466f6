// The user's preferences as the sheet module keeps them: process-wide
// settings read from the host's preference texts, and the deadlines of a
// sheet task's timed activities (auto-save, link polling, interval
// recalculation) derived from them.
//
// One set of settings serves every sheet task of the process; the last task
// to read the preferences sets them for all. Deadlines belong to each
// context (its timer record and the armed flags of its flag words). Texts
// are owned here and replaced whole when their preference is read.
#pragma once

#include <sys/time.h>

#include <cstdint>
#include <string>

#include "host/tasks.h"

namespace gridwork {

struct SSContext;

// The codes whose changes a sheet task asks the host to report, ended by 0.
extern const int16_t sspreflist[];
inline constexpr int kSsPrefListCount = 46;

extern int32_t SSAutoSavePeriod;  // seconds, -1 = off
extern int16_t SSAutoSaveEnabled;
extern int32_t SSLinkPollPeriod;  // seconds
extern int16_t SSLinkPollEnabled;
extern int16_t SSAsciiDelimiter;  // character code of the text-export delimiter
extern int16_t SSGridStyle;       // 0, 1 or 2
extern int16_t SSCursorMovement;  // 0, 1 or 2
extern int16_t showZeroValues;
extern int16_t SSUseCopiedAttrs;
extern int16_t SSSelectCornerButtonOff;
extern int16_t SSUseOpenCellForRanges;
extern int16_t SSdragCopyPaste;
extern int16_t chartNavigate;
extern int16_t SSAutoResizeRows;
extern int16_t SSMoveUsingRangeSides;
extern std::string SSEditTypeFaceStr;
extern int16_t SSRecursiveUpdateExtLink;
extern int16_t SSBackCalcEnabled;
extern int16_t SSCalcOnDisplay;
extern int16_t SSCalcVisibleCellsOnly;
extern int16_t SSRtInsertOnDisplay;
extern int16_t SSCalcShowObsVals;
extern int16_t SSCalcEvalTextAsZero;
extern int16_t SSShowEditline;
extern int16_t SSShowInCellEditline;
extern int16_t SSCalcTypeConversion;
extern int16_t SSShowNamedViews;
extern int16_t SSPrefixText;
extern int16_t SS3dMode;  // bit 0: the 3-D look of the edit-line buttons
// The text arrays show for a not-available element; null until it is made.
// A block of the process heap (TrueRealloc), replaced in place.
extern char* SSArrayFormNAStr;
extern int32_t SSCalcBackgroundTime;
extern int16_t SSRtNoAutoSubscribe;
extern int16_t SSCalcOptimal;
extern int16_t SSCalcAllowMacros;
extern int32_t SSCursorColorPixel;
extern int16_t SSUseCursorColor;

// Reads every setting again; 1 when the auto-save or the link-poll period
// changed, else 0.
int SSGetProfileInfo(SSContext* ctx);

// Arm or disarm one deadline; a null time means the time of day.
void ssSetAutoSaveAndLinkPoll(SSContext* ctx);
void ssSetAutoSave(SSContext* ctx, const timeval* now);
void ssSetLinkPoll(SSContext* ctx, const timeval* now);
void ssSetIntervalReCalc(SSContext* ctx, const timeval* now);

// Seconds since the epoch with millisecond resolution.
double ssDeadlineTime(const timeval& t);

// The integer of a preference, the fallback when it is empty or missing.
int ssProfileInt(int32_t code, int fallback);

void set_cursormovement(SSContext* ctx, int value);
TaskId ssGetSSXPid(SSContext* ctx);

}  // namespace gridwork
