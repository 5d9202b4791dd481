#include "CfgPageKit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdio>

#include "CfgCtlTable.h"
#include "CfgLang.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FisUtil.h"
#include "FontLst.h"
#include "CommonTexts.h"
#include "LangTexts.h"
#include "FontItems.h"

namespace plovit::config::gui {

void TCfgPage::mousePressEvent(QMouseEvent* e) {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* box = qobject_cast<QScrollArea*>(w)) {
      box->setFocus(Qt::MouseFocusReason);
      break;
    }
  QWidget::mousePressEvent(e);
}

TCfgPage::TCfgPage(int page, QWidget* parent) : QWidget(parent), FPage(page) {
  setObjectName(QStringLiteral("CfgPage%1").arg(page));
  FBody = new QVBoxLayout(this);
  FBody->setContentsMargins(8, 4, 8, 8);
  FBody->setSpacing(6);
}

TCfgPageHost* TCfgPage::Form() const {
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* f = dynamic_cast<TCfgPageHost*>(p)) return f;
  return nullptr;
}

TCfgWork* TCfgPage::Work() const {
  TCfgPageHost* f = Form();
  return f ? &f->Work() : nullptr;
}

void TCfgPage::EnableCtl(QWidget* control, bool enabled) {
  if (!control) return;
  control->setEnabled(enabled);
  for (QLabel* l : FLabels.value(control)) l->setEnabled(enabled);
}

QGridLayout* TCfgPage::Section(const char* titleName, const QString& title) {
  auto* head = MakeLabel(titleName, title);
  QFont f = head->font();
  f.setBold(true);
  head->setFont(f);
  FBody->addWidget(head);
  auto* grid = new QGridLayout;
  grid->setContentsMargins(12, 0, 0, 4);
  grid->setHorizontalSpacing(8);
  grid->setColumnStretch(2, 1);
  FBody->addLayout(grid);
  return grid;
}

namespace {
// A title that inverts its check box when clicked.
class TCheckTitle : public QLabel {
 public:
  TCheckTitle(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), FBox(box) {}
 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (FBox->isEnabled()) FBox->click();
  }
 private:
  QCheckBox* FBox;
};
}  // namespace

QGridLayout* TCfgPage::CheckSection(const char* titleName, const QString& title, const char* checkName) {
  auto* row = new QHBoxLayout;
  auto* box = MakeCheck(checkName, QString());
  auto* head = new TCheckTitle(title, box, this);
  head->setObjectName(QLatin1String(titleName));
  QFont f = head->font();
  f.setBold(true);
  head->setFont(f);
  row->addWidget(box);
  row->addWidget(head, 1);
  FBody->addLayout(row);
  auto* grid = new QGridLayout;
  grid->setContentsMargins(12, 0, 0, 4);
  grid->setHorizontalSpacing(8);
  grid->setColumnStretch(2, 1);
  FBody->addLayout(grid);
  return grid;
}

QLabel* TCfgPage::MakeLabel(const char* name, const QString& text) {
  auto* l = new QLabel(text, this);
  l->setObjectName(QLatin1String(name));
  return l;
}

QCheckBox* TCfgPage::MakeCheck(const char* name, const QString& caption) {
  auto* c = new QCheckBox(caption, this);
  c->setObjectName(QLatin1String(name));
  return c;
}

TEditReal* TCfgPage::MakeReal(const char* name) {
  auto* e = new TEditReal(this);
  e->setObjectName(QLatin1String(name));
  e->setMinimumWidth(90);
  e->setMaximumWidth(140);
  return e;
}

QSpinBox* TCfgPage::MakeSpin(const char* name) {
  auto* s = new QSpinBox(this);
  s->setObjectName(QLatin1String(name));
  if (const TCfgCtl* row = FindCfgCtl(QLatin1String(name))) s->setRange(int(row->Lo), int(row->Hi));
  s->setMaximumWidth(100);
  return s;
}

