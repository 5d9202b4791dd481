// The detachments table of TDS: the remainders turn red past a unit of the
// last decimal (areas) or below 0 (openings) and OK then asks 517 or 518,
// a No keeps the window and writes nothing; OK writes the result file and
// leaves "(SetMDetas)"; the previous table comes back at opening; the row
// tools, the defaults offered to new cells, a failed save, and the placement
// in "FormTabDet setting".
#include <functional>
#include <gtest/gtest.h>

#include "FormTabDet.h"
#include "FrmFindReplace.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace plovit;
using namespace plovit::survey;
using namespace plovit::survey::gui;

namespace {

class TabDetDialog : public ::testing::Test {
 protected:
  TTabDetSetup Cfg(bool opening = false) {
    TTabDetSetup s;
    s.Opt.ShowOpening = opening;
    s.Opt.MaxArea = 1000;
    s.Opt.MaxOpening = 20;
    s.ResultFile = dir.filePath("Plovit.det");
    s.IniFile = dir.filePath("Plovit.ini");
    return s;
  }
  void Fill(TFormTabDet& f, const QList<TDetRow>& rows) {
    for (int i = 0; i < rows.size(); ++i) {
      f.XStringGridSup->SetCells(1, i + 1, rows[i].parcel);
      f.XStringGridSup->SetCells(2, i + 1, rows[i].owner);
      f.XStringGridSup->SetCells(3, i + 1, rows[i].area);
      if (f.XStringGridSup->ColCount() > 4) f.XStringGridSup->SetCells(4, i + 1, rows[i].opening);
    }
    f.UpdateRemainders();
  }
  QByteArray Read(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static QByteArray Utf16(const char* text) {
    QByteArray b("\xff\xfe", 2);
    const QString s = QString::fromUtf8(text);
    b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return b;
  }
  QTemporaryDir dir;
};

TEST_F(TabDetDialog, RemaindersAndTheQuestionsOfOk) {
  struct Case {
    bool opening;
    const char *a2, *o2;
    bool areaRed, openingRed;
    QList<int> asked;  // with every answer No
  } cases[] = {
      {false, "400.01", "", false, false, {}},
      {false, "400.02", "", true, false, {517}},
      {true, "400", "8.0000001", false, true, {518}},
      {true, "400", "8.000000001", false, false, {}},
      {true, "400.02", "9", true, true, {517}},  // a No to 517 asks nothing more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a2) + " " + c.o2);
    QFile::remove(dir.filePath("Plovit.det"));
    TFormTabDet f(Cfg(c.opening));
    QList<int> asked;
    f.Ask = [&](int m) { asked << m; return false; };
    Fill(f, {{"1", "Pop", "600", "12"}, {"2", "Ion", c.a2, c.o2}});
    EXPECT_EQ(f.AreaRed(), c.areaRed);
    EXPECT_EQ(f.OpeningRed(), c.openingRed);
    f.ButtonOKClick();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(f.ClosingText().isEmpty(), !c.asked.isEmpty());
    EXPECT_EQ(QFile::exists(dir.filePath("Plovit.det")), c.asked.isEmpty());
  }
  // A Yes writes the table all the same.
  TFormTabDet f(Cfg());
  f.Ask = [](int) { return true; };
  Fill(f, {{"1", "Pop; Ana", "600", ""}, {"2", "Ion", "400.02", ""}, {"3", "Fara suprafata", "", ""}});
  EXPECT_EQ(f.EditRestArea->text(), "-0.02");
  f.ButtonOKClick();
  EXPECT_EQ(f.ClosingText(), "(SetMDetas)");
  EXPECT_EQ(Read(dir.filePath("Plovit.det")), Utf16("1\tPop, Ana\t600.0\t0.0\r\n2\tIon\t400.02\t0.0\r\n"));
}

TEST_F(TabDetDialog, ThePreviousTableComesBackAndDefaultsFollowTheRows) {
  {
    QFile d(dir.filePath("Plovit.det"));
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(Utf16("12A\tPop\t250.5\t0.0\r\n\tnimic\t0\t0.0\r\n7\tIon\t300\t0.0\r\n"));
  }
  TFormTabDet f(Cfg());
  const auto rows = f.Rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].parcel, "12A");
  EXPECT_EQ(rows[0].area, "250.50");
  EXPECT_EQ(rows[1].parcel, "7");
  EXPECT_EQ(f.ParcelDefault(), "8");
  // A new area cell offers what is left; nothing once the rows pass the total.
  EXPECT_EQ(f.AreaDefault(), "449.50");
  Fill(f, {{"12A", "Pop", "800", ""}});
  EXPECT_EQ(f.AreaDefault(), QString());
  EXPECT_EQ(f.EditRestArea->text(), "-100.00");
}

