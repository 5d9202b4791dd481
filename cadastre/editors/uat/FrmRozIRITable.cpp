// The table of TFormRozIRI in use: the header's sort with its marks, the
// hover texts, a row's sector file opened in a sector editor, and the sector
// numbers typed here carried into the sector files.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QMimeData>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>

#include "FrmRozIRI.h"
#include "UATReplaceCells.h"
#include "RozIRICells.h"
#include "RozIRIRenum.h"
#include "FrmFindReplace.h"
#include "GenCMCommands.h"
#include "GenUATClip.h"
#include "GenUATRules.h"
#include "GenUATSync.h"
#include "GenUATTable.h"
#include "FctStr.h"
#include "FormPlace.h"
#include "GridSortButtons.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ModelSettings.h"
#include "MyIniFis.h"
#include "PLVDataModule.h"
#include "ProcessFlag.h"
#include "RapTP.h"
#include "SendMsg.h"
#include "UATPanelRead.h"
#include "UATWorkSteps.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

constexpr quint64 kMsgOpenCellSC = 10010;  // to a sector editor: "col;row;file"
constexpr qint64 kAnswerSectorHeld = 10014;
constexpr int kMsgNoFileSC = 2970;
constexpr int kMsgFileSCMissing = 2971;

// How each column sorts.
TColSortType UATColSortKind(int col) {
  switch (col) {
    case kUATColHandle: return cstHexaNumber;
    case kUATColSectNr: return cstTextAndNumber;
    case kUATColFile: return cstFiles;
    case 3:
    case 8:
    case 9:
    case 10:
    case kUATColMsgAccept: return cstNumber;
    case 5:
    case 6:
    case 7:
    case kUATColObs: return cstText;
    default: return cstNone;
  }
}

}  // namespace

// The sort buttons of the header: a release over a column's button sorts
// the table by it; a click elsewhere on the header only selects the column.
void TFormRozIRI::BuildSortButtonsUAT() {
  constexpr int kSortImage = 16;
  FSortButtons = new TGridSortButtons(XStringGridParc, kSortImage, TGridSortButtons::vpBottom);
  FSortButtons->HasButton = [](int col) { return col >= 1 && col < kUATSectorColCount; };
  // At the cell's lower right; clear of the group lines right of columns 4, 10 and 12.
  FSortButtons->RectOf = [this](int col, const QRect& cell) {
    QRect r = TGridSortButtons::ButtonRectIn(cell, kSortImage, TGridSortButtons::vpBottom);
    if (col == kUATColFile || col == 10 || col == kUATColMsgAccept) r.translate(-(ui::ScaleToFormDpi(this, 2) - 1), 0);
    return r;
  };
  FSortButtons->Image = [this](int col, bool disabled) {
    const bool down = SortMark(col);
    const bool text = UATColSortKind(col) == cstText || UATColSortKind(col) == cstFiles;
    const QString name = text ? (down ? QStringLiteral("ItemSortZA") : QStringLiteral("ItemSortAZ"))
                              : (down ? QStringLiteral("ItemSort90") : QStringLiteral("ItemSort09"));
    return gridmenu::ProgramImage(name, kSortImage, disabled, XStringGridParc->devicePixelRatioF());
  };
  FSortButtons->OnPress = [this](int col) {
    ui::HideColorHint();
    SetOptPanelOpen(false);
    QTimer::singleShot(0, this, [this, col] { SortByColumnUAT(col); });
  };
}

bool TFormRozIRI::SortMark(int col) const {
  const TCellObject o = XStringGridParc->Objects(col, 0);
  return o.kind == TCellObject::Integer && o.value != 0;
}

