// The CP editor without the CAD under a real X server, driven as a user does
// (xdotool): a property and its land added with the tree's "+", the land's
// outline typed into the coordinates dialog's grid (name, North, East, the
// arrow keys between cells and rows), "Ok", then Ctrl+S with the work's name
// typed into the save dialog.
//   gencp_coords_probe VUD.ini LANG.lng WORK.cpxml OUT.png RESULT.txt [POINTS]
// With POINTS, a building follows whose outline is loaded from that points
// file through "Încărcaţi..." (the open dialog's name typed, Enter).
// RESULT.txt: "step NAME ok|FAILED" lines (the screen of a failed step kept
// as OUT-NAME.png), then "point NAME N E" for each point of the land and
// "modified 0|1".
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FrmGenCP.h"
#include "FrmIntCooParc.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "TypingWaits.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

probe::TProbeLog* gLog = nullptr;
QString gPoints;  // the points file "Încărcaţi..." loads (optional)

void Step(const char* name, bool ok) { gLog->Step(name, ok); }

struct TTyped {
  const char *name, *north, *east;
};
const TTyped kPoints[] = {{"P1", "585000", "392000"},
                          {"P2", "585000", "392025"},
                          {"P3", "585040", "392025,5"},
                          {"P4", "585040", "392000"}};

