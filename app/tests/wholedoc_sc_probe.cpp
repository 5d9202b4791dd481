// The sector half of a whole documentation, as a new user makes it in a fresh
// program folder under a real X server with a window manager: the sector
// editor opened on the sample sector the program ships, as its start opens
// it, "Salvează documente" clicked, the whole-table check run in the message
// window, the documents' folder typed into the folder dialog and Return
// pressed, the deliverables written. A message box the road does not ask for
// is noted with its text ("box …") and shut, so the run goes on and its test
// fails.
//   wholedoc_sc_probe PROG_DIR WORK.SCxml DOCS_DIR RESULT.txt SIGNATURE.png
// RESULT.txt: "step NAME ok|FAILED" lines and "key value" lines. It runs from
// the program folder (the files the editor finds beside itself are there).
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>

#include "CadWindow.h"
#include "DeliveryUAT.h"
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinBatches.h"
#include "SirutaVUD.h"
#include "XStringGrid.h"
#include "VudGlobals.h"
#include "TypingWaits.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

// How long a typed key, a click or a window waits to be taken at most: a
// safety net only (each wait goes on as soon as what it waits for holds).
constexpr int kTakenMs = 30000;

probe::TProbeLog* gLog = nullptr;
void Step(const char* name, bool ok) { gLog->Step(name, ok); }
void Note(const QString& key, const QString& value) {
  *gLog << key + u' ' + value;
  std::fprintf(stderr, "%s %s\n", qPrintable(key), qPrintable(value));
}

QString TextsOf(QWidget* m) {
  QStringList t;
  for (QLabel* l : m->findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) t << l->text().simplified();
  return (m->windowTitle() + u'|' + t.join(u'|')).left(400);
}

// The message window's lines, one text each.
QStringList CheckLines(TFormRidAV* form) {
  QStringList lines;
  if (form->FormCheck())
    for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) lines << (*it)->text(0).simplified();
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: wholedoc_sc_probe PROG_DIR WORK.SCxml DOCS_DIR RESULT.txt SIGNATURE.png\n");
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
  QTimer::singleShot(400000, [&] {
    Note(QStringLiteral("timeout"), QStringLiteral("400 s"));
    finish(5);
  });
  // The program in its folder, as the sector editor's start sets it up.
  QDir::setCurrent(prog.path());
  if (!probe::StartLanguage(prog.filePath(QStringLiteral("Plovit-romana.lng")))) return 2;
  TSCEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  VudIniFileName = files.optFile;
  if (!LoadVocabRegisters(prog.absolutePath())) Note(QStringLiteral("registers"), QStringLiteral("missing"));

  // Any box the road does not ask for is noted with its text and shut.
  QTimer boxes;
  bool boxSeen = false;
  QPointer<QWidget> seen;
  QElapsedTimer seenFor;
  boxes.setInterval(200);
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || !probe::Framed(m) || qobject_cast<QFileDialog*>(m)) {
      seen = nullptr;
      return;
    }
    if (m != seen) {
      seen = m;
      seenFor.restart();
      return;
    }
    if (seenFor.elapsed() < 1000) return;
    seen = nullptr;
    // Without the spreadsheet program the owners' index is not written as
    // XLS, and the user is told so (a notice the options can silence):
    // answered as a user does.
    const QString texts = TextsOf(m);
    if (texts.contains(QStringLiteral("formatul XLS"))) {
      Note(QStringLiteral("noxls"), texts.left(120));
      if (auto* d = qobject_cast<QDialog*>(m)) d->accept();
      return;
    }
    boxSeen = true;
    Note(QStringLiteral("box"), texts);
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    else m->close();
  });
  boxes.start();

  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = work;
  auto* form = new TFormRidAV(files, start);
  SetCadLinkMainWindow(form->BusHandle());
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) finish(3);
  TXStringGrid* g = form->Grid();
  const int rows = g->RowCount() - g->FixedRows();
  Note(QStringLiteral("rows"), QString::number(rows));
  Note(QStringLiteral("siruta"), QString::number(form->Address().SelSiruta()));
  Step("open", rows > 0 && form->Address().SelSiruta() > 0);

  // The signature's file typed into its field of the work panel, Tab.
  form->Options().SetOptPanelOpen(true, false);
  auto* sign = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisSemnAut"));
  if (sign && probe::WaitUntil([sign] { return sign->isVisible(); }, kTakenMs)) {
    if (probe::ClickForKeys(sign, kTakenMs)) {
      probe::XKey(QStringLiteral("ctrl+a"));
      probe::XType(signature);
      probe::WaitUntil([sign, &signature] { return sign->text() == signature; }, kTakenMs);
      probe::XKey(QStringLiteral("Tab"));
    }
  }
  Step("signature", sign && probe::WaitUntil([sign, &signature] { return sign->text() == signature && !sign->hasFocus(); }, kTakenMs));

  // The folder dialog: the folder's path typed into its name field, Return.
  probe::TModalSteps modal;
  bool typed = false;
  modal.Push(
      [&](QWidget* m) {
        auto* name = m->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        Note(QStringLiteral("dialog"), m->windowTitle());
        if (!name) {
          Step("folder-dialog", false);
          static_cast<QDialog*>(m)->reject();
          return;
        }
        if (probe::ClickForKeys(name, kTakenMs)) {
          probe::XKey(QStringLiteral("ctrl+a"));
          probe::XType(docs);
          typed = probe::WaitUntil([name, &docs] { return name->text() == docs; }, kTakenMs);
        }
        probe::XKey(QStringLiteral("Return"));
      },
      [](QWidget* m) { return qobject_cast<QFileDialog*>(m) != nullptr; });

  // "Salvează documente": a click on the button's own part.
  QToolButton* save = form->Batches().DocsButton();
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, kTakenMs);
  probe::XClickIn(save, QPoint(save->width() / 3, save->height() / 2));
  Step("check", probe::WaitUntil([&] { return form->FormCheck() && form->FormCheck()->isVisible(); }, 20000));
  // The check ends, the folder is asked for and the deliverables are written
  // (the documents converted to PDF by the office suite on the way).
  // A box that stopped the command ends the wait.
  probe::WaitUntil([&] {
    return (form->Batches().LastSaveDocsRun() && !form->IsProcessBusy()) ||
           (boxSeen && !form->Checks().CheckRunning() && !QApplication::activeModalWidget() && !form->IsProcessBusy());
  }, 300000);
  const bool ran = form->Batches().LastSaveDocsRun() != nullptr;
  Step("folder", typed);
  for (const QString& l : CheckLines(form)) Note(QStringLiteral("line"), l);
  Step("documents", ran);
  if (const TDeliveryUATRun* run = form->Batches().LastSaveDocsRun()) {
    Note(QStringLiteral("cgxml"), QString::number(run->SavedCGxml));
    Note(QStringLiteral("docs"), QString::number(run->SavedDocs));
    Note(QStringLiteral("shp"), QString::number(run->SavedShp));
    if (!run->Failure.isEmpty()) Note(QStringLiteral("failure"), run->Failure);
  }
  // A late box of the last step is noted before the end.
  probe::WaitUntil([&] { return !QApplication::activeModalWidget(); }, kTakenMs);
  form->Editor().SetClean();
  finish(0);
}
