#include "FormNivCul.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <QFileInfo>
#include "CommonTexts.h"
#include "FisUtilDlg.h"
#include "FisLay.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "IniFonts.h"

namespace plovit::config::gui {

namespace {

constexpr const char* kNivCulSection = "FormNivCul setting";
// Language lines: the window's caption (the colour column's title after it),
// the hints of the six row tools, the shared load and save hints, the shared
// titles of the level-file dialogs and their filter.
constexpr int kCaptionLine = 525;
constexpr int kFirstRowToolHintLine = 867;
constexpr int kSaveHintLine = 166, kLoadHintLine = 167;
constexpr int kOpenTitleLine = 158, kSaveTitleLine = 159;
constexpr int kLevelFilterLine = 191;

QColor Rgb(int cad) {
  const unsigned v = CadColorToRGB(cad);
  // The colour table holds red in the low byte.
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QIcon Swatch(int cad) {
  QPixmap p(14, 14);
  p.fill(Rgb(cad));
  QPainter g(&p);
  g.setPen(Qt::black);
  g.drawRect(0, 0, 13, 13);
  return QIcon(p);
}

// The colour cell's editor: the 255 colours with their swatches; a choice
// ends the editing at once.
class TColorDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("ComboCellEditorCuloare"));
    for (int k = 1; k <= 255; ++k) c->addItem(Swatch(k), LevelColorNames()[k - 1]);
    connect(c, &QComboBox::activated, this, [this, c] {
      auto* self = const_cast<TColorDelegate*>(this);
      emit self->commitData(c);
      emit self->closeEditor(c);
    });
    return c;
  }
  void setEditorData(QWidget* e, const QModelIndex& i) const override {
    static_cast<QComboBox*>(e)->setCurrentIndex(LevelOfName(i.data().toString()) - 1);
  }
  void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
    m->setData(i, static_cast<QComboBox*>(e)->currentText());
  }
};

}  // namespace

