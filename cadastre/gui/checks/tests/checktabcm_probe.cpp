// Shows the multiple-cadastre message window over a table of ten works
// during a run (the groups just captioned, Stop on) and after it, saves a
// picture of each and prints, for every control of the list, whether it is
// visible and its text fits: the look under a real X server (Xvfb).
//   checktabcm_probe LANGUAGE.lng CONTROLS.txt OUT_PREFIX
// Lines: "CTL <phase> <name> <visible 0/1> <fits 0/1> <text>".
#include <QApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>
#include <cstdio>

#include "FileDocCad.h"
#include "FormCheckTabCM.h"
#include "LangFile.h"
#include "Parcela.h"
#include "WorkGridStore.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

namespace probe = plovit::test::probe;

// Saves a picture whole or not at all: written beside and renamed, so that a
// reader (another run's test among them) never sees a file half written.
bool SaveShot(const QPixmap& shot, const QString& path) {
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && shot.save(&f, "PNG") && f.commit();
}

void Report(const char* phase, QWidget* form, const QStringList& names) {
  for (const QString& n : names) {
    QString text;
    bool visible = false, fits = false;
    if (auto* w = form->findChild<QWidget*>(n)) {
      visible = w->isVisible();
      if (auto* b = qobject_cast<QToolButton*>(w)) text = b->text();
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      fits = w->fontMetrics().horizontalAdvance(QString(text).remove(u'&')) <= w->width();
    } else if (auto* a = form->findChild<QAction*>(n)) {
      visible = a->isVisible();
      text = a->text();
      fits = true;
    } else if (n == QLatin1String("caption")) {
      visible = form->isVisible();
      text = form->windowTitle();
      fits = true;
    }
    std::printf("CTL %s %s %d %d %s\n", phase, n.toUtf8().constData(), visible ? 1 : 0, fits ? 1 : 0,
                text.toUtf8().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: checktabcm_probe LANGUAGE.lng CONTROLS.txt OUT_PREFIX\n");
    return 2;
  }
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  QStringList names;
  {
    QFile f(QString::fromLocal8Bit(argv[2]));
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "checktabcm_probe: cannot read %s\n", argv[2]);
      return 2;
    }
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
      const QStringList p = raw.simplified().split(u' ');
      if (p.size() == 3 && !raw.startsWith(u'#')) names << p[1];
    }
  }
  const QString prefix = QString::fromLocal8Bit(argv[3]);
  TXStringGrid grid;
  grid.SetColCount(kCadMultiColCount);
  TWorkGridStore store(&grid);
  {
    TMemRowStore rows(kCadMultiColCount, 11);
    for (int r = 1; r <= 10; ++r) {
      rows.SetCell(2, r, QString::number(r % 4 + 1));
      rows.SetCell(1, r, QStringLiteral("H%1").arg(r));
      rows.SetCell(9, r, QStringLiteral("T%1").arg(r % 3));
      auto p = std::make_unique<TParcela>();
      for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
        TParcPoint pt;
        pt.SetNoPt(QStringLiteral("p%1").arg(r));
        pt.X = x + 8.0 * r;
        pt.Y = y;
        p->AddPoint(pt);
      }
      rows.SetOutline(r, std::move(p));
    }
    store.TakeRows(rows);
  }
  QToolButton check;
  TFormCheckTabCM* form = ShowFormCheckTabCM(
      true, true, false, QStringLiteral("TFormGenCM"), {}, {}, {}, &store, &grid, &check, nullptr);
  if (!probe::WaitFramed(form)) return 1;
  // During the run: its groups captioned, Stop on; held at the first poll.
  std::atomic<bool> release{false}, held{false};
  form->Checker().PollHook = [&](int, int) {
    held.store(true);
    for (int i = 0; i < 500 && !release.load(); ++i) QThread::msleep(10);
  };
  form->CheckCM(0, 0, 5, 255, false);
  if (!probe::WaitUntil([&] { return held.load() && form->IsCheckStarted(); }, 20000))
    std::fprintf(stderr, "TIMEOUT after 20 s waiting for the run to be held at its first test\n");
  probe::SyncX();
  bool ok = SaveShot(form->grab(), prefix + QStringLiteral("-during.png"));
  Report("during", form, names);
  release.store(true);
  form->Checker().WaitForWorkers();
  if (!probe::WaitUntil([&] { return !form->IsCheckStarted(); }, 20000))
    std::fprintf(stderr, "TIMEOUT after 20 s waiting for the run to end\n");
  probe::SyncX();
  ok = SaveShot(form->grab(), prefix + QStringLiteral("-after.png")) && ok;
  Report("after", form, names);
  std::fflush(stdout);
  delete form;
  return ok ? 0 : 1;
}
