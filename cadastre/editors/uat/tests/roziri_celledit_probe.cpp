// A note typed into a cell of the UAT editor's table (or, with "limits", of
// the docked limits window's table) as a user types it, its editor still
// open, then the row moved down with the row button clicked by the pointer;
// with "limits" a second note is typed into the first limit and the table's
// menu opened with the right button over the third (then shut); with
// "commands" a note typed into a cell before each command of a table (find,
// the documentation options, the help), its editor still open.
//   roziri_celledit_probe WORK.UATxml RESULT.txt [table|limits|commands]
// RESULT.txt: "open 0|1" (the editor held the typed text), "row N" (the
// table's row after the move), "moved [...]" (row 3's cell), "left [...]"
// (row 2's cell); with "limits" also "menu [...]" (row 1's cell while the
// menu shows); with "commands" a line "NAME [...]" per command (the cell
// while the command's window shows).
// With "limfile" a note typed into the second limit, its editor still open,
// then the editor's save button clicked by the pointer; then a note typed
// into the first limit and the window closed, the question to save answered
// yes: the work file holds both ("asked N": the questions asked).
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

#include "FormLimUAT.h"
#include "FrmFindReplace.h"
#include "FrmRozIRI.h"
#include "GenUATRules.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "RozIRILimits.h"
#include "UATLimits.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

namespace {

// Messages noted, never shown: a box would take the keys meant for the table.
struct TNoteSink : plovit::TMsgSink {
  int errors = 0;
  void ShowErrMsg(const QString& t, bool, bool, bool) override {
    ++errors;
    std::fprintf(stderr, "error: %s\n", qPrintable(t));
  }
  void ShowAtentMsg(const QString& t, bool, bool) override { std::fprintf(stderr, "warning: %s\n", qPrintable(t)); }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { std::fprintf(stderr, "info: %s\n", qPrintable(t)); }
  int asked = 0;
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    ++asked;
    std::fprintf(stderr, "question: %s\n", qPrintable(t));
    return plovit::mrYes;
  }
};

// The inline editor the grid opened, holding the focus; none otherwise.
QLineEdit* GridEditor(plovit::TXStringGrid* g) {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e && g->isAncestorOf(e) ? e : nullptr;
}

// The cell clicked, the text typed; whether the open editor holds it.
bool TypeOpen(plovit::TXStringGrid* g, int col, int row, const QString& text) {
  // The cell brought into view first (a wide table scrolls).
  g->SetCol(col);
  g->SetRow(row);
  probe::HandleQueued();
  up::Click(g->viewport(), g->CellRect(col, row).center());
  if (!up::WaitFor("the cell to be current", [&] { return g->Col() == col && g->Row() == row && g->hasFocus(); }, 10000)) {
    std::fprintf(stderr, "  at %d,%d, focus %d\n", g->Col(), g->Row(), int(g->hasFocus()));
    return false;
  }
  up::Type(g, text);
  return up::WaitFor("the editor to hold the text", [&] {
    QLineEdit* e = GridEditor(g);
    return e && e->text() == text;
  }, 10000);
}

// Each command started as a user starts it, the note typed before it still
// in its editor: the cell's text while the command's window shows, that
// window then shut.
void RunCommands(TFormRozIRI* form, QFile& out, const TNoteSink& sink) {
  plovit::TXStringGrid* g = form->Grid();
  // The help told as shown or as missing (no help file beside the probe).
  bool helpShown = false;
  plovit::frame::SetHelpViewer([&](const QString&, const QString&) { helpShown = true; });
  const int errorsBefore = sink.errors;
  const auto button = [form](const char* name) { return form->findChild<QToolButton*>(QLatin1String(name)); };
  const auto modalUp = [] {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->isVisible() && probe::Framed(w);
  };
  const auto shutModal = [] {
    if (QWidget* w = QApplication::activeModalWidget()) up::Key(w, QStringLiteral("Escape"));
  };
  const struct {
    const char* name;
    std::function<void()> start;
    std::function<bool()> shown;
    std::function<void()> shut;
  } commands[] = {
      {"find", [form] { up::Key(form, QStringLiteral("ctrl+f")); },
       [] { return plovit::ui::FindReplaceDialog() && plovit::ui::FindReplaceDialog()->isVisible(); }, [] { plovit::ui::CloseFindReplaceDialog(); }},
      {"options", [&] { up::Click(button("ToolButtonOptVUD")); }, modalUp, shutModal},
      {"help", [&] { up::Click(button("SizeButtonHelp")); },
       [&] { return helpShown || sink.errors > errorsBefore; }, [] {}}};
  int row = 0;
  for (const auto& c : commands) {
    row = row % 3 + 1;
    up::WaitKeyFocus(form);
    const QString note = QStringLiteral("nota %1").arg(QLatin1String(c.name));
    const bool open = TypeOpen(g, kUATColObs, row, note);
    // The cell read while the command's window shows (a modal one holds its
    // own event loop), then that window shut.
    QString seen = QStringLiteral("(not shown)");
    bool done = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (done || !c.shown()) return;
      done = true;
      seen = g->Cells(kUATColObs, row);
      c.shut();
    });
    look.start(50);
    c.start();
    up::WaitFor(c.name, [&] { return done && !QApplication::activeModalWidget(); }, 30000);
    look.stop();
    probe::HandleQueued();
    out.write(QStringLiteral("%1 open %2 [%3]\n").arg(QLatin1String(c.name)).arg(int(open)).arg(seen).toUtf8());
  }
  plovit::frame::SetHelpViewer({});
}

