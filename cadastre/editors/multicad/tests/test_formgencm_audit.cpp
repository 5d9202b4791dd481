// The window's row filter and comparison with another work file, offscreen:
// the dialogs replaced, the report read from the message window's tree, a
// chosen line selecting its cell, the table left as it was.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "FilterImob.h"
#include "FisUtil.h"
#include "FormCheckTabCM.h"
#include "FrmFindDBT.h"
#include "FrmGenCMParts.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include "Imobile.h"
#include "PersonList.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "CellFormat.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QString PropCsv(const QString& ie) {
  TImobile im;
  auto* p = new TImobil;
  p->FNrIE = ie;
  TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 20, QStringLiteral("p"));
  land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 400, 0, QStringLiteral("A")));
  p->Parcele.Add(land);
  im.Add(p);
  return im.SaveToCsvString(u',');
}

class FormAuditTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    cmtest::CMFixture::SetUp();
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
  }
  void TearDown() override {
    form.reset();
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    cmtest::CMFixture::TearDown();
  }
  // A work file whose rows carry the work numbers and IE numbers given.
  QString WriteWork(const QString& name, const QList<std::pair<QString, QString>>& rowsNrIe) {
    TFileDocCad w(false);
    TMemRowStore fresh(kCadMultiColCount, int(rowsNrIe.size()) + 1);
    for (int i = 0; i < rowsNrIe.size(); ++i) {
      fresh.SetCell(wcIdTeren, i + 1, rowsNrIe[i].first);
      fresh.SetCell(wcImobil, i + 1, PropCsv(rowsNrIe[i].second));
    }
    w.Rows().TakeRows(fresh);
    cmtest::RowsAsOpened(w.Rows());
    w.Info().DestTerenType = 0;
    w.OptCadMulti().SaveFileBak = false;
    TFileHandle h;
    const QString path = Path(name);
    EXPECT_TRUE(w.SaveToXmlFile(path, false, false, h));
    ReleaseFileLock(h);
    return path;
  }
  TFormGenCM& Form(const QString& file) {
    // The window reads its options from the file when it is made.
    cmtest::WriteOptionsForForm(files.optFile);
    form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), file);
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    return *form;
  }
  QTreeWidget* Tree() const { return form->CheckWindow() ? form->CheckWindow()->Tree() : nullptr; }
  static QTreeWidgetItem* Find(QTreeWidget* t, const QString& text) {
    QList<QTreeWidgetItem*> all = t->findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
    return all.isEmpty() ? nullptr : all.first();
  }
  std::unique_ptr<TFormGenCM> form;
  QByteArray oldBus;
};

TEST_F(FormAuditTest, FilterListsTheMatchingRowsAndChangesNothing) {
  TFormGenCM& w = Form(WriteWork(QStringLiteral("here.CMxml"), {{"L1", "50121"}, {"L2", "50122"}, {"L3", "70001"}}));
  ASSERT_EQ(w.Editor().Rows().RowCount(), 4);
  const QByteArray before = w.Editor().Rows().Cell(wcImobil, 2).toUtf8();
  w.AuditTools->FilterImobDialog = [](TFilterImob& f) {
    f.DataDepTo = f.DataDepFrom;
    f.LstNrCadIE << QStringLiteral("*22");
    return true;
  };
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreCM"))->click();
  QTreeWidget* t = Tree();
  ASSERT_TRUE(t);
  QTreeWidgetItem* head = Find(t, QStringLiteral("Imobilul cu număr lucrare: L2"));
  ASSERT_TRUE(head);
  EXPECT_FALSE(Find(t, QStringLiteral("Imobilul cu număr lucrare: L1")));
  ASSERT_TRUE(Find(t, QStringLiteral("     Număr imobile identificate: 1 din 3")));
  // The criteria line leads to the description cell of row 2.
  QTreeWidgetItem* crit = Find(t, QStringLiteral("- imobil identificat"));
  ASSERT_TRUE(crit);
  t->setCurrentItem(crit);
  form->CheckWindow()->GoToMsg(false, false);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->Selection().Top, 2);
  EXPECT_EQ(grid->Selection().Left, wcImobil);
  EXPECT_EQ(w.Editor().Rows().Cell(wcImobil, 2).toUtf8(), before);
  EXPECT_FALSE(w.Editor().Modified());
  // The bar counted the three data rows and ended hidden.
  EXPECT_EQ(w.ProgressStartsCM(), QList<quint32>{3});
  EXPECT_EQ(w.ProgressBarCM()->GetOperPosition(), 3u);
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());
}

