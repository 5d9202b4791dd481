// The UAT editor's documents button under a real X server, pressed as a user
// does (xdotool): the deliverables of the table's sectors are written into
// the folder given (standing in for the folder the user picks), the run's
// report shows in the check window, and the picture of the window with that
// report is taken; then the documents menu is opened from its arrow and
// Escape closes it.
//   roziri_savedocs_probe WORK.UATxml VUD.ini DOCS OUT.png RESULT.txt
// RESULT.txt: "lines N", "last ...", "complete 0|1", "menu 0|1", "menuclosed 0|1".
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "DeliveryUAT.h"
#include "FrmRozIRI.h"
#include "SirutaVUD.h"
#include "WindowProbe.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

void Click(QWidget* w, const QPoint& local) {
  const QPointF g = QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF();
  probe::Xdo({QStringLiteral("mousemove"), QString::number(qRound(g.x())), QString::number(qRound(g.y()))});
  probe::Xdo({QStringLiteral("click"), QStringLiteral("1")});
}

QStringList Lines(TFormRozIRI* f) {
  QStringList out;
  if (!f->FormCheck()) return out;
  QTreeWidget* t = f->FormCheck()->Tree();
  for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: roziri_savedocs_probe WORK.UATxml VUD.ini DOCS OUT.png RESULT.txt\n");
    return 2;
  }
  QTemporaryDir prog;
  {
    QFile f(prog.filePath(QStringLiteral("Siruta.csv")));
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n");
  }
  ResetVocabRegisters();
  ObjSiruta().LoadFromFile(prog.filePath(QStringLiteral("Siruta.csv")));
  TUATEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QString::fromLocal8Bit(argv[2]);
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = QString::fromLocal8Bit(argv[1]);
  auto* form = new TFormRozIRI(files, start);
  const QString docs = QString::fromLocal8Bit(argv[3]);
  form->SaveDocsFolderDialog = [docs](const QString&) { return docs; };
  // The unit's check has tests of its own; this run is about the writing.
  form->SaveDocsGate = [] { return true; };
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  form->FirstActivation();
  form->activateWindow();
  probe::Settle(300);
  auto* button = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCG"));
  if (!button) return 5;
  // The button's own part (left of the menu arrow).
  for (int i = 0; i < 3 && !form->LastSaveDocs(); ++i) {
    Click(button, QPoint(button->width() / 3, button->height() / 2));
    for (int k = 0; k < 200 && !form->LastSaveDocs(); ++k) probe::Settle(25);
  }
  if (!form->LastSaveDocs()) std::fprintf(stderr, "the run did not start on the button\n");
  probe::Settle(300);
  const QStringList lines = Lines(form);
  form->grab().save(QString::fromLocal8Bit(argv[4]));
  // The menu from the arrow, closed with Escape. The open menu runs its own
  // loop, so the key is sent from a timer while it shows.
  QMenu* menu = form->SaveDocsMenu();
  bool menuShown = false;
  QTimer esc;
  QObject::connect(&esc, &QTimer::timeout, [&] {
    if (menu && menu->isVisible()) {
      menuShown = true;
      probe::Xdo({QStringLiteral("key"), QStringLiteral("Escape")});
    }
  });
  esc.start(300);
  for (int i = 0; i < 3 && menu && !menuShown; ++i) {
    Click(button, QPoint(button->width() - 4, button->height() / 2));
    for (int k = 0; k < 40 && !menuShown; ++k) probe::Settle(25);
  }
  for (int k = 0; k < 40 && menu && menu->isVisible(); ++k) probe::Settle(25);
  esc.stop();
  const bool menuClosed = menu && !menu->isVisible();
  QFile out(QString::fromLocal8Bit(argv[5]));
  if (!out.open(QIODevice::WriteOnly)) return 6;
  out.write(QStringLiteral("lines %1\n").arg(lines.size()).toUtf8());
  for (const QString& l : lines) out.write(("line " + l + "\n").toUtf8());
  out.write(QStringLiteral("complete %1\n").arg(form->LastSaveDocs() && form->LastSaveDocs()->Complete).toUtf8());
  out.write(QStringLiteral("menu %1\nmenuclosed %2\n").arg(int(menuShown)).arg(int(menuClosed)).toUtf8());
  out.close();
  delete form;
  return 0;
}
