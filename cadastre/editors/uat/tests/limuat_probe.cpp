// The UAT editor's limits window under a real X server, driven as a user
// does (xdotool): opened docked beside the table from the messages menu, a
// description typed into a limit's cell, the window floated, the limits view
// opened with its button and shut with Escape, the neighbours dialog of the
// UAT limit opened, a second neighbour added with its row button and typed,
// accepted with OK, a tarla limit made from the properties of tarla 7 (the
// criteria typed, the joined outline accepted in its view), Ctrl+S saving
// the work. Every step waits for its dialog to be framed, placed, active and
// loaded, and every key for its control to hold the focus; a key that would
// land elsewhere is not sent.
// Pictures: docked, floating, the view, the neighbours dialog, the parcel view.
//   limuat_probe WORK.UATxml SHOTS_PREFIX RESULT.txt
// RESULT.txt: "back 0|1" (floated again at its place), "kept X Y" (its
// offset from the table when the editor closes), "typed ...", "docked 0|1", "floating 0|1", "view 0|1",
// "cut ..." (controls cut in the windows), "saved 0|1", "vec 0|1",
// "tarla 0|1 HANDLE AREA" (the tarla row after the view), "veccell ..."
// (the UAT limit's cell).
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

#include "FiltersKit.h"
#include "FormFilterImobTarla.h"
#include "FormLimUAT.h"
#include "FormPlace.h"
#include "FormVecUAT.h"
#include "FormViewLim.h"
#include "FrmRozIRI.h"
#include "RozIRICells.h"
#include "WorkGridStore.h"
#include "MsgBoxSink.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

namespace {

using up::Shot;

QAction* MenuAction(TFormRozIRI* form, const char* name) {
  auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuMsg"));
  if (!menu) return nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String(name)) return a;
  return nullptr;
}

// The dialog framed, placed where the window manager puts it (its frame
// still for 300 ms), the active window and loaded; asked to the front once
// when the window manager is slow to activate it.
bool DialogReady(QWidget* w, const std::function<bool()>& loaded, int ms = 20000) {
  QElapsedTimer t, still;
  t.start();
  still.start();
  QRect last;
  bool asked = false;
  probe::WaitUntil([&] {
    if (!w->isVisible()) return true;
    const QRect f = w->frameGeometry();
    if (f != last) last = f, still.restart();
    if (probe::Framed(w) && still.elapsed() >= 300 && w->isActiveWindow() && (!loaded || loaded())) return true;
    if (!asked && t.elapsed() > 3000 && !w->isActiveWindow()) {
      w->raise();
      w->activateWindow();
      asked = true;
    }
    return false;
  }, ms);
  if (!w->isVisible()) return false;
  if (probe::Framed(w) && still.elapsed() >= 300 && w->isActiveWindow() && (!loaded || loaded())) return true;
  std::fprintf(stderr, "%s not ready: framed %d active %d loaded %d\n", w->metaObject()->className(),
               int(probe::Framed(w)), int(w->isActiveWindow()), int(!loaded || loaded()));
  return false;
}

// The control, or a child of it, holds the keyboard focus in the active window.
bool HoldsFocus(QWidget* c) {
  QWidget* f = QApplication::focusWidget();
  // A window without a focused control takes its keys itself.
  if (c->isWindow() && (!f || f->window() == c)) return c->isActiveWindow();
  return c->window()->isActiveWindow() && f && (f == c || c->isAncestorOf(f));
}

// A key for the control once it holds the focus; nothing sent otherwise.
bool KeyTo(QWidget* c, const char* key) {
  if (!probe::WaitUntil([c] { return HoldsFocus(c); }, 10000)) {
    std::fprintf(stderr, "key %s not sent: %s does not hold the focus\n", key, c->metaObject()->className());
    return false;
  }
  up::Key(c, QString::fromLatin1(key));
  return true;
}

// Text typed into the focused control until it reads exactly text (a loaded
// machine may repeat a key); read gives what the control holds.
bool TypeInto(QWidget* c, const QString& text, const std::function<QString()>& read) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!probe::WaitUntil([c] { return HoldsFocus(c); }, 10000)) break;
    if (attempt > 0 && !KeyTo(c, "ctrl+a")) break;
    up::Type(c, text, 60);
    if (probe::WaitUntil([&] { return read() == text; }, 5000)) return true;
    std::fprintf(stderr, "typed \"%s\", the control reads \"%s\"\n", qPrintable(text), qPrintable(read()));
  }
  return false;
}

