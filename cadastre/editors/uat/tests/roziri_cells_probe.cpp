// The UAT editor's table under a real X server, driven as a user does
// (xdotool): a sector number typed with stray blanks into its cell, the
// button beside the last column of the current row clicked (the sector
// editor it would start is recorded), the mouse resting on the identifier of
// a row without outline until its hover text shows; the picture taken with
// the hover text; the street-names button clicked opens its window over the
// sector files (shut with Escape); Ctrl+S saves, Alt+F4 closes the editor.
//   roziri_cells_probe WORK.UATxml OUT.png RESULT.txt
// RESULT.txt: "sectnr ...", "rowbutton 0|1", "started ...", "hoverid ...",
// "strwin NAME" (the window the street button opened, "none" without one),
// "caption ...", "closed 0|1".
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <cstdio>

#include "FrmRozIRI.h"
#include "RozIRICells.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;


int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: roziri_cells_probe WORK.UATxml OUT.png RESULT.txt\n");
    return 2;
  }
  QTemporaryDir prog;
  {
    // The sector number reaches its file without asking first.
    QFile f(prog.filePath(QStringLiteral("VUD.ini")));
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("[ShowMsg]\nShowMsgAtentChgSectNrUAT=0\n");
  }
  {
    // The limits window left closed: the table has the window's width.
    QFile f(prog.filePath(QStringLiteral("Plovit.ini")));
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("[FormRozIRI_setting]\nVisibleLimUAT=0\n");
  }
  const TUATEditorFiles files = up::FilesIn(prog.path());
  const TUATStart start = up::StartOn(QString::fromLocal8Bit(argv[1]));
  auto* form = new TFormRozIRI(files, start);
  QStringList started;
  form->StartProgram = [&](const QStringList& a) {
    started = a;
    return true;
  };
  form->Cells().SendZoom = [](uint32_t) {};
  bool closed = false;
  QObject::connect(form, &TFormRozIRI::Closed, [&] { closed = true; });
  if (!up::OpenEditor(form)) return 3;
  plovit::TXStringGrid* g = form->Grid();
  QWidget* vp = g->viewport();

  // The sector number of row 2, typed with blanks around it.
  up::Click(vp, g->CellRect(2, 2).center());
  up::WaitFor("the cursor on the sector number of row 2", [g] { return g->Col() == 2 && g->Row() == 2 && g->hasFocus(); });
  up::Type(form, QStringLiteral(" 17 "));
  up::Key(form, QStringLiteral("Return"));
  up::WaitFor("the sector number in its cell", [g] { return g->Cells(2, 2) == QStringLiteral("17"); });
  const QString sectNr = g->Cells(2, 2);
  std::fprintf(stderr, "sector number: \"%s\"\n", qPrintable(sectNr));

  // The row's button beside the last column: its sector file asked for.
  up::Click(vp, g->CellRect(5, 4).center());
  up::WaitFor("the cursor on row 4", [g] { return g->Row() == 4; });
  QToolButton* rowButton = form->Cells().RowMenuButton();
  // The row's button follows the cursor: shown beside row 4.
  const bool rowShown = probe::WaitUntil([&] {
    return rowButton && rowButton->isVisible() && rowButton->y() == g->CellRect(5, 4).top();
  }, 5000);
  if (rowShown) {
    up::Click(rowButton);
    up::WaitFor("the sector editor's start", [&] { return !started.isEmpty(); });
  }
  std::fprintf(stderr, "row button %d, started: %s\n", int(rowShown), qPrintable(started.join(u'|')));

  // The identifier of row 3 (no outline): its hover text, in the picture.
  up::Key(form, QStringLiteral("Escape"));
  up::MoveTo(vp, g->CellRect(1, 3).center() + QPoint(2, 0));
  up::MoveTo(vp, g->CellRect(1, 3).center());
  up::WaitFor("the hover text", [] { return !QToolTip::text().isEmpty(); }, 5000);
  // In the picture: the hover text drawn on the screen.
  up::WaitFor("the hover text shown", [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel") && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()) return true;
    return false;
  }, 5000);
  probe::SyncX();
  const QString hover = QString(QToolTip::text()).replace(u'\n', u' ');
  std::fprintf(stderr, "hover: %s\n", qPrintable(hover));
  const QRect frame = form->frameGeometry();
  form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(QString::fromLocal8Bit(argv[2]));
  QToolTip::hideText();

  // The street names of the unit's sector files: the window runs its own loop
  // inside the click, so a timer looks at it and shuts it with Escape.
  QString strWin = QStringLiteral("none");
  if (auto* str = form->findChild<QToolButton*>(QStringLiteral("ToolButtonReplaceStr"))) {
    bool shut = false;
    auto* look = new QTimer;
    QObject::connect(look, &QTimer::timeout, [&strWin, &shut, look] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !probe::Framed(w)) return;
      look->stop();
      probe::WaitReady(w);
      strWin = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
      up::Key(w, QStringLiteral("Escape"));
      shut = true;
    });
    look->start(100);
    up::Click(str);
    up::WaitFor("the street window", [&] { return shut; }, 15000);
    up::WaitFor("the street window to close", [] { return !QApplication::activeModalWidget(); }, 10000);
    look->stop();
    look->deleteLater();
    if (QApplication::activeModalWidget()) strWin += QStringLiteral("-notclosed");
    std::fprintf(stderr, "street window: %s\n", qPrintable(strWin));
    up::WaitKeyFocus(form);
  }

  up::Key(form, QStringLiteral("ctrl+s"));
  up::WaitFor("the save", [form] { return !form->windowTitle().endsWith(u'*'); });
  const QString caption = form->windowTitle();
  up::Key(form, QStringLiteral("alt+F4"));
  up::WaitFor("the editor to close", [&] { return closed; }, 10000);
  const bool closedByKey = closed;
  if (!closed) form->close();
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("sectnr %1\nrowbutton %2\nstarted %3\nhoverid %4\ncaption %5\nclosed %6\nstrwin %7\n")
                .arg(sectNr)
                .arg(rowShown ? 1 : 0)
                .arg(started.join(u'|'), hover, caption)
                .arg(closedByKey ? 1 : 0)
                .arg(strWin)
                .toUtf8());
  return 0;
}
