// A chart's data sheet, number formats and axes in both directions, with the forms of older
// files and sheets that are damaged.
#include "chart_fixture.h"

namespace slideconv::testing {
namespace {

using namespace chartbits;

// Callers pass temporaries, such as a letter joined to a number, so the record needs its own copy
// of the characters.
char* text(TextDoc& doc, const std::string& s) { return model::copyText(doc.ge, s.c_str()); }

// A sheet of `columns` columns and `rows` rows; cell (r, 0) is text, the others numbers.
GEchartsheet* makeSheet(TextDoc& doc, GEchart* c, int columns, int rows) {
  // The chart's orientation has to be set before this call, since it decides which list receives
  // the column heads. The lists differ in length, one entry per column against one per row, so
  // changing the orientation later requires exchanging them.
  GEchartsheet* s = model::zeroedArray<GEchartsheet>(doc.ge, 1);
  c->sheet = s;
  s->columnCount = columns;
  s->rowCount = rows;
  // References to the sheet's own pointers, so that the allocations below land in the sheet and
  // not in local variables.
  char**& heads = c->sheetOrientation == 1 ? s->labelList1 : s->labelList2;
  char**& sides = c->sheetOrientation == 1 ? s->labelList2 : s->labelList1;
  heads = model::zeroedArray<char*>(doc.ge, columns);
  sides = model::zeroedArray<char*>(doc.ge, rows);
  for (int i = 0; i < columns; ++i) heads[i] = text(doc, "C" + std::to_string(i));
  for (int j = 0; j < rows; ++j) sides[j] = text(doc, "R" + std::to_string(j));
  s->rows = model::zeroedArray<GEsheetcell**>(doc.ge, rows);
  for (int j = 0; j < rows; ++j) {
    s->rows[j] = model::zeroedArray<GEsheetcell*>(doc.ge, columns);
    for (int i = 0; i < columns; ++i) {
      GEsheetcell* cell = model::zeroedArray<GEsheetcell>(doc.ge, 1);
      if (i == 0) {
        cell->cellKind = 1;
        cell->cellText = text(doc, "t");
      } else {
        cell->cellKind = 2;
        // A number cell holds its column plus 2, the same in each row: column 1 holds 3 and column
        // 24 holds 26.
        cell->cellNumber = i + 2;
      }
      s->rows[j][i] = cell;
    }
  }
  return s;
}

// The zeroed kind stays 0, which marks an element that carries one text; kind 1 marks a list of
// further elements.
GEsheetelem* single(TextDoc& doc, const char* s) {
  GEsheetelem* e = model::zeroedArray<GEsheetelem>(doc.ge, 1);
  e->elemCount = 1;
  e->elemText = text(doc, s);
  return e;
}

// Writes a chart without a sheet beside one with a large sheet. The first must get none of the
// sheet lines and read back with a null sheet; the second shows where long lines break.
TEST(GraphicsTextChartSheet, LinesAndBreaks) {
  TextDoc doc;
  doc.page();
  addChart(doc, "bare");
  GEchart* c = addChart(doc, "sheet");
  // Fetched after the second chart is added, because that append may move the first.
  GEchart* bare = &doc.ge->charts[0];
  c->sheetOrientation = 1;
  GEchartsheet* s = makeSheet(doc, c, 25, 2);
  // Twelve widths are enough to make the COLUMNS line break once.
  s->columnWidthCount = 12;
  s->columnWidths = model::zeroedArray<std::int32_t>(doc.ge, 12);
  for (int i = 0; i < 12; ++i) s->columnWidths[i] = 100 + i;
  s->partCount = 2;
  s->parts = model::zeroedArray<GEsheetpart*>(doc.ge, 2);
  s->parts[0] = model::zeroedArray<GEsheetpart>(doc.ge, 1);
  s->parts[0]->partName = text(doc, "one");
  s->parts[0]->item.elemCount = 1;
  s->parts[0]->item.elemText = text(doc, "A1");
  // The second part nests two levels: a list whose one element is itself a list of two texts. It
  // is written as an ARR line, while the first part's single text becomes an ELEM line.
  GEsheetpart* list = s->parts[1] = model::zeroedArray<GEsheetpart>(doc.ge, 1);
  list->partName = text(doc, "list");
  list->item.elemKind = 1;
  list->item.elemCount = 1;
  list->item.elems = model::zeroedArray<GEsheetelem*>(doc.ge, 1);
  GEsheetelem* arr = list->item.elems[0] = model::zeroedArray<GEsheetelem>(doc.ge, 1);
  arr->elemKind = 1;
  arr->elemCount = 2;
  arr->elems = model::zeroedArray<GEsheetelem*>(doc.ge, 2);
  arr->elems[0] = single(doc, "B1");
  arr->elems[1] = single(doc, "B2");
  defaultBlocks(doc, bare);
  defaultBlocks(doc, c);

  const std::string text0 = doc.write();
  const std::string none = chartSection(text0, 0), sheet = chartSection(text0, 1);
  for (const char* kw : {"ROWDAT", "SH_ARR", "SH_ELEM", "COLUMNS"})
    EXPECT_EQ(none.find(kw), std::string::npos) << kw;
  // The row's label takes one of the ten places on the first line, so the break comes after nine
  // heads, C0 to C8, and the next after ten more, at C18. The cells follow the same pattern:
  // column 8 holds 10 and column 9, holding 11, starts the new line.
  EXPECT_NE(sheet.find(" ROWDAT <\"\"  \"C0\" \"C1\" \"C2\" \"C3\" \"C4\" \"C5\" \"C6\" \"C7\" "
                       "\"C8\" \n \"C9\""),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("\"C18\" \n \"C19\""), std::string::npos) << sheet;
  EXPECT_NE(sheet.find(" ROWDAT <\"R0\" \"t\"  3.000000 4.000000"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("10.000000 \n 11.000000"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find(" SH_ARR <\"one\">\n  ELEM \"A1\"\n SH_ARR <\"list\">\n"
                       "  ARR <\"B1\" \"B2\">\n"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find(" COLUMNS <100 101 102 103 104 105 106 107 108 \n 109 110 111>\n"),
            std::string::npos)
      << sheet;

  ASSERT_EQ(doc.read(text0), 0) << doc.errors;
  ASSERT_EQ(doc.ge->chart_count, 2);
  const GEchartsheet* r = doc.ge->charts[1].sheet;
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(doc.ge->charts[0].sheet, nullptr);
  EXPECT_EQ(r->columnCount, 25);
  EXPECT_EQ(r->rowCount, 2);
  EXPECT_STREQ(r->labelList1[24], "C24");
  EXPECT_STREQ(r->labelList2[1], "R1");
  EXPECT_EQ(r->rows[1][3]->cellKind, 2);
  // Row 1, column 3 was built as 3 + 2 = 5.
  EXPECT_DOUBLE_EQ(r->rows[1][3]->cellNumber, 5);
  EXPECT_EQ(r->columnWidthCount, 12);
  EXPECT_EQ(r->partCount, 2);
  EXPECT_EQ(doc.write(), text0);

  // With orientation 0 the other list heads the columns, and reads back into it.
  doc.ge->charts[1].sheetOrientation = 0;
  // The lists have 25 and 2 entries. Without the exchange, the writer would look for 25 heads in
  // the list of two.
  std::swap(doc.ge->charts[1].sheet->labelList1, doc.ge->charts[1].sheet->labelList2);
  const std::string turned = doc.write();
  ASSERT_EQ(doc.read(turned), 0);
  EXPECT_STREQ(doc.ge->charts[1].sheet->labelList2[24], "C24");
  EXPECT_STREQ(doc.ge->charts[1].sheet->labelList1[1], "R1");
  EXPECT_EQ(doc.write(), turned);
}

TEST(GraphicsTextChartSheet, DamagedSheetsStayInside) {
  TextDoc doc;
  // Parts and widths before the header, a short row, a long row, an integer cell, an empty part.
  ASSERT_EQ(
      doc.read(TextDoc::document("CHART \"c\"\n COLUMNS <1 2>\n SH_ARR <\"early\">\n  ELEM \"x\"\n"
                                 " ROWDAT <\"\" \"a\" \"b\" \"c\">\n ROWDAT <\"r1\" 7>\n"
                                 " ROWDAT <\"r2\" 1 2 3 4 5 6>\n ROWDAT <>\n SH_ARR <\"empty\">\n"
                                 " SH_ELEM <\"old\"> <0> <\"z\">\nEND CHART\n")),
      0)
      << doc.errors;
  ASSERT_EQ(doc.ge->chart_count, 1);
  const GEchartsheet* s = doc.ge->charts[0].sheet;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->columnCount, 3);
  // The short row, the long row and the empty ROWDAT all count as rows. The long one gives six
  // values for three columns, and the surplus must not enlarge the sheet.
  EXPECT_EQ(s->rowCount, 3);
  EXPECT_EQ(s->columnWidthCount, 0);
  EXPECT_EQ(s->rows[0][0]->cellKind, 2);
  EXPECT_DOUBLE_EQ(s->rows[0][0]->cellNumber, 7);
  // Cells the row did not supply remain null pointers, so code that walks a sheet has to test a
  // cell before using it.
  EXPECT_EQ(s->rows[0][1], nullptr);
  EXPECT_EQ(s->rows[2][0], nullptr);
  // The parts are "empty" and "old"; "early" is gone. The old SH_ELEM form becomes an ordinary
  // part with a single text.
  ASSERT_EQ(s->partCount, 2);
  EXPECT_EQ(s->parts[1]->item.elemKind, 0);
  EXPECT_STREQ(s->parts[1]->item.elemText, "z");
  const std::string text = doc.write();
  // Null cells are written as empty strings, so the row regains its full width of three.
  EXPECT_NE(text.find(" ROWDAT <\"r1\" 7.000000 \"\" \"\">\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" ROWDAT <\"\" \"\" \"\" \"\">\n"), std::string::npos) << text;
  // A part without content keeps its SH_ARR line, and the old form is written in the new one.
  EXPECT_NE(text.find(" SH_ARR <\"empty\">\n SH_ARR <\"old\">\n  ELEM \"z\"\n"), std::string::npos)
      << text;
  // An empty cell is written as an empty string, which reads back as an empty text cell: stable
  // from then on.
  ASSERT_EQ(doc.read(text), 0);
  const std::string again = doc.write();
  // The first cell is now a text cell and is followed by two spaces where the null cell had one.
  // The first and second outputs therefore differ, and stability is checked from the second
  // onwards.
  EXPECT_NE(again.find(" ROWDAT <\"\" \"\"  \"\" \"\">\n"), std::string::npos) << again;
  ASSERT_EQ(doc.read(again), 0);
  EXPECT_EQ(doc.write(), again);
}

TEST(GraphicsTextChartSheet, NumberFormats) {
  TextDoc doc;
  doc.page();
  GEchart* c = addChart(doc, "n");
  GEdatagroup& g = appendTo(doc, c->dataGroupCount, c->dataGroups);
  GEnumformat& f = g.numFormat;
  f.numFmt1 = 1, f.numFmt2 = 2, f.numFmt3 = 3, f.numFmt4 = 4, f.numFmt5 = 5, f.numFmt6 = 6;
  f.amText = text(doc, "AM");
  f.thousandsSep = ',';
  f.decimalSep = '.';
  defaultBlocks(doc, c);
  const std::string s = chartSection(doc.write());
  // Five of the six texts are null and are written as empty strings, which keeps "AM" in third
  // place and the separators at the end.
  EXPECT_NE(s.find("  NUM_FMT <1 2 3 4 5 6 \"\" \"\" \"AM\" \"\" \"\" \"\" \",\" \".\">\n"),
            std::string::npos)
      << s;
  ASSERT_EQ(doc.read(doc.write()), 0);
  const GEnumformat& r = doc.ge->charts[0].dataGroups[0].numFormat;
  EXPECT_EQ(r.numFmt3, 3);
  // A text that was null when written comes back as an allocated empty string.
  ASSERT_NE(r.fmtText1, nullptr);
  EXPECT_STREQ(r.fmtText1, "");
  EXPECT_STREQ(r.amText, "AM");
  EXPECT_EQ(r.decimalSep, '.');

  // The two separators fall back differently: the number 0 in the thousands place gives a comma,
  // while an empty string in the decimal place gives 0.
  ASSERT_EQ(doc.read(TextDoc::document(
                "CHART \"c\"\n DATGROUP <\"g\" 0>\n  NUM_FMT <1 2 3 4 5 6 \"\" \"\" \"\" \"\" \"\" "
                "\"\" 0 \"\">\n END DATGROUP\nEND CHART\n")),
            0);
  const GEnumformat& e = doc.ge->charts[0].dataGroups[0].numFormat;
  EXPECT_EQ(e.thousandsSep, ',');
  EXPECT_EQ(e.decimalSep, 0);
}

TEST(GraphicsTextChartAxes, AxisLines) {
  TextDoc doc;
  doc.page();
  GEchart* c = addChart(doc, "axes");
  GEchartaxis& x = appendTo(doc, c->xAxisCount, c->xAxes);
  // These values cover both number forms: 0 and 12.5 are written with six decimals, while 0.000001
  // and 20000000 need an exponent, as 1.00000e-06 and 2.00000e+07.
  x.axisFmt10 = 0, x.axisFmt11 = 0.000001, x.axisFmt12 = 20000000, x.axisFmt13 = 12.5;
  kAxisFmt18.set(x.axisFlags, 1);
  // Two labels are counted but the second stays null. It is still written, as an empty string, so
  // the count survives. No label numbers are set, and 1 is written for both.
  x.labelCount = 2;
  x.labels = model::zeroedArray<char*>(doc.ge, 2);
  x.labels[0] = text(doc, "Jan");
  GEchartaxis& y = appendTo(doc, c->yAxisCount, c->yAxes);
  y.axisName = text(doc, "Units");
  y.labelFilter1 = 4;
  defaultBlocks(doc, c);
  const std::string s = chartSection(doc.write());
  EXPECT_NE(s.find(" X_AXIS \"\"\n  TIK_TYPE <0 0 0 0>\n"), std::string::npos) << s;
  EXPECT_NE(s.find("  AXIS_FMT <0 0 0 0 0 0 0 0 0 0.000000 1.00000e-06 2.00000e+07 12.500000 "
                   "0.000000 0 0 0 1>\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("\n  LABEL_FILTER <0 0 0>\n  LABEL <\"Jan\" 1>\n  LABEL <\"\" 1>\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find(" END X_AXIS\n Y_AXIS \"Units\"\n"), std::string::npos) << s;
  // An axis without labels goes straight from its filter line to its attribute blocks.
  EXPECT_NE(s.find("\n  LABEL_FILTER <4 0 0>\n  AXATTR\n"), std::string::npos) << s;
  const std::string text0 = doc.write();
  ASSERT_EQ(doc.read(text0), 0) << doc.errors;
  EXPECT_EQ(doc.write(), text0);

  // Seventeen format values leave the last flag; one filter value clears the other two.
  ASSERT_EQ(doc.read(TextDoc::document(
                "CHART \"c\"\n Y_AXIS \"y\"\n  AXIS_FMT <1 0 0 0 0 0 0 0 0 1.5 0 0 0 0 0 0 0>\n"
                "  LABEL_FILTER <9>\n  LABEL <\"a\" 3>\n END Y_AXIS\nEND CHART\n")),
            0);
  const GEchartaxis& a = doc.ge->charts[0].yAxes[0];
  EXPECT_STREQ(a.axisName, "y");
  EXPECT_EQ(kAxisFmt1.get(a.axisFlags), 1);
  EXPECT_EQ(kAxisFmt18.get(a.axisFlags), 0);
  EXPECT_DOUBLE_EQ(a.axisFmt10, 1.5);
  EXPECT_EQ(a.labelFilter1, 9);
  EXPECT_EQ(a.labelFilter2, 0);
  EXPECT_EQ(a.labelFilter3, 0);
  EXPECT_EQ(a.labelNumbers[0], 3);
}

TEST(GraphicsTextChartAxes, OldRevisionAxes) {
  TextDoc doc;
  // 300: no fourth tick type (50) nor alignments; the thirteenth value rises to the eleventh.
  ASSERT_EQ(doc.read(versioned(300,
                               "CHART \"c\"\n BAR_INFO 1.5 2.5\n X_AXIS \"x\" 1 2 3 "
                               "1 0 1 0 1 0 2 1 3 0.5 8.0 0 4.0 0.0 1 2 3.0 4.0 5 6 7.0 "
                               "8.0 PLOT\n  LABEL \"m\"\n  AXLABATTR\n   HOR_JUST RIGHT\n"
                               " END X_AXIS\nEND CHART\n")),
            0)
      << doc.errors;
  const GEchartaxis& a = doc.ge->charts[0].xAxes[0];
  EXPECT_EQ(kTickType.get(a.axisFlags), 1);
  EXPECT_EQ(a.tickType3, 3);
  EXPECT_EQ(a.tickType4, 50);
  EXPECT_EQ(kAxisFmt9.get(a.axisFlags), 3);
  EXPECT_DOUBLE_EQ(a.axisFmt11, 8.0);
  EXPECT_DOUBLE_EQ(a.axisFmt13, 8.0);
  EXPECT_DOUBLE_EQ(a.minorVal2, 8.0);
  // BAR_INFO stands before the axis at chart level, yet its values end up in the axis that
  // follows.
  EXPECT_DOUBLE_EQ(a.barInfo[1], 2.5);
  ASSERT_EQ(a.labelCount, 1);
  // A label given without a number gets 1.
  EXPECT_EQ(a.labelNumbers[0], 1);
  // Before 311 the label block's justification is the tick alignment, then CENTER.
  EXPECT_EQ(kTickAlign1.get(a.axisFlags), 2);
  EXPECT_EQ(a.axLabAttrs.horJust, 1);

  ASSERT_EQ(doc.read(versioned(310,
                               "CHART \"c\"\n Z_AXIS \"z\" 1 2 3 0 0 0 0 0 0 0 0 0 "
                               "0.0 0.0 0.0 0.0 0.0 0 0 0.0 0.0 0 0 0.0 0.0 PLOT\n"
                               "  AXTIKLABATTR\n   HOR_JUST RIGHT\n END Z_AXIS\n"
                               "END CHART\n")),
            0);
  // In version 310 the tick label block supplies the second alignment in the same way: RIGHT is
  // stored as 2 and the block is then set to 1.
  const GEchartaxis& z = doc.ge->charts[0].zAxes[0];
  EXPECT_EQ(kTickAlign2.get(z.axisFlags), 2);
  EXPECT_EQ(z.axTikLabAttrs.horJust, 1);
}

}  // namespace
}  // namespace slideconv::testing
