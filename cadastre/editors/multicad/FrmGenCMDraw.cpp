// The multiple-cadastre window and the CAD drawing: the drop-down of
// "Salvează în desen" (the postal numbers drawn in the CAD, the works or
// their postal numbers in Google Earth or in a Google Earth file), the
// column-1 polyline picked in the drawing for the row that asked, the zoom
// to a row's polyline when its column-1 cell is selected (not while the
// wheel passes rows), and the table's own drawing: the lines between the
// column groups, the header sort buttons, the accepted-warnings icon and
// the dimmed handle of a row without coordinates.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <cstdio>

#include "CadCmdSender.h"
#include "CMButtonRow.h"
#include "CadWindow.h"
#include "FisUtil.h"
#include "GenCMCommands.h"
#include "FormMsgIniGE.h"
#include "FrmGenCMParts.h"
#include "VudGlobals.h"
#include "GenCMChecks.h"
#include "GenCMDrawOut.h"
#include "GenCMRows.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "FormCheckTabCM.h"
#include "PLVDataModule.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "WorkLspNr.h"
#include "WorkOutputsGE.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

void TellDrawCM(const QString& why) {
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
  MsgSink().ShowErrMsg(why, true, false, true);
}

// The name part of a font setting ("name;file").
QString CfgFontName(const QString& setting) { return setting.section(u';', 0, 0).trimmed(); }

// The running flag on for one command, off on every way out.
struct TRunningScope {
  bool was = ProcessRunning.exchange(true);
  ~TRunningScope() { ProcessRunning = was; }
};

// A process of the message window for one command (its Stop enabled), ended
// on every way out.
struct TCMProcessScope {
  TCMProcessScope() { BeginProcessCM(nullptr, 0); }
  ~TCMProcessScope() { EndProcessCM(nullptr, 0); }
  TCMProcessScope(const TCMProcessScope&) = delete;
  TCMProcessScope& operator=(const TCMProcessScope&) = delete;
};

constexpr int kSortImage = 16;

// A row without coordinates: no outline, or one without points.
bool NoCoords(const TWorkRowStore& rows, int row) {
  const TParcela* o = rows.Outline(row);
  return !o || o->CountPoint() == 0;
}

// The accepted-warnings icon: a warning triangle with a tick.
void PaintWarnAccepted(QPainter& p, const QRect& box, bool selected) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(box).adjusted(1, 1, -1, -1);
  QPainterPath tri;
  tri.moveTo(r.center().x(), r.top());
  tri.lineTo(r.right(), r.bottom());
  tri.lineTo(r.left(), r.bottom());
  tri.closeSubpath();
  p.setPen(QPen(selected ? QColor(255, 255, 255) : QColor(150, 100, 0), 1));
  p.setBrush(QColor(255, 200, 40));
  p.drawPath(tri);
  QPen tick(QColor(0, 120, 0), std::max(1.5, r.width() / 8));
  tick.setCapStyle(Qt::RoundCap);
  p.setPen(tick);
  const double w = r.width(), h = r.height();
  p.drawLine(QPointF(r.left() + w * 0.32, r.top() + h * 0.66), QPointF(r.left() + w * 0.46, r.top() + h * 0.82));
  p.drawLine(QPointF(r.left() + w * 0.46, r.top() + h * 0.82), QPointF(r.left() + w * 0.72, r.top() + h * 0.42));
  p.restore();
}

// The table's events (the wheel, the mouse over the header's sort buttons,
// the double click, a resize and its Ctrl keys), the keys of the
// work-number search box and the Ctrl keys of the options panel's edits,
// watched beside the window's own filter and handed to the window.
class TCMDrawFilter : public QObject {
 public:
  TCMDrawFilter(TCMGridEventsHost& host, TXStringGrid* grid, QObject* parent)
      : QObject(parent), H(host), FGrid(grid) {
    FGrid->viewport()->installEventFilter(this);
    FGrid->installEventFilter(this);
  }
  void WatchSearchBox(QLineEdit* box) {
    FSearchBox = box;
    box->installEventFilter(this);
  }
  // An edit of the options panel.
  void WatchEdit(QLineEdit* edit) { edit->installEventFilter(this); }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (FSearchBox && o == FSearchBox) {
      if (e->type() != QEvent::KeyPress) return false;
      auto* k = static_cast<QKeyEvent*>(e);
      return H.CtrlOpenSaveFileKeyDown(k) || H.EditSelNrLucrKeyDown(k) || H.EditSelNrLucrKeyPress(k);
    }
    if (o == FGrid) {
      if (e->type() == QEvent::Resize) H.XStringGridParcResize();
      return e->type() == QEvent::KeyPress && !FGrid->EditorMode() &&
             H.CtrlOpenSaveFileKeyDown(static_cast<QKeyEvent*>(e));
    }
    if (o != FGrid->viewport()) {
      // The edits of the options panel.
      if (e->type() != QEvent::KeyPress) return false;
      auto* k = static_cast<QKeyEvent*>(e);
      return H.CtrlOpenSaveFileKeyDown(k) || H.ClearCtrlOpenSaveEditKeyPress(k);
    }
    switch (e->type()) {
      case QEvent::Wheel:
        if (static_cast<QWheelEvent*>(e)->angleDelta().y() < 0)
          H.XStringGridParcMouseWheelDown();
        else
          H.XStringGridParcMouseWheelUp();
        break;
      case QEvent::MouseButtonDblClick: return H.XStringGridParcDblClick(static_cast<QMouseEvent*>(e));
      case QEvent::MouseMove: H.XStringGridParcMouseMove(static_cast<QMouseEvent*>(e)); break;
      case QEvent::MouseButtonPress: H.XStringGridParcMouseDown(static_cast<QMouseEvent*>(e)); break;
      case QEvent::MouseButtonRelease: H.XStringGridParcMouseUp(static_cast<QMouseEvent*>(e)); break;
      case QEvent::Leave: H.XStringGridParcMouseLeave(); break;
      default: break;
    }
    return false;
  }

 private:
  TCMGridEventsHost& H;
  TXStringGrid* FGrid;
  QLineEdit* FSearchBox = nullptr;
};

}  // namespace

