// A multiple-cadastre documentation typed as a surveyor types it, in a
// fresh program folder under a real X server with a window manager: the
// editor started on no file ("/CM"); the surveyor's own data typed in the
// documentation options; in the work panel the works date typed, the county,
// unit and locality chosen with the keys from the register's lists, the
// destination clicked in its open list, the default use category and
// operation chosen, the land's default mention and the works folder typed;
// the shipped sample CPXML loaded as the first work through "Din fişiere"
// and its file dialog; the work's cells typed (its number, the legal area
// typed again as it is proposed, street, postal number, tarla, parcel,
// title, notes); the file of the scanned deeds typed into the work's deeds
// window; the table saved with Ctrl+S through the save dialog; "Salvaţi
// documentele" clicked in the drop-down of "Salvează documente"; the rows
// saved as one CPXML file through the table's menu and its save dialog; the
// parcels as a zipped DXF and the requests as one PDF, each from the
// drop-down and its save dialog. The work is then opened again in a new
// window, and what was typed is written down from both windows.
//   wholedoc_cm_typed_probe PROG_DIR WORK_DIR SAMPLE.cpxml RESULT.txt
// RESULT.txt: "step NAME ok|FAILED", "typed WHAT TEXT" (after the save and
// the documents), "reopened WHAT TEXT", "line TEXT" (the message window's
// lines after the documents), "box TEXT" (a window the road did not ask
// for), "untaken WHAT" (a cell or list that did not take what was typed),
// and "key value" lines.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "DocumentationPages.h"
#include "FormCheckTabCM.h"
#include "FormLstActe.h"
#include "FormInfoDosar.h"
#include "FormInfoSupl.h"
#include "FormLstPers.h"
#include "FramePers.h"
#include "FrmGenCM.h"
#include "FrmGenCMCadBatches.h"
#include "FrmGenCMOptionsPanel.h"
#include "GeneralPages.h"
#include "MsgBoxSink.h"
#include "ProgressBarProc.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WholeDocProbeKit.h"
#include "WindowProbe.h"
#include "WorkCols.h"
#include "WorkPages.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
using probe::XClick;
using probe::XClickIn;

