// TFormPitBatch: the works grid, search, menu, help and placement of the two
// batch PIT dialogs.
#include "PitBatchForm.h"

#include "FisUtil.h"
#include "FormPlace.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PlanEditorSeams.h"
#include "ProcDataModule.h"
#include "ShellOpen.h"
#include "VclStyles.h"
#include "XStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace plovit {

namespace {

constexpr int kLineColNr = 1077, kLineReload = 1082, kLineLucr = 1086, kLineSearch = 1087, kLineRepeat = 1088;
constexpr int kPitColNr = 1, kPitColDir = 2, kPitColFile = 3;

// The grid's columns: numbering, work number, folder, file.
class TPitGridColumns : public TIniColumns {
 public:
  explicit TPitGridColumns(TXStringGrid* g) : FG(g) {}
  int ColCount() const override { return FG->ColCount(); }
  int ColWidth(int col) const override { return FG->ColWidths(col); }
  void SetColWidth(int col, int width) override {
    if (width > 0) FG->SetColWidths(col, width);
  }

 private:
  TXStringGrid* FG;
};

QString PitSettingsFileName() {
  if (!PitDialogsSettingsFile().isEmpty()) return PitDialogsSettingsFile();
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".ini");
}

}  // namespace

QString& PitDialogsSettingsFile() {
  static QString file;
  return file;
}

QString PitLine(int line, const char* romanian, bool hint) {
  const app::TLangFile& lf = app::LangFile();
  if (lf.Loaded()) {
    const QString t = hint ? lf.GetLangHint(line) : lf.GetLangCapt(line).section(u';', 0, 0);
    if (!t.isEmpty() && t != QLatin1String("X")) return t;
  }
  const QString ro = QString::fromUtf8(romanian);
  return hint ? ro.section(u';', 1) : ro.section(u';', 0, 0);
}

QString PitRepeatText(const TPitCheck& c) {
  return FillDots(PitLine(kLineRepeat, "Rândurile ... şi ... au acelaşi fişier „...”!"),
                  {QString::number(c.OtherRow), QString::number(c.Row), c.Name});
}

TFormPitBatch::TFormPitBatch(QWidget* owner, const TPitBatchIn& in, TPlanEditor* editor, const QString& helpTopic,
                             QString& searchText)
    : QDialog(owner), FIn(in), FEditor(editor), FHelpTopic(helpTopic), FSearchText(searchText) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  // On top of the other windows exactly when the main form is.
  if (const QWidget* main = ui::MainForm())
    setWindowFlag(Qt::WindowStaysOnTopHint, (main->windowFlags() & Qt::WindowStaysOnTopHint) != 0);
  ui::CreateColorHintWindow(this);
  GridPanel = new QWidget(this);
  auto* v = new QVBoxLayout(GridPanel);
  v->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QHBoxLayout();
  LabelLucr = new QLabel(PitLine(kLineLucr, "Lucrări selectate:"), GridPanel);
  ToolButtonReload = new QToolButton(GridPanel);
  ToolButtonReload->setObjectName(QStringLiteral("ToolButtonReload"));
  ToolButtonReload->setText(QStringLiteral("↻"));
  ToolButtonReload->setToolTip(PitLine(
      kLineReload, "Reîncărcaţi;Reîncărcaţi lista cu lucrările selectate din tabelul cu imobile", true));
  EditSearch = new QLineEdit(GridPanel);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  EditSearch->setToolTip(PitLine(kLineSearch, "Căutaţi;Căutaţi un text în tabel", true));
  EditSearch->setText(FSearchText);
  EditSearch->installEventFilter(this);
  tools->addWidget(LabelLucr);
  tools->addStretch();
  tools->addWidget(EditSearch);
  tools->addWidget(ToolButtonReload);
  v->addLayout(tools);

  XStringGridLucr = new TXStringGrid(GridPanel);
  XStringGridLucr->setObjectName(QStringLiteral("XStringGridLucr"));
  XStringGridLucr->Options &= ~unsigned(goEditing);
  XStringGridLucr->SetColCount(4);
  XStringGridLucr->SetRowCount(2);
  XStringGridLucr->SetFixedRows(1);
  XStringGridLucr->SetNumberingForCol(0);
  // A list to look at: its cells are never cut, pasted over or cleared.
  for (int c = 1; c < 4; ++c) XStringGridLucr->Columns(c)->SetLockedForChanges(true);
  const int widths[] = {28, 50, 240, 240};
  for (int c = 0; c < 4; ++c) XStringGridLucr->SetColWidths(c, widths[c]);
  XStringGridLucr->SetCells(kPitColNr, 0, PitLine(kLineColNr, "Număr\nlucrare"));
  XStringGridLucr->SetCells(kPitColDir, 0, PitLine(kLineColNr + 1, "Directorul\nalocat"));
  XStringGridLucr->SetCells(kPitColFile, 0, PitLine(kLineColNr + 2, "Fişierul\nalocat"));
  // The fonts of the font settings; rows of 18 screen units plus one,
  // headings on two lines.
  QFont winFont = font();
  app::IniFonts().SetFontToWin(winFont);
  setFont(winFont);
  app::IniFonts().SetXStringGridFonts(XStringGridLucr, false);
  XStringGridLucr->SetDefaultRowHeight(XStringGridLucr->S(18) + 1);
  XStringGridLucr->SetFirstRowHeight(XStringGridLucr->font(), 2);
  XStringGridLucr->viewport()->installEventFilter(this);
  XStringGridLucr->viewport()->setMouseTracking(true);
  v->addWidget(XStringGridLucr, 1);

  // The program's grid menu, with the items of a read-only works list.
  FMenuModule = std::make_unique<app::TProcDataModule>();
  for (int i = 0; i < app::gmCount; ++i) {
    const auto item = app::TGridMenuItem(i);
    const bool kept = item == app::gmFind || item == app::gmFindNext || item == app::gmReplace ||
                      item == app::gmCut || item == app::gmCopy || item == app::gmPaste || item == app::gmDelete ||
                      item == app::gmSelectAll;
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
  for (QAction* a : PopupMenuGrid->actions())
    for (const auto& [name, key] : keys)
      if (a->objectName() == QLatin1String(name)) a->setShortcut(key);
  XStringGridLucr->PopupMenu = PopupMenuGrid;
  for (QAction* a : PopupMenuGrid->actions()) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  XStringGridLucr->addActions(PopupMenuGrid->actions());
  XStringGridLucr->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridLucr, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateGridMenu();
    PopupMenuGrid->popup(XStringGridLucr->mapToGlobal(p));
  });
  connect(PopupMenuGrid, &QMenu::aboutToShow, this, [this] { UpdateGridMenu(); });

  XStringGridLucr->OnCellSelected = [this](TXStringGrid*, int, int row) {
    // The table's current cell follows the works grid.
    if (FEditor && FIn.Rows && row >= 1) FEditor->MoveCurrentCell(2, row + FIn.FromRow - 1);
  };
  connect(ToolButtonReload, &QToolButton::clicked, this, [this] { LoadWorks(); });
  connect(EditSearch, &QLineEdit::textChanged, this, [this] { FIsFirstStart = true; });
  RestorePlacement();
  qApp->installEventFilter(this);  // the caption's help button enters the help mode application-wide
}