// Escape on "Salvează documente" stops the running process.
class TCMSaveDocsKeys : public QObject {
 public:
  explicit TCMSaveDocsKeys(TFormGenCM* form) : QObject(form), FForm(form) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    return FForm->SizeButtonSaveDocsCMKeyPress(static_cast<QKeyEvent*>(e));
  }

 private:
  TFormGenCM* FForm;
};

void TFormGenCM::BuildDrawCM() {
  // The drop-down of "Salvează în desen".
  if (auto* b = findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"))) {
    auto* menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("PopupMenuDrawCM"));
    const auto item = [this](QMenu* m, const char* name, const QString& text, auto slot) {
      QAction* a = m->addAction(text);
      a->setObjectName(QLatin1String(name));
      connect(a, &QAction::triggered, this, slot);
      return a;
    };
    item(menu, "DrawNrPost", CMText(4850, "Desenaţi numerele poştale"), [this] { CadX->DrawNrPostClick(); });
    menu->addSeparator();
    QMenu* draw = menu->addMenu(CMText(4851, "Desenaţi în Google Earth"));
    draw->setObjectName(QStringLiteral("DrawToGE"));
    item(draw, "DrawImobTotToGE", CMText(4852, "Toate imobilele"), [this] { CadX->DrawImobTotToGEClick(); });
    item(draw, "DrawNrPostToGE", CMText(4853, "Numerele poştale"), [this] { CadX->DrawNrPostToGEClick(); });
    QMenu* save = menu->addMenu(CMText(4854, "Salvaţi în fişier Google Earth"));
    save->setObjectName(QStringLiteral("SaveToGE"));
    item(save, "SaveImobTotToGE", CMText(4852, "Toate imobilele"), [this] { CadX->SaveImobTotToGEClick(); });
    item(save, "SaveNrPostToGE", CMText(4853, "Numerele poştale"), [this] { CadX->SaveNrPostToGEClick(); });
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateDrawMenuCM(); });
    b->setMenu(menu);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    // "Salvează documente" beside it: a click drops down the commands that
    // make and look after the works' files.
    SizeButtonSaveDocsCM =
        MakeTextToolButton(PanelBtnBottom ? PanelBtnBottom : this, "SizeButtonSaveDocsCM", CMText(8814, "Salvează doc&umente"),
                           CMText(8815, "Salvează documentele, desenele şi fişierele PDF ale lucrărilor din tabel"));
    SizeButtonSaveDocsCM->setPopupMode(QToolButton::DelayedPopup);
    SizeButtonSaveDocsCM->installEventFilter(new TCMSaveDocsKeys(this));
    auto* docs = new QMenu(SizeButtonSaveDocsCM);
    docs->setObjectName(QStringLiteral("PopupMenuSaveDocsCM"));
    item(docs, "SavePAD", CMText(8163, "Salvaţi PAD-uri"), [this] { CadBatches->SavePADClick(); });
    item(docs, "SaveDWG", CMText(9535, "Salvaţi DWG-uri imobile"), [this] { CadBatches->SaveDWGClick(); });
    item(docs, "SavePIT", CMText(9538, "Salvaţi PIT-uri"), [this] { CadBatches->SavePITClick(); });
    item(docs, "PrintPIT", CMText(8448, "Imprimaţi PIT-uri"), [this] { CadBatches->PrintPITClick(); });
    docs->addSeparator();
    item(docs, "SaveDocsCM", CMText(9541, "Salvaţi documentele"), [this] { DocBatches->SaveDocsCMClick(); });
    item(docs, "SavePdfCer", CMText(8424, "Salvaţi cererile"), [this] { DocBatches->SavePdfCerClick(); });
    item(docs, "SavePdfDecl", CMText(8425, "Salvaţi declaraţiile"), [this] { DocBatches->SavePdfDeclClick(); });
    docs->addSeparator();
    item(docs, "SaveParcZipDxf", CMText(9517, "Salvaţi parcele în fişier zip/dxf"), [this] { CadX->SaveParcZipDxfClick(); });
    item(docs, "RenameDwgPAD", CMText(9554, "Redenumiţi desenele PAD după numele anexelor PDF"),
         [this] { RowCmds->ToolButtonRenameDwgPADClick(); });
    docs->addSeparator();
    item(docs, "CreateDirs", CMText(9508, "Creeaţi directoare"), [this] { RowCmds->CreateDirsClick(); });
    item(docs, "ShowPathInExplorer", CMText(6892, "Arată în dosar"), [this] { ShowPathInExplorerClick(); });
    connect(docs, &QMenu::aboutToShow, this, [this] { UpdateDrawMenuCM(); });
    SizeButtonSaveDocsCM->setMenu(docs);
    connect(SizeButtonSaveDocsCM, &QToolButton::clicked, this, [this] { SizeButtonSaveDocsCMClick(); });
    if (PanelBtnBottom) AddBottomButtonCM(SizeButtonSaveDocsCM, b);
  }
  // The zoom to the row's polyline, beside the check button.
  if (PanelBtnBottom) {
    ToolButtonUseZoomSel =
        MakeTextToolButton(PanelBtnBottom, "ToolButtonUseZoomSel", CMText(4855, "Zoom la entitate"),
                           CMText(4856, "Când este apăsat, selectarea unei căsuţe din coloana 1 face zoom "
                                        "în desenul CAD la polilinia imobilului şi o selectează"),
                           true);
    AddBottomButtonCM(ToolButtonUseZoomSel);
  }
  auto* filter = new TCMDrawFilter(static_cast<TCMGridEventsHost&>(*this), XStringGridParc, this);
  FDrawFilter = filter;
  // The work-number search box above the table.
  EditSelNrLucr = new QLineEdit(this);
  EditSelNrLucr->setObjectName(QStringLiteral("EditSelNrLucr"));
  EditSelNrLucr->setPlaceholderText(CMText(4858, "Nr. lucrare"));
  // Shown only while the box over the column has room for it whole.
  EditSelNrLucr->setProperty("FullPlaceholder", EditSelNrLucr->placeholderText());
  EditSelNrLucr->setToolTip(CMText(4859, "Căutaţi lucrarea după numărul ei"));
  filter->WatchSearchBox(EditSelNrLucr);
  connect(EditSelNrLucr, &QLineEdit::textChanged, this, [this] { EditSelNrLucrChange(); });
  // The options panel's edits answer the Ctrl keys too.
  for (QLineEdit* edit : OptPanel->Edits()) filter->WatchEdit(edit);
  // At the right end of the search panel, over the work numbers.
  if (PanelSelNrLucr && PanelSelNrLucr->layout()) PanelSelNrLucr->layout()->addWidget(EditSelNrLucr);
  AlignTopPanels();
  // The grid's events (the earlier handlers kept).
  auto selected = XStringGridParc->OnCellSelected;
  XStringGridParc->OnCellSelected = [this, selected](TXStringGrid* g, int col, int row) {
    if (selected) selected(g, col, row);
    XStringGridParcSelectCell(col, row);
  };
  auto moved = XStringGridParc->OnSelectionMoved;
  XStringGridParc->OnSelectionMoved = [this, moved](TXStringGrid* g, const TGridRect& oldSel, const TGridRect& newSel) {
    if (moved) moved(g, oldSel, newSel);
    XStringGridParcSelectionMoved(oldSel, newSel);
  };
  auto sized = XStringGridParc->OnSizeChanged;
  XStringGridParc->OnSizeChanged = [this, sized](TXStringGrid* g, int cols, int rows) {
    if (sized) sized(g, cols, rows);
    XStringGridParcSizeChanged();
  };
  auto drawn = XStringGridParc->OnDrawCell;
  XStringGridParc->OnDrawCell = [this, drawn](TXStringGrid* g, int col, int row, const QRect& rect, QPainter& p) {
    if (drawn) drawn(g, col, row, rect, p);
    XStringGridParcDrawCell(col, row, rect, p);
  };
  // The header's captions keep clear of the sort buttons: a line level with
  // one is laid out in the room beside it (cut there, with the whole caption
  // as the hint over the cell, when it does not fit).
  XStringGridParc->HeaderCovered = [g = XStringGridParc](int col, const QRect& cell) {
    return GetSortBtnRect(col, cell, kSortImage, g->logicalDpiX() / 96.0);
  };
}

