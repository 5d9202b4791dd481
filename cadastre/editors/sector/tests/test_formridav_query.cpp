// The search of the sector window's table by criteria, offscreen: the tool
// button opens the criteria dialog (stood in for by the window's dialog hook),
// the message window gets the heading, one heading line per property found
// and the final counts; a dialog without criteria leaves the window as it
// was; Stop during the search still writes the counts of the rows seen; a
// found property's line leads to it after the table was sorted.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <utility>

#include "FilterImob.h"
#include "FormCheckTabSC.h"
#include "FormViewPdf.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "SCWinExchange.h"
#include "MsgListSC.h"
#include "MsgVUD.h"
#include "SCWinRowMenu.h"
#include "SCWinRows.h"
#include "WorkPathsVUD.h"
#include "PlovitTest.h"
#include "ProgressBarProc.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVQueryTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form(int rows = 4) {
    TFileDocCad w(true);
    wftest::FillWork(w, rows);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S7.SCxml"));
    return f;
  }
  static QStringList Lines(TFormRidAV& f) {
    QStringList out;
    if (!f.FormCheck()) return out;
    for (QTreeWidgetItemIterator it(f.FormCheck()->Tree()); *it; ++it) out << (*it)->text(0);
    return out;
  }
};

TEST_F(FormRidAVQueryTest, TheButtonListsWhatTheCriteriaFind) {
  auto f = Form();
  QToolButton* b = f->findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreSC"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->toolTip(), QString::fromUtf8("Căutaţi imobile folosind criterii de căutare"));
  TWorkRowStore& rows = f->Editor().Rows();
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) rows.SetCell(10, r, sctest::ImobSubparcels(1));
  int asked = 0;
  f->Exchange().Dialogs.FilterRun = [&](TFilterImob& flt) {
    ++asked;
    flt.Clear();
    flt.LogConditAND = true;
    flt.LstBoolImobGen.SetCount(23);
    flt.LstBoolImobGen.SetBool(10, true);  // without buildings
    flt.LstIdTeren = {f->Editor().Rows().Cell(2, 2)};
    return true;
  };
  b->click();
  QApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_NE(f->FormCheck(), nullptr);
  const QStringList l = Lines(*f);
  ASSERT_GE(l.size(), 9) << l.join(u'\n').toStdString();
  EXPECT_EQ(l[0], QStringLiteral("IMOBILE IDENTIFICATE"));
  EXPECT_EQ(l[1], QStringLiteral("     Număr total criterii de căutare: 2"));
  EXPECT_EQ(l[2], QString::fromUtf8("     Condiţia logică: ŞI"));
  EXPECT_TRUE(l[4].startsWith(QStringLiteral("Imobilul cu ID teren: ") + f->Editor().Rows().Cell(2, 2))) << l[4].toStdString();
  EXPECT_TRUE(l.contains(QString(60, u'_')));
  EXPECT_TRUE(l.contains(QStringLiteral("Indicatori finali")));
  EXPECT_TRUE(l.contains(QStringLiteral("     Număr imobile identificate: 1 din 4"))) << l.join(u'\n').toStdString();
  EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& s) { return s.startsWith("Timp scurs: "); }));
  EXPECT_FALSE(sc::ProcessRunningSC().load());
  // The count in the colour hint, framed like the program's other counts.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(), QString::fromUtf8("\r\n    Număr imobile identificate: 1    \r\n"));

  // No criterion: the window keeps its lines when the dialog does not ask to empty it.
  f->Exchange().Dialogs.FilterRun = [](TFilterImob& flt) {
    flt.Clear();
    flt.ClearMsgAnt = false;
    return true;
  };
  EXPECT_EQ(f->Exchange().ToolButtonFiltreSCClick(), -1);
  EXPECT_EQ(Lines(*f), l);
}

// Every property without buildings, so that each row is found.
void FindAll(TFilterImob& flt) {
  flt.Clear();
  flt.LogConditAND = true;
  flt.LstBoolImobGen.SetCount(23);
  flt.LstBoolImobGen.SetBool(10, true);
}

TEST_F(FormRidAVQueryTest, StopDuringTheSearchEndsItWithTheCountsOfTheRowsSeen) {
  auto f = Form(250);
  TWorkRowStore& rows = f->Editor().Rows();
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) rows.SetCell(10, r, sctest::ImobSubparcels(1));
  f->Exchange().Dialogs.FilterRun = [&](TFilterImob& flt) {
    FindAll(flt);
    // Stop is pressed once the search has found some properties and lets
    // the window's events run.
    auto* t = new QTimer(f.get());
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, f.get(), [&, t] {
      if (sc::GetCountMsgLinesSC() < 20) return;
      t->stop();
      f->FormCheck()->StopButton()->click();
    });
    t->start();
    return true;
  };
  // The window's bar counts the rows while the search runs.
  auto* bar = f->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  int shownSteps = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, f.get(), [&](int) { shownSteps += bar->isVisible(); });
  const int found = f->Exchange().ToolButtonFiltreSCClick();
  EXPECT_GT(found, 0);
  EXPECT_LT(found, 250);
  EXPECT_GT(shownSteps, 0);
  EXPECT_FALSE(bar->isVisible()) << "hidden after a stop";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  const QStringList l = Lines(*f);
  const QString counts = QStringLiteral("     Număr imobile identificate: %1 din ").arg(found);
  const auto it = std::find_if(l.begin(), l.end(), [&](const QString& s) { return s.startsWith(counts); });
  ASSERT_NE(it, l.end()) << l.join(u'\n').toStdString();
  EXPECT_LT(it->mid(counts.size()).toInt(), 250) << "the rows seen, not the table's";
  EXPECT_TRUE(l.contains(QStringLiteral("Indicatori finali")));
  EXPECT_FALSE(sc::ProcessRunningSC().load());
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
  // The next search runs to the end.
  f->Exchange().Dialogs.FilterRun = [](TFilterImob& flt) {
    FindAll(flt);
    return true;
  };
  EXPECT_EQ(f->Exchange().ToolButtonFiltreSCClick(), 250);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum()) << "a whole search runs the bar to its end";
}

