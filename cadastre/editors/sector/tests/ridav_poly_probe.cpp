// The sector editor's "GSC" start beside the simulated CAD program under a
// real X server, used as a new user would: three properties come from the
// drawing (the second without an outline); its identifier cell is clicked,
// F2 opens the cell's editor, the editor's "°" button is clicked where it
// is drawn; once the CAD has the request the user clicks the first row, and
// the CAD's "POLY_SAVED" arrives afterwards. Ctrl+S saves the table before
// the pick (into the file its dialog, replaced, gives) and after the
// answer; Ctrl+Z takes the outline back in one step and Ctrl+S saves that
// too.
//   ridav_poly_probe WORKDIR RESULT.txt CAD-WINDOW CAD-LOG BEFORE.SCxml SAVED.SCxml UNDONE.SCxml
// RESULT.txt: one "key value" line per step ("1" when as expected, else
// what was seen).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "CadWindow.h"
#include "CellEditor.h"
#include "FrmRidAV.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "UtilStream.h"
#include "SCProbeStart.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;


// The editor's window active (asked once more when the window manager is slow).
bool Active(QWidget* form) {
  if (probe::WaitUntil([form] { return form->isActiveWindow(); }, 3000)) return true;
  form->raise();
  form->activateWindow();
  probe::XdoNow({QStringLiteral("windowactivate"), QString::number(form->winId())});
  return probe::WaitUntil([form] { return form->isActiveWindow(); }, 10000);
}

