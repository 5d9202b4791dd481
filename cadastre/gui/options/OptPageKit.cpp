#include "OptPageKit.h"

#include "OptVUDShared.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "CommonTexts.h"
#include "FisLay.h"
#include "FisUtilDlg.h"
#include "IniFonts.h"
#include "OptPagesLang.h"
#include "OptVUDLang.h"
#include "OptWorkVUD.h"

#include "ColorBtn.h"
#include "EditReal.h"
#include "FisKmlGE.h"
#include "SpinEditReal.h"

namespace plovit::cadastre::gui {

QColor TColorToQColor(std::uint32_t color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

std::uint32_t QColorToTColor(const QColor& color) {
  return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
         (std::uint32_t(color.blue()) << 16);
}

void ShowKmlColor(const QString& kml, ui::TColorBtn* btn, TSpinEditReal* opacity) {
  btn->SetSelectedColor(TColorToQColor(coordix::KmlHexToColor(kml)));
  opacity->SetValue(coordix::KmlHexToOpacity(kml));
}

QString KmlColorOf(const ui::TColorBtn* btn, const TSpinEditReal* opacity) {
  const int op = int(std::lround(opacity->Value()));
  return coordix::ColorToKmlHex(op, QColorToTColor(btn->SelectedColor()));
}

TOptPageBase::TOptPageBase(QWidget* parent) : QWidget(parent) {}

void TOptPageBase::EnableCtl(QWidget* control, bool enabled) {
  control->setEnabled(enabled);
  for (QLabel* l : FLabels.value(control)) l->setEnabled(enabled);
}

QLabel* TOptPageBase::AddLabel(QWidget* control, const QString& text, const char* name) {
  auto* l = new QLabel(text, this);
  if (name) l->setObjectName(QString::fromLatin1(name));
  l->setBuddy(control);
  FLabels[control].append(l);
  return l;
}

QCheckBox* TOptPageBase::MakeCheck(const char* name, const QString& caption) {
  auto* c = new TWrapCheckBox(caption, this);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QSpinBox* TOptPageBase::MakeSpin(const char* name, int min, int max) {
  auto* s = new QSpinBox(this);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(min, max);
  return s;
}

TSpinEditReal* TOptPageBase::MakeSpinReal(const char* name, double min, double max, double step,
                                          int decimals) {
  auto* s = new TSpinEditReal(this);
  s->setObjectName(QString::fromLatin1(name));
  s->SetZecimale(decimals);
  s->SetMinValue(min);
  s->SetMaxValue(max);
  s->SetIncValue(step);
  return s;
}

TEditReal* TOptPageBase::MakeEditReal(const char* name, int decimals, double min, double max,
                                      double init, bool possibleInt) {
  auto* e = new TEditReal(this);
  e->setObjectName(QString::fromLatin1(name));
  // The unit stands in the page's own label, inside the layout.
  e->SetOptValue(QString(), decimals, min, max, init);
  e->Options().SetPossibleInt(possibleInt);
  e->SetValueReal(init);
  return e;
}

QLineEdit* TOptPageBase::MakeEdit(const char* name, int maxLength) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  return e;
}

void WatchFileEdit(QLineEdit* edit, QAction* button) {
  const QIcon plain = button->icon();
  auto update = [edit, button, plain] {
    const QFileInfo fi(edit->text());
    button->setIcon(fi.isFile() ? QFileIconProvider().icon(fi) : plain);
    const int room = edit->width() - edit->height() - int(6 * edit->logicalDpiX() / 96.0);
    edit->setToolTip(edit->fontMetrics().horizontalAdvance(edit->text()) > room ? edit->text() : QString());
  };
  QObject::connect(edit, &QLineEdit::textChanged, edit, update);
}

QStringList CaseFormatItems() {
  return {QStringLiteral("Fără schimbare"), QStringLiteral("TEXT CU MAJUSCULE"),
          QStringLiteral("Cuvinte Cu Prima Literă Majusculă")};
}

QComboBox* TOptPageBase::MakeCaseCombo(const char* name) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(CaseFormatItems());
  return c;
}

ui::TColorBtn* TOptPageBase::MakeColorBtn(const char* name) {
  auto* b = new ui::TColorBtn(this);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

void TOptPageBase::GridRow(QGridLayout* grid, int row, const QString& caption, QWidget* control,
                           const QString& unit) {
  if (!caption.isEmpty()) {
    QLabel* l = AddLabel(control, caption);
    l->setWordWrap(true);
    grid->addWidget(l, row, 0);
  }
  grid->addWidget(control, row, 1);
  if (!unit.isEmpty()) grid->addWidget(AddLabel(control, unit), row, 2);
}

TOptGridPage::TOptGridPage(QWidget* parent) : TOptPageBase(parent) {
  FGrid = new QGridLayout(this);
  FGrid->setColumnStretch(1, 1);
}

QCheckBox* TOptGridPage::AddCheck(const char* name, const QString& caption) {
  auto* c = new TWrapCheckBox(caption, this);
  c->setObjectName(QString::fromLatin1(name));
  FGrid->addWidget(c, NextRow(), 0, 1, 2);
  return c;
}

QLineEdit* TOptGridPage::AddEdit(const char* name, const QString& caption, int maxLength) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  auto* l = new QLabel(caption, this);
  l->setBuddy(e);
  const int r = NextRow();
  FGrid->addWidget(l, r, 0);
  FGrid->addWidget(e, r, 1);
  return e;
}

QLabel* TOptGridPage::LabelOfRow(QWidget* control) const {
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == control) return l;
  return nullptr;
}

