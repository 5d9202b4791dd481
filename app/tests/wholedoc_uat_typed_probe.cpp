// A UAT documentation typed as a surveyor types it, in a fresh program
// folder under a real X server with a window manager and the simulated CAD
// on the bus. The UAT editor starts as the CAD starts it ("GUA"), on the
// exchange file the CAD wrote: one sector's outline of a new work, no
// surveyor (the one the documentation options hold stands in the panel from
// the start). In the work panel the work number, the sector folder and the
// signature's file typed; in the table the sector's number typed and its
// file chosen through the file cell's dialog (a double click, the name
// typed): the county and the unit come from the sector's file, not picked
// again; the work date then typed digit by digit and carried into the
// sector's file. The
// sector's file is completed in the sector editor (its postal numbers and
// the signature's file typed, saved, its check run). Then the whole-unit
// check, the work saved through the save dialog (Ctrl+S), "Salvează
// documente" with the documents' folder typed into the folder dialog, and
// every property as CGxml ("Salvare CGxml"). The work is then opened again
// in a new editor, and what was typed is written down from both windows.
//   wholedoc_uat_typed_probe PROG_DIR CAD_HANDLE WORK_DIR RESULT.txt SIGNATURE.png
// RESULT.txt: "step NAME ok|FAILED", "typed WHAT TEXT", "reopened WHAT TEXT",
// "line TEXT" (the check window's lines), "box TEXT" (a window the road did
// not ask for), "around WHAT", and "key value" lines.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "DeliveryUAT.h"
#include "FormCheckTabSC.h"
#include "MsgBoxSink.h"
#include "MsgTreeSC.h"
#include "FileDocCad.h"
#include "FrmRozIRI.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"
#include "SCWinOptions.h"
#include "GenUATRules.h"
#include "RozIRICheck.h"
#include "RozIRIDocs.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WheelGuard.h"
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

// The question that carries the work date into the sector files was asked.
bool gDateAsked = false;

// A file dialog answered by typing a name into it and Return.
void AnswerFileDialog(probe::TModalSteps& modal, const QString& name, const char* what) {
  plovit::test::wholedoc::AnswerFileDialog(modal, name, [what](QFileDialog* d) {
    Note(QStringLiteral("dialog"), QLatin1String(what) + u' ' + (d ? d->windowTitle() : QString()));
  });
}

// The check window's lines, the collapsed ones with them.
QStringList CheckLines(TFormRozIRI* form) {
  QStringList lines;
  if (form->FormCheck())
    for (const auto* n : form->FormCheck()->Model().AllNodes()) lines << n->Text.simplified();
  return lines;
}

// A button clicked as a user clicks it; true once the program has handled
// the click (the slot connected here runs after the program's own).
bool ClickHandled(QToolButton* b, const QPoint& at, int waitMs) {
  bool handled = false;
  const QMetaObject::Connection c = QObject::connect(b, &QToolButton::clicked, [&handled] { handled = true; });
  XClickIn(b, at);
  probe::WaitUntil([&handled] { return handled; }, waitMs);
  QObject::disconnect(c);
  return handled;
}

