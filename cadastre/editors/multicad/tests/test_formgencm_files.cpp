// The window's commands over exchange files, scanned deeds and the CPXML
// files per row, offscreen: the dialogs replaced, the questions answered
// through the sink, the report read from the message window's tree and the
// rows from the table.
#include <QApplication>
#include <functional>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QTreeWidget>
#include <QTreeWidget>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FctStr.h"
#include <QListWidget>
#include "FrmDlgCheckItem.h"
#include "HintWindows.h"
#include "FormPlace.h"
#include <QScopeGuard>
#include "DeedList.h"
#include "GenCMClip.h"
#include "Imobil.h"
#include "FormBulk.h"
#include "FormCheckTabCM.h"
#include "FrmFindReplace.h"
#include "FrmGenCMParts.h"
#include "GenCMBatch.h"
#include "GenCMLayout.h"
#include "GenValueOptVUD.h"
#include "MsgVUD.h"
#include "ModelTestKit.h"
#include "MyIniFis.h"
#include "OptVUDWork.h"
#include "Parcela.h"
#include "ModelSettings.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "ProgressBarProc.h"
#include "RegLucrMenu.h"
#include "ScreenProvider.h"
#include "PersonList.h"
#include "WorkPathsVUD.h"
#include "StrList.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class TContSink : public cmtest::TCMSink {
 public:
  QStringList asked;
  int answer = mrYes;
  bool tick = false;  // the box that silences the question
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    asked << text;
    checked = tick;
    return answer;
  }
};

class FormFilesTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    cmtest::CMFixture::SetUp();
    SetMsgSink(&cont);
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
  }
  void TearDown() override {
    form.reset();
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    cmtest::CMFixture::TearDown();
    ResetVocabRegisters();
  }
  TFormGenCM& Form() {
    // The window reads its options from the file when it is made.
    cmtest::WriteOptionsForForm(files.optFile);
    form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    return *form;
  }
  // The exchange file of work n (work number "L<n>").
  QString WorkFile(int n) {
    TMemRowStore src(kCadMultiColCount, 2);
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.GetImobil(0)->FNrIE = QString::number(50120 + n);
    w.imobile.GetImobil(0)->FNrCad = QString::number(80000 + n);
    src.SetCell(wcIdTeren, 1, QStringLiteral("L%1").arg(n));
    src.SetCell(wcImobil, 1, w.imobile.SaveToCsvString(u','));
    src.SetCell(wcPersoane, 1, w.persons.SaveToCsvString(u','));
    src.SetCell(wcActe, 1, w.deeds.SaveToCsvString(u','));
    const QString file = Path(QStringLiteral("lucrare %1.cpxml").arg(n));
    EXPECT_TRUE(SaveRowsToCPxmlCM(src, 1, 1, ancpitest::AncpiSurveyor(), 45000, QString(), file).Written);
    return file;
  }
  QStringList ReportLines() const {
    QStringList out;
    auto* tree = form->CheckWindow() ? form->CheckWindow()->findChild<QTreeWidget*>() : nullptr;
    if (!tree) return out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      out << tree->topLevelItem(i)->text(0);
      for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
        out << QStringLiteral("  ") + tree->topLevelItem(i)->child(j)->text(0);
    }
    return out;
  }
  static bool Has(const QStringList& lines, const QString& part) {
    for (const QString& l : lines)
      if (l.contains(part)) return true;
    return false;
  }
  TContSink cont;
  std::unique_ptr<TFormGenCM> form;
  QByteArray oldBus;
};

TEST_F(FormFilesTest, FilesLoadedThenOneFileIntoARowAsksBeforeWritingOver) {
  const QString f1 = WorkFile(1), f2 = WorkFile(2);
  TFormGenCM& w = Form();
  QStringList next = {f2, f1};
  auto* g = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  // The cells a load writes are selected while its files are chosen.
  TGridRect shown{};
  int shownCol = 0, lastRow = 0;
  w.FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) {
    shown = g->Selection(), shownCol = g->Col(), lastRow = g->RowCount() - 1;
    return next;
  };
  int modeAsked = 0;
  w.FileCmds->LoadModeDialog = [&](bool) { return ++modeAsked, 0; };
  // The user in another program while the files are read: the editor comes
  // back to the front once rows were added.
  w.show();
  ui::SetMainForm(&w);
  const auto restore = qScopeGuard([] { ui::SetMainForm(nullptr); });
  {
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
  }
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsLoadFiles"))->click();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &w);
  TWorkRowStore& rows = w.Editor().Rows();
  EXPECT_EQ(modeAsked, 1);
  EXPECT_EQ(shown.Left, wcIdTeren);
  EXPECT_EQ(shown.Right, kColInfoSuplCM);
  EXPECT_EQ(shown.Top, g->FixedRows());
  EXPECT_EQ(shown.Bottom, lastRow);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("L2"));
  const QStringList rep = ReportLines();
  EXPECT_TRUE(Has(rep, QStringLiteral("ADĂUGARE IMOBILE DIN FIŞIERE"))) << rep.join(u'\n').toStdString();
  EXPECT_TRUE(Has(rep, QStringLiteral("Număr imobile noi adăugate:  2")));
  EXPECT_TRUE(w.Editor().Modified());
  // One operation a file; the bar ended hidden.
  EXPECT_EQ(w.ProgressStartsCM(), QList<quint32>{2});
  EXPECT_EQ(w.ProgressBarCM()->GetOperPosition(), 2u);
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());
  // The kit's points lie outside the country's range: warning 513, once.
  ASSERT_EQ(cont.asked.size(), 1);
  EXPECT_TRUE(cont.asked[0].startsWith(QStringLiteral("Pentru unele din imobilele adăugate există mesaje de atenţionare")))
      << cont.asked[0].toStdString();
  cont.asked.clear();

  // Work 2 into row 1, which holds work 1: notice 907 first; No keeps the row.
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetCol(wcIdTeren);
  grid->SetRow(1);
  next = {f2};
  cont.answer = mrNo;
  const QByteArray before = wftest::RowsState(rows);
  grid->SetCol(wcActe);
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowLoadFile"))->click();
  EXPECT_EQ(shown.Left, wcIdTeren);
  EXPECT_EQ(shown.Right, kColInfoSuplCM);
  EXPECT_EQ(shown.Top, 1);
  EXPECT_EQ(shown.Bottom, 1);
  EXPECT_EQ(shownCol, wcIdTeren) << "the current cell on the row's first written cell";
  ASSERT_EQ(cont.asked.size(), 1);
  EXPECT_TRUE(cont.asked[0].contains(QStringLiteral("Scriem peste aceste rubrici?"))) << cont.asked[0].toStdString();
  EXPECT_EQ(wftest::RowsState(rows), before);
  cont.answer = mrYes;
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowLoadFile"))->click();
  TImobile im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(im.GetImobil(0)->FNrIE, QStringLiteral("50122"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1")) << "a work number already there stays";
  EXPECT_TRUE(Has(ReportLines(), QStringLiteral("PRELUARE IMOBIL DIN FIŞIER")));

  // Silenced with the box: kept off in the documentation options file, where
  // the options' command that shows the hidden messages again reaches it.
  const QString optFile = w.Editor().Files().optFile;
  QToolButton* load = w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowLoadFile"));
  cont.asked.clear();
  cont.tick = true;
  load->click();
  ASSERT_EQ(cont.asked.size(), 1);
  EXPECT_FALSE(IniReadValue(optFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgWriDateTabCM"), true).toBool());
  cont.asked.clear();
  load->click();
  EXPECT_TRUE(cont.asked.isEmpty());
  ResetHiddenMessages(optFile);
  load->click();
  EXPECT_EQ(cont.asked.size(), 1);
}

// A file whose property has faults, loaded into a row: the row is written,
// warning 510 names the description's column, and the table takes the focus
// on the row's description cell, where the faults are mended.
TEST_F(FormFilesTest, ARowLoadedWithFaultsSelectsItsDescriptionCell) {
  // Two old properties of the work with one cadastral number.
  TMemRowStore src(kCadMultiColCount, 2);
  ancpitest::TAncpiWork kit;
  ancpitest::FillCpWork(kit);
  TImobil* first = kit.imobile.GetImobil(0);
  ASSERT_NE(first, nullptr);
  first->FImobilType = kImobVechi;
  first->FNrCad = QStringLiteral("80123");
  kit.imobile.AddNew(first);
  src.SetCell(wcIdTeren, 1, QStringLiteral("L9"));
  src.SetCell(wcImobil, 1, kit.imobile.SaveToCsvString(u','));
  src.SetCell(wcPersoane, 1, kit.persons.SaveToCsvString(u','));
  const QString file = Path(QStringLiteral("lucrare cu erori.cpxml"));
  ASSERT_TRUE(SaveRowsToCPxmlCM(src, 1, 1, ancpitest::AncpiSurveyor(), 45000, QString(), file).Written);
  TFormGenCM& w = Form();
  w.FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return QStringList{file}; };
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetRowCount(3);
  w.Editor().Rows().SetCell(wcIdTeren, 1, QStringLiteral("1"));
  grid->SetRow(2);
  grid->SetCol(wcIdTeren);
  w.findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))->setFocus();
  cont.errors.clear();
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowLoadFile"))->click();
  ASSERT_FALSE(w.Editor().Rows().Cell(wcImobil, 2).isEmpty()) << "the property was written";
  bool told = false;
  for (const QString& e : cont.errors) told = told || e.contains(QStringLiteral("DESCRIEREA"));
  ASSERT_TRUE(told) << cont.errors.join(u'|').toStdString() << " / " << cont.asked.join(u'|').toStdString();
  const TGridRect sel = grid->Selection();
  EXPECT_EQ(std::tuple(sel.Left, sel.Top, sel.Right, sel.Bottom), std::tuple(int(wcImobil), 2, int(wcImobil), 2));
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(int(wcImobil), 2));
  EXPECT_TRUE(grid->hasFocus());
  w.Editor().SetClean();
}

