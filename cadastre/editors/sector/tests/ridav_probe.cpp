// The sector editor under a real X server, used as a new user would: a
// "GSC" start with three properties from the drawing, the menu of
// "Salvează în desen" opened with the mouse and its item "Desenaţi număr
// sector în planşe" clicked, the sector-number dialog looked at (every
// control inside it) and shut with Escape, the editor closed. Pictures at
// the windows' default sizes.
//   ridav_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "FileDocCad.h"
#include "FrmRidAV.h"
#include "MsgBoxSink.h"
#include "UtilStream.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

// A click placed by the X server in the widget's window; on once its events are handled.
void Click(QWidget* w, const QPoint& local) { probe::XClickIn(w, local); }
// A window or a menu on screen: mapped and exposed, what the server has sent handled.
bool Exposed(QWidget* w) {
  const bool shown = probe::WaitUntil([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }, 5000);
  probe::SyncX();
  return shown;
}
// The window active again (the program's notion and the server's input focus).
void Reactivate(QWidget* w) {
  w->activateWindow();
  probe::WaitUntil([w] { return w->isActiveWindow(); }, 5000);
  probe::WaitUntil([w] { return probe::XFocusWindow() == w->winId(); }, 5000);
}

// The controls of a window that stick out of it or out of their parent.
QStringList CutControls(QWidget* top) { return probe::CutChildren(top); }

// Three properties of four corners each in the exchange file of a "GSC" start.
bool WriteExchange(TSCEditorFiles& files) {
  QStringList lines;
  int k = 0;
  for (const char* h : {"1A", "2B", "3C"}) {
    const double x = 500000 + 20 * k++;
    lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << QString::number(100 + k) << "4" << "202,17300"
          << QStringLiteral("1 %1 400000").arg(x) << QStringLiteral("2 %1 400000").arg(x + 20)
          << QStringLiteral("3 %1 400020").arg(x + 20) << QStringLiteral("4 %1 400020").arg(x) << "END" << "0";
  }
  return SaveListToFile(lines, files.exchFile, etUnicode);
}

// The sector-number block beside the work.
void BlockStep(TFormRidAV* form, const QDir& work) {
  const QString blk = work.filePath(QStringLiteral("NrSC.dwg"));
  QFile b(blk);
  if (b.open(QIODevice::WriteOnly)) b.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  b.close();
  form->Editor().Document().WorkFile().OptSectCad().BlkNrSC = blk;
  Note("block", form->Editor().Document().WorkFile().OptSectCad().GetBlkFileNameNrSC() == blk ? "1" : "0");
}

// The sector-number dialog through the menu of "Salvează în desen".
void NrSCStep(TFormRidAV* form, scprobe::TSCProbeArgs& a) {
  // The dialog, once framed: its picture, its controls, then Escape.
  bool seen = false, escaped = false;
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [&, t, ticks] {
    QWidget* box = QApplication::activeModalWidget();
    if (box && probe::Framed(box)) {
      t->stop();
      seen = true;
      probe::WaitReady(box);
      Note("dialog", box->windowTitle().replace(u' ', u'_'));
      box->grab().save(a.Picture(QStringLiteral("ridav-nrsc")));
      const QStringList cut = CutControls(box);
      Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
      probe::XKeyFocused(box, QStringLiteral("Escape"));
      probe::WaitUntil([box] { return !box->isVisible(); }, 6000);
      escaped = !box->isVisible();
      if (!escaped) box->close();
      return;
    }
    if (++*ticks > 300) {
      t->stop();
      if (box) box->close();
      std::fprintf(stderr, "no dialog to look at\n");
    }
  });
  t->start(50);
  // The menu of "Salvează în desen" through its arrow, then the item.
  QToolButton* draw = form->SaveDrawButton();
  Reactivate(form);
  QMenu* menu = draw->menu();
  auto* m = new QTimer;
  auto mticks = std::make_shared<int>(0);
  QObject::connect(m, &QTimer::timeout, [&, m, mticks] {
    if (menu->isVisible()) {
      m->stop();
      Exposed(menu);
      menu->grab().save(a.Picture(QStringLiteral("ridav-drawmenu")));
      if (QAction* item = menu->findChild<QAction*>(QStringLiteral("DrawPlnsNrSC")))
        Click(menu, menu->actionGeometry(item).center());
      return;
    }
    if (++*mticks > 200) {
      m->stop();
      std::fprintf(stderr, "the menu did not open\n");
    }
  });
  m->start(50);
  Click(draw, QPoint(draw->width() - 4, draw->height() / 2));
  probe::WaitUntil([&] { return seen && !QApplication::activeModalWidget(); }, 15000);
  Note("nrsc", seen ? "1" : "0");
  Note("escape", escaped ? "1" : "0");
  // Stopped: their callbacks hold this step's locals.
  t->stop();
  m->stop();
  t->deleteLater();
  m->deleteLater();
}

