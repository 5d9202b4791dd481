// The CP editor on a work as a user sees it, under a real X server with a
// window manager: the window placed as the program places it (its stored
// place clamped to the screen), the first property selected, its geometry
// read from the live widget tree (LayoutCheck.h); then each dialog of the
// window opened in turn (holder, deed, property address, coordinates,
// coordinate inventory, supplementary information), checked the same way and
// closed.
//   gencp_screen_probe LANG.lng VUD.ini WORK.cpxml SHOTS [SETTINGS]
// stdout: "WINDOW <name>" for each window checked, then its problem lines;
// the picture of each window as SHOTS-<name>.png.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

#include "WindowFrame.h"
#include "FormInfoSupl.h"
#include "FrameActe.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "FormPlace.h"
#include "FormCheckTabCP.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "LayoutCheck.h"
#include "MsgBoxSink.h"
#include "RecordsKit.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

QString gShots;

void Check(QWidget* w, const QString& name) {
  // The layout has settled: the frame holds still (300 ms) and no event is left.
  {
    QRect last;
    QElapsedTimer still;
    still.start();
    if (!probe::WaitUntil([&] {
          const QRect now = plovit::WindowFrameGeometry(w);
          if (now != last) last = now, still.restart();
          return still.elapsed() >= 300;
        }, 10000))
      std::fprintf(stderr, "TIMEOUT after 10 s waiting for '%s' to hold still\n", qPrintable(name));
    probe::SyncX();
  }
  std::printf("WINDOW %s %s\n", qPrintable(name), qPrintable(probe::RectText(plovit::WindowFrameGeometry(w))));
  for (const QString& l : probe::LayoutProblems(w)) std::printf("%s\n", qPrintable(l));
  std::fflush(stdout);
  if (QScreen* s = w->screen()) {
    const QRect f = plovit::WindowFrameGeometry(w);
    s->grabWindow(0, f.x(), f.y(), f.width(), f.height()).save(gShots + u'-' + name + QStringLiteral(".png"));
  }
}