// Files dropped on the table as the load and attach commands take them: a
// scan alone over an empty table has nothing to go to (the user is told); an
// exchange file with a scan adds its work (two files: the mode is asked),
// then the scan is attached to the work's holder, that report below the
// load's.
TEST_F(FormFilesTest, DroppedExchangeAndScanFilesGiveRowsThenAttachTheScans) {
  ancpitest::TAncpiWork kit;
  ancpitest::FillCpWork(kit);
  ASSERT_GT(kit.persons.Count(), 0);
  const QString cnp = kit.persons.GetPerson(0).CnpCui.trimmed();
  ASSERT_FALSE(cnp.isEmpty());
  const QString f1 = WorkFile(1);
  const QString scan = Path(QStringLiteral("CI %1.pdf").arg(cnp));
  ASSERT_TRUE(wftest::WriteBytes(scan, "%PDF-1.4\n"));
  TFormGenCM& w = Form();
  QStringList hints;
  w.Editor().ShowHint = [&](const QString& h) { hints << h; };
  int modeAsked = 0, filterShown = 0;
  w.FileCmds->LoadModeDialog = [&](bool) { return ++modeAsked, 0; };
  w.FileCmds->AttachFilterDialog = [&](TFilterAttDeed& fl) {
    ++filterShown;
    fl.Active = false;
    return true;
  };
  w.DropFilesOnGrid({scan});
  EXPECT_EQ(w.Editor().CountWorks(), 0);
  EXPECT_EQ(filterShown, 0);
  EXPECT_EQ(hints.size(), 1);
  w.DropFilesOnGrid({f1, scan});
  EXPECT_EQ(modeAsked, 1);
  TWorkRowStore& rows = w.Editor().Rows();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1"));
  EXPECT_EQ(filterShown, 1);
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  bool attached = false;
  for (int i = 0; i < back.Count(); ++i)
    attached = attached || back.GetPerson(i).ScanFile.endsWith(QFileInfo(scan).fileName());
  EXPECT_TRUE(attached) << rows.Cell(wcPersoane, 1).toStdString();
  const QStringList rep = ReportLines();
  const auto at = [&](const QString& part) {
    for (int i = 0; i < rep.size(); ++i)
      if (rep[i].contains(part)) return i;
    return -1;
  };
  const int load = at(QStringLiteral("ADĂUGARE IMOBILE DIN FIŞIERE"));
  EXPECT_GE(load, 0) << rep.join(u'\n').toStdString();
  EXPECT_GT(at(QStringLiteral("ATAŞARE FIŞIERE CU ACTE SCANATE")), load) << rep.join(u'\n').toStdString();
  EXPECT_TRUE(Has(rep, QStringLiteral("Număr acte ataşate: 1"))) << rep.join(u'\n').toStdString();
}

TEST_F(FormFilesTest, AWorkWithoutAUnitTakesTheFilesAndUndoesItWithTheRows) {
  const QString f1 = WorkFile(1);
  TFormGenCM& w = Form();
  ASSERT_LT(w.OptPanel->PanelStateCM().TeritAdm, 0);
  w.FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return QStringList{f1}; };
  w.FileCmds->LoadModeDialog = [](bool) { return 0; };
  TWorkRowStore& rows = w.Editor().Rows();
  const int steps = rows.UndoStack()->Index();
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsLoadFiles"))->click();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1"));
  EXPECT_GE(w.OptPanel->PanelStateCM().TeritAdm, 0) << "the unit of the file";
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1) << "rows and place in one step";
  rows.UndoStack()->Undo();
  EXPECT_TRUE(rows.Cell(wcIdTeren, 1).isEmpty());
  EXPECT_LT(w.OptPanel->PanelStateCM().TeritAdm, 0);

  // One file into the current row does the same.
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetCol(wcIdTeren);
  grid->SetRow(1);
  const int before = rows.UndoStack()->Index();
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowLoadFile"))->click();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1"));
  EXPECT_GE(w.OptPanel->PanelStateCM().TeritAdm, 0) << "the unit of the file";
  EXPECT_EQ(rows.UndoStack()->Index(), before + 1) << "row and place in one step";
  rows.UndoStack()->Undo();
  EXPECT_TRUE(rows.Cell(wcIdTeren, 1).isEmpty());
  EXPECT_LT(w.OptPanel->PanelStateCM().TeritAdm, 0);
}

TEST_F(FormFilesTest, ScansAttachedAfterTheFilterDialogAndListedInTheReport) {
  TFormGenCM& w = Form();
  TPersonList pl;
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  p.SetFirstName(QStringLiteral("Ion"));
  p.CnpCui = QStringLiteral("1850101123456");
  pl.Add(p);
  TMemRowStore fresh(kCadMultiColCount, 2);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("7"));
  fresh.SetCell(wcPersoane, 1, pl.SaveToCsvString(u','));
  w.Editor().Rows().TakeRows(fresh);
  const QString scan = Path(QStringLiteral("CI 1850101123456.pdf"));
  QFile f(scan);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4\n");
  f.close();
  w.FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return QStringList{scan}; };
  bool filterShown = false;
  w.FileCmds->AttachFilterDialog = [&](TFilterAttDeed& fl) {
    filterShown = true;
    fl.Active = false;
    return true;
  };
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonAttachScanFiles"))->click();
  EXPECT_TRUE(filterShown);
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(w.Editor().Rows().Cell(wcPersoane, 1), u','));
  EXPECT_TRUE(back.GetPerson(0).ScanFile.endsWith(QStringLiteral("CI 1850101123456.pdf")))
      << back.GetPerson(0).ScanFile.toStdString();
  const QStringList rep = ReportLines();
  EXPECT_TRUE(Has(rep, QStringLiteral("ATAŞARE FIŞIERE CU ACTE SCANATE"))) << rep.join(u'\n').toStdString();
  // The folder named after its label's caption (the panel's own label).
  auto* label = w.findChild<QLabel*>(QStringLiteral("LabelCaleActe"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->buddy(), w.findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe")));
  EXPECT_TRUE(Has(rep, QStringLiteral("     Calea actelor scanate: „"))) << rep.join(u'\n').toStdString();
  EXPECT_TRUE(Has(rep, QStringLiteral("Număr acte ataşate: 1")));
  // One operation a data row; the bar ended hidden.
  const int dataRows = w.Editor().Rows().RowCount() - w.Editor().Rows().FixedRows();
  EXPECT_EQ(w.ProgressStartsCM(), QList<quint32>{quint32(dataRows)});
  EXPECT_EQ(w.ProgressBarCM()->GetOperPosition(), quint32(dataRows));
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());
  // A refused filter dialog starts nothing.
  w.FileCmds->AttachFilterDialog = [](TFilterAttDeed&) { return false; };
  const QByteArray before = wftest::RowsState(w.Editor().Rows());
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonAttachScanFiles"))->click();
  EXPECT_EQ(wftest::RowsState(w.Editor().Rows()), before);
}

TEST_F(FormFilesTest, RowsSavedAsCpxmlFilesInsideTheChosenFolder) {
  const QString f1 = WorkFile(1);
  TFormGenCM& w = Form();
  w.FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return QStringList{f1}; };
  w.FileCmds->LoadModeDialog = [](bool) { return 0; };
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsLoadFiles"))->click();
  w.Editor().Rows().SetCell(wcIdTeren, 1, QStringLiteral("../2024/5"));
  const QString out = Path(QStringLiteral("iesire"));
  ASSERT_TRUE(QDir().mkpath(out));
  w.ChooseFolderDialog = [&](const QString&) { return out; };
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsSaveFilesCPxml"))->click();
  const QStringList made = QDir(out).entryList(QDir::Files);
  ASSERT_EQ(made.size(), 1) << made.join(u',').toStdString() << ReportLines().join(u'\n').toStdString();
  EXPECT_FALSE(made[0].contains(u'/'));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("2024")))) << "nothing written outside the folder";
  EXPECT_TRUE(Has(ReportLines(), QStringLiteral("Număr fişiere salvate: 1")));
  // The next save starts in that folder; the window's settings keep it.
  QString asked;
  w.ChooseFolderDialog = [&](const QString& dir) {
    asked = dir;
    return QString();
  };
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsSaveFilesCPxml"))->click();
  EXPECT_EQ(QDir::cleanPath(asked), QDir::cleanPath(out));
  w.close();
  form.reset();
  TFormGenCM& again = Form();
  again.Editor().Rows().SetCell(wcIdTeren, 1, QStringLiteral("7"));
  again.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->SelectRow(1);
  asked.clear();
  again.ChooseFolderDialog = [&](const QString& dir) {
    asked = dir;
    return QString();
  };
  again.FileCmds->ToolButtonRowsSaveFilesCPxmlClick();
  EXPECT_EQ(QDir::cleanPath(asked), QDir::cleanPath(out));
}