// The inline editor the grid opened, if any.
QLineEdit* GridEditor(plovit::TXStringGrid* g) {
  return qobject_cast<QLineEdit*>(QApplication::focusWidget()) && g->isAncestorOf(QApplication::focusWidget())
             ? static_cast<QLineEdit*>(QApplication::focusWidget())
             : nullptr;
}

// The probe's state: the windows, what each step saw.
struct TLimRun {
  QString prefix;
  TFormRozIRI* form = nullptr;
  TFormLimUAT* lim = nullptr;
  plovit::TXStringGrid* g = nullptr;
  plovit::TXStringGrid* table = nullptr;
  QAction* floating = nullptr;
  QStringList cut;
  QString typed, vecCell, tarlaHandle, tarlaArea;
  QPoint kept;
  bool isDocked = false, isFloating = false, back = false, viewShown = false;
  bool closedByEntry = true;  // no window at the start: nothing to close
  bool vecShown = false, vecTyped = false, stepBusy = false, tarlaAsked = false, parcShown = false;
};

// A message box of the program met on the way: noted, shut (the step it
// interrupted then fails on its result).
bool ShutMessage(QWidget* w) {
  if (!QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String("TMessageForm"))) return false;
  std::fprintf(stderr, "message %s\n", qPrintable(w->windowTitle()));
  for (QLabel* l : w->findChildren<QLabel*>()) std::fprintf(stderr, "  %s\n", qPrintable(l->text()));
  if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  else w->close();
  return true;
}

// Docked from the messages menu: the menu opened by its arrow, the entry
// "Fereastra cu limite UAT" chosen (ticked while the window shows: a first
// choice closes the window shown at the start, the next docks it again);
// false when the button or the entry is missing.
bool DockStep(TLimRun& r) {
  TFormRozIRI* form = r.form;
  auto* msg = form->findChild<QToolButton*>(QStringLiteral("ToolButtonMsg"));
  QAction* docked = MenuAction(form, "VisibleLimUAT");
  if (!msg || !docked) {
    std::fprintf(stderr, "no messages button or limits entry\n");
    return false;
  }
  // The menu runs its own loop once open: its entry is chosen from there,
  // once the menu shows.
  auto* msgMenu = form->findChild<QMenu*>(QStringLiteral("PopupMenuMsg"));
  const auto choose = [&] {
    QTimer pick;
    QObject::connect(&pick, &QTimer::timeout, [&] {
      if (!msgMenu || !msgMenu->isVisible() || !msgMenu->windowHandle() || !msgMenu->windowHandle()->isExposed())
        return;
      pick.stop();
      docked->trigger();
      msgMenu->close();
    });
    pick.start(50);
    up::Click(msg, QPoint(msg->width() - 4, msg->height() / 2));
    // Without a menu (none is the messages button's own) the entry is chosen as the menu would.
    if (!msgMenu) docked->trigger();
    probe::WaitUntil([&] { return !pick.isActive() && (!msgMenu || !msgMenu->isVisible()); }, 10000);
    pick.stop();
  };
  r.lim = form->FormLimUAT();
  TFormLimUAT* lim = r.lim;
  if (lim->isVisible()) {
    choose();
    r.closedByEntry = up::WaitFor("the limits window closed", [lim] { return !lim->isVisible(); }, 10000);
  }
  choose();
  r.isDocked = up::WaitFor("the limits window docked", [lim] { return lim->isVisible() && lim->IsDocked(); }, 10000);
  up::WaitStill(form);
  probe::SyncX();
  r.cut = probe::CutChildren(form, [](QWidget* w) {
    return w->inherits("QAbstractScrollArea") || w->parentWidget()->inherits("QAbstractScrollArea") ||
           w->objectName() == QLatin1String("qt_scrollarea_viewport");
  });
  Shot(form, r.prefix + QStringLiteral("-docked.png"));
  std::fprintf(stderr, "docked %d\n", int(r.isDocked));
  return true;
}

