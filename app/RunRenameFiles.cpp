#include "RunRenameFiles.h"

#include <QCoreApplication>

#include "CadCmdSender.h"
#include "CommandTable.h"
#include "FrmRenFiles.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "PlovitStart.h"
#include "RunMainForm.h"

namespace plovit::app {

void LoadRenFilesLangTexts(const frame::TLangFile& lang) {
  // The window's texts are Romanian and built in: the language's standard
  // Close and Cancel captions only when the language is Romanian, so that no
  // other language's word stands among them (a fresh install has the English
  // file).
  if (lang.Loaded() && frame::TLangFile::LanguageIsRomanian(lang.FileName())) {
    renamefiles::TRenFilesTexts& t = renamefiles::RenFilesTexts();
    if (const QString s = lang.GetBtnCapt(3); !s.isEmpty()) t.BtnClose = s;
    if (const QString s = lang.GetBtnCapt(1); !s.isEmpty()) t.BtnCancel = s;
  }
}

int RunRenameFiles(frame::RunValues&) {
  renamefiles::RenFilesSettingsFile = frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
  LoadRenFilesLangTexts(frame::LangFile());
  renamefiles::RenFilesHelp = [](const QString& topic) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), topic, QStringLiteral(".htm"));
  };
  renamefiles::TFormRenFiles form;
  frame::MakeRunMainForm(&form, QStringLiteral("TFormRenFiles"));
  form.exec();
  renamefiles::RenFilesHelp = nullptr;
  // A CAD that started the tool waits for its modeless window to close.
  SendCodeToCad(QString(), 112);
  return 0;
}

}  // namespace plovit::app
