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

#include "CMButtonRow.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FormViewPdf.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "ProgressBarProc.h"
#include "GenCMDocFolders.h"
#include "LangTexts.h"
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
  TXStringGrid* g = &W.Grid();
  FRowMenu = new QMenu(&W.Owner());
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
    QObject::connect(FRowMenu->findChild<QAction*>(QLatin1String(name)), &QAction::triggered, &W.Owner(), slot);
  };
  on("OpenDirImob1", [this] { OpenDirImob1Click(); });
  on("OpenImobDwg1", [this] { OpenImobDwg1Click(); });
  // The drawings and the documents of the row are the batches' (the window
  // wires those items).
  on("PrevPAD1", [this] { PrevPAD1Click(); });
  on("PrevDocFin1", [this] { PrevDocFin1Click(); });
  on("PrevTitlu1", [this] { PrevTitlu1Click(); });
  on("ImobDrawToGE1", [this] { ImobDrawToGE1Click(); });

  FRowMenuButton = new QToolButton(g->viewport());
  FRowMenuButton->setObjectName(QStringLiteral("ButtonRowMenu"));
  FRowMenuButton->setText(QStringLiteral("▾"));
  FRowMenuButton->setToolTip(CMText(9504, "Operaţiuni pe rândul curent"));
  FRowMenuButton->setAutoRaise(true);
  FRowMenuButton->setFocusPolicy(Qt::NoFocus);
  FRowMenuButton->hide();
  QObject::connect(FRowMenuButton, &QToolButton::clicked, &W.Owner(), [this] {
    PopupRowMenu(FRowMenuButton->mapToGlobal(QPoint(FRowMenuButton->width(), FRowMenuButton->height())));
  });

  // The title viewer's button beside the zoom button.
  if (W.BottomPanelCM()) {
    ToolButtonViewTP = MakeTextToolButton(W.BottomPanelCM(), "ToolButtonViewTP", CMText(9505, "Vizualizare titlu"),
                                          CMText(9506, "Când este apăsat, selectarea unei căsuţe din coloana 9 afişează "
                                                       "titlul de proprietate al rândului"),
                                          true);
    W.AddBottomButtonCM(ToolButtonViewTP);
    // The upkeep of the files generated for all rows (their folders are made
    // from the menu of "Salvează documente").
    QToolButton* del = MakeTextToolButton(W.BottomPanelCM(), "ToolButtonDelAllDocs", CMText(9510, "Ştergeţi fişierele generate"),
                                          CMText(9511, "Ştergeţi fişierele ce au fost generate pentru toate imobilele"));
    QObject::connect(del, &QToolButton::clicked, &W.Owner(), [this] { ToolButtonDelAllDocsClick(); });
    W.AddBottomButtonCM(del);
  }

  // The button follows the row while the table scrolls and its sizes change.
  const auto chain = [](std::function<void(TXStringGrid*)>& slot, std::function<void()> handler) {
    auto before = slot;
    slot = [before, handler](TXStringGrid* grid) {
      if (before) before(grid);
      handler();
    };
  };
  chain(g->OnScrollHorizontal, [this] { W.XStringGridParcScrollHorizontal(); });
  chain(g->OnScrollVertical, [this] { W.XStringGridParcScrollVertical(); });
  chain(g->OnColWidthsChanged, [this] { W.XStringGridParcResize(); });
  chain(g->OnRowHeightsChanged, [this] { W.XStringGridParcResize(); });
}

