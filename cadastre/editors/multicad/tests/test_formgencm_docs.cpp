// "Salvaţi documentele" from the window: past the check, each row's exchange
// file and its final PDF merged from the PAD annex (twice when asked), read
// back by qpdf and pdftotext; a missing PAD annex stops the batch before any
// file is written; Ctrl+R on a row that holds a work.
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "DlgTextsVUD.h"
#include "FileDocCad.h"
#include "FormCheckTabCM.h"
#include "FrmGenCMParts.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "FormPlace.h"
#include <QScopeGuard>
#include "MyIniFis.h"
#include "MsgBoxes.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "RtfToPdf.h"
#include "SavePdf.h"
#include "ScreenProvider.h"
#include "SignPdfObj.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"
#include "RunPictures.h"

namespace plovit::cadastre::gui {
namespace {

void OnePagePdf(const QString& file, const QString& text) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QPdfWriter w(file);
  QPainter p(&w);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
  p.drawText(QPoint(400, 800), text);
}

class FormDocs : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
    saved = GenValueOptVUD.OptCadMulti;
    savedOpen = GenValueOptVUD.OpenDirSaved;
    TOptCadMulti& o = GenValueOptVUD.OptCadMulti;
    o.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
    o.SaveCPxml = o.SaveDocFinPDF = o.AddPadDocFin = true;
    o.SaveRTF = o.SavePDF = false;
    o.NrPadDocFin = 2;
    o.ConfirmScr = false;
    GenValueOptVUD.OpenDirSaved = true;
    QFile f(files.optFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\n"
            "Save7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
            "[GridFilePdfDxfPAD]\r\nSave0=Nu\r\nSave1=Da\r\nDir1=\r\nFormat1=Anexa NR_LUCR\r\n"
            "[VUD options]\r\nFisDocFin=Documentatie NR_LUCR\r\n");
    f.close();
    works = Path(QStringLiteral("lucrari/"));
    ASSERT_TRUE(QDir().mkpath(works));
    // The window reads its options from the file when it is made.
    cmtest::WriteOptionsForForm(files.optFile);
    form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    TMemRowStore fresh(kCadMultiColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      ancpitest::TAncpiWork w;
      ancpitest::FillCpWork(w);
      w.imobile.FOperType = 0;
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
      fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
    }
    form->Editor().Rows().TakeRows(fresh);
    form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))->setText(works);
    form->ShellOpen = [this](const QUrl& u) {
      opened << u.toLocalFile();
      return true;
    };
  }
  void TearDown() override {
    if (form) {
      form->Editor().SetClean();
      form->close();
    }
    form.reset();
    GenValueOptVUD.OptCadMulti = saved;
    GenValueOptVUD.OpenDirSaved = savedOpen;
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    ResetVocabRegisters();
    CMFixture::TearDown();
  }
  QString Row(int r) const { return works + QStringLiteral("Lucrarea %1/").arg(r); }
  // A surveyor and the place of the works: the table's own check before a
  // batch lets it through.
  void PassTheTableCheck() {
    form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
    auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
    auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
    auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
    ASSERT_TRUE(jud && uat && dest);
    jud->setCurrentIndex(std::max(0, jud->findText(QStringLiteral("Cluj"), Qt::MatchContains)));
    QApplication::processEvents();
    uat->setCurrentIndex(0);
    dest->setCurrentIndex(0);
    QApplication::processEvents();
  }
  int CountFiles(const QString& mask) const {
    int n = 0;
    QDirIterator it(works, {mask}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) it.next(), ++n;
    return n;
  }

  QByteArray oldBus;
  TOptCadMulti saved;
  bool savedOpen = false;
  QString works;
  QStringList opened;
  std::unique_ptr<TFormGenCM> form;
};

TEST_F(FormDocs, EachRowsFilesAndFinalPdfMergedFromItsParts) {
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  ASSERT_FALSE(run.Stopped);
  EXPECT_EQ(run.PadMissing, 0);
  EXPECT_EQ(run.Rows, 3);
  EXPECT_EQ(run.CPxml, CountFiles(QStringLiteral("*.cpxml")));
  EXPECT_EQ(run.CPxml, 3);
  EXPECT_EQ(run.Final, 3);
  EXPECT_EQ(run.Failed, 0);
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Salvare finalizată"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Număr fişiere CPxml salvate: 3"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Timp scurs: "))) << report.toStdString();
  EXPECT_EQ(opened, QStringList{works}) << "the works folder opened once";
  PLOVIT_REQUIRE_TOOL("qpdf");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  for (int r = 1; r <= 3; ++r) {
    const QString fin = Row(r) + QStringLiteral("Documentatie %1.pdf").arg(r);
    ASSERT_TRUE(QFileInfo::exists(fin)) << fin.toStdString();
    EXPECT_EQ(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), fin}).exitCode, 0);
    const test::ProcResult pages = test::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), fin});
    EXPECT_EQ(QString::fromUtf8(pages.out).trimmed(), QStringLiteral("2")) << "the PAD annex twice";
    const test::ProcResult text = test::Run(QStringLiteral("pdftotext"), {fin, QStringLiteral("-")});
    EXPECT_EQ(QString::fromUtf8(text.out).count(QStringLiteral("ANEXA%1").arg(r)), 2) << text.out.toStdString();
  }
}

