// The documents run of the sector editor's save menu offscreen: its two
// items with their captions; on an empty table neither starts a check nor
// asks for a folder (the program's number format set first); Escape on the
// save button stops a running command and is left alone otherwise.
#include <QAction>
#include <QCursor>
#include <QUrl>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>

#include <QLineEdit>
#include "SCWinOptions.h"
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QDirIterator>
#include <chrono>
#include <thread>

#include "FormCheckTabSC.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "ScreenProvider.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"
#include "SCWinBatches.h"
#include "WindowProbe.h"
#include "MyIniFis.h"
#include "SCWinExchange.h"
#include "GenCMAddress.h"
#include "Imobil.h"
#include "Parcela.h"
#include "XStringGrid.h"
#include "MsgListSC.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "SCCheckedRows.h"
#include "SCTestKit.h"
#include "VudGlobals.h"
#include "VarMSO.h"
#include "WinFct.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVDeliveryTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    form.reset();
    ProcessRunning = false;
    SCFixture::TearDown();
  }
  TFormRidAV& Form() {
    form = SCFixture::Form();
    form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
    form->Batches().Dialogs.SaveDocsFolder = [this](const QString&) {
      ++folderAsked;
      return QString();
    };
    return *form;
  }
  QAction* Item(const char* name) {
    auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuSaveDocsCG"));
    return menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
  }
  // Two numbered rows, each with its land outline, and the work data.
  void FillTwoRows();
  std::unique_ptr<TFormRidAV> form;
  int folderAsked = 0;
};

TEST_F(FormRidAVDeliveryTest, TheTwoItemsAndAnEmptyTableRefused) {
  Form();
  struct TCase {
    const char* name;
    const char* caption;
  };
  for (const TCase& c : {TCase{"SaveDocsCG", "Salvează documente"},
                         TCase{"SaveRectifFromMsg", "Salvaţi ca rectificate imobilele din mesaje"}}) {
    QAction* a = Item(c.name);
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
    sink.errors.clear();
    // A decimal comma another command left in force: the program's own
    // number format comes back before anything is checked.
    FormatSettings().DecimalSeparator = u',';
    a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'.') << c.name;
    EXPECT_FALSE(form->Checks().CheckRunning()) << c.name;
    EXPECT_FALSE(form->IsProcessBusy()) << c.name;
    ASSERT_EQ(sink.errors.size(), 1) << c.name << sink.errors.join('|').toStdString();
    EXPECT_EQ(sink.errors[0], GetMsgVUD(30));
  }
  EXPECT_EQ(folderAsked, 0);
  EXPECT_EQ(form->Batches().LastSaveDocsRun(), nullptr);
}

// The documents' folder dialog opens in the last documents folder, else
// beside the sector file, never in the program's folder.
TEST(SectorDocsFolder, TheDialogOpensInTheLastFolderElseBesideTheSectorFile) {
  QTemporaryDir dir;
  const QString docs = dir.filePath(QStringLiteral("docs/"));
  QDir().mkpath(docs);
  const QString sector = dir.filePath(QStringLiteral("S7.SCxml"));
  EXPECT_EQ(DocsFolderStart(docs, sector), docs);
  EXPECT_EQ(DocsFolderStart(dir.filePath(QStringLiteral("gone/")), sector), QFileInfo(sector).absolutePath());
  EXPECT_EQ(DocsFolderStart(QString(), sector), QFileInfo(sector).absolutePath());
  EXPECT_EQ(DocsFolderStart(QString(), dir.filePath(QStringLiteral("nu/S7.SCxml"))), QString());
  EXPECT_EQ(DocsFolderStart(QString(), QString()), QString());
}

TEST_F(FormRidAVDeliveryTest, EscapeOnTheSaveButtonStopsARunningCommand) {
  Form();
  QToolButton* b = form->SaveButton();
  ProcessRunning = true;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(b, &esc);
  EXPECT_FALSE(ProcessRunning.load());
  // No command running: Escape does nothing here, and nothing starts.
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(b, &again);
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_FALSE(form->IsProcessBusy());
}

