#include "FormEditLay.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CellEditor.h"
#include "CellFormat.h"
#include "FctStr.h"
#include "FisLay.h"
#include "FormEditCod.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "PLVDataModule.h"
#include "SendMsg.h"
#include "XStringGrid.h"

namespace plovit::fileeditors {

TEditLayState& EditLay() {
  static TEditLayState s;
  return s;
}

namespace {
enum { cAloc, cUtil, cNume, cColor, cOn, cPlot };

// A colour's name as the editor shows it: the language's for 1 to 7.
QString ShownColorName(int c) {
  const QStringList& names = EditLay().texts.colorNames;
  return c >= 1 && c <= 7 && c <= names.size() && !names[c - 1].isEmpty() ? names[c - 1] : CadColorName(c);
}

// The colour of a shown name (the built-in names are known too); 0 for none.
int ColorIndexOfName(const QString& name) {
  for (int c = 1; c <= 255; ++c)
    if (ShownColorName(c) == name) return c;
  for (int c = 1; c <= 7; ++c)
    if (CadColorName(c) == name) return c;
  return 0;
}

// The used column shows the language's Yes and No; a text means Yes when it
// begins like the shown Yes, or with "Y".
QString ShownYesNo(bool used) { return used ? EditLay().texts.yes : EditLay().texts.no; }
bool IsShownYes(const QString& text) {
  const QString t = TrimBlanks(text);
  const QString yes = TrimBlanks(EditLay().texts.yes);
  if (t.isEmpty()) return false;
  return IsYesText(t) || (!yes.isEmpty() && t.at(0).toUpper() == yes.at(0).toUpper());
}
}  // namespace

void SetFontsEditLay(const QString& windowFont, const QString& tableFont, int windowSize,
                     int headerSize, int rowSize, int optionSize) {
  EditLay().SetFonts(windowFont, tableFont, windowSize, headerSize, rowSize, optionSize);
}

namespace {
// The names of the CAD colours 1 to 7 in the language file.
constexpr int kLineColorNames = 36;
}  // namespace

void InitTextsEditLay(const QString& appName, const QString& helpFile) {
  auto& s = EditLay();
  s.appName = appName;
  s.helpFile = helpFile;
  const frame::TIniFonts& fonts = frame::IniFonts();
  s.SetFonts(fonts.winFontName, fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, fonts.tabFontSize,
             fonts.optFontSize);
  frame::TLangFile& lf = frame::LangFile();
  if (!lf.Loaded()) return;
  TEditLayTexts& t = s.texts;
  lf.SetPosition(545);
  t.title = lf.NextLangCapt();
  for (QString& h : t.hintRow) h = lf.NextLangHint();
  for (int i = 0; i < 4; ++i) t.headings[i] = lf.NextLangCapt();
  lf.SetNextPos();
  t.headings[4] = lf.GetCurrLangCapt();
  t.headings[5] = lf.GetCurrLangHint();
  t.warnNameExists = lf.GetLangCapt(955 + 5);
  t.askCreate = lf.GetLangCapt(969 + 1);
  t.askDelLayer = lf.GetLangCapt(969 + 4);
  lf.SetPosition(144);
  for (QString& m : t.menu) m = lf.NextLangCapt();
  t.btnSave = lf.GetBtnCapt(16);
  t.btnCancel = lf.GetBtnCapt(1);
  const QString yes = lf.GetBtnCapt(10).remove(u'&'), no = lf.GetBtnCapt(11).remove(u'&');
  if (!yes.isEmpty() && !no.isEmpty()) {
    t.yes = yes;
    t.no = no;
  }
  for (int c = 0; c < 7; ++c)
    if (const QString name = lf.GetLangCapt(kLineColorNames + c); !name.isEmpty()) t.colorNames[c] = name;
}

// The row buttons over the table.
QHBoxLayout* TFormEditLay::BuildToolBar() {
  const TEditLayTexts& t = EditLay().texts;
  auto mkBtn = [](const QString& text, const QString& hint) {
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(hint);
    return b;
  };
  auto* bar = new QHBoxLayout;
  ToolButtonRowAdd = mkBtn(QStringLiteral("+"), t.hintRow[0]);
  ToolButtonRowDel = mkBtn(QStringLiteral("−"), t.hintRow[1]);
  ToolButtonRowMoveUp = mkBtn(QStringLiteral("↑"), t.hintRow[2]);
  ToolButtonRowMoveDown = mkBtn(QStringLiteral("↓"), t.hintRow[3]);
  for (auto* b : {ToolButtonRowAdd, ToolButtonRowDel, ToolButtonRowMoveUp, ToolButtonRowMoveDown})
    bar->addWidget(b);
  bar->addStretch();
  return bar;
}

// The layer table with its cell editors.
TXStringGrid* TFormEditLay::BuildGrid() {
  auto& st = EditLay();
  const TEditLayTexts& t = st.texts;
  XStringGridLay = new TXStringGrid;
  TXStringGrid* g = XStringGridLay;
  g->SetColCount(6);
  g->SetFixedCols(0);
  g->SetFixedRows(1);
  g->SetRowCount(2);
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExUsePasteDelimCharComma |
                 goExUsePasteDelimCharSpace | goExHilightColTitle | goExHilightRow;
  static const int widths[6] = {114, 76, 238, 80, 90, 90};
  g->Options |= goEditing;
  auto* aloc = new TComboCellEditor(this);
  aloc->SetItems(AlocItems);
  aloc->SetDropDownCount(16);
  aloc->DefaultText = QStringLiteral("OTHER");
  aloc->CellFormat().StringCase = scUpperCase;
  FEditors[cAloc].reset(aloc);
  auto* util = new TComboCellEditor(this);
  util->SetItems({t.no, t.yes});
  util->DefaultText = t.yes;
  FEditors[cUtil].reset(util);
  auto* name = new TEditCellEditor(this);
  name->CellFormat().StringType = stLayer;
  FEditors[cNume].reset(name);
  auto* colour = new TComboCellEditor(this);
  colour->SetItems(ColorItems);
  colour->SetStyle(csOwnerDrawFixed);
  colour->CellFormat().DrawBoxColor = true;  // each name after a box of its colour
  for (int c = 1; c <= 255; ++c) {
    const quint32 bgr = CadColorToRGB(c);
    colour->ItemColors << QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
  }
  FEditors[cColor].reset(colour);
  for (int c = 0; c < 6; ++c) {
    g->SetCells(c, 0, t.headings[c]);
    g->SetColWidths(c, g->S(widths[c]));
    g->Columns(c)->HeaderAlignment = taCenter;
    if (c >= 4) continue;
    TCellEditor* e = FEditors[c].get();
    e->OnExitEdit = [this](QObject*, int col, int row, int, bool changed, QString& value) {
      if (!changed) return;
      XStringGridLaySetEditText(col, row, value);
      value = XStringGridLay->Cells(col, row);
    };
    g->Columns(c)->SetEditor(e);
  }
  for (int c : {cUtil, cOn, cPlot}) g->Columns(c)->Alignment = taCenter;
  for (int c : {cUtil, cOn, cPlot}) g->Columns(c)->AllowToInvertValues = true;
  // On and plot: "N" and "Y" shown as the off and on pictures alone (the
  // text stays while there are no pictures).
  for (int c : {cOn, cPlot}) g->Columns(c)->ImagesStrings = {QStringLiteral("N"), QStringLiteral("Y")};
  g->Columns(cColor)->SpaceLeft = 18;
  g->OnDrawCell = [this](TXStringGrid*, int c, int r, const QRect& rc, QPainter& p) {
    XStringGridLayDrawCell(c, r, rc, p);
  };
  if (!st.gridFontName.isEmpty())
    g->SetFontInGrid(st.gridFontName, st.gridRowSize, st.gridHeaderSize, 0);
  g->SetDefaultRowHeight(g->S(18) + 1);
  return g;
}

// The Save and Cancel bar; the window's layout.
QVBoxLayout* TFormEditLay::LayOutWindow(QHBoxLayout* bar, TXStringGrid* g) {
  const TEditLayTexts& t = EditLay().texts;
  BtnSave = new QPushButton(t.btnSave);
  BtnSave->setDefault(true);
  BtnCancel = new QPushButton(t.btnCancel);
  auto* bl = new QHBoxLayout;
  bl->addStretch();
  bl->addWidget(BtnSave);
  bl->addWidget(BtnCancel);
  auto* main = new QVBoxLayout(this);
  main->addLayout(bar);
  main->addWidget(g, 1);
  main->addLayout(bl);
  return main;
}

// The table's pop-up menu; the controls' object names.
void TFormEditLay::BuildGridMenu() {
  const TEditLayTexts& t = EditLay().texts;
  PopupMenuGrid = new QMenu(this);
  QAction** acts = MenuItems;
  for (int i = 0; i < 5; ++i) acts[i] = PopupMenuGrid->addAction(t.menu[i]);
  NameGridMenu(PopupMenuGrid, acts);
  const std::pair<QObject*, const char*> names[] = {{XStringGridLay, "XStringGridLay"},
                                                    {ToolButtonRowAdd, "ToolButtonRowAdd"},
                                                    {ToolButtonRowDel, "ToolButtonRowDel"},
                                                    {ToolButtonRowMoveUp, "ToolButtonRowMoveUp"},
                                                    {ToolButtonRowMoveDown, "ToolButtonRowMoveDown"},
                                                    {BtnSave, "BtnSave"},
                                                    {BtnCancel, "BtnCancel"}};
  for (const auto& [o, name] : names) o->setObjectName(QLatin1String(name));
}

// The window's events.
void TFormEditLay::ConnectWindow() {
  QAction** acts = MenuItems;
  TXStringGrid* g = XStringGridLay;
  connect(acts[0], &QAction::triggered, this, [this] { XStringGridLay->CutSelection(true, false); });
  connect(acts[1], &QAction::triggered, this, [this] { XStringGridLay->CopySelectionToClipBoard(); });
  connect(acts[2], &QAction::triggered, this, [this] {
    XStringGridLay->PasteAndSelect(QApplication::clipboard()->text(), true);
  });
  connect(acts[3], &QAction::triggered, this, [this] { XStringGridLay->ClearSelection(false); });
  connect(acts[4], &QAction::triggered, this, [this] { XStringGridLay->SelectAllCells(); });
  connect(PopupMenuGrid, &QMenu::aboutToShow, this, [this, acts] {
    const bool del = XStringGridLay->EnabledToDelete();
    acts[0]->setEnabled(del);
    acts[3]->setEnabled(del);
    acts[2]->setEnabled(del && !QApplication::clipboard()->text().isEmpty());
  });
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuGrid->popup(XStringGridLay->mapToGlobal(p)); });

  connect(ToolButtonRowAdd, &QToolButton::clicked, this, &TFormEditLay::RowAdd);
  connect(ToolButtonRowDel, &QToolButton::clicked, this, &TFormEditLay::RowDel);
  connect(ToolButtonRowMoveUp, &QToolButton::clicked, this, [this] { RowMove(-1); });
  connect(ToolButtonRowMoveDown, &QToolButton::clicked, this, [this] { RowMove(1); });
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateRowButtons(); };
  // Pasted text goes through the same checks as typed text.
  g->OnCellTextChanged = [this](TXStringGrid* grid, int c, int r, const QString&) {
    XStringGridLaySetEditText(c, r, grid->Cells(c, r));
  };
}

