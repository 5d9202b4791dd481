// The sector table's own drawing: the lines between the column groups, the
// sort buttons of the header (hot under the mouse, pressed while held), the
// row menu button beside the current row, the accepted-warnings icon of
// column 17 and the grey handle of a row without an outline; and the scanned
// title of a row shown when a cell of column 9 is selected while the title
// button is down.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include "ShellOpen.h"
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "CellEditor.h"
#include "FileDocCad.h"
#include "WorkPathsVUD.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "SCWinOptions.h"
#include "SCWinRowMenu.h"
#include "GenSCRows.h"
#include "GenSCRules.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "PLVDataModule.h"
#include "VclStyles.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// The side of the sort images at the form's resolution.
int SortImageSideSC(const QWidget* form) { return ui::ScaleToFormDpi(form, 16); }

// The columns whose right edge carries a group line.
bool GroupEndColSC(int col) { return col == 10 || col == 14 || col == kSCColMsgAccept; }

// The text columns sort with the letter images, the others with digits.
bool TextSortColSC(int col) { return col == 5 || (col >= 10 && col <= 14) || col == 16; }

const gridmenu::TImageCollection& LookImagesSC() {
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) dm = gridmenu::CreateDataModulePLV();
  const bool dark = gridmenu::TProcAssocVIL::StyleIsDark() && gridmenu::TProcAssocVIL::StyleIsDark()();
  return dark ? dm->ImageCollect_DK : dm->ImageCollect_LT;
}

}  // namespace

// The window's own font is set before its controls are made (FormCreate);
// here: the table in the table font with its header at the database-grid
// size, the search box and the count in the grid font, the captions of the
// options panel and its holes box in the options font (the note under them
// keeps the window font), the elapsed time two points under it, and the
// button of the identifier cells in the table font's name.
void TFormRidAV::ApplyFontSettingsSC() {
  const frame::TIniFonts& fonts = frame::IniFonts();
  XStringGridParc->SetFontInGrid(fonts.tabFontName, fonts.tabFontSize, fonts.dbgFontSize, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{EditSelIdTeren, LabelNrTotImob}) {
    QFont f = w->font();
    fonts.SetFontToGrid(f);
    w->setFont(f);
  }
  QFont opt = font();
  fonts.SetFontToOpt(opt);
  for (QLabel* l : FOptions->PanelArea()->findChildren<QLabel*>())
    if (l->objectName() != QLatin1String("LabelNota")) l->setFont(opt);
  FOptions->AcceptGoluriBox()->setFont(opt);
  if (auto* elapsed = findChild<QLabel*>(QStringLiteral("LabelTimeElapsed"))) {
    QFont f = opt;
    f.setPointSize(std::max(1, fonts.optFontSize - 2));
    elapsed->setFont(f);
  }
  if (auto* e = dynamic_cast<TEditCellEditor*>(XStringGridParc->Columns(wcHandle)->Editor())) {
    QFont f = e->ElipsisFont();
    f.setFamily(fonts.tabFontName);
    e->SetElipsisFont(f);
  }
}

void TFormRidAV::BuildLookSC() {
  TXStringGrid* g = XStringGridParc;
  // Column 17 shows its icon, never its numbers.
  g->Columns(kSCColMsgAccept)->DrawTextCol = false;
  // The header texts keep clear of the sort buttons.
  g->HeaderCovered = [this](int col, const QRect&) { return SortButtonRectSC(col); };
  auto drawn = g->OnDrawCell;
  g->OnDrawCell = [this, drawn](TXStringGrid* grid, int col, int row, const QRect& rect, QPainter& p) {
    if (drawn) drawn(grid, col, row, rect, p);
    DrawCellSC(col, row, rect, p);
  };
  // The title shown after the other reactions to a selected cell.
  auto selected = g->OnCellSelected;
  g->OnCellSelected = [this, selected](TXStringGrid* grid, int col, int row) {
    if (selected) selected(grid, col, row);
    ShowTitleSC(col, row, false);
    RepaintRowMenuButtonSC();
  };
}