// What a window shows of the work: the panel's values and the table's row.
void DumpWork(const QString& kind, TFormRozIRI* form) {
  form->SetOptPanelOpen(true, false);
  for (const char* name : {"EditNrLucr", "ButtonedEditCaleFisSC"})
    if (auto* e = form->findChild<QLineEdit*>(QLatin1String(name))) Note(kind, QLatin1String(name) + u' ' + e->text());
  if (auto* d = form->findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataLucr")))
    Note(kind, QStringLiteral("DateTimePickerDataLucr ") + d->date().toString(QStringLiteral("dd.MM.yyyy")));
  for (const char* name : {"ComboBoxJud", "ComboBoxTeritAdm"})
    if (auto* c = form->findChild<QComboBox*>(QLatin1String(name))) Note(kind, QLatin1String(name) + u' ' + Folded(c->currentText()));
  form->SetOptPanelOpen(false, false);
  DumpGrid(kind, QStringLiteral("sectors"), form->Grid());
}

void PanelStep(TFormRozIRI* form, const QString& sectorDir, const QString& signature) {
  form->SetOptPanelOpen(true, false);
  auto* county = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  probe::WaitUntil([county] { return county && county->isVisible(); }, kTakenMs);
  Note(QStringLiteral("counties"), QString::number(county ? county->count() : -1));
  // The surveyor of the documentation options, there from the start.
  auto* person = form->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"));
  Note(QStringLiteral("person"), person ? person->text() : QStringLiteral("-"));
  Step("person", person && person->text() == QStringLiteral("Pop Ion"));
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  Step("number", TypeInto(nr, QStringLiteral("46/2026")) && (probe::XKey(QStringLiteral("Tab")), true));
  auto* folder = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleFisSC"));
  Step("folder-typed", TypeInto(folder, sectorDir) && (probe::XKey(QStringLiteral("Tab")), true) &&
                           probe::WaitUntil([folder] { return !folder->hasFocus(); }, kTakenMs));
  // The surveyor's scanned signature, a file of their own.
  auto* sign = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisSemnAut"));
  Step("signature", TypeInto(sign, signature) && (probe::XKey(QStringLiteral("Tab")), true) &&
                        probe::WaitUntil([sign] { return !sign->hasFocus(); }, kTakenMs));
  // The panel slid back over its edge: the table in view again.
  form->SetOptPanelOpen(false, false);
  probe::WaitUntil([form] { return !form->OptPanelOpen(); }, kTakenMs);
  QApplication::processEvents();
}

// The county and the unit the panel shows, taken from the sector's file.
void AddressStep(TFormRozIRI* form) {
  form->SetOptPanelOpen(true, false);
  auto* county = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  probe::WaitUntil([county] { return county && county->isVisible(); }, kTakenMs);
  const QString shown = county && uat ? Folded(county->currentText()) + u'/' + Folded(uat->currentText()) : QString();
  Note(QStringLiteral("address"), shown + u' ' + QString::number(form->Address().SelSiruta()));
  Step("address-lists", shown == QString::fromUtf8("CLUJ/FLOREŞTI"));
  form->SetOptPanelOpen(false, false);
  probe::WaitUntil([form] { return !form->OptPanelOpen(); }, kTakenMs);
}

// The mouse wheel rolled over the work panel as a user scrolls it, the
// pointer over each list and date in turn, the keyboard focus in the work
// number: nothing it shows changes.
void WheelStep(TFormRozIRI* form) {
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  form->SetOptPanelOpen(true, false);
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  probe::WaitUntil([nr] { return nr && nr->isVisible(); }, kTakenMs);
  if (!probe::ClickForKeys(nr, kTakenMs)) Note(QStringLiteral("around"), QStringLiteral("the work number took no focus"));
  QList<QWidget*> controls;
  for (QWidget* w : form->findChildren<QWidget*>())
    if ((qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) && w->isVisible() && w->window() == form)
      controls << w;
  const auto values = [&controls] {
    QStringList v;
    for (QWidget* w : controls)
      v << w->objectName() + u'=' +
               (qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->currentText()
                                            : qobject_cast<QAbstractSpinBox*>(w)->text());
    return v;
  };
  const QStringList before = values();
  for (const int button : {5, 4})
    for (QWidget* w : controls)
      if (w->isVisible() && !w->visibleRegion().isEmpty()) probe::XButtonIn(w, w->visibleRegion().boundingRect().center(), button);
  const QStringList after = values();
  for (int i = 0; i < before.size(); ++i)
    if (after.value(i) != before[i]) Note(QStringLiteral("wheel-changed"), before[i] + QStringLiteral(" -> ") + after.value(i));
  Step("wheel", !controls.isEmpty() && after == before);
  form->SetOptPanelOpen(false, false);
  probe::WaitUntil([form] { return !form->OptPanelOpen(); }, kTakenMs);
}

// The sector's row: its number typed, its file chosen in the file cell's
// dialog, opened with a double click.
void TableStep(TFormRozIRI* form, probe::TModalSteps& modal, const QString& sectorFile) {
  TXStringGrid* g = form->Grid();
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  const bool nr = TypeInCell(g, kUATColSectNr, 1, QStringLiteral("7"), QStringLiteral("7"));
  if (!nr) Note(QStringLiteral("cell"), QStringLiteral("sector number shows '%1'").arg(g->Cells(kUATColSectNr, 1)));
  Step("sector-number", nr);
  AnswerFileDialog(modal, sectorFile, "sector-file");
  const QPoint at = CellCenter(g, kUATColFile, 1);
  XClickIn(g->viewport(), at);
  probe::WaitUntil([g] { return g->Col() == kUATColFile && g->Row() == 1; }, kTakenMs);
  XClickIn(g->viewport(), at, 2);
  probe::WaitUntil([&] { return modal.Idle(); }, 30000);
  const bool file = probe::WaitUntil([g] { return !g->Cells(kUATColFile, 1).isEmpty() && !g->Cells(8, 1).isEmpty(); }, kTakenMs);
  Note(QStringLiteral("row"), QStringLiteral("%1|%2|%3").arg(g->Cells(kUATColFile, 1), g->Cells(kUATColArea, 1), g->Cells(8, 1)));
  Step("sector-file", file);
}

// The work date typed digit by digit in the work panel, once the sector's
// file is in the table: it is carried into the sector's file.
void DateStep(TFormRozIRI* form) {
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  form->SetOptPanelOpen(true, false);
  auto* de = form->findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataLucr"));
  const QDate want(2026, 5, 20);
  if (de) {
    // The digits only once the date holds the keys.
    if (probe::ClickInForKeys(de, QPoint(6, de->height() / 2), kTakenMs)) {
      probe::XKey(QStringLiteral("Home"));
      probe::XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("20.05.2026")});
    }
    if (!probe::WaitUntil([de, want] { return de->date() == want; }, kTakenMs)) {
      Note(QStringLiteral("around"), QStringLiteral("date typed 20.05.2026 shows ") + de->date().toString(Qt::ISODate));
      de->setDate(want);
    }
    probe::XKey(QStringLiteral("Tab"));
    probe::WaitUntil([de] { return !de->hasFocus(); }, kTakenMs);
  }
  Step("date", de && de->date() == want);
  // Left, with the sector's file in the table, the date is offered to the
  // sector files (the question answered Yes by the box watch, as a surveyor
  // answers it) and written into them.
  Step("date-asked", probe::WaitUntil([] { return gDateAsked; }, kTakenMs));
  form->SetOptPanelOpen(false, false);
  probe::WaitUntil([] { return !QApplication::activeModalWidget(); }, kTakenMs);
  TFileDocCad sector(true);
  int32_t props = 0;
  const QString file = form->Editor().GetFileSC(1);
  const bool read = bool(sector.GetPropFromXmlFile(file, props));
  Note(QStringLiteral("sector-date"), read ? sector.Info().LucrData : QStringLiteral("unreadable ") + file);
}

