#include "FormEditCod.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>
#include <QWhatsThis>
#include <QWindow>

#include "CellEditor.h"
#include "CellFormat.h"
#include "CommandTable.h"
#include "FctStr.h"
#include "LangFile.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "LangTexts.h"
#include "VclStyles.h"
#include "PLVDataModule.h"
#include "UtilStream.h"
#include "SendMsg.h"
#include "XStringGrid.h"
#include "RunMainForm.h"

namespace plovit::fileeditors {

std::function<void(const QString&)>& EditorWarning() {
  static std::function<void(const QString&)> warn = [](const QString& text) {
    ui::ShowAtentMsg(text, true, nullptr, true);
  };
  return warn;
}

QString& EditorsIniFile() {
  static QString name;
  return name;
}

namespace {
QString IniName() {
  return EditorsIniFile().isEmpty() ? ChangeFileExt(QCoreApplication::applicationFilePath(), QStringLiteral(".ini"))
                                    : EditorsIniFile();
}
}  // namespace

void RestoreEditorPlacement(QWidget* form, const QString& section, TXStringGrid* grid,
                            const QString& colKey, QWidget* panel) {
  TIniFis ini(IniName(), true);
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(section, r, state);
  const int saved = ini.FormDPI() > 0 ? ini.FormDPI() : 96, now = form->logicalDpiX();
  // No stored size: the form's own rectangle, inside its monitor's work
  // area. Either is then centred on the CAD window (or on the owner form).
  ui::TRect rect;
  if (r.Right - r.Left > 0 && r.Bottom - r.Top > 0) {
    rect = ui::TRect::Bounds(r.Left, r.Top, MulDiv(r.Right - r.Left, now, saved), MulDiv(r.Bottom - r.Top, now, saved));
  } else {
    state = 0;
    rect = ui::FitRectToMonitor(ui::FormBounds(form));
  }
  ui::SetFormDpi(form, now);  // the sizes are already at the form's resolution
  ui::PlaceFormOverCad(form, rect);
  if (state == 2) form->setWindowState(Qt::WindowMaximized);
  if (panel && ini.ValueExists(section, QStringLiteral("PanelGrpWidth")))
    panel->resize(ini.ReadIntegerScaled(section, QStringLiteral("PanelGrpWidth"), 0, now, saved), panel->height());
  for (int c = 0; grid && c < grid->ColCount(); ++c) {
    const QString key = colKey + QString::number(c);
    if (!ini.ValueExists(section, key)) continue;
    const int w = ini.ReadIntegerScaled(section, key, 0, now, saved);
    if (w > 0) grid->SetColWidths(c, w);
  }
}

void SaveEditorPlacement(QWidget* form, const QString& section, TXStringGrid* grid,
                         const QString& colKey, QWidget* panel) {
  TIniFis ini(IniName(), false);
  // The frame's normal rectangle, as the restore places it (the client's
  // would move the window down and right by its frame at every opening).
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(form, state, g);
  TIniRect r{g.Left, g.Top, g.Right, g.Bottom};
  ini.WriteFormBounds(section, form->logicalDpiX(), r, state == ui::TWindowState::wsMaximized ? 2 : 0);
  if (panel) ini.WriteInteger(section, QStringLiteral("PanelGrpWidth"), panel->width());
  for (int c = 0; grid && c < grid->ColCount(); ++c)
    ini.WriteInteger(section, colKey + QString::number(c), grid->ColWidths(c));
}

TEditCodState& EditCod() {
  static TEditCodState s;
  return s;
}

namespace {
enum { cCode, cDesc, cLevel, cKind, cSymb, cSize };

bool ReadReal(const QString& text, double& v) {
  bool ok = false;
  v = TrimBlanks(text).toDouble(&ok);
  return ok && std::isfinite(v);
}

}  // namespace

bool Confirmed(const QString& text) {
  return MsgSink().ShowConfirmMsg(text, true, false, false, true) == mrYes;
}

QString CodNormLevel(const QString& level) {
  QString t = TrimBlanks(level);
  bool ok = false;
  int v = t.toInt(&ok);
  return (ok && v >= 1 && v <= 9) ? t : QString();
}

QString CodNormTypedKind(const QString& kind) {
  QString up = TrimBlanks(kind).toUpper();
  if (up == QLatin1String("BLK") || up == QLatin1String("SHP") || up == QLatin1String("LIN") ||
      up == QLatin1String("INFO"))
    return up.toLower();
  return {};
}

QString CodNormSize(const QString& size, const QString& kind) {
  const QString k = TrimBlanks(kind).toUpper();
  double v = 0;
  const bool ok = ReadReal(size, v) && v >= 0;
  if (k == QLatin1String("BLK") || k == QLatin1String("INFO") || k == QLatin1String("SHP")) {
    if (!ok || v == 0) v = 1;
  } else if (k == QLatin1String("LIN")) {
    if (!ok) v = 0;
  } else {
    return {};
  }
  return TrimBlanks(RealToStrFix(v, 4));
}

QString CodJoinFields(const QStringList& six) {
  QStringList f = six;
  while (!f.isEmpty() && f.last().isEmpty()) f.removeLast();
  return f.join(u'=');
}

void SetFontsEditCod(const QString& windowFont, const QString& tableFont, int windowSize,
                     int headerSize, int rowSize, int optionSize) {
  EditCod().SetFonts(windowFont, tableFont, windowSize, headerSize, rowSize, optionSize);
}

void InitTextsEditCod(const QString& appName, const QString& helpFile) {
  auto& s = EditCod();
  s.appName = appName;
  s.helpFile = helpFile;
  const frame::TIniFonts& fonts = frame::IniFonts();
  s.SetFonts(fonts.winFontName, fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, fonts.tabFontSize,
             fonts.optFontSize);
  frame::TLangFile& lf = frame::LangFile();
  if (!lf.Loaded()) return;
  TEditCodTexts& t = s.texts;
  lf.SetPosition(527);
  t.title = lf.NextLangCapt();
  t.labelGrup = lf.NextLangCapt();
  t.defaultGroup = lf.NextLangCapt();
  for (QString& h : t.hintGrup) h = lf.NextLangHint();
  for (QString& h : t.hintTabel) h = lf.NextLangHint();
  for (int i = 0; i < 4; ++i) t.headings[i] = lf.NextLangCapt();
  for (int i = 4; i < 6; ++i) {
    lf.SetNextPos();
    t.headings[i] = lf.GetCurrLangCapt() + u'\n' + lf.GetCurrLangHint();
  }
  t.pasteNoCode = lf.GetLangCapt(967);
  t.warnPasteRefused = lf.GetLangCapt(968);
  t.pasteRow = lf.GetLangCapt(969);
  lf.SetPosition(955);
  t.warnCodeExists = lf.NextLangCapt();
  t.warnNoKind = lf.NextLangCapt();
  t.warnBlockUsed = lf.NextLangCapt();
  t.warnShapeUsed = lf.NextLangCapt();
  lf.SetPosition(969);
  t.askCreate = lf.NextLangCapt();
  t.askDelGroup = lf.NextLangCapt();
  t.askDelCode = lf.NextLangCapt();
  lf.SetPosition(144);
  for (QString& m : t.menu) m = lf.NextLangCapt();
  t.btnSave = lf.GetBtnCapt(16);
  t.btnCancel = lf.GetBtnCapt(1);
}

// ---------------------------------------------------------------------------

TEditFileForm::TEditFileForm(QWidget* parent, TEditFileState& state, const QString& busClass,
                             const QString& helpTopic)
    : QDialog(parent), FState(state), FBusClass(busClass), FHelpTopic(helpTopic) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  qApp->installEventFilter(this);  // the caption's help button enters the help mode application-wide
}

