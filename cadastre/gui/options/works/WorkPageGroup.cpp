#include "WorkPageGroup.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

#include "FisLay.h"
#include "OptWorkVUD.h"

namespace plovit::documents::pages3 {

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

TFontButton::TFontButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] {
    TFontProp p = prop_;
    if (Pages3Hooks().ChooseFont && Pages3Hooks().ChooseFont(this, p)) SetProp(p);
  });
}

void TFontButton::SetProp(const TFontProp& prop) {
  prop_ = prop;
  setText(prop.Name);
}

TFontButton* AddFontButton(QWidget* page, const QString& name, const QString& label) {
  auto* b = new TFontButton(nullptr);
  b->setObjectName(name);
  Labelled(page, name, label, b);
  return b;
}

TPages3Hooks& Pages3Hooks() {
  static TPages3Hooks h;
  return h;
}

void PickBlockDrawing(QLineEdit* edit) {
  const QDir prog(OptProgramFolder());
  const QString start = edit->text().isEmpty() ? prog.absolutePath() : prog.absoluteFilePath(edit->text());
  const QString title = U("Alegeţi fişierul cu desenul");
  const QString filter = U("Desen (*.dwg *.dxf)");
  const auto& hook = Pages3Hooks().OpenFile;
  const QString chosen =
      hook ? hook(edit, title, start, filter) : QFileDialog::getOpenFileName(edit, title, start, filter);
  if (chosen.isEmpty()) return;
  const QString rel = prog.relativeFilePath(QFileInfo(chosen).absoluteFilePath());
  edit->setText(rel.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(rel) ? chosen : rel);
  edit->setCursorPosition(int(edit->text().size()));
}

void Xfer(QObject* c, TFontProp& v, bool save) {
  if (auto* b = qobject_cast<TFontButton*>(c)) {
    if (save) v = b->Prop();
    else b->SetProp(v);
  }
}

}  // namespace plovit::documents::pages3