void TFormGenCM::UpdateDrawMenuCM() {
  auto* b = findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"));
  if (!b || !b->menu()) return;
  const bool rows = FEditor->CountWorks() > 0;
  // The postal numbers' items while some work has one (without a CAD the
  // drawing says why nothing is sent).
  bool nrPost = false;
  for (int r = FStore->FixedRows(); r < FStore->RowCount() && !nrPost; ++r)
    nrPost = !FStore->Cell(wcNrPostal, r).isEmpty();
  // The works folder is shown while the open work file exists.
  const QString cur = FEditor->CurFileCM();
  const bool fileExists = !cur.isEmpty() && QFileInfo::exists(cur);
  for (QMenu* m : {b->menu(), SizeButtonSaveDocsCM ? SizeButtonSaveDocsCM->menu() : nullptr}) {
    if (!m) continue;
    for (QAction* a : m->findChildren<QAction*>()) {
      const QString n = a->objectName();
      if (n == QLatin1String("DrawNrPost") || n == QLatin1String("DrawNrPostToGE") || n == QLatin1String("SaveNrPostToGE"))
        a->setEnabled(nrPost);
      else if (n == QLatin1String("ShowPathInExplorer"))
        a->setEnabled(fileExists);
      else if (!n.isEmpty())
        a->setEnabled(rows);
    }
  }
}

bool TFormGenCM::SizeButtonSaveDocsCMClick() {
  if (!SizeButtonSaveDocsCM) return false;
  ui::HideColorHint();
  // The menu drops down under the button (on the click, not on the press).
  SizeButtonSaveDocsCM->showMenu();
  return true;
}

bool TFormGenCM::SizeButtonSaveDocsCMKeyPress(QKeyEvent* k) {
  // Escape stops the running process; with none running it does nothing.
  if (!k || k->key() != Qt::Key_Escape || !ProcessRunning) return false;
  ProcessRunning = false;
  return true;
}

bool TFormGenCM::ShowPathInExplorerClick() {
  QString works = GetCaleLucrCM(OptPanel->PanelStateCM());
  while (works.size() > 1 && (works.endsWith(u'/') || works.endsWith(u'\\'))) works.chop(1);
  if (works.isEmpty()) return false;
  return OpenFolderCM(works);
}

bool TCMCadExchange::CheckLandPointsCM(bool landPoints) {
  W.SetOptPanelOpen(false, false);
  W.Grid().ForceToStopCellEditing();
  TCMDocsCheck c;
  c.ReportTerenPoints = landPoints;
  TCMFault fault;
  if (!CheckBeforeDocsCM(W.Editor().Document().WorkFile(), W.Panel().PanelStateCM(), c, W.IsRowWindowOpenCM(), &fault)) {
    if (fault.Col >= 0 && fault.Row >= 0) {
      W.Grid().SetCol(fault.Col);
      W.Grid().SetRow(fault.Row);
    }
    return false;
  }
  {
    TCMUndoStep step(W.Rows());
    W.Editor().NormalizeCols(true);
  }
  W.Panel().PanelToInfo(W.Editor().Document().WorkFile().Info());
  return true;
}

namespace {
frame::TPlovCfgFile ReadCfgCM(const frame::ProgramPaths& paths, const QString& cfgFile) {
  frame::TPlovCfgFile cfg(paths.caleProg);
  const QString file = cfgFile.isEmpty() ? paths.cfgFileName : cfgFile;
  if (QFileInfo::exists(file)) cfg.ReadCfgFromFile(file);
  return cfg;
}
TGEModelArgs GEModelCM(const frame::ProgramPaths& paths, const frame::TPlovCfgFile& cfg) {
  TGEModelArgs model;
  model.ModelFileName = cfg.Text("CfgInstrTran", "MtrFileDGE");
  model.ModelIndex = cfg.Int("CfgInstrTran", "MtrIndexDGE");
  model.UseReversed = cfg.Bool("CfgInstrTran", "UseReversedDGE");
  model.GridFilesPath = QDir(paths.caleProg).filePath(QStringLiteral("Transformations/Grids"));
  return model;
}
}  // namespace

