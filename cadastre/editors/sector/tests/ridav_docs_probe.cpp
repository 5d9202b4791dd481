// The sector editor's deliverable items under a real X server, used as a
// new user would: a sector of three properties with two contests opened,
// the documents menu opened on its arrow with the mouse, "Salvaţi contestaţii
// pentru eTerra ..." clicked, the file name typed into the save dialog and
// Return pressed; then the work options panel opened, the works register
// button beside the work number clicked and its menu looked at, Escape.
// Pictures of the menus and of the panel at the windows' default sizes.
//   ridav_docs_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "Contested.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinBatches.h"
#include "MsgBoxSink.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

void Click(QWidget* w, const QPoint& local) { probe::XClickIn(w, local); }
// The window active, for the program and for the server's input focus.
void Active(QWidget* w) {
  w->activateWindow();
  probe::WaitUntil([w] { return w->isActiveWindow(); }, 10000);
  probe::WaitUntil([w] { return probe::XFocusWindow() == w->winId(); }, 5000);
}
// A popup on screen: mapped and exposed, what the server has sent handled.
void Exposed(QWidget* w) {
  probe::WaitUntil([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }, 5000);
  probe::SyncX();
}
// The widget's place and size held for 200 ms (a sliding panel has ended).
void Steady(QWidget* w) {
  QRect last = w->geometry();
  QElapsedTimer still;
  still.start();
  probe::WaitUntil(
      [&] {
        if (w->geometry() != last) last = w->geometry(), still.restart();
        return still.elapsed() >= 200;
      },
      5000);
}

// The visible controls below top that stick out of it or of their parent.
QStringList CutControls(QWidget* top) {
  return probe::CutChildren(top, [&](QWidget* w) { return qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget()); });
}