TEST_F(TabDetDialog, RowToolsAndClearing) {
  TFormTabDet f(Cfg());
  Fill(f, {{"1", "A", "100", ""}, {"2", "B", "200", ""}, {"3", "C", "300", ""}});
  TXStringGrid* g = f.XStringGridSup;
  EXPECT_TRUE(f.ToolButtonReverse->isEnabled());
  f.ReverseClick();
  EXPECT_EQ(g->Cells(2, 1), "C");
  EXPECT_EQ(g->Cells(2, 3), "A");
  g->SetRow(1);
  f.RowMoveClick(false);
  EXPECT_EQ(g->Cells(2, 2), "C");
  g->SetRow(2);
  f.RowDelClick();
  EXPECT_EQ(f.Rows().size(), 2);
  EXPECT_EQ(f.EditRestArea->text(), "700.00");
  // Clearing asks 504; a No keeps the rows.
  QList<int> asked;
  bool yes = false;
  f.Ask = [&](int m) { asked << m; return yes; };
  f.ClearClick();
  EXPECT_EQ(f.Rows().size(), 2);
  yes = true;
  f.ClearClick();
  EXPECT_EQ(asked, (QList<int>{504, 504}));
  EXPECT_TRUE(f.Rows().isEmpty());
  EXPECT_EQ(g->RowCount(), 17);
  EXPECT_EQ(f.EditRestArea->text(), "1000.00");
  EXPECT_FALSE(f.ToolButtonClear->isEnabled());
}

TEST_F(TabDetDialog, CsvSaveUsesTheSeparatorAndAFailedSaveKeepsTheWindow) {
  TTabDetSetup s = Cfg(true);
  s.Opt.CsvSep = QLatin1Char('|');
  TFormTabDet f(s);
  Fill(f, {{"1", "Pop", "600", "12.5"}});
  QString pick = dir.filePath("t.CSV");
  f.PickFile = [&](bool save) { EXPECT_TRUE(save); return pick; };
  f.SaveClick();
  EXPECT_EQ(Read(pick), Utf16("1|Pop|600.0|12.5\r\n"));
  pick = dir.filePath("t.txt");
  f.SaveClick();
  EXPECT_EQ(Read(pick), Utf16("1\tPop\t600.0\t12.5\r\n"));
  // The table of a file opens at the current row.
  f.XStringGridSup->SetRow(2);
  f.PickFile = [&](bool) { return dir.filePath("t.CSV"); };
  f.OpenClick();
  EXPECT_EQ(f.Rows().size(), 2);
  EXPECT_EQ(f.XStringGridSup->Cells(4, 2), "12.500");

  TTabDetSetup bad = Cfg();
  bad.ResultFile = dir.filePath("missing/Plovit.det");
  TFormTabDet g(bad);
  QString error;
  g.ShowError = [&](const QString& t) { error = t; };
  Fill(g, {{"1", "Pop", "100", ""}});
  g.ButtonOKClick();
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(g.ClosingText().isEmpty());
}