TFontButton::TFontButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void TFontButton::SetFont(const TFontProp& font) {
  FFont = font;
  setText(font.Name);
  QFont q = this->font();
  if (!font.Name.isEmpty()) q.setFamily(font.Name);
  q.setBold(font.IsBold);
  q.setItalic(font.IsItalic);
  setFont(q);
}

void TFontButton::Choose() {
  // The dialog starts on the kept font, its size too; the button shows the
  // face at the page's size again afterwards.
  const QFont shown = font();
  QFont start = shown;
  if (!FFont.Name.isEmpty()) start.setFamily(FFont.Name);
  if (FFont.Size > 0) start.setPointSize(FFont.Size);
  start.setBold(FFont.IsBold);
  start.setItalic(FFont.IsItalic);
  setFont(start);
  const bool chosen = ChooseAnnexFont(this);
  const QFont q = font();
  setFont(shown);
  if (chosen) {
    FFont.Name = q.family();
    if (q.pointSize() > 0) FFont.Size = q.pointSize();
    FFont.IsBold = q.bold();
    FFont.IsItalic = q.italic();
  }
  SetFont(FFont);
}

void Xfer(QObject* c, TFontProp& v, bool save) {
  if (auto* b = dynamic_cast<TFontButton*>(c)) {
    if (save) v = b->Font();
    else b->SetFont(v);
  }
}

TOptPageDialogs& OptPageDialogs() {
  static TOptPageDialogs h;
  return h;
}

