// One CP documentation typed as a surveyor types it, in a fresh program
// folder under a real X server with a window manager and the simulated CAD
// on the bus. The editor starts as the CAD starts it ("GCP"), on the
// exchange file the CAD wrote: one new property, its land's and one
// building's outline. Everything else goes through the keyboard and the
// mouse (xdotool): the surveyor's own data in the documentation options; the
// land row's number and area typed again as they are proposed, its lists
// (one by a click, one by letters), the area in the deeds; the building's
// cells; the property's address; two holders with addresses
// picked from the county, UAT and locality lists; a sale deed through the
// deeds frame and its dialog (the type picked from its list, the date typed
// digit by digit); the work number; the check; the CPXML saved through the
// save dialog; the documents; the final documentation. The work is then
// opened again in a new editor, and every grid of both windows is written
// down, so that the test compares what was typed with what came back.
//   wholedoc_cp_typed_probe PROG_DIR CAD_HANDLE WORK_DIR RESULT.txt
// RESULT.txt: "step NAME ok|FAILED", "typed GRID ROW COL TEXT" (after the
// save), "reopened GRID ROW COL TEXT", "msg TEXT" (the check's messages),
// "box TEXT" (a window the road did not ask for), "untaken WHAT" (a list or
// date that did not take what was typed or clicked), and "key value" lines.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

#include "ActeGridRows.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "ComboSmart.h"
#include "FormCheckTabCP.h"
#include "FormInfoSupl.h"
#include "FormIntDeed.h"
#include "FormOptVUD.h"
#include "GeneralPages.h"
#include "DocumentationPages.h"
#include "WorkPages.h"
#include "FrameActe.h"
#include "FrameImob.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "HintWindows.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "RecordsKit.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WindowBus.h"
#include "WholeDocProbeKit.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
using probe::XClick;
using probe::XClickIn;

