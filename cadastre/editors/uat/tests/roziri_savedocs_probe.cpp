// The UAT editor's documents button under a real X server, pressed as a user
// does (xdotool): the deliverables of the table's sectors are written into
// the folder given (standing in for the folder the user picks), the run's
// report shows in the check window, and the picture of the window with that
// report is taken; then the documents menu is opened from its arrow and
// Escape closes it; last, with options that ask for nothing to write, the
// button's message is closed with Enter and the X server's pointer is read
// (it is left on the options button).
//   roziri_savedocs_probe WORK.UATxml VUD.ini DOCS OUT.png RESULT.txt
// RESULT.txt: "lines N", "last ...", "complete 0|1", "menu 0|1", "menuclosed 0|1",
// "message TEXT", "pointer X Y", "options X Y" (device pixels).
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "DeliveryUAT.h"
#include "FrmRozIRI.h"
#include "GenValueOptVUD.h"
#include "MsgBoxSink.h"
#include "MyIniFis.h"
#include "RozIRIDocs.h"
#include "SirutaVUD.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

namespace {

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
  TUATEditorFiles files = up::FilesIn(prog.path());
  files.optFile = QString::fromLocal8Bit(argv[2]);
  const TUATStart start = up::StartOn(QString::fromLocal8Bit(argv[1]));
  auto* form = new TFormRozIRI(files, start);
  const QString docs = QString::fromLocal8Bit(argv[3]);
  form->Docs().SaveDocsFolderDialog = [docs](const QString&) { return docs; };
  // The unit's check has tests of its own; this run is about the writing.
  form->SaveDocsGate = [] { return true; };
  if (!up::OpenEditor(form)) return 3;
  auto* button = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCG"));
  if (!button) return 5;
  // The button's own part (left of the menu arrow).
  for (int i = 0; i < 3 && !form->Docs().LastSaveDocs(); ++i) {
    up::Click(button, QPoint(button->width() / 3, button->height() / 2));
    probe::WaitUntil([form] { return form->Docs().LastSaveDocs() != nullptr; }, 5000);
  }
  if (!form->Docs().LastSaveDocs()) std::fprintf(stderr, "the run did not start on the button\n");
  // The run's report is in the check window once the run has ended.
  up::WaitFor("the run to end and its report", [form] { return !form->IsBusy() && !Lines(form).isEmpty(); });
  const QStringList lines = Lines(form);
  form->grab().save(QString::fromLocal8Bit(argv[4]));
  // The menu from the arrow, closed with Escape. The open menu runs its own
  // loop, so the key is sent from a timer while it shows.
  QMenu* menu = form->Docs().SaveDocsMenu();
  bool menuShown = false;
  QTimer esc;
  QObject::connect(&esc, &QTimer::timeout, [&] {
    if (menu && menu->isVisible()) {
      menuShown = true;
      esc.stop();
      // To the open menu, which holds the keyboard while it shows.
      probe::XdoNow({QStringLiteral("key"), QStringLiteral("Escape")});
    }
  });
  esc.start(300);
  for (int i = 0; i < 3 && menu && !menuShown; ++i) {
    up::Click(button, QPoint(button->width() - 4, button->height() / 2));
    probe::WaitUntil([&] { return menuShown; }, 5000);
  }
  up::WaitFor("the menu to close", [&] { return !menu || !menu->isVisible(); }, 5000);
  esc.stop();
  const bool menuClosed = menu && !menu->isVisible();

  // Nothing to write asked for: the click's message, closed with Enter,
  // then the pointer as the X server has it.
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(files.optFile);
    TOptSectCad& sc = o.OptSectCad;
    sc.SaveCGxml = sc.SaveFiseDate = sc.SaveOpis = sc.SaveRegCad = sc.SaveShp = false;
    o.OptUAT.SaveShp = false;
    QString why;
    if (!SaveOptVUDRecords(files.optFile, o, TOptFoaiaCol(), 704, &why)) std::fprintf(stderr, "%s\n", qPrintable(why));
    plovit::TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("MutaMouse"), true);
    if (!ini.UpdateFile()) std::fprintf(stderr, "the options file was not written\n");
  }
  // The program's own message boxes from here on.
  plovit::ui::InstallMsgBoxSink();
  QString message;
  probe::TModalSteps modal;
  modal.Push([&](QWidget* box) {
    for (const QLabel* l : box->findChildren<QLabel*>()) message += l->text();
    probe::XKeyFocused(box, QStringLiteral("Return"));
  });
  probe::XdoNow({QStringLiteral("mousemove"), QStringLiteral("2"), QStringLiteral("2")});
  up::Click(button, QPoint(button->width() / 3, button->height() / 2));
  up::WaitFor("the message to be shown and closed", [&] { return !message.isEmpty() && modal.Idle(); }, 20000);
  probe::SyncX();
  QPoint pointer(-1, -1);
  for (const QByteArray& l : probe::XToolOutput(QStringLiteral("xdotool"),
                                                {QStringLiteral("getmouselocation"), QStringLiteral("--shell")})
                                 .split('\n')) {
    if (l.startsWith("X=")) pointer.setX(l.mid(2).toInt());
    if (l.startsWith("Y=")) pointer.setY(l.mid(2).toInt());
  }
  auto* options = form->findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD"));
  const QPoint want = options ? probe::ScreenPixel(options, QPoint(options->width() / 2, options->height() / 2))
                              : QPoint(-1, -1);
  QFile out(QString::fromLocal8Bit(argv[5]));
  if (!out.open(QIODevice::WriteOnly)) return 6;
  out.write(QStringLiteral("lines %1\n").arg(lines.size()).toUtf8());
  for (const QString& l : lines) out.write(("line " + l + "\n").toUtf8());
  out.write(QStringLiteral("complete %1\n").arg(form->Docs().LastSaveDocs() && form->Docs().LastSaveDocs()->Complete).toUtf8());
  out.write(QStringLiteral("menu %1\nmenuclosed %2\n").arg(int(menuShown)).arg(int(menuClosed)).toUtf8());
  out.write(("message " + QString(message).replace(u'\n', u' ') + "\n").toUtf8());
  out.write(QStringLiteral("pointer %1 %2\noptions %3 %4\n").arg(pointer.x()).arg(pointer.y()).arg(want.x()).arg(want.y()).toUtf8());
  out.close();
  delete form;
  return 0;
}
