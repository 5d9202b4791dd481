#include "FormlessStart.h"

#include <QCoreApplication>
#include <memory>

#include "CommandTable.h"
#include "CoordixRunners.h"
#include "InstanceMutex.h"
#include "LangFile.h"
#include "LangLine.h"
#include "PlovitStart.h"
#include "ProgramPaths.h"
#include "WinFct.h"

namespace plovit::app {

bool NoDisplay() {
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool IsFormlessRun(const QStringList& early) {
  if (early.size() < 2 || early.at(1).toUpper() != QLatin1String("TCO")) return false;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return true;
  return NoDisplay();
}

int RunFormlessCommand(const QStringList& arguments) {
  const QString code = CommandCode(arguments);
  const int index = frame::FindCommand(code);
  if (index < 0 || code != QLatin1String("TCO")) return 0;
  QCoreApplication::setApplicationName(QStringLiteral("Plovit"));
  const frame::ProgramPaths paths = frame::EnterProgramFolder(arguments.at(0));
  // The program number format: "." decimal separator, no grouping.
  SetProgramFormat();
  // Only the language file's name is decided: the coordinate library's
  // messages follow its language.
  frame::LangFile().SetDefaultFile(paths.caleProg + "Plovit-english.lng");
  frame::LangFile().SetLangFileNameFromIni(paths.iniFileName, paths.caleProg);
  // Its refusals in that language too (the lines of the headless routines).
  {
    auto lines = std::make_shared<frame::TLangFile>(frame::kLangLineSourceLines);
    lines->LoadLangFromFile(frame::LangFile().FileName());
    if (lines->Loaded()) SetLangLineSource([lines](int line) { return lines->GetLangCapt(line); });
  }
  // Instance mark, as every run of the program has.
  const std::unique_ptr<NamedMutex> mutex = NamedMutex::Create(QString::fromLatin1(kAppMutexName));
  frame::RunValues values;
  frame::ReadParameters(index, arguments, paths.caleProg, paths.exeFileName, values, paths.startDir);
  return RunTco(values);
}

}  // namespace plovit::app
