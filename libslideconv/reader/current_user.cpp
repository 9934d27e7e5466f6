// The Current User atom of a 97 document, the first record of its stream:
//
//   0  size (4)                   not checked
//   4  header token (4, signed)   must be 0xE391C05F
//   8  offset to current edit (4) where the newest UserEditAtom is
//   12 user name length (2)       must be 255 or less
//   14 document file version (2), 16 major version (1), 17 minor version (1)
//
// A bad token or name length is reported and the import goes on with the
// values read; a stream that is empty or starts with a container gives no
// atom, so no edit chain can start.
#include <memory>

#include "reader/ppt_streams.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/ppt_messages.h"
#include "records/progress.h"
#include "records/reading_order.h"

namespace slideconv {
namespace {

constexpr std::int32_t kHeaderToken = static_cast<std::int32_t>(0xE391C05Fu);
constexpr int kMaxUserName = 255;

}  // namespace

int ppt_read_current_user_stream(pptInfo* info) {
  const int t = GetRecordType();
  if (t == kEndOfStream) {
    ppt_report_error(msg::kCurrentUserEmpty);
  } else {
    ppt_stream_back_over_header();
    if (t == kContainerVersion) {
      ppt_report_error(msg::kCurrentUserContainer);
    } else {
      pptAtom atom;
      info->bytesDone += static_cast<std::uint32_t>(atom.dataLength);
      ppt_iobuf reader(atom.data.get(), static_cast<std::uint32_t>(atom.dataLength));
      auto user = std::make_unique<pptCurrentUser>();
      user->size = reader.read_uint4();
      user->headerToken = reader.read_sint4();
      user->offsetToCurrentEdit = reader.read_uint4();
      user->userNameLength = reader.read_uint2();
      user->docFileVersion = reader.read_uint2();
      user->majorVersion = static_cast<std::uint8_t>(reader.read_ubyte());
      user->minorVersion = static_cast<std::uint8_t>(reader.read_ubyte());
      if (user->headerToken != kHeaderToken || user->userNameLength > kMaxUserName)
        ppt_report_error(msg::kNotPowerPoint);
      info->currentUser = std::move(user);
    }
  }
  ppt_report_progress(0, "Processing Current User Stream ...");
  return 0;
}

}  // namespace slideconv