TEditFileForm::~TEditFileForm() { qApp->removeEventFilter(this); }

void TEditFileForm::ChangeSharedLists(int dpi) {
  if (!gridmenu::DataModulePLV()) return;
  if (!FAssoc) FAssoc = std::make_unique<gridmenu::TAssocVIL>(gridmenu::TLstVirtualImageList{});
  FAssoc->ChangeAll(dpi);
}

namespace {
// The buttons show the list's images at the list's size, without text.
void SetButtonImages(std::initializer_list<QToolButton*> buttons, const gridmenu::TVirtualImageList* vil) {
  int i = 0;
  for (QToolButton* b : buttons) {
    b->setIconSize(QSize(vil->Width(), vil->Height()));
    b->setIcon(vil->Icon(i++ % vil->Names().size()));
    b->setText(QString());
  }
}
}  // namespace

void TEditFileForm::FinishCreate(QWidget* lockWindow) {
  // A window of its own (owner: the application) is handed to the CAD at once.
  if (!parentWidget() && FState.cadWindow && IsWindow(FState.cadWindow)) {
    FBusWindow = BusWindow::Register(FBusClass, windowTitle());
    SendCopyDataStr(FState.cadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, FBusClass, FBusWindow->Handle());
  }
  // The guard keeps a dark form from flashing white while it is built, and
  // holds its inner controls back until it is first shown, whatever the style.
  {
    ui::BeginFormShowGuard(this, lockWindow, nullptr, nullptr);
    FGuardOn = true;
  }
}

void TEditFileForm::HelpRequested() { frame::ShowHelpTopic(FState.helpFile, FHelpTopic, QStringLiteral(".htm")); }

void TEditFileForm::AdaptToStyleAndDpi(int dpi) {
  if (FState.formFontSize > 0 || FState.optionFontSize > 0)
    ui::SetScreenFontSizes(dpi, FState.formFontSize, FState.formFontSize, FState.optionFontSize);
  if (dpi != FLastPPI) {
    ScaleImages(dpi);
    FLastPPI = dpi;
  }
  if (FFrameGrid) FFrameGrid->SetStyleColors();
  StyleChanged();
}

void TEditFileForm::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    ui::BringAppToFront(false);
    if (FGuardOn) {
      FGuardOn = false;
      ui::EndFormShowGuard(this, nullptr, nullptr, false);
    }
    AdaptToStyleAndDpi(logicalDpiX());
  } else if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) {
    if (FFrameGrid) FFrameGrid->SetStyleColors();
    StyleChanged();
  }
}

void TEditFileForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FScreenHooked && windowHandle()) {
    // Moved to a monitor of another resolution: images and sizes follow.
    FScreenHooked = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { AdaptToStyleAndDpi(logicalDpiX()); });
  }
}

void TEditFileForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    HelpRequested();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TEditFileForm::eventFilter(QObject* o, QEvent* e) {
  // The help button of the caption: no pointer help mode, the topic opens.
  if (e->type() == QEvent::EnterWhatsThisMode && o == qApp && isActiveWindow()) {
    QWhatsThis::leaveWhatsThisMode();
    HelpRequested();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TEditFileForm::NameGridMenu(QMenu* menu, QAction* const* items) {
  menu->setObjectName(QStringLiteral("PopupMenuGrid"));
  static const char* const names[5] = {"Cut1", "Copy1", "Paste1", "Delete1", "Selectall1"};
  for (int i = 0; i < 5; ++i) items[i]->setObjectName(QLatin1String(names[i]));
}

namespace {

// A button of a panel's tool bar.
QToolButton* RowButton(const QString& text, const QString& hint) {
  auto* b = new QToolButton;
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

}  // namespace

// The group panel: its buttons, the group list and the group's name.
QWidget* TFormEditCod::BuildGroupPanel() {
  const TEditCodTexts& t = EditCod().texts;
  auto* groupPanel = FGroupPanel = new QWidget;
  groupPanel->setMinimumWidth(171);
  groupPanel->setMaximumWidth(400);
  auto* gl = new QVBoxLayout(groupPanel);
  auto* gbar = new QHBoxLayout;
  FGroupBar = gbar;
  ToolButtonListaAdd = RowButton(QStringLiteral("+"), t.hintGrup[0]);
  ToolButtonListaDel = RowButton(QStringLiteral("−"), t.hintGrup[1]);
  ToolButtonListaMoveUp = RowButton(QStringLiteral("↑"), t.hintGrup[2]);
  ToolButtonListaMoveDown = RowButton(QStringLiteral("↓"), t.hintGrup[3]);
  for (auto* b : {ToolButtonListaAdd, ToolButtonListaDel, ToolButtonListaMoveUp, ToolButtonListaMoveDown})
    gbar->addWidget(b);
  gbar->addStretch();
  gl->addLayout(gbar);
  ListBoxGrup = new QListWidget;
  gl->addWidget(ListBoxGrup, 1);
  auto* labelGrup = new QLabel(t.labelGrup);
  labelGrup->setObjectName(QStringLiteral("LabelGrup"));
  gl->addWidget(labelGrup);
  EditGrup = new QLineEdit;
  labelGrup->setBuddy(EditGrup);
  EditGrup->installEventFilter(this);
  gl->addWidget(EditGrup);
  return groupPanel;
}

// The table panel: its buttons over the code table.
QWidget* TFormEditCod::BuildGridPanel() {
  const TEditCodTexts& t = EditCod().texts;
  auto* gridPanel = new QWidget;
  gridPanel->setMinimumWidth(200);
  auto* rl = new QVBoxLayout(gridPanel);
  auto* tbar = new QHBoxLayout;
  ToolButtonTabelAdd = RowButton(QStringLiteral("+"), t.hintTabel[0]);
  ToolButtonTabelDel = RowButton(QStringLiteral("−"), t.hintTabel[1]);
  ToolButtonTabelMoveUp = RowButton(QStringLiteral("↑"), t.hintTabel[2]);
  ToolButtonTabelMoveDown = RowButton(QStringLiteral("↓"), t.hintTabel[3]);
  for (auto* b : {ToolButtonTabelAdd, ToolButtonTabelDel, ToolButtonTabelMoveUp, ToolButtonTabelMoveDown})
    tbar->addWidget(b);
  tbar->addStretch();
  rl->addLayout(tbar);
  rl->addWidget(BuildGrid(), 1);  // the table under its buttons
  return gridPanel;
}

// The code table with its cell editors.
TXStringGrid* TFormEditCod::BuildGrid() {
  auto& st = EditCod();
  const TEditCodTexts& t = st.texts;
  XStringGridCod = new TXStringGrid;
  TXStringGrid* g = XStringGridCod;
  g->SetColCount(6);
  g->SetFixedCols(0);
  g->SetFixedRows(1);
  g->SetRowCount(2);
  g->OptionsEx = goExImmediateEditMode | goExMultiLineOnlyForHeader | goExUsePasteDelimCharTab |
                 goExUsePasteDelimCharComma | goExHilightColTitle | goExHilightRow;
  static const int widths[6] = {77, 138, 57, 46, 110, 80};
  g->Options |= goEditing;
  auto text = [this](int c, TStringCase sc) {
    auto* e = new TEditCellEditor(this);
    e->CellFormat().StringCase = sc;
    FEditors[c].reset(e);
  };
  text(cCode, scNormal);
  text(cDesc, scNormal);
  auto* level = new TUpDownCellEditor(this);
  level->Min = 1;
  level->Max = 9;
  level->DefaultText = QStringLiteral("1");
  level->CellFormat().CellType = ctInteger;
  level->CellFormat().MinInteger = 1;
  level->CellFormat().MaxInteger = 9;
  FEditors[cLevel].reset(level);
  auto* kind = new TComboCellEditor(this);
  kind->SetItems({QStringLiteral("blk"), QStringLiteral("shp"), QStringLiteral("lin"), QStringLiteral("info")});
  FEditors[cKind].reset(kind);
  text(cSymb, scUpperCase);
  auto* size = new TEditCellEditor(this);
  size->CellFormat().CellType = ctReal;
  size->CellFormat().MaxReal = 3.4e38;
  size->CellFormat().NrZecReal = 4;
  FEditors[cSize].reset(size);
  for (int c = 0; c < 6; ++c) {
    g->SetCells(c, 0, t.headings[c]);
    g->SetColWidths(c, g->S(widths[c]));
    g->Columns(c)->HeaderAlignment = taCenter;
    TCellEditor* e = FEditors[c].get();
    e->OnEnterEdit = [this](QObject*, int, int, int, QString& value) { FCurStrCell = value; };
    e->OnExitEdit = [this](QObject*, int col, int row, int, bool changed, QString& value) {
      if (!changed) return;
      XStringGridCodSetEditText(col, row, value);
      value = XStringGridCod->Cells(col, row);
    };
    g->Columns(c)->SetEditor(e);
  }
  g->Columns(cSize)->Alignment = taRightJustify;
  if (!st.gridFontName.isEmpty())
    g->SetFontInGrid(st.gridFontName, st.gridRowSize, st.gridHeaderSize, 0);
  // The data rows first: setting their height sets the header's too, which
  // then takes its two lines of text.
  g->SetDefaultRowHeight(g->S(18) + 1);
  g->SetFirstRowHeight(g->Columns(cDesc)->HeaderFont, 2);
  return g;
}

// The two panels side by side; the Save and Cancel bar.
QVBoxLayout* TFormEditCod::LayOutWindow(QWidget* groupPanel, QWidget* gridPanel) {
  const TEditCodTexts& t = EditCod().texts;
  auto* split = FSplitter = new QSplitter;
  split->addWidget(groupPanel);
  split->addWidget(gridPanel);
  split->setStretchFactor(1, 1);

  BtnSave = new QPushButton(t.btnSave);
  BtnSave->setDefault(true);
  BtnCancel = new QPushButton(t.btnCancel);
  auto* bl = new QHBoxLayout;
  bl->addStretch();
  bl->addWidget(BtnSave);
  bl->addWidget(BtnCancel);
  auto* main = new QVBoxLayout(this);
  main->addWidget(split, 1);
  main->addLayout(bl);
  return main;
}

// The table's pop-up menu.
void TFormEditCod::BuildGridMenu() {
  const TEditCodTexts& t = EditCod().texts;
  PopupMenuGrid = new QMenu(this);
  QAction** acts = MenuItems;
  for (int i = 0; i < 5; ++i) acts[i] = PopupMenuGrid->addAction(t.menu[i]);
  NameGridMenu(PopupMenuGrid, acts);
}

// The controls' object names.
void TFormEditCod::NameControls(QWidget* groupPanel, QWidget* gridPanel) {
  QSplitter* split = FSplitter;
  const std::pair<QObject*, const char*> names[] = {
      {groupPanel, "PanelGrup"},
      {ListBoxGrup, "ListBoxGrup"},
      {EditGrup, "EditGrup"},
      {ToolButtonListaAdd, "ToolButtonListaAdd"},
      {ToolButtonListaDel, "ToolButtonListaDel"},
      {ToolButtonListaMoveUp, "ToolButtonListaMoveUp"},
      {ToolButtonListaMoveDown, "ToolButtonListaMoveDown"},
      {gridPanel, "PanelGrid"},
      {XStringGridCod, "XStringGridCod"},
      {ToolButtonTabelAdd, "ToolButtonTabelAdd"},
      {ToolButtonTabelDel, "ToolButtonTabelDel"},
      {ToolButtonTabelMoveUp, "ToolButtonTabelMoveUp"},
      {ToolButtonTabelMoveDown, "ToolButtonTabelMoveDown"},
      {split, "SplitterMid"},
      {BtnSave, "BtnSave"},
      {BtnCancel, "BtnCancel"}};
  for (const auto& [o, name] : names) o->setObjectName(QLatin1String(name));
}

// The window's events.
void TFormEditCod::ConnectWindow() {
  QAction** acts = MenuItems;
  TXStringGrid* g = XStringGridCod;
  connect(acts[0], &QAction::triggered, this, [this] {
    XStringGridCod->CutSelection(true, false);
  });
  connect(acts[1], &QAction::triggered, this, [this] { XStringGridCod->CopySelectionToClipBoard(); });
  connect(acts[2], &QAction::triggered, this, [this] {
    XStringGridCod->PasteAndSelect(QApplication::clipboard()->text(), true);
  });
  connect(acts[3], &QAction::triggered, this, [this] { XStringGridCod->ClearSelection(false); });
  connect(acts[4], &QAction::triggered, this, [this] { XStringGridCod->SelectAllCells(); });
  connect(PopupMenuGrid, &QMenu::aboutToShow, this, [this, acts] {
    const bool del = XStringGridCod->EnabledToDelete();
    acts[0]->setEnabled(del);
    acts[3]->setEnabled(del);
    acts[2]->setEnabled(del && !QApplication::clipboard()->text().isEmpty());
  });
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuGrid->popup(XStringGridCod->mapToGlobal(p)); });

  connect(ListBoxGrup, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!FInRename) SelectGroup(r);
  });
  connect(ToolButtonListaAdd, &QToolButton::clicked, this, &TFormEditCod::AddGroup);
  connect(ToolButtonListaDel, &QToolButton::clicked, this, &TFormEditCod::DeleteGroup);
  connect(ToolButtonListaMoveUp, &QToolButton::clicked, this, [this] { MoveGroup(-1); });
  connect(ToolButtonListaMoveDown, &QToolButton::clicked, this, [this] { MoveGroup(1); });
  connect(ToolButtonTabelAdd, &QToolButton::clicked, this, &TFormEditCod::TabelAdd);
  connect(ToolButtonTabelDel, &QToolButton::clicked, this, &TFormEditCod::TabelDel);
  connect(ToolButtonTabelMoveUp, &QToolButton::clicked, this, [this] { TabelMove(-1); });
  connect(ToolButtonTabelMoveDown, &QToolButton::clicked, this, [this] { TabelMove(1); });
  connect(EditGrup, &QLineEdit::textEdited, this, &TFormEditCod::EditGrupChanged);
  connect(EditGrup, &QLineEdit::editingFinished, this, &TFormEditCod::EditGrupExit);
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateTableButtons(); };
  g->OnCheckPaste = [this](TXStringGrid*, int left, int top, const std::vector<QStringList>& rows) {
    return CheckPaste(left, top, rows);
  };
  // Pasted text goes through the same checks as typed text.
  g->OnCellTextChanged = [this](TXStringGrid* grid, int c, int r, const QString& old) {
    FCurStrCell = old;
    XStringGridCodSetEditText(c, r, grid->Cells(c, r));
  };
}

