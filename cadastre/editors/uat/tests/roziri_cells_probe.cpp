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
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

void Key(QWidget* w, const char* key) {
  probe::Xdo({QStringLiteral("key"), QStringLiteral("--window"), QString::number(w->window()->winId()),
              QString::fromLatin1(key)});
}

void MoveTo(QWidget* w, const QPoint& local) {
  const QPointF g = QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF();
  probe::Xdo({QStringLiteral("mousemove"), QString::number(qRound(g.x())), QString::number(qRound(g.y()))});
}

void Click(QWidget* w, const QPoint& local) {
  MoveTo(w, local);
  probe::Xdo({QStringLiteral("click"), QStringLiteral("1")});
}

}  // namespace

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
  TUATEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = QString::fromLocal8Bit(argv[1]);
  auto* form = new TFormRozIRI(files, start);
  QStringList started;
  form->StartProgram = [&](const QStringList& a) {
    started = a;
    return true;
  };
  form->SendZoom = [](uint32_t) {};
  bool closed = false;
  QObject::connect(form, &TFormRozIRI::Closed, [&] { closed = true; });
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  form->FirstActivation();
  probe::Settle(300);
  form->activateWindow();
  probe::Settle(300);
  plovit::TXStringGrid* g = form->Grid();
  QWidget* vp = g->viewport();

  // The sector number of row 2, typed with blanks around it.
  Click(vp, g->CellRect(2, 2).center());
  for (int i = 0; i < 120 && !(g->Col() == 2 && g->Row() == 2); ++i) probe::Settle(25);
  probe::Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral(" 17 ")});
  Key(form, "Return");
  for (int i = 0; i < 120 && g->Cells(2, 2) != QStringLiteral("17"); ++i) probe::Settle(25);
  probe::Settle(200);
  const QString sectNr = g->Cells(2, 2);
  std::fprintf(stderr, "sector number: \"%s\"\n", qPrintable(sectNr));

  // The row's button beside the last column: its sector file asked for.
  Click(vp, g->CellRect(5, 4).center());
  for (int i = 0; i < 120 && g->Row() != 4; ++i) probe::Settle(25);
  probe::Settle(100);
  QToolButton* rowButton = form->RowMenuButton();
  const bool rowShown = rowButton && rowButton->isVisible();
  if (rowShown) {
    Click(rowButton, rowButton->rect().center());
    for (int i = 0; i < 120 && started.isEmpty(); ++i) probe::Settle(25);
  }
  std::fprintf(stderr, "row button %d, started: %s\n", int(rowShown), qPrintable(started.join(u'|')));

  // The identifier of row 3 (no outline): its hover text, in the picture.
  Key(form, "Escape");
  MoveTo(vp, g->CellRect(1, 3).center() + QPoint(2, 0));
  probe::Settle(50);
  MoveTo(vp, g->CellRect(1, 3).center());
  for (int i = 0; i < 180 && QToolTip::text().isEmpty(); ++i) probe::Settle(25);
  probe::Settle(300);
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
      probe::Settle(300);
      strWin = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
      Key(w, "Escape");
      shut = true;
    });
    look->start(100);
    Click(str, str->rect().center());
    for (int i = 0; i < 200 && !shut; ++i) probe::Settle(50);
    for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i) probe::Settle(50);
    look->stop();
    look->deleteLater();
    if (QApplication::activeModalWidget()) strWin += QStringLiteral("-notclosed");
    std::fprintf(stderr, "street window: %s\n", qPrintable(strWin));
    form->activateWindow();
    probe::Settle(300);
  }

  Key(form, "ctrl+s");
  for (int i = 0; i < 120 && form->windowTitle().endsWith(u'*'); ++i) probe::Settle(25);
  const QString caption = form->windowTitle();
  Key(form, "alt+F4");
  for (int i = 0; i < 100 && !closed; ++i) probe::Settle(50);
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
