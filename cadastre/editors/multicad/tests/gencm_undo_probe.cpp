// The multiple-cadastre editor under a real X server: a work number typed
// into with xdotool and ended with Return, then Ctrl+Z, Ctrl+Shift+Z (the
// window's redo), the tool bar's "Anulare" and Ctrl+Shift+Z again, Ctrl+S;
// what the cell and the modified mark were after each.
//   gencm_undo_probe WORK.CMxml RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

#include "CMProbeStart.h"
#include "CellEditor.h"
#include "FrmGenCM.h"
#include "WorkCols.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: gencm_undo_probe WORK.CMxml RESULT.txt\n");
    return 2;
  }
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[2]), 60000);
  const QString work = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir prog;
  TFormGenCM* form = cmprobe::OpenCMWindow(cmprobe::FilesIn(prog), work);
  if (!form) return 3;
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  TWorkRowStore& rows = form->Editor().Rows();
  const QString before = rows.Cell(wcIdTeren, 2);
  const auto note = [&](const char* key) {
    cmprobe::Note(QLatin1String(key), QStringLiteral("%1 modified=%2 caption=%3")
                                          .arg(rows.Cell(wcIdTeren, 2))
                                          .arg(form->Editor().Modified() ? 1 : 0)
                                          .arg(form->windowTitle().endsWith(QLatin1Char('*')) ? 1 : 0));
  };
  cmprobe::Activate(form);
  cmprobe::ClickCell(grid, wcIdTeren, 2);
  cmprobe::WaitFor([&] { return grid->Row() == 2 && grid->Col() == wcIdTeren; }, 10000);
  cmprobe::TypeFocused(form, QStringLiteral("505"));
  cmprobe::KeyFocused(form, QStringLiteral("Return"));
  cmprobe::WaitFor([&] { return rows.Cell(wcIdTeren, 2) == QStringLiteral("505"); }, 10000);
  note("typed");
  // Each key waits for the cell to change (a step undone or redone).
  const auto key = [&](const char* k, const QString& expect) {
    cmprobe::Activate(form);
    cmprobe::KeyFocused(form, QLatin1String(k));
    cmprobe::WaitFor([&] { return rows.Cell(wcIdTeren, 2) == expect; }, 10000);
  };
  key("ctrl+z", before);
  note("undone");
  key("ctrl+shift+z", QStringLiteral("505"));
  note("redone");
  auto* undo = form->findChild<QToolButton*>(QStringLiteral("ToolButtonUndo"));
  if (undo) cmprobe::ClickMiddle(undo);
  cmprobe::WaitFor([&] { return rows.Cell(wcIdTeren, 2) == before; }, 10000);
  note("button");
  key("ctrl+shift+z", QStringLiteral("505"));
  note("again");
  cmprobe::Note(QStringLiteral("saved"), cmprobe::SaveWithCtrlS(form, work) ? QStringLiteral("1") : QStringLiteral("0"));
  note("after");
  form->Editor().SetClean();
  form->close();
  return cmprobe::WriteResult() ? 0 : 4;
}
