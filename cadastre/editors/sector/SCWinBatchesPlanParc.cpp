// The parcel-plan documents of the sector from the save button's menu: the
// whole table checked on the message window's workers first; only when the
// check passes are the folder settled, the parcel-plan information edited
// and the parcel-plan models filled for every row (titles dated from the
// deeds, then from the land-title extract). Stop in the message window, or
// Escape on the save button, ends the run before the next row or document.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QElapsedTimer>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

#include "AttribInterpret.h"
#include "ConvVal.h"
#include "DdaptConst.h"
#include "DdaptDB.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormCheckTabSC.h"
#include "FormInfoSupl.h"
#include "FrmRidAV.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinChecks.h"
#include "SCWinBatches.h"
#include "HintWindows.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "SCBarRun.h"
#include "SCPlanParc.h"
#include "WinFct.h"
#include "WorkDocs.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TSCWinBatches::WireSaveDocsPlanParcSC(QMenu* menu, QAction* before) {
  QMenu* pp = new QMenu(SCText(8044, "Documente plan parcelar"), menu);
  pp->setObjectName(QStringLiteral("DocsPlanParc"));
  QAction* save = pp->addAction(SCText(8045, "Salvaţi documentele planului parcelar"), &W,
                                [this] { SaveDocsPlanParcClick(); });
  save->setObjectName(QStringLiteral("SaveDocsPlanParc"));
  menu->insertMenu(before, pp);
}

bool TSCWinBatches::SaveDocsPlanParcClick() {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  SetProgramFormat();
  W.Options().SetOptPanelOpen(false, false);
  if (!W.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::DocsPlanParc)) return false;
  FSavedDocsPP = 0;
  FLastPlanParcTitles.clear();
  if (!W.Checks().OpenFormCheckTabSC(W.FEditor->Document().WorkFile().OptSectCad().SelFirstErr)) return false;
  W.FAfterCheckSC = [this] { QTimer::singleShot(0, &W, [this] { SaveDocsPlanParcAfterCheck(); }); };
  W.Checks().StartCheckRunSC(false);
  return true;
}