// The documents button's hint is its own line in either language file, not
// the folder question's.
TEST_F(FormRidAVDeliveryTest, TheDocumentsButtonsHintIsItsOwnInEachLanguage) {
  struct TLangBack {
    ~TLangBack() { frame::LangFile() = frame::TLangFile(); }
  } back;
  for (const auto& [file, hint] :
       {std::pair{"Plovit-romana.lng", "Salvaţi documentele sectorului cadastral (Esc opreşte salvarea)"},
        std::pair{"Plovit-english.lng", "Save the documents of the cadastral sector (Esc stops the saving)"}}) {
    SCOPED_TRACE(file);
    const QString lng = test::BinDir() + u'/' + QLatin1String(file);
    ASSERT_TRUE(QFileInfo::exists(lng)) << lng.toStdString();
    frame::LangFile().LoadLangFromFile(lng);
    Form();
    auto* b = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCG"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint));
    form->Editor().SetClean();
    form.reset();
  }
}

// Rows that pass the guards before the run (numbered, each with its land
// outline) but not the check: nothing is written and no folder is asked.
TEST_F(FormRidAVDeliveryTest, AFailingCheckWritesNothing) {
  Form();
  FillTwoRows();
  const QString docs = Path("docs");
  QDir().mkpath(docs);
  form->Batches().Dialogs.SaveDocsFolder = [&](const QString&) {
    ++folderAsked;
    return docs;
  };
  sink.errors.clear();
  Item("SaveDocsCG")->trigger();
  ASSERT_TRUE(form->Checks().CheckRunning()) << sink.errors.join('|').toStdString();
  for (int i = 0; i < 2000 && form->Checks().CheckRunning(); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(form->Checks().CheckRunning());
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_FALSE(form->FormCheck()->LastRunValid());
  EXPECT_EQ(folderAsked, 0);
  EXPECT_EQ(form->Batches().LastSaveDocsRun(), nullptr);
  EXPECT_TRUE(QDir(docs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  QStringList lines;
  for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) lines << (*it)->text(0);
  ASSERT_FALSE(lines.isEmpty());
  // The check's messages come under the sector's bold heading.
  const QString nr = form->Options().NrSectCadEdit()->text();
  EXPECT_EQ(lines[0], QString::fromUtf8("Verificare sector cadastral numărul %1 ...").arg(nr)) << lines.join('|').toStdString();
  EXPECT_TRUE(form->FormCheck()->Tree()->topLevelItem(0)->font(0).bold());
  EXPECT_EQ(lines.filter(QString::fromUtf8("Date invalide")).size(), 1) << lines.join('|').toStdString();
  EXPECT_EQ(lines.filter(QString::fromUtf8("VERIFICARE ACTE")).size(), 1) << lines.join('|').toStdString();
  // The user is told what stands in the way.
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join('|').toStdString();
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Documentele nu au fost salvate. "))) << sink.errors[0].toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("corectaţi cele "))) << sink.errors[0].toStdString();
  EXPECT_FALSE(form->IsProcessBusy());
}

// Signing asked for with a signer whose settings do not pass (a PFX file
// whose password is not given): question 329 before the check; No starts
// nothing, Yes goes on to the check unsigned.
TEST_F(FormRidAVDeliveryTest, SigningSettingsThatDoNotPassAskBeforeTheCheck) {
  {
    TPersAut a;
    a.Nume = QStringLiteral("Ionescu");
    a.Prenume = QStringLiteral("Vasile");
    a.SerAut = QStringLiteral("RO-CJ-F");
    a.NrAut = QStringLiteral("0123");
    a.PersSign.TypeOperSign = documents::tosFilePFX;
    a.WriteToIniFile(files.optFile, QStringLiteral("VUD options"));
  }
  Form();
  FillTwoRows();
  TOptSectCad& o = form->Editor().Document().WorkFile().OptSectCad();
  o.SavePDF = o.SignPdf = true;
  sink.questions.clear();
  sink.answers = {mrNo};
  EXPECT_FALSE(form->Batches().SizeButtonSaveDocsCGClick());
  ASSERT_EQ(sink.questions.size(), 1) << sink.errors.join('|').toStdString();
  EXPECT_EQ(sink.questions[0], QString::fromUtf8("Continuaţi fără a semna documentele?"));
  EXPECT_FALSE(form->Checks().CheckRunning());
  sink.questions.clear();
  sink.answers = {mrYes};
  EXPECT_TRUE(form->Batches().SizeButtonSaveDocsCGClick());
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(form->Checks().CheckRunning());
  for (int i = 0; i < 2000 && form->Checks().CheckRunning(); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(form->Checks().CheckRunning());
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(folderAsked, 0) << "the check did not pass";
}

// No kind of document chosen for saving (242), or no kind of file (243):
// the pointer goes to the documentation options button, where they are
// chosen, while the program's move-the-mouse setting is on.
TEST_F(FormRidAVDeliveryTest, NothingChosenToSavePointsToTheOptionsButton) {
  sctest::WriteAuthorisedPerson(files.optFile);
  Form();
  FillTwoRows();
  auto* opt = form->findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD"));
  ASSERT_NE(opt, nullptr);
  TOptSectCad& o = form->Editor().Document().WorkFile().OptSectCad();
  const struct {
    bool cgxml, fise, rtf, pdf;
    int msg;
  } cases[] = {{false, false, false, false, 242}, {false, true, false, false, 243}};
  for (const auto& c : cases) {
    for (bool move : {true, false}) {
      SCOPED_TRACE(testing::Message() << "message " << c.msg << (move ? ", pointer moved" : ", pointer kept"));
      o.SaveCGxml = c.cgxml;
      o.SaveFiseDate = c.fise;
      o.SaveOpis = o.SaveRegCad = o.SaveShp = o.SaveOpisXLS = false;
      o.SaveRTF = c.rtf;
      o.SavePDF = c.pdf;
      GMutaMouse = move;
      const QPoint away(1, 1);
      QCursor::setPos(away);
      sink.errors.clear();
      EXPECT_FALSE(form->Batches().SizeButtonSaveDocsCGClick());
      ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join('|').toStdString();
      EXPECT_TRUE(sink.errors[0].startsWith(GetMsgVUD(c.msg).left(30))) << sink.errors[0].toStdString();
      const QRect button(opt->mapToGlobal(QPoint(0, 0)), opt->size());
      if (move) {
        EXPECT_TRUE(button.contains(QCursor::pos())) << QCursor::pos().x() << "," << QCursor::pos().y();
      } else {
        EXPECT_EQ(QCursor::pos(), away);
      }
    }
  }
  GMutaMouse = true;
}

// The rectified run with no line of the message window naming a property:
// message 1840, and the pointer onto the search by criteria that makes such
// lines; nothing is checked.
TEST_F(FormRidAVDeliveryTest, RectifiedWithNoPropertyInTheMessagesPointsToTheSearch) {
  sctest::WriteAuthorisedPerson(files.optFile);
  Form();
  FillTwoRows();
  form->Editor().Document().WorkFile().OptSectCad().SaveCGxml = true;
  auto* search = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreSC"));
  ASSERT_NE(search, nullptr);
  GMutaMouse = true;
  QCursor::setPos(QPoint(1, 1));
  sink.errors.clear();
  Item("SaveRectifFromMsg")->trigger();
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join('|').toStdString();
  EXPECT_EQ(sink.errors[0], GetMsgVUD(1840));
  EXPECT_NE(form->FormCheck(), nullptr) << "the message window was opened to be read";
  EXPECT_TRUE(QRect(search->mapToGlobal(QPoint(0, 0)), search->size()).contains(QCursor::pos()))
      << QCursor::pos().x() << "," << QCursor::pos().y();
  EXPECT_FALSE(form->Checks().CheckRunning());
}

// Three properties that pass the whole check: the folder is asked once and
// one CGxml per property is written (each valid by xmllint against the
// schema), the counter equal to the files; the editor's own work file,
// which has no progress of its own, wrote nothing before. The table
// settings in force before the run are back afterwards, and the work saved
// before the run is still unchanged (the folder chosen is not kept in it).
TEST_F(FormRidAVDeliveryTest, ACheckedSectorIsWrittenAndTheTableSettingsComeBack) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  sctest::WriteAuthorisedPerson(files.optFile);
  Form();
  ASSERT_TRUE(sctest::FillCheckedSectorSC(*form));
  TOptSectCad& o = form->Editor().Document().WorkFile().OptSectCad();
  o.SaveCGxml = true;
  o.SaveFiseDate = o.SaveOpis = o.SaveRegCad = o.SaveShp = o.SaveImobZIP = o.SaveRTF = o.SavePDF = false;
  o.ClearDir = false;
  const QString docs = Path("docs");
  QDir().mkpath(docs);
  form->Batches().Dialogs.SaveDocsFolder = [&](const QString&) {
    ++folderAsked;
    return docs;
  };
  documents::ReportSettings().FontTabWriteMSO.Name = QStringLiteral("Tabel");
  documents::ReportSettings().AlignTabMSO = 1;
  sink.errors.clear();
  // The run counts on the window's bar, which is hidden again at its end.
  // The work as saved: the folder the documents go to is no part of the
  // sector file, so choosing it changes nothing to save.
  form->Editor().SetClean();
  auto* bar = form->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  int shownSteps = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, form.get(), [&](int) { shownSteps += bar->isVisible(); });
  ASSERT_TRUE(form->Batches().SizeButtonSaveDocsCGClick()) << sink.errors.join('|').toStdString();
  for (int i = 0; i < 4000 && (form->Checks().CheckRunning() || !form->Batches().LastSaveDocsRun()); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  QStringList lines;
  for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) lines << (*it)->text(0);
  ASSERT_NE(form->Batches().LastSaveDocsRun(), nullptr) << lines.join('\n').toStdString();
  EXPECT_GT(shownSteps, 0) << "the bar moved while shown";
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum()) << "run to its end";
  EXPECT_EQ(folderAsked, 1);
  QStringList cgxml;
  QDirIterator it(docs, {"*.cgxml", "*.CGxml"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) cgxml << it.next();
  EXPECT_EQ(cgxml.size(), 3) << lines.join('\n').toStdString();
  EXPECT_EQ(form->Batches().LastSaveDocsRun()->SavedCGxml, 3);
  // The passed check's heading and time stand above the documents' lines.
  ASSERT_GE(lines.size(), 4) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], QString::fromUtf8("Verificare sector cadastral numărul %1 ...").arg(form->Options().NrSectCadEdit()->text()));
  EXPECT_TRUE(form->FormCheck()->Tree()->topLevelItem(0)->font(0).bold());
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Timp scurs: 00:"))) << lines[1].toStdString();
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QString::fromUtf8("Creare şi salvare documente cadastrale")) << lines.join('|').toStdString();
  for (const QString& f : cgxml) {
    const test::ProcResult x =
        test::Run("xmllint", {"--noout", "--schema", test::SourceDir() + "/cadastre/model/tests/data/cgxml.xsd", f});
    EXPECT_EQ(x.exitCode, 0) << f.toStdString() << x.err.toStdString();
  }
  EXPECT_EQ(documents::ReportSettings().FontTabWriteMSO.Name, QStringLiteral("Tabel"));
  EXPECT_EQ(documents::ReportSettings().AlignTabMSO, 1);
  EXPECT_FALSE(form->IsProcessBusy());
  EXPECT_FALSE(form->Editor().Modified()) << "the documents' folder is not kept in the work";
  EXPECT_FALSE(form->windowTitle().endsWith(QLatin1Char('*'))) << form->windowTitle().toStdString();
}

