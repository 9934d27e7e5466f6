// The byte coders' call shapes. An encoder takes one byte (0 to 255), or a
// negative value that ends the coded data, with the current output column,
// and answers the number of characters it wrote. A decoder answers the next
// byte (0 to 255), or -1 at the end of the coded data. The LZW coder and the
// image row writers stack on either kind through CvtByteCoder.
#pragma once

#include "graphics/cvt_file_rec.h"

namespace slideconv {

using CvtByteEncoder = int (*)(GEstate* ge, int value, int column, CvtFileRec* rec);
using CvtByteDecoder = int (*)(GEstate* ge, CvtFileRec* rec);

// One coder of either direction; exactly one of the two is set.
struct CvtByteCoder {
  CvtByteCoder(CvtByteEncoder e) : encode(e) {}
  CvtByteCoder(CvtByteDecoder d) : decode(d) {}
  CvtByteEncoder encode = nullptr;
  CvtByteDecoder decode = nullptr;
};

}  // namespace slideconv
