// The multiple-cadastre editor under a real X server: a work number typed
// into with xdotool and ended with Return, then Ctrl+Z, Ctrl+Shift+Z (the
// window's redo), the tool bar's "Anulare" and Ctrl+Shift+Z again, Ctrl+S;
// what the cell and the modified mark were after each. Then, from the saved
// work, the cells a surveyor types (a street and a tarla, whose edit rebuilds
// the row's description, an area, a work number), Del, Ctrl+X, Ctrl+V (the
// number of the row below), Del and Ctrl+X while the cell's editor is still
// shown over it, the keypad's Del, Shift+Del and Ctrl+Del, a replace over
// the table and a row added with Down on the last row, each followed by
// Ctrl+Z: the title's mark, the document's answer, the notice that every
// change was undone and the close question agree that the work is
// unchanged, the description is the one before; Ctrl+Shift+Z brings the
// change and the mark back. The same for the options panel's list (an item
// chosen with the keys) and its date (typed), each closed by a click back
// into the table; a visit of the panel's works folder that changes nothing
// leaves the work unmodified.
//   gencm_undo_probe WORK.CMxml RESULT.txt
// RESULT.txt: one "key value" line per step; for the edits from the saved
// work "<step> cell=<text> m=<0|1> title=<0|1>", "<step>-undo … notice=<0|1>
// asked=<questions> desc=<back|other>", "<step>-redo …".
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

#include <functional>

#include "CMProbeStart.h"
#include "CellEditor.h"
#include "DesktopClipboard.h"
#include "FrmGenCM.h"
#include "FrmGenCMFileCmds.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "WorkCols.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

