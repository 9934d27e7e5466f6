// Constants of the native document file: the fixed keywords of the frame and
// of the sections this folder reads and writes, the reader's note texts and
// the revisions the reader tests. One place for every literal of the format.
#pragma once

#include "model/messages/message_numbers.h"

namespace gridwork::dump {

inline constexpr int kDocType = 203;  // "SPREADSHEETS"
inline constexpr int kMinReaderVersion = 430;
inline constexpr int kInitialLineLength = 70;  // writer's length before a write sets it
inline constexpr int kWriteBufStart = 32000;
inline constexpr int kFormatLineMax = 4100;  // longest logical line the writer formats
inline constexpr int kNoteMax = 1095;        // longest error note
inline constexpr int kResultTextMax = 1024;  // text result of a formula cell written

inline constexpr const char* kRevisionWrite = "Spreadsheet Dump Rev %2.2lf Line Length %d";
inline constexpr const char* kRevisionRead = "Spreadsheet Dump Rev %lf Line Length %d";
inline constexpr const char* kDocNameWrite = "Current Doc Real Name: %s";
inline constexpr const char* kDocNamePrefix = "Current Doc Real Name: ";
inline constexpr const char* kAttrTableStart = "Attr Table Start";
inline constexpr const char* kAttrTableEnd = "Attr Table End";
inline constexpr const char* kFormulaLine = "Formula: %d";
inline constexpr const char* kProblemPrefix = "Problem: ";
inline constexpr const char* kDateNumbersStd = "Date Numbers Standard";
inline constexpr const char* kRevisionPrefix = "Spreadsheet Dump Rev ";
inline constexpr const char* kFormulaPrefix = "Formula: ";
inline constexpr const char* kFormatColPrefix = "Format Col ";
inline constexpr const char* kFormatRowPrefix = "Format Row ";
inline constexpr const char* kRowListPrefix = "Row List ";
inline constexpr const char* kOlderRowListPrefix = "Row-Col List:";
inline constexpr const char* kEnderToken = "SPREADSHEETS";
inline constexpr const char* kNamedRangePrefix = "Named Range, Name: ";
inline constexpr const char* kNamedRangeWrite = "Named Range, Name: .%s. Coordinate: %s";
inline constexpr const char* kNamedRangeRead = "Named Range, Name: .%60[^.]. Coordinate: %20s";
inline constexpr const char* kRelNamedRangePrefix = "Relative Named Range, Name: ";
inline constexpr const char* kRelNamedRangeWrite =
    "Relative Named Range, Name: .%s. tCol:%d tRow:%d tSheet:%d bCol:%d bRow:%d bSheet:%d "
    "tColAbs:%d tRowAbs:%d tSheetAbs:%d bColAbs:%d bRowAbs:%d bSheetAbs:%d";
inline constexpr const char* kRelNamedRangeRead =
    "Relative Named Range, Name: .%60[^.]. tCol:%d tRow:%d tSheet:%d bCol:%d bRow:%d bSheet:%d "
    "tColAbs:%d tRowAbs:%d tSheetAbs:%d bColAbs:%d bRowAbs:%d bSheetAbs:%d";

// Revisions the frame tests.
inline constexpr double kRev311 = 3.11;
inline constexpr double kRev40 = 4.0;

// Texts of the reader's notes.
inline constexpr const char* kNoteNoParen = "Expected closing paren on style setting";
inline constexpr const char* kNoteUnknownStyle = "Unknown style";
inline constexpr const char* kNoteNoSpaceAfterStyle = "Expected a space after the style spec";
inline constexpr const char* kNoteNotCoord = "Not a cell coordinate";
inline constexpr const char* kNoteNoSpaceAfterCoord = "Coordinate not followed by a space";
inline constexpr const char* kNoteMissingFormula = "Missing formula";
inline constexpr const char* kNoteFormulaLost = "Formula Lost";
inline constexpr const char* kNoteTrouble = "Trouble with cell";
// Notes of damage the reader meets beyond single cell lines.
inline constexpr const char* kNoteOutsideGrid = "Cell outside the grid";
inline constexpr const char* kNoteNulCut = "Text cut at a NUL byte";
inline constexpr const char* kNoteLineCut = "Line cut at 1048576 characters";
inline constexpr const char* kNoteNoEnder = "Document ends without *END SPREADSHEETS";
inline constexpr const char* kNoteUnknownEmbedded = "Embedded document of an unknown type";
inline constexpr const char* kNoteEmbeddedUnended = "Embedded document without its end";
inline constexpr const char* kNoteEmbeddedNotStored = "Embedded document that could not be stored";
inline constexpr const char* kNoteSheetOutOfRange = "Sheet out of range";
inline constexpr const char* kNoteRunOutsideGrid = "Formatted cells outside the sheet";
inline constexpr const char* kNoteRunAttrUnknown = "Unknown attribute number";
inline constexpr const char* kNoteNameTooLong = "Name too long";
inline constexpr const char* kNoteNotARange = "Not a range";
inline constexpr const char* kNoteArrayTableFull =
    "Too many array formulas: kept as a formula of one cell";

// Value of a formula line whose result is text (the text marker).
inline constexpr double kTextMarker = -8.000000001e306;
inline constexpr double kSpecialFloor = 1.000000001e306;

}  // namespace gridwork::dump
