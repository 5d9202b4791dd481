// The UAT editor's reports over all sector files in the check window: the
// street and postal-number report and the comparison of the title areas
// with the land-title extract (the frame and the reports are headless, in
// the checks library).
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdio>

#include "CodPostVUD.h"
#include "DdaptDB.h"
#include "XStringGrid.h"
#include "FileUAT.h"
#include "FilterImob.h"
#include "FisUtil.h"
#include "FormCheckTabSC.h"
#include "FormFilterImob.h"
#include "FrmFindDBT.h"
#include "HintWindows.h"
#include "FrmRozIRI.h"
#include "RozIRIReports.h"
#include "RozIRIStatus.h"
#include "RozIRISync.h"
#include "RozIRICheck.h"
#include "UATPanelRead.h"
#include "GenValueOptVUD.h"
#include "MsgVUD.h"
#include "ModelSettings.h"
#include "ProcessFlag.h"
#include "RapTP.h"
#include "SirutaVUD.h"
#include "UATCriteriaRun.h"
#include "UATStreetReport.h"
#include "UATTitleCompare.h"
#include "UATWorkPaths.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::gui {

void TRozIRIReports::ToolButtonRapStrClick() {
  if (!W.BeginSectorCommand()) return;
  if (!W.IsValidSectorTable(false, true, true, false)) return;
  if (!W.Editor().CheckSectFiles()) return;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return;
  TUATReportView view(W.FormCheck(), GenValueOptVUD.OptUAT.ExtAllNodeRapStr);
  TFileUAT& uat = W.Editor().FileUAT();
  uat.NumeUAT = W.ChosenUATText();
  sc::TStreetReportEnv env;
  env.NoText = GenValueOptVUD.OptNrPost.NoText;
  env.LocalityName = [](int32_t s) { return ObjSiruta().GetLocalitateCuTip(s, false, false); };
  env.StreetExist = [](int32_t s, int type, const QString& name, bool& has) {
    return ObjCodPost().StreetExist(s, type == 255 ? -1 : type, name, has);
  };
  env.FindStreet = [](int32_t s, int type, const QString& name, int& typeOut) {
    const QString r = ObjCodPost().FindStreet(s, type == 255 ? -1 : type, name, typeOut);
    if (typeOut < 0) typeOut = 255;
    return r;
  };
  sc::TStreetRunOptions opt;
  opt.OptNrPost = GenValueOptVUD.OptNrPost;
  opt.ExpandAll = GenValueOptVUD.OptUAT.ExtAllNodeRapStr;
  W.Status().TimedReportRun([&](sc::TUATReportRun& run) {
    return RunStreetReportUAT(run, uat, env, opt, W.Check().ProcessButtonUAT());
  });
}


bool TRozIRIReports::ToolButtonFindDBClick() {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  if (!W.CheckFisMdb(true)) return false;
  // The configuration as its file holds it now.
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  const QString t = W.MdbFileText().trimmed();
  const QString mdb = t.isEmpty() ? QString() : ResolveWorkPath(t, W.Editor().FileNameUAT());
  const QString second = UATFindDBSecondFolder(W.Editor().FileNameUAT(),
                                               W.DrawingFileText());
  // The lists it saves use the configuration's separator, read again above.
  return ShowFormFindDBT(mdb, BaseDirAttach1, second, ChCsvRap, W.EditorFiles().iniFile) != nullptr;
}

void TRozIRIReports::ToolButtonCompareInDBClick() {
  if (!W.BeginSectorCommand()) return;
  if (!W.CheckFisMdb(false)) return;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return;
  if (W.Editor().FileUAT().ImobCountFromGrid() == 0) return;
  const QString path = ResolveWorkPath(W.MdbFileText().trimmed(), W.Editor().FileNameUAT());
  TddaptDB db(path);
  if (!db.Connect()) {
    ShowMsgVUD(294, path);
    return;
  }
  TUATReportView view(W.FormCheck(), GenValueOptVUD.OptUAT.ExtAllNodeDBT);
  TDdaptReportSource src(&db);
  sc::TTitleCompareUAT links;
  links.GetLinks = [this](TInfoTitleParcList& l, const TInfoTitleList& titles, const bool&, sc::TUATReportRun& run) {
    // Every property read is a step of the run, so Stop reaches the reading.
    struct TLinkSteps : TWorkProgress {
      sc::TUATReportRun* Run = nullptr;
      bool Go = true;
      void Start(int) override {}
      void Step() override { Go = Go && Run->Step(); }
      void Finish() override {}
    } steps;
    steps.Run = &run;
    TFileUAT reader(&W.WorkRows(), nullptr, &steps);
    reader.GetInfoTitleParcList(&l, &titles, steps.Go, [&run](int row, const QString& file, const QString& why) {
      run.NoteUnreadFile(row, file, why);
    });
  };
  links.SectorNumber = [this](int row) { return W.WorkRows().Cell(kUATColSectNr, row); };
  links.SectorFile = [this](int row) { return W.Editor().GetFileSC(row); };
  sc::TTitleCompareOptions opt;
  opt.EvitaTpAnulat = GenValueOptVUD.OptUAT.EvitaTpAnulat;
  opt.AreaDecimals = NrZecSup;
  opt.ExpandAll = GenValueOptVUD.OptUAT.ExtAllNodeDBT;
  const sc::TTitleCompareResult res = W.Status().TimedReportRun([&](sc::TUATReportRun& run) {
    return RunTitleCompareUAT(run, src, links, opt, W.Check().ProcessButtonUAT());
  });
  if (res.End == sc::TTitleCompareEnd::Failed) {
    std::fprintf(stderr, "%s\n", qPrintable(res.Error));
    ShowMsgVUD(0, res.Error);
  }
}

void TRozIRIReports::ToolButtonFiltreUATClick() {
  if (!W.BeginSectorCommand()) return;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return;
  // The streets of every sector as its file keeps them, those of a file a
  // sector editor holds asked of that editor (its rows as they stand there).
  const QStringList locStr = W.Sync().GatherSectorData(TUATGatherKind::LocStr).Union;
  TFilterImob filter;
  if (!ShowFormFilterImob(&W.HostWindow(), QStringLiteral("FormFilterSC setting"), 3, locStr, filter)) return;
  TUATReportView view(W.FormCheck(), GenValueOptVUD.OptUAT.ExtAllNodeFind);
  TCriteriaRunUAT opt;
  // A file a sector editor holds is named, not read behind the editor's
  // back: its unsaved edits would be missed.
  opt.IsHeld = [](const QString& file) { return IsFileHeld(file); };
  opt.ReadHeld = [this](int, const QString& file, TFileDocCad& work, QString& why) {
    return W.Sync().ReadHeldFile(file, work, why);
  };
  opt.ExpandAll = GenValueOptVUD.OptUAT.ExtAllNodeFind;
  const TCriteriaResultUAT res = W.Status().TimedReportRun([&](sc::TUATReportRun& run) {
    return RunCriteriaSearchUAT(run, W.Editor().FileUAT(), filter, opt, W.Check().ProcessButtonUAT());
  });
  if (!res.Summary.isEmpty())
    ui::ShowColorHint(&W.Table(), QStringLiteral("\n    ") + res.Summary + QStringLiteral("    \n"), 0, false,
                      false, 0);
}

}  // namespace plovit::cadastre::gui