TEST_F(FormAuditTest, ComparisonByIENumberListsBothSidesOfEachPair) {
  const QString other = WriteWork(QStringLiteral("other.CMxml"), {{"L1", "50121"}, {"X2", "50122"}});
  TFormGenCM& w = Form(WriteWork(QStringLiteral("here.CMxml"), {{"L1", "50121"}, {"L2", "50122"}, {"L3", "70001"}}));
  QString offeredDir;
  w.AuditTools->OpenCompareFileDialog = [&](const QString& dir, const QString&) {
    offeredDir = dir;
    return other;
  };
  ASSERT_TRUE(w.AuditTools->CompareWithCMFile(0));
  QTreeWidget* t = Tree();
  ASSERT_TRUE(t);
  ASSERT_TRUE(Find(t, QStringLiteral("IMOBILE IDENTIFICATE ÎN FIŞIER: [2]")));
  QTreeWidgetItem* nn = Find(t, QStringLiteral("IMOBILE NEIDENTIFICATE ÎN FIŞIER: [1]"));
  ASSERT_TRUE(nn);
  ASSERT_EQ(nn->childCount(), 1);
  EXPECT_EQ(nn->child(0)->text(0), QStringLiteral("Imobilul cu număr IE: 70001"));
  QTreeWidgetItem* diff = Find(t, QStringLiteral("- numerele de lucrare sunt diferite"));
  ASSERT_TRUE(diff);
  EXPECT_EQ(diff->parent()->text(0), QStringLiteral("Imobilul cu număr IE: 50122"));
  t->setCurrentItem(diff);
  form->CheckWindow()->GoToMsg(false, false);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  EXPECT_EQ(grid->Selection().Top, 2);
  EXPECT_EQ(grid->Selection().Left, wcIdTeren);
  EXPECT_FALSE(w.Editor().Modified());
  EXPECT_EQ(w.ProgressStartsCM(), QList<quint32>{3});
  EXPECT_EQ(w.ProgressBarCM()->GetOperPosition(), 3u);
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());
  // The next comparison offers the folder of this one.
  w.AuditTools->OpenCompareFileDialog = [&](const QString& dir, const QString&) {
    offeredDir = dir;
    return QString();
  };
  EXPECT_FALSE(w.AuditTools->CompareWithCMFile(1));
  EXPECT_EQ(offeredDir, tmp.path());
}

TEST_F(FormAuditTest, ComparisonMenuRunsByWorkNumberAndWaitsWhileBusy) {
  const QString other = WriteWork(QStringLiteral("other.CMxml"), {{"L1", "90001"}, {"L9", "50122"}});
  TFormGenCM& w = Form(WriteWork(QStringLiteral("here.CMxml"), {{"L1", "50121"}, {"L2", "50122"}}));
  int asked = 0;
  w.AuditTools->OpenCompareFileDialog = [&](const QString&, const QString&) { return ++asked, other; };
  auto* button = w.findChild<QToolButton*>(QStringLiteral("ToolButtonCompareCM"));
  auto* menu = w.findChild<QMenu*>(QStringLiteral("AdvPopupMenuCompareCM"));
  ASSERT_TRUE(button && menu);
  // The button shows pressed while its menu is open.
  emit menu->aboutToShow();
  EXPECT_TRUE(button->isDown());
  emit menu->aboutToHide();
  EXPECT_FALSE(button->isDown());
  QAction* byIE = menu->findChild<QAction*>(QStringLiteral("CompareCMonNrIE"));
  QAction* byNr = menu->findChild<QAction*>(QStringLiteral("CompareCMonNrLucr"));
  ASSERT_TRUE(byIE && byNr);
  // A running operation keeps both items from starting a comparison.
  ProcessRunning = true;
  byIE->trigger();
  byNr->trigger();
  ProcessRunning = false;
  EXPECT_EQ(asked, 0);
  byNr->trigger();
  ASSERT_EQ(asked, 1);
  QTreeWidget* t = Tree();
  ASSERT_TRUE(t);
  // By work number: L1 pairs with the other file's first row (its IE
  // differs), L2 is not in the other file.
  QTreeWidgetItem* head = Find(t, QStringLiteral("Imobilul cu număr lucrare: L1"));
  ASSERT_TRUE(head);
  EXPECT_EQ(head->parent()->text(0), QStringLiteral("IMOBILE IDENTIFICATE ÎN FIŞIER: [1]"));
  QTreeWidgetItem* nn = Find(t, QStringLiteral("IMOBILE NEIDENTIFICATE ÎN FIŞIER: [1]"));
  ASSERT_TRUE(nn);
  ASSERT_EQ(nn->childCount(), 1);
  EXPECT_EQ(nn->child(0)->text(0), QStringLiteral("Imobilul cu număr lucrare: L2"));
  // The run's end put the cursor and the bar back.
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_FALSE(w.ProgressBarCM()->isVisible());
  EXPECT_FALSE(ProcessRunning.load());
}

