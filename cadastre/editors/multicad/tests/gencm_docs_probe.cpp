// The documents batch of the multiple-cadastre editor under a real X
// server, started as a new user would: the drop-down of "Salvează în desen"
// opened on its arrow and "Salvaţi documentele" clicked; the table check
// runs, then every row's exchange file and final PDF are written and the
// summary shows in the message window. A second start is stopped with the
// message window's Stop button while the rows are being written. Pictures
// of the window at its default size after each run and while the second runs.
//   gencm_docs_probe WORK.CMxml SIRUTA.csv OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cstdio>

#include "CMProbeStart.h"
#include "FormCheckTabCM.h"
#include "FrmGenCMParts.h"
#include "GenValueOptVUD.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "SirutaVUD.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using cmprobe::Note;

int DocsOnDisk(const QString& dir, const QString& mask) {
  int n = 0;
  QDirIterator it(dir, {mask}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) it.next(), ++n;
  return n;
}

bool BatchEnded(const TFormGenCM* form) {
  const QString report = form->LastBatchReport().join(u'\n');
  return !ProcessRunning && (report.contains(QStringLiteral("Salvare finalizată")) ||
                             report.contains(QStringLiteral("Oprire forţată")));
}

// The drop-down of "Salvează documente" opened by a click on the button and
// its "Salvaţi documentele" clicked once the menu shows (a menu that never
// shows is given up after 10 s); whether the item was clicked.
bool StartDocsFromMenu(TFormGenCM* form, const QString& shot) {
  auto* draw = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCM"));
  QMenu* menu = draw ? draw->menu() : nullptr;
  QAction* item = menu ? menu->findChild<QAction*>(QStringLiteral("SaveDocsCM")) : nullptr;
  if (!item) return false;
  bool clicked = false;
  auto* t = new QTimer;
  const QPointer<QTimer> looking(t);
  auto* since = new QElapsedTimer;
  since->start();
  QObject::connect(t, &QTimer::timeout, [t, since, menu, item, &clicked, shot] {
    if (menu->isVisible()) {  // a pop-up: never framed
      t->stop();
      t->deleteLater();
      delete since;
      cmprobe::PopupTakesKeys(menu);
      if (!shot.isEmpty()) menu->grab().save(shot);
      cmprobe::Click(menu, menu->actionGeometry(item).center());
      clicked = true;
    } else if (since->elapsed() > 10000) {
      t->stop();
      t->deleteLater();
      delete since;
    }
  });
  t->start(50);
  cmprobe::Activate(form);
  cmprobe::ClickMiddle(draw);
  cmprobe::WaitFor([&] { return clicked || !looking; }, 12000);
  return clicked;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencm_docs_probe WORK.CMxml SIRUTA.csv OUTDIR SUFFIX RESULT.txt\n");
    return 2;
  }
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[5]), 100000);
  const QString work = QString::fromLocal8Bit(argv[1]), outDir = QString::fromLocal8Bit(argv[3]),
                suffix = QString::fromLocal8Bit(argv[4]);
  if (!ObjSiruta().LoadFromFile(QString::fromLocal8Bit(argv[2]), u';')) return 4;
  // The documents of a surveyor's usual choice: each work's exchange file
  // and its final PDF made of the PAD annex twice, in a folder per work.
  TOptCadMulti& o = GenValueOptVUD.OptCadMulti;
  o.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  o.SaveCPxml = o.SaveDocFinPDF = o.AddPadDocFin = true;
  o.SaveRTF = o.SavePDF = false;
  o.NrPadDocFin = 2;
  o.ConfirmScr = false;
  GenValueOptVUD.OpenDirSaved = true;
  QTemporaryDir prog;
  const TCMEditorFiles files = cmprobe::FilesIn(prog);
  {
    QFile f(files.optFile);
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\n"
            "Save7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
            "[GridFilePdfDxfPAD]\r\nSave0=Nu\r\nSave1=Da\r\nDir1=\r\nFormat1=Anexa NR_LUCR\r\n"
            "[GridFilesDocsModels0]\r\nCountFiles=0\r\n"
            "[VUD options]\r\nFisDocFin=Documentatie NR_LUCR\r\n");
  }
  // The window reads its options from the file when it is made.
  if (QString why; !SaveOptVUDRecords(files.optFile, GenValueOptVUD, TOptFoaiaCol(), 704, &why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 4;
  }
  TFormGenCM* form = cmprobe::OpenCMWindow(files, work);
  if (!form) return 3;
  QStringList opened;
  form->ShellOpen = [&opened](const QUrl& u) {
    opened << u.toLocalFile();
    return true;
  };
  bool closed = false;
  QObject::connect(form, &TFormGenCM::Closed, [&] { closed = true; });
  Note("opened", form->Editor().CurFileCM() == work ? "1" : "0");
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  if (!grid) return 3;
  grid->SetRow(1);
  grid->SetCol(wcIdTeren);

  // The window's least width with the bar hidden (a shown bar must not widen it).
  const int leastWidth = form->minimumSizeHint().width();
  // The first start runs to its end.
  Note("menu1", StartDocsFromMenu(form, QDir(outDir).filePath("gencm-docs-menu-" + suffix + ".png")) ? "1" : "0");
  const bool ended = cmprobe::WaitFor([form] { return BatchEnded(form); }, 60000);
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  // What the end brings: the bar hidden, the saved folder shown.
  cmprobe::WaitFor([&] { return (!bar || !bar->isVisible()) && !opened.isEmpty(); }, 10000);
  const QString report1 = form->LastBatchReport().join(u'\n');
  Note("ended1", ended ? "1" : "0");
  Note("summary1", report1.contains(QStringLiteral("Salvare finalizată")) ? "1" : "0");
  Note("barhidden1", bar && !bar->isVisible() && bar->value() == bar->maximum() ? "1" : "0");
  for (const QString& l : form->LastBatchReport())
    if (l.contains(QStringLiteral("Număr fişiere CPxml salvate: "))) Note("counted1", l.section(u':', 1).trimmed());
  Note("opened1", opened.join(u','));
  const QString here = QFileInfo(work).absolutePath();
  Note("disk1", QStringLiteral("%1 %2").arg(DocsOnDisk(here, QStringLiteral("*.cpxml"))).arg(DocsOnDisk(here, QStringLiteral("Documentatie *.pdf"))));
  form->grab().save(QDir(outDir).filePath("gencm-docs-summary-" + suffix + ".png"));
  TFormCheckTabCM* check = FormCheckTabCM();
  QToolButton* stop = check ? check->StopButton() : nullptr;
  if (check) Note("cut1", probe::CutChildren(check).join(u','));

  // The second start is stopped from the message window once the rows are
  // being written (the current row of the table follows the batch).
  bool stopClicked = false;
  int stopRow = 0;
  auto* watcher = new QTimer;
  QObject::connect(watcher, &QTimer::timeout, [&] {
    if (stopClicked || !ProcessRunning || !stop || !stop->isEnabled() || !stop->isVisible()) return;
    if (!form->LastBatchReport().join(u'\n').contains(QStringLiteral("Salvare fişiere documentaţii cadastrale")))
      return;
    if (grid->Row() < 3) return;
    stopClicked = true;
    stopRow = grid->Row();
    watcher->stop();
    // The bar shown whole in the bottom panel while the rows are written,
    // the window no wider at its least than without it.
    Note("barshown", bar && bar->isVisible() && bar->width() >= 24 ? "1" : "0");
    const QRect inForm = bar ? QRect(bar->mapTo(form, QPoint(0, 0)), bar->size()) : QRect();
    Note("barinside", form->rect().contains(inForm) ? "1" : "0");
    Note("barwidens", form->minimumSizeHint().width() > leastWidth ? "1" : "0");
    form->grab().save(QDir(outDir).filePath("gencm-docs-running-" + suffix + ".png"));
    cmprobe::ClickMiddle(stop);
  });
  watcher->start(5);
  opened.clear();
  grid->SetRow(1);
  Note("menu2", StartDocsFromMenu(form, QString()) ? "1" : "0");
  const bool ended2 = cmprobe::WaitFor([form] { return BatchEnded(form); }, 60000);
  watcher->stop();
  auto* checkButton = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  // What the end brings: the bar hidden, the stop button off, the commands back.
  cmprobe::WaitFor(
      [&] {
        return (!bar || !bar->isVisible()) && (!stop || !stop->isEnabled()) && checkButton && checkButton->isEnabled();
      },
      10000);
  const QString report2 = form->LastBatchReport().join(u'\n');
  Note("ended2", ended2 ? "1" : "0");
  Note("stopclicked", stopClicked ? "1" : "0");
  Note("stopped2", report2.contains(QStringLiteral("Oprire forţată")) ? "1" : "0");
  Note("barhidden2", bar && !bar->isVisible() && bar->value() == bar->maximum() ? "1" : "0");
  Note("stoprow", QString::number(stopRow));
  Note("disk2", QStringLiteral("%1 %2").arg(DocsOnDisk(here, QStringLiteral("*.cpxml"))).arg(DocsOnDisk(here, QStringLiteral("Documentatie *.pdf"))));
  Note("lastrow", QString::number(grid->Row()));
  Note("stopenabled", stop && stop->isEnabled() ? "1" : "0");
  Note("checkenabled", checkButton && checkButton->isEnabled() ? "1" : "0");
  form->grab().save(QDir(outDir).filePath("gencm-docs-stopped-" + suffix + ".png"));

  form->Editor().SetClean();
  Note("closed", cmprobe::CloseWithAltF4(form, closed) ? "1" : "0");
  std::fprintf(stderr, "%s\n---\n%s\n", qPrintable(report1), qPrintable(report2));
  return cmprobe::WriteResult() ? 0 : 4;
}
