// The CP editor's window against the table of the controls, frames, menus
// and menu items it is built of (tests/data/cp_window_controls.txt): each
// entry is looked for in the live widget tree of a window that has a work
// open, by object name and text.
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QToolButton>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

#include "CPTestKit.h"
#include "FormIntDeed.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "FrmIntPers.h"
#include "RecordsKit.h"
#include "PlovitTest.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QString Plain(QString s) { return s.remove(u'&').trimmed(); }

// The texts an object shows: caption, title, and a tool button's tip (its
// face is a glyph).
QStringList TextsOf(QObject* o) {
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
void MenuItems(QMenu* m, QStringList& out) {
  for (QAction* a : m->actions()) {
    out << Plain(a->text());
    if (!a->shortcut().isEmpty()) out << Plain(a->text()) + u'\t' + a->shortcut().toString(QKeySequence::PortableText);
    if (a->menu()) MenuItems(a->menu(), out);
  }
}

// NAME, or FRAME/NAME: NAME inside the object FRAME.
QObject* Named(QWidget* top, const QString& path) {
  QObject* at = top;
  for (const QString& name : path.split(u'/')) {
    if (!at) return nullptr;
    at = at->objectName() == name && at == top ? at : at->findChild<QObject*>(name);
  }
  return at;
}

// The entries of the table's section of the window the window lacks, as
// "line: entry".
QStringList Missing(QWidget* top, const QString& table, const QString& window) {
  QFile f(table);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("the table %1 is not readable").arg(table)};
  QString section = QStringLiteral("TFormGenCP");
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
    // text "CAPTION": some control of the window shows it.
    if (line.startsWith(QLatin1String("text \""))  && line.endsWith(u'"')) {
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
                                           : text + u'\t' + QKeySequence::fromString(key, QKeySequence::PortableText)
                                                                .toString(QKeySequence::PortableText));
    } else if (found && !text.isEmpty()) {
      found = TextsOf(o).contains(text);
    }
    if (!found) missing << QStringLiteral("%1: %2").arg(n).arg(line);
  }
  if (entries == 0) missing << QStringLiteral("no entries for the window %1").arg(window);
  return missing;
}

using FormGenCPControls = cptest::CPFixture;

TEST_F(FormGenCPControls, TheWindowHoldsEveryControlOfItsTable) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  const QString saved = VudIniFileName;
  VudIniFileName = files.optFile;
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    form.show();
    form.FirstActivation();
    const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/cp/tests/data/cp_window_controls.txt");
    const QStringList missing = Missing(&form, table, QStringLiteral("TFormGenCP"));
    EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
    // The deed dialog, as the deeds frame opens it.
    QStringList dialogMissing{QStringLiteral("the deed dialog did not open")};
    SetFormIntDeedExec([&](TFormIntDeed& d) {
      dialogMissing = Missing(&d, table, QStringLiteral("TFormIntDeed"));
      return int(QDialog::Rejected);
    });
    form.FrameActe()->ButtonAdd->click();
    SetFormIntDeedExec({});
    EXPECT_TRUE(dialogMissing.isEmpty()) << "not in the deed dialog:\n" << dialogMissing.join(u'\n').toStdString();
    // The person dialog, as the persons frame opens it.
    QStringList personMissing{QStringLiteral("the person dialog did not open")};
    RecordsHooks().Exec = [&](QDialog& d) {
      if (dynamic_cast<TFormIntPers*>(&d)) personMissing = Missing(&d, table, QStringLiteral("TFormIntPers"));
      return int(QDialog::Rejected);
    };
    form.FramePers()->XStringGridPers->SetRow(1);
    form.FramePers()->EditCurrentPerson();
    RecordsHooks().Exec = {};
    EXPECT_TRUE(personMissing.isEmpty()) << "not in the person dialog:\n" << personMissing.join(u'\n').toStdString();
    // The progress bar of a check run is hidden while the window is idle.
    auto* progress = form.findChild<QWidget*>(QStringLiteral("ProgressBarProcOper"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    form.close();
  }
  VudIniFileName = saved;
}

}  // namespace
}  // namespace plovit::cadastre::gui