QLineEdit* TCfgPage::MakeEdit(const char* name, int maxLength) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QLatin1String(name));
  const TCfgCtl* row = FindCfgCtl(QLatin1String(name));
  if (maxLength <= 0 && row) maxLength = row->MaxLen;
  if (maxLength > 0) e->setMaxLength(maxLength);
  return e;
}

QComboBox* TCfgPage::MakeCombo(const char* name, const QStringList& items) {
  auto* c = new QComboBox(this);
  c->setObjectName(QLatin1String(name));
  c->addItems(items);
  return c;
}

namespace {

// The font lists' items: the mark of the font's kind, then the name; the
// kinds are those of the CAD link's catalogue the lists show.
class TCfgFontItemDelegate : public optioncontrols::TFontItemDelegate {
 public:
  using TFontItemDelegate::TFontItemDelegate;
  const TFontLst* Catalogue() const override { return &FontLst(); }
};

}  // namespace

QComboBox* TCfgPage::MakeFontCombo(const char* name) {
  auto* c = new QComboBox(this);
  c->setItemDelegate(new TCfgFontItemDelegate(c));
  c->setObjectName(QLatin1String(name));
  c->setProperty("cfgFont", true);
  c->setMinimumWidth(200);
  const TFontLst& fonts = FontLst();
  for (int i = 0; i < fonts.Count(); ++i)
    c->addItem(fonts.GetSelectedFontName(i), fonts.GetSelectedFontNameAndFontFile(i));
  return c;
}

QGroupBox* TCfgPage::MakeRadioGroup(const char* name, const QString& title, const QStringList& items, int columns) {
  auto* g = new QGroupBox(title, this);
  g->setObjectName(QLatin1String(name));
  auto* grid = new QGridLayout(g);
  const int rows = (int(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], g);
    b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
    b->setProperty("cfgSet", QLatin1String(name));
    b->setProperty("cfgIndex", i);
    grid->addWidget(b, i % rows, i / rows);
  }
  return g;
}

QAbstractButton* TCfgPage::MakeRadio(const char* set, int index, const char* name, const QString& caption) {
  auto* b = new QRadioButton(caption, this);
  b->setObjectName(name ? QLatin1String(name) : QStringLiteral("%1%2").arg(QLatin1String(set)).arg(index));
  b->setProperty("cfgSet", QLatin1String(set));
  b->setProperty("cfgIndex", index);
  // The sets of a page share one parent: each keeps its own choice in a
  // group of its own, where siblings alone would make them one set.
  const QString groupName = QStringLiteral("cfgSet:") + QLatin1String(set);
  auto* group = findChild<QButtonGroup*>(groupName, Qt::FindDirectChildrenOnly);
  if (!group) {
    group = new QButtonGroup(this);
    group->setObjectName(groupName);
  }
  group->addButton(b);
  return b;
}

QLabel* TCfgPage::Row(QGridLayout* grid, const char* labelName, const QString& caption, QWidget* control) {
  const int row = grid->rowCount();
  // The third column takes the room left, so a real edit keeps its unit beside it.
  if (grid->columnStretch(2) == 0) grid->setColumnStretch(2, 1);
  auto* l = MakeLabel(labelName, caption);
  l->setBuddy(control);
  grid->addWidget(l, row, 0);
  grid->addWidget(control, row, 1);
  FLabels[control].append(l);
  if (auto* e = qobject_cast<TEditReal*>(control); e && e->EditLabel()) FLabels[control].append(e->EditLabel());
  return l;
}

void TCfgPage::Full(QGridLayout* grid, QWidget* control) { grid->addWidget(control, grid->rowCount(), 0, 1, 3); }

// ---- texts -----------------------------------------------------------------------

namespace {

void SetCaption(QObject* o, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(text);
}

void SetHint(QObject* o, const QString& text) {
  if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(text);
}

}  // namespace