// The order the grid's sort of the column's kind gives, worked out on a copy
// of the column, then applied to the rows as one step of the history (inside
// the caller's step when one is open); the column's mark set to the direction.
bool TFormRozIRI::SortRowsUAT(int col, bool ascending) {
  TXStringGrid scratch;
  scratch.SetColCount(3);
  scratch.SetFixedCols(1);
  scratch.SetFixedRows(1);
  const int first = FStore->FixedRows(), n = FStore->RowCount() - first;
  scratch.SetRowCount(n + 1);
  for (int i = 0; i < n; ++i) {
    scratch.SetCells(1, i + 1, FStore->Cell(col, first + i));
    scratch.SetCells(2, i + 1, QString::number(i));
  }
  scratch.SortTable(1, -1, UATColSortKind(col), cstNone, ascending, false);
  std::vector<int> order;
  bool moves = false;
  for (int i = 0; i < n; ++i) {
    order.push_back(scratch.Cells(2, i + 1).toInt());
    moves = moves || order.back() != i;
  }
  if (moves) ApplyRowOrder(*FStore, std::move(order));
  TXStringGrid* g = XStringGridParc;
  for (int c = 1; c < kUATSectorColCount; ++c)
    if (c != col) g->SetObjects(c, 0, TCellObject::Int(0));
  g->SetObjects(col, 0, TCellObject::Int(ascending ? 1 : 0));
  g->viewport()->update();
  FHintCache->Reset();
  return moves;
}

void TFormRozIRI::SortByColumnUAT(int col) {
  TXStringGrid* g = XStringGridParc;
  if (IsBusy() || col < 1 || col >= kUATSectorColCount || !g->Columns(col)->Enabled() || g->ColIsEmpty(col)) return;
  const bool ascending = !SortMark(col);
  const QString name = UATColumnName(col);
  bool asked = false;
  if (ShowMsgSort) {
    g->SelectCol(col);
    asked = true;
    const int nr = ascending ? 532 : 533;
    const QString q = !frame::LangFile().FileName().isEmpty()
                          ? frame::LangFile().GetTxtMsgConfirm(nr, name)
                          : (ascending ? UATText(7793, "Sortaţi tabelul crescător după coloana „...”?")
                                       : UATText(7794, "Sortaţi tabelul descrescător după coloana „...”?"))
                                .replace(QStringLiteral("..."), name);
    if (!AskSilenceable(ShowMsgSort, q, "ShowMsgSort")) return;
  }
  WithWaitCursor([&] { return SortRowsUAT(col, ascending); });
  // The messages point to rows that moved.
  if (FFormCheck) FFormCheck->ClearAllMsg();
  if (!asked)
    ui::ShowColorHint(g,
                      MsgBlock1((ascending ? UATText(7795, "Tabelul a fost sortat crescător după coloana „...”")
                                           : UATText(7796, "Tabelul a fost sortat descrescător după coloana „...”"))
                                    .replace(QStringLiteral("..."), name),
                                QString(), QString()),
                      0, true, false, 0);
}

void TFormRozIRI::OpenRowSectorFile(int row) {
  if (row < FStore->FixedRows() || row >= FStore->RowCount()) return;
  const QString stored = FStore->Cell(kUATColFile, row).trimmed();
  const QString file = FEditor->GetFileSC(row);
  if (stored.isEmpty() || file.isEmpty() || !QFileInfo(file).isFile()) {
    XStringGridParc->SetCol(kUATColFile);
    XStringGridParc->SetRow(row);
    if (stored.isEmpty()) ShowMsgVUD(kMsgNoFileSC);
    else ShowMsgVUD(kMsgFileSCMissing, stored);
    return;
  }
  const QString full = QFileInfo(file).absoluteFilePath();
  // A sector editor that holds the file comes forward; none: a new one.
  if (AskWindowsOfClass(BusHandle(), QStringLiteral("TFormRidAV"), QStringLiteral("0;0;") + full, kMsgOpenCellSC,
                        kAnswerSectorHeld, true))
    return;
  const QStringList args{QStringLiteral("/SC"), full, QStringLiteral("0"), QStringLiteral("0"),
                         QString::number(BusHandle())};
  if (!StartProgram || !StartProgram(args)) {
    std::fprintf(stderr, "A sector editor for \"%s\" could not be started.\n", qPrintable(full));
    MsgSink().ShowErrMsg(UATText(7797, "Editorul sectorului cadastral nu a putut fi pornit."), true, false, true);
  }
}