namespace {

using namespace plovit::test::wholedoc;

bool Expected(QWidget* m) {
  return m->objectName() == QLatin1String("FormIntPers") ||
         m->objectName() == QLatin1String("FormIntAdr") || m->objectName() == QLatin1String("FormDlgCheckItem") ||
         dynamic_cast<TFormIntDeed*>(m) || qobject_cast<TFormOptVUD*>(m);
}

std::function<bool(QWidget*)> IsNamed(const char* name) {
  return [name](QWidget* m) { return m->objectName() == QLatin1String(name); };
}

// A list cell: clicked, its code's letters typed, Return. A cell that does
// not take the item its letters name is noted ("untaken").
bool TypeInListCell(TXStringGrid* g, int col, int row, const QString& letters, const QString& shows) {
  if (TypeInCell(g, col, row, letters, shows)) return true;
  Note(QStringLiteral("untaken"), QStringLiteral("list cell %1 typed '%2' shows '%3'").arg(col).arg(letters, g->Cells(col, row)));
  return false;
}

// A list cell chosen with the mouse: the cell clicked, its editor opened
// (F2), its list opened by a click on the box's arrow, the item clicked.
bool ClickInListCell(TXStringGrid* g, int col, int row, const QString& item) {
  XClickIn(g->viewport(), CellCenter(g, col, row));
  if (!probe::WaitFor("the clicked list cell to be the grid's and the grid to hold the keys",
                      [g, col, row] { return g->Col() == col && g->Row() == row && GridHoldsKeys(g); }, kTakenMs))
    return false;
  probe::XKey(QStringLiteral("F2"));
  QComboBox* c = nullptr;
  probe::WaitUntil([&c] {
    for (QWidget* w = QApplication::focusWidget(); w && !c; w = w->parentWidget()) c = qobject_cast<QComboBox*>(w);
    return c != nullptr;
  }, kTakenMs);
  const int at = c ? c->findText(item) : -1;
  if (at < 0) {
    Note(QStringLiteral("untaken"), QStringLiteral("list cell %1 opens no list with '%2'").arg(col).arg(item));
    return false;
  }
  XClickIn(c, QPoint(c->width() - 4, c->height() / 2));
  if (!probe::WaitUntil([c] { return c->view() && c->view()->isVisible(); }, kTakenMs)) {
    Note(QStringLiteral("untaken"), QStringLiteral("list cell %1: a click on its arrow opens no list").arg(col));
    return false;
  }
  QAbstractItemView* v = c->view();
  v->scrollTo(c->model()->index(at, 0));
  QApplication::processEvents();
  XClickIn(v->viewport(), v->visualRect(c->model()->index(at, 0)).center());
  const bool ok = probe::WaitUntil([&] { return !g->EditorMode() && g->Cells(col, row) == item; }, kTakenMs);
  if (!ok) Note(QStringLiteral("untaken"), QStringLiteral("list cell %1 clicked '%2' shows '%3'").arg(col).arg(item, g->Cells(col, row)));
  return ok;
}

// The grids of a window: the land's and the building's (each shown by
// its tree item), the holders', the deeds', and the work number.
void DumpWork(const QString& kind, TFormGenCP* form) {
  TFrameImob* fi = form->FrameImob();
  QTreeWidgetItem* top = fi->TreeViewImobParc->topLevelItem(0);
  if (top && top->childCount() > 0) {
    ClickTreeItem(fi->TreeViewImobParc, top->child(0));
    DumpGrid(kind, QStringLiteral("land"), fi->XStringGridTeren);
  }
  if (top && top->childCount() > 1) {
    ClickTreeItem(fi->TreeViewImobParc, top->child(1));
    DumpGrid(kind, QStringLiteral("building"), fi->XStringGridConstr);
  }
  if (top) {
    ClickTreeItem(fi->TreeViewImobParc, top);
    Note(kind, QStringLiteral("address 0 0 ") + fi->MemoAdresa->toPlainText().simplified());
  }
  DumpGrid(kind, QStringLiteral("holders"), form->FramePers()->XStringGridPers);
  DumpGrid(kind, QStringLiteral("deeds"), form->FrameActe()->XStringGridActe);
  if (auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))) Note(kind, QStringLiteral("nrlucr 0 0 ") + nr->text());
  const TImobil* im = fi->Imobile().Count() > 0 ? fi->Imobile().GetImobil(0) : nullptr;
  for (int k = 0; im && k < im->Parcele.Count(); ++k)
    Note(kind + QStringLiteral("-outline"), QStringLiteral("%1 %2 %3").arg(k).arg(im->GetParcela(k)->CountPoint())
                                                .arg(im->GetParcela(k)->Area(), 0, 'f', 2));
}

// The land row: number and area typed as they are proposed, then the
// land's lists: intravilan chosen with the mouse, the use category typed;
// the land's area in the deeds.
void LandStep(TFormGenCP* form) {
  TFrameImob* fi = form->FrameImob();
  QTreeWidgetItem* top = fi->TreeViewImobParc->topLevelItem(0);
  if (!top || top->childCount() < 2) {
    Step("land", false);
    return;
  }
  ClickTreeItem(fi->TreeViewImobParc, top->child(0));
  TXStringGrid* g = fi->XStringGridTeren;
  const bool nr = TypeInCell(g, lcNr, 1, QStringLiteral("1"), QStringLiteral("1"));
  const bool area = TypeInCell(g, lcSmas, 1, QStringLiteral("505"), QStringLiteral("505"));
  const bool dest = ClickInListCell(g, lcDest, 1, QStringLiteral("I"));
  const bool categ = TypeInListCell(g, lcCateg, 1, QStringLiteral("CC"), QStringLiteral("CC"));
  // The land's area in the deeds, under the grid.
  const bool legal = TypeInto(fi->EditRealSacteTeren, QStringLiteral("505")) && (probe::XKey(QStringLiteral("Tab")), true);
  const TParcela* t = fi->Imobile().GetImobil(0)->GetParcelaTeren();
  const bool stored = t && t->SubParceleList.Count() == 1 && t->GetSubParcela(0).Nr == QLatin1String("1") &&
                      std::abs(t->GetSubParcela(0).Smas - 505) < 1e-6;
  const bool legalStored = probe::WaitUntil([fi] { return std::abs(fi->Imobile().GetImobil(0)->FSlegTeren - 505) < 1e-6; }, kTakenMs);
  Note(QStringLiteral("land"), QStringLiteral("%1 %2 %3 %4 %5 stored %6 %7").arg(nr).arg(area).arg(dest).arg(categ).arg(legal)
                                   .arg(stored).arg(legalStored));
  Step("land", nr && area && dest && categ && legal && stored && legalStored);
}