// A description typed into row 2.
void TypeStep(TLimRun& r) {
  plovit::TXStringGrid* g = r.g = r.lim->Grid();
  up::Click(g->viewport(), g->CellRect(2, 2).center());
  if (probe::WaitUntil([g] { return g->Col() == 2 && g->Row() == 2 && HoldsFocus(g); }, 10000)) {
    const bool inEditor = TypeInto(g, QStringLiteral("Coridor A"), [g] {
      QLineEdit* e = GridEditor(g);
      return e ? e->text() : g->Cells(2, 2);
    });
    if (QLineEdit* e = GridEditor(g); inEditor && e) KeyTo(e, "Return");
  }
  probe::WaitUntil([g] { return g->Cells(2, 2) == QStringLiteral("Coridor A"); }, 10000);
  r.typed = g->Cells(2, 2);
}

// Floating.
void FloatStep(TLimRun& r) {
  TFormLimUAT* lim = r.lim;
  r.floating = MenuAction(r.form, "VisibleLimUATFloat");
  r.floating->trigger();
  r.isFloating = probe::WaitUntil([lim] { return lim->isWindow() && probe::Framed(lim); }, 10000);
  if (r.isFloating) up::WaitStill(lim);
  r.cut += probe::CutChildren(lim, [](QWidget* w) {
    return w->parentWidget()->inherits("QAbstractScrollArea") || w->objectName() == QLatin1String("qt_scrollarea_viewport");
  });
  Shot(lim, r.prefix + QStringLiteral("-floating.png"));
}

// Moved, hidden and floated again: back at its place beside the table.
// (Inside the screen: a place beyond its edge is brought back onto it.)
void MoveBackStep(TLimRun& r) {
  TFormRozIRI* form = r.form;
  TFormLimUAT* lim = r.lim;
  auto* table = r.table = form->findChild<plovit::TXStringGrid*>(QStringLiteral("XStringGridParc"));
  lim->move((table ? table->mapToGlobal(QPoint(0, 0)) : form->pos()) + QPoint(60, 60));
  probe::WaitUntil([lim, want = lim->pos()] { return lim->pos() == want; }, 3000);
  up::WaitStill(lim);
  const QPoint placed = lim->pos();
  lim->hide();
  r.kept = lim->FPosition;
  r.floating->trigger();
  r.back = probe::WaitUntil([&] {
    return lim->isVisible() && probe::Framed(lim) && (lim->pos() - placed).manhattanLength() <= 2;
  }, 5000);
  std::fprintf(stderr, "floated again at %d,%d (was %d,%d)\n", lim->pos().x(), lim->pos().y(), placed.x(), placed.y());
}

// The view from its button; Escape shuts it.
void ViewStep(TLimRun& r) {
  TFormLimUAT* lim = r.lim;
  QToolButton* viewBtn = lim->Button(QStringLiteral("ToolButtonViewLim"));
  // The window just floated again may still be placed and fitted by the
  // window manager (late on a loaded machine): a click aimed at the button
  // before it holds still may land where the button no longer is.
  up::WaitStill(lim);
  up::Click(viewBtn);
  TFormViewLim* view = nullptr;
  // A loaded machine may take some seconds to map the view.
  probe::WaitUntil([&] {
    view = lim->findChild<TFormViewLim*>();
    return view && probe::Framed(view);
  }, 30000);
  if (!view) {
    const QRect at(viewBtn->mapToGlobal(QPoint(0, 0)), viewBtn->size());
    std::fprintf(stderr, "no view after the click: pointer at %d,%d, button at %d,%d %dx%d, enabled %d, window active %d\n",
                 QCursor::pos().x(), QCursor::pos().y(), at.x(), at.y(), at.width(), at.height(),
                 int(viewBtn->isEnabled()), int(lim->isActiveWindow()));
  }
  r.viewShown = view != nullptr;
  if (view && DialogReady(view, {})) {
    Shot(view, r.prefix + QStringLiteral("-view.png"));
    KeyTo(view, "Escape");
    r.viewShown = probe::WaitUntil([lim] { return !lim->findChild<TFormViewLim*>(); }, 10000);
  } else {
    r.viewShown = false;
  }
  // The limits window in front again before its next command.
  lim->activateWindow();
  probe::WaitUntil([lim] { return lim->isActiveWindow(); }, 10000);
}

