// The UAT editor under a real X server beside a sector editor process that
// holds one of its files, driven as a user does (xdotool): the messages
// button's menu opened with the mouse and "Actualizaţi toate sectoarele
// cadastrale" clicked; the report in the check window read and the window
// pictured at its default size; Alt+F4 closes it.
//   roziri_sync_probe OUT.png RESULT.txt SECTOR.SCxml...
// RESULT.txt: one "line ..." per line of the check window, then "closed 0|1".
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <cstdio>

#include "FrmRozIRI.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;


int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: roziri_sync_probe OUT.png RESULT.txt SECTOR.SCxml...\n");
    return 2;
  }
  QTemporaryDir prog;
  const TUATEditorFiles files = up::FilesIn(prog.path());
  const TUATStart start = up::StartOn();
  auto* form = new TFormRozIRI(files, start);
  bool closed = false;
  QObject::connect(form, &TFormRozIRI::Closed, [&] { closed = true; });
  if (!up::OpenEditor(form)) return 3;
  TXStringGrid* g = form->Grid();
  g->SetRowCount(argc - 3 + 1);
  for (int i = 3; i < argc; ++i) {
    g->SetCells(kUATColFile, i - 2, QString::fromLocal8Bit(argv[i]));
    g->SetCells(kUATColSectNr, i - 2, QString::number(i - 2));
    g->SetCells(8, i - 2, QStringLiteral("9"));
  }
  up::WaitKeyFocus(form);

  // The menu beside the messages button, then its entry.
  auto* msg = form->findChild<QToolButton*>(QStringLiteral("ToolButtonMsg"));
  if (!msg || !msg->menu()) {
    std::fprintf(stderr, "no messages button with a menu\n");
    return 4;
  }
  QMenu* menu = msg->menu();
  QAction* update = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("UpdateFromFiles")) update = a;
  if (!update) {
    std::fprintf(stderr, "no update entry in the messages menu\n");
    return 5;
  }
  // The menu runs its own loop once open: its entry is clicked from there.
  // Its entry's place is taken once the menu is on the screen and holds
  // still there (three looks alike in a row).
  bool menuSeen = false;
  int stillTicks = 0;
  QRect lastPlace;
  QTimer pick;
  QObject::connect(&pick, &QTimer::timeout, [&] {
    if (menuSeen || !menu->isVisible() || !menu->windowHandle() || !menu->windowHandle()->isExposed()) return;
    const QRect place = menu->geometry();
    stillTicks = place == lastPlace ? stillTicks + 1 : 0;
    lastPlace = place;
    if (stillTicks < 2) return;
    menuSeen = true;
    const QPointF g = QPointF(menu->mapToGlobal(menu->actionGeometry(update).center())) * menu->devicePixelRatioF();
    QProcess::startDetached(QStringLiteral("timeout"), {QStringLiteral("30"), QStringLiteral("xdotool"),
                                                        QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                        QString::number(qRound(g.x())), QString::number(qRound(g.y())),
                                                        QStringLiteral("click"), QStringLiteral("1")});
  });
  pick.start(50);
  up::Click(msg, QPoint(msg->width() - 5, msg->height() / 2));
  if (!up::WaitFor("the messages menu", [&] { return menuSeen; })) {
    std::fprintf(stderr, "the menu did not open\n");
    return 5;
  }
  TFormCheckTabSC* chk = nullptr;
  up::WaitFor("the report in the check window", [&] {
    chk = form->FormCheck();
    return chk && chk->Tree() && chk->Tree()->topLevelItemCount() > 4;
  }, 20000);
  if (!chk || !chk->Tree() || chk->Tree()->topLevelItemCount() <= 4)
    std::fprintf(stderr, "the report did not come (menu seen %d)\n", int(menuSeen));
  // The run and the check after it end before the report is read; a close
  // asked meanwhile is refused.
  if (!probe::WaitUntil([&] { return !form->IsBusy(); }, 30000)) std::fprintf(stderr, "the run did not end\n");
  // The check after the run has written its report: it holds still.
  {
    int last = -1;
    QElapsedTimer still;
    still.start();
    up::WaitFor("the report to hold still", [&] {
      const int now = chk && chk->Tree() ? chk->Tree()->topLevelItemCount() : 0;
      if (now != last) last = now, still.restart();
      return !form->IsBusy() && still.elapsed() >= 300;
    }, 15000);
  }
  QFile res(QString::fromLocal8Bit(argv[2]));
  if (!res.open(QIODevice::WriteOnly)) return 6;
  if (chk && chk->Tree())
    for (QTreeWidgetItemIterator it(chk->Tree()); *it; ++it) res.write("line " + (*it)->text(0).toUtf8() + "\n");
  const QRect frame = form->frameGeometry();
  form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(QString::fromLocal8Bit(argv[1]));
  // A key lost on a loaded machine is sent again.
  for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
    up::Key(form, QStringLiteral("alt+F4"));
    probe::WaitUntil([&] { return closed; }, 10000);
  }
  res.write(QByteArray("closed ") + (closed ? "1" : "0") + "\n");
  return 0;
}