// The building: destination, levels, deeds, mentions.
void BuildingStep(TFormGenCP* form) {
  TFrameImob* fi = form->FrameImob();
  QTreeWidgetItem* top = fi->TreeViewImobParc->topLevelItem(0);
  if (!top || top->childCount() < 2) {
    Step("building", false);
    return;
  }
  ClickTreeItem(fi->TreeViewImobParc, top->child(1));
  TXStringGrid* g = fi->XStringGridConstr;
  Note(QStringLiteral("building-area"), g->Cells(ccSconstr, 1));
  const bool grup = TypeInListCell(g, ccGrup, 1, QStringLiteral("CL"), QStringLiteral("CL"));
  const bool niv = TypeInCell(g, ccNiv, 1, QStringLiteral("2"), QStringLiteral("2"));
  TypeInListCell(g, ccAreActe, 1, QStringLiteral("D"), QStringLiteral("Da"));
  // The area in the deeds, with more decimals than the options give
  // buildings (1): shown so, kept as typed and said when its edit ends; a
  // building with one has deeds. The developed area likewise.
  const auto hintText = [] {
    ui::TMyHintColorWindow* h = ui::ColorHintWindow();
    return h && h->isVisible() ? h->Text().simplified() : QString();
  };
  ui::HideColorHint();
  const bool legal = TypeInCell(g, ccSacte, 1, QStringLiteral("99.43"), QStringLiteral("99.4"));
  probe::WaitUntil([&] { return !hintText().isEmpty(); }, 5000);
  Note(QStringLiteral("kept-hint"), hintText());
  ui::HideColorHint();
  const bool total = TypeInCell(g, ccSdesf, 1, QStringLiteral("198.86"), QStringLiteral("198.9"));
  probe::WaitUntil([&] { return !hintText().isEmpty(); }, 5000);
  Note(QStringLiteral("kept-hint"), hintText());
  ui::HideColorHint();
  const bool acte = g->Cells(ccAreActe, 1) == QLatin1String("Da");
  const bool ment = TypeInCell(g, ccMent, 1, QStringLiteral("casa P+1"), QStringLiteral("casa P+1"));
  Note(QStringLiteral("building"),
       QStringLiteral("%1 %2 %3 %4 %5 %6").arg(grup).arg(niv).arg(legal).arg(acte).arg(ment).arg(total));
  Step("building", grup && niv && legal && acte && ment && total);
}