void TFormRozIRI::SectNrChanged() {
  FSectNrPending = false;
  const std::pair<int, QString> typed = std::exchange(FTypedSectNr, {-1, QString()});
  // The cells (a typed number among them) and the files change as one step
  // of the work's history, so that an Undo leaves the table and the files
  // agreeing.
  TWorkUndoStack* undo = FStore->UndoStack();
  if (undo) undo->BeginMacro();
  if (typed.first >= FStore->FixedRows() && typed.first < FStore->RowCount())
    FStore->SetCellRecorded(kUATColSectNr, typed.first, typed.second);
  const bool files = FSectorFiles && !FSnapSectNr.isEmpty();
  TUATRewrite r;
  if (files) {
    std::unique_ptr<TWorkCommand> cells = UATSectNrCellsCommand(*FStore, FSnapSectNr);
    if (undo && cells) undo->Push(std::move(cells));
    r = FSectorFiles->ChangeSectNrInFiles(FSnapSectNr);
  }
  if (undo) undo->EndMacro();
  FSnapSectNr.clear();
  // The files rewritten are a command of the step.
  if (files) TellRewrite(r, ShowMsgAtentChgSectNr, kWarnUATChgSectNr, "ShowMsgAtentChgSectNrUAT");
}

bool TFormRozIRI::TellRewrite(const TUATRewrite& r, bool& showNotice, int warning, const char* key) {
  if (!r.Held.isEmpty() || !r.Failed.isEmpty())
    MsgSink().ShowErrMsg(UATText(7791, "Fişierele următoare sunt deschise în alt editor şi nu au fost modificate:") +
                             QStringLiteral("\n") + (r.Held + r.Failed).join(QStringLiteral("\n")),
                         true, false, true);
  if (r.Written == 0) return false;
  if (showNotice) AskSilenceable(showNotice, GetWarningVUD(warning), key);
  return true;
}

bool TFormRozIRI::AskSilenceable(bool& show, const QString& text, const char* key) {
  bool silence = false;
  const bool yes = MsgSink().ShowMsgCont(false, false, text, false, silence) == mrYes;
  if (yes && silence) {
    show = false;
    if (!FFiles.optFile.isEmpty()) IniWriteValue(FFiles.optFile, QStringLiteral("ShowMsg"), QLatin1String(key), false);
  }
  return yes;
}

void TFormRozIRI::CopyCells(bool cut) {
  // A text being typed keeps the keys; an editor only shown is closed first.
  if (IsBusy() || !LeaveCellForHistoryUAT()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left < 1 || sel.Top < FStore->FixedRows()) return;
  const TUATClipBlock b = CopyUATBlock(*FStore, sel.Left, sel.Top, sel.Right, sel.Bottom);
  auto* md = new QMimeData;
  md->setText(b.Text);
  md->setData(GetClipFormatOfType(cmtUAT), b.Payload);
  QApplication::clipboard()->setMimeData(md);
  if (cut) DeleteCells();
}

void TFormRozIRI::DeleteCells() {
  // A text being typed keeps the keys; an editor only shown is closed first.
  if (IsBusy() || !LeaveCellForHistoryUAT()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left < 1 || sel.Top < FStore->FixedRows()) return;
  FSnapSectNr = FSectorFiles->SaveColSectNr();
  TWorkUndoStack* undo = FStore->UndoStack();
  if (undo) undo->BeginMacro();
  UATClearCells(*FStore, sel.Left, sel.Top, sel.Right, sel.Bottom);
  FHintCache->Reset();
  SectNrChanged();  // inside the same step
  if (undo) undo->EndMacro();
  // The geometry checked before is not the table's any more.
  SetHasValidGeom(false);
}