// The editor's bar through the batch: shown for the rows and the clearing
// (last - first + 15), then for the merges (twice the files plus the lists),
// at its end and hidden after the summary, after a stop and when the PAD
// check ends the batch before anything runs.
TEST_F(FormDocs, ProgressBarCountsEachStageAndEndsHidden) {
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->objectName(), QStringLiteral("ProgressBarProcOper"));
  EXPECT_FALSE(bar->isVisible()) << "hidden while nothing runs";
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  bool seenShown = false, seenRow1 = false;
  int seenAtRow3 = -1;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!ProcessRunning) return;
    seenShown = seenShown || bar->isVisible();
    // The third row once the batch went through the first.
    seenRow1 = seenRow1 || grid->Row() == 1;
    if (seenRow1 && grid->Row() == 3 && seenAtRow3 < 0) seenAtRow3 = int(bar->GetOperPosition());
  });
  watch.start(0);
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  watch.stop();
  ASSERT_EQ(run.Final, 3);
  EXPECT_TRUE(seenShown);
  EXPECT_EQ(form->ProgressStartsCM(), (QList<quint32>{3 - 1 + 15, 2 * 6 + 3})) << "3 rows; 3 merges of 2 files";
  // The operations passed when the third row is written: 14 for the
  // clearing and one a row reached.
  EXPECT_EQ(seenAtRow3, 14 + 3);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());

  // Stopped at the second row: no later stage starts; the bar ends hidden.
  QTimer stopper;
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (ProcessRunning && grid->Row() == 2) ProcessRunning = false;
  });
  stopper.start(0);
  EXPECT_TRUE(form->DocBatches->SaveDocsAfterCheck(1, 3).Stopped);
  stopper.stop();
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{17});
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());

  // A PAD annex missing: the batch ends before its bar.
  ASSERT_TRUE(QFile::remove(Row(2) + QStringLiteral("Anexa 2.pdf")));
  EXPECT_EQ(form->DocBatches->SaveDocsAfterCheck(1, 3).PadMissing, 1);
  EXPECT_TRUE(form->ProgressStartsCM().isEmpty());
  EXPECT_FALSE(bar->isVisible());
}

// "Salvează documente" beside "Salvează în desen": its click drops down the
// batches of the works' files (gone from the drawing button's menu); Escape
// on it stops a running batch and does nothing when none runs; "Arată în
// Explorer" opens the works folder.
TEST_F(FormDocs, SaveDocsButtonDropsItsMenuAndEscapeOnItStopsTheBatch) {
  auto* docs = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCM"));
  auto* draw = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"));
  ASSERT_TRUE(docs && draw && docs->menu());
  EXPECT_EQ(docs->text(), QStringLiteral("Salvează doc&umente"));
  EXPECT_EQ(docs->parentWidget(), draw->parentWidget());
  QLayout* low = docs->parentWidget()->layout();
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->indexOf(docs), low->indexOf(draw) + 1) << "right after the drawing button";
  QStringList items;
  for (QAction* a : docs->menu()->actions())
    if (!a->isSeparator()) items << a->objectName();
  EXPECT_EQ(items, (QStringList{"SavePAD", "SaveDWG", "SavePIT", "PrintPIT", "SaveDocsCM", "SavePdfCer", "SavePdfDecl",
                                "SaveParcZipDxf", "RenameDwgPAD", "CreateDirs", "ShowPathInExplorer"}));
  for (const QString& n : items)
    EXPECT_EQ(draw->menu()->findChild<QAction*>(n), nullptr) << n.toStdString() << " left under the drawing button";

  // A click (not only the arrow) drops the menu down under the button.
  int shown = 0;
  QRect menuRect;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (!docs->menu()->isVisible()) return;
    ++shown;
    menuRect = docs->menu()->geometry();
    docs->menu()->close();
  });
  closer.start(10);
  docs->click();
  closer.stop();
  EXPECT_EQ(shown, 1);
  // Under the button, or above it when the screen ends below.
  const QRect btn(docs->mapToGlobal(QPoint(0, 0)), docs->size());
  EXPECT_TRUE(menuRect.top() >= btn.bottom() || menuRect.bottom() <= btn.top())
      << menuRect.top() << ".." << menuRect.bottom() << " against " << btn.top() << ".." << btn.bottom();

  // Escape with nothing running does nothing.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  ProcessRunning = false;
  QApplication::sendEvent(docs, &esc);
  EXPECT_FALSE(ProcessRunning);
  EXPECT_FALSE(form->SizeButtonSaveDocsCMKeyPress(&esc));

  // Escape on the button at the second row stops the batch.
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  bool sent = false;
  QTimer stopper;
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (sent || !ProcessRunning || grid->Row() != 2) return;
    sent = true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(docs, &key);
  });
  stopper.start(0);
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  stopper.stop();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(run.Stopped);
  EXPECT_FALSE(QFileInfo::exists(Row(3) + QStringLiteral("3.cpxml"))) << "the row after the stop not written";
  EXPECT_EQ(CountFiles(QStringLiteral("Documentatie*")), 0);

  // "Arată în dosar" is offered while the open work file exists, here and
  // under the open button.
  QAction* show = docs->menu()->findChild<QAction*>(QStringLiteral("ShowPathInExplorer"));
  auto* openMenu = form->findChild<QMenu*>(QStringLiteral("PopupMenuOpenCM"));
  ASSERT_TRUE(show && openMenu);
  QAction* showFile = openMenu->findChild<QAction*>(QStringLiteral("ShowInExplorer"));
  ASSERT_NE(showFile, nullptr);
  const auto menuShown = [&] {
    emit docs->menu()->aboutToShow();
    emit openMenu->aboutToShow();
    EXPECT_EQ(showFile->isEnabled(), show->isEnabled());
    return show->isEnabled();
  };
  EXPECT_FALSE(menuShown()) << "no work file open";
  const QString workFile = Path(QStringLiteral("lucrare.CMxml"));
  ASSERT_TRUE(form->Editor().SaveFileCM(workFile, false, false, true));
  ASSERT_EQ(form->Editor().CurFileCM(), workFile);
  EXPECT_TRUE(menuShown());
  opened.clear();
  show->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(QDir::cleanPath(opened.front()), QDir::cleanPath(works));
  EXPECT_FALSE(opened.front().endsWith(u'/')) << "without a trailing separator";
  ASSERT_TRUE(QFile::remove(workFile));
  EXPECT_FALSE(menuShown()) << "the open work file gone";
}

