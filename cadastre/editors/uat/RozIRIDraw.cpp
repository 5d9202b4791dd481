// The UAT editor's commands that write into the CAD drawing and into Google
// Earth: the sectors and every property drawn through the script, the
// postal numbers drawn, the chosen outlines deleted, the CAD's answers
// "DONE" and "DELETED", the sectors, postal numbers and properties shown in
// Google Earth or saved as KML/KMZ.
#include "FrmRozIRI.h"
#include "RozIRIDraw.h"
#include "RozIRICheck.h"

#include "FormLimUAT.h"
#include "RozIRICells.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "UATCadAsk.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "FormCheckTabSC.h"
#include "LayDrawVUD.h"
#include "FisUtil.h"
#include "FormDrawNrSC.h"
#include "FormMsgIniGE.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "UATDrawAnswers.h"
#include "UATWorkSteps.h"
#include "WorkGridStore.h"
#include "LspCfgParams.h"
#include "WorkLspNr.h"
#include "WorkLspUAT.h"
#include "WorkOutputsGE.h"
#include "XStringGrid.h"
#include "FisUtilDlg.h"

namespace plovit::cadastre::gui {

namespace {

constexpr int kDrawMsgNoCadSave = 143, kDrawMsgNoCadDelete = 144;

frame::TPlovCfgFile ReadCfgUAT() {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  return UATReadCfgFile(paths.caleProg, paths.cfgFileName);
}

void TellDrawUAT(const QString& why) {
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
  MsgSink().ShowErrMsg(why, true, false, true);
}

}  // namespace


void TRozIRIDraw::BuildSaveDrawButton(QWidget* parent, QLayout* bar) {
  SizeButtonSaveDrawUAT = NewNamed<QToolButton>("SizeButtonSaveDrawUAT", parent);
  SizeButtonSaveDrawUAT->setText(UATText(9243, "Salvează în desen"));
  SizeButtonSaveDrawUAT->setToolTip(UATText(9244, "Salvaţi sectoarele cadastrale în desenul din programul CAD"));
  SizeButtonSaveDrawUAT->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QMenu* m = UATButtonMenu(
      SizeButtonSaveDrawUAT, "PopupMenuSaveDraw", &W.HostWindow(),
      {{"SaveAllImobToCAD", 9245, "Salvaţi toate imobilele în desen", [this] { SaveAllImobToCADClick(); }},
       {"DrawNrPost", 8713, "Desenaţi numerele poştale", [this] { DrawNrPostClick(); }},
       {"DrawPlnsNrSC", 8716, "Desenaţi numere sectoare în planşe", [this] { DrawPlnsNrSCClick(); }},
       {"DelSelEntFromDwg", 9246, "Ştergeţi entităţile selectate din desen", [this] { ToolButtonDelSelEntFromDwgClick(); }},
       {}},
      [this] { SizeButtonSaveDrawUATClick(); });
  // Each entry with the names of its draw and its save item.
  struct TGEEntry {
    TUATGEKind Kind;
    QString Text;
    const char* DrawName;
    const char* SaveName;
  };
  const TGEEntry kinds[] = {
      {TUATGEKind::NrPost, UATText(9247, "Numere poştale"), "DrawNrPostToGE", "SaveNrPostToGE"},
      {TUATGEKind::Intravilan, UATText(9248, "Imobilele din intravilan"), "DrawImobIntravToGE", "SaveImobIntravToGE"},
      {TUATGEKind::Extravilan, UATText(9249, "Imobilele din extravilan"), "DrawImobExtravToGE", "SaveImobExtravToGE"},
      {TUATGEKind::All, UATText(9250, "Toate imobilele"), "DrawImobTotToGE", "SaveImobTotToGE"},
      {TUATGEKind::Sectors, UATText(9251, "Sectoarele cadastrale"), "DrawSectToGE", "SaveSectToFileGE"}};
  for (bool save : {false, true}) {
    QMenu* sub = m->addMenu(save ? UATText(9253, "Salvaţi în fişier Google Earth") : UATText(9252, "Desenaţi în Google Earth"));
    sub->setObjectName(save ? QStringLiteral("MenuSaveGE") : QStringLiteral("MenuDrawGE"));
    for (const TGEEntry& e : kinds)
      sub->addAction(e.Text, &W.HostWindow(), [this, kind = e.Kind, save] {
           switch (kind) {
             case TUATGEKind::Sectors: save ? SaveSectToFileGEClick() : DrawSectToGEClick(); break;
             case TUATGEKind::NrPost: save ? SaveNrPostToGEClick() : DrawNrPostToGEClick(); break;
             default: save ? SaveImobToGEClick(kind) : DrawImobToGEClick(kind); break;
           }
         })->setObjectName(QLatin1String(save ? e.SaveName : e.DrawName));
  }
  bar->addWidget(SizeButtonSaveDrawUAT);
}

// What the drawing commands share before their script.
bool TRozIRIDraw::PrepareDrawUAT(int noCadMsg) {
  if (!W.BeginSectorCommand()) return false;
  if (noCadMsg > 0 && !CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(noCadMsg);
    return false;
  }
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  W.Cells().UpdateRowsOfChangedFilesUAT();
  W.PanelToInfo();
  return true;
}

bool TRozIRIDraw::SendDrawScriptUAT(bool allImob) {
  if (!PrepareDrawUAT(kDrawMsgNoCadSave)) return false;
  if (!W.IsValidSectorTable(true, false, false, true)) return false;
  if (allImob && !W.Editor().CheckSectFiles()) return false;
  // The limits go into the drawing with the sectors: their table is checked too.
  if (!allImob && W.FormLimUAT() && !W.FormLimUAT()->IsValidDrawDate()) return false;
  TWorkLspParams p;
  p.SenderHandle = qint64(W.BusHandle());
  p.FileName = UATLspFileOf(W.EditorFiles());
  p.FileTmp = W.EditorFiles().exchFile;
  p.SirSupUAT = W.ChosenSirsup();
  editing::FillLspParamsFromCfg(ReadCfgUAT(), frame::DerivePaths(QCoreApplication::applicationFilePath()).caleProg,
                                {GenValueOptVUD.FontHbDr, GenValueOptVUD.HtxtHbDr, GenValueOptVUD.WtxtHbDr}, p);
  bool ok = false;
  if (allImob) {
    // The properties' run: its mark on the check button, the zoom released.
    const TUATProcessRun run(W, true);
    ok = SaveAllImobToLspFile(W.Editor().FileUAT(), GenValueOptVUD.OptSectCad, p);
  } else {
    const TUATBusyStep busy;
    ok = SaveToLspFile(W.Editor().FileUAT(), GenValueOptVUD.OptSectCad, p);
  }
  if (!ok) {
    // No half script is left for the CAD to run.
    if (allImob) QFile::remove(p.FileName);
    TellDrawUAT(UATText(9254, "Scriptul „%1” nu a putut fi scris, nimic nu a fost trimis programului CAD.").arg(p.FileName));
    return false;
  }
  if (!allImob && AfterScriptWritten) AfterScriptWritten();
  FEntAreDrawn = true;
  W.ExpectCadAnswer(ukDone, GetCadWnd(), {});
  UATSendCad(W.BusHandle(), allImob ? QStringLiteral("+SaveAllImob ") : QStringLiteral("+SaveSect "));
  return true;
}

bool TRozIRIDraw::DrawNrPostClick() {
  if (!PrepareDrawUAT(kDrawMsgNoCadSave)) return false;
  if (!W.IsValidSectorTable(true, false, false, true) || !W.Editor().CheckSectFiles()) return false;
  const QString blk = GenValueOptVUD.OptNrPost.GetBlkFileNameNrPost();
  if (!QFileInfo(blk).isFile()) {
    ShowMsgVUD(100, blk);
    return false;
  }
  const frame::TPlovCfgFile cfg = ReadCfgUAT();
  QString fontName, fontFile;
  editing::SplitCfgFont(cfg.Text("CfgSupr", "Font"), fontName, fontFile);
  const QString lsp = UATLspFileOf(W.EditorFiles());
  bool ok = false, stopped = false;
  {
    const TUATProcessRun run(W, true);
    // Every sector's properties gathered into one work, then its numbers.
    TFileDocCad doc(true, nullptr, run.Progress());
    const bool gathered = W.Editor().FileUAT().SaveAllToFileSC(&doc);
    stopped = !ProcessRunning.load();
    if (gathered && !stopped)
      ok = SaveNrPostToLspFile(doc, lsp, fontName, GenValueOptVUD.OptNrPost, W.ChosenSirsup(),
                               cfg.Real("CfgSupr", "Htxt"), cfg.Real("CfgSupr", "Wtxt"), cfg.Real("CfgSupr", "Deti"),
                               cfg.Real("CfgPlan", "scpl"));
  }
  if (!ok) {
    // No half script is left for the CAD to run.
    QFile::remove(lsp);
    TellDrawUAT(stopped ? UATText(8714, "Oprit: nu a fost desenat niciun număr poştal.")
                        : UATText(8715, "Niciun imobil din sectoarele cadastrale nu are număr poştal; nu a fost desenat nimic."));
    return false;
  }
  UATSendCad(W.BusHandle(), QStringLiteral("+DrawEnts "));
  return true;
}

void TRozIRIDraw::CheckWindowDrawParams() {
  if (!W.FormCheck()) return;
  const TOptUAT& ou = GenValueOptVUD.OptUAT;
  const int32_t siruta = W.ChosenSiruta();
  const QString uat = W.ChosenUATText();
  // Entries 0 and 1 of the unit's layers: the contour and its label; 2 and
  // 3: the built-up areas' outlines and their names.
  const auto layer = [&](int index, bool withWeight) {
    const TItemLay l = ou.LstLayDraw.GetItemLay(index);
    return TDrawLayer{ou.GetLayName(index, siruta, uat), l.Cul, withWeight ? l.Gros : TDrawLayer{}.LineWeight};
  };
  W.FormCheck()->SectorNumber = uat;
  W.FormCheck()->ContourLayer = layer(0, true);
  W.FormCheck()->LabelLayer = layer(1, false);
  W.FormCheck()->LocalityLayer = layer(2, true);
  W.FormCheck()->LocalityLabelLayer = layer(3, false);
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  W.FormCheck()->LabelScale = ReadCfgUAT().Real("CfgPlan", "scpl") / 1000.0;
  W.FormCheck()->LspFile = UATLspFileOf(W.EditorFiles());
  W.FormCheck()->ExchFile = W.EditorFiles().exchFile;
}

bool TRozIRIDraw::DrawPlnsNrSCClick() {
  if (!W.BeginSectorCommand()) return false;
  if (!W.IsValidSectorTable(false, true, true, true)) return false;
  const TOptSectCad& os = GenValueOptVUD.OptSectCad;
  const QString blk = os.GetBlkFileNameNrSC();
  if (!QFileInfo(blk).isFile()) {
    ShowMsgVUD(100, blk);
    return false;
  }
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  const frame::TPlovCfgFile cfg = ReadCfgUAT();
  const int32_t siruta = W.ChosenSiruta();
  const QString uat = W.Editor().FileUAT().NumeUAT;
  // The first layer record, for the numbers and their frame.
  const TItemLay lay = os.LstLayDraw.GetItemLay(0);
  TNrSCFiles f;
  f.IniFile = W.EditorFiles().optFile;
  f.ExchFile = W.EditorFiles().exchFile;
  f.LspFile = UATLspFileOf(W.EditorFiles());
  ShowFormDrawNrSC(&W.HostWindow(), tmUAT, nullptr, &W.WorkRows(), QString(), blk, os.AtribNrSC, os.LngMaxAtr,
                   os.GetLayName(0, siruta, siruta, uat, uat), 255, lay.Gros, 0, cfg.Real("CfgPlan", "scpl"), f);
  return true;
}

bool TRozIRIDraw::ToolButtonDelSelEntFromDwgClick() {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(kDrawMsgNoCadDelete);
    return false;
  }
  TXStringGrid* g = &W.Table();
  const TGridRect sel = g->SelRect();
  // Only the table that has the focus gives its chosen rows.
  const bool fromTable = g->hasFocus() || DelEntFromTableForced;
  if (TFormLimUAT* lim = W.FormLimUAT();
      !fromTable && lim && lim->Grid() && (lim->Grid()->hasFocus() || DelEntFromLimitsForced)) {
    QApplication::beep();
    lim->DelSelEntFromDwg();
    return true;
  }
  QStringList lines = fromTable ? UATDelEntRequest(W.BusHandle(), W.WorkRows(), sel.Top, sel.Bottom)
                                : UATDelEntRequest(W.BusHandle(), W.WorkRows(), 1, 0);
  if (fromTable) QApplication::beep();
  if (!SaveListWhenFree(&lines, W.EditorFiles().exchFile, etUnicode)) {
    TellDrawUAT(UATText(9255, "Fişierul de schimb „%1” nu a putut fi scris.").arg(W.EditorFiles().exchFile));
    return false;
  }
  std::vector<int> rows;
  if (fromTable) rows = {sel.Top, sel.Bottom};
  W.ExpectCadAnswer(ukDeleted, GetCadWnd(), rows);
  UATSendCad(W.BusHandle(), QStringLiteral("+DelEntImob "));
  return true;
}



