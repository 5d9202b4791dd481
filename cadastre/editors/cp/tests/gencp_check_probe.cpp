// The CP editor with its check window after a run that gives errors, under a
// real X server: "Verificare date CP" clicked as a user does (xdotool), the
// window docked in the right panel, its picture saved at the default size,
// then Escape typed to close the editor.
//   gencp_check_probe WORK.cpxml OUT.png RESULT.txt
// RESULT.txt: "messages N", "docked I", "closed 0|1".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

#include "FormCheckTabCP.h"
#include "FrmGenCP.h"
#include "WindowProbe.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: gencp_check_probe WORK.cpxml OUT.png RESULT.txt\n");
    return 2;
  }
  QTemporaryDir prog;
  TCPEditorFiles files;
  files.progDir = prog.path() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  auto* form = new TFormGenCP(files, QStringLiteral("/CP"), QString::fromLocal8Bit(argv[1]), QString());
  bool closed = false;
  QObject::connect(form, &TFormGenCP::Closed, [&] { closed = true; });
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  form->FirstActivation();
  probe::Settle(500);
  QPushButton* b = form->ValidAllButton();
  form->activateWindow();
  probe::Settle(300);
  // The check window is there from the first activation (docked at the
  // bottom); a run started shows in it.
  const auto started = [form] {
    TFormCheckTabCP* w = form->CheckWindow();
    return w && (w->IsCheckStarted() || w->Tree()->topLevelItemCount() > 0);
  };
  probe::ClickAt(b, b->rect().center());
  // A first click can go to the window manager (focus); a second is the user's.
  for (int i = 0; i < 60 && !started(); ++i) probe::Settle(50);
  if (!started()) {
    // The keyboard way: the button focused, the space bar pressed.
    b->setFocus();
    probe::Settle(200);
    probe::Xdo({QStringLiteral("key"), QStringLiteral("space")});
  }
  for (int i = 0; i < 200 && (!form->CheckWindow() || form->CheckWindow()->IsCheckStarted()); ++i) probe::Settle(50);
  const int messages = form->CheckWindow() ? form->CheckWindow()->Tree()->topLevelItemCount() : -1;
  const bool dockedNow = form->DockCheckWindow(1);
  if (!dockedNow) std::fprintf(stderr, "the check window did not dock in the right panel\n");
  probe::Settle(800);
  form->grab().save(QString::fromLocal8Bit(argv[2]));
  form->activateWindow();
  probe::Settle(300);
  probe::Xdo({QStringLiteral("key"), QStringLiteral("--window"), QString::number(form->winId()),
              QStringLiteral("Escape")});
  for (int i = 0; i < 100 && !closed; ++i) probe::Settle(50);
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("messages %1\ndocked %2\nclosed %3\n")
                .arg(messages)
                .arg(form->DockingIndexChk())
                .arg(closed ? 1 : 0)
                .toUtf8());
  return 0;
}