// Loading rows from files and saving rows as CPxml files run as processes of
// the message window: Stop is enabled meanwhile, and pressed at once it ends
// the run before its first file.
TEST_F(FormFilesTest, LoadingAndSavingRowsStopFromTheMessageWindow) {
  const QString f1 = WorkFile(1);
  TFormGenCM& w = Form();
  w.FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return QStringList{f1}; };
  w.FileCmds->LoadModeDialog = [](bool) { return 0; };
  ASSERT_TRUE(w.OpenCheckWindowCM());
  QToolButton* stop = w.CheckWindow()->StopButton();
  const auto stopAtOnce = [&](const std::function<void()>& run) {
    bool pressed = false;
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, [&] {
      if (!stop->isEnabled()) return;
      press.stop();
      pressed = true;
      stop->click();
    });
    press.start();
    run();
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(ProcessRunning);
    return pressed;
  };
  const QByteArray before = wftest::RowsState(w.Editor().Rows());
  EXPECT_TRUE(stopAtOnce([&] { w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsLoadFiles"))->click(); }));
  EXPECT_EQ(wftest::RowsState(w.Editor().Rows()), before) << "stopped before its first file";
  // The editor takes commands again after the stop: loaded, then saved with
  // Stop pressed at once: no file written.
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsLoadFiles"))->click();
  ASSERT_GT(w.Editor().CountWorks(), 0) << "the stop left the editor busy";
  const QString out = Path(QStringLiteral("oprit"));
  ASSERT_TRUE(QDir().mkpath(out));
  w.ChooseFolderDialog = [&](const QString&) { return out; };
  w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->SelectRow(1);
  EXPECT_TRUE(stopAtOnce([&] { w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsSaveFilesCPxml"))->click(); }));
  EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList()) << ReportLines().join(u'|').toStdString();
}

// The register menu: its items in order; a register file associated through
// the open dialog (the items then name it), the association cleared; a new
// register made from the menu puts its start number into the works count.
TEST_F(FormFilesTest, RegisterMenuAssociatesAndForgetsTheFile) {
  TFormGenCM& w = Form();
  auto* menu = w.findChild<QMenu*>(QStringLiteral("MenuRegLucr"));
  ASSERT_TRUE(menu);
  QStringList names, texts;
  for (QAction* a : menu->actions()) names << a->objectName(), texts << a->text();
  EXPECT_EQ(names, (QStringList{"AlocaNrLucr", "CreateFisRegLucr", "AsocRegLucr", "OpenFisRegLucrAsoc",
                                "ShowFisAsocInExplorer", "DelAsocRegLucr", "SaveLucrInRegLucr", "ExpRegLucrXL"}));
  EXPECT_EQ(texts[2], QStringLiteral("Asociaţi fişierul cu registrul de lucrări"));
  EXPECT_EQ(texts[5], QStringLiteral("Ştergeţi asocierea cu fişierul asociat"));
  const QString reg = Path(QStringLiteral("Registru lucrari.csv"));
  QFile f(reg);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QString proposed = QStringLiteral("-");
  w.FileCmds->RegLucrAssocDialog = [&](const QString& p) {
    proposed = p;
    return QString();
  };
  menu->actions()[2]->trigger();  // cancelled: nothing associated
  EXPECT_NE(proposed, QStringLiteral("-"));
  EXPECT_TRUE(RegLucrFile().isEmpty());
  w.FileCmds->RegLucrAssocDialog = [&](const QString& p) {
    proposed = p;
    return reg;
  };
  w.FileCmds->AsocRegLucrClick();
  EXPECT_EQ(RegLucrFile(), reg);
  EXPECT_TRUE(menu->actions()[3]->text().contains(QStringLiteral("Registru lucrari.csv")))
      << menu->actions()[3]->text().toStdString();
  // Asked again: the associated file proposed in its own folder.
  w.FileCmds->AsocRegLucrClick();
  EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(reg));
  menu->actions()[5]->trigger();
  EXPECT_TRUE(RegLucrFile().isEmpty());
  EXPECT_FALSE(menu->actions()[3]->text().contains(QStringLiteral("Registru lucrari.csv")));
  SetRegLucrFileMenu(nullptr, nullptr, QString());
}

// The CPXML files of the selected rows: the report ends with "Salvare
// finalizată" and the count, the hint shows it and the folder opens after
// the delay when the options ask it; with the check before an export on, a
// work number that is not whole stops before any folder is asked, and rows
// whose check finds errors are not written.
TEST_F(FormFilesTest, RowsSavedAsCpxmlReportTheirEndAndOpenTheFolderOrStopAtTheCheck) {
  const bool oldVer = GenValueOptVUD.VerDateExporXml, oldOpen = GenValueOptVUD.OpenDirSaved;
  GenValueOptVUD.VerDateExporXml = false;
  GenValueOptVUD.OpenDirSaved = true;
  const QString f1 = WorkFile(1), f2 = WorkFile(2);
  TFormGenCM& w = Form();
  QStringList opened;
  w.ShellOpen = [&](const QUrl& u) { return opened << u.toLocalFile(), true; };
  w.OpenDirDelayMsCM = 50;
  w.FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return QStringList{f1, f2}; };
  w.FileCmds->LoadModeDialog = [](bool) { return 0; };
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsLoadFiles"))->click();
  const QString out = Path(QStringLiteral("cpxml"));
  ASSERT_TRUE(QDir().mkpath(out));
  int asked = 0;
  w.ChooseFolderDialog = [&](const QString&) { return ++asked, out; };
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  grid->SetSelection({0, 1, grid->ColCount() - 1, 2});
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsSaveFilesCPxml"))->click();
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
  // One operation a selected row; the bar at its end and hidden after.
  ui::TProgressBarProc* bar = w.ProgressBarCM();
  EXPECT_EQ(w.ProgressStartsCM(), QList<quint32>{2});
  EXPECT_EQ(bar->GetOperPosition(), 2u);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());
  const QStringList rep = ReportLines();
  EXPECT_TRUE(Has(rep, QStringLiteral("Creare şi salvare fişiere CPxml ..."))) << rep.join(u'\n').toStdString();
  EXPECT_TRUE(Has(rep, QStringLiteral("Salvare finalizată")));
  EXPECT_TRUE(Has(rep, QStringLiteral("     Număr fişiere salvate: 2")));
  EXPECT_TRUE(opened.isEmpty()) << "not before the delay";
  QElapsedTimer waited;
  waited.start();
  while (opened.isEmpty() && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 25);
  EXPECT_EQ(opened, QStringList{QFileInfo(out).absoluteFilePath()});

  // The check first: "12a" is not a whole number, nothing asked or written.
  GenValueOptVUD.VerDateExporXml = true;
  w.Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  w.Editor().Rows().SetCell(wcIdTeren, 1, QStringLiteral("12"));
  w.Editor().Rows().SetCell(wcIdTeren, 2, QStringLiteral("12a"));
  const int errors = int(cont.errors.size());
  asked = 0;
  grid->SetSelection({0, 1, grid->ColCount() - 1, 2});
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsSaveFilesCPxml"))->click();
  EXPECT_EQ(asked, 0);
  ASSERT_GT(cont.errors.size(), errors);
  EXPECT_TRUE(cont.errors.last().contains(QStringLiteral("rândul 2 introduceţi o valoare întreagă")))
      << cont.errors.last().toStdString();
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);

  // Whole numbers: the rows go to the checker's workers; the kit's works
  // hold errors (a building without an address), so 2641 is shown at the
  // end of the run, the messages stay and nothing is asked or written.
  w.Editor().Rows().SetCell(wcIdTeren, 2, QStringLiteral("13"));
  grid->SetSelection({0, 1, grid->ColCount() - 1, 2});
  const int before2641 = int(cont.errors.size());
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonRowsSaveFilesCPxml"))->click();
  const auto shown2641 = [&] {
    for (int i = before2641; i < cont.errors.size(); ++i)
      if (cont.errors[i].startsWith(QStringLiteral("Atenţie: Unele din imobilele selectate conţin erori!"))) return true;
    return false;
  };
  waited.restart();
  while (!shown2641() && waited.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 25);
  EXPECT_TRUE(shown2641()) << ReportLines().join(u'\n').toStdString();
  EXPECT_EQ(asked, 0);
  // The check's marquee over the selection (2 rows + 3) ended by the errors.
  EXPECT_EQ(w.ProgressStartsCM(), QList<quint32>{2 + 3});
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(bar->ThreadActive());
  EXPECT_TRUE(Has(ReportLines(), QStringLiteral("construcţia C2 nu a fost introdusă adresa")));
  ASSERT_NE(w.CheckWindow(), nullptr);
  EXPECT_TRUE(w.CheckWindow()->LabelContor()->text().startsWith(u'('));
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
  GenValueOptVUD.VerDateExporXml = oldVer;
  GenValueOptVUD.OpenDirSaved = oldOpen;
}