// The message window closed during the run: the three counts centred in the
// colour hint beside the table, the works folder opened only after it has
// been in sight for a while.
TEST_F(FormDocs, WithTheMessageWindowClosedTheCountsShowInTheColourHint) {
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  // The user closes the window as soon as the batch shows it.
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [this] {
    if (form->CheckWindow() && form->CheckWindow()->isVisible()) form->CheckWindow()->hide();
  });
  closer.start();
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  closer.stop();
  ASSERT_EQ(run.CPxml, 3);
  ASSERT_EQ(run.Final, 3);
  ASSERT_TRUE(form->CheckWindow() && !form->CheckWindow()->isVisible());
  ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
  const QStringList lines = ui::ColorHintWindow()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << ui::ColorHintWindow()->Text().toStdString();
  EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Număr fişiere CPxml salvate: 3"));
  EXPECT_EQ(lines[1].trimmed(), QStringLiteral("Număr documente RTF salvate: 0"));
  EXPECT_EQ(lines[2].trimmed(), QStringLiteral("Număr documente PDF salvate: 3"));
  EXPECT_EQ(lines[0].size(), lines[1].size()) << "centred together";
  EXPECT_TRUE(opened.isEmpty()) << "the folder waits for the hint";
  QElapsedTimer t;
  t.start();
  while (opened.isEmpty() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(opened, QStringList{works});
  EXPECT_GE(t.elapsed(), 2500);
}

// A batch that saved something calls the user back: the program, left in
// the background while it ran, comes to the front with a beep.
TEST_F(FormDocs, ABatchThatSavedCallsTheProgramToTheFrontWithABeep) {
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  auto* beeper = new CountingBeeper;
  SetBeeper(std::unique_ptr<Beeper>(beeper));
  struct TBeeperBack {
    ~TBeeperBack() { SetBeeper(nullptr); }
  } beeperBack;
  // The user turns to another program: none of this one's windows is active.
  QTimer away;
  away.setInterval(0);
  QObject::connect(&away, &QTimer::timeout, [this] {
    if (form->CheckWindow() && form->CheckWindow()->isVisible()) form->CheckWindow()->hide();
  });
  form->hide();
  QApplication::processEvents();
  away.start();
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  away.stop();
  ASSERT_EQ(run.CPxml, 3);
  EXPECT_EQ(beeper->Count(), 1);
}

TEST_F(FormDocs, MissingPadAnnexWritesNothing) {
  OnePagePdf(Row(1) + QStringLiteral("Anexa 1.pdf"), QStringLiteral("ANEXA1"));
  OnePagePdf(Row(3) + QStringLiteral("Anexa 3.pdf"), QStringLiteral("ANEXA3"));
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  EXPECT_EQ(run.PadMissing, 1);
  EXPECT_EQ(CountFiles(QStringLiteral("*.cpxml")), 0);
  EXPECT_EQ(CountFiles(QStringLiteral("Documentatie*")), 0);
  EXPECT_EQ(opened, QStringList{works});
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Rândul: 2: "))) << report.toStdString();
}

// With no format to save: 243 and no check; Ctrl+R on a work's row asks for
// the row's batch (the check window opens), on an empty row nothing.
TEST_F(FormDocs, NoFormatRefusedAndCtrlR) {
  TOptCadMulti& o = GenValueOptVUD.OptCadMulti;
  o.SaveCPxml = o.SaveRTF = o.SavePDF = false;
  PassTheTableCheck();
  EXPECT_FALSE(form->DocBatches->SaveDocsCMClick());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("CPxml, RTF sau PDF"))) << sink.errors.last().toStdString();
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  grid->SetRow(1);
  const int before = sink.errors.size();
  QKeyEvent k(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier);
  QApplication::sendEvent(grid, &k);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(sink.errors.size(), before + 1) << "Ctrl+R reached the batch's start";
}

// With no format to save, the table's own check speaks first (a missing
// works folder is told, not the formats); once the table passes, 243 follows,
// the mouse goes onto the options button (when the options ask for it) and
// the checker does not start.
TEST_F(FormDocs, NoFormatToldAfterTheTableCheckAndPointsToTheOptions) {
  TOptCadMulti& o = GenValueOptVUD.OptCadMulti;
  o.SaveCPxml = o.SaveRTF = o.SavePDF = false;
  const bool savedMouse = GenValueOptVUD.MutaMouse;
  GenValueOptVUD.MutaMouse = true;
  auto* button = form->findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  const QPoint centre = button->mapToGlobal(button->rect().center());
  const QPoint away = centre + QPoint(300, 200);
  auto* folder = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"));
  ASSERT_NE(folder, nullptr);

  folder->setText(QString());
  QCursor::setPos(away);
  sink.errors.clear();
  EXPECT_FALSE(form->DocBatches->SaveDocsCMClick());
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(sink.errors[0].contains(QStringLiteral("CPxml, RTF sau PDF"))) << sink.errors[0].toStdString();
  EXPECT_EQ(QCursor::pos(), away) << "the table's fault is no options fault";

  folder->setText(works);
  PassTheTableCheck();
  sink.errors.clear();
  EXPECT_FALSE(form->DocBatches->SaveDocsCMClick());
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'\n').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("CPxml, RTF sau PDF"))) << sink.errors[0].toStdString();
  EXPECT_EQ(QCursor::pos(), centre);
  EXPECT_TRUE(!form->CheckWindow() || !form->CheckWindow()->IsCheckStarted()) << "no check started";

  GenValueOptVUD.MutaMouse = false;
  QCursor::setPos(away);
  EXPECT_FALSE(form->DocBatches->SaveDocsCMClick());
  EXPECT_EQ(QCursor::pos(), away) << "the mouse stays where it is when the options say so";
  GenValueOptVUD.MutaMouse = savedMouse;
}

