// The exchange-file commands of the sector window: the sub-menu of the
// files button, properties added from files through the dialog hooks (the
// mode asked only when it must be), the current row loaded after notice 907,
// the selected rows saved as CGxml files into the chosen folder, and the
// comparison with another sector file shown in the message window.
#include <tuple>
#include <vector>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "AncpiTestKit.h"
#include "FileDocCad.h"
#include "FormCheckTabSC.h"
#include "MsgListSC.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "SCWinExchange.h"
#include "ProgressBarProc.h"
#include "Imobil.h"
#include "Imobile.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "ModelSettings.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "WindowProbe.h"
#include "SCExchange.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class ExchMenuTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    sctest::SCFixture::SetUp();
    GWorkTipActSpec = true;
  }
  std::unique_ptr<TFormRidAV> Form() {
    auto f = ShowForm(TSCStart{});
    f->Exchange().Dialogs.LoadMode = [this](bool) { return ++modeAsked, mode; };
    f->Exchange().Dialogs.UpdCriteria = [](TFilterUpdImob&) { return true; };
    f->Exchange().Dialogs.PickImobil = [](const QString&, const QString&, const QStringList&) { return 0; };
    return f;
  }
  QString WriteCg(const QString& name, const QString& id, const QString& ie) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCgWork(w);
    w.aut = ancpitest::AncpiSurveyor();
    w.imobile.GetImobil(0)->FIdTeren = id;
    w.imobile.GetImobil(0)->FNrIE = ie;
    const QString path = Path(name);
    TAncpiXmlFile f;
    EXPECT_TRUE(f.SetAllData(path, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, nullptr));
    EXPECT_TRUE(f.SaveToFile(path));
    return path;
  }
  int modeAsked = 0, mode = 0;
};

