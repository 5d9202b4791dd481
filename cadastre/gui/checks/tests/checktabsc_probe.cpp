// Shows the sector message window after a run over a small sector table,
// docked beside a grid of that table and floating, and saves a picture of
// each; prints "SIZE w h" and, per phase, whether every control is visible
// and its text fits. With --type it then takes keys as a user types them
// (xdotool through the X server): a click on the first message and Enter
// (prints "CELL col row"), Delete (prints "LEFT n", the messages left), a
// Ctrl+F with a text typed into the tree's find window and Enter (prints
// "FOUND 0/1" and the line found), a second run held at its first test and
// Escape (prints "STOPPED 0/1").
//   checktabsc_probe OUT_PREFIX [--type]
#include <QApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QMenu>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>
#include <cstdio>

#include "FileDocCad.h"
#include "WindowProbe.h"
#include "FormCheckTabSC.h"
#include "FrmFindReplace.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

namespace probe = plovit::test::probe;

template <class F>
bool WaitFor(F done, int ms) {
  return probe::WaitUntil(done, ms);
}

// Saves a picture whole or not at all: written beside and renamed, so that a
// reader (another run's test among them) never sees a file half written.
bool SaveShot(const QPixmap& shot, const QString& path) {
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && shot.save(&f, "PNG") && f.commit();
}

