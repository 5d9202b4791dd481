#include "PlovitStart.h"

namespace plovit::app {

QString CommandCode(const QStringList& arguments) {
  return arguments.size() > 1 ? arguments.at(1).toUpper() : QString();
}

int RunCommandLine(const QStringList& arguments) {
  const QString code = CommandCode(arguments);
  (void)code;  // no command codes are known yet: every code ends the run
  return 0;
}

}  // namespace plovit::app
