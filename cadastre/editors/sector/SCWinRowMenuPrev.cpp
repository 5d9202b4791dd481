// The previews of the sector window's current row: the property's data
// sheet (and one per individual unit) and its page of the register (and the
// register of each building's units) written as PDF into this user's private
// preview folder and opened; the scan of the signed data sheet; the title
// scans; the property alone in Google Earth. The PDFs are listed among the
// window's temporary files, deleted when it closes; a file a viewer still
// holds keeps its name and the next preview takes " (1)", " (2)" ...
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <cstdio>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FormMsgIniGE.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinChecks.h"
#include "SCWinRowMenu.h"
#include "GenCMDrawOut.h"
#include "GenCMRowMenu.h"
#include "HintWindows.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "RegistrationList.h"
#include "SCDrawOut.h"
#include "SCRowPrev.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "SectorOutputsSC.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkOutputsGE.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

void TellPrevSC(const QString& why) {
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
  MsgSink().ShowErrMsg(why, true, false, true);
}

// The five items: name stem, the names in the preview menu (1) and in the
// table menu's submenu (2), line, caption, shortcut shown.
struct TPrevItemSC {
  const char* stem;
  const char* names[2];
  int line;
  const char* ro;
  const char* keys;
};
constexpr TPrevItemSC kPrevItemsSC[] = {
    {"PrevDocFisaImob", {"PrevDocFisaImob1", "PrevDocFisaImob2"}, 8155, "Vizualizaţi fişa imobilului", "Ctrl+W"},
    {"PrevDocFisaImobSemn", {"PrevDocFisaImobSemn1", "PrevDocFisaImobSemn2"}, 8156, "Vizualizaţi fişă imobil semnată", ""},
    {"PrevDocPagRegistru", {"PrevDocPagRegistru1", "PrevDocPagRegistru2"}, 8157, "Vizualizaţi pagina din registru", "Ctrl+E"},
    {"PrevTitlu", {"PrevTitlu1", "PrevTitlu2"}, 8158, "Vizualizaţi titlul", "Ctrl+Q"},
    {"ImobDrawToGE", {"ImobDrawToGE1", "ImobDrawToGE2"}, 8159, "Desenaţi în Google Earth", "Ctrl+L"},
};

}  // namespace

void TSCWinRowMenu::AddPrevDocItemsSC(QMenu* menu, int suffix) {
  if (!menu) return;
  // The table menu holds them in a submenu of their own.
  if (suffix == 2) {
    menu = menu->addMenu(SCText(8161, "Vizualizări pe rândul curent"));
    menu->setObjectName(QStringLiteral("PrevDocRow2"));
  }
  for (const TPrevItemSC& it : kPrevItemsSC) {
    const QString name = QLatin1String(it.names[suffix == 2 ? 1 : 0]);
    QAction* a = menu->addAction(SCText(it.line, it.ro));
    a->setObjectName(name);
    if (*it.keys) a->setShortcut(QKeySequence(QLatin1String(it.keys)));
    // The keys are the window's own shortcuts; the item only shows them.
    a->setShortcutContext(Qt::WidgetShortcut);
    const QString stem = QLatin1String(it.stem);
    QObject::connect(a, &QAction::triggered, &FContext, [this, stem] {
      if (stem == QLatin1String("PrevDocFisaImob")) PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImob);
      else if (stem == QLatin1String("PrevDocFisaImobSemn")) PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImobSemn);
      else if (stem == QLatin1String("PrevDocPagRegistru")) PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::PagRegistru);
      else if (stem == QLatin1String("PrevTitlu")) PrevTitluClick();
      else ImobDrawToGEClick();
    });
  }
  QObject::connect(menu, &QMenu::aboutToShow, &FContext, [this] { UpdatePrevDocItems(H.Table().Row(), true); });
}

void TSCWinRowMenu::BuildPrevDocMenuSC() {
  if (FPopupMenuPrevDoc) return;
  FPopupMenuPrevDoc = new QMenu(H.DialogParent());
  FPopupMenuPrevDoc->setObjectName(QStringLiteral("PopupMenuPrevDoc"));
  AddPrevDocItemsSC(FPopupMenuPrevDoc, 1);
  UpdatePrevDocItems(H.Table().Row(), true);
}

void TSCWinRowMenu::UpdatePrevDocItems(int row, bool force) {
  // The menu is made with the controls, before the table's store.
  if (!H.WorkRows()) return;
  if (force) FPrevDoc.Reset();
  if (!FPrevDoc.Update(*H.WorkRows(), row)) return;
  const bool states[] = {FPrevDoc.FisaImob, FPrevDoc.FisaImobSemn, FPrevDoc.PagRegistru, FPrevDoc.Titlu,
                         FPrevDoc.DrawToGE};
  for (size_t i = 0; i < std::size(kPrevItemsSC); ++i)
    for (const char* name : kPrevItemsSC[i].names)
      H.EnableCommands(QLatin1String(name), states[i]);
}