TEST_F(ExchMenuTest, AddSaveAsCgxmlAndCompareThroughTheWindow) {
  // The rows go to CGxml without the check before the export (its own tests
  // run it); the window reads this from its options file when it is made.
  ASSERT_TRUE(wftest::WriteBytes(files.optFile, "[VUD options]\r\nVerDateExporXml=0\r\n"));
  auto form = Form();
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  ASSERT_NE(b, nullptr);
  auto* sub = b->menu()->findChild<QMenu*>(QStringLiteral("PopupMenuExchSC"));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->title(), QString::fromUtf8("Fişiere ANCPI şi alte sectoare"));
  for (const char* name : {"RowLoadFile", "RowsLoadFiles", "RowsSaveFilesCGxml", "CompareSConNrIE", "CompareSConIDteren"})
    EXPECT_NE(sub->findChild<QAction*>(QLatin1String(name)), nullptr) << name;

  // One file into an empty table: added without the mode question.
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  const QString c = WriteCg(QStringLiteral("c.cgxml"), QStringLiteral("1002"), QStringLiteral("702"));
  QStringList chosen = {a};
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return chosen; };
  // The window's bar counts the files and is hidden when the load ends.
  auto* loadBar = form->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(loadBar, nullptr);
  int loadSteps = 0;
  const QMetaObject::Connection watchLoad = QObject::connect(
      loadBar, &QProgressBar::valueChanged, form.get(), [&](int) { loadSteps += loadBar->isVisible(); });
  form->Exchange().ToolButtonRowsLoadFilesClick();
  QObject::disconnect(watchLoad);
  EXPECT_GT(loadSteps, 0);
  EXPECT_EQ(loadBar->maximum(), 1) << "one file";
  EXPECT_FALSE(loadBar->isVisible());
  EXPECT_EQ(modeAsked, 0);
  TWorkRowStore& rows = form->Editor().Rows();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1001"));
  EXPECT_TRUE(form->Editor().Modified());
  // The sector took the unit, the sector number and the destination of the property.
  EXPECT_EQ(form->Address().SelSiruta(), 202);
  EXPECT_EQ(form->Address().SelDestTeren(), 1);
  // The report's heading, then the settings that governed reading the CGxml file.
  {
    QStringList top;
    auto* tree = form->FormCheck()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) top << tree->topLevelItem(i)->text(0);
    ASSERT_GE(top.size(), 5);
    EXPECT_EQ(top[0], QString::fromUtf8("ADĂUGARE IMOBILE DIN FIŞIERE"));
    EXPECT_EQ(top[3], QString::fromUtf8("Setări privind importul datelor din fişierele CGxml:"));
    EXPECT_EQ(tree->topLevelItem(3)->childCount(), 10);
    EXPECT_EQ(top[4], QString());
  }
  // A second one: the mode is asked.
  chosen = {c};
  form->Exchange().ToolButtonRowsLoadFilesClick();
  EXPECT_EQ(modeAsked, 1);
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("1002"));

  // Both loads ended with the warning about the faults of the properties
  // added (the kit's), in the form with its box.
  ASSERT_EQ(sink.cont.size(), 2);
  EXPECT_TRUE(sink.cont[1].startsWith(QStringLiteral("Unele din imobilele adăugate au erori!")))
      << sink.cont[1].toStdString();
  sink.cont.clear();

  // The current row again from its file: notice 907 first (No keeps the row).
  form->Grid()->SetRow(1);
  chosen = {a};
  sink.answer = {mrNo, false};
  rows.SetCell(wcTarla, 1, QStringLiteral("x"));
  form->Exchange().ToolButtonRowLoadFileClick();
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("Rubricile selectate vor fi rescrise")));
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("x"));
  sink.answer = {mrYes, false};
  form->Exchange().ToolButtonRowLoadFileClick();
  EXPECT_NE(rows.Cell(wcTarla, 1), QStringLiteral("x"));

  // A damaged file and a foreign one: refused with a message, the row unchanged.
  ASSERT_TRUE(ancpitest::AncpiFixture::WriteAll(Path(QStringLiteral("bad.cgxml")), "<CGXML><Land>"));
  ASSERT_TRUE(ancpitest::AncpiFixture::WriteAll(Path(QStringLiteral("other.cgxml")), "<html><body/></html>"));
  for (const char* name : {"bad.cgxml", "other.cgxml"}) {
    const QByteArray before = wftest::RowsState(rows);
    const int errors = int(sink.errors.size());
    chosen = {Path(QString::fromLatin1(name))};
    form->Exchange().ToolButtonRowLoadFileClick();
    EXPECT_EQ(wftest::RowsState(rows), before) << name;
    EXPECT_GT(int(sink.errors.size()), errors) << name;
  }

  // Both rows selected and saved as CGxml files into the chosen folder.
  const QString out = Path(QStringLiteral("cg"));
  ASSERT_TRUE(QDir().mkpath(out));
  form->Exchange().Dialogs.CGxmlFolder = [&](const QString&) { return out; };
  form->Grid()->SetSelection(GridRectInit(1, 1, form->Grid()->ColCount() - 1, 2));
  // The window's bar: one operation a selected row, hidden when the save ends.
  auto* bar = form->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  std::vector<int> shown;
  const QMetaObject::Connection watch = QObject::connect(
      bar, &QProgressBar::valueChanged, form.get(), [&](int v) { if (bar->isVisible()) shown.push_back(v); });
  form->Exchange().ToolButtonRowsSaveFilesCGxmlClick();
  QObject::disconnect(watch);
  EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"1001.CGxml", "1002.CGxml"}));
  EXPECT_EQ(bar->maximum(), 2);
  ASSERT_FALSE(shown.empty()) << "it moved while shown";
  EXPECT_EQ(shown.back(), 2) << "run to its end";
  EXPECT_FALSE(bar->isVisible());

  // The table saved and compared with itself: identical.
  const QString other = Path(QStringLiteral("S1.SCxml"));
  ASSERT_TRUE(form->Editor().SaveFileSC(other));
  form->Exchange().Dialogs.OpenSCxml = [&](const QString&, const QString&, const QString&) { return other; };
  shown.clear();
  const QMetaObject::Connection watchCompare = QObject::connect(
      bar, &QProgressBar::valueChanged, form.get(), [&](int v) { if (bar->isVisible()) shown.push_back(v); });
  form->Exchange().CompareSConIDterenClick();
  QObject::disconnect(watchCompare);
  EXPECT_EQ(form->Exchange().LastCompareSC().Identified, 2);
  EXPECT_FALSE(form->Exchange().LastCompareSC().AnyDiffer);
  EXPECT_EQ(bar->maximum(), rows.RowCount() - rows.FixedRows()) << "a step a data row";
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), bar->maximum());
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A file that cannot be read: the bar is hidden again all the same.
  const QString missing = Path(QStringLiteral("missing.SCxml"));
  form->Exchange().Dialogs.OpenSCxml = [&](const QString&, const QString&, const QString&) { return missing; };
  form->Exchange().CompareSConIDterenClick();
  EXPECT_NE(form->Exchange().LastCompareSC().ReadError, 0);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  form->Exchange().Dialogs.OpenSCxml = [&](const QString&, const QString&, const QString&) { return other; };
  // A difference shows under its property's line in the message window.
  rows.SetCell(wcPlansa, 2, QStringLiteral("P9"));
  form->Exchange().CompareSConIDterenClick();
  ASSERT_NE(form->FormCheck(), nullptr);
  QTreeWidgetItem* hit = nullptr;
  for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it)
    if ((*it)->text(0) == QStringLiteral("- numărul planşei este diferit")) hit = *it;
  ASSERT_NE(hit, nullptr);
  ASSERT_NE(hit->parent(), nullptr);
  EXPECT_EQ(hit->parent()->text(0), QStringLiteral("Imobilul cu ID teren: 1002"));
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST_F(ExchMenuTest, PreCheckOnTheWorkersWithErrorsSavesNothing) {
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("VerDateExporXml"), true);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), false);
    ancpitest::AncpiSurveyor().WriteToIniFile(&ini, QStringLiteral("VUD options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  auto form = Form();
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return QStringList{a}; };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  ASSERT_EQ(form->Editor().Rows().Cell(wcIdTeren, 1), QStringLiteral("1001"));
  const QString out = Path(QStringLiteral("cg"));
  ASSERT_TRUE(QDir().mkpath(out));
  int asked = 0;
  form->Exchange().Dialogs.CGxmlFolder = [&](const QString&) { return ++asked, out; };
  form->Grid()->SetSelection(GridRectInit(1, 1, form->Grid()->ColCount() - 1, 1));
  form->Exchange().ToolButtonRowsSaveFilesCGxmlClick();
  // The end of the check comes back through the event loop.
  ASSERT_TRUE(test::probe::WaitUntil([&] { return form->CheckButtonEnabled; }, 60000));
  // The fixture's property fails its checks (the load said so): 2641, no
  // folder asked, nothing written.
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().startsWith(QStringLiteral("Atenţie: Unele din imobilele selectate conţin erori!")))
      << sink.errors.join('\n').toStdString();
  // The window's messages stand under the check's heading.
  ASSERT_NE(form->FormCheck(), nullptr);
  EXPECT_EQ(form->FormCheck()->NodeText(form->FormCheck()->FirstNode()), QStringLiteral("Verificare imobile selectate ..."));
  EXPECT_GT(form->FormCheck()->NodeCount(), 1);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The work state an Undo must give back besides the rows: the unit and