TFormEditCod::TFormEditCod(QWidget* parent)
    : TEditFileForm(parent, EditCod(), QStringLiteral("TFormEditCod"), QStringLiteral("CodFile")) {
  auto& st = EditCod();
  const TEditCodTexts& t = st.texts;
  st.fileSaved = false;
  setMinimumSize(480, 300);
  if (!st.formFontName.isEmpty() && st.formFontSize > 0) setFont(QFont(st.formFontName, st.formFontSize));

  QWidget* groupPanel = BuildGroupPanel();
  QWidget* gridPanel = BuildGridPanel();
  auto* main = LayOutWindow(groupPanel, gridPanel);
  BuildGridMenu();
  NameControls(groupPanel, gridPanel);
  ConnectWindow();
  TXStringGrid* g = XStringGridCod;
  QSplitter* split = FSplitter;

  QString caption = st.appName.isEmpty() ? t.title : st.appName + " - " + t.title;
  setWindowTitle(caption + " [" + QFileInfo(st.fileName).fileName() + "]");

  // The default size shows the whole table beside the group panel.
  {
    const QMargins mm = main->contentsMargins(), gm = gridPanel->layout()->contentsMargins();
    const int groupW = std::clamp(groupPanel->minimumSizeHint().width(), 171, 400);
    const int gridW = gm.left() + WholeTableWidth(g) + gm.right();
    resize(std::max(width(), mm.left() + groupW + split->handleWidth() + gridW + mm.right()),
           std::max(height(), std::max(sizeHint().height(), g->S(360))));
    split->setSizes({groupW, gridW});
  }
  RestoreEditorPlacement(this, QStringLiteral("FormEditCod setting"), g, QStringLiteral("CodColGrid"), groupPanel);
  ReadFile();
  FInRename = true;
  ListBoxGrup->setCurrentRow(ListBoxGrup->count() > 0 ? 0 : -1);
  FInRename = false;
  UpdateGroupButtons();
  EditGrup->setText(ListBoxGrup->currentItem() ? ListBoxGrup->currentItem()->text() : QString());
  FInEditGrup.clear();
  ShowGroup();
  g->setEnabled(ListBoxGrup->count() > 0);
  UpdateTableButtons();
  FFrameGrid = g;
  ScaleImages(logicalDpiX());
  FinishCreate(gridPanel);
}