void TSCWinBatches::SaveDocsPlanParcAfterCheck() {
  if (!W.FFormCheck) return;
  if (!W.FFormCheck->LastRunValid()) {
    // Nothing is written from data that did not pass (or a stopped check).
    QApplication::beep();
    return;
  }
  W.FFormCheck->ClearAllMsg();
  TFileDocCad& work = W.FEditor->Document().WorkFile();
  W.Options().GetInfoSC(work.Info());
  const auto line = [this](const QString& text, bool bold) {
    if (!W.FFormCheck) return;
    sc::TMsgLineSC m;
    m.Text = text;
    m.IsBold = bold;
    if (sc::TMsgNodeSC node = W.FFormCheck->AddLine(m)) W.FFormCheck->ScrollIntoView(node);
  };
  line(SCText(8046, "Salvare fişiere cu documentele planului parcelar"), true);

  // The folder: the last one, else the sector file's; asked only when
  // neither exists.
  if (FSavedCaleDocsPP.isEmpty() || !QFileInfo(FSavedCaleDocsPP).isDir()) {
    const QString own = W.FEditor->CurFileSC();
    FSavedCaleDocsPP = own.isEmpty() ? QString() : DirWithSlash(QFileInfo(own).absolutePath());
  }
  if (FSavedCaleDocsPP.isEmpty() || !QFileInfo(FSavedCaleDocsPP).isDir()) {
    const QString folder =
        W.SaveDocsFolderDialog
            ? W.SaveDocsFolderDialog(QString())
            : QFileDialog::getExistingDirectory(
                  &W, SCText(8423, "Selectaţi directorul unde vor fi salvate documentele cadastrale"), QString());
    if (folder.isEmpty()) {
      W.FFormCheck->ClearAllMsg();
      return;
    }
    FSavedCaleDocsPP = DirWithSlash(folder);
  }

  // The parcel-plan information of the work.
  TInfoSuplLucr rec = work.InfoSuplLucrPP();
  bool ok = false;
  if (W.InfoSuplPPDialog) {
    ok = W.InfoSuplPPDialog(rec);
  } else {
    TSCCfgRead cfgRead(W.FEditor->Files());
    frame::TPlovCfgFile& cfg = cfgRead.cfg;
    ok = ShowFormInfoSupl(&W, 6, work.Info().LucrNr, W.FOptVUD.NoDecUI, cfg.Int("CfgDim", "nrzec"), nullptr,
                          nullptr, &cfg, rec);
  }
  if (!ok) {
    W.FFormCheck->ClearAllMsg();
    return;
  }
  if (!rec.IsEqualWith(work.InfoSuplLucrPP())) W.FEditor->SetModifiedSC(true);
  work.InfoSuplLucrPP() = rec;

  // The writing, under its own process, with the configuration as it is now.
  W.ApplyCfgToReports();
  W.Status().StartTimeElapsed();
  ProcessRunning = true;
  ResetOverwriteAll();
  W.FFormCheck->SetStopEnabled(true);
  const QMetaObject::Connection stop =
      TFormRidAV::connect(W.FFormCheck->StopButton(), &QToolButton::clicked, &W, [] { ProcessRunning = false; });
  line(SCText(8047, "     Creare documente folosind fişierele model ..."), false);
  const auto keepGoing = [] {
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  W.CheckButtonEnabled = false;
  {
    // The window's bar, one operation a data row, hidden again on every way out.
    TSCBarRun bar(W.Status().ProgressBar(), W.FStore->RowCount() - W.FStore->FixedRows());
    const auto keepGoingRow = [&bar, &keepGoing] {
      bar.Step();
      return keepGoing();
    };
    TPlanParcSetSC set;
    const QString sectNr = W.Options().NrSectCadEdit() ? W.Options().NrSectCadEdit()->text().trimmed() : QString();
    bool going = GatherPlanParcSC(*W.FStore, sectNr, work.OptSectCad().OptTabParc.ComplIdTeren, set, keepGoingRow);
    if (going && DatePlanParcTitlesFromDeeds(set)) {
      // Titles left without a date: the land-title extract, when one is set.
      const TSCWorkData d = W.Checks().WorkDataSC();
      if (!W.Checks().GuardsSC().CheckFisMdb(d, true)) {
        going = false;
      } else if (!d.FisMdb.trimmed().isEmpty()) {
        TddaptDB db(PrependIfNoDrive(ExtractFilePath(d.FileNameSC), d.FisMdb.trimmed()));
        TInfoTitleList titles;
        if (db.Connect() && db.GetAllInfoTitles(&titles, false, false)) DatePlanParcTitlesFromDB(set, titles);
      }
    }
    FLastPlanParcTitles = PlanParcTitlesSC(set);
    if (going && ProcessRunning.load()) {
      TAttribInterpret ai(W.FOptVUD.PersAut);
      if (!W.FEditor->Files().optFile.isEmpty()) ai.SetIniFileName(W.FEditor->Files().optFile);
      const QDate date = W.Options().DataLucrEdit() ? W.Options().DataLucrEdit()->date() : QDate::currentDate();
      ai.SetOptValues(EscapeRtfText(W.FOptVUD.FootnoteGDPR), double(QDate(1899, 12, 30).daysTo(date)), false,
                      W.FOptVUD.AddAdrTarPar, W.FOptVUD.AddAdrExtrav, W.FOptVUD.AddAdrIntrav);
      ai.SetPropValues(&set.Persons, &set.Deeds, &set.Imobile, work.Info().LucrNr, 6, work.InfoSuplLucrPP());
      ai.LoadAllAtribFromIniFile();
      bool go = true;
      MultipleCompletDocsPP(FSavedCaleDocsPP, ai, W.FOptVUD.ConfirmScriePestePP, go, FSavedDocsPP, keepGoing);
    }
  }
  W.CheckButtonEnabled = true;
  TFormRidAV::disconnect(stop);
  if (W.FFormCheck) W.FFormCheck->SetStopEnabled(false);
  W.Status().StopTimeElapsed();
  const bool stopped = !ProcessRunning.load();
  ProcessRunning = false;
  // A stopped run keeps no count.
  if (stopped) FSavedDocsPP = 0;
  PlanParcClosingLinesSC(stopped, FSavedDocsPP, W.Status().ElapsedMs(), SCText, line);
  if (FSavedDocsPP > 0) {
    QApplication::beep();
    if (W.FOptVUD.OpenDirSaved) OpenFolder(QDir::cleanPath(FSavedCaleDocsPP), true);
  }
}

}  // namespace plovit::cadastre::gui
