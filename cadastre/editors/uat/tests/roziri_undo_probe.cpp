// The UAT table edited as a user edits it, under a real X server, each change
// then taken back with Ctrl+Z: a cell cut with Ctrl+X, cleared with Del, the
// keypad's Del, Shift+Del and Ctrl+Del, pasted with Ctrl+V, a text replaced
// in every cell (Ctrl+H, the find window's "replace all"), a note, a sector number (its
// file rewritten with it) and an entity handle typed, the work's date raised
// in the work panel, the points renumbered, a row added with Down on the last
// row. After each: the title's mark, the document's answer, the
// notice that every change was undone and the close question agree that the
// work is unchanged, the focus then taken out of the table; Ctrl+Shift+Z (or
// Ctrl+Y, the table's other redo) brings the change and the mark back.
//   roziri_undo_probe WORK.UATxml SHOT.png RESULT.txt
// RESULT.txt: "<step> cell=<text> m=<0|1> title=<0|1>" after each change,
// "<step>-undo cell=… m=… title=… notice=<0|1> asked=<questions>" after its
// Ctrl+Z, "<step>-redo cell=… m=… title=…" after Ctrl+Y.
#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

#include "FileDocCad.h"
#include "FrmRozIRI.h"
#include "Parcela.h"
#include "RozIRIRenum.h"
#include "GenUATRules.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

// Messages noted, never shown; the close question counted and answered No.
struct TNoteSink : TMsgSink {
  int asked = 0;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { std::fprintf(stderr, "error: %s\n", qPrintable(t)); }
  void ShowAtentMsg(const QString& t, bool, bool) override { std::fprintf(stderr, "warning: %s\n", qPrintable(t)); }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { std::fprintf(stderr, "info: %s\n", qPrintable(t)); }
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return ++asked, mrNo; }
};

QLineEdit* OpenEditor(TXStringGrid* g) {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e && g->isAncestorOf(e) ? e : nullptr;
}

// The cell made current with a click: the column scrolled into view, the
// other row's cell of the column clicked first when the row is the current
// one (a click on the current cell would open its editor).
bool ClickOnce(TFormRozIRI* form, TXStringGrid* g, int col, int row) {
  form->activateWindow();
  probe::WaitUntil([&] { return form->isActiveWindow() && probe::XFocusWindow() == form->winId(); }, 10000);
  probe::XClickIn(g->viewport(), g->CellRect(col, row).center());
  return probe::WaitFor("the cell to be current", [&] { return g->Col() == col && g->Row() == row && g->hasFocus(); },
                        10000);
}

