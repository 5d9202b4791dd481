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
#include "SCWinHints.h"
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
  QAction* save = pp->addAction(SCText(8045, "Salvaţi documentele planului parcelar"), &FContext,
                                [this] { SaveDocsPlanParcClick(); });
  save->setObjectName(QStringLiteral("SaveDocsPlanParc"));
  menu->insertMenu(before, pp);
}

bool TSCWinBatches::SaveDocsPlanParcClick() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  SetProgramFormat();
  H.Options().SetOptPanelOpen(false, false);
  if (!H.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::DocsPlanParc)) return false;
  FSavedDocsPP = 0;
  FLastPlanParcTitles.clear();
  if (!H.Checks().OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr)) return false;
  H.SetAfterCheck([this] { QTimer::singleShot(0, &FContext, [this] { SaveDocsPlanParcAfterCheck(); }); });
  // The check's messages under the sector's heading.
  H.FormCheck()->NextRunHeading =
      SectorCheckHeadingSC(H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text() : QString());
  H.Checks().StartCheckRunSC(false);
  return true;
}

void TSCWinBatches::SaveDocsPlanParcAfterCheck() {
  if (!H.FormCheck()) return;
  if (!H.FormCheck()->LastRunValid()) {
    // Nothing is written from data that did not pass (or a stopped check).
    QApplication::beep();
    return;
  }
  H.FormCheck()->ClearAllMsg();
  AddPassedCheckLinesSC(*H.FormCheck(), H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text() : QString(),
                        H.Status().ElapsedMs());
  TFileDocCad& work = H.Editor().Document().WorkFile();
  H.Editor().TakePanelInfo();
  const auto line = [this](const QString& text, bool bold) {
    if (!H.FormCheck()) return;
    sc::TMsgLineSC m;
    m.Text = text;
    m.IsBold = bold;
    if (sc::TMsgNodeSC node = H.FormCheck()->AddLine(m)) H.FormCheck()->ScrollIntoView(node);
  };
  line(SCText(8046, "Salvare fişiere cu documentele planului parcelar"), true);

  // The folder: the last one, else the sector file's; asked only when
  // neither exists.
  if (FSavedCaleDocsPP.isEmpty() || !QFileInfo(FSavedCaleDocsPP).isDir()) {
    const QString own = H.Editor().CurFileSC();
    FSavedCaleDocsPP = own.isEmpty() ? QString() : DirWithSlash(QFileInfo(own).absolutePath());
  }
  if (FSavedCaleDocsPP.isEmpty() || !QFileInfo(FSavedCaleDocsPP).isDir()) {
    const QString folder =
        Dialogs.SaveDocsFolder
            ? Dialogs.SaveDocsFolder(QString())
            : QFileDialog::getExistingDirectory(
                  H.DialogParent(), SCText(8423, "Selectaţi directorul unde vor fi salvate documentele cadastrale"), QString());
    if (folder.isEmpty()) {
      H.FormCheck()->ClearAllMsg();
      return;
    }
    FSavedCaleDocsPP = DirWithSlash(folder);
  }

  // The parcel-plan information of the work.
  TInfoSuplLucr rec = work.InfoSuplLucrPP();
  bool ok = false;
  if (Dialogs.InfoSuplPP) {
    ok = Dialogs.InfoSuplPP(rec);
  } else {
    TSCCfgRead cfgRead(H.Editor().Files());
    frame::TPlovCfgFile& cfg = cfgRead.cfg;
    ok = ShowFormInfoSupl(H.DialogParent(), 6, work.Info().LucrNr, H.ProgramOptions().NoDecUI, cfg.Int("CfgDim", "nrzec"), nullptr,
                          nullptr, &cfg, rec);
  }
  if (!ok) {
    H.FormCheck()->ClearAllMsg();
    return;
  }
  if (!rec.IsEqualWith(work.InfoSuplLucrPP())) {
    work.InfoSuplLucrPP() = rec;
    // The supplementary information changed in place, as no step.
    H.Editor().MarkChangedWithoutStep();
  }

  // The writing, under its own process, with the configuration as it is now.
  H.ApplyCfgToReports();
  H.Status().StartTimeElapsed();
  ProcessRunning = true;
  ResetOverwriteAll();
  H.FormCheck()->SetStopEnabled(true);
  const QMetaObject::Connection stop =
      QObject::connect(H.FormCheck()->StopButton(), &QToolButton::clicked, &FContext, [] { ProcessRunning = false; });
  line(SCText(8047, "     Creare documente folosind fişierele model ..."), false);
  const auto keepGoing = [] {
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  H.SetCheckButtonEnabled(false);
  {
    // The window's bar, one operation a data row, hidden again on every way out.
    TSCBarRun bar(H.Status().ProgressBar(), H.WorkRows()->RowCount() - H.WorkRows()->FixedRows());
    const auto keepGoingRow = [&bar, &keepGoing] {
      bar.Step();
      return keepGoing();
    };
    TPlanParcSetSC set;
    const QString sectNr = H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text().trimmed() : QString();
    bool going = GatherPlanParcSC(*H.WorkRows(), sectNr, work.OptSectCad().OptTabParc.ComplIdTeren, set, keepGoingRow);
    if (going && DatePlanParcTitlesFromDeeds(set)) {
      // Titles left without a date: the land-title extract, when one is set.
      const TSCWorkData d = H.Checks().WorkDataSC();
      if (!H.Checks().GuardsSC().CheckFisMdb(d, true)) {
        going = false;
      } else if (!d.FisMdb.trimmed().isEmpty()) {
        TddaptDB db(PrependIfNoDrive(ExtractFilePath(d.FileNameSC), d.FisMdb.trimmed()));
        TInfoTitleList titles;
        if (db.Connect() && db.GetAllInfoTitles(&titles, false, false)) DatePlanParcTitlesFromDB(set, titles);
      }
    }
    FLastPlanParcTitles = PlanParcTitlesSC(set);
    if (going && ProcessRunning.load()) {
      TAttribInterpret ai(H.ProgramOptions().PersAut);
      if (!H.Editor().Files().optFile.isEmpty()) ai.SetIniFileName(H.Editor().Files().optFile);
      const QDate date = H.Options().DataLucrEdit() ? H.Options().DataLucrEdit()->date() : QDate::currentDate();
      ai.SetOptValues(EscapeRtfText(H.ProgramOptions().FootnoteGDPR), double(QDate(1899, 12, 30).daysTo(date)), false,
                      H.ProgramOptions().AddAdrTarPar, H.ProgramOptions().AddAdrExtrav, H.ProgramOptions().AddAdrIntrav);
      ai.SetPropValues(&set.Persons, &set.Deeds, &set.Imobile, work.Info().LucrNr, 6, work.InfoSuplLucrPP());
      ai.LoadAllAtribFromIniFile();
      bool go = true;
      MultipleCompletDocsPP(FSavedCaleDocsPP, ai, H.ProgramOptions().ConfirmScriePestePP, go, FSavedDocsPP, keepGoing);
    }
  }
  H.SetCheckButtonEnabled(true);
  QObject::disconnect(stop);
  if (H.FormCheck()) H.FormCheck()->SetStopEnabled(false);
  H.Status().StopTimeElapsed();
  const bool stopped = !ProcessRunning.load();
  ProcessRunning = false;
  // A stopped run keeps no count.
  if (stopped) FSavedDocsPP = 0;
  PlanParcClosingLinesSC(stopped, FSavedDocsPP, H.Status().ElapsedMs(), SCText, line);
  if (FSavedDocsPP > 0)
    EndSavedDocsSC({FillDots(SCText(8049, "Număr fişiere CGxml salvate: ..."), {QStringLiteral("0")}),
                    FillDots(SCText(8050, "Număr fişiere SHP salvate: ..."), {QStringLiteral("0")}),
                    FillDots(SCText(9208, "Număr documente salvate: ..."), {QString::number(FSavedDocsPP)})},
                   H.ProgramOptions().OpenDirSaved ? FSavedCaleDocsPP : QString());
}

}  // namespace plovit::cadastre::gui