// The sector's file completed as the surveyor completes it in the sector
// editor before the unit's documents: the postal numbers typed (the
// register gives their postal codes), Ctrl+S.
void SectorStep(const TUATEditorFiles& files, const QString& sectorFile, const QString& signature) {
  TSCEditorFiles sf;
  sf.iniFile = files.iniFile;
  sf.optFile = files.optFile;
  sf.exchFile = files.exchFile;
  TSCStart st;
  st.code = QStringLiteral("/SC");
  st.file = sectorFile;
  auto* sc = new TFormRidAV(sf, st);
  if (!probe::ShowFramed(sc, [sc] { probe::WaitPlacedWork(sc); })) {
    Step("sector-edit", false);
    return;
  }
  TXStringGrid* g = sc->Grid();
  sc->activateWindow();
  probe::WaitUntil([sc] { return sc->isActiveWindow(); }, kTakenMs);
  bool ok = g->RowCount() == 4;
  const QStringList postal = {QStringLiteral("15"), QStringLiteral("17"), QStringLiteral("19")};
  for (int r = 1; r < g->RowCount() && r <= postal.size(); ++r) ok = TypeInCell(g, wcNrPostal, r, postal[r - 1], postal[r - 1]) && ok;
  // The signature's file in the sector's work panel.
  sc->Options().SetOptPanelOpen(true, false);
  auto* sign = sc->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisSemnAut"));
  ok = sign && probe::WaitUntil([sign] { return sign->isVisible(); }, kTakenMs) && TypeInto(sign, signature) &&
       (probe::XKey(QStringLiteral("Tab")), true) && probe::WaitUntil([sign] { return !sign->hasFocus(); }, kTakenMs) && ok;
  sc->Options().SetOptPanelOpen(false, false);
  probe::XKeyFocused(sc, QStringLiteral("ctrl+s"));
  ok = probe::WaitUntil([sc] { return !sc->Editor().Modified(); }, 30000) && ok;
  // The sector's own check ("Verificare date"): its errors noted.
  XClick(sc->Checks().CheckButton());
  probe::WaitUntil([sc] { return sc->FormCheck() && !sc->FormCheck()->IsCheckStarted() && sc->FormCheck()->Model().NodeCount() > 3; },
                   30000);
  if (sc->FormCheck())
    for (const auto* n : sc->FormCheck()->Model().AllNodes())
      if (n->Text.contains(QStringLiteral("Eroare"))) Note(QStringLiteral("sector-error"), n->Text.simplified());
  Step("sector-edit", ok);
  sc->close();
  probe::WaitUntil([sc] { return !sc->isVisible(); }, kTakenMs);
  delete sc;
}

