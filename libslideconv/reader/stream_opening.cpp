// Opening the presentation's streams in their order (see reading_order.h).
// Each stream becomes the current one as it is read; the Header stream is
// only looked for.
#include "reader/ppt_streams.h"
#include "records/ppt_info.h"
#include "records/ppt_messages.h"
#include "records/reading_order.h"

namespace slideconv {

int pptReadPresentation(pptInfo* info) {
  const char* name = info->inputBytes.c_str();
  if ((info->hdrStream = WqOpenPptOleStream(info->storage, kHeaderStream)) != nullptr) {
    info->version = kVersion95;
    info->hdrStream->Release();  // its presence is all it tells
    info->hdrStream = nullptr;
  }
  info->hdrStream = WqOpenPptOleStream(info->storage, kCurrentUserStream);
  if (info->hdrStream != nullptr) {
    info->stream = info->hdrStream;
    if (info->version == kVersion97) ppt_read_current_user_stream(info);
  } else {
    info->OleReportStgError(0, name, msg::kNoCurrentUserStream);
  }
  info->picStream = WqOpenPptOleStream(info->storage, kPicturesStream);
  if (info->picStream != nullptr) {
    info->stream = info->picStream;
    ppt_read_picture_stream(info);
  }
  info->docStream = WqOpenPptOleStream(info->storage, kDocumentStream);
  if (info->docStream == nullptr) {
    info->OleReportStgError(0, name, msg::kNoDocumentStream);
    return 1;
  }
  info->stream = info->docStream;
  return info->version == kVersion97 ? pptRead97Doc(info) : pptRead95Doc(info);
}

}  // namespace slideconv