TFormEditLay::TFormEditLay(QWidget* parent)
    : TEditFileForm(parent, EditLay(), QStringLiteral("TFormEditLay"), QStringLiteral("LayFile")) {
  auto& st = EditLay();
  const TEditLayTexts& t = st.texts;
  st.fileSaved = false;
  setMinimumSize(440, 300);
  if (!st.formFontName.isEmpty() && st.formFontSize > 0) setFont(QFont(st.formFontName, st.formFontSize));
  for (const QString& k : t.kindTags)
    if (!k.isEmpty()) AlocItems << k;
  AlocItems << QStringLiteral("OTHER");
  for (int c = 1; c <= 255; ++c) ColorItems << ShownColorName(c);

  auto* bar = BuildToolBar();
  TXStringGrid* g = BuildGrid();
  auto* main = LayOutWindow(bar, g);
  BuildGridMenu();
  ConnectWindow();

  QString caption = st.appName.isEmpty() ? t.title : st.appName + " - " + t.title;
  setWindowTitle(caption + " [" + QFileInfo(st.fileName).fileName() + "]");

  // The default size shows the whole table.
  {
    const QMargins mm = main->contentsMargins();
    resize(std::max(width(), mm.left() + WholeTableWidth(g) + mm.right()),
           std::max(height(), std::max(sizeHint().height(), g->S(360))));
  }
  RestoreEditorPlacement(this, QStringLiteral("FormEditLay setting"), g, QStringLiteral("LayColGrid"), nullptr);
  LoadLayFile(st.fileName);
  FillGrid();
  UpdateRowButtons();
  FFrameGrid = g;
  ScaleImages(logicalDpiX());
  FinishCreate(this);
}