// ---- Google Earth ---------------------------------------------------------------------

bool TRozIRIDraw::PrepareGEOutput(bool needOutlines) {
  if (!W.BeginSectorCommand()) return false;
  if (!GESaveDialog) ShowFormMsgIniGE(&W.HostWindow(), true);
  // The sectors' own outlines are what the sector output draws.
  if (!W.IsValidSectorTable(false, false, false, needOutlines) || !W.Editor().CheckSectFiles()) return false;
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  W.Cells().UpdateRowsOfChangedFilesUAT();
  W.PanelToInfo();
  return true;
}

bool TRozIRIDraw::DrawSectToGEClick() { return UATToGE(TUATGEKind::Sectors, false); }
bool TRozIRIDraw::SaveSectToFileGEClick() { return UATToGE(TUATGEKind::Sectors, true); }
bool TRozIRIDraw::DrawNrPostToGEClick() { return UATToGE(TUATGEKind::NrPost, false); }
bool TRozIRIDraw::SaveNrPostToGEClick() { return UATToGE(TUATGEKind::NrPost, true); }
bool TRozIRIDraw::DrawImobToGEClick(TUATGEKind kind) { return UATToGE(kind, false); }
bool TRozIRIDraw::SaveImobToGEClick(TUATGEKind kind) { return UATToGE(kind, true); }