void TFormEditCod::StyleChanged() {
  if (FGroupPanel && FGroupBar) {
    const QMargins m = FGroupPanel->layout()->contentsMargins();
    FGroupPanel->setMinimumWidth(FGroupBar->sizeHint().width() + m.left() + m.right() - 1);
  }
  if (FSplitter)
    FSplitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }")
                                 .arg(palette().color(QPalette::Mid).name()));
}

void TFormEditCod::ScaleImages(int dpi) {
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) return;
  ChangeSharedLists(dpi);
  SetButtonImages({ToolButtonListaAdd, ToolButtonListaDel, ToolButtonListaMoveUp, ToolButtonListaMoveDown,
                   ToolButtonTabelAdd, ToolButtonTabelDel, ToolButtonTabelMoveUp, ToolButtonTabelMoveDown},
                  dm->VIL_AddDelMove_LT_Min.get());
  // Cut, Copy, Paste and Delete: the first four images of the common list.
  for (int i = 0; i < 4; ++i) MenuItems[i]->setIcon(dm->VIL_Common_LT_Min->Icon(i));
}

TFormEditCod::~TFormEditCod() {
  delete XStringGridCod;  // unbinds the cell editors before they go
  XStringGridCod = nullptr;
}

int TFormEditCod::GroupIndex(const QString& name, int skip) const {
  const QString up = name.toUpper();
  for (int i = 0; i < ListBoxGrup->count(); ++i)
    if (i != skip && ListBoxGrup->item(i)->text().toUpper() == up) return i;
  return -1;
}

void TFormEditCod::ReadFile() {
  const QString& fileName = EditCod().fileName;
  const QString defGroup = EditCod().texts.defaultGroup;
  if (!QFile::exists(fileName)) return;
  TEncodingType enc = etANSI;
  const QStringList lines =
      LoadTextFileEnc(fileName, enc).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  QString current = defGroup;
  bool defaultPending = true;
  std::vector<Comment> pending;  // comments waiting for the line they stand before
  for (const QString& raw : lines) {
    const QString line = TrimBlanks(raw).trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u';')) {
      pending.push_back({line, {}, {}, false});
      continue;
    }
    const int gt = line.indexOf(u'>');
    if (gt >= 0 && TrimBlanks(line.left(gt)).toUpper() == QLatin1String("GROUP")) {
      // A group line is never read as a code line as well.
      QString name = line.mid(gt + 1);
      const int gt2 = name.indexOf(u'>');
      if (gt2 >= 0) name = name.left(gt2);
      current = TrimBlanks(name);
      if (GroupIndex(current) < 0) ListBoxGrup->addItem(current);
      for (Comment& c : pending) c.group = current;
      FSCodInfo.insert(FSCodInfo.end(), pending.begin(), pending.end());
      pending.clear();
      continue;
    }
    QStringList f = SplitFieldsN(line, u'=', 6);
    while (f.size() < 6) f << QString();
    for (QString& x : f) x = TrimBlanks(x);
    if (f[cCode].isEmpty() || f[cDesc].isEmpty()) continue;
    if (defaultPending && current == defGroup) {
      if (GroupIndex(defGroup) < 0) ListBoxGrup->insertItem(0, defGroup);
      defaultPending = false;
    }
    f[cLevel] = CodNormLevel(f[cLevel]);
    f[cSymb] = f[cSymb].toUpper();
    f[cSize] = CodNormSize(f[cSize], f[cKind]);
    for (Comment& c : pending) {
      c.group = current;
      c.code = f[cCode];
    }
    FSCodInfo.insert(FSCodInfo.end(), pending.begin(), pending.end());
    pending.clear();
    FSDataCod.push_back({current, f});
  }
  for (Comment& c : pending) c.atEnd = true;
  FSCodInfo.insert(FSCodInfo.end(), pending.begin(), pending.end());
}

