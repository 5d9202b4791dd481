// The sector table edited as a user edits it, under a real X server, each
// change then taken back with Ctrl+Z: a street, a tarla and a legal area
// typed (each rebuilds the property's description), a cell deleted with Del
// (the keypad's, with Shift and with Ctrl too), cut with Ctrl+X, pasted with
// Ctrl+V, deleted and cut while the cell's editor is still shown over it, a
// text replaced in every cell, a row added with Down on the last row. After
// each: the title's mark, the document's answer, the notice that every
// change was undone and the close question agree that the work is
// unchanged; Ctrl+Shift+Z (or Ctrl+Y, the sector table's other redo) brings
// the change and the mark back.
//   ridav_undo_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: "<step> cell=<text> m=<0|1> title=<0|1>" after each change,
// "<step>-undo cell=… m=… title=… notice=<0|1> asked=<questions>" after its
// Ctrl+Z, "<step>-redo cell=… m=… title=…" after the redo, "closed 1".
#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <functional>

#include "FrmRidAV.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "SCProbeStart.h"
#include "UtilStream.h"
#include "WorkCols.h"
#include "WorkDocument.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

// The close question counted and answered No.
class TAskCounter : public TMsgSink {
 public:
  int asked = 0;
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return ++asked, mrNo; }
  void ShowAtentMsg(const QString&, bool, bool) override {}
  void ShowInfoMsg(const QString&, bool, bool, bool) override {}
};

QLineEdit* OpenEditor(TXStringGrid* g) {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e && g->isAncestorOf(e) ? e : nullptr;
}