// A check that passes, then the folder dialog cancelled: the message window
// is emptied and nothing is written.
TEST_F(FormRidAVDeliveryTest, TheFolderDialogCancelledEmptiesTheMessageWindow) {
  sctest::WriteAuthorisedPerson(files.optFile);
  Form();
  ASSERT_TRUE(sctest::FillCheckedSectorSC(*form));
  TOptSectCad& o = form->Editor().Document().WorkFile().OptSectCad();
  o.SaveCGxml = true;
  o.SaveFiseDate = o.SaveOpis = o.SaveRegCad = o.SaveShp = o.SaveImobZIP = o.SaveRTF = o.SavePDF = false;
  sink.errors.clear();
  ASSERT_TRUE(form->Batches().SizeButtonSaveDocsCGClick()) << sink.errors.join('|').toStdString();
  ASSERT_TRUE(test::probe::WaitUntil([&] { return folderAsked == 1 && !form->Checks().CheckRunning(); }, 60000));
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_TRUE(form->FormCheck()->LastRunValid());
  EXPECT_EQ(form->FormCheck()->Tree()->topLevelItemCount(), 0);
  EXPECT_EQ(form->Batches().LastSaveDocsRun(), nullptr);
  EXPECT_FALSE(form->IsProcessBusy());
}