// Opens a dialog: open() runs its modal loop, in which a timer waits for the
// dialog's frame, checks it and closes it (after 30 s without one it gives up).
void CheckDialog(const QString& name, const std::function<void()>& open) {
  bool opened = false, busy = false;
  QTimer t;
  t.setInterval(100);
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&t, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (busy || opened || !m || !m->isVisible() || !probe::Framed(m)) {
      if (!opened && clock.elapsed() > 30000 && m) m->close();
      return;
    }
    busy = true;
    probe::WaitFramed(m);
    // Once framed, a dialog is moved onto its work area (title bar included):
    // waited for up to 20 s, going on at once when it is there.
    probe::WaitOnWorkArea(m);
    opened = true;
    Check(m, name);
    if (auto* d = qobject_cast<QDialog*>(m))
      d->reject();
    else
      m->close();
    busy = false;
  });
  t.start();
  open();
  t.stop();
  if (!opened) std::printf("NODIALOG %s\n", qPrintable(name));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: gencp_screen_probe LANG.lng VUD.ini WORK.cpxml SHOTS [SETTINGS]\n");
    return 2;
  }
  ui::InstallMsgBoxSink();
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  if (!frame::LangFile().Loaded()) {
    std::fprintf(stderr, "the language file %s was not read\n", argv[1]);
    return 2;
  }
  frame::LoadCommonLangTexts();
  gShots = QString::fromLocal8Bit(argv[4]);
  QTemporaryDir prog;
  TCPEditorFiles files;
  files.progDir = prog.path() + u'/';
  // SETTINGS: the folder whose Plovit.ini a run before this one left (the
  // window's layout as it was closed, at another scale).
  files.iniFile = argc > 5 ? QDir(QString::fromLocal8Bit(argv[5])).filePath(QStringLiteral("Plovit.ini"))
                           : prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QString::fromLocal8Bit(argv[2]);
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  VudIniFileName = files.optFile;
  // Every setting in the run's own folder: a run starts from nothing stored.
  RecordsSettingsFileOverride() = files.iniFile;
  InfoSuplFiles().iniFile = files.iniFile;
  InfoSuplFiles().exchFile = files.exchFile;
  auto* form = new TFormGenCP(files, QStringLiteral("/CP"), QString::fromLocal8Bit(argv[3]), QString());
  form->show();
  if (!probe::WaitFramed(form)) return 3;
  if (!probe::WaitPlacedWork(form)) return 4;
  TFrameImob* f = form->FrameImob();
  if (!probe::WaitUntil([f] { return f->Imobile().Count() > 0; }, 30000)) {
    std::fprintf(stderr, "the work was not loaded\n");
    return 4;
  }
  QTreeWidget* tree = f->TreeViewImobParc;
  tree->setCurrentItem(tree->topLevelItem(0));
  probe::WaitFramed(form);
  Check(form, QStringLiteral("FormGenCP"));
  // With the check pane docked under the property frame (as a new user has
  // it), the button bar is seen without scrolling on every screen the window
  // is made for (1280x700 and more).
  // On every screen and scale each of the bar's buttons lies wholly on the
  // screen's work area.
  const auto checkButtons = [](TFormGenCP* w) {
    const QRect avail = w->screen() ? w->screen()->availableGeometry() : QRect();
    QWidget* bar = w->findChild<QWidget*>(QStringLiteral("PanelAllBtn"));
    if (avail.width() >= 1280 && avail.height() >= 700 && (!w->CheckWindow() || !w->CheckWindow()->isVisible()))
      std::printf("NOPANE %s\n", qPrintable(w->objectName()));
    for (const QString& l : probe::InViewProblems(w, bar)) std::printf("%s\n", qPrintable(l));
    int buttons = 0;
    for (QAbstractButton* b : bar ? bar->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
      if (!b->isVisible()) continue;
      ++buttons;
      const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
      if (!avail.contains(r))
        std::printf("OFFSCREEN %s %s on %s\n", qPrintable(b->objectName()), qPrintable(probe::RectText(r)),
                    qPrintable(probe::RectText(avail)));
    }
    if (buttons < 6) std::printf("BUTTONS %s %d\n", qPrintable(w->objectName()), buttons);
    // The client no wider than the window: it does not scroll sideways, and
    // the work data bar and the property frame's box (its scroll bar at its
    // right edge) are seen whole.
    if (auto* client = w->findChild<QScrollArea*>(QStringLiteral("ScrollBoxClient")); client && client->widget()) {
      if (client->horizontalScrollBar()->isVisible() || client->widget()->width() > client->viewport()->width())
        std::printf("SIDEWAYS %s client %d wide in %d\n", qPrintable(w->objectName()), client->widget()->width(),
                    client->viewport()->width());
    } else {
      std::printf("NOCLIENT %s\n", qPrintable(w->objectName()));
    }
    for (const char* name : {"PanelAllOpt", "ScrollBoxFrameImob"})
      for (const QString& l : probe::InViewProblems(w, w->findChild<QWidget*>(QLatin1String(name))))
        std::printf("%s\n", qPrintable(l));
    std::fflush(stdout);
  };
  checkButtons(form);

  auto* pers = form->findChild<TFramePers*>(QStringLiteral("FramePers1"));
  auto* acte = form->findChild<TFrameActe*>(QStringLiteral("FrameActe1"));
  CheckDialog(QStringLiteral("FormIntPers"), [pers] {
    pers->XStringGridPers->SetRow(1);
    pers->EditCurrentPerson();
  });
  // Opened again where and as large as it was closed.
  CheckDialog(QStringLiteral("FormIntPers-again"), [pers] {
    pers->XStringGridPers->SetRow(1);
    pers->EditCurrentPerson();
  });
  CheckDialog(QStringLiteral("FormIntDeed"), [acte] {
    acte->XStringGridActe->SetRow(1);
    acte->EditCurrentDeed();
  });
  CheckDialog(QStringLiteral("FormIntAdr"), [f] { f->ToolButtonEditAdr->click(); });
  // The land of the first property: its coordinates and their inventory.
  if (QTreeWidgetItem* land = tree->topLevelItem(0) ? tree->topLevelItem(0)->child(0) : nullptr)
    tree->setCurrentItem(land);
  // The land's frame shown with its buttons.
  if (!probe::WaitUntil([f] { return f->FrameImobCoo1->ButtonEditCoo->isVisible() && f->FrameImobCoo1->ButtonEditCoo->isEnabled(); },
                        5000))
    std::fprintf(stderr, "TIMEOUT after 5 s waiting for the land's coordinates button\n");
  probe::SyncX();
  CheckDialog(QStringLiteral("FormIntCooParc"), [f] { f->FrameImobCoo1->ButtonEditCoo->click(); });
  CheckDialog(QStringLiteral("FormIntCooInv"), [f] { f->FrameImobCoo1->ButtonEditInv->click(); });
  CheckDialog(QStringLiteral("FormInfoSupl"), [form] {
    form->findChild<QPushButton*>(QStringLiteral("SizeButtonInfoSuplLucr"))->click();
  });
  // Opened again where and as large as it was closed.
  CheckDialog(QStringLiteral("FormInfoSupl-again"), [form] {
    form->findChild<QPushButton*>(QStringLiteral("SizeButtonInfoSuplLucr"))->click();
  });
  form->Editor().RefreshModifiedMark();
  // Closed (its layout stored) and opened again on the same work: it comes
  // back within the screen, the pane docked, its buttons seen; then once more
  // after a layout stored on a larger screen (its frame reaching past every
  // edge of this one).
  const auto reopen = [&](const QString& name, const std::function<void(TFormGenCP*)>& beforeReopen) {
    form->close();
    if (beforeReopen) beforeReopen(form);
    delete form;
    form = new TFormGenCP(files, QStringLiteral("/CP"), QString::fromLocal8Bit(argv[3]), QString());
    form->show();
    if (!probe::WaitFramed(form)) return false;
    if (!probe::WaitPlacedWork(form)) return false;
    if (!probe::WaitUntil([&] { return form->FrameImob()->Imobile().Count() > 0; }, 30000)) {
      std::fprintf(stderr, "the work was not loaded again\n");
      return false;
    }
    probe::WaitOnWorkArea(form);
    Check(form, name);
    checkButtons(form);
    form->Editor().RefreshModifiedMark();
    return true;
  };
  if (!reopen(QStringLiteral("FormGenCP-again"), nullptr)) return 5;
  if (!reopen(QStringLiteral("FormGenCP-large"), [](TFormGenCP* w) {
        TCPLayout l = w->CurrentLayout();
        l.visibleFormChk = l.winIsDockedChk = true;  // hidden with its closed window
        l.dockingIndexChk = 2;
        // The layout keeps the screen's pixels.
        const QRect avail = w->screen()->availableGeometry();
        const ui::TRect px = ui::RectToScreenPixels(
            w, ui::TRect{avail.left() - 40, avail.top() - 30, avail.right() + 300, avail.bottom() + 200});
        l.left = px.Left;
        l.top = px.Top;
        l.right = px.Right;
        l.bottom = px.Bottom;
        w->Editor().WriteIniFileGen(l);
      }))
    return 5;
  // Closed as a user closes it: the next run, at the other scale, opens it again.
  if (argc > 5) {
    form->Editor().RefreshModifiedMark();
    form->close();
  }
  std::printf("END\n");
  std::fflush(stdout);
  return 0;
}
