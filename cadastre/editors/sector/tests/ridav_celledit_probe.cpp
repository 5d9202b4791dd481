// Commands of the sector editor given while a cell is still being typed,
// under a real X server, used as a new user would: a "GSC" start with four
// properties; for each command a cell clicked and a value typed with
// xdotool, its editor left open, then the command given with its key or its
// button clicked by the pointer. The commands read the rows:
//   title  Ctrl+Q, the title's scan of the current row, by its title number
//          typed into an empty cell;
//   ge     Ctrl+L, the current row in Google Earth, by its land identifier
//          typed into an empty cell (the row's file asked for);
//   check  the check button, a land identifier typed over a duplicate one
//          (the messages are those of a run once the cell is kept; a run
//          with the duplicate kept first shows other messages).
// Messages are noted, never shown; the opened files recorded, not shown.
//   ridav_celledit_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: "<command>typed 0|1" (the editor held the typed text) and what
// each command saw: "title <opened file>|none", "ge 0|1", "check same|other",
// "checkdup other|same".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>

#include "FormCheckTabSC.h"
#include "FormMsgIniGE.h"
#include "FrmRidAV.h"
#include "GenSCRules.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "SCProbeStart.h"
#include "SCWinChecks.h"
#include "SCWinRowMenu.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "UtilStream.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

// Messages noted on stderr, never shown: a box would take the keys meant
// for the table.
struct TNoteSink : TMsgSink {
  void ShowErrMsg(const QString& t, bool, bool, bool) override { std::fprintf(stderr, "error: %s\n", qPrintable(t)); }
  void ShowAtentMsg(const QString& t, bool, bool) override { std::fprintf(stderr, "warning: %s\n", qPrintable(t)); }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { std::fprintf(stderr, "info: %s\n", qPrintable(t)); }
};

int RowOf(TXStringGrid* g, const QString& id) {
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    if (g->Cells(wcIdTeren, r) == id) return r;
  return -1;
}

// The cell clicked with the pointer, the text typed with the keys; whether
// the grid's open editor holds it.
bool TypeOpen(TFormRidAV* form, TXStringGrid* g, int col, int row, const QString& text) {
  g->SetCol(col);
  g->SetRow(row);
  probe::HandleQueued();
  form->activateWindow();
  probe::WaitUntil([&] { return form->isActiveWindow() && probe::XFocusWindow() == form->winId(); }, 10000);
  probe::XClickIn(g->viewport(), g->CellRect(col, row).center());
  if (!probe::WaitFor("the cell to be current", [&] { return g->Col() == col && g->Row() == row && g->hasFocus(); }, 10000))
    return false;
  probe::XTypeFocused(g, text, 60);
  return probe::WaitFor("the editor to hold the text", [&] {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return e && g->isAncestorOf(e) && e->text() == text;
  }, 10000);
}