// The neighbours dialog of the UAT limit (row 1), modal: a second
// neighbour added with the table's own button and typed in, pictured, OK.
void VecStep(TLimRun& r) {
  TFormLimUAT* lim = r.lim;
  plovit::TXStringGrid* g = r.g;
  auto* look = new QTimer;
  QObject::connect(look, &QTimer::timeout, [&r] {
    QWidget* w = QApplication::activeModalWidget();
    if (r.stepBusy || !w) return;
    r.stepBusy = true;
    auto* d = dynamic_cast<TFormVecUAT*>(w);
    if (d && !r.vecShown) {
      r.vecShown = true;
      plovit::TXStringGrid* gv = d->GridVec();
      const bool ready = DialogReady(w, [gv] { return gv->Cells(1, 1) == QStringLiteral("Dej"); });
      QToolButton* add = d->RowButton(0, 0);
      if (ready) {
        up::Click(add);
        if (probe::WaitUntil([gv] { return gv->RowCount() == 3 && gv->Row() == 2; }, 10000)) {
          up::Click(gv->viewport(), gv->CellRect(1, 2).center());
          if (probe::WaitUntil([gv] { return gv->Col() == 1 && gv->Row() == 2 && HoldsFocus(gv); }, 10000)) {
            // The first letter opens the cell's editor, the rest goes into it.
            const bool inEditor = TypeInto(gv, QStringLiteral("Gherla"), [gv] {
              QLineEdit* e = GridEditor(gv);
              return e ? e->text() : gv->Cells(1, 2);
            });
            if (QLineEdit* e = GridEditor(gv); inEditor && e) KeyTo(e, "Return");
            r.vecTyped = probe::WaitUntil([gv] { return gv->Cells(1, 2) == QStringLiteral("Gherla"); }, 10000);
          }
        }
        if (!r.vecTyped) std::fprintf(stderr, "the neighbour typed reads \"%s\"\n", qPrintable(gv->Cells(1, 2)));
      }
      r.cut += probe::CutChildren(w, [](QWidget* c) {
        return c->parentWidget()->inherits("QAbstractScrollArea") ||
               c->objectName() == QLatin1String("qt_scrollarea_viewport");
      });
      // The dialog as it draws itself (a modal window's frame is placed late by the window manager).
      w->grab().save(r.prefix + QStringLiteral("-vec.png"));
      auto* ok = w->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
      if (ready && r.vecTyped && ok) up::Click(ok);
      else d->reject();
    } else if (!d) {
      ShutMessage(w);
    }
    r.stepBusy = false;
  });
  look->start(100);
  g->SetRow(1);
  g->SetCol(5);
  lim->ButtonCellEditorVecClick();
  look->stop();
  look->deleteLater();
  r.vecCell = lim->Store().Cell(kLimColVec, 1);
  std::fprintf(stderr, "vec done: %s\n", qPrintable(r.vecCell));
}

