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
#include <QToolButton>

#include <cstdio>

#include "CMProbeStart.h"
#include "CadWindow.h"
#include "FileDocCad.h"
#include "FormCheckTabCM.h"
#include "FormInfoSupl.h"
#include "FrmMsgCont.h"
#include "FrmGenCMParts.h"
#include "GenCMDrawOut.h"
#include "MsgSink.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using cmprobe::Note;

QString RectText(const QRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The shown top-level window of a kind (ms at most).
template <class T>
T* WaitTop(int ms) {
  T* found = nullptr;
  cmprobe::WaitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return (found = t) != nullptr;
        return false;
      },
      ms);
  return found;
}

// The window's frame once it satisfies wanted and the window manager's moves
// are over (the frame has held for 300 ms); 15 s at most.
QRect WaitFrameHeld(QWidget* w, const std::function<bool(const QRect&)>& wanted) {
  QRect last = w->frameGeometry();
  QElapsedTimer still;
  still.start();
  cmprobe::WaitFor(
      [&] {
        const QRect now = w->frameGeometry();
        if (now != last) last = now, still.restart();
        return wanted(now) && still.elapsed() >= 300;
      },
      15000);
  return w->frameGeometry();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: gencm_probe WORK.CMxml OUTDIR SUFFIX RESULT.txt [CAD-WINDOW]\n");
    return 2;
  }
  // Whatever blocks, the probe ends within its bound and says what it saw.
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[4]), 70000);
  const QString work = QString::fromLocal8Bit(argv[1]), outDir = QString::fromLocal8Bit(argv[2]),
                suffix = QString::fromLocal8Bit(argv[3]);
  QTemporaryDir prog;
  TFormGenCM* form = cmprobe::OpenCMWindow(cmprobe::FilesIn(prog), work);
  if (!form) return 3;
  bool closed = false;
  QObject::connect(form, &TFormGenCM::Closed, [&] { closed = true; });
  Note("opened", form->Editor().CurFileCM() == work ? "1" : "0");
  form->grab().save(QDir(outDir).filePath("gencm-main-" + suffix + ".png"));
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));

  // Renumbering: the three work numbers selected, the start typed into the box.
  grid->SetSelection({2, 1, 2, 3});
  form->UpdateCommandStates();
  auto* renum = form->findChild<QToolButton*>(QStringLiteral("ToolButtonRenumSelRub"));
  bool typed = false;
  cmprobe::AnswerModal([&](QWidget* box) {
    box->grab().save(QDir(outDir).filePath("gencm-renum-" + suffix + ".png"));
    auto* edit = box->findChild<QLineEdit*>();
    if (edit) cmprobe::WaitFor([edit] { return edit->hasFocus(); }, 5000);
    cmprobe::KeyFocused(box, QStringLiteral("ctrl+a"));
    if (edit) cmprobe::WaitFor([edit] { return edit->text().isEmpty() || edit->selectedText() == edit->text(); }, 5000);
    cmprobe::TypeFocused(box, QStringLiteral("A1"));
    if (edit) cmprobe::WaitFor([edit] { return edit->text() == QStringLiteral("A1"); }, 5000);
    cmprobe::KeyFocused(box, QStringLiteral("Return"));
    typed = true;
  });
  const QString first = grid->Cells(2, 1);
  cmprobe::Activate(form);
  cmprobe::ClickMiddle(renum);
  // The box answered and shut, the numbers given.
  cmprobe::WaitFor([&] { return typed && !QApplication::activeModalWidget() && grid->Cells(2, 1) != first; }, 20000);
  Note("renum", grid->Cells(2, 1) + u' ' + grid->Cells(2, 2) + u' ' + grid->Cells(2, 3));

  // Ctrl+S as the user types it, the saved file read back.
  cmprobe::Activate(form);
  cmprobe::SaveWithCtrlS(form, work);
  {
    TFileDocCad back(false);
    int32_t ver = 0;
    const bool ok = back.LoadFromXmlFile(work, ver).Ok();
    Note("saved", ok ? back.Rows().Cell(2, 2) : QStringLiteral("-"));
    Note("modified", form->Editor().Modified() ? "1" : "0");
  }

  // The supplementary information of the first row: a double click on its
  // cell. The work names a scanned-deeds folder that is not there: the
  // warning comes first and is answered with Enter.
  bool warned = false;
  cmprobe::AnswerModal([&](QWidget* box) {
    warned = dynamic_cast<ui::TFormMsgCont*>(box) != nullptr;
    cmprobe::KeyFocused(box, QStringLiteral("Return"));
  });
  cmprobe::ClickCell(grid, kColInfoSuplCM, 1, 2);
  TFormInfoSupl* info = WaitTop<TFormInfoSupl>(20000);
  Note("warned", warned ? "1" : "0");
  Note("infosupl", info ? "1" : "0");
  if (info && probe::WaitFramed(info)) {
    probe::WaitReady(info);
    info->grab().save(QDir(outDir).filePath("gencm-infosupl-" + suffix + ".png"));
    Note("rowwindow", form->IsRowWindowOpenCM() ? "1" : "0");
    QPointer<TFormInfoSupl> guard(info);
    cmprobe::KeyFocused(info, QStringLiteral("Escape"));
    cmprobe::WaitFor([&] { return !guard || !guard->isVisible(); }, 9000);
    Note("infoclosed", !guard || !guard->isVisible() ? "1" : "0");
  }

  // The check run from its button; the window docks at the bottom.
  auto* check = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  cmprobe::Activate(form);
  cmprobe::ClickMiddle(check);
  cmprobe::WaitFor(
      [form] { return FormCheckTabCM() && !FormCheckTabCM()->IsCheckStarted() && form->Docks->CheckWindowTag() >= 0; }, 15000);
  Note("docked", QString::number(form->Docks->CheckWindowTag()));
  form->grab().save(QDir(outDir).filePath("gencm-check-" + suffix + ".png"));

  // The CAD window and the editor above and below, then back.
  if (argc > 5) {
    SetCadWndFromParam(QString::fromLocal8Bit(argv[5]));
    const QRect before = form->frameGeometry();
    auto* upDown = form->findChild<QToolButton*>(QStringLiteral("ToolButtonAranjWinUpDown"));
    cmprobe::Activate(form);
    cmprobe::ClickMiddle(upDown);
    // The window manager has put the window in its new place.
    WaitFrameHeld(form, [&](const QRect& r) { return upDown->isChecked() && r != before; });
    Note("arranged", (upDown->isChecked() ? QStringLiteral("1 ") : QStringLiteral("0 ")) + RectText(form->frameGeometry()));
    cmprobe::Activate(form);
    cmprobe::ClickMiddle(upDown);
    WaitFrameHeld(form, [&](const QRect& r) { return !upDown->isChecked() && r == before; });
    Note("back", form->frameGeometry() == before ? "1" : "0 " + RectText(before) + " " + RectText(form->frameGeometry()));
  }

  // The sort button of the work numbers clicked: the question answered with
  // Enter, the table sorted by that column (its mark set).
  {
    bool answered = false;
    cmprobe::AnswerModal([&](QWidget* box) {
      box->grab().save(QDir(outDir).filePath("gencm-sortq-" + suffix + ".png"));
      cmprobe::KeyFocused(box, QStringLiteral("Return"));
      answered = true;
    });
    cmprobe::Activate(form);
    // On the column's sort button: a click elsewhere in the header sorts nothing.
    cmprobe::Click(grid->viewport(), GetSortBtnRect(2, grid->CellRect(2, 0), 16, grid->logicalDpiX() / 96.0).center());
    // The sort runs once the question has closed.
    cmprobe::WaitFor([&] { return answered && !QApplication::activeModalWidget() && form->SortMarkCM(2); }, 20000);
    Note("sorted", (form->SortMarkCM(2) ? QStringLiteral("1 ") : QStringLiteral("0 ")) + grid->Cells(2, 1) + u' ' +
                       grid->Cells(2, 4));
  }

  // Closed as a user closes it.
  form->Editor().SetClean();
  Note("closed", cmprobe::CloseWithAltF4(form, closed) ? "1" : "0");
  return cmprobe::WriteResult() ? 0 : 4;
}
