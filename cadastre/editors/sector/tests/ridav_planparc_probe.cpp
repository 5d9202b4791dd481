// The parcel-plan documents of the sector editor under a real X server,
// used as a new user would: a "GSC" start over three properties that pass
// the whole table check; the documents button's menu opened on its arrow, the
// submenu "Documente plan parcelar" and its item chosen with the keys; once
// the check has passed, the parcel-plan information dialog comes up and the
// contract number is typed into it with xdotool, then Enter. What was
// written is recorded; pictures of the dialog and of the window at their
// default size.
//   ridav_planparc_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>

#include "FormCheckTabSC.h"
#include "FormInfoSupl.h"
#include "FrmRidAV.h"
#include "SCWinBatches.h"
#include "InfoSuplLucr.h"
#include "MsgBoxSink.h"
#include "MyIniFis.h"
#include "SCCheckedRows.h"
#include "SCTestKit.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

// A popup on screen: mapped and exposed, what the server has sent handled.
void Exposed(QWidget* w) {
  probe::WaitUntil([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }, 5000);
  probe::SyncX();
}

TFormInfoSupl* ShownInfoSupl() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<TFormInfoSupl*>(w); f && f->isVisible()) return f;
  return nullptr;
}

// The lines of the message window's tree.
QStringList CheckLines(TFormRidAV* form) {
  QStringList lines;
  if (form->FormCheck())
    for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) lines << (*it)->text(0);
  return lines;
}

// What the timers working the menu and the dialog saw.
struct TPlanParcSeen {
  bool menuSeen = false, subSeen = false, dialogSeen = false;
  QString typed = QStringLiteral("none"), caption;
};

// One parcel-plan model naming the contract number of the information,
// listed in the options.
bool WriteModel(const QString& models, const TSCEditorFiles& files) {
  QFile m(models + QStringLiteral("/Plan.rtf"));
  if (!m.open(QIODevice::WriteOnly)) return false;
  m.write("{\\rtf1\\ansi Plan parcelar contract NR_CONTR_SERV\\par}");
  TIniFis ini(files.optFile, false);
  ini.WriteString("GridFilesModelsDocsPP", "Path", models);
  ini.WriteInteger("GridFilesModelsDocsPP", "CountFiles", 1);
  ini.WriteString("GridFilesModelsDocsPP", "FileIndex0", QString::fromUtf8("Plan.rtf§§§Da"));
  return true;
}

// A timer (not started) that works the documents menu while it runs
// modally: the submenu opened with the mouse, its item clicked.
QTimer* MenuWorker(QMenu* menu, QMenu* sub, scprobe::TSCProbeArgs& a, TPlanParcSeen& seen) {
  auto* m = new QTimer;
  QObject::connect(m, &QTimer::timeout, [menu, sub, &a, &seen, m] {
    if (!menu->isVisible()) return;
    m->stop();
    seen.menuSeen = true;
    Exposed(menu);
    menu->grab().save(a.Picture(QStringLiteral("ridav-planparc-menu")));
    // The submenu opened on its item with the mouse, its item clicked.
    probe::XClickIn(menu, menu->actionGeometry(sub->menuAction()).center());
    seen.subSeen = probe::WaitUntil([sub] { return sub->isVisible(); }, 5000);
    QAction* item = sub->findChild<QAction*>(QStringLiteral("SaveDocsPlanParc"));
    Note("item", item ? item->text().replace(u' ', u'_') : QStringLiteral("none"));
    if (seen.subSeen && item) {
      Exposed(sub);
      // The click goes to the submenu through the grab its parent menu
      // holds; a click before the submenu is shown with the grab held is lost.
      probe::WaitPopupGrab(sub);
      sub->grab().save(a.Picture(QStringLiteral("ridav-planparc-submenu")));
      probe::XClickIn(sub, sub->actionGeometry(item).center());
    } else {
      menu->close();
    }
  });
  return m;
}

// A timer (not started) that works the information dialog the check's end
// opens: the contract number typed, the dialog confirmed.
QTimer* DialogWorker(scprobe::TSCProbeArgs& a, TPlanParcSeen& seen) {
  const QString wanted = QStringLiteral("C-45");
  auto* dt = new QTimer;
  QObject::connect(dt, &QTimer::timeout, [&a, &seen, wanted, dt] {
    TFormInfoSupl* dlg = ShownInfoSupl();
    if (!dlg || !probe::Framed(dlg)) return;
    dt->stop();
    seen.dialogSeen = true;
    QPointer<TFormInfoSupl> d(dlg);
    probe::WaitFramed(dlg);
    probe::WaitUntil([&] { return d && d->EditNrContrServ && d->EditNrContrServ->isVisible(); }, 10000);
    if (!d) return;
    seen.caption = d->windowTitle().replace(u' ', u'_');
    d->grab().save(a.Picture(QStringLiteral("ridav-planparc-info")));
    // Typed only once the dialog is active and the edit holds the focus
    // (the click put it there); a loaded machine may lose keys, so a text
    // that did not arrive whole is cleared and typed again.
    for (int attempt = 0; attempt < 5 && d && d->EditNrContrServ->text() != wanted; ++attempt) {
      d->activateWindow();
      probe::WaitUntil([&] { return d && d->isActiveWindow(); }, 10000);
      if (!d) return;
      d->EditNrContrServ->clear();
      // The dialog's page scrolls: the edit brought into view first.
      for (QWidget* p = d->EditNrContrServ->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
          area->ensureWidgetVisible(d->EditNrContrServ);
          break;
        }
      probe::SyncX();
      probe::XClickIn(d->EditNrContrServ, d->EditNrContrServ->rect().center());
      if (!probe::WaitUntil([&] { return d && d->isActiveWindow() && QApplication::focusWidget() == d->EditNrContrServ; },
                            5000))
        continue;
      probe::WaitUntil([&] { return d && probe::XFocusWindow() == d->winId(); }, 5000);
      probe::XdoNow({"type", "--delay", "40", wanted});
      probe::WaitUntil([&] { return d && d->EditNrContrServ->text() == wanted; }, 5000);
    }
    seen.typed = d ? d->EditNrContrServ->text() : QStringLiteral("gone");
    for (int attempt = 0; attempt < 3 && d && d->isVisible(); ++attempt) {
      if (attempt < 2)
        probe::XKeyFocused(d, QStringLiteral("Return"));
      else
        probe::XClickIn(d->ButtonOK, d->ButtonOK->rect().center());
      probe::WaitUntil([&] { return !d || !d->isVisible(); }, 5000);
    }
  });
  return dt;
}

