// The batch actions of start-up that end the task without a window:
// report the links, relink and save, change links and save, localise links
// into another file.
#pragma once

#include <string>

namespace gridwork {

struct SSContext;

// With the relink flag: saves the document (SaveMem, then the native
// writer to its path); the exit code becomes the save's result (0 on
// success, the error number otherwise).
void DoBackISRs(SSContext* ctx);
// g: hands the loaded document's links (SSGetLinks) to the host's store
// under the number and ends read-only, exit 0.
void ssGetLinksAndEnd(SSContext* ctx, const std::string& number);
// s: changes the links as the host's list under the number says and saves
// to the path; without such a list the exit code is the host's error.
void ssChangeLinksAndSave(SSContext* ctx, const std::string& number);
// L: localises the links and writes the document to the output path.
void ssLocalizeAndWrite(SSContext* ctx, const std::string& outputPath);

}  // namespace gridwork
