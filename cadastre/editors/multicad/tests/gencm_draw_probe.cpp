// The multiple-cadastre table under a real X server, used as a new user
// would with the simulated CAD beside it: a work opened (a handle without
// coordinates dimmed, accepted warnings shown by their icon), a work number
// typed into the search box, Down into the table and an arrow key, the zoom
// button pressed and a column-1 cell clicked, the drop-down of "Salvează în
// desen" opened and shut with Escape, Ctrl+G and Ctrl+W opening the row's
// drawing and documentation, Ctrl+S typed. Pictures at the
// window's default size.
//   gencm_draw_probe WORK.CMxml OUTDIR SUFFIX RESULT.txt CAD-WINDOW [CAD-LOG]
// CAD-LOG: the simulated CAD's log, where the zoom asked is awaited.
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

#include "CMProbeStart.h"
#include "CadWindow.h"
#include "FileDocCad.h"
#include "FrmGenCMParts.h"
#include "GenValueOptVUD.h"
#include "Imobile.h"
#include "TypingWaits.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using cmprobe::Note;

// The menu, once it shows and takes the keys, pictured and handed to act
// (it runs its own loop: a timer of that loop looks at it); a menu that never
// shows is given up after 10 s. Then the click opens it.
bool DriveMenu(QMenu* menu, const QString& shot, const std::function<void()>& click,
               const std::function<void(QMenu*)>& act) {
  bool seen = false;
  auto* t = new QTimer;
  auto* since = new QElapsedTimer;
  since->start();
  QObject::connect(t, &QTimer::timeout, [t, since, menu, &seen, shot, act] {
    if (menu->isVisible()) {  // a pop-up: never framed
      t->stop();
      t->deleteLater();
      delete since;
      cmprobe::PopupTakesKeys(menu);
      menu->grab().save(shot);
      seen = true;
      act(menu);
    } else if (since->elapsed() > 10000) {
      t->stop();
      t->deleteLater();
      delete since;
      menu->close();
    }
  });
  t->start(50);
  click();
  cmprobe::WaitFor([&] { return seen; }, 12000);
  return seen;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The probe's state: the window, its controls and where the run writes.
struct TDrawRun {
  QString work, outDir, suffix, cadLog;
  TFormGenCM* form = nullptr;
  TXStringGrid* grid = nullptr;
  QLineEdit* box = nullptr;
  QToolButton* zoom = nullptr;
  QToolButton* draw = nullptr;
  // The folders and files the window's shell opens name (read after the step).
  QTemporaryDir works;
  QString rowDir;
  QStringList openedFiles;

  QString Picture(const QString& name) const { return QDir(outDir).filePath(name + "-" + suffix + ".png"); }
  // A column's cell of the first row inside the table's view.
  bool InSight(int col) const {
    const QRect r = grid->CellRect(col, 1);
    return !r.isEmpty() && grid->viewport()->rect().intersects(r);
  }
};

// The window at its default, then with the right end of the table (the
// accepted-warnings column) scrolled into sight.
void PicturesStep(TDrawRun& r) {
  // The zoom starts down (the settings' default): up while the search box is
  // tried, so that no row it passes is zoomed to.
  r.zoom->setChecked(false);
  r.form->grab().save(r.Picture("gencm-draw"));
  r.grid->SetCol(kCadMultiColCount - 1);
  cmprobe::WaitFor([&] { return r.InSight(kCadMultiColCount - 1); }, 5000);
  r.form->grab().save(r.Picture("gencm-draw-right"));
  r.grid->SetCol(1);
  r.grid->SetRow(1);
}

// The search box: a work number typed, Down into the table, an arrow key.
void SearchStep(TDrawRun& r) {
  TXStringGrid* grid = r.grid;
  QLineEdit* box = r.box;
  cmprobe::Activate(r.form);
  cmprobe::ClickMiddle(box);
  probe::WaitKeys(box, "a click");
  cmprobe::KeyFocused(r.form, QStringLiteral("ctrl+a"));
  cmprobe::WaitFor([box] { return box->text().isEmpty() || box->selectedText() == box->text(); }, 5000);
  cmprobe::TypeFocused(r.form, QStringLiteral("43"));
  // The text in, and the table gone to its row.
  cmprobe::WaitFor([&] { return box->text() == QStringLiteral("43") && grid->Row() != 1; }, 5000);
  Note("search", QStringLiteral("%1,%2").arg(grid->Col()).arg(grid->Row()));
  cmprobe::KeyFocused(r.form, QStringLiteral("Down"));
  cmprobe::WaitFor([grid] { return grid->hasFocus(); }, 5000);
  Note("down", QStringLiteral("%1 %2").arg(grid->Col()).arg(grid->hasFocus() ? 1 : 0));
  const int rowBefore = grid->Row();
  cmprobe::KeyFocused(r.form, QStringLiteral("Up"));
  // The row moved, the box following it.
  cmprobe::WaitFor([&] { return grid->Row() != rowBefore && box->text() != QStringLiteral("43"); }, 5000);
  Note("arrow", QStringLiteral("%1 %2").arg(grid->Row()).arg(box->text()));
}

// The zoom button pressed, a column-1 cell clicked: the CAD is asked.
void ZoomStep(TDrawRun& r) {
  QToolButton* zoom = r.zoom;
  TFormGenCM* form = r.form;
  cmprobe::ClickMiddle(zoom);
  cmprobe::WaitFor([zoom] { return zoom->isChecked(); }, 5000);
  const QString asked = form->CadX->LastSelEntId();
  cmprobe::ClickCell(r.grid, 1, 4);
  cmprobe::WaitFor([&] { return form->CadX->LastSelEntId() != asked; }, 5000);
  // The CAD has the request (its log names the handle).
  if (!r.cadLog.isEmpty()) {
    const QByteArray handle = r.grid->Cells(wcHandle, 4).toLatin1().rightJustified(8, '0');
    cmprobe::WaitFor([&] { return ReadAll(r.cadLog).contains(handle); }, 10000);
  }
  Note("zoom", QStringLiteral("%1 %2").arg(zoom->isChecked() ? 1 : 0).arg(form->CadX->LastSelEntId()));
}

// The drop-down of the drawing button: its arrow clicked, shut with Escape.
void DrawMenuStep(TDrawRun& r) {
  QToolButton* draw = r.draw;
  QMenu* menu = draw->menu();
  bool seen = false;
  if (menu) {
    seen = DriveMenu(
        menu, r.Picture("gencm-draw-menu"),
        [&] { cmprobe::Click(draw, QPoint(draw->width() - 4, draw->height() / 2)); },
        [](QMenu*) { probe::XKey(QStringLiteral("Escape")); });
    cmprobe::WaitFor([menu] { return !menu->isVisible(); }, 9000);
  }
  Note("menu", seen ? "1" : "0");
  Note("menushut", menu && !menu->isVisible() ? "1" : "0");
}

// The row menu from its button at the right end of the current row: the
// first item, the row's folder, chosen with Down and Return.
void RowMenuStep(TDrawRun& r) {
  TFormGenCM* form = r.form;
  TXStringGrid* grid = r.grid;
  form->ShellOpen = [&r](const QUrl& u) {
    r.rowDir = u.toLocalFile();
    return true;
  };
  GenValueOptVUD.OptCadMulti.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  if (auto* cale = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))) cale->setText(r.works.path());
  {
    // The row's properties as the drawing gives them: one property.
    TImobile im;
    im.Add(new TImobil);
    im.FOperType = 0;
    grid->SetCells(wcImobil, 1, im.SaveToCsvString(u','));
  }
  grid->SetRow(1);
  grid->SetCol(kCadMultiColCount - 1);
  QToolButton* rowButton = form->RowCmds->RowMenuButton();
  QMenu* rowMenu = form->RowCmds->RowMenu();
  // The button comes with the row's end in sight.
  cmprobe::WaitFor([&] { return rowButton && rowButton->isVisible() && r.InSight(kCadMultiColCount - 1); }, 5000);
  bool rowSeen = false;
  if (rowButton && rowMenu && rowButton->isVisible()) {
    rowSeen = DriveMenu(
        rowMenu, r.Picture("gencm-draw-rowmenu"),
        [&] { cmprobe::ClickMiddle(rowButton); },
        [](QMenu* m) {
          QAction* was = m->activeAction();
          probe::XKey(QStringLiteral("Down"));
          cmprobe::WaitFor([m, was] { return m->activeAction() && m->activeAction() != was; }, 5000);
          probe::XKey(QStringLiteral("Return"));
        });
    cmprobe::WaitFor([&] { return !rowMenu->isVisible() && !r.rowDir.isEmpty(); }, 9000);
  }
  Note("rowmenu", rowSeen ? "1" : "0");
  Note("rowdir", QDir(r.rowDir).dirName());
}