namespace {

using namespace plovit::test::wholedoc;

// The dialogs the road opens itself.
bool Expected(QWidget* m) {
  return qobject_cast<TFormOptVUD*>(m) != nullptr || m->objectName() == QLatin1String("FormIntPers") ||
         m->objectName() == QLatin1String("FormInfoSupl") || m->objectName() == QLatin1String("FormInfoDosar");
}

// The work's cells the surveyor types, by name: column, text typed. The
// legal area is typed again as the sample proposes it (no text: the cell's).
struct TCellTyped {
  const char* name;
  int col;
  const char* text;
};
const TCellTyped kTyped[] = {{"nrlucr", wcIdTeren, "31"}, {"legal", wcSupActe, nullptr},
                             {"street", wcStrada, "Str. Lunii"},      {"postal", wcNrPostal, "12"},
                             {"tarla", wcTarla, "41"},             {"parcel", wcParcela, "417/2"},
                             {"title", wcNrTitlu, "1234/21"},     {"notes", kColObsLucrCM, "de verificat la teren"}};

TXStringGrid* GridOf(TFormGenCM* form) { return form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc")); }

// The options panel's controls, found by their names as a user sees them.
struct TPanelControls {
  explicit TPanelControls(TFormGenCM* f)
      : EditNumePrenumeAut(Edit(f, "EditNumePrenumeAut")), EditSerNrAut(Edit(f, "EditSerNrAut")),
        EditDataLucr(Edit(f, "DateTimePickerDataLucr")), EditMentTerenImpl(Edit(f, "EditMentTerenImpl")),
        ButtonedEditCaleLucr(Edit(f, "ButtonedEditCaleLucr")), ComboBoxJud(Combo(f, "ComboBoxJud")),
        ComboBoxTeritAdm(Combo(f, "ComboBoxTeritAdm")), ComboBoxDestTeren(Combo(f, "ComboBoxDestTeren")),
        ComboBoxLoc(Combo(f, "ComboBoxLoc")), ComboBoxCategFolImpl(Combo(f, "ComboBoxCategFolImpl")),
        ComboBoxTipOperCad(Combo(f, "ComboBoxTipOperCad")) {}
  static QLineEdit* Edit(TFormGenCM* f, const char* n) { return f->findChild<QLineEdit*>(QLatin1String(n)); }
  static QComboBox* Combo(TFormGenCM* f, const char* n) { return f->findChild<QComboBox*>(QLatin1String(n)); }
  QLineEdit *EditNumePrenumeAut, *EditSerNrAut, *EditDataLucr, *EditMentTerenImpl, *ButtonedEditCaleLucr;
  QComboBox *ComboBoxJud, *ComboBoxTeritAdm, *ComboBoxDestTeren, *ComboBoxLoc, *ComboBoxCategFolImpl, *ComboBoxTipOperCad;
};

// What a window shows of the work: the panel's values and every cell of the
// works, one line each.
void DumpWork(const QString& kind, TFormGenCM* form) {
  const TPanelControls p(form);
  Note(kind, QStringLiteral("surveyor ") + p.EditNumePrenumeAut->text() + u'|' + p.EditSerNrAut->text());
  Note(kind, QStringLiteral("date ") + p.EditDataLucr->text());
  for (QComboBox* c :
       {p.ComboBoxJud, p.ComboBoxTeritAdm, p.ComboBoxDestTeren, p.ComboBoxLoc, p.ComboBoxCategFolImpl, p.ComboBoxTipOperCad})
    Note(kind, c->objectName() + u' ' + Folded(c->currentText()));
  Note(kind, QStringLiteral("mention ") + p.EditMentTerenImpl->text());
  Note(kind, QStringLiteral("works ") + QDir::cleanPath(p.ButtonedEditCaleLucr->text()));
  TXStringGrid* g = GridOf(form);
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    for (int c = 1; c < g->ColCount(); ++c)
      if (!g->Cells(c, r).isEmpty()) Note(kind, QStringLiteral("cell %1 %2 %3").arg(r).arg(c).arg(g->Cells(c, r)));
}

// The surveyor's panel of the work: the date typed digit by digit, the
// place from the register's lists, the default use category, the works
// folder.
void PanelStep(TFormGenCM* form, const QString& works) {
  const TPanelControls p(form);
  if (!form->OptPanelOpen()) XClick(form->findChild<QToolButton*>(QStringLiteral("ImageMenu")));
  const bool open = probe::WaitUntil([&] { return p.EditDataLucr->isVisible() && p.EditDataLucr->width() > 20; }, kTakenMs);
  Step("panel", open);
  QLineEdit* date = p.EditDataLucr;
  // The digits are typed only once the date holds the keys (its focus, the
  // window's input focus): keys sent before land elsewhere.
  const bool focused = probe::ClickForKeys(date, kTakenMs);
  if (focused) {
    probe::XKey(QStringLiteral("ctrl+a"));
    probe::XKey(QStringLiteral("Home"));
    probe::XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("20052026")});
  }
  const bool dateOk = focused && probe::WaitUntil([date] { return date->text() == QStringLiteral("20.05.2026"); }, kTakenMs);
  if (!dateOk) Note(QStringLiteral("untaken"), QStringLiteral("date typed 20052026 shows ") + date->text());
  probe::XKey(QStringLiteral("Tab"));
  probe::WaitUntil([date] { return !date->hasFocus(); }, kTakenMs);
  Step("date", dateOk);