// The selected rows saved as CGxml after a check that passes: the check's
// heading and its time stand above the lines of the save.
TEST_F(FormRidAVDeliveryTest, APassedCheckHeadsTheCGxmlSavesReport) {
  sctest::WriteAuthorisedPerson(files.optFile);
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("VerDateExporXml"), true);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), false);
    ASSERT_TRUE(ini.UpdateFile());
  }
  Form();
  ASSERT_TRUE(sctest::FillCheckedSectorSC(*form));
  const QString out = Path("cg");
  QDir().mkpath(out);
  form->Exchange().Dialogs.CGxmlFolder = [&](const QString&) { return out; };
  form->Grid()->SetSelection(GridRectInit(1, 1, form->Grid()->ColCount() - 1, 3));
  form->Exchange().ToolButtonRowsSaveFilesCGxmlClick();
  ASSERT_TRUE(test::probe::WaitUntil([&] { return form->CheckButtonEnabled && !form->IsProcessBusy(); }, 60000));
  ASSERT_TRUE(QFileInfo::exists(out + QStringLiteral("/101.CGxml"))) << sink.errors.join(u'\n').toStdString();
  QStringList lines;
  QTreeWidget* t = form->FormCheck()->Tree();
  for (int i = 0; i < t->topLevelItemCount(); ++i) lines << t->topLevelItem(i)->text(0);
  ASSERT_GE(lines.size(), 4) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Verificare imobile selectate ..."));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Timp scurs: 00:"))) << lines[1].toStdString();
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QStringLiteral("Creare şi salvare fişiere CGxml ..."));
}

