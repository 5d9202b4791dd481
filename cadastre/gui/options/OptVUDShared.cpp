#include "OptVUDShared.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

#include "CadWindow.h"
#include "ConstGen.h"
#include "FisLay.h"
#include "FontLst.h"
#include "FormOptVUD.h"
#include "LangFile.h"
#include "LayDrawVUD.h"
#include "MsgSink.h"
#include "OptVUDLang.h"
#include "PageSetupDlg.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

class TCharFilter : public QObject {
 public:
  TCharFilter(QLineEdit* edit, TFormOptVUD* form, bool (*refused)(QChar), bool beep)
      : QObject(edit), edit_(edit), form_(form), refused_(refused), beep_(beep) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const QString t = static_cast<QKeyEvent*>(e)->text();
    // Editing keys (Backspace, Enter, Escape, Tab, Ctrl+C/V/X/A …) carry a
    // control character as their text: they are never a typed character.
    if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() == 127 || !refused_(t[0])) return false;
    if (form_) {
      form_->HideOptHints();
      form_->ShowWarnHint(edit_, OptCapt(olBadChar).isEmpty() ? QStringLiteral("Caracter neacceptat!")
                                                              : OptCapt(olBadChar));
    }
    if (beep_) QApplication::beep();
    return true;
  }

 private:
  QLineEdit* edit_;
  TFormOptVUD* form_;
  bool (*refused_)(QChar);
  bool beep_;
};

TChooseFontFn& ChooseFontHook() {
  static TChooseFontFn f = [](QWidget* parent, QFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok) font = chosen;
    return ok;
  };
  return f;
}

TSetupPageFn& SetupPageHook() {
  static TSetupPageFn f = [](QWidget* parent, TPrnPaper& page) { return optioncontrols::EditPageSetup(parent, page); };
  return f;
}

}  // namespace

bool RefusedPathChar(QChar c) {
  if (c.unicode() > 255) return false;
  return QStringLiteral("\"*<>?|").contains(c) || c.unicode() < 32;
}

bool RefusedFileNameChar(QChar c) {
  if (c.unicode() > 255) return false;
  return RefusedPathChar(c) || c == u'/' || c == u':' || c == u'\\';
}

void InstallPathCharFilter(QLineEdit* edit, TFormOptVUD* form) {
  edit->installEventFilter(new TCharFilter(edit, form, &RefusedPathChar, true));
}

void InstallFileNameCharFilter(QLineEdit* edit, TFormOptVUD* form, bool beep) {
  edit->installEventFilter(new TCharFilter(edit, form, &RefusedFileNameChar, beep));
}

// ---------------------------------------------------------------- TWrapCheckBox

TWrapCheckBox::TWrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  // A button keeps at least its hint's width (policy Minimum); this one may
  // shrink to its longest word.
  QSizePolicy p = sizePolicy();
  p.setHorizontalPolicy(QSizePolicy::Preferred);
  p.setVerticalPolicy(QSizePolicy::Minimum);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  setProperty("wrapsText", true);
}

int TWrapCheckBox::TextLeft() const {
  return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
         style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QSize TWrapCheckBox::sizeHint() const { return QCheckBox::sizeHint(); }

QSize TWrapCheckBox::minimumSizeHint() const {
  // The indicator and the caption's longest word.
  int word = 0;
  const QFontMetrics fm = fontMetrics();
  for (const QString& w : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    word = std::max(word, fm.horizontalAdvance(QString(w).remove(QLatin1Char('&'))));
  const QSize one = QCheckBox::sizeHint();
  return {std::min(one.width(), TextLeft() + word + 4), one.height()};
}

int TWrapCheckBox::heightForWidth(int width) const {
  const int room = std::max(1, width - TextLeft() - 2);
  // One line: the box's own height; every further line adds its height.
  const QFontMetrics fm = fontMetrics();
  const QRect r = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap | Qt::TextShowMnemonic, text());
  return QCheckBox::sizeHint().height() + std::max(0, r.height() - fm.height());
}

void TWrapCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QString caption = opt.text;
  opt.text.clear();
  // The indicator at the first line's height.
  QRect ind = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
  ind.moveTop(std::max(0, (QCheckBox::sizeHint().height() - ind.height()) / 2));
  QStyleOptionButton io = opt;
  io.rect = ind;
  p.drawPrimitive(QStyle::PE_IndicatorCheckBox, io);
  const int top = std::max(0, (QCheckBox::sizeHint().height() - fontMetrics().height()) / 2);
  const QRect textRect(TextLeft(), top, std::max(1, width() - TextLeft() - 2), height() - top);
  p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                 isEnabled(), caption, QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect fr;
    fr.initFrom(this);
    fr.rect = fontMetrics()
                  .boundingRect(textRect, Qt::TextWordWrap | Qt::TextShowMnemonic, caption)
                  .adjusted(-1, -1, 1, 1);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
  }
}