static QObject* Named(TCfgPage* page, const char* name) {
  QObject* o = page->findChild<QObject*>(QLatin1String(name));
  if (!o) std::fprintf(stderr, "configuration page %d: no control %s for its text\n", page->Page(), name);
  return o;
}

void TCfgPage::TxCapt(std::initializer_list<const char*> names) {
  frame::TLangFile& L = CfgLangFile();
  L.SetNextPos();
  for (const char* n : names)
    if (QObject* o = Named(this, n)) SetCaption(o, L.GetCurrLangCapt());
}

void TCfgPage::TxPair(const char* label, const char* control) {
  frame::TLangFile& L = CfgLangFile();
  L.SetNextPos();
  if (QObject* o = Named(this, label)) SetCaption(o, L.GetCurrLangCapt());
  if (QObject* o = Named(this, control)) SetHint(o, L.GetCurrLangHint());
}

void TCfgPage::TxCaptHint(const char* name, const char* alsoHint) {
  frame::TLangFile& L = CfgLangFile();
  L.SetNextPos();
  if (QObject* o = Named(this, name)) {
    SetCaption(o, L.GetCurrLangCapt());
    SetHint(o, L.GetCurrLangHint());
  }
  if (alsoHint)
    if (QObject* o = Named(this, alsoHint)) SetHint(o, L.GetCurrLangHint());
}

void TCfgPage::TxItems(const char* set, int count) {
  frame::TLangFile& L = CfgLangFile();
  QMap<int, QAbstractButton*> byIndex;
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (b->property("cfgSet").toString() == QLatin1String(set)) byIndex.insert(b->property("cfgIndex").toInt(), b);
  for (int i = 0; i < count; ++i) {
    L.SetNextPos();
    if (QAbstractButton* b = byIndex.value(i)) {
      b->setText(L.GetCurrLangCapt());
      b->setToolTip(L.GetCurrLangHint());
    } else if (auto* c = findChild<QComboBox*>(QLatin1String(set)); c && i < c->count()) {
      c->setItemText(i, L.GetCurrLangCapt());
    }
  }
}

void TCfgPage::TxHint(const char* name) {
  frame::TLangFile& L = CfgLangFile();
  L.SetNextPos();
  if (QObject* o = Named(this, name)) SetHint(o, L.GetCurrLangHint());
}

void TCfgPage::TxCaptHintToCapt(const char* first, const char* second) {
  frame::TLangFile& L = CfgLangFile();
  L.SetNextPos();
  if (QObject* o = Named(this, first)) SetCaption(o, L.GetCurrLangCapt());
  if (QObject* o = Named(this, second)) SetCaption(o, L.GetCurrLangHint());
}

void TCfgPage::TxSkip(int count) { CfgLangFile().SetNextPos(count); }

void TCfgPage::TxListItems(const char* combo, int first, int count) {
  auto* c = qobject_cast<QComboBox*>(Named(this, combo));
  if (!c) return;
  for (int i = 0; i < count && i < c->count(); ++i) c->setItemText(i, CfgLangText(first + i, c->itemText(i)));
}

void TCfgPage::TxOwnCapt(const char* name, int line) {
  if (QObject* o = Named(this, name)) {
    QString now;
    if (auto* l = qobject_cast<QLabel*>(o)) now = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(o)) now = b->text();
    SetCaption(o, CfgLangText(line, now));
  }
}

void TCfgPage::TxCopy(const char* label, const char* control, const QString& caption, const QString& hint) {
  if (QObject* o = Named(this, label)) SetCaption(o, caption);
  if (QObject* o = Named(this, control)) SetHint(o, hint);
}

// ---- the binding ---------------------------------------------------------------