void TSCWinRowMenu::ShowPopupPrevDoc(const QPoint& global) {
  TakeCellEditSC(H.Table());  // the items' states and commands read the rows
  BuildPrevDocMenuSC();
  UpdatePrevDocItems(H.Table().Row(), true);
  QPoint at = global;
  const int h = FPopupMenuPrevDoc->sizeHint().height();
  QScreen* screen = QGuiApplication::screenAt(global);
  if (!screen) screen = H.Table().screen();
  const int bottom = screen ? screen->availableGeometry().bottom() : at.y() + h;
  // Above the cell when it would not fit below.
  if (at.y() + h > bottom) at.ry() -= H.Table().DefaultRowHeight() + h;
  FPopupMenuPrevDoc->popup(at);
}

bool TSCWinRowMenu::PrevDocGuardsSC(TSCWinRowMenu::TSCPrevKind kind) {
  const TSCWorkData d = H.Checks().WorkDataSC();
  TSCGuards& g = H.Checks().GuardsSC();
  if (!g.CheckDateLucr(d, true) || !g.CheckTeritAdm(d)) return false;
  const bool omitScans = H.Editor().Document().WorkFile().OptSectCad().LstOmitErr[oetNoScanFile];
  if (kind == TSCWinRowMenu::TSCPrevKind::FisaImob && !omitScans && !g.CheckCaleActe(d)) return false;
  return true;
}

int TSCWinRowMenu::OpenPrevPdfSC(const QString& pdf) {
  H.KeepTmpFile(pdf);
  FLastPrevFiles << pdf;
  return OpenWorkDataFileSC(pdf) ? 1 : 0;
}

int TSCWinRowMenu::PrevDocAllClick(TSCWinRowMenu::TSCPrevKind kind) {
  if (H.IsProcessBusy()) return 0;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  FLastPrevFiles.clear();
  const int row = H.Table().Row();
  if (row < H.Table().FixedRows() || row >= H.Table().RowCount()) return 0;
  if (!PrevDocGuardsSC(kind)) return 0;
  TFileDocCad& work = H.Editor().Document().WorkFile();
  const bool omitScans = work.OptSectCad().LstOmitErr[oetNoScanFile];

  if (kind == TSCWinRowMenu::TSCPrevKind::FisaImobSemn) {
    // The scan attached as the signed sheet, opened when it is there.
    const QString link = GetScanFileFisaDate(*H.WorkRows(), row);
    if (link.isEmpty()) return 0;
    const QString file = ExpandModelFileName(link);
    if (QFileInfo(file).isFile()) return OpenWorkDataFileSC(file) ? 1 : 0;
    H.ShowTableHint(QStringLiteral("\r\n  Eroare: ") + GetMsgVUD(100, QDir::toNativeSeparators(file)) +
                          QStringLiteral("  \r\n"),
                      0, true, false, 0);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(GetMsgVUD(100, file)));
    return 0;
  }

  H.Editor().TakePanelInfo();
  // The annexes' page settings for these documents; the table settings in
  // force come back when the command ends.
  documents::TRapSettingsKeep rapBack;
  ApplyAnnexRapSettingsSC();
  TImobil imob;
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contests;
  const int8_t dest = H.Options().DestTerenBox() ? int8_t(H.Options().DestTerenBox()->currentIndex()) : int8_t(-1);
  const TSCRowPrevCheck chk = CheckRowForPrev(*H.WorkRows(), row, true, kind == TSCWinRowMenu::TSCPrevKind::FisaImob, omitScans,
                                                H.Address().SelSirsup(), dest, imob, persons, deeds, regs, contests);
  for (const TSCRowPrevMsg& w : chk.Warnings) {
    if (w.Kind == TSCRowPrevMsg::DateImob)
      H.ShowAtentMsgDateImob(row, w.Msg, w.A1, w.A2, w.A3);
    else if (w.Kind == TSCRowPrevMsg::CooImob)
      H.ShowAtentMsgCooImob(row, w.Msg, w.A1, w.A2);
    else
      H.ShowAtentMsgDateList(w.Col, row, w.Msg, w.A1);
  }
  if (!chk.Ok) {
    // Number 0 carries its whole text in the first argument.
    if (chk.Error.Msg > 0 || !chk.Error.A1.isEmpty()) {
      H.Table().SetCol(chk.Error.Col);
      ShowMsgVUD(chk.Error.Msg, chk.Error.A1, chk.Error.A2, chk.Error.A3);
    }
    ShowMsgVUD(258);
    return 0;
  }
  const QString id = H.WorkRows()->Cell(wcIdTeren, row).trimmed();
  imob.FSectCad = work.Info().SectNr;
  imob.FIdTeren = id;
  QString folderError;
  const QString folder = PrevDocFolder(&folderError);
  if (folder.isEmpty()) {
    TellPrevSC(folderError);
    return 0;
  }
  TSCPrevDocsIn in;
  in.Register = kind == TSCWinRowMenu::TSCPrevKind::PagRegistru;
  in.Folder = folder;
  in.Uat = H.Address().UatItems().value(H.Address().Uat());
  if (in.Uat.isEmpty() && H.Options().TeritAdmBox()) in.Uat = H.Options().TeritAdmBox()->currentText();
  in.OmitScans = omitScans;
  in.AddCategFol = H.ProgramOptions().AddCategFolSC, in.AddAdrTarPar = H.ProgramOptions().AddAdrTarPar;
  in.AddAdrExtrav = H.ProgramOptions().AddAdrExtrav, in.AddAdrIntrav = H.ProgramOptions().AddAdrIntrav;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct TCursorBack {
    ~TCursorBack() { QApplication::restoreOverrideCursor(); }
  } cursorBack;
  return WriteRowPrevDocsSC(work, in, imob, persons, deeds, regs, contests,
                            [this](const QString& pdf) { return OpenPrevPdfSC(pdf); });
}