// destination, the sector number and the zone.
QString WorkCtlState(TFormRidAV& f) {
  auto* sect = f.findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"));
  auto* zone = f.findChild<QComboBox*>(QStringLiteral("ComboBoxZonaCoop"));
  return QStringLiteral("%1;%2;%3;%4")
      .arg(f.Address().SelSiruta())
      .arg(f.Address().SelDestTeren())
      .arg(sect ? sect->text() : QStringLiteral("?"))
      .arg(zone ? zone->currentIndex() : -2);
}

// The check before the selected rows are written as exchange files looks at
// the registrations only where a row has some, and not at the geometry.
TEST_F(ExchMenuTest, PreCheckOfTheSelectedRowsAsksNoRegistrationsAndNoGeometry) {
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("VerDateExporXml"), true);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), false);
    ancpitest::AncpiSurveyor().WriteToIniFile(&ini, QStringLiteral("VUD options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  auto form = Form();
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return QStringList{a}; };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  ASSERT_EQ(form->Editor().Rows().Cell(wcIdTeren, 1), QStringLiteral("1001"));
  form->Editor().Rows().SetCell(wcInscrieri, 1, QString());
  form->Exchange().Dialogs.CGxmlFolder = [&](const QString&) { return QString(); };
  form->Grid()->SetSelection(GridRectInit(1, 1, form->Grid()->ColCount() - 1, 1));
  form->Exchange().ToolButtonRowsSaveFilesCGxmlClick();
  ASSERT_TRUE(test::probe::WaitUntil([&] { return form->CheckButtonEnabled; }, 60000));
  ASSERT_NE(form->FormCheck(), nullptr);
  QStringList groups;
  QTreeWidget* t = form->FormCheck()->Tree();
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* g = t->topLevelItem(i);
    if (g->text(0).startsWith(QString::fromUtf8("VERIFICARE ÎNSCRIERI"))) {
      EXPECT_EQ(g->childCount(), 0) << g->child(0)->text(0).toStdString();
    }
    groups << g->text(0);
  }
  EXPECT_TRUE(groups.filter(QStringLiteral("VERIFICARE GEOMETRIE")).isEmpty()) << groups.join('|').toStdString();
  EXPECT_FALSE(groups.filter(QString::fromUtf8("VERIFICARE ÎNSCRIERI")).isEmpty()) << groups.join('|').toStdString();
  // The run's time is its own (well under an hour), not the time since the epoch.
  const QStringList time = groups.filter(QStringLiteral("Timp scurs: "));
  ASSERT_EQ(time.size(), 1) << groups.join('|').toStdString();
  EXPECT_TRUE(time[0].startsWith(QStringLiteral("Timp scurs: 00:"))) << time[0].toStdString();
}