namespace {

QList<QAbstractButton*> SetButtons(TCfgPage* page, const QString& set) {
  QMap<int, QAbstractButton*> byIndex;
  for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
    if (b->property("cfgSet").toString() == set) byIndex.insert(b->property("cfgIndex").toInt(), b);
  return byIndex.values();
}

QObject* Control(TCfgPage* page, const TCfgCtl& row) {
  const QString name = QLatin1String(row.Ctl);
  if (QObject* o = page->findChild<QObject*>(name)) return o;
  if (!SetButtons(page, name).isEmpty()) return page;  // a set of radio buttons
  if (row.Kind == TCtlKind::Special) return nullptr;  // moved by the page itself
  std::fprintf(stderr, "configuration page %d: no control %s\n", page->Page(), row.Ctl);
  return nullptr;
}

}  // namespace

void ApplyRealRange(TEditReal* edit, const TCfgWork& w) {
  const TCfgCtl* row = FindCfgCtl(edit->objectName());
  if (!row) return;
  const TRealRange r = w.RangeOf(*row);
  edit->Options().SetUseAllDec(r.Decimals != kDecFree);
  edit->SetOptValue(r.Unit, r.Decimals == kDecFree ? 15 : r.Decimals, r.Lo, r.Hi, r.Init);
}

void LoadPageCtls(TCfgPage* page, const TCfgWork& w) {
  for (const TCfgCtl& row : CfgCtlTable()) {
    if (row.Page != page->Page() && !(row.ShowOnly && page->findChild<QObject*>(QLatin1String(row.Ctl)))) continue;
    QObject* o = Control(page, row);
    if (!o) continue;
    const TCtlValue v = w.ValueOf(QLatin1String(row.Ctl));
    if (auto* e = qobject_cast<TEditReal*>(o)) {
      ApplyRealRange(e, w);
      e->SetValueReal(v.Num);
    } else if (auto* c = qobject_cast<QCheckBox*>(o)) {
      c->setChecked(v.Num != 0);
    } else if (auto* s = qobject_cast<QSpinBox*>(o)) {
      s->setValue(int(v.Num));
    } else if (auto* cb = qobject_cast<QComboBox*>(o)) {
      if (cb->property("cfgFont").toBool()) {
        const int i = FontLst().Count() > 0 ? FontLst().SelectFont(v.Text.section(QLatin1Char(';'), 0, 0).trimmed()) : -1;
        if (i >= 0) {
          cb->setCurrentIndex(i);
        } else {
          if (cb->findData(v.Text) < 0) cb->addItem(v.Text.section(QLatin1Char(';'), 0, 0), v.Text);
          cb->setCurrentIndex(cb->findData(v.Text));
        }
      } else if (row.Kind == TCtlKind::ComboText) {
        cb->setCurrentIndex(cb->findText(v.Text));
      } else {
        cb->setCurrentIndex(int(v.Num) < cb->count() ? int(v.Num) : -1);
      }
    } else if (auto* l = qobject_cast<QLineEdit*>(o)) {
      l->setText(v.Text);
    } else if (o == page || qobject_cast<QGroupBox*>(o)) {
      // No button checked for an index the set does not offer.
      const QList<QAbstractButton*> buttons = SetButtons(page, QLatin1String(row.Ctl));
      for (QAbstractButton* b : buttons) {
        b->setAutoExclusive(false);
        if (b->group()) b->group()->setExclusive(false);
      }
      for (QAbstractButton* b : buttons) b->setChecked(b->property("cfgIndex").toInt() == int(v.Num));
      for (QAbstractButton* b : buttons) {
        if (b->group()) b->group()->setExclusive(true);
        else b->setAutoExclusive(true);
      }
    }
  }
}

