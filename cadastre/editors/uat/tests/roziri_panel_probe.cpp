// The UAT editor with its work panel under a real X server, driven as a user
// does (xdotool): the panel opened by its button, the work number and the
// duplicate cadastral numbers typed with stray blanks and separators, a
// refused character typed into the sector folder, the check window docked at
// the bottom; the picture taken with the panel open; Escape closes the
// panel, Ctrl+S saves, Alt+F4 closes the editor.
// With a CAD window given, the placement buttons are pressed and released:
// in front (the window's flag), at the left edge, and the CAD and the editor
// arranged above and below and side by side.
//   roziri_panel_probe WORK.UATxml OUT.png RESULT.txt [CAD-WINDOW]
// RESULT.txt: "panel 0|1", "caption ...", then the placement lines, "closed 0|1".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>

#include "XStringGrid.h"

#include <cstdio>

#include "CadWindow.h"
#include "FrmRozIRI.h"
#include "LangFile.h"
#include "SirutaVUD.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

namespace {

QString RectText(const QRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the X server says of the window the widget names: "gone" when no
// such window exists, else "above" when the window manager keeps it in
// front, "normal" when not.
QString XWindowStack(WId id) {
  QProcess p;
  p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_STATE")});
  if (!p.waitForFinished(5000) || p.exitCode() != 0) return QStringLiteral("gone");
  return QString::fromLatin1(p.readAllStandardOutput()).contains(QStringLiteral("_NET_WM_STATE_ABOVE"))
             ? QStringLiteral("above")
             : QStringLiteral("normal");
}

// A toggle button clicked until its state is the one wanted (bounded); then,
// for a button that moves the window, the move waited for (the frame leaves
// its place and holds still at the new one); for one that shows the window
// again with other flags, the window framed and still.
bool Toggle(QToolButton* b, bool want, bool moves) {
  QWidget* top = b->window();
  const QRect was = top->frameGeometry();
  for (int i = 0; i < 3 && b->isChecked() != want; ++i) {
    top->activateWindow();
    up::MoveToScreen(b, b->rect().center());
    probe::XdoNow({QStringLiteral("click"), QStringLiteral("1")});
    up::WaitFor("the toggle button's state", [&] { return b->isChecked() == want; }, 3000);
  }
  if (moves) up::WaitFor("the window to move", [&] { return top->frameGeometry() != was; }, 10000);
  up::WaitStill(top);
  return b->isChecked() == want;
}

// The control clicked as a user does; the focus waited for within a bound.
bool ClickInto(QWidget* w) {
  // (The click scrolls the panel to the control first, as the user does
  // with the panel's scroll bar.)
  for (int i = 0; i < 3 && !w->hasFocus(); ++i) {
    up::Click(w, QPoint(8 + i, w->height() / 2));
    probe::WaitUntil([w] { return w->hasFocus(); }, 3000);
  }
  return w->hasFocus();
}

// A register of one county with two units, read in.
bool WriteRegister(const QTemporaryDir& prog) {
  {
    QFile f(prog.filePath(QStringLiteral("Siruta.csv")));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "300;10;1;Dej;12;BRP Dej;1\n");
  }
  ResetVocabRegisters();
  ObjSiruta().LoadFromFile(prog.filePath(QStringLiteral("Siruta.csv")));
  return true;
}

// What the panel step saw: opened on its button, closed with Escape, the caption after the save.
struct TPanelSeen {
  bool opened = false;
  bool panelClosed = false;
  QString caption;
};

// The options panel opened on its button, its fields typed into, then
// Escape and Ctrl+S.
TPanelSeen PanelStep(TFormRozIRI* form, QToolButton* menu, QLineEdit* nr, QLineEdit* cad, QLineEdit* sc,
                     const QString& picture) {
  TPanelSeen seen;
  // The panel's slide over: its animation has stopped at its place.
  const auto slid = [form] {
    up::WaitFor("the panel's slide to end", [form] {
      for (auto* a : form->findChildren<QPropertyAnimation*>())
        if (a->state() != QAbstractAnimation::Stopped) return false;
      return true;
    }, 10000);
  };
  up::Click(menu);
  if (!up::WaitFor("the panel to open on its button", [form] { return form->OptPanelOpen(); }, 10000))
    std::fprintf(stderr, "the panel did not open on its button\n");
  slid();
  seen.opened = form->OptPanelOpen();
  std::fprintf(stderr, "panel open: %d\n", int(seen.opened));
  if (!ClickInto(nr)) std::fprintf(stderr, "the work number did not take the focus\n");
  up::Key(nr, QStringLiteral("ctrl+a"));
  up::Type(nr, QStringLiteral("  77   B "));
  if (!ClickInto(cad)) std::fprintf(stderr, "the duplicate numbers did not take the focus\n");
  up::Type(cad, QStringLiteral("12; 13 ,12"));
  if (!ClickInto(sc)) std::fprintf(stderr, "the sector folder did not take the focus\n");
  up::Key(sc, QStringLiteral("ctrl+a"));
  up::Type(sc, QStringLiteral("sect/a*b"));
  up::Key(sc, QStringLiteral("Tab"));
  up::WaitFor("the focus to leave the sector folder", [sc] { return !sc->hasFocus(); }, 5000);
  form->grab().save(picture);
  std::fprintf(stderr, "typed: number \"%s\", duplicates \"%s\", folder \"%s\"\n", qPrintable(nr->text()),
               qPrintable(cad->text()), qPrintable(sc->text()));
  up::Key(form, QStringLiteral("Escape"));
  up::WaitFor("the panel to close", [form] { return !form->OptPanelOpen(); }, 10000);
  seen.panelClosed = !form->OptPanelOpen();
  slid();
  up::Key(form, QStringLiteral("ctrl+s"));
  up::WaitFor("the save", [form] { return !form->windowTitle().endsWith(u'*'); }, 15000);
  seen.caption = form->windowTitle();
  std::fprintf(stderr, "after Ctrl+S: %s\n", qPrintable(seen.caption));
  return seen;
}

// Hover texts: the mouse over the header of the sector numbers, then over
// an area cell.
QStringList HoverStep(TFormRozIRI* form) {
  QStringList hover;
  plovit::TXStringGrid* g = form->Grid();
  const auto over = [&](int col, int row) {
    // From the first column, which has no hover text (the text of one
    // header cell is the text of the next: the pointer passes over a
    // cell without one first, as a user's does).
    up::MoveToScreen(g->viewport(), g->CellRect(0, 1).center());
    up::WaitFor("no hover text", [] { return QToolTip::text().isEmpty(); }, 5000);
    // A header cell's hover text is its sort button's, at its lower right.
    const QRect cell = g->CellRect(col, row);
    up::MoveToScreen(g->viewport(), row == 0 ? QPoint(cell.right() - 8, cell.bottom() - 8) : cell.center());
    if (!up::WaitFor("the hover text", [] { return !QToolTip::text().isEmpty(); }, 5000))
      std::fprintf(stderr, "  active window: %s\n", QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    const QString t = QToolTip::text();
    QToolTip::hideText();
    return QString(t).replace(u'\n', u' ');
  };
  hover << QStringLiteral("hoverheader ") + over(2, 0);
  hover << QStringLiteral("hoverarea ") + over(3, 1);
  for (const QString& l : hover) std::fprintf(stderr, "%s\n", qPrintable(l));
  return hover;
}

// The window's placing buttons against the CAD window named by cadWnd:
// one line per toggle into place; false when a button is missing.
bool PlaceStep(TFormRozIRI* form, const QString& cadWnd, QStringList& place) {
  plovit::SetCadWndFromParam(cadWnd);
  const QRect before = form->frameGeometry();
  const auto button = [&](const char* name) { return form->findChild<QToolButton*>(QString::fromLatin1(name)); };
  QToolButton* top = button("ToolButtonStayOnTop");
  QToolButton* left = button("ToolButtonSetWinLeft");
  QToolButton* upDown = button("ToolButtonAranjWinUpDown");
  QToolButton* side = button("ToolButtonAranjWinLeftRight");
  if (!top || !left || !upDown || !side) return false;
  // The window the editor names stays the one on the screen, and the
  // window manager restacks it.
  const WId id = form->winId();
  Toggle(top, true, false);
  place << QStringLiteral("ontop %1").arg((form->windowFlags() & Qt::WindowStaysOnTopHint) ? 1 : 0);
  up::WaitFor("the window kept in front", [&] { return XWindowStack(form->winId()) == QStringLiteral("above"); }, 5000);
  place << QStringLiteral("ontopwin %1 %2").arg(XWindowStack(form->winId())).arg(form->winId() == id ? 1 : 0);
  Toggle(top, false, false);
  place << QStringLiteral("ontopoff %1").arg((form->windowFlags() & Qt::WindowStaysOnTopHint) ? 1 : 0);
  up::WaitFor("the window back among the others", [&] { return XWindowStack(form->winId()) == QStringLiteral("normal"); }, 5000);
  place << QStringLiteral("ontopoffwin %1 %2").arg(XWindowStack(form->winId())).arg(form->winId() == id ? 1 : 0);
  Toggle(left, true, true);
  place << QStringLiteral("left %1").arg(RectText(form->frameGeometry()));
  Toggle(left, false, true);
  place << QStringLiteral("leftback %1").arg(form->frameGeometry() == before ? QStringLiteral("1") : RectText(form->frameGeometry()));
  Toggle(upDown, true, true);
  place << QStringLiteral("updown %1 %2").arg(upDown->isChecked() ? 1 : 0).arg(RectText(form->frameGeometry()));
  place << QStringLiteral("sidelocked %1").arg(side->isEnabled() ? 0 : 1);
  Toggle(upDown, false, true);
  place << QStringLiteral("updownback %1").arg(form->frameGeometry() == before ? QStringLiteral("1") : RectText(form->frameGeometry()));
  Toggle(side, true, true);
  place << QStringLiteral("side %1 %2").arg(side->isChecked() ? 1 : 0).arg(RectText(form->frameGeometry()));
  Toggle(side, false, true);
  place << QStringLiteral("sideback %1").arg(form->frameGeometry() == before ? QStringLiteral("1") : RectText(form->frameGeometry()));
  for (const QString& l : place) std::fprintf(stderr, "%s\n", qPrintable(l));
  return true;
}

// The arrangement brought the CAD forward: the editor taken back to the
// front (the window manager's activation, as a click on its task entry).
void BackToFront(TFormRozIRI* form) {
  for (int i = 0; i < 3 && !form->isActiveWindow(); ++i) {
    form->raise();
    form->activateWindow();
    probe::XdoNow({QStringLiteral("windowactivate"), QString::number(form->winId())});
    probe::WaitUntil([form] { return form->isActiveWindow(); }, 3000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: roziri_panel_probe WORK.UATxml OUT.png RESULT.txt\n");
    return 2;
  }
  QTemporaryDir prog;
  // The territory register.
  if (!WriteRegister(prog)) return 4;
  const TUATEditorFiles files = up::FilesIn(prog.path());
  const TUATStart start = up::StartOn(QString::fromLocal8Bit(argv[1]));
  auto* form = new TFormRozIRI(files, start);
  bool closed = false;
  QObject::connect(form, &TFormRozIRI::Closed, [&] { closed = true; });
  if (!up::OpenEditor(form)) return 3;
  std::fprintf(stderr, "activated: %s\n", qPrintable(form->windowTitle()));
  form->OpenCheckWindow();
  up::WaitFor("the check window", [form] { return form->FormCheck() && form->FormCheck()->isVisible(); });
  std::fprintf(stderr, "check window open\n");
  up::WaitKeyFocus(form);
  auto* menu = form->findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  auto* cad = form->findChild<QLineEdit*>(QStringLiteral("EditOmitDblNrCad"));
  auto* sc = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleFisSC"));
  if (!menu || !nr || !cad || !sc) return 5;
  // The options panel typed into and saved.
  const TPanelSeen seen = PanelStep(form, menu, nr, cad, sc, QString::fromLocal8Bit(argv[2]));
  const bool opened = seen.opened;
  const bool panelClosed = seen.panelClosed;
  const QString& caption = seen.caption;
  // The grid's hover texts.
  const QStringList hover = HoverStep(form);
  QStringList place;
  // The placing buttons, when a CAD window is named.
  if (argc > 4 && !PlaceStep(form, QString::fromLocal8Bit(argv[4]), place)) return 6;
  // The editor back in front.
  BackToFront(form);
  std::fprintf(stderr, "active before Alt+F4: %d (%s)\n", int(form->isActiveWindow()),
               QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
  // After the arrangement the window manager may keep the CAD in front: the
  // key then goes nowhere, and the editor is closed by the program so that
  // the run ends.
  if (form->isActiveWindow()) up::Key(form, QStringLiteral("alt+F4"));
  probe::WaitUntil([&] { return closed; }, argc > 4 ? 2000 : 5000);
  const bool closedByKey = closed;
  if (!closed) form->close();
  up::WaitFor("the editor to close", [&] { return closed; }, 6000);
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("panel %1\nclosedpanel %2\ncaption %3\n%4closed %5\n")
                .arg(opened ? 1 : 0)
                .arg(panelClosed ? 1 : 0)
                .arg(caption, hover.join(u'\n') + u'\n' + (place.isEmpty() ? QString() : place.join(u'\n') + u'\n'))
                .arg(closedByKey ? 1 : 0)
                .toUtf8());
  return 0;
}
