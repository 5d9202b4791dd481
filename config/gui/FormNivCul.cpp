#include "FormNivCul.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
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
#include "FisLay.h"
#include "LangTexts.h"
#include "MsgSink.h"

namespace plovit::config::gui {

namespace {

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

TFormNivCul::TFormNivCul(QWidget* owner) : QDialog(owner) {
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
    if (i->column() == 0) PaintRow(i->row());
  });
  const auto tool = [this](const char* n) { return findChild<QToolButton*>(QLatin1String(n)); };
  connect(tool("ToolButtonRowAdd"), &QToolButton::clicked, this, [this] { RowAdd(); });
  connect(tool("ToolButtonRowDel"), &QToolButton::clicked, this, [this] { RowDel(); });
  connect(tool("ToolButtonRowMoveUp"), &QToolButton::clicked, this, [this] { RowMove(-1); });
  connect(tool("ToolButtonRowMoveDown"), &QToolButton::clicked, this, [this] { RowMove(1); });
  connect(tool("ToolButtonClear"), &QToolButton::clicked, this, [this] { Clear(true); });
  connect(tool("ToolButtonReverse"), &QToolButton::clicked, this, [this] { Reverse(); });
  connect(tool("ToolButtonOpen"), &QToolButton::clicked, this, [this] {
    const QString f = QFileDialog::getOpenFileName(this, QString(), FIniDirNivCul, QStringLiteral("*.pal"));
    if (f.isEmpty()) return;
    if (const QString why = LoadFile(f); !why.isEmpty()) frame::ShowLangErrMsg(101, why);
  });
  connect(tool("ToolButtonSave"), &QToolButton::clicked, this, [this] {
    QString f = QFileDialog::getSaveFileName(this, QString(), FIniDirNivCul, QStringLiteral("*.pal"));
    if (f.isEmpty()) return;
    if (QFileInfo(f).suffix().isEmpty()) f += QStringLiteral(".pal");
    if (const QString why = SaveFile(f); !why.isEmpty()) frame::ShowLangErrMsg(101, why);
  });
  FromRows(TLevelRows(), 0);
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
}

void TFormNivCul::RowAdd() {
  TLevelRows r = Rows();
  const int cur = std::max(0, FGrid->currentRow());
  r.InsertRow(cur + 1);
  FromRows(r, cur);
}

void TFormNivCul::RowDel() {
  TLevelRows r = Rows();
  const int cur = FGrid->currentRow();
  if (cur < 0) return;
  r.DeleteRow(cur + 1);
  FromRows(r, cur);
}

void TFormNivCul::RowMove(int by) {
  TLevelRows r = Rows();
  const int cur = FGrid->currentRow();
  if (cur < 0 || cur + by < 0 || cur + by >= r.Count()) return;
  r.Swap(cur + 1, cur + 1 + by);
  FromRows(r, cur + by);
}

void TFormNivCul::Reverse() {
  TLevelRows r = Rows();
  r.Reverse();
  FromRows(r, FGrid->currentRow());
}

void TFormNivCul::Clear(bool ask) {
  if (ask && frame::ShowLangConfirmMsg(504) != mrYes) return;
  FromRows(TLevelRows(), 0);
}

QString TFormNivCul::LoadFile(const QString& file) {
  const std::optional<QByteArray> levels = ReadPalFile(file);
  if (!levels) return file;
  TLevelRows r = Rows();
  const int cur = std::max(0, FGrid->currentRow());
  r.LoadAt(cur + 1, *levels);
  FromRows(r, cur);
  return {};
}

QString TFormNivCul::SaveFile(const QString& file) { return WritePalFile(file, Rows().Levels()); }

void TFormNivCul::AcceptLevels() {
  FPalNivCul = Rows().Levels();
  accept();
}

QByteArray ShowFormNivCul(QWidget* owner, const QByteArray& levels) {
  TFormNivCul f(owner);
  f.SetLevels(levels);
  return f.exec() == QDialog::Accepted ? f.Levels() : levels;
}

}  // namespace plovit::config::gui