QString OptOpenFile(QWidget* owner, const QString& title, const QString& start, const QString& filter) {
  if (const auto& hook = OptPageDialogs().OpenFile) return hook(owner, title, start, filter);
  return QFileDialog::getOpenFileName(owner, title, start, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QString DrawingFileFilter() {
  QString f = frame::CommonTexts().Filters[192 - frame::TCommonTexts::kFirstFilterLine];
  if (!f.contains(u'|')) f = QStringLiteral("Fişiere desen (*.dwg)|*.dwg|");
  return QtNameFilters(f).value(0);
}

void ApplyOptFont(QWidget* form) {
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.pixelsPerInch = form->logicalDpiY();
  QFont f = form->font();
  fonts.SetFontToOpt(f);
  form->setFont(f);
}

QString RelativeToBase(const QString& base, const QString& chosen) {
  if (chosen.isEmpty()) return chosen;
  const QString b = QDir::cleanPath(QFileInfo(base).absoluteFilePath()) + u'/';
  const QString c = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
  return c.startsWith(b) ? c.mid(b.size()) : c;
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui::optkit {

namespace {

// Rows go above the page's closing stretch, so they keep their heights.
void AddRow(QWidget* page, QWidget* w) {
  QVBoxLayout* l = PageLayout(page);
  l->insertWidget(l->count() - 1, w);
}

// A label above a control, or on its left for short ones.
QWidget* Labelled(QWidget* page, const QString& name, const QString& label, QWidget* ctl,
                  const QString& unit = {}, bool above = false) {
  auto* row = new QWidget(page);
  QBoxLayout* l = above ? static_cast<QBoxLayout*>(new QVBoxLayout(row)) : new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  if (!label.isEmpty()) {
    auto* lb = new QLabel(label, row);
    lb->setObjectName(QStringLiteral("Label") + name);
    lb->setBuddy(ctl);
    lb->setWordWrap(above);
    l->addWidget(lb);
  }
  ctl->setParent(row);
  l->addWidget(ctl, 1);
  if (!unit.isEmpty()) {
    auto* u = new QLabel(unit, row);
    u->setObjectName(QStringLiteral("LabelUnit") + name);
    l->addWidget(u);
  }
  AddRow(page, row);
  return row;
}

}  // namespace

QWidget* NewPage(QWidget* owner, const QString& name) {
  auto* p = new QWidget(owner);
  p->setObjectName(name);
  auto* l = new QVBoxLayout(p);
  l->addStretch(1);
  return p;
}

QVBoxLayout* PageLayout(QWidget* page) { return static_cast<QVBoxLayout*>(page->layout()); }

QLabel* AddLabel(QWidget* page, const QString& name, const QString& text) {
  auto* l = new QLabel(text, page);
  l->setObjectName(name);
  l->setWordWrap(true);
  AddRow(page, l);
  return l;
}

QCheckBox* AddCheck(QWidget* page, const QString& name, const QString& caption) {
  auto* c = new TWrapCheckBox(caption, page);
  c->setObjectName(name);
  AddRow(page, c);
  return c;
}

QLineEdit* AddEdit(QWidget* page, const QString& name, const QString& label, int maxLen) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  if (maxLen > 0) e->setMaxLength(maxLen);
  Labelled(page, name, label, e);
  return e;
}

QDoubleSpinBox* AddReal(QWidget* page, const QString& name, const QString& label, int decimals, double lo,
                        double hi, const QString& unit) {
  auto* e = new QDoubleSpinBox;
  e->setObjectName(name);
  e->setDecimals(decimals);
  e->setRange(lo, hi);
  Labelled(page, name, label, e, unit);
  return e;
}

QSpinBox* AddSpin(QWidget* page, const QString& name, const QString& label, int lo, int hi,
                  const QString& unit) {
  auto* e = new QSpinBox;
  e->setObjectName(name);
  e->setRange(lo, hi);
  Labelled(page, name, label, e, unit);
  return e;
}

QPlainTextEdit* AddMemo(QWidget* page, const QString& name, const QString& label, bool tabAsText) {
  auto* m = new QPlainTextEdit;
  m->setObjectName(name);
  m->setTabChangesFocus(!tabAsText);
  m->setMinimumHeight(70);
  Labelled(page, name, label, m, {}, true);
  return m;
}

QComboBox* AddCombo(QWidget* page, const QString& name, const QString& label, const QStringList& items,
                    bool editable) {
  auto* c = new QComboBox;
  c->setObjectName(name);
  c->setEditable(editable);
  c->addItems(items);
  Labelled(page, name, label, c);
  return c;
}

QLineEdit* AddCheckEdit(QWidget* page, const QString& checkName, const QString& editName,
                        const QString& caption, int maxLen) {
  auto* row = new QWidget(page);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(20, 0, 0, 0);
  auto* c = new TWrapCheckBox(caption, row);
  c->setObjectName(checkName);
  auto* e = new QLineEdit(row);
  e->setObjectName(editName);
  e->setMaxLength(maxLen);
  l->addWidget(c);
  l->addWidget(e, 1);
  AddRow(page, row);
  return e;
}

QDoubleSpinBox* AddCheckReal(QWidget* page, const QString& checkName, const QString& editName,
                             const QString& caption, int decimals, double lo, double hi, const QString& unit) {
  auto* row = new QWidget(page);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  auto* c = new TWrapCheckBox(caption, row);
  c->setObjectName(checkName);
  auto* e = new QDoubleSpinBox(row);
  e->setObjectName(editName);
  e->setDecimals(decimals);
  e->setRange(lo, hi);
  l->addWidget(c);
  l->addWidget(e);
  if (!unit.isEmpty()) {
    auto* u = new QLabel(unit, row);
    u->setObjectName(QStringLiteral("LabelUnit") + editName);
    l->addWidget(u);
  }
  l->addStretch(1);
  AddRow(page, row);
  return e;
}

QLineEdit* AddPathEdit(QWidget* page, const QString& name, const QString& label, const QString& buttonName,
                       const QString& buttonText) {
  auto* box = new QWidget;
  auto* l = new QHBoxLayout(box);
  l->setContentsMargins(0, 0, 0, 0);
  auto* e = new QLineEdit(box);
  e->setObjectName(name);
  auto* b = new QPushButton(buttonText, box);
  b->setObjectName(buttonName);
  l->addWidget(e, 1);
  l->addWidget(b);
  Labelled(page, name, label, box, {}, true);
  return e;
}

QPushButton* AddButton(QWidget* page, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, page);
  b->setObjectName(name);
  AddRow(page, b);
  return b;
}

QSlider* AddTrack(QWidget* page, const QString& name, const QString& label) {
  auto* box = new QGroupBox(label, page);
  box->setObjectName(QStringLiteral("Group") + name);
  auto* v = new QVBoxLayout(box);
  auto* s = new QSlider(Qt::Horizontal, box);
  s->setObjectName(name);
  s->setRange(1, 5);
  s->setSingleStep(1);
  s->setPageStep(1);
  s->setTickPosition(QSlider::TicksBelow);
  s->setTickInterval(1);
  v->addWidget(s);
  auto* marks = new QHBoxLayout;
  const char* const texts[] = {"Redusă", "Medie", "Ridicată"};  // through U
  const char* const names[] = {"Low", "Mid", "High"};
  for (int i = 0; i < 3; ++i) {
    auto* m = new QLabel(U(texts[i]), box);
    m->setObjectName(QStringLiteral("Label") + name + QLatin1String(names[i]));
    m->setAlignment(i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignHCenter : Qt::AlignRight);
    marks->addWidget(m, 1);
  }
  v->addLayout(marks);
  AddRow(page, box);
  return s;
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
  auto* v = new QVBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setObjectName(objectName() + QString::number(i));
    group_->addButton(b, i);
    v->addWidget(b);
  }
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* b = group_->button(index)) {
    b->setChecked(true);
  } else if (QAbstractButton* c = group_->checkedButton()) {
    group_->setExclusive(false);
    c->setChecked(false);
    group_->setExclusive(true);
  }
}

