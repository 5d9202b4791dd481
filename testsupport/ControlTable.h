// The tables of the controls, frames, menus and menu items a window is built
// of, checked against the window's live widget tree. One data file a group of
// windows; one entry a line (# begins a comment):
//   window CLASS         the entries below are of the window CLASS (until the
//                        first such line, of the window the caller names first)
//   NAME                 an object of that name (widget, menu or action);
//                        FRAME/NAME: one inside the object FRAME
//   NAME "TEXT"          ... whose text (caption, title, menu title, or the
//                        tool tip of a button) is TEXT, the & of a mnemonic
//                        left out
//   menu NAME "TEXT"     the menu NAME, or a menu inside the object NAME,
//                        holds an item TEXT (its submenus too)
//   menu NAME "TEXT" KEY ... whose shortcut is KEY
//   text "CAPTION"       some control of the window shows CAPTION
// Header only.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace plovit::test::controls {

inline QString Plain(QString s) { return s.remove(u'&').trimmed(); }

// The texts an object shows: caption, title, and a tool button's tip (its
// face is a glyph).
inline QStringList TextsOf(QObject* o) {
  QStringList out;
  if (auto* b = qobject_cast<QAbstractButton*>(o)) out << b->text() << b->toolTip();
  if (auto* l = qobject_cast<QLabel*>(o)) out << l->text();
  if (auto* g = qobject_cast<QGroupBox*>(o)) out << g->title();
  if (auto* m = qobject_cast<QMenu*>(o)) out << m->title();
  if (auto* a = qobject_cast<QAction*>(o)) out << a->text();
  for (QString& s : out) s = Plain(s);
  return out;
}

// A menu's items (its submenus' too), each as its text, and as its text, a
// tab and its shortcut when it has one.
inline void MenuItems(QMenu* m, QStringList& out) {
  for (QAction* a : m->actions()) {
    out << Plain(a->text());
    if (!a->shortcut().isEmpty()) out << Plain(a->text()) + u'\t' + a->shortcut().toString(QKeySequence::PortableText);
    if (a->menu()) MenuItems(a->menu(), out);
  }
}

// NAME, or FRAME/NAME: NAME inside the object FRAME.
inline QObject* Named(QWidget* top, const QString& path) {
  QObject* at = top;
  for (const QString& name : path.split(u'/')) {
    if (!at) return nullptr;
    at = at->objectName() == name && at == top ? at : at->findChild<QObject*>(name);
  }
  return at;
}

// The entries of the table's section of window (firstWindow: the section
// before any "window" line) that top lacks, as "line: entry"; a section
// without entries is reported too.
inline QStringList Missing(QWidget* top, const QString& table, const QString& window, const QString& firstWindow) {
  QFile f(table);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("the table %1 is not readable").arg(table)};
  QString section = firstWindow;
  int entries = 0;
  static const QRegularExpression entry(QStringLiteral("^(menu\\s+)?(\\S+)(?:\\s+\"(.*)\")?(?:\\s+(\\S+))?$"));
  QStringList missing;
  int n = 0;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
    ++n;
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(QLatin1String("window "))) {
      section = line.mid(7).trimmed();
      continue;
    }
    if (section != window) continue;
    ++entries;
    if (line.startsWith(QLatin1String("text \"")) && line.endsWith(u'"')) {
      const QString caption = line.mid(6, line.size() - 7);
      bool shown = false;
      for (QObject* o : top->findChildren<QObject*>())
        if (TextsOf(o).contains(caption)) shown = true;
      if (!shown) missing << QStringLiteral("%1: %2").arg(n).arg(line);
      continue;
    }
    const QRegularExpressionMatch m = entry.match(line);
    if (!m.hasMatch()) {
      missing << QStringLiteral("%1: not an entry: %2").arg(n).arg(line);
      continue;
    }
    QObject* o = Named(top, m.captured(2));
    const QString text = m.captured(3);
    bool found = o != nullptr;
    if (found && !m.captured(1).isEmpty()) {
      QStringList items;
      if (auto* menu = qobject_cast<QMenu*>(o)) MenuItems(menu, items);
      for (QMenu* menu : o->findChildren<QMenu*>()) MenuItems(menu, items);
      const QString key = m.captured(4);
      found = items.contains(key.isEmpty() ? text
                                           : text + u'\t' +
                                                 QKeySequence::fromString(key, QKeySequence::PortableText)
                                                     .toString(QKeySequence::PortableText));
    } else if (found && !text.isEmpty()) {
      found = TextsOf(o).contains(text);
    }
    if (!found) missing << QStringLiteral("%1: %2").arg(n).arg(line);
  }
  if (entries == 0) missing << QStringLiteral("no entries for the window %1").arg(window);
  return missing;
}

}  // namespace plovit::test::controls