// After Yes to question 344 the row's PAD drawing takes its annex's name.
TEST_F(FormDocs, PadDrawingRenamedAfterTheQuestion) {
  QDir().mkpath(Row(1));
  QFile d(Row(1) + QStringLiteral("PAD vechi.dwg"));
  ASSERT_TRUE(d.open(QIODevice::WriteOnly));
  d.write("drawing");
  d.close();
  EXPECT_EQ(form->RowCmds->ToolButtonRenameDwgPADClick().Renamed, 0) << "No to the question";
  EXPECT_TRUE(QFileInfo::exists(Row(1) + QStringLiteral("PAD vechi.dwg")));
  sink.answers = {mrYes};
  EXPECT_EQ(form->RowCmds->ToolButtonRenameDwgPADClick().Renamed, 1);
  EXPECT_TRUE(QFileInfo::exists(Row(1) + QStringLiteral("Anexa 1.dwg")));
  // The count told beside the table as a block.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(), QString::fromUtf8("\r\n    Număr fişiere DWG redenumite:  1    \r\n"));
  // The bar counted the data rows and ended hidden.
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{3});
  EXPECT_EQ(form->ProgressBarCM()->GetOperPosition(), 3u);
  EXPECT_FALSE(form->ProgressBarCM()->isVisible());
}

// Signed documents asked for: the surveyor's certificate in a PFX file signs
// every final PDF (pdfsig: one valid signature each); a wrong password is
// told, question 329 is asked and No starts nothing.
TEST_F(FormDocs, FinalPdfsSignedAndARefusedSignerAsked) {
  PLOVIT_REQUIRE_TOOL("openssl");
  PLOVIT_REQUIRE_TOOL("pdfsig");
  PLOVIT_REQUIRE_TOOL("qpdf");
  struct TKeepOpt {
    TGenValueOptVUD saved = GenValueOptVUD;
    ~TKeepOpt() {
      GenValueOptVUD = saved;
      documents::SetAskPasswordDlg({});
    }
  } keep;
  TGenValueOptVUD& o = GenValueOptVUD;
  o.PersAut.Nume = QStringLiteral("Popescu");
  o.PersAut.Prenume = QStringLiteral("Dan");
  const QString name = o.PersAut.GetNumePrenumePers(false);
  const QString key = Path(QStringLiteral("k.pem")), crt = Path(QStringLiteral("c.pem")), pfx = Path(QStringLiteral("s.pfx"));
  const auto tool = [](const QStringList& args) { return test::Run(QStringLiteral("openssl"), args).exitCode; };
  ASSERT_EQ(tool({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", crt, "-days", "30", "-utf8",
                  "-subj", "/CN=" + name}),
            0);
  ASSERT_EQ(tool({"pkcs12", "-export", "-inkey", key, "-in", crt, "-out", pfx, "-passout", "pass:parola"}), 0);
  o.SignDocFinCP = true;
  o.PersAut.PersSign.TypeOperSign = documents::tosFilePFX;
  o.PersAut.PersSign.FilePFX = pfx;
  o.PersAut.PersSign.CertTextPFX = QStringLiteral("x");
  o.DocsSign.DatePosSignInfo[documents::tdsDocSporadic].TypeSign = documents::tsInvisible;
  ASSERT_TRUE(o.GetSignDocCadCP());
  QString password = QStringLiteral("gresit");
  documents::SetAskPasswordDlg([&password](const QString&, QString& pw) {
    pw = password;
    return true;
  });
  PassTheTableCheck();
  sink.answers = {mrNo};
  sink.questions.clear();
  EXPECT_FALSE(form->DocBatches->SaveDocsCMClick()) << "No to 329: no check started";
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("Continuaţi fără a semna documentele?")))
      << sink.questions[0].toStdString();

  password = QStringLiteral("parola");
  ASSERT_TRUE(form->DocBatches->CheckSignDocsCM()) << sink.errors.join(u'\n').toStdString();
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  EXPECT_EQ(run.Final, 3);
  EXPECT_EQ(run.Signed, 3);
  EXPECT_EQ(run.Failed, 0) << form->LastBatchReport().join(u'\n').toStdString();
  for (int r = 1; r <= 3; ++r) {
    const QString fin = Row(r) + QStringLiteral("Documentatie %1.pdf").arg(r);
    const QString sig = QString::fromUtf8(test::Run(QStringLiteral("pdfsig"), {fin}).out);
    EXPECT_EQ(sig.count(QStringLiteral("Signature #")), 1) << sig.toStdString();
    EXPECT_TRUE(sig.contains(QStringLiteral("Signature is Valid"))) << sig.toStdString();
    EXPECT_EQ(QString::fromUtf8(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), fin}).out).trimmed(),
              QStringLiteral("2"));
  }
}