void TFormEditCod::StoreGroup() {
  TXStringGrid* g = XStringGridCod;
  const QString group = EditGrup->text();
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
    QStringList f;
    for (int c = 0; c < 6; ++c) f << TrimBlanks(g->Cells(c, r));
    if (f[cCode].isEmpty() || f[cDesc].isEmpty()) continue;
    f[cLevel] = CodNormLevel(f[cLevel]);
    f[cSize] = CodNormSize(f[cSize], f[cKind]);
    FSDataCod.push_back({group, f});
  }
}

void TFormEditCod::ShowGroup() {
  TXStringGrid* g = XStringGridCod;
  g->SetRowCount(2);
  for (int c = 0; c < 6; ++c) g->SetCells(c, 1, QString());
  g->SetCol(0);
  g->SetRow(1);
  const QString group = EditGrup->text();
  int added = 0;
  for (auto it = FSDataCod.begin(); it != FSDataCod.end();) {
    if (it->group == group) {
      const int r = g->RowCount() - 1;
      for (int c = 0; c < 6; ++c) g->SetCells(c, r, it->f[c]);
      g->SetRowCount(g->RowCount() + 1);
      for (int c = 0; c < 6; ++c) g->SetCells(c, g->RowCount() - 1, QString());
      ++added;
      it = FSDataCod.erase(it);
    } else {
      ++it;
    }
  }
  if (added > 0) g->SetRowCount(g->RowCount() - 1);
  g->Modified = false;
}

void TFormEditCod::UpdateGroupButtons() {
  const int i = ListBoxGrup->currentRow(), n = ListBoxGrup->count();
  ToolButtonListaAdd->setEnabled(true);
  ToolButtonListaDel->setEnabled(i >= 0);
  ToolButtonListaMoveUp->setEnabled(i > 0);
  ToolButtonListaMoveDown->setEnabled(i >= 0 && i < n - 1);
}

void TFormEditCod::UpdateTableButtons() {
  TXStringGrid* g = XStringGridCod;
  const int r = g->Row();
  ToolButtonTabelAdd->setEnabled(g->isEnabled() && g->GetPossibleToAddRow(r));
  ToolButtonTabelDel->setEnabled(g->isEnabled() && g->GetPossibleToDelRow(r));
  ToolButtonTabelMoveUp->setEnabled(g->isEnabled() && g->GetPossibleToMoveUpRow(r));
  ToolButtonTabelMoveDown->setEnabled(g->isEnabled() && g->GetPossibleToMoveDownRow(r));
}

QString TFormEditCod::NewGroupName() const {
  const QString base = QStringLiteral("NewGroup");
  if (GroupIndex(base + u'1') < 0) return base + u'1';
  for (int n = 2;; ++n)
    if (GroupIndex(base + QString::number(n)) < 0) return base + QString::number(n);
}

void TFormEditCod::SelectGroup(int index) {
  if (ListBoxGrup->currentRow() != index) {
    FInRename = true;
    ListBoxGrup->setCurrentRow(index);
    FInRename = false;
  }
  StoreGroup();
  UpdateGroupButtons();
  EditGrup->setText(index >= 0 ? ListBoxGrup->item(index)->text() : QString());
  ShowGroup();
  UpdateTableButtons();
}

void TFormEditCod::AddGroup() {
  XStringGridCod->setEnabled(true);
  if (ListBoxGrup->currentRow() >= 0) StoreGroup();
  const QString name = NewGroupName();
  ListBoxGrup->addItem(name);
  FInRename = true;
  ListBoxGrup->setCurrentRow(ListBoxGrup->count() - 1);
  FInRename = false;
  EditGrup->setText(name);
  ShowGroup();
  UpdateGroupButtons();
  UpdateTableButtons();
}

void TFormEditCod::DeleteGroup() {
  const int i = ListBoxGrup->currentRow();
  if (i < 0) return;
  const QString name = ListBoxGrup->item(i)->text();
  if (!Confirmed(FillDots(EditCod().texts.askDelGroup, {name}))) return;
  FInRename = true;
  delete ListBoxGrup->takeItem(i);
  const int n = ListBoxGrup->count();
  const int sel = n == 0 ? -1 : std::min(i, n - 1);
  ListBoxGrup->setCurrentRow(sel);
  FInRename = false;
  std::erase_if(FSDataCod, [&](const Entry& e) { return e.group == name; });
  EditGrup->setText(sel >= 0 ? ListBoxGrup->item(sel)->text() : QString());
  ShowGroup();  // the rows of the deleted group on screen are dropped here
  XStringGridCod->setEnabled(n > 0);
  UpdateGroupButtons();
  UpdateTableButtons();
}

void TFormEditCod::MoveGroup(int delta) {
  const int i = ListBoxGrup->currentRow(), j = i + delta;
  if (i < 0 || j < 0 || j >= ListBoxGrup->count()) return;
  FInRename = true;
  QListWidgetItem* item = ListBoxGrup->takeItem(i);
  ListBoxGrup->insertItem(j, item);
  ListBoxGrup->setCurrentRow(j);
  FInRename = false;
  UpdateGroupButtons();
}