TEST_F(FormFilesTest, DeedDeletedFromEveryRowAsOneStepLeavingTheSupplementaryInformation) {
  TFormGenCM& w = Form();
  TDeedList dl;
  TDeed a, b;
  a.FDeedType = 1, a.Number = QStringLiteral("12"), a.Data = 45000;
  b.FDeedType = 1, b.Number = QStringLiteral("13"), b.Data = 45001;
  dl.Add(a, false);
  dl.Add(b, false);
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    fresh.SetCell(wcIdTeren, r, QString::number(r));
    fresh.SetCell(wcActe, r, dl.SaveToCsvString(u','));
    fresh.SetCell(13, r, QStringLiteral("IS,1,2,3"));  // the supplementary information, whatever it holds
  }
  TWorkRowStore& rows = w.Editor().Rows();
  rows.TakeRows(fresh);
  w.Editor().SetClean();
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonDelDeed"))->click();
  auto* bulk = dynamic_cast<TFormDelDeed*>(RowWindowsCM().value(0));
  ASSERT_NE(bulk, nullptr);
  EXPECT_TRUE(w.IsRowWindowOpenCM());
  ASSERT_EQ(bulk->List->topLevelItemCount(), 2);
  for (int i = 0; i < bulk->List->topLevelItemCount(); ++i)
    if (bulk->List->topLevelItem(i)->text(0) == QStringLiteral("12"))
      bulk->List->setCurrentItem(bulk->List->topLevelItem(i));
  cont.answers = {mrYes};
  const int steps = rows.UndoStack()->Index();
  bulk->DeleteSelected();
  for (int r = 1; r <= 2; ++r) {
    TDeedList left;
    ASSERT_TRUE(left.LoadFromCsvString(rows.Cell(wcActe, r), u','));
    ASSERT_EQ(left.Count(), 1) << r;
    EXPECT_EQ(left.GetDeed(0).Number, QStringLiteral("13"));
    EXPECT_EQ(rows.Cell(13, r), QStringLiteral("IS,1,2,3")) << r;
  }
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
  EXPECT_TRUE(w.Editor().Modified());
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcActe, 1), dl.SaveToCsvString(u','));
  bulk->close();
}

TEST_F(FormFilesTest, FindListsTheHitsInTheMessageWindow) {
  TFormGenCM& w = Form();
  TMemRowStore fresh(kCadMultiColCount, 4);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("Pop 1"));
  fresh.SetCell(wcStrada, 2, QStringLiteral("Str. Popa Nan"));
  fresh.SetCell(wcIdTeren, 3, QStringLiteral("Ionescu"));
  w.Editor().Rows().TakeRows(fresh);
  EXPECT_TRUE(w.FileCmds->FindAllInGrid(QStringLiteral("pop"), false, false, false));
  const QStringList rep = ReportLines();
  EXPECT_TRUE(Has(rep, QStringLiteral("CAUTĂ TEXT"))) << rep.join(u'\n').toStdString();
  EXPECT_TRUE(Has(rep, QStringLiteral(" Rândul: 2, Coloana: 5")));
  EXPECT_TRUE(Has(rep, QStringLiteral("Număr texte găsite: 2")));
  EXPECT_FALSE(w.FileCmds->FindAllInGrid(QStringLiteral("zzz"), false, false, false));
  EXPECT_TRUE(Has(ReportLines(), QStringLiteral("Număr texte găsite: 0")));
}

TEST_F(FormFilesTest, AttachedFilesReportedCopiedAndTheirReferencesDeleted) {
  TFormGenCM& w = Form();
  const QString acte = Path(QStringLiteral("acte/"));
  ASSERT_TRUE(QDir().mkpath(acte));
  QFile f(acte + QStringLiteral("CI comun.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4\n");
  f.close();
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    TPersonList pl;
    TPerson p;
    p.SetLastName(QStringLiteral("Pop"));
    p.SetFirstName(r == 1 ? QStringLiteral("Ion") : QStringLiteral("Ana"));
    p.ScanFile = QStringLiteral("CI comun.pdf");  // one file named by two rows
    pl.Add(p);
    fresh.SetCell(wcIdTeren, r, QString::number(r));
    fresh.SetCell(wcPersoane, r, pl.SaveToCsvString(u','));
  }
  TDeedList dl;
  dl.FScanFileActeTot = QStringLiteral("lipsa.pdf");
  fresh.SetCell(wcActe, 2, dl.SaveToCsvString(u','));
  w.Editor().Rows().TakeRows(fresh);
  w.findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))->setText(acte);
  w.FileCmds->RapFisAtasClick();
  QStringList rep = ReportLines();
  EXPECT_EQ(rep.filter(QStringLiteral("CI comun.pdf")).size(), 1) << rep.join(u'\n').toStdString();
  EXPECT_EQ(rep.filter(QStringLiteral("  Rândul: ")).size(), 3);
  EXPECT_TRUE(Has(rep, QStringLiteral("lipsa.pdf (inexistent)")));
  EXPECT_TRUE(Has(rep, QStringLiteral("Număr fişiere existente: 1 din 2")));
  // The two counts centred together beside the table.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(),
            MsgBlock2(QStringLiteral("Număr fişiere cu acte ataşate: 2"), QStringLiteral("Număr fişiere existente: 1 din 2"),
                      QString(), QString()));
  // The bar: the rows while the references are gathered, then the two files; ended hidden.
  EXPECT_EQ(w.ProgressBarCM()->CountOper(), 2u);
  EXPECT_EQ(w.ProgressBarCM()->GetOperPosition(), 2u);
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());
  EXPECT_EQ(w.ProgressBarCM()->value(), w.ProgressBarCM()->maximum());

  // Column 11 copied into a folder: the file there, the references unchanged.
  const QString out = Path(QStringLiteral("copii"));
  ASSERT_TRUE(QDir().mkpath(out));
  w.ChooseFolderDialog = [&](const QString&) { return out; };
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetSelection({wcPersoane, 1, wcPersoane, 2});
  const QString persons1 = w.Editor().Rows().Cell(wcPersoane, 1);
  w.FileCmds->CopyMoveFisAtasClick(false);
  EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/CI comun.pdf")));
  EXPECT_EQ(w.Editor().Rows().Cell(wcPersoane, 1), persons1);
  EXPECT_TRUE(Has(ReportLines(), QStringLiteral("Număr fişiere copiate: 1")));
  // The three counts centred together beside the table.
  EXPECT_EQ(ui::ColorHintWindow()->Text(),
            MsgBlock3(QStringLiteral("Număr fişiere selectate: 1 din 2"), QStringLiteral("Număr fişiere existente: 1 din 1"),
                      QStringLiteral("Număr fişiere copiate: 1"), QString(), QString(), QString()));
  EXPECT_EQ(w.ProgressBarCM()->CountOper(), 1u) << "one file chosen";
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());

  // The persons' references deleted by the criteria; the file stays.
  w.FileCmds->DelActeFilterDialog = [](TFilterDelActe& fl) {
    fl.TipActProp = fl.TipExtrasCF = fl.TipActeTot = false;
    fl.TipDovAchit = fl.TipCertifFisc = fl.TipAlteActe = false;
    return true;
  };
  w.FileCmds->DelFisAtasClick();
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(w.Editor().Rows().Cell(wcPersoane, 2), u','));
  EXPECT_TRUE(back.GetPerson(0).ScanFile.isEmpty());
  TDeedList deeds;
  ASSERT_TRUE(deeds.LoadFromCsvString(w.Editor().Rows().Cell(wcActe, 2), u','));
  EXPECT_EQ(deeds.FScanFileActeTot, QStringLiteral("lipsa.pdf")) << "a kind not chosen stays";
  EXPECT_TRUE(QFileInfo::exists(acte + QStringLiteral("CI comun.pdf")));
  EXPECT_TRUE(Has(ReportLines(), QStringLiteral("Număr acte ataşate şterse: 2")));
  EXPECT_EQ(w.ProgressBarCM()->CountOper(), 2u) << "the two data rows";
  EXPECT_EQ(w.ProgressBarCM()->GetOperPosition(), 2u);
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());
}

TEST_F(FormFilesTest, ReplaceAllThroughTheReplaceWindowIsOneStep) {
  TFormGenCM& w = Form();
  TMemRowStore fresh(kCadMultiColCount, 3);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("L-1"));
  fresh.SetCell(wcIdTeren, 2, QStringLiteral("L-2"));
  TWorkRowStore& rows = w.Editor().Rows();
  rows.TakeRows(fresh);
  w.Editor().SetClean();
  const int steps = rows.UndoStack()->Index();
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonReplace"))->click();
  ui::TFormFindReplace* d = ui::FindReplaceDialog();
  ASSERT_NE(d, nullptr);
  d->LabeledEditTextToFind->setText(QStringLiteral("L-"));
  d->LabeledEditReplaceWith->setText(QStringLiteral("2024/"));
  d->ButtonReplaceAll->click();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("2024/1"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("2024/2"));
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
  EXPECT_TRUE(w.Editor().Modified());
  d->close();
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L-1"));
}