  const bool a = PickFromList(p.ComboBoxJud, QStringLiteral("CLUJ"));
  const bool b = a && probe::WaitUntil([&] { return p.ComboBoxTeritAdm->count() > 1; }, kTakenMs) &&
                 PickFromList(p.ComboBoxTeritAdm, QString::fromUtf8("FLOREŞTI"));
  const bool d = b && ClickFromList(p.ComboBoxDestTeren, QStringLiteral("Intravilan"));
  const bool c = d && probe::WaitUntil([&] { return p.ComboBoxLoc->count() > 0; }, kTakenMs) &&
                 PickFromList(p.ComboBoxLoc, QStringLiteral("LUNA DE SUS"));
  Step("address-lists", a && b && c && d);
  Step("defaults-lists", PickFromList(p.ComboBoxCategFolImpl, QString::fromUtf8("CC - curţi construcţii")) &&
                             PickFromList(p.ComboBoxTipOperCad, QString::fromUtf8("Prima înregistrare imobil")));
  QLineEdit* mention = p.EditMentTerenImpl;
  Step("mention", TypeInto(mention, QStringLiteral("teren cu gard de lemn")) && (probe::XKey(QStringLiteral("Tab")), true) &&
                      probe::WaitUntil([mention] { return !mention->hasFocus(); }, kTakenMs));
  QLineEdit* folder = p.ButtonedEditCaleLucr;
  const bool typed = TypeInto(folder, works) && (probe::XKey(QStringLiteral("Tab")), true) &&
                     probe::WaitUntil([folder] { return !folder->hasFocus(); }, kTakenMs);
  Note(QStringLiteral("works-shown"), folder->text());
  Step("works-folder", typed && QDir::cleanPath(folder->text()) == QDir::cleanPath(works));
}

// "Din fişiere": the sample's name typed into the file dialog; the first
// work of the table filled from it.
void LoadStep(TFormGenCM* form, probe::TModalSteps& modal, const QString& sample) {
  bool typed = false;
  AnswerFileDialog(modal, sample, {}, &typed);
  if (form->OptPanelOpen()) XClick(form->findChild<QToolButton*>(QStringLiteral("ImageMenu")));
  probe::WaitUntil([form] { return !form->OptPanelOpen(); }, kTakenMs);
  XClick(form->findChild<QToolButton*>(QStringLiteral("ToolButtonRowsLoadFiles")));
  TXStringGrid* g = GridOf(form);
  const bool loaded = probe::WaitUntil([&] { return modal.Idle() && !g->Cells(wcImobil, 1).isEmpty() && !ProcessRunning; }, 30000);
  Step("load", typed && loaded);
  for (int c = 1; c < g->ColCount(); ++c) Note(QStringLiteral("loaded"), QStringLiteral("%1 %2").arg(c).arg(g->Cells(c, 1)));
}

// The cells of the work typed, each then read from the table.
void CellsStep(TFormGenCM* form) {
  TXStringGrid* g = GridOf(form);
  // Back from the file dialog the window may hold the server's input focus
  // while Qt counts it inactive: the keys need only that focus.
  form->activateWindow();
  probe::WaitFor("the editor's window to hold the input focus",
                 [form] { return form->isActiveWindow() || probe::XFocusWindow() == form->winId(); }, kTakenMs);
  bool ok = true;
  for (const TCellTyped& t : kTyped) {
    const QString text = t.text ? QString::fromUtf8(t.text) : g->Cells(t.col, 1);
    Note(QStringLiteral("typing"), QStringLiteral("%1 %2").arg(QLatin1String(t.name), text));
    const bool typed = !text.isEmpty() && TypeInCell(g, t.col, 1, text, text);
    if (!typed) Note(QStringLiteral("untaken"), QStringLiteral("%1 typed '%2' shows '%3'").arg(QLatin1String(t.name), text, g->Cells(t.col, 1)));
    ok = ok && typed;
  }
  // Out of the table: its cells normalised and the description rebuilt.
  XClick(form->findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr")));
  probe::WaitUntil([g] { return !g->hasFocus(); }, kTakenMs);
  XClickIn(g->viewport(), CellCenter(g, wcIdTeren, 1));
  Step("cells", ok);
}

// The work's deeds window opened by a double click in its deeds cell, the
// file that holds all the scanned deeds typed into it, "Salvaţi".
void DeedsStep(TFormGenCM* form, const QString& scan) {
  TXStringGrid* g = GridOf(form);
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
    Step("deeds", false);
    return;
  }
  probe::WaitReady(w);
  const bool typed = TypeInto(w->EditActeTot, scan) && (probe::XKey(QStringLiteral("Tab")), true);
  // The window goes away by itself once saved.
  const QPointer<TFormLstActe> open(w);
  XClick(w->ButtonSave);
  const bool saved = probe::WaitUntil([&] { return g->Cells(wcActe, 1).contains(QFileInfo(scan).fileName()); }, kTakenMs);
  if (!saved) Note(QStringLiteral("untaken"), QStringLiteral("deeds cell ") + g->Cells(wcActe, 1));
  if (open && open->isVisible()) open->close();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  Step("deeds", typed && saved);
}

