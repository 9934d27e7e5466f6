// Hooks, links and embedded documents in the header, and the callbacks and hyperlinks sections.
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

// Grows one of the document's arrays by an entry and returns it. The next append to the same array
// may move it, so a returned reference must not be used after that.
template <typename T>
T& append(TextDoc& doc, std::int32_t& count, T*& array) {
  array = model::resizeArray(doc.ge, array, count + 1);
  T& e = array[count++];
  // The new entry is cleared here, so that the fields a test does not set are zero whatever the
  // resize left there.
  e = T{};
  return e;
}

// Copies the string into the document's memory, because a literal could not be freed or resized
// with the other texts of the document.
char* text(TextDoc& doc, const char* s) { return model::copyText(doc.ge, s); }

void addEmbed(TextDoc& doc, const std::string& body) {
  GEembed& e = append(doc, doc.ge->embed_count, doc.ge->embeds);
  e.text = text(doc, body.c_str());
  // The length includes the closing zero, so a body of 10 characters is stored with 11.
  e.text_length = static_cast<std::int32_t>(body.size()) + 1;
}

TEST(GraphicsTextReferences, NoneWriteNothingAfterTheProperties) {
  TextDoc doc;
  doc.page();
  const std::string out = doc.write();
  // rfind with position 0 can only match at the very start, so this checks that the text begins
  // with the header and goes straight on to the session.
  EXPECT_EQ(out.rfind("*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n\nSESSION\n", 0), 0u) << out;
  EXPECT_EQ(out.find("*HOOK"), std::string::npos);
  EXPECT_EQ(out.find("*LINK"), std::string::npos);
  EXPECT_EQ(out.find("CBACK"), std::string::npos);
}

TEST(GraphicsTextReferences, HookAndLinkTextsKeepToTheirLines) {
  TextDoc doc;
  doc.page();
  GEhook& h = append(doc, doc.ge->hook_count, doc.ge->hooks);
  h.name = text(doc, "macro^x");
  // Written raw, the line break would put *END GRAPHICS at the start of a line, where it would
  // read as the ender of the document.
  h.value = text(doc, "run\n*END GRAPHICS");
  GElink& l = append(doc, doc.ge->link_count, doc.ge->links);
  l.name = text(doc, "/tmp/other doc\n*END GRAPHICS");
  const std::string out = doc.write();
  // A caret is doubled, a line break becomes ^ak and a space becomes ^ca. The hook needs the last
  // one because a space separates its name from its value; a link line carries only a name, so its
  // spaces stay as they are.
  EXPECT_NE(out.find("*HOOK macro^^x run^ak*END^caGRAPHICS\n"), std::string::npos) << out;
  EXPECT_NE(out.find("*LINK /tmp/other doc^ak*END GRAPHICS\n"), std::string::npos) << out;
  ASSERT_EQ(doc.read(out), 0) << doc.errors;
  ASSERT_EQ(doc.ge->hook_count, 1);
  EXPECT_STREQ(doc.ge->hooks[0].name, "macro^x");
  EXPECT_STREQ(doc.ge->hooks[0].value, "run\n*END GRAPHICS");
  ASSERT_EQ(doc.ge->link_count, 1);
  EXPECT_STREQ(doc.ge->links[0].name, "/tmp/other doc\n*END GRAPHICS");
  EXPECT_EQ(doc.write(), out);
}

TEST(GraphicsTextReferences, EmbeddedDocumentsThatPairUp) {
  TextDoc doc;
  doc.page();
  // The first body nests one complete document in another. The other three each break the pairing
  // in one way: a begin without an end, an end too many, and an end without any begin.
  const std::string good =
      "*BEGIN WORDS VERSION=100 ENCODING=7BIT\nsome text\n*BEGIN GRAPHICS VERSION=441\n"
      "*END GRAPHICS\n*END WORDS\n";
  addEmbed(doc, good);
  addEmbed(doc, "*BEGIN WORDS VERSION=100\nno end\n");
  addEmbed(doc, "*BEGIN WORDS VERSION=100\n*END WORDS\n*END GRAPHICS\n");
  addEmbed(doc, "plain text\n*END WORDS\n");
  ::testing::internal::CaptureStderr();
  // The writer reports refused bodies on stderr, so the capture has to surround this call.
  // Documents are counted from 0 in these reports: number 1 is the second body, the first that is
  // refused.
  const std::string out = doc.write();
  const std::string reports = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(reports, "not written"), 3) << reports;
  EXPECT_NE(reports.find("Embedded document 1 not written"), std::string::npos);
  // A body that pairs up is copied unchanged. Of the four, only this one is there to be read back.
  EXPECT_NE(out.find("\n" + good + "\n"), std::string::npos) << out;
  ASSERT_EQ(doc.read(out), 0) << doc.errors;
  ASSERT_EQ(doc.ge->embed_count, 1);
  EXPECT_EQ(std::string(doc.ge->embeds[0].text), good);
  EXPECT_EQ(doc.write(), out);
}