TEST_F(FormRidAVQueryTest, AFoundPropertyIsReachedAfterTheTableWasSorted) {
  auto f = Form(6);
  TWorkRowStore& rows = f->Editor().Rows();
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) rows.SetCell(10, r, sctest::ImobSubparcels(1));
  const QString id = rows.Cell(2, 2);
  f->Exchange().Dialogs.FilterRun = [&](TFilterImob& flt) {
    FindAll(flt);
    flt.LstIdTeren = {id};
    return true;
  };
  ASSERT_EQ(f->Exchange().ToolButtonFiltreSCClick(), 1);
  // The table reordered as a sort would: the property moves to the last row.
  rows.MoveRow(2, rows.RowCount() - 1);
  ASSERT_EQ(rows.Cell(2, rows.RowCount() - 1), id);
  QTreeWidgetItem* line = nullptr;
  for (QTreeWidgetItemIterator it(f->FormCheck()->Tree()); *it; ++it)
    if ((*it)->text(0).startsWith(QStringLiteral("Imobilul cu ID teren: ") + id)) line = *it;
  ASSERT_NE(line, nullptr);
  f->FormCheck()->Tree()->setCurrentItem(line);
  f->FormCheck()->GoToMsgTarget(false);
  QApplication::processEvents();
  EXPECT_EQ(f->Grid()->Row(), rows.RowCount() - 1);
}

// A message on a whole column (row 0) selects that column, or its block of
// columns, over every data row of the table.
TEST_F(FormRidAVQueryTest, AColumnWidePlaceSelectsItsColumnsOverEveryDataRow) {
  auto f = Form(5);
  const int last = f->Grid()->RowCount() - 1;
  const int first = f->Grid()->FixedRows();
  f->GoToCell(3, 0, 1);
  TGridRect s = f->Grid()->Selection();
  EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(3, first, 3, last));
  f->GoToCell(3, 0, 4);
  s = f->Grid()->Selection();
  EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(3, first, 6, last));
}

// Before the criteria are asked the description columns are unlocked and
// the attached files' folders are the work's, a missing deeds folder told
// (warning 524): the criteria over scanned files read names against them.
TEST_F(FormRidAVQueryTest, TheSearchTakesTheWorksAttachmentFoldersAndUnlocksTheDescriptions) {
  auto f = Form();
  QTemporaryDir scans;
  ASSERT_TRUE(scans.isValid());
  auto* cale = f->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_NE(cale, nullptr);
  const QString acte = QDir(scans.path()).absolutePath() + u'/';
  QString seenBase = QStringLiteral("-");
  f->Exchange().Dialogs.FilterRun = [&](TFilterImob& flt) {
    seenBase = BaseDirAttach1;
    flt.Clear();
    return false;
  };
  f->Rows().LockColDescAction()->setChecked(true);
  cale->setText(acte);
  BaseDirAttach1 = QStringLiteral("/vechi/");
  sink.cont.clear();
  f->Exchange().ToolButtonFiltreSCClick();
  EXPECT_EQ(QDir::cleanPath(seenBase), QDir::cleanPath(acte));
  EXPECT_TRUE(sink.cont.isEmpty());
  EXPECT_FALSE(f->Rows().DescLocked());
  // A folder that is not there: told, and no base taken from it.
  cale->setText(acte + QStringLiteral("lipsa/"));
  sink.answer = {mrOk, false};
  f->Exchange().ToolButtonFiltreSCClick();
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].startsWith(GetWarningVUD(524).section(QStringLiteral("..."), 0, 0)))
      << sink.cont[0].toStdString();
  EXPECT_TRUE(seenBase.isEmpty()) << seenBase.toStdString();
  f->Editor().SetClean();
}

// The search and the table's own menu take the title viewer's hint away, as
// they do the colour hint.
TEST_F(FormRidAVQueryTest, TheSearchAndTheTableMenuTakeTheTitleViewersHintAway) {
  auto f = Form();
  TFormViewPdf* v = ShowFormViewPdf(QStringLiteral("TFormRidAV"), false, {}, nullptr, nullptr, nullptr);
  ASSERT_NE(v, nullptr);
  auto* hint = v->findChild<QLabel*>(QStringLiteral("HintMsgPdf"));
  ASSERT_NE(hint, nullptr);
  f->Exchange().Dialogs.FilterRun = [](TFilterImob& flt) {
    FindAll(flt);
    return true;
  };
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"the search", [&] { f->Exchange().ToolButtonFiltreSCClick(); }},
      {"the table's menu", [&] { f->RowMenu().UpdateGridMenuSC(); }},
  };
  for (const auto& [name, run] : commands) {
    SCOPED_TRACE(name);
    v->OpenPdfFile(Path("lipsa.pdf"), QStringLiteral("lipsă"));
    ASSERT_TRUE(hint->isVisibleTo(v));
    run();
    EXPECT_FALSE(hint->isVisibleTo(v));
  }
  FreeFormViewPdf();
}

}  // namespace
}  // namespace plovit::cadastre::gui
