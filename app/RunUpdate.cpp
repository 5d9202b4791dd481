#include "RunUpdate.h"

#include <QCoreApplication>
#include <QProcess>

#include "CommandTable.h"
#include "FisWebAdr.h"
#include "FrmMsgUpdate.h"
#include "LangFile.h"
#include "PlovitStart.h"

namespace plovit::app {

namespace {
// The dialog's block of the language file: title, labels, the two update
// kinds and the what's-new pair on one line each, then the remaining texts.
constexpr int kUpdateBlockLine = 114;

void LoadUpdateTexts() {
  const TLangFile& lang = LangFile();
  if (!lang.Loaded()) return;
  QStringList& t = ui::UpdateTexts();
  auto set = [&](int index, const QString& text) {
    if (!text.isEmpty()) t[index] = text;
  };
  int line = kUpdateBlockLine;
  for (int i : {ui::utTitle, ui::utProductName, ui::utCurrentVersion, ui::utNewVersion,
                ui::utReleaseDate, ui::utUpdateType})
    set(i, lang.GetLangCapt(line++));
  set(ui::utUpdateVersion, lang.GetLangCapt(line));
  set(ui::utPatchVersion, lang.GetLangHint(line++));
  set(ui::utWhatsNew, lang.GetLangCapt(line));
  set(ui::utShowWhatsNew, lang.GetLangHint(line++));
  for (int i : {ui::utCheckEvery, ui::utCloseCadNote, ui::utLatestVersion, ui::utDownloadInstaller,
                ui::utDownloadUpdate, ui::utInstallUpdate})
    set(i, lang.GetLangCapt(line++));
  set(ui::utInstall, lang.GetBtnCapt(28));
  set(ui::utClose, lang.GetBtnCapt(3));
  set(ui::utErrDownload, lang.GetTxtMsgErr(200));
  set(ui::utErrOverwrite, lang.GetTxtMsgErr(201));
  set(ui::utErrDelete, lang.GetTxtMsgErr(202));
}
}  // namespace

int RunUpdate(RunValues&) {
  const ProgramPaths paths = DerivePaths(QCoreApplication::applicationFilePath());
  ui::UpdateSettingsFile = paths.iniFileName;
  ui::UpdateWhatsNewTemplate = GetWebAdr(WebAdrWhatsNew);
  LoadUpdateTexts();
  ui::UpdateRestartFlag = false;
  ui::TFormMsgUpdate dlg;
  ui::TUpdateOffer offer;
  if (ui::QueryUpdateOffer(ReadWebAdr(QStringLiteral("UpdateOfferUrl"), QString()), offer))
    dlg.SetAllValues(offer);
  const bool installed = dlg.exec() == QDialog::Accepted;
  if (installed && ui::UpdateRestartFlag)
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("/BK")});
  return 0;
}

}  // namespace plovit::app
