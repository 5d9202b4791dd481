// A sector documentation typed as a surveyor types it, in a fresh program
// folder under a real X server with a window manager: the sector editor
// opened on the shipped sample sector as its start opens it; in the work
// panel the work number typed, the work date typed digit by digit, the
// county, unit and locality chosen with the keys from the register's lists,
// the land's destination and the property default chosen by a click in
// their open lists, the sector number typed again as it is shown; in the
// table the postal numbers typed and the legal area and parcel typed again
// as they stand; in the first property's deeds window a deed added with
// "+" (its dialog typed); the table saved (Ctrl+S); "Salvează documente" clicked, the
// check run, the documents' folder typed into the folder dialog, the
// deliverables written. The work is then opened again in a new editor, and
// what was typed is written down from both windows.
//   wholedoc_sc_typed_probe PROG_DIR WORK.SCxml DOCS_DIR RESULT.txt SIGNATURE.png
// RESULT.txt: "step NAME ok|FAILED", "typed WHAT TEXT" (after the save and
// the documents), "reopened WHAT TEXT", "line TEXT" (the check window's
// lines), "box TEXT" (a window the road did not ask for), "around WHAT" (a
// control that did not take what was typed, set through its own control
// instead), and "key value" lines.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>

#include "CadWindow.h"
#include "ComboSmart.h"
#include "DeliveryUAT.h"
#include "FormCheckTabSC.h"
#include "FormIntDeed.h"
#include "FormLstActe.h"
#include "FrameActe.h"
#include "MsgBoxSink.h"
#include "FrmRidAV.h"
#include "SCWinBatches.h"
#include "SCWinChecks.h"
#include "SCWinOptions.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WholeDocProbeKit.h"
#include "WindowProbe.h"
#include "WorkCols.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
using probe::XClick;
using probe::XClickIn;

namespace {

using namespace plovit::test::wholedoc;

// The table's columns the surveyor typed in or reads, by name.
const struct {
  const char* name;
  int col;
} kCols[] = {{"id", wcIdTeren}, {"area", wcSupMas}, {"legal", wcSupActe}, {"postal", wcNrPostal},
             {"tarla", wcTarla},  {"parcel", wcParcela}};

// What a window shows of the work: the panel's values and the table's
// columns above, one line each.
void DumpWork(const QString& kind, TFormRidAV* form) {
  form->Options().SetOptPanelOpen(true, false);
  for (const char* name : {"EditNrLucr", "EditNrSectCad"})
    if (auto* e = form->findChild<QLineEdit*>(QLatin1String(name))) Note(kind, QLatin1String(name) + u' ' + e->text());
  if (auto* d = form->findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataLucr")))
    Note(kind, QStringLiteral("DateTimePickerDataLucr ") + d->date().toString(QStringLiteral("dd.MM.yyyy")));
  for (const char* name : {"ComboBoxJud", "ComboBoxTeritAdm", "ComboBoxLoc", "ComboBoxDestTeren", "ComboBoxImobImprej",
                           "ComboBoxCategFolImpl"})
    if (auto* c = form->findChild<QComboBox*>(QLatin1String(name))) Note(kind, QLatin1String(name) + u' ' + Folded(c->currentText()));
  TXStringGrid* g = form->Grid();
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    for (const auto& c : kCols) Note(kind, QStringLiteral("%1 %2 %3").arg(QLatin1String(c.name)).arg(r).arg(g->Cells(c.col, r)));
}

// The work panel: number, date, address lists, defaults, sector number.
void PanelStep(TFormRidAV* form, const QString& signature) {
  form->Options().SetOptPanelOpen(true, false);
  auto* sign = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisSemnAut"));
  const bool shown = sign && probe::WaitUntil([sign] { return sign->isVisible(); }, kTakenMs);
  // The surveyor's scanned signature, a file of their own.
  const bool signOk = shown && TypeInto(sign, signature) && (probe::XKey(QStringLiteral("Tab")), true) &&
                      probe::WaitUntil([sign] { return !sign->hasFocus(); }, kTakenMs);
  Step("signature", signOk);
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  const bool nrOk = TypeInto(nr, QStringLiteral("45/2026")) && (probe::XKey(QStringLiteral("Tab")), true);
  Step("number", nrOk);

  // The date: its day clicked, then the digits and the dots typed.
  auto* de = form->findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataLucr"));
  const QDate want(2026, 5, 15);
  if (de) {
    // The digits only once the date holds the keys.
    if (probe::ClickInForKeys(de, QPoint(6, de->height() / 2), kTakenMs)) {
      probe::XKey(QStringLiteral("Home"));
      probe::XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("15.05.2026")});
    }
    if (!probe::WaitUntil([de, want] { return de->date() == want; }, kTakenMs)) {
      Note(QStringLiteral("around"), QStringLiteral("date typed 15.05.2026 shows ") + de->date().toString(Qt::ISODate));
      de->setDate(want);
    }
    probe::XKey(QStringLiteral("Tab"));
    probe::WaitUntil([de] { return !de->hasFocus(); }, kTakenMs);
  }
  Step("date", de && de->date() == want);

