// The UAT editor's table keys pressed as a user presses them (the X server's
// test extension, to the focused window), with the window's layout read at
// the screen it runs on: the title strip's shown text and hint, every layout
// problem of the window, a picture; then Ctrl+E asks for the land
// identifiers searched, Ctrl+R opens the cadastral renumbering of the
// sectors, Ctrl+T renumbers the land identifiers from 500, Ctrl+I appends
// the chosen sector file S4.SCxml beside the work as a row, Ctrl+S saves.
// The keys go to the focused table, or with "edit" to the sector-number
// search edit (where Ctrl+E and Ctrl+K mean something to the edit itself).
//   roziri_keys_probe WORK.UATxml SHOT.png RESULT.txt [table|edit]
// RESULT.txt: "problem ..." (one line each), "title-cut 0|1", "title-hint
// 0|1", "find-asked 0|1", "rencad 0|1", "renumbered 0|1", "loaded 0|1", "saved 0|1".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

#include "FrmRozIRI.h"
#include "RozIRICells.h"
#include "RozIRIRenum.h"
#include "LayoutCheck.h"
#include "MsgSink.h"
#include "UATRenum.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

// Messages noted, never shown: a box would take the keys meant for the table.
struct TNoteSink : plovit::TMsgSink {
  void ShowErrMsg(const QString& t, bool, bool, bool) override { std::fprintf(stderr, "error: %s\n", qPrintable(t)); }
  void ShowAtentMsg(const QString& t, bool, bool) override { std::fprintf(stderr, "warning: %s\n", qPrintable(t)); }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { std::fprintf(stderr, "info: %s\n", qPrintable(t)); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: roziri_keys_probe WORK.UATxml SHOT.png RESULT.txt [table|edit]\n");
    return 2;
  }
  TNoteSink sink;
  plovit::SetMsgSink(&sink);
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
  bool findAsked = false, rencad = false;
  form->Renum().AskText = [&](const QString& prompt, QString& v) {
    if (prompt.contains(QString::fromUtf8("Identificatorii teren căutaţi"))) {
      findAsked = true;
      return false;
    }
    v = QStringLiteral("500");
    return true;
  };
  form->Renum().AskRenIdTeren = [](bool&) { return true; };
  const QString s4 = QFileInfo(start.file).absoluteDir().filePath(QStringLiteral("S4.SCxml"));
  form->Cells().RowsFilesDialog = [s4](const QString&) { return QStringList{s4}; };
  form->Cells().AskAddMode = [] { return 0; };
  form->Renum().RenCadDialog = [&](const TRenCadSCArgs&) {
    rencad = true;
    return false;
  };
  if (!probe::ShowFramed(form, [form] { form->FirstActivation(); })) return 3;
  plovit::TXStringGrid* g = form->Grid();
  auto* title = form->findChild<QLabel*>(QStringLiteral("LabelTitluDateLucr"));
  // Measured once the first activation's work has run and what it queued
  // (the layout, the title's eliding) is handled.
  probe::WaitPlacedWork(form);
  probe::HandleQueued();
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 5;
  for (const QString& p : probe::LayoutProblems(form)) out.write(("problem " + p + u'\n').toUtf8());
  const QString full = form->TitleText();
  out.write(QStringLiteral("title-cut %1\ntitle-hint %2\n")
                .arg(int(title && title->text() != full && title->text().endsWith(QChar(0x2026))))
                .arg(int(title && title->toolTip() == full && !full.isEmpty()))
                .toUtf8());
  std::fprintf(stderr, "title [%s] shown [%s] %d wide\n", qPrintable(full), title ? qPrintable(title->text()) : "",
               title ? title->width() : -1);
  {
    const QRect f = form->frameGeometry();
    form->screen()->grabWindow(0, f.x(), f.y(), f.width(), f.height()).save(QString::fromLocal8Bit(argv[2]));
  }
  g->SetCol(2);
  g->SetRow(1);
  auto* edit = form->findChild<QLineEdit*>(QStringLiteral("EditSelSectNr"));
  const bool inEdit = argc > 4 && QByteArray(argv[4]) == "edit";
  QWidget* target = inEdit ? static_cast<QWidget*>(edit) : g;
  if (!target) return 6;
  // Each key pressed with the focus back on the control tried.
  int focused = 0, tries = 0;
  const auto press = [&](const char* keys) {
    probe::WaitUntil([form] { return form->isActiveWindow(); }, 5000);
    target->setFocus();
    ++tries;
    if (probe::WaitUntil([target] { return target->hasFocus(); }, 5000)) ++focused;
    probe::XKeyFocused(form, QString::fromLatin1(keys));
  };
  press("ctrl+e");
  probe::WaitUntil([&] { return findAsked; }, 15000);
  press("ctrl+r");
  probe::WaitUntil([&] { return rencad; }, 15000);
  press("ctrl+t");
  const bool renumbered =
      probe::WaitUntil([g] { return g->Cells(kUATColIdFirst, 1) == QStringLiteral("500"); }, 15000);
  const int rows = g->RowCount();
  press("ctrl+i");
  const bool loaded = probe::WaitUntil([g, rows] { return g->RowCount() == rows + 1; }, 15000);
  press("ctrl+s");
  const bool saved = probe::WaitUntil([form] { return !form->Editor().Modified(); }, 15000);
  out.write(QStringLiteral("find-asked %1\nrencad %2\nrenumbered %3\nloaded %4\nsaved %5\nfocused %6\n")
                .arg(int(findAsked))
                .arg(int(rencad))
                .arg(int(renumbered))
                .arg(int(loaded))
                .arg(int(saved))
                .arg(int(focused == tries))
                .toUtf8());
  out.close();
  delete form;
  plovit::SetMsgSink(nullptr);
  return 0;
}