// A sector the check passes but for an area by the deeds typed apart from
// the record's: the check ends on a "Confirmare" message, nothing is written
// and the user is told to answer it.
TEST_F(FormRidAVDeliveryTest, ACheckLeftUnansweredSaysWhatToAnswerFirst) {
  sctest::WriteAuthorisedPerson(files.optFile);
  Form();
  ASSERT_TRUE(sctest::FillCheckedSectorSC(*form));
  form->Grid()->SetCells(wcSupActe, 1, QStringLiteral("777"));
  const QString docs = Path("docs");
  QDir().mkpath(docs);
  form->Batches().Dialogs.SaveDocsFolder = [&](const QString&) {
    ++folderAsked;
    return docs;
  };
  auto run = [&] {
    sink.errors.clear();
    Item("SaveDocsCG")->trigger();
    EXPECT_TRUE(form->Checks().CheckRunning()) << sink.errors.join('|').toStdString();
    for (int i = 0; i < 4000 && form->Checks().CheckRunning(); ++i) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  };
  run();
  QStringList lines;
  for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) lines << (*it)->text(0);
  EXPECT_FALSE(form->FormCheck()->LastRunValid());
  EXPECT_EQ(folderAsked, 0);
  const int asked = int(lines.filter(QString::fromUtf8("Confirmare: ")).size());
  ASSERT_GT(asked, 0) << lines.join('\n').toStdString();
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join('|').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("răspundeţi la cele %1 mesaje „Confirmare”").arg(asked)))
      << sink.errors[0].toStdString();
  EXPECT_FALSE(sink.errors[0].contains(QString::fromUtf8("erori"))) << sink.errors[0].toStdString();

  EXPECT_FALSE(form->IsProcessBusy());
}

// What the desktop is asked to open, taken in place of the desktop.
class TDocsFolderCatcher : public QObject {
  Q_OBJECT
 public:
  QStringList folders;
 public slots:
  void Open(const QUrl& u) { folders << QDir::cleanPath(u.toLocalFile()); }
};