TFormPitBatch::~TFormPitBatch() {
  qApp->removeEventFilter(this);
  XStringGridLucr->OnCellSelected = nullptr;
  XStringGridLucr->PopupMenu = nullptr;
}

void TFormPitBatch::UpdateGridMenu() { FMenuModule->SetGridMenuItems(PopupMenuGrid, XStringGridLucr, nullptr, {}); }

void TFormPitBatch::SetWorks(std::vector<TPitWorkRow> works) {
  FWorks = std::move(works);
  // Without a usable table and range: one empty data row.
  XStringGridLucr->SetRowCount(std::max<int>(1, int(FWorks.size())) + 1);
  for (int r = 1; r < XStringGridLucr->RowCount(); ++r)
    for (int c = 1; c < 4; ++c) XStringGridLucr->SetCells(c, r, QString());
  for (size_t i = 0; i < FWorks.size(); ++i) {
    const int r = int(i) + 1;
    XStringGridLucr->SetCells(kPitColNr, r, FWorks[i].NrLucr);
    XStringGridLucr->SetCells(kPitColDir, r, FWorks[i].Folder);
    XStringGridLucr->SetCells(kPitColFile, r, FWorks[i].File);
  }
}

void TFormPitBatch::LoadWorks() {
  if (!FIn.Rows) return;  // the CP entry: the row it gave stays
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetWorks(PitWorkRows(FIn));
  QApplication::restoreOverrideCursor();
  WorksLoaded();
}

QList<int> TFormPitBatch::CheckedRows() const {
  QList<int> rows;
  if (XStringGridLucr->HasRowsSelected()) {
    const TGridRect s = XStringGridLucr->SelRect();
    for (int r = std::max(1, s.Top); r <= s.Bottom; ++r) rows << r;
  } else {
    for (int r = 1; r <= int(FWorks.size()); ++r) rows << r;
  }
  return rows;
}

bool TFormPitBatch::TakeCheck(const TPitCheck& c, bool moveMouse) {
  if (c.MsgNo == 0) return true;
  if (c.MsgNo == 409) return false;  // the question was asked with its cell current
  XStringGridLucr->setFocus();
  const int col = c.MsgNo == 3046 ? kPitColDir : kPitColFile;
  XStringGridLucr->SelectAndCellCenterToMouse(col, c.Row, moveMouse);
  if (c.MsgNo == kPitMsgRepeat) {
    const QString text = PitRepeatText(c);
    MsgSink().ShowErrMsg(text, true, false, true);
    qWarning("%s", qUtf8Printable(text));
  } else {
    cadastre::ShowMsgVUD(c.MsgNo, QString::number(c.Row));
  }
  return false;
}

