// The multiple-cadastre editor under a real X server, used as a new user
// would: a work opened, three work numbers renumbered through the button and
// its input box (typed with xdotool), Ctrl+S typed, the supplementary
// information of the first row opened with a double click and shut with
// Escape, the check run started with its button and its window docked at
// the bottom, and, with a CAD window given, the CAD and the editor arranged
// above and below and put back. Pictures at the window's default size.
//   gencm_probe WORK.CMxml OUTDIR SUFFIX RESULT.txt [CAD-WINDOW]
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "CadWindow.h"
#include "FileDocCad.h"
#include "FormCheckTabCM.h"
#include "FormInfoSupl.h"
#include "FrmGenCM.h"
#include "GenCMDrawOut.h"
#include "MsgBoxSink.h"
#include "MsgSink.h"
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
QString RectText(const QRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The top-level window of a kind once it is shown and framed (bounded).
template <class T>
T* WaitTop(int ms) {
  for (int i = 0; i < ms / 50; ++i) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    probe::Settle(50);
  }
  return nullptr;
}

// The modal box the next click opens, answered by act once it is framed
// (the click's own loop runs it); a box still open after 15 s is closed so
// that the probe never hangs.
void AnswerModal(std::function<void(QWidget*)> act) {
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [t, ticks, act] {
    QWidget* box = QApplication::activeModalWidget();
    if (box && probe::Framed(box)) {
      t->stop();
      t->deleteLater();
      probe::Settle(300);
      act(box);
      return;
    }
    if (++*ticks > 300) {
      t->stop();
      t->deleteLater();
      if (box) box->close();
      std::fprintf(stderr, "no modal box to answer\n");
    }
  });
  t->start(50);
}

// A point of the widget in the X server's pixels (the program's units
// times its scale).
QPoint ScreenPixel(QWidget* w, const QPoint& local) {
  const QPointF g = QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF();
  return g.toPoint();
}

void Click(QWidget* w, const QPoint& local, bool twice = false) {
  const QPoint at = ScreenPixel(w, local);
  probe::Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
  probe::Xdo(twice ? QStringList{"click", "--repeat", "2", "--delay", "80", "1"} : QStringList{"click", "1"});
}

