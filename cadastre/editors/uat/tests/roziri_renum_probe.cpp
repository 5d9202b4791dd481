// The UAT editor's find-all and sector renumbering under a real X server,
// driven as a user does (xdotool): Ctrl+F, the text typed, "Find All"
// pressed, the report read from the check window and pictured; then the
// renumbering of the sectors opens its dialog over the table in the unit's
// mode: pictured at its default size, its controls checked for cuts, Escape
// closes it with nothing changed.
//   roziri_renum_probe WORK.UATxml FIND.png DIALOG.png RESULT.txt
// RESULT.txt: "found ..." (the count line of the report), "hits N", "dialog
// NAME", "cut ...", "numbers a,b,c" (column 2 afterwards), "saved 0|1".
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

#include "FrmRozIRI.h"
#include "RozIRIRenum.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

using up::Key;
using up::Shot;
using up::TopNamed;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: roziri_renum_probe WORK.UATxml FIND.png DIALOG.png RESULT.txt\n");
    return 2;
  }
  QTemporaryDir prog;
  {
    QFile f(prog.filePath(QStringLiteral("VUD.ini")));
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("[ShowMsg]\nShowMsgAtentChgSectNrUAT=0\n");
  }
  const TUATEditorFiles files = up::FilesIn(prog.path());
  const TUATStart start = up::StartOn(QString::fromLocal8Bit(argv[1]));
  auto* form = new TFormRozIRI(files, start);
  form->StartProgram = [](const QStringList&) { return true; };
  if (!up::OpenEditor(form)) return 3;
  plovit::TXStringGrid* g = form->Grid();
  up::Click(g->viewport(), g->CellRect(2, 1).center());
  up::WaitFor("the cursor on row 1", [&] { return g->Row() == 1 && g->hasFocus(); });

  // ---- find all
  Key(form, QStringLiteral("ctrl+f"));
  QWidget* find = nullptr;
  probe::WaitUntil([&] { return (find = TopNamed(QStringLiteral("FormFindReplace"))) && probe::Framed(find); }, 8000);
  QString found = QStringLiteral("none");
  int hits = 0;
  if (find) {
    probe::WaitReady(find);
    auto* edit = find->findChild<QLineEdit*>(QStringLiteral("LabeledEditTextToFind"));
    if (edit) {
      up::Click(edit);
      // The window manager may keep the keyboard on the editor: the find
      // window is made active with its edit focused before anything is typed.
      if (!probe::WaitUntil([edit] { return edit->hasFocus() && edit->window()->isActiveWindow(); }, 15000)) {
        find->activateWindow();
        edit->setFocus();
        probe::WaitUntil([edit] { return edit->hasFocus() && edit->window()->isActiveWindow(); }, 3000);
      }
      std::fprintf(stderr, "find edit focused: %d\n", int(edit->hasFocus()));
    }
    // Whatever the shortcut's key left in the edit is replaced.
    Key(find, QStringLiteral("ctrl+a"));
    up::Type(find, QStringLiteral("ab"));
    probe::WaitUntil([&] { return edit && edit->text() == QStringLiteral("ab"); }, 3000);
    // The whole table is searched, not the cell the cursor stands on.
    if (auto* sel = find->findChild<QCheckBox*>(QStringLiteral("CheckBoxInSelection")); sel && sel->isChecked())
      up::Click(sel, QPoint(6, sel->height() / 2)), up::WaitFor("the selection box cleared", [sel] { return !sel->isChecked(); }, 5000);
    std::fprintf(stderr, "find text: \"%s\"\n", edit ? qPrintable(edit->text()) : "");
    if (auto* all = find->findChild<QPushButton*>(QStringLiteral("ButtonReplaceAll")))
      up::Click(all);
    probe::WaitUntil([&] {
      if (!form->FormCheck()) return false;
      QTreeWidget* t = form->FormCheck()->Tree();
      for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->text(0).startsWith(QString::fromUtf8("Număr texte găsite"))) return true;
      return false;
    }, 8000);
    if (form->FormCheck()) {
      QTreeWidget* t = form->FormCheck()->Tree();
      for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QString text = t->topLevelItem(i)->text(0);
        if (text.startsWith(QString::fromUtf8("Număr texte găsite"))) found = text;
        if (text.startsWith(QStringLiteral(" Rândul:"))) ++hits;
      }
    }
    // Closed with the mouse on its title-bar button's place would depend on
    // the window manager's theme, and a key held on a loaded X server repeats
    // into the next window: the find window is closed directly.
    find->close();
    probe::WaitUntil([&] { return !TopNamed(QStringLiteral("FormFindReplace")); }, 3000);
    // No key of this step may reach the next window; the editor active again.
    up::WaitKeyFocus(form);
  }
  std::fprintf(stderr, "find: %s, %d hits\n", qPrintable(found), hits);
  Shot(form, QString::fromLocal8Bit(argv[2]));

  // ---- the sectors renumbered in the dialog; the dialog and its question
  // run their own loops, so a timer drives them.
  QString dialog = QStringLiteral("none"), cut;
  bool driven = false;
  auto* look = new QTimer;
  int stage = 0;
  // The timer keeps running while a step's click opens the next loop; a step
  // in progress is not entered again.
  bool inStep = false;
  QObject::connect(look, &QTimer::timeout, [&] {
    if (inStep) return;
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    // Framed by the window manager, or shown for long enough.
    static QWidget* seen = nullptr;
    static int ticks = 0;
    if (seen != w) {
      seen = w, ticks = 0;
      std::fprintf(stderr, "modal: %s (%s), stage %d\n", qPrintable(w->objectName()), w->metaObject()->className(), stage);
    }
    if (!probe::Framed(w) && ++ticks < 15) return;
    inStep = true;
    if (stage == 0 && w->objectName() == QStringLiteral("FormRenCadSC")) {
      stage = 1;
      probe::WaitReady(w);
      dialog = w->objectName();
      cut = probe::CutChildren(w).join(u',');
      std::fprintf(stderr, "dialog shown, cut [%s]\n", qPrintable(cut));
      Shot(w, QString::fromLocal8Bit(argv[3]));
      driven = true;
      inStep = false;
      QTimer::singleShot(0, [p = QPointer<QWidget>(w)] { if (p) Key(p, QStringLiteral("Escape")); });
      return;
    }
    inStep = false;
  });
  look->start(100);
  bool saved = false;
  bool ended = false;
  QTimer::singleShot(0, [&] {
    saved = form->Renum().ToolButtonRenumCadSectClick();
    ended = true;
  });
  up::WaitFor("the renumbering to end", [&] { return ended; }, 30000);

  look->stop();
  if (QWidget* w = QApplication::activeModalWidget()) {
    Key(w, QStringLiteral("Escape"));
    up::WaitFor("the dialog to close", [] { return !QApplication::activeModalWidget(); }, 10000);
  }
  QStringList numbers;
  for (int r = 1; r < g->RowCount(); ++r) numbers << g->Cells(2, r);
  std::fprintf(stderr, "dialog %s, cut [%s], numbers %s, saved %d\n", qPrintable(dialog), qPrintable(cut),
               qPrintable(numbers.join(u',')), int(saved));
  form->Editor().SetClean();
  form->close();
  QFile out(QString::fromLocal8Bit(argv[4]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("found %1\nhits %2\ndialog %3\ncut %4\nnumbers %5\nsaved %6\n")
                .arg(found)
                .arg(hits)
                .arg(dialog, cut, numbers.join(u','))
                .arg(saved ? 1 : 0)
                .toUtf8());
  return 0;
}