  // The address from the register's lists, with the keys: the sector's own
  // county, unit and locality chosen again.
  auto* county = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* loc = form->findChild<QComboBox*>(QStringLiteral("ComboBoxLoc"));
  Note(QStringLiteral("counties"), QString::number(county ? county->count() : -1));
  const bool a = county && PickFromList(county, QStringLiteral("CLUJ"));
  const bool b = a && uat && probe::WaitUntil([uat] { return uat->count() > 1; }, kTakenMs) &&
                 PickFromList(uat, QString::fromUtf8("FLOREŞTI"));
  const bool c = b && loc && probe::WaitUntil([loc] { return loc->count() > 0; }, kTakenMs) &&
                 PickFromList(loc, QStringLiteral("LUNA DE SUS"));
  Step("address-lists", a && b && c);
  Note(QStringLiteral("siruta"), QString::number(form->Address().SelSiruta()));

  // The destination and the property default by a click in the open list,
  // the use category default with the keys.
  const bool dest = ClickFromList(form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren")), QStringLiteral("Intravilan"));
  const bool imprej =
      ClickFromList(form->findChild<QComboBox*>(QStringLiteral("ComboBoxImobImprej")), QString::fromUtf8("Neîmprejmuit"));
  const bool categ = PickFromList(form->findChild<QComboBox*>(QStringLiteral("ComboBoxCategFolImpl")),
                                  QString::fromUtf8("CC - curţi construcţii"));
  Step("defaults-lists", dest && imprej && categ);

  // The sector number typed again as it is shown.
  auto* sect = form->findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"));
  const QString shownSect = sect ? sect->text() : QString();
  Note(QStringLiteral("sector-shown"), shownSect);
  Step("sector", TypeInto(sect, shownSect) && (probe::XKey(QStringLiteral("Tab")), true) &&
                     probe::WaitUntil([sect] { return !sect->hasFocus(); }, kTakenMs) && sect->text() == shownSect);
}

// The table: the postal numbers typed, the legal area and the parcel number
// of the first property typed again as they stand.
void TableStep(TFormRidAV* form) {
  TXStringGrid* g = form->Grid();
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  bool ok = true;
  const QStringList postal = {QStringLiteral("15"), QStringLiteral("17"), QStringLiteral("19")};
  for (int r = g->FixedRows(), k = 0; r < g->RowCount() && k < postal.size(); ++r, ++k) {
    const bool typed = TypeInCell(g, wcNrPostal, r, postal[k], postal[k]);
    if (!typed) Note(QStringLiteral("cell"), QStringLiteral("postal %1 shows '%2'").arg(r).arg(g->Cells(wcNrPostal, r)));
    ok = ok && typed;
  }
  for (int col : {wcSupActe, wcParcela}) {
    const QString shown = g->Cells(col, 1);
    Note(QStringLiteral("shown"), QStringLiteral("%1 %2").arg(col).arg(shown));
    const bool typed = !shown.isEmpty() && TypeInCell(g, col, 1, shown, shown);
    if (!typed) Note(QStringLiteral("cell"), QStringLiteral("%1 1 shows '%2'").arg(col).arg(g->Cells(col, 1)));
    ok = ok && typed;
  }
  Step("table", ok);
}

// The first property's deeds window opened by a double click in its deeds
// cell, "+": the donation deed typed into its dialog (the type picked in its
// open list by a click, the number, the date digit by digit, the notary),
// then "Salvaţi" in the window.
void DeedStep(TFormRidAV* form, probe::TModalSteps& modal) {
  TXStringGrid* g = form->Grid();
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, 5000);
  XClickIn(g->viewport(), CellCenter(g, wcActe, 1));
  probe::WaitUntil([g] { return g->Col() == wcActe; }, kTakenMs);
  XClickIn(g->viewport(), CellCenter(g, wcActe, 1) - QPoint(12, 0), 2);
  TFormLstActe* w = nullptr;
  probe::WaitUntil([&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<TFormLstActe*>(t); d && d->isVisible() && probe::Framed(d)) w = d;
    return w != nullptr;
  }, kTakenMs);
  if (!w) {
    Step("deed", false);
    return;
  }
  probe::WaitReady(w);
  const QString type = QString::fromUtf8("Contract de donaţie");
  modal.Push([=](QWidget* m) {
    auto* d = dynamic_cast<TFormIntDeed*>(m);
    if (!d) {
      Note(QStringLiteral("deed-dialog"), m ? m->windowTitle() : QString());
      return;
    }
    ui::TComboBoxSmart* c = d->TypeCombo();
    int at = -1;
    for (int i = 0; i < c->count() && at < 0; ++i)
      if (c->itemText(i).endsWith(type)) at = i;
    if (at >= 0) {
      XClick(c);
      probe::WaitUntil([c] { return c->view() && c->view()->isVisible(); }, 5000);
      QAbstractItemView* v = c->view();
      v->scrollTo(c->model()->index(at, 0));
      QApplication::processEvents();
      XClickIn(v->viewport(), v->visualRect(c->model()->index(at, 0)).center());
      probe::WaitUntil([c, at] { return c->currentIndex() == at && !c->view()->isVisible(); }, 5000);
      if (c->view()->isVisible()) probe::XKey(QStringLiteral("Escape"));
    }
    Note(QStringLiteral("deed-type"), c->currentText());
    TypeInto(d->NumberEdit(), QStringLiteral("2931"));
    QDateEdit* de = d->DateEdit();
    const QDate want(2025, 11, 8);
    if (de->isEnabled()) {
      XClickIn(de, QPoint(6, de->height() / 2));
      probe::WaitUntil([de] { return de->hasFocus(); }, 5000);
      probe::XKey(QStringLiteral("Home"));
      probe::XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("08.11.2025")});
      if (!probe::WaitUntil([de, want] { return de->date() == want; }, 5000))
        Note(QStringLiteral("around"), QStringLiteral("deed date typed 08.11.2025 shows ") + de->date().toString(Qt::ISODate));
    }
    TypeInto(d->AuthorityEdit(), QStringLiteral("BNP Pop Dana"));
    QPointer<TFormIntDeed> dialog(d);
    XClick(d->OkButton());
    QTimer::singleShot(15000, [dialog] {
      if (!dialog || !dialog->isVisible()) return;
      Note(QStringLiteral("deed-dialog"), QStringLiteral("still open"));
      dialog->reject();
    });
  });
  XClick(w->FrameActe1->ButtonAdd);
  probe::WaitUntil([&] { return modal.Idle(); }, 60000);
  const QPointer<TFormLstActe> open(w);
  XClick(w->ButtonSave);
  const bool saved = probe::WaitUntil([&] { return g->Cells(wcActe, 1).contains(QStringLiteral("2931")); }, kTakenMs);
  if (!saved) Note(QStringLiteral("untaken"), QStringLiteral("deeds cell ") + g->Cells(wcActe, 1));
  if (open && open->isVisible()) open->close();
  Step("deed", saved);
}

