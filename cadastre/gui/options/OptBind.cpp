#include "OptBind.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTextCursor>
#include <QVariant>

#include <cstdio>

#include "EditReal.h"
#include "SpinEditReal.h"

namespace plovit::cadastre::gui {

void Xfer(QObject* c, bool& v, bool save) {
  if (auto* b = qobject_cast<QAbstractButton*>(c)) {
    if (save) v = b->isChecked();
    else b->setChecked(v);
  }
}

void Xfer(QObject* c, int32_t& v, bool save) {
  if (auto* s = qobject_cast<QSpinBox*>(c)) {
    if (save) v = s->value();
    else s->setValue(v);
  } else if (auto* t = qobject_cast<QSlider*>(c)) {
    if (save) v = t->value();
    else t->setValue(v);
  } else if (c && c->property("itemIndex").isValid()) {
    if (save) v = c->property("itemIndex").toInt();
    else c->setProperty("itemIndex", v);
  } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
    if (save) v = cb->currentIndex();
    else cb->setCurrentIndex(v >= 0 && v < cb->count() ? v : -1);
  }
}

void Xfer(QObject* c, double& v, bool save) {
  // The real edits are line edits: asked first.
  if (auto* e = qobject_cast<TEditReal*>(c)) {
    if (save) v = e->ValueReal();
    else e->SetValueReal(v);
  } else if (auto* e = qobject_cast<TSpinEditReal*>(c)) {
    if (save) v = e->Value();
    else e->SetValue(v);
  } else if (auto* s = qobject_cast<QDoubleSpinBox*>(c)) {
    if (save) v = s->value();
    else s->setValue(v);
  }
}

QString MemoText(const QPlainTextEdit* memo) {
  QString t = memo->toPlainText();
  t.replace(u'\n', QStringLiteral("\r\n"));
  return t;
}

void SetMemoText(QPlainTextEdit* memo, const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  memo->setPlainText(t);
  QTextCursor cur = memo->textCursor();
  cur.movePosition(QTextCursor::Start);
  memo->setTextCursor(cur);
}

void Xfer(QObject* c, QString& v, bool save) {
  if (auto* e = qobject_cast<QLineEdit*>(c)) {
    if (save) {
      v = e->text();
    } else {
      e->setText(v);
      e->setCursorPosition(0);
    }
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(c)) {
    if (save) v = MemoText(m);
    else SetMemoText(m, v);
  } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
    if (save) v = cb->currentText();
    else cb->setCurrentText(v);
  }
}

namespace {
QHash<const QObject*, QHash<QString, QObject*>>& Registry() {
  static QHash<const QObject*, QHash<QString, QObject*>> r;
  return r;
}
}  // namespace

void RegisterControls(const QObject* root) {
  QHash<QString, QObject*>& names = Registry()[root];
  for (QObject* o : root->findChildren<QObject*>())
    if (!o->objectName().isEmpty() && !names.contains(o->objectName())) names.insert(o->objectName(), o);
}

void ForgetControls(const QObject* root) { Registry().remove(root); }

QObject* LookupCtl(const QObject* root, const QString& name) {
  const auto it = Registry().constFind(root);
  if (it != Registry().cend()) return it->value(name);
  return root->findChild<QObject*>(name);
}

QObject* FindCtl(const QObject* root, const char* name) {
  QObject* c = LookupCtl(root, QLatin1String(name));
  if (!c) std::fprintf(stderr, "option pages: no control named %s\n", name);
  return c;
}

}  // namespace plovit::cadastre::gui
