#include "RunSignPdf.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "CadCmdSender.h"
#include "CommandTable.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "PlovitStart.h"
#include "RunMainForm.h"
#include "RunVud.h"
#include "SignPdfForms.h"
#include "VudGlobals.h"

namespace plovit::app {

namespace {

// The documentation options file beside the program.
QString RunSignOptionsFile(const frame::ProgramPaths& paths) {
  return paths.caleProg + (cadastre::VudIniFileName.isEmpty() ? QStringLiteral("VUD.ini") : cadastre::VudIniFileName);
}

// The windows' texts from the language file (the caption, line 1184, the
// count of signed files, line 1188, the standard Close and Cancel, and the
// window's own lines), when one is loaded and has them.
void RunSignFillTexts() {
  frame::TLangFile& lf = frame::LangFile();
  if (!lf.Loaded()) return;
  cadastre::gui::TSignFormsTexts& t = cadastre::gui::SignFormsTexts();
  lf.SetPosition(1183);
  auto next = [&lf](QString& caption, QString* hint) {
    const QString c = lf.NextLangCapt();
    if (!c.isEmpty()) caption = c;
    const QString h = lf.GetCurrLangHint();
    if (hint && !h.isEmpty() && h != QLatin1String("X")) *hint = h;
  };
  next(t.CmdCaption, nullptr);
  t.Caption = t.CmdCaption;
  lf.SetPosition(1187);
  next(t.CountHint, nullptr);
  if (const QString s = lf.GetBtnCapt(3); !s.isEmpty()) t.Close = s;
  if (const QString s = lf.GetBtnCapt(1); !s.isEmpty()) t.Cancel = s;
  // The rest on the lines of the signing window, the file-renaming tool's
  // twins and the editors' grid menu.
  const auto take = [](QString& text, int line) {
    if (const QString s = frame::LangFileWhole().GetLangCapt(line); !s.isEmpty()) text = s;
  };
  take(t.Add, 9042), take(t.AddHint, 9042), take(t.Options, 9145), take(t.OptionsHint, 6938);
  take(t.AllOther, 9146), take(t.ColFile, 9147), take(t.ColKind, 9148), take(t.Sign, 9149);
  take(t.SignHint, 9150), take(t.CloseHint, 9151), take(t.CancelHint, 9152), take(t.ListTitle, 9041);
  take(t.DelRowHint, 9043), take(t.Find, 8268), take(t.FindNext, 8269), take(t.Replace, 8270);
  take(t.Cut, 8272), take(t.Copy, 8273), take(t.Paste, 8274), take(t.Delete, 8275), take(t.SelectAll, 8276);
  take(t.OpenTitle, 9153), take(t.OpenFilter, 9154), take(t.Note, 9050);
}

}  // namespace

void ConnectSignSettings(cadastre::gui::TFormSignPdfFiles& form, frame::RunValues& values, const frame::ProgramPaths& paths) {
  form.SetOpenSignSettings([&values, paths](QWidget* owner) {
    return RunVudDialog(values, paths, QStringLiteral("semn_electr"), owner);
  });
}

int RunSignPdfFiles(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  cadastre::gui::InstallSignPasswordDialog();
  RunSignFillTexts();
  cadastre::gui::TFormSignPdfFiles form(RunSignOptionsFile(paths), paths.iniFileName);
  ConnectSignSettings(form, values, paths);
  form.OnHelp = [](const QString& topic) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), topic, QStringLiteral(".htm"));
  };
  frame::MakeRunMainForm(&form, QStringLiteral("TFormSignPdfFiles"));
  form.exec();
  // A CAD that started the dialog waits for it to close.
  SendCodeToCad(QString(), 112);
  return 0;
}

int RunCmdSignPdfFiles(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  cadastre::gui::InstallSignPasswordDialog();
  RunSignFillTexts();
  // The start-up made the file name absolute against the folder current at
  // the start; a bare mask is looked for there too.
  cadastre::gui::TFormCmdSignPdfFiles form(values.cmdFile, values.cmdText5, QDir::currentPath(),
                                       RunSignOptionsFile(paths));
  frame::MakeRunMainForm(&form, QStringLiteral("TFormCmdSignPdfFiles"));
  form.exec();
  // The count signed, always; a refused check or a file left unsigned (each
  // said in its message, on stderr too) fails the run.
  std::printf("Plovit /SG: %d PDF file(s) signed\n", form.SignedCount());
  std::fflush(stdout);
  return form.Refused() ? 1 : 0;
}

}  // namespace plovit::app
