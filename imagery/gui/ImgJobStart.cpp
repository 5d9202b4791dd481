#include "ImgJobStart.h"

#include <cstdio>
#include <cstring>

#include "ImgJob.h"
#include "ImgTexts.h"

namespace plovit::imagery::gui {

namespace {
// The web imagery window draws; the resize, format, transform, trimming and
// joining windows run a job on their images.
constexpr int kDrawingLeavingLine = 8638;
constexpr int kJobLeavingLine = 9993;
}  // namespace

QString StoppedJobLeavingText(const char* command) {
  if (command && std::strcmp(command, "IMD") == 0)
    return ImgCapt(kDrawingLeavingLine, "Desenarea oprită nu s-a încheiat încă; desenaţi din nou după ce se încheie.");
  return ImgCapt(kJobLeavingLine, "Lucrarea oprită nu s-a încheiat încă; porniţi-o din nou după ce se încheie.");
}

bool MayStartImageJob(const char* command, const std::function<void(const QString&)>& tell) {
  if (!AStoppedJobIsLeaving()) return true;
  const QString why = StoppedJobLeavingText(command);
  std::fprintf(stderr, "Plovit %s: %s\n", command, qPrintable(why));
  if (tell) tell(why);
  return false;
}

}  // namespace plovit::imagery::gui