void TSCWinRowMenu::ApplyAnnexRapSettingsSC() {
  const TOptSectCad& o = H.Editor().Document().WorkFile().OptSectCad();
  documents::SetRapSettings(0, 0.0, 100.0, true, false, true, false, false, false, true, true, o.FontAnx[2],
                            o.FontAnx[9], o.PrnPaperAnx[0]);
}

int TSCWinRowMenu::PrevTitluClick() {
  if (H.IsProcessBusy()) return 0;
  HideHintsSC();
  const int row = H.Table().Row();
  if (row < H.Table().FixedRows() || row >= H.Table().RowCount()) return 0;
  H.Editor().SetScanFolders(H.Options().CaleActeEdit() ? H.Options().CaleActeEdit()->text() : QString());
  const TCMTitleDocs docs = CMRowTitleDocs(*H.WorkRows(), row, TCMScanFolders{BaseDirAttach1, BaseDirAttach2});
  int opened = 0;
  for (const QString& f : docs.Files)
    if (OpenWorkDataFileSC(f)) ++opened;
  for (const QString& e : docs.Errors) TellPrevSC(e);
  return opened;
}

bool TSCWinRowMenu::ImobDrawToGEClick() {
  if (H.IsProcessBusy()) return false;
  SetProgramFormat();
  HideHintsSC();
  H.Options().SetOptPanelOpen(false, false);
  TakeCellEditSC(H.Table());
  ShowFormMsgIniGE(H.DialogParent(), true);
  const int row = H.Table().Row();
  if (row < H.Table().FixedRows() || row >= H.Table().RowCount()) return false;
  TFileDocCad& work = H.Editor().Document().WorkFile();
  const TSCRowPrevMsg fault = CheckRowForGESC(work, row);
  if (fault.Msg > 0) {
    H.Table().SetCol(fault.Col);
    H.Table().setFocus(Qt::OtherFocusReason);
    ShowMsgVUD(fault.Msg, fault.A1, fault.A2, fault.A3);
    return false;
  }
  const QString id = H.WorkRows()->Cell(wcIdTeren, row).trimmed();
  H.ShowTableHint(SCText(8160, "Desenează în Google Earth imobilul cu ID teren %1").arg(id), 0, true,
                    false, 0);
  if (GEPause) {
    GEPause(GEPauseMs);
  } else {
    // The hint painted, then the wait: the window takes no input meanwhile.
    QPointer<QObject> alive(&FContext);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!alive) return false;
    QThread::msleep(unsigned(std::max(0, GEPauseMs)));
  }
  H.Editor().NormalizeAdrCols(true);
  H.Editor().TakePanelInfo();
  TSCCfgRead cfgRead(H.Editor().Files());
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  const TGEModelArgs model = SCGEModelArgs(cfg, cfgRead.programDir);
  const QString file = GERowFile ? GERowFile() : QString();
  QString why;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = SaveToKmlFileSC(work, file.isEmpty(), file, H.ProgramOptions().OptDrawGE, model, cfg.Int("CfgUnits", "nrzecdist"),
                                  cfg.Text("CfgUnits", "UMdist"), true, row, &why);
  QApplication::restoreOverrideCursor();
  if (!ok && !why.isEmpty()) TellPrevSC(why);
  return ok;
}

}  // namespace plovit::cadastre::gui