// A run that saved calls the user back: the program, left in the background
// while it ran, comes to the front with a beep. With the message window in
// sight its report ends with the time taken and the folder opens at once;
// with the window closed during the run the counts stand in a colour hint
// over the table, left in sight a while before the folder opens over them.
// The run of the rectified properties (those the window's lines name) writes
// no shapefile and gives no count of them.
TEST_F(FormRidAVDeliveryTest, ASavedRunCallsTheUserBackWithItsCounts) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  sctest::WriteAuthorisedPerson(files.optFile);
  const struct {
    const char* name;
    bool windowKept, rectif;
    QStringList hint;  // the colour hint's lines; none: the window keeps the report
  } cases[] = {
      {"message window in sight", true, false, {}},
      {"message window closed", false, false,
       {QString::fromUtf8("Număr fişiere CGxml salvate: 3"), QString::fromUtf8("Număr fişiere SHP salvate: 0"),
        QString::fromUtf8("Număr documente salvate: 0")}},
      {"rectified, message window closed", false, true,
       {QString::fromUtf8("Număr fişiere CGxml salvate: 1"), QString::fromUtf8("Număr documente salvate: 0")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool windowKept = c.windowKept;
    Form();
    ASSERT_TRUE(sctest::FillCheckedSectorSC(*form));
    if (c.rectif) {
      // A line of the message window names the property of row 2.
      ASSERT_TRUE(form->Checks().OpenFormCheckTabSC(false));
      sc::TMsgLineSC named;
      named.Form = sc::TMsgLineSC::lfCell;
      named.Text = QStringLiteral("Imobilul de pe rândul 2");
      named.Col = wcIdTeren;
      named.Row = 2;
      form->FormCheck()->AddLine(named);
    }
    TOptSectCad& o = form->Editor().Document().WorkFile().OptSectCad();
    o.SaveCGxml = true;
    o.SaveFiseDate = o.SaveOpis = o.SaveRegCad = o.SaveShp = o.SaveImobZIP = o.SaveRTF = o.SavePDF = false;
    o.ClearDir = false;
    // The option that opens the folder of what was saved is on by default.
    const QString docs = Path(c.name);
    QDir().mkpath(docs);
    form->Batches().Dialogs.SaveDocsFolder = [&](const QString&) { return docs; };
    TDocsFolderCatcher opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
    auto* beeper = new CountingBeeper;
    SetBeeper(std::unique_ptr<Beeper>(beeper));
    struct TBack {
      ~TBack() {
        SetBeeper(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
      }
    } back;
    // The user turns to another program: none of this one's windows is
    // active; the message window (docked in the editor's window) is closed
    // once it has opened.
    QTimer away;
    away.setInterval(0);
    QObject::connect(&away, &QTimer::timeout, [&] {
      if (QApplication::activeWindow()) QApplication::setActiveWindow(nullptr);
      if (!windowKept && form->FormCheck() && form->FormCheck()->isVisible()) form->FormCheck()->hide();
    });
    away.start();
    sink.errors.clear();
    Item(c.rectif ? "SaveRectifFromMsg" : "SaveDocsCG")->trigger();
    for (int i = 0; i < 4000 && (form->Checks().CheckRunning() || !form->Batches().LastSaveDocsRun()); ++i) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    away.stop();
    ASSERT_NE(form->Batches().LastSaveDocsRun(), nullptr) << sink.errors.join('|').toStdString();
    ASSERT_EQ(form->Batches().LastSaveDocsRun()->SavedCGxml, c.rectif ? 1 : 3);
    EXPECT_EQ(beeper->Count(), 1);
    if (windowKept) {
      QStringList lines;
      for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) lines << (*it)->text(0);
      ASSERT_GE(lines.size(), 3);
      EXPECT_TRUE(lines[lines.size() - 1].isEmpty());
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^Timp scurs: \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                      .match(lines[lines.size() - 2].trimmed())
                      .hasMatch())
          << lines.join('\n').toStdString();
      EXPECT_EQ(lines[lines.size() - 3].trimmed(), QString::fromUtf8("Număr documente salvate: 0"));
      EXPECT_FALSE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
      EXPECT_EQ(opened.folders, QStringList{QDir::cleanPath(docs)});
    } else {
      ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
      QStringList hint = ui::ColorHintWindow()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
      for (QString& l : hint) l = l.trimmed();
      EXPECT_EQ(hint, c.hint) << ui::ColorHintWindow()->Text().toStdString();
      EXPECT_TRUE(opened.folders.isEmpty()) << "the folder waits for the hint";
      QElapsedTimer t;
      t.start();
      while (opened.folders.isEmpty() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
      EXPECT_EQ(opened.folders, QStringList{QDir::cleanPath(docs)});
      EXPECT_GE(t.elapsed(), 2500);
      ui::HideColorHint();
    }
    form->Editor().SetClean();
    form.reset();
  }
}

void FormRidAVDeliveryTest::FillTwoRows() {
  ASSERT_TRUE(form->Address().SetAddrFromSiruta(202));
  for (const auto& [name, text] : {std::pair{"EditNumePrenumeAut", "Popescu Dan"}, {"EditSerNrAut", "RO-B-F 1"},
                                   {"EditNrSectCad", "7"}}) {
    auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(e, nullptr) << name;
    e->setText(QString::fromLatin1(text));
  }
  TXStringGrid* g = form->Grid();
  g->SetRowCount(3);
  for (int r = 1; r <= 2; ++r) {
    TImobil im;
    im.FImobilType = kImobCadGen;
    im.FAddress.SetAddressSiruta(202);
    auto* land = new TParcela;
    land->SetIsTeren(true);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 25.0}, {0.0, 25.0}})
      land->AddPoint(500000 + 40 * r + x, 400000 + y);
    land->SubParceleList.Add();
    im.Parcele.Add(land);
    g->SetCells(wcIdTeren, r, QString::number(r));
    g->SetCells(wcImobil, r, im.SaveToCsvString(u','));
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include "test_formridav_delivery.moc"
