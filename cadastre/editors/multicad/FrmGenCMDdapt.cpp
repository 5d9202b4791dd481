// The window's commands over the land-title extract: the search window,
// the import of the selected rows and the comparison of the whole table,
// thin frames over their headless runs (GenCMDdapt) with the choice dialog,
// question 908 and the reports in the message window.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "CfgReportGlobals.h"
#include "DdaptDB.h"
#include "FisUtil.h"
#include "FormCheckTabCM.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmFindDBT.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "CMButtonRow.h"
#include "FrmIntAdr.h"
#include "FrmMsgCont.h"
#include "GenCMAddress.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "StrList.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void ApplyCfgFileToReportsCM(const QString& cfgFile) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  // A fresh object: not loaded, so the file is read over the defaults.
  frame::TPlovCfgFile cfg(paths.caleProg);
  cfg.ReadCfgFromFile(cfgFile.isEmpty() ? paths.cfgFileName : cfgFile);
  ApplyCfgToReportGlobals(cfg);
}

void TCMDdaptTools::BuildDdaptButton(TCMButtonRow* bar) {
  QToolButton* b = AddTextToolButton(*bar, bar, "ToolButtonDDAPT", CMText(8307, "DDAPT"),
                                     CMText(8308, "Baza de date extrasă din DDAPT"));
  b->setPopupMode(QToolButton::InstantPopup);
  auto* m = new QMenu(b);
  m->setObjectName(QStringLiteral("ToolBarDB"));
  const auto add = [&](const char* name, const QString& text, auto slot) {
    QAction* a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    QObject::connect(a, &QAction::triggered, &W.Owner(), [this, slot] { (this->*slot)(); });
  };
  add("ToolButtonFindDB", CMText(8309, "Preluaţi parcele din baza de date extrasă din DDAPT"),
      &TCMDdaptTools::ToolButtonFindDBClick);
  add("ToolButtonSelFindDBT",
      CMText(8310, "Căutaţi în DDAPT folosind la filtrele de căutare datele din căsuţele selectate"),
      &TCMDdaptTools::ToolButtonSelFindDBTClick);
  add("ToolButtonImportDB",
      CMText(8311, "Importaţi date despre parcele, acte, titulari şi înscrieri din baza de date extrasă din DDAPT"),
      &TCMDdaptTools::ToolButtonImportDBClick);
  add("ToolButtonCompareInDB",
      CMText(8312, "Comparaţi parcelele şi titlurile lucrărilor cu cele din baza de date extrasă din DDAPT"),
      &TCMDdaptTools::ToolButtonCompareInDBClick);
  b->setMenu(m);
}



TCMParcChoice TCMDdaptTools::AskParcChoiceCM(const TCMParcAsk& a) {
  if (ParcChoiceDialog) return ParcChoiceDialog(a);
  TCMParcChoice c;
  W.Grid().SetRow(a.row);
  TStringList items;
  for (const QString& l : a.lines) items.Add(l, 0);
  QPoint pos = W.Grid().mapToGlobal(W.Grid().CellRect(wcTarla, a.row).bottomLeft());
  bool other = a.otherSetting;
  // During the land-title runs the cancel button ignores the one work.
  ui::TDlgCheckGridItemTexts& texts = ui::DlgCheckGridItemTexts();
  const QString oldCancel = texts.Cancel;
  texts.Cancel = QStringLiteral("&Ignoraţi");
  const int r = ui::DlgCheckGridItems(&W.Owner(), pos, W.Owner().font().family(), QStringLiteral("parcela sau parcelele"), a.text,
                                      a.columns, u'\u2022', true, items, false, false, true, a.showOtherSetting,
                                      a.otherSettingEnabled, true, other);
  texts.Cancel = oldCancel;
  c.otherSetting = other;
  if (r == QDialog::Accepted) {
    c.answer = cpaSelect;
    for (int i = 0; i < items.Count(); ++i) c.ticked << (items.Objects(i) == 1);
  } else if (r == QDialog::Rejected) {
    c.answer = cpaIgnore;
  } else {
    c.answer = cpaAbort;
  }
  return c;
}

namespace {
// The extract opened under the hourglass; a failure told (message 294).
bool ConnectDbCM(TddaptDB& db, const QString& mdb) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool connected = db.Connect();
  QApplication::restoreOverrideCursor();
  if (!connected) ShowMsgVUD(294, mdb);
  return connected;
}
}  // namespace

bool TCMDdaptTools::ToolButtonFindDBClick() {
  // The search window without filters; an empty database option still opens
  // it, on the work file's folder.
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  if (!CheckMdbFileCM(W.Panel().PanelStateCM(), true, nullptr)) return false;
  W.SetOptPanelOpen(false, false);
  // The configuration as it is now on disk: the window's CSV character.
  ApplyCfgFileToReportsCM(W.BatchCfgFile());
  const TCMScanFolders folders = SetScanFoldersCM(W.Panel().PanelStateCM(), false);
  const QString typed = W.Panel().LandTitleDb();
  const QString mdb = typed.trimmed().isEmpty() ? QString() : CMMdbPath(W.Editor().CurFileCM(), typed);
  return ShowFormFindDBT(mdb, folders.First, folders.Second, ChCsvRap, W.Editor().Files().iniFile) != nullptr;
}