// The work's persons window opened by a double click in its persons cell,
// the holder's dialog by a double click on the holder, the first name typed
// over in it, OK, "Salvaţi": the work's persons cell names the holder so.
void PersonsStep(TFormGenCM* form, probe::TModalSteps& modal) {
  TXStringGrid* g = GridOf(form);
  XClickIn(g->viewport(), CellCenter(g, wcPersoane, 1));
  probe::WaitUntil([g] { return g->Col() == wcPersoane; }, kTakenMs);
  XClickIn(g->viewport(), CellCenter(g, wcPersoane, 1) - QPoint(12, 0), 2);
  TFormLstPers* w = nullptr;
  probe::WaitUntil([&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<TFormLstPers*>(t); d && d->isVisible() && probe::Framed(d)) w = d;
    return w != nullptr;
  }, kTakenMs);
  if (!w) {
    Step("persons", false);
    return;
  }
  probe::WaitReady(w);
  // The holder's dialog from a double click on the holder's row.
  TXStringGrid* pg = w->FramePers1->XStringGridPers;
  constexpr int kColFirstName = 3;
  modal.Push(
      [](QWidget* pd) {
        TypeInto(pd->findChild<QLineEdit*>(QStringLiteral("EditPrenume")), QStringLiteral("Ionel"));
        XClick(pd->findChild<QAbstractButton*>(QStringLiteral("ButtonOk")));
      },
      [](QWidget* m) { return m->objectName() == QLatin1String("FormIntPers"); });
  XClickIn(pg->viewport(), CellCenter(pg, 1, 1));
  probe::WaitUntil([pg] { return pg->Row() == 1; }, kTakenMs);
  XClickIn(pg->viewport(), CellCenter(pg, 1, 1), 2);
  probe::WaitUntil([&] { return modal.Idle(); }, 30000);
  const bool typed = probe::WaitUntil([pg] { return Folded(pg->Cells(kColFirstName, 1)) == QStringLiteral("IONEL"); }, kTakenMs);
  Note(QStringLiteral("holder-typed"), pg->Cells(kColFirstName, 1));
  const QPointer<TFormLstPers> open(w);
  XClick(w->ButtonSave);
  const bool saved =
      probe::WaitUntil([&] { return Folded(g->Cells(wcPersoane, 1)).contains(QStringLiteral("IONEL")); }, kTakenMs);
  if (!saved) Note(QStringLiteral("untaken"), QStringLiteral("persons cell ") + g->Cells(wcPersoane, 1));
  if (open && open->isVisible()) open->close();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  Step("persons", typed && saved);
}

