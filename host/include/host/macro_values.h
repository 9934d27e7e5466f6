// Macro-language values (`MoxData`) of the host.
//
// A MoxData is a 32-bit handle into the host's value table, not a pointer;
// 0 is the null value ("absent"). A value is an integer, a float (double), a
// string, a binary value, a macro object (two words of the host's) or an
// array of values (nested to any depth). The sheet's error and not-available
// values are binary values that WqSSIsError and WqSSIsNa recognise.
//
// Ownership: a value made by a plain call belongs to the calling task
// (DezoMyPid), one made by a WqTask* call to the given task; a task's values
// are freed when the task ends. An element belongs to its array: it is freed
// with the array and must not be freed on its own (such a free is refused).
// Arguments are only read. Every read accepts a null, freed or non-array
// handle and then reads as absent: 0, 0.0, "" or null handle as stated.
//
// Arrays grow as elements are stored past their end; the gap holds null
// elements. WqAdd*ToArray store a copy of what they are given; WqWriteArray
// stores the value itself, which the array takes over. Each store returns
// the array handle to keep: a null array makes a new one first.
#pragma once

#include <cstdint>

#include "host/api.h"

typedef uint32_t MoxData;
typedef struct WqCubeRec* WqCube;

extern "C" {

// ---- Making values (the calling task's) ----
HOST_API MoxData WqMakeIntData(int32_t value);
HOST_API MoxData WqMakeFloatData(double value);
// length: bytes of text, or -1 (any negative) for up to the terminating zero.
HOST_API MoxData WqMakeStrData(int32_t length, const char* text);
HOST_API MoxData WqMakeBinaryData(int32_t length, const void* bytes);
// The paint record of an inset as a binary value holding a copy of the block.
HOST_API MoxData WqMakeInsetData(int32_t length, const void* block);
// An array of `count` null elements (0 for an empty array).
HOST_API MoxData WqMakeArray(int32_t count);
// The sheet's error and not-available values.
HOST_API MoxData WqSSMakeErrorData(void);
HOST_API MoxData WqSSMakeNaData(void);

// ---- The same in a given task ----
HOST_API MoxData WqTaskMakeIntData(TaskId task, int32_t value);
HOST_API MoxData WqTaskMakeArray(TaskId task, int32_t count);
HOST_API MoxData WqTaskCreateMoxArray(TaskId task);
// A macro object of the task: a value that holds the host's two words of an
// object (the high and the low word; the flag is reserved, 0).
HOST_API MoxData WqTaskCreateMoxObject(TaskId task, int32_t high, int32_t low, int32_t flag);

// ---- Storing elements; index < 0 stores nothing ----
HOST_API MoxData WqAddIntToArray(MoxData array, int32_t index, int32_t value);
HOST_API MoxData WqAddFloatToArray(MoxData array, int32_t index, double value);
HOST_API MoxData WqAddDblToArray(MoxData array, int32_t index, double value);
HOST_API MoxData WqAddStrToArray(MoxData array, int32_t index, const char* text);
// Stores a deep copy of `value` (any kind; null stores a null element).
HOST_API MoxData WqAddArrayToArray(MoxData array, int32_t index, MoxData value);
HOST_API MoxData WqAddDataToArray(MoxData array, int32_t index, MoxData value);
// The array takes `value` over; null only lengthens. A value that already is
// an element somewhere, or that contains the array, is stored as a copy.
HOST_API MoxData WqWriteArray(MoxData array, int32_t index, MoxData value);
HOST_API MoxData WqTaskAddIntToArray(TaskId task, MoxData array, int32_t index, int32_t value);
HOST_API MoxData WqTaskAddFloatToArray(TaskId task, MoxData array, int32_t index, double value);
HOST_API MoxData WqTaskAddArrayToArray(TaskId task, MoxData array, int32_t index, MoxData value);
HOST_API MoxData WqTaskWriteArray(TaskId task, MoxData array, int32_t index, MoxData value);
// Cuts the array to `count` elements, freeing the ones cut off.
HOST_API MoxData WqTruncArray(MoxData array, int32_t count);
HOST_API MoxData TruncArray(MoxData array, int32_t count);

// ---- Reading arrays ----
HOST_API int32_t WqArraySize(MoxData array);
// The element, still owned by the array; null when absent.
HOST_API MoxData WqArrayElement(MoxData array, int32_t index);
HOST_API MoxData WqArrayFromArray(MoxData array, int32_t index);
HOST_API int32_t WqIntFromArray(MoxData array, int32_t index);
HOST_API int32_t WqBoolFromArray(MoxData array, int32_t index);
HOST_API double WqFloatFromArray(MoxData array, int32_t index);
// The kind of an element, read without making the element's handle: a
// reader of a large array asks each element's kind this way and then reads
// it with the *FromArray calls.
#define WQ_KIND_ABSENT 0  // a null element, or no such element or array
#define WQ_KIND_INT 1
#define WQ_KIND_FLOAT 2
#define WQ_KIND_STRING 3
#define WQ_KIND_BINARY 4  // neither the error nor the not-available value
#define WQ_KIND_ARRAY 5
#define WQ_KIND_OBJECT 6
#define WQ_KIND_ERROR 7  // the sheet's error value (WqSSIsError)
#define WQ_KIND_NA 8     // the sheet's not-available value (WqSSIsNa)
HOST_API int32_t WqKindFromArray(MoxData array, int32_t index);
// Texts stay valid while the value lives.
HOST_API const char* WqStrPtrFromArray(MoxData array, int32_t index);
HOST_API const char* WqStrFromArray(MoxData array, int32_t index);
// The text as 16-bit characters (each byte widened), zero-terminated.
HOST_API const uint16_t* WqWideStrPtrFromArray(MoxData array, int32_t index);

// ---- Reading one value ----
// Numbers convert (a float is truncated toward zero and clamped to the int
// range, NaN reads 0); a string reads as the number it spells, else 0.
HOST_API int32_t WqIntFromDataPtr(MoxData value);
HOST_API int32_t IntFromDataPtr(MoxData value);
HOST_API double WqFloatFromDataPtr(MoxData value);
// A string's or binary value's bytes; a number's text ("%d", "%.15g"); ""
// for anything else.
HOST_API const char* WqStrPtrFromDataPtr(MoxData value);
HOST_API const char* WqStrFromDataPtr(MoxData value);
HOST_API const char* StrFromDataPtr(MoxData value);
// Byte length of a string or binary value; 0 for anything else.
HOST_API int32_t WqDataLength(MoxData value);

// ---- Kinds: non-zero when of that kind ----
HOST_API int WqIsArray(MoxData value);
HOST_API int WqIsInt(MoxData value);
HOST_API int WqIsFloat(MoxData value);
HOST_API int WqIsNumber(MoxData value);  // int or float
// A number, or a string that is a number as a whole (spaces around allowed).
HOST_API int WqIsFloatable(MoxData value);
HOST_API int WqIsString(MoxData value);
HOST_API int WqIsBinary(MoxData value);  // error and not-available included
HOST_API int WqSSIsError(MoxData value);
HOST_API int WqSSIsNa(MoxData value);
// The two words of a macro object, low then high, good while the value
// lives (an element's until its array is next stored into); null for any
// other value.
HOST_API const int32_t* MoxObjPtr(MoxData value);

// ---- Copying and freeing ----
// A deep copy owned by the calling task (by `task` for the task forms).
HOST_API MoxData WqCopyData(MoxData value);
HOST_API MoxData WqTaskCopyData(TaskId task, MoxData value);
HOST_API MoxData WqTaskCopyMoxData(TaskId task, MoxData value);
// Frees the value with all nested arrays. Null is ignored.
HOST_API void WqFreeData(MoxData value);
HOST_API void WqTaskFreeData(TaskId task, MoxData value);
HOST_API void WqTaskFreeMoxData(TaskId task, MoxData value);
// Frees only the outer array; its elements become values of their own,
// owned by the array's owner, and the caller answers for them.
HOST_API void WqFreeArrayButNotContents(MoxData array);

// ---- The inset text of a value ----
// A one-line text form of a value (docs/formats/macro-inset-text.md) that
// objects keep their descriptions in: a new NUL-terminated text of the calling
// task (TaskFree), "" for the null value; null when memory runs out. Strings
// holding a NUL byte do not come back whole (the text ends there).
HOST_API char* WqMoxDataToInsetStr(MoxData value);
// The value of an inset text, made for the calling task; null for "", "-"
// and for a malformed or truncated text.
HOST_API MoxData WqInsetStrToMoxData(const char* text);

// ---- The buffer form of a value ----
// A self-contained byte form of any value (docs/formats/undo-journal.md
// names its grammar): a new buffer that MoxDestroyDataBuf frees, its size in
// *length; null when memory runs out. MoxReadDataFromBuffer makes the value
// again for the calling task; null for a malformed or cut buffer.
HOST_API void* MoxWriteDataToBuf(MoxData value, int32_t* length);
HOST_API MoxData MoxReadDataFromBuffer(const void* buffer, int32_t length);
HOST_API void MoxDestroyDataBuf(void* buffer);
// Reads a macro-data file (a file holding one value's buffer form) and
// leaves the value, the calling task's, in MoxRetData, which the caller then
// owns. 0, or an error code (ErrnoErr's numbers; EINVAL for a file that is
// not a macro-data file) with MoxRetData null.
HOST_API int32_t MoxbReadDataFile(const char* path);

// ---- Ending a task with data ----
// Ends the calling task (THIMexit with `code`, never returns), handing the
// host the code and a copy of `array` (typically [message text, argument]);
// the host traces them and keeps them for tests. Outside a task it only
// ends the calling thread, as THIMexit does.
[[noreturn]] HOST_API void WqExitWithData(int32_t code, MoxData array);

// ---- Cube view: a nested array seen as planes x rows x columns ----
// One level is 1 x 1 x n, two levels 1 x rows x longest row, three levels
// planes x longest plane x longest row; a non-array element where a level is
// expected stands for a one-element array of itself, and a non-array value
// is 1 x 1 x 1. The view reads the array live; it must not outlive it.
HOST_API WqCube WqInitCube(MoxData array, int32_t* planes, int32_t* rows, int32_t* columns);
// The element at that place (owned by the array); null outside or where a
// shorter row or plane has none.
HOST_API MoxData WqCubeElement(WqCube cube, int32_t plane, int32_t row, int32_t column);
HOST_API void WqFreeCube(WqCube cube);

}  // extern "C"