// The clear options delete only the old files of the batch's own names in
// the rows' own folders: the old final PDF and its backup go, the user's
// scan and backup and the PAD annex stay byte for byte; with no folder
// template the rows write into the works folder and nothing of it is deleted.
TEST_F(FormDocs, ClearOptionsDeleteOnlyTheBatchsOwnOldFiles) {
  TOptCadMulti& o = GenValueOptVUD.OptCadMulti;
  o.ClearPdf = o.ClearCPxml = o.ClearBak = o.ClearLog = true;
  const auto bytes = [](const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
  };
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  OnePagePdf(Row(1) + QStringLiteral("scan act.pdf"), QStringLiteral("SCAN"));
  OnePagePdf(Row(1) + QStringLiteral("Documentatie 1.pdf"), QStringLiteral("VECHI"));
  const QStringList own{Row(1) + QStringLiteral("Documentatie 1.bak"), Row(1) + QStringLiteral("Documentatie 1.log")};
  const QStringList user{Row(1) + QStringLiteral("scan act.pdf"), Row(1) + QStringLiteral("nota.bak"),
                         Row(1) + QStringLiteral("jurnal.log"), Row(1) + QStringLiteral("Anexa 1.pdf")};
  for (const QString& f : own + user.mid(1, 2)) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("old " + f.toUtf8());
  }
  std::map<QString, QByteArray> before;
  for (const QString& f : user) before[f] = bytes(f);
  const TCMDocsRun run = form->DocBatches->SaveDocsAfterCheck(1, 3);
  EXPECT_EQ(run.Final, 3);
  EXPECT_GE(run.Deleted, 3) << "the old final PDF, its backup and its log";
  for (const QString& f : own) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  for (const QString& f : user) EXPECT_EQ(bytes(f), before[f]) << f.toStdString();
  PLOVIT_REQUIRE_TOOL("pdftotext");
  const QString text = QString::fromUtf8(
      test::Run(QStringLiteral("pdftotext"), {Row(1) + QStringLiteral("Documentatie 1.pdf"), QStringLiteral("-")}).out);
  EXPECT_FALSE(text.contains(QStringLiteral("VECHI"))) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("ANEXA1")), 2) << text.toStdString();

  // No template: the works folder is every row's folder; its files are the user's.
  o.DirFormatImob.clear();
  for (int r = 1; r <= 3; ++r) OnePagePdf(works + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  OnePagePdf(works + QStringLiteral("Documentatie 2.pdf"), QStringLiteral("VECHI"));
  for (const char* n : {"scan.pdf", "vechi.bak", "Documentatie 2.bak", "nota.log", "alt.cpxml"}) {
    QFile out(works + QString::fromUtf8(n));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("user's ") + n);
  }
  std::map<QString, QByteArray> kept;
  for (const QString& n : QDir(works).entryList(QDir::Files))
    if (!n.startsWith(QStringLiteral("Documentatie 2.pdf"))) kept[works + n] = bytes(works + n);
  const TCMDocsRun flat = form->DocBatches->SaveDocsAfterCheck(1, 3);
  EXPECT_EQ(flat.Deleted, 0);
  for (const auto& [f, h] : kept) EXPECT_EQ(bytes(f), h) << f.toStdString();
}

// With the exchange files cleared before they are written, a run stopped at
// the second row leaves the third row's file as it was (each row's old files
// go only when the row is reached), and the check button usable again.
TEST_F(FormDocs, StoppedRunKeepsTheOldFilesOfTheRowsNotReached) {
  TOptCadMulti& o = GenValueOptVUD.OptCadMulti;
  o.ClearCPxml = true;
  o.SaveDocFinPDF = o.AddPadDocFin = false;
  ASSERT_EQ(form->DocBatches->SaveDocsAfterCheck(1, 3).CPxml, 3);
  QStringList files;
  QDirIterator it(works, {QStringLiteral("*.cpxml")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  ASSERT_EQ(files.size(), 3);
  const auto bytes = [](const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
  };
  const QByteArray third = bytes(files[2]);
  ASSERT_TRUE(files[2].startsWith(Row(3))) << files[2].toStdString();
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  auto* check = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  ASSERT_NE(check, nullptr);
  // Stop pressed while the second row is written.
  QTimer stopper;
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (ProcessRunning && grid->Row() == 2) {
      ProcessRunning = false;
      check->setEnabled(false);  // as the message window's Stop does
    }
  });
  stopper.start(0);
  const TCMDocsRun stopped = form->DocBatches->SaveDocsAfterCheck(1, 3);
  stopper.stop();
  EXPECT_TRUE(stopped.Stopped);
  EXPECT_EQ(bytes(files[2]), third) << "the row not reached keeps its file";
  EXPECT_TRUE(QFileInfo::exists(files[0])) << "the first row written again";
  EXPECT_TRUE(check->isEnabled());
}

