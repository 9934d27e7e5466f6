// The roads by which an embedded chart's workbook reaches the chart record reader: a 97 object
// storage, inflated from its deferred ExOleObjStg atom into a temporary compound file, and a 95
// object sub-storage of the presentation's root storage. Either road reads the workbook stream
// whole and walks it twice (the chart type records first, then every record in order).
//
// Workbook stream: records of a 4-byte header {u2 type, u2 body length} and the body, one after
// the other to the end of the stream; a record that does not fit what is left ends the walk.
#pragma once

#include <cstdint>

#include "compdoc/storage.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
class pptChRecord;

// The roads the conversion takes to an embedded chart (below; the reader's bodies, which
// filter/wiring.cpp installs here at load: the reader stands above the conversion).
struct pptChartRoads {
  int (*handleChart97)(GEstate* ge, CvtFileRec* rec, int objectId);
  int (*readBookStream97)(const compdoc::WCHAR16* path);
  int (*handleChartObject)(GEstate* ge, CvtFileRec* rec, const char* storageName,
                           const char* programId);
};
pptChartRoads& pptChartRoadHooks();

// The chart of a 97 shape's object: the deferred storage atom paired by position with the
// object's ExOleObjAtom is processed, once. 0.
int ppt_handle_chart97(GEstate* ge, CvtFileRec* rec, int objectId);
// The workbook of the compound file at a 16-bit path: 1 when it cannot be opened, else 0.
int ppt_read_book_stream97(const compdoc::WCHAR16* path);
// Reads the named stream of the storage as a workbook stream. 0.
int ppt_do_read_book_stream97(const compdoc::WCHAR16* name, compdoc::IStorage* storage);
// The chart of a 95 object sub-storage: 0 when it is a chart storage, 1 otherwise.
int ppt_handle_chart_object(GEstate* ge, CvtFileRec* rec, const char* storageName,
                            const char* programId);
// 1 when the enumeration reaches a "CompObj" stream with at least one byte, else 0.
int ppt_match_program_id(compdoc::IEnumSTATSTG* elements, compdoc::IStorage* storage);
// Reads the element the enumeration yields next as a workbook stream, when it is a stream. 0.
int ppt_read_book_stream(compdoc::IEnumSTATSTG* elements, compdoc::IStorage* storage);
// Linked objects of 95 files are not converted.
void ppt_handle_external_object();
// The first pass: the chart type records, so that the chart's kind is known at its BOF. 0.
int pptGetChartType(const std::uint8_t* buffer, std::uint32_t length);
// The record starting at `bytes`, of which `available` bytes are left; null when its header or
// body does not fit. The caller deletes it.
pptChRecord* GetNextChRecord(const std::uint8_t* bytes, std::uint32_t available);
// Walks a workbook stream's bytes: the first pass, then every record in order.
void ppt_walk_book_stream(const std::uint8_t* buffer, std::uint32_t length);

// The series or axis in progress of the chart handlers (not owned here).
int pptSetChartGroupInfo(GEstate* ge, CvtFileRec* rec, void* group);
void* pptGetChartGroupInfo(GEstate* ge, CvtFileRec* rec);

// The reader's bodies of the roads above (reader/chart_storage.cpp), under the same names.
namespace reading {
int ppt_handle_chart97(GEstate* ge, CvtFileRec* rec, int objectId);
int ppt_read_book_stream97(const compdoc::WCHAR16* path);
int ppt_handle_chart_object(GEstate* ge, CvtFileRec* rec, const char* storageName,
                            const char* programId);
}  // namespace reading

}  // namespace slideconv