TFormNivCul::TFormNivCul(QWidget* owner, const QString& iniFile) : QDialog(owner), FIniFile(iniFile) {
  setObjectName(QStringLiteral("FormNivCul"));
  setWindowTitle(QStringLiteral("Nivele de culoare"));
  setMinimumSize(330, 330);
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  struct Tool {
    const char* name;
    const char* glyph;
    const char* hint;
  };
  const Tool tools[] = {{"ToolButtonRowAdd", "+", "Insereaza un rand"},
                        {"ToolButtonRowDel", "\u2212", "Sterge randul"},
                        {"ToolButtonRowMoveUp", "\u2191", "Muta randul in sus"},
                        {"ToolButtonRowMoveDown", "\u2193", "Muta randul in jos"},
                        {"ToolButtonClear", "\u2205", "Sterge tot"},
                        {"ToolButtonReverse", "\u21C5", "Inverseaza ordinea"},
                        {"ToolButtonOpen", "", "Incarca din fisier"},
                        {"ToolButtonSave", "", "Salveaza in fisier"}};
  for (const Tool& t : tools) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(t.name));
    b->setText(QString::fromUtf8(t.glyph));
    b->setToolTip(QString::fromUtf8(t.hint));
    // The file tools take the style's pictures: few fonts hold a glyph for them.
    if (QByteArray(t.name) == "ToolButtonOpen") b->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    if (QByteArray(t.name) == "ToolButtonSave") b->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bar->addWidget(b);
  }
  bar->addStretch(1);
  top->addLayout(bar);
  FGrid = new QTableWidget(TLevelRows::kInitialRows, 2, this);
  FGrid->setObjectName(QStringLiteral("XStringGridNivCul"));
  FGrid->setHorizontalHeaderLabels({QStringLiteral("Culori"), QString()});
  FGrid->setColumnWidth(0, 132);
  FGrid->setColumnWidth(1, 40);
  FGrid->verticalHeader()->setDefaultSectionSize(18);
  FGrid->setItemDelegateForColumn(0, new TColorDelegate(FGrid));
  // The window in the options font, the levels in the table font.
  {
    QFont opt = font();
    frame::IniFonts().SetFontToOpt(opt);
    setFont(opt);
    QFont tab = FGrid->font();
    frame::IniFonts().SetFontToTab(tab);
    FGrid->setFont(tab);
  }
  top->addWidget(FGrid, 1);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Renunţă"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  top->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { AcceptLevels(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(FGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (i->column() != 0) return;
    PaintRow(i->row());
    // A colour chosen in a cell is one step of undo too.
    PushUndo();
    FShown = Rows();
  });
  connect(FGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateRowButtons(); });
  const auto tool = [this](const char* n) { return findChild<QToolButton*>(QLatin1String(n)); };
  connect(tool("ToolButtonRowAdd"), &QToolButton::clicked, this, [this] { RowAdd(); });
  connect(tool("ToolButtonRowDel"), &QToolButton::clicked, this, [this] { RowDel(); });
  connect(tool("ToolButtonRowMoveUp"), &QToolButton::clicked, this, [this] { RowMove(-1); });
  connect(tool("ToolButtonRowMoveDown"), &QToolButton::clicked, this, [this] { RowMove(1); });
  connect(tool("ToolButtonClear"), &QToolButton::clicked, this, [this] { Clear(true); });
  connect(tool("ToolButtonReverse"), &QToolButton::clicked, this, [this] { Reverse(); });
  ApplyLanguageTexts(ok, cancel);
  // The file dialogs take the shared titles and the filter of level files.
  const auto filter = [] {
    const QStringList f = QtNameFilters(frame::CommonTexts().Line(kLevelFilterLine));
    return f.isEmpty() ? QStringLiteral("*.pal") : f.join(QStringLiteral(";;"));
  };
  const auto title = [](int line) { return frame::CommonTexts().Line(line); };
  connect(tool("ToolButtonOpen"), &QToolButton::clicked, this, [this, filter, title] {
    const QString f = AskOpenFileWithExt(this, title(kOpenTitleLine), FIniDirNivCul, filter(), QStringLiteral("pal"));
    if (f.isEmpty()) return;
    if (const QString why = LoadFile(f); !why.isEmpty()) frame::ShowLangErrMsg(101, why);
  });
  connect(tool("ToolButtonSave"), &QToolButton::clicked, this, [this, filter, title] {
    const QString f = AskSaveFileWithExt(this, title(kSaveTitleLine), FIniDirNivCul, filter(), QStringLiteral("pal"));
    if (f.isEmpty()) return;
    if (const QString why = SaveFile(f); !why.isEmpty()) frame::ShowLangErrMsg(101, why);
  });
  // The grid's menu and its keys; the captions are the shared grid menu's
  // (lines 145 to 149 of the language file).
  FMenu = new QMenu(this);
  FMenu->setObjectName(QStringLiteral("PopupMenuNivCul"));
  struct Item {
    const char* name;
    const char* text;
    QKeySequence key;
    void (TFormNivCul::*run)();
  };
  const Item items[] = {{"Cut1", "Decupează", QKeySequence::Cut,
                         nullptr},
                        {"Copy1", "Copiază", QKeySequence::Copy, &TFormNivCul::CopySelection},
                        {"Paste1", "Lipeşte", QKeySequence::Paste, &TFormNivCul::Paste},
                        {"Delete1", "Şterge", QKeySequence::Delete, &TFormNivCul::DeleteSelection},
                        {"Selectall1", "Selectează tot", QKeySequence::SelectAll, nullptr}};
  const bool lang = frame::LangFile().Loaded();
  for (int i = 0; i < 5; ++i) {
    const Item& it = items[i];
    const QString text = lang ? frame::GridMenuTexts().value(15 + i) : QString();
    QAction* a = FMenu->addAction(text.isEmpty() ? QString::fromUtf8(it.text) : text);
    a->setObjectName(QLatin1String(it.name));
    a->setShortcut(it.key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FGrid->addAction(a);
    if (i == 0)
      connect(a, &QAction::triggered, this, [this] {
        CopySelection();
        DeleteSelection();
      });
    else if (i == 4)
      connect(a, &QAction::triggered, FGrid, &QTableWidget::selectAll);
    else
      connect(a, &QAction::triggered, this, it.run);
  }
  for (const auto& [key, redo] : {std::pair{QKeySequence(QKeySequence::Undo), false},
                                  std::pair{QKeySequence(QStringLiteral("Ctrl+Y")), true}}) {
    auto* a = new QAction(this);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FGrid->addAction(a);
    connect(a, &QAction::triggered, this, [this, redo = redo] { redo ? Redo() : Undo(); });
  }
  FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const bool sel = !FGrid->selectedRanges().isEmpty();
    const QList<QAction*> a = FMenu->actions();
    a[0]->setEnabled(sel), a[1]->setEnabled(sel), a[3]->setEnabled(sel);
    a[2]->setEnabled(!QApplication::clipboard()->text().isEmpty());
    FMenu->exec(FGrid->viewport()->mapToGlobal(at));
  });
  FromRows(TLevelRows(), 0);
  if (!FIniFile.isEmpty() && QFileInfo(FIniFile).isFile()) {
    TIniFis ini(FIniFile, true);
    FIniDirNivCul = ini.ReadString(QLatin1String(kNivCulSection), QStringLiteral("IniDirNivCul"), QString());
  }
}