bool TCMCadExchange::DrawNrPostClick() {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  if (!CheckLandPointsCM()) return false;
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const frame::TPlovCfgFile cfg = ReadCfgCM(paths, W.BatchCfgFile());
  bool ok = false;
  {
    const TCMProcessScope process;
    ok = SaveNrPostToLspFile(W.Editor().Document().WorkFile(), CMEntitiesLspFile(W.Editor().Files()), CfgFontName(cfg.Text("CfgSupr", "Font")),
                             GenValueOptVUD.OptNrPost, W.Address().SelSirsup(), cfg.Real("CfgSupr", "Htxt"),
                             cfg.Real("CfgSupr", "Wtxt"), cfg.Real("CfgSupr", "Deti"), cfg.Real("CfgPlan", "scpl"));
  }
  if (!ok) return false;
  SendToCadCM(QStringLiteral("+DrawEnts "));
  return true;
}

bool TCMCadExchange::PrepareOutputGE(bool landPoints) {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  W.SetOptPanelOpen(false, false);
  ShowFormMsgIniGE(&W.Owner(), true);
  return CheckLandPointsCM(landPoints);
}

bool TCMCadExchange::DrawImobTotToGEClick() { return PrepareOutputGE(true) && OutputToGECM(false, false); }
bool TCMCadExchange::DrawNrPostToGEClick() { return PrepareOutputGE(true) && OutputToGECM(true, false); }
bool TCMCadExchange::SaveImobTotToGEClick() { return PrepareOutputGE(true) && OutputToGECM(false, true); }
bool TCMCadExchange::SaveNrPostToGEClick() { return PrepareOutputGE(true) && OutputToGECM(true, true); }

bool TCMCadExchange::OutputToGECM(bool nrPost, bool save) {
  QString file;
  if (save) {
    const QString initial = QFileInfo(W.LastOpenFileCM()).absolutePath();
    QString proposed = FLastGEFile;
    if (nrPost || proposed.isEmpty())
      proposed = CMProposedGEFile(W.Editor().CurFileCM(), W.Panel().SourceDrawing(), initial, nrPost);
    // The program's Google Earth save dialog: a name typed without its
    // extension gets it before the question about replacing a file.
    gridmenu::TDataModulePLV* dm = gridmenu::CreateDataModulePLV();
    file = GESaveDialog ? GESaveDialog(proposed)
                        : gridmenu::TDataModulePLV::Execute(dm->SaveDialogGoogleEarthFile, true, &W.Owner(),
                                                            QDir(initial).filePath(proposed));
    if (file.isEmpty()) return false;
    if (!nrPost) FLastGEFile = file;
    // A file held open by another program is asked to be closed first.
    if (!CheckFileWritable(file, 0, false)) return false;
  }
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const frame::TPlovCfgFile cfg = ReadCfgCM(paths, W.BatchCfgFile());
  const TGEModelArgs model = GEModelCM(paths, cfg);
  QString why;
  bool ok = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (nrPost) {
    TRunningScope running;
    ok = SaveNrPostToKmlFile(W.Editor().Document().WorkFile(), !save, file, GenValueOptVUD.OptDrawGE, GenValueOptVUD.OptNrPost, model,
                             &why);
  } else {
    ok = SaveToKmlFileCM(W.Editor().Document().WorkFile(), !save, file, GenValueOptVUD.OptDrawGE, model,
                         cfg.Int("CfgUnits", "nrzecdist"), cfg.Text("CfgUnits", "UMdist"), false, 0, &why);
  }
  QApplication::restoreOverrideCursor();
  if (!ok) {
    if (!why.isEmpty()) TellDrawCM(why);
    return false;
  }
  if (save && GenValueOptVUD.OpenDirSaved) W.ShowSavedFile(file);
  return true;
}

bool TCMRowMenuPart::ImobDrawToGE1Click() {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  W.SetOptPanelOpen(false, false);
  W.Grid().ForceToStopCellEditing();
  ShowFormMsgIniGE(&W.Owner(), true);
  const int row = W.Grid().Row();
  if (row < W.Grid().FixedRows() || row >= W.Grid().RowCount()) return false;
  bool empty = true;
  for (int c = 1; c < kCadMultiColCount && empty; ++c) empty = W.Rows().Cell(c, row).trimmed().isEmpty();
  if (empty) return false;
  const auto failAt = [&](int col, int msg, const QString& a1, const QString& a2 = {}) {
    if (col >= 0) W.Grid().SetCol(col);
    ShowMsgVUD(msg, a1, a2);
    W.Grid().setFocus();
    return false;
  };
  const QString nr = W.Rows().Cell(wcIdTeren, row).trimmed();
  if (nr.isEmpty()) return failAt(wcIdTeren, 1610, QString::number(row));
  bool isInt = false;
  const qlonglong n = nr.toLongLong(&isInt);
  if (!isInt || n < 1) return failAt(wcIdTeren, 1810, QString::number(row));
  int points = 0;
  bool hasTeren = false;
  if (!W.Editor().Document().WorkFile().CheckTerenImobCM(row, points, hasTeren)) {
    if (W.Rows().Cell(wcImobil, row).trimmed().isEmpty()) return failAt(wcImobil, 78, QString::number(row));
    if (!hasTeren) return failAt(-1, 36, nr);
    if (points == 0) return failAt(wcImobil, 55, QStringLiteral("TEREN"), QStringLiteral("lucrării nr. ") + nr);
    return failAt(wcImobil, 56, QStringLiteral("TEREN"), nr);
  }
  ui::ShowColorHint(&W.Grid(), CMText(9500, "Desenează în Google Earth imobilul cu număr lucrare").trimmed() + u' ' + nr, 1500,
                    true, false, 0);
  {
    TCMUndoStep step(W.Rows());
    W.Editor().NormalizeCols(true);
  }
  W.Panel().PanelToInfo(W.Editor().Document().WorkFile().Info());
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const frame::TPlovCfgFile cfg = ReadCfgCM(paths, W.BatchCfgFile());
  const QString file = GERowFile ? GERowFile() : QString();
  QString why;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = SaveToKmlFileCM(W.Editor().Document().WorkFile(), file.isEmpty(), file, GenValueOptVUD.OptDrawGE, GEModelCM(paths, cfg),
                                  cfg.Int("CfgUnits", "nrzecdist"), cfg.Text("CfgUnits", "UMdist"), true, row, &why);
  QApplication::restoreOverrideCursor();
  if (!ok && !why.isEmpty()) TellDrawCM(why);
  return ok;
}

