// The chart records of a graphics document: GEchart with its axes, legend, data groups and data
// points, and its data sheet of cells and named parts. The GEstate keeps the charts in one
// contiguous array (chart number = index + 1); every chart owns the blocks its pointers reach
// except its picture GROUP, which belongs to a page. Only the fields are defined here; the chart
// builder and the graphics text format fill them, disposal frees them.
#pragma once

#include <cstdint>

#include "graphics/ge_attrs.h"

namespace slideconv {

struct Thing;

struct GEnumformat {
  std::int32_t numFmt3, numFmt4, numFmt1, numFmt2, numFmt5, numFmt6;
  char* fmtText1;
  char* fmtText2;
  char* amText;
  char* pmText;
  char* trueText;
  char* falseText;
  char thousandsSep;
  char decimalSep;
};

struct GEchartaxis {
  std::uint32_t axisFlags;
  double barInfo[2];
  std::int32_t barCount;
  std::int32_t stackCount;
  std::int32_t* stackValues;
  std::int32_t tickType2, tickType3, tickType4;
  double axisFmt10;
  std::int32_t majorInt1, majorInt2;
  double majorVal1, majorVal2;
  std::int32_t minorInt1, minorInt2;
  double minorVal1, minorVal2;
  double axisFmt14;
  std::int32_t labelFilter1;
  char** labels;
  std::int32_t* labelNumbers;
  std::int32_t labelCount;
  std::int32_t labelFilter2, labelFilter3;
  GEnumformat numFormat;
  double axisFmt11, axisFmt12, axisFmt13;
  GEattrs axAttrs;
  GEattrs axTikAttrs;
  GEattrs axLabAttrs;
  GEattrs axTikLabAttrs;
  char* axisName;
};

struct GElegend {
  std::uint32_t legendFlags;
  std::int32_t legAlign2;
  std::int32_t legAlign4;
  std::int32_t legFmt6;
  std::int32_t legMarg[6];
  GEattrs legBoxAttrs;
  GEattrs legLabAttrs;
  GEattrs legTitAttrs;
  char* legendTitle;
};

struct GEdatapoint {
  std::uint32_t pointFlags;
  std::int32_t value1, value2;
  char* pointText;
  std::int32_t xCount, yCount, zCount;
  double x[5], y[5], z[5];
};

struct GEdatagroup {
  std::uint32_t groupFlags;
  std::int32_t dataTypeExtra;
  GEattrs groupLabAttrs;
  GEnumformat numFormat;
  std::int32_t dataLabel2, dataLabel3;
  std::int32_t axisIndex[3];
  GEattrs groupAttrs;
  std::int32_t dataTypeValue;
  char* dataTypeText;
  GEdatapoint* points;
  std::int32_t pointCount;
  std::int32_t grpBuf2, grpBuf1;
  std::int32_t trend1, trend2;
  std::int32_t trendCount;
  double trendValue;
  double trendCoef[13];
  char* groupLabel;
  char groupName[1028];
};

struct GEoldgroup {
  std::int32_t word;
  std::int32_t values[4];
};

struct GEsheetcell {
  std::int32_t cellKind;  // 1 text, 2 number, else empty
  union {
    double cellNumber;
    char* cellText;
  };
};

struct GEsheetelem {
  std::int32_t elemKind;  // 0 a single text, 1 a list
  std::int32_t elemCount;
  char* elemText;
  GEsheetelem** elems;
};

struct GEsheetpart {
  char* partName;
  GEsheetelem item;  // held inline
};

struct GEchartsheet {
  std::int32_t columnCount;
  std::int32_t rowCount;
  std::int32_t partCount;
  std::int32_t columnWidthCount;
  std::int32_t* columnWidths;
  std::int32_t word;
  char** labelList1;  // column labels when the orientation is 1, else row labels
  char** labelList2;
  GEsheetcell*** rows;  // rowCount rows of columnCount cells
  GEsheetpart** parts;
};

struct GEchart {
  std::uint32_t chartFlags;
  std::uint32_t chartFlags2;
  GEattrs majHrzAttrs, minHrzAttrs, majVrtAttrs, minVrtAttrs, majDptAttrs, minDptAttrs;
  std::int32_t offset1, offset2;
  std::int32_t xAxisCount, countX;
  std::int32_t yAxisCount, countY;
  std::int32_t zAxisCount, countZ;
  GEchartaxis* xAxes;
  GEchartaxis* yAxes;
  GEchartaxis* zAxes;
  std::int32_t extent[4];
  std::int32_t margin[4];
  std::int32_t chartInfo1;
  double barInfo[2];
  std::int32_t pieInfo;
  std::int32_t chartInfo5;
  GEattrs titleAttrs, subtitleAttrs, footAttrs;
  char* title;
  char* subtitle;
  char* foot;
  std::int32_t offset3to8[6];
  std::int32_t dataGroupCount;
  GEdatagroup* dataGroups;
  std::int32_t oldGroupCount;
  GEoldgroup* oldGroups;
  GElegend legend;
  GEattrs defAttrs;
  std::int32_t threeDA[6];
  std::int32_t threeDB[6];
  std::int32_t sheetOrientation;
  std::int32_t chartInfo6, chartInfo7;
  GEchartsheet* sheet;
  Thing* pictureGroup;  // belongs to its page
  char name[1028];
};

}  // namespace slideconv