void CheckStep(TFormRozIRI* form) {
  QToolButton* b = form->Check().CheckButtonUAT();
  XClickIn(b, QPoint(b->width() / 3, b->height() / 2));
  const bool ran = probe::WaitUntil([form] { return form->FormCheck() && form->FormCheck()->isVisible(); }, 20000) &&
                   probe::WaitUntil([form] { return !form->IsBusy() && !CheckLines(form).isEmpty(); }, 120000);
  Step("check", ran);
  Step("check-valid", form->FormCheck() && form->FormCheck()->LastRunValid());
  for (const QString& l : CheckLines(form)) Note(QStringLiteral("msg"), l);
}

bool Save(TFormRozIRI* form, probe::TModalSteps& modal, const QString& file, bool asks) {
  if (asks) AnswerFileDialog(modal, file, "save");
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  return probe::WaitUntil([&] { return modal.Idle() && QFileInfo(file).size() > 0 && !form->Editor().Modified(); },
                          60000);
}

void DocumentsStep(TFormRozIRI* form, probe::TModalSteps& modal, const QString& docs) {
  AnswerFileDialog(modal, docs, "documents");
  auto* button = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCG"));
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  const bool handled = ClickHandled(button, QPoint(button->width() / 3, button->height() / 2), 200000);
  probe::WaitUntil([&] { return !form->IsBusy(); }, 30000);
  Note(QStringLiteral("documents-handled"), QString::number(handled));
  if (!form->Docs().LastSaveDocs()) Note(QStringLiteral("nodocs"), QStringLiteral("the run did not start"));
  const TDeliveryUATRun* run = form->Docs().LastSaveDocs();
  Step("documents", run && run->Complete);
  if (run) {
    Note(QStringLiteral("cgxml"), QString::number(run->SavedCGxml));
    Note(QStringLiteral("docs"), QString::number(run->SavedDocs));
    Note(QStringLiteral("shp"), QString::number(run->SavedShp));
    for (const QString& i : run->Incomplete) Note(QStringLiteral("incomplete"), i);
    if (!run->Failure.isEmpty()) Note(QStringLiteral("failure"), run->Failure);
  }
  for (const QString& l : CheckLines(form)) Note(QStringLiteral("line"), l);
  probe::WaitUntil([] { return !QApplication::activeModalWidget(); }, kTakenMs);
}