bool TCMCadExchange::SaveParcZipDxfClick() {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  W.SetOptPanelOpen(false, false);
  W.Grid().ForceToStopCellEditing();
  // The selected whole rows, else every data row.
  const TGridRect sel = W.Grid().Selection();
  const bool wholeRows = sel.Left <= 1 && sel.Right >= W.Grid().ColCount() - 1 && sel.Top >= 1;
  const int top = wholeRows ? sel.Top : W.Rows().FixedRows(), bottom = wholeRows ? sel.Bottom : W.Rows().RowCount() - 1;
  TImobile all;
  CollectParcelsForZipCM(W.Rows(), top, bottom, all);
  if (all.Count() == 0 || !all.HasParcele()) {
    TellDrawCM(CMText(9519, "Niciun rând nu are parcele de salvat."));
    return false;
  }
  const QString initial = FLastFileZipDxf.isEmpty() ? QFileInfo(W.LastOpenFileCM()).absolutePath() : FLastFileZipDxf;
  const QString file = ZipDxfDialog ? ZipDxfDialog(initial)
                                    : QFileDialog::getSaveFileName(&W.Owner(), CMText(9518, "Salvează parcelele în fişier DXF arhivat"),
                                                                   initial, QStringLiteral("Fişier arhivă (*.zip)"));
  if (file.isEmpty()) return false;
  FLastFileZipDxf = file;
  const TItemLay land = GenValueOptVUD.LstLayDrawCP.GetItemLay(0), build = GenValueOptVUD.LstLayDrawCP.GetItemLay(1);
  QString why;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = all.SaveToZipDxfFile(file, land.Nume, build.Nume, land.Cul - 1, build.Cul - 1, 1000.0, 1.5, 0.5, &why);
  QApplication::restoreOverrideCursor();
  if (!ok) TellDrawCM(why);
  return ok;
}

// ---- the selected rows' entities deleted by the CAD ------------------------------------

bool TCMCadExchange::DelSelEntFromDwgClick() {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  W.SetOptPanelOpen(false, false);
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(144);
    return false;
  }
  const TGridRect sel = W.Grid().SelRect();
  const QStringList words = CMDelEntWords(W.Rows(), sel.Top, sel.Bottom, int64_t(W.BusHandle()));
  if (!WriteDelEntExchangeCM(W.Editor().Files().exchFile, words)) {
    TellDrawCM(CMText(4857, "Fişierul de schimb „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
                   .arg(W.Editor().Files().exchFile));
    return false;
  }
  FDelRequestTop = sel.Top;
  FDelRequestBottom = sel.Bottom;
  SendToCadCM(QStringLiteral("+DelEntImob "));
  return true;
}

// ---- the polyline of column 1 picked in the drawing ----------------------------------

bool TCMCadExchange::SelPolyFromCadCM(int row) {
  if (W.IsBusyCM() || row < W.Grid().FixedRows() || row >= W.Grid().RowCount()) return false;
  ui::HideColorHint();
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(145);
    return false;
  }
  const QString own = QString::number(quint64(W.BusHandle()));
  const QStringList lines{own, own, GenValueOptVUD.OptCadMulti.WorkWithPts ? QStringLiteral("T") : QStringLiteral("F"),
                          QStringLiteral("T")};
  if (!SaveListWhenFree(&lines, W.Editor().Files().exchFile, etUnicode)) {
    TellDrawCM(CMText(4857, "Fişierul de schimb „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
                   .arg(W.Editor().Files().exchFile));
    return false;
  }
  // The answer belongs to this row, wherever it is when the answer comes.
  FPolyRequest = MakePolyRequestCM(W.Rows(), row);
  SendToCadCM(QStringLiteral("+SelEntPoly "));
  return true;
}


// ---- the zoom to the row's polyline -----------------------------------------------

bool TCMCadExchange::ZoomToRowEntity(int col, int row) {
  if (FEntAreDrawn) return false;  // the table is being drawn
  const auto zoom = [&] {
    if (col != wcHandle || !W.ZoomSelDown()) return false;
    if (W.WheelPassesZoomCM() || row < W.Grid().FixedRows() || row >= W.Grid().RowCount()) return false;
    const QString text = W.Rows().Cell(wcHandle, row);
    const quint32 handle = CMZoomHandle(text);
    if (handle == 0) return false;
    // Neither the CAD of the start nor one found earlier is live: the CAD
    // window of the drawing named in the panel, else any CAD main window.
    if (!(CadWndParam && IsWindow(CadWndParam)) && !(CadMainWnd && IsWindow(CadMainWnd))) {
      const QString dwg = QFileInfo(W.Panel().SourceDrawing().trimmed()).fileName();
      WindowHandle w = dwg.isEmpty() ? 0 : FindCadWindowOfFile(W.BusHandle(), dwg);
      if (!w) w = FindCadMainWindow(W.BusHandle());
      if (!w) return false;
      CadMainWnd = w;
      CadKind = GetCadKindFromRegistry(w);
    }
    if (!W.CadSenderCM()) W.CadSenderCM() = std::make_unique<TSendCadCmd>(W.BusHandle());
    W.CadSenderCM()->AddCmdZoomSelEnt(handle);
    W.CadSenderCM()->Execute();
    FLastSelEntId = text;
    return true;
  };
  const bool sent = zoom();
  W.UpdateRowBtns(row);
  return sent;
}

void TFormGenCM::UpdateRowBtns(int row) {
  TXStringGrid* g = XStringGridParc;
  const auto set = [this](const char* name, bool on) {
    if (auto* b = findChild<QToolButton*>(QLatin1String(name))) b->setEnabled(on);
  };
  set("ToolButtonParcAdd", g->GetPossibleToAddRow(row));
  set("ToolButtonParcDel", g->GetPossibleToDelRow(row));
  set("ToolButtonParcMoveUp", g->GetPossibleToMoveUpRow(row));
  set("ToolButtonParcMoveDown", g->GetPossibleToMoveDownRow(row));
}