QRect TFormRidAV::SortButtonRectSC(int col) const {
  if (col < 1 || col >= kSectorColCount) return {};
  const QRect cell = XStringGridParc->CellRect(col, 0);
  if (cell.isEmpty()) return {};
  const int img = SortImageSideSC(this), h = img + 6;
  const int top = cell.bottom() + 1 - h;
  if (cell.width() > img + 5) {
    const int inset = 4 + (GroupEndColSC(col) ? ui::ScaleToFormDpi(this, 2) - 1 : 0);
    return QRect(cell.right() + 1 - inset - (img + 4), top, img + 4, h);
  }
  return QRect(cell.left(), top, cell.width(), h);
}

QRect TFormRidAV::RowMenuButtonRectSC() const {
  TXStringGrid* g = XStringGridParc;
  const int row = g->Row();
  if (row < g->FixedRows() || row >= g->RowCount()) return {};
  const QRect last = g->CellRect(kSectorColCount - 1, row);
  if (last.isEmpty()) return {};
  const int side = SortImageSideSC(this) + 1;
  const QRect b(last.right() + 2, last.top() + std::max(0, (last.height() - side) / 2), side, side);
  // Only while the last column is wholly in view.
  if (b.right() >= g->viewport()->width()) return {};
  return b;
}

void TFormRidAV::DrawCellSC(int col, int row, const QRect& rect, QPainter& p) {
  TXStringGrid* g = XStringGridParc;
  const bool dataRow = row >= g->FixedRows();
  const bool selected = dataRow && g->CellIsSelected(col, row);
  // The lines between the column groups: before column 2, after 10, 14, 17.
  if (!selected && (col == wcIdTeren || GroupEndColSC(col))) {
    const int w = std::max(1, ui::ScaleToFormDpi(this, 2) - 1);
    const int one = ui::ScaleToFormDpi(this, 1);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g->GridLineColor);
    if (col == wcIdTeren) p.drawRect(QRect(rect.left() + one - 1, rect.top(), w, rect.height()));
    if (GroupEndColSC(col)) p.drawRect(QRect(rect.right() + 1 - one - (w - 1), rect.top(), w, rect.height()));
    p.restore();
  }
  if (row == 0) {
    const QRect b = SortButtonRectSC(col);
    if (b.isEmpty()) return;
    const bool enabled = g->Columns(col)->Enabled();
    const bool here = FMouseInColumnSC == col && FMouseInsideBtnOrd;
    ui::DrawStyledButtonFace(&p, b, here && FMouseBtnLeftDownOrd, here, enabled);
    const int img = SortImageSideSC(this);
    const bool down = SortMarkSC(col);
    const QString name = TextSortColSC(col) ? (down ? QStringLiteral("ItemSortZA") : QStringLiteral("ItemSortAZ"))
                                            : (down ? QStringLiteral("ItemSort90") : QStringLiteral("ItemSort09"));
    const QPixmap pm = LookImagesSC().Render(name, img, img, g->devicePixelRatioF(), !enabled);
    p.drawPixmap(b.left() + (b.width() - img) / 2, b.top() + (b.height() - img) / 2, pm);
    return;
  }
  if (!dataRow) return;
  if (col == kSCColMsgAccept) {
    if (!FStore->Cell(col, row).trimmed().isEmpty()) {
      const int side = std::min({rect.width() - 2, rect.height() - 2, SortImageSideSC(this)});
      if (side > 4) {
        const QPixmap pm = LookImagesSC().Render(selected ? QStringLiteral("WarnAcceptedSel") : QStringLiteral("WarnAccepted"),
                                                 side, side, g->devicePixelRatioF());
        p.drawPixmap(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, pm);
      }
    }
    // The row menu button, beside the last column of the current row.
    if (row == g->Row()) {
      const QRect b = RowMenuButtonRectSC();
      FLastRectBtnMnu = b;
      if (!b.isEmpty()) {
        p.save();
        p.setClipRect(g->viewport()->rect());
        p.fillRect(b.adjusted(-1, -1, 1, 1), g->palette().color(QPalette::Window));
        ui::DrawStyledButtonFace(&p, b, FMouseInsideBtnMnu && FMouseBtnLeftDownMnu, FMouseInsideBtnMnu, true);
        QStyleOption arrow;
        arrow.rect = b.adjusted(3, 3, -3, -3);
        arrow.palette = g->palette();
        arrow.state = QStyle::State_Enabled;
        g->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, g);
        p.restore();
      }
    }
    return;
  }
  if (col == wcHandle && !selected && !FStore->Cell(col, row).isEmpty() && !RowHasParcela(*FStore, row)) {
    // A handle without an outline, in grey.
    const int m = ui::ScaleToFormDpi(this, 2);
    const QRect inner = rect.adjusted(m, m, -m, -m);
    p.fillRect(inner, g->Columns(col)->Color);
    p.setPen(ui::StyleServicesEnabled() ? ui::GetStyleDimTextColor() : QColor(192, 192, 192));
    p.setFont(g->Columns(col)->Font);
    p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, FStore->Cell(col, row));
  }
}

