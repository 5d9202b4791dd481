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
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>

#include "XStringGrid.h"

#include <cstdio>

#include "CadWindow.h"
#include "FrmRozIRI.h"
#include "LangFile.h"
#include "SirutaVUD.h"
#include "WindowProbe.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

void Key(QWidget* w, const char* key) {
  probe::Xdo({QStringLiteral("key"), QStringLiteral("--window"), QString::number(w->window()->winId()),
              QString::fromLatin1(key)});
}

void Type(const QString& text) {
  probe::Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// A click at a point of the widget (a pointer already there is not waited
// for: xdotool's --sync would wait for a move that never comes).
void Click(QWidget* w, const QPoint& local) {
  // The X server counts device pixels; Qt's co-ordinates are scaled.
  const QPointF g = QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF();
  probe::Xdo({QStringLiteral("mousemove"), QString::number(qRound(g.x())), QString::number(qRound(g.y()))});
  probe::Xdo({QStringLiteral("click"), QStringLiteral("1")});
}

QString RectText(const QRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A toggle button clicked until its state is the one wanted (bounded).
bool Toggle(QToolButton* b, bool want) {
  for (int i = 0; i < 3 && b->isChecked() != want; ++i) {
    b->window()->activateWindow();
    probe::Settle(150);
    Click(b, b->rect().center());
    for (int k = 0; k < 30 && b->isChecked() != want; ++k) probe::Settle(25);
  }
  probe::Settle(600);  // the window manager's moves
  return b->isChecked() == want;
}

// The control clicked as a user does; the focus waited for within a bound.
bool ClickInto(QWidget* w) {
  // Scrolled into sight first, as the user does with the panel's scroll bar.
  if (auto* area = w->window()->findChild<QScrollArea*>(QStringLiteral("SplitViewOptLucr"))) {
    area->ensureWidgetVisible(w);
    probe::Settle(100);
  }
  for (int i = 0; i < 3 && !w->hasFocus(); ++i) {
    Click(w, QPoint(8 + i, w->height() / 2));
    for (int k = 0; k < 20 && !w->hasFocus(); ++k) probe::Settle(25);
  }
  return w->hasFocus();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: roziri_panel_probe WORK.UATxml OUT.png RESULT.txt\n");
    return 2;
  }
  QTemporaryDir prog;
  {
    QFile f(prog.filePath(QStringLiteral("Siruta.csv")));
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "300;10;1;Dej;12;BRP Dej;1\n");
  }
  ResetVocabRegisters();
  ObjSiruta().LoadFromFile(prog.filePath(QStringLiteral("Siruta.csv")));
  TUATEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = QString::fromLocal8Bit(argv[1]);
  auto* form = new TFormRozIRI(files, start);
  bool closed = false;
  QObject::connect(form, &TFormRozIRI::Closed, [&] { closed = true; });
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  std::fprintf(stderr, "framed\n");
  form->FirstActivation();
  std::fprintf(stderr, "activated: %s\n", qPrintable(form->windowTitle()));
  form->OpenCheckWindow();
  std::fprintf(stderr, "check window open\n");
  probe::Settle(300);
  form->activateWindow();
  probe::Settle(300);
  auto* menu = form->findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  auto* cad = form->findChild<QLineEdit*>(QStringLiteral("EditOmitDblNrCad"));
  auto* sc = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleFisSC"));
  if (!menu || !nr || !cad || !sc) return 5;
  Click(menu, menu->rect().center());
  for (int i = 0; i < 120 && !form->OptPanelOpen(); ++i) probe::Settle(25);
  if (!form->OptPanelOpen()) std::fprintf(stderr, "the panel did not open on its button\n");
  probe::Settle(300);  // the slide
  const bool opened = form->OptPanelOpen();
  std::fprintf(stderr, "panel open: %d\n", int(opened));
  if (!ClickInto(nr)) std::fprintf(stderr, "the work number did not take the focus\n");
  Key(nr, "ctrl+a");
  Type(QStringLiteral("  77   B "));
  if (!ClickInto(cad)) std::fprintf(stderr, "the duplicate numbers did not take the focus\n");
  Type(QStringLiteral("12; 13 ,12"));
  if (!ClickInto(sc)) std::fprintf(stderr, "the sector folder did not take the focus\n");
  Key(sc, "ctrl+a");
  Type(QStringLiteral("sect/a*b"));
  Key(sc, "Tab");
  probe::Settle(300);
  form->grab().save(QString::fromLocal8Bit(argv[2]));
  std::fprintf(stderr, "typed: number \"%s\", duplicates \"%s\", folder \"%s\"\n", qPrintable(nr->text()),
               qPrintable(cad->text()), qPrintable(sc->text()));
  Key(form, "Escape");
  for (int i = 0; i < 120 && form->OptPanelOpen(); ++i) probe::Settle(25);
  const bool panelClosed = !form->OptPanelOpen();
  Key(form, "ctrl+s");
  for (int i = 0; i < 120 && form->windowTitle().endsWith(u'*'); ++i) probe::Settle(25);
  const QString caption = form->windowTitle();
  std::fprintf(stderr, "after Ctrl+S: %s\n", qPrintable(caption));
  // Hover texts: the mouse over the header of the sector numbers, then over
  // an area cell.
  QStringList hover;
  {
    plovit::TXStringGrid* g = form->Grid();
    const auto over = [&](int col, int row) {
      const QRect cell = g->CellRect(col, row);
      const QPointF p = QPointF(g->viewport()->mapToGlobal(cell.center())) * g->devicePixelRatioF();
      probe::Xdo({QStringLiteral("mousemove"), QString::number(qRound(p.x())), QString::number(qRound(p.y()))});
      for (int i = 0; i < 120 && QToolTip::text().isEmpty(); ++i) probe::Settle(25);
      const QString t = QToolTip::text();
      QToolTip::hideText();
      probe::Settle(100);
      return QString(t).replace(u'\n', u' ');
    };
    hover << QStringLiteral("hoverheader ") + over(2, 0);
    hover << QStringLiteral("hoverarea ") + over(3, 1);
    for (const QString& l : hover) std::fprintf(stderr, "%s\n", qPrintable(l));
  }
  QStringList place;
  if (argc > 4) {
    plovit::SetCadWndFromParam(QString::fromLocal8Bit(argv[4]));
    const QRect before = form->frameGeometry();
    const auto button = [&](const char* name) { return form->findChild<QToolButton*>(QString::fromLatin1(name)); };
    QToolButton* top = button("ToolButtonStayOnTop");
    QToolButton* left = button("ToolButtonSetWinLeft");
    QToolButton* upDown = button("ToolButtonAranjWinUpDown");
    QToolButton* side = button("ToolButtonAranjWinLeftRight");
    if (!top || !left || !upDown || !side) return 6;
    Toggle(top, true);
    place << QStringLiteral("ontop %1").arg((form->windowFlags() & Qt::WindowStaysOnTopHint) ? 1 : 0);
    Toggle(top, false);
    place << QStringLiteral("ontopoff %1").arg((form->windowFlags() & Qt::WindowStaysOnTopHint) ? 1 : 0);
    Toggle(left, true);
    place << QStringLiteral("left %1").arg(RectText(form->frameGeometry()));
    Toggle(left, false);
    place << QStringLiteral("leftback %1").arg(form->frameGeometry() == before ? QStringLiteral("1") : RectText(form->frameGeometry()));
    Toggle(upDown, true);
    place << QStringLiteral("updown %1 %2").arg(upDown->isChecked() ? 1 : 0).arg(RectText(form->frameGeometry()));
    place << QStringLiteral("sidelocked %1").arg(side->isEnabled() ? 0 : 1);
    Toggle(upDown, false);
    place << QStringLiteral("updownback %1").arg(form->frameGeometry() == before ? QStringLiteral("1") : RectText(form->frameGeometry()));
    Toggle(side, true);
    place << QStringLiteral("side %1 %2").arg(side->isChecked() ? 1 : 0).arg(RectText(form->frameGeometry()));
    Toggle(side, false);
    place << QStringLiteral("sideback %1").arg(form->frameGeometry() == before ? QStringLiteral("1") : RectText(form->frameGeometry()));
    for (const QString& l : place) std::fprintf(stderr, "%s\n", qPrintable(l));
  }
  // The arrangement brought the CAD forward: the editor taken back to the
  // front (the window manager's activation, as a click on its task entry).
  for (int i = 0; i < 3 && !form->isActiveWindow(); ++i) {
    form->raise();
    form->activateWindow();
    probe::Xdo({QStringLiteral("windowactivate"), QString::number(form->winId())});
    for (int k = 0; k < 40 && !form->isActiveWindow(); ++k) probe::Settle(25);
  }
  std::fprintf(stderr, "active before Alt+F4: %d (%s)\n", int(form->isActiveWindow()),
               QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
  Key(form, "alt+F4");
  for (int i = 0; i < (argc > 4 ? 40 : 100) && !closed; ++i) probe::Settle(50);
  const bool closedByKey = closed;
  // After the arrangement the window manager may keep the CAD in front; the
  // editor is then closed by the program so that the run ends.
  if (!closed) form->close();
  for (int i = 0; i < 120 && !closed; ++i) probe::Settle(50);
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