// ---- the table's selection, wheel and double click --------------------------------

void TFormGenCM::XStringGridParcSelectCell(int col, int row) {
  if (FClearHint) ui::HideColorHint();
  if (col == wcHandle) ShowPolyCellButtonCM(row);
  CadX->ZoomToRowEntity(col, row);
  RowCmds->ViewTitluProp(col, row, true);
  ShowSelNrLucr(row);
  RowCmds->UpdateRowMenu(row);
  RedrawRowMenuBtn(row);
}

void TFormGenCM::XStringGridParcSelectionMoved(const TGridRect&, const TGridRect& newSel) {
  if (newSel.Right == wcHandle) ShowPolyCellButtonCM(newSel.Bottom);
  UpdateSelRubBtns();
  ShowSelNrLucr(newSel.Bottom);
}

void TFormGenCM::XStringGridParcMouseWheelDown() {
  // Rows the wheel passes neither zoom the CAD (column 1) nor show their
  // titles (column 9); the guards last this turn of the wheel.
  const int col = XStringGridParc->Col();
  if (col == wcHandle) FStopSelectAux = true;
  if (col == wcNrTitlu) FStopSelectTP = true;
  if (FStopSelectAux || FStopSelectTP)
    QTimer::singleShot(0, this, [this] {
      FStopSelectAux = false;
      FStopSelectTP = false;
    });
}

void TFormGenCM::XStringGridParcMouseWheelUp() { XStringGridParcMouseWheelDown(); }  // the same guards

bool TFormGenCM::XStringGridParcDblClick(QMouseEvent* e) {
  TXStringGrid* g = XStringGridParc;
  const int col = g->Col(), row = g->Row();
  int atCol = -1, atRow = -1;
  if (!g->MouseToCell(e->position().toPoint(), atCol, atRow) || atCol != col || atRow != row) return false;
  if (row < g->FixedRows() || (g->Columns(col) && g->Columns(col)->LockedForChanges())) return false;
  if (col == wcHandle) {
    // The handle's button: the outline's points, or one picked in the CAD's drawing.
    QTimer::singleShot(0, this, [this, row] { PolyCellClickCM(row); });
    return true;
  }
  if ((col >= wcImobil && col <= kColInfoDosarCM) || col == kColMsgAcceptCM) {
    OpenRowWindowCM(col, row);
    return true;
  }
  return false;
}

// ---- the Ctrl keys of the table, the search box and the panel's edits ----------------

bool TFormGenCM::CtrlOpenSaveFileKeyDown(QKeyEvent* k) {
  // Ctrl alone: Ctrl+Shift or Ctrl+Alt with the same key does nothing here.
  if (k->modifiers() != Qt::ControlModifier) return false;
  const auto later = [this](auto run) {
    QTimer::singleShot(0, this, run);
    return true;
  };
  switch (k->key()) {
    case Qt::Key_I: return later([this] { FileCmds->ToolButtonRowsLoadFilesClick(); });
    case Qt::Key_O: return later([this] { OpenClick(); });
    case Qt::Key_S: return later([this] { SaveClick(); });
    case Qt::Key_D: return later([this] { DdaptTools->ToolButtonSelFindDBTClick(); });
    case Qt::Key_T: return later([this] { RowCmds->RenumNrLucrClick(); });
    // Renumbering the points is offered only while the works carry point names.
    case Qt::Key_P: return GWorkWithPts ? later([this] { RowCmds->RenumPointsClick(); }) : true;
    default: break;
  }
  // The row menu's shortcuts, while their item is enabled for the current row.
  const auto rowItem = [this](const char* name, auto run) {
    RowCmds->UpdateRowMenu(XStringGridParc->Row());
    QAction* a = RowCmds->RowMenuAction(name);
    if (a && a->isEnabled()) QTimer::singleShot(0, this, run);
    return true;
  };
  switch (k->key()) {
    case Qt::Key_Q: return rowItem("PrevTitlu1", [this] { RowCmds->PrevTitlu1Click(); });
    case Qt::Key_L: return rowItem("ImobDrawToGE1", [this] { RowCmds->ImobDrawToGE1Click(); });
    case Qt::Key_G: return rowItem("OpenImobDwg1", [this] { RowCmds->OpenImobDwg1Click(); });
    case Qt::Key_E: return rowItem("PrevPAD1", [this] { RowCmds->PrevPAD1Click(); });
    case Qt::Key_W: return rowItem("PrevDocFin1", [this] { RowCmds->PrevDocFin1Click(); });
    case Qt::Key_R: return rowItem("SaveImobDocs1", [this] { DocBatches->SaveImobDocs1Click(); });
    default: return false;
  }
}

bool TFormGenCM::ClearCtrlOpenSaveEditKeyPress(QKeyEvent* k) {
  // The characters of Ctrl+O and Ctrl+S type nothing into an edit.
  const QString t = k->text();
  if (t == QChar(15) || t == QChar(19)) return true;
  if (k->key() == Qt::Key_Escape && FOptOpen) {
    SetOptPanelOpen(false);
    return true;
  }
  return false;
}

// ---- the work-number search box ---------------------------------------------------

void TFormGenCM::ShowSelNrLucr(int row) {
  if (!EditSelNrLucr || row < XStringGridParc->FixedRows() || row >= XStringGridParc->RowCount()) return;
  FStopFindNrLucr = true;
  if (!EditSelNrLucr->hasFocus()) EditSelNrLucr->setText(FStore->Cell(wcIdTeren, row));
  FStopFindNrLucr = false;
}

void TFormGenCM::EditSelNrLucrChange() {
  if (!FStopFindNrLucr) FindSelNrLucrCM(EditSelNrLucr->text());
}

int TFormGenCM::FindSelNrLucrCM(const QString& text) {
  const int row = CMFindRowByNrLucr(*FStore, text);
  if (row < 0) return -1;
  XStringGridParc->SetSelection(TGridRect{wcIdTeren, row, wcIdTeren, row});
  CadX->ZoomToRowEntity(wcHandle, row);
  return row;
}

