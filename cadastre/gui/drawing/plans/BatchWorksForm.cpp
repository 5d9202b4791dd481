// TBatchWorksForm: the works grid, search, menu, help, placement, activation
// and screen scaling of the batch dialogs of the plans.
#include "BatchWorksForm.h"

#include "FormPlace.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "PlanEditorSeams.h"
#include "PlovCfgFile.h"
#include "ProcDataModule.h"
#include "VclStyles.h"
#include "XStringGrid.h"
#include "XStringGridIni.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWheelEvent>
#include <QWindow>

namespace plovit::cadastre::gui {

namespace {

constexpr int kColDir = 2, kColFile = 3;
constexpr int kLineRefused = 1085;

}  // namespace

TBatchWorksForm::TBatchWorksForm(QWidget* owner, const TBatchFormSetup& setup, QString& searchText)
    : QDialog(owner), FSetup(setup), FSearchText(searchText) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  ui::FollowMainFormOnTop(this);
  FDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  ui::CreateColorHintWindow(this);
  GridPanel = new QWidget(this);
  auto* v = new QVBoxLayout(GridPanel);
  v->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QHBoxLayout();
  LabelLucr = new QLabel(GridPanel);
  ToolButtonReload = new QToolButton(GridPanel);
  ToolButtonReload->setObjectName(QStringLiteral("ToolButtonReload"));
  ToolButtonReload->setText(QStringLiteral("↻"));
  EditSearch = new QLineEdit(GridPanel);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  EditSearch->setText(FSearchText);
  EditSearch->installEventFilter(this);
  tools->addWidget(LabelLucr);
  tools->addStretch();
  tools->addWidget(EditSearch);
  tools->addWidget(ToolButtonReload);
  v->addLayout(tools);

  const int cols = int(FSetup.ColWidths.size());
  XStringGridLucr = new TXStringGrid(GridPanel);
  XStringGridLucr->setObjectName(QStringLiteral("XStringGridLucr"));
  if (FSetup.Editing)
    XStringGridLucr->Options |= goEditing;
  else
    XStringGridLucr->Options &= ~unsigned(goEditing);
  XStringGridLucr->SetColCount(cols);
  XStringGridLucr->SetRowCount(2);
  XStringGridLucr->SetFixedRows(1);
  XStringGridLucr->SetNumberingForCol(0);
  // The work number, folder and file are never cut, pasted over or cleared.
  for (int c = 1; c <= kColFile && c < cols; ++c) XStringGridLucr->Columns(c)->SetLockedForChanges(true);
  for (int c = 0; c < cols; ++c) XStringGridLucr->SetColWidths(c, MulDiv(FSetup.ColWidths[size_t(c)], FDpi, 96));
  XStringGridLucr->viewport()->installEventFilter(this);
  XStringGridLucr->viewport()->setMouseTracking(true);
  v->addWidget(XStringGridLucr, 1);