// The address dialog: county, UAT (and a land's destination) and locality
// picked from their lists,
// the street's kind from its list, the street and the number typed, the
// postal code found from the locality ("»"), OK.
void TypeAddress(QWidget* ad, const QStringList& place, const QString& street, const QString& number) {
  auto* county = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxJudet"));
  auto* uat = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxUAT"));
  auto* loc = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxLoc"));
  const bool a = county && PickFromList(county, place[0]);
  bool b = a && uat && probe::WaitUntil([uat] { return uat->count() > 1; }, kTakenMs) && PickFromList(uat, place[1]);
  // A land's address: its destination too, intravilan.
  auto* dest = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxDest"));
  if (b && dest && dest->isVisible() && dest->isEnabled()) b = PickFromList(dest, QStringLiteral("Intravilan"));
  const bool c = b && loc && probe::WaitUntil([loc] { return loc->count() > 0; }, kTakenMs) && PickFromList(loc, place[2]);
  Note(QStringLiteral("address-picked"), QStringLiteral("%1 %2 %3 dest %4 | %5 | %6 | %7 (%8)")
                                            .arg(a).arg(b).arg(c)
                                            .arg(dest && dest->isVisible() ? dest->currentText() + (dest->isEnabled() ? QString() : QStringLiteral(" (off)")) : QStringLiteral("-"),
                                                 county ? county->currentText() : QString(), uat ? uat->currentText() : QString(),
                                                 loc ? loc->currentText() : QString())
                                            .arg(loc ? loc->count() : -1));
  Step("address-lists", a && b && c);
  // The street's kind from its list, then its name.
  if (auto* kind = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxTipStrada"))) {
    QString item;
    for (int i = 0; i < kind->count() && item.isEmpty(); ++i)
      if (kind->itemText(i).startsWith(QStringLiteral("Str"), Qt::CaseInsensitive)) item = kind->itemText(i);
    Note(QStringLiteral("street-kind"), item);
    if (!item.isEmpty()) PickFromList(kind, item);
  }
  TypeInto(ad->findChild<QLineEdit*>(QStringLiteral("EditStrada")), street);
  TypeInto(ad->findChild<QLineEdit*>(QStringLiteral("EditNrPostal")), number);
  // The postal code found from the locality ("»").
  // The code the dialog keeps from the last address cleared first.
  auto* zip = ad->findChild<QLineEdit*>(QStringLiteral("EditCodPostal"));
  if (zip && !zip->text().isEmpty() && probe::ClickForKeys(zip, kTakenMs)) {
    probe::XKey(QStringLiteral("ctrl+a"));
    probe::XKey(QStringLiteral("BackSpace"));
    probe::WaitFor("the postal code cleared", [zip] { return zip->text().isEmpty(); }, kTakenMs);
  }
  XClick(ad->findChild<QAbstractButton*>(QStringLiteral("ToolButtonFindZip")));
  probe::WaitUntil([zip] { return zip && !zip->text().isEmpty(); }, kTakenMs);
  Note(QStringLiteral("zip"), zip ? zip->text() : QStringLiteral("-"));
  XClick(ad->findChild<QAbstractButton*>(QStringLiteral("ButtonOk")));
}

// A holder through the person and address dialogs.
void HolderStep(TFormGenCP* form, probe::TModalSteps& modal, const QString& last, const QString& first,
                const QString& cnp, const QStringList& place, const QString& street, const QString& number) {
  const int before = form->Editor().Persons().Count();
  modal.Push(
      [=](QWidget* pd) {
        TypeInto(pd->findChild<QLineEdit*>(QStringLiteral("EditNume")), last);
        TypeInto(pd->findChild<QLineEdit*>(QStringLiteral("EditPrenume")), first);
        TypeInto(pd->findChild<QLineEdit*>(QStringLiteral("EditCnpCui")), cnp);
        ClickDetached(pd->findChild<QAbstractButton*>(QStringLiteral("ButtonEditAdresa")));
      },
      IsNamed("FormIntPers"));
  modal.Push([=](QWidget* ad) { TypeAddress(ad, place, street, number); },
      IsNamed("FormIntAdr"));
  modal.Push(
      [=](QWidget* pd) {
        auto* memo = pd->findChild<QPlainTextEdit*>(QStringLiteral("MemoAdresa"));
        Note(QStringLiteral("address"), memo ? memo->toPlainText().simplified() : QStringLiteral("-"));
        XClick(pd->findChild<QAbstractButton*>(QStringLiteral("ButtonOk")));
      },
      IsNamed("FormIntPers"));
  XClick(form->FramePers()->ButtonAdd);
  probe::WaitUntil([&] { return modal.Idle(); }, 90000);
  form->SyncPersons();
  Step("holder", form->Editor().Persons().Count() == before + 1);
}

// The sale deed: "Adăugaţi un act", the type picked in its open list by a
// click, the number and the notary typed, the date typed digit by digit.
void DeedStep(TFormGenCP* form, probe::TModalSteps& modal) {
  TFrameActe* f = form->FrameActe();
  TXStringGrid* g = f->XStringGridActe;
  const int before = g->RowCount();
  const QString type = QString::fromUtf8("Contract de vânzare-cumpărare");
  modal.Push([=](QWidget* m) {
    auto* d = dynamic_cast<TFormIntDeed*>(m);
    if (!d) {
      Step("deed-dialog", false);
      return;
    }
    ui::TComboBoxSmart* c = d->TypeCombo();
    int at = -1;
    for (int i = 0; i < c->count() && at < 0; ++i)
      if (c->itemText(i).endsWith(type)) at = i;
    if (at >= 0 && OpenList(c)) {
      QAbstractItemView* v = c->view();
      v->scrollTo(c->model()->index(at, 0));
      QApplication::processEvents();
      XClickIn(v->viewport(), v->visualRect(c->model()->index(at, 0)).center());
      probe::WaitUntil([c, at] { return c->currentIndex() == at && !c->view()->isVisible(); }, kTakenMs);
    }
    Note(QStringLiteral("deed-type"), QStringLiteral("%1 of %2: %3").arg(at).arg(c->count()).arg(c->currentText()));
    if (at >= 0 && c->currentIndex() != at) {
      if (c->view()->isVisible()) probe::XKey(QStringLiteral("Escape"));
      probe::WaitUntil([c] { return !c->view()->isVisible(); }, kTakenMs);
      Note(QStringLiteral("untaken"), QStringLiteral("deed type clicked in its list shows ") + c->currentText());
    }
    Step("deed-type", at >= 0 && c->currentIndex() == at);
    TypeInto(d->NumberEdit(), QStringLiteral("1235"));
    // The date: its day clicked, then the digits and the dots typed.
    QDateEdit* de = d->DateEdit();
    const QDate want(2024, 5, 15);
    if (de->isEnabled() && probe::ClickInForKeys(de, QPoint(6, de->height() / 2), kTakenMs)) {
      probe::XKey(QStringLiteral("Home"));
      probe::XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("15.05.2024")});
      if (!probe::WaitUntil([de, want] { return de->date() == want; }, kTakenMs))
        Note(QStringLiteral("untaken"), QStringLiteral("date typed 15.05.2024 shows ") + de->date().toString(Qt::ISODate));
    }
    Step("deed-date", de->date() == want);
    TypeInto(d->AuthorityEdit(), QStringLiteral("BNP Popescu Maria"));
    QPointer<TFormIntDeed> dialog(d);
    XClick(d->OkButton());
    // A dialog that refuses its OK says so in a box (noted); it is not left open.
    QTimer::singleShot(kTakenMs, [dialog] {
      if (!dialog || !dialog->isVisible()) return;
      Note(QStringLiteral("deed-dialog"), QStringLiteral("still open"));
      dialog->reject();
    });
  });
  XClick(f->ButtonAdd);
  probe::WaitUntil([&] { return modal.Idle(); }, 60000);
  int row = -1;
  for (int r = 1; r < g->RowCount(); ++r)
    if (g->Cells(kActeColNumber, r) == QLatin1String("1235")) row = r;
  Note(QStringLiteral("deeds"), QString::number(g->RowCount() - before));
  Step("deed", row > 0 && g->Cells(kActeColAuthority, row) == QLatin1String("BNP Popescu Maria"));
}

// The property's own address: the property's node clicked, "Editaţi
// adresa", the address dialog typed as a holder's is.
void PropertyAddressStep(TFormGenCP* form, probe::TModalSteps& modal) {
  TFrameImob* fi = form->FrameImob();
  QTreeWidgetItem* top = fi->TreeViewImobParc->topLevelItem(0);
  if (!top) {
    Step("property-address", false);
    return;
  }
  ClickTreeItem(fi->TreeViewImobParc, top);
  modal.Push(
      [](QWidget* ad) {
        TypeAddress(ad, {QStringLiteral("CLUJ"), QString::fromUtf8("FLOREŞTI"), QStringLiteral("LUNA DE SUS")},
                    QStringLiteral("Lunii"), QStringLiteral("5"));
      },
      IsNamed("FormIntAdr"));
  XClick(fi->ToolButtonEditAdr);
  probe::WaitUntil([&] { return modal.Idle(); }, 60000);
  const QString shown = fi->MemoAdresa->toPlainText().simplified();
  Note(QStringLiteral("property-address"), shown);
  Step("property-address", shown.contains(QStringLiteral("Lunii")) && shown.contains(QStringLiteral("nr. 5")));
}

// The check: "Verificare date CP", its messages written down.
void CheckStep(TFormGenCP* form) {
  XClick(form->ValidAllButton());
  const bool ran = probe::WaitUntil([form] {
    TFormCheckTabCP* w = form->CheckWindow();
    return w && !w->IsCheckStarted() && w->Tree()->topLevelItemCount() > 0;
  }, 30000);
  Step("check", ran);
  if (TFormCheckTabCP* w = form->CheckWindow()) {
    QTreeWidgetItemIterator it(w->Tree());
    for (; *it; ++it)
      if ((*it)->childCount() == 0) Note(QStringLiteral("msg"), (*it)->text(0).simplified());
  }
}

// Ctrl+S, the work's name typed into the save dialog.
void SaveStep(TFormGenCP* form, probe::TModalSteps& modal, const QString& cpxml) {
  AnswerFileDialog(modal, cpxml, [](QFileDialog* d) {
    Note(QStringLiteral("save-dialog-dir"), d ? d->directory().absolutePath() : QStringLiteral("-"));
  });
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  Step("save", probe::WaitUntil([&] { return modal.Idle() && QFileInfo(cpxml).size() > 0 && !form->Editor().Modified(); },
                                60000));
}

void DocumentsStep(TFormGenCP* form) {
  auto ended = std::make_shared<bool>(false);
  form->SaveRunEnded = [ended](bool) { *ended = true; };
  XClick(form->findChild<QToolButton*>(QStringLiteral("ButtonSaveCP")));
  Step("documents", probe::WaitUntil([ended] { return *ended; }, 120000));
  for (const QString& f : form->Editor().SavedFiles()) Note(QStringLiteral("file"), f);
}

void FinalDocStep(TFormGenCP* form, probe::TModalSteps& modal, const QString& finalPdf) {
  AnswerFileDialog(modal, finalPdf, [](QFileDialog* d) {
    if (!d || !d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) Step("docfin-dialog", false);
  });
  modal.Push([=](QWidget* m) {
    QAbstractButton* b = ButtonOf(m, {QString::fromUtf8("Salvaţi"), QString::fromUtf8("Salvați")});
    if (b) {
      XClick(b);
      return;
    }
    Step("picklist", false);
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  }, IsNamed("FormDlgCheckItem"));
  probe::XKeyFocused(form, QStringLiteral("ctrl+d"));
  probe::WaitUntil([&] { return modal.Idle() && !form->SaveRunning(); }, 240000);
  Step("docfin", probe::WaitUntil([&] { return QFileInfo(finalPdf).size() > 0 && !form->SaveRunning(); }, 60000));
  probe::SyncX();
  probe::HandleQueued();
  probe::WaitFor("the last box to be noted and shut", [] { return !QApplication::activeModalWidget(); }, kTakenMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The documentation options dialog gets its pages as the program's start gives them.
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  if (argc < 5) {
    std::fprintf(stderr, "usage: wholedoc_cp_typed_probe PROG_DIR CAD_HANDLE WORK_DIR RESULT.txt\n");
    return 2;
  }
  const QDir prog(QString::fromLocal8Bit(argv[1]));
  const QDir work(QString::fromLocal8Bit(argv[3]));
  const QString cpxml = work.filePath(QStringLiteral("Lucrare tastata.cpxml"));
  const QString finalPdf = work.filePath(QStringLiteral("Documentatie finala.pdf"));
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]).replace(QStringLiteral(".txt"), QStringLiteral(".png")));
  gLog = &log;
  const auto finish = [&](int rc) {
    log.Write(QString::fromLocal8Bit(argv[4]));
    std::fflush(stderr);
    SendCadCmd.reset();
    std::_Exit(rc);
  };
  QTimer::singleShot(420000, [&] {
    Note(QStringLiteral("timeout"), QStringLiteral("420 s"));
    finish(5);
  });
  // The message boxes, as the program's start shows them.
  plovit::ui::InstallMsgBoxSink();
  QDir::setCurrent(prog.path());
  if (!probe::StartLanguage(prog.filePath(QStringLiteral("Plovit-romana.lng")))) return 2;
  const TCPEditorFiles files = SetUpFiles(prog, QString::fromLocal8Bit(argv[2]).toULongLong());
  if (!LoadVocabRegisters(prog.absolutePath())) Note(QStringLiteral("registers"), QStringLiteral("missing"));

  probe::TModalSteps modal;
  // The notice that the final documentation is not signed (no certificate
  // in a fresh folder) is answered; the documents of data the check found
  // invalid are written all the same, as a surveyor answers, and noted.
  const TBoxWatch watch({{{QString::fromUtf8("nu va fi semnată")}, "unsigned", {}, {}},
                         {{QString::fromUtf8("Continuăm salvarea fişierelor?")}, "invalid-save",
                          {QStringLiteral("Da"), QStringLiteral("Yes")}, {}}},
                        Expected);
  // Started by the CAD on its drawing: the exchange file read at the first activation.
  auto* form = new TFormGenCP(files, QStringLiteral("GCP"), QString(), work.filePath(QStringLiteral("plan.dwg")));
  SetCadLinkMainWindow(form->BusHandle());
  SendCadCmd = std::make_unique<TSendCadCmd>(form->BusHandle());
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) finish(3);
  TFrameImob* fi = form->FrameImob();
  Step("open", probe::WaitUntil([fi] {
    return fi->Imobile().Count() == 1 && fi->Imobile().GetImobil(0)->Parcele.Count() == 2 &&
           fi->TreeViewImobParc->topLevelItemCount() == 1;
  }, 30000));
  SurveyorStep(form, modal);
  LandStep(form);
  BuildingStep(form);
  PropertyAddressStep(form, modal);
  HolderStep(form, modal, QStringLiteral("Ionescu"), QStringLiteral("Maria"), QStringLiteral("2850315125805"),
             {QStringLiteral("CLUJ"), QString::fromUtf8("FLOREŞTI"), QStringLiteral("LUNA DE SUS")},
             QString::fromUtf8("Principală"), QStringLiteral("12"));
  HolderStep(form, modal, QStringLiteral("Vasilescu"), QStringLiteral("Andrei"), QStringLiteral("1790622054029"),
             {QStringLiteral("BIHOR"), QStringLiteral("ORADEA"), QStringLiteral("ORADEA")},
             QStringLiteral("Republicii"), QStringLiteral("47"));
  DeedStep(form, modal);
  {
    auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
    Step("number", TypeInto(nr, QStringLiteral("88")) && (probe::XKey(QStringLiteral("Tab")), true));
  }
  CheckStep(form);
  SaveStep(form, modal, cpxml);
  DocumentsStep(form);
  FinalDocStep(form, modal, finalPdf);
  DumpWork(QStringLiteral("typed"), form);
  form->Editor().RefreshModifiedMark();
  form->close();
  probe::WaitUntil([form] { return !form->isVisible(); }, kTakenMs);

  // The work opened again, as a start on the file opens it.
  auto* again = new TFormGenCP(files, QStringLiteral("/CP"), cpxml, QString());
  if (!probe::ShowFramed(again, [again] { probe::WaitPlacedWork(again); })) finish(3);
  Step("reopen", probe::WaitUntil([again] { return again->FrameImob()->Imobile().Count() == 1; }, 30000));
  DumpWork(QStringLiteral("reopened"), again);
  again->Editor().RefreshModifiedMark();
  finish(0);
}