void TFormEditLay::ScaleImages(int dpi) {
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) return;
  ChangeSharedLists(dpi);
  const gridmenu::TVirtualImageList* vil = dm->VIL_AddDelMove_LT_Min.get();
  QToolButton* b[4] = {ToolButtonRowAdd, ToolButtonRowDel, ToolButtonRowMoveUp, ToolButtonRowMoveDown};
  for (int i = 0; i < 4; ++i) {
    b[i]->setIconSize(QSize(vil->Width(), vil->Height()));
    b[i]->setIcon(vil->Icon(i));
    b[i]->setText(QString());
  }
  for (int i = 0; i < 4; ++i) MenuItems[i]->setIcon(dm->VIL_Common_LT_Min->Icon(i));
  // Layer off, layer on, plot off, plot on.
  const gridmenu::TVirtualImageList* lay = dm->VIL_Lay_LT_Enab.get();
  const qreal dpr = devicePixelRatioF();
  XStringGridLay->Columns(cOn)->Images = {lay->Pixmap(0, dpr), lay->Pixmap(1, dpr)};
  XStringGridLay->Columns(cPlot)->Images = {lay->Pixmap(2, dpr), lay->Pixmap(3, dpr)};
  for (int c : {cOn, cPlot}) XStringGridLay->Columns(c)->DrawTextCol = false;
  XStringGridLay->viewport()->update();
}

