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

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "Imobil.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

QStringList gResult;
void Note(const QString& key, const QString& value) {
  gResult << key + u' ' + value;
  std::fprintf(stderr, "%s %s\n", qPrintable(key), qPrintable(value));
}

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
      // Keys go to the box only once the window manager made it the active one.
      probe::WaitUntil([box] { return box->isActiveWindow(); }, 10000);
      probe::Settle(300);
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
  plovit::ui::InstallMsgBoxSink();
  if (argc < 5) {
    std::fprintf(stderr, "usage: attach_probe WORKDIR OUTDIR SUFFIX RESULT.txt\n");
    return 2;
  }
  if (argc > 5) {
    frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[5]));
    frame::LoadCommonLangTexts();
  }
  const QString resultFile = QString::fromLocal8Bit(argv[4]);
  const auto write = [resultFile](const QString& tail) {
    QFile out(resultFile);
    if (out.open(QIODevice::WriteOnly)) out.write((gResult.join(u'\n') + u'\n' + tail).toUtf8());
  };
  QTimer::singleShot(100000, [write] {
    std::fprintf(stderr, "the probe ran out of time\n");
    write(QStringLiteral("timeout\n"));
    std::_Exit(5);
  });
  const QDir work(QString::fromLocal8Bit(argv[1]));
  const QString outDir = QString::fromLocal8Bit(argv[2]), suffix = QString::fromLocal8Bit(argv[3]);
  TSCEditorFiles files;
  files.iniFile = work.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = work.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = work.filePath(QStringLiteral("Plovit.$$$"));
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
  auto* form = new TFormRidAV(files, start);
  form->show();
  if (!probe::WaitFramed(form)) {
    write(QStringLiteral("unframed\n"));
    return 3;
  }
  form->FormActivate();
  probe::Settle(500);
  form->grab().save(QDir(outDir).filePath("ridav-files-" + suffix + ".png"));
  if (auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"))) {
    const QRect r(b->mapTo(form, QPoint(0, 0)), b->size());
    Note("button", b->isVisible() && form->rect().contains(r) ? "whole" : "cut");
  }
  QStringList chosen;
  form->ScanFilesDialogSC = [&](const QString&) { return chosen; };
  form->AttachFilterDialogSC = [](TFilterAttDeed&) { return true; };

  // Two newer scans: one question, the box ticked, Enter.
  for (const char* n : {"nou/FD 101.pdf", "nou/FD 102.pdf"}) chosen << work.filePath(QString::fromUtf8(n));
  for (const QString& f : chosen) WriteScan(f);
  const int asked = AttachWithQuestions(form, [&](QDialog* box, int) {
    box->grab().save(QDir(outDir).filePath("ridav-attach-" + suffix + ".png"));
    Note("title", box->windowTitle().replace(u' ', u'_'));
    const QStringList cut = CutControls(box);
    Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    auto* all = box->findChild<QCheckBox*>(QStringLiteral("CheckBoxNoShow"));
    Note("applyall", all ? all->text().replace(u' ', u'_') : QStringLiteral("missing"));
    if (all) {
      all->setFocus();
      probe::Settle(100);
      probe::Xdo({"key", "--window", QString::number(box->winId()), "space"});
      probe::Settle(200);
      Note("ticked", all->isChecked() ? "1" : "0");
      if (QWidget* yes = box->findChild<QWidget*>(QStringLiteral("ButtonYes"))) yes->setFocus();
    }
    probe::Xdo({"key", "--window", QString::number(box->winId()), "Return"});
  });
  Note("asked", QString::number(asked));
  Note("links", Sheet(form, 1) + u',' + Sheet(form, 2));

  // A third scan, and Escape at its question: Cancel, the link stays.
  chosen = {work.filePath(QStringLiteral("alt/FD 101.pdf"))};
  WriteScan(chosen[0]);
  bool escaped = false;
  AttachWithQuestions(form, [&](QDialog* box, int) {
    probe::Xdo({"key", "--window", QString::number(box->winId()), "Escape"});
    probe::WaitUntil([box] { return !box->isVisible(); }, 10000);
    escaped = !box->isVisible();
  });
  Note("escape", escaped && Sheet(form, 1) == QStringLiteral("nou/FD 101.pdf") ? "1" : "0");
  form->Editor().ClearModifiedSC();
  form->close();
  probe::Settle(300);
  write(QString());
  return 0;
}