// Before the files are asked, the cells they may write are the selection:
// land ID to contests of every row.
TEST_F(ExchMenuTest, LoadFromFilesSelectsTheCellsItMayWrite) {
  auto form = Form();
  form->Grid()->SetRowCount(4);
  form->Grid()->SetCells(wcIdTeren, 3, QStringLiteral("7"));
  form->Grid()->SetSelection(GridRectInit(wcStrada, 2, wcStrada, 2));
  TGridRect seen{};
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) {
    seen = form->Grid()->Selection();
    return QStringList();
  };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  EXPECT_EQ(seen, (TGridRect{wcIdTeren, 1, wcContestatii, 3}));
}

TEST_F(ExchMenuTest, OneUndoGivesBackTheTableAndTheWorkAfterALoadFromFiles) {
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  const QString b = WriteCg(QStringLiteral("b.cgxml"), QStringLiteral("1002"), QStringLiteral("702"));
  QStringList chosen;
  const auto form = [&] {
    auto f = Form();
    f->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return chosen; };
    return f;
  };
  // Properties added to a sector without a unit: the run takes the unit,
  // destination and sector number of the properties; one Undo gives back
  // the empty table and the empty work, Redo the whole run.
  {
    auto f = form();
    TWorkRowStore& rows = f->Editor().Rows();
    const QByteArray rowsBefore = wftest::RowsState(rows);
    const QString workBefore = WorkCtlState(*f);
    ASSERT_EQ(f->Address().SelSiruta(), 0);
    const int steps = rows.UndoStack()->Count();
    chosen = {a, b};
    mode = 0;
    f->Exchange().ToolButtonRowsLoadFilesClick();
    ASSERT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("1002"));
    EXPECT_EQ(rows.UndoStack()->Count(), steps + 1) << "the run is one undo step";
    const QByteArray rowsAfter = wftest::RowsState(rows);
    const QString workAfter = WorkCtlState(*f);
    ASSERT_NE(workAfter, workBefore);
    EXPECT_EQ(f->Address().SelSiruta(), 202);
    rows.UndoStack()->Undo();
    EXPECT_EQ(wftest::RowsState(rows), rowsBefore);
    EXPECT_EQ(WorkCtlState(*f), workBefore);
    rows.UndoStack()->Redo();
    EXPECT_EQ(wftest::RowsState(rows), rowsAfter);
    EXPECT_EQ(WorkCtlState(*f), workAfter);

    // An update over a table with a row the run does not write (the second
    // property is in no chosen file), whose
    // tarla and parcel are not yet in their clean form: the run's upkeep
    // cleans them, and the same Undo gives them back as they were.
    rows.SetCell(wcTarla, 2, QStringLiteral(" 12 "));
    rows.SetCell(wcParcela, 2, QStringLiteral(" 7 "));
    const QByteArray beforeUpdate = wftest::RowsState(rows);
    const QString workBeforeUpdate = WorkCtlState(*f);
    chosen = {a};
    mode = 1;
    f->Exchange().ToolButtonRowsLoadFilesClick();
    ASSERT_NE(rows.Cell(wcTarla, 2), QStringLiteral(" 12 ")) << "the row was not cleaned";
    rows.UndoStack()->Undo();
    EXPECT_EQ(wftest::RowsState(rows), beforeUpdate);
    EXPECT_EQ(WorkCtlState(*f), workBeforeUpdate);
  }
  // The current row loaded from a file into a sector without a unit: the
  // unit it takes goes with the row's undo step.
  {
    auto f = form();
    TWorkRowStore& rows = f->Editor().Rows();
    const QByteArray rowsBefore = wftest::RowsState(rows);
    const QString workBefore = WorkCtlState(*f);
    f->Grid()->SetRow(1);
    chosen = {a};
    f->Exchange().ToolButtonRowLoadFileClick();
    ASSERT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1001"));
    EXPECT_EQ(f->Address().SelSiruta(), 202);
    const QString workAfter = WorkCtlState(*f);
    rows.UndoStack()->Undo();
    EXPECT_EQ(wftest::RowsState(rows), rowsBefore);
    EXPECT_EQ(WorkCtlState(*f), workBefore);
    rows.UndoStack()->Redo();
    EXPECT_EQ(WorkCtlState(*f), workAfter);
  }
}