void TFormEditLay::XStringGridLayDrawCell(int col, int row, const QRect& rect, QPainter& painter) {
  TXStringGrid* g = XStringGridLay;
  if (col != cColor || row < g->FixedRows()) return;
  const int index = ColorIndexOfName(g->Cells(col, row));
  if (index == 0) return;
  // A square of the font's pixel height, framed, left of the colour's name.
  const int s = QFontInfo(g->Columns(col)->Font).pixelSize();
  const QRect box(rect.left() + g->S(2), rect.top() + rect.height() / 2 - s / 2 - 1, s + 2, s + 2);
  const quint32 bgr = CadColorToRGB(index);
  const QColor fill(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
  painter.setBrush(fill);
  painter.setPen(QPen(bgr == 0 ? QColor(128, 128, 128) : QColor(Qt::black), 1));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
}

TFormEditLay::~TFormEditLay() {
  delete XStringGridLay;  // unbinds the cell editors before they go
  XStringGridLay = nullptr;
}

void TFormEditLay::SetEmptyRow(int row) {
  TXStringGrid* g = XStringGridLay;
  for (int c = 0; c < 6; ++c) g->SetCells(c, row, QString());
  g->SetCells(cColor, row, ShownColorName(7));
  g->SetCells(cOn, row, QStringLiteral("Y"));
  g->SetCells(cPlot, row, QStringLiteral("Y"));
}

void TFormEditLay::FillGrid() {
  TXStringGrid* g = XStringGridLay;
  g->SetRowCount(2);
  SetEmptyRow(1);
  g->SetCol(0);
  g->SetRow(1);
  const auto& t = LayTable();
  if (t.size() > 6) {
    g->SetRowCount(int(t.size()) - 6 + 1);
    for (size_t i = 6; i < t.size(); ++i) {
      const int r = int(i) - 5;
      const LayRec& l = t[i];
      g->SetCells(cAloc, r, l.Aloc);
      g->SetCells(cUtil, r, ShownYesNo(l.Util));
      g->SetCells(cNume, r, l.Nume);
      g->SetCells(cColor, r, ShownColorName(l.LCul));
      g->SetCells(cOn, r, BoolToYN(l.OnOff));
      g->SetCells(cPlot, r, BoolToYN(l.PrnOnOff));
    }
  }
  g->Modified = false;
}

void TFormEditLay::UpdateRowButtons() {
  TXStringGrid* g = XStringGridLay;
  const int r = g->Row();
  ToolButtonRowAdd->setEnabled(g->GetPossibleToAddRow(r));
  ToolButtonRowDel->setEnabled(g->GetPossibleToDelRow(r));
  ToolButtonRowMoveUp->setEnabled(g->GetPossibleToMoveUpRow(r));
  ToolButtonRowMoveDown->setEnabled(g->GetPossibleToMoveDownRow(r));
}

void TFormEditLay::XStringGridLaySetEditText(int col, int row, const QString& value) {
  TXStringGrid* g = XStringGridLay;
  const QString up = TrimBlanks(value).toUpper();
  switch (col) {
    case cAloc: g->SetCells(col, row, LayKindTag(up)); break;
    case cUtil: g->SetCells(col, row, ShownYesNo(IsShownYes(up))); break;
    case cOn:
    case cPlot: g->SetCells(col, row, BoolToYN(IsYesText(up))); break;
    case cNume: {
      const QString trimmedUp = TrimBlanks(value).toUpper();
      for (int r = g->FixedRows(); r < g->RowCount(); ++r)
        if (r != row && !trimmedUp.isEmpty() && TrimBlanks(g->Cells(cNume, r)).toUpper() == trimmedUp) {
          if (EditorWarning()) EditorWarning()(FillDots(EditLay().texts.warnNameExists, {TrimBlanks(value)}));
          break;
        }
      const QString name = CleanLayerName(value);
      g->SetCells(col, row, name);
      if (!name.isEmpty()) {
        g->SetCells(cAloc, row, LayKindTag(g->Cells(cAloc, row)));
        g->SetCells(cUtil, row, ShownYesNo(IsShownYes(g->Cells(cUtil, row))));
        const int colour = ColorIndexOfName(g->Cells(cColor, row));
        g->SetCells(cColor, row, ShownColorName(colour == 0 ? 7 : colour));
        g->SetCells(cOn, row, BoolToYN(IsYesText(TrimBlanks(g->Cells(cOn, row)))));
        g->SetCells(cPlot, row, BoolToYN(IsYesText(TrimBlanks(g->Cells(cPlot, row)))));
      }
      break;
    }
    default: g->SetCells(col, row, value); break;
  }
}

void TFormEditLay::RowAdd() {
  TXStringGrid* g = XStringGridLay;
  const int r = g->Row();
  if (!g->GetPossibleToAddRow(r)) return;
  g->InsertRow(r);
  g->SetCells(cColor, r, ShownColorName(7));
  g->SetCells(cOn, r, QStringLiteral("Y"));
  g->SetCells(cPlot, r, QStringLiteral("Y"));
  UpdateRowButtons();
}

void TFormEditLay::RowDel() {
  if (DeleteCurrentRow(XStringGridLay, cNume, EditLay().texts.askDelLayer)) UpdateRowButtons();
}

void TFormEditLay::RowMove(int delta) {
  MoveCurrentRow(XStringGridLay, delta);
  UpdateRowButtons();
}

void TFormEditLay::done(int r) {
  if (XStringGridLay) XStringGridLay->ForceToStopCellEditing();
  SaveEditorPlacement(this, QStringLiteral("FormEditLay setting"), XStringGridLay, QStringLiteral("LayColGrid"),
                      nullptr);
  QDialog::done(r);
}

bool TFormEditLay::BtnSaveClick() {
  TXStringGrid* g = XStringGridLay;
  std::vector<LayRec> table(LayTable().begin(), LayTable().begin() + std::min<size_t>(6, LayTable().size()));
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
    if (TrimBlanks(g->Cells(cNume, r)).isEmpty()) continue;
    LayRec l;
    l.Aloc = LayKindTag(g->Cells(cAloc, r));
    l.Util = IsShownYes(g->Cells(cUtil, r));
    l.Nume = CleanLayerName(g->Cells(cNume, r));
    l.LCul = ColorIndexOfName(g->Cells(cColor, r));
    l.OnOff = IsYesText(TrimBlanks(g->Cells(cOn, r)));
    l.PrnOnOff = IsYesText(TrimBlanks(g->Cells(cPlot, r)));
    for (size_t i = 0; i < 6 && i < table.size(); ++i)
      if (table[i].Nume.toUpper() == l.Nume.toUpper()) {
        table[i].LCul = l.LCul;
        table[i].OnOff = l.OnOff;
      }
    table.push_back(l);
  }
  // The table changes only when the file is written: a failed save keeps both
  // the old table and the editor's rows.
  std::vector<LayRec> old = LayTable();
  LayTable() = table;
  if (!SaveLayFile(EditLay().fileName)) {
    LayTable() = old;
    return false;
  }
  if (EditLay().startedByCommand) EditLay().fileSaved = true;
  accept();
  return true;
}

void ShowFormEditLay(QWidget* owner, const QString& fileName) {
  EditLay().fileName = fileName;
  if (!fileName.isEmpty() && !QFile::exists(fileName)) {
    if (!Confirmed(FillDots(EditLay().texts.askCreate, {fileName}))) return;
    SaveLayFile(fileName);
    LayTableLoaded() = false;
    if (!QFile::exists(fileName)) return;
  }
  TFormEditLay form(owner);
  ExecEditFileForm(form, owner);
}

int RunEditLay(frame::RunValues& values) {
  return RunEditFileForm(values, EditLay(), [] { return std::make_unique<TFormEditLay>(); });
}

}  // namespace plovit::fileeditors