// The tarla limit of row 3 from the properties of tarla 7: the criteria
// typed into their dialog, the joined outline accepted in its view.
void TarlaStep(TLimRun& r) {
  TFormLimUAT* lim = r.lim;
  plovit::TXStringGrid* g = r.g;
  auto* steps = new QTimer;
  QObject::connect(steps, &QTimer::timeout, [&r] {
    QWidget* w = QApplication::activeModalWidget();
    if (r.stepBusy || !w) return;
    r.stepBusy = true;
    if (auto* crit = dynamic_cast<TFormFilterImobTarla*>(w); crit && !r.tarlaAsked) {
      r.tarlaAsked = true;
      bool typed = false;
      if (DialogReady(w, [crit] { return crit->MemoTarla->isVisible(); })) {
        up::Click(crit->MemoTarla);
        // Whatever was kept from the last search goes.
        if (KeyTo(crit->MemoTarla, "ctrl+a"))
          typed = TypeInto(crit->MemoTarla, QStringLiteral("7"),
                           [crit] { return crit->MemoTarla->toPlainText().trimmed(); });
      }
      // The search button answers once a criterion is there.
      if (typed && probe::WaitUntil([crit] { return crit->ButtonSearch->isEnabled(); }, 10000))
        up::Click(crit->ButtonSearch);
      else
        crit->reject();
    } else if (auto* parc = dynamic_cast<TFormViewParc*>(w); parc && !r.parcShown) {
      r.parcShown = true;
      auto* save = w->findChild<QPushButton*>(QStringLiteral("ButtonSaveLim"));
      const bool ready = DialogReady(w, [parc, save] { return parc->HasContur() && save && save->isEnabled(); });
      r.cut += probe::CutChildren(w);
      w->grab().save(r.prefix + QStringLiteral("-parc.png"));
      if (ready) up::Click(save);
      else parc->reject();
    } else if (!ShutMessage(w)) {
      static QWidget* noted = nullptr;
      if (w != noted) std::fprintf(stderr, "modal %s %s\n", w->metaObject()->className(), qPrintable(w->windowTitle()));
      noted = w;
    }
    r.stepBusy = false;
  });
  steps->start(100);
  g->SetCol(1);
  g->SetRow(3);
  g->SelectRow(3);
  lim->ToolButtonLimSelTarlaClick();
  steps->stop();
  steps->deleteLater();
  r.tarlaHandle = lim->Store().Cell(kLimColHandle, 3);
  r.tarlaArea = lim->Store().Cell(kLimColArea, 3);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovit::ui::InstallMsgBoxSink();
  if (argc < 4) {
    std::fprintf(stderr, "usage: limuat_probe WORK.UATxml SHOTS_PREFIX RESULT.txt\n");
    return 2;
  }
  TLimRun r;
  r.prefix = QString::fromLocal8Bit(argv[2]);
  const QString dir = QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath();
  const TUATEditorFiles files = up::FilesIn(dir);
  // The criteria dialogs keep their last criteria beside the work, not in the program's folder.
  plovit::cadastre::gui::FiltersFiles().VudFile = files.optFile;
  const TUATStart start = up::StartOn(QString::fromLocal8Bit(argv[1]));
  auto* form = r.form = new TFormRozIRI(files, start);
  form->Cells().SendZoom = [](uint32_t) {};
  if (!up::OpenEditor(form)) return 3;
  // The limits window docked from the messages menu.
  if (!DockStep(r)) return 5;
  // A description typed into the table.
  TypeStep(r);
  // The window floating.
  FloatStep(r);
  // Moved, hidden and floated back at its place.
  MoveBackStep(r);
  // The view dialog.
  ViewStep(r);
  // The neighbours dialog.
  VecStep(r);
  // The tarla limit from the properties of a tarla.
  TarlaStep(r);
  up::WaitKeyFocus(form);
  up::Key(form, QStringLiteral("ctrl+s"));
  const bool saved = probe::WaitUntil([form] { return !form->windowTitle().endsWith(u'*'); }, 15000);
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("tarla %1 %2 %3\nveccell %4\n")
                .arg(r.tarlaAsked && r.parcShown ? 1 : 0)
                .arg(r.tarlaHandle, r.tarlaArea, r.vecCell)
                .toUtf8());
  // The offset the settings get: where the window stands beside the table
  // now (the check window docked meanwhile made the table shorter).
  TFormLimUAT* lim = r.lim;
  const QPoint closing = r.table && lim->isVisible() && lim->isWindow() ? plovit::ui::GetFormOffsetFromControl(lim, r.table) : r.kept;
  out.write(QStringLiteral("back %1\nkept %2 %3\n").arg(r.back ? 1 : 0).arg(closing.x()).arg(closing.y()).toUtf8());
  out.write(QStringLiteral("closed %1\n").arg(r.closedByEntry ? 1 : 0).toUtf8());
  out.write(QStringLiteral("typed %1\ndocked %2\nfloating %3\nview %4\ncut %5\nsaved %6\nvec %7\n")
                .arg(r.typed)
                .arg(r.isDocked ? 1 : 0)
                .arg(r.isFloating ? 1 : 0)
                .arg(r.viewShown ? 1 : 0)
                .arg(r.cut.join(u','))
                .arg(saved ? 1 : 0)
                .arg(r.vecShown ? 1 : 0)
                .toUtf8());
  form->close();
  return 0;
}