// A key for the grid once it (or its cell editor) holds the focus in the
// active window; nothing sent otherwise.
bool KeyToGrid(QWidget* form, TXStringGrid* g, const char* key) {
  if (!Active(form) || !probe::WaitUntil([g] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == g || g->isAncestorOf(f));
      }, 10000)) {
    Note(QStringLiteral("key"), QStringLiteral("%1 not sent").arg(QLatin1String(key)));
    return false;
  }
  probe::XKeyFocused(form, QString::fromLatin1(key));
  return true;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool HasOutline(TWorkRowStore& rows, int r) { return rows.Outline(r) && rows.Outline(r)->CountPoint() > 0; }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 8) {
    std::fprintf(stderr,
                 "usage: ridav_poly_probe WORKDIR RESULT.txt CAD-WINDOW CAD-LOG BEFORE.SCxml SAVED.SCxml UNDONE.SCxml\n");
    return 2;
  }
  const QString resultFile = QString::fromLocal8Bit(argv[2]);
  const QString cadLog = QString::fromLocal8Bit(argv[4]);
  const QString beforeFile = QString::fromLocal8Bit(argv[5]), savedFile = QString::fromLocal8Bit(argv[6]),
                undoneFile = QString::fromLocal8Bit(argv[7]);
  scprobe::StartCommon(resultFile, 100000);
  const auto write = [](const QString& tail) { scprobe::WriteResult(tail); };
  const QDir work(QString::fromLocal8Bit(argv[1]));
  const TSCEditorFiles files = scprobe::FilesIn(work);
  // The drawing's three properties; 2B has no outline yet.
  QStringList lines;
  int k = 0;
  for (const char* h : {"1A", "", "3C"}) {
    const double x = 500000 + 40 * k++;
    lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << QString::number(100 + k) << "4" << "202,17300";
    if (*h)
      lines << QStringLiteral("1 %1 400000").arg(x) << QStringLiteral("2 %1 400000").arg(x + 20)
            << QStringLiteral("3 %1 400020").arg(x + 20) << QStringLiteral("4 %1 400020").arg(x);
    lines << "END" << "0";
  }
  if (!SaveListToFile(lines, files.exchFile, etUnicode)) return 4;
  SetCadWndFromParam(QString::fromLocal8Bit(argv[3]));
  TSCStart start;
  start.code = QStringLiteral("GSC");
  auto* form = new TFormRidAV(files, start);
  SetCadLinkMainWindow(form->BusHandle());
  form->resize(1000, 600);
  form->show();
  if (!probe::WaitFramed(form)) {
    write(QStringLiteral("unframed\n"));
    return 3;
  }
  form->FormActivate();
  TXStringGrid* g = form->Grid();
  TWorkRowStore& rows = form->Editor().Rows();
  // Ready: the drawing's rows in the table, sorted by land identifier.
  const bool loaded = probe::WaitUntil([&] {
    return g->RowCount() == 4 && rows.Cell(wcIdTeren, 2) == QStringLiteral("102") && !HasOutline(rows, 2);
  }, 15000);
  Note("loaded", loaded ? "1" : QStringLiteral("%1 rows").arg(g->RowCount() - 1));
  if (!loaded || !Active(form)) {
    write(QStringLiteral("notready\n"));
    return 6;
  }
  // Ctrl+S saves into the file the dialog gives, later into the same
  // file; each state is kept for the test to read.
  const QString workFile = work.filePath(QStringLiteral("poly.SCxml"));
  form->SaveDialog = [workFile](const QString&) { return workFile; };
  const auto save = [&](const QString& keep) {
    const QByteArray before = ReadAll(workFile);
    KeyToGrid(form, g, "ctrl+s");
    const bool done = probe::WaitUntil([&] {
      const QByteArray now = ReadAll(workFile);
      return !now.isEmpty() && now != before && !form->Editor().Modified();
    }, 20000);
    return done && QFile::copy(workFile, keep);
  };
  Note("before", save(beforeFile) ? "1" : "0");
  const int steps = rows.UndoStack()->Count();

  // The identifier cell of row 2, its editor with F2, the "°" button where it is drawn.
  probe::XClickIn(g->viewport(), g->CellRect(wcHandle, 2).center());
  probe::WaitUntil([g] { return g->Col() == wcHandle && g->Row() == 2; }, 15000);
  KeyToGrid(form, g, "F2");
  TEditInplace* editor = nullptr;
  const bool open = probe::WaitUntil([&] {
    editor = dynamic_cast<TEditInplace*>(QApplication::focusWidget());
    return editor && editor->isVisible() && editor->Button() && editor->Button()->isVisible() && probe::Framed(form) &&
           form->isActiveWindow();
  }, 15000);
  Note("editor", open ? QStringLiteral("1") : QStringLiteral("not open"));
  if (!open) {
    write(QString());
    return 7;
  }
  QToolButton* pick = editor->Button();
  Note("button", pick->text() == QStringLiteral("°") ? QStringLiteral("1") : pick->text());
  bool clicked = false;
  QObject::connect(pick, &QToolButton::clicked, [&clicked] { clicked = true; });
  probe::XClickIn(pick, pick->rect().center());
  probe::WaitUntil([&] { return clicked; }, 10000);
  Note("clicked", clicked ? "1" : "0");
  const bool asked = probe::WaitUntil([&] { return ReadAll(cadLog).contains("+SelEntPoly"); }, 20000);
  Note("asked", asked ? "1" : "0");

  // The user moves on to row 1 before the CAD answers.
  Active(form);
  probe::XClickIn(g->viewport(), g->CellRect(wcIdTeren, 1).center());
  const bool moved = probe::WaitUntil([g] { return g->Row() == 1; }, 10000);
  Note("moved", moved && !HasOutline(rows, 2) ? QStringLiteral("1")
                                               : QStringLiteral("row %1 outline %2").arg(g->Row()).arg(HasOutline(rows, 2)));
  const bool answered = probe::WaitUntil([&] { return HasOutline(rows, 2); }, 30000);
  Note("answered", answered ? "1" : "0");
  Note("row", QString::number(g->Row()));
  Note("others", !HasOutline(rows, 2) || rows.Cell(wcHandle, 1) != QStringLiteral("1A") ||
                         rows.Cell(wcHandle, 3) != QStringLiteral("3C") || !HasOutline(rows, 1) || rows.Outline(1)->CountPoint() != 4
                     ? QStringLiteral("changed")
                     : QStringLiteral("1"));
  Note("steps", QString::number(rows.UndoStack()->Count() - steps));

  Note("saved", save(savedFile) ? "1" : "0");
  KeyToGrid(form, g, "ctrl+z");
  const bool undone = probe::WaitUntil([&] { return !HasOutline(rows, 2); }, 10000);
  Note("undone", undone ? "1" : "0");
  Note("undosaved", save(undoneFile) ? "1" : "0");
  write(QString());
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  return 0;
}
