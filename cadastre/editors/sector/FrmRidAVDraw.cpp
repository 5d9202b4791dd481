// The sector window's commands that send numbers to the CAD drawing and
// the sector to Google Earth.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>

#include "CadWindow.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "WorkLspNr.h"
#include "WorkOutputsGE.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
// The name part of a font setting ("name;file").
QString CfgFontName(const QString& setting) { return setting.section(u';', 0, 0).trimmed(); }

void TellDraw(const QString& why) {
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
  MsgSink().ShowErrMsg(why, true, false, true);
}

// The process flag on for one command, off on every way out.
struct TProcessScope {
  bool was = ProcessRunning.exchange(true);
  ~TProcessScope() { ProcessRunning = was; }
};
}  // namespace

bool TFormRidAV::PrepareNrDraw(bool post) {
  if (IsBusy()) return false;
  ui::HideColorHint();
  if (post) {
    bool any = false;
    for (int r = XStringGridParc->FixedRows(); r < XStringGridParc->RowCount() && !any; ++r)
      any = !XStringGridParc->Cells(wcNrPostal, r).trimmed().isEmpty();
    if (!any) {
      ShowMsgVUD(155, SCColCaptionLine(wcNrPostal));
      return false;
    }
  }
  if (!CadWindowIsAvailable(BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  SetOptPanelOpen(false);
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  FEditor->NormalizeAdrCols(true);
  GetInfoSC(FEditor->FileSC().Info());
  return true;
}

bool TFormRidAV::SendDrawEnts(bool ok) {
  if (!ok) return false;
  if (!FSendCad) FSendCad = std::make_unique<TSendCadCmd>(BusHandle());
  FSendCad->WinCadBringToTop();
  FSendCad->AddCmd(QStringLiteral("+DrawEnts "));
  FSendCad->Execute();
  return true;
}

bool TFormRidAV::DrawNrCrtClick() {
  if (!PrepareNrDraw(false)) return false;
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  frame::TPlovCfgFile cfg(paths.caleProg);
  const QString cfgFile = FEditor->Files().cfgFile.isEmpty() ? paths.cfgFileName : FEditor->Files().cfgFile;
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  bool ok = false;
  {
    TProcessScope running;
    ok = SaveNrCrtToLspFile(FEditor->FileSC(), paths.entitiesLspFileName, CfgFontName(cfg.Text("CfgSupr", "Font")),
                            FEditor->FileSC().OptSectCad().OptNrCrt, FAddress->SelSirsup(), cfg.Real("CfgSupr", "Htxt"),
                            cfg.Real("CfgSupr", "Wtxt"), cfg.Real("CfgSupr", "Deti"), cfg.Real("CfgPlan", "scpl"));
  }
  return SendDrawEnts(ok);
}

bool TFormRidAV::DrawNrPostClick() {
  if (!PrepareNrDraw(true)) return false;
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  frame::TPlovCfgFile cfg(paths.caleProg);
  const QString cfgFile = FEditor->Files().cfgFile.isEmpty() ? paths.cfgFileName : FEditor->Files().cfgFile;
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  bool ok = false;
  {
    TProcessScope running;
    ok = SaveNrPostToLspFile(FEditor->FileSC(), paths.entitiesLspFileName, CfgFontName(cfg.Text("CfgSupr", "Font")),
                             FOptNrPost, FAddress->SelSirsup(), cfg.Real("CfgSupr", "Htxt"), cfg.Real("CfgSupr", "Wtxt"),
                             cfg.Real("CfgSupr", "Deti"), cfg.Real("CfgPlan", "scpl"));
  }
  return SendDrawEnts(ok);
}

QString TFormRidAV::ProposedGEFile(bool nrPost) const {
  QString base = FEditor->CurFileSC();
  if (base.isEmpty()) base = ButtonedEditFisDwg->text().trimmed();
  if (base.isEmpty()) return nrPost ? QStringLiteral("NrPost.kmz") : QString();
  const QFileInfo fi(base);
  const QString name = fi.completeBaseName();
  const QString file = (nrPost ? (name.isEmpty() ? QStringLiteral("NrPost") : QStringLiteral("NrPost - ") + name) : name) +
                       QStringLiteral(".kmz");
  // A file beside the start folder of the dialog is proposed by its name.
  const QString dir = fi.absolutePath();
  return dir == QDir(FLayout.scInitialDir).absolutePath() || FLayout.scInitialDir.isEmpty() ? file : QDir(dir).filePath(file);
}

bool TFormRidAV::ToGE(bool nrPost, bool save) {
  if (IsBusy()) return false;
  ui::HideColorHint();
  SetOptPanelOpen(false);
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  // Every row needs its land identifier, and its land three points.
  for (int r = XStringGridParc->FixedRows(); r < XStringGridParc->RowCount(); ++r) {
    if (FEditor->Rows().RowIsEmpty(r)) continue;
    const TParcela* o = FEditor->Rows().Outline(r);
    if (XStringGridParc->Cells(wcIdTeren, r).trimmed().isEmpty() || !o || o->CountPoint() < 3) {
      XStringGridParc->SetRow(r);
      XStringGridParc->SetCol(XStringGridParc->Cells(wcIdTeren, r).trimmed().isEmpty() ? wcIdTeren : wcHandle);
      TellDraw(QStringLiteral("Rândul %1 nu are identificator teren sau contur cu cel puţin trei puncte.").arg(r));
      return false;
    }
  }
  FEditor->NormalizeAdrCols(true);
  GetInfoSC(FEditor->FileSC().Info());
  QString file;
  if (save) {
    QString proposed = ProposedGEFile(nrPost);
    if (!nrPost && !FLastGEFile.isEmpty()) proposed = FLastGEFile;
    if (GESaveDialog)
      file = GESaveDialog(proposed);
    else
      file = QFileDialog::getSaveFileName(this, SCText(7458, "Salvaţi în fişier Google Earth"),
                                          QDir(FLayout.scInitialDir).filePath(proposed),
                                          QStringLiteral("Google Earth (*.kmz *.kml)"));
    if (file.isEmpty()) return false;
    if (!nrPost) FLastGEFile = file;
  }
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  frame::TPlovCfgFile cfg(paths.caleProg);
  const QString cfgFile = FEditor->Files().cfgFile.isEmpty() ? paths.cfgFileName : FEditor->Files().cfgFile;
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  TGEModelArgs model;
  model.ModelFileName = cfg.Text("CfgInstrTran", "MtrFileDGE");
  model.ModelIndex = cfg.Int("CfgInstrTran", "MtrIndexDGE");
  model.UseReversed = cfg.Bool("CfgInstrTran", "UseReversedDGE");
  model.GridFilesPath = QDir(paths.caleProg).filePath(QStringLiteral("Transformations/Grids"));
  QString why;
  bool ok = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (nrPost) {
    TProcessScope running;
    ok = SaveNrPostToKmlFile(FEditor->FileSC(), !save, file, FOptDrawGE, FOptNrPost, model, &why);
  } else {
    ok = SaveToKmlFileSC(FEditor->FileSC(), !save, file, FOptDrawGE, model, cfg.Int("CfgUnits", "nrzecdist"),
                         cfg.Text("CfgUnits", "UMdist"), false, 0, &why);
  }
  QApplication::restoreOverrideCursor();
  if (!ok) {
    if (!why.isEmpty()) TellDraw(why);
    return false;
  }
  return true;
}

bool TFormRidAV::NrPostToGE(bool save) { return ToGE(true, save); }
bool TFormRidAV::ImobTotToGE(bool save) { return ToGE(false, save); }

}  // namespace plovit::cadastre::gui
