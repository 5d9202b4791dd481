#include "FormTabDet.h"

#include "GridEditMenu.h"

#include "CalcRadTexts.h"
#include "CellEditor.h"
#include "CellFormat.h"
#include "CommandTable.h"
#include "FctStr.h"
#include "FormPlace.h"
#include "GridCooFiles.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "TablePlacement.h"
#include "VclStyles.h"
#include "WindowBus.h"
#include "XStringGrid.h"
#include "FrmFindReplace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QStyle>

#include <algorithm>
#include <cstring>
#include <cstdio>

namespace plovit::survey::gui {

namespace {

// The window's lines of the language file.
enum : int {
  lnTdCaption = 862, lnTdColParcel, lnTdColOwner, lnTdColArea, lnTdTotals, lnTdRowAdd, lnTdRowDel, lnTdRowUp, lnTdRowDown, lnTdClear,
  lnTdReverse, lnTdRevSel,
};
// Lines of this window in the block 5900-5909.
enum : int { lnTdFiltTable = 5900, lnTdFiltCsv, lnTdFiltAll, lnTdSaveFailed };
constexpr int kMsgClear = 504, kMsgAreaPassed = 517, kMsgOpeningPassed = 518;
constexpr int kClearedRows = 17;
const char kTdSection[] = "FormTabDet setting";

// The lines of the whole language file (the window's block too) through the survey side's reader.
QString TdCapt(int line, const char* builtin) { return RadCapt(line, builtin); }
QString TdHint(int line, const char* builtin) { return RadHint(line, builtin); }

QString WithUnit(const QString& title, const QString& unit) {
  return unit.isEmpty() ? title : title + QStringLiteral(" [") + unit + QLatin1Char(']');
}

void SetBoxColour(QLineEdit* e, bool red) {
  QPalette p = e->palette();
  p.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::darkGray));
  e->setPalette(p);
}

}  // namespace

