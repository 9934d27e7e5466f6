// Windowless sheet instances: loading a file or a memory buffer into an
// existing context, and the entries other documents use to read, write,
// measure and draw an embedded sheet.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Releases a loaded document (one with a path) and builds an empty one.
int ssVfyLoadingNewDoc(SSContext* ctx);
// The reader's result (0 on success).
int ssLoadMorvexFile(SSContext* ctx, const char* path, const char* displayName);
// Loads from a copy of the data; the reader's result.
int ssLoadMorvexBuffer(SSContext* ctx, const char* displayName, const char* data, int32_t length);

}  // namespace gridwork

extern "C" {
// -1 for an unknown uid (no file touched), else the reader's result.
int SSXReadFile(int32_t uid, const char* path, const char* displayName);
// 0, or -1 for an unknown uid; a failure aborts the calling macro.
int SSXWriteFile(int32_t uid, const char* path);
int ssRenderAssociatedGraphic(void* target, MoxData args, void* extra);
int ssMeasureInsetObject(MoxData args, MoxData* units, MoxData* size);
MoxData ssPackageInsetObject(MoxData first, MoxData second, MoxData third);
}
