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
#include "MsgBoxSink.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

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

void Click(QWidget* w, const QPoint& local) { probe::ClickScaled(w, local); }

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
  plovit::ui::InstallMsgBoxSink();
  if (argc < 5) {
    std::fprintf(stderr, "usage: ridav_docs_probe WORKDIR OUTDIR SUFFIX RESULT.txt\n");
    return 2;
  }
  const QString resultFile = QString::fromLocal8Bit(argv[4]);
  const auto write = [resultFile](const QString& tail) {
    QFile out(resultFile);
    if (out.open(QIODevice::WriteOnly)) out.write((gResult.join(u'\n') + u'\n' + tail).toUtf8());
  };
  QTimer::singleShot(60000, [write] {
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
  auto* form = new TFormRidAV(files, start);
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    write(QStringLiteral("unframed\n"));
    return 3;
  }
  form->FormActivate();
  probe::Settle(500);
  Note("rows", QString::number(form->Grid()->RowCount() - form->Grid()->FixedRows()));

  // The documents menu through its arrow, then the contests item. A menu and a
  // dialog run their own loops: timers look at them meanwhile.
  QToolButton* save = form->DocsButton();
  QMenu* menu = save->menu();
  form->activateWindow();
  probe::Settle(200);
  const QString target = work.filePath(QStringLiteral("eterra"));
  bool menuSeen = false, typed = false;
  auto* m = new QTimer;
  auto mticks = std::make_shared<int>(0);
  QObject::connect(m, &QTimer::timeout, [&, m, mticks] {
    if (menu->isVisible()) {
      m->stop();
      menuSeen = true;
      probe::Settle(300);
      menu->grab().save(QDir(outDir).filePath("ridav-savemenu-" + suffix + ".png"));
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
      probe::Settle(400);
      Note("dialog", dlg->windowTitle().replace(u' ', u'_'));
      dlg->grab().save(QDir(outDir).filePath("ridav-contestdlg-" + suffix + ".png"));
      // The name field has the focus: select what is there and type over it.
      probe::Xdo({"key", "--window", QString::number(dlg->winId()), "ctrl+a"});
      probe::Xdo({"type", "--delay", "20", target});
      probe::Settle(200);
      probe::Xdo({"key", "Return"});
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
  for (int i = 0; i < 400 && !(typed && !QApplication::activeModalWidget()); ++i) probe::Settle(50);
  m->stop();
  t->stop();
  Note("menu", menuSeen ? "1" : "0");
  Note("typed", typed ? "1" : "0");
  Note("written", QFile::exists(target + QStringLiteral(".csv")) ? "1" : "0");

  // The works register button beside the work number.
  form->SetOptPanelOpen(true, false);
  probe::Settle(500);
  auto* reg = form->findChild<QToolButton*>(QStringLiteral("ToolButtonMenuRegLucr"));
  auto* panel = form->findChild<QScrollArea*>(QStringLiteral("SplitViewOptLucr"));
  Note("regbutton", reg && reg->isVisible() ? "1" : "0");
  if (panel) {
    panel->grab().save(QDir(outDir).filePath("ridav-optpanel-" + suffix + ".png"));
    if (auto* inner = panel->widget()) {
      const QStringList cut = CutControls(inner);
      Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    }
  }
  if (reg && panel) {
    panel->ensureWidgetVisible(reg);
    probe::Settle(200);
    QMenu* rm = reg->menu();
    bool regSeen = false, regClosed = false;
    auto* rt = new QTimer;
    auto rticks = std::make_shared<int>(0);
    QObject::connect(rt, &QTimer::timeout, [&, rt, rticks] {
      if (rm->isVisible()) {
        rt->stop();
        regSeen = true;
        probe::Settle(300);
        rm->grab().save(QDir(outDir).filePath("ridav-regmenu-" + suffix + ".png"));
        Note("regmenu", QString::number(rm->actions().size() > 9 ? 1 : 0));
        probe::Xdo({"key", "Escape"});
        for (int i = 0; i < 120 && rm->isVisible(); ++i) probe::Settle(50);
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
    for (int i = 0; i < 200 && !(regSeen && !rm->isVisible()); ++i) probe::Settle(50);
    rt->stop();
    Note("regescape", regClosed ? "1" : "0");
  }
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::Settle(300);
  Note("closed", closed ? "1" : "0");
  write(QString());
  return 0;
}