// A final PDF that lost pages after its merge (a program watching PDF files
// rewrote it with its first page only): a beep, warning 601 above the list
// of the short files in a read-only window of its own, in the editor's font,
// with Close alone; the list in the message window too. Whole files pass
// without a window; a cumulated PDF still under its building name is listed
// by the name the user chose.
TEST_F(FormDocs, MergedPdfShortOfPagesShowsWarning601InAReadOnlyWindow) {
  InitDlgTextsVUD();  // the program's Romanian texts of the boxes and of the page check
  const QString a = Row(1) + QStringLiteral("Anexa 1.pdf"), b = Row(1) + QStringLiteral("scan act.pdf");
  OnePagePdf(a, QStringLiteral("ANEXA1"));
  OnePagePdf(b, QStringLiteral("SCAN"));
  struct TSeen {
    int windows = 0;
    QString caption, prompt, text, family;
    bool readOnly = false, hasOK = true, hasClose = false;
  } seen;
  // Records the next modal window and closes it with its Close button.
  const auto watch = [&seen] {
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, &seen] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) return;
      t->stop();
      t->deleteLater();
      ++seen.windows;
      const test::TRunPictures pictures(QStringLiteral("gencm-shots"));
      ASSERT_TRUE(pictures.isValid());
      const QString shots = pictures.path();
      w->grab().save(shots + QStringLiteral("/gencm-warning601-%1.png").arg(seen.windows));
      seen.caption = w->windowTitle();
      for (auto* l : w->findChildren<QLabel*>()) seen.prompt += l->text();
      if (auto* m = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo"))) {
        seen.text = m->toPlainText();
        seen.readOnly = m->isReadOnly();
        seen.family = m->font().family();
      }
      seen.hasOK = w->findChild<QPushButton*>(QStringLiteral("OK")) != nullptr;
      auto* close = w->findChild<QPushButton*>(QStringLiteral("Close"));
      seen.hasClose = close != nullptr;
      if (close) close->click();
      else w->close();
    });
    t->start(10);
    return t;
  };
  const auto merged = [&](const QString& target) {
    auto merges = std::make_unique<documents::TPdfMergeLists>(nullptr, documents::TPdfBatch::TNotifyEvent{});
    auto l = std::make_unique<documents::TPdfMergeList>(target);
    l->AddFile(a);
    l->AddFile(b);
    merges->Add(std::move(l));
    merges->StartSave(210, 297, 5, 0);
    merges->WaitFor();
    EXPECT_FALSE(merges->HasError()) << merges->MsgError1().toStdString();
    return merges;
  };
  // As in a batch: the files are counted while it runs.
  struct TRunning {
    TRunning() { ProcessRunning = true; }
    ~TRunning() { ProcessRunning = false; }
  } running;
  const QString fin = Row(1) + QStringLiteral("Documentatie 1.pdf");
  {
    auto whole = merged(fin);
    QPointer<QTimer> t = watch();
    EXPECT_TRUE(form->DocBatches->CheckSavedPagesCM(*whole));
    QApplication::processEvents();
    EXPECT_EQ(seen.windows, 0) << "no window for whole files";
    delete t.data();
  }
  auto merges = merged(fin);
  PLOVIT_REQUIRE_TOOL("qpdf");
  EXPECT_EQ(QString::fromUtf8(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), fin}).out).trimmed(),
            QStringLiteral("2"));
  OnePagePdf(fin, QStringLiteral("PRIMA PAGINA"));  // the watcher's copy
  EXPECT_EQ(QString::fromUtf8(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), fin}).out).trimmed(),
            QStringLiteral("1"));
  watch();
  EXPECT_FALSE(form->DocBatches->CheckSavedPagesCM(*merges));
  ASSERT_EQ(seen.windows, 1);
  EXPECT_EQ(seen.caption, ui::MsgTexts().Captions[ui::mtWarning]);
  EXPECT_TRUE(seen.prompt.contains(QStringLiteral("La finalizarea salvării au fost identificate fişiere ce au pagini "
                                                   "neadăugate.")))
      << seen.prompt.toStdString();
  EXPECT_EQ(seen.text, QStringLiteral("1 pagini lipsesc din fişierul „Documentatie 1.pdf”"));
  EXPECT_TRUE(seen.readOnly);
  EXPECT_FALSE(seen.hasOK);
  EXPECT_TRUE(seen.hasClose);
  EXPECT_EQ(seen.family, form->font().family());
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("pagini neadăugate"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Documentatie 1.pdf"))) << report.toStdString();

  // A cumulated file is built beside the chosen one: the list names the chosen one.
  const QString building = works + QStringLiteral("Cereri.plvnew-1.pdf");
  auto cumulated = merged(building);
  OnePagePdf(building, QStringLiteral("PRIMA PAGINA"));
  seen = TSeen{};
  watch();
  EXPECT_FALSE(form->DocBatches->CheckSavedPagesCM(*cumulated, building, works + QStringLiteral("Cereri.pdf")));
  ASSERT_EQ(seen.windows, 1);
  EXPECT_TRUE(seen.text.contains(QStringLiteral("Cereri.pdf"))) << seen.text.toStdString();
  EXPECT_FALSE(seen.text.contains(QStringLiteral("plvnew"))) << seen.text.toStdString();
}

// The cumulated requests: the chosen file (an older one there) replaced by
// one PDF whose pages are the rows' requests in row order, the run's
// temporary PDFs gone, the summary counting the documents; a file whose
// folder is missing fails, is told and counted as failed; a stop leaves the
// older file byte for byte; declarations go the same way with their model.
class FormCerDecl : public FormDocs {
 protected:
  void SetUp() override {
    FormDocs::SetUp();
    if (!documents::TOfficeConverter::IsAvailable()) PLOVIT_REQUIRE_TOOL("soffice");
    const QString models = Path(QStringLiteral("modele/"));
    QDir().mkpath(models);
    for (const auto& [name, text] : {std::pair{"Cerere receptie.rtf", "{\\rtf1 CERERE NR_LUCR\\par}"},
                                     {"Declaratie proprietar.rtf", "{\\rtf1 DECLARATIE NR_LUCR\\par}"}}) {
      QFile m(models + QString::fromUtf8(name));
      ASSERT_TRUE(m.open(QIODevice::WriteOnly));
      m.write(text);
    }
    {
      // Into the options file as the editor wrote it (not appended bytes).
      TIniFis ini(files.optFile, false);
      const QString sec = QStringLiteral("GridFilesDocsModels0");
      ini.WriteString(sec, QStringLiteral("Path"), models);
      ini.WriteString(sec, QStringLiteral("CountFiles"), QStringLiteral("2"));
      ini.WriteString(sec, QStringLiteral("FileIndex0"), QString::fromUtf8("Cerere receptie.rtf\xC2\xA7\xC2\xA7\xC2\xA7" "Da"));
      ini.WriteString(sec, QStringLiteral("FileIndex1"),
                      QString::fromUtf8("Declaratie proprietar.rtf\xC2\xA7\xC2\xA7\xC2\xA7" "Da"));
      ASSERT_TRUE(ini.UpdateFile());
      ini.SetOnlyRead(true);
    }
    form->DocBatches->CerDeclDialog = [this](const QString& title, const QString&, const QString& proposed) {
      titles << title;
      proposals << proposed;
      return chosen;
    };
    form->ShowFileCM = [this](const QString& file) {
      shown << file;
      return true;
    };
  }
  QString chosen;
  QStringList titles, proposals, shown;
};

