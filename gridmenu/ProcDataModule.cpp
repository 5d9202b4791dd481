#include "ProcDataModule.h"

#include "ButtonImageMargin.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QPushButton>

#include "FrmFindReplace.h"
#include "GridCooFiles.h"
#include "FormPlace.h"
#include "GridToWD.h"
#include "GridToXL.h"
#include "VarMSO.h"
#include "ImageUtils.h"
#include "ImageLists.h"
#include "SizeControls.h"
#include "LangFile.h"
#include "XStringGrid.h"

namespace plovit::gridmenu {

void LoadGridMenuTexts() {
  frame::TLangFile& lf = frame::LangFile();
  if (!lf.Loaded()) return;
  QStringList& t = frame::GridMenuTexts();
  for (int i = 0; i < gmCount; ++i) t[i] = lf.GetLangCapt(130 + i);
}

bool& SpreadsheetExportAvailable() {
  static bool on = true;  // the workbook is written by the program itself
  return on;
}
bool& WordExportAvailable() {
  // Offered when the office suite or a desktop program for RTF documents is
  // there; looked up once.
  static bool on = [] {
    documents::CheckWordInstalled();
    return documents::ReportSettings().WordInstalled;
  }();
  return on;
}

namespace {
void CloneInto(QMenu* source, QMenu* target) {
  for (QAction* a : source->actions()) {
    if (a->isSeparator()) {
      target->addSeparator();
    } else if (QMenu* sub = a->menu()) {
      QMenu* copy = target->addMenu(a->icon(), a->text());
      copy->menuAction()->setObjectName(a->objectName());
      copy->menuAction()->setEnabled(a->isEnabled());
      copy->menuAction()->setVisible(a->isVisible());
      CloneInto(sub, copy);
    } else {
      QAction* c = target->addAction(a->icon(), a->text());
      c->setObjectName(a->objectName());
      c->setEnabled(a->isEnabled());
      c->setVisible(a->isVisible());
      c->setShortcut(a->shortcut());
      QObject::connect(c, &QAction::triggered, a, &QAction::trigger);
    }
  }
}

// Walks two menus of the same shape item by item; below a sub-menu whose item
// count differs nothing is visited.
void WalkPair(QMenu* source, QMenu* target, const std::function<void(QAction*, QAction*)>& f) {
  const auto s = source->actions(), t = target->actions();
  if (s.size() != t.size()) return;
  for (int i = 0; i < s.size(); ++i) {
    f(s[i], t[i]);
    if (s[i]->menu() && t[i]->menu()) WalkPair(s[i]->menu(), t[i]->menu(), f);
  }
}
}  // namespace

void CopyPopupMenu(QMenu* source, QMenu* target) {
  target->clear();
  CloneInto(source, target);
}

void CopyMenuEnabled(QMenu* source, QMenu* target) {
  target->setEnabled(source->isEnabled());
  WalkPair(source, target, [](QAction* s, QAction* t) { t->setEnabled(s->isEnabled()); });
}

void CopyMenuCaptions(QMenu* source, QMenu* target) {
  WalkPair(source, target, [](QAction* s, QAction* t) {
    if (!s->isSeparator()) t->setText(s->text());
  });
}

TProcDataModule::TProcDataModule(QObject* parent) : QObject(parent) {
  FMenu = new QMenu;
  static const char* names[gmCount] = {
      "Loadfromfile1", "Addfromfile1", "Savetofile1", "ExportToXL1", "ExportToWD1", "Find1",
      "FindNext1", "Replace1", "RenumPoints1", "InvColumns1", "AutoFit1", "AutoFitToContents1",
      "AutoFitToWindow1", "Resize1", "InsertRow1", "Cut1", "Copy1", "Paste1", "Delete1", "Selectall1"};
  int sep = 0;
  auto separator = [&] { FSeparators[sep] = FMenu->addSeparator(); FSeparators[sep]->setObjectName(QStringLiteral("NG%1").arg(sep + 1)); ++sep; };
  for (int i = 0; i < gmCount; ++i) {
    if (i == gmAutoFit) {
      FAutoFitMenu = FMenu->addMenu(QString());
      FItems[i] = FAutoFitMenu->menuAction();
    } else if (i == gmAutoFitToContents || i == gmAutoFitToWindow) {
      FItems[i] = FAutoFitMenu->addAction(QString());
    } else {
      FItems[i] = FMenu->addAction(QString());
    }
    FItems[i]->setObjectName(QString::fromLatin1(names[i]));
    if (i != gmAutoFit)
      connect(FItems[i], &QAction::triggered, this, [this, i] { Click(TGridMenuItem(i)); });
    if (i == gmSaveToFile || i == gmExportToWD || i == gmReplace || i == gmInvColumns ||
        i == gmResize || i == gmInsertRow || i == gmDelete)
      separator();
  }
  SetGridMenuTexts();
  SetGridMenuItems(nullptr, nullptr, nullptr, TGridMenuSettings{});
}

TProcDataModule::~TProcDataModule() { delete FMenu; }

void TProcDataModule::SetGridMenuTexts() {
  const QStringList& t = frame::GridMenuTexts();
  for (int i = 0; i < gmCount; ++i) FItems[i]->setText(t.value(i));
  if (FOwnerMenu) CopyMenuCaptions(FMenu, FOwnerMenu);
}

void TProcDataModule::SetGridMenuItems(QMenu* ownerMenu, TXStringGrid* grid,
                                       ui::TProgressBarProc* progress,
                                       const TGridMenuSettings& settings) {
  FOwnerMenu = ownerMenu;
  FXStringGrid = grid;
  FProgress = progress;
  FSettings = settings;
  auto en = [this](TGridMenuItem i, bool on) { FItems[i]->setEnabled(on); };
  if (!grid) {
    for (int i = 0; i < gmCount; ++i) en(TGridMenuItem(i), false);
  } else {
    const bool filled = !grid->IsEmpty();
    const bool editable = (grid->Options & goEditing) != 0;
    en(gmLoadFromFile, editable && FItems[gmLoadFromFile]->isVisible());
    en(gmAddFromFile, editable && FItems[gmAddFromFile]->isVisible());
    en(gmSaveToFile, filled && FItems[gmSaveToFile]->isVisible());
    en(gmExportToXL, filled && SpreadsheetExportAvailable());
    en(gmExportToWD, filled && WordExportAvailable());
    en(gmFind, filled);
    en(gmFindNext, filled);
    en(gmReplace, filled && editable);
    en(gmRenumPoints, filled && editable && grid->IsWhiteColumn(settings.idxColRenum) &&
                          settings.idxColRenum != grid->NumberingForCol());
    en(gmInvColumns, filled && grid->IsWhiteColumn(settings.invIdxCol1) &&
                         grid->IsWhiteColumn(settings.invIdxCol2) &&
                         settings.invIdxCol1 != settings.invIdxCol2 &&
                         ((editable && settings.coordType != ctXYZ) || settings.forceUseInvCol));
    en(gmAutoFit, true);
    en(gmAutoFitToContents, true);
    en(gmAutoFitToWindow, true);
    en(gmResize, editable);
    en(gmInsertRow, editable);
    en(gmCut, grid->EnabledToCut() || settings.forceUseClear);
    en(gmCopy, grid->EnabledToCopy());
    en(gmPaste, grid->EnabledToPaste());
    en(gmDelete, grid->EnabledToDelete() || settings.forceUseClear);
    en(gmSelectAll, true);
  }
  if (ownerMenu) {
    if (ownerMenu->actions().isEmpty()) CopyPopupMenu(FMenu, ownerMenu);
    CopyMenuEnabled(FMenu, ownerMenu);
  }
}

namespace {
coordtables::TCooTableOptions CooOptions(const TGridMenuSettings& s) {
  coordtables::TCooTableOptions o;
  o.StrCoordSysName = s.strCoordSysName;
  o.StrCoordType = s.strCoordType;
  o.CoordType = s.coordType;
  o.PlainUnits = s.plainUnits;
  o.UseAngInDec = s.useAngInDec;
  o.UseInvertPL = s.useInvertPL;
  o.UseInvertNE = s.useInvertNE;
  o.UseWriteH = s.useWriteH;
  o.UseWriteCod = s.useWriteCod;
  o.TestDblPts = s.testDblPts;
  o.CoordDim = s.coordDim == cd3D ? 3 : 2;
  o.ColumnsZec = s.columnsZec;
  return o;
}

}  // namespace

void TProcDataModule::Click(TGridMenuItem item) {
  TXStringGrid* g = FXStringGrid;
  if (!g) return;
  switch (item) {
    case gmLoadFromFile:
    case gmAddFromFile: {
      ui::CloseFindReplaceDialog();
      const bool add = item == gmAddFromFile;
      QString loaded;
      const bool ok = coordtables::LoadCooFileIntoGrid(QString(), !add, g, CooOptions(FSettings), add, true, &loaded);
      (add ? GridFileIsAdded : GridFileIsLoaded) = ok;
      if (ok) {
        if (!add) g->AllocFileName = loaded;
        g->DoEndUpdate();
      }
      break;
    }
    case gmSaveToFile: {
      ui::CloseFindReplaceDialog();
      QString name = g->AllocFileName;
      GridFileIsSaved = coordtables::SaveGridToCooFile(name, g, CooOptions(FSettings));
      if (GridFileIsSaved) {
        g->AllocFileName = name;
        g->DoEndUpdate();
      }
      break;
    }
    case gmExportToXL:
      ui::CloseFindReplaceDialog();
      ExportGridToXL(g, FProgress, FSettings.columnsZec);
      break;
    case gmExportToWD:
      ui::CloseFindReplaceDialog();
      if (ExportToWord) ExportToWord(*this);
      else ExportGridToWD(g, FSettings.columnsZec);
      break;
    // The shared find window and its find next, which offers to start again
    // from the first cell once nothing follows.
    case gmFind: coordtables::ShowGridFindDialog(g); break;
    case gmFindNext: coordtables::GridFindNext(g); break;
    case gmReplace: coordtables::ShowGridReplaceDialog(g); break;
    case gmRenumPoints:
      if (coordtables::AskRenumberGridRows(g, g, FSettings.idxColRenum)) g->DoEndUpdate();
      break;
    case gmInvColumns:
      if (coordtables::AskSwapGridColumns(g, FSettings.invIdxCol1, FSettings.invIdxCol2, FProgress)) g->DoEndUpdate();
      break;
    case gmAutoFitToContents: g->AutoFitToContents(1); break;
    case gmAutoFitToWindow: g->AutoFitToWindow(0, 0); break;
    case gmResize: {
      const int before = g->RowCount();
      coordtables::AskGridRowCount(g, g);
      if (g->RowCount() != before) g->DoEndUpdate();
      break;
    }
    case gmInsertRow:
      g->InsertRow(g->Row());
      g->DoEndUpdate();
      break;
    case gmCut:
      if (!g->EnabledToCut()) break;
      g->CutSelection(true, false);
      FItems[gmPaste]->setEnabled(g->EnabledToPaste());
      g->DoEndUpdate();
      break;
    case gmCopy:
      if (!g->EnabledToCopy()) break;
      g->CopySelectionToClipBoard();
      FItems[gmPaste]->setEnabled(g->EnabledToPaste());
      break;
    case gmPaste:
      if (!g->EnabledToPaste()) break;
      g->PasteAndSelect(QApplication::clipboard()->text(), true);
      g->DoEndUpdate();
      break;
    case gmDelete:
      if (!g->EnabledToDelete()) break;
      g->ClearSelection(false);
      g->DoEndUpdate();
      break;
    case gmSelectAll: g->SelectAllCells(); break;
    default: break;
  }
  if (FOwnerMenu) CopyMenuEnabled(FMenu, FOwnerMenu);
}

void TProcDataModule::SetButtonImageMargin(const std::vector<QPushButton*>& buttons, int imgLeftMargin,
                                           int imgRightMargin) {
  for (QPushButton* b : buttons) {
    // A button without a caption shows its image centred.
    if (!b || b->icon().isNull() || b->text().isEmpty()) continue;
    const int dpi = ui::FormDpi(b);
    const int left = ui::MulDivScale(imgLeftMargin, ui::DefaultDpi, dpi);
    const int right = ui::MulDivScale(imgRightMargin, ui::DefaultDpi, dpi);
    if (auto* glyph = qobject_cast<TSizeBitBtn*>(b)) glyph->Margin = left;
    // Every such button, plain, caption-fitting or glyph, paints its picture at them.
    ui::SetButtonImageMargins(b, left, right);
  }
}

bool TProcDataModule::GetBitmap32bit(const TVirtualImageList* vil, int imgIdx, QImage& bitmapOut) {
  bitmapOut = QImage();
  if (!vil || imgIdx < 0 || imgIdx >= vil->Names().size()) return false;
  ui::TImageList list;
  list.ImageSize = QSize(vil->Width(), vil->Height());
  list.Images = {QIcon(vil->Pixmap(imgIdx))};
  bitmapOut = ui::GetImageListBitmap32(&list, 0);
  return !bitmapOut.isNull();
}

}  // namespace plovit::gridmenu
