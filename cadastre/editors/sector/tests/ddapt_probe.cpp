// The land-title import and comparison of the sector window under a real X
// server, used as a new user would: a "/SC" start on two rows beside a Jet4
// extract; the import chosen from the check button's menu; the parcel choice
// looked at (every control inside it, a picture), all ticked with the
// keyboard and accepted with Enter; the overwrite question answered with
// Enter; then the comparison, its choice left with Escape, and the report
// in the message window looked at.
//   ddapt_probe WORKDIR OUTDIR SUFFIX RESULT.txt [LANGFILE]
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "FileDocCad.h"
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "SCWinExchange.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "SCProbeStart.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

// Runs a menu item; every dialog that comes is handed to act with its number.
int RunWithDialogs(TFormRidAV* form, const char* item, const std::function<void(QDialog*, int)>& act) {
  int shown = 0;
  QDialog* last = nullptr;
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [&, ticks] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box && box != last && probe::Framed(box)) {
      last = box;
      // Keys go to the box once the window manager has placed it and made it active.
      probe::WaitReady(box);
      act(box, shown++);
      probe::WaitUntil([box] { return !box->isVisible(); }, 9000);
      if (box->isVisible()) {
        Note("dialog-stayed", QString::number(shown));
        box->done(QDialog::Rejected);
      }
      return;
    }
    if (++*ticks > 400) t->stop();
  });
  t->start(50);
  auto* menu = form->findChild<QMenu*>(QStringLiteral("AdvPopupMenuCheckSC"));
  QAction* a = menu ? menu->findChild<QAction*>(QLatin1String(item)) : nullptr;
  if (a) a->trigger();
  t->stop();
  t->deleteLater();
  return shown;
}

// A key to the window, once it is active; on once its events are handled.
void Key(QWidget* w, const char* key) { probe::XKeyFocused(w, QLatin1String(key)); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ddapt_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  const QString sector = work.filePath(QStringLiteral("S1.SCxml"));
  {
    TFileDocCad w(true);
    w.SetStringsGridColsSize(kSectorColCount);
    w.SetStringsGridRowsSize(3);
    // Row 1: a title with two parcels (a choice); row 2: one parcel found.
    w.Rows().SetCell(wcIdTeren, 1, QStringLiteral("101"));
    w.Rows().SetCell(wcNrTitlu, 1, QStringLiteral("T2"));
    w.Rows().SetCell(wcIdTeren, 2, QStringLiteral("102"));
    w.Rows().SetCell(wcSupMas, 2, QStringLiteral("1000"));
    w.Rows().SetCell(wcTarla, 2, QStringLiteral("10"));
    w.Rows().SetCell(wcParcela, 2, QStringLiteral("1"));
    w.Rows().SetCell(wcNrTitlu, 2, QStringLiteral("T1"));
    w.Info().MdbFile = QStringLiteral("extract.mdb");
    TFileHandle h;
    if (!w.SaveToXmlFile(sector, false, false, h)) return 4;
    ReleaseFileLock(h);
  }
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = sector;
  TFormRidAV* form = scprobe::OpenSectorWindow(a.files, start);
  if (!form) return 3;
  form->Exchange().Dialogs.PersAddress = [](TAddress&) { return true; };
  form->Grid()->SetSelection({1, 1, form->Grid()->ColCount() - 1, 2});

  int choices = 0, questions = 0;
  RunWithDialogs(form, "ToolButtonImportDB", [&](QDialog* box, int) {
    auto* all = box->findChild<QCheckBox*>(QStringLiteral("CheckBoxAll"));
    if (!all)
      for (QCheckBox* c : box->findChildren<QCheckBox*>())
        if (c->text().contains(QStringLiteral("totul")) || c->text().contains(QStringLiteral("all"))) all = c;
    if (all) {
      ++choices;
      box->grab().save(a.Picture(QStringLiteral("ridav-ddapt-choice")));
      Note("title", box->windowTitle().replace(u' ', u'_'));
      const QStringList cut = probe::CutChildren(box);
      Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
      all->setFocus();
      probe::WaitUntil([all] { return all->hasFocus(); }, 5000);
      Key(box, "space");
      probe::WaitUntil([all] { return all->isChecked(); }, 5000);
      Note("ticked", all->isChecked() ? "1" : "0");
      Key(box, "Return");
    } else {
      ++questions;
      Note("question", box->windowTitle().replace(u' ', u'_'));
      if (QWidget* yes = box->findChild<QWidget*>(QStringLiteral("ButtonYes"))) {
        yes->setFocus();
        probe::WaitUntil([yes] { return yes->hasFocus(); }, 5000);
      }
      Key(box, "Return");
    }
  });
  Note("choices", QString::number(choices));
  Note("questions", QString::number(questions));
  Note("deeds", form->Editor().Rows().Cell(wcActe, 1).isEmpty() || form->Editor().Rows().Cell(wcActe, 2).isEmpty()
                    ? "missing"
                    : "both");
  Note("modified", form->Editor().Modified() ? "1" : "0");

  bool escaped = false;
  Note("busy", form->IsProcessBusy() ? "1" : "0");
  RunWithDialogs(form, "ToolButtonCompareInDB", [&](QDialog* box, int) {
    Key(box, "Escape");
    probe::WaitUntil([box] { return !box->isVisible(); }, 6000);
    escaped = !box->isVisible();
  });
  Note("escape", escaped ? "1" : "0");
  // The comparison's report in the message window.
  probe::WaitUntil([form] { return form->FormCheck() && form->FormCheck()->NodeCount() > 5; }, 5000);
  if (TFormCheckTabSC* chk = form->FormCheck()) {
    Note("report", chk->NodeCount() > 5 ? "filled" : "empty");
    chk->window()->grab().save(a.Picture(QStringLiteral("ridav-ddapt-report")));
  }
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
