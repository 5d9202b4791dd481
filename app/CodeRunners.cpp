#include "CodeRunners.h"

#include <QHash>

namespace plovit::app {

namespace {
struct TRunnerEntry {
  CodeRunner runner = nullptr;
  QString dialogClass;  // empty: every run of the code
};
QHash<QString, TRunnerEntry>& Runners() {
  static QHash<QString, TRunnerEntry> runners;
  return runners;
}
QHash<QString, CodeSilencedCheck>& Checks() {
  static QHash<QString, CodeSilencedCheck> checks;
  return checks;
}
}  // namespace

void RegisterCodeRunner(const QString& code, CodeRunner runner, const QString& dialogClass) {
  if (runner)
    Runners().insert(code.toUpper(), {runner, dialogClass});
  else
    Runners().remove(code.toUpper());
}

CodeRunner FindCodeRunner(const QString& code, const QString& dialogClass) {
  const auto it = Runners().constFind(code.toUpper());
  if (it == Runners().constEnd()) return nullptr;
  if (!it->dialogClass.isEmpty() && !dialogClass.isEmpty() && it->dialogClass != dialogClass) return nullptr;
  return it->runner;
}

void RegisterSilencedCheck(const QString& code, CodeSilencedCheck check) {
  if (check)
    Checks().insert(code.toUpper(), check);
  else
    Checks().remove(code.toUpper());
}

CodeSilencedCheck FindSilencedCheck(const QString& code) { return Checks().value(code.toUpper(), nullptr); }

}  // namespace plovit::app
