// The land-title commands of the sector window over a real Jet4 extract:
// the menu, the import of the selected rows through the window's hooks (the
// work modified, one Undo), a run stopped from the message window still
// leaving the work modified so that closing asks to save, the refusals, and
// the search window receiving the selection's lists (298 without any) and
// closed before a reload.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include "FileDocCad.h"
#include "FrmFindDBT.h"
#include "FrmRidAV.h"
#include "SCWinExchange.h"
#include "MsgListSC.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormDdapt : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    PLOVIT_REQUIRE_TOOL("python3");
    const QString run = Path(QStringLiteral("run"));
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", run.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              QStringLiteral(PLOVIT_TEST_DATA_DIR "/data/sc_extract.json"), Path("extract.mdb")});
    ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  }
  // Rows (land ID, measured area, tarla, parcel, title), the extract beside the file.
  std::unique_ptr<TFormRidAV> Form(const QList<QStringList>& in, const QString& mdb = QStringLiteral("extract.mdb")) {
    TFileDocCad w(true);
    TMemRowStore fresh(kSectorColCount, int(in.size()) + 1);
    for (int i = 0; i < in.size(); ++i)
      for (int k = 0; k < 5; ++k) fresh.SetCell(k == 0 ? wcIdTeren : k == 1 ? wcSupMas : wcTarla + k - 2, i + 1, in[i][k]);
    w.Rows().TakeRows(fresh);
    w.Info().Siruta = 202;
    w.Info().MdbFile = mdb;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S7.SCxml"));
    f->Exchange().Dialogs.PersAddress = [](TAddress&) { return true; };
    f->Exchange().Dialogs.ParcChoice = [this](const TCMParcAsk& a) {
      ++choices;
      if (onChoice) onChoice();
      return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false};
    };
    f->Exchange().Dialogs.OverwriteQuestion = [](const QString&, int, int, bool&) { return int(mrYes); };
    return f;
  }
  static void SelectRows(TFormRidAV& f, int top, int bottom) {
    f.Grid()->SetSelection({1, top, f.Grid()->ColCount() - 1, bottom});
  }
  static QStringList Cells(TFormRidAV& f) {
    QStringList all;
    const TWorkRowStore& r = f.Editor().Rows();
    for (int row = 1; row < r.RowCount(); ++row)
      for (int c = 1; c < r.ColCount(); ++c) all << r.Cell(c, row);
    return all;
  }
  int choices = 0;
  std::function<void()> onChoice;
};

TEST_F(FormDdapt, TheCheckMenuHoldsTheCommands) {
  auto f = Form({{"1", "1000", "10", "1", "T1"}});
  auto* menu = f->findChild<QMenu*>(QStringLiteral("AdvPopupMenuCheckSC"));
  ASSERT_NE(menu, nullptr);
  for (const char* name : {"ToolButtonFindDB", "ToolButtonSelFindDBT", "ToolButtonImportDB", "ToolButtonCompareInDB"})
    EXPECT_NE(menu->findChild<QAction*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("ToolButtonSelFindDBT"))->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_D));
}

TEST_F(FormDdapt, ImportMarksModifiedAndOneUndoRevertsIt) {
  auto f = Form({{"1", "1000", "10", "1", "T1"}, {"2", "", "", "", "T2"}});
  const QStringList before = Cells(*f);
  // Not whole rows: 152, nothing imported.
  f->Grid()->SetSelection({7, 1, 8, 2});
  EXPECT_FALSE(f->Exchange().ToolButtonImportDBClick());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().startsWith(QString::fromUtf8("Nu sunt selectate rânduri în tabel!")));
  SelectRows(*f, 1, 2);
  ASSERT_TRUE(f->Exchange().ToolButtonImportDBClick());
  EXPECT_EQ(choices, 1);
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_FALSE(f->Editor().Rows().Cell(wcInscrieri, 1).isEmpty());
  EXPECT_FALSE(f->Editor().Rows().Cell(wcInscrieri, 2).isEmpty());
  ASSERT_NE(f->FormCheck(), nullptr);
  EXPECT_GT(f->FormCheck()->NodeCount(), 10);
  f->UndoClick();
  EXPECT_EQ(Cells(*f), before);
}