// Exchange files and scans dropped on the table: the properties taken in,
// then the scans attached by name; a PDF named as a dropped CGxml file is
// that file's copy and is passed on to nothing; images alone on an empty
// table change nothing.
TEST_F(ExchMenuTest, DroppedExchangeFilesAndScansFillTheTableThenAttach) {
  auto form = Form();
  const auto scan = [this](const QString& name) {
    QFile f(Path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    return Path(name);
  };
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };
  TWorkRowStore& rows = form->Editor().Rows();
  form->DropFilesOnGrid({scan(QStringLiteral("FD 1001.pdf"))});
  EXPECT_TRUE(form->Grid()->Cells(wcIdTeren, 1).isEmpty()) << "images alone on an empty table";
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  form->DropFilesOnGrid({a, scan(QStringLiteral("a.pdf")), Path(QStringLiteral("FD 1001.pdf"))});
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1001"));
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(QFileInfo(im.FScanFileFisaDate).fileName(), QStringLiteral("FD 1001.pdf"));
  QStringList lines;
  auto* tree = form->FormCheck()->findChild<QTreeWidget*>();
  ASSERT_NE(tree, nullptr);
  for (QTreeWidgetItemIterator it(tree); *it; ++it) lines << (*it)->text(0);
  EXPECT_FALSE(lines.filter(QStringLiteral("ADĂUGARE IMOBILE DIN FIŞIERE")).isEmpty()) << "the import's report stays";
  EXPECT_FALSE(lines.filter(QStringLiteral("ATAŞARE FIŞIERE CU ACTE SCANATE")).isEmpty());
  EXPECT_TRUE(lines.filter(QStringLiteral("a.pdf")).isEmpty()) << "the CGxml file's copy is no scan to attach";
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The table's exchange tool bar: the CGxml save and the comparison's
// drop-down button, whose menu is the exchange sub-menu's two comparison
// items; a click drops it down with the button pressed until it closes;
// nothing while the editor is busy; the dialog offered the last compared
// file, by its bare name in its folder.
TEST_F(ExchMenuTest, TheCompareButtonDropsItsMenuAndOffersTheLastFile) {
  auto form = Form();
  auto* bar = form->findChild<QWidget*>(QStringLiteral("ToolBarBtnGrid4"));
  ASSERT_NE(bar, nullptr);
  auto* save = bar->findChild<QToolButton*>(QStringLiteral("ToolButtonRowsSaveFilesCGxml"));
  QToolButton* button = form->Exchange().CompareButtonSC();
  ASSERT_NE(save, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->parent(), bar);
  EXPECT_EQ(save->toolTip(), QString::fromUtf8("Salvaţi imobilele de pe rândurile selectate în fişiere CGxml"));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("Comparaţi cu imobilele dintr-un fişier SCxml"));
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  QMenu* menu = form->Exchange().CompareMenuSC();
  ASSERT_EQ(button->menu(), menu);
  EXPECT_EQ(menu->objectName(), QStringLiteral("AdvPopupMenuCompareSC"));
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->objectName() + u'=' + a->text();
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("CompareSConNrIE=Comparaţi cu identificare după număr IE"),
                                QString::fromUtf8("CompareSConIDteren=Comparaţi cu identificare după ID teren")}));
  // The same items as the exchange sub-menu's.
  auto* sub = form->findChild<QMenu*>(QStringLiteral("PopupMenuExchSC"));
  ASSERT_NE(sub, nullptr);
  for (QAction* a : menu->actions()) EXPECT_TRUE(sub->actions().contains(a)) << a->objectName().toStdString();

  // An empty table: the save button says so.
  save->click();
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_EQ(sink.errors.last(), QString::fromUtf8("Nu sunt introduse imobile!"));

  // A click drops the menu down, the button pressed while it is open.
  const auto clickAndLook = [&] {
    bool shown = false, down = false;
    int ticks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (menu->isVisible()) {
        shown = true;
        down = button->isDown();
        menu->hide();
      } else if (++ticks > 100) {
        watch.stop();
      }
    });
    watch.start(20);
    button->click();
    watch.stop();
    return std::pair{shown, down};
  };
  const auto [shown, down] = clickAndLook();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(down);
  EXPECT_FALSE(button->isDown()) << "released when the menu closed";
  // Busy: nothing drops down, and the items do nothing.
  int asked = 0;
  QString seenTitle, seenDir, seenFile;
  QString answer;
  form->Exchange().Dialogs.OpenSCxml = [&](const QString& title, const QString& dir, const QString& file) {
    ++asked;
    seenTitle = title, seenDir = dir, seenFile = file;
    return answer;
  };
  form->CheckButtonEnabled = false;
  EXPECT_FALSE(clickAndLook().first);
  menu->actions().value(1)->trigger();
  EXPECT_EQ(asked, 0);
  form->CheckButtonEnabled = true;

  // Two rows, saved and compared with themselves through the button's item.
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  const QString c = WriteCg(QStringLiteral("c.cgxml"), QStringLiteral("1002"), QStringLiteral("702"));
  mode = 0;
  QString startDir = QStringLiteral("-");
  LastDirAncpiFile = QDir(Path(QString())).filePath(QStringLiteral("gone/deeper"));
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString& dir, bool) {
    startDir = dir;
    return QStringList{a, c};
  };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  ASSERT_EQ(form->Editor().Rows().Cell(wcIdTeren, 2), QStringLiteral("1002"));
  // The exchange files' folder: its nearest existing folder offered, the
  // chosen files' folder kept for the next time.
  EXPECT_EQ(QFileInfo(startDir).canonicalFilePath(), QFileInfo(Path(QString())).canonicalFilePath());
  EXPECT_EQ(QFileInfo(LastDirAncpiFile).canonicalFilePath(), QFileInfo(a).canonicalPath());
  // The current row's load: the cells it may write shown selected first
  // (a cancelled choice changes nothing else).
  form->Grid()->SetRow(2);
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString& dir, bool) {
    startDir = dir;
    return QStringList();
  };
  form->Exchange().ToolButtonRowLoadFileClick();
  EXPECT_EQ(QFileInfo(startDir).canonicalFilePath(), QFileInfo(a).canonicalPath());
  const TGridRect sel = form->Grid()->Selection();
  EXPECT_EQ(std::tuple(sel.Left, sel.Top, sel.Right, sel.Bottom), std::tuple(int(wcIdTeren), 2, int(wcContestatii), 2));
  LastDirAncpiFile.clear();
  const QString dir = Path(QStringLiteral("alte"));
  ASSERT_TRUE(QDir().mkpath(dir));
  const QString other = QDir(dir).filePath(QStringLiteral("S2.SCxml"));
  ASSERT_TRUE(form->Editor().SaveFileSC(other));
  LastDirCompareSC.clear(), LastFileCompareSC.clear();
  answer = other;
  menu->actions().value(1)->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(seenTitle, QString::fromUtf8("Alegeţi fişierul cu sectorul cadastral cu care se face compararea"));
  EXPECT_EQ(form->Exchange().LastCompareSC().Identified, 2);
  EXPECT_EQ(QFileInfo(LastDirCompareSC).canonicalFilePath(), QFileInfo(dir).canonicalFilePath());
  EXPECT_EQ(QFileInfo(LastFileCompareSC).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
  // Again, by IE number: the folder and the file's bare name offered; a
  // cancel keeps both.
  answer.clear();
  menu->actions().value(0)->trigger();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(QFileInfo(seenDir).canonicalFilePath(), QFileInfo(dir).canonicalFilePath());
  EXPECT_EQ(seenFile, QStringLiteral("S2.SCxml"));
  EXPECT_EQ(QFileInfo(LastFileCompareSC).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
  LastDirCompareSC.clear(), LastFileCompareSC.clear();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The configuration read when the window opens, and changed on disk while it is open (decimals of
// coordinates, the CSV separator, the axis names): the CGxml save takes it
// before it asks the folder and writes, and the files read back whole.
TEST_F(ExchMenuTest, TheCgxmlSaveTakesTheConfigurationChangedOnDisk) {
  PLOVIT_REQUIRE_TOOL("python3");
  files.progDir = tmp.path() + u'/';
  files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
  const auto writeCfg = [&](int decimals, char sep, const QString& north) {
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.InitValCfg();
    cfg.SetInt("CfgUnits", "nrzeccoo", decimals);
    cfg.SetInt("CfgFile", "BChCsv", sep);
    EXPECT_TRUE(cfg.SetText("CfgTab", "DenAxaN", north));
    EXPECT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  };
  writeCfg(2, ';', QStringLiteral("N"));
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("VerDateExporXml"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), false);
    ancpitest::AncpiSurveyor().WriteToIniFile(&ini, QStringLiteral("VUD options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  // Opening the window applies the file's configuration already.
  NrZecCoo = 7;
  auto form = Form();
  EXPECT_EQ(NrZecCoo, 2);
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  const QString b = WriteCg(QStringLiteral("b.cgxml"), QStringLiteral("1002"), QStringLiteral("702"));
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return QStringList{a, b}; };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  ASSERT_EQ(form->Editor().Rows().Cell(wcIdTeren, 2), QStringLiteral("1002"));

  writeCfg(5, '|', QStringLiteral("Nord"));
  const QString out = Path(QStringLiteral("cg"));
  ASSERT_TRUE(QDir().mkpath(out));
  int decimalsAsked = -1;
  QChar sepAsked;
  QString northAsked;
  form->Exchange().Dialogs.CGxmlFolder = [&](const QString&) {
    decimalsAsked = NrZecCoo, sepAsked = ChCsvRap, northAsked = DenAxaX;
    return out;
  };
  form->Grid()->SetSelection(GridRectInit(1, 1, form->Grid()->ColCount() - 1, 2));
  form->Exchange().ToolButtonRowsSaveFilesCGxmlClick();
  EXPECT_EQ(decimalsAsked, 5);
  EXPECT_EQ(sepAsked, QChar(u'|'));
  EXPECT_EQ(northAsked, QStringLiteral("Nord"));
  ASSERT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"1001.CGxml", "1002.CGxml"}));
  // Each file read by python3: its land identifier and IE number, its sector.
  const test::ProcResult py = test::Run(
      QStringLiteral("python3"),
      {"-c",
       "import sys, xml.etree.ElementTree as E\n"
       "for f in sys.argv[1:]:\n"
       "  land=E.parse(f).getroot().find('.//Land')\n"
       "  print(land.findtext('CADGENNO'), land.findtext('E2IDENTIFIER'))\n",
       out + QStringLiteral("/1001.CGxml"), out + QStringLiteral("/1002.CGxml")});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(py.out, QStringLiteral("1001 701\n1002 702\n"));
  ResetModelSettings();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// Locked description columns: a row load and an update from files leave the
// land's cells as they are and keep the legal areas that differ; the mode
// question is told of the lock.
TEST_F(ExchMenuTest, LockedDescriptionColumnsStayAndTheirLegalAreaDifferencesAreKept) {
  auto form = Form();
  // A property with a legal area of 500.
  ancpitest::TAncpiWork w;
  ancpitest::FillCgWork(w);
  w.aut = ancpitest::AncpiSurveyor();
  w.imobile.GetImobil(0)->FIdTeren = QStringLiteral("1001");
  w.imobile.GetImobil(0)->FHasSlegTeren = true;
  w.imobile.GetImobil(0)->FSlegTeren = 500;
  const QString a = Path(QStringLiteral("a.cgxml"));
  {
    TAncpiXmlFile x;
    ASSERT_TRUE(x.SetAllData(a, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, nullptr));
    ASSERT_TRUE(x.SaveToFile(a));
  }
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return QStringList{a}; };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  TWorkRowStore& rows = form->Editor().Rows();
  ASSERT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1001"));
  const QString legal = rows.Cell(wcSupActe, 1);
  ASSERT_FALSE(legal.isEmpty());
  const double fileArea = 500;

  bool locked = true;
  form->Exchange().Dialogs.DescColsLocked = [&] { return locked; };
  rows.SetCell(wcSupActe, 1, QStringLiteral("12"));
  rows.SetCell(wcTarla, 1, QStringLiteral("T9"));
  const QString desc = rows.Cell(wcImobil, 1);
  sink.answer = {mrYes, false};
  form->Grid()->SetRow(1);
  form->Exchange().ToolButtonRowLoadFileClick();
  EXPECT_EQ(rows.Cell(wcSupActe, 1), QStringLiteral("12"));
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("T9"));
  EXPECT_EQ(rows.Cell(wcImobil, 1), desc);
  ASSERT_EQ(form->Exchange().LstActSupActe().size(), 1);
  EXPECT_EQ(form->Exchange().LstActSupActe()[0].Row, 1);
  EXPECT_DOUBLE_EQ(form->Exchange().LstActSupActe()[0].Old, 12.0);
  EXPECT_DOUBLE_EQ(form->Exchange().LstActSupActe()[0].New, fileArea);

  // An update from files empties the list first and keeps what it found.
  rows.SetCell(wcSupActe, 1, QStringLiteral("13"));
  bool lockTold = false;
  form->Exchange().Dialogs.LoadMode = [&](bool lockDesc) { return lockTold = lockDesc, 1; };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  EXPECT_TRUE(lockTold);
  EXPECT_EQ(rows.Cell(wcSupActe, 1), QStringLiteral("13"));
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("T9"));
  ASSERT_EQ(form->Exchange().LstActSupActe().size(), 1);
  EXPECT_DOUBLE_EQ(form->Exchange().LstActSupActe()[0].Old, 13.0);

  // Unlocked, the row load writes the file's values again.
  locked = false;
  form->Exchange().ToolButtonRowLoadFileClick();
  EXPECT_EQ(rows.Cell(wcSupActe, 1), legal);
  EXPECT_NE(rows.Cell(wcTarla, 1), QStringLiteral("T9"));
}