QStringList CheckLines(TFormRidAV* form) {
  QStringList lines;
  if (form->FormCheck())
    for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) lines << (*it)->text(0).simplified();
  return lines;
}

// Ctrl+S: the table written into its file.
bool Save(TFormRidAV* form) {
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  return probe::WaitUntil([form] { return !form->Editor().Modified(); }, 30000);
}

// "Salvează documente": the check, the folder typed into the folder dialog,
// the deliverables.
void DocumentsStep(TFormRidAV* form, probe::TModalSteps& modal, const QString& docs, const TBoxWatch& watch) {
  bool typed = false;
  AnswerFileDialog(
      modal, docs,
      [form](QFileDialog* d) {
        Note(QStringLiteral("dialog"), d ? d->windowTitle() : QString());
        // The check's messages, as they stand when the folder is asked for.
        for (const QString& l : CheckLines(form)) Note(QStringLiteral("msg"), l);
      },
      &typed);
  QToolButton* save = form->Batches().DocsButton();
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  XClickIn(save, QPoint(save->width() / 3, save->height() / 2));
  Step("check", probe::WaitUntil([&] { return form->FormCheck() && form->FormCheck()->isVisible(); }, 20000));
  probe::WaitUntil([&] {
    return (form->Batches().LastSaveDocsRun() && !form->IsProcessBusy()) ||
           (watch.BoxSeen() && !form->Checks().CheckRunning() && !QApplication::activeModalWidget() && !form->IsProcessBusy());
  }, 300000);
  Step("folder", typed);
  for (const QString& l : CheckLines(form)) Note(QStringLiteral("line"), l);
  const TDeliveryUATRun* run = form->Batches().LastSaveDocsRun();
  Step("documents", run && run->Complete);
  if (run) {
    Note(QStringLiteral("cgxml"), QString::number(run->SavedCGxml));
    Note(QStringLiteral("docs"), QString::number(run->SavedDocs));
    Note(QStringLiteral("shp"), QString::number(run->SavedShp));
    for (const QString& i : run->Incomplete) Note(QStringLiteral("incomplete"), i);
    if (!run->Failure.isEmpty()) Note(QStringLiteral("failure"), run->Failure);
  }
  probe::WaitUntil([] { return !QApplication::activeModalWidget(); }, kTakenMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: wholedoc_sc_typed_probe PROG_DIR WORK.SCxml DOCS_DIR RESULT.txt SIGNATURE.png\n");
    return 2;
  }
  const QDir prog(QString::fromLocal8Bit(argv[1]));
  const QString work = QString::fromLocal8Bit(argv[2]), docs = QString::fromLocal8Bit(argv[3]);
  const QString signature = QString::fromLocal8Bit(argv[5]);
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]).replace(QStringLiteral(".txt"), QStringLiteral(".png")));
  gLog = &log;
  const auto finish = [&](int rc) {
    log.Write(QString::fromLocal8Bit(argv[4]));
    std::fflush(stderr);
    std::_Exit(rc);
  };
  QTimer::singleShot(240000, [&] {
    Note(QStringLiteral("timeout"), QStringLiteral("240 s"));
    finish(5);
  });
  // The program in its folder, as the sector editor's start sets it up.
  // The message boxes, as the program's start shows them.
  plovit::ui::InstallMsgBoxSink();
  QDir::setCurrent(prog.path());
  if (!probe::StartLanguage(prog.filePath(QStringLiteral("Plovit-romana.lng")))) return 2;
  TSCEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  VudIniFileName = files.optFile;
  if (!LoadVocabRegisters(prog.absolutePath())) Note(QStringLiteral("registers"), QStringLiteral("missing"));

  probe::TModalSteps modal;
  // The notice that the owners' index is not written as XLS without the
  // spreadsheet program is answered as a user answers it.
  const TBoxWatch watch({{{QStringLiteral("formatul XLS")}, "noxls", {}, {}}},
                        [](QWidget* m) { return dynamic_cast<TFormIntDeed*>(m) != nullptr; });
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = work;
  auto* form = new TFormRidAV(files, start);
  SetCadLinkMainWindow(form->BusHandle());
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) finish(3);
  TXStringGrid* g = form->Grid();
  Note(QStringLiteral("rows"), QString::number(g->RowCount() - g->FixedRows()));
  Step("open", g->RowCount() > g->FixedRows() && form->Address().SelSiruta() > 0);
  PanelStep(form, signature);
  TableStep(form);
  DeedStep(form, modal);
  Step("save", Save(form));
  DocumentsStep(form, modal, docs, watch);
  // What the documents changed in the work is saved with it.
  if (form->Editor().Modified()) Step("save-after", Save(form));
  DumpWork(QStringLiteral("typed"), form);
  form->Editor().SetClean();
  form->close();
  probe::WaitUntil([form] { return !form->isVisible(); }, kTakenMs);
  delete form;

  // The work opened again, as a start on the file opens it.
  auto* again = new TFormRidAV(files, start);
  SetCadLinkMainWindow(again->BusHandle());
  if (!probe::ShowFramed(again, [again] { probe::WaitPlacedWork(again); })) finish(3);
  Step("reopen", again->Grid()->RowCount() > again->Grid()->FixedRows());
  DumpWork(QStringLiteral("reopened"), again);
  again->Editor().SetClean();
  finish(0);
}