// A property whose land has one sub-parcel, as the description cell holds it.
QString ImobWithLand() {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FAddress.SetAddressSiruta(202);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->SubParceleList.Add();
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

// The check's messages once a run started by the button has ended (its
// time left out).
QStringList CheckRun(TFormRidAV* form) {
  const int before = form->FormCheck() ? form->FormCheck()->IdleTransitions : 0;
  probe::XClick(form->Checks().CheckButton());
  probe::WaitFor("the check run to end", [&] {
    return form->FormCheck() && form->FormCheck()->IdleTransitions > before && !form->Checks().CheckRunning();
  }, 30000);
  QStringList out;
  if (form->FormCheck())
    for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it)
      if (!(*it)->text(0).startsWith(QStringLiteral("Timp scurs"))) out << (*it)->text(0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_celledit_probe", 150000, a)) return 2;
  TNoteSink sink;
  SetMsgSink(&sink);
  const QDir& work = a.work;
  auto rec = std::make_unique<RecordingShellOpener>(true);
  RecordingShellOpener* opener = rec.get();
  SetShellOpener(std::move(rec));
  {
    QFile reg(work.filePath(QStringLiteral("Siruta.csv")));
    if (!reg.open(QIODevice::WriteOnly)) return 4;
    reg.write("\xEF\xBB\xBF"
              "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
              "10;1;40;Cluj;12;;\n"
              "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
              "201;200;22;Floreşti;12;;\n"
              "202;200;23;Luna de Sus;12;;\n");
  }
  if (!ObjSiruta().LoadFromFile(work.filePath(QStringLiteral("Siruta.csv")), u';')) return 4;
  // The scan of title 17 in a sub-folder of the deeds folder.
  const QString acte = work.filePath(QStringLiteral("acte"));
  QDir().mkpath(acte + QStringLiteral("/2024"));
  {
    QFile scan(acte + QStringLiteral("/2024/TP_17.pdf"));
    if (!scan.open(QIODevice::WriteOnly)) return 4;
    scan.write("%PDF-1.4\n%%EOF\n");
  }
  // The notice before Google Earth silenced, as after its first showing.
  MsgIniGESettingsFile = work.filePath(QStringLiteral("notice.ini"));
  {
    QFile n(MsgIniGESettingsFile);
    if (!n.open(QIODevice::WriteOnly)) return 4;
    n.write("[FormMsgIniGE setting]\r\nMsgNoShowGE=1\r\n");
  }
  QStringList lines;
  int k = 0;
  for (const char* h : {"1A", "2B", "3C", "4D"}) {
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
  probe::WaitUntil([&] { return g->RowCount() - g->FixedRows() == 4 && RowOf(g, QStringLiteral("104")) > 0; }, 10000);
  if (auto* e = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))) e->setText(acte);
  form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
  bool geAsked = false;
  form->RowMenu().GEPause = [](int) {};
  form->RowMenu().GERowFile = [&] {
    geAsked = true;
    return work.filePath(QStringLiteral("row.kml"));
  };

  // Ctrl+Q: the title number typed into the first row's empty cell.
  const int r1 = RowOf(g, QStringLiteral("101"));
  Note("titletyped", TypeOpen(form, g, wcNrTitlu, r1, QStringLiteral("17")) ? "1" : "0");
  probe::XKeyFocused(form, QStringLiteral("ctrl+q"));
  probe::WaitUntil([&] { return !opener->opened.isEmpty(); }, 6000);
  Note("title", opener->opened.isEmpty() ? QStringLiteral("none") : QFileInfo(opener->opened[0].toLocalFile()).fileName());

  // Ctrl+L: the second row's land identifier typed into its emptied cell.
  const int r2 = RowOf(g, QStringLiteral("102"));
  g->SetCells(wcImobil, r2, ImobWithLand());
  g->SetCells(wcIdTeren, r2, QString());
  Note("getyped", TypeOpen(form, g, wcIdTeren, r2, QStringLiteral("102")) ? "1" : "0");
  probe::XKeyFocused(form, QStringLiteral("ctrl+l"));
  probe::WaitUntil([&] { return geAsked; }, 6000);
  Note("ge", geAsked ? "1" : "0");

  // The check button: the fourth row's land identifier typed over the
  // first row's, kept there beforehand.
  const int r4 = RowOf(g, QStringLiteral("104"));
  g->SetCells(wcIdTeren, r4, QStringLiteral("101"));
  const QStringList dup = CheckRun(form);
  Note("checktyped", TypeOpen(form, g, wcIdTeren, r4, QStringLiteral("104")) ? "1" : "0");
  const QStringList typed = CheckRun(form);
  g->ForceToStopCellEditing();
  const QStringList kept = CheckRun(form);
  std::fprintf(stderr, "check with the duplicate: %s\nwith the cell typed: %s\nkept: %s\n",
               qPrintable(dup.join(u'|')), qPrintable(typed.join(u'|')), qPrintable(kept.join(u'|')));
  Note("check", typed == kept ? QStringLiteral("same") : QStringLiteral("other"));
  Note("checkdup", dup == kept ? QStringLiteral("same") : QStringLiteral("other"));

  form->Editor().SetClean();
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 3000);
  Note("closed", closed ? "1" : "0");
  MsgIniGESettingsFile.clear();
  SetMsgSink(nullptr);
  scprobe::WriteResult();
  return 0;
}