// The close question counted and answered No.
class TAskCounter : public TMsgSink {
 public:
  int asked = 0;
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return ++asked, mrNo; }
  void ShowAtentMsg(const QString&, bool, bool) override {}
  void ShowInfoMsg(const QString&, bool, bool, bool) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: gencm_undo_probe WORK.CMxml RESULT.txt\n");
    return 2;
  }
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[2]), 100000);
  // The desktop's clipboard, as the program's start installs it.
  InstallDesktopClipboard();
  const QString work = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir prog;
  {
    // The street typed is not asked about (no street register here).
    QFile opt(cmprobe::FilesIn(prog).optFile);
    if (!opt.open(QIODevice::WriteOnly) || opt.write("[ShowMsg]\r\nShowMsgNotIdStrada=0\r\n") < 0) return 4;
  }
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

  // From the saved work: each edit, its undo, its redo and its undo again.
  const int row = 2;
  const auto titled = [&] { return form->windowTitle().endsWith(QLatin1Char('*')) ? 1 : 0; };
  // What a step changes: a cell's text, or the table's row count.
  using TRead = std::function<QString()>;
  const auto cellOf = [&](int col) -> TRead {
    return [&rows, &row, col] { return rows.Cell(col, row).isEmpty() ? QStringLiteral("none") : rows.Cell(col, row); };
  };
  const TRead rowCount = [&] { return QStringLiteral("rows%1").arg(rows.RowCount() - rows.FixedRows()); };
  const auto state = [&](const TRead& read) {
    return QStringLiteral("cell=%1 m=%2 title=%3").arg(read()).arg(form->Editor().Modified() ? 1 : 0).arg(titled());
  };
  // The table made current and holding the focus (a click on a cell), so
  // that the key reaches it.
  const auto clickCell = [&](int col, int r) {
    cmprobe::Activate(form);
    if (grid->Row() == r && grid->Col() == col) {
      // A click on the current cell would open its editor: another one first.
      cmprobe::ClickCell(grid, col, r + 1);
      cmprobe::WaitFor([&] { return grid->Row() == r + 1; }, 10000);
    }
    cmprobe::ClickCell(grid, col, r);
    return cmprobe::WaitFor(
        [&] { return grid->Row() == r && grid->Col() == col && grid->hasFocus(); }, 10000);
  };
  const auto tableKey = [&](const char* k) {
    cmprobe::Activate(form);
    grid->setFocus();
    cmprobe::WaitFor([&] { return grid->hasFocus() && cmprobe::HoldsXFocus(form); }, 10000);
    cmprobe::KeyFocused(form, QLatin1String(k));
  };
  const auto step = [&](const char* name, const TRead& read, const std::function<void()>& change) {
    const QString was = read();
    const QString desc = rows.Cell(wcImobil, row);
    change();
    if (!cmprobe::WaitFor([&] { return read() != was; }, 10000))
      std::fprintf(stderr, "%s: the cell did not change\n", name);
    cmprobe::probe::HandleQueued();
    const QString changed = read();
    cmprobe::Note(QLatin1String(name), state(read));
    ui::HideColorHint();
    tableKey("ctrl+z");
    cmprobe::WaitFor([&] { return read() == was; }, 10000);
    cmprobe::probe::HandleQueued();
    const bool notice = ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible() &&
                        ui::ColorHintWindow()->Text() == QStringLiteral("Toate modificările au fost anulate");
    TAskCounter ask;
    TMsgSink* before = &MsgSink();
    SetMsgSink(&ask);
    form->Editor().AskSaveChanges(false);
    SetMsgSink(before);
    cmprobe::Note(QLatin1String(name) + QStringLiteral("-undo"),
                  state(read) + QStringLiteral(" notice=%1 asked=%2 desc=%3")
                                    .arg(notice ? 1 : 0)
                                    .arg(ask.asked)
                                    .arg(rows.Cell(wcImobil, row) == desc ? QStringLiteral("back") : QStringLiteral("other")));
    tableKey("ctrl+shift+z");
    cmprobe::WaitFor([&] { return read() == changed; }, 10000);
    cmprobe::probe::HandleQueued();
    cmprobe::Note(QLatin1String(name) + QStringLiteral("-redo"), state(read));
    tableKey("ctrl+z");
    cmprobe::WaitFor([&] { return read() == was; }, 10000);
    cmprobe::probe::HandleQueued();
  };
  const auto typed = [&](int col, const QString& text) {
    return [&, col, text] {
      if (!clickCell(col, row)) return;
      cmprobe::TypeFocused(form, text);
      cmprobe::WaitFor([&] { return grid->EditorMode(); }, 5000);
      // Return ends the edit and leaves the editor shown over the cell.
      cmprobe::KeyFocused(form, QStringLiteral("Return"));
    };
  };
  step("street", cellOf(wcStrada), typed(wcStrada, QStringLiteral("Morii")));
  step("tarla", cellOf(wcTarla), typed(wcTarla, QStringLiteral("12")));
  step("area", cellOf(wcSupActe), typed(wcSupActe, QStringLiteral("250")));
  step("number", cellOf(wcIdTeren), typed(wcIdTeren, QStringLiteral("606")));
  form->grab().save(QFileInfo(cmprobe::ResultFile()).absolutePath() + QStringLiteral("/gencm-undo.png"));
  const TRead number = cellOf(wcIdTeren);
  const auto keyOn = [&](const char* k) {
    return [&, k] {
      if (clickCell(wcIdTeren, row)) cmprobe::KeyFocused(form, QLatin1String(k));
    };
  };
  step("delete", number, keyOn("Delete"));
  // The other keys the table clears cells with.
  step("kpdelete", number, keyOn("KP_Delete"));
  step("shiftdelete", number, keyOn("shift+Delete"));
  step("ctrldelete", number, keyOn("ctrl+Delete"));
  step("cut", number, keyOn("ctrl+x"));
  step("paste", number, [&] {
    if (!clickCell(wcIdTeren, row + 1)) return;
    cmprobe::KeyFocused(form, QStringLiteral("ctrl+c"));
    if (clickCell(wcIdTeren, row)) cmprobe::KeyFocused(form, QStringLiteral("ctrl+v"));
  });
  // The cell's editor opened with F2 and left with Return: it stays shown
  // over the cell, the table holding the focus; the keys are the table's.
  const auto overEditor = [&](const char* k) {
    return [&, k] {
      if (!clickCell(wcIdTeren, row)) return;
      cmprobe::KeyFocused(form, QStringLiteral("F2"));
      cmprobe::WaitFor([&] { return grid->EditorMode() && !grid->hasFocus(); }, 10000);
      cmprobe::KeyFocused(form, QStringLiteral("Return"));
      cmprobe::WaitFor([&] { return grid->hasFocus(); }, 10000);
      std::fprintf(stderr, "%s: editor shown %d\n", k, grid->EditorMode() ? 1 : 0);
      cmprobe::KeyFocused(form, QLatin1String(k));
    };
  };
  step("editordelete", number, overEditor("Delete"));
  step("editorcut", number, overEditor("ctrl+x"));
  // The replace window's "replace all" over the table.
  step("replace", number, [&] { form->FileCmds->ReplaceAllCMClick(QStringLiteral("505"), QStringLiteral("707"), false, false); });
  // Down on the last row gives the table a new row.
  step("down", rowCount, [&] {
    if (clickCell(wcIdTeren, rows.RowCount() - 1)) cmprobe::KeyFocused(form, QStringLiteral("Down"));
  });

  // The options panel: a list chosen from with the keys, the date typed,
  // each followed by a click back into the table (the panel's visit ends,
  // its step closes) and Ctrl+Z, Ctrl+Shift+Z; the panel's folders visited
  // without a change.
  form->SetOptPanelOpen(true, false);
  auto* list = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTipPrimImob"));
  auto* date = form->findChild<QLineEdit*>(QStringLiteral("DateTimePickerDataLucr"));
  auto* works = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"));
  cmprobe::WaitFor([&] { return list && date && works && list->isVisible() && date->isVisible(); }, 10000);
  const auto leavePanel = [&] {
    clickCell(wcIdTeren, row);
    cmprobe::probe::HandleQueued();
  };
  const auto panelState = [&](const QString& value, const QString& was) {
    return QStringLiteral("changed=%1 m=%2 title=%3")
        .arg(value != was ? 1 : 0)
        .arg(form->Editor().Modified() ? 1 : 0)
        .arg(titled());
  };
  const auto panelStep = [&](const char* name, const std::function<QString()>& value,
                             const std::function<void()>& change) {
    const QString was = value();
    change();
    if (!cmprobe::WaitFor([&] { return value() != was; }, 10000))
      std::fprintf(stderr, "%s: the panel's value did not change\n", name);
    leavePanel();
    const QString changed = value();
    cmprobe::Note(QLatin1String(name), panelState(value(), was));
    ui::HideColorHint();
    tableKey("ctrl+z");
    cmprobe::WaitFor([&] { return value() == was; }, 10000);
    cmprobe::probe::HandleQueued();
    const bool notice = ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible() &&
                        ui::ColorHintWindow()->Text() == QStringLiteral("Toate modificările au fost anulate");
    TAskCounter ask;
    TMsgSink* sinkBefore = &MsgSink();
    SetMsgSink(&ask);
    form->Editor().AskSaveChanges(false);
    SetMsgSink(sinkBefore);
    cmprobe::Note(QLatin1String(name) + QStringLiteral("-undo"),
                  panelState(value(), was) + QStringLiteral(" notice=%1 asked=%2").arg(notice ? 1 : 0).arg(ask.asked));
    tableKey("ctrl+shift+z");
    cmprobe::WaitFor([&] { return value() == changed; }, 10000);
    cmprobe::probe::HandleQueued();
    cmprobe::Note(QLatin1String(name) + QStringLiteral("-redo"), panelState(value(), was));
    tableKey("ctrl+z");
    cmprobe::WaitFor([&] { return value() == was; }, 10000);
    cmprobe::probe::HandleQueued();
  };
  // The control made the focus's (as Tab brings it there), shown in the
  // panel's scrolling area.
  const auto clickInto = [&](QWidget* w) {
    cmprobe::Activate(form);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) {
        area->ensureWidgetVisible(w);
        break;
      }
    w->setFocus(Qt::TabFocusReason);
    return cmprobe::WaitFor([&] { return w->hasFocus() && cmprobe::HoldsXFocus(form); }, 10000);
  };
  panelStep("panel-list", [&] { return list->currentText(); }, [&] {
    // The next item chosen with the keys.
    if (clickInto(list)) cmprobe::KeyFocused(form, QStringLiteral("Down"));
  });
  panelStep("panel-date", [&] { return date->text(); }, [&] {
    if (!clickInto(date)) return;
    cmprobe::KeyFocused(form, QStringLiteral("ctrl+a"));
    cmprobe::TypeFocused(form, QStringLiteral("15032026"));
    cmprobe::WaitFor([&] { return date->text() == QStringLiteral("15.03.2026"); }, 10000);
    cmprobe::KeyFocused(form, QStringLiteral("Return"));
  });
  // The works folder entered and left as it was: no change, no mark.
  if (clickInto(works)) cmprobe::KeyFocused(form, QStringLiteral("Tab"));
  leavePanel();
  cmprobe::Note(QStringLiteral("panel-visit"), QStringLiteral("m=%1 title=%2").arg(form->Editor().Modified() ? 1 : 0).arg(titled()));
  form->grab().save(QFileInfo(cmprobe::ResultFile()).absolutePath() + QStringLiteral("/gencm-undo-panel.png"));
  note("final");
  form->Editor().SetClean();
  form->close();
  return cmprobe::WriteResult() ? 0 : 4;
}
