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
// Any entry but a text may add, after its text and key:
//   :KIND                the object is a KIND (a class name, e.g. QToolButton)
//   @LINE                its text is the Romanian caption of the language
//                        table's line LINE (lang/lines.tsv), the & left out
// Header only. A test checks a window with HoldsItsTable, or reads the
// entries it lacks with Missing. HoldsItsTable also finds every tool button
// of the window that would show no picture.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QHash>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "PlovitTest.h"
#include "ToolPictures.h"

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

// The Romanian caption of each line of the language table, the & left out.
inline const QHash<int, QString>& RomanianCaptions() {
  static const QHash<int, QString> lines = [] {
    QHash<int, QString> out;
    QFile f(SourceDir() + QStringLiteral("/lang/lines.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
      const QStringList p = raw.split(u'\t');
      if (p.size() != 4 || raw.startsWith(u'#')) continue;
      out.insert(p[0].toInt(), Plain(p[3].section(u';', 0, 0)));
    }
    return out;
  }();
  return lines;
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
    // The kind and the language line, when given, end the entry.
    QString rest = line, kind;
    int langLine = 0;
    for (;;) {
      const int sp = rest.lastIndexOf(u' ');
      const QString last = rest.mid(sp + 1);
      if (sp < 0 || !(last.startsWith(u':') || last.startsWith(u'@'))) break;
      if (last.startsWith(u':')) kind = last.mid(1);
      else langLine = last.mid(1).toInt();
      rest = rest.left(sp).trimmed();
    }
    const QRegularExpressionMatch m = entry.match(rest);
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
    if (found && !kind.isEmpty() && !o->inherits(kind.toLatin1().constData())) found = false;
    if (found && langLine > 0 && RomanianCaptions().value(langLine) != text) {
      missing << QStringLiteral("%1: %2 (the language line %3 holds \"%4\")")
                     .arg(n).arg(line).arg(langLine).arg(RomanianCaptions().value(langLine));
      continue;
    }
    if (!found) missing << QStringLiteral("%1: %2").arg(n).arg(line);
  }
  if (entries == 0) missing << QStringLiteral("no entries for the window %1").arg(window);
  return missing;
}

// The check of a window against its table: table names the data file from
// the source tree's root ("ui/tests/data/x_controls.txt"), window the
// section; firstWindow is the window of the entries before any "window" line
// (window itself when empty). On failure the message names the window and
// lists each entry it lacks, as "line: entry".
inline ::testing::AssertionResult HoldsItsTable(QWidget* top, const QString& table, const QString& window,
                                                const QString& firstWindow = QString()) {
  QStringList missing =
      Missing(top, SourceDir() + u'/' + table, window, firstWindow.isEmpty() ? window : firstWindow);
  for (const QString& bare : plovit::ui::ToolButtonsLeftBare(top)) {
    const auto* b = top->findChild<QAbstractButton*>(bare);
    missing << QStringLiteral("the tool button %1 (\"%2\", \"%3\") has no picture")
                   .arg(bare, b ? b->text() : bare, b ? b->toolTip() : QString());
  }
  if (missing.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << window.toStdString() << " lacks:\n" << missing.join(u'\n').toStdString();
}

// The items of the grid menu every table shares, by their object names.
inline const QStringList& GridMenuItemNames() {
  static const QStringList names{
      QStringLiteral("Loadfromfile1"), QStringLiteral("Addfromfile1"), QStringLiteral("Savetofile1"),
      QStringLiteral("ExportToXL1"), QStringLiteral("ExportToWD1"), QStringLiteral("Find1"),
      QStringLiteral("FindNext1"), QStringLiteral("Replace1"), QStringLiteral("RenumPoints1"),
      QStringLiteral("InvColumns1"), QStringLiteral("AutoFit1"), QStringLiteral("AutoFitToContents1"),
      QStringLiteral("AutoFitToWindow1"), QStringLiteral("Resize1"), QStringLiteral("InsertRow1"),
      QStringLiteral("Cut1"), QStringLiteral("Copy1"), QStringLiteral("Paste1"), QStringLiteral("Delete1"),
      QStringLiteral("Selectall1")};
  return names;
}

// Each menu of the window given its items' pictures as it is before it
// shows; then every item of names must be in one of them and show a picture,
// in every menu that holds it.
inline ::testing::AssertionResult MenuItemsShowPictures(QWidget* top, const QStringList& names) {
  QHash<QString, int> found;
  QStringList bare;
  for (QMenu* m : top->findChildren<QMenu*>()) {
    plovit::ui::GiveMenuPictures(m);
    for (QAction* a : m->actions()) {
      const QString name = plovit::ui::MenuItemName(a);
      if (!names.contains(name)) continue;
      ++found[name];
      if (a->icon().isNull()) bare << QStringLiteral("%1 (\"%2\" in %3)").arg(name, Plain(a->text()), m->objectName());
    }
  }
  QStringList missing;
  for (const QString& n : names)
    if (!found.contains(n)) missing << n;
  if (bare.isEmpty() && missing.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no picture: " << bare.join(QStringLiteral(", ")).toStdString()
                                       << "; in no menu: " << missing.join(u' ').toStdString();
}

}  // namespace plovit::test::controls
