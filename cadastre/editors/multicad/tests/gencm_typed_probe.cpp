// The multiple-cadastre editor under a real X server: a work number clicked
// and typed into with xdotool, its editor left open while a button of the
// tool bar is clicked (filling the selection, deleting the row, moving it up,
// adding one, locking the descriptions); what each command found and left in
// the rows.
//   gencm_typed_probe WORK.CMxml RESULT.txt
// RESULT.txt: one "key value" line per command.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>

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

namespace {

using cmprobe::Note;

// The text of the cell editor holding the focus, none when no edit holds it.
QString TypedText() {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e ? e->text() : QString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: gencm_typed_probe WORK.CMxml RESULT.txt\n");
    return 2;
  }
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[2]), 60000);
  QTemporaryDir prog;
  TFormGenCM* form = cmprobe::OpenCMWindow(cmprobe::FilesIn(prog), QString::fromLocal8Bit(argv[1]));
  if (!form) return 3;
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  TWorkRowStore& rows = form->Editor().Rows();
  struct Case {
    const char* key;
    const char* button;
    int row;
    // The answer to the box the command may open (none: it opens none).
    std::function<void(QWidget*)> answer;
    const char* text = "77";
  };
  QString offered = QStringLiteral("-");
  const Case cases[] = {
      {"fill", "ToolButtonCompletSelRub", 1,
       [&](QWidget* box) {
         if (auto* e = box->findChild<QLineEdit*>()) offered = e->text();
         cmprobe::KeyFocused(box, QStringLiteral("Return"));
       }},
      // The row was empty: its deletion asks only once the typed text is
      // in it (Return: Yes, the question's default).
      {"delete", "ToolButtonParcDel", 3, [](QWidget* box) { cmprobe::KeyFocused(box, QStringLiteral("Return")); }},
      // The last row moved up with its text, the row above going down.
      {"up", "ToolButtonParcMoveUp", 3, nullptr, "55"},
      {"add", "ToolButtonParcAdd", 1, nullptr, "66"},
      {"lock", "ToolButtonLockColDesc", 2, nullptr},
  };
  for (const Case& c : cases) {
    cmprobe::Activate(form);
    cmprobe::ClickCell(grid, wcIdTeren, c.row);
    cmprobe::WaitFor([&] { return grid->Row() == c.row && grid->Col() == wcIdTeren; }, 10000);
    const QString text = QLatin1String(c.text);
    cmprobe::TypeFocused(form, text);
    const bool typed = cmprobe::WaitFor([&] { return TypedText() == text; }, 10000);
    const int steps = rows.UndoStack()->Index();
    if (c.answer) cmprobe::AnswerModal(c.answer);
    auto* button = form->findChild<QToolButton*>(QLatin1String(c.button));
    cmprobe::ClickMiddle(button);
    // The command has run: its box (if any) answered and shut, its step recorded
    // (the lock records none, its button is down).
    cmprobe::WaitFor(
        [&] {
          return !QApplication::activeModalWidget() &&
                 (button->isChecked() || rows.UndoStack()->Index() > steps);
        },
        20000);
    const bool open = grid->CellEditor() && grid->CellEditor()->IsInEditMode;
    // An editor left open writes its text when it ends, as a save ends it.
    grid->ForceToStopCellEditing();
    QStringList numbers;
    for (int r = 1; r < rows.RowCount(); ++r) numbers << rows.Cell(wcIdTeren, r);
    Note(QLatin1String(c.key), QStringLiteral("typed=%1 offered=%2 open=%3 numbers=%4")
                                   .arg(typed ? 1 : 0)
                                   .arg(offered)
                                   .arg(open ? 1 : 0)
                                   .arg(numbers.join(u',')));
  }
  // Each text cell takes no more characters than its column holds: a longer
  // text typed stops at the limit ("limits" col:length ...).
  if (auto* lock = form->findChild<QToolButton*>(QStringLiteral("ToolButtonLockColDesc")); lock && lock->isChecked()) {
    cmprobe::ClickMiddle(lock);
    cmprobe::WaitFor([&] { return !lock->isChecked(); }, 10000);
  }
  const struct {
    int col, max;
  } limits[] = {{wcIdTeren, 20}, {wcStrada, 60}, {wcNrPostal, 12}, {wcTarla, 60}, {wcParcela, 90}, {wcNrTitlu, 120}};
  QStringList kept;
  for (const auto& l : limits) {
    cmprobe::Activate(form);
    cmprobe::ClickCell(grid, l.col, 2);
    cmprobe::WaitFor([&] { return grid->Row() == 2 && grid->Col() == l.col; }, 10000);
    cmprobe::TypeFocused(form, QString(l.max + 5, u'1'));
    cmprobe::WaitFor([&] { return TypedText().size() >= std::min(l.max, 10); }, 20000);
    // Ctrl+A comes after every key typed: once the whole text is selected,
    // the editor has taken them all.
    cmprobe::KeyFocused(form, QStringLiteral("ctrl+a"));
    cmprobe::WaitFor(
        [&] {
          auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          return e && !e->text().isEmpty() && e->selectedText() == e->text();
        },
        10000);
    kept << QStringLiteral("%1:%2").arg(l.col).arg(TypedText().size());
    // The cell keeps its text: the edit ends with what it began with.
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->setText(rows.Cell(l.col, 2));
    grid->ForceToStopCellEditing();
  }
  Note(QStringLiteral("limits"), kept.join(u' '));
  form->Editor().SetClean();
  form->close();
  return cmprobe::WriteResult() ? 0 : 4;
}