TEST_F(FormDdapt, StoppedImportStillAsksToSaveOnClose) {
  auto f = Form({{"1", "", "", "", "T2"}, {"2", "1000", "10", "1", "T1"}});
  // Stop pressed while the first row's choice is open: the run ends before row 2.
  onChoice = [] { sc::ProcessRunningSC() = false; };
  SelectRows(*f, 1, 2);
  EXPECT_TRUE(f->Exchange().ToolButtonImportDBClick());
  EXPECT_TRUE(f->Editor().Rows().Cell(wcActe, 2).isEmpty());
  EXPECT_FALSE(f->Editor().Rows().Cell(wcActe, 1).isEmpty());
  EXPECT_TRUE(f->Editor().Modified());
  sink.questions.clear();
  sink.answers = {mrCancel};
  EXPECT_EQ(f->AskSaveModifiedSC(false), mrCancel);
  EXPECT_EQ(sink.questions.size(), 1);
}

// Question 908 before a filled cell is written: "Aplică pentru toate" with No
// keeps the rest without asking, with Yes writes them all, Cancel keeps the
// cell and ends the run there (what was written stays, one Undo reverts it).
TEST_F(FormDdapt, OverwriteQuestionAnswersForTheWholeRun) {
  struct Case {
    int answer;
    bool applyAll;
    int questions;
    bool row1Kept, row2Kept, row2Deeds;
  };
  for (const Case& c : {Case{mrNo, true, 1, true, true, true}, Case{mrYes, true, 1, false, false, true},
                        Case{mrNo, false, 3, true, true, true}, Case{mrCancel, false, 1, true, true, false}}) {
    SCOPED_TRACE(c.answer * 10 + c.applyAll);
    auto f = Form({{"1", "1000", "10", "1", "T1"}, {"2", "", "", "", "T2"}});
    const QString old = QStringLiteral("persoana veche");
    f->Editor().Rows().SetCell(wcPersoane, 1, old);
    f->Editor().Rows().SetCell(wcPersoane, 2, old);
    const QStringList before = Cells(*f);
    QStringList asked;
    QList<int> cols;
    f->Exchange().Dialogs.OverwriteQuestion = [&](const QString& text, int col, int row, bool& applyAll) {
      asked << text;
      cols << col;
      EXPECT_EQ(f->Grid()->Row(), row);
      EXPECT_EQ(f->Grid()->Col(), col);
      applyAll = c.applyAll;
      return c.answer;
    };
    SelectRows(*f, 1, 2);
    EXPECT_TRUE(f->Exchange().ToolButtonImportDBClick());
    ASSERT_EQ(asked.size(), c.questions);
    // Row 1's persons first; without "Aplică pentru toate" row 2 asks for its
    // title numbers and its persons too.
    EXPECT_EQ(asked[0], GetAttentionVUD(908, QStringLiteral("persoane")));
    EXPECT_EQ(cols[0], int(wcPersoane));
    if (c.questions == 3) { EXPECT_EQ(cols, (QList<int>{wcPersoane, wcNrTitlu, wcPersoane})); }
    const TWorkRowStore& r = f->Editor().Rows();
    EXPECT_EQ(r.Cell(wcPersoane, 1) == old, c.row1Kept);
    EXPECT_EQ(r.Cell(wcPersoane, 2) == old, c.row2Kept);
    EXPECT_EQ(!r.Cell(wcActe, 2).isEmpty(), c.row2Deeds);
    EXPECT_TRUE(f->Editor().Modified());
    f->UndoClick();
    EXPECT_EQ(Cells(*f), before);
  }
}