// The language's texts: the caption and the colour column's title, the two
// buttons, the tools' hints (the row tools from line 867 on, the file tools
// the shared load and save hints).
void TFormNivCul::ApplyLanguageTexts(QAbstractButton* ok, QAbstractButton* cancel) {
  const auto tool = [this](const char* n) { return findChild<QToolButton*>(QLatin1String(n)); };
  if (!frame::LangFile().Loaded()) return;
  const frame::TLangFile& lf = frame::LangFile();
  const auto put = [](QAbstractButton* b, const QString& text, bool hint) {
    if (!b || text.isEmpty()) return;
    if (hint) b->setToolTip(text);
    else b->setText(text);
  };
  if (const QString t = lf.GetLangCapt(kCaptionLine); !t.isEmpty()) setWindowTitle(t);
  if (const QString t = lf.GetLangCapt(kCaptionLine + 1); !t.isEmpty()) FGrid->setHorizontalHeaderLabels({t, QString()});
  put(ok, lf.GetBtnCapt(0), false);
  put(cancel, lf.GetBtnCapt(1), false);
  const char* rowTools[] = {"ToolButtonRowAdd", "ToolButtonRowDel", "ToolButtonRowMoveUp",
                            "ToolButtonRowMoveDown", "ToolButtonClear", "ToolButtonReverse"};
  for (int i = 0; i < 6; ++i) put(tool(rowTools[i]), lf.GetLangCapt(kFirstRowToolHintLine + i), true);
  put(tool("ToolButtonOpen"), frame::CommonTexts().Line(kLoadHintLine), true);
  put(tool("ToolButtonSave"), frame::CommonTexts().Line(kSaveHintLine), true);
}

void TFormNivCul::done(int r) {
  // However the window closes: the folder of the level files for the next time.
  if (!FClosed && !FIniFile.isEmpty()) {
    FClosed = true;
    TIniFis ini(FIniFile, false);
    if (!ini.MemoryOnly()) {
      ini.WriteString(QLatin1String(kNivCulSection), QStringLiteral("IniDirNivCul"), FIniDirNivCul);
      ini.UpdateFile();
    }
  }
  QDialog::done(r);
}

void TFormNivCul::PushUndo() {
  FUndo.emplace_back(FShown, FGrid->currentRow());
  FRedo.clear();
}

bool TFormNivCul::Undo() {
  if (FUndo.empty()) return false;
  FRedo.emplace_back(FShown, FGrid->currentRow());
  const auto [rows, cur] = FUndo.back();
  FUndo.pop_back();
  FromRows(rows, cur);
  return true;
}

bool TFormNivCul::Redo() {
  if (FRedo.empty()) return false;
  FUndo.emplace_back(FShown, FGrid->currentRow());
  const auto [rows, cur] = FRedo.back();
  FRedo.pop_back();
  FromRows(rows, cur);
  return true;
}