TEST_F(FormFilesTest, CopyThenPasteCarriesTheOutlinesInTheTablesOwnFormat) {
  TFormGenCM& w = Form();
  TMemRowStore fresh(kCadMultiColCount, 3);
  fresh.SetCell(wcHandle, 1, QStringLiteral("1F"));
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
  fresh.SetCell(wcSupMas, 1, QStringLiteral("100"));
  fresh.SetOutline(1, wftest::Square(500000, 400000, 10, QStringLiteral("A")));
  TWorkRowStore& rows = w.Editor().Rows();
  rows.TakeRows(fresh);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetSelection({wcHandle, 1, wcSupMas, 1});
  // Pressed and released as on a keyboard: the release must not copy again
  // as plain text over the table's own format.
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &copy);
  QKeyEvent copyUp(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &copyUp);
  const QMimeData* md = QApplication::clipboard()->mimeData();
  const QString fmt = GetClipFormatOfType(cmtCM);
  ASSERT_TRUE(md && md->hasFormat(fmt));
  EXPECT_TRUE(md->text().contains(QStringLiteral("L1")));
  // The payload as laid out: width and height (32-bit, little-endian), then a
  // mark per cell, row by row (1: an outline follows).
  const QString bin = Path(QStringLiteral("clip.bin"));
  {
    QFile f(bin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(md->data(fmt));
  }
  const test::ProcResult py = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import struct,sys\nb=open(sys.argv[1],'rb').read()\nw,h=struct.unpack_from('<ii',b,0)\n"
                      "assert (w,h)==(3,1),(w,h)\nassert b[8]==1 and b[-1]==0 and b[-2]==0\nprint('ok')"),
       bin});
  EXPECT_EQ(py.exitCode, 0) << py.err.toStdString();
  // Pasted on row 2: the texts and the outline, its points equal.
  grid->SetSelection({wcHandle, 2, wcHandle, 2});
  const int steps = rows.UndoStack()->Index();
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &paste);
  QKeyEvent pasteUp(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &pasteUp);
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1) << "one paste, in the work's history";
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("L1"));
  ASSERT_NE(rows.Outline(2), nullptr);
  ASSERT_EQ(rows.Outline(2)->CountPoint(), rows.Outline(1)->CountPoint());
  for (int i = 0; i < rows.Outline(1)->CountPoint(); ++i) {
    EXPECT_DOUBLE_EQ(rows.Outline(2)->LstPoint()[size_t(i)].X, rows.Outline(1)->LstPoint()[size_t(i)].X);
    EXPECT_DOUBLE_EQ(rows.Outline(2)->LstPoint()[size_t(i)].Y, rows.Outline(1)->LstPoint()[size_t(i)].Y);
  }
}

// A sector row on the clipboard (its private format with a handle's outline
// and the text) pasted into the table: the outline and the texts taken, the
// single property turned into a property list, the notes (as typed, though this table's column 16 reads only warning numbers)
// into the working notes, the registrations and contests of the sector left
// out.
TEST_F(FormFilesTest, SectorRowsPastedTakeThisTablesColumns) {
  TFormGenCM& w = Form();
  TWorkRowStore& rows = w.Editor().Rows();
  TMemRowStore fresh(kCadMultiColCount, 3);
  rows.TakeRows(fresh);
  QStringList cells(16);
  cells[0] = QStringLiteral("2A");
  cells[1] = QStringLiteral("S7");
  // A field holding the list separator travels quoted, as the tables copy it.
  TImobil one;
  one.FImobilType = 2;
  cells[9] = u'"' + one.SaveToCsvString(u',') + u'"';
  cells[12] = QStringLiteral("REG");
  cells[13] = QStringLiteral("CONT");
  cells[14] = QStringLiteral("P3");
  cells[15] = QStringLiteral("de verificat");
  const auto outline = wftest::Square(500000, 400000, 10, QStringLiteral("A"));
  std::vector<const TParcela*> objects(16, nullptr);
  objects[0] = outline.get();
  auto* md = new QMimeData;
  md->setText(cells.join(u'\t'));
  md->setData(GetClipFormatOfType(cmtSC), WriteCMClipPayload(16, 1, objects));
  QApplication::clipboard()->setMimeData(md);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetSelection({wcHandle, 1, wcHandle, 1});
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &paste);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("S7"));
  ASSERT_NE(rows.Outline(1), nullptr);
  EXPECT_EQ(rows.Outline(1)->CountPoint(), outline->CountPoint());
  // The sector's single record is now this table's property list.
  EXPECT_FALSE(rows.Cell(wcImobil, 1).startsWith(QStringLiteral("CG,"))) << rows.Cell(wcImobil, 1).toStdString();
  EXPECT_GT(rows.Cell(wcImobil, 1).size(), 3) << rows.Cell(wcImobil, 1).toStdString();
  EXPECT_TRUE(rows.Cell(13, 1).isEmpty());
  EXPECT_TRUE(rows.Cell(14, 1).isEmpty());
  EXPECT_EQ(rows.Cell(15, 1), QStringLiteral("de verificat"));
  EXPECT_TRUE(rows.Cell(16, 1).isEmpty());
  // Columns 13 and 14 are open to edits again.
  EXPECT_FALSE(grid->Columns(13)->LockedForChanges());
}

// A block pasted over the handle column: a text that cannot be a CAD handle
// leaves the cell as it was, with its outline (the block's outline goes only
// where the handle was taken); the descriptions read whole.
// A block of plain text pasted over the last row and past it: the texts,
// the rows it added and the descriptions are one step of the work's
// history, taken back whole by one undo and made again by one redo.
TEST_F(FormFilesTest, APasteIsTakenBackWholeByOneUndo) {
  TFormGenCM& w = Form();
  TWorkRowStore& rows = w.Editor().Rows();
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcIdTeren + 1, r, QStringLiteral("%1").arg(100 * r));
  }
  rows.TakeRows(fresh);
  const auto texts = [&] {
    QStringList t;
    for (int r = 0; r < rows.RowCount(); ++r)
      for (int c = 0; c < rows.ColCount(); ++c) t << rows.Cell(c, r);
    return t;
  };
  const QStringList before = texts();
  auto* md = new QMimeData;
  md->setText(QStringLiteral("X1\t300\r\nX2\t400\r\nX3\t500\r\n"));
  QApplication::clipboard()->setMimeData(md);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetSelection({wcIdTeren, 2, wcIdTeren, 2});
  TWorkUndoStack& st = *rows.UndoStack();
  const int steps = st.Index();
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &paste);
  QKeyEvent pasteUp(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &pasteUp);
  ASSERT_EQ(rows.RowCount(), 5);
  EXPECT_EQ(rows.Cell(wcIdTeren, 4), QStringLiteral("X3"));
  EXPECT_EQ(rows.Cell(wcIdTeren + 1, 3), QStringLiteral("400"));
  EXPECT_EQ(st.Index(), steps + 1) << "one paste, one step";
  const QStringList after = texts();
  st.Undo();
  EXPECT_EQ(rows.RowCount(), 3) << "the rows the paste added went";
  EXPECT_EQ(texts(), before) << "the texts the paste wrote over came back";
  st.Redo();
  EXPECT_EQ(texts(), after);
}

