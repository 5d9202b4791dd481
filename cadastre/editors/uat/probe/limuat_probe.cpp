// The UAT editor's limits window under a real X server, driven as a user
// does (xdotool): opened docked beside the table from the messages menu, a
// description typed into a limit's cell, the window floated, the limits view
// opened with its button and shut with Escape, the neighbours dialog of the
// UAT limit opened and shut with Escape, Ctrl+S saving the work.
// Pictures: docked, floating, the view, the neighbours dialog.
//   limuat_probe WORK.UATxml SHOTS_PREFIX RESULT.txt
// RESULT.txt: "typed ...", "docked 0|1", "floating 0|1", "view 0|1",
// "cut ..." (controls cut in the windows), "saved 0|1".
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

#include "FormLimUAT.h"
#include "FormViewLim.h"
#include "FrmRozIRI.h"
#include "MsgBoxSink.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

void Key(QWidget* w, const char* key) {
  probe::Xdo({QStringLiteral("key"), QStringLiteral("--window"), QString::number(w->window()->winId()),
              QString::fromLatin1(key)});
}

void Shot(QWidget* w, const QString& file) {
  const QRect f = w->window()->frameGeometry();
  w->screen()->grabWindow(0, f.x(), f.y(), f.width(), f.height()).save(file);
}

QAction* MenuAction(TFormRozIRI* form, const char* name) {
  auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuMsg"));
  if (!menu) return nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String(name)) return a;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovit::ui::InstallMsgBoxSink();
  if (argc < 4) {
    std::fprintf(stderr, "usage: limuat_probe WORK.UATxml SHOTS_PREFIX RESULT.txt\n");
    return 2;
  }
  const QString prefix = QString::fromLocal8Bit(argv[2]);
  const QString dir = QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath();
  TUATEditorFiles files;
  files.iniFile = dir + QStringLiteral("/Plovit.ini");
  files.optFile = dir + QStringLiteral("/VUD.ini");
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = QString::fromLocal8Bit(argv[1]);
  auto* form = new TFormRozIRI(files, start);
  form->SendZoom = [](uint32_t) {};
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  form->FirstActivation();
  probe::Settle(300);
  form->activateWindow();
  probe::Settle(300);

  // Docked from the messages menu: the menu opened by its arrow, the entry chosen.
  auto* msg = form->findChild<QToolButton*>(QStringLiteral("ToolButtonMsg"));
  QAction* docked = MenuAction(form, "VisibleLimUAT");
  if (!msg || !docked) {
    std::fprintf(stderr, "no messages button or limits entry\n");
    return 5;
  }
  QTimer::singleShot(600, [docked] { docked->trigger(); if (auto* m = qobject_cast<QMenu*>(docked->parent())) m->close(); });
  probe::ClickScaled(msg, QPoint(msg->width() - 4, msg->height() / 2));
  TFormLimUAT* lim = form->FormLimUAT();
  const bool isDocked = probe::WaitUntil([lim] { return lim->isVisible() && lim->IsDocked(); }, 5000);
  probe::Settle(400);
  QStringList cut = probe::CutChildren(form, [](QWidget* w) {
    return w->inherits("QAbstractScrollArea") || w->parentWidget()->inherits("QAbstractScrollArea") ||
           w->objectName() == QLatin1String("qt_scrollarea_viewport");
  });
  Shot(form, prefix + QStringLiteral("-docked.png"));
  std::fprintf(stderr, "docked %d\n", int(isDocked));

  // A description typed into row 2.
  plovit::TXStringGrid* g = lim->Grid();
  probe::ClickScaled(g->viewport(), g->CellRect(2, 2).center());
  probe::WaitUntil([g] { return g->Col() == 2 && g->Row() == 2; }, 3000);
  probe::Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Coridor A")});
  Key(lim, "Return");
  probe::WaitUntil([g] { return g->Cells(2, 2) == QStringLiteral("Coridor A"); }, 3000);
  const QString typed = g->Cells(2, 2);

  // Floating.
  QAction* floating = MenuAction(form, "VisibleLimUATFloat");
  floating->trigger();
  const bool isFloating = probe::WaitUntil([lim] { return lim->isWindow() && probe::Framed(lim); }, 5000);
  probe::Settle(400);
  cut += probe::CutChildren(lim, [](QWidget* w) {
    return w->parentWidget()->inherits("QAbstractScrollArea") || w->objectName() == QLatin1String("qt_scrollarea_viewport");
  });
  Shot(lim, prefix + QStringLiteral("-floating.png"));

  // The view from its button; Escape shuts it.
  QToolButton* viewBtn = lim->Button(QStringLiteral("ToolButtonViewLim"));
  probe::ClickScaled(viewBtn, viewBtn->rect().center());
  TFormViewLim* view = nullptr;
  probe::WaitUntil([&] {
    view = lim->findChild<TFormViewLim*>();
    return view && probe::Framed(view);
  }, 5000);
  bool viewShown = view != nullptr;
  if (view) {
    probe::Settle(400);
    Shot(view, prefix + QStringLiteral("-view.png"));
    Key(view, "Escape");
    viewShown = probe::WaitUntil([lim] { return !lim->findChild<TFormViewLim*>(); }, 3000);
  }

  // The neighbours dialog of the UAT limit (row 1), modal: pictured, Escape shuts it.
  bool vecShown = false;
  auto* look = new QTimer;
  QObject::connect(look, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != QLatin1String("FormVecUAT") || !probe::Framed(w)) return;
    look->stop();
    probe::Settle(400);
    vecShown = true;
    cut += probe::CutChildren(w, [](QWidget* c) {
      return c->parentWidget()->inherits("QAbstractScrollArea") ||
             c->objectName() == QLatin1String("qt_scrollarea_viewport");
    });
    // The dialog as it draws itself (a modal window's frame is placed late by the window manager).
    w->grab().save(prefix + QStringLiteral("-vec.png"));
    Key(w, "Escape");
  });
  look->start(100);
  g->SetRow(1);
  g->SetCol(5);
  lim->VecCellClick();
  look->stop();
  look->deleteLater();

  form->activateWindow();
  probe::Settle(300);
  Key(form, "ctrl+s");
  const bool saved = probe::WaitUntil([form] { return !form->windowTitle().endsWith(u'*'); }, 5000);
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("typed %1\ndocked %2\nfloating %3\nview %4\ncut %5\nsaved %6\nvec %7\n")
                .arg(typed)
                .arg(isDocked ? 1 : 0)
                .arg(isFloating ? 1 : 0)
                .arg(viewShown ? 1 : 0)
                .arg(cut.join(u','))
                .arg(saved ? 1 : 0)
                .arg(vecShown ? 1 : 0)
                .toUtf8());
  form->close();
  return 0;
}