bool TFormGenCM::EditSelNrLucrKeyDown(QKeyEvent* k) {
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;  // the shortcuts
  if (k->key() == Qt::Key_Down) {
    XStringGridParc->SetCol(wcIdTeren);
    XStringGridParc->setFocus();
    return true;
  }
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (XStringGridParc->Col() != wcIdTeren) {
    FindSelNrLucrCM(EditSelNrLucr->text());
  } else if (XStringGridParc->Row() >= XStringGridParc->FixedRows() &&
             FStore->Cell(wcIdTeren, XStringGridParc->Row()) == EditSelNrLucr->text()) {
    XStringGridParc->setFocus();
  }
  return false;  // the character goes on to EditSelNrLucrKeyPress
}

bool TFormGenCM::EditSelNrLucrKeyPress(QKeyEvent* k) {
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;  // Enter types nothing
  return ClearCtrlOpenSaveEditKeyPress(k);
}

// ---- files opened with the desktop --------------------------------------------------

bool TFormGenCM::OpenDocFileCM(const QString& file) {
  const TCMShellAction a = CMShellActionFor(file);
  if (a == csaNone) return false;
  return ShellOpenCM(QUrl::fromLocalFile(a == csaOpen ? file : QFileInfo(file).absolutePath()));
}

// ---- the table's own drawing --------------------------------------------------------

void TFormGenCM::XStringGridParcDrawCell(int col, int row, const QRect& rect, QPainter& p) {
  TXStringGrid* g = XStringGridParc;
  const double scale = g->logicalDpiX() / 96.0;
  const bool selected = row >= g->FixedRows() && g->CellIsSelected(col, row);
  // The lines between the column groups: before column 2, after 10, 13 and 16.
  if (!selected) {
    const int w = std::max(1, int(2 * scale + 0.5) - 1);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g->palette().color(QPalette::Mid));
    if (col == wcIdTeren) p.drawRect(QRect(rect.left() + std::max(0, int(scale + 0.5) - 1), rect.top(), w, rect.height()));
    if (const int sep = CMGroupSeparatorWidth(col, scale); sep > 0)
      p.drawRect(QRect(rect.right() + 1 - int(scale + 0.5) - sep + 1, rect.top(), sep, rect.height()));
    p.restore();
  }
  if (row == 0) {
    // The header's sort button; hot and pressed only under the mouse.
    const bool mine = col == FMouseInColumn && FMouseInsideBtnOrd;
    DrawSortBtn(col, GetSortBtnRect(col, rect, kSortImage, scale), mine && FMouseBtnLeftDownOrd, mine, p);
    return;
  }
  if (row < g->FixedRows()) return;
  if (col == kCadMultiColCount - 1 && !FStore->Cell(col, row).trimmed().isEmpty()) {
    // Accepted warnings: the icon in the middle of the cell.
    const int side = std::min({rect.width() - 2, rect.height() - 2, int(16 * scale + 0.5)});
    if (side > 4) {
      QRect box(0, 0, side, side);
      box.moveCenter(rect.center());
      p.fillRect(rect.adjusted(1, 1, -1, -1), selected ? g->palette().color(QPalette::Highlight)
                                                       : g->palette().color(QPalette::Base));
      PaintWarnAccepted(p, box, selected);
    }
  }
  if (col == wcHandle && !selected && !FStore->Cell(col, row).isEmpty() && NoCoords(*FStore, row)) {
    // A handle without coordinates, dimmed.
    const int m = int(2 * scale + 0.5);
    const QRect inner = rect.adjusted(m, m, -m, -m);
    p.fillRect(inner, g->palette().color(QPalette::Base));
    p.setPen(QColor(192, 192, 192));
    p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, FStore->Cell(col, row));
  }
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

void TFormGenCM::DrawSortBtn(int col, const QRect& rect, bool pressed, bool hot, QPainter& p) {
  if (col < 1 || col > kCadMultiColCount - 1 || rect.isEmpty()) return;
  TXStringGrid* g = XStringGridParc;
  const bool enabled = g->Columns(col)->Enabled();
  QStyleOptionButton opt;
  opt.rect = rect;
  opt.state = pressed ? QStyle::State_Sunken : QStyle::State_Raised;
  if (enabled) opt.state |= QStyle::State_Enabled;
  if (hot && enabled) opt.state |= QStyle::State_MouseOver;
  g->style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, g);
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) dm = gridmenu::CreateDataModulePLV();
  // The image of the column's next sort, in the active style (light or dark).
  const bool dark = gridmenu::TProcAssocVIL::StyleIsDark() && gridmenu::TProcAssocVIL::StyleIsDark()();
  const gridmenu::TImageCollection& images = dark ? dm->ImageCollect_DK : dm->ImageCollect_LT;
  const QPixmap img = images.Render(CMSortImageName(col, SortMarkCM(col)), kSortImage, kSortImage,
                                    g->devicePixelRatioF(), !enabled);
  p.drawPixmap(rect.topLeft() + QPoint(1, 3), img);
}

namespace {
// The sort button of a header cell, in the grid's coordinates.
QRect CMHeaderSortBtn(TXStringGrid* g, int col) {
  if (col < 1 || col >= kCadMultiColCount) return {};
  return GetSortBtnRect(col, g->CellRect(col, 0), kSortImage, g->logicalDpiX() / 96.0);
}
}  // namespace

