// Switching to the file's characters and words: "." decimal point, ","
// thousands and argument separator, ";" comment, English function and error
// words.
#include "files/file_access.h"

#include "formula/compiler/vocabulary.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/print_profile.h"
#include "model/ss_context.h"

namespace gridwork {

// Puts a sheet context into the native file's number characters and vocabulary for the lifetime of
// a guard object, and finds the document's own locale record in the object heap. The constructor
// saves the user's settings before changing them, and the destructor puts them back.
UTsymRec* ssDocLocale(SSContext* ctx) {
  const auto id = ctx->docGlobals != nullptr
                      ? static_cast<uint32_t>(ctx->docGlobals->handles[handle::kLocaleSymbols])
                      : 0;
  return id != 0 && IsValidObj(ctx, id) ? static_cast<UTsymRec*>(ObjPtr(ctx, id)) : nullptr;
}

FileAccessGuard::FileAccessGuard(SSContext* ctx)
    : ctx_(ctx),
      numFormat_(ctx->numFormat),
      locale_(ctx->locale),
      usa_(ctx->locale != nullptr ? *ctx->locale : UTsymRec{}),
      argSeparator_(ctx->argSeparator),
      commentChar_(ctx->commentChar),
      fileVocabulary_(ctx->formula.fileVocabulary),
      switched_(SSLangIsEnglish == 0) {
  ctx->file.fileInProgress = 1;
  usa_.decimalChar = '.';
  usa_.thousandsChar = ',';
  // The context now points into this guard, so the guard must stay alive and in place until its
  // destructor restores the pointer.
  ctx->locale = &usa_;
  ctx->numFormat.decimal = '.';
  ctx->numFormat.thousands = ',';
  ctx->argSeparator = ',';
  ctx->commentChar = ';';
  ctx->formula.fileVocabulary = 1;
  // Needed only when the language is not English; switched_ remembers the choice so the destructor
  // reverses just what was done here.
  if (switched_) getBlocks(ctx, 0, 0);
}

FileAccessGuard::~FileAccessGuard() {
  if (switched_) getBlocks(ctx_, 1, 0);
  ctx_->numFormat = numFormat_;
  ctx_->locale = locale_;
  ctx_->argSeparator = argSeparator_;
  ctx_->commentChar = commentChar_;
  ctx_->formula.fileVocabulary = fileVocabulary_;
  ctx_->file.fileInProgress = 0;
}

}  // namespace gridwork
