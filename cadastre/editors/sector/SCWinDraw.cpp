// The sector window's commands that send numbers to the CAD drawing and
// the sector to Google Earth.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <cstdio>

#include "CadWindow.h"
#include "CheckDrawLsp.h"
#include "FormCheckTabSC.h"
#include "CfgTabVUD.h"
#include "FisUtil.h"
#include "FormDrawNrSC.h"
#include "Imobil.h"
#include "LayDrawVUD.h"
#include "Parcela.h"
#include "TabNrCadAtrib.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinChecks.h"
#include "SCWinDraw.h"
#include "SCDrawOut.h"
#include "SCRowActions.h"
#include "SectorGuards.h"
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

bool TSCWinDraw::DrawNrSC(bool post) {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  if (post && !SCDrawMenuStates(W.FEditor->Rows()).NrPost) {
    ShowMsgVUD(155, SCColCaptionLine(wcNrPostal));
    return false;
  }
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  W.Options().SetOptPanelOpen(false);
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  if (!W.Checks().CheckTabBeforeSaveSC(post ? TSCTabCheckCaller::DrawNrPost : TSCTabCheckCaller::DrawNrCrt)) return false;
  W.ApplyCfgToReports();
  W.FEditor->NormalizeAdrCols(true);
  W.Options().GetInfoSC(W.FEditor->Document().WorkFile().Info());
  TSCCfgRead cfgRead(W.FEditor->Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  const QString font = CfgFontName(cfg.Text("CfgSupr", "Font"));
  bool ok = false;
  {
    TProcessScope running;
    if (post)
      ok = SaveNrPostToLspFile(W.FEditor->Document().WorkFile(), W.FEditor->LspFile(), font, W.FOptNrPost, W.FAddress->SelSirsup(),
                               cfg.Real("CfgSupr", "Htxt"), cfg.Real("CfgSupr", "Wtxt"), cfg.Real("CfgSupr", "Deti"),
                               cfg.Real("CfgPlan", "scpl"));
    else
      ok = SaveNrCrtToLspFile(W.FEditor->Document().WorkFile(), W.FEditor->LspFile(), font, W.FEditor->Document().WorkFile().OptSectCad().OptNrCrt,
                              W.FAddress->SelSirsup(), cfg.Real("CfgSupr", "Htxt"), cfg.Real("CfgSupr", "Wtxt"),
                              cfg.Real("CfgSupr", "Deti"), cfg.Real("CfgPlan", "scpl"));
  }
  if (!ok) return false;
  SendCadCmdSC(W.FSendCad, W.BusHandle(), QStringLiteral("+DrawEnts "));
  return true;
}

bool TSCWinDraw::DrawNrCrtClick() { return DrawNrSC(false); }

bool TSCWinDraw::DrawNrPostClick() { return DrawNrSC(true); }

QString TSCWinDraw::ProposedGEFile(bool nrPost) const {
  return SCProposedGEFile(W.FEditor->CurFileSC(), W.Options().FisDwgEdit()->text(), W.FLayout.scInitialDir, nrPost);
}

bool TSCWinDraw::ToGE(bool nrPost, bool save) {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  W.Options().SetOptPanelOpen(false);
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  // Every row needs its land identifier, and its land three points.
  int col = wcIdTeren;
  if (const int r = SCRowNotForGE(W.FEditor->Rows(), &col); r >= 0) {
    W.XStringGridParc->SetRow(r);
    W.XStringGridParc->SetCol(col);
    TellDraw(QStringLiteral("Rândul %1 nu are identificator teren sau contur cu cel puţin trei puncte.").arg(r));
    return false;
  }
  W.FEditor->NormalizeAdrCols(true);
  W.Options().GetInfoSC(W.FEditor->Document().WorkFile().Info());
  QString file;
  if (save) {
    QString proposed = ProposedGEFile(nrPost);
    if (!nrPost && !FLastGEFile.isEmpty()) proposed = FLastGEFile;
    if (W.GESaveDialog)
      file = W.GESaveDialog(proposed);
    else
      file = QFileDialog::getSaveFileName(&W, SCText(7458, "Salvaţi în fişier Google Earth"),
                                          QDir(W.FLayout.scInitialDir).filePath(proposed),
                                          QStringLiteral("Google Earth (*.kmz *.kml)"));
    if (file.isEmpty()) return false;
    if (!nrPost) FLastGEFile = file;
  }
  TSCCfgRead cfgRead(W.FEditor->Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  TGEModelArgs model;
  model.ModelFileName = cfg.Text("CfgInstrTran", "MtrFileDGE");
  model.ModelIndex = cfg.Int("CfgInstrTran", "MtrIndexDGE");
  model.UseReversed = cfg.Bool("CfgInstrTran", "UseReversedDGE");
  model.GridFilesPath = QDir(cfgRead.programDir).filePath(QStringLiteral("Transformations/Grids"));
  QString why;
  bool ok = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (nrPost) {
    TProcessScope running;
    ok = SaveNrPostToKmlFile(W.FEditor->Document().WorkFile(), !save, file, W.FOptDrawGE, W.FOptNrPost, model, &why);
  } else {
    ok = SaveToKmlFileSC(W.FEditor->Document().WorkFile(), !save, file, W.FOptDrawGE, model, cfg.Int("CfgUnits", "nrzecdist"),
                         cfg.Text("CfgUnits", "UMdist"), false, 0, &why);
  }
  QApplication::restoreOverrideCursor();
  if (!ok) {
    if (!why.isEmpty()) TellDraw(why);
    return false;
  }
  return true;
}

bool TSCWinDraw::ImobTotToGE(bool save) { return ToGE(false, save); }

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

void TSCWinDraw::UpdateDrawMenuStates() {
  QMenu* menu = W.SizeButtonSaveDrawSC->menu();
  if (!menu) return;
  // The content of the table decides (the postal numbers of column 6 for
  // their items, any text for the others); the items that draw in the CAD
  // also want its window.
  const TSCDrawMenuStates st = SCDrawMenuStates(W.FEditor->Rows());
  const bool rows = !W.FEditor->Rows().IsEmpty();
  const bool cad = rows && CadWindowIsAvailable(W.BusHandle());
  for (QAction* a : menu->findChildren<QAction*>()) {
    const QString n = a->objectName();
    const bool post = n == QLatin1String("DrawNrPost") || n == QLatin1String("DrawNrPostToGE") ||
                      n == QLatin1String("SaveNrPostToGE");
    const bool content = post ? st.NrPost : st.Any;
    if (n == QLatin1String("DrawNrPost") || n == QLatin1String("DrawNrCrt") || n == QLatin1String("DrawTabNCA"))
      a->setEnabled(cad && content);
    else if (n == QLatin1String("IdentCadPln"))
      a->setEnabled(cad);
    else if (!n.isEmpty())
      a->setEnabled(rows && content);
  }
}

bool TSCWinDraw::IdentCadPlnClick() {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  W.Options().SetOptPanelOpen(false);
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  if (W.FEditor->Rows().IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(145);
    return false;
  }
  const QString handle = QString::number(quint64(W.BusHandle()));
  const QStringList lines{handle, handle};
  if (!SaveListWhenFree(&lines, W.FEditor->Files().exchFile, etUnicode)) {
    TellDraw(QStringLiteral("Fişierul de schimb „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
                 .arg(W.FEditor->Files().exchFile));
    return false;
  }
  SendCadCmdSC(W.FSendCad, W.BusHandle(), QStringLiteral("+SelPlns "));
  return true;
}

bool TSCWinDraw::DrawPlnsNrSCClick() {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  if (W.FEditor->Rows().IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  const QString sect = W.Options().NrSectCadEdit()->text().trimmed();
  if (sect.isEmpty()) {
    W.Options().SetOptPanelOpen(true);
    ShowMsgVUD(140);
    W.Options().NrSectCadEdit()->setFocus();
    return false;
  }
  W.Options().SetOptPanelOpen(false);
  const TOptSectCad& os = W.FEditor->Document().WorkFile().OptSectCad();
  const QString blk = os.GetBlkFileNameNrSC();
  if (!QFileInfo::exists(blk)) {
    ShowMsgVUD(100, blk);
    return false;
  }
  TSCCfgRead cfgRead(W.FEditor->Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  TPoly2D contour;
  int nrErr = 0, rowErr = 0;
  {
    TProcessScope running;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    W.FEditor->Document().WorkFile().SetLstPolyFromGrid();
    ui::ShowColorHint(W.XStringGridParc,
                      QStringLiteral("Adiţionează %1 polilinii pentru a obţine conturul sectorului cadastral. Aşteptaţi ...")
                          .arg(std::max(0, W.XStringGridParc->RowCount() - W.XStringGridParc->FixedRows() - 1)),
                      0, true, true, 0);
    W.FEditor->Document().WorkFile().GetBigConturSC(contour, nrErr, rowErr);
    ui::HideColorHint();
    QApplication::restoreOverrideCursor();
  }
  if (contour.Count() == 0) {
    ShowMsgVUD(141, sect);
    return false;
  }
  const QString uat = W.Options().TeritAdmBox() ? W.Options().TeritAdmBox()->currentText() : QString();
  const TItemLay lay = os.LstLayDraw.GetItemLay(1);
  TNrSCFiles f;
  f.ExchFile = W.FEditor->Files().exchFile;
  f.LspFile = W.FEditor->LspFile();
  ShowFormDrawNrSC(&W, tmSC, &contour, nullptr, sect, blk, os.AtribNrSC, os.LngMaxAtr,
                   os.GetLayName(1, W.FAddress->SelSirsup(), W.FAddress->SelSiruta(), uat, sect), lay.Cul, lay.Gros,
                   W.FAddress->SelDestTeren(), cfg.Real("CfgPlan", "scpl"), f);
  return true;
}

void TSCWinDraw::CheckWindowDrawParams() {
  if (!W.FFormCheck) return;
  const TOptSectCad& os = W.FEditor->Document().WorkFile().OptSectCad();
  const QString sect = W.Options().NrSectCadEdit() ? W.Options().NrSectCadEdit()->text().trimmed() : QString();
  const QString uat = W.Options().TeritAdmBox() ? W.Options().TeritAdmBox()->currentText() : QString();
  const TItemLay contour = os.LstLayDraw.GetItemLay(0), label = os.LstLayDraw.GetItemLay(1);
  W.FFormCheck->SectorNumber = sect;
  W.FFormCheck->ContourLayer = {os.GetLayName(0, W.FAddress->SelSirsup(), W.FAddress->SelSiruta(), uat, sect), contour.Cul,
                              contour.Gros};
  W.FFormCheck->LabelLayer = {os.GetLayName(1, W.FAddress->SelSirsup(), W.FAddress->SelSiruta(), uat, sect), label.Cul,
                            TDrawLayer{}.LineWeight};
  // The configuration read again: the plan scale of the labels.
  TSCCfgRead cfgRead(W.FEditor->Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  W.FFormCheck->LabelScale = cfg.Real("CfgPlan", "scpl") / 1000.0;
  W.FFormCheck->LspFile = W.FEditor->LspFile();
  W.FFormCheck->ExchFile = W.FEditor->Files().exchFile;
}

bool TSCWinDraw::DrawTabNCAClick() {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  W.Options().SetOptPanelOpen(false);
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  TWorkRowStore& rows = W.FEditor->Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  TSCCfgRead cfgRead(W.FEditor->Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  W.FEditor->NormalizeAdrCols(true);
  TProcessScope running;
  // First every description must read; then one line per property with sub-parcels.
  const TCfgTabNCA& tab = W.FEditor->Document().WorkFile().OptSectCad().CfgTabNCA;
  const TSCTabNCALines t = SCTabNCALines(rows, tab);
  if (t.msg == 729) {
    ShowMsgVUD(729);
    return false;
  }
  if (t.msg != 0) {
    W.XStringGridParc->SetCol(wcImobil);
    W.XStringGridParc->SetRow(t.row);
    if (t.msg == 78) ShowMsgVUD(78, QString::number(t.row));
    else ShowMsgVUDWhy(77, t.why, QString::number(t.row), SCColCaptionLine(wcImobil));
    return false;
  }
  if (!SaveTabNrCadAtrib(W.FEditor->Document().WorkFile(), quint64(W.BusHandle()), W.FEditor->LspFile(), t.lines, tab,
                         cfg.Paper("PrnPaperPlan").HchenMM(), cfg.Real("CfgPlan", "scpl")))
    return false;
  SendCadCmdSC(W.FSendCad, W.BusHandle(), QStringLiteral("+drawtab "), true);
  return true;
}

}  // namespace plovit::cadastre::gui
