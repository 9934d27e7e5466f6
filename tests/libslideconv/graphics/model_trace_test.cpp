// The text trace of a model: document line, pages, nesting by ownership and the attribute words
// that differ from the defaults.
#include "graphics/model_trace.h"

#include <gtest/gtest.h>

#include "graphics/colours/colormap_builtin.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

TEST(ModelTrace, PagesThingsAndAttributes) {
  ModelDoc doc;
  colormapInit(doc.ge);
  doc.page();
  Thing* r = doc.rect(60250, 58500, 61250, 59500);
  r->attrs.fillFore = 7;
  r->attrs.thickness = 3;
  r->part_id = 4;
  r->flags = kThingLocked;
  cvtAddToPaintList(doc.ge, r, -1);
  Thing* box = makeThing(doc.ge, ThingKind::TEXTBOX, &doc.ge->def_attrs);
  CvtAddText(doc.ge, doc.rec, box, "Helvetica", 12, 1, 0, 5, "Hi \"x\"");
  // Replaces the "i" with a character outside ASCII, which the trace has to write as an escape, as
  // it does the quotes.
  textData(textboxData(box)->strings[0])->chars[1] = 0x20AC;
  cvtAddToPaintList(doc.ge, doc.placeholder(0, 1, box), -1);
  doc.page();
  // Made without attributes, so its words are zero and those with a non-zero default all show up
  // in the trace, while the rectangle lists just the two set above.
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  // The null member counts in members=1 and gets a line of its own at the depth of a member.
  tAddToGroup(doc.ge, g, nullptr, -1);
  cvtAddToPaintList(doc.ge, g, -1);

  EXPECT_EQ(modelTrace(doc.ge),
            "doc pages=2 current=1 maps=1(48) faces=[Helvetica] fills=0 udos=0 charts=0 "
            "template=0\n"
            "page 0 flags=0x0 layout=0\n"
            "  RECTANGLE #4 flags=0x4 box=(60250,58500,61250,59500) paths=1:5 radius=0,0 "
            "{fillFore=7 thickness=3}\n"
            "  TEMPLATE #0 box=(0,0,0,0) rect=(0,0,0,0) kind=0 type=1 pflags=0x0\n"
            "    TEXTBOX #0 box=(0,0,0,0) strings=1\n"
            "      TEXT #0 box=(0,0,0,0) text \"H\\u20ac \\\"x\" "
            "{fillValue=1000 fillType=5 size=120000 bold=1}\n"
            "page 1 flags=0x0 layout=0\n"
            "  GROUP #0 box=(0,0,0,0) members=1 {tagWord=0x0 attrFlags=0x0 fillFore=0 lineValue=0 "
            "lineType=0 lineFore=0 lineBack=0 lineTransparency=0 thickness=0 shadowColor=0 "
            "shadowX=0 shadowY=0 size=0 scale=0 para4=0 para5=0 para7=0 vSpaceLine=0 "
            "lineSpace=0 fieldScaleX=0 fieldScaleY=0 margin0=0 margin1=0 margin2=0 margin3=0}\n"
            "    null\n");
}

TEST(ModelTrace, DefaultAttributesTraceEmpty) {
  GEattrs a;
  cvtInitAttrs(nullptr, &a);
  EXPECT_EQ(traceAttrs(a), "");
  a.commentIndex = 2;
  a.attrFlags = 1;
  // The trace fixes the order, not the assignments: commentIndex was set first, but attrFlags
  // comes first, and in hexadecimal.
  EXPECT_EQ(traceAttrs(a), "attrFlags=0x1 commentIndex=2");
  EXPECT_EQ(thingKindName(13), "REGION");
  // A kind without a name falls back to KIND and its number.
  EXPECT_EQ(thingKindName(14), "KIND14");
}

}  // namespace
}  // namespace slideconv