bool TRozIRIDraw::UATToGE(TUATGEKind kind, bool save) {
  if (!PrepareGEOutput(kind == TUATGEKind::Sectors)) return false;
  QString file;
  if (save) {
    const QString proposed =
        UATGEFileName(kind, W.Editor().FileNameUAT(), W.DrawingFileText());
    // The dialog starts in the folder the UAT works were last opened from
    // or saved into.
    const QString dir = NearestExistingDir(W.UATInitialDir());
    if (GESaveDialog) {
      file = GESaveDialog(QDir(dir).filePath(proposed));
    } else {
      file = AskSaveFileWithExt(&W.HostWindow(), UATText(9256, "Salvează în fişier Google Earth"),
                                QDir(dir).filePath(proposed),
                                QStringLiteral("Google Earth (*.kml);;Google Earth comprimat (*.kmz)"), QStringLiteral("kmz"),
                                QStringLiteral("Google Earth comprimat (*.kmz)"));
    }
    if (file.isEmpty()) return false;
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".kmz");
    // A file held by another program is freed or not written.
    if (!CheckFileWritable(file, 1, false)) return false;
  }
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const frame::TPlovCfgFile cfg = ReadCfgUAT();
  TGEModelArgs model;
  model.ModelFileName = cfg.Text("CfgInstrTran", "MtrFileDGE");
  model.ModelIndex = cfg.Int("CfgInstrTran", "MtrIndexDGE");
  model.UseReversed = cfg.Bool("CfgInstrTran", "UseReversedDGE");
  model.GridFilesPath = QDir(paths.caleProg).filePath(QStringLiteral("Transformations/Grids"));
  const int nrZecDist = cfg.Int("CfgUnits", "nrzecdist");
  const QString umDist = cfg.Text("CfgUnits", "UMdist");
  QString why, hint;
  bool ok = false;
  {
    const TUATBusyStep busy;
    TFileUAT& uat = W.Editor().FileUAT();
    switch (kind) {
      case TUATGEKind::Sectors:
        ok = uat.SaveToKmlFile(!save, file, GenValueOptVUD.OptDrawGE, model, nrZecDist, umDist, &why);
        break;
      case TUATGEKind::NrPost:
        ok = uat.SaveNrPostToKmlFile(!save, file, GenValueOptVUD.OptDrawGE, GenValueOptVUD.OptNrPost, model, &why);
        break;
      default:
        ok = uat.SaveImobToKmlFile(!save, file, GenValueOptVUD.OptDrawGE, model, nrZecDist, umDist,
                                   UATGEImobSelector(kind), &hint, &why);
        break;
    }
  }
  if (!ok) {
    if (!why.isEmpty()) TellDrawUAT(why);
    return false;
  }
  if (!hint.isEmpty()) ui::ShowColorHint(&W.Table(), hint, 0, true, false, 0);
  LastGEFile = file;
  if (save && GenValueOptVUD.OpenDirSaved && ShowSavedFile) ShowSavedFile(file);
  return true;
}

}  // namespace plovit::cadastre::gui