TRadioGroup* AddRadio(QWidget* page, const QString& name, const QString& caption, const QStringList& items) {
  auto* r = new TRadioGroup(caption, items, page);
  r->setObjectName(name);
  AddRow(page, r);
  return r;
}

QListWidget* AddCheckList(QWidget* page, const QString& name, const QString& label, const QStringList& items,
                          const QList<int>& headers) {
  auto* l = new QListWidget;
  l->setObjectName(name);
  for (int i = 0; i < items.size(); ++i) {
    auto* it = new QListWidgetItem(items[i], l);
    if (headers.contains(i)) {
      it->setFlags(Qt::ItemIsEnabled);
      it->setData(Qt::UserRole + 1, true);  // header row
      it->setBackground(l->palette().brush(QPalette::Highlight));
      it->setForeground(l->palette().brush(QPalette::HighlightedText));
    } else {
      it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      it->setCheckState(Qt::Unchecked);
    }
  }
  l->setMinimumHeight(std::min<int>(int(items.size()), 14) * (l->fontMetrics().height() + 4));
  Labelled(page, name, label, l, {}, true);
  return l;
}

void SetItemEnabled(QListWidget* list, int row, bool enabled) {
  if (QListWidgetItem* it = list->item(row)) {
    Qt::ItemFlags f = it->flags();
    it->setFlags(enabled ? f | Qt::ItemIsEnabled : f & ~Qt::ItemIsEnabled);
  }
}