// The cell made current with a click (a click on the current cell would open
// its editor: another one is clicked first).
bool ClickCell(TFormRidAV* form, TXStringGrid* g, int col, int row) {
  if (g->Col() == col && g->Row() == row) {
    const int other = row + 1 < g->RowCount() ? row + 1 : row - 1;
    if (!ClickCell(form, g, col, other)) return false;
  }
  form->activateWindow();
  probe::WaitUntil([&] { return form->isActiveWindow() && probe::XFocusWindow() == form->winId(); }, 10000);
  probe::XClickIn(g->viewport(), g->CellRect(col, row).center());
  return probe::WaitFor("the cell to be current", [&] { return g->Col() == col && g->Row() == row && g->hasFocus(); },
                        10000);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_undo_probe", 150000, a)) return 2;
  QStringList lines;
  int k = 0;
  for (const char* h : {"1A", "2B"}) {
    const double x = 500000 + 30 * k++;
    lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << QString::number(100 + k) << "4" << "202,17300"
          << QStringLiteral("1 %1 400000").arg(x) << QStringLiteral("2 %1 400000").arg(x + 20)
          << QStringLiteral("3 %1 400020").arg(x + 20) << QStringLiteral("4 %1 400020").arg(x) << "END" << "0";
  }
  if (!SaveListToFile(lines, a.files.exchFile, etUnicode)) return 4;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV* form = scprobe::OpenSectorWindow(a.files, start);
  if (!form) return 3;
  TXStringGrid* g = form->Grid();
  TWorkRowStore& rows = form->Editor().Document().Rows();
  probe::WaitUntil([&] { return g->RowCount() - g->FixedRows() == 2; }, 10000);
  const int row = g->FixedRows();
  form->Editor().ShowMsgNotIdStrada = false;
  const auto titled = [&] { return form->windowTitle().endsWith(QLatin1Char('*')) ? 1 : 0; };
  // What a step changes: a cell's text (its first word), or the table's
  // row count.
  using TRead = std::function<QString()>;
  const auto cellOf = [&](int col) -> TRead {
    return [&rows, &row, col] {
      return rows.Cell(col, row).isEmpty() ? QStringLiteral("none") : rows.Cell(col, row).section(u' ', 0, 0);
    };
  };
  const TRead rowCount = [&] { return QStringLiteral("rows%1").arg(rows.RowCount() - rows.FixedRows()); };
  const auto state = [&](const TRead& read) {
    return QStringLiteral("cell=%1 m=%2 title=%3").arg(read()).arg(form->Editor().Modified() ? 1 : 0).arg(titled());
  };
  // A key to the table, once the table holds the focus.
  const auto key = [&](const char* k) {
    form->activateWindow();
    g->setFocus();
    probe::WaitFor("the table's focus",
                   [&] { return form->isActiveWindow() && g->hasFocus() && probe::XFocusWindow() == form->winId(); },
                   10000);
    probe::XdoNow({"key", "--clearmodifiers", k});
  };
  // One change through change(), then Ctrl+Z, the redo and Ctrl+Z again
  // (the next change starts from the saved state).
  const auto step = [&](const char* name, const TRead& read, const std::function<void()>& change,
                        const char* redoKey) {
    const QString before = read();
    const QString desc = rows.Cell(wcImobil, row);
    change();
    probe::WaitFor(name, [&] { return read() != before && !OpenEditor(g); }, 10000);
    probe::HandleQueued();
    const QString after = read();
    Note(name, state(read));
    ui::HideColorHint();
    key("ctrl+z");
    probe::WaitFor("the undo", [&] { return read() == before; }, 10000);
    probe::HandleQueued();
    const bool notice = ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible() &&
                        ui::ColorHintWindow()->Text() == QStringLiteral("Toate modificările au fost anulate");
    TAskCounter ask;
    TMsgSink* was = &MsgSink();
    SetMsgSink(&ask);
    form->Editor().AskSaveChanges([] { return QString(); });
    SetMsgSink(was);
    Note(QLatin1String(name) + QStringLiteral("-undo"),
         state(read) + QStringLiteral(" notice=%1 asked=%2 desc=%3")
                           .arg(notice ? 1 : 0)
                           .arg(ask.asked)
                           .arg(rows.Cell(wcImobil, row) == desc ? QStringLiteral("back") : QStringLiteral("other")));
    key(redoKey);
    probe::WaitFor("the redo", [&] { return read() == after; }, 10000);
    probe::HandleQueued();
    Note(QLatin1String(name) + QStringLiteral("-redo"), state(read));
    key("ctrl+z");
    probe::WaitFor("the undo again", [&] { return read() == before; }, 10000);
    probe::HandleQueued();
  };
  const auto typed = [&](int col, const QString& text) {
    return [&, col, text] {
      if (!ClickCell(form, g, col, row)) return;
      probe::XTypeFocused(g, text, 40);
      probe::WaitUntil([&] { return OpenEditor(g) && OpenEditor(g)->text() == text; }, 5000);
      probe::XKeyFocused(form, QStringLiteral("Return"));
    };
  };
  step("street", cellOf(wcStrada), typed(wcStrada, QStringLiteral("Str. Morii")), "ctrl+shift+z");
  step("tarla", cellOf(wcTarla), typed(wcTarla, QStringLiteral("12")), "ctrl+y");
  step("legalarea", cellOf(wcSupActe), typed(wcSupActe, QStringLiteral("250")), "ctrl+shift+z");
  form->grab().save(a.Picture(QStringLiteral("ridav-undo")));
  // A cell to delete, cut and paste over: the land identifier of the row.
  const TRead idTeren = cellOf(wcIdTeren);
  const auto keyOn = [&](const char* k) {
    return [&, k] {
      if (ClickCell(form, g, wcIdTeren, row)) probe::XKeyFocused(form, QLatin1String(k));
    };
  };
  step("delete", idTeren, keyOn("Delete"), "ctrl+y");
  // The other keys the table clears cells with (Shift+Del is the drawing's
  // command on a handle cell only).
  step("kpdelete", idTeren, keyOn("KP_Delete"), "ctrl+shift+z");
  step("shiftdelete", idTeren, keyOn("shift+Delete"), "ctrl+shift+z");
  step("ctrldelete", idTeren, keyOn("ctrl+Delete"), "ctrl+shift+z");
  step("cut", idTeren, keyOn("ctrl+x"), "ctrl+shift+z");
  step(
      "paste", idTeren,
      [&] {
        if (!ClickCell(form, g, wcIdTeren, row + 1)) return;
        probe::XKeyFocused(form, QStringLiteral("ctrl+c"));
        if (ClickCell(form, g, wcIdTeren, row)) probe::XKeyFocused(form, QStringLiteral("ctrl+v"));
      },
      "ctrl+shift+z");
  // The cell's editor opened with F2 and left with Return: it stays shown
  // over the cell, the table holding the focus; the keys are the table's.
  const auto overEditor = [&](const char* k) {
    return [&, k] {
      if (!ClickCell(form, g, wcIdTeren, row)) return;
      probe::XKeyFocused(form, QStringLiteral("F2"));
      probe::WaitFor("the cell's editor", [&] { return OpenEditor(g) != nullptr; }, 10000);
      probe::XKeyFocused(form, QStringLiteral("Return"));
      probe::WaitFor("the table's focus back", [&] { return !OpenEditor(g) && g->hasFocus(); }, 10000);
      std::fprintf(stderr, "%s: editor shown %d\n", k, g->EditorMode() ? 1 : 0);
      probe::XKeyFocused(form, QLatin1String(k));
    };
  };
  step("editordelete", idTeren, overEditor("Delete"), "ctrl+shift+z");
  step("editorcut", idTeren, overEditor("ctrl+x"), "ctrl+shift+z");
  // The replace window's "replace every cell" over the table.
  step("replace", idTeren, [&] { form->ReplaceAllSC(QStringLiteral("101"), QStringLiteral("707"), false, false); },
       "ctrl+shift+z");
  // Down on the last row gives the table a new row.
  step(
      "down", rowCount,
      [&] {
        if (ClickCell(form, g, wcIdTeren, rows.RowCount() - 1)) probe::XKeyFocused(form, QStringLiteral("Down"));
      },
      "ctrl+shift+z");
  Note("final", state(idTeren));

  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 5000);
  Note("closed", closed ? "1" : "0");
  scprobe::WriteResult();
  return 0;
}