  // The program's grid menu, with the items of a works list.
  FMenuModule = std::make_unique<gridmenu::TProcDataModule>();
  for (int i = 0; i < gridmenu::gmCount; ++i) {
    const auto item = gridmenu::TGridMenuItem(i);
    const bool kept = item == gridmenu::gmFind || item == gridmenu::gmFindNext || item == gridmenu::gmReplace ||
                      item == gridmenu::gmCut || item == gridmenu::gmCopy || item == gridmenu::gmPaste || item == gridmenu::gmDelete ||
                      item == gridmenu::gmSelectAll;
    FMenuModule->Item(item)->setVisible(kept);
  }
  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  FMenuModule->SetGridMenuItems(PopupMenuGrid, XStringGridLucr, nullptr, {});
  const std::pair<const char*, QKeySequence> keys[] = {
      {"Find1", QKeySequence(Qt::CTRL | Qt::Key_F)},     {"FindNext1", QKeySequence(Qt::Key_F3)},
      {"Replace1", QKeySequence(Qt::CTRL | Qt::Key_H)},  {"Cut1", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"Copy1", QKeySequence(Qt::CTRL | Qt::Key_C)},     {"Paste1", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"Delete1", QKeySequence(Qt::Key_Delete)},         {"Selectall1", QKeySequence(Qt::CTRL | Qt::Key_A)}};
  for (QAction* a : PopupMenuGrid->actions()) {
    for (const auto& [name, key] : keys)
      if (a->objectName() == QLatin1String(name)) a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  XStringGridLucr->PopupMenu = PopupMenuGrid;
  XStringGridLucr->addActions(PopupMenuGrid->actions());
  XStringGridLucr->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridLucr, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateGridMenu();
    PopupMenuGrid->popup(XStringGridLucr->mapToGlobal(p));
  });
  connect(PopupMenuGrid, &QMenu::aboutToShow, this, [this] { UpdateGridMenu(); });
  connect(ToolButtonReload, &QToolButton::clicked, this, [this] { LoadWorks(); });
  connect(EditSearch, &QLineEdit::textChanged, this, [this] { FIsFirstStart = true; });
  // The fonts of the font settings; rows of 18 screen units plus one,
  // headings on two lines.
  ApplyScreenScale(FDpi);
  RestorePlacement();
  qApp->installEventFilter(this);  // the caption's help button enters the help mode application-wide
}

TBatchWorksForm::~TBatchWorksForm() {
  qApp->removeEventFilter(this);
  XStringGridLucr->OnCellSelected = nullptr;
  XStringGridLucr->PopupMenu = nullptr;
}

void TBatchWorksForm::UpdateGridMenu() { FMenuModule->SetGridMenuItems(PopupMenuGrid, XStringGridLucr, nullptr, {}); }

bool TBatchWorksForm::CanSearch() const { return !XStringGridLucr->IsEmpty(); }

void TBatchWorksForm::SearchGrid() {
  const QString text = EditSearch->text();
  if (text.isEmpty() || !CanSearch()) return;
  bool inside = false;
  XStringGridLucr->FindText(text, inside, true, false, !FIsFirstStart, true, FIsFirstStart, false);
  FIsFirstStart = false;
}

QString TBatchWorksForm::CellHint(int col, int row) const {
  if ((col != kColDir && col != kColFile) || row < 1) return {};
  const QString text = XStringGridLucr->Cells(col, row);
  const QFontMetrics fm(XStringGridLucr->font());
  return fm.horizontalAdvance(text) > XStringGridLucr->ColWidths(col) - 4 ? text : QString();
}

void TBatchWorksForm::ShowHelp() {
  frame::ShowHelpTopic(frame::LangFile().ChmFile(), FSetup.HelpTopic, QStringLiteral(".htm"));
}

void TBatchWorksForm::ApplyScreenScale(int dpi) {
  if (dpi <= 0) return;
  const int old = FDpi;
  FDpi = dpi;
  QFont winFont = font();
  frame::IniFonts().SetFontToWin(winFont);
  setFont(winFont);
  frame::IniFonts().SetXStringGridFonts(XStringGridLucr, false);
  XStringGridLucr->SetDefaultRowHeight(MulDiv(18, dpi, 96) + 1);
  XStringGridLucr->SetFirstRowHeight(XStringGridLucr->font(), 2);
  XStringGridLucr->SetStyleColors();
  if (old != dpi) {
    for (int c = 0; c < XStringGridLucr->ColCount(); ++c)
      XStringGridLucr->SetColWidths(c, MulDiv(XStringGridLucr->ColWidths(c), dpi, old));
    const auto scaled = [&](QSize s) { return QSize(MulDiv(s.width(), dpi, old), MulDiv(s.height(), dpi, old)); };
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setIconSize(scaled(b->iconSize()));
    for (QComboBox* c : findChildren<QComboBox*>()) c->setIconSize(scaled(c->iconSize()));
  }
  if (OptionsArea) {
    const int m = MulDiv(FOptionsMin, dpi, 96);
    if (FOptionsMinOf == Qt::Vertical)
      OptionsArea->setMinimumHeight(m);
    else
      OptionsArea->setMinimumWidth(m);
  }
  ScreenScaled(dpi);
}

