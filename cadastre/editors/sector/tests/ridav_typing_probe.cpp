// The sector table's text cells typed as a user types them, under a real X
// server: a "GSC" start with two properties; the postal number cell clicked,
// F2 pressed and a number typed into the editor F2 opened, kept with one
// Return; the street cell clicked, a street typed and kept with one Return
// (the editor shut, the table holding the focus); then Ctrl+S into a file.
//   ridav_typing_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: "postaltyped <editor's text>", "postal <cell>", "streettyped
// <editor's text>", "street <cell> <editor open 0|1>", "saved <file>",
// "closed 1".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdio>

#include "FrmRidAV.h"
#include "GenSCRules.h"
#include "SCProbeStart.h"
#include "UtilStream.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

// The line edit of the table that holds the keyboard focus, if any.
QLineEdit* OpenEditor(TXStringGrid* g) {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e && g->isAncestorOf(e) ? e : nullptr;
}

// The cell clicked with the pointer, until it is current and the table has
// the focus.
bool ClickCell(TFormRidAV* form, TXStringGrid* g, int col, int row) {
  form->activateWindow();
  probe::WaitUntil([&] { return form->isActiveWindow() && probe::XFocusWindow() == form->winId(); }, 10000);
  probe::XClickIn(g->viewport(), g->CellRect(col, row).center());
  return probe::WaitFor("the cell to be current", [&] { return g->Col() == col && g->Row() == row && g->hasFocus(); },
                        10000);
}

// What the editor shows once the typed text has come (or the time is up).
QString TypedInEditor(TXStringGrid* g, const QString& text) {
  probe::WaitUntil([&] { return OpenEditor(g) && OpenEditor(g)->text() == text; }, 5000);
  QLineEdit* e = OpenEditor(g);
  return e ? e->text() : QStringLiteral("<none>");
}

// One Return, then the events until the cell holds want and the editor is
// shut (or the time is up).
void OneReturn(TFormRidAV* form, TXStringGrid* g, int col, int row, const QString& want) {
  probe::XKeyFocused(form, QStringLiteral("Return"));
  probe::WaitUntil([&] { return g->Cells(col, row) == want && !OpenEditor(g) && g->hasFocus(); }, 5000);
  probe::HandleQueued();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_typing_probe", 90000, a)) return 2;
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
  probe::WaitUntil([&] { return g->RowCount() - g->FixedRows() == 2; }, 10000);
  int row = -1;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    if (g->Cells(wcIdTeren, r) == QStringLiteral("101")) row = r;
  if (row < 0) return 4;
  const QString saved = a.work.filePath(QStringLiteral("typed.SCxml"));
  form->SaveDialog = [saved](const QString&) { return saved; };

  // F2 on the postal number, then the number typed and one Return.
  if (!ClickCell(form, g, wcNrPostal, row)) return 6;
  probe::XKeyFocused(form, QStringLiteral("F2"));
  probe::WaitFor("the editor F2 opens", [&] { return OpenEditor(g) != nullptr; }, 5000);
  probe::XTypeFocused(g, QStringLiteral("25A"), 60);
  Note("postaltyped", TypedInEditor(g, QStringLiteral("25A")));
  OneReturn(form, g, wcNrPostal, row, QStringLiteral("25A"));
  Note("postal", g->Cells(wcNrPostal, row).isEmpty() ? QStringLiteral("none") : g->Cells(wcNrPostal, row));

  // The street typed into its cell and one Return.
  if (!ClickCell(form, g, wcStrada, row)) return 6;
  probe::XTypeFocused(g, QStringLiteral("Str. Morii"), 60);
  Note("streettyped", TypedInEditor(g, QStringLiteral("Str. Morii")));
  OneReturn(form, g, wcStrada, row, QStringLiteral("Str. Morii"));
  Note("street", (g->Cells(wcStrada, row).isEmpty() ? QStringLiteral("none") : g->Cells(wcStrada, row)) +
                     (OpenEditor(g) ? QStringLiteral(" open") : QStringLiteral(" shut")));
  form->grab().save(a.Picture(QStringLiteral("ridav-typing")));

  // Ctrl+S into the file the save dialog gives.
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  probe::WaitUntil([&] { return QFileInfo::exists(saved) && !form->Editor().Modified(); }, 10000);
  Note("saved", QFileInfo::exists(saved) ? saved : QStringLiteral("none"));

  form->Editor().SetClean();
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 3000);
  Note("closed", closed ? "1" : "0");
  scprobe::WriteResult();
  return 0;
}
