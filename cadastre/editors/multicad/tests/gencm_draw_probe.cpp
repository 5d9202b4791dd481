// The multiple-cadastre table under a real X server, used as a new user
// would with the simulated CAD beside it: a work opened (a handle without
// coordinates dimmed, accepted warnings shown by their icon), a work number
// typed into the search box, Down into the table and an arrow key, the zoom
// button pressed and a column-1 cell clicked, the drop-down of "Salvează în
// desen" opened and shut with Escape, Ctrl+G and Ctrl+W opening the row's
// drawing and documentation, Ctrl+S typed. Pictures at the
// window's default size.
//   gencm_draw_probe WORK.CMxml OUTDIR SUFFIX RESULT.txt CAD-WINDOW
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CadWindow.h"
#include "FileDocCad.h"
#include "FrmGenCM.h"
#include "GenValueOptVUD.h"
#include "Imobile.h"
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

// A point of the widget in the X server's pixels.
QPoint ScreenPixel(QWidget* w, const QPoint& local) {
  return (QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF()).toPoint();
}

void Click(QWidget* w, const QPoint& local) {
  const QPoint at = ScreenPixel(w, local);
  probe::Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
  probe::Xdo({"click", "1"});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovit::ui::InstallMsgBoxSink();
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencm_draw_probe WORK.CMxml OUTDIR SUFFIX RESULT.txt CAD-WINDOW\n");
    return 2;
  }
  const QString resultFile = QString::fromLocal8Bit(argv[4]);
  QTimer::singleShot(60000, [resultFile] {
    std::fprintf(stderr, "the probe ran out of time\n");
    QFile out(resultFile);
    if (out.open(QIODevice::WriteOnly)) out.write((gResult.join(u'\n') + QStringLiteral("\ntimeout\n")).toUtf8());
    std::_Exit(5);
  });
  const QString work = QString::fromLocal8Bit(argv[1]), outDir = QString::fromLocal8Bit(argv[2]),
                suffix = QString::fromLocal8Bit(argv[3]);
  SetCadWndFromParam(QString::fromLocal8Bit(argv[5]));
  QTemporaryDir prog;
  TCMEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  auto* form = new TFormGenCM(files, QStringLiteral("/CM"), work);
  bool closed = false;
  QObject::connect(form, &TFormGenCM::Closed, [&] { closed = true; });
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  form->FirstActivation();
  probe::Settle(500);
  Note("opened", form->Editor().CurFileCM() == work ? "1" : "0");
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  auto* box = form->findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr"));
  auto* zoom = form->findChild<QToolButton*>(QStringLiteral("ToolButtonUseZoomSel"));
  auto* draw = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"));
  if (!grid || !box || !zoom || !draw) {
    std::fprintf(stderr, "a control is missing\n");
    return 3;
  }
  // The zoom starts down (the settings' default): up while the search box is
  // tried, so that no row it passes is zoomed to.
  zoom->setChecked(false);
  form->grab().save(QDir(outDir).filePath("gencm-draw-" + suffix + ".png"));
  // The right end of the table: the accepted-warnings column.
  grid->SetCol(kCadMultiColCount - 1);
  probe::Settle(300);
  form->grab().save(QDir(outDir).filePath("gencm-draw-right-" + suffix + ".png"));
  grid->SetCol(1);
  grid->SetRow(1);

  // The search box: a work number typed, Down into the table, an arrow key.
  form->activateWindow();
  probe::Settle(200);
  Click(box, box->rect().center());
  probe::Settle(200);
  probe::Xdo({"key", "ctrl+a"});
  probe::Xdo({"type", "--delay", "40", "43"});
  probe::Settle(300);
  Note("search", QStringLiteral("%1,%2").arg(grid->Col()).arg(grid->Row()));
  probe::Xdo({"key", "Down"});
  probe::Settle(300);
  Note("down", QStringLiteral("%1 %2").arg(grid->Col()).arg(grid->hasFocus() ? 1 : 0));
  probe::Xdo({"key", "Up"});
  probe::Settle(300);
  Note("arrow", QStringLiteral("%1 %2").arg(grid->Row()).arg(box->text()));

  // The zoom button pressed, a column-1 cell clicked: the CAD is asked.
  Click(zoom, zoom->rect().center());
  probe::Settle(300);
  const QPoint cell = ScreenPixel(grid->viewport(), grid->CellRect(1, 4).center());
  probe::Xdo({"mousemove", "--sync", QString::number(cell.x()), QString::number(cell.y())});
  probe::Xdo({"click", "1"});
  probe::Settle(500);
  Note("zoom", QStringLiteral("%1 %2").arg(zoom->isChecked() ? 1 : 0).arg(form->LastSelEntIdCM()));

  // The drop-down of the drawing button: its arrow clicked, shut with
  // Escape. The menu runs its own loop, so a timer inside it looks at it
  // (bounded: a menu that never shows is given up after 10 s).
  QMenu* menu = draw->menu();
  bool seen = false;
  if (menu) {
    auto* t = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [t, ticks, menu, &seen, outDir, suffix] {
      if (menu->isVisible()) {  // a pop-up: never framed
        t->stop();
        t->deleteLater();
        probe::Settle(300);
        menu->grab().save(QDir(outDir).filePath("gencm-draw-menu-" + suffix + ".png"));
        seen = true;
        probe::Xdo({"key", "Escape"});
      } else if (++*ticks > 200) {
        t->stop();
        t->deleteLater();
        menu->close();
      }
    });
    t->start(50);
    Click(draw, QPoint(draw->width() - 4, draw->height() / 2));
    for (int i = 0; i < 200 && !seen; ++i) probe::Settle(50);
    for (int i = 0; i < 180 && menu->isVisible(); ++i) probe::Settle(50);
  }
  Note("menu", seen ? "1" : "0");
  Note("menushut", menu && !menu->isVisible() ? "1" : "0");

  // The row menu from its button at the right end of the current row: the
  // first item, the row's folder, chosen with Down and Return.
  QString rowDir;
  form->ShellOpen = [&rowDir](const QUrl& u) {
    rowDir = u.toLocalFile();
    return true;
  };
  QTemporaryDir works;
  GenValueOptVUD.OptCadMulti.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  if (auto* cale = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))) cale->setText(works.path());
  {
    // The row's properties as the drawing gives them: one property.
    TImobile im;
    im.Add(new TImobil);
    im.FOperType = 0;
    grid->SetCells(wcImobil, 1, im.SaveToCsvString(u','));
  }
  grid->SetRow(1);
  grid->SetCol(kCadMultiColCount - 1);
  probe::Settle(300);
  QToolButton* rowButton = form->RowMenuButton();
  QMenu* rowMenu = form->RowMenu();
  bool rowSeen = false;
  if (rowButton && rowMenu && rowButton->isVisible()) {
    auto* t = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [t, ticks, rowMenu, &rowSeen, outDir, suffix] {
      if (rowMenu->isVisible()) {
        t->stop();
        t->deleteLater();
        probe::Settle(300);
        rowMenu->grab().save(QDir(outDir).filePath("gencm-draw-rowmenu-" + suffix + ".png"));
        rowSeen = true;
        probe::Xdo({"key", "Down"});
        probe::Xdo({"key", "Return"});
      } else if (++*ticks > 200) {
        t->stop();
        t->deleteLater();
        rowMenu->close();
      }
    });
    t->start(50);
    Click(rowButton, rowButton->rect().center());
    for (int i = 0; i < 200 && !rowSeen; ++i) probe::Settle(50);
    for (int i = 0; i < 180 && (rowMenu->isVisible() || rowDir.isEmpty()); ++i) probe::Settle(50);
  }
  Note("rowmenu", rowSeen ? "1" : "0");
  Note("rowdir", QDir(rowDir).dirName());

  // Ctrl+G and Ctrl+W typed in the table: the row's PAD drawing and its
  // final documentation open from the row's folder.
  QStringList openedFiles;
  form->ShellOpen = [&openedFiles](const QUrl& u) {
    openedFiles << QFileInfo(u.toLocalFile()).fileName();
    return true;
  };
  {
    QFile ini(files.optFile);
    if (ini.open(QIODevice::WriteOnly | QIODevice::Append)) ini.write("[VUD options]\r\nFisDocFin=Documentatie NR_LUCR\r\n");
    for (const char* name : {"PAD 41.dwg", "Documentatie 41.pdf"}) {
      QFile f(QDir(rowDir).filePath(QLatin1String(name)));
      if (f.open(QIODevice::WriteOnly)) f.write("x");
    }
  }
  grid->SetRow(1);
  grid->SetCol(wcIdTeren);
  form->activateWindow();
  grid->setFocus();
  probe::Settle(300);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "ctrl+g"});
  for (int i = 0; i < 120 && openedFiles.size() < 1; ++i) probe::Settle(50);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "ctrl+w"});
  for (int i = 0; i < 120 && openedFiles.size() < 2; ++i) probe::Settle(50);
  Note("ctrlkeys", openedFiles.join(u','));
  grid->SetCol(1);

  // Ctrl+S as the user types it.
  form->activateWindow();
  probe::Settle(200);
  form->Editor().Rows().SetCell(kCadMultiColCount - 2, 1, QStringLiteral("observaţie"));
  form->Editor().SetModified(true);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "ctrl+s"});
  probe::Settle(800);
  {
    TFileDocCad back(false);
    int32_t ver = 0;
    const bool ok = back.LoadFromXmlFile(work, ver).Ok();
    Note("saved", ok ? back.Rows().Cell(kCadMultiColCount - 2, 1) : QStringLiteral("-"));
  }

  form->Editor().ResetModified();
  form->activateWindow();
  probe::Settle(200);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "alt+F4"});
  for (int i = 0; i < 100 && !closed; ++i) probe::Settle(50);
  Note("closed", closed ? "1" : "0");
  QFile out(resultFile);
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write((gResult.join(u'\n') + u'\n').toUtf8());
  return 0;
}
