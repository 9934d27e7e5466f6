// Fuzz target over compiled macro code as the interpreter meets it: a sound
// image whose code array is patched at the places the input names (each
// patch two bytes of offset and one of value) is installed and each of its
// functions called. The interpreter must refuse what is unsound and run the
// rest within a step limit, with pure builtins only, leaving no value live.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "compiler.h"
#include "host/interpreter.h"
#include "host/modules.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"

namespace {

const char* const kSource = R"(module fuzzed "pgms/test/fuzzed"
record PAIR_ (A, B : [PAIR_])
var COUNT
global SHARED$
function ARITH@(N)
  local I, S
  S = 0
  for I = 1 to N step 2
    S = S + I * 3 - I / 2
    if S mod 7 = 0 and not (S = 14)
      continue
    elif S > 1000 or S < -1000
      break
    end
  end
  return S & "!"
end
function ARRAYS$(A)
  local L : [PAIR_], T, P : PAIR_
  L[0].B[1].A = A
  P = L[0]
  P.A = [P.B, 1]
  T = [1, 2.5, "x", L, A, P]
  T[3][0] = T
  COUNT = ARRAY_SIZE@(T) + LEN@(T[2])
  SHARED$ = SUBARRAY@(T, 1, 2)
  return T
end
function TRAPS_(X)
  try
    ERROR@(77, "e", X)
  catch
    try
      X = 1 / 0
    catch
      return [ERROR_NUMBER@(), ERROR_STRING@(), call("arith@", 5)]
    end
  end
end
function CALLS(N)
  if N > 0
    return CALLS(N - 1) + ARITH@(N)
  end
  return ARRAYS$([N, "n"])
end
)";

// The builtins a fuzzed run may call: arrays, texts and errors.
bool Pure(uint32_t number) { return number < 250; }

struct Sample {
  std::unique_ptr<moxc::MemoryImage> image;
  std::vector<uint8_t> code;  // the sound code array
  uint8_t* codeAt = nullptr;
};

Sample& TheSample() {
  static Sample* s = [] {
    auto* sample = new Sample();
    sample->image =
        std::make_unique<moxc::MemoryImage>(moxc::CompileSource({"fuzzed.mox", kSource}, {}));
    sample->codeAt = sample->image->bytes() + sample->image->codeOffset();
    const auto* h = static_cast<const MoxModuleHeader*>(sample->image->header());
    const size_t bytes =
        reinterpret_cast<uintptr_t>(h->codeLast) + 4 - reinterpret_cast<uintptr_t>(h->code);
    sample->code.assign(sample->codeAt, sample->codeAt + bytes);
    hosttest::SetMoxStepLimit(300);
    hosttest::SetMoxBuiltinFilter(&Pure);
    return sample;
  }();
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sample& s = TheSample();
  const size_t bytes = s.code.size();
  for (size_t k = 0; k + 3 <= size && k < 3 * 64; k += 3) {
    const size_t at =
        (static_cast<size_t>(data[k]) | static_cast<size_t>(data[k + 1]) << 8) % bytes;
    s.codeAt[at] = data[k + 2];
  }
  const size_t before = hosttest::LiveValues();
  const void* headers[] = {s.image->header()};
  if (MoxInstallModule(1, headers) != 0) {  // the first code word was hit
    std::memcpy(s.codeAt, s.code.data(), bytes);
    return 0;
  }
  MoxData three = WqMakeIntData(3), list = WqAddStrToArray(WqAddIntToArray(0, 0, 1), 1, "a");
  for (const char* name : {"arith@", "arrays$", "traps_", "calls"}) {
    hosttest::SetMoxStepLimit(300);
    MoxData result = 0;
    MoxCallByName(name, &result, 1,
                  name[0] == 'a' && name[1] == 'r' && name[2] == 'r' ? list : three);
    WqFreeData(result);
  }
  WqFreeData(three);
  WqFreeData(list);
  hosttest::ResetInterpreter();
  if (hosttest::LiveValues() != before) std::abort();
  std::memcpy(s.codeAt, s.code.data(), bytes);
  return 0;
}
