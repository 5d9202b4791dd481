// The sector window's commands that send numbers to the CAD drawing and
// the sector to Google Earth.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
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
#include "MsgListSC.h"
#include "CfgTabVUD.h"
#include "FisUtil.h"
#include "FormDrawNrSC.h"
#include "FormMsgIniGE.h"
#include "Imobil.h"
#include "LayDrawVUD.h"
#include "Parcela.h"
#include "TabNrCadAtrib.h"
#include "UtilStream.h"
#include "FormPlace.h"
#include "VudGlobals.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "PLVDataModule.h"
#include "SCWinChecks.h"
#include "SCWinDraw.h"
#include "SCWinHints.h"
#include "RowWindow.h"
#include "FisUtilDlg.h"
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
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  if (post && !SCDrawMenuStates(H.Editor().Rows()).NrPost) {
    ShowMsgVUD(155, SCColCaptionLine(wcNrPostal));
    return false;
  }
  if (!CadWindowIsAvailable(H.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  H.Options().SetOptPanelOpen(false);
  TakeCellEditSC(H.Table());
  if (!H.Checks().CheckTabBeforeSaveSC(post ? TSCTabCheckCaller::DrawNrPost : TSCTabCheckCaller::DrawNrCrt)) return false;
  H.ApplyCfgToReports();
  H.Editor().NormalizeAdrCols(true);
  H.Editor().TakePanelInfo();
  TSCCfgRead cfgRead(H.Editor().Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  const QString font = CfgFontName(cfg.Text("CfgSupr", "Font"));
  bool ok = false;
  {
    TProcessScope running;
    if (post)
      ok = SaveNrPostToLspFile(H.Editor().Document().WorkFile(), H.Editor().LspFile(), font, H.ProgramOptions().OptNrPost, H.Address().SelSirsup(),
                               cfg.Real("CfgSupr", "Htxt"), cfg.Real("CfgSupr", "Wtxt"), cfg.Real("CfgSupr", "Deti"),
                               cfg.Real("CfgPlan", "scpl"));
    else
      ok = SaveNrCrtToLspFile(H.Editor().Document().WorkFile(), H.Editor().LspFile(), font, H.Editor().Document().WorkFile().OptSectCad().OptNrCrt,
                              H.Address().SelSirsup(), cfg.Real("CfgSupr", "Htxt"), cfg.Real("CfgSupr", "Wtxt"),
                              cfg.Real("CfgSupr", "Deti"), cfg.Real("CfgPlan", "scpl"));
  }
  if (!ok) return false;
  SendCadCmdSC(SendCad, H.BusHandle(), QStringLiteral("+DrawEnts "));
  return true;
}

bool TSCWinDraw::DrawNrCrtClick() { return DrawNrSC(false); }

bool TSCWinDraw::DrawNrPostClick() { return DrawNrSC(true); }

QString TSCWinDraw::ProposedGEFile(bool nrPost) const {
  return SCProposedGEFile(H.Editor().CurFileSC(), H.Options().FisDwgEdit()->text(), H.RememberedLayout().scInitialDir, nrPost);
}

bool TSCWinDraw::ToGE(bool nrPost, bool save) {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false);
  TakeCellEditSC(H.Table());
  // What Google Earth needs and the program cannot check, unless silenced.
  ShowFormMsgIniGE(H.DialogParent(), true);
  // Every row needs its land identifier, and its land three points.
  int col = wcIdTeren;
  if (const int r = SCRowNotForGE(H.Editor().Rows(), &col); r >= 0) {
    H.Table().SetRow(r);
    H.Table().SetCol(col);
    TellDraw(QStringLiteral("Rândul %1 nu are identificator teren sau contur cu cel puţin trei puncte.").arg(r));
    return false;
  }
  H.Editor().NormalizeAdrCols(true);
  H.Editor().TakePanelInfo();
  QString file;
  if (save) {
    QString proposed = ProposedGEFile(nrPost);
    if (!nrPost && !FLastGEFile.isEmpty()) proposed = FLastGEFile;
    // The program's Google Earth save dialog: a name typed without its
    // extension gets it before the question about replacing a file.
    gridmenu::TDataModulePLV* dm = gridmenu::CreateDataModulePLV();
    file = GESaveDialog ? GESaveDialog(proposed)
                        : gridmenu::TDataModulePLV::Execute(dm->SaveDialogGoogleEarthFile, true, H.DialogParent(),
                                                            QDir(H.RememberedLayout().scInitialDir).filePath(proposed));
    if (file.isEmpty()) return false;
    if (!nrPost) FLastGEFile = file;
    // A file held by another program is freed or not written.
    if (!CheckFileWritable(file, 1, false)) return false;
  }
  TSCCfgRead cfgRead(H.Editor().Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  const TGEModelArgs model = SCGEModelArgs(cfg, cfgRead.programDir);
  QString why;
  bool ok = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (nrPost) {
    TProcessScope running;
    ok = SaveNrPostToKmlFile(H.Editor().Document().WorkFile(), !save, file, H.ProgramOptions().OptDrawGE, H.ProgramOptions().OptNrPost, model, &why);
  } else {
    ok = SaveToKmlFileSC(H.Editor().Document().WorkFile(), !save, file, H.ProgramOptions().OptDrawGE, model, cfg.Int("CfgUnits", "nrzecdist"),
                         cfg.Text("CfgUnits", "UMdist"), false, 0, &why);
  }
  QApplication::restoreOverrideCursor();
  if (!ok) {
    if (!why.isEmpty()) TellDraw(why);
    return false;
  }
  // A saved file shown in its folder when the option says so.
  if (save && H.ProgramOptions().OpenDirSaved) ShowInExplorer(file, true);
  return true;
}

bool TSCWinDraw::ImobTotToGE(bool save) { return ToGE(false, save); }

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

void TSCWinDraw::UpdateDrawMenuStates() {
  QMenu* menu = H.SaveDrawButton()->menu();
  if (!menu) return;
  // The content of the table decides (the postal numbers of column 6 for
  // their items, any text for the others); the items that draw in the CAD
  // also want its window.
  const TSCDrawMenuStates st = SCDrawMenuStates(H.Editor().Rows());
  const bool rows = !H.Editor().Rows().IsEmpty();
  const bool cad = rows && CadWindowIsAvailable(H.BusHandle());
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
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false);
  TakeCellEditSC(H.Table());
  if (H.Editor().Rows().IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!CadWindowIsAvailable(H.BusHandle())) {
    ShowMsgVUD(145);
    return false;
  }
  const QString handle = QString::number(quint64(H.BusHandle()));
  const QStringList lines{handle, handle};
  if (!SaveListWhenFree(&lines, H.Editor().Files().exchFile, etUnicode)) {
    TellDraw(QStringLiteral("Fişierul de schimb „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
                 .arg(H.Editor().Files().exchFile));
    return false;
  }
  SendCadCmdSC(SendCad, H.BusHandle(), QStringLiteral("+SelPlns "));
  return true;
}

bool TSCWinDraw::DrawPlnsNrSCClick() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  if (H.Editor().Rows().IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  const QString sect = H.Options().NrSectCadEdit()->text().trimmed();
  if (sect.isEmpty()) {
    H.Options().SetOptPanelOpen(true);
    ShowMsgVUD(140);
    ui::FocusControlWithMouse(H.Options().NrSectCadEdit(), GMutaMouse, 2);
    return false;
  }
  H.Options().SetOptPanelOpen(false);
  const TOptSectCad& os = H.Editor().Document().WorkFile().OptSectCad();
  const QString blk = os.GetBlkFileNameNrSC();
  if (!QFileInfo::exists(blk)) {
    ShowMsgVUD(100, blk);
    return false;
  }
  TSCCfgRead cfgRead(H.Editor().Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  TPoly2D contour;
  int nrErr = 0, rowErr = 0;
  bool stopped = false;
  // The run shows in the message window, whose Stop gives the contour up.
  if (!H.Checks().OpenFormCheckTabSC(false)) return false;
  if (sc::MsgListViewSC() != H.FormCheck()) sc::SetMsgListViewSC(H.FormCheck());
  {
    TProcessScope running;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sc::ClearAllMsgSC();
    sc::AddMsgLineSC(SCText(9334, "Creează polilinia cu limita sectorului cadastral ..."), false, false, false);
    sc::BeginProcessSC(nullptr, tmSC, 1);
    H.Editor().Document().WorkFile().SetLstPolyFromGrid();
    H.ShowTableHint(QStringLiteral("Adiţionează %1 polilinii pentru a obţine conturul sectorului cadastral. Aşteptaţi ...")
                          .arg(std::max(0, H.Table().RowCount() - H.Table().FixedRows() - 1)),
                      0, true, true, 0);
    H.Editor().Document().WorkFile().GetBigConturSC(contour, nrErr, rowErr);
    stopped = !ProcessRunning.load();
    ui::HideColorHint();
    sc::ClearAllMsgSC();
    sc::EndProcessSC(nullptr, tmSC, 0);
    QApplication::restoreOverrideCursor();
  }
  if (contour.Count() == 0) {
    // Given up by the user: nothing to tell.
    if (!stopped) ShowMsgVUD(141, sect);
    return false;
  }
  const QString uat = H.Options().TeritAdmBox() ? H.Options().TeritAdmBox()->currentText() : QString();
  const TItemLay lay = os.LstLayDraw.GetItemLay(1);
  TNrSCFiles f;
  f.ExchFile = H.Editor().Files().exchFile;
  f.LspFile = H.Editor().LspFile();
  ShowFormDrawNrSC(H.DialogParent(), tmSC, &contour, nullptr, sect, blk, os.AtribNrSC, os.LngMaxAtr,
                   os.GetLayName(1, H.Address().SelSirsup(), H.Address().SelSiruta(), uat, sect), lay.Cul, lay.Gros,
                   H.Address().SelDestTeren(), cfg.Real("CfgPlan", "scpl"), f);
  return true;
}

void TSCWinDraw::CheckWindowDrawParams() {
  if (!H.FormCheck()) return;
  const TOptSectCad& os = H.Editor().Document().WorkFile().OptSectCad();
  const QString sect = H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text().trimmed() : QString();
  const QString uat = H.Options().TeritAdmBox() ? H.Options().TeritAdmBox()->currentText() : QString();
  const TItemLay contour = os.LstLayDraw.GetItemLay(0), label = os.LstLayDraw.GetItemLay(1);
  H.FormCheck()->SectorNumber = sect;
  H.FormCheck()->ContourLayer = {os.GetLayName(0, H.Address().SelSirsup(), H.Address().SelSiruta(), uat, sect), contour.Cul,
                              contour.Gros};
  H.FormCheck()->LabelLayer = {os.GetLayName(1, H.Address().SelSirsup(), H.Address().SelSiruta(), uat, sect), label.Cul,
                            TDrawLayer{}.LineWeight};
  // The configuration read again: the plan scale of the labels.
  TSCCfgRead cfgRead(H.Editor().Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  H.FormCheck()->LabelScale = cfg.Real("CfgPlan", "scpl") / 1000.0;
  H.FormCheck()->LspFile = H.Editor().LspFile();
  H.FormCheck()->ExchFile = H.Editor().Files().exchFile;
}

bool TSCWinDraw::DrawTabNCAClick() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false);
  TakeCellEditSC(H.Table());
  TWorkRowStore& rows = H.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  // The table's numbers are read while no editing window of it can change them.
  if (TRowWindow::BringOpenToFront(&H.Table())) {
    ShowMsgVUD(269);
    return false;
  }
  if (!CadWindowIsAvailable(H.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  TSCCfgRead cfgRead(H.Editor().Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  H.Editor().NormalizeAdrCols(true);
  TProcessScope running;
  // First every description must read; then one line per property with sub-parcels.
  const TCfgTabNCA& tab = H.Editor().Document().WorkFile().OptSectCad().CfgTabNCA;
  const TSCTabNCALines t = SCTabNCALines(rows, tab);
  if (t.msg == 729) {
    ShowMsgVUD(729);
    return false;
  }
  if (t.msg != 0) {
    H.Table().SetCol(wcImobil);
    H.Table().SetRow(t.row);
    if (t.msg == 78) ShowMsgVUD(78, QString::number(t.row));
    else ShowMsgVUDWhy(77, t.why, QString::number(t.row), SCColCaptionLine(wcImobil));
    return false;
  }
  if (!SaveTabNrCadAtrib(H.Editor().Document().WorkFile(), quint64(H.BusHandle()), H.Editor().LspFile(), t.lines, tab,
                         cfg.Paper("PrnPaperPlan").HchenMM(), cfg.Real("CfgPlan", "scpl")))
    return false;
  SendCadCmdSC(SendCad, H.BusHandle(), QStringLiteral("+drawtab "), true);
  return true;
}

}  // namespace plovit::cadastre::gui