TEST_F(FormFilesTest, APastedTextThatIsNotAHandleLeavesTheHandleCell) {
  auto* beeper = new CountingBeeper;
  SetBeeper(std::unique_ptr<Beeper>(beeper));
  struct TBeeperBack {
    ~TBeeperBack() { SetBeeper(nullptr); }
  } beeperBack;
  TFormGenCM& w = Form();
  TWorkRowStore& rows = w.Editor().Rows();
  TMemRowStore fresh(kCadMultiColCount, 3);
  const auto property = [] {
    auto* one = new TImobil;
    auto* land = new TParcela;
    land->SetIsTeren(true);
    land->SubParceleList.Add();
    one->Parcele.Add(land);
    TImobile list;
    list.Add(one);
    return list.SaveToCsvString(u',');
  };
  for (int r = 1; r <= 2; ++r) {
    fresh.SetCell(wcHandle, r, QStringLiteral("%1A").arg(r));
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, property());
    fresh.SetOutline(r, wftest::Square(500000 + 100 * r, 400000, 10, QStringLiteral("P")));
  }
  rows.TakeRows(fresh);
  const auto descHandle = [&](int row) {
    TImobile list;
    EXPECT_TRUE(list.LoadFromCsvString(rows.Cell(wcImobil, row), u',')) << row;
    const TParcela* land = list.Count() > 0 ? list.GetImobil(0)->GetParcelaTeren() : nullptr;
    EXPECT_NE(land, nullptr) << row;
    return land ? land->FCadHnd : QStringLiteral("(none)");
  };
  const double x1 = rows.Outline(1)->LstPoint()[0].X;
  const auto square = wftest::Square(100, 200, 5, QStringLiteral("A"));
  auto* md = new QMimeData;
  // This table splits a pasted field at the list separator unless quoted.
  md->setText(QStringLiteral("\"1A,B\"\tS1\r\n7f\tS2\r\n"));
  md->setData(GetClipFormatOfType(cmtCM), WriteCMClipPayload(2, 2, {square.get(), nullptr, square.get(), nullptr}));
  QApplication::clipboard()->setMimeData(md);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetSelection({wcHandle, 1, wcHandle, 1});
  const int steps = rows.UndoStack()->Index();
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &paste);
  QKeyEvent pasteUp(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &pasteUp);
  EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("1A"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("S1"));
  ASSERT_NE(rows.Outline(1), nullptr);
  EXPECT_DOUBLE_EQ(rows.Outline(1)->LstPoint()[0].X, x1) << "the cell's own outline";
  EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("7f"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("S2"));
  ASSERT_NE(rows.Outline(2), nullptr);
  EXPECT_DOUBLE_EQ(rows.Outline(2)->LstPoint()[0].X, square->LstPoint()[0].X) << "the block's outline";
  EXPECT_EQ(descHandle(1), QStringLiteral("1A"));
  EXPECT_EQ(descHandle(2), QStringLiteral("7f"));
  EXPECT_EQ(beeper->Count(), 1);
  // Undoing what the paste put into the work's history never brings the
  // refused text back.
  ASSERT_GT(rows.UndoStack()->Index(), steps);
  while (rows.UndoStack()->Index() > steps) rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("1A"));
  EXPECT_DOUBLE_EQ(rows.Outline(1)->LstPoint()[0].X, x1);
  EXPECT_DOUBLE_EQ(rows.Outline(2)->LstPoint()[0].X, 500200.0);
}

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// The check window taken by its top bar and dropped at a point of the screen.
void Drag(QWidget* w, const QPoint& to) {
  const QPoint from = w->mapToGlobal(QPoint(4, 4));
  SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, from + QPoint(30, 30), Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, to, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
  QApplication::processEvents();
}

TEST_F(FormFilesTest, CheckWindowDraggedDocksIntoTheZoneUnderThePointer) {
  TFormGenCM& w = Form();
  ASSERT_TRUE(w.OpenCheckWindowCM());
  TFormCheckTabCM* chk = w.CheckWindow();
  ASSERT_EQ(w.Docks->CheckWindowTag(), kCMDockBottom);
  QWidget* c = w.centralWidget();
  // Points of the panel that holds the table and the docking panels.
  const auto at = [&w, c](double fx, double fy) {
    const QRect g = w.Docks->DockGeometry().panelGen;
    return c->mapToGlobal(QPoint(g.left() + int(g.width() * fx), g.top() + int(g.height() * fy)));
  };
  // Out of the editor: it floats; over the middle of the table it stays afloat.
  Drag(chk, w.mapToGlobal(QPoint(w.width() + 200, 10)));
  EXPECT_EQ(w.Docks->CheckWindowTag(), -1);
  EXPECT_FALSE(chk->IsDocked());
  EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("PanelBottomChk"))->isVisible()) << "the empty panel goes";
  Drag(chk, at(0.5, 0.4));
  EXPECT_FALSE(chk->IsDocked());
  // Dropped on the left fifth: the left panel; then on the right edge: the right one.
  Drag(chk, at(0.04, 0.5));
  EXPECT_EQ(w.Docks->CheckWindowTag(), kCMDockLeft);
  EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("PanelLeftChk"))->isVisible());
  EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("PanelBottomChk"))->isVisible());
  Drag(chk, w.mapToGlobal(QPoint(w.width() + 200, 10)));
  Drag(chk, at(0.97, 0.5));
  EXPECT_EQ(w.Docks->CheckWindowTag(), kCMDockRight);
  EXPECT_EQ(w.CurrentLayout().dockingIndexChk, kCMDockRight);
  Drag(chk, w.mapToGlobal(QPoint(w.width() + 200, 10)));
  Drag(chk, at(0.5, 0.97));
  EXPECT_EQ(w.Docks->CheckWindowTag(), kCMDockBottom);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The persons' and deeds' bulk windows and the deed added to the selected
// rows pick scanned files against the attachment bases: each command sets
// them from the scanned-deeds folder before its window opens, that folder
// checked (a missing one leaves no base and says so).
TEST_F(FormFilesTest, BulkWindowsOfPersonsAndDeedsSetTheAttachmentBasesFirst) {
  TFormGenCM& w = Form();
  TPersonList pl;
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  p.SetFirstName(QStringLiteral("Ion"));
  pl.Add(p);
  TDeedList dl;
  TDeed d;
  d.FDeedType = 1, d.Number = QStringLiteral("12"), d.Data = 45000;
  dl.Add(d, false);
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    fresh.SetCell(wcIdTeren, r, QString::number(r));
    fresh.SetCell(wcPersoane, r, pl.SaveToCsvString(u','));
    fresh.SetCell(wcActe, r, dl.SaveToCsvString(u','));
  }
  w.Editor().Rows().TakeRows(fresh);
  w.Editor().SetClean();
  const QString acte = Path(QStringLiteral("acte scanate/"));
  ASSERT_TRUE(QDir().mkpath(acte));
  QString atDialog;
  w.DeedDialog = [&](TDeed&, bool&) {
    atDialog = BaseDirAttach1;
    return false;
  };
  struct Case {
    const char* button;
    bool window;  // a bulk window opens
  };
  for (const Case c : {Case{"ToolButtonReplacePers", true}, Case{"ToolButtonDelDeed", true},
                       Case{"ToolButtonReplaceDeed", true}, Case{"ToolButtonAddDeed", false}}) {
    for (const bool present : {true, false}) {
      SCOPED_TRACE(std::string(c.button) + (present ? " (folder present)" : " (folder missing)"));
      w.findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))->setText(present ? acte : Path(QStringLiteral("lipsa/")));
      BaseDirAttach1 = QStringLiteral("/vechi/");
      atDialog = QStringLiteral("(no dialog)");
      cont.asked.clear();
      w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->SetSelection({wcIdTeren, 1, wcIdTeren, 2});
      w.findChild<QToolButton*>(QLatin1String(c.button))->click();
      QApplication::processEvents();
      const QString base = c.window ? BaseDirAttach1 : atDialog;
      if (present) {
        EXPECT_EQ(base, acte);
        EXPECT_TRUE(cont.asked.isEmpty()) << cont.asked.join(u'\n').toStdString();
      } else {
        EXPECT_TRUE(base.isEmpty()) << base.toStdString();
        ASSERT_EQ(cont.asked.size(), 1);
        EXPECT_TRUE(cont.asked[0].contains(Path(QStringLiteral("lipsa/")))) << cont.asked[0].toStdString();
      }
      if (c.window) {
        QWidget* bulk = RowWindowsCM().value(0);
        ASSERT_NE(bulk, nullptr);
        bulk->close();
        QApplication::processEvents();
      }
    }
  }
  w.Editor().SetClean();
}