void TFormGenCM::XStringGridParcMouseMove(QMouseEvent* me) {
  TXStringGrid* g = XStringGridParc;
  const QPoint pos = me->position().toPoint();
  int col = -1, row = -1;
  const bool inCell = g->MouseToCell(pos, col, row);
  const int oldCol = FMouseInColumn;
  const bool oldInside = FMouseInsideBtnOrd;
  QString hint;
  if (inCell && row == 0 && col >= 1 && col < kCadMultiColCount) {
    FMouseInColumn = col;
    FMouseInsideBtnOrd = CMHeaderSortBtn(g, col).contains(pos);
    if (FMouseInsideBtnOrd)
      hint = SortMarkCM(col) ? CMText(6905, "Sortaţi descrescător") : CMText(6904, "Sortaţi crescător");
  } else {
    FMouseInColumn = -1;
    FMouseInsideBtnOrd = false;
    if (inCell && row >= g->FixedRows() && col >= 1 && col < kCadMultiColCount) {
      if (FLastRowHint[col] == row && row != g->Row()) {
        hint = FLastStrHint[col];
      } else {
        const QFontMetrics fm(g->font());
        const int width = g->ColWidths(col) - 4;
        hint = CMCellHint(*FStore, col, row, g->Row(), [&](const QString& t) { return fm.horizontalAdvance(t) <= width; });
        FLastRowHint[col] = row;
        FLastStrHint[col] = hint;
      }
    }
  }
  if (oldCol != FMouseInColumn || oldInside != FMouseInsideBtnOrd) {
    if (oldCol >= 1) g->viewport()->update(g->CellRect(oldCol, 0));
    if (FMouseInColumn >= 1) g->viewport()->update(g->CellRect(FMouseInColumn, 0));
  }
  if (hint != FShownHint) {
    FShownHint = hint;
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(me->globalPosition().toPoint(), hint, g->viewport());
  }
}

void TFormGenCM::XStringGridParcMouseDown(QMouseEvent* me) {
  ui::HideColorHint();
  if (FOptOpen) SetOptPanelOpen(false);
  TXStringGrid* g = XStringGridParc;
  const QPoint pos = me->position().toPoint();
  int col = -1, row = -1;
  if (me->button() == Qt::LeftButton && g->MouseToCell(pos, col, row) && row == 0 && col >= 1 &&
      CMHeaderSortBtn(g, col).contains(pos)) {
    FMouseInColumn = col;
    FMouseInsideBtnOrd = true;
    FMouseBtnLeftDownOrd = true;
    g->viewport()->update(g->CellRect(col, 0));
  }
}

void TFormGenCM::XStringGridParcMouseUp(QMouseEvent* me) {
  TXStringGrid* g = XStringGridParc;
  if (FMouseBtnLeftDownOrd && FMouseInColumn >= 1) g->viewport()->update(g->CellRect(FMouseInColumn, 0));
  FMouseBtnLeftDownOrd = false;
  if (me->button() != Qt::LeftButton) return;
  // Only a release over a header's sort button sorts.
  const QPoint pos = me->position().toPoint();
  int col = -1, row = -1;
  if (g->MouseToCell(pos, col, row) && row == 0 && col >= 1 && CMHeaderSortBtn(g, col).contains(pos))
    QTimer::singleShot(0, this, [this, col] { SortByColumnCM(col); });
}

void TFormGenCM::XStringGridParcMouseLeave() {
  TXStringGrid* g = XStringGridParc;
  if (FMouseInColumn >= 1) g->viewport()->update(g->CellRect(FMouseInColumn, 0));
  FMouseInColumn = -1;
  FMouseInsideBtnOrd = false;
  FMouseBtnLeftDownOrd = false;
  RedrawRowMenuBtn(g->Row());
}

void TFormGenCM::XStringGridParcScrollHorizontal() { RedrawRowMenuBtn(XStringGridParc->Row()); }
void TFormGenCM::XStringGridParcScrollVertical() { RedrawRowMenuBtn(XStringGridParc->Row()); }

void TFormGenCM::XStringGridParcResize() {
  FMouseInsideBtnOrd = false;
  FMouseBtnLeftDownOrd = false;
  RedrawRowMenuBtn(XStringGridParc->Row());
  XStringGridParc->viewport()->update();
  AlignTopPanels();
}

void TFormGenCM::XStringGridParcSizeChanged() {
  UpdateNrTotLucr();
  if (LabelNrTotImob)
    LabelNrTotImob->setText(QStringLiteral("(%1)").arg(std::max(0, XStringGridParc->RowCount() - 1)));
}

void TFormGenCM::UpdateNrTotLucr() {
  if (FEditor) OptPanel->SetWorkNr(QString::number(FEditor->CountWorks()));
}

// ---- the row-menu button ------------------------------------------------------------

bool TFormGenCM::IsLastColVisible() const {
  const QRect cell = XStringGridParc->CellRect(kCadMultiColCount - 1, 0);
  return !cell.isEmpty() && cell.left() >= 0 && cell.right() + 1 <= XStringGridParc->viewport()->width();
}

void TFormGenCM::DrawRowMenuBtn(const QRect& rect, bool pressed, bool /*hot: the button shows its own*/) {
  if (!RowCmds->RowMenuButton()) return;
  TXStringGrid* g = XStringGridParc;
  int col = -1, row = -1;
  if (rect.isEmpty() || !g->MouseToCell(QPoint(rect.left() - 1, rect.center().y()), col, row) || row != g->Row()) {
    RowCmds->RowMenuButton()->hide();
    return;
  }
  RowCmds->RowMenuButton()->setGeometry(rect);
  RowCmds->RowMenuButton()->setDown(pressed);
  RowCmds->RowMenuButton()->show();
  RowCmds->RowMenuButton()->raise();
}

void TFormGenCM::RedrawRowMenuBtn(int row, bool pressed, bool hot) {
  if (!RowCmds->RowMenuButton()) return;
  TXStringGrid* g = XStringGridParc;
  const QRect cell = row >= g->FixedRows() && row < g->RowCount() ? g->CellRect(kCadMultiColCount - 1, row) : QRect();
  const int side = cell.height();
  // Only while the last column is in view: at the right end of its cell.
  if (cell.isEmpty() || !IsLastColVisible() || cell.width() < 2 * side) {
    FLastRectBtnMbu = QRect();
    RowCmds->RowMenuButton()->hide();
    return;
  }
  FLastRectBtnMbu = QRect(cell.right() + 1 - side, cell.top(), side, side);
  DrawRowMenuBtn(FLastRectBtnMbu, pressed, hot);
}

void TFormGenCM::InfoSuplChanged() {
  FLastRowHint[kColInfoSuplCM] = -1;
  FLastStrHint[kColInfoSuplCM].clear();
}

}  // namespace plovit::cadastre::gui