namespace {

// The layer grids' lines of the language file (pages 7 to 12 range).
constexpr int kLineLayHead = 2201;  // + column (0 .. 3)
constexpr int kLineLayDefault = 2205;

QString CaptOr(int line, const char* def) {
  const QString t = OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

// The name column: a layer name is at most 31 characters.
class TLayerNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(31);
    return w;
  }
};

}  // namespace

TLayerGrid::TLayerGrid(QWidget* parent) : QTableWidget(parent) {
  setColumnCount(4);
  setHorizontalHeaderLabels({CaptOr(kLineLayHead, "Denumire layer"), CaptOr(kLineLayHead + 1, "Culoare"),
                             CaptOr(kLineLayHead + 2, "Grosime linii"), CaptOr(kLineLayHead + 3, "Conţinut")});
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setVisible(false);
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  verticalHeader()->setDefaultSectionSize(std::max(18 * dpi / 96 + 1, fontMetrics().height() + 8));
  setItemDelegateForColumn(0, new TLayerNameDelegate(this));
  setItemDelegateForColumn(1, new TLayerPickDelegate(true, this));
  setItemDelegateForColumn(2, new TLayerPickDelegate(false, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setMouseTracking(true);
}

void TLayerGrid::LoadLayers(const TLstLayDraw& lst) {
  setRowCount(lst.GetCountLay());
  for (int i = 0; i < lst.GetCountLay(); ++i) {
    const TItemLay it = lst.GetItemLay(i);
    setItem(i, 0, new QTableWidgetItem(it.Nume));
    setItem(i, 1, new QTableWidgetItem(it.Cul >= 1 && it.Cul <= 255 ? CadColourItems()[it.Cul - 1] : QString()));
    setItem(i, 2, new QTableWidgetItem(LineWeightText(it.Gros)));
    auto* cont = new QTableWidgetItem(it.Cont);
    cont->setFlags(cont->flags() & ~Qt::ItemIsEditable);
    setItem(i, 3, cont);
  }
  resizeColumnsToContents();
  // Every row shown, no more.
  ensurePolished();
  setFixedHeight(verticalHeader()->length() + horizontalHeader()->sizeHint().height() + 2 * frameWidth() +
                 verticalHeader()->defaultSectionSize() / 4);
}

void TLayerGrid::SaveLayers(TLstLayDraw& lst) const {
  for (int i = 0; i < lst.GetCountLay() && i < rowCount(); ++i) {
    TItemLay& it = lst.LstItems[i];
    const QTableWidgetItem* name = item(i, 0);
    it.Nume = CleanLayerName(name ? name->text().trimmed() : QString()).left(31);
    const QTableWidgetItem* cul = item(i, 1);
    it.Cul = int(CadColourItems().indexOf(cul ? cul->text() : QString())) + 1;
    const QTableWidgetItem* gros = item(i, 2);
    it.Gros = LineWeightFromText(gros ? gros->text() : QString());
  }
}

QString TLayerGrid::CellHint(int row, int col) const {
  const QTableWidgetItem* it = col == 3 ? item(row, col) : nullptr;
  if (!it) return {};
  return fontMetrics().horizontalAdvance(it->text()) + 4 > columnWidth(col) ? it->text() : QString();
}

bool TLayerGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* h = static_cast<QHelpEvent*>(e);
    const QModelIndex i = indexAt(h->pos());
    const QString hint = i.isValid() ? CellHint(i.row(), i.column()) : QString();
    if (hint.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(h->globalPos(), hint, viewport());
    return true;
  }
  return QTableWidget::viewportEvent(e);
}

TLayerGrid* NewLayerGrid(const QString& name, const QString& label, QWidget** box) {
  auto* b = new QWidget;
  auto* l = new QVBoxLayout(b);
  l->setContentsMargins(0, 0, 0, 0);
  auto* g = new TLayerGrid(b);
  g->setObjectName(name);
  if (!label.isEmpty()) {
    auto* lb = new QLabel(label, b);
    lb->setObjectName(QStringLiteral("Label") + name);
    lb->setBuddy(g);
    lb->setWordWrap(true);
    l->addWidget(lb);
  }
  l->addWidget(g, 1);
  if (box) *box = b;
  return g;
}

TLayerGrid* AddLayerGrid(QWidget* page, const QString& name, const QString& label) {
  QWidget* box = nullptr;
  TLayerGrid* g = NewLayerGrid(name, label, &box);
  box->setParent(page);
  if (auto* l = qobject_cast<QBoxLayout*>(page->layout())) {
    const int n = l->count();
    const bool stretch = n > 0 && l->itemAt(n - 1)->spacerItem();
    l->insertWidget(stretch ? n - 1 : n, box);
  }
  return g;
}

void ShowFontPreview(QLabel* panel, const QString& fontName) {
  if (!panel) return;
  QFont f = panel->window() ? panel->window()->font() : panel->font();
  const QString name = fontName.section(QLatin1Char(';'), 0, 0).trimmed();
  if (!name.isEmpty()) {
    // The catalogue's screen font of the name (a CAD shape font is shown in
    // the system font that stands for it).
    const TFontLst* fonts = OptVUDFontCatalogue();
    const int i = fonts ? fonts->SelectFont(name) : -1;
    f.setFamily(i >= 0 ? fonts->GetSelectedFontDraw(i) : name);
  }
  panel->setFont(f);
  panel->setText(fontName);
}

QStringList PrintDriverItems() {
  QStringList l;
  for (const auto& d : PdfPlotDrivers)
    l << QLatin1String(d.config) + QStringLiteral(" (") + QLatin1String(d.description) + QLatin1Char(')');
  return l;
}

void ApplyPrintDriver(std::array<QString, 4>& rows, int i) {
  if (i < 0 || i > 4) return;
  rows[0] = QLatin1String(PdfPlotDrivers[i].config);
  rows[1] = GetPaperNameA4(i);
  rows[2] = GetPaperNameA3(i);
  rows[3] = QStringLiteral("monochrome.ctb");
}

void SetChooseFont(TChooseFontFn fn) { ChooseFontHook() = std::move(fn); }

bool ChooseAnnexFont(QPushButton* button) {
  if (!button) return false;
  QFont f = button->font();
  if (!ChooseFontHook() || !ChooseFontHook()(button, f)) return false;
  button->setFont(f);
  button->setText(f.family());
  return true;
}

void SetSetupPage(TSetupPageFn fn) { SetupPageHook() = std::move(fn); }

bool SetupAnnexPage(QWidget* parent, TPrnPaper& page) {
  if (!SetupPageHook()) return false;
  TPrnPaper copy = page;
  if (!SetupPageHook()(parent, copy)) return false;
  page = copy;
  return true;
}

QMenu* MakeSymbolMenu(QWidget* parent, const QList<QIcon>& icons, std::function<void(int)> chosen) {
  auto* m = new QMenu(parent);
  m->setObjectName(QStringLiteral("PopupMenuSymbPtsGE"));
  for (int i = 0; i < 12; ++i) {
    QAction* a = m->addAction(icons.value(i), FillDots(OptCapt(olSymbols), {QString::number(i + 1)}));
    a->setObjectName(QStringLiteral("Symb%1").arg(i));
    QObject::connect(a, &QAction::triggered, m, [chosen, i] {
      if (chosen) chosen(i);
    });
  }
  return m;
}

namespace {
// The picture of an unticked or ticked box in the grid's style.
QPixmap CheckPicture(QWidget* w, bool on) {
  const int side = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
  const qreal dpr = w->devicePixelRatioF();
  QPixmap pm(QSize(side, side) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  QStyleOptionButton opt;
  opt.initFrom(w);
  opt.rect = QRect(0, 0, side, side);
  opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, w);
  return pm;
}

class TColumnFitter : public QObject {
 public:
  TColumnFitter(TXStringGrid* grid, int col, int minWidth) : QObject(grid), FGrid(grid), FCol(col), FMin(minWidth) {
    grid->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == FGrid->viewport() && e->type() == QEvent::Resize) Fit();
    return QObject::eventFilter(o, e);
  }
  void Fit() {
    int others = 0;
    for (int c = 0; c < FGrid->ColCount(); ++c)
      if (c != FCol) others += FGrid->ColWidths(c) + 1;
    const int w = std::max(FMin, FGrid->viewport()->width() - others - 1);
    if (w != FGrid->ColWidths(FCol)) FGrid->SetColWidths(FCol, w);
  }

 private:
  TXStringGrid* FGrid;
  int FCol, FMin;
};
}  // namespace

void SetYesNoColumn(TXStringGrid* grid, int col) {
  TXStringColumnItem* it = grid->Columns(col);
  it->ImagesStrings = {QStringLiteral("Nu"), QStringLiteral("Da")};
  it->Images = {CheckPicture(grid, false), CheckPicture(grid, true)};
  it->DrawTextCol = false;
  it->AllowToInvertValues = true;
  it->Alignment = plovit::taCenter;
}

void FitColumnToGrid(TXStringGrid* grid, int col, int minWidth) {
  auto* f = new TColumnFitter(grid, col, minWidth);
  f->Fit();
}

}  // namespace plovit::cadastre::gui