void TFormRozIRI::PasteCells() {
  // A text being typed keeps the keys; an editor only shown is closed first.
  if (IsBusy() || !LeaveCellForHistoryUAT()) return;
  const QMimeData* md = QApplication::clipboard()->mimeData();
  if (!md || !md->hasText()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left < 1 || sel.Top < FStore->FixedRows()) return;
  const TClipMemType kind = GetClipMemType();
  const QByteArray payload = kind == cmtNone ? QByteArray() : md->data(GetClipFormatOfType(kind));
  FSnapSectNr = FSectorFiles->SaveColSectNr();
  QString why;
  // The paste and the sector numbers it carries into the files: one step.
  TWorkUndoStack* undo = FStore->UndoStack();
  if (undo) undo->BeginMacro();
  if (!PasteUATBlock(*FStore, sel.Left, sel.Top, md->text(), kind, payload, &why)) {
    if (undo) undo->EndMacro();
    // A stranger's bytes are never taken for outlines: nothing pasted.
    FSnapSectNr.clear();
    std::fprintf(stderr, "The clipboard's block was not pasted: %s\n", qPrintable(why));
    ShowMsgVUD(4, GetClipFormatOfType(kind), why);
    return;
  }
  FHintCache->Reset();
  FEditor->FilterMsgAcceptRows(sel.Top, FStore->RowCount() - 1);
  SectNrChanged();
  if (undo) undo->EndMacro();
  SetHasValidGeom(false);
}

void TFormRozIRI::SelSectNrChanged(const QString& text) {
  if (FStopFindSectNr || text.isEmpty()) return;
  for (int r = FStore->FixedRows(); r < FStore->RowCount(); ++r)
    if (FStore->Cell(kUATColSectNr, r) == text) {
      FStopFindSectNr = true;
      XStringGridParc->SetCol(kUATColSectNr);
      XStringGridParc->SetRow(r);
      XStringGridParc->SetSelection(TGridRect{kUATColSectNr, r, kUATColSectNr, r});
      FStopFindSectNr = false;
      return;
    }
}

void TFormRozIRI::UpdateTotals() {
  if (!LabelNrTotImob || !FStore) return;
  const TUATTotals t = UATTotals(*FStore);
  LabelNrTotImob->setText(UATPropsLabel(t));
  // The area with two decimals more than the area columns.
  if (!EditRealStot) return;
  EditRealStot->setText(QString::number(t.Area, 'f', std::max(0, int(NrZecSup)) + 2));
  // Its hover text: the total in the display unit.
  EditRealStot->setToolTip(SupToStrUnit(t.Area));
}

QString TFormRozIRI::TotalsText() const { return LabelNrTotImob ? LabelNrTotImob->text() : QString(); }

void TFormRozIRI::ShowSectNrOfRow(int row) {
  if (!EditSelSectNr || EditSelSectNr->hasFocus() || row < FStore->FixedRows() || row >= FStore->RowCount()) return;
  FStopFindSectNr = true;
  EditSelSectNr->setText(FStore->Cell(kUATColSectNr, row));
  FStopFindSectNr = false;
}

void TFormRozIRI::DataLucrChanged(const QString& before) {
  const QString now = ControlValueText(DateTimePickerDataLucr);
  // The date is the panel's step (the visit's), the files rewritten a
  // command of it: they mark the work.
  if (now == before) return;
  if (UATNoRowHasFile(*FStore) || IsBusy() || AskQuestionVUD(348) != mrYes) return;
  const TUATRewrite r = WithWaitCursor([&] { return FSectorFiles->ChangeDataLucrInFiles(now); });
  TellRewrite(r, ShowMsgAtentChgDataLucr, kWarnUATChgDataLucr, "ShowMsgAtentChgDataLucrUAT");
}

void TFormRozIRI::ShowFindReplace(bool forReplace) {
  if (IsBusy()) return;
  SetOptPanelOpen(false, false);
  // A cell still being typed is taken: the search and the replacing read the cells.
  XStringGridParc->ForceToStopCellEditing();
  TXStringGrid* g = XStringGridParc;
  // The find window searches all too; the replace window replaces all.
  ui::ShowFindReplaceDialog(
      g, !forReplace, !forReplace, true, QString(),
      [g](const QString& t, bool findNext, bool selectText, bool fromFirst, bool onlyAscii, bool caseSensitive,
          bool inSelection, bool& hasInside, bool& found) {
        found = g->FindText(t, hasInside, onlyAscii, caseSensitive, findNext, selectText, fromFirst, inSelection);
      },
      [this](const QString& t, bool onlyAscii, bool caseSensitive, bool inSelection, bool& found) {
        found = FRenum->FindAllInGrid(t, onlyAscii, caseSensitive, inSelection);
      },
      [this](const QString& t, const QString& repl, bool caseSensitive, bool) {
        ReplaceCells(t, repl, caseSensitive, false, false);
      },
      [this](const QString& t, const QString& repl, bool caseSensitive, bool inSelection) {
        ReplaceCells(t, repl, caseSensitive, true, inSelection);
      },
      [g] { return g->HasCellsSelected(); });
}