// The limits window docked and shown; null when it did not come.
TFormLimUAT* OpenLimits(TFormRozIRI* form) {
  form->Limits().OpenFormLimUAT(true);
  TFormLimUAT* lim = form->FormLimUAT();
  if (!up::WaitFor("the limits window docked", [lim] { return lim->isVisible() && lim->IsDocked(); }, 10000))
    return nullptr;
  up::WaitStill(form);
  probe::SyncX();
  return lim;
}

// A limit's note still being typed when the work is saved by the editor's
// button, another when the window is closed.
int RunLimitFile(TFormRozIRI* form, QFile& out, const TNoteSink& sink, const QString& work) {
  TFormLimUAT* lim = OpenLimits(form);
  QToolButton* save = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveUAT"));
  if (!lim || !save) return 4;
  plovit::TXStringGrid* g = lim->Grid();
  const auto fileHolds = [&work](const char* text) {
    QFile f(work);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
  };
  const bool open2 = TypeOpen(g, kLimColDesc, 2, QStringLiteral("de salvat"));
  up::Click(save);
  up::WaitFor("the note saved", [&] { return fileHolds("de salvat"); }, 10000);
  const bool open1 = TypeOpen(g, kLimColDesc, 1, QStringLiteral("de inchis"));
  form->close();
  up::WaitFor("the window closed", [form] { return !form->isVisible(); }, 10000);
  probe::HandleQueued();
  out.write(QStringLiteral("open %1 %2\nasked %3\n").arg(int(open2)).arg(int(open1)).arg(sink.asked).toUtf8());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: roziri_celledit_probe WORK.UATxml RESULT.txt [table|limits|commands|limfile]\n");
    return 2;
  }
  TNoteSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir prog;
  auto* form = new TFormRozIRI(up::FilesIn(prog.path()), up::StartOn(QString::fromLocal8Bit(argv[1])));
  form->StartProgram = [](const QStringList&) { return true; };
  if (!up::OpenEditor(form)) return 3;
  const QByteArray mode = argc > 3 ? QByteArray(argv[3]) : QByteArray();
  const bool limits = mode == "limits";
  if (mode == "commands" || mode == "limfile") {
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 6;
    if (mode == "commands") RunCommands(form, out, sink);
    else if (const int rc = RunLimitFile(form, out, sink, QString::fromLocal8Bit(argv[1]))) return rc;
    out.close();
    delete form;
    plovit::SetMsgSink(nullptr);
    return 0;
  }
  plovit::TXStringGrid* g = form->Grid();
  QToolButton* down = form->findChild<QToolButton*>(QStringLiteral("ToolButtonParcMoveDown"));
  int col = kUATColObs;
  TFormLimUAT* lim = nullptr;
  if (limits) {
    lim = OpenLimits(form);
    if (!lim) return 4;
    g = lim->Grid();
    down = lim->Button(QStringLiteral("ToolButtonMoveDownLim"));
    col = kLimColDesc;
  }
  if (!down) return 5;
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 6;
  const bool open = TypeOpen(g, col, 2, QStringLiteral("de verificat"));
  up::Click(down);
  up::WaitFor("the row to move down", [g] { return g->Row() == 3; }, 10000);
  probe::HandleQueued();
  out.write(QStringLiteral("open %1\nrow %2\nmoved [%3]\nleft [%4]\n")
                .arg(int(open))
                .arg(g->Row())
                .arg(g->Cells(col, 3), g->Cells(col, 2))
                .toUtf8());
  if (lim) {
    const bool open1 = TypeOpen(g, col, 1, QStringLiteral("de semnat"));
    QMenu* menu = lim->MenuGrid();
    // Over another cell: the open editor has a menu of its own.
    probe::XButtonIn(g->viewport(), g->CellRect(col, 3).center(), 3);
    up::WaitFor("the table's menu", [menu] { return menu->isVisible(); }, 10000);
    out.write(QStringLiteral("open1 %1\nmenu [%2]\n").arg(int(open1)).arg(g->Cells(col, 1)).toUtf8());
    menu->close();
  }
  out.close();
  delete form;
  plovit::SetMsgSink(nullptr);
  return 0;
}
