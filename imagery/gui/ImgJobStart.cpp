#include "ImgJobStart.h"

#include <cstdio>

#include "ImgJob.h"
#include "ImgTexts.h"

namespace plovit::imagery::gui {

namespace {
// The web imagery window's line of the notice, which every image window shares.
constexpr int kJobLeavingLine = 8638;
}  // namespace

QString StoppedJobLeavingText() {
  return ImgCapt(kJobLeavingLine, "Desenarea oprită nu s-a încheiat încă; desenaţi din nou după ce se încheie.");
}

bool MayStartImageJob(const char* command, const std::function<void(const QString&)>& tell) {
  if (!AStoppedJobIsLeaving()) return true;
  const QString why = StoppedJobLeavingText();
  std::fprintf(stderr, "Plovit %s: %s\n", command, qPrintable(why));
  if (tell) tell(why);
  return false;
}

}  // namespace plovit::imagery::gui
