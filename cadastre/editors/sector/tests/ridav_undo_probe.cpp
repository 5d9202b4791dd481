// The sector table edited as a user edits it, under a real X server, each
// change then taken back with Ctrl+Z: a street, a tarla and a legal area
// typed (each rebuilds the property's description), a cell deleted with Del,
// cut with Ctrl+X, pasted with Ctrl+V, a text replaced in every cell. After
// each: the title's mark, the document's answer, the notice that every
// change was undone and the close question agree that the work is
// unchanged; Ctrl+Y (the sector table's redo) brings the change and the mark
// back.
//   ridav_undo_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: "<step> cell=<text> m=<0|1> title=<0|1>" after each change,
// "<step>-undo cell=… m=… title=… notice=<0|1> asked=<questions>" after its
// Ctrl+Z, "<step>-redo cell=… m=… title=…" after Ctrl+Y, "closed 1".
#include <QApplication>
#include <QLineEdit>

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
  const auto state = [&](int col) {
    return QStringLiteral("cell=%1 m=%2 title=%3")
        .arg(rows.Cell(col, row).isEmpty() ? QStringLiteral("none") : rows.Cell(col, row).section(u' ', 0, 0))
        .arg(form->Editor().Modified() ? 1 : 0)
        .arg(titled());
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
  // One change through change(), then Ctrl+Z, Ctrl+Shift+Z and Ctrl+Z again
  // (the next change starts from the saved state).
  const auto step = [&](const char* name, int col, const std::function<void()>& change) {
    const QString before = rows.Cell(col, row);
    const QString desc = rows.Cell(wcImobil, row);
    change();
    probe::WaitFor(name, [&] { return rows.Cell(col, row) != before && !OpenEditor(g); }, 10000);
    probe::HandleQueued();
    const QString after = rows.Cell(col, row);
    Note(name, state(col));
    ui::HideColorHint();
    key("ctrl+z");
    probe::WaitFor("the undo", [&] { return rows.Cell(col, row) == before; }, 10000);
    probe::HandleQueued();
    const bool notice = ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible() &&
                        ui::ColorHintWindow()->Text() == QStringLiteral("Toate modificările au fost anulate");
    TAskCounter ask;
    TMsgSink* was = &MsgSink();
    SetMsgSink(&ask);
    form->Editor().AskSaveChanges([] { return QString(); });
    SetMsgSink(was);
    Note(QLatin1String(name) + QStringLiteral("-undo"),
         state(col) + QStringLiteral(" notice=%1 asked=%2 desc=%3")
                          .arg(notice ? 1 : 0)
                          .arg(ask.asked)
                          .arg(rows.Cell(wcImobil, row) == desc ? QStringLiteral("back") : QStringLiteral("other")));
    key("ctrl+y");
    probe::WaitFor("the redo", [&] { return rows.Cell(col, row) == after; }, 10000);
    probe::HandleQueued();
    Note(QLatin1String(name) + QStringLiteral("-redo"), state(col));
    key("ctrl+z");
    probe::WaitFor("the undo again", [&] { return rows.Cell(col, row) == before; }, 10000);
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
  step("street", wcStrada, typed(wcStrada, QStringLiteral("Str. Morii")));
  step("tarla", wcTarla, typed(wcTarla, QStringLiteral("12")));
  step("legalarea", wcSupActe, typed(wcSupActe, QStringLiteral("250")));
  form->grab().save(a.Picture(QStringLiteral("ridav-undo")));
  // A cell to delete, cut and paste over: the land identifier of the row.
  step("delete", wcIdTeren, [&] {
    if (ClickCell(form, g, wcIdTeren, row)) probe::XKeyFocused(form, QStringLiteral("Delete"));
  });
  step("cut", wcIdTeren, [&] {
    if (ClickCell(form, g, wcIdTeren, row)) probe::XKeyFocused(form, QStringLiteral("ctrl+x"));
  });
  step("paste", wcIdTeren, [&] {
    if (!ClickCell(form, g, wcIdTeren, row + 1)) return;
    probe::XKeyFocused(form, QStringLiteral("ctrl+c"));
    if (ClickCell(form, g, wcIdTeren, row)) probe::XKeyFocused(form, QStringLiteral("ctrl+v"));
  });
  // The replace window's "replace every cell" over the table.
  step("replace", wcIdTeren, [&] { form->ReplaceAllSC(QStringLiteral("101"), QStringLiteral("707"), false, false); });
  Note("final", state(wcIdTeren));

  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 5000);
  Note("closed", closed ? "1" : "0");
  scprobe::WriteResult();
  return 0;
}
