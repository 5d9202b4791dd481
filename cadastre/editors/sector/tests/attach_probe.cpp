// Scans attached by their names under a real X server, used as a new user
// would: a "/SC" start on a sector of two properties whose data sheets are
// attached already; "Ataşaţi actele scanate folosind numele fişierelor"
// chosen from the files-and-properties menu with two newer scans; the
// per-document question looked at (every control inside it, a picture), its
// apply-to-all box ticked with the keyboard and Enter pressed: both rows
// take the new scans after one question. Then a third scan, and Escape at
// the question: the link stays.
//   attach_probe WORKDIR OUTDIR SUFFIX RESULT.txt [LANGFILE]
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "Imobil.h"
#include "SCProbeStart.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using scprobe::Note;
namespace probe = plovit::test::probe;

namespace {

QStringList CutControls(QWidget* top) { return probe::CutChildren(top); }

void WriteScan(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n");
}

QString Sheet(TFormRidAV* form, int row) {
  TImobil im;
  return im.LoadFromCsvString(form->Editor().Rows().Cell(wcImobil, row), u',') ? im.FScanFileFisaDate : QString();
}

// Runs the menu item; every question that comes is handed to act (counted).
int AttachWithQuestions(TFormRidAV* form, const std::function<void(QDialog*, int)>& act) {
  int asked = 0;
  QDialog* last = nullptr;
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [&, ticks] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box && box != last && probe::Framed(box)) {
      last = box;
      // Keys go to the box only once the window manager has placed it and
      // made it the active one.
      probe::WaitReady(box);
      act(box, asked++);
      probe::WaitUntil([box] { return !box->isVisible(); }, 15000);
      if (box->isVisible()) {
        Note("question-stayed", "1");
        box->done(2);
      }
      return;
    }
    if (++*ticks > 400) t->stop();
  });
  t->start(50);
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  QAction* item = b ? b->menu()->findChild<QAction*>(QStringLiteral("AttachScanFiles")) : nullptr;
  if (item) item->trigger();
  t->stop();
  t->deleteLater();
  return asked;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "attach_probe", 100000, a)) return 2;
  const QDir& work = a.work;
  const QString sector = work.filePath(QStringLiteral("S1.SCxml"));
  {
    TFileDocCad w(true);
    w.SetStringsGridColsSize(kSectorColCount);
    w.SetStringsGridRowsSize(3);
    for (int r = 1; r <= 2; ++r) {
      const QString id = QString::number(100 + r);
      TImobil im;
      im.FIdTeren = id;
      im.FScanFileFisaDate = QStringLiteral("FD %1.pdf").arg(id);
      WriteScan(work.filePath(im.FScanFileFisaDate));
      w.Rows().SetCell(wcIdTeren, r, id);
      w.Rows().SetCell(wcImobil, r, im.SaveToCsvString(u','));
    }
    TFileHandle h;
    if (!w.SaveToXmlFile(sector, false, false, h)) return 4;
    ReleaseFileLock(h);
  }
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = sector;
  TFormRidAV* form = scprobe::OpenSectorWindow(a.files, start);
  if (!form) return 3;
  form->grab().save(a.Picture(QStringLiteral("ridav-files")));
  if (auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"))) {
    const QRect r(b->mapTo(form, QPoint(0, 0)), b->size());
    Note("button", b->isVisible() && form->rect().contains(r) ? "whole" : "cut");
  }
  QStringList chosen;
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };

  // Two newer scans: one question, the box ticked, Enter.
  for (const char* n : {"nou/FD 101.pdf", "nou/FD 102.pdf"}) chosen << work.filePath(QString::fromUtf8(n));
  for (const QString& f : chosen) WriteScan(f);
  const int asked = AttachWithQuestions(form, [&](QDialog* box, int) {
    box->grab().save(a.Picture(QStringLiteral("ridav-attach")));
    Note("title", box->windowTitle().replace(u' ', u'_'));
    const QStringList cut = CutControls(box);
    Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    auto* all = box->findChild<QCheckBox*>(QStringLiteral("CheckBoxNoShow"));
    Note("applyall", all ? all->text().replace(u' ', u'_') : QStringLiteral("missing"));
    if (all) {
      all->setFocus();
      probe::WaitUntil([all] { return all->hasFocus(); }, 5000);
      probe::XKeyFocused(box, QStringLiteral("space"));
      probe::WaitUntil([all] { return all->isChecked(); }, 5000);
      Note("ticked", all->isChecked() ? "1" : "0");
      if (QWidget* yes = box->findChild<QWidget*>(QStringLiteral("ButtonYes"))) yes->setFocus();
    }
    probe::XKeyFocused(box, QStringLiteral("Return"));
  });
  Note("asked", QString::number(asked));
  Note("links", Sheet(form, 1) + u',' + Sheet(form, 2));

  // A third scan, and Escape at its question: Cancel, the link stays.
  chosen = {work.filePath(QStringLiteral("alt/FD 101.pdf"))};
  WriteScan(chosen[0]);
  bool escaped = false;
  AttachWithQuestions(form, [&](QDialog* box, int) {
    probe::XKeyFocused(box, QStringLiteral("Escape"));
    probe::WaitUntil([box] { return !box->isVisible(); }, 10000);
    escaped = !box->isVisible();
  });
  Note("escape", escaped && Sheet(form, 1) == QStringLiteral("nou/FD 101.pdf") ? "1" : "0");
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