void TFormRidAV::RepaintRowMenuButtonSC() {
  QWidget* vp = XStringGridParc->viewport();
  if (!FLastRectBtnMnu.isEmpty()) vp->update(FLastRectBtnMnu.adjusted(-2, -2, 2, 2));
  const QRect now = RowMenuButtonRectSC();
  if (!now.isEmpty()) vp->update(now.adjusted(-2, -2, 2, 2));
  if (now.isEmpty()) FLastRectBtnMnu = QRect();
}

bool TFormRidAV::LookMouseEventSC(QEvent* e) {
  TXStringGrid* g = XStringGridParc;
  QWidget* vp = g->viewport();
  const auto headerUpdate = [&](int col) {
    if (col >= 1 && col < kSectorColCount) vp->update(g->CellRect(col, 0));
  };
  switch (e->type()) {
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
      const bool inMnu = !FLastRectBtnMnu.isEmpty() && FLastRectBtnMnu.contains(at);
      if (inMnu != FMouseInsideBtnMnu) {
        FMouseInsideBtnMnu = inMnu;
        RepaintRowMenuButtonSC();
      }
      int col = -1, row = -1;
      const bool onCell = g->MouseToCell(at, col, row);
      const bool inOrd = onCell && row == 0 && SortButtonRectSC(col).contains(at);
      if (inOrd) {
        if (!FMouseInsideBtnOrd || FMouseInColumnSC != col) {
          headerUpdate(FMouseInColumnSC);
          FMouseInColumnSC = col;
          FMouseInsideBtnOrd = true;
          vp->setCursor(Qt::ArrowCursor);
          headerUpdate(col);
        }
      } else if (FMouseInsideBtnOrd) {
        FMouseInsideBtnOrd = false;
        headerUpdate(FMouseInColumnSC);
        FMouseInColumnSC = -1;
      }
      return false;
    }
    case QEvent::Leave:
      if (FMouseInsideBtnOrd) headerUpdate(FMouseInColumnSC);
      FMouseInsideBtnOrd = FMouseBtnLeftDownOrd = false;
      FMouseInColumnSC = -1;
      if (FMouseInsideBtnMnu || FMouseBtnLeftDownMnu) {
        FMouseInsideBtnMnu = FMouseBtnLeftDownMnu = false;
        RepaintRowMenuButtonSC();
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      ui::HideColorHint();
      if (FOptions->OptPanelOpen()) FOptions->SetOptPanelOpen(false, false);
      if (me->button() != Qt::LeftButton) return false;
      const QPoint at = me->position().toPoint();
      if (!FLastRectBtnMnu.isEmpty() && FLastRectBtnMnu.contains(at)) {
        FMouseInsideBtnMnu = FMouseBtnLeftDownMnu = true;
        RepaintRowMenuButtonSC();
        return true;
      }
      int col = -1, row = -1;
      if (g->MouseToCell(at, col, row) && row == 0 && SortButtonRectSC(col).contains(at)) {
        FMouseInColumnSC = col;
        FMouseInsideBtnOrd = FMouseBtnLeftDownOrd = true;
        headerUpdate(col);
        return true;  // a press on the button is no click on the header
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::LeftButton) return false;
      const QPoint at = me->position().toPoint();
      if (FMouseBtnLeftDownMnu) {
        FMouseBtnLeftDownMnu = false;
        RepaintRowMenuButtonSC();
        const QRect b = FLastRectBtnMnu;
        if (!b.isEmpty() && b.contains(at))
          QTimer::singleShot(0, this,
                             [this, b] { FRowMenu->ShowPopupPrevDoc(XStringGridParc->viewport()->mapToGlobal(b.bottomRight())); });
        return true;
      }
      if (FMouseBtnLeftDownOrd) {
        FMouseBtnLeftDownOrd = false;
        const int col = FMouseInColumnSC;
        headerUpdate(col);
        if (SortButtonRectSC(col).contains(at)) QTimer::singleShot(0, this, [this, col] { SortByColumnSC(col); });
        return true;
      }
      return false;
    }
    case QEvent::Wheel:
      // Rows the wheel passes show no title; the guard lasts this event.
      if (g->Col() == wcNrTitlu) {
        FStopSelectTP = true;
        QTimer::singleShot(0, this, [this] { FStopSelectTP = false; });
      }
      return false;
    default:
      return false;
  }
}