// "Salvare CGxml": every property as CGxml, into the folder typed.
void CgxmlStep(TFormRozIRI* form, probe::TModalSteps& modal, const QString& dir) {
  AnswerFileDialog(modal, dir, "cgxml");
  auto* button = form->findChild<QToolButton*>(QStringLiteral("ToolButtonSaveAllCGxml"));
  const bool ended = ClickHandled(button, button->rect().center(), 120000) &&
                     probe::WaitUntil([&] { return !form->IsBusy(); }, 30000);
  for (const QString& l : CheckLines(form)) Note(QStringLiteral("cgline"), l);
  QDirIterator files(dir, {QStringLiteral("*.CGxml"), QStringLiteral("*.cgxml")}, QDir::Files, QDirIterator::Subdirectories);
  Step("cgxml", ended && files.hasNext());
  probe::WaitUntil([] { return !QApplication::activeModalWidget(); }, kTakenMs);
}

// What the CAD hands over: no surveyor, no unit chosen yet, and one
// sector's outline around the sample sector's properties, its number left
// for the surveyor.
bool WriteExchange(const QString& file) {
  QStringList lines(36);
  lines[0] = QStringLiteral("PLOVIT_UAT");
  lines[1] = QStringLiteral("17.3");
  lines[2] = QStringLiteral("PF");
  lines[8] = QStringLiteral("0");
  lines << QStringList{QStringLiteral("IMOB_DATA"), QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("14"),
                       QStringLiteral("A1")};
  for (int k = 0; k < 12; ++k) lines << QString();
  lines << QStringLiteral("0") << QStringLiteral("V,17.3") << QStringLiteral("1 392030 584990")
        << QStringLiteral("2 392170 584990") << QStringLiteral("3 392170 585035") << QStringLiteral("4 392030 585035")
        << QStringLiteral("1 392030 584990") << QStringLiteral("END") << QStringLiteral("x");
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return out.write(lines.join(QStringLiteral("\r\n")).toUtf8()) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: wholedoc_uat_typed_probe PROG_DIR CAD_HANDLE WORK_DIR RESULT.txt SIGNATURE.png\n");
    return 2;
  }
  const QDir prog(QString::fromLocal8Bit(argv[1]));
  const QDir work(QString::fromLocal8Bit(argv[3]));
  const QString uatFile = work.filePath(QStringLiteral("Floresti.UATxml"));
  const QString sectorDir = work.filePath(QStringLiteral("sectoare"));
  const QString docs = work.filePath(QStringLiteral("Documente UAT"));
  const QString cgxmlDir = work.filePath(QStringLiteral("CGxml UAT"));
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]).replace(QStringLiteral(".txt"), QStringLiteral(".png")));
  gLog = &log;
  const auto finish = [&](int rc) {
    log.Write(QString::fromLocal8Bit(argv[4]));
    std::fflush(stderr);
    SendCadCmd.reset();
    std::_Exit(rc);
  };
  QTimer::singleShot(240000, [&] {
    Note(QStringLiteral("timeout"), QStringLiteral("240 s"));
    finish(5);
  });
  // The message boxes, as the program's start shows them.
  plovit::ui::InstallMsgBoxSink();
  plovit::ui::GuardWheelOfValueControls(qApp);
  QDir::setCurrent(prog.path());
  if (!probe::StartLanguage(prog.filePath(QStringLiteral("Plovit-romana.lng")))) return 2;
  TUATEditorFiles files;
  files.progDir = prog.absolutePath() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.cfgFile = prog.filePath(QStringLiteral("Plovit.cfg"));
  VudIniFileName = files.optFile;
  CadWndParam = QString::fromLocal8Bit(argv[2]).toULongLong();
  if (!LoadVocabRegisters(prog.absolutePath())) Note(QStringLiteral("registers"), QStringLiteral("missing"));
  if (!WriteExchange(files.exchFile)) finish(4);
  // The surveyor the documentation options hold (the options dialog keeps
  // them so).
  {
    TPersAut surveyor;
    surveyor.Nume = QStringLiteral("Pop");
    surveyor.Prenume = QStringLiteral("Ion");
    surveyor.CnpCui = QStringLiteral("1800101221144");
    surveyor.SerAut = QStringLiteral("RO-CJ-F");
    surveyor.NrAut = QStringLiteral("0123");
    surveyor.CatClsIdx = 1;
    surveyor.CatCls = QStringLiteral("B");
    surveyor.WriteToIniFile(files.optFile, QStringLiteral("VUD options"));
  }

  probe::TModalSteps modal;
  // The notice about the owners' index without the spreadsheet program is
  // answered; the work date typed once the sector's file is in the table is
  // carried into the sector files (Yes), and the notice about the documents
  // saved before read and closed.
  const TBoxWatch watch({{{QStringLiteral("formatul XLS")}, "noxls", {}, {}},
                         {{QString::fromUtf8("Schimbăm data lucrării în toate sectoarele cadastrale?"),
                           QString::fromUtf8("Schimbarea datei lucrării")},
                          "date-question",
                          {QStringLiteral("Da"), QStringLiteral("Yes"), QStringLiteral("OK")},
                          [] { gDateAsked = true; }}});
  TUATStart start;
  start.code = QStringLiteral("GUA");
  start.dwgFile = work.filePath(QStringLiteral("plan.dwg"));
  start.sectCount = 1;
  start.cadWindow = CadWndParam;
  auto* form = new TFormRozIRI(files, start);
  SetCadLinkMainWindow(form->BusHandle());
  SendCadCmd = std::make_unique<TSendCadCmd>(form->BusHandle());
  if (!probe::ShowFramed(form, [form] { form->FirstActivation(); })) finish(3);
  probe::WaitReady(form);
  Step("open", probe::WaitUntil([form] { return form->Grid()->RowCount() == 2 && form->Grid()->Cells(kUATColHandle, 1) == "A1"; },
                                30000));
  PanelStep(form, sectorDir, QString::fromLocal8Bit(argv[5]));
  TableStep(form, modal, QStringLiteral("Sector exemplu.SCxml"));
  AddressStep(form);
  DateStep(form);
  SectorStep(files, sectorDir + QStringLiteral("/Sector exemplu.SCxml"), QString::fromLocal8Bit(argv[5]));
  WheelStep(form);
  form->activateWindow();
  CheckStep(form);
  Step("save", Save(form, modal, uatFile, true));
  DocumentsStep(form, modal, docs);
  CgxmlStep(form, modal, cgxmlDir);
  if (form->Editor().Modified()) Step("save-after", Save(form, modal, uatFile, false));
  DumpWork(QStringLiteral("typed"), form);
  form->Editor().SetClean();
  form->close();
  probe::WaitUntil([form] { return !form->isVisible(); }, kTakenMs);
  delete form;

  TUATStart again;
  again.code = QStringLiteral("/UA");
  again.file = uatFile;
  auto* reopened = new TFormRozIRI(files, again);
  if (!probe::ShowFramed(reopened, [reopened] { reopened->FirstActivation(); })) finish(3);
  probe::WaitReady(reopened);
  Step("reopen", reopened->Grid()->RowCount() > 1);
  DumpWork(QStringLiteral("reopened"), reopened);
  reopened->Editor().SetClean();
  finish(0);
}
