// Fuzz target over the readers of the OLAP stand-in and its line protocol:
// the cube file reader (and its writer, whose text must read back), a
// request line answered on a small model, the client's reply decoder and the
// rows inside a text. The first byte picks the reader; the rest is the text.
#include <cstdint>
#include <string>
#include <vector>

#include "answers.h"
#include "cube_file.h"
#include "olap_wire.h"

namespace {

constexpr char kModel[] =
    "dimension Y\nN 1\nN 2\nC all 1 1 2 1\n"
    "dimension P\nN a\nN b\nC ab a 1 b 0.5\nC top ab 2 a 1\nS note 10\n"
    "cube K Y P\nvalue K 1 a 3\ntext K 2 note hi\nsubset P s a b\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string reason;
  switch (data[0] % 4) {
    case 0: {
      kd5server::CubeModel model;
      if (kd5server::ReadCubeFile(text, &model, &reason)) {
        const std::string written = kd5server::WriteCubeFile(model);
        kd5server::CubeModel again;
        if (!kd5server::ReadCubeFile(written, &again, &reason) ||
            kd5server::WriteCubeFile(again) != written)
          __builtin_trap();
      }
      break;
    }
    case 1: {
      static kd5server::CubeModel model = [] {
        kd5server::CubeModel m;
        std::string error;
        (void)kd5server::ReadCubeFile(kModel, &m, &error);
        return m;
      }();
      kd5wire::Request request;
      if (kd5wire::DecodeRequest(text, &request, &reason))
        (void)kd5wire::EncodeReply(kd5server::Answer(model, request));
      break;
    }
    case 2: {
      kd5wire::Reply reply;
      if (kd5wire::DecodeReply(text, &reply, &reason)) (void)kd5wire::EncodeReply(reply);
      break;
    }
    case 3: {
      std::vector<std::vector<std::string>> rows;
      if (kd5wire::DecodeRows(text, &rows, &reason)) (void)kd5wire::EncodeRows(rows);
      break;
    }
  }
  return 0;
}