void TFormEditCod::EditGrupEnter() { FInEditGrup = EditGrup->text(); }

void TFormEditCod::EditGrupChanged(const QString& text) {
  if (QListWidgetItem* item = ListBoxGrup->currentItem()) item->setText(TrimBlanks(text));
}

void TFormEditCod::EditGrupExit() {
  const int i = ListBoxGrup->currentRow();
  QString name = TrimBlanks(EditGrup->text());
  if (name.isEmpty() || GroupIndex(name, i) >= 0) name = FInEditGrup;
  if (name.isEmpty() && i >= 0) {
    ListBoxGrup->item(i)->setText(QString());
    name = NewGroupName();
  }
  EditGrup->setText(name);
  if (i >= 0) ListBoxGrup->item(i)->setText(name);
  if (!FInEditGrup.isEmpty() && name != FInEditGrup)
    for (Comment& c : FSCodInfo)
      if (c.group == FInEditGrup) c.group = name;
  FInEditGrup = name;
}

bool TFormEditCod::eventFilter(QObject* o, QEvent* e) {
  if (o == EditGrup && e->type() == QEvent::FocusIn) EditGrupEnter();
  // Enter in the group name ends the renaming only: it never reaches the
  // dialog's default button (which saves and closes the editor).
  if (o == EditGrup && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EditGrupExit();
      EditGrupEnter();
      return true;
    }
  }
  return TEditFileForm::eventFilter(o, e);
}

void TFormEditCod::GridClicked() {
  FCurStrCell = XStringGridCod->Cells(XStringGridCod->Col(), XStringGridCod->Row());
}

void TFormEditCod::XStringGridCodSetEditText(int col, int row, const QString& value) {
  TXStringGrid* g = XStringGridCod;
  const TEditCodTexts& t = EditCod().texts;
  const QString text = TrimBlanks(value);
  const QString group = EditGrup->text();
  auto rowKind = [&](int r) { return TrimBlanks(g->Cells(cKind, r)).toUpper(); };
  switch (col) {
    case cCode: {
      g->SetCells(col, row, text);
      if (text.isEmpty()) break;
      QString foundIn;
      bool found = false;
      for (const Entry& e : FSDataCod)
        if (e.f[cCode] == text) { found = true; foundIn = e.group; break; }
      for (int r = g->FixedRows(); !found && r < g->RowCount(); ++r)
        if (r != row && TrimBlanks(g->Cells(cCode, r)) == text) { found = true; foundIn = group; }
      if (found) {
        if (EditorWarning()) EditorWarning()(FillDots(t.warnCodeExists, {foundIn}));
        g->SetCells(col, row, FCurStrCell);
      } else if (TrimBlanks(g->Cells(cDesc, row)).isEmpty()) {
        g->SetCells(cDesc, row, text);
      }
      break;
    }
    case cLevel: g->SetCells(col, row, CodNormLevel(text)); break;
    case cKind:
      g->SetCells(col, row, CodNormTypedKind(text));
      g->SetCells(cSize, row, CodNormSize(g->Cells(cSize, row), g->Cells(cKind, row)));
      break;
    case cSymb: {
      const QString name = text.toUpper();
      g->SetCells(col, row, name);
      if (name.isEmpty()) break;
      const QString kind = rowKind(row);
      if (kind.isEmpty()) {
        if (EditorWarning()) EditorWarning()(t.warnNoKind);
        break;
      }
      if (kind != QLatin1String("BLK") && kind != QLatin1String("SHP")) break;
      QString foundIn;
      bool found = false;
      for (const Entry& e : FSDataCod)
        if (e.f[cKind].toUpper() == kind && e.f[cSymb].toUpper() == name) { found = true; foundIn = e.group; break; }
      for (int r = g->FixedRows(); !found && r < g->RowCount(); ++r)
        if (r != row && rowKind(r) == kind && TrimBlanks(g->Cells(cSymb, r)).toUpper() == name) {
          found = true;
          foundIn = group;
        }
      if (found && EditorWarning())
        EditorWarning()(FillDots(kind == QLatin1String("BLK") ? t.warnBlockUsed : t.warnShapeUsed, {name, foundIn}));
      break;
    }
    case cSize: g->SetCells(col, row, CodNormSize(text, g->Cells(cKind, row))); break;
    default: g->SetCells(col, row, text); break;
  }
}

bool TFormEditCod::CheckPaste(int left, int top, const std::vector<QStringList>& rows) {
  TXStringGrid* g = XStringGridCod;
  const TEditCodTexts& t = EditCod().texts;
  const int n = int(rows.size());
  // A row as it will stand after the paste.
  auto resulting = [&](int i) {
    const int r = top + i;
    QStringList f;
    for (int c = 0; c < 6; ++c) f << (r < g->RowCount() ? g->Cells(c, r) : QString());
    for (int j = 0; j < rows[size_t(i)].size() && left + j < 6; ++j)
      if (!g->Columns(left + j)->LockedForChanges()) f[left + j] = rows[size_t(i)][j];
    for (QString& x : f) x = TrimBlanks(x);
    return f;
  };
  QStringList faults;
  QStringList pastedCodes;
  for (int i = 0; i < n; ++i) {
    const QStringList f = resulting(i);
    const QString rowNo = QString::number(top + i);
    if (f[cCode].isEmpty()) {
      bool any = false;
      for (const QString& x : f) any = any || !x.isEmpty();
      if (any) faults << FillDots(t.pasteRow, {rowNo, t.pasteNoCode});
      continue;
    }
    QString foundIn;
    bool found = false;
    for (const Entry& e : FSDataCod)
      if (e.f[cCode] == f[cCode]) { found = true; foundIn = e.group; break; }
    for (int r = g->FixedRows(); !found && r < g->RowCount(); ++r)
      if ((r < top || r >= top + n) && TrimBlanks(g->Cells(cCode, r)) == f[cCode]) { found = true; foundIn = EditGrup->text(); }
    if (!found && pastedCodes.contains(f[cCode])) { found = true; foundIn = EditGrup->text(); }
    pastedCodes << f[cCode];
    if (found) faults << FillDots(t.pasteRow, {rowNo, FillDots(t.warnCodeExists, {foundIn})});
  }
  if (faults.isEmpty()) return true;
  if (EditorWarning()) EditorWarning()(t.warnPasteRefused + u'\n' + faults.join(u'\n'));
  return false;
}