// The work's supplementary-information window opened by a double click in
// its cell, the north neighbour typed on its first page, OK: the work's cell
// holds it.
void InfoSuplStep(TFormGenCM* form) {
  TXStringGrid* g = GridOf(form);
  XClickIn(g->viewport(), CellCenter(g, kColInfoSuplCM, 1));
  probe::WaitUntil([g] { return g->Col() == kColInfoSuplCM; }, kTakenMs);
  XClickIn(g->viewport(), CellCenter(g, kColInfoSuplCM, 1) - QPoint(12, 0), 2);
  TFormInfoSupl* w = nullptr;
  probe::WaitUntil([&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<TFormInfoSupl*>(t); d && d->isVisible() && probe::Framed(d)) w = d;
    return w != nullptr;
  }, kTakenMs);
  if (!w) {
    Step("infosupl", false);
    return;
  }
  probe::WaitReady(w);
  const bool typed = TypeInto(w->EditNord, QStringLiteral("Ionescu Vasile"));
  const QPointer<TFormInfoSupl> open(w);
  XClick(w->ButtonOK);
  const bool saved = probe::WaitUntil([&] { return g->Cells(kColInfoSuplCM, 1).contains(QStringLiteral("Ionescu Vasile")); }, kTakenMs);
  if (!saved) Note(QStringLiteral("untaken"), QStringLiteral("supplementary cell ") + g->Cells(kColInfoSuplCM, 1).left(200));
  if (open && open->isVisible()) {
    Note(QStringLiteral("untaken"), QStringLiteral("supplementary window still open"));
    open->close();
  }
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  Step("infosupl", typed && saved);
}

// The work's eTerra case window opened by a double click in its cell, the
// number of the case filed typed, OK: the work's cell holds it.
void CaseFileStep(TFormGenCM* form) {
  TXStringGrid* g = GridOf(form);
  XClickIn(g->viewport(), CellCenter(g, kColInfoDosarCM, 1));
  probe::WaitUntil([g] { return g->Col() == kColInfoDosarCM; }, kTakenMs);
  XClickIn(g->viewport(), CellCenter(g, kColInfoDosarCM, 1) - QPoint(12, 0), 2);
  TFormInfoDosar* w = nullptr;
  probe::WaitUntil([&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<TFormInfoDosar*>(t); d && d->isVisible() && probe::Framed(d)) w = d;
    return w != nullptr;
  }, kTakenMs);
  if (!w) {
    Step("casefile", false);
    return;
  }
  probe::WaitReady(w);
  const bool typed = TypeInto(w->EditNr[0], QStringLiteral("12345"));
  const QPointer<TFormInfoDosar> open(w);
  XClick(w->ButtonOk);
  const bool saved = probe::WaitUntil([&] { return g->Cells(kColInfoDosarCM, 1).contains(QStringLiteral("12345")); }, kTakenMs);
  if (!saved) Note(QStringLiteral("untaken"), QStringLiteral("case cell ") + g->Cells(kColInfoDosarCM, 1).left(200));
  if (open && open->isVisible()) {
    Note(QStringLiteral("untaken"), QStringLiteral("case window still open"));
    open->close();
  }
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  Step("casefile", typed && saved);
}

// Ctrl+S, the work's name typed into the save dialog.
void SaveStep(TFormGenCM* form, probe::TModalSteps& modal, const QString& file) {
  AnswerFileDialog(modal, file);
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  Step("save", probe::WaitUntil([&] { return modal.Idle() && QFileInfo(file).size() > 0 && !form->Editor().Modified(); },
                                30000));
}

bool BatchEnded(const TFormGenCM* form) {
  const QString report = form->LastBatchReport().join(u'\n');
  return !ProcessRunning && (report.contains(QStringLiteral("Salvare finalizată")) ||
                             report.contains(QStringLiteral("Oprire forţată")));
}

QStringList CheckLines() {
  QStringList lines;
  if (TFormCheckTabCM* w = FormCheckTabCM())
    for (QTreeWidgetItemIterator it(w->Tree()); *it; ++it) lines << (*it)->text(0).simplified();
  return lines;
}

// The visible menu that holds the item named.
QMenu* ShownMenuWith(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible() && m->findChild<QAction*>(QLatin1String(name))) return m;
  return nullptr;
}