bool TCMDdaptTools::ToolButtonSelFindDBTClick() {
  // The search window with the filters the selected cells give (298 when
  // they give none).
  if (!W.CommandFrame()) return false;
  if (!CheckMdbFileCM(W.Panel().PanelStateCM(), false, nullptr)) return false;
  ApplyCfgFileToReportsCM(W.BatchCfgFile());
  const TCMScanFolders folders = SetScanFoldersCM(W.Panel().PanelStateCM(), false);
  const QString mdb = CMMdbPath(W.Editor().CurFileCM(), W.Panel().LandTitleDb());
  const TGridRect s = W.Grid().Selection();
  const TCMFindDBTInputs in = CMFindDBTInputs(W.Editor().Rows(), s.Left, s.Top, s.Right, s.Bottom);
  if (!in.Any()) {
    ShowMsgVUD(kCMMsgNoFindData);
    return false;
  }
  return ShowFormFindDBTFilter(mdb, folders.First, folders.Second, ChCsvRap, W.Editor().Files().iniFile, &in.Tarla,
                               &in.Parcela, &in.Titlu, &in.Persons, in.SupMin, in.SupMax, in.UseSup) != nullptr;
}

bool TCMDdaptTools::ToolButtonImportDBClick() {
  if (!W.CommandFrame()) return false;
  TWorkRowStore& rows = W.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!CheckMdbFileCM(W.Panel().PanelStateCM(), false, nullptr)) return false;
  const TGridRect s = W.Grid().Selection();
  if (s.Top < rows.FixedRows() || s.Bottom < s.Top) {
    ShowMsgVUD(152);
    return false;
  }
  if (!W.OpenCheckWindowCM()) return false;
  ClearAllMsgCM();
  const QString mdb = CMMdbPath(W.Editor().CurFileCM(), W.Panel().LandTitleDb());
  // The imported persons' address: the work's unit unless one was given
  // before; Cancel ends the import before anything is read.
  if (FLastPersAddress.IsEmpty()) {
    FLastPersAddress.IsForPerson = true;
    FLastPersAddress.SetAddressSiruta(W.Address().SelSiruta());
  }
  TAddress persAddress = FLastPersAddress;
  const bool addressOk = W.AskPersAddressCM(persAddress);
  if (!addressOk) return false;
  FLastPersAddress = persAddress;
  TddaptDB db(mdb);
  if (!ConnectDbCM(db, mdb)) return false;
  TCMDdaptSource src(db);
  TCMImportIn in;
  in.lockDesc = W.ColDescLocked();
  in.procIntvSup = GenValueOptVUD.ProcIntvSup > 0 ? GenValueOptVUD.ProcIntvSup : 50;
  in.sortOwners = GenValueOptVUD.OptCadMulti.SortPersImp;
  in.stopChgSup = &FStopChgSup;
  in.siruta = W.Address().SelSiruta();
  in.dest = W.Address().SelDestTeren();
  in.persAddress = FLastPersAddress;
  in.county = W.Panel().JudText();
  in.askOverwrite = W.OverwriteQuestionHookCM();
  SetDdaptImportQuestions(
      in, [this](int row) { W.Grid().SetRow(row); },
      [this](int col, int row) {
        W.Grid().SetCol(col);
        W.Grid().SetRow(row);
      });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCMImportRun run = ImportFromDdaptCM(rows, s.Top, s.Bottom, src, in,
                                             [this](const TCMParcAsk& a) {
                                               QApplication::restoreOverrideCursor();
                                               const TCMParcChoice c = AskParcChoiceCM(a);
                                               QApplication::setOverrideCursor(Qt::WaitCursor);
                                               return c;
                                             },
                                             mdb);
  QApplication::restoreOverrideCursor();
  W.ShowReportCM(run.Report);
  if (run.Failed) {
    ShowMsgVUD(295);
    std::fprintf(stderr, "DDAPT: %s\n", qPrintable(run.Why));
  }
  if (run.Written) {
    W.UpdateCommandStates();
  }
  return run.Written;
}

bool TCMDdaptTools::ToolButtonCompareInDBClick() {
  if (!W.CommandFrame()) return false;
  TWorkRowStore& rows = W.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!CheckMdbFileCM(W.Panel().PanelStateCM(), false, nullptr)) return false;
  if (!W.OpenCheckWindowCM()) return false;
  ClearAllMsgCM();
  const QString mdb = CMMdbPath(W.Editor().CurFileCM(), W.Panel().LandTitleDb());
  TddaptDB db(mdb);
  if (!ConnectDbCM(db, mdb)) return false;
  TCMDdaptSource src(db);
  TCMIdentOpts o;
  o.forImport = false;
  o.procIntvSup = GenValueOptVUD.ProcIntvSup > 0 ? GenValueOptVUD.ProcIntvSup : 50;
  // A process of the message window: its Stop button (and Escape in its
  // list) ends the run before its next item.
  BeginProcessCM(nullptr, 0);
  const TCMDdaptCompareRun run = CompareWithDdaptCM(rows, src, o, [this](const TCMParcAsk& a) { return AskParcChoiceCM(a); },
                                                    mdb, [] {
                                                      QApplication::processEvents();
                                                      return ProcessRunning.load();
                                                    });
  EndProcessCM(nullptr, 0);
  W.ShowReportCM(run.Report);
  if (run.Failed) {
    ShowMsgVUD(295);
    std::fprintf(stderr, "DDAPT: %s\n", qPrintable(run.Why));
  } else if (run.NothingFound) {
    ShowMsgVUD(277, mdb);
  }
  return !run.Failed && !run.Stopped && !run.NothingFound;
}

}  // namespace plovit::cadastre::gui