// A row loaded from a file whose property has faults: the warning names the
// description's column, and its cell of the row is the one selected.
TEST_F(ExchMenuTest, ARowLoadedWithFaultsSelectsItsDescriptionCell) {
  auto form = Form();
  ancpitest::TAncpiWork w;
  ancpitest::FillCgWork(w);
  w.aut = ancpitest::AncpiSurveyor();
  // The land's one sub-parcel far short of the land's 625 square metres.
  TParcela* land = w.imobile.GetImobil(0)->GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  land->SubParceleList.Clear();
  land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 100, 1, QStringLiteral("CC")));
  const QString a = Path(QStringLiteral("faulty.cgxml"));
  {
    TAncpiXmlFile x;
    ASSERT_TRUE(x.SetAllData(a, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, nullptr));
    ASSERT_TRUE(x.SaveToFile(a));
  }
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return QStringList{a}; };
  TWorkRowStore& rows = form->Editor().Rows();
  form->Grid()->SetRowCount(3);
  rows.SetCell(wcIdTeren, 1, QStringLiteral("1"));
  form->Grid()->SetRow(2);
  form->Grid()->SetCol(wcIdTeren);
  sink.errors.clear();
  form->Exchange().ToolButtonRowLoadFileClick();
  ASSERT_FALSE(rows.Cell(wcImobil, 2).isEmpty()) << "the property was written";
  const QString column = QStringLiteral("„DESCRIEREA IMOBILULUI”");
  bool told = false;
  for (const QString& e : sink.errors) told = told || e.contains(column);
  ASSERT_TRUE(told) << (sink.errors.isEmpty() ? std::string() : sink.errors.join(u'|').toStdString());
  const TGridRect sel = form->Grid()->Selection();
  EXPECT_EQ(std::tuple(sel.Left, sel.Top, sel.Right, sel.Bottom), std::tuple(int(wcImobil), 2, int(wcImobil), 2));
  form->Editor().SetClean();
}