TEST_F(FormCerDecl, RequestsMergedInRowOrderOverTheOlderFile) {
  chosen = works + QStringLiteral("Cereri.pdf");
  OnePagePdf(chosen, QStringLiteral("VECHI"));
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  bool seenShown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] { seenShown = seenShown || (ProcessRunning && bar->isVisible()); });
  watch.start(0);
  const TCMCerDeclRun run = form->DocBatches->SavePdfCerDeclAfterCheck(sdtCerere, 1, 3);
  watch.stop();
  EXPECT_TRUE(seenShown);
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{5 * (3 - 1) + 5});
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(titles, QStringList{QStringLiteral("Salvează cererile în fişier PDF")});
  ASSERT_FALSE(run.Stopped);
  EXPECT_EQ(run.Failed, 0);
  EXPECT_EQ(run.Rows, 3);
  EXPECT_EQ(run.Docs, 3);
  // The temporary builders go once their completions have returned.
  QCoreApplication::processEvents();
  EXPECT_EQ(form->DocBatches->FPdfDataListTmp, nullptr);
  EXPECT_EQ(form->DocBatches->FPdfMergeListsTmp, nullptr);
  EXPECT_EQ(run.File, chosen);
  ASSERT_EQ(run.TmpPdfs.size(), 3);
  for (const QString& t : run.TmpPdfs) EXPECT_FALSE(QFileInfo::exists(t)) << t.toStdString();
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(run.TmpPdfs[0]).absolutePath())) << "the private folder removed";
  EXPECT_EQ(CountFiles(QStringLiteral("*.plvnew-*")), 0);
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Creare fişier PDF cu cereri"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Număr cereri salvate: 3"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Timp scurs: "))) << report.toStdString();
  EXPECT_EQ(shown, QStringList{chosen});
  PLOVIT_REQUIRE_TOOL("qpdf");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  EXPECT_EQ(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), chosen}).exitCode, 0);
  const test::ProcResult pages = test::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), chosen});
  EXPECT_EQ(QString::fromUtf8(pages.out).trimmed(), QStringLiteral("3")) << "one page per request";
  const QString text = QString::fromUtf8(test::Run(QStringLiteral("pdftotext"), {chosen, QStringLiteral("-")}).out);
  EXPECT_FALSE(text.contains(QStringLiteral("VECHI"))) << text.toStdString();
  const qsizetype a = text.indexOf(QStringLiteral("CERERE 1")), b = text.indexOf(QStringLiteral("CERERE 2")),
                  c = text.indexOf(QStringLiteral("CERERE 3"));
  EXPECT_TRUE(a >= 0 && a < b && b < c) << text.toStdString();

  // Declarations: the last file proposed again for their own kind only.
  chosen = works + QStringLiteral("Declaratii");
  const TCMCerDeclRun decl = form->DocBatches->SavePdfCerDeclAfterCheck(sdtDeclaratie, 2, 3);
  EXPECT_EQ(proposals.last(), QString());
  EXPECT_EQ(decl.Docs, 2);
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{5 * (3 - 2) + 5});
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(decl.File, works + QStringLiteral("Declaratii.pdf"));
  const QString dtext =
      QString::fromUtf8(test::Run(QStringLiteral("pdftotext"), {decl.File, QStringLiteral("-")}).out);
  EXPECT_TRUE(dtext.indexOf(QStringLiteral("DECLARATIE 2")) >= 0 &&
              dtext.indexOf(QStringLiteral("DECLARATIE 2")) < dtext.indexOf(QStringLiteral("DECLARATIE 3")))
      << dtext.toStdString();
  form->DocBatches->SavePdfCerDeclAfterCheck(sdtCerere, 1, 1);
  EXPECT_EQ(proposals.last(), works + QStringLiteral("Cereri.pdf"));
}

// The cumulated PDF made while the user was in another program: the editor
// comes back to the front once it is written.
TEST_F(FormCerDecl, TheEditorComesBackToTheFrontWhenThePdfIsMade) {
  chosen = works + QStringLiteral("Cereri.pdf");
  form->show();
  ui::SetMainForm(form.get());
  const auto restore = qScopeGuard([] { ui::SetMainForm(nullptr); });
  {
    // Another window had the focus and went away: no window of the program is active.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
  }
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  const TCMCerDeclRun run = form->DocBatches->SavePdfCerDeclAfterCheck(sdtCerere, 1, 3);
  ASSERT_EQ(run.Docs, 3);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), form.get());
}