void TFormEditCod::TabelAdd() {
  TXStringGrid* g = XStringGridCod;
  if (!g->GetPossibleToAddRow(g->Row())) return;
  g->InsertRow(g->Row());
  UpdateTableButtons();
}

int TEditFileForm::WholeTableWidth(TXStringGrid* g) {
  int w = 2 * g->frameWidth() + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
  for (int c = 0; c < g->ColCount(); ++c) w += g->ColWidths(c) + 1;  // a line after every column
  return w;
}

bool TEditFileForm::DeleteCurrentRow(TXStringGrid* g, int keyCol, const QString& askDelete) {
  const int r = g->Row();
  if (!g->GetPossibleToDelRow(r)) return false;
  const QString key = TrimBlanks(g->Cells(keyCol, r));
  if (!key.isEmpty() && !Confirmed(FillDots(askDelete, {key}))) return false;
  g->DeleteRow(r, true, true);
  return true;
}

void TEditFileForm::MoveCurrentRow(TXStringGrid* g, int delta) {
  const int r = g->Row();
  const bool can = delta < 0 ? g->GetPossibleToMoveUpRow(r) : g->GetPossibleToMoveDownRow(r);
  if (can) g->SwapRows(r, r + delta, true);
}

void TFormEditCod::TabelDel() {
  if (DeleteCurrentRow(XStringGridCod, cCode, EditCod().texts.askDelCode)) UpdateTableButtons();
}

void TFormEditCod::TabelMove(int delta) {
  MoveCurrentRow(XStringGridCod, delta);
  UpdateTableButtons();
}

QStringList TFormEditCod::FileLines() {
  StoreGroup();
  std::vector<bool> written(FSCodInfo.size(), false);
  QStringList out;
  auto comments = [&](auto&& match) {
    for (size_t i = 0; i < FSCodInfo.size(); ++i)
      if (!written[i] && match(FSCodInfo[i])) {
        out << FSCodInfo[i].text;
        written[i] = true;
      }
  };
  for (int i = 0; i < ListBoxGrup->count(); ++i) {
    const QString name = ListBoxGrup->item(i)->text();
    comments([&](const Comment& c) { return !c.atEnd && c.code.isEmpty() && c.group == name; });
    out << QStringLiteral("Group>") + name;
    for (const Entry& e : FSDataCod) {
      if (e.group != name || e.f[cCode].isEmpty() || e.f[cDesc].isEmpty()) continue;
      comments([&](const Comment& c) { return !c.atEnd && c.group == name && c.code == e.f[cCode]; });
      out << CodJoinFields(e.f);
    }
  }
  comments([](const Comment&) { return true; });  // the end of the file, and comments whose line is gone
  // The group on screen goes back to the grid, so that a failed save loses nothing.
  ShowGroup();
  return out;
}

void TFormEditCod::done(int r) {
  if (XStringGridCod) XStringGridCod->ForceToStopCellEditing();
  SaveEditorPlacement(this, QStringLiteral("FormEditCod setting"), XStringGridCod, QStringLiteral("CodColGrid"),
                      FGroupPanel);
  QDialog::done(r);
}

bool TFormEditCod::BtnSaveClick() {
  const QStringList lines = FileLines();
  const QString text = lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  if (!SaveTextFileMsg(EditCod().fileName, text, etUnicode)) return false;  // reported; stays open
  if (EditCod().startedByCommand) EditCod().fileSaved = true;
  accept();
  return true;
}

// ---------------------------------------------------------------------------

void ShowFormEditCod(QWidget* owner, const QString& fileName) {
  EditCod().fileName = fileName;
  if (!QFile::exists(fileName)) {
    if (fileName.isEmpty()) return;
    if (!Confirmed(FillDots(EditCod().texts.askCreate, {fileName}))) return;
    bool failed = false;
    SaveTextFileEnc(fileName, QString(), etUnicode, failed);
    if (!QFile::exists(fileName)) return;
  }
  TFormEditCod form(owner);
  ExecEditFileForm(form, owner);
}

void ExecEditFileForm(TEditFileForm& form, QWidget* owner) {
  if (owner) ui::CenterFormOnPoint(&form, ui::FormBounds(owner->window()).CenterPoint());
  form.exec();
}

int RunEditFileForm(frame::RunValues& values, TEditFileState& state,
                    const std::function<std::unique_ptr<TEditFileForm>()>& makeForm) {
  state.startedByCommand = values.code == QLatin1String("COD") || values.code == QLatin1String("LAY");
  state.fileName = values.cmdFile;
  state.cadWindow = values.cadWindow;
  gridmenu::CreateDataModulePLV();
  makeForm()->exec();
  if (state.fileSaved) values.pendingCadCall = QStringLiteral("(SetPlovCfg)");
  return 0;
}

int RunEditCod(frame::RunValues& values) {
  return RunEditFileForm(values, EditCod(), [] { return std::make_unique<TFormEditCod>(); });
}

}  // namespace plovit::fileeditors