// The colour names of the selected cells, a line a row.
void TFormNivCul::CopySelection() {
  QStringList lines;
  for (int r = 0; r < FGrid->rowCount(); ++r) {
    const QTableWidgetItem* it = FGrid->item(r, 0);
    if (it && it->isSelected()) lines << it->text();
  }
  if (!lines.isEmpty()) QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void TFormNivCul::DeleteSelection() {
  TLevelRows r = Rows();
  bool any = false;
  for (int i = 0; i < FGrid->rowCount(); ++i)
    if (const QTableWidgetItem* it = FGrid->item(i, 0); it && it->isSelected() && !it->text().isEmpty()) {
      r.Row(i + 1).clear();
      any = true;
    }
  if (!any) return;
  PushUndo();
  FromRows(r, FGrid->currentRow());
}

// The clipboard's lines from the current row down, the grid growing as
// needed; a line that names no colour leaves its row empty.
void TFormNivCul::Paste() {
  QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
  for (QString& l : lines) l = l.section(QLatin1Char('\t'), 0, 0).trimmed();
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return;
  PushUndo();
  TLevelRows r = Rows();
  const int first = std::max(0, FGrid->currentRow());
  for (int k = 0; k < lines.size(); ++k) {
    while (r.Count() < first + k + 1) r.InsertRow(r.Count() + 1);
    r.Row(first + k + 1) = LevelOfName(lines[k]) ? lines[k] : QString();
  }
  FromRows(r, first);
  FGrid->clearSelection();
  FGrid->setRangeSelected(QTableWidgetSelectionRange(first, 0, first + int(lines.size()) - 1, 0), true);
}

TLevelRows TFormNivCul::Rows() const {
  TLevelRows r;
  while (r.Count() < FGrid->rowCount()) r.InsertRow(r.Count() + 1);
  while (r.Count() > FGrid->rowCount()) r.DeleteRow(r.Count());
  for (int i = 0; i < FGrid->rowCount(); ++i) {
    const QTableWidgetItem* it = FGrid->item(i, 0);
    r.Row(i + 1) = it ? it->text() : QString();
  }
  return r;
}

void TFormNivCul::FromRows(const TLevelRows& rows, int current) {
  const QSignalBlocker block(FGrid);
  FGrid->setRowCount(rows.Count());
  for (int i = 0; i < rows.Count(); ++i) {
    FGrid->setItem(i, 0, new QTableWidgetItem(rows.Rows()[i]));
    PaintRow(i);
  }
  FGrid->setCurrentCell(std::clamp(current, 0, std::max(0, rows.Count() - 1)), 0);
  FShown = rows;
}

void TFormNivCul::PaintRow(int row) {
  const QSignalBlocker block(FGrid);
  QTableWidgetItem* it = FGrid->item(row, 0);
  const int k = it ? LevelOfName(it->text()) : 0;
  if (it) it->setIcon(k ? Swatch(k) : QIcon());
  auto* fill = new QTableWidgetItem;
  fill->setFlags(Qt::ItemIsEnabled);
  if (k) fill->setBackground(Rgb(k));
  FGrid->setItem(row, 1, fill);
}

void TFormNivCul::SetLevels(const QByteArray& levels) {
  TLevelRows r;
  r.SetLevels(levels);
  FromRows(r, 0);
  FUndo.clear();
  FRedo.clear();
  UpdateRowButtons();
}

// The row buttons by the grid's rules at the current row: a row may always
// be added; deleted unless it is the lone row and empty; moved up from below
// the first row, down from above the last.
void TFormNivCul::UpdateRowButtons() {
  const int cur = FGrid->currentRow(), n = FGrid->rowCount();
  bool filled = false;
  for (int i = 0; i < n; ++i)
    if (const QTableWidgetItem* it = FGrid->item(i, 0); it && !it->text().isEmpty()) filled = true;
  const auto tool = [this](const char* name) { return findChild<QToolButton*>(QLatin1String(name)); };
  tool("ToolButtonRowAdd")->setEnabled(true);
  tool("ToolButtonRowDel")->setEnabled(cur >= 0 && (n > 1 || filled));
  tool("ToolButtonRowMoveUp")->setEnabled(cur > 0);
  tool("ToolButtonRowMoveDown")->setEnabled(cur >= 0 && cur < n - 1);
}

void TFormNivCul::RowAdd() {
  TLevelRows r = Rows();
  const int cur = std::max(0, FGrid->currentRow());
  PushUndo();
  r.InsertRow(cur + 1);
  FromRows(r, cur);
  UpdateRowButtons();
}

void TFormNivCul::RowDel() {
  TLevelRows r = Rows();
  const int cur = FGrid->currentRow();
  if (cur < 0) return;
  PushUndo();
  r.DeleteRow(cur + 1);
  FromRows(r, cur);
  UpdateRowButtons();
}

void TFormNivCul::RowMove(int by) {
  TLevelRows r = Rows();
  const int cur = FGrid->currentRow();
  if (cur < 0 || cur + by < 0 || cur + by >= r.Count()) return;
  PushUndo();
  r.Swap(cur + 1, cur + 1 + by);
  FromRows(r, cur + by);
  UpdateRowButtons();
}

void TFormNivCul::Reverse() {
  TLevelRows r = Rows();
  PushUndo();
  r.Reverse();
  FromRows(r, FGrid->currentRow());
}

void TFormNivCul::Clear(bool ask) {
  if (ask && frame::ShowLangConfirmMsg(504) != mrYes) return;
  PushUndo();
  FromRows(TLevelRows(), 0);
}

QString TFormNivCul::LoadFile(const QString& file) {
  const std::optional<QByteArray> levels = ReadPalFile(file);
  if (!levels) return file;
  TLevelRows r = Rows();
  const int cur = std::max(0, FGrid->currentRow());
  PushUndo();
  r.LoadAt(cur + 1, *levels);
  FromRows(r, cur);
  return {};
}

QString TFormNivCul::SaveFile(const QString& file) { return WritePalFile(file, Rows().Levels()); }

void TFormNivCul::AcceptLevels() {
  FPalNivCul = Rows().Levels();
  accept();
}

QByteArray ShowFormNivCul(QWidget* owner, const QByteArray& levels, const QString& iniFile) {
  TFormNivCul f(owner, iniFile);
  f.SetLevels(levels);
  return f.exec() == QDialog::Accepted ? f.Levels() : levels;
}

}  // namespace plovit::config::gui