TEST_F(FormAuditTest, FindHitsInAreaColumnsAreMarkedInTheShownText) {
  TFormGenCM& w = Form(WriteWork(QStringLiteral("here.CMxml"), {{"L1", "50121"}}));
  w.Editor().Rows().SetCell(wcSupActe, 1, QStringLiteral("1234.5"));
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  TCellFormat two;
  two.SetCellFormatReal(2, 0, 1e9);
  grid->Columns(wcSupActe)->Format = &two;
  const QString shown = grid->GetFormatedCells(wcSupActe, 1);
  ASSERT_NE(shown, QStringLiteral("1234.5"));  // the format changes what is shown
  ASSERT_TRUE(w.FileCmds->FindAllInGrid(QStringLiteral("1234"), false, false, false));
  QTreeWidgetItem* hit = Find(Tree(), QStringLiteral("1234"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->text(0), shown);
  grid->Columns(wcSupActe)->Format = nullptr;
}

TEST_F(FormAuditTest, EmptyTableSaysSoBeforeAnyDialog) {
  TFormGenCM& w = Form(QString());
  bool asked = false;
  w.AuditTools->FilterImobDialog = [&](TFilterImob&) { return asked = true; };
  w.AuditTools->OpenCompareFileDialog = [&](const QString&, const QString&) {
    asked = true;
    return QString();
  };
  EXPECT_FALSE(w.AuditTools->FilterRowsCMClick());
  EXPECT_FALSE(w.AuditTools->CompareWithCMFile(0));
  EXPECT_FALSE(asked);
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Nu sunt introduse imobile!"))) << sink.errors[0].toStdString();
}

// The land-title commands over the fixture extract of the land titles.
class FormDdaptTest : public FormAuditTest {
 protected:
  void SetUp() override {
    FormAuditTest::SetUp();
    PLOVIT_REQUIRE_TOOL("python3");
    const QString run = Path(QStringLiteral("run"));
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", run.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    mdb = Path(QStringLiteral("extract.mdb"));
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/extract.json"), mdb});
    ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  }
  TFormGenCM& FormWithTitles() {
    TFormGenCM& w = Form(WriteWork(QStringLiteral("here.CMxml"), {{"L1", "50121"}, {"L2", "50122"}}));
    TWorkRowStore& rows = w.Editor().Rows();
    rows.SetCell(wcImobil, 1, QString());
    rows.SetCell(wcImobil, 2, QString());
    // As an opened table holds it: the cells already tidied (leaving the table tidies them).
    rows.SetCell(wcTarla, 1, QStringLiteral("12,120"));
    rows.SetCell(wcNrTitlu, 2, QStringLiteral("D'Arc"));
    w.findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"))->setText(mdb);
    return w;
  }
  QString mdb;
};

TEST_F(FormDdaptTest, SearchWindowTakesTheSelectedCells) {
  TFormGenCM& w = FormWithTitles();
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  // The work numbers alone give nothing to search with.
  grid->MarkSelection(wcIdTeren, 1, wcIdTeren, 2);
  EXPECT_FALSE(w.DdaptTools->ToolButtonSelFindDBTClick());
  ASSERT_FALSE(sink.errors.isEmpty());
  // The grid menu's item asks the same.
  QAction* item = w.findChild<QAction*>(QStringLiteral("SelFindDBT"));
  ASSERT_TRUE(item);
  const int before = int(sink.errors.size());
  item->trigger();
  ASSERT_EQ(int(sink.errors.size()), before + 1);
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("În căsuţele selectate nu au fost identificate date")))
      << sink.errors.last().toStdString();
  grid->MarkSelection(wcTarla, 1, wcNrTitlu, 2);
  ASSERT_TRUE(w.DdaptTools->ToolButtonSelFindDBTClick());
  TFormFindDBT* find = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TFormFindDBT*>(t)) find = f;
  ASSERT_TRUE(find);
  EXPECT_EQ(find->MemoNrTarla->toPlainText().split(u'\n', Qt::SkipEmptyParts), (QStringList{"12", "120"}));
  EXPECT_EQ(find->MemoNrTitlu->toPlainText().trimmed(), QStringLiteral("D'Arc"));
  find->close();
  delete find;
}

