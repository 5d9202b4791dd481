// The commands on the current row of the multiple-cadastre table: the row
// menu with its button beside the current row, the row's folder, its title
// documents and the title shown when a column-9 cell is selected.
#include <QLineEdit>
#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstdio>

#include "FileDocCad.h"
#include "FormViewPdf.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "ProgressBarProc.h"
#include "GenCMDocFolders.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "GenCMRowMenu.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "WorkGridStore.h"

namespace plovit::cadastre::gui {

namespace {

// Items of the row menu with their language lines and shortcuts.
struct TRowItem {
  const char* name;
  int line;
  const char* text;
  const char* keys;
};
constexpr TRowItem kRowItems[] = {
    {"OpenDirImob1", 9501, "Deschideţi directorul alocat", ""},
    {"OpenImobDwg1", 9520, "Deschideţi fişierul DWG", "Ctrl+G"},
    {"DrawImobToDwg1", 9521, "Desenează imobil în fişier DWG", ""},
    {"DrawPIT1", 9539, "Desenaţi PIT", ""},
    {"DrawPAD1", 8166, "Desenaţi anexa PAD-ului", ""},
    {"DrawPADLotNr1", 8170, "Desenaţi anexa PAD cu lotul ...", ""},
    {"DrawPlnsRel1", 8168, "Desenaţi planşă releveu", ""},
    {"PrevPlnsRel1", 8167, "Vizualizaţi planşă releveu", ""},
    {"DrawParcAndTitl1", 8171, "Desenaţi parcele şi text titulari", ""},
    {"PrevPAD1", 9522, "Vizualizaţi PAD-ul", "Ctrl+E"},
    {"PrevDocFin1", 9523, "Vizualizaţi documentaţia", "Ctrl+W"},
    {"SaveImobDocs1", 9541, "Salvaţi documentele", "Ctrl+R"},
    {"PrevTitlu1", 9502, "Vizualizaţi titlul", "Ctrl+Q"},
    {"ImobDrawToGE1", 9503, "Desenaţi în Google Earth", "Ctrl+L"},
};

}  // namespace

void TCMRowMenuPart::BuildRowMenuCM() {
  TXStringGrid* g = H.Grid;
  FRowMenu = new QMenu(&W);
  FRowMenu->setObjectName(QStringLiteral("PopupMenuPrevDoc"));
  for (const TRowItem& it : kRowItems) {
    QAction* a = FRowMenu->addAction(CMText(it.line, it.text));
    a->setObjectName(QLatin1String(it.name));
    // Shown in the menu; the table and the search box answer the keys.
    if (*it.keys) {
      a->setShortcut(QKeySequence(QLatin1String(it.keys)));
      a->setShortcutContext(Qt::WidgetShortcut);
    }
  }
  const auto on = [this](const char* name, auto slot) {
    W.connect(FRowMenu->findChild<QAction*>(QLatin1String(name)), &QAction::triggered, &W, slot);
  };
  on("OpenDirImob1", [this] { OpenDirImob1Click(); });
  on("OpenImobDwg1", [this] { OpenImobDwg1Click(); });
  on("DrawImobToDwg1", [this] { W.CadBatches->DrawImobToDwg1Click(); });
  on("DrawPIT1", [this] { W.CadBatches->DrawPIT1Click(); });
  on("PrevPAD1", [this] { PrevPAD1Click(); });
  on("DrawPAD1", [this] { W.CadBatches->DrawPAD1Click(); });
  on("DrawPADLotNr1", [this] { W.CadBatches->DrawPADLotNr1Click(); });
  on("DrawPlnsRel1", [this] { W.CadBatches->DrawPlnsRel1Click(); });
  on("PrevPlnsRel1", [this] { W.CadBatches->PrevPlnsRel1Click(); });
  on("DrawParcAndTitl1", [this] { W.CadBatches->DrawParcAndTitl1Click(); });
  on("PrevDocFin1", [this] { PrevDocFin1Click(); });
  on("SaveImobDocs1", [this] { W.DocBatches->SaveImobDocs1Click(); });
  on("PrevTitlu1", [this] { PrevTitlu1Click(); });
  on("ImobDrawToGE1", [this] { ImobDrawToGE1Click(); });

  FRowMenuButton = new QToolButton(g->viewport());
  FRowMenuButton->setObjectName(QStringLiteral("ButtonRowMenu"));
  FRowMenuButton->setText(QStringLiteral("▾"));
  FRowMenuButton->setToolTip(CMText(9504, "Operaţiuni pe rândul curent"));
  FRowMenuButton->setAutoRaise(true);
  FRowMenuButton->setFocusPolicy(Qt::NoFocus);
  FRowMenuButton->hide();
  W.connect(FRowMenuButton, &QToolButton::clicked, &W, [this] {
    PopupRowMenu(FRowMenuButton->mapToGlobal(QPoint(FRowMenuButton->width(), FRowMenuButton->height())));
  });

  // The title viewer's button beside the zoom button.
  if (H.PanelBtnBottom) {
    ToolButtonViewTP = new QToolButton(H.PanelBtnBottom);
    ToolButtonViewTP->setObjectName(QStringLiteral("ToolButtonViewTP"));
    ToolButtonViewTP->setText(CMText(9505, "Vizualizare titlu"));
    ToolButtonViewTP->setToolTip(CMText(9506, "Când este apăsat, selectarea unei căsuţe din coloana 9 afişează "
                                             "titlul de proprietate al rândului"));
    ToolButtonViewTP->setCheckable(true);
    ToolButtonViewTP->setToolButtonStyle(Qt::ToolButtonTextOnly);
    H.AddBottomButton(ToolButtonViewTP);
    // The upkeep of the files generated for all rows (their folders are made
    // from the menu of "Salvează documente").
    auto* del = new QToolButton(H.PanelBtnBottom);
    del->setObjectName(QStringLiteral("ToolButtonDelAllDocs"));
    del->setText(CMText(9510, "Ştergeţi fişierele generate"));
    del->setToolTip(CMText(9511, "Ştergeţi fişierele ce au fost generate pentru toate imobilele"));
    del->setToolButtonStyle(Qt::ToolButtonTextOnly);
    W.connect(del, &QToolButton::clicked, &W, [this] { ToolButtonDelAllDocsClick(); });
    H.AddBottomButton(del);
  }

  // The button follows the row while the table scrolls and its sizes change.
  const auto chain = [this](std::function<void(TXStringGrid*)>& slot, void (TFormGenCM::*handler)()) {
    auto before = slot;
    slot = [this, before, handler](TXStringGrid* grid) {
      if (before) before(grid);
      (W.*handler)();
    };
  };
  chain(g->OnScrollHorizontal, &TFormGenCM::XStringGridParcScrollHorizontal);
  chain(g->OnScrollVertical, &TFormGenCM::XStringGridParcScrollVertical);
  chain(g->OnColWidthsChanged, &TFormGenCM::XStringGridParcResize);
  chain(g->OnRowHeightsChanged, &TFormGenCM::XStringGridParcResize);
}

void TCMRowMenuPart::UpdateRowMenu(int row) {
  if (!FRowMenu || !FRowMenuCache.NeedsUpdate(row)) return;
  const TCMRowMenuState s = RowMenuStateCM(*H.Store, row);
  const auto set = [this](const char* name, bool on) {
    if (QAction* a = FRowMenu->findChild<QAction*>(QLatin1String(name))) a->setEnabled(on);
  };
  set("OpenDirImob1", s.OpenDir);
  set("OpenImobDwg1", s.OpenDwg);
  set("DrawImobToDwg1", s.DrawImobToDwg);
  set("DrawPIT1", s.DrawPIT);
  set("PrevPAD1", s.PrevPAD);
  set("DrawPAD1", s.DrawPAD);
  set("DrawPADLotNr1", s.DrawPADLotNr);
  set("DrawPlnsRel1", s.DrawPlnsRel);
  set("PrevPlnsRel1", s.PrevPlnsRel);
  set("DrawParcAndTitl1", s.DrawParcAndTitl);
  set("PrevDocFin1", s.PrevDocFin);
  set("SaveImobDocs1", s.SaveImobDocs);
  set("PrevTitlu1", s.PrevTitlu);
  set("ImobDrawToGE1", s.DrawToGE);
}

void TCMRowMenuPart::PopupRowMenu(const QPoint& global) {
  if (!FRowMenu || H.IsBusy()) return;
  UpdateRowMenu(H.Grid->Row());
  QPoint at = global;
  const int item = FRowMenu->sizeHint().height() / std::max<qsizetype>(1, FRowMenu->actions().size());
  if (const QScreen* s = W.screen()) {
    if (at.y() + item > s->availableGeometry().bottom() - 1) at.ry() -= H.Grid->DefaultRowHeight() + item;
  }
  FRowMenu->popup(at);
}

namespace {

TCMPlanIn RowPlanIn(const QString& caleLucr, double date, int32_t sirSup, int32_t siruta, const QString& uat) {
  TCMPlanIn in;
  in.CaleLucr = caleLucr;
  in.Opt = GenValueOptVUD.OptCadMulti;
  in.AddCategFol = GenValueOptVUD.AddCategFolCP;
  in.SirSup = sirSup;
  in.Siruta = siruta;
  in.NumeUAT = uat;
  in.DataLucr = QDate(1899, 12, 30).addDays(qint64(date));
  return in;
}

}  // namespace

bool TCMRowMenuPart::OpenDirImob1Click() {
  if (H.IsBusy()) return false;
  ui::HideColorHint();
  const QString works = GetCaleLucrCM(W.OptPanel->PanelStateCM());
  TCMFault fault;
  if (works.isEmpty() || !CheckCaleLucrCM(W.OptPanel->PanelStateCM(), &fault)) return false;
  const int row = H.Grid->Row();
  const double date = CMDateSerial(W.OptPanel->EditDataLucr->text());
  const std::vector<TCMPlanRow> plan =
      MakeBatchPlanCM(*H.Store, row, row,
                      RowPlanIn(works, date, H.Address->SelSirsup(), H.Address->SelSiruta(),
                                W.OptPanel->ComboBoxTeritAdm ? W.OptPanel->ComboBoxTeritAdm->currentText() : QString()));
  if (plan.empty()) {
    const QString why =
        CMText(9516, "Imobilele rândului %1 nu pot fi citite; rândul nu are un director al său.").arg(row);
    MsgSink().ShowErrMsg(why, true, false, true);
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
  }
  if (!QDir().mkpath(plan.front().Folder)) {
    const QString why = CMText(9507, "Directorul „%1” nu a putut fi creat.").arg(plan.front().Folder);
    MsgSink().ShowErrMsg(why, true, false, true);
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
  }
  const QUrl url = QUrl::fromLocalFile(plan.front().Folder);
  return W.ShellOpen ? W.ShellOpen(url) : QDesktopServices::openUrl(url);
}

TCMCreateDirs TCMRowMenuPart::CreateDirsClick() {
  TCMCreateDirs made;
  if (H.IsBusy()) return made;
  ui::HideColorHint();
  const TCMPanel panel = W.OptPanel->PanelStateCM();
  TCMFault fault;
  const QString works = GetCaleLucrCM(panel);
  if (works.isEmpty() || !CheckCaleLucrCM(panel, &fault)) return made;
  const double date = CMDateSerial(W.OptPanel->EditDataLucr->text());
  made = CreateRowFoldersCM(*H.Store, RowPlanIn(works, date, H.Address->SelSirsup(), H.Address->SelSiruta(),
                                                W.OptPanel->ComboBoxTeritAdm ? W.OptPanel->ComboBoxTeritAdm->currentText() : QString()));
  for (const QString& f : made.Failed) {
    const QString why = CMText(9507, "Directorul „%1” nu a putut fi creat.").arg(f);
    MsgSink().ShowErrMsg(why, true, false, true);
    std::fprintf(stderr, "%s\n", qPrintable(why));
  }
  if (made.Existing == 0 && made.Created == 0) return made;
  ui::ShowColorHint(H.Grid,
                    CMText(9512, "Număr directoare existente: %1").arg(made.Existing) + u'\n' +
                        CMText(9513, "Număr directoare nou create: %1").arg(made.Created),
                    0, true, false, 0);
  QTimer::singleShot(2000, &W, [this, works] {
    const QUrl url = QUrl::fromLocalFile(works);
    W.ShellOpen ? W.ShellOpen(url) : QDesktopServices::openUrl(url);
  });
  return made;
}


TCMDelGen TCMRowMenuPart::ToolButtonDelAllDocsClick() {
  TCMDelGen r;
  if (H.IsBusy()) return r;
  ui::HideColorHint();
  if (AskQuestionVUD(369) != mrYes) return r;
  const TCMPanel panel = W.OptPanel->PanelStateCM();
  TCMFault fault;
  const QString works = GetCaleLucrCM(panel);
  if (works.isEmpty() || !CheckCaleLucrCM(panel, &fault)) return r;
  const TCMDocFoldersIn in = CMDocFoldersIn(W.OptPanel->PanelStateCM(), W.Editor(), works);
  const QString docFin = IniReadValue(in.iniFile, QStringLiteral("VUD options"), QStringLiteral("FisDocFin"),
                                      QStringLiteral("Documentatie (TOT_NUME_FIS)"))
                             .toString();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The files of the rows gathered one row at a time, the bar counting the rows.
  H.ProgressStarts.clear();
  H.ProgressStart(H.Store->RowCount() - H.Store->FixedRows());
  TCMGenFiles files;
  for (int row = H.Store->FixedRows(); row < H.Store->RowCount(); ++row) {
    H.ProgressStep();
    const TCMGenFiles one = CollectGeneratedFilesCM(*H.Store, row, row, in, docFin, GenValueOptVUD.OptCadMulti.SavePDF);
    files.Files << one.Files;
    files.Folders << one.Folders;
  }
  files.Files.removeDuplicates();
  files.Folders.removeDuplicates();
  r = DeleteGeneratedFilesCM(files);
  H.ProgressEnd();
  QApplication::restoreOverrideCursor();
  for (const QString& f : r.InUse) frame::ShowLangErrMsg(200, f);
  ui::ShowColorHint(H.Grid,
                    CMText(9514, "Număr fişiere şterse:  %1").arg(r.Files) + u'\n' +
                        CMText(9515, "Număr directoare şterse:  %1").arg(r.Folders),
                    0, true, false, 0);
  return r;
}

TCMPadRename TCMRowMenuPart::ToolButtonRenameDwgPADClick() {
  TCMPadRename r;
  if (H.IsBusy()) return r;
  ui::HideColorHint();
  if (AskQuestionVUD(344) != mrYes) return r;
  const TCMPanel panel = W.OptPanel->PanelStateCM();
  TCMFault fault;
  const QString works = GetCaleLucrCM(panel);
  if (works.isEmpty() || !CheckCaleLucrCM(panel, &fault)) return r;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  H.ProgressStarts.clear();
  H.ProgressStart(H.Store->RowCount() - H.Store->FixedRows());
  const TCMDocFoldersIn in = CMDocFoldersIn(W.OptPanel->PanelStateCM(), W.Editor(), works);
  for (int row = H.Store->FixedRows(); row < H.Store->RowCount(); ++row) {
    H.ProgressStep();
    const TCMPadRename one = RenamePadDrawingsCM(*H.Store, row, row, in);
    r.Renamed += one.Renamed;
    r.Kept << one.Kept;
  }
  H.ProgressEnd();
  QApplication::restoreOverrideCursor();
  ui::ShowColorHint(H.Grid, CMText(9553, "Număr fişiere DWG redenumite:  %1").arg(r.Renamed), 0, true,
                    false, 0);
  return r;
}

int TCMRowMenuPart::PrevTitlu1Click() {
  if (H.IsBusy()) return 0;
  ui::HideColorHint();
  const int row = H.Grid->Row();
  if (row < H.Grid->FixedRows()) return 0;
  const TCMTitleDocs docs = CMRowTitleDocs(*H.Store, row, SetScanFoldersCM(W.OptPanel->PanelStateCM(), false));
  int opened = 0;
  for (const QString& f : docs.Files)
    if (W.OpenDocFileCM(f)) ++opened;
  for (const QString& e : docs.Errors) MsgSink().ShowErrMsg(e, true, false, true);
  return opened;
}

void TCMRowMenuPart::ViewTitluProp(int col, int row, bool keepFocus) {
  if (!ToolButtonViewTP || !ToolButtonViewTP->isChecked() || col != wcNrTitlu) return;
  if (H.StopSelectTP) return;  // a row the wheel passes
  if (row < H.Grid->FixedRows() || row >= H.Grid->RowCount()) return;
  const QString titles = H.Store->Cell(wcNrTitlu, row);
  auto* viewer = static_cast<TFormViewPdf*>(H.TitleViewer);
  const bool docked = GenValueOptVUD.OptCadMulti.UseAcroPdf;
  if (titles == FLastSelNrTP && (!docked || (viewer && viewer->isVisible()))) return;
  if (titles.trimmed().isEmpty()) {
    FLastSelNrTP.clear();
    if (viewer) {
      viewer->ReleasePdfHint();
      if (viewer->isVisible()) viewer->ClearViewer();
    }
    return;
  }
  QString error;
  const QString file = GetRowTitleFile(*H.Store, row, SetScanFoldersCM(W.OptPanel->PanelStateCM(), false), &error);
  if (docked) {
    if (!viewer) {
      viewer = new TFormViewPdf(&W);
      viewer->FRidAVClassName = QStringLiteral("TFormGenCM");
      viewer->SetShowAcroToolBar(GenValueOptVUD.OptCadMulti.GetShowAcroTB());
      H.TitleViewer = viewer;
    }
    QWidget* panel = W.Docks->FDockPdf[kCMDockLeft];
    if (!viewer->isVisible()) {
      W.Docks->ShowDockPanel(panel, true, viewer);
      viewer->SetDocking(panel);
      viewer->show();
    }
    viewer->OpenPdfFile(file, error);
    if (keepFocus) H.Grid->setFocus();
  } else if (file.isEmpty()) {
    if (!error.isEmpty())
      ui::ShowColorHint(H.Grid, QStringLiteral("\r\nEroare: ") + error + QStringLiteral("\r\n"), 0, true,
                        false, 0);
  } else {
    W.OpenDocFileCM(file);
  }
  FLastSelNrTP = titles;
}

}  // namespace plovit::cadastre::gui