// Ctrl+G and Ctrl+W typed in the table: the row's PAD drawing and its
// final documentation open from the row's folder.
void CtrlKeysStep(TDrawRun& r, const TCMEditorFiles& files) {
  TFormGenCM* form = r.form;
  TXStringGrid* grid = r.grid;
  form->ShellOpen = [&r](const QUrl& u) {
    r.openedFiles << QFileInfo(u.toLocalFile()).fileName();
    return true;
  };
  {
    QFile ini(files.optFile);
    if (ini.open(QIODevice::WriteOnly | QIODevice::Append)) ini.write("[VUD options]\r\nFisDocFin=Documentatie NR_LUCR\r\n");
    for (const char* name : {"PAD 41.dwg", "Documentatie 41.pdf"}) {
      QFile f(QDir(r.rowDir).filePath(QLatin1String(name)));
      if (f.open(QIODevice::WriteOnly)) f.write("x");
    }
  }
  grid->SetRow(1);
  grid->SetCol(wcIdTeren);
  cmprobe::Activate(form);
  grid->setFocus();
  cmprobe::WaitFor([grid] { return grid->hasFocus(); }, 5000);
  cmprobe::KeyFocused(form, QStringLiteral("ctrl+g"));
  cmprobe::WaitFor([&] { return r.openedFiles.size() >= 1; }, 6000);
  cmprobe::KeyFocused(form, QStringLiteral("ctrl+w"));
  cmprobe::WaitFor([&] { return r.openedFiles.size() >= 2; }, 6000);
  Note("ctrlkeys", r.openedFiles.join(u','));
  grid->SetCol(1);
}