TEST(GraphicsTextReferences, CallbacksWithFlagsAndArguments) {
  TextDoc doc;
  doc.page();
  GEcallback& cb = append(doc, doc.ge->callback_count, doc.ge->callbacks);
  cb.name = text(doc, "on_click");
  cb.flags = 0x3;
  cb.args = model::zeroedArray<char*>(doc.ge, 2);
  cb.args[0] = text(doc, "first");
  cb.args[1] = text(doc, "se\"cond");
  cb.arg_count = 2;
  Thing* t = doc.boxed(ThingKind::RECTANGLE, 0, 0, 10, 10);
  // The reference counts from 1 in memory and from 0 in the text: 1 means callbacks[0] and is
  // written as CBACK 0. The reader adds the one again.
  t->attrs.callbackRef = 1;
  doc.add(t);
  const std::string out = doc.write();
  // The flags 0x3 are written as the three values 1 0 1, which the reader has to join into 0x3
  // again. A quote in an argument is escaped with a backslash.
  EXPECT_NE(
      out.find("CBACK\n MACRO <\"on_click\" 1 0 1>\n \"first\"\n \"se\\\"cond\"\nEND CBACK\n\n"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find(".RECT AT (0,0)\n CBACK 0\n"), std::string::npos) << out;
  ASSERT_EQ(doc.read(out), 0) << doc.errors;
  ASSERT_EQ(doc.ge->callback_count, 1);
  EXPECT_EQ(doc.ge->callbacks[0].flags, 0x3);
  ASSERT_EQ(doc.ge->callbacks[0].arg_count, 2);
  EXPECT_STREQ(doc.ge->callbacks[0].args[1], "se\"cond");
  EXPECT_EQ(doc.members(0)->members[0]->attrs.callbackRef, 1);
  EXPECT_EQ(doc.write(), out);
}

TEST(GraphicsTextReferences, OldCallbacksAndHyperlinksAsRead) {
  TextDoc doc;
  // Before version 320 a callback is MACRO, its name and two values that are dropped; a string
  // before the first MACRO has no callback.
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=300 ENCODING=7BIT\nCBACK\n\"stray\"\n"
                     "MACRO \"m\" 1 1\n\"arg\"\nEND CBACK\nPICTURE\nEND PICTURE\n*END GRAPHICS\n"),
            0);
  ASSERT_EQ(doc.ge->callback_count, 1);
  EXPECT_STREQ(doc.ge->callbacks[0].name, "m");
  EXPECT_EQ(doc.ge->callbacks[0].flags, 0);
  // Only "arg" is counted. Had "stray" been kept for the callback after it, there would be two.
  ASSERT_EQ(doc.ge->callbacks[0].arg_count, 1);
  // The hyperlinks section is known to the reader, so unlike an unknown section it gives no
  // report. It leaves its mark in the reader flags, and the picture after it is read normally.
  ASSERT_EQ(doc.read(TextDoc::document("HYPERLINKS\nHLINK <1 \"x\">\nEND HYPERLINKS\n"
                                       "PICTURE\n.RECT AT (0,0)\nEND PICTURE")),
            0);
  EXPECT_EQ(doc.errors, "");
  EXPECT_TRUE(doc.rec->reader_flags & 0x4000);
  EXPECT_EQ(doc.members(0)->count, 1);
}

}  // namespace
}  // namespace slideconv::testing