TEST_F(FormCerDecl, FailedMergeToldAndStopKeepsTheOlderFile) {
  chosen = works + QStringLiteral("lipsa/Cereri.pdf");
  const TCMCerDeclRun bad = form->DocBatches->SavePdfCerDeclAfterCheck(sdtCerere, 1, 3);
  EXPECT_EQ(bad.Failed, 1);
  EXPECT_EQ(bad.Docs, 0);
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{15});
  EXPECT_FALSE(bar->isVisible()) << "a failed merge ends the bar";
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_FALSE(QFileInfo::exists(chosen));
  QString report = form->LastBatchReport().join(u'\n');
  EXPECT_FALSE(report.contains(QStringLiteral("Salvare finalizată"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Cereri.pdf"))) << "the chosen name told: " << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral(".plvnew-"))) << report.toStdString();
  EXPECT_TRUE(shown.isEmpty());

  chosen = works + QStringLiteral("Cereri.pdf");
  OnePagePdf(chosen, QStringLiteral("VECHI"));
  QFile old(chosen);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray before = old.readAll();
  old.close();
  // Stop pressed as soon as the run serves the window.
  QTimer stopper;
  QObject::connect(&stopper, &QTimer::timeout, [] { ProcessRunning = false; });
  stopper.start(0);
  const TCMCerDeclRun stopped = form->DocBatches->SavePdfCerDeclAfterCheck(sdtCerere, 1, 3);
  stopper.stop();
  EXPECT_TRUE(stopped.Stopped);
  EXPECT_FALSE(bar->isVisible()) << "a stopped run ends the bar";
  EXPECT_EQ(bar->value(), bar->maximum());
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), before);
  report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Oprire forţată"))) << report.toStdString();
  EXPECT_EQ(CountFiles(QStringLiteral("*.plvnew-*")), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->DocBatches->FPdfDataListTmp, nullptr) << "freed after a stop too";
  // Cancel in the prompt: nothing runs.
  chosen.clear();
  EXPECT_TRUE(form->DocBatches->SavePdfCerDeclAfterCheck(sdtDeclaratie, 1, 3).Cancelled);
}

// Stop pressed while the document batch's RTF documents are converted, then
// while its final PDFs are merged: the batch ends as stopped, no final PDF
// and no converted document is left half made (nothing of the run's
// temporaries either), the work's builders are freed, and the window takes
// the next batch, which makes every final PDF whole.
TEST_F(FormCerDecl, DocumentBatchStoppedDuringConversionsAndMergesLeavesNothingHalfMade) {
  for (int r = 1; r <= 3; ++r) OnePagePdf(Row(r) + QStringLiteral("Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
  TFileDocCad& work = form->Editor().Document().WorkFile();
  const auto pdfsBesideAnnexes = [this] {
    QStringList found;
    QDirIterator it(works, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (!QFileInfo(f).fileName().startsWith(QStringLiteral("Anexa "))) found << f;
    }
    return found;
  };
  const auto usable = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(ProcessRunning);
    EXPECT_EQ(work.PdfDataList(), nullptr) << "the builders freed";
    EXPECT_EQ(work.PdfMergeLists(), nullptr);
    EXPECT_FALSE(form->ProgressBarCM()->isVisible());
    auto* check = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(CountFiles(QStringLiteral("*.plvnew-*")), 0);
    const QString report = form->LastBatchReport().join(u'\n');
    EXPECT_TRUE(report.contains(QStringLiteral("Oprire forţată. Aşteptaţi ..."))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Salvare finalizată"))) << report.toStdString();
  };

  // 1. During the conversions: the models of each row converted to PDF.
  TOptCadMulti& o = GenValueOptVUD.OptCadMulti;
  o.SaveRTF = o.SavePDF = true;
  bool stoppedConverting = false;
  QTimer converting;
  QObject::connect(&converting, &QTimer::timeout, [&] {
    if (!ProcessRunning || !work.PdfDataList()) return;
    if (form->LastBatchReport().contains(QStringLiteral("     Salvare fişiere PDF ..."))) {
      stoppedConverting = work.PdfDataList()->Count() > 0 && !work.PdfDataList()->Finalized();
      ProcessRunning = false;
    }
  });
  converting.start(0);
  const TCMDocsRun conv = form->DocBatches->SaveDocsAfterCheck(1, 3);
  converting.stop();
  ASSERT_TRUE(stoppedConverting) << "the stop came while the documents were converted";
  EXPECT_TRUE(conv.Stopped);
  EXPECT_EQ(form->DocBatches->FSavedPdf, 0);
  EXPECT_EQ(form->DocBatches->FSavedCPxml, 0) << "a stopped batch counts nothing";
  EXPECT_EQ(pdfsBesideAnnexes(), QStringList{}) << "no document converted after the stop, no final PDF";
  EXPECT_GT(CountFiles(QStringLiteral("*.rtf")), 0) << "the RTF documents written before the stop stay";
  usable("after a stop during the conversions");

  // 2. During the merges: the first file a merge claims presses Stop.
  o.SaveRTF = o.SavePDF = false;
  int claims = 0;
  QTimer merging;
  QObject::connect(&merging, &QTimer::timeout, [&] {
    documents::TPdfMergeLists* m = work.PdfMergeLists();
    if (!m || m->CheckActiveScanFile) return;
    m->CheckActiveScanFile = [&claims](const QString&) {
      ++claims;
      ProcessRunning = false;
      return true;
    };
  });
  merging.start(0);
  const TCMDocsRun merged = form->DocBatches->SaveDocsAfterCheck(1, 3);
  merging.stop();
  ASSERT_GT(claims, 0) << "the stop came while the final PDFs were merged";
  EXPECT_TRUE(merged.Stopped);
  EXPECT_EQ(merged.Final, 0);
  EXPECT_EQ(pdfsBesideAnnexes(), QStringList{}) << "no final PDF made after the stop";
  usable("after a stop during the merges");

  // 3. The next batch runs to its end.
  const TCMDocsRun whole = form->DocBatches->SaveDocsAfterCheck(1, 3);
  ASSERT_FALSE(whole.Stopped);
  EXPECT_EQ(whole.Final, 3);
  EXPECT_EQ(form->DocBatches->FSavedRows, 3);
  EXPECT_EQ(form->DocBatches->FSavedCPxml, 3);
  EXPECT_EQ(work.PdfDataList(), nullptr);
  PLOVIT_REQUIRE_TOOL("qpdf");
  for (int r = 1; r <= 3; ++r) {
    const QString fin = Row(r) + QStringLiteral("Documentatie %1.pdf").arg(r);
    EXPECT_EQ(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), fin}).exitCode, 0) << fin.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