// Ctrl+S as the user types it, the file read back.
void SaveStep(TDrawRun& r) {
  cmprobe::Activate(r.form);
  r.form->Editor().Rows().SetCell(kCadMultiColCount - 2, 1, QStringLiteral("observaţie"));
  r.form->Editor().MarkModified();
  cmprobe::SaveWithCtrlS(r.form, r.work);
  TFileDocCad back(false);
  int32_t ver = 0;
  const bool ok = back.LoadFromXmlFile(r.work, ver).Ok();
  Note("saved", ok ? back.Rows().Cell(kCadMultiColCount - 2, 1) : QStringLiteral("-"));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencm_draw_probe WORK.CMxml OUTDIR SUFFIX RESULT.txt CAD-WINDOW [CAD-LOG]\n");
    return 2;
  }
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[4]), 60000);
  TDrawRun r;
  r.work = QString::fromLocal8Bit(argv[1]);
  r.outDir = QString::fromLocal8Bit(argv[2]);
  r.suffix = QString::fromLocal8Bit(argv[3]);
  r.cadLog = argc > 6 ? QString::fromLocal8Bit(argv[6]) : QString();
  SetCadWndFromParam(QString::fromLocal8Bit(argv[5]));
  QTemporaryDir prog;
  const TCMEditorFiles files = cmprobe::FilesIn(prog);
  TFormGenCM* form = cmprobe::OpenCMWindow(files, r.work);
  if (!form) return 3;
  r.form = form;
  bool closed = false;
  QObject::connect(form, &TFormGenCM::Closed, [&] { closed = true; });
  Note("opened", form->Editor().CurFileCM() == r.work ? "1" : "0");
  r.grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  r.box = form->findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr"));
  r.zoom = form->findChild<QToolButton*>(QStringLiteral("ToolButtonUseZoomSel"));
  r.draw = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"));
  if (!r.grid || !r.box || !r.zoom || !r.draw) {
    std::fprintf(stderr, "a control is missing\n");
    return 3;
  }
  // The window's pictures.
  PicturesStep(r);
  // The search box.
  SearchStep(r);
  // The zoom to a clicked row.
  ZoomStep(r);
  // The drawing button's drop-down.
  DrawMenuStep(r);
  // The row menu's first item.
  RowMenuStep(r);
  // The row's files opened with Ctrl+G and Ctrl+W.
  CtrlKeysStep(r, files);
  // Ctrl+S.
  SaveStep(r);
  form->Editor().SetClean();
  Note("closed", cmprobe::CloseWithAltF4(form, closed) ? "1" : "0");
  return cmprobe::WriteResult() ? 0 : 4;
}