// Both search commands read the configuration again before the window
// opens: the window takes the list separator as it is on disk now, also
// after another window changed it while this editor was open.
TEST_F(FormDdaptTest, SearchWindowTakesTheConfigurationsSeparatorAsItIsNow) {
  TFormGenCM& w = FormWithTitles();
  w.CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  const auto writeSep = [&](char ch) {
    frame::TPlovCfgFile cfg(Path(QString()));
    cfg.InitValCfg();
    cfg.SetInt("CfgFile", "BChCsv", ch);
    return cfg.WriteCfgToFile(w.CfgFileCM);
  };
  const auto window = [] {
    TFormFindDBT* find = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormFindDBT*>(t); f && f->isVisible()) find = f;
    return find;
  };
  ASSERT_TRUE(writeSep('|'));
  ASSERT_TRUE(w.DdaptTools->ToolButtonFindDBClick());
  TFormFindDBT* find = window();
  ASSERT_TRUE(find);
  EXPECT_EQ(find->CsvSeparator(), QChar(u'|'));
  EXPECT_EQ(ChCsvRap, QChar(u'|'));
  find->close();
  ASSERT_TRUE(writeSep('#'));
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->MarkSelection(wcTarla, 1, wcNrTitlu, 2);
  ASSERT_TRUE(w.DdaptTools->ToolButtonSelFindDBTClick());
  find = window();
  ASSERT_TRUE(find);
  EXPECT_EQ(find->CsvSeparator(), QChar(u'#'));
  // The file gone: the defaults, not the character read last time.
  find->close();
  ASSERT_TRUE(QFile::remove(w.CfgFileCM));
  frame::TPlovCfgFile defaults(Path(QString()));
  defaults.InitValCfg();
  ASSERT_NE(defaults.Int("CfgFile", "BChCsv"), int('#'));
  ASSERT_TRUE(w.DdaptTools->ToolButtonFindDBClick());
  find = window();
  ASSERT_TRUE(find);
  EXPECT_EQ(find->CsvSeparator(), QChar(defaults.Int("CfgFile", "BChCsv")));
  find->close();
  delete find;
  ResetModelSettings();
}

TEST_F(FormDdaptTest, ComparisonWithTheExtractListsItsSectionsAndWritesNothing) {
  TFormGenCM& w = FormWithTitles();
  const QStringList before = [&] {
    QStringList s;
    for (int r = 1; r < w.Editor().Rows().RowCount(); ++r)
      for (int c = 0; c < kCadMultiColCount; ++c) s << w.Editor().Rows().Cell(c, r);
    return s;
  }();
  int asked = 0;
  w.DdaptTools->ParcChoiceDialog = [&](const TCMParcAsk& a) {
    ++asked;
    return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false};
  };
  EXPECT_TRUE(w.DdaptTools->ToolButtonCompareInDBClick());
  EXPECT_GT(asked, 0);
  QTreeWidget* t = Tree();
  ASSERT_TRUE(t);
  EXPECT_TRUE(Find(t, QStringLiteral("IDENTIFICARE PARCELE ŞI TITLURI")));
  EXPECT_TRUE(Find(t, QStringLiteral("VERIFICARE NUMERE CADASTRALE:")));
  EXPECT_TRUE(Find(t, QStringLiteral("VERIFICARE PERSOANE DEFUNCTE:")));
  QStringList after;
  for (int r = 1; r < w.Editor().Rows().RowCount(); ++r)
    for (int c = 0; c < kCadMultiColCount; ++c) after << w.Editor().Rows().Cell(c, r);
  EXPECT_EQ(after, before);
}