QString Contests() {
  TContestedList list;
  for (int i = 1; i <= 2; ++i) {
    TContested c;
    c.ContestNr = i;
    c.ContestDate = 46372;
    c.SolutionNr = 100 + i;
    c.SolutionDate = 46373;
    c.Stare = QString::fromUtf8("în lucru");
    c.AltaPers.PersType = 0;
    c.AltaPers.SetLastName(QStringLiteral("Pop%1").arg(i));
    c.AltaPers.SetFirstName(QStringLiteral("Ana"));
    c.AltaPers.CnpCui = QStringLiteral("1800101123456");
    list.Add(c, false);
  }
  return list.SaveToCsvString(u',');
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_docs_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 4);
    for (int r = 1; r <= 3; ++r) rows.SetCell(wcIdTeren, r, QString::number(700 + r));
    rows.SetCell(wcContestatii, 2, Contests());
    w.Rows().TakeRows(rows);
    w.Info().SectNr = QStringLiteral("7");
    TFileHandle h;
    if (!w.SaveToXmlFile(work.filePath(QStringLiteral("S7.SCxml")), false, false, h)) return 4;
    ReleaseFileLock(h);
  }
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = work.filePath(QStringLiteral("S7.SCxml"));
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  Note("rows", QString::number(form->Grid()->RowCount() - form->Grid()->FixedRows()));

  // The documents menu through its arrow, then the contests item. A menu and a
  // dialog run their own loops: timers look at them meanwhile.
  QToolButton* save = form->Batches().DocsButton();
  QMenu* menu = save->menu();
  Active(form);
  const QString target = work.filePath(QStringLiteral("eterra"));
  bool menuSeen = false, typed = false;
  auto* m = new QTimer;
  auto mticks = std::make_shared<int>(0);
  QObject::connect(m, &QTimer::timeout, [&, m, mticks] {
    if (menu->isVisible()) {
      m->stop();
      menuSeen = true;
      Exposed(menu);
      menu->grab().save(a.Picture(QStringLiteral("ridav-savemenu")));
      QAction* item = menu->findChild<QAction*>(QStringLiteral("SaveContestCsv"));
      Note("item", item ? item->text().replace(u' ', u'_') : QStringLiteral("none"));
      if (item) Click(menu, menu->actionGeometry(item).center());
      else menu->close();
      return;
    }
    if (++*mticks > 200) {
      m->stop();
      std::fprintf(stderr, "the documents menu did not open\n");
    }
  });
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [&, t, ticks] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dlg && probe::Framed(dlg)) {
      t->stop();
      // Placed and active, the name field holding the focus.
      probe::WaitReady(dlg);
      probe::WaitUntil([dlg] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) && dlg->isAncestorOf(QApplication::focusWidget()); }, 5000);
      Note("dialog", dlg->windowTitle().replace(u' ', u'_'));
      dlg->grab().save(a.Picture(QStringLiteral("ridav-contestdlg")));
      // The name field has the focus: select what is there and type over it.
      probe::XKeyFocused(dlg, QStringLiteral("ctrl+a"));
      probe::XdoNow({"type", "--delay", "20", target});
      auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      probe::WaitUntil([name, &target] { return name && name->text() == target; }, 5000);
      probe::XKeyFocused(dlg, QStringLiteral("Return"));
      typed = true;
      return;
    }
    if (++*ticks > 400) {
      t->stop();
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      std::fprintf(stderr, "no save dialog\n");
    }
  });
  m->start(50);
  t->start(50);
  Click(save, QPoint(save->width() - 4, save->height() / 2));
  probe::WaitUntil([&] { return typed && !QApplication::activeModalWidget(); }, 20000);
  m->stop();
  t->stop();
  Note("menu", menuSeen ? "1" : "0");
  Note("typed", typed ? "1" : "0");
  Note("written", QFile::exists(target + QStringLiteral(".csv")) ? "1" : "0");

  // The works register button beside the work number.
  form->Options().SetOptPanelOpen(true, false);
  auto* reg = form->findChild<QToolButton*>(QStringLiteral("ToolButtonMenuRegLucr"));
  auto* panel = form->findChild<QScrollArea*>(QStringLiteral("SplitViewOptLucr"));
  probe::WaitUntil([&] { return reg && reg->isVisible() && panel && panel->isVisible(); }, 5000);
  if (panel) Steady(panel);
  Note("regbutton", reg && reg->isVisible() ? "1" : "0");
  if (panel) {
    panel->grab().save(a.Picture(QStringLiteral("ridav-optpanel")));
    if (auto* inner = panel->widget()) {
      const QStringList cut = CutControls(inner);
      Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    }
  }
  if (reg && panel) {
    panel->ensureWidgetVisible(reg);
    probe::SyncX();
    QMenu* rm = reg->menu();
    bool regSeen = false, regClosed = false;
    auto* rt = new QTimer;
    auto rticks = std::make_shared<int>(0);
    QObject::connect(rt, &QTimer::timeout, [&, rt, rticks] {
      if (rm->isVisible()) {
        rt->stop();
        regSeen = true;
        Exposed(rm);
        // A key sent before the menu holds the keyboard grab is lost.
        probe::WaitPopupGrab(rm);
        rm->grab().save(a.Picture(QStringLiteral("ridav-regmenu")));
        Note("regmenu", QString::number(rm->actions().size() > 9 ? 1 : 0));
        probe::XKey(QStringLiteral("Escape"));
        probe::WaitUntil([rm] { return !rm->isVisible(); }, 6000);
        regClosed = !rm->isVisible();
        if (rm->isVisible()) rm->close();
        return;
      }
      if (++*rticks > 200) {
        rt->stop();
        std::fprintf(stderr, "the register menu did not open\n");
      }
    });
    rt->start(50);
    Click(reg, reg->rect().center());
    probe::WaitUntil([&] { return regSeen && !rm->isVisible(); }, 10000);
    rt->stop();
    Note("regescape", regClosed ? "1" : "0");
  }
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&closed] { return closed; }, 5000);
  Note("closed", closed ? "1" : "0");
  scprobe::WriteResult();
  return 0;
}
