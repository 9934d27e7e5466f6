// Delimited and fixed-column text import into sheet 0 from its top-left
// cell: the readers behind the text import dialogs. Fields of one line go to
// consecutive columns, lines to consecutive rows; the current cell ends at
// the last cell written. A file that cannot be opened changes nothing.
#pragma once

#include <cstdio>
#include <string>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// The next line of any length with its line end (a carriage return followed
// by a line feed counts as one line end, kept as the carriage return); false
// at the end of the file.
bool get_import_line(SSContext* ctx, FILE* file, std::string& line);

int is_delimiter(int c, const char* set);
int is_textqualifier(int c, const char* set);
int is_column(int position, const int* positions, int count);

// Removes the qualifier character from the text in place and replaces
// control characters by the replacement; 1 when the qualifier occurred.
// Inside a quoted part a doubled qualifier stays as one and a line end stays
// as it is, so quoted texts keep their quotes and line breaks.
int strip_char(std::string& text, char qualifier, char replacement);
// The text with "'" in front when it begins with a double or single quote.
std::string escape_initial_quotes(SSContext* ctx, const std::string& text);
// Stores one field at the row and column of sheet 0: as typed, or as a text
// when it held a qualifier or does not enter as typed. False, storing
// nothing, for a place past the sheet's last row or column. The field is
// worked on in place (the caller's buffer keeps its room from cell to cell).
bool ASCII_Load_Cell(SSContext* ctx, int32_t row, int column, std::string& field, int trimFlag,
                     const char* qualifiers, char replacement);

// mode 0: every delimiter ends a field; 1: consecutive delimiters count as
// one; 2: a field ends only at a run of two or more delimiters. Rows past the
// sheet's last row and fields past its last column are counted and told in a
// message at the end (both imports).
void ImportDelimited(SSContext* ctx, const char* path, int firstLine, int lineCount,
                     const char* delimiters, const char* qualifiers, int mode);
// Cuts each line at the break positions (offsets from 0); a line count of 0
// or less reads to the end of the file.
void ImportColumns(SSContext* ctx, const char* path, int firstLine, int lineCount,
                   const int* breaks, int breakCount);

// Tells, when an import left rows past the sheet's last row or fields past its last column out,
// how many (a message, deferred to the command's end while one runs, with the file's path).
void ssTellImportDrops(SSContext* ctx, const char* path, long long rows, long long fields);

// Functions 34 and 35 of the range utilities: the argument arrays
// [path, first line, line count, delimiters, qualifiers, mode] and
// [path, first line, line count, break positions...].
void SSMoxDelimImport(SSContext* ctx, MoxData options);
void SSMoxColImport(SSContext* ctx, MoxData options);

}  // namespace gridwork