// The coordinates dialog: the first name cell clicked, each point typed
// cell by cell, Down to the next row; "Ok".
void TypeOutline(QWidget* m) {
  auto* d = dynamic_cast<TFormIntCooParc*>(m);
  if (!d) {
    Step("coo-dialog", false);
    return;
  }
  TXStringGrid* g = d->XStringGridCoo;
  probe::XClickIn(g->viewport(), g->CellRect(1, 1).center());
  probe::WaitUntil([g] { return g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()); }, 5000);
  int row = 1;
  for (const TTyped& p : kPoints) {
    if (row > 1) {
      probe::XKey(QStringLiteral("Down"));
      probe::WaitUntil([g, row] { return g->Row() == row; }, 5000);
      probe::XKey(QStringLiteral("Home"));
      probe::WaitUntil([g] { return g->Col() == 1; }, 5000);
    }
    probe::XType(QString::fromLatin1(p.name));
    probe::XKey(QStringLiteral("Right"));
    probe::XType(QString::fromLatin1(p.north));
    probe::XKey(QStringLiteral("Right"));
    probe::XType(QString::fromLatin1(p.east));
    probe::XKey(QStringLiteral("Return"));
    const int r = row;
    // The grid keeps its editor open after Return; the cell holds the text
    // (with the decimal point the grid writes).
    const QString east = QString::fromLatin1(p.east).replace(u',', u'.');
    probe::WaitUntil([g, r, east] { return QString(g->Cells(3, r)).replace(u',', u'.') == east; }, 5000);
    ++row;
  }
  Step("typed", g->Cells(1, 4) == QLatin1String("P4") && !g->Cells(3, 4).isEmpty());
  probe::XClick(d->ButtonOK);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencp_coords_probe VUD.ini LANG.lng WORK.cpxml OUT.png RESULT.txt\n");
    return 2;
  }
  if (!probe::StartLanguage(QString::fromLocal8Bit(argv[2]))) return 2;
  const QString work = QString::fromLocal8Bit(argv[3]);
  if (argc > 6) gPoints = QString::fromLocal8Bit(argv[6]);
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]));
  gLog = &log;
  QTemporaryDir prog;
  TCPEditorFiles files;
  files.progDir = prog.path() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QString::fromLocal8Bit(argv[1]);
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  VudIniFileName = files.optFile;
  auto* form = new TFormGenCP(files, QStringLiteral("GCP"), QString(), QString());
  bool closed = false;
  QObject::connect(form, &TFormGenCP::Closed, [&] { closed = true; });
  form->resize(1366 * 9 / 10, 768 * 9 / 10);
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) return 3;
  probe::TModalSteps modal;
  TFrameImob* f = form->FrameImob();
  const auto idle = [&modal] { return modal.Idle(); };

  // A property, then its land.
  probe::XClick(f->ToolButtonAdd);
  probe::WaitUntil([f] { return f->Imobile().Count() == 1; }, 5000);
  probe::XClick(f->ToolButtonAdd);
  probe::WaitUntil([f] { return f->Imobile().Count() == 1 && f->Imobile().GetImobil(0)->GetParcelaTeren(); }, 5000);
  TParcela* land = f->Imobile().Count() ? f->Imobile().GetImobil(0)->GetParcelaTeren() : nullptr;
  Step("land", land && f->FrameImobCoo1->ButtonEditCoo->isVisible() && f->FrameImobCoo1->ButtonEditCoo->isEnabled());
  if (land) {
    modal.Push(TypeOutline);
    probe::XClick(f->FrameImobCoo1->ButtonEditCoo);
    probe::WaitUntil(idle, 60000);
    probe::WaitUntil([land] { return land->CountPoint() == 4; }, 5000);
    Step("outline", land->CountPoint() == 4);
  }
  // A building, its outline loaded from a points file through "Încărcaţi...":
  // the open dialog gets the file's name typed and Enter.
  probe::XClick(f->ToolButtonAdd);
  probe::WaitUntil([f] { return f->Imobile().Count() == 1 && f->Imobile().GetImobil(0)->Parcele.Count() == 2; }, 5000);
  TParcela* house = f->Imobile().Count() && f->Imobile().GetImobil(0)->Parcele.Count() == 2
                        ? f->Imobile().GetImobil(0)->GetParcela(1)
                        : nullptr;
  Step("building", house && !house->IsTeren());
  if (house && !gPoints.isEmpty()) {
    const auto isCoo = [](QWidget* m) { return dynamic_cast<TFormIntCooParc*>(m) != nullptr; };
    const auto isFile = [](QWidget* m) { return dynamic_cast<QFileDialog*>(m) != nullptr; };
    // The load button clicked from the event loop: the open dialog's own
    // loop runs there, and the watcher answers it.
    modal.Push(
        [](QWidget* m) {
          auto* d = static_cast<TFormIntCooParc*>(m);
          Step("load-enabled", d->ButtonLoad->isVisible() && d->ButtonLoad->isEnabled());
          QTimer::singleShot(0, d, [d] { probe::XClick(d->ButtonLoad); });
        },
        isCoo);
    modal.Push(
        [](QWidget* m) {
          auto* fd = static_cast<QFileDialog*>(m);
          *gLog << QStringLiteral("open-title %1").arg(fd->windowTitle());
          QLineEdit* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          if (!name) {
            Step("open-dialog", false);
            fd->reject();
            return;
          }
          probe::WaitKeys(name, "the dialog's opening");
          probe::XKey(QStringLiteral("ctrl+a"));
          probe::XType(gPoints);
          probe::WaitUntil([name] { return name->text() == gPoints; }, 10000);
          probe::XKey(QStringLiteral("Return"));
          Step("open-dialog", probe::WaitUntil([fd] { return !fd->isVisible(); }, 15000));
        },
        isFile);
    modal.Push(
        [](QWidget* m) {
          auto* d = static_cast<TFormIntCooParc*>(m);
          TXStringGrid* g = d->XStringGridCoo;
          QStringList rows;
          for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cells(1, r).isEmpty()) rows << g->Cells(1, r) + u' ' + g->Cells(2, r) + u' ' + g->Cells(3, r);
          *gLog << QStringLiteral("loaded %1").arg(rows.join(QStringLiteral("; ")));
          Step("loaded", rows.size() == 4);
          probe::XClick(d->ButtonOK);
        },
        isCoo);
    probe::XClick(f->FrameImobCoo1->ButtonEditCoo);
    probe::WaitUntil(idle, 90000);
    probe::WaitUntil([house] { return house->CountPoint() == 4; }, 5000);
    Step("building-outline", house->CountPoint() == 4);
  }
  // The operation and the work's number a save needs, then Ctrl+S: a new
  // work asks for its name.
  form->findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"))->setCurrentIndex(6);
  form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("77"));
  modal.Push([work](QWidget* m) {
    auto* fd = dynamic_cast<QFileDialog*>(m);
    QLineEdit* name = fd ? fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name) {
      Step("save-dialog", false);
      std::fprintf(stderr, "instead of the save dialog: %s %s\n", m->metaObject()->className(), qPrintable(m->windowTitle()));
      probe::XKeyFocused(m, QStringLiteral("Escape"));
      return;
    }
    probe::XKey(QStringLiteral("ctrl+a"));
    probe::XType(work);
    probe::WaitUntil([name, work] { return name->text() == work; }, 10000);
    probe::XKey(QStringLiteral("Return"));
  });
  probe::XClickIn(f->TreeViewImobParc->viewport(), QPoint(4, 4));
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  probe::WaitUntil([&] { return idle() && !form->Editor().Modified(); }, 60000);
  Step("save", !form->Editor().Modified() && QFile::exists(work));
  QApplication::processEvents();
  form->grab().save(QString::fromLocal8Bit(argv[4]));
  if (land)
    for (int i = 0; i < land->CountPoint(); ++i) {
      const TParcPoint p = land->GetPoint(i);
      log << QStringLiteral("point %1 %2 %3").arg(p.FNoPt).arg(p.Y, 0, 'f', 3).arg(p.X, 0, 'f', 3);
    }
  log << QStringLiteral("modified %1").arg(form->Editor().Modified() ? 1 : 0);
  form->close();
  probe::WaitUntil([&] { return closed; }, 10000);
  return log.Write(QString::fromLocal8Bit(argv[5])) ? 0 : 4;
}