// The import's questions open at the lower-left corner of the cell they are
// about: 908 at the cell to be written, 910 (a row the extract does not hold)
// as a warning at the row's tarla cell.
TEST_F(FormDdapt, ImportQuestionsOpenAtTheirCell) {
  auto f = Form({{"1", "1000", "10", "1", "T1"}, {"2", "", "97", "98", "T99"}});
  f->Exchange().Dialogs.OverwriteQuestion = nullptr;
  f->Editor().Rows().SetCell(wcPersoane, 1, QStringLiteral("persoana veche"));
  sink.answer = {mrNo, false};
  SelectRows(*f, 1, 2);
  f->Exchange().ToolButtonImportDBClick();
  ASSERT_EQ(sink.cont.size(), 2);
  EXPECT_EQ(sink.cont[0], GetAttentionVUD(908, QStringLiteral("persoane")));
  EXPECT_TRUE(sink.cont[1].contains(QStringLiteral("nu au fost identificate parcele"))) << sink.cont[1].toStdString();
  ASSERT_EQ(sink.contAt.size(), 2);
  TXStringGrid* g = f->Grid();
  const auto corner = [g](int col, int row) { return g->viewport()->mapToGlobal(g->CellRect(col, row).bottomLeft()); };
  EXPECT_EQ(sink.contAt[0], std::make_pair(corner(wcPersoane, 1), false));
  EXPECT_EQ(sink.contAt[1], std::make_pair(corner(wcTarla, 2), true));
}

TEST_F(FormDdapt, LockedDescriptionColumnsKeepTheirCells) {
  auto f = Form({{"1", "1000", "10", "1", "T1"}});
  f->Exchange().Dialogs.DescColsLocked = [] { return true; };
  SelectRows(*f, 1, 1);
  ASSERT_TRUE(f->Exchange().ToolButtonImportDBClick());
  const TWorkRowStore& r = f->Editor().Rows();
  EXPECT_TRUE(r.Cell(wcSupActe, 1).isEmpty());
  EXPECT_TRUE(r.Cell(wcImobil, 1).isEmpty());
  EXPECT_FALSE(r.Cell(wcPersoane, 1).isEmpty());
  EXPECT_FALSE(r.Cell(wcInscrieri, 1).isEmpty());
}

TEST_F(FormDdapt, RefusalsBeforeAnythingOpens) {
  struct Case {
    QString mdb;
    int msgStart;  // the message's first words
    const char* text;
  };
  for (const Case& c : {Case{QString(), 0, "Nu a fost selectat fişierul cu baza de date extrasă din DDAPT!"},
                        Case{QStringLiteral("lipsa.mdb"), 0, "Fişierul „"}}) {
    SCOPED_TRACE(c.mdb.toStdString());
    auto f = Form({{"1", "1000", "10", "1", "T1"}}, c.mdb);
    SelectRows(*f, 1, 1);
    sink.errors.clear();
    EXPECT_FALSE(f->Exchange().ToolButtonImportDBClick());
    EXPECT_FALSE(f->Exchange().ToolButtonCompareInDBClick());
    ASSERT_EQ(sink.errors.size(), 2);
    for (const QString& e : sink.errors) EXPECT_TRUE(e.startsWith(QString::fromUtf8(c.text))) << e.toStdString();
    EXPECT_FALSE(f->Editor().Modified());
  }
}

TEST_F(FormDdapt, ComparisonReportsIntoTheMessageWindowAndWritesNothing) {
  auto f = Form({{"1", "1000", "10", "1", "T1"}, {"2", "500", "12", "1", ""}});
  const QStringList before = Cells(*f);
  EXPECT_TRUE(f->Exchange().ToolButtonCompareInDBClick());
  EXPECT_EQ(Cells(*f), before);
  EXPECT_FALSE(f->Editor().Modified());
  ASSERT_NE(f->FormCheck(), nullptr);
  EXPECT_GT(f->FormCheck()->NodeCount(), 8);
}