// The item named clicked in the menu that open() brings up, once it shows
// (a menu runs its own loop, in which the click is sent); whether it was.
bool ClickMenuItem(const char* name, const std::function<void()>& open) {
  auto clicked = std::make_shared<bool>(false);
  auto* t = new QTimer;
  QElapsedTimer since;
  since.start();
  QObject::connect(t, &QTimer::timeout, [t, name, clicked, since] {
    QMenu* menu = ShownMenuWith(name);
    if (!menu && since.elapsed() < kTakenMs) return;
    t->stop();
    t->deleteLater();
    if (!menu) return;
    probe::WaitPopupGrab(menu);
    XClickIn(menu, menu->actionGeometry(menu->findChild<QAction*>(QLatin1String(name))).center());
    *clicked = true;
  });
  t->start(50);
  open();
  probe::WaitUntil([clicked] { return *clicked; }, kTakenMs + 2000);
  return *clicked;
}

// "Salvaţi documentele": the check, every work's files, the summary.
void DocumentsStep(TFormGenCM* form) {
  std::fprintf(stderr, "documents\n");
  auto* button = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCM"));
  const bool clicked = button && ClickMenuItem("SaveDocsCM", [button] { ClickDetached(button); });
  Step("documents-menu", clicked);
  bool started = probe::WaitUntil([form] { return !form->LastBatchReport().isEmpty(); }, 20000);
  const bool ended = started && probe::WaitUntil([form] {
    return BatchEnded(form) || (!ProcessRunning && FormCheckTabCM() && !FormCheckTabCM()->IsCheckStarted() &&
                                form->LastBatchReport().size() <= 1 && !QApplication::activeModalWidget() &&
                                FormCheckTabCM()->Checker().AllDone() && !FormCheckTabCM()->Checker().IsValid());
  }, 120000);
  for (const QString& l : CheckLines()) Note(QStringLiteral("line"), l);
  for (const QString& l : form->LastBatchReport()) Note(QStringLiteral("report"), l.simplified());
  Step("documents", ended && form->LastBatchReport().join(u'\n').contains(QStringLiteral("Salvare finalizată")));
  probe::WaitUntil([] { return !QApplication::activeModalWidget(); }, kTakenMs);
}

// "Salvaţi imobilele într-un fişier CPxml" from the table's menu, the file's
// name typed into its save dialog.
void OneCpxmlStep(TFormGenCM* form, probe::TModalSteps& modal, const QString& file) {
  TXStringGrid* g = GridOf(form);
  AnswerFileDialog(modal, file);
  XClickIn(g->viewport(), CellCenter(g, wcIdTeren, 1));
  const QPoint at = CellCenter(g, wcIdTeren, 1);
  const bool item = ClickMenuItem("SaveAllImobToCPxml", [g, at] { probe::XButtonIn(g->viewport(), at, 3); });
  Step("one-cpxml", item && probe::WaitUntil([&] { return modal.Idle() && QFileInfo(file).size() > 0 && !ProcessRunning; }, 60000));
}