// Moving attached files: every reference of a moved file follows it, in the
// selection or not; when the selection holds every attached file of the
// table, question 345 lets the scans folder follow them (Cancel: nothing
// moves; Yes: the folder names the target and the references are kept
// relative to it), the references and the folder one step of the history.
TEST_F(FormFilesTest, MovedAttachedFilesTakeTheirReferencesAndMayTakeTheScansFolder) {
  TFormGenCM& w = Form();
  const QString acte = Path(QStringLiteral("acte/"));
  ASSERT_TRUE(QDir().mkpath(acte));
  for (const char* name : {"a.pdf", "b.pdf"}) {
    QFile f(acte + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    TPersonList pl;
    TPerson p;
    p.SetLastName(QStringLiteral("Pop"));
    p.ScanFile = r == 1 ? QStringLiteral("a.pdf") : QStringLiteral("b.pdf");
    pl.Add(p);
    fresh.SetCell(wcIdTeren, r, QString::number(r));
    fresh.SetCell(wcPersoane, r, pl.SaveToCsvString(u','));
  }
  TDeedList dl;
  dl.FScanFileActeTot = QStringLiteral("a.pdf");  // row 2 names a.pdf outside column 11
  fresh.SetCell(wcActe, 2, dl.SaveToCsvString(u','));
  w.Editor().Rows().TakeRows(fresh);
  auto* scans = w.findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  scans->setText(acte);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  const auto deedsScan = [&](int r) {
    TDeedList d;
    EXPECT_TRUE(d.LoadFromCsvString(w.Editor().Rows().Cell(wcActe, r), u','));
    return d.FScanFileActeTot;
  };
  const auto personScan = [&](int r) {
    TPersonList l;
    EXPECT_TRUE(l.LoadFromCsvString(w.Editor().Rows().Cell(wcPersoane, r), u','));
    return l.GetPerson(0).ScanFile;
  };

  // Row 1's person alone: a.pdf moves, row 2's all-deeds scan follows it.
  const QString first = Path(QStringLiteral("mutate1"));
  ASSERT_TRUE(QDir().mkpath(first));
  w.ChooseFolderDialog = [&](const QString&) { return first; };
  grid->SetSelection({wcPersoane, 1, wcPersoane, 1});
  cont.questions.clear();
  w.FileCmds->CopyMoveFisAtasClick(true);
  EXPECT_TRUE(cont.questions.isEmpty()) << "not every file chosen: no question";
  EXPECT_TRUE(QFileInfo::exists(first + QStringLiteral("/a.pdf")));
  EXPECT_TRUE(QFileInfo::exists(QDir(acte).filePath(personScan(1))));
  EXPECT_TRUE(QFileInfo::exists(QDir(acte).filePath(deedsScan(2)))) << deedsScan(2).toStdString();
  EXPECT_EQ(scans->text(), acte);

  // Column 11 of both rows now holds every file: Cancel moves nothing.
  const QString all = Path(QStringLiteral("mutate2"));
  ASSERT_TRUE(QDir().mkpath(all));
  w.ChooseFolderDialog = [&](const QString&) { return all; };
  grid->SetSelection({wcPersoane, 1, wcPersoane, 2});
  cont.answers = {mrCancel};
  w.FileCmds->CopyMoveFisAtasClick(true);
  ASSERT_EQ(cont.questions.size(), 1);
  EXPECT_EQ(cont.questions.last(),
            QString::fromUtf8("Schimbăm setarea referitoare la calea actelor scanate a sectorului cadastral?"));
  EXPECT_TRUE(QFileInfo::exists(acte + QStringLiteral("b.pdf")));

  // Yes: the files move, the scans folder names the target and the
  // references are relative to it.
  TWorkUndoStack& undo = *w.Editor().Rows().UndoStack();
  const int steps = undo.Index();
  cont.answers = {mrYes};
  // With the folder of the saved files opened, the target opens a while after.
  GenValueOptVUD.OpenDirSaved = true;
  QStringList opened;
  w.ShellOpen = [&](const QUrl& url) {
    opened << url.toLocalFile();
    return true;
  };
  w.FileCmds->CopyMoveFisAtasClick(true);
  EXPECT_TRUE(opened.isEmpty()) << "not at once";
  QElapsedTimer waited;
  waited.start();
  while (opened.isEmpty() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  EXPECT_EQ(opened, QStringList{all + QLatin1Char('/')});
  EXPECT_EQ(cont.questions.size(), 2);
  EXPECT_TRUE(QFileInfo::exists(all + QStringLiteral("/a.pdf")));
  EXPECT_TRUE(QFileInfo::exists(all + QStringLiteral("/b.pdf")));
  EXPECT_EQ(scans->text(), all + QLatin1Char('/'));
  EXPECT_EQ(personScan(1), QStringLiteral("a.pdf"));
  EXPECT_EQ(personScan(2), QStringLiteral("b.pdf"));
  EXPECT_EQ(deedsScan(2), QStringLiteral("a.pdf"));
  EXPECT_EQ(undo.Index(), steps + 1);
  undo.Undo();
  EXPECT_EQ(scans->text(), acte);
  w.Editor().SetClean();
}


// New work numbers from the register: a selection over the work-number
// column is reduced to it and its rows numbered as the register appends
// them; a selection beside it names the column in error 185.
TEST_F(FormFilesTest, RegisterNumbersGoToTheWorkNumbersOfASelectionOverThem) {
  TFormGenCM& w = Form();
  const QString reg = Path(QStringLiteral("registru.csv"));
  const TOptRegLucr opt = GenValueOptVUD.OptRegLucr;
  ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("7"), opt.RegLucrCols, opt.NumeTab, u';'));
  ASSERT_TRUE(AllocNrLucrInRegLucr(reg, opt.RegLucrCols, opt.NumeTab, u';', 1).Allocated);  // the start row taken
  w.FileCmds->SetRegLucrFileCM(reg);
  TMemRowStore fresh(kCadMultiColCount, 4);
  w.Editor().Rows().TakeRows(fresh);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  cont.errors.clear();
  grid->SetSelection({wcSupMas, 1, wcSupMas, 2});
  w.FileCmds->AlocaNrLucrClick();
  ASSERT_EQ(cont.errors.size(), 1);
  EXPECT_TRUE(cont.errors[0].startsWith(QString::fromUtf8("Nu sunt selectate căsuţe din coloana „Număr lucrare"))) << cont.errors[0].toStdString();
  EXPECT_TRUE(w.Editor().Rows().Cell(wcIdTeren, 1).isEmpty());
  // Columns 1 to 4 of rows 1 and 2: the numbers go to column 2.
  grid->SetSelection({wcIdTeren - 1, 1, wcIdTeren + 2, 2});
  w.FileCmds->AlocaNrLucrClick();
  EXPECT_EQ(cont.errors.size(), 1);
  EXPECT_EQ(grid->Selection().Left, int(wcIdTeren));
  EXPECT_EQ(grid->Selection().Right, int(wcIdTeren));
  EXPECT_EQ(w.Editor().Rows().Cell(wcIdTeren, 1), QStringLiteral("8"));
  EXPECT_EQ(w.Editor().Rows().Cell(wcIdTeren, 2), QStringLiteral("9"));
  EXPECT_TRUE(w.Editor().Rows().Cell(wcIdTeren, 3).isEmpty());
  SetRegLucrFileMenu(nullptr, nullptr, QString());
  w.Editor().SetClean();
}


// The work-file dialogs as the user meets them: the open dialog has three
// filters and starts on the one of the open work's ending (proposed in its
// folder) when another than all known files was chosen last; the save dialog
// has two and starts on the ending of the work's name; the filter chosen is
// kept for the next dialog, and a name typed without an ending takes the
// chosen filter's.
TEST_F(FormFilesTest, TheWorkFileDialogsStartOnTheFilterOfTheProposedWork) {
  const auto write = [&](const QString& name) {
    TFileDocCad w(false);
    wftest::FillWork(w, 2);
    w.OptCadMulti().SaveFileBak = false;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    ReleaseFileLock(h);
    return Path(name);
  };
  const QString a = write(QStringLiteral("A.CMxml")), b = write(QStringLiteral("B.CMxmz"));
  {
    TIniFis ini(files.iniFile, false);
    ini.WriteInteger(QStringLiteral("FormGenCM setting"), QStringLiteral("CMLastOpenFilterIdx"), 3);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFormGenCM& w = Form();
  ASSERT_TRUE(w.Editor().OpenFileCM(a)) << w.Editor().LastError().toStdString();
  // What the dialog showed when it came up; then act(dialog) answers it.
  struct Seen {
    QStringList filters, files;
    QString selected;
  };
  const auto answer = [](Seen& seen, const std::function<void(QFileDialog*)>& act) {
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, &seen, act] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      t->stop();
      t->deleteLater();
      seen.filters = dlg->nameFilters();
      seen.selected = dlg->selectedNameFilter();
      seen.files = dlg->selectedFiles();
      act(dlg);
    });
    t->start(20);
  };
  // The dialogs are answered with what they propose: a name given into the
  // box races the dialog's own reading of its folder, which puts the proposed
  // file back once read.
  Seen open;
  answer(open, [](QFileDialog* dlg) { static_cast<QDialog*>(dlg)->accept(); });
  w.OpenClick();
  ASSERT_EQ(open.filters.size(), 3);
  EXPECT_TRUE(open.filters[0].contains(QStringLiteral("*.CMxml *.CMxmz"))) << open.filters[0].toStdString();
  EXPECT_EQ(open.selected, open.filters[1]) << "the open work is a .CMxml";
  EXPECT_EQ(open.files, QStringList{a});
  EXPECT_EQ(w.Editor().CurFileCM(), a);
  EXPECT_EQ(w.CurrentLayout().cmLastOpenFilterIdx, 2) << "the filter the dialog ended on is remembered";
  ASSERT_TRUE(w.Editor().OpenFileCM(b)) << w.Editor().LastError().toStdString();
  Seen save;
  answer(save, [](QFileDialog* dlg) { static_cast<QDialog*>(dlg)->reject(); });
  w.SaveAsClick();
  ASSERT_EQ(save.filters.size(), 2);
  EXPECT_EQ(save.selected, save.filters[1]) << "the work's name ends in .CMxmz";
  EXPECT_EQ(save.files, QStringList{b});
  EXPECT_EQ(w.Editor().CurFileCM(), b);
}