void ClickCell(TXStringGrid* grid, int col, int row, bool twice) {
  const QPoint at = ScreenPixel(grid->viewport(), grid->CellRect(col, row).center());
  probe::Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
  probe::Xdo(twice ? QStringList{"click", "--repeat", "2", "--delay", "80", "1"} : QStringList{"click", "1"});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The program's message boxes, as a user sees them.
  plovit::ui::InstallMsgBoxSink();
  if (argc < 5) {
    std::fprintf(stderr, "usage: gencm_probe WORK.CMxml OUTDIR SUFFIX RESULT.txt [CAD-WINDOW]\n");
    return 2;
  }
  // Whatever blocks, the probe ends within its bound and says what it saw.
  const QString resultFile = QString::fromLocal8Bit(argv[4]);
  QTimer::singleShot(70000, [resultFile] {
    std::fprintf(stderr, "the probe ran out of time\n");
    QFile out(resultFile);
    if (out.open(QIODevice::WriteOnly)) out.write((gResult.join(u'\n') + QStringLiteral("\ntimeout\n")).toUtf8());
    std::_Exit(5);
  });
  const QString work = QString::fromLocal8Bit(argv[1]), outDir = QString::fromLocal8Bit(argv[2]),
                suffix = QString::fromLocal8Bit(argv[3]);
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
  form->grab().save(QDir(outDir).filePath("gencm-main-" + suffix + ".png"));
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));

  // Renumbering: the three work numbers selected, the start typed into the box.
  grid->SetSelection({2, 1, 2, 3});
  form->UpdateCommandStates();
  auto* renum = form->findChild<QToolButton*>(QStringLiteral("ToolButtonRenumSelRub"));
  bool typed = false;
  AnswerModal([&](QWidget* box) {
    box->grab().save(QDir(outDir).filePath("gencm-renum-" + suffix + ".png"));
    probe::Xdo({"key", "--window", QString::number(box->winId()), "ctrl+a"});
    probe::Xdo({"type", "--delay", "40", "A1"});
    probe::Xdo({"key", "Return"});
    typed = true;
  });
  form->activateWindow();
  probe::Settle(200);
  Click(renum, renum->rect().center());
  for (int i = 0; i < 100 && !typed; ++i) probe::Settle(50);
  probe::Settle(300);
  Note("renum", grid->Cells(2, 1) + u' ' + grid->Cells(2, 2) + u' ' + grid->Cells(2, 3));

  // Ctrl+S as the user types it, the saved file read back.
  form->activateWindow();
  probe::Settle(200);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "ctrl+s"});
  probe::Settle(800);
  {
    TFileDocCad back(false);
    int32_t ver = 0;
    const bool ok = back.LoadFromXmlFile(work, ver).Ok();
    Note("saved", ok ? back.Rows().Cell(2, 2) : QStringLiteral("-"));
    Note("modified", form->Editor().IsModified() ? "1" : "0");
  }

  // The supplementary information of the first row: a double click on its cell.
  ClickCell(grid, kColInfoSuplCM, 1, true);
  TFormInfoSupl* info = WaitTop<TFormInfoSupl>(5000);
  Note("infosupl", info ? "1" : "0");
  if (info && probe::WaitFramed(info)) {
    info->grab().save(QDir(outDir).filePath("gencm-infosupl-" + suffix + ".png"));
    Note("rowwindow", form->IsRowWindowOpenCM() ? "1" : "0");
    QPointer<TFormInfoSupl> guard(info);
    probe::Xdo({"key", "--window", QString::number(info->winId()), "Escape"});
    for (int i = 0; i < 180 && guard && guard->isVisible(); ++i) probe::Settle(50);
    Note("infoclosed", !guard || !guard->isVisible() ? "1" : "0");
  }

  // The check run from its button; the window docks at the bottom.
  auto* check = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  form->activateWindow();
  probe::Settle(200);
  Click(check, check->rect().center());
  for (int i = 0; i < 100 && (!FormCheckTabCM() || FormCheckTabCM()->IsCheckStarted()); ++i) probe::Settle(50);
  probe::Settle(500);
  Note("docked", QString::number(form->CheckWindowTag()));
  form->grab().save(QDir(outDir).filePath("gencm-check-" + suffix + ".png"));

  // The CAD window and the editor above and below, then back.
  if (argc > 5) {
    SetCadWndFromParam(QString::fromLocal8Bit(argv[5]));
    const QRect before = form->frameGeometry();
    auto* upDown = form->findChild<QToolButton*>(QStringLiteral("ToolButtonAranjWinUpDown"));
    form->activateWindow();
    probe::Settle(200);
    Click(upDown, upDown->rect().center());
    probe::Settle(800);
    Note("arranged", (upDown->isChecked() ? QStringLiteral("1 ") : QStringLiteral("0 ")) + RectText(form->frameGeometry()));
    form->activateWindow();
    probe::Settle(200);
    Click(upDown, upDown->rect().center());
    probe::Settle(800);
    Note("back", form->frameGeometry() == before ? "1" : "0 " + RectText(before) + " " + RectText(form->frameGeometry()));
  }

  // The sort button of the work numbers clicked: the question answered with
  // Enter, the table sorted by that column (its mark set).
  {
    bool answered = false;
    AnswerModal([&](QWidget* box) {
      box->grab().save(QDir(outDir).filePath("gencm-sortq-" + suffix + ".png"));
      probe::Xdo({"key", "--window", QString::number(box->winId()), "Return"});
      answered = true;
    });
    form->activateWindow();
    probe::Settle(200);
    // On the column's sort button: a click elsewhere in the header sorts nothing.
    Click(grid->viewport(),
          GetSortBtnRect(2, grid->CellRect(2, 0), 16, grid->logicalDpiX() / 96.0).center());
    for (int i = 0; i < 300 && !answered; ++i) probe::Settle(50);
    // The sort runs once the question has closed: waited for (bounded), not
    // guessed, so that a loaded machine reads the sorted table.
    for (int i = 0; i < 300 && answered && (QApplication::activeModalWidget() || !form->SortMarkCM(2)); ++i)
      probe::Settle(50);
    Note("sorted", (form->SortMarkCM(2) ? QStringLiteral("1 ") : QStringLiteral("0 ")) + grid->Cells(2, 1) + u' ' +
                       grid->Cells(2, 4));
  }

  // Closed as a user closes it.
  form->Editor().ResetModified();
  form->activateWindow();
  probe::Settle(200);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "alt+F4"});
  for (int i = 0; i < 100 && !closed; ++i) probe::Settle(50);
  Note("closed", closed ? "1" : "0");
  QFile out(QString::fromLocal8Bit(argv[4]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write((gResult.join(u'\n') + u'\n').toUtf8());
  return 0;
}