// The title button of the bottom bar, whole, pressed with the mouse.
void ViewTPStep(TFormRidAV* form) {
  QToolButton* tp = form->ViewTPButton();
  const QStringList cut = tp ? probe::CutChildren(tp->parentWidget()) : QStringList{QStringLiteral("missing")};
  Note("bar-cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
  const bool was = tp && tp->isChecked();
  Reactivate(form);
  if (tp) Click(tp, tp->rect().center());
  probe::WaitUntil([tp, was] { return tp && tp->isChecked() != was; }, 3000);
  Note("viewtp", tp && tp->isChecked() != was ? "1" : "0");
}

// The open button's menu through its arrow: looked at, left with Escape.
// The menu runs its own loop, so a timer looks at it. The arrow is clicked
// once the button is shown and enabled and the window holds the input
// focus, placed by the X server in the window (the window manager may
// have moved it without the program knowing yet).
void OpenMenuStep(TFormRidAV* form, scprobe::TSCProbeArgs& a) {
  QToolButton* open = form->findChild<QToolButton*>(QStringLiteral("SizeButtonOpenSC"));
  QMenu* om = open ? open->menu() : nullptr;
  QStringList items;
  bool escaped = false, done = false;
  Reactivate(form);
  auto* w = new QTimer;
  QObject::connect(w, &QTimer::timeout, [&] {
    if (!om || !om->isVisible()) return;
    if (done) {
      om->close();  // opened again by a late click
      return;
    }
    done = true;
    Exposed(om);
    // A key sent before the menu holds the keyboard grab is lost.
    probe::WaitPopupGrab(om);
    om->grab().save(a.Picture(QStringLiteral("ridav-openmenu")));
    for (QAction* a : om->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text().replace(u' ', u'_'));
    probe::XKey(QStringLiteral("Escape"));
    escaped = probe::WaitUntil([om] { return !om->isVisible(); }, 3000);
    if (!escaped) om->close();
  });
  w->start(50);
  const bool ready = open && om && probe::WaitUntil([open, form] {
    return open->isVisible() && open->isEnabled() && form->isActiveWindow() && probe::XFocusWindow() == form->winId();
  }, 10000);
  if (!ready)
    std::fprintf(stderr, "the open button was not ready for a click (shown %d, enabled %d, active %d)\n",
                 open && open->isVisible() ? 1 : 0, open && open->isEnabled() ? 1 : 0, form->isActiveWindow() ? 1 : 0);
  if (ready) {
    probe::XClickIn(open, QPoint(open->width() - 4, open->height() / 2));
    probe::WaitUntil([&done] { return done; }, 15000);
  }
  probe::SyncX();  // a late click's events handled
  w->stop();
  w->deleteLater();
  if (om && om->isVisible()) om->close();
  if (!done) {
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    std::fprintf(stderr, "the open menu did not open (popup %s, modal %s, button %s)\n",
                 popup ? popup->metaObject()->className() : "none", modal ? modal->metaObject()->className() : "none",
                 open && open->isEnabled() ? "enabled" : "disabled");
  }
  Note("openmenu", items.join(u'|'));
  Note("openmenu-escape", escaped ? "1" : "0");
}

// The window closed: its Closed signal seen.
void CloseStep(TFormRidAV* form) {
  bool closed = false;
  const auto seen = QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&closed] { return closed; }, 5000);
  QObject::disconnect(seen);
  Note("closed", closed ? "1" : "0");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_probe", 90000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  // The properties the "GSC" start reads.
  if (!WriteExchange(files)) return 4;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  Note("rows", QString::number(form->Grid()->RowCount() - form->Grid()->FixedRows()));
  form->grab().save(a.Picture(QStringLiteral("ridav-gsc")));
  // The sector-number block set in the options.
  BlockStep(form, work);
  // The sector-number dialog looked at and left with Escape.
  NrSCStep(form, a);
  // The bottom bar's title button.
  ViewTPStep(form);
  // The open button's menu.
  OpenMenuStep(form, a);
  // The window closed.
  CloseStep(form);
  scprobe::WriteResult();
  return 0;
}