TFormTabDet::TFormTabDet(const TTabDetSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormTabDet"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  if (FSetup.Opt.CsvSep.isNull()) FSetup.Opt.CsvSep = QLatin1Char(';');
  if (!FSetup.IniFile.isEmpty())
    ui::ApplyVclStyle(this, IniReadValue(FSetup.IniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  Ask = [](int msg) { return frame::ShowLangConfirmMsg(msg) == ui::mrYes; };
  PickFile = [this](bool save) {
    const QString filter = TdCapt(lnTdFiltTable, "Tabele") + QStringLiteral(" (*.det *.txt);;") + TdCapt(lnTdFiltCsv, "Fişiere CSV") +
                           QStringLiteral(" (*.csv *.CSV);;") + TdCapt(lnTdFiltAll, "Toate fişierele") + QStringLiteral(" (*)");
    return save ? QFileDialog::getSaveFileName(this, QString(), FSetup.StartDir, filter)
                : QFileDialog::getOpenFileName(this, QString(), FSetup.StartDir, filter);
  };
  ShowError = [](const QString& t) { ui::ShowErrMsg(t); };
  BuildWindow();
  CreateMenu();
  resize(ui::ScaleToFormDpi(this, 640), ui::ScaleToFormDpi(this, 440));
  ReadTablePlacement(FSetup.IniFile, QString::fromLatin1(kTdSection), this, XStringGridSup, QStringLiteral("GridTabDet"));
  ClearTable();
  LoadTableFile(FSetup.ResultFile, 1);
  EditMaxArea->setText(QString::number(FSetup.Opt.MaxArea, 'f', FSetup.Opt.AreaDec));
  EditMaxOpening->setText(QString::number(FSetup.Opt.MaxOpening, 'f', FSetup.Opt.OpeningDec));
  UpdateRemainders();
  XStringGridSup->SetCol(1);
  XStringGridSup->SetRow(1);
  UpdateRowButtons();
  if (FSetup.CadWindow && IsWindow(FSetup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormTabDet"), windowTitle());
    SendCopyDataStr(FSetup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormTabDet"), FBusWindow->Handle());
  }
}

TFormTabDet::~TFormTabDet() {
  XStringGridSup->PopupMenu = nullptr;
  XStringGridSup->OnCellSelected = nullptr;
  XStringGridSup->OnColWidthsChanged = nullptr;
  XStringGridSup->OnCellTextChanged = nullptr;
  for (int c = 1; c < XStringGridSup->ColCount(); ++c) XStringGridSup->Columns(c)->SetEditor(nullptr);
  for (TEditCellEditor* e : FEditors) delete e;
}

// The row and file tools above the grid.
QHBoxLayout* TFormTabDet::BuildToolBar() {
  auto* bar = new QHBoxLayout;
  auto tool = [&](const char* name, const char* text, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    if (!std::strcmp(name, "ToolButtonOpen")) b->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    if (!std::strcmp(name, "ToolButtonSave")) b->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  ToolButtonRowAdd = tool("ToolButtonRowAdd", "+", TdCapt(lnTdRowAdd, "Inserează un rând"));
  ToolButtonRowDel = tool("ToolButtonRowDel", "−", TdCapt(lnTdRowDel, "Şterge rândul"));
  ToolButtonRowMoveUp = tool("ToolButtonRowMoveUp", "▲", TdCapt(lnTdRowUp, "Mută rândul în sus"));
  ToolButtonRowMoveDown = tool("ToolButtonRowMoveDown", "▼", TdCapt(lnTdRowDown, "Mută rândul în jos"));
  ToolButtonClear = tool("ToolButtonClear", "✕", TdCapt(lnTdClear, "Goleşte tabelul"));
  ToolButtonReverse = tool("ToolButtonReverse", "⇅", TdCapt(lnTdReverse, "Inversează ordinea rândurilor"));
  bar->addSpacing(12);
  ToolButtonOpen = tool("ToolButtonOpen", "", TdCapt(167, "Încarcă din fişier"));
  ToolButtonSave = tool("ToolButtonSave", "", TdCapt(166, "Salvează în fişier"));
  bar->addStretch();
  return bar;
}

// The areas grid with its cell editors.
void TFormTabDet::BuildGrid(bool opening) {
  XStringGridSup = new TXStringGrid(this);
  XStringGridSup->setObjectName(QStringLiteral("XStringGridSup"));
  TXStringGrid* g = XStringGridSup;
  g->SetColCount(opening ? 5 : 4);
  g->SetRowCount(kClearedRows);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  g->SetNumberingForCol(0);
  g->SetColWidths(0, g->S(32));
  QStringList titles{TdCapt(lnTdColParcel, "Număr parcelă"), TdCapt(lnTdColOwner, "Nume proprietar"),
                     WithUnit(TdCapt(lnTdColArea, "Suprafaţa"), FSetup.AreaUnit)};
  if (opening) titles << WithUnit(TdHint(lnTdColArea, "Deschidere"), FSetup.LengthUnit);
  const int widths[] = {120, 200, 110, 110};
  for (int c = 0; c < titles.size(); ++c) {
    g->SetCells(c + 1, 0, titles[c]);
    g->Columns(c + 1)->SetCaption(titles[c]);
    g->SetColWidths(c + 1, g->S(widths[c]));
  }
  auto text = [this](const QString& def) {
    auto* e = new TEditCellEditor(this);
    e->SetMaxLength(100);
    e->DefaultText = def;
    FEditors.push_back(e);
    return e;
  };
  auto real = [this](int dec, double mn, double mx, bool inclMin) {
    auto* e = new TEditCellEditor(this);
    e->CellFormat().CellType = ctReal;
    e->CellFormat().SetCellFormatReal(dec, mn, mx);
    e->CellFormat().IncludeMin = inclMin;
    FEditors.push_back(e);
    return e;
  };
  FEdParcel = text(QStringLiteral("1"));
  g->Columns(1)->SetEditor(FEdParcel);
  g->Columns(2)->SetEditor(text(QString()));
  FEdArea = real(FSetup.Opt.AreaDec, 0, 3.4e38, false);
  g->Columns(3)->SetEditor(FEdArea);
  if (opening) {
    FEdOpening = real(FSetup.Opt.OpeningDec, 0, 1.6e306, true);
    g->Columns(4)->SetEditor(FEdOpening);
  }
  FEdParcel->OnExitEdit = [this](QObject*, int, int, int, bool, QString& t) {
    if (!t.trimmed().isEmpty()) FEdParcel->DefaultText = IncNameNumber(t.trimmed(), 1);
  };
  auto later = [this](QObject*, int, int, int, bool, QString&) {
    QTimer::singleShot(0, this, [this] { UpdateRemainders(); });
  };
  FEdArea->OnExitEdit = later;
  if (FEdOpening) FEdOpening->OnExitEdit = later;
  g->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) { UpdateRemainders(); };
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateRowButtons(); };
  g->OnColWidthsChanged = [this](TXStringGrid*) { ArrangeTotals(); };
  g->installEventFilter(this);
}

// The collapse marks of the parcel and owner columns' titles.
void TFormTabDet::BuildCollapseMarks() {
  TXStringGrid* g = XStringGridSup;
  FWidthCol[1] = g->ColWidths(1);
  FWidthCol[2] = g->ColWidths(2);
  g->OnDrawCell = [this](TXStringGrid*, int col, int row, const QRect&, QPainter& painter) {
    if (row != 0 || (col != 1 && col != 2)) return;
    const QRect m = CollapseMarkRect(col);
    if (m.isEmpty()) return;
    // Wide: the mark at the right edge points left (narrow it); narrow: at the
    // left edge pointing right.
    const bool wide = XStringGridSup->ColWidths(col) > m.width() + 2;
    QPolygon tri;
    const int cy = m.center().y(), h = m.width() / 2 + 1;
    if (wide)
      tri << QPoint(m.right(), cy - h) << QPoint(m.right(), cy + h) << QPoint(m.left(), cy);
    else
      tri << QPoint(m.left(), cy - h) << QPoint(m.left(), cy + h) << QPoint(m.right(), cy);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(tri);
    painter.restore();
  };
  g->viewport()->installEventFilter(this);
  g->viewport()->setMouseTracking(true);
}

// The totals under the area and opening columns.
void TFormTabDet::BuildTotals(bool opening) {
  // The totals under the area and opening columns.
  FTotals = new QWidget(this);
  FTotals->setObjectName(QStringLiteral("PanelTotals"));
  // The labels and the boxes of the totals in the table font.
  {
    QFont f = FTotals->font();
    frame::IniFonts().SetFontToTab(f);
    FTotals->setFont(f);
  }
  const QString totals = TdCapt(lnTdTotals, "Valoare maximă");
  LabelMax = new QLabel(totals, FTotals);
  LabelMax->setObjectName(QStringLiteral("LabelMax"));
  LabelRest = new QLabel(TdHint(lnTdTotals, "Valoare rămasă"), FTotals);
  LabelRest->setObjectName(QStringLiteral("LabelRest"));
  auto box = [this](const char* name) {
    auto* e = new QLineEdit(FTotals);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
  };
  EditMaxArea = box("EditMaxArea");
  EditRestArea = box("EditRestArea");
  EditMaxOpening = box("EditMaxOpening");
  EditRestOpening = box("EditRestOpening");
  EditMaxOpening->setVisible(opening);
  EditRestOpening->setVisible(opening);
  const int lineH = EditMaxArea->sizeHint().height();
  FTotals->setFixedHeight(2 * lineH + 6);
}

void TFormTabDet::BuildWindow() {
  const QString caption = TdCapt(lnTdCaption, "Tabel suprafeţe dezmembrări");
  setWindowTitle(QStringLiteral("Plovit - ") + caption);
  const bool opening = FSetup.Opt.ShowOpening;

  QHBoxLayout* bar = BuildToolBar();

  BuildGrid(opening);
  frame::IniFonts().SetXStringGridFonts(XStringGridSup, false);
  TXStringGrid* g = XStringGridSup;
  BuildCollapseMarks();

  BuildTotals(opening);

  ButtonOK = new QPushButton(TdCapt(1, "OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonCancel = new QPushButton(TdCapt(2, "Renunţă"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonOK->setDefault(true);
  for (QPushButton* b : {ButtonOK, ButtonCancel}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(std::max(b->sizeHint().width(), ui::ScaleToFormDpi(this, 90)));
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);

  auto* main = new QVBoxLayout(this);
  main->addLayout(bar);
  main->addWidget(g, 1);
  main->addWidget(FTotals);
  main->addLayout(buttons);
  setMinimumSize(ui::ScaleToFormDpi(this, 420), ui::ScaleToFormDpi(this, 300));

  connect(ToolButtonRowAdd, &QToolButton::clicked, this, [this] { RowAddClick(); });
  connect(ToolButtonRowDel, &QToolButton::clicked, this, [this] { RowDelClick(); });
  connect(ToolButtonRowMoveUp, &QToolButton::clicked, this, [this] { RowMoveClick(true); });
  connect(ToolButtonRowMoveDown, &QToolButton::clicked, this, [this] { RowMoveClick(false); });
  connect(ToolButtonClear, &QToolButton::clicked, this, [this] { ClearClick(); });
  connect(ToolButtonReverse, &QToolButton::clicked, this, [this] { ReverseClick(); });
  connect(ToolButtonOpen, &QToolButton::clicked, this, [this] { OpenClick(); });
  connect(ToolButtonSave, &QToolButton::clicked, this, [this] { SaveClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormTabDet::CreateMenu() {
  TXStringGrid* g = XStringGridSup;
  FGridMenu.Build(this, g, [](int line, const char* text) { return TdCapt(line, text); }, [this] { UpdateRemainders(); },
                  [this] {
                    FActRevSel->setEnabled(!XStringGridSup->IsEmpty());
                    UpdateRemainders();
                  });
  FActRevSel = FGridMenu.Add(TdCapt(lnTdRevSel, "Inversează selecţia"), false, [g] {
    g->ReverseSelection();
    g->viewport()->update();
  });
  FGridMenu.SetNames("PopupMenuGrid", {"Find1", "FindNext1", "Replace1", "Cut1", "Copy1", "Paste1", "Delete1", "Selectall1"});
  FActRevSel->setObjectName(QStringLiteral("ReverseSelection1"));
}

void TFormTabDet::UpdateGridMenu() {
  FGridMenu.Update();
  FActRevSel->setEnabled(!XStringGridSup->IsEmpty());
}

QList<TDetRow> TFormTabDet::Rows() const {
  QList<TDetRow> rows;
  const TXStringGrid* g = XStringGridSup;
  for (int r = 1; r < g->RowCount(); ++r) {
    TDetRow row{g->Cells(1, r), g->Cells(2, r), g->Cells(3, r), FSetup.Opt.ShowOpening ? g->Cells(4, r) : QString()};
    if (row.parcel.isEmpty() && row.owner.isEmpty() && row.area.isEmpty() && row.opening.isEmpty()) continue;
    rows.append(row);
  }
  return rows;
}

QString TFormTabDet::AreaDefault() const { return FEdArea->DefaultText; }
QString TFormTabDet::ParcelDefault() const { return FEdParcel->DefaultText; }

int TFormTabDet::LastDataRow() const { return XStringGridSup->GetNotEmptyLastRow(); }

void TFormTabDet::UpdateRemainders() {
  const QList<TDetRow> rows = Rows();
  const TDetRemainder a = AreaRemainder(rows, FSetup.Opt);
  FAreaRed = a.Red;
  EditRestArea->setText(a.Text);
  SetBoxColour(EditRestArea, a.Red);
  // A new area cell offers what is left.
  FEdArea->DefaultText = a.Red ? QString() : a.Text;
  if (FSetup.Opt.ShowOpening) {
    const TDetRemainder o = OpeningRemainder(rows, FSetup.Opt);
    FOpeningRed = o.Red;
    EditRestOpening->setText(o.Text);
    SetBoxColour(EditRestOpening, o.Red);
    FEdOpening->DefaultText = o.Red ? QString() : o.Text;
  }
  UpdateRowButtons();
}

void TFormTabDet::UpdateRowButtons() {
  TXStringGrid* g = XStringGridSup;
  const int row = g->Row();
  ToolButtonRowAdd->setEnabled(g->GetPossibleToAddRow(row));
  ToolButtonRowDel->setEnabled(g->GetPossibleToDelRow(row));
  ToolButtonRowMoveUp->setEnabled(g->GetPossibleToMoveUpRow(row));
  ToolButtonRowMoveDown->setEnabled(g->GetPossibleToMoveDownRow(row));
  ToolButtonClear->setEnabled(!g->IsEmpty());
  ToolButtonReverse->setEnabled(ToolButtonClear->isEnabled() && LastDataRow() >= 2);
}

void TFormTabDet::ClearTable() {
  TXStringGrid* g = XStringGridSup;
  if (g->EditorMode()) g->ForceToStopCellEditing();
  g->ClearAllCells(false, false);
  g->SetRowCount(kClearedRows);
  UpdateRemainders();
  g->SetCol(1);
  g->SetRow(1);
  g->viewport()->update();
}

void TFormTabDet::RowAddClick() {
  TXStringGrid* g = XStringGridSup;
  if (!g->GetPossibleToAddRow(g->Row())) return;
  g->InsertRow(g->Row());
  UpdateRowButtons();
  g->viewport()->update();
}

void TFormTabDet::RowDelClick() {
  TXStringGrid* g = XStringGridSup;
  if (!g->GetPossibleToDelRow(g->Row())) return;
  g->DeleteRow(g->Row());
  UpdateRowButtons();
  UpdateRemainders();
  g->viewport()->update();
}

void TFormTabDet::RowMoveClick(bool up) {
  TXStringGrid* g = XStringGridSup;
  const int row = g->Row();
  if (up ? !g->GetPossibleToMoveUpRow(row) : !g->GetPossibleToMoveDownRow(row)) return;
  g->SwapRows(row, up ? row - 1 : row + 1, true);
  UpdateRowButtons();
  g->viewport()->update();
}

void TFormTabDet::ClearClick() {
  if (!Ask(kMsgClear)) return;
  ClearTable();
  UpdateRowButtons();
}

void TFormTabDet::ReverseClick() {
  TXStringGrid* g = XStringGridSup;
  const int last = LastDataRow();
  if (last < 2) return;
  for (int a = 1, b = last; a < b; ++a, --b) g->SwapRows(a, b, false);
  g->SetCol(1);
  g->SetRow(1);
  g->SelectRow(1);
  g->UnSelect();
  UpdateRowButtons();
  g->viewport()->update();
}

void TFormTabDet::LoadTableFile(const QString& file, int firstRow) {
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  TXStringGrid* g = XStringGridSup;
  const QList<TDetRow> rows = LoadDetFile(file, FSetup.Opt);
  g->StopNumberingColumn();
  int r = std::max(1, firstRow);
  for (const TDetRow& d : rows) {
    if (r >= g->RowCount()) g->SetRowCount(r + 1);
    g->SetCells(1, r, d.parcel);
    g->SetCells(2, r, d.owner);
    g->SetCells(3, r, d.area);
    if (FSetup.Opt.ShowOpening) g->SetCells(4, r, d.opening);
    if (!d.parcel.isEmpty()) FEdParcel->DefaultText = IncNameNumber(d.parcel, 1);
    ++r;
  }
  g->AllowNumberingColumn();
  UpdateRemainders();
  UpdateRowButtons();
  g->viewport()->update();
}

bool TFormTabDet::SaveTableFile(const QString& file) {
  const TSaveResult r = SaveDetFile(file, Rows(), FSetup.Opt);
  if (r) return true;
  const QString text = TdCapt(lnTdSaveFailed, "Tabelul nu a fost salvat: ...").replace(QStringLiteral("..."), r.Reason);
  std::fprintf(stderr, "Plovit TDS: %s\n", qPrintable(r.Reason));
  if (ShowError) ShowError(text);
  return false;
}

void TFormTabDet::OpenClick() {
  const QString f = PickFile(false);
  if (!f.isEmpty()) LoadTableFile(f, XStringGridSup->Row());
}

void TFormTabDet::SaveClick() {
  if (XStringGridSup->EditorMode()) XStringGridSup->ForceToStopCellEditing();
  const QString f = PickFile(true);
  if (!f.isEmpty()) SaveTableFile(f);
}

void TFormTabDet::ButtonOKClick() {
  ui::CloseFindReplaceDialog();
  if (XStringGridSup->EditorMode()) XStringGridSup->ForceToStopCellEditing();
  const QList<TDetRow> rows = Rows();
  if (NeedsAreaQuestion(rows, FSetup.Opt) && !Ask(kMsgAreaPassed)) return;
  if (NeedsOpeningQuestion(rows, FSetup.Opt) && !Ask(kMsgOpeningPassed)) return;
  if (!SaveTableFile(FSetup.ResultFile)) return;
  FClosingText = QStringLiteral("(SetMDetas)");
  WriteSettings();
  accept();
}

void TFormTabDet::reject() {
  // An open find window closes first; the table stays.
  if (ui::CloseFindReplaceDialog()) return;
  WriteSettings();
  QDialog::reject();
}

void TFormTabDet::closeEvent(QCloseEvent* e) {
  // The close box ends the dialog: an open find window closes with it (only
  // Cancel and Esc stop at closing the find window).
  ui::CloseFindReplaceDialog();
  WriteSettings();
  QDialog::closeEvent(e);
}

void TFormTabDet::WriteSettings() {
  if (FSettingsWritten) return;
  FSettingsWritten = true;
  if (XStringGridSup->EditorMode()) XStringGridSup->ForceToStopCellEditing();
  // A settings file that cannot be written costs only the placement.
  WriteTablePlacement(FSetup.IniFile, QString::fromLatin1(kTdSection), this, XStringGridSup, QStringLiteral("GridTabDet"));
}

void TFormTabDet::ShowHelp() {
  frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("MDetas"), QStringLiteral(".htm"));
}

void TFormTabDet::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) return ShowHelp();
  // Enter in the table belongs to its editing; elsewhere it is OK.
  QWidget* focus = QApplication::focusWidget();
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focus &&
      (focus == XStringGridSup || XStringGridSup->isAncestorOf(focus)))
    return;
  QDialog::keyPressEvent(e);
}

QRect TFormTabDet::CollapseMarkRect(int col) const {
  const TXStringGrid* g = XStringGridSup;
  const QRect cell = g->CellRect(col, 0);
  if (cell.isEmpty()) return {};
  const int w = g->S(8), h = g->S(13);
  const bool wide = g->ColWidths(col) > w + 2;
  const int x = wide ? cell.right() - w - 1 : cell.left() + 1;
  return QRect(x, cell.center().y() - h / 2, w, h);
}

void TFormTabDet::ToggleColumn(int col) {
  if (col != 1 && col != 2) return;
  TXStringGrid* g = XStringGridSup;
  const int narrow = g->S(8) + 2;
  if (g->ColWidths(col) > narrow) {
    FWidthCol[col] = g->ColWidths(col);
    g->SetColWidths(col, narrow);
  } else {
    g->SetColWidths(col, FWidthCol[col] > narrow ? FWidthCol[col] : g->S(100));
  }
  g->viewport()->update();
  ArrangeTotals();
}

bool TFormTabDet::eventFilter(QObject* o, QEvent* e) {
  if (o == XStringGridSup->viewport() &&
      (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove)) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint();
    int over = 0;
    for (int col : {1, 2})
      if (CollapseMarkRect(col).contains(p)) over = col;
    if (e->type() == QEvent::MouseMove) {
      if (over) XStringGridSup->viewport()->setCursor(Qt::ArrowCursor);
      else XStringGridSup->viewport()->unsetCursor();
    } else if (over && m->button() == Qt::LeftButton) {
      ToggleColumn(over);
      return true;
    }
  }
  if (o == XStringGridSup && e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (k->key() == Qt::Key_Delete || (ctrl && (k->key() == Qt::Key_X || k->key() == Qt::Key_V))) UpdateRemainders();
  }
  if (o == XStringGridSup && e->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { ArrangeTotals(); });
  return QDialog::eventFilter(o, e);
}

void TFormTabDet::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  ArrangeTotals();
}

void TFormTabDet::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ArrangeTotals();
}

// The boxes of the area under column 3, those of the opening under column 4,
// the labels right-aligned before them; with too little room they share the
// space that is left.
void TFormTabDet::ArrangeTotals() {
  if (!FTotals || FTotals->width() <= 0) return;
  TXStringGrid* g = XStringGridSup;
  const int lineH = EditMaxArea->sizeHint().height();
  const int labelW = std::max(LabelMax->sizeHint().width(), LabelRest->sizeHint().width());
  const int boxMin = EditMaxArea->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 10;
  const int w3 = std::max(g->ColWidths(3) + 2, boxMin);
  const int w4 = FSetup.Opt.ShowOpening ? std::max(g->ColWidths(4) + 2, boxMin) : 0;
  const QRect cell = g->CellRect(3, 0);
  int x3 = cell.isEmpty() ? FTotals->width() - w3 - w4 : FTotals->mapFrom(this, g->viewport()->mapTo(this, cell.topLeft())).x();
  const int minX = labelW + 8;
  int aw = w3, ow = w4;
  if (x3 + aw + ow > FTotals->width()) x3 = FTotals->width() - aw - ow;
  if (x3 < minX) {
    x3 = minX;
    const int room = std::max(0, FTotals->width() - minX);
    if (aw + ow > room) {
      aw = ow ? room / 2 : room;
      ow = ow ? room - aw : 0;
    }
  }
  EditMaxArea->setGeometry(x3, 0, aw, lineH);
  EditRestArea->setGeometry(x3, lineH + 4, aw, lineH);
  EditMaxOpening->setGeometry(x3 + aw, 0, ow, lineH);
  EditRestOpening->setGeometry(x3 + aw, lineH + 4, ow, lineH);
  LabelMax->setGeometry(x3 - labelW - 6, 0, labelW, lineH);
  LabelRest->setGeometry(x3 - labelW - 6, lineH + 4, labelW, lineH);
  LabelMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelRest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// ---------------------------------------------------------------- runner

int RunTabDet(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TTabDetSetup s;
  s.Opt.ShowOpening = values.tabDetShowDst;
  s.Opt.MaxArea = values.tabDetSupMax;
  s.Opt.MaxOpening = values.tabDetDstMax;
  s.Opt.AreaDec = values.areaDec;
  s.Opt.OpeningDec = values.tabDetDstDec;
  s.Opt.CsvSep = values.cmdListSep.isEmpty() ? QLatin1Char(';') : values.cmdListSep.at(0);
  s.AreaUnit = values.cmdText2;
  s.LengthUnit = values.cmdText1;
  s.ResultFile = values.cmdFile.isEmpty() ? frame::WithExtension(paths.exeFileName, QStringLiteral(".det")) : values.cmdFile;
  s.IniFile = paths.iniFileName;
  const QString dir = values.workFile.isEmpty() ? QString() : QFileInfo(values.workFile).absolutePath();
  s.StartDir = !dir.isEmpty() && QFileInfo(dir).isDir() ? dir : QString();
  s.CadWindow = values.cadWindow;
  TFormTabDet form(s);
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::survey::gui
