// Small shared functions of the sheet module: range arithmetic, byte and
// case-insensitive text functions, the rules and hash of range names, the
// document's locale characters, number and date parsing through the host,
// cell protection, border thickness, a view's row heights, writing a buffer
// as a file and preparing a new document's object heap.
//
// None keeps state of its own except the process-wide cache of the host's
// unit symbols (ssGetUTsym).
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "host/texts.h"
#include "model/cell.h"

namespace gridwork {

struct SSContext;
struct SSCell;
struct SSView;
struct SSBorderRec;

inline constexpr int kMaxColumn = 701;
inline constexpr int kMaxRow = 32766;
inline constexpr int kMaxSheet = 255;

// Ranges.
// 64-bit: the whole grid holds more cells than a 32-bit count can say.
int64_t RngSize(SSContext* ctx, const SSRange* range);
void RngToCoord(SSContext* ctx, const SSRange* range, SSCoord* out);
void RangeToCell(SSContext* ctx, const SSRange* range, SSCoord* out);
void CoordToRng(SSContext* ctx, const SSCoord* addr, SSRange* out);
void ssVfyEntireRng(SSContext* ctx, SSRange* range);
void ssVfySwapRange(SSRange* range);
// 0 (range unchanged) when the range misses the used area, else 1 with the
// range clipped to it.
int ssTruncRangeToBounds(SSContext* ctx, SSRange* range);

// Bytes and texts.
void anycpy(void* destination, const void* source, int32_t n);
int anycmp(const void* a, const void* b, int16_t n);
int strcmpNC(const char* a, const char* b);
int NCanycmp(const char* a, const char* b, int32_t n);
int strdexNC(const char* text, const char* pattern);
// REQUIRES: destination holds n + 1 bytes.
int SSstrncpy(SSContext* ctx, char* destination, const char* source, int32_t n);

// Range names.
int VfyRName(SSContext* ctx, const char* name);
uint32_t HashName(SSContext* ctx, const char* name);
// REQUIRES: destination holds n + 4 bytes.
int AssureValidRangeName(SSContext* ctx, const char* source, char* destination, int32_t n);
int ssFixName(SSContext* ctx, char* text);

// Locale, numbers, dates.
void LoadForeignChars(SSContext* ctx);
UTsymRec* ssGetUTsym(int refresh);
int SSParseNum(SSContext* ctx, int mode, const char* text, int16_t* style, int16_t* precision,
               double* value);
int GetValidDate(SSContext* ctx, const char* text, double* value, int16_t* format);
int WqIsNan(double value);

// Cells, borders, views, files, heap.
int ProtACell(SSContext* ctx, SSCell* cell, const SSCoord* addr, int protect);
int CellProtect(SSContext* ctx, const SSCoord* addr);
int getBorderThickness(SSContext* ctx, int kind);
int containsBorders(SSContext* ctx, const SSBorderRec* borders);
int SSSetRowHeight(SSContext* ctx, SSView* view, uint16_t row, uint16_t height, int16_t flag);
// 0, or the suite's error code; an existing file at the path stays whole
// unless the new one was written completely.
int SSWriteBufAsDoc(SSContext* ctx, const char* path, mode_t mode, const void* data,
                    int32_t length);
int ssInitBoom(SSContext* ctx);

}  // namespace gridwork
