// The start of an image window's job: one job of the process at a time, also
// when the user stopped the previous one and it has not yet ended.
#pragma once

#include <QString>

#include <functional>

namespace plovit::imagery::gui {

// The reason a new job waits (the program's language, else Romanian): the
// web imagery window (IMD) speaks of its drawing, the other windows of their job.
QString StoppedJobLeavingText(const char* command);
// True when a new job may start. While a stopped job is still ending (it may
// yet write the job record, the error globals and the result file) the
// reason goes to the error output under the command's code and to tell, and
// the answer is false.
bool MayStartImageJob(const char* command, const std::function<void(const QString&)>& tell);

}  // namespace plovit::imagery::gui
