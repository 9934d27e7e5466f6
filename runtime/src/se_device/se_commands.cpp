// The SE device's command records and its event entry. See runtime/se_device.h.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/se_device.h"

namespace wqrt::se {

namespace {

// The page defaults and the page state: the last set-window values and the window rectangle.
int pageMilWidth = 8500, pageMilHeight = 11000, landscape = 0;
struct PageState {
  std::int16_t v34, v36;
  std::int32_t v40;
  std::int16_t v48, v58;
  std::int16_t x1, y1, x2, y2;
} page{};

// An event block copied into room of its fixed size: what lies past the length reads as zero.
template <std::size_t N>
struct EventBlock {
  EventBlock(const void* data, short length) {
    const std::size_t n =
        data != nullptr && length > 0 ? std::min(static_cast<std::size_t>(length), N) : 0;
    if (n > 0) std::memcpy(bytes, data, n);
  }
  std::int16_t word(std::size_t at) const {
    std::int16_t v = 0;
    if (at + 2 <= N) std::memcpy(&v, bytes + at, 2);
    return v;
  }
  std::int32_t int32(std::size_t at) const {
    std::int32_t v = 0;
    if (at + 4 <= N) std::memcpy(&v, bytes + at, 4);
    return v;
  }
  unsigned char bytes[N] = {};
};

}  // namespace

void page_init() {
  pageMilWidth = 8500;
  pageMilHeight = 11000;
  landscape = 0;
  page = PageState{};
  page.x2 = static_cast<std::int16_t>(pageMilWidth);
  page.y2 = static_cast<std::int16_t>(pageMilHeight);
}

}  // namespace wqrt::se

using namespace wqrt::se;

extern "C" {

RT_API void se_newpage(short a1, int a2, int a3, int a4, int a5, int a6, int a7, const void* block1,
                       const void* block2, int a10, int a11, int a12) {
  OutWord(1);
  OutWord(a1);
  for (int v : {a2, a3, a4, a5, a6, a7}) OutInt(v);
  OutCString(block1, 16);
  OutCString(block2, 16);
  for (int v : {a10, a11, a12}) OutInt(v);
  OutWord(-1);
  page.x1 = page.y1 = 0;
  page.x2 = static_cast<std::int16_t>(a2);
  page.y2 = static_cast<std::int16_t>(a3);
}

RT_API void se_set_win(const void* data, short length) {
  const EventBlock<76> e(data, length);
  page.v34 = e.word(34);
  page.v36 = e.word(36);
  page.v40 = e.int32(40);
  page.v48 = e.word(48);
  page.v58 = e.word(58);
  if (e.word(54) >= 0) {
    page.x1 = e.word(50);
    page.y1 = e.word(52);
    page.x2 = static_cast<std::int16_t>(e.word(50) + e.word(54));
    page.y2 = static_cast<std::int16_t>(e.word(52) + e.word(56));
  }
  OutWord(20);
  OutWord(page.v34);
  OutWord(page.v36);
  OutInt(page.v40);
  OutWord(page.v48);
  OutWord(page.v58);
  OutWord(e.word(60));
  OutWord(e.word(62));
  for (int v : {page.x1, page.y1, page.x2, page.y2}) OutWord(v);
  OutWord(-1);
}

RT_API void se_gmode(const void* data, short length) {
  const EventBlock<32> e(data, length);
  OutWord(31);
  for (std::size_t at : {22, 24, 26, 28, 30}) OutWord(e.word(at));
  OutWord(-1);
}

RT_API void se_imgtxt(const void* data, short length) {
  const EventBlock<76> e(data, length);
  OutWord(35);
  for (std::size_t at : {30, 40, 44, 48, 52, 56, 60, 64, 68}) OutWord(e.word(at));
  OutWord(-1);
}

RT_API void se_tabs(const void* data, short length) {
  constexpr std::size_t kRoom = 1028, kFirst = 30, kEntry = 8;
  const EventBlock<kRoom> e(data, length);
  // A count beyond the block's room stops at the last whole entry it holds.
  const int n = std::clamp<int>(e.word(24), 0, static_cast<int>((kRoom - kFirst) / kEntry));
  OutWord(34);
  OutWord(n);
  OutWord(e.word(28));
  for (int i = 0; i < n; ++i) {
    const std::size_t at = kFirst + kEntry * static_cast<std::size_t>(i);
    OutWord(e.bytes[at] & 0x7);
    OutWord((e.bytes[at] >> 3) & 0x3);
    OutWord(e.word(at + 4));
    OutWord(e.bytes[at + 1]);
  }
  OutWord(-1);
}

RT_API void se_save(void) {
  OutWord(38);
  OutWord(-1);
}

RT_API void se_restore(void) {
  OutWord(39);
  OutWord(-1);
}

RT_API void se_clip(const void* rect) {
  OutWord(40);
  OutCString(rect, 16);
  OutWord(-1);
}

RT_API void se_prcontrol(int code, const char* text) {
  OutWord(41);
  OutInt(code);
  OutCounted(text);
  OutWord(-1);
}

RT_API void err_return(void* reply) {
  if (reply == nullptr) return;
  auto* r = static_cast<unsigned char*>(reply);
  std::memset(r, 0, 20);
  const std::int16_t unsupported = 13334;
  std::memcpy(r + 20, &unsupported, 2);
}

RT_API void se_inq(void* reply) {
  if (reply != nullptr) std::memset(reply, 0, 44);
}

RT_API void SEevDispat(int event, const void* data, short length, void* reply) {
  switch (event) {
    case 1: {
      const std::int32_t area[4] = {0, 0, 8500, 11000};
      se_newpage(0, 8500, 11000, 0, 0, 0, 0, nullptr, area, 0, 0, 0);
      break;
    }
    case 2:
      SEterm();
      break;
    case 10:
      se_inq(reply);
      break;
    case 15:
    case 22:
    case 39:
      break;  // polylines, arcs and images come through their own entries
    case 24:
      se_set_win(data, length);
      break;
    case 33:
      se_gmode(data, length);
      break;
    case 57:
      se_tabs(data, length);
      break;
    case 65:
      se_imgtxt(data, length);
      break;
    default:
      err_return(reply);
      break;
  }
}

}  // extern "C"