bool ClickCell(TFormRozIRI* form, TXStringGrid* g, int col, int row) {
  if (g->Col() != col) g->SetCol(col);
  probe::HandleQueued();
  if (g->Row() == row && !ClickOnce(form, g, col, row == 1 ? 2 : 1)) return false;
  return ClickOnce(form, g, col, row);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: roziri_undo_probe WORK.UATxml SHOT.png RESULT.txt\n");
    return 2;
  }
  TNoteSink sink;
  SetMsgSink(&sink);
  QTimer::singleShot(150000, [] {
    std::fprintf(stderr, "the probe ran out of time\n");
    std::_Exit(5);
  });
  QTemporaryDir prog;
  {
    QFile f(prog.filePath(QStringLiteral("VUD.ini")));
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("[ShowMsg]\nShowMsgAtentChgSectNrUAT=0\n");
  }
  TUATEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = QString::fromLocal8Bit(argv[1]);
  auto* form = new TFormRozIRI(files, start);
  form->StartProgram = [](const QStringList&) { return true; };
  if (!probe::ShowFramed(form, [form] { form->FirstActivation(); })) return 3;
  probe::WaitPlacedWork(form);
  probe::HandleQueued();
  TXStringGrid* g = form->Grid();
  TWorkRowStore& rows = form->Document().Rows();
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 5;
  const auto note = [&](const QString& key, const QString& value) {
    out.write((key + u' ' + value + u'\n').toUtf8());
    out.flush();
    std::fprintf(stderr, "%s %s\n", qPrintable(key), qPrintable(value));
  };
  const int col = kUATColObs, row = 1;
  // What a step changes: a cell's text, or the table's row count.
  using TRead = std::function<QString()>;
  const TRead obsCell = [&] { return rows.Cell(col, row).isEmpty() ? QStringLiteral("none") : rows.Cell(col, row); };
  const auto cellOf = [&](int c, int r) -> TRead {
    return [&rows, c, r] { return rows.Cell(c, r).isEmpty() ? QStringLiteral("none") : rows.Cell(c, r); };
  };
  const TRead rowCount = [&] { return QStringLiteral("rows%1").arg(rows.RowCount() - rows.FixedRows()); };
  const auto state = [&](const TRead& read) {
    return QStringLiteral("cell=%1 m=%2 title=%3")
        .arg(read())
        .arg(form->Editor().Modified() ? 1 : 0)
        .arg(form->windowTitle().endsWith(QLatin1Char('*')) ? 1 : 0);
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
  // The focus taken out of the table into the sector-number box (the table's
  // leaving is where a change of its own would be told).
  auto* box = form->findChild<QLineEdit*>(QStringLiteral("EditSelSectNr"));
  const auto leaveTable = [&] {
    if (!box) return;
    box->setFocus();
    probe::WaitFor("the focus out of the table", [&] { return box->hasFocus() && !g->hasFocus(); }, 10000);
    probe::HandleQueued();
  };
  const auto step = [&](const char* name, const std::function<void()>& change, const TRead& read,
                        const char* redoKey) {
    const QString before = read();
    change();
    probe::WaitFor(name, [&] { return read() != before && !OpenEditor(g); }, 10000);
    probe::HandleQueued();
    const QString after = read();
    note(QLatin1String(name), state(read));
    ui::HideColorHint();
    key("ctrl+z");
    probe::WaitFor("the undo", [&] { return read() == before; }, 10000);
    probe::HandleQueued();
    const bool notice = ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible() &&
                        ui::ColorHintWindow()->Text() == QStringLiteral("\r\n    Toate modificările au fost anulate    \r\n");
    leaveTable();
    sink.asked = 0;
    form->Editor().AskSaveModif([] { return QString(); });
    note(QLatin1String(name) + QStringLiteral("-undo"),
         state(read) + QStringLiteral(" notice=%1 asked=%2").arg(notice ? 1 : 0).arg(sink.asked));
    key(redoKey);
    probe::WaitFor("the redo", [&] { return read() == after; }, 10000);
    probe::HandleQueued();
    note(QLatin1String(name) + QStringLiteral("-redo"), state(read));
    key("ctrl+z");
    probe::WaitFor("the undo again", [&] { return read() == before; }, 10000);
    probe::HandleQueued();
  };
  // A text typed into a cell and taken with Return.
  const auto typeInto = [&](int c, int r, const QString& text) {
    if (!ClickCell(form, g, c, r)) return;
    probe::XTypeFocused(g, text, 40);
    probe::WaitUntil([&] { return OpenEditor(g) && OpenEditor(g)->text() == text; }, 5000);
    probe::XKeyFocused(form, QStringLiteral("Return"));
  };
  const auto keyOn = [&](int c, int r, const char* k) {
    return [&, c, r, k] {
      if (ClickCell(form, g, c, r)) probe::XKeyFocused(form, QLatin1String(k));
    };
  };
  step("cut", keyOn(col, row, "ctrl+x"), obsCell, "ctrl+y");
  step("delete", keyOn(col, row, "Delete"), obsCell, "ctrl+shift+z");
  // The other keys the table clears cells with.
  step("kpdelete", keyOn(col, row, "KP_Delete"), obsCell, "ctrl+shift+z");
  step("shiftdelete", keyOn(col, row, "shift+Delete"), obsCell, "ctrl+shift+z");
  step("ctrldelete", keyOn(col, row, "ctrl+Delete"), obsCell, "ctrl+shift+z");
  step(
      "paste",
      [&] {
        if (!ClickCell(form, g, col, row + 1)) return;
        probe::XKeyFocused(form, QStringLiteral("ctrl+c"));
        if (ClickCell(form, g, col, row)) probe::XKeyFocused(form, QStringLiteral("ctrl+v"));
      },
      obsCell, "ctrl+shift+z");
  // Replace: Ctrl+H, the texts typed into the find window, "replace all".
  step(
      "replace",
      [&] {
        if (!ClickCell(form, g, col, row)) return;
        probe::XKeyFocused(form, QStringLiteral("ctrl+h"));
        QWidget* repl = nullptr;
        probe::WaitFor("the replace window", [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("FormFindReplace") && w->isVisible() && probe::Framed(w)) repl = w;
          return repl != nullptr;
        });
        if (!repl) return;
        if (auto* box = repl->findChild<QAbstractButton*>(QStringLiteral("CheckBoxInSelection")))
          if (box->isVisible() && box->isChecked()) probe::XClickIn(box, QPoint(8, box->height() / 2));
        const auto typeInto = [&](const char* name, const QString& text) {
          auto* e = repl->findChild<QLineEdit*>(QLatin1String(name));
          if (!e) return;
          probe::XClickIn(e, e->rect().center());
          probe::WaitFor(name, [e] { return e->hasFocus(); }, 5000);
          probe::XKey(QStringLiteral("ctrl+a"));
          probe::XType(text);
          probe::WaitFor(name, [e, text] { return e->text() == text; }, 5000);
        };
        typeInto("LabeledEditTextToFind", QStringLiteral("nota1"));
        typeInto("LabeledEditReplaceWith", QStringLiteral("gata"));
        if (auto* all = repl->findChild<QAbstractButton*>(QStringLiteral("ButtonReplaceAll"))) {
          probe::WaitFor("replace all", [all] { return all->isEnabled(); }, 3000);
          probe::XClick(all);
        }
        probe::WaitFor("the replacing", [&] { return rows.Cell(col, row) == QLatin1String("gata"); }, 5000);
        repl->close();
        probe::WaitFor("the replace window gone", [repl] { return !repl->isVisible(); }, 3000);
      },
      obsCell, "ctrl+shift+z");
  step("typed", [&] { typeInto(col, row, QStringLiteral("gata")); }, obsCell, "ctrl+shift+z");
  // The sector number: its edit rewrites the sector's file too (read as
  // "<cell>/<the file's number>").
  const QString sectorFile = QFileInfo(start.file).absolutePath() + QStringLiteral("/S1.SCxml");
  const TRead sectNr = [&] {
    TFileDocCad f(true);
    int32_t ver = 0;
    const QString inFile = f.LoadFromXmlFile(sectorFile, ver).Ok() ? f.Info().SectNr : QStringLiteral("?");
    return rows.Cell(kUATColSectNr, row) + u'/' + inFile;
  };
  step("sectnr", [&] { typeInto(kUATColSectNr, row, QStringLiteral("7")); }, sectNr, "ctrl+shift+z");
  // The entity handle, a hexadecimal text.
  step("handle", [&] { typeInto(kUATColHandle, row, QStringLiteral("3F")); }, cellOf(kUATColHandle, row),
       "ctrl+shift+z");
  // The points renumbered from 100 (the start asked of the user given).
  form->Renum().AskText = [](const QString&, QString& v) {
    v = QStringLiteral("100");
    return true;
  };
  const TRead firstPoint = [&] {
    const TParcela* p = rows.Outline(row);
    return p && p->CountPoint() > 0 ? p->GetPoint(0).FNoPt : QStringLiteral("none");
  };
  step("renumpoints", [&] { form->Renum().RenumPointsClick(); }, firstPoint, "ctrl+shift+z");
  // The work's date in the work panel: the panel opened on its button, the
  // day raised with Up, the panel left with Escape (the visit's step).
  auto* panelButton = form->findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  auto* date = form->findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataLucr"));
  const TRead workDate = [&] { return date ? date->date().toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
  step(
      "date",
      [&] {
        if (!panelButton || !date) return;
        form->activateWindow();
        probe::XClickIn(panelButton, panelButton->rect().center());
        probe::WaitFor("the panel to open", [&] { return form->OptPanelOpen(); }, 10000);
        probe::WaitFor("the panel's slide to end", [&] {
          for (auto* a : form->findChildren<QPropertyAnimation*>())
            if (a->state() != QAbstractAnimation::Stopped) return false;
          return true;
        }, 10000);
        for (int i = 0; i < 3 && !date->hasFocus(); ++i) {
          probe::XClickIn(date, QPoint(8 + i, date->height() / 2));
          probe::WaitUntil([&] { return date->hasFocus(); }, 3000);
        }
        const QString was = workDate();
        probe::XKeyFocused(form, QStringLiteral("Up"));
        probe::WaitFor("the day raised", [&] { return workDate() != was; }, 5000);
        probe::XKeyFocused(form, QStringLiteral("Escape"));
        probe::WaitFor("the panel to close", [&] { return !form->OptPanelOpen() && !date->hasFocus(); }, 10000);
      },
      workDate, "ctrl+shift+z");
  // Down on the last row gives the table a new row.
  step("down", keyOn(col, rows.RowCount() - 1, "Down"), rowCount, "ctrl+shift+z");
  {
    const QRect f = form->frameGeometry();
    form->screen()->grabWindow(0, f.x(), f.y(), f.width(), f.height()).save(QString::fromLocal8Bit(argv[2]));
  }
  note(QStringLiteral("final"), state(obsCell));
  form->Editor().SetClean();
  form->close();
  return 0;
}