void StorePageCtls(TCfgPage* page, TCfgWork& w) {
  for (const TCfgCtl& row : CfgCtlTable()) {
    if (row.Page != page->Page() || row.ShowOnly) continue;
    QObject* o = Control(page, row);
    if (!o) continue;
    TCtlValue& v = w.Value(QLatin1String(row.Ctl));
    if (auto* e = qobject_cast<TEditReal*>(o)) {
      e->ValidateText();
      v.Num = e->ValueReal();
    } else if (auto* c = qobject_cast<QCheckBox*>(o)) {
      v.Num = c->isChecked() ? 1 : 0;
    } else if (auto* s = qobject_cast<QSpinBox*>(o)) {
      v.Num = s->value();
    } else if (auto* cb = qobject_cast<QComboBox*>(o)) {
      if (cb->property("cfgFont").toBool()) v.Text = cb->currentData().toString();
      else if (row.Kind == TCtlKind::ComboText) v.Text = cb->currentText();
      else v.Num = cb->currentIndex();
    } else if (auto* l = qobject_cast<QLineEdit*>(o)) {
      v.Text = l->text();
    } else {
      v.Num = -1;
      for (QAbstractButton* b : SetButtons(page, QLatin1String(row.Ctl)))
        if (b->isChecked()) v.Num = b->property("cfgIndex").toInt();
    }
  }
}

// ---- the registry --------------------------------------------------------------

namespace {
QHash<QString, TCfgPageMaker>& Makers() {
  static QHash<QString, TCfgPageMaker> m;
  return m;
}
}  // namespace

void RegisterCfgPage(const QString& key, TCfgPageMaker maker) { Makers().insert(key, std::move(maker)); }
TCfgPageMaker CfgPageMaker(const QString& key) { return Makers().value(key); }

TCfgPageHooks& CfgPageHooks() {
  static TCfgPageHooks h;
  return h;
}

namespace {
TCfgOpenFileFn& OpenFileHook() {
  static TCfgOpenFileFn fn;
  return fn;
}
}  // namespace

void SetCfgOpenFile(TCfgOpenFileFn fn) { OpenFileHook() = std::move(fn); }

QString CfgOpenFile(QWidget* parent, const QString& title, const QString& file, const QString& filter) {
  if (OpenFileHook()) return OpenFileHook()(parent, title, file, filter);
  return QFileDialog::getOpenFileName(parent, title, file, filter);
}

void ChooseBlockDrawing(TCfgPage* page, QLineEdit* edit) {
  if (!page || !edit) return;
  const QString prog = page->Work() ? page->Work()->CaleProg() : QString();
  QString name = edit->text().trimmed();
  QString full;
  if (!name.isEmpty()) {
    if (QFileInfo(name).suffix().compare(QLatin1String("dwg"), Qt::CaseInsensitive) != 0 || !name.contains(u'.'))
      name += QStringLiteral(".dwg");
    full = QFileInfo(ResolveInDirs(prog, QDir(prog).filePath(QStringLiteral("Symb1000")), name)).absoluteFilePath();
  }
  const QString folder = full.isEmpty() ? QString() : QFileInfo(full).absolutePath();
  const QString start = QDir(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : prog)
                            .filePath(full.isEmpty() ? QString() : QFileInfo(full).fileName());
  // The shared "select file" title (line 160) and drawing filter (line 192,
  // "description|pattern|"); their Romanian texts while no language file gave them.
  const frame::TCommonTexts& t = frame::CommonTexts();
  QString filter = t.Filters[192 - frame::TCommonTexts::kFirstFilterLine].section(QLatin1Char('|'), 0, 0);
  if (!filter.contains(QLatin1String("*.dwg"), Qt::CaseInsensitive)) filter = QStringLiteral("Fişiere desen (*.dwg)");
  QString title = t.Titles[160 - frame::TCommonTexts::kFirstTitleLine];
  if (title.isEmpty()) title = QStringLiteral("Selectează fişierul");
  const QString chosen = CfgOpenFile(page, title, start, filter);
  if (chosen.isEmpty()) return;
  if (QFileInfo(chosen).suffix().compare(QLatin1String("dwg"), Qt::CaseInsensitive) == 0)
    edit->setText(DelPathPrefix(prog, chosen));
  else
    frame::ShowLangErrMsg(107, QStringLiteral(".dwg"));
  edit->selectAll();
}

}  // namespace plovit::config::gui
