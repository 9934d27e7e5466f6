// The Pictures stream: one picture atom after the other, each kept whole in
// `pictures` (read by the picture atoms later); a container there is
// reported and passed over. `pictureIds` is made afterwards, one zeroed entry
// a picture.
#include "reader/ppt_streams.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_messages.h"
#include "records/progress.h"
#include "records/reading_order.h"

namespace slideconv {

int ppt_read_picture_stream(pptInfo* info) {
  for (int t; (t = GetRecordType()) != kEndOfStream;) {
    ppt_stream_back_over_header();
    if (t == kContainerVersion) {
      ppt_report_error(msg::kPictureNotPicture);
      pptRecord skipped;
      if (!skipped.ReadRecordHdr()) break;
      ppt_stream_skip(skipped.header->length);
      continue;
    }
    auto atom = std::make_unique<pptAtom>();
    if (atom->header == nullptr) break;
    const auto length = static_cast<std::uint32_t>(atom->dataLength);
    info->pictures.add(atom.get());
    atom.release();
    ++info->pictureCount;
    ppt_report_progress(length, "Processing Picture Stream ...");
  }
  info->pictureIds = std::make_unique<int[]>(static_cast<std::size_t>(info->pictureCount));
  info->pictureIdCount = info->pictureCount;
  return 0;
}

}  // namespace slideconv