// The header's sort marks go with the work: once a work was opened or
// closed, every column sorts ascending first again.
TEST_F(FormFilesTest, OpeningOrClosingAWorkClearsTheSortMarks) {
  TFileDocCad work(false);
  wftest::FillWork(work, 4);
  work.OptCadMulti().SaveFileBak = false;
  TFileHandle h;
  const QString a = Path(QStringLiteral("A.CMxml"));
  ASSERT_TRUE(work.SaveToXmlFile(a, false, false, h));
  ReleaseFileLock(h);
  TFormGenCM& w = Form();
  ASSERT_TRUE(w.Editor().OpenFileCM(a)) << w.Editor().LastError().toStdString();
  w.OpenDialog = [&](const QString&) { return a; };
  const struct {
    const char* name;
    std::function<void()> act;
  } cases[] = {{"opened", [&] { w.OpenClick(); }}, {"closed", [&] { w.CloseFileClick(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.SortByColumnCM(wcIdTeren);
    ASSERT_TRUE(w.SortMarkCM(wcIdTeren)) << "sorted ascending: the next sort is descending";
    w.Editor().SetClean();
    c.act();
    EXPECT_FALSE(w.SortMarkCM(wcIdTeren));
    EXPECT_EQ(w.Editor().CurFileCM(), QString::fromLatin1(c.name) == QLatin1String("opened") ? a : QString());
  }
}


// The message window's command for the rows it marked: they are written
// into the exchange file as a work of their own and the program is started
// with "GCM", this process's CAD values (none for a "/CM" start), "0" and "T".
TEST_F(FormFilesTest, TheRowsTheMessageWindowMarkedOpenInANewWindow) {
  files.exePath = Path(QStringLiteral("Plovit"));
  TFormGenCM& w = Form();
  TMemRowStore fresh(kCadMultiColCount, 4);
  for (int r = 1; r <= 3; ++r) fresh.SetCell(wcIdTeren, r, QString::number(40 + r));
  w.Editor().Rows().TakeRows(fresh);
  w.Editor().Rows().SetCellTag(0, 2, 1);
  QString program;
  QStringList started;
  w.Editor().StartDetached = [&](const QString& p, const QStringList& args) {
    program = p;
    started = args;
    return true;
  };
  ASSERT_TRUE(w.OpenCheckWindowCM());
  ASSERT_TRUE(w.CheckWindow()->OpenSelImobToFileEvent) << "the message window's command reaches the editor";
  w.CheckWindow()->OpenSelImobToFileEvent();
  EXPECT_EQ(program, files.exePath);
  EXPECT_EQ(started, (QStringList{"GCM", "0", " ", " ", "", "", "0", "T"}));
  // Read back as the new process reads it: a work file.
  const QString copy = Path(QStringLiteral("handed.CMxml"));
  ASSERT_TRUE(QFile::copy(files.exchFile, copy));
  TFileDocCad handed(false);
  int32_t version = 0;
  ASSERT_TRUE(handed.LoadFromXmlFile(copy, version));
  QStringList numbers;
  for (int r = 1; r < handed.Rows().RowCount(); ++r) numbers << handed.Rows().Cell(wcIdTeren, r);
  EXPECT_EQ(numbers, QStringList{"42"});
}


// "Salvaţi selectat" from the save button's menu: the list offers both
// geometry kinds, then under its heading the tarlas and parcels of the rows
// in natural order (a parcel "5/1" as "5"); the parcel 5 ticked saves the
// rows whose parcel is 5 or 5/..., not 50, into the file the dialog gives.
TEST_F(FormFilesTest, RowsOfTheKindsTickedAreSavedIntoAnotherFile) {
  TFormGenCM& w = Form();
  TMemRowStore fresh(kCadMultiColCount, 4);
  const char* cells[][3] = {{"41", "12", "5/1"}, {"42", "12;13", "50"}, {"43", "7", "5"}};
  for (int r = 1; r <= 3; ++r) {
    fresh.SetCell(wcIdTeren, r, QString::fromLatin1(cells[r - 1][0]));
    fresh.SetCell(wcTarla, r, QString::fromLatin1(cells[r - 1][1]));
    fresh.SetCell(wcParcela, r, QString::fromLatin1(cells[r - 1][2]));
  }
  w.Editor().Rows().TakeRows(fresh);
  QStringList offered;
  w.SelectItemsDialog = [&](TStringList& items) {
    for (int i = 0; i < items.Count(); ++i) {
      offered << items.Strings(i);
      if (items.Strings(i) == QStringLiteral("Imobilele din parcela 5")) items.SetObject(i, 1);
    }
    return true;
  };
  w.SaveDialog = [&](const QString&, const QString&) { return Path(QStringLiteral("ales.CMxml")); };
  auto* save = w.findChild<QToolButton*>(QStringLiteral("SizeButtonSaveCM"));
  ASSERT_TRUE(save && save->menu());
  QAction* item = save->menu()->findChild<QAction*>(QStringLiteral("SaveSelected"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_EQ(offered, (QStringList{"Imobilele cu geometrie", QString::fromUtf8("Imobilele fără geometrie"),
                                  QString::fromUtf8("Identificatori adresă"), "Imobilele din tarlaua 7",
                                  "Imobilele din tarlaua 12", "Imobilele din tarlaua 13", "Imobilele din parcela 5",
                                  "Imobilele din parcela 50"}));
  TFileDocCad saved(false);
  int32_t version = 0;
  ASSERT_TRUE(saved.LoadFromXmlFile(Path(QStringLiteral("ales.CMxml")), version));
  QStringList numbers;
  for (int r = 1; r < saved.Rows().RowCount(); ++r) numbers << saved.Rows().Cell(wcIdTeren, r);
  EXPECT_EQ(numbers, (QStringList{"41", "43"}));
  EXPECT_TRUE(w.Editor().CurFileCM().isEmpty()) << "the table keeps no file of its own";
}

// The tick dialog of "Salvaţi selectat" names what is chosen in its caption
// and saves with its accept button (the shared accept caption comes back);
// its two geometry choices can be ticked.
TEST_F(FormFilesTest, TheSaveSelectedDialogNamesWhatIsChosenAndSaves) {
  TFormGenCM& w = Form();
  TMemRowStore fresh(kCadMultiColCount, 2);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("41"));
  w.Editor().Rows().TakeRows(fresh);
  w.SelectItemsDialog = nullptr;
  const QString before = ui::DlgCheckItemTexts().Select;
  QString title, accept;
  QList<bool> geometryEnabled;
  bool seen = false;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, t, [&, t] {
    auto* dlg = qobject_cast<ui::TFormDlgCheckItem*>(QApplication::activeModalWidget());
    if (!dlg) return;
    t->stop();
    t->deleteLater();
    title = dlg->windowTitle();
    accept = dlg->Frame.ButtonSelect->text();
    for (int i = 0; i < 2 && i < dlg->CheckListBoxItems->count(); ++i)
      geometryEnabled << bool(dlg->CheckListBoxItems->item(i)->flags() & Qt::ItemIsEnabled);
    seen = true;
    dlg->reject();
  });
  t->start(20);
  auto* save = w.findChild<QToolButton*>(QStringLiteral("SizeButtonSaveCM"));
  ASSERT_TRUE(save && save->menu());
  QAction* item = save->menu()->findChild<QAction*>(QStringLiteral("SaveSelected"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_TRUE(seen);
  const QString prompt = QString::fromUtf8("tipurile de imobile ce doriţi a fi salvate");
  EXPECT_EQ(title, FillMsg(ui::DlgCheckItemTexts().Caption, prompt));
  EXPECT_EQ(accept, QString::fromUtf8("&Salvaţi"));
  EXPECT_EQ(geometryEnabled, (QList<bool>{true, true}));
  EXPECT_EQ(ui::DlgCheckItemTexts().Select, before);
}

// A save reads the configuration file again before it writes (another
// window may have changed it meanwhile): the coordinate settings the program
// shares are the ones on disk, for the save button and for the rows of the
// kinds ticked alike.
TEST_F(FormFilesTest, SavingTheWorkReadsTheConfigurationAgain) {
  const int savedDec = NrZecCoo;
  const QChar savedSep = ChCsvRap;
  TFormGenCM& w = Form();
  w.CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) fresh.SetCell(wcIdTeren, r, QString::number(40 + r));
  w.Editor().Rows().TakeRows(fresh);
  w.SelectItemsDialog = [](TStringList& items) {
    items.SetObject(1, 1);  // the rows without geometry: all of them
    return true;
  };
  auto* save = w.findChild<QToolButton*>(QStringLiteral("SizeButtonSaveCM"));
  ASSERT_TRUE(save && save->menu());
  QAction* selected = save->menu()->findChild<QAction*>(QStringLiteral("SaveSelected"));
  ASSERT_NE(selected, nullptr);
  const struct {
    const char* file;
    int decimals;
    char separator;
    std::function<void()> act;
  } cases[] = {{"A.CMxml", 4, '|', [&] { w.SaveClick(); }}, {"ales.CMxml", 5, ',', [&] { selected->trigger(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    frame::TPlovCfgFile cfg(Path(QString()));
    cfg.InitValCfg();
    cfg.SetInt("CfgUnits", "nrzeccoo", c.decimals);
    cfg.SetInt("CfgFile", "BChCsv", c.separator);
    ASSERT_TRUE(cfg.WriteCfgToFile(w.CfgFileCM));
    NrZecCoo = 1;
    ChCsvRap = QLatin1Char(';');
    const QString target = Path(QString::fromLatin1(c.file));
    w.SaveDialog = [&](const QString&, const QString&) { return target; };
    c.act();
    EXPECT_TRUE(QFileInfo::exists(target)) << cont.errors.join(u'|').toStdString();
    EXPECT_EQ(NrZecCoo, c.decimals);
    EXPECT_EQ(ChCsvRap, QChar(QLatin1Char(c.separator)));
  }
  NrZecCoo = savedDec;
  ChCsvRap = savedSep;
}

}  // namespace
}  // namespace plovit::cadastre::gui
