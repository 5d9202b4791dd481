#include "CodeRunners.h"

#include <QHash>
#include <QList>

namespace plovit::app {

namespace {
struct TRunnerEntry {
  CodeRunner runner = nullptr;
  QString dialogClass;  // empty: every run of the code
};
// Per code its runners, one per dialog class it serves.
QHash<QString, QList<TRunnerEntry>>& Runners() {
  static QHash<QString, QList<TRunnerEntry>> runners;
  return runners;
}
QHash<QString, CodeSilencedCheck>& Checks() {
  static QHash<QString, CodeSilencedCheck> checks;
  return checks;
}
}  // namespace

void RegisterCodeRunner(const QString& code, CodeRunner runner, const QString& dialogClass) {
  QList<TRunnerEntry>& entries = Runners()[code.toUpper()];
  // A runner for every run of the code replaces all; one for a dialog class
  // the one of that class.
  entries.removeIf([&](const TRunnerEntry& e) { return dialogClass.isEmpty() || e.dialogClass == dialogClass; });
  if (runner) entries.append({runner, dialogClass});
  if (entries.isEmpty()) Runners().remove(code.toUpper());
}

CodeRunner FindCodeRunner(const QString& code, const QString& dialogClass) {
  const auto it = Runners().constFind(code.toUpper());
  if (it == Runners().constEnd() || it->isEmpty()) return nullptr;
  for (const TRunnerEntry& e : *it)
    if (e.dialogClass.isEmpty() || dialogClass.isEmpty() || e.dialogClass == dialogClass) return e.runner;
  return nullptr;
}

void RegisterSilencedCheck(const QString& code, CodeSilencedCheck check) {
  if (check)
    Checks().insert(code.toUpper(), check);
  else
    Checks().remove(code.toUpper());
}

CodeSilencedCheck FindSilencedCheck(const QString& code) { return Checks().value(code.toUpper(), nullptr); }

}  // namespace plovit::app
