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

void TFormRidAV::WireSaveDocsPlanParcSC(QMenu* menu, QAction* before) {
  QMenu* pp = new QMenu(SCText(8044, "Documente plan parcelar"), menu);
  pp->setObjectName(QStringLiteral("DocsPlanParc"));
  QAction* save = pp->addAction(SCText(8045, "Salvaţi documentele planului parcelar"), this,
                                [this] { SaveDocsPlanParcClick(); });
  save->setObjectName(QStringLiteral("SaveDocsPlanParc"));
  menu->insertMenu(before, pp);
}

bool TFormRidAV::SaveDocsPlanParcClick() {
  if (IsProcessBusy()) return false;
  ui::HideColorHint();
  SetProgramFormat();
  SetOptPanelOpen(false, false);
  if (!CheckTabBeforeSaveSC(TSCTabCheckCaller::DocsPlanParc)) return false;
  FSavedDocsPP = 0;
  FLastPlanParcTitles.clear();
  if (!OpenFormCheckTabSC(FEditor->FileSC().OptSectCad().SelFirstErr)) return false;
  FAfterCheckSC = [this] { QTimer::singleShot(0, this, [this] { SaveDocsPlanParcAfterCheck(); }); };
  StartCheckRunSC(false);
  return true;
}

void TFormRidAV::SaveDocsPlanParcAfterCheck() {
  if (!FFormCheck) return;
  if (!FFormCheck->LastRunValid()) {
    // Nothing is written from data that did not pass (or a stopped check).
    QApplication::beep();
    return;
  }
  FFormCheck->ClearAllMsg();
  TFileDocCad& work = FEditor->FileSC();
  GetInfoSC(work.Info());
  const auto line = [this](const QString& text, bool bold) {
    if (!FFormCheck) return;
    sc::TMsgLineSC m;
    m.Text = text;
    m.IsBold = bold;
    if (sc::TMsgNodeSC node = FFormCheck->AddLine(m)) FFormCheck->ScrollIntoView(node);
  };
  line(SCText(8046, "Salvare fişiere cu documentele planului parcelar"), true);

  // The folder: the last one, else the sector file's; asked only when
  // neither exists.
  if (FSavedCaleDocsPP.isEmpty() || !QFileInfo(FSavedCaleDocsPP).isDir()) {
    const QString own = FEditor->CurFileSC();
    FSavedCaleDocsPP = own.isEmpty() ? QString() : DirWithSlash(QFileInfo(own).absolutePath());
  }
  if (FSavedCaleDocsPP.isEmpty() || !QFileInfo(FSavedCaleDocsPP).isDir()) {
    const QString folder =
        SaveDocsFolderDialog
            ? SaveDocsFolderDialog(QString())
            : QFileDialog::getExistingDirectory(
                  this, SCText(8423, "Selectaţi directorul unde vor fi salvate documentele cadastrale"), QString());
    if (folder.isEmpty()) {
      FFormCheck->ClearAllMsg();
      return;
    }
    FSavedCaleDocsPP = DirWithSlash(folder);
  }

  // The parcel-plan information of the work.
  TInfoSuplLucr rec = work.InfoSuplLucrPP();
  bool ok = false;
  if (InfoSuplPPDialog) {
    ok = InfoSuplPPDialog(rec);
  } else {
    const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
    frame::TPlovCfgFile cfg(paths.caleProg);
    const QString cfgFile = FEditor->Files().cfgFile.isEmpty() ? paths.cfgFileName : FEditor->Files().cfgFile;
    if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
    ok = ShowFormInfoSupl(this, 6, work.Info().LucrNr, FOptVUD.NoDecUI, cfg.Int("CfgDim", "nrzec"), nullptr,
                          nullptr, &cfg, rec);
  }
  if (!ok) {
    FFormCheck->ClearAllMsg();
    return;
  }
  if (!rec.IsEqualWith(work.InfoSuplLucrPP())) FEditor->SetModifiedSC(true);
  work.InfoSuplLucrPP() = rec;

  // The writing, under its own process, with the configuration as it is now.
  ApplyCfgToReports();
  StartTimeElapsed();
  ProcessRunning = true;
  ResetOverwriteAll();
  FFormCheck->SetStopEnabled(true);
  const QMetaObject::Connection stop =
      connect(FFormCheck->StopButton(), &QToolButton::clicked, this, [] { ProcessRunning = false; });
  line(SCText(8047, "     Creare documente folosind fişierele model ..."), false);
  const auto keepGoing = [] {
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  CheckButtonEnabled = false;
  {
    // The window's bar, one operation a data row, hidden again on every way out.
    TSCBarRun bar(ProgressBarProcOper, FStore->RowCount() - FStore->FixedRows());
    const auto keepGoingRow = [&bar, &keepGoing] {
      bar.Step();
      return keepGoing();
    };
    TPlanParcSetSC set;
    const QString sectNr = EditNrSectCad ? EditNrSectCad->text().trimmed() : QString();
    bool going = GatherPlanParcSC(*FStore, sectNr, work.OptSectCad().OptTabParc.ComplIdTeren, set, keepGoingRow);
    if (going && DatePlanParcTitlesFromDeeds(set)) {
      // Titles left without a date: the land-title extract, when one is set.
      const TSCWorkData d = WorkDataSC();
      if (!GuardsSC().CheckFisMdb(d, true)) {
        going = false;
      } else if (!d.FisMdb.trimmed().isEmpty()) {
        TddaptDB db(PrependIfNoDrive(ExtractFilePath(d.FileNameSC), d.FisMdb.trimmed()));
        TInfoTitleList titles;
        if (db.Connect() && db.GetAllInfoTitles(&titles, false, false)) DatePlanParcTitlesFromDB(set, titles);
      }
    }
    FLastPlanParcTitles = PlanParcTitlesSC(set);
    if (going && ProcessRunning.load()) {
      TAttribInterpret ai(FOptVUD.PersAut);
      if (!FEditor->Files().optFile.isEmpty()) ai.SetIniFileName(FEditor->Files().optFile);
      const QDate date = DateTimePickerDataLucr ? DateTimePickerDataLucr->date() : QDate::currentDate();
      ai.SetOptValues(EscapeRtfText(FOptVUD.FootnoteGDPR), double(QDate(1899, 12, 30).daysTo(date)), false,
                      FOptVUD.AddAdrTarPar, FOptVUD.AddAdrExtrav, FOptVUD.AddAdrIntrav);
      ai.SetPropValues(&set.Persons, &set.Deeds, &set.Imobile, work.Info().LucrNr, 6, work.InfoSuplLucrPP());
      ai.LoadAllAtribFromIniFile();
      bool go = true;
      MultipleCompletDocsPP(FSavedCaleDocsPP, ai, FOptVUD.ConfirmScriePestePP, go, FSavedDocsPP, keepGoing);
    }
  }
  CheckButtonEnabled = true;
  disconnect(stop);
  if (FFormCheck) FFormCheck->SetStopEnabled(false);
  StopTimeElapsed();
  const bool stopped = !ProcessRunning.load();
  ProcessRunning = false;
  // A stopped run keeps no count.
  if (stopped) FSavedDocsPP = 0;
  PlanParcClosingLinesSC(stopped, FSavedDocsPP, FIniTimeElapsed->elapsed(), SCText, line);
  if (FSavedDocsPP > 0) {
    QApplication::beep();
    if (FOptVUD.OpenDirSaved) OpenFolder(QDir::cleanPath(FSavedCaleDocsPP), true);
  }
}

}  // namespace plovit::cadastre::gui