// The documents written, the summary in the message window.
void WrittenStep(TFormRidAV* form, scprobe::TSCProbeArgs& a, const QString& docs) {
  probe::WaitUntil([&] { return form->Batches().SavedDocsPP() > 0 && !form->IsProcessBusy(); }, 30000);
  probe::WaitUntil([&] { return !CheckLines(form).filter(QString::fromUtf8("Număr documente salvate: 1")).isEmpty(); }, 5000);
  Note("saved", QString::number(form->Batches().SavedDocsPP()));
  Note("contract", form->Editor().Document().WorkFile().InfoSuplLucrPP().NrContrServ);
  QFile doc(docs + QStringLiteral("/Plan.rtf"));
  Note("doc", doc.open(QIODevice::ReadOnly) && doc.readAll().contains("contract C-45") ? "1" : "0");
  const QStringList lines = CheckLines(form);
  Note("summary", lines.filter(QString::fromUtf8("Număr documente salvate: 1")).isEmpty() ? "0" : "1");
  form->grab().save(a.Picture(QStringLiteral("ridav-planparc")));
  if (form->FormCheck() && form->FormCheck()->window() != form)
    form->FormCheck()->window()->grab().save(a.Picture(QStringLiteral("ridav-planparc-msgs")));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_planparc_probe", 170000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  SetShellOpener(std::make_unique<RecordingShellOpener>(true));
  if (!gui::sctest::WriteSiruta(work.filePath(QStringLiteral("Siruta.csv"))) ||
      !ObjSiruta().LoadFromFile(work.filePath(QStringLiteral("Siruta.csv")), u';'))
    return 4;
  gui::sctest::WriteAuthorisedPerson(files.optFile);
  // The dialog keeps its placement in a settings file of this run.
  InfoSuplFiles().iniFile = files.iniFile;
  // One parcel-plan model naming the contract number of the information.
  const QString models = work.filePath(QStringLiteral("pp")), docs = work.filePath(QStringLiteral("docs"));
  QDir().mkpath(models);
  QDir().mkpath(docs);
  if (!WriteModel(models, files)) return 4;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
  form->Batches().Dialogs.SaveDocsFolder = [docs](const QString&) { return docs; };
  if (!gui::sctest::FillCheckedSectorSC(*form)) return 4;
  TXStringGrid* g = form->Grid();
  probe::WaitUntil([&] { return g->RowCount() - g->FixedRows() == 3 && !g->Cells(wcImobil, 3).isEmpty(); }, 10000);
  Note("rows", QString::number(g->RowCount() - g->FixedRows()));

  // The documents button's arrow, the submenu, its item: with the keys.
  QToolButton* save = form->Batches().DocsButton();
  QMenu* menu = save->menu();
  QMenu* sub = menu ? menu->findChild<QMenu*>(QStringLiteral("DocsPlanParc")) : nullptr;
  if (!menu || !sub) {
    scprobe::WriteResult(QStringLiteral("nomenu\n"));
    return 3;
  }
  // The menu opens modally from the button, and so does the dialog from the
  // check's end: each is worked from a timer while it runs.
  TPlanParcSeen seen;
  QTimer* m = MenuWorker(menu, sub, a, seen);
  QTimer* dt = DialogWorker(a, seen);
  form->activateWindow();
  probe::WaitUntil([&] { return form->isActiveWindow(); }, 10000);
  m->start(50);
  dt->start(100);
  probe::XClickIn(save, QPoint(save->width() - 4, save->height() / 2));
  m->stop();
  Note("menu", seen.menuSeen ? "1" : "0");
  Note("submenu", seen.subSeen ? "1" : "0");
  // The check passes; the dialog is worked by its timer.
  probe::WaitUntil([&] { return seen.dialogSeen && !ShownInfoSupl(); }, 90000);
  dt->stop();
  Note("dialog", seen.dialogSeen ? "1" : "0");
  Note("caption", seen.caption);
  Note("typed", seen.typed);
  Note("closed", seen.dialogSeen && !ShownInfoSupl() ? "1" : "0");
  if (!seen.dialogSeen) {
    scprobe::WriteResult(QStringLiteral("nodialog\n") + CheckLines(form).join(u'\n') + u'\n');
    return 3;
  }
  // The documents and the summary.
  WrittenStep(form, a, docs);

  form->Editor().SetClean();
  form->close();
  delete form;
  scprobe::WriteResult(QStringLiteral("done\n"));
  return 0;
}
