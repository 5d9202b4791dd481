// The main program: one dialog or one formless action per start, chosen by the
// command code in the first parameter.
#include <QApplication>
#include <QString>

#include "CodeRunners.h"
#include "CommandTable.h"
#include "CoordixRunners.h"
#include "FormAboutBox.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "FormMsgIni.h"
#include "FormMsgIniGE.h"
#include "PlovitStart.h"
#include "RunArr.h"
#include "RunRenameFiles.h"
#include "RunUpdate.h"

namespace {

// The codes whose dialog or formless action is part of this version; every
// other code opens the stand-in window that names its dialog.
void RegisterRunners() {
  using namespace plovit::app;
  const struct {
    const char* code;
    CodeRunner runner;
  } runners[] = {
      {"COD", RunEditCod},  {"/C", RunEditCod},     {"LAY", RunEditLay}, {"/L", RunEditLay},
      {"MSG", RunMsgIni},   {"/H", RunMsgIni},      {"ABO", RunAboutBox}, {"UPD", RunUpdate},
      {"/UP", RunUpdate},   {"/RF", RunRenameFiles}, {"TCO", RunTco},     {"DGE", RunDge},
      {"INI", RunStartUpdateCheck}, {"IGT", plovit::cadastre::RunMsgIniGE}, {"ARR", RunArr},
  };
  for (const auto& r : runners) RegisterCodeRunner(QLatin1String(r.code), r.runner);
  // The notice of IGT that the user silenced ends the run before anything is shown.
  RegisterSilencedCheck(QStringLiteral("IGT"), plovit::cadastre::MsgIniGESilenced);
}

}  // namespace

int main(int argc, char** argv) {
  // An unknown code ends the run before anything else is touched.
  QStringList early;
  for (int i = 0; i < argc && i < 2; ++i) early << QString::fromLocal8Bit(argv[i]);
  if (plovit::app::FindCommand(plovit::app::CommandCode(early)) < 0) return 0;
  QApplication app(argc, argv);
  RegisterRunners();
  QStringList args = QApplication::arguments();
  args[0] = QApplication::applicationFilePath();
  return plovit::app::RunCommandLine(args);
}
