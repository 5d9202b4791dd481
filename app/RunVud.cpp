// The command VUD and the INI run (see RunVud.h).
#include "RunVud.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "CommandTable.h"
#include "FisUtil.h"
#include "FontLst.h"
#include "FormOptVUD.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "GeneralPages.h"
#include "OptVUDLang.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "RunUpdate.h"
#include "SafeSave.h"
#include "SendMsg.h"
#include "SirutaVUD.h"
#include "StartSteps.h"
#include "WinFctSys.h"
#include "WindowBus.h"

namespace plovit::app {

bool WriteVudCfgSwitches(const QString& cfgFileName, const QString& caleProg, bool cm, bool sc, bool uat,
                         QString* why) {
  frame::TPlovCfgFile cfg(caleProg);
  cfg.ReadCfgFromFile(cfgFileName, true);
  cfg.SetBool("CfgFile", "WorkWithPtsCM", cm);
  cfg.SetBool("CfgFile", "WorkWithPtsSC", sc);
  cfg.SetBool("CfgFile", "WorkWithPtsUAT", uat);
  TSaveResult r;
  const bool ok = cfg.WriteCfgToFile(cfgFileName, &r);
  if (!ok && why) *why = r.Reason;
  // Told in the program's box as the editors tell it, not only on stderr.
  if (!ok) ShowErrSaveResult(cfgFileName, r);
  return ok;
}

void ResetOptVUDPage(const QString& iniFileName) {
  if (!QFileInfo(iniFileName).isFile()) return;
  TIniFis ini(iniFileName, false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return;
  }
  const QString s = QStringLiteral("FormOptVUD setting");
  if (ini.ReadInteger(s, QStringLiteral("LastPagActiv"), 0) != 0 ||
      ini.ReadInteger(s, QStringLiteral("ScrollPosVert"), 0) != 0) {
    ini.WriteInteger(s, QStringLiteral("LastPagActiv"), 0);
    ini.WriteInteger(s, QStringLiteral("ScrollPosVert"), 0);
    ini.UpdateFile();
  }
  ini.SetOnlyRead(true);
}

int RunIni(frame::RunValues& v) {
  ResetOptVUDPage(frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName);
  return RunStartUpdateCheck(v);
}

int RunVud(frame::RunValues& v) { return RunVudIn(v, frame::DerivePaths(QCoreApplication::applicationFilePath())); }

namespace {

// The options the pages hold, as the options file would store them: two
// forms of the same values give the same text.
QByteArray VudPagesValues(cadastre::gui::TFormOptVUD& form, const QString& folder) {
  form.TakeWorkFromPages();
  const QString file = QDir(folder).filePath(QStringLiteral("pages.ini"));
  QFile::remove(file);
  if (!cadastre::SaveAllOptVUD(form.Work(), file, true, false, true, GetAppVersionNum(), nullptr, true)) return {};
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int RunVudIn(frame::RunValues& v, const frame::ProgramPaths& paths) {
  RunVudDialog(v, paths, QString(), nullptr);
  return 0;
}

bool RunVudDialog(frame::RunValues& v, const frame::ProgramPaths& paths, const QString& firstPage, QWidget* owner) {
  using namespace plovit::documents;
  cadastre::OptVUDProgFolder = paths.caleProg;
  cadastre::OptVUDCadKind = v.cadKind;
  cadastre::gui::OptPagesCoordDecimals = v.nrZecCoo;
  // The pages list the CAD link's font catalogue: the shape fonts of the CAD
  // font folder (the third parameter) and the system's outline fonts. The
  // start has loaded it when the command line named that folder.
  if (!FontLst().FontLoaded()) FontLst().LoadFonts(v.cadFontDir, true, false, 31);
  cadastre::gui::SetOptVUDFontCatalogue(&FontLst());
  cadastre::OptVUDUpdateCfg = true;
  // The blocks folder of the configuration, else the fourth parameter,
  // against the program folder.
  const QString blk = !VudCfgValues().caleBlk.isEmpty() ? VudCfgValues().caleBlk : v.vudDir;
  cadastre::OptVUDCaleBlkSymb = blk.isEmpty() ? QString() : cadastre::OptAbsPath(blk, paths.caleProg);
  if (VudCfgValues().paperHeight > 0) cadastre::OptVUDPagHchen = VudCfgValues().paperHeight;

  // The registers of the program folder, which the pages list from (the
  // county offices that issue the authorisations), each named when it
  // cannot be read.
  if (!cadastre::ObjSiruta().IsLoaded()) cadastre::LoadVocabRegisters(paths.caleProg);
  cadastre::gui::TFormOptVUD form(owner, paths.iniFileName, GetAppVersionNum());
  if (!firstPage.isEmpty()) form.SetFirstPage(firstPage);
  form.ChooseCfgFile = [&form, &paths](bool save, const QString& start) {
    return cadastre::gui::ChooseOptCfgFile(
        &form, save, start, QFileInfo(paths.caleConfigurations).isDir() ? paths.caleConfigurations : paths.caleProg);
  };
  form.OnAcceptedRun = [&v, &paths](const cadastre::TOptVUDWork& w) {
    if (!cadastre::OptVUDUpdateCfg) return;
    QString why;
    if (!WriteVudCfgSwitches(paths.cfgFileName, paths.caleProg, w.Rec.OptCadMulti.WorkWithPts,
                             w.Rec.OptSectCad.WorkWithPts, w.Rec.OptUAT.WorkWithPts, &why))
      std::fprintf(stderr, "Plovit VUD: the configuration \"%s\" was not written: %s\n",
                   qPrintable(paths.cfgFileName), qPrintable(why));
    v.pendingCadCall = QStringLiteral("(SetPlovCfg)");
  };
  // The dialog on the bus, and the CAD told at once so it keeps it in front.
  auto bus = BusWindow::Register(QStringLiteral("TFormOptVUD"), form.windowTitle());
  if (bus) bus->SetActivateHandler([&form] {
      form.showNormal();
      form.raise();
      form.activateWindow();
    });
  if (v.cadWindow && IsWindow(v.cadWindow))
    SendCopyDataStr(v.cadWindow, bus ? bus->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
  // Closed without OK (Escape, Cancel, its caption) with values typed since
  // it opened: the question whether to save them; Cancel goes back to the
  // dialog with what was typed, and so does a save that fails its checks.
  QTemporaryDir scratch;
  const QByteArray opened = scratch.isValid() ? VudPagesValues(form, scratch.path()) : QByteArray();
  for (;;) {
    cadastre::gui::RunOptVUDForm(form);
    if (form.result() == QDialog::Accepted && form.ModalExit() == 1) return true;
    if (opened.isEmpty() || VudPagesValues(form, scratch.path()) == opened) return false;
    const int answer = cadastre::AskQuestionVUD(301, {}, {}, {}, {}, true);
    if (answer == mrNo) return false;
    if (answer == mrYes && form.AcceptOptions()) return true;
  }
}

}  // namespace plovit::app