int TFormRozIRI::ReplaceCells(const QString& find, const QString& repl, bool caseSensitive, bool all,
                              bool inSelection) {
  if (IsBusy() || find.isEmpty()) return 0;
  TXStringGrid* g = XStringGridParc;
  TGridRect area{g->Col(), g->Row(), g->Col(), g->Row()};
  if (all) area = inSelection ? g->SelRect() : TGridRect{1, FStore->FixedRows(), kUATSectorColCount - 1, FStore->RowCount() - 1};
  FSnapSectNr = FSectorFiles->SaveColSectNr();
  TWorkUndoStack* undo = FStore->UndoStack();
  if (undo) undo->BeginMacro();
  const int n = UATReplaceCells(*FStore, {area.Left, area.Top, area.Right, area.Bottom}, find, repl, caseSensitive);
  if (n > 0) {
    FHintCache->Reset();
    UpdateTotals();
  }
  SectNrChanged();
  if (undo) undo->EndMacro();
  return n;
}

QString TFormRozIRI::CellHint(int col, int row) {
  TXStringGrid* g = XStringGridParc;
  if (col < 1 || col >= kUATSectorColCount || row < 0 || row >= g->RowCount()) return {};
  if (row == 0)
    return SortMark(col) ? UATText(7798, "Sortaţi descrescător") : UATText(7799, "Sortaţi crescător");
  const QFontMetrics fm(g->font());
  return FHintCache->Text(*FStore, col, row, [&](int c, const QString& t) {
    return fm.horizontalAdvance(t) + 4 <= g->ColWidths(c);
  });
}

bool TFormRozIRI::GridViewportEvent(QEvent* e) {
  TXStringGrid* g = XStringGridParc;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      ui::HideColorHint();
      SetOptPanelOpen(false);
      return false;
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      int col = -1, row = -1;
      const QPoint at = me->position().toPoint();
      const int builds = FHintCache->Builds();
      QString hint = g->MouseToCell(at, col, row) ? CellHint(col, row) : QString();
      // The header's hover text belongs to its sort button.
      if (row == 0 && !(FSortButtons && FSortButtons->ButtonRect(col).contains(at))) hint.clear();
      // A text built anew (the mouse in another row) comes up again at the
      // mouse, even when it reads as the one shown before.
      if (FHintCache->Builds() != builds) {
        if (!FShownHint.isEmpty()) QToolTip::hideText();
        FShownHint.clear();
      }
      if (hint != FShownHint) {
        FShownHint = hint;
        if (hint.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(me->globalPosition().toPoint(), hint, g->viewport());
      }
      return false;
    }
    case QEvent::Leave:
      FShownHint.clear();
      QToolTip::hideText();
      return false;
    case QEvent::MouseButtonDblClick: {
      // On the current cell of an open column: the cell editor's button.
      auto* me = static_cast<QMouseEvent*>(e);
      int col = -1, row = -1;
      if (!g->MouseToCell(me->position().toPoint(), col, row) || row < g->FixedRows() || col != g->Col() ||
          row != g->Row() || g->Columns(col)->LockedForChanges())
        return false;
      if (col == kUATColFile) QTimer::singleShot(0, this, [this] { FCells->FileSCButtonClick(); });
      else if (col == kUATColMsgAccept) QTimer::singleShot(0, this, [this] { FCells->MsgAcceptButtonClick(); });
      else if (col == kUATColHandle) QTimer::singleShot(0, this, [this] { FCells->IdEntElipsisClick(); });
      else return false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace plovit::cadastre::gui