TEST_F(FormDdaptTest, ComparisonCanBeStoppedFromTheMessageWindow) {
  // The comparison is a process of the message window: its Stop button is
  // enabled while the run lasts, pressing it ends the run before the
  // indicators, and the button is disabled again afterwards.
  TFormGenCM& w = FormWithTitles();
  bool stopEnabled = false;
  w.DdaptTools->ParcChoiceDialog = [&](const TCMParcAsk& a) {
    QToolButton* stop = w.CheckWindow() ? w.CheckWindow()->StopButton() : nullptr;
    stopEnabled = stop && stop->isEnabled();
    if (stopEnabled) stop->click();
    return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false};
  };
  w.DdaptTools->ToolButtonCompareInDBClick();
  EXPECT_TRUE(stopEnabled);
  QTreeWidget* t = Tree();
  ASSERT_TRUE(t);
  EXPECT_TRUE(Find(t, QStringLiteral("IDENTIFICARE PARCELE ŞI TITLURI")));
  EXPECT_FALSE(Find(t, QStringLiteral("VERIFICARE NUMERE CADASTRALE:")));
  EXPECT_FALSE(w.CheckWindow()->StopButton()->isEnabled());
  EXPECT_FALSE(ProcessRunning.load());
}

TEST_F(FormDdaptTest, ImportCancelledAtTheQuestionLeavesTheCell) {
  TFormGenCM& w = FormWithTitles();
  TWorkRowStore& rows = w.Editor().Rows();
  w.DdaptTools->ParcChoiceDialog = [](const TCMParcAsk& a) { return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false}; };
  int questions = 0;
  w.OverwriteQuestionDialog = [&](const QString&, int, int, bool&) { return ++questions, int(mrCancel); };
  w.AddressDialog = [](TAddress&) { return true; };
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->MarkSelection(1, 2, kCadMultiColCount - 1, 2);
  w.DdaptTools->ToolButtonImportDBClick();
  // The title cell ("D'Arc", the extract gives it once per parcel) is the
  // first filled cell asked about; Cancel keeps it and writes nothing after it.
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(rows.Cell(wcNrTitlu, 2), QStringLiteral("D'Arc"));
  EXPECT_TRUE(rows.Cell(wcPersoane, 2).isEmpty());
  EXPECT_TRUE(rows.Cell(wcActe, 2).isEmpty());
}

TEST_F(FormDdaptTest, ImportAsksThePersonsAddressOnceARunAndKeepsItForTheNext) {
  TFormGenCM& w = FormWithTitles();
  TWorkRowStore& rows = w.Editor().Rows();
  w.DdaptTools->ParcChoiceDialog = [](const TCMParcAsk& a) { return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false}; };
  w.OverwriteQuestionDialog = [](const QString&, int, int, bool& all) { return all = true, int(mrYes); };
  QList<TAddress> shown;
  bool accept = true;
  w.AddressDialog = [&](TAddress& a) {
    shown << a;
    if (!accept) return false;
    a.Description = QString::fromUtf8("Sat Gârbou, nr. 7");
    return true;
  };
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  const auto cells = [&] {
    QStringList s;
    for (int r = 1; r < rows.RowCount(); ++r)
      for (int c = 0; c < kCadMultiColCount; ++c) s << rows.Cell(c, r);
    return s;
  };
  // Cancel in the address dialog: nothing is read or written.
  accept = false;
  grid->MarkSelection(1, 2, kCadMultiColCount - 1, 2);
  const QStringList before = cells();
  EXPECT_FALSE(w.DdaptTools->ToolButtonImportDBClick());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].Description.isEmpty());
  EXPECT_EQ(cells(), before);
  // Accepted: the imported persons live at the address given.
  accept = true;
  grid->MarkSelection(1, 2, kCadMultiColCount - 1, 2);
  EXPECT_TRUE(w.DdaptTools->ToolButtonImportDBClick());
  ASSERT_EQ(shown.size(), 2);
  TPersonList persons;
  ASSERT_TRUE(persons.LoadFromCsvString(rows.Cell(wcPersoane, 2), ChCsvGrid)) << rows.Cell(wcPersoane, 2).toStdString();
  ASSERT_GT(persons.Count(), 0);
  for (int i = 0; i < persons.Count(); ++i)
    EXPECT_EQ(persons.GetPerson(i).Address.Description, QString::fromUtf8("Sat Gârbou, nr. 7")) << i;
  // The next import starts from the address given last.
  grid->MarkSelection(1, 2, kCadMultiColCount - 1, 2);
  w.DdaptTools->ToolButtonImportDBClick();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[2].Description, QString::fromUtf8("Sat Gârbou, nr. 7"));
}

}  // namespace
}  // namespace plovit::cadastre::gui