QAction* TCMRowMenuPart::RowMenuAction(const char* name) const {
  return FRowMenu ? FRowMenu->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

void TCMRowMenuPart::UpdateRowMenu(int row) {
  if (!FRowMenu || !FRowMenuCache.NeedsUpdate(row)) return;
  const TCMRowMenuState s = RowMenuStateCM(W.Rows(), row);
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
  if (!FRowMenu || W.IsBusyCM()) return;
  UpdateRowMenu(W.Grid().Row());
  QPoint at = global;
  const int item = FRowMenu->sizeHint().height() / std::max<qsizetype>(1, FRowMenu->actions().size());
  if (const QScreen* s = W.Owner().screen()) {
    if (at.y() + item > s->availableGeometry().bottom() - 1) at.ry() -= W.Grid().DefaultRowHeight() + item;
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
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  const QString works = CheckedCaleLucrCM(W.Panel().PanelStateCM());
  if (works.isEmpty()) return false;
  const int row = W.Grid().Row();
  const double date = CMDateSerial(W.Panel().WorkDate());
  const std::vector<TCMPlanRow> plan =
      MakeBatchPlanCM(W.Rows(), row, row,
                      RowPlanIn(works, date, W.Address().SelSirsup(), W.Address().SelSiruta(),
                                W.Panel().UatText()));
  if (plan.empty()) {
    TellErrorCM(CMText(9516, "Imobilele rândului %1 nu pot fi citite; rândul nu are un director al său.").arg(row));
    return false;
  }
  if (!QDir().mkpath(plan.front().Folder)) {
    TellErrorCM(CMText(9507, "Directorul „%1” nu a putut fi creat.").arg(plan.front().Folder));
    return false;
  }
  return W.ShellOpenCM(QUrl::fromLocalFile(plan.front().Folder));
}

TCMCreateDirs TCMRowMenuPart::CreateDirsClick() {
  TCMCreateDirs made;
  if (W.IsBusyCM()) return made;
  ui::HideColorHint();
  const QString works = CheckedCaleLucrCM(W.Panel().PanelStateCM());
  if (works.isEmpty()) return made;
  const double date = CMDateSerial(W.Panel().WorkDate());
  made = CreateRowFoldersCM(W.Rows(), RowPlanIn(works, date, W.Address().SelSirsup(), W.Address().SelSiruta(),
                                                W.Panel().UatText()));
  for (const QString& f : made.Failed) TellErrorCM(CMText(9507, "Directorul „%1” nu a putut fi creat.").arg(f));
  if (made.Existing == 0 && made.Created == 0) return made;
  // The two counts centred together in one block.
  ui::ShowColorHint(&W.Grid(),
                    MsgBlock2(CMText(9512, "Număr directoare existente: %1").arg(made.Existing),
                              CMText(9513, "Număr directoare nou create: %1").arg(made.Created), QString(), QString()),
                    0, true, false, 0);
  QTimer::singleShot(2000, &W.Owner(), [this, works] { W.ShellOpenCM(QUrl::fromLocalFile(works)); });
  return made;
}


TCMDelGen TCMRowMenuPart::ToolButtonDelAllDocsClick() {
  TCMDelGen r;
  if (W.IsBusyCM()) return r;
  ui::HideColorHint();
  if (AskQuestionVUD(369) != mrYes) return r;
  const QString works = CheckedCaleLucrCM(W.Panel().PanelStateCM());
  if (works.isEmpty()) return r;
  const TCMDocFoldersIn in = CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), works);
  const QString docFin = CMDocFinFormat(in.iniFile);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The files of the rows gathered one row at a time, the bar counting the rows.
  W.ClearProgressStages();
  W.ProgressStartCM(W.Rows().RowCount() - W.Rows().FixedRows());
  r = DeleteAllGeneratedFilesCM(W.Rows(), in, docFin, GenValueOptVUD.OptCadMulti.SavePDF, [this] { W.ProgressStepCM(); });
  W.ProgressEndCM();
  QApplication::restoreOverrideCursor();
  for (const QString& f : r.InUse) frame::ShowLangErrMsg(200, f);
  // The two counts centred together in one block.
  ui::ShowColorHint(&W.Grid(),
                    MsgBlock2(CMText(9514, "Număr fişiere şterse:  %1").arg(r.Files),
                              CMText(9515, "Număr directoare şterse:  %1").arg(r.Folders), QString(), QString()),
                    0, true, false, 0);
  return r;
}

TCMPadRename TCMRowMenuPart::ToolButtonRenameDwgPADClick() {
  TCMPadRename r;
  if (W.IsBusyCM()) return r;
  ui::HideColorHint();
  if (AskQuestionVUD(344) != mrYes) return r;
  const QString works = CheckedCaleLucrCM(W.Panel().PanelStateCM());
  if (works.isEmpty()) return r;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.ClearProgressStages();
  W.ProgressStartCM(W.Rows().RowCount() - W.Rows().FixedRows());
  const TCMDocFoldersIn in = CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), works);
  r = RenameAllPadDrawingsCM(W.Rows(), in, [this] { W.ProgressStepCM(); });
  W.ProgressEndCM();
  QApplication::restoreOverrideCursor();
  ui::ShowColorHint(&W.Grid(), MsgBlock1(CMText(9553, "Număr fişiere DWG redenumite:  %1").arg(r.Renamed), QString(), QString()),
                    0, true, false, 0);
  return r;
}

int TCMRowMenuPart::PrevTitlu1Click() {
  if (W.IsBusyCM()) return 0;
  ui::HideColorHint();
  const int row = W.Grid().Row();
  if (row < W.Grid().FixedRows()) return 0;
  const TCMTitleDocs docs = CMRowTitleDocs(W.Rows(), row, SetScanFoldersCM(W.Panel().PanelStateCM(), false));
  int opened = 0;
  for (const QString& f : docs.Files)
    if (W.OpenDocFileCM(f)) ++opened;
  for (const QString& e : docs.Errors) MsgSink().ShowErrMsg(e, true, false, true);
  return opened;
}

void TCMRowMenuPart::ViewTitluProp(int col, int row, bool keepFocus) {
  if (!ToolButtonViewTP || !ToolButtonViewTP->isChecked() || col != wcNrTitlu) return;
  if (W.WheelPassesTitlesCM()) return;  // a row the wheel passes
  if (row < W.Grid().FixedRows() || row >= W.Grid().RowCount()) return;
  const QString titles = W.Rows().Cell(wcNrTitlu, row);
  auto* viewer = static_cast<TFormViewPdf*>(W.TitleViewerCM());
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
  const QString file = GetRowTitleFile(W.Rows(), row, SetScanFoldersCM(W.Panel().PanelStateCM(), false), &error);
  if (docked) {
    if (!viewer) {
      viewer = new TFormViewPdf(&W.Owner());
      viewer->FRidAVClassName = QStringLiteral("TFormGenCM");
      viewer->SetShowAcroToolBar(GenValueOptVUD.OptCadMulti.GetShowAcroTB());
      W.SetTitleViewerCM(viewer);
    }
    if (!viewer->isVisible()) W.ShowTitleViewerDockedCM(*viewer);
    viewer->OpenPdfFile(file, error);
    if (keepFocus) W.Grid().setFocus();
  } else if (file.isEmpty()) {
    if (!error.isEmpty())
      ui::ShowColorHint(&W.Grid(), QStringLiteral("\r\nEroare: ") + error + QStringLiteral("\r\n"), 0, true,
                        false, 0);
  } else {
    W.OpenDocFileCM(file);
  }
  FLastSelNrTP = titles;
}

}  // namespace plovit::cadastre::gui
