#include "CodeRunners.h"

#include <QHash>

namespace plovit::app {

namespace {
QHash<QString, CodeRunner>& Runners() {
  static QHash<QString, CodeRunner> runners;
  return runners;
}
QHash<QString, CodeSilencedCheck>& Checks() {
  static QHash<QString, CodeSilencedCheck> checks;
  return checks;
}
}  // namespace

void RegisterCodeRunner(const QString& code, CodeRunner runner) {
  if (runner)
    Runners().insert(code.toUpper(), runner);
  else
    Runners().remove(code.toUpper());
}

CodeRunner FindCodeRunner(const QString& code) { return Runners().value(code.toUpper(), nullptr); }

void RegisterSilencedCheck(const QString& code, CodeSilencedCheck check) {
  if (check)
    Checks().insert(code.toUpper(), check);
  else
    Checks().remove(code.toUpper());
}

CodeSilencedCheck FindSilencedCheck(const QString& code) { return Checks().value(code.toUpper(), nullptr); }

}  // namespace plovit::app
