// The committed wire fixture (tests/tools/fixtures/notice_frames.bin): one
// frame of every record the host sends a Java client, and an answer, built
// here in the layouts the sheet and the host use. The Java client decodes
// the file and encodes it again to the same bytes (tools.gridclient_frames);
// this test keeps the file what the host makes. GW_WRITE_WIRE_FIXTURE=1
// writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "host/macro_values.h"
#include "host/tasks.h"

namespace {

// A frame is a four-byte length, low byte first, and then the value's buffer form; a body of 300
// bytes (0x12c) starts with 2c 01 00 00. The value is taken over and freed here, so a caller that
// needs it again passes a copy.
std::string Frame(MoxData v) {
  int32_t n = 0;
  void* body = MoxWriteDataToBuf(v, &n);
  std::string f(4, '\0');
  for (int i = 0; i < 4; ++i) f[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  f.append(static_cast<const char*>(body), static_cast<size_t>(n));
  MoxDestroyDataBuf(body);
  WqFreeData(v);
  return f;
}

MoxData Ints(std::initializer_list<int32_t> values) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (int32_t v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

// Each value is taken over by the new array, so freeing the outermost list frees the whole tree. A
// plain 0 among the values is stored as a null element, unlike I(0), which is an integer.
MoxData List(std::initializer_list<MoxData> values) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (MoxData v : values) a = WqWriteArray(a, i++, v);
  return a;
}

MoxData S(const char* text) { return WqMakeStrData(-1, text); }
MoxData I(int32_t v) { return WqMakeIntData(v); }

// The shift binds before the or: 3 << 16 is 196608, and the low bit makes it 196609.
constexpr int32_t kClient = 3 << 16 | 1;

std::string Record(int32_t code, MoxData data) { return Frame(List({I(kClient), I(code), data})); }

std::string Fixture() {
  // This value goes into two records, 201 and 215, each time as a copy because Frame frees what it
  // is given; the original is freed by hand after the second. The formula, attribute and object
  // values are used once and handed over whole.
  const MoxData cell = List({I(kClient), I(1), I(1), I(0), S("5"), 0, I(1), I(4)});
  const MoxData formula = List({I(kClient), I(3), I(1), I(0), S("50"), S(""), I(1), I(0)});
  const MoxData attribute =
      List({I(0), I(0), I(1), 0, I(-1), I(-1), I(0), I(10), I(2),
            List({Ints({1, 0}), Ints({0, 16777215}), Ints({0, 16777215}), Ints({2, 1285})}), 0,
            I(0), I(0), I(1), I(0)});
  const MoxData object = List({I(4), List({List({I(10), I(20), S("A")})}), I(200), I(120),
                               S("Chart 1"), 0, 0, I(0), I(0), I(1)});
  std::string out;
  out += Record(6, List({I(0), S("/tmp/budget.ms"), I(0), I(70000), I(640), I(480), 0, I(7)}));
  out += Record(26, List({List({S("Cut"), S("SS_MOVE_DLG@"), I(1)}),
                          List({S("Copy"), S("SS_COPY_DLG@"), I(1)})}));
  out += Record(201, List({I(1), List({WqCopyData(cell)})}));
  // The last letter is the single byte 0xe9, not a UTF-8 pair, so the fixture also holds a text
  // byte above 0x7f.
  out += Record(202, List({I(1), S("Caf\xe9"), I(0), I(70000), I(640), I(480), 0, I(7)}));
  out += Record(203, List({I(0), List({formula}), List({I(1), attribute})}));
  out += Record(204, List({List({object}), 0}));
  out += Record(207, List({S("Chart 1"), I(3)}));
  out += Record(209, I(4));
  out += Record(
      211, List({I(1), I(1), I(0), 0, I(-1), I(-1), List({Ints({1, 1, 0, 2, 2, 0})}), I(0), I(0)}));
  out += Record(214, S("/tmp/budget.ms"));
  out += Record(215, List({WqCopyData(cell), I(1)}));
  WqFreeData(cell);
  out += Record(217, List({S("Chart 1"), I(0), I(0), I(1)}));
  out += Record(218, S("A"));
  out += Record(219, Ints({17, 0}));
  out +=
      Record(220, List({I(1), S("t"), I(0), I(70000), I(640), I(480), WqMakeFloatData(2.5), I(7)}));
  out += Record(221, Ints({0, 0, 4, 2}));
  out += Record(222, List({S("A"), Ints({20, 40}), WqMakeArray(0)}));
  out += Record(223, Ints({100, 64, 17}));
  out += Record(224, Ints({0}));
  out += Record(225, List({S("Chart 1"), S("Sales")}));
  out += Record(402, I(kClient));
  out += Record(9001, Ints({5}));
  out += Record(9002, Ints({0, 0}));
  out += Record(9003, List({S("SNAP_TO_CLIPBOARD@"), S(""), I(1), I(0)}));
  out += Record(9004, S("?sGetting cells..."));
  out += Record(9005, Ints({5, 1}));
  // An answer with every other kind of value.
  const uint8_t bytes[3] = {0, 0xff, 7};
  // An answer has no client or code in front: it starts with the request's serial and an error
  // number, 0 here, and then the result.
  out +=
      Frame(List({I(-1), I(0),
                  List({WqMakeFloatData(-1.0e300), WqMakeBinaryData(3, bytes), WqSSMakeErrorData(),
                        WqSSMakeNaData(), WqTaskCreateMoxObject(DezoMyPid(), 7, 9, 0)})}));
  // A refusal has its error number in the second place, and its third element holds the message
  // text and the detail.
  out += Frame(List({I(-2), I(4124), List({S("Not a sheet task"), S("12")})}));
  return out;
}

TEST(WireFixture, TheCommittedFramesAreTheHostsOwn) {
  ASSERT_NE(WqHostStart("wire-fixture"), 0);
  const std::string made = Fixture();
  // Only a value that starts with 1 writes the file. The temporary stream is closed at the end of
  // its statement, so the read below sees the new bytes in full.
  if (const char* w = std::getenv("GW_WRITE_WIRE_FIXTURE"); w != nullptr && w[0] == '1') {
    std::ofstream(GW_WIRE_FIXTURE, std::ios::binary) << made;
  }
  // A file that cannot be opened reads as an empty string, and the comparison then fails.
  std::ifstream in(GW_WIRE_FIXTURE, std::ios::binary);
  const std::string committed((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  EXPECT_EQ(committed, made) << "run with GW_WRITE_WIRE_FIXTURE=1 to write it anew";
}

}  // namespace
