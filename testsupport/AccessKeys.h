// The access keys (Alt+letter) a window offers in its present state: the
// mnemonics of its visible buttons, of its labels that lead to a control, of
// its group boxes, tabs and menu-bar titles. Two controls under one key means
// the key cannot reach the second one at its first press; only labels that
// lead to a control may share one (each press then moves the focus on to the
// next), and only where the caller names the pair.
// Header only.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <string>

namespace plovit::test::keys {

// Each key the window offers, with the texts that carry it; into
// `focusOnly`, the keys of labels that lead to a control taking the focus.
inline QMap<QString, QStringList> AccessKeys(QWidget* top, QStringList* focusOnly = nullptr) {
  QMap<QString, QStringList> out;
  QStringList others;
  const auto add = [&](const QString& text, bool moveFocus = false) {
    const QKeySequence k = QKeySequence::mnemonic(text);
    if (k.isEmpty()) return;
    const QString key = k.toString(QKeySequence::PortableText);
    out[key] << text.trimmed();
    if (focusOnly && moveFocus && !others.contains(key) && !focusOnly->contains(key)) *focusOnly << key;
    if (!moveFocus) {
      others << key;
      if (focusOnly) focusOnly->removeAll(key);
    }
  };
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (w->window() != top || !w->isVisibleTo(top)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      add(b->text());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->buddy() && l->textFormat() != Qt::RichText)
        add(l->text(), l->buddy()->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractButton*>(l->buddy()));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      add(g->title());
    } else if (auto* t = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i)) add(t->tabText(i));
    } else if (auto* m = qobject_cast<QMenuBar*>(w)) {
      for (QAction* a : m->actions())
        if (a->isVisible()) add(a->text());
    }
  }
  return out;
}

inline QString KeyLine(const QString& key, const QStringList& texts) {
  return key + QStringLiteral(": ") + texts.join(QStringLiteral(" | "));
}

// The keys carried by more than one text, one line each ("Alt+P: a | b"),
// leaving out the lines in `allowed` whose texts are all labels leading to
// a control.
inline QStringList SharedAccessKeys(QWidget* top, const QStringList& allowed = {}) {
  QStringList out, focusOnly;
  const QMap<QString, QStringList> all = AccessKeys(top, &focusOnly);
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it.value().size() < 2) continue;
    const QString line = KeyLine(it.key(), it.value());
    if (!allowed.contains(line) || !focusOnly.contains(it.key())) out << line;
  }
  return out;
}

// Every key of the window, one line each, to show with a failure.
inline std::string AccessKeysText(QWidget* top) {
  QStringList lines;
  const QMap<QString, QStringList> all = AccessKeys(top);
  for (auto it = all.begin(); it != all.end(); ++it) lines << KeyLine(it.key(), it.value());
  return lines.join(u'\n').toStdString();
}

}  // namespace plovit::test::keys
