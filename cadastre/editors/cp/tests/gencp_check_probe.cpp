// The CP editor with its check window after a run that gives errors, under a
// real X server: "Verificare date CP" clicked as a user does (xdotool), the
// window docked in the right panel, its picture saved at the default size,
// then Escape typed to close the editor.
//   gencp_check_probe WORK.cpxml OUT.png RESULT.txt [PROGDIR [PANEL]]
// PROGDIR: the program folder kept between runs (a fresh one without it);
// PANEL: the panel the window docks in (1, the right one, without it).
// RESULT.txt: "messages N", "docked I", "closed 0|1", "verdict TEXT",
// "verdictShown 0|1" (the verdict wholly in view), "rows N" (the list's
// whole lines in view).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

#include "FormCheckTabCP.h"
#include "FrmGenCP.h"
#include "WindowProbe.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: gencp_check_probe WORK.cpxml OUT.png RESULT.txt [PROGDIR [PANEL]]\n");
    return 2;
  }
  QTemporaryDir fresh;
  const QDir prog(argc > 4 ? QString::fromLocal8Bit(argv[4]) : fresh.path());
  const int panel = argc > 5 ? std::atoi(argv[5]) : 1;
  TCPEditorFiles files;
  files.progDir = prog.path() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  auto* form = new TFormGenCP(files, QStringLiteral("/CP"), QString::fromLocal8Bit(argv[1]), QString());
  bool closed = false;
  QObject::connect(form, &TFormGenCP::Closed, [&] { closed = true; });
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) return 3;
  probe::WaitReady(form);
  probe::SyncX();
  QPushButton* b = form->ValidAllButton();
  // The check window is there from the first activation (docked at the
  // bottom); a run started shows in it.
  const auto started = [form] {
    TFormCheckTabCP* w = form->CheckWindow();
    return w && (w->IsCheckStarted() || w->Tree()->topLevelItemCount() > 0);
  };
  probe::XClick(b);
  // A click can go to the window manager (focus) instead of the button.
  if (!probe::WaitUntil(started, 3000)) {
    // The keyboard way: the button focused, the space bar pressed.
    b->setFocus();
    probe::WaitUntil([b] { return b->hasFocus(); }, 5000);
    probe::XKeyFocused(form, QStringLiteral("space"));
  }
  if (!probe::WaitUntil([&] { return started() && !form->CheckWindow()->IsCheckStarted(); }, 15000))
    std::fprintf(stderr, "TIMEOUT after 15 s waiting for the check's run to end\n");
  const int messages = form->CheckWindow() ? form->CheckWindow()->Tree()->topLevelItemCount() : -1;
  const bool dockedNow = form->DockCheckWindow(panel);
  if (!dockedNow) std::fprintf(stderr, "the check window did not dock in panel %d\n", panel);
  // Docked and laid out: the check window shown at a place that holds.
  {
    QWidget* chk = form->CheckWindow();
    QRect last;
    QElapsedTimer still;
    still.start();
    if (!probe::WaitUntil([&] {
          const QRect now = chk ? QRect(chk->mapTo(form, QPoint(0, 0)), chk->size()) : QRect();
          if (now != last) last = now, still.restart();
          return chk && chk->isVisible() && still.elapsed() >= 300;
        }, 10000))
      std::fprintf(stderr, "TIMEOUT after 10 s waiting for the docked check window to hold its place\n");
  }
  form->grab().save(QString::fromLocal8Bit(argv[2]));
  // What of the verdict and of the list is in view (the client and the
  // panels clip what does not fit).
  QString verdict;
  bool verdictShown = false;
  int rows = 0;
  if (TFormCheckTabCP* w = form->CheckWindow()) {
    QLabel* v = w->LabelVerdict();
    verdict = v->text();
    // Its whole height and the verdict's words (the counts after them may
    // run under the panel's right edge).
    const QRect seen = v->visibleRegion().boundingRect();
    verdictShown = v->isVisible() && seen.top() == 0 && seen.height() == v->height() &&
                   seen.right() >= v->contentsMargins().left() +
                                       v->fontMetrics().horizontalAdvance(verdict.section(QStringLiteral("   "), 0, 0));
    QWidget* port = w->Tree()->viewport();
    const int row = w->Tree()->topLevelItemCount() > 0 ? w->Tree()->sizeHintForRow(0) : 0;
    if (row > 0 && port->isVisible()) rows = port->visibleRegion().boundingRect().height() / row;
  }
  probe::XKeyFocused(form, QStringLiteral("Escape"));
  if (!probe::WaitUntil([&] { return closed; }, 10000)) std::fprintf(stderr, "TIMEOUT after 10 s waiting for the editor to close\n");
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("messages %1\ndocked %2\nclosed %3\nverdict %4\nverdictShown %5\nrows %6\n")
                .arg(messages)
                .arg(form->DockingIndexChk())
                .arg(closed ? 1 : 0)
                .arg(verdict)
                .arg(verdictShown ? 1 : 0)
                .arg(rows)
                .toUtf8());
  return 0;
}