TEST_F(FormDdapt, FindWindowGetsTheSelectionsListsAndClosesBeforeAReload) {
  auto f = Form({{"1", "1000", "10, 13", "1", "T1"}, {"2", "1200", "", "", ""}});
  f->Editor().Rows().SetCell(wcSupActe, 1, QStringLiteral("500"));
  f->Editor().Rows().SetCell(wcSupActe, 2, QStringLiteral("1200"));
  f->Grid()->SetSelection({4, 1, 9, 2});
  ASSERT_TRUE(f->Exchange().ToolButtonSelFindDBTClick());
  const TCMFindDBTInputs& in = f->Exchange().Dialogs.LastFindDBTInputs;
  EXPECT_EQ(in.Tarla, (QStringList{QStringLiteral("10"), QStringLiteral("13")}));
  EXPECT_EQ(in.Parcela, QStringList{QStringLiteral("1")});
  EXPECT_EQ(in.Titlu, QStringList{QStringLiteral("T1")});
  EXPECT_TRUE(in.UseSup);
  EXPECT_DOUBLE_EQ(in.SupMin, 500);
  EXPECT_DOUBLE_EQ(in.SupMax, 1200);
  TFormFindDBT* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* x = qobject_cast<TFormFindDBT*>(t); x && x->isVisible()) w = x;
  ASSERT_NE(w, nullptr);
  // A second find reuses the one window.
  f->Grid()->SetSelection({7, 1, 7, 1});
  ASSERT_TRUE(f->Exchange().ToolButtonSelFindDBTClick());
  int shown = 0;
  for (QWidget* t : QApplication::topLevelWidgets()) shown += qobject_cast<TFormFindDBT*>(t) && t->isVisible();
  EXPECT_EQ(shown, 1);
  // Cells of none of the five columns: 298.
  f->Grid()->SetSelection({2, 1, 3, 2});
  sink.errors.clear();
  EXPECT_FALSE(f->Exchange().ToolButtonSelFindDBTClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("În căsuţele selectate nu au fost identificate date")));
  // The table's own menu holds the search of the selected cells too.
  auto* grid = f->findChild<QMenu*>(QStringLiteral("PopupMenuGridParc"));
  ASSERT_NE(grid, nullptr);
  QAction* item = grid->findChild<QAction*>(QStringLiteral("SelFindDBT"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  f->Grid()->SetSelection({8, 2, 8, 2});
  f->Editor().Rows().SetCell(wcParcela, 2, QStringLiteral("7"));
  item->trigger();
  EXPECT_EQ(f->Exchange().Dialogs.LastFindDBTInputs.Parcela, QStringList{QStringLiteral("7")});
  // The file rewritten by another window: the search window goes first.
  f->Protocol().BeforeReload();
  EXPECT_FALSE(w->isVisible());
}

// The plain find opens the search window also without an extract set (the
// user picks one there), refuses a set extract that is missing (286), and
// gives the window the list separator of the configuration as it is now.
TEST_F(FormDdapt, PlainFindTakesTheConfigurationsSeparatorAndAnUnsetExtract) {
  const auto shownWindow = [] {
    TFormFindDBT* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* x = qobject_cast<TFormFindDBT*>(t); x && x->isVisible()) w = x;
    return w;
  };
  files.progDir = tmp.path() + u'/';
  files.cfgFile = Path("Plovit.cfg");
  frame::TPlovCfgFile cfg(files.progDir);
  cfg.InitValCfg();
  cfg.SetInt("CfgFile", "BChCsv", '|');
  ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  {
    auto f = Form({{"1", "1000", "10", "1", "T1"}}, QString());
    ASSERT_TRUE(f->Exchange().ToolButtonFindDBClick());
    TFormFindDBT* w = shownWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CsvSeparator(), QChar(u'|'));
    EXPECT_FALSE(f->Exchange().Dialogs.LastFindDBTInputs.Any());
    w->close();
  }
  auto f = Form({{"1", "1000", "10", "1", "T1"}}, QStringLiteral("lipsa.mdb"));
  sink.errors.clear();
  EXPECT_FALSE(f->Exchange().ToolButtonFindDBClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Fişierul „"))) << sink.errors[0].toStdString();
  ResetModelSettings();
}

}  // namespace
}  // namespace plovit::cadastre::gui