void TBatchWorksForm::SetOptionsArea(QScrollArea* area, Qt::Orientation minimumOf, int minimum) {
  OptionsArea = area;
  FOptionsMinOf = minimumOf;
  FOptionsMin = minimum;
  area->setFocusPolicy(Qt::StrongFocus);  // its controls' events reach the application-wide filter
  ApplyScreenScale(FDpi);
}

bool TBatchWorksForm::OptionsEvent(QWidget* w, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    // The area itself, its panels and labels take no focus: the box takes it
    // (the pointer stays where it is).
    if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(w)) OptionsArea->setFocus(Qt::MouseFocusReason);
    return false;
  }
  if (e->type() == QEvent::Wheel && !w->hasFocus() &&
      (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))) {
    // A list or number box not being edited keeps its value: the box scrolls.
    QScrollBar* sb = OptionsArea->verticalScrollBar();
    const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
    if (delta != 0) sb->setValue(sb->value() + (delta < 0 ? 1 : -1) * sb->singleStep() * QApplication::wheelScrollLines());
    return true;
  }
  return false;
}

void TBatchWorksForm::FilterEdit(QLineEdit* e, const std::function<bool(QChar)>& allowed) {
  const QString text = e->text();
  QString kept;
  for (const QChar c : text)
    if (allowed(c)) kept += c;
  if (kept == text) return;
  const int pos = e->cursorPosition() - int(text.size() - kept.size());
  e->setText(kept);
  e->setCursorPosition(std::max(0, pos));
  const frame::TLangFile& lf = frame::LangFile();
  QString hint = lf.Loaded() ? lf.GetLangCapt(kLineRefused).section(u';', 0, 0) : QString();
  if (hint.isEmpty() || hint == QLatin1String("X")) hint = QString::fromUtf8("Caracter neacceptat!");
  ui::ShowColorHint(e, hint, 0, false, false, 0);
  QApplication::beep();
}

void TBatchWorksForm::EditLabelStyle(frame::TPlovCfgFile* cfg, TPlanEditor* editor, QWidget* logo) {
  TLabelStyleHooks& h = LabelStyleHooks();
  if (!cfg || !h.EditCfg || FStyleDialogOpen || (h.CfgDialogOpen && h.CfgDialogOpen())) return;
  FStyleDialogOpen = true;
  bool styleChanged = false;
  // The labels' page of the configuration (page 3, its first sub-page).
  const bool ok = h.EditCfg(this, *cfg, 3, 0, logo, styleChanged);
  FStyleDialogOpen = false;
  if (!ok) return;
  ApplyScreenScale(logicalDpiX());
  if (styleChanged && editor) editor->StyleChanged(this);
  if (!h.CfgFile.isEmpty()) cfg->WriteCfgToFile(h.CfgFile);
  if (h.GiveCfgToDescWindows) h.GiveCfgToDescWindows(*cfg);
}

void TBatchWorksForm::HoldFirstPaint() {
  if (FGuardOn) return;
  ui::BeginFormShowGuard(this, nullptr, nullptr, nullptr);
  FGuardOn = true;
}

bool TBatchWorksForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    ui::FollowMainFormOnTop(this);
    if (FGuardOn) {
      FGuardOn = false;
      ui::EndFormShowGuard(this, nullptr, nullptr, false);
    }
    if (logicalDpiX() != FDpi) ApplyScreenScale(logicalDpiX());
  }
  return QDialog::event(e);
}

void TBatchWorksForm::HookScreen(QScreen* screen) {
  disconnect(FScreenDpi);
  if (!screen) return;
  FScreenDpi = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { ApplyScreenScale(logicalDpiX()); });
}

void TBatchWorksForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FScreenHooked && windowHandle()) {
    // Moved to a monitor of another resolution (or its resolution changed):
    // the scaling is applied again.
    FScreenHooked = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
      HookScreen(s);
      ApplyScreenScale(logicalDpiX());
    });
    HookScreen(windowHandle()->screen());
  }
  if (!FIsActive) {
    FIsActive = true;
    LoadWorks();
  }
}

void TBatchWorksForm::done(int r) {
  if (!FClosed) {
    FClosed = true;
    ui::HideColorHint();
    ui::CloseFindReplaceDialog();
    XStringGridLucr->ForceToStopCellEditing();
    FSearchText = EditSearch->text();
    Closing();
    SavePlacement();
  }
  if (FGuardOn) {
    FGuardOn = false;
    setWindowOpacity(1.0);
  }
  QDialog::done(r);
}

void TBatchWorksForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TBatchWorksForm::eventFilter(QObject* o, QEvent* e) {
  if (o == EditSearch) {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F3) {
        SearchGrid();
        return true;
      }
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      // While the search edit has the focus Enter searches: no default button.
      for (QPushButton* b : findChildren<QPushButton*>())
        if (b->objectName() == QLatin1String("ButtonClose")) b->setDefault(e->type() == QEvent::FocusOut);
    }
  } else if (o == XStringGridLucr->viewport()) {
    if (e->type() == QEvent::MouseButtonDblClick) {
      int col = -1, row = -1;
      if (XStringGridLucr->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row)) {
        CellDoubleClicked(col, row);
        if (col == kColDir || col == kColFile) return true;
      }
    } else if (e->type() == QEvent::MouseMove) {
      int col = -1, row = -1;
      if (XStringGridLucr->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row))
        XStringGridLucr->setToolTip(CellHint(col, row));
    }
  } else if (OptionsArea && o->isWidgetType()) {
    auto* w = static_cast<QWidget*>(o);
    if ((w == OptionsArea || OptionsArea->isAncestorOf(w)) && OptionsEvent(w, e)) return true;
  }
  if (e->type() == QEvent::EnterWhatsThisMode && o == qApp && isActiveWindow()) {
    // The help button of the caption opens the dialog's topic.
    QWhatsThis::leaveWhatsThisMode();
    ShowHelp();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TBatchWorksForm::RestorePlacement() {
  TIniFis ini(FSetup.SettingsFile, true);
  ui::ApplyVclStyle(this, ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName()));
  const QString& sec = FSetup.PlacementSection;
  TIniRect r;
  int32_t state = 0;
  if (ini.SectionExists(sec)) ini.ReadFormBounds(sec, r, state);
  const int saved = ini.FormDPI() > 0 ? ini.FormDPI() : 96, now = FDpi;
  if (r.Right > r.Left && r.Bottom > r.Top) {
    ui::TRect rect = ui::TRect::Bounds(r.Left, r.Top, MulDiv(r.Right - r.Left, now, saved),
                                       MulDiv(r.Bottom - r.Top, now, saved));
    ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
  } else {
    // No stored size: the design size at the screen's resolution, centred on the main form.
    ui::SetFormBoundsRect(this, ui::CenterRectOnMainForm(ui::TRect::Bounds(
                                    0, 0, ui::ScaleToFormDpi(this, FSetup.DesignSize.width()),
                                    ui::ScaleToFormDpi(this, FSetup.DesignSize.height()))));
  }
  if (!ini.SectionExists(sec)) return;
  TXStringGridColumns cols(XStringGridLucr);
  ini.ReadIntItems(sec, QStringLiteral("GridLucr"), now, saved, cols);
}

void TBatchWorksForm::SavePlacement() {
  // Failures are ignored: the dialog closes all the same.
  TIniFis ini(FSetup.SettingsFile, false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return;
  }
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(this, state, g);
  ini.WriteFormBounds(FSetup.PlacementSection, FDpi, TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
  ini.WriteIntItems(FSetup.PlacementSection, QStringLiteral("GridLucr"), TXStringGridColumns(XStringGridLucr));
  ini.UpdateFile();
  ini.SetOnlyRead(true);
}

}  // namespace plovit::cadastre::gui
