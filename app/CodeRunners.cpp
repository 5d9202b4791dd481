#include "CodeRunners.h"

#include <QHash>

namespace plovit::app {

namespace {
QHash<QString, CodeRunner>& Runners() {
  static QHash<QString, CodeRunner> runners;
  return runners;
}
}  // namespace

void RegisterCodeRunner(const QString& code, CodeRunner runner) {
  if (runner)
    Runners().insert(code.toUpper(), runner);
  else
    Runners().remove(code.toUpper());
}

CodeRunner FindCodeRunner(const QString& code) { return Runners().value(code.toUpper(), nullptr); }

}  // namespace plovit::app