void Report(const char* phase, TFormCheckTabSC& f) {
  // The count and every button of the top bar that the mode and the docking
  // state show.
  QList<QWidget*> shown{f.LabelContor()};
  if (auto* bar = f.findChild<QWidget*>(QStringLiteral("PanelMsg")))
    for (QToolButton* b : bar->findChildren<QToolButton*>())
      if (!b->isHidden() && !b->parentWidget()->isHidden()) shown << b;
  for (QWidget* w : shown) {
    QString text;
    if (auto* b = qobject_cast<QToolButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    // A button that shows its picture alone shows no text to cut.
    auto* tb = qobject_cast<QToolButton*>(w);
    const bool pictureOnly = tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull();
    const bool fits = pictureOnly || w->fontMetrics().horizontalAdvance(text) <= w->width();
    std::printf("CTL %s %s %d %d %s\n", phase, w->objectName().toUtf8().constData(), w->isVisible() ? 1 : 0,
                fits ? 1 : 0, text.toUtf8().constData());
  }
  // Lines wider than the tree's viewport are cut: the tooltip shows them; count them.
  int cut = 0;
  QTreeWidget* t = f.Tree();
  for (QTreeWidgetItemIterator it(t); *it; ++it)
    if (t->visualItemRect(*it).isValid() && t->visualItemRect(*it).left() +
            t->fontMetrics().horizontalAdvance((*it)->text(0)) > t->viewport()->width())
      ++cut;
  std::printf("LINES %s %d cut %d\n", phase, t->topLevelItemCount(), cut);
}

// Waits for what a step did; false, with what was waited for on stderr, when
// it did not come within 20 s.
template <class F>
bool Step(const char* what, F done) {
  if (WaitFor(done, 20000)) return true;
  std::fprintf(stderr, "TIMEOUT after 20 s waiting for %s\n", what);
  return false;
}

struct TEditor : TSectorEditorSC {
  int Located = 0;
  void GoToCell(int col, int row, int) override {
    std::printf("CELL %d %d\n", col, row);
    std::fflush(stdout);
    ++Located;
  }
  void SetHasValidGeom(bool) override {}
  void SelectRows(int, int) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: checktabsc_probe OUT_PREFIX [--type]\n");
    return 2;
  }
  const QString prefix = QString::fromLocal8Bit(argv[1]);
  const bool type = argc > 2 && QByteArray(argv[2]) == "--type";
  TMemRowStore rows(kSectorColCount, 7);
  for (int c = 1; c < kSectorColCount; ++c) rows.SetCell(c, 0, QStringLiteral("Coloana %1").arg(c));
  rows.SetCell(sc::colImobil, 0, QStringLiteral("DESCRIEREA IMOBILELOR"));
  for (int r = 1; r <= 6; ++r) {
    rows.SetCell(sc::colIdTeren, r, QString::number(r % 3 + 1));
    rows.SetCell(sc::colSupActe, r, r == 2 ? QStringLiteral("12a") : QStringLiteral("1000"));
    rows.SetCell(sc::colTarla, r, QStringLiteral("T%1").arg(r));
  }
  QWidget owner;
  owner.setWindowTitle(QStringLiteral("Sector"));
  auto* h = new QHBoxLayout(&owner);
  auto* grid = new QTableWidget(rows.RowCount() - 1, 9, &owner);
  for (int r = 1; r < rows.RowCount(); ++r)
    for (int c = 1; c < 10; ++c) grid->setItem(r - 1, c - 1, new QTableWidgetItem(rows.Cell(c, r)));
  h->addWidget(grid, 1);
  TEditor ed;
  // The editor's docking panel beside its grid.
  auto* panel = new QWidget(&owner);
  panel->setObjectName(QStringLiteral("PanelDock"));
  h->addWidget(panel, 1);
  auto* form = new TFormCheckTabSC(tmSC);
  form->SetTable(&rows, &ed);
  form->HintControl = grid;
  if (!form->SetDocking(panel)) {
    std::printf("NOT DOCKED\n");
    return 1;
  }
  owner.resize(1300, 420);
  owner.move(20, 20);
  owner.show();
  if (!probe::WaitFramed(&owner)) return 1;
  form->CheckSC(200, 10, 3, 1, false, false, false);
  if (!Step("the first run to end with its messages listed",
            [&] { return !form->IsCheckStarted() && form->Tree()->topLevelItemCount() > 0; }))
    return 1;
  probe::SyncX();
  std::printf("SIZE %d %d\n", form->width(), form->height());
  bool ok = SaveShot(form->grab(), prefix + QStringLiteral("-docked.png"));
  ok = SaveShot(owner.grab(), prefix + QStringLiteral("-beside.png")) && ok;
  Report("docked", *form);
  // The popup menu of the messages.
  form->Tree()->setCurrentItem(form->Tree()->topLevelItem(0));
  form->PopupMenuList()->popup(form->Tree()->viewport()->mapToGlobal(QPoint(20, 20)));
  Step("the popup menu to be shown", [&] {
    QMenu* m = form->PopupMenuList();
    return m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed();
  });
  ok = SaveShot(form->PopupMenuList()->grab(), prefix + QStringLiteral("-menu.png")) && ok;
  form->PopupMenuList()->hide();
  // Floating at its default size.
  form->SetUndocking();
  std::printf("UNDOCKED %d\n", form->IsDocked() ? 0 : 1);
  form->resize(636, 309);
  form->move(100, 480);
  form->show();
  if (!probe::WaitFramed(form)) return 1;
  ok = SaveShot(form->grab(), prefix + QStringLiteral("-floating.png")) && ok;
  Report("floating", *form);
  {
    // The same window of the UAT editor, with its own buttons, at its
    // default size.
    TFormCheckTabSC uat(tmUAT);
    uat.resize(636, 309);
    uat.move(760, 480);
    uat.show();
    if (!probe::WaitFramed(&uat)) return 1;
    ok = SaveShot(uat.grab(), prefix + QStringLiteral("-uat.png")) && ok;
    Report("uat", uat);
  }
  std::fflush(stdout);
  if (type) {
    form->activateWindow();
    form->raise();
    if (!probe::WaitReady(form)) return 1;
    QTreeWidget* t = form->Tree();
    QTreeWidgetItem* target = nullptr;
    int before = 0;
    for (QTreeWidgetItemIterator it(t); *it; ++it) {
      if ((*it)->parent()) ++before;
      if (!target && (*it)->parent() && (*it)->text(0).startsWith(QString::fromUtf8("Rândul (2)"))) target = *it;
    }
    if (!target) {
      std::printf("NO MESSAGE\n");
      return 1;
    }
    t->scrollToItem(target);
    probe::SyncX();
    const QRect tr = t->visualItemRect(target);
    const QPoint at(tr.left() + 40, tr.center().y());
    std::printf("AT %d %d form %d %d %d %d\n", at.x(), at.y(), form->x(), form->y(), form->width(), form->height());
    // Each key once the one before it was answered: the window active, the
    // message clicked and current, Enter locating its cell, Delete taking it.
    const auto messages = [&] {
      int n = 0;
      for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->parent()) ++n;
      return n;
    };
    const int located = ed.Located;
    const bool typed =
        Step("the message window to be active", [&] { return form->isActiveWindow(); }) &&
        (probe::XClickIn(t->viewport(), at), true) &&
        Step("the clicked message to be current", [&] { return t->currentItem() == target && t->hasFocus(); }) &&
        (probe::XKeyFocused(form, QStringLiteral("Return")), true) &&
        Step("Enter to locate the message's cell", [&] { return ed.Located > located; }) &&
        (form->activateWindow(), t->setFocus(), Step("the tree to have the focus again", [&] {
           return form->isActiveWindow() && t->hasFocus();
         })) &&
        (probe::XKeyFocused(form, QStringLiteral("Delete")), true) &&
        Step("Delete to take the message", [&] { return messages() < before; });
    if (!typed) std::printf("NOT TYPED\n");
    std::printf("LEFT %d of %d\n", messages(), before);
    // Ctrl+F: the tree's find window; the text typed into it, Enter finds
    // the line, Escape closes the window and gives the message window back.
    const auto findWindow = [] { return plovit::ui::FindReplaceDialog(); };
    const QString wanted = QStringLiteral("(3)");
    t->setCurrentItem(t->topLevelItem(0));
    const bool found =
        (probe::XKeyFocused(form, QStringLiteral("ctrl+f")), true) &&
        Step("the find window with the focus in its text", [&] {
          return findWindow() && findWindow()->isVisible() && findWindow()->isActiveWindow() &&
                 findWindow()->LabeledEditTextToFind->hasFocus();
        }) &&
        (probe::XTypeFocused(findWindow()->LabeledEditTextToFind, wanted), true) &&
        Step("the typed text in the find window",
             [&] { return findWindow()->LabeledEditTextToFind->text() == wanted; }) &&
        (probe::XKeyFocused(findWindow(), QStringLiteral("Return")), true) &&
        Step("the found line after Enter",
             [&] { return t->currentItem() && t->currentItem()->text(0).contains(wanted); }) &&
        (probe::XKeyFocused(findWindow(), QStringLiteral("Escape")), true) &&
        Step("the find window closed by Escape", [&] { return !findWindow()->isVisible(); });
    std::printf("FOUND %d %s\n", found ? 1 : 0, t->currentItem() ? t->currentItem()->text(0).toUtf8().constData() : "");
    form->activateWindow();
    t->setFocus();
    Step("the message window active again", [&] { return form->isActiveWindow() && t->hasFocus(); });
    // A second run held at its first test; Escape stops it.
    std::atomic<bool> held{false};
    form->Checker().PollHook = [&](int, int) {
      held = true;
      for (int i = 0; i < 1000 && form->Checker().Running(); ++i) QThread::msleep(10);
    };
    form->CheckSC(200, 10, 3, 1, false, false, false);
    Step("the second run to be held at its first test", [&] { return held.load(); });
    probe::XKeyFocused(form, QStringLiteral("Escape"));
    const auto stopped = [&] {
      for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->text(0) == QString::fromUtf8("Oprire forţată. Aşteptaţi ...")) return true;
      return false;
    };
    Step("Escape to stop the second run", [&] { return !form->IsCheckStarted() && stopped() && form->IdleTransitions >= 2; });
    probe::SyncX();
    std::printf("STOPPED %d %d\n", stopped() ? 1 : 0, form->IdleTransitions);
    ok = SaveShot(form->grab(), prefix + QStringLiteral("-stopped.png")) && ok;
  }
  std::fflush(stdout);
  delete form;
  return ok ? 0 : 1;
}
