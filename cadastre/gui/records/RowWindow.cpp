#include "RowWindow.h"

#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <vector>

#include "FormPlace.h"
#include "FrmFindReplace.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "SGUndoRedo.h"
#include "WorkDocument.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace rowwin {

std::vector<TRowWindow*>& Open() {
  static std::vector<TRowWindow*> open;
  return open;
}

}  // namespace rowwin

void SetGridCellAsOneStep(TXStringGrid* grid, int col, int row, const QString& text) {
  if (!grid) return;
  TSGUndoRedoManager* u = grid->SGUndoRedo();
  const bool record = u && !u->RecordOpen();
  if (record) u->BeginRecord(false);
  grid->SetCell(col, row, text);
  if (record) u->EndRecord(false);
}

TRowWindow::TRowWindow(const QString& kind, TXStringGrid* grid, int col, int row, TRowCellWriter writer,
                       TRowDocument doc)
    : QWidget(nullptr, Qt::Window), FKind(kind), FGrid(grid), FDoc(std::move(doc)) {
  setAttribute(Qt::WA_DeleteOnClose);
  QPointer<TXStringGrid> g = grid;
  auto setCurrent = [g](int c, int r) {
    if (!g) return;
    g->SetCol(c);
    g->SetRow(r);
  };
  TRowHost host;
  if (FDoc) {
    // The work's rows, read (and without a writer written, one command on
    // the work's stack) through the document; the grid only shows them.
    host = WorkRowsHost([d = FDoc]() -> TWorkRowStore* {
      TWorkDocument* w = d();
      return w ? &w->Rows() : nullptr;
    }, setCurrent);
  } else {
    host.RowCount = [g] { return g ? g->RowCount() : 0; };
    host.Cell = [g](int c, int r) { return g && c < g->ColCount() ? g->Cells(c, r) : QString(); };
    host.SetCurrentCell = setCurrent;
  }
  if (writer)
    host.WriteCell = [this, writer](int c, int r, const QString& t) { writer(this, c, r, t); };
  else if (grid && !FDoc)
    host.WriteCell = [g](int c, int r, const QString& t) { SetGridCellAsOneStep(g, c, r, t); };
  host.Tag = [g] { return GridTag(g); };
  // Only a step this window opened is closed by it.
  if (!FDoc || writer)
    host.Group = [g, mine = std::make_shared<bool>(false)](bool open) {
      TSGUndoRedoManager* u = g ? g->SGUndoRedo() : nullptr;
      if (!u) return;
      if (open && !u->RecordOpen()) u->BeginRecord(false), *mine = true;
      if (!open && *mine) u->EndRecord(false), *mine = false;
    };
  FBinding = TRowBinding(host, col, row);
  rowwin::Open().push_back(this);
}

const TWorkRecord* TRowWindow::RowRecord() const {
  const TWorkDocument* d = Document();
  const int row = FBinding.Row();
  if (!d || row < d->Rows().FixedRows() || row >= d->Rows().RowCount()) return nullptr;
  return &d->Record(row);
}

TRowWindow::~TRowWindow() { std::erase(rowwin::Open(), this); }

int32_t TRowWindow::GridTag(const TXStringGrid* grid) {
  return grid ? grid->property("Tag").toInt() : 0;
}

TRowWindow* TRowWindow::Find(const TXStringGrid* grid, int row, const QString& kind) {
  for (TRowWindow* w : rowwin::Open())
    if (w->FGrid == grid && w->FBinding.Row() == row && w->FKind == kind) return w;
  return nullptr;
}

TRowWindow* TRowWindow::FirstVisible(const QString& kind) {
  for (TRowWindow* w : rowwin::Open())
    if (w->FKind == kind && w->isVisible()) return w;
  return nullptr;
}

TRowWindow* TRowWindow::BringForward(const TXStringGrid* grid, int row, const QString& kind) {
  TRowWindow* w = Find(grid, row, kind);
  if (!w) return nullptr;
  w->SelectTag(GridTag(grid));
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

bool TRowWindow::BringOpenToFront(const TXStringGrid* grid, const QList<QWidget*>& others) {
  QList<QWidget*> open = others;
  for (TRowWindow* w : rowwin::Open())
    if (w->Grid() == grid && !open.contains(w)) open << w;
  for (QWidget* w : open) {
    if (!w || !w->isVisible()) continue;
    if (const QScreen* s = w->screen()) {
      const QRect wa = s->availableGeometry();
      QRect g = w->frameGeometry();
      g.setSize(g.size().boundedTo(wa.size()));
      g.moveLeft(std::clamp(g.left(), wa.left(), wa.right() - g.width() + 1));
      g.moveTop(std::clamp(g.top(), wa.top(), wa.bottom() - g.height() + 1));
      w->move(g.topLeft());
    }
    w->raise();
    w->activateWindow();
    return true;
  }
  return false;
}

bool TRowWindow::PlaceCascaded() {
  TRowWindow* first = nullptr;
  for (TRowWindow* w : rowwin::Open())
    if (w != this && w->FKind == FKind && w->isVisible()) {
      first = w;
      break;
    }
  if (!first) return false;
  first->WriteSettings();
  const int step = ui::WindowCascadeStep();
  setGeometry(first->geometry().translated(step, step));
  return true;
}

bool TRowWindow::CentreOnEditor() {
  const QWidget* editor = FGrid ? FGrid->window() : nullptr;
  if (!editor || editor == this || !editor->isVisible()) return false;
  ui::CenterFormOnPoint(this, editor->frameGeometry().center());
  return true;
}

bool TRowWindow::WriteBack(const QString& text) {
  if (!FBinding.Write(text)) return false;  // 3024 shown; still modified
  SetModified(false);
  return true;
}

void TRowWindow::SetPartWriter(TRowPartWriter writer) {
  if (!writer) return;
  FBinding.SetPartWriter([this, writer = std::move(writer)](int r, const TRowPart& part) { writer(this, r, part); });
}

void TRowWindow::closeEvent(QCloseEvent* e) {
  if (InExecution || (!FActivated && !CloseUnactivated)) {
    e->ignore();
    return;
  }
  if (CloseFindOnClose) ui::CloseFindReplaceDialog();
  if (Modified()) {
    FBinding.Activate();
    raise();
    const int answer = AskQuestionVUD(3013, QString(), QString(), QString(), QString(), true);
    if (answer == mrCancel || (answer == mrYes && (!Save() || Modified()))) {
      e->ignore();
      return;
    }
  }
  WriteSettings();
  e->accept();
  // A closed window is no longer the row's window, even before it is deleted.
  std::erase(rowwin::Open(), this);
}

void TRowWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    FActivated = true;
    FBinding.Activate();
  }
}

}  // namespace plovit::cadastre::gui