bool ItemChecked(const QListWidget* list, int row) {
  const QListWidgetItem* it = list->item(row);
  return it && it->checkState() == Qt::Checked;
}

void SetItemChecked(QListWidget* list, int row, bool checked) {
  if (QListWidgetItem* it = list->item(row)) it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void LoadOmitErr(QListWidget* list, const std::array<bool, 20>& lst, const std::array<int, 20>& items) {
  for (int e = 0; e < 20; ++e)
    if (items[e] >= 0) SetItemChecked(list, items[e], lst[e]);
}

void SaveOmitErr(const QListWidget* list, std::array<bool, 20>& lst, const std::array<int, 20>& items) {
  for (int e = 0; e < 20; ++e) lst[e] = items[e] >= 0 && ItemChecked(list, items[e]);
}

void FillCadColours(QComboBox* combo) {
  // The squares are made once; every colour box shares them. The names are
  // the interface language's.
  static QList<QIcon> icons;
  if (icons.isEmpty()) {
    const int side = std::max(8, combo->fontMetrics().height() - 4);
    for (int i = 1; i <= 255; ++i) {
      const unsigned bgr = CadColorToRGB(i);
      QPixmap px(side, side);
      px.fill(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
      QPainter(&px).drawRect(0, 0, side - 1, side - 1);
      icons << QIcon(px);
    }
  }
  const QStringList& names = CadColourItems();
  combo->clear();
  for (int i = 0; i < 255; ++i) combo->addItem(icons[i], names[i]);
}

TFontButton* AddFontButton(QWidget* page, const QString& name, const QString& label) {
  auto* b = new TFontButton(nullptr);
  b->setObjectName(name);
  Labelled(page, name, label, b);
  return b;
}

void PickBlockDrawing(QLineEdit* edit) {
  const QDir prog(OptProgramFolder());
  const QString start = edit->text().isEmpty() ? prog.absolutePath() : prog.absoluteFilePath(edit->text());
  const QString title = U("Alegeţi fişierul cu desenul");
  const QString chosen = OptOpenFile(edit, title, start, DrawingFileFilter());
  if (chosen.isEmpty()) return;
  const QString rel = prog.relativeFilePath(QFileInfo(chosen).absoluteFilePath());
  edit->setText(rel.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(rel) ? chosen : rel);
  edit->setCursorPosition(int(edit->text().size()));
}

// ---- texts

namespace {

QStringList& Asked() {
  static QStringList l;
  return l;
}

}  // namespace

QString U(const char* ro) {
  const QString t = QString::fromUtf8(ro);
  static QSet<QString> seen;
  if (!seen.contains(t)) {
    seen.insert(t);
    Asked() << t;
  }
  const int line = OptWorkPagesTextLine(t);
  if (line == 0) return t;
  const QString c = OptCapt(line);
  return c.isEmpty() ? t : c;
}

const QStringList& AskedTexts() { return Asked(); }

const QStringList& LineTexts() { return OptWorkPagesLineTexts(); }

}  // namespace plovit::cadastre::gui::optkit