// An item of "Salvează documente" whose file is named in a save dialog:
// the name typed, the file waited for (the check the item runs first
// included).
void SaveDocsItemStep(TFormGenCM* form, probe::TModalSteps& modal, const char* item, const char* step, const QString& file) {
  AnswerFileDialog(modal, file);
  auto* button = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCM"));
  const bool clicked = button && ClickMenuItem(item, [button] { ClickDetached(button); });
  Step(step, clicked && probe::WaitUntil([&] {
    return modal.Idle() && QFileInfo(file).size() > 0 && !ProcessRunning && !form->ProgressBarCM()->isVisible();
  }, 60000));
  probe::WaitUntil([] { return !QApplication::activeModalWidget(); }, kTakenMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The documentation options dialog gets its pages as the program's start gives them.
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  if (argc < 5) {
    std::fprintf(stderr, "usage: wholedoc_cm_typed_probe PROG_DIR WORK_DIR SAMPLE.cpxml RESULT.txt\n");
    return 2;
  }
  const QDir prog(QString::fromLocal8Bit(argv[1]));
  const QDir work(QString::fromLocal8Bit(argv[2]));
  const QString sample = QString::fromLocal8Bit(argv[3]);
  const QString scan = work.filePath(QStringLiteral("Acte scanate/Acte 100.pdf"));
  const QString cmxml = work.filePath(QStringLiteral("Lucrari tastate.CMxml"));
  const QString oneCpxml = work.filePath(QStringLiteral("Toate imobilele.cpxml"));
  const QString works = work.filePath(QStringLiteral("Lucrari"));
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]).replace(QStringLiteral(".txt"), QStringLiteral(".png")));
  gLog = &log;
  const auto finish = [&](int rc) {
    log.Write(QString::fromLocal8Bit(argv[4]));
    std::fflush(stderr);
    std::_Exit(rc);
  };
  QTimer::singleShot(150000, [&] {
    Note(QStringLiteral("timeout"), QStringLiteral("150 s"));
    finish(5);
  });
  // The program in its folder, as the editor's start sets it up; the
  // message boxes as the program's start shows them.
  plovit::ui::InstallMsgBoxSink();
  QDir::setCurrent(prog.path());
  if (!probe::StartLanguage(prog.filePath(QStringLiteral("Plovit-romana.lng")))) return 2;
  TCMEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  VudIniFileName = files.optFile;
  if (!LoadVocabRegisters(prog.absolutePath())) Note(QStringLiteral("registers"), QStringLiteral("missing"));

  probe::TModalSteps modal;
  // The notice that the documents are not signed (no certificate in a
  // fresh folder) is answered as a user answers it.
  const TBoxWatch watch({{{QString::fromUtf8("nu va fi semnat")}, "unsigned", {}, {}}}, Expected);
  auto* form = new TFormGenCM(files, QStringLiteral("/CM"), QString());
  // The works' folder is shown, not opened on the desktop.
  QStringList shown;
  form->ShellOpen = [&shown](const QUrl& u) {
    shown << u.toLocalFile();
    return true;
  };
  if (!probe::ShowFramed(form, [form] { form->FirstActivation(); })) finish(3);
  probe::WaitReady(form);
  Step("open", GridOf(form) != nullptr);
  SurveyorStep(form, modal);
  PanelStep(form, works);
  LoadStep(form, modal, sample);
  CellsStep(form);
  DeedsStep(form, scan);
  PersonsStep(form, modal);
  InfoSuplStep(form);
  CaseFileStep(form);
  SaveStep(form, modal, cmxml);
  DocumentsStep(form);
  OneCpxmlStep(form, modal, oneCpxml);
  SaveDocsItemStep(form, modal, "SaveParcZipDxf", "zip-dxf", work.filePath(QStringLiteral("Parcele.zip")));
  SaveDocsItemStep(form, modal, "SavePdfCer", "requests", work.filePath(QStringLiteral("Cereri.pdf")));
  // What the documents changed in the work is saved with it.
  if (form->Editor().Modified()) {
    probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
    Step("save-after", probe::WaitUntil([form] { return !form->Editor().Modified(); }, 30000));
  }
  DumpWork(QStringLiteral("typed"), form);
  form->Editor().SetClean();
  form->close();
  probe::WaitUntil([form] { return !form->isVisible(); }, kTakenMs);
  delete form;

  // The work opened again, as a start on the file opens it.
  auto* again = new TFormGenCM(files, QStringLiteral("/CM"), cmxml);
  if (!probe::ShowFramed(again, [again] { again->FirstActivation(); })) finish(3);
  probe::WaitReady(again);
  Step("reopen", again->Editor().CurFileCM() == cmxml && !GridOf(again)->Cells(wcImobil, 1).isEmpty());
  DumpWork(QStringLiteral("reopened"), again);
  again->Editor().SetClean();
  finish(0);
}