void TFormPitBatch::SearchGrid() {
  const QString text = EditSearch->text();
  if (text.isEmpty() || XStringGridLucr->IsEmpty()) return;
  bool inside = false;
  XStringGridLucr->FindText(text, inside, true, false, !FIsFirstStart, true, FIsFirstStart, false);
  FIsFirstStart = false;
}

void TFormPitBatch::CellDoubleClicked(int col, int row) {
  if (row < 1 || row > int(FWorks.size())) return;
  const TPitWorkRow& w = FWorks[size_t(row - 1)];
  const QString folder = w.Folder.isEmpty() ? FIn.CaleLucr : JoinDir(FIn.CaleLucr, w.Folder);
  if (col == kPitColDir) {
    if (!w.Folder.isEmpty() && DirExists(folder)) OpenLocalPath(folder);
  } else if (col == kPitColFile && !w.File.isEmpty()) {
    // The explorer of this platform shows the file's folder (it cannot
    // select the file in it).
    if (DirExists(folder)) OpenLocalPath(folder);
  }
}

QString TFormPitBatch::CellHint(int col, int row) const {
  if ((col != kPitColDir && col != kPitColFile) || row < 1) return {};
  const QString text = XStringGridLucr->Cells(col, row);
  const QFontMetrics fm(XStringGridLucr->font());
  return fm.horizontalAdvance(text) > XStringGridLucr->ColWidths(col) - 4 ? text : QString();
}

void TFormPitBatch::ShowHelp() { app::ShowHelpTopic(app::LangFile().ChmFile(), FHelpTopic, QStringLiteral(".htm")); }

void TFormPitBatch::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FIsActive) {
    FIsActive = true;
    LoadWorks();
  }
}

void TFormPitBatch::done(int r) {
  if (!FClosed) {
    FClosed = true;
    ui::HideColorHint();
    ui::CloseFindReplaceDialog();
    XStringGridLucr->ForceToStopCellEditing();
    FSearchText = EditSearch->text();
    Closing();
    SavePlacement();
  }
  QDialog::done(r);
}

void TFormPitBatch::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormPitBatch::eventFilter(QObject* o, QEvent* e) {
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
      if (XStringGridLucr->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row))
        CellDoubleClicked(col, row);
    } else if (e->type() == QEvent::MouseMove) {
      int col = -1, row = -1;
      if (XStringGridLucr->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row))
        XStringGridLucr->setToolTip(CellHint(col, row));
    }
  }
  if (e->type() == QEvent::EnterWhatsThisMode && o == qApp && isActiveWindow()) {
    // The help button of the caption opens the dialog's topic.
    QWhatsThis::leaveWhatsThisMode();
    ShowHelp();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFormPitBatch::RestorePlacement() {
  TIniFis ini(PitSettingsFileName(), true);
  ui::ApplyVclStyle(this, ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName()));
  const QString sec = QString::fromLatin1(kPitPlacementSection);
  TIniRect r;
  int32_t state = 0;
  if (ini.SectionExists(sec)) ini.ReadFormBounds(sec, r, state);
  const int saved = ini.FormDPI() > 0 ? ini.FormDPI() : 96, now = logicalDpiX();
  if (r.Right > r.Left && r.Bottom > r.Top) {
    ui::TRect rect = ui::TRect::Bounds(r.Left, r.Top, MulDiv(r.Right - r.Left, now, saved),
                                       MulDiv(r.Bottom - r.Top, now, saved));
    ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
  } else {
    // No stored size: the design size at the screen's resolution, centred on the main form.
    ui::SetFormBoundsRect(this, ui::CenterRectOnMainForm(ui::TRect::Bounds(
                                    0, 0, ui::ScaleToFormDpi(this, 900), ui::ScaleToFormDpi(this, 560))));
  }
  if (!ini.SectionExists(sec)) return;
  TPitGridColumns cols(XStringGridLucr);
  ini.ReadIntItems(sec, QString::fromLatin1(kPitGridColKey), now, saved, cols);
}

void TFormPitBatch::SavePlacement() {
  // Failures are ignored: the dialog closes all the same.
  TIniFis ini(PitSettingsFileName(), false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return;
  }
  const QString sec = QString::fromLatin1(kPitPlacementSection);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(this, state, g);
  ini.WriteFormBounds(sec, logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
  ini.WriteIntItems(sec, QString::fromLatin1(kPitGridColKey), TPitGridColumns(XStringGridLucr));
  ini.UpdateFile();
  ini.SetOnlyRead(true);
}

}  // namespace plovit
