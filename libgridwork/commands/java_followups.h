// The Java thin client's follow-ups that the dispatcher runs after some
// commands. Least bodies until the Java bridge lands in this folder: the two
// reloads act only when the current window serves a Java client, which no
// window does yet.
#pragma once

namespace gridwork {

struct SSContext;

void SSJVSmallHammer(SSContext* ctx);
void SSJVBigHammer(SSContext* ctx, int full, const char* text);
void SSJVReportObjects(SSContext* ctx);
void SSJVSetCurview(SSContext* ctx);
// interaction/: sends the selection state to the client.
void ssJavaSelectionNotify(SSContext* ctx);

}  // namespace gridwork