TEST_F(TabDetDialog, AClickOnATitleMarkNarrowsTheColumnAndGivesItBack) {
  TFormTabDet f(Cfg());
  f.resize(700, 450);
  f.show();
  QApplication::processEvents();
  TXStringGrid* g = f.XStringGridSup;
  auto click = [&](int col) {
    const QPoint p = f.CollapseMarkRect(col).center();
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), g->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &up);
  };
  const int wide = g->ColWidths(2), first = g->ColWidths(1), narrow = g->S(8) + 2;
  click(2);
  EXPECT_EQ(g->ColWidths(2), narrow);
  EXPECT_EQ(g->ColWidths(1), first);  // the other column untouched
  click(2);
  EXPECT_EQ(g->ColWidths(2), wide);
  // A column narrowed by hand takes its last wide width back.
  g->SetColWidths(1, narrow);
  click(1);
  EXPECT_EQ(g->ColWidths(1), first);
}

TEST_F(TabDetDialog, CancelWritesNoTableAndKeepsThePlacement) {
  {
    TFormTabDet f(Cfg());
    Fill(f, {{"1", "Pop", "100", ""}});
    f.XStringGridSup->SetColWidths(2, 150);
    f.reject();
    EXPECT_TRUE(f.ClosingText().isEmpty());
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("Plovit.det")));
  const QString sec = test::PyIniSection(dir.filePath("Plovit.ini"), "FormTabDet setting");
  EXPECT_TRUE(sec.contains("GridTabDet2=150")) << sec.toStdString();
  for (const char* key : {"DPI=", "Left=", "Right=", "Top=", "Bottom=", "WindowState="})
    EXPECT_TRUE(sec.contains(key)) << key;
  TFormTabDet again(Cfg());
  EXPECT_EQ(again.XStringGridSup->ColWidths(2), 150);
}

// Cancel with the find window open closes only that window; closing the
// window itself closes the find window too and ends the dialog.
TEST_F(TabDetDialog, TheFindWindowClosesWithTheTable) {
  TFormTabDet f(Cfg());
  Fill(f, {{"1", "Pop", "100", ""}});
  f.show();
  auto* find = f.findChild<QAction*>(QStringLiteral("Find1"));
  ASSERT_TRUE(find);
  find->trigger();
  f.reject();
  EXPECT_TRUE(f.isVisible()) << "Cancel closes the find window only";
  EXPECT_FALSE(ui::CloseFindReplaceDialog()) << "Cancel left the find window open";
  find->trigger();
  f.close();
  EXPECT_FALSE(f.isVisible()) << "the close box kept the window while the find window was open";
  EXPECT_FALSE(ui::CloseFindReplaceDialog()) << "closing left the find window open";
}

// The row tools in each state of the table: clear while it holds a row,
// reverse while it holds two, the moves by the current row.
TEST_F(TabDetDialog, TheRowToolsFollowTheRowsAndTheCurrentRow) {
  TFormTabDet f(Cfg());
  TXStringGrid* g = f.XStringGridSup;
  struct State {
    const char* name;
    std::function<void()> set;
    // add, delete, up, down, clear, reverse
    std::vector<bool> on;
  } states[] = {
      // The table keeps its empty rows: one of them may go.
      {"an empty table", [&] { g->SetRow(1); }, {true, true, false, true, false, false}},
      {"one row", [&] { Fill(f, {{"1", "A", "100", ""}}); }, {true, true, false, true, true, false}},
      {"three rows, the first current", [&] {
         Fill(f, {{"1", "A", "100", ""}, {"2", "B", "200", ""}, {"3", "C", "300", ""}});
         g->SetRow(2);
         g->SetRow(1);
       },
       {true, true, false, true, true, true}},
      {"the third current", [&] { g->SetRow(3); }, {true, true, true, true, true, true}},
      {"the table's last row current", [&] { g->SetRow(g->RowCount() - 1); }, {true, true, true, false, true, true}},
      {"cleared", [&] {
         f.Ask = [](int) { return true; };
         f.ClearClick();
         g->SetRow(2);
         g->SetRow(1);
       },
       {true, true, false, true, false, false}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    const std::vector<bool> now{f.ToolButtonRowAdd->isEnabled(),      f.ToolButtonRowDel->isEnabled(),
                                f.ToolButtonRowMoveUp->isEnabled(),   f.ToolButtonRowMoveDown->isEnabled(),
                                f.ToolButtonClear->isEnabled(),       f.ToolButtonReverse->isEnabled()};
    EXPECT_EQ(now, s.on);
  }
}

}  // namespace