// A load from files is a process of the message window: its Stop button is
// enabled while the run lasts and ends it before its next property; the
// warning about faulty properties added is shown until its box silences it
// in the documentation options file.
TEST_F(ExchMenuTest, LoadFromFilesStopsFromTheMessageWindowAndItsWarningCanBeSilenced) {
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1001"), QStringLiteral("701"));
  const QString b = WriteCg(QStringLiteral("b.cgxml"), QStringLiteral("1002"), QStringLiteral("702"));
  QStringList chosen = {a, b};
  {
    auto form = Form();
    form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return chosen; };
    TWorkRowStore& rows = form->Editor().Rows();
    // An update of an empty table finds nothing: question 357 comes inside
    // the run, and Stop is pressed there.
    mode = 1;
    bool stopEnabled = false;
    sink.onQuestion = [&] {
      QToolButton* stop = form->FormCheck() ? form->FormCheck()->StopButton() : nullptr;
      stopEnabled = stop && stop->isEnabled();
      if (stopEnabled) stop->click();
    };
    sink.answers = {mrYes};
    form->Exchange().ToolButtonRowsLoadFilesClick();
    sink.onQuestion = nullptr;
    EXPECT_TRUE(stopEnabled);
    EXPECT_TRUE(rows.Cell(wcIdTeren, 1).isEmpty()) << "the stopped run appended a property";
    ASSERT_TRUE(form->FormCheck());
    EXPECT_FALSE(form->FormCheck()->StopButton()->isEnabled());
    EXPECT_FALSE(sc::ProcessRunningSC().load());
    form->Editor().SetClean();
  }

  // The faulty property added: warning 512 in the form with its box; ticked,
  // it is kept off in the options file and the next load does not show it.
  ancpitest::TAncpiWork w;
  ancpitest::FillCgWork(w);
  w.aut = ancpitest::AncpiSurveyor();
  TParcela* land = w.imobile.GetImobil(0)->GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  land->SubParceleList.Clear();
  land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 100, 1, QStringLiteral("CC")));
  const QString faulty = Path(QStringLiteral("faulty.cgxml"));
  {
    TAncpiXmlFile x;
    ASSERT_TRUE(x.SetAllData(faulty, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, nullptr));
    ASSERT_TRUE(x.SaveToFile(faulty));
  }
  auto form = Form();
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return chosen; };
  const auto warned = [&] {
    int n = 0;
    for (const QString& t : sink.cont) n += t.startsWith(QStringLiteral("Unele din imobilele adăugate au erori!"));
    return n;
  };
  chosen = {faulty};
  mode = 0;
  sink.cont.clear();
  sink.answer = {mrOk, true};
  form->Exchange().ToolButtonRowsLoadFilesClick();
  ASSERT_FALSE(form->Editor().Rows().Cell(wcImobil, 1).isEmpty());
  EXPECT_EQ(warned(), 1) << sink.cont.join(u'|').toStdString();
  EXPECT_FALSE(IniReadValue(form->Editor().Files().optFile, QStringLiteral("ShowMsg"),
                            QStringLiteral("ShowMsgAtentAtAddImob"), true)
                   .toBool());
  form->Exchange().ToolButtonRowsLoadFilesClick();
  EXPECT_EQ(warned(), 1);
  form->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui
