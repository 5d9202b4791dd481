// One whole CP documentation as a new user makes it in a fresh program
// folder, under a real X server with a window manager and the simulated CAD
// on the bus: the editor on the sample work the program ships, a holder
// added through the person dialog with a Romanian address picked from the
// county, UAT and locality lists (clicks and keys sent through the X server),
// the work saved (Ctrl+S), its documents made ("Salvează fişiere") and its
// final documentation (Ctrl+D, the pick list, the PDF's name typed into the
// save dialog). A message box the road does not ask for is noted with its
// text ("box …") and shut, so the run goes on and its test fails.
//   wholedoc_probe PROG_DIR WORK.cpxml CAD_HANDLE FINAL.pdf RESULT.txt
// RESULT.txt: "step NAME ok|FAILED" lines and "key value" lines. It runs from
// the program folder (the files the editor finds beside itself are there).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "FormInfoSupl.h"
#include "FrameImob.h"
#include "Imobile.h"
#include "RecordsKit.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WindowBus.h"
#include "WholeDocProbeKit.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
using probe::XClick;

namespace {

using namespace plovit::test::wholedoc;

// The modal windows the road expects; any other box is noted and shut.
bool Expected(QWidget* m) {
  return m->objectName() == QLatin1String("FormIntPers") ||
         m->objectName() == QLatin1String("FormIntAdr") || m->objectName() == QLatin1String("FormDlgCheckItem");
}

// A modal window's test: its object name.
std::function<bool(QWidget*)> IsNamed(const char* name) {
  return [name](QWidget* m) { return m->objectName() == QLatin1String(name); };
}

// A holder: "+" of the persons frame opens the person dialog.
void HolderStep(TFormGenCP* form, probe::TModalSteps& modal) {
  const int holdersBefore = form->Editor().Persons().Count();
  modal.Push(
      [&](QWidget* pd) {
        TypeInto(pd->findChild<QLineEdit*>(QStringLiteral("EditNume")), QStringLiteral("Ionescu"));
        TypeInto(pd->findChild<QLineEdit*>(QStringLiteral("EditPrenume")), QStringLiteral("Maria"));
        TypeInto(pd->findChild<QLineEdit*>(QStringLiteral("EditCnpCui")), QStringLiteral("2850315125805"));
        ClickDetached(pd->findChild<QAbstractButton*>(QStringLiteral("ButtonEditAdresa")));
      },
      IsNamed("FormIntPers"));
  modal.Push(
      [&](QWidget* ad) {
        auto* county = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxJudet"));
        auto* uat = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxUAT"));
        auto* loc = ad->findChild<QComboBox*>(QStringLiteral("ComboBoxLoc"));
        Note(QStringLiteral("counties"), QString::number(county ? county->count() : -1));
        const bool a = county && PickFromList(county, QString::fromUtf8("CLUJ"));
        const bool b = a && uat && probe::WaitUntil([uat] { return uat->count() > 1; }, kTakenMs) &&
                       PickFromList(uat, QString::fromUtf8("FLOREŞTI"));
        const bool c = b && loc && probe::WaitUntil([loc] { return loc->count() > 0; }, kTakenMs) &&
                       PickFromList(loc, QString::fromUtf8("LUNA DE SUS"));
        const bool addressPicked = a && b && c;
        Step("address-lists", addressPicked);
        if (auto* street = ad->findChild<QLineEdit*>(QStringLiteral("EditStrada")))
          TypeInto(street, QString::fromUtf8("Principală"));
        if (auto* nr = ad->findChild<QLineEdit*>(QStringLiteral("EditNrPostal"))) TypeInto(nr, QStringLiteral("12"));
        // The postal code found from the locality ("»").
        auto* zip = ad->findChild<QLineEdit*>(QStringLiteral("EditCodPostal"));
        XClick(ad->findChild<QAbstractButton*>(QStringLiteral("ToolButtonFindZip")));
        probe::WaitUntil([zip] { return zip && !zip->text().isEmpty(); }, kTakenMs);
        Note(QStringLiteral("zip"), zip ? zip->text() : QStringLiteral("-"));
        XClick(ad->findChild<QAbstractButton*>(QStringLiteral("ButtonOk")));
      },
      IsNamed("FormIntAdr"));
  modal.Push(
      [&](QWidget* pd) {
        auto* memo = pd->findChild<QPlainTextEdit*>(QStringLiteral("MemoAdresa"));
        Note(QStringLiteral("address"), memo ? memo->toPlainText().simplified() : QStringLiteral("-"));
        XClick(pd->findChild<QAbstractButton*>(QStringLiteral("ButtonOk")));
      },
      IsNamed("FormIntPers"));
  XClick(form->FramePers()->ButtonAdd);
  probe::WaitUntil([&] { return modal.Idle(); }, 90000);
  form->SyncPersons();
  Step("holder", form->Editor().Persons().Count() == holdersBefore + 1);
  if (form->Editor().Persons().Count() > holdersBefore) {
    const TPerson& p = form->Editor().Persons().GetPerson(form->Editor().Persons().Count() - 1);
    Note(QStringLiteral("holder"), p.GetTextNume() + QStringLiteral(" siruta=") + QString::number(p.Address.Siruta()));
  }
}

// The work's number comes with the sample: nothing is typed, and the
// documents are not refused for want of it.
void NumberStep(TFormGenCP* form) {
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  Note(QStringLiteral("number"), nr ? nr->text() : QStringLiteral("-"));
  Step("number", nr && nr->text() == QLatin1String("12") && form->Editor().NrLucr() == QLatin1String("12"));
}

// Saved in its file.
void SaveStep(TFormGenCP* form, const QString& work) {
  const QDateTime before = QFileInfo(work).lastModified();
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  Step("save", probe::WaitUntil([&] { return QFileInfo(work).lastModified() != before && !form->windowTitle().endsWith(u'*'); },
                                20000));
}

// The documents: "Salvează fişiere".
void DocumentsStep(TFormGenCP* form) {
  // Kept past the step: a later run calls it too.
  auto ended = std::make_shared<bool>(false);
  form->SaveRunEnded = [ended](bool) { *ended = true; };
  XClick(form->findChild<QToolButton*>(QStringLiteral("ButtonSaveCP")));
  Step("documents", probe::WaitUntil([ended] { return *ended; }, 90000));
  Note(QStringLiteral("files"), QString::number(form->Editor().SavedFiles().size()));
  for (const QString& f : form->Editor().SavedFiles()) Note(QStringLiteral("file"), f);
}

// The final documentation: Ctrl+D, the PDF's name typed into the save
// dialog, the pick list of its parts as it comes ("Salvaţi").
void FinalDocStep(TFormGenCP* form, probe::TModalSteps& modal, const QString& finalPdf) {
  AnswerFileDialog(modal, finalPdf, [](QFileDialog* d) {
    if (!d || !d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) Step("docfin-dialog", false);
  });
  modal.Push([&](QWidget* m) {
    QAbstractButton* b = ButtonOf(m, {QString::fromUtf8("Salvaţi"), QString::fromUtf8("Salvați")});
    Note(QStringLiteral("picklist"), TextsOf(m).left(120));
    if (b) {
      XClick(b);
      return;
    }
    Step("picklist", false);
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  }, IsNamed("FormDlgCheckItem"));
  probe::XKeyFocused(form, QStringLiteral("ctrl+d"));
  // The documents are converted to PDF (by the office suite) before the pick list.
  probe::WaitUntil([&] { return modal.Idle() && !form->SaveRunning(); }, 240000);
  Step("docfin", probe::WaitUntil([&] { return QFileInfo(finalPdf).size() > 0 && !form->SaveRunning(); }, 60000));
  // A box the last step leaves behind is noted before the end. The step ends
  // with its own boxes shut (they run inside its handling); what it posted
  // is handled next (a box opened there runs its loop inside that handling,
  // and the box watch above notes and shuts it), then no box stays open.
  probe::SyncX();
  probe::HandleQueued();
  probe::WaitFor("the last box to be noted and shut", [] { return !QApplication::activeModalWidget(); }, kTakenMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: wholedoc_probe PROG_DIR WORK.cpxml CAD_HANDLE FINAL.pdf RESULT.txt\n");
    return 2;
  }
  const QDir prog(QString::fromLocal8Bit(argv[1]));
  const QString work = QString::fromLocal8Bit(argv[2]), finalPdf = QString::fromLocal8Bit(argv[4]);
  probe::TProbeLog log(QString::fromLocal8Bit(argv[5]).replace(QStringLiteral(".txt"), QStringLiteral(".png")));
  gLog = &log;
  const auto finish = [&](int rc) {
    log.Write(QString::fromLocal8Bit(argv[5]));
    std::fflush(stderr);
    SendCadCmd.reset();
    std::_Exit(rc);
  };
  // Whatever blocks, the probe ends within its bound and says what it saw.
  QTimer::singleShot(400000, [&] {
    Note(QStringLiteral("timeout"), QStringLiteral("400 s"));
    finish(5);
  });
  // The program in its folder, as its start sets it up: the language the
  // folder's settings name, every setting and option file there.
  QDir::setCurrent(prog.path());
  if (!probe::StartLanguage(prog.filePath(QStringLiteral("Plovit-romana.lng")))) return 2;
  const TCPEditorFiles files = SetUpFiles(prog, QString::fromLocal8Bit(argv[3]).toULongLong());
  // The registers of the folder, as the editor's start reads them.
  if (!LoadVocabRegisters(prog.absolutePath())) Note(QStringLiteral("registers"), QStringLiteral("missing"));

  auto* form = new TFormGenCP(files, QStringLiteral("/CP"), work, QString());
  SetCadLinkMainWindow(form->BusHandle());
  SendCadCmd = std::make_unique<TSendCadCmd>(form->BusHandle());
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) finish(3);
  TFrameImob* fi = form->FrameImob();
  Step("open", probe::WaitUntil([fi] { return fi->Imobile().Count() > 0; }, 30000));

  // The modal windows of the road, in order; any other box is noted and shut.
  probe::TModalSteps modal;
  // Without a certificate in the options the final documentation is not
  // signed, and the user is told so: answered as a user does.
  const TBoxWatch watch({{{QString::fromUtf8("nu va fi semnată")}, "unsigned", {}, {}}}, Expected);
  // A holder added through the person and address dialogs.
  HolderStep(form, modal);
  // The work's number as the sample gives it.
  NumberStep(form);
  // Ctrl+S.
  SaveStep(form, work);
  // The documents saved.
  DocumentsStep(form);
  // The final documentation with Ctrl+D.
  FinalDocStep(form, modal, finalPdf);
  form->Editor().RefreshModifiedMark();
  finish(0);
}
