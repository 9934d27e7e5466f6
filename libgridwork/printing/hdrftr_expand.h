// The # codes of header and footer texts, expanded at print time:
//   ## a "#"      #F the file name ("Untitled" before the first save)
//   #L the path   #P the page number and its across letters (3, 3A, 3B ...)
//   #S the page's sequence number in the job        #C the page count
//   #V the view name (or the printed range)         #T the sheet prefix
//   #Mn the file's date, #Dn today's date (date format n, 1-12, else 1)
//   #Hn the current time (time format n, 1-5, else 1)
// A "#" before anything else, or at the end, stays as it is. Letters are
// the host's (id_dt_code_char); all date and time codes of one text show
// one moment.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The expansion holds at most this many characters and its NUL: a character
// or an expansion that would pass it ends the text.
inline constexpr int kHdrFtrTextMax = 800;

// Writes the expanded text into out (kHdrFtrTextMax + 1 bytes); 0.
int expandHdrftrText(SSContext* ctx, const char* source, char* out, const char* documentPath,
                     const char* documentName, int32_t page, int32_t pageCount, int32_t across,
                     const char* viewName, const char* sheetPrefix, int32_t sequence);
// The across letters of a page: none for 0, A-Z for 1-26, then AA, AB, ...
void ssAcrossLetters(int32_t across, char* out);
// The text of a date or time code (7 the file's date, 8 today, 9 now) in a
// format number, reading the moments into the caches when they are 0.
void getDateTimeStr(SSContext* ctx, const char* documentPath, char* out, int code, int format,
                    double* now, double* documentTime);

}  // namespace gridwork