bool TFormRidAV::DescLocked() const { return FRows->DescLocked(); }

void TFormRidAV::MoveRowKeepingTitle(int row) {
  FStopSelectTP = true;
  XStringGridParc->SetRow(row);
  FStopSelectTP = false;
}

bool TFormRidAV::ShowTitleSC(int col, int row, bool fromEditor) {
  const bool stop = FStopSelectTP;
  FStopSelectTP = false;
  if (!ToolButtonViewTP || !ToolButtonViewTP->isChecked() || col != wcNrTitlu || stop) {
    XStringGridParc->StopSelectAux = false;
    return false;
  }
  if (!FEditor->IsDataRow(row)) return false;
  const QString nr = FStore->Cell(wcNrTitlu, row);
  const bool inside = FEditor->Document().WorkFile().OptSectCad().UseAcroPdf;
  if (nr.trimmed().isEmpty()) {
    FLastSelNrTP.clear();
    if (FFormViewPdf) {
      FFormViewPdf->ReleasePdfHint();
      FFormViewPdf->ClearViewer();
    }
    return false;
  }
  // Shown already: the docked viewer holds it, or the desktop's viewer was
  // given it for this number.
  if (nr == FLastSelNrTP && (!inside || (FFormViewPdf && !FFormViewPdf->LastFileName().isEmpty()))) {
    if (inside && FFormViewPdf && !FFormViewPdf->isVisible()) FFormViewPdf->show();
    return true;
  }
  QString file, error;
  FindTitleScanFile(*FStore, row, BaseDirAttach1, BaseDirAttach2, file, error);
  bool shown = false;
  if (inside) {
    if (!FFormViewPdf) OpenViewPdf();
    if (!FFormViewPdf->isVisible()) FFormViewPdf->show();
    FFormViewPdf->OpenPdfFile(file, error);
    shown = !file.isEmpty();
    if (!fromEditor) {
      // The table takes the focus back, on the cell it had.
      const int c = XStringGridParc->Col(), r = XStringGridParc->Row();
      XStringGridParc->setFocus();
      if (XStringGridParc->Col() != c || XStringGridParc->Row() != r) {
        FStopSelectTP = true;
        XStringGridParc->SetCol(c);
        XStringGridParc->SetRow(r);
        FStopSelectTP = false;
      }
    }
  } else if (file.isEmpty()) {
    if (!error.isEmpty())
      ui::ShowColorHint(XStringGridParc, QStringLiteral("\r\n") + SCText(8257, "Eroare:") + u' ' + error + QStringLiteral("\r\n"),
                        0, true, false, 0);
  } else {
    shown = ShellOpenSC ? ShellOpenSC(file) : plovit::OpenLocalPath(file);
  }
  FLastSelNrTP = nr;
  return shown;
}

}  // namespace plovit::cadastre::gui
