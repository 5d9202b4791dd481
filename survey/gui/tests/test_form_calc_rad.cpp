// The radiated-points window offscreen: opening by RAD and /R, typing into
// the grids with their defaults, the station list's edits, the calculation
// with the message jump, the saves of every coordinate kind, the report to
// the CAD side and the closing questions with the settings written.
#include <gtest/gtest.h>

#include "../../../ui/tests/UiTestUtil.h"
#include "CalcRadDoc.h"
#include "CalcRadTexts.h"
#include "CellEditor.h"
#include "EditReal.h"
#include "FisCod.h"
#include "FormPlace.h"
#include "GridCooFiles.h"
#include "IniFonts.h"
#include "FisCoo.h"
#include "FisInstr.h"
#include "FormCalcRad.h"
#include "FormCfgPlov.h"
#include "LangFile.h"
#include "ProcDataModule.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "ScreenProvider.h"
#include "UtilStream.h"
#include "VclStyles.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAction>
#include <functional>
#include <QComboBox>
#include <QMenu>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolTip>
#include <QMouseEvent>
#include <QKeyEvent>

using namespace plovit::survey;
using plovit::TEditInplace;
using plovit::TXStringGrid;
using plovit::survey::gui::TCalcRadSetup;
using plovit::survey::gui::TFormCalcRad;

namespace {

// Station S (1000, 2000, 50) oriented north on B, two measured points.
TMas FixtureJob() {
  TMas m;
  m.FOptCalcRad.RedCK = false;
  m.FOptCalcRad.AddPtSt = false;
  m.AddPnt("S", 1000, 2000, 50, "ST");
  m.AddPnt("B", 1100, 2000, 0, "ST");
  m.AddStn("S");
  m.StnSetHs(0, 1.5);
  m.StnAddViz(0, "B", 0, 100);
  m.StnAddMas(0, "7", 10, 100, 100, 1.5, "gard");
  m.StnAddMas(0, "8", 20, 200, 100, 1.5, "");
  return m;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TCalcRadSetup MakeSetup(TRadMode mode, const QString& param, const QString& ini) {
  TCalcRadSetup s;
  s.Mode = mode;
  s.Param = param;
  s.IniFile = ini;
  s.CodSt = "ST";
  return s;
}

// A form whose questions and file choices are answered by the test.
struct Answers {
  QList<int> asked;
  QList<TRadAnswer> answers;
  QStringList errors;
  QString fileToPick;
  void Hook(TFormCalcRad& f) {
    f.Ask = [this](int line, const QString&) {
      asked << line;
      return answers.isEmpty() ? TRadAnswer::Cancel : answers.takeFirst();
    };
    f.ShowError = [this](const QString& t) { errors << t; };
    f.PickFile = [this](int, const QString&, int&) { return fileToPick; };
  }
};

// Types text into a cell through its editor, as F2, typing and leaving do.
QString TypeCell(TXStringGrid* g, int col, int row, const QString* text) {
  g->SetCol(col);
  g->SetRow(row);
  g->setFocus();
  QApplication::processEvents();
  uitest::Key(g, Qt::Key_F2);
  if (auto* c = dynamic_cast<plovit::TComboCellEditor*>(g->CellEditor())) {
    EXPECT_TRUE(c->Inplace() && c->Inplace()->isVisible());
    if (!c->Inplace()) return {};
    const QString shown = c->Inplace()->currentText();
    if (text) c->Inplace()->setEditText(*text);
    g->ForceToStopCellEditing();
    return shown;
  }
  auto* e = dynamic_cast<plovit::TEditCellEditor*>(g->CellEditor());
  EXPECT_TRUE(e && e->Inplace() && e->Inplace()->isVisible());
  if (!e || !e->Inplace()) return {};
  const QString shown = e->Inplace()->text();
  if (text) e->Inplace()->setText(*text);
  g->ForceToStopCellEditing();
  return shown;
}

void FocusOut(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w, &out);
}

int MulDivOf(int v, int dpi) { return (v * dpi + 48) / 96; }

QStringList Items(QListWidget* l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

}  // namespace

TEST(FormCalcRad, OpeningModes) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  {
    // RAD from the drawing: its job file with ".rad", loaded; the report button on.
    TFormCalcRad f(MakeSetup(TRadMode::Cad, dir.filePath("site.dwg"), dir.filePath("p.ini")));
    EXPECT_EQ(f.Doc().JobFile(), dir.filePath("site.rad"));
    EXPECT_EQ(f.GridStn()->Cells(1, 1), "S");
    EXPECT_EQ(f.GridStn()->Cells(1, 2), "B");
    EXPECT_EQ(Items(f.StationList()), QStringList{"S"});
    EXPECT_EQ(f.StationNameBox()->currentText(), "S");
    EXPECT_EQ(f.GridViz()->Cells(1, 1), "B");
    EXPECT_EQ(f.GridMas()->Cells(1, 2), "8");
    EXPECT_EQ(f.GridMas()->Cells(2, 2), "20.000");
    EXPECT_FALSE(f.OmedBox()->text().isEmpty());
    EXPECT_TRUE(f.ReportButton()->isEnabled());
    EXPECT_TRUE(f.windowTitle().contains("site.rad")) << f.windowTitle().toStdString();
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
  }
  {
    // /R on a file that is not a measurement file: said once shown, grids empty.
    const QString bad = dir.filePath("notes.txt");
    QFile t(bad);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("shopping list\nmilk\n");
    t.close();
    TFormCalcRad f(MakeSetup(TRadMode::Standalone, bad, dir.filePath("p.ini")));
    Answers a;
    a.Hook(f);
    f.show();
    // Said once the window is placed.
    QElapsedTimer placed;
    placed.start();
    while (a.errors.isEmpty() && placed.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(a.errors.size(), 1);
    EXPECT_TRUE(a.errors[0].contains("notes.txt"));
    EXPECT_EQ(f.Doc().LastError(), kRadErrBadFile);
    for (TXStringGrid* g : {f.GridStn(), f.GridViz(), f.GridMas(), f.GridRad()}) EXPECT_TRUE(g->IsEmpty());
    EXPECT_EQ(f.StationList()->count(), 0);
    EXPECT_FALSE(f.ReportButton()->isEnabled());
    EXPECT_FALSE(f.GridMas()->isEnabled());  // no station selected
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    a.answers = {TRadAnswer::No};
    f.close();
    EXPECT_TRUE(a.asked.isEmpty());  // nothing changed, nothing asked
  }
}

TEST(FormCalcRad, TypingIntoTheGridsUsesTheDefaultsAndWritesTheJob) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("j.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("j.rad"), dir.filePath("p.ini")));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  EXPECT_FALSE(f.Doc().Modified());

  TXStringGrid* m = f.GridMas();
  m->SetRowCount(5);
  const QString n45 = "0045", empty, d = "12.5";
  TypeCell(m, 1, 3, &n45);
  // The next row proposes 46; the target height "1.500".
  EXPECT_EQ(TypeCell(m, 1, 4, nullptr), "46");
  EXPECT_EQ(TypeCell(m, 5, 4, nullptr), "1.500");
  TypeCell(m, 2, 4, &d);
  const QString hz = "50", hr = "1.7";
  TypeCell(m, 3, 4, &hz);
  TypeCell(m, 5, 4, &hr);
  EXPECT_EQ(TypeCell(m, 5, 3, nullptr), "1.700");  // the last target height typed
  // A cleared distance becomes "*".
  TypeCell(m, 2, 1, &empty);
  EXPECT_EQ(m->Cells(2, 1), "*");
  // Ctrl+Z takes the last edit back, Ctrl+Y does it again.
  const QString d9 = "9";
  TypeCell(m, 2, 2, &d9);
  EXPECT_EQ(m->Cells(2, 2), "9.000");
  m->setFocus();
  uitest::Key(m, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(m->Cells(2, 2), "20.000");
  uitest::Key(m, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(m->Cells(2, 2), "9.000");
  uitest::Key(m, Qt::Key_Z, Qt::ControlModifier);
  // A name "A45" proposes nothing new.
  const QString a45 = "A45";
  TypeCell(m, 1, 3, &a45);
  EXPECT_EQ(TypeCell(m, 1, 5, nullptr), "46");

  // A backsight row without V takes 100; one without a name is dropped.
  TXStringGrid* v = f.GridViz();
  v->SetRowCount(4);
  const QString c = "C", h = "123.4567";
  TypeCell(v, 1, 2, &c);
  TypeCell(v, 2, 2, &h);
  TypeCell(v, 2, 3, &h);
  // The station's grids go into the job when left.
  f.FlushGrids();
  EXPECT_TRUE(f.Doc().Modified());
  ASSERT_EQ(f.Doc().Mas().StnGetCountViz(0), 2);
  EXPECT_EQ(f.Doc().Mas().StnGetViz(0, 1).pv, "C");
  EXPECT_NEAR(f.Doc().Mas().StnGetViz(0, 1).hz, 123.4567, 1e-9);
  EXPECT_NEAR(f.Doc().Mas().StnGetViz(0, 1).vt, 100, 1e-9);
  EXPECT_EQ(v->Cells(2, 3), "123.4567");  // a row that does not read stays in the grid
  ASSERT_EQ(f.Doc().Mas().StnGetCountMas(0), 4);
  EXPECT_EQ(f.Doc().Mas().StnGetMas(0, 2).pm, "A45");
  EXPECT_EQ(f.Doc().Mas().StnGetMas(0, 3).pm, "46");
  EXPECT_NEAR(f.Doc().Mas().StnGetMas(0, 3).di, 12.5, 1e-9);
  EXPECT_NEAR(f.Doc().Mas().StnGetMas(0, 3).hz, 50, 1e-9);
  EXPECT_NEAR(f.Doc().Mas().StnGetMas(0, 3).hr, 1.7, 1e-9);
  EXPECT_NEAR(f.Doc().Mas().StnGetMas(0, 0).di, 0, 1e-12);  // the cleared distance

  // A station point typed: a known point and a name of the station box.
  TXStringGrid* s = f.GridStn();
  s->SetRowCount(4);
  const QString p = "P9", n = "1234.5", e = "-5";
  TypeCell(s, 1, 3, &p);
  TypeCell(s, 2, 3, &n);
  TypeCell(s, 3, 3, &e);
  EXPECT_EQ(TypeCell(s, 5, 3, nullptr), "ST");  // the station code by default
  f.FlushGrids();
  EXPECT_EQ(s->Cells(2, 3), "1234.500");
  EXPECT_EQ(f.Doc().Mas().CountPnts(), 3);
  EXPECT_GE(f.StationNameBox()->findText("P9"), 0);
  // The sighted points offered: every known point but the station itself.
  EXPECT_EQ(f.SightedPointEditor()->Items(), (QStringList{"B", "P9"}));
  f.Doc().SetModified();
  a.answers = {TRadAnswer::No};
  f.close();
}

TEST(FormCalcRad, StationsAddedRenamedMovedAndDeleted) {
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  for (int i = 0; i < 4; ++i) f.AddStationClick();
  EXPECT_EQ(Items(f.StationList()), (QStringList{"NewStn", "NewStn", "NewStn", "NewStn"}));
  EXPECT_TRUE(f.Doc().Modified());
  // Renaming through the name box; blanks give back the old name.
  auto rename = [&](int i, const QString& text) {
    f.StationList()->setCurrentRow(i);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(f.StationNameBox(), &in);
    f.StationNameBox()->setEditText(text);
    FocusOut(f.StationNameBox());
  };
  const QStringList names{"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) rename(i, names[i]);
  rename(2, "   ");
  EXPECT_EQ(Items(f.StationList()), names);
  EXPECT_EQ(f.Doc().Mas().StnGetST(2), "C");

  // The first station cannot go up; the last one goes up once.
  f.StationList()->setCurrentRow(0);
  f.MoveStationClick(true);
  EXPECT_EQ(Items(f.StationList()), names);
  f.StationList()->setCurrentRow(3);
  f.MoveStationClick(true);
  EXPECT_EQ(Items(f.StationList()), (QStringList{"A", "B", "D", "C"}));
  EXPECT_EQ(f.Doc().Current(), 2);
  f.MoveStationClick(false);
  EXPECT_EQ(Items(f.StationList()), names);

  // Deleting the second and third: refused with No, done with Yes; the former
  // fourth is shown at index 1.
  f.StationList()->clearSelection();
  f.StationList()->item(1)->setSelected(true);
  f.StationList()->item(2)->setSelected(true);
  a.answers = {TRadAnswer::No};
  f.DelStationsClick();
  EXPECT_EQ(f.StationList()->count(), 4);
  a.answers = {TRadAnswer::Yes};
  f.DelStationsClick();
  EXPECT_EQ(a.asked, (QList<int>{rmDelStations, rmDelStations}));
  EXPECT_EQ(Items(f.StationList()), (QStringList{"A", "D"}));
  EXPECT_EQ(f.Doc().Current(), 1);
  EXPECT_EQ(f.StationNameBox()->currentText(), "D");

  // Ctrl+Z on the station list takes the station operations back one by
  // one, Ctrl+Y does them again.
  auto key = [&](Qt::Key k) {
    for (QAction* act : f.StationList()->actions())
      if (act->shortcut() == QKeySequence(Qt::CTRL | k)) return act->trigger();
    ADD_FAILURE() << "no shortcut";
  };
  const QList<QStringList> back = {{"A", "B", "C", "D"}, {"A", "B", "D", "C"}, names, {"A", "B", "C", "NewStn"}};
  for (const QStringList& want : back) {
    key(Qt::Key_Z);
    EXPECT_EQ(Items(f.StationList()), want);
    EXPECT_EQ(f.StationNameBox()->currentText(), f.Doc().StationName());
  }
  key(Qt::Key_Y);
  key(Qt::Key_Y);
  EXPECT_EQ(Items(f.StationList()), (QStringList{"A", "B", "D", "C"}));
  a.answers = {TRadAnswer::No};
  f.close();
}

// Deleting other stations while the shown station's grid still holds an
// edit: the edit reaches the job first and is not refilled away.
TEST(FormCalcRad, DeletingStationsKeepsTheEditOfTheShownStation) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("j.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("j.rad"), dir.filePath("p.ini")));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  f.AddStationClick();
  f.StationList()->setCurrentRow(0);
  ASSERT_EQ(f.Doc().Current(), 0);
  const QString d = "33";
  TypeCell(f.GridMas(), 2, 1, &d);
  f.StationList()->clearSelection();
  f.StationList()->item(1)->setSelected(true);
  a.answers = {TRadAnswer::Yes};
  f.DelStationsClick();
  ASSERT_EQ(f.Doc().Mas().CountStns(), 1);
  ASSERT_EQ(f.Doc().Mas().StnGetCountMas(0), 2);
  EXPECT_DOUBLE_EQ(f.Doc().Mas().StnGetMas(0, 0).di, 33);
  EXPECT_EQ(f.GridMas()->Cells(2, 1).toDouble(), 33);
  // So do a height and a name still being typed when a station tool
  // button is pressed.
  f.HeightBox()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(f.HeightBox()->hasFocus());
  f.HeightBox()->setText("1.62");
  f.AddStationClick();
  EXPECT_DOUBLE_EQ(f.Doc().Mas().StnGetHs(0), 1.62);
  f.StationList()->setCurrentRow(0);
  f.StationNameBox()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(f.StationNameBox()->hasFocus());
  f.StationNameBox()->setEditText("S2");
  f.MoveStationClick(false);
  EXPECT_EQ(f.Doc().Mas().StnGetST(1), "S2");
  EXPECT_EQ(Items(f.StationList()), (QStringList{"NewStn", "S2"}));
  a.answers = {TRadAnswer::No};
  f.close();
}

TEST(FormCalcRad, ConfigurationButtonAndTheSharedGridMenu) {
  TCalcRadSetup s = MakeSetup(TRadMode::Standalone, "", "");
  s.TipNEZ = 1;
  TFormCalcRad f(s);
  int page = -2, scroll = -2;
  f.ShowConfiguration = [&] {
    page = plovit::config::gui::CfgRequestedPage;
    scroll = plovit::config::gui::CfgRequestedScrollVert;
  };
  f.ConfigButton()->click();
  EXPECT_EQ(page, 4);
  EXPECT_EQ(scroll, 383);
  EXPECT_EQ(plovit::config::gui::CfgRequestedPage, -1);
  // Either coordinate grid entered takes the shared menu, without its file items.
  for (TXStringGrid* g : {f.GridStn(), f.GridRad()}) {
    g->OnEnter(g);
    ASSERT_EQ(f.GridMenu()->Grid(), g);
    EXPECT_TRUE(f.GridMenu()->Settings().useInvertNE);
    EXPECT_EQ(f.GridMenu()->Settings().idxColRenum, 1);
    for (auto i : {plovit::gridmenu::gmLoadFromFile, plovit::gridmenu::gmAddFromFile, plovit::gridmenu::gmSaveToFile})
      EXPECT_FALSE(f.GridMenu()->Item(i)->isVisible());
    EXPECT_EQ(f.GridMenu()->Item(plovit::gridmenu::gmRenumPoints)->isEnabled(), false);  // empty grid
  }
  f.GridStn()->SetCells(1, 1, "S1");
  f.GridStn()->SetCells(2, 1, "100");
  f.GridStn()->SetCells(3, 1, "200");
  f.GridStn()->OnEnter(f.GridStn());
  EXPECT_TRUE(f.GridMenu()->Item(plovit::gridmenu::gmRenumPoints)->isEnabled());
}

// Every button of the window closes the grid's find window before it acts.
TEST(FormCalcRad, ButtonsCloseTheFindWindowFirst) {
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  f.GridStn()->SetCells(1, 1, "S1");
  f.GridStn()->SetCells(2, 1, "100");
  f.GridStn()->SetCells(3, 1, "200");
  for (const char* name : {"ToolButtonMasStAdd", "SizeButtonMasCalcPct", "SizeButtonPctRadDelAll"}) {
    f.GridStn()->OnEnter(f.GridStn());
    f.GridMenu()->Item(plovit::gridmenu::gmFind)->trigger();
    ASSERT_EQ(plovit::coordtables::FindGrid(), f.GridStn());
    auto* b = f.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b) << name;
    b->setEnabled(true);
    b->click();
    EXPECT_FALSE(plovit::coordtables::CloseFindDialog()) << name << " left the find window open";
  }
  // So does closing the window.
  f.show();
  f.GridStn()->OnEnter(f.GridStn());
  f.GridMenu()->Item(plovit::gridmenu::gmFind)->trigger();
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
  EXPECT_FALSE(plovit::coordtables::CloseFindDialog()) << "closing left the find window open";
}

// A calculation out of the height tolerance marks the computed heights red
// and beeps; one that succeeds gives the columns their plain colour back
// without a beep. The list's last line is selected, and Enter on a line
// jumps to its row. An import that leaves notes beeps too.
TEST(FormCalcRad, ToleranceColoursBeepsAndEnterOnAMessage) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  auto* beeps = new plovit::CountingBeeper;
  struct TRestore {
    std::unique_ptr<plovit::Beeper> old;
    ~TRestore() { plovit::SetBeeper(std::move(old)); }
  } restore{plovit::SetBeeper(std::unique_ptr<plovit::Beeper>(beeps))};
  f.show();
  TXStringGrid* m = f.GridMas();
  m->SetRowCount(4);
  const QStringList row{"7", "10", "100", "100", "1.25", ""};
  for (int c = 0; c < row.size(); ++c) m->SetCells(c + 1, 3, row[c]);
  m->Modified = true;
  f.CalculateClick();
  const QColor red(Qt::red);
  TXStringGrid* g = f.GridRad();
  EXPECT_EQ(g->Columns(4)->FontColor, red) << "912 marks the heights";
  EXPECT_NE(g->Columns(2)->FontColor, red);
  EXPECT_NE(g->Columns(3)->FontColor, red);
  EXPECT_EQ(beeps->Count(), 1) << "a failed calculation with messages beeps";
  QListWidget* list = f.MessageList();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 1) << "the last line is selected";
  // Enter on the second line selects the third measurement row.
  m->SetRow(1);
  list->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(list, &enter);
  EXPECT_EQ(m->Row(), 3) << "Enter did not jump to the message's row";
  // The third row removed: the calculation succeeds, nothing is red, no beep.
  m->SetRowCount(3);
  m->Modified = true;
  f.CalculateClick();
  for (int c : {2, 3, 4}) EXPECT_NE(g->Columns(c)->FontColor, red) << c;
  EXPECT_EQ(beeps->Count(), 1);
  EXPECT_EQ(list->currentRow(), list->count() - 1);
  // A raw file of one known point and no station: note 918, and a beep.
  {
    QFile raw(dir.filePath("pts.sdr"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("08KI0011  1000.000  2000.000    50.000B\r\n");
  }
  ASSERT_TRUE(f.ImportFile(dir.filePath("pts.sdr"), 7));
  EXPECT_EQ(beeps->Count(), 2) << "an import that leaves notes beeps";
}

TEST(FormCalcRad, CalculateFillsTheComputedGridAndMessagesJumpToTheirRows) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.CalculateClick();
  EXPECT_EQ(f.GridRad()->Cells(1, 1), "7");
  EXPECT_EQ(f.GridRad()->Cells(3, 1), "2010.000");
  EXPECT_EQ(f.GridRad()->Cells(5, 1), "gard");
  EXPECT_EQ(f.GridRad()->Cells(2, 2), "980.000");
  ASSERT_GE(f.MessageList()->count(), 1);
  EXPECT_TRUE(f.MessageList()->item(f.MessageList()->count() - 1)->text().endsWith(": 2"));

  // Point 7 measured again 0.25 higher: 912 for both determinations; the
  // second message selects the third measurement row.
  TXStringGrid* m = f.GridMas();
  m->SetRowCount(4);
  const QStringList row{"7", "10", "100", "100", "1.25", ""};
  for (int c = 0; c < row.size(); ++c) m->SetCells(c + 1, 3, row[c]);
  m->Modified = true;
  f.CalculateClick();
  ASSERT_EQ(f.MessageList()->count(), 2);
  EXPECT_TRUE(f.MessageList()->item(0)->text().startsWith("912"));
  f.StationList()->clearSelection();
  f.JumpToMessage(1);
  EXPECT_EQ(f.StationList()->currentRow(), 0);
  EXPECT_EQ(m->Row(), 3);
  EXPECT_TRUE(m->RowIsSelected(3));
  EXPECT_EQ(m->Cells(5, 3), "1.250");
  f.JumpToMessage(0);
  EXPECT_EQ(m->Row(), 1);
  // A computed grid emptied by "Sterge tot" without a question.
  f.DelAllRadClick();
  EXPECT_TRUE(f.GridRad()->IsEmpty());
  EXPECT_EQ(f.MessageList()->count(), 0);
  a.answers = {TRadAnswer::No};
  f.close();
}

TEST(FormCalcRad, SavesOfMeasurementsAndCoordinatesReadBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.CalculateClick();
  // Filter index of the save dialog, the file type it means.
  const struct {
    int idx, tip;
    const char* name;
  } kinds[] = {{1, plovit::kTipBlank, "p.coo"}, {2, plovit::kTipCsv, "p.csv"}, {3, plovit::kTipTab, "p.txt"},
               {4, plovit::kTipXml, "p.xml"}};
  for (const auto& k : kinds)
    for (bool computed : {false, true}) {
      const QString file = dir.filePath(QString(computed ? "rad-" : "st-") + k.name);
      ASSERT_TRUE(f.SaveCooTo(computed, file, k.idx)) << k.name;
      plovit::TCoo coo(file, ';', k.tip, 0, 3, 3, 3, 3, plovit::puMeter, false, false);
      ASSERT_EQ(coo.LoadFromFile(), plovit::kCooOk) << k.name << " " << coo.LastError().toStdString();
      ASSERT_EQ(coo.GetSize(), 2) << k.name;
      EXPECT_EQ(coo.GetE(0).dp, computed ? "7" : "S") << k.name;
      EXPECT_NEAR(coo.GetE(0).y, computed ? 2010.0 : 2000.0, 1e-9) << k.name;
      EXPECT_NEAR(coo.GetE(1).x, computed ? 980.0 : 1100.0, 1e-9) << k.name;
    }
  EXPECT_TRUE(f.Doc().RadSaved());
  // The measurements saved under another name and read back into a new window;
  // that save clears the change.
  f.AddStationClick();
  EXPECT_TRUE(f.Doc().Modified());
  ASSERT_TRUE(f.SaveMasTo(dir.filePath("copy.rad")));
  EXPECT_FALSE(f.Doc().Modified());
  TFormCalcRad g(MakeSetup(TRadMode::Standalone, dir.filePath("copy.rad"), ""));
  EXPECT_EQ(Items(g.StationList()), (QStringList{"S", "NewStn"}));
  EXPECT_EQ(g.Doc().Mas().StnGetCountMas(0), 2);
  // A folder that cannot be written: the save says why and fails.
  EXPECT_FALSE(f.SaveMasTo(dir.filePath("no/such/folder/x.rad")));
  EXPECT_EQ(a.errors.size(), 1);
  // The station points added from a coordinate file.
  TFormCalcRad h(MakeSetup(TRadMode::Standalone, "", ""));
  Answers b;
  b.Hook(h);
  // Only points with the station code by default: none of the computed ones.
  ASSERT_TRUE(h.AddCooFile(dir.filePath("rad-p.csv"), 3));
  EXPECT_TRUE(h.GridStn()->IsEmpty());
  ASSERT_TRUE(h.AddCooFile(dir.filePath("st-p.csv"), 3));
  EXPECT_EQ(h.GridStn()->Cells(1, 1), "S");
  EXPECT_EQ(h.GridStn()->Cells(1, 2), "B");
  EXPECT_GE(h.StationNameBox()->findText("B"), 0);
  EXPECT_FALSE(h.AddCooFile(dir.filePath("missing.csv"), 3));
  EXPECT_EQ(b.errors.size(), 1);
  a.answers = b.answers = {TRadAnswer::No, TRadAnswer::No};
}

// The save dialog of a coordinate grid proposes the file that grid was last
// read from or saved to, with the filter of that file's extension; a grid
// without one proposes the job's name with the first filter; an empty grid
// opens no dialog.
TEST(FormCalcRad, TheCoordinateSaveProposesTheGridsOwnFileAndItsFilter) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.CalculateClick();
  struct Offer {
    int kind, idx;
    QString proposed;
  };
  QList<Offer> offers;
  QString pick;
  int pickIdx = 0;
  f.PickFile = [&](int kind, const QString& proposed, int& idx) {
    offers << Offer{kind, idx, proposed};
    if (pickIdx > 0) idx = pickIdx;
    return pick;
  };
  const auto save = [&](bool computed, const QString& name, int idx) {
    pick = name.isEmpty() ? QString() : dir.filePath(name);
    pickIdx = idx;
    f.SaveCooClick(computed);
  };
  save(false, "st.csv", 2);  // the job's name first, then the CSV chosen
  ASSERT_EQ(offers.size(), 1);
  EXPECT_EQ(offers[0].proposed, "site (ST)");
  EXPECT_EQ(offers[0].idx, 1);
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("st.csv")));
  save(true, "rad.xml", 4);  // the computed grid has none of its own yet
  ASSERT_EQ(offers.size(), 2);
  EXPECT_EQ(offers[1].proposed, "site");
  EXPECT_EQ(offers[1].idx, 1);
  save(false, {}, 0);  // the station grid's own file, and the CSV filter again
  ASSERT_EQ(offers.size(), 3);
  EXPECT_EQ(offers[2].proposed, dir.filePath("st.csv"));
  EXPECT_EQ(offers[2].idx, 2);
  save(true, {}, 0);
  ASSERT_EQ(offers.size(), 4);
  EXPECT_EQ(offers[3].proposed, dir.filePath("rad.xml"));
  EXPECT_EQ(offers[3].idx, 4);
  // The closing question's Yes is the same "Salvează puncte".
  f.CalculateClick();
  f.show();
  QApplication::processEvents();
  a.answers = {TRadAnswer::Yes};
  pick.clear();
  f.close();
  ASSERT_EQ(offers.size(), 5);
  EXPECT_EQ(offers[4].kind, 2);
  EXPECT_EQ(offers[4].proposed, dir.filePath("rad.xml"));
  EXPECT_EQ(offers[4].idx, 4);

  // A grid filled from a coordinate file proposes that file; an empty grid
  // asks for nothing.
  TFormCalcRad h(MakeSetup(TRadMode::Standalone, "", ""));
  Answers b;
  b.Hook(h);
  offers.clear();
  h.PickFile = f.PickFile;
  pick.clear();
  h.SaveCooClick(false);
  EXPECT_TRUE(offers.isEmpty());
  ASSERT_TRUE(h.AddCooFile(dir.filePath("st.csv"), 3));
  h.SaveCooClick(false);
  ASSERT_EQ(offers.size(), 1);
  EXPECT_EQ(offers[0].proposed, dir.filePath("st.csv"));
  EXPECT_EQ(offers[0].idx, 2);
  a.answers = b.answers = {TRadAnswer::No, TRadAnswer::No};
}

// The coordinate dialogs offer every instrument's raw file after their own
// entries, and the filter index of an entry reads and writes as that
// instrument; a grid's own instrument file brings its instrument's filter.
TEST(FormCalcRad, TheCoordinateDialogsOfferTheInstrumentFiles) {
  const QList<plovit::InstrRec> keptList = plovit::InstrList();
  const QString keptName = plovit::InstrumentDefFileName();
  plovit::InstrumentDefFileName().clear();
  plovit::InstrRec a, b;
  plovit::InitInstrRec(a);
  plovit::InitInstrRec(b);
  a.Nume = "Leica", a.Ext = ".gsi";
  b.Nume = "Topcon", b.Ext = ".gts";
  plovit::InstrList() = {a, b};
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  const QStringList open = f.CooFilters(4), save = f.CooFilters(1);
  ASSERT_EQ(open.size(), 7);
  ASSERT_EQ(save.size(), 8);
  EXPECT_EQ(open[5], "Leica (*.gsi)");
  EXPECT_EQ(open[6], "Topcon (*.gts)");
  EXPECT_EQ(save[7], "Topcon (*.gts)");
  EXPECT_EQ(plovit::survey::RadCooOpenType(7), 1);
  EXPECT_EQ(plovit::survey::RadCooSaveType(8), 1);
  EXPECT_EQ(plovit::survey::RadCooSaveFilterOfFile("p.GTS", ".coo", 1, {".gsi", ".gts"}), 8);
  EXPECT_EQ(plovit::survey::RadCooSaveFilterOfFile("p.csv", ".coo", 8, {".gsi", ".gts"}), 2);
  EXPECT_EQ(plovit::survey::RadCooSaveFilterOfFile("p.dwg", ".coo", 3, {".gsi", ".gts"}), 3);
  plovit::InstrList() = keptList;
  plovit::InstrumentDefFileName() = keptName;
}

// With nothing to act on the commands ask nothing: no save dialog for a job
// without points and stations, no start number without a station.
TEST(FormCalcRad, SavingAndRenumberingAnEmptyJobAskNothing) {
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  int picks = 0;
  f.PickFile = [&](int, const QString&, int&) {
    ++picks;
    return QString();
  };
  f.SaveMasClick();
  EXPECT_EQ(picks, 0);
  bool asked = false;
  QPointer<QTimer> watch = uitest::OnNextModal([&](QWidget*) { asked = true; });
  f.RenumberClick();
  EXPECT_FALSE(asked);
  delete watch.data();
  // A known point is something to save.
  f.Doc().Mas().AddPnt("S", 1000, 2000, 50, "ST");
  f.SaveMasClick();
  EXPECT_EQ(picks, 1);
}

TEST(FormCalcRad, ReportClosesWithRapPctAndNeverReplacesAForeignFileUnasked) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  const QString tmp = dir.filePath("site.tmp");
  {
    QFile t(tmp);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("someone else's notes\n");
  }
  const QString ini = dir.filePath("plovit.ini");
  TFormCalcRad f(MakeSetup(TRadMode::Cad, dir.filePath("site.dwg"), ini));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::processEvents();
  f.CalculateClick();
  a.answers = {TRadAnswer::No};
  f.ReportClick();
  EXPECT_EQ(a.asked, QList<int>{rmReplaceReport});
  EXPECT_EQ(ReadAll(tmp), "someone else's notes\n");
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.ClosingText().isEmpty());

  // Yes: written, then the closing questions (computed points unsaved: 512,
  // answered No), closed with "(RapPct)".
  a.asked.clear();
  a.answers = {TRadAnswer::Yes, TRadAnswer::No};
  f.ReportClick();
  EXPECT_EQ(a.asked, (QList<int>{rmReplaceReport, rmSaveRad}));
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.ClosingText(), "(RapPct)");
  QString text;
  int bom = 0;
  const QByteArray raw = ReadAll(tmp);
  const plovit::TEncodingType enc = plovit::DetectEncoding(raw, bom);
  ASSERT_TRUE(plovit::DecodeText(raw.mid(bom), enc, text));
  EXPECT_TRUE(text.startsWith(TCalcRadDoc::ReportMark())) << text.toStdString();
  EXPECT_TRUE(text.contains("2010.000"));
  // The options of the window and its settings written at closing.
  plovit::TIniFis read(ini, true);
  EXPECT_TRUE(read.SectionExists(kRadOptSection));
  EXPECT_EQ(read.ReadInteger(kRadFormSection, "GridMas1", 0), f.GridMas()->ColWidths(1));
  EXPECT_GT(read.ReadInteger(kRadFormSection, "Right", 0), read.ReadInteger(kRadFormSection, "Left", 0));

  // The next window opens with the column widths and panels left.
  {
    plovit::TIniFis w(ini, false);
    w.WriteInteger(kRadFormSection, "DPI", 96);
    w.WriteInteger(kRadFormSection, "GridMas2", 123);
    ASSERT_TRUE(w.UpdateFile());
  }
  TFormCalcRad g(MakeSetup(TRadMode::Cad, dir.filePath("site.dwg"), ini));
  EXPECT_EQ(g.GridMas()->ColWidths(2), MulDivOf(123, g.logicalDpiY()));
}

TEST(FormCalcRad, ClosingAsksOnceAndCancelKeepsTheWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::processEvents();
  f.AddStationClick();
  f.CalculateClick();
  // Cancel at 511: nothing else asked, still open.
  a.answers = {TRadAnswer::Cancel};
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(a.asked, QList<int>{rmSaveMas});
  // Yes at 511 with the file dialog cancelled: the job stays modified, so
  // the window does not close unsaved.
  a.asked.clear();
  a.answers = {TRadAnswer::Yes, TRadAnswer::No};
  a.fileToPick.clear();
  f.close();
  EXPECT_TRUE(f.isVisible());
  // Yes at 511 saved, then 512 Yes saved: closes, both files there.
  a.asked.clear();
  a.answers = {TRadAnswer::Yes, TRadAnswer::Yes};
  a.fileToPick = dir.filePath("out.rad");
  f.PickFile = [&](int kind, const QString&, int&) {
    return kind == 0 ? dir.filePath("out.rad") : dir.filePath("out.coo");
  };
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(a.asked, (QList<int>{rmSaveMas, rmSaveRad}));
  EXPECT_TRUE(QFile::exists(dir.filePath("out.rad")));
  EXPECT_TRUE(QFile::exists(dir.filePath("out.coo")));
}

// The computed points as table documents: RTF read back by the office suite,
// PDF by pdftotext and checked by qpdf, the rows with their decimals.
TEST(FormCalcRad, ComputedPointsAsRtfAndPdfTables) {
  for (const char* tool : {"soffice", "pdftotext", "qpdf"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.CalculateClick();
  const QString rtf = dir.filePath("rad.rtf"), pdf = dir.filePath("rad.PDF");
  ASSERT_TRUE(f.SaveCooTo(true, rtf, 5));
  ASSERT_TRUE(f.SaveCooTo(true, pdf, 6));
  EXPECT_TRUE(f.Doc().RadSaved());
  EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
  const auto lo = plovit::test::Run(
      "soffice", {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
                  "txt:Text (encoded):UTF8", "--outdir", dir.filePath("conv"), rtf},
      {}, 180000);
  ASSERT_TRUE(lo.finished);
  const QString rtfText = QString::fromUtf8(ReadAll(dir.filePath("conv/rad.txt")));
  const auto pt = plovit::test::Run("pdftotext", {"-layout", pdf, "-"}, {}, 60000);
  ASSERT_EQ(pt.exitCode, 0) << pt.err.toStdString();
  const QString pdfText = QString::fromUtf8(pt.out);
  for (const QString& text : {rtfText, pdfText}) {
    EXPECT_TRUE(text.contains("2010.000")) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains("980.000")) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains("gard")) << text.left(600).toStdString();
  }
  const auto q = plovit::test::Run("qpdf", {"--check", pdf}, {}, 60000);
  EXPECT_EQ(q.exitCode, 0) << q.out.toStdString() << q.err.toStdString();
}

// The edit menu: over the station list Delete removes the stations (after
// the question) and Select all selects them all; over a reading grid Cut
// empties the cells and the message list.
TEST(FormCalcRad, EditMenuOnTheStationListAndTheReadingGrids) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  f.AddStationClick();
  f.AddStationClick();
  auto action = [&](const QString& text) -> QAction* {
    for (QAction* act : f.EditMenu()->actions())
      if (act->text() == text) return act;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  };
  f.StationList()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(f.StationList()->hasFocus());
  action(QString::fromUtf8("Selectează tot"))->trigger();
  EXPECT_EQ(f.StationList()->selectedItems().size(), 3);
  EXPECT_EQ(f.Doc().Current(), 2);
  uitest::Key(f.StationList(), Qt::Key_Delete);  // the menu's key on the list
  EXPECT_EQ(a.asked, QList<int>{rmDelStations});
  a.answers = {TRadAnswer::Yes};
  f.StationList()->item(1)->setSelected(false);
  f.StationList()->item(0)->setSelected(false);
  f.StationList()->item(2)->setSelected(true);
  action(QString::fromUtf8("Şterge"))->trigger();
  EXPECT_EQ(Items(f.StationList()), (QStringList{"S", "NewStn"}));

  f.StationList()->setCurrentRow(0);
  f.CalculateClick();
  ASSERT_GT(f.MessageList()->count(), 0);
  TXStringGrid* m = f.GridMas();
  m->setFocus();
  QApplication::processEvents();
  m->SelectRow(2);
  action(QString::fromUtf8("Decupează"))->trigger();
  EXPECT_EQ(m->Cells(1, 2), "");
  EXPECT_EQ(m->Cells(1, 1), "7");
  EXPECT_EQ(f.MessageList()->count(), 0);
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}

// "*Error*" in the orientation box is never left unexplained: the failed
// lookup's reason stands in the message list and the box's tip, in the
// interface's language, replaced (not repeated) as the stations change.
TEST(FormCalcRad, AnOrientationThatFailsSaysWhy) {
  QTemporaryDir dir;
  TMas m = FixtureJob();
  m.AddStn("S9");  // no known point of that name
  m.StnAddViz(1, "B", 0, 100);
  m.AddStn("S");
  m.StnAddViz(2, "nowhere", 0, 100);
  ASSERT_TRUE(m.SaveToFile(dir.filePath("site.rad")));
  struct Lang {
    QString file;
    QString stationLine, backsightLine;
  };
  const QList<Lang> langs{
      {plovit::test::BinDir() + "/Plovit-romana.lng", "903: Staţia „S9” nu are un punct cunoscut sau care poate fi calculat!",
       "906: Punctul vizei S-nowhere nu este cunoscut şi nu poate fi calculat!"},
      {plovit::test::BinDir() + "/Plovit-english.lng", "903: Station „S9” has no known or computable point!",
       "906: The point of backsight S-nowhere is neither known nor computable!"},
  };
  for (const Lang& l : langs) {
    ASSERT_TRUE(QFile::exists(l.file)) << l.file.toStdString();
    plovit::frame::LangFile().LoadLangFromFile(l.file);
    TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
    Answers a;
    a.Hook(f);
    f.StationList()->setCurrentRow(1);
    EXPECT_EQ(f.OmedBox()->text(), "*Error*");
    EXPECT_EQ(Items(f.MessageList()), QStringList{l.stationLine});
    EXPECT_EQ(f.OmedBox()->toolTip(), l.stationLine);
    f.StationList()->setCurrentRow(2);
    EXPECT_EQ(Items(f.MessageList()), QStringList{l.backsightLine});
    // A station that orients: nothing to explain.
    f.StationList()->setCurrentRow(0);
    EXPECT_EQ(f.OmedBox()->text(), "0.0000");
    EXPECT_TRUE(Items(f.MessageList()).isEmpty());
    EXPECT_TRUE(f.OmedBox()->toolTip().isEmpty());
    // Under the calculation's own messages the reason comes last, once.
    f.StationList()->setCurrentRow(1);
    f.CalculateClick();
    const QStringList shown = Items(f.MessageList());
    EXPECT_EQ(shown.count(l.stationLine), 1) << shown.join('\n').toStdString();
    a.answers = {TRadAnswer::No, TRadAnswer::No};
    f.close();
  }
  plovit::frame::LangFile() = plovit::frame::TLangFile();  // an empty name would keep the file loaded
}

// A raw file refused for want of a station names its first unread line in
// the message list.
TEST(FormCalcRad, ARefusedInstrumentFileNamesItsLine) {
  QTemporaryDir dir;
  const QString gsi = dir.filePath("job.gsi");
  QFile g(gsi);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write("410001+0000GARD \r\n110002+000000P1 21.022+09000000 31..00+00010000 \r\n");
  g.close();
  plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + "/Plovit-romana.lng");
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  f.ImportFile(gsi, 1);  // all files: the kind by the extension
  const QStringList shown = Items(f.MessageList());
  ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
  EXPECT_TRUE(shown[0].startsWith("918: ")) << shown[0].toStdString();
  EXPECT_EQ(shown[1], "931: Linia 2 a fişierului nu a fost citită (nicio regulă a formatului nu o ia, sau nu are o "
                      "staţie înaintea ei): „110002+000000P1 21.022+09000000 31..00+00010000”.");
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
  plovit::frame::LangFile() = plovit::frame::TLangFile();  // an empty name would keep the file loaded
}

// The station editors and buttons by the current station and its place,
// the edit menu over the station list by the job and the stations, the
// report button by the opening mode.
TEST(FormCalcRad, TheControlsFollowTheStationsAndTheirPlace) {
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  f.show();
  const auto w = [&](const char* name) {
    auto* c = f.findChild<QWidget*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
  };
  const auto menuOverList = [&] {
    emit f.StationList()->customContextMenuRequested(QPoint(2, 2));
    f.EditMenu()->close();
    std::vector<bool> on;
    for (QAction* act : f.EditMenu()->actions())
      if (!act->isSeparator()) on.push_back(act->isEnabled());
    return on;
  };
  const auto current = [&](int row) { return [&f, row] { f.StationList()->setCurrentRow(row); }; };
  struct State {
    const char* name;
    std::function<void()> set;
    // name, height, backsight grid, orientation, measurement grid; add, delete, up, down
    std::vector<bool> on;
  } states[] = {
      {"no station", [] {}, {false, false, false, false, false, true, false, false, false}},
      {"three stations, the last current", [&] {
         for (int i = 0; i < 3; ++i) f.AddStationClick();
       },
       {true, true, true, true, true, true, true, true, false}},
      {"the first current", current(0), {true, true, true, true, true, true, true, false, true}},
      {"the middle current", current(1), {true, true, true, true, true, true, true, true, true}},
      {"every station deleted", [&] {
         a.answers = {TRadAnswer::Yes};
         f.StationList()->selectAll();
         f.DelStationsClick();
       },
       {false, false, false, false, false, true, false, false, false}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    std::vector<bool> now;
    for (const char* n : {"ComboBoxMasDenSt", "EditRealMasHst", "XStringGridMasPctViz", "EditMasOmed",
                          "XStringGridMasPctRad", "ToolButtonMasStAdd", "ToolButtonMasStDel", "ToolButtonMasStMoveUp",
                          "ToolButtonMasStMoveDown"})
      now.push_back(w(n)->isEnabled());
    EXPECT_EQ(now, s.on);
  }
  EXPECT_EQ(f.StationList()->count(), 0);
  EXPECT_FALSE(w("SizeButtonPctRadRap")->isEnabled()) << "a report only for the drawing's job";
  // Over the list: find, find next, cut, copy, paste, delete, select all.
  EXPECT_EQ(menuOverList(), (std::vector<bool>{false, false, false, false, false, false, true}));
  f.AddStationClick();
  EXPECT_EQ(menuOverList(), (std::vector<bool>{true, true, false, false, false, true, true}));
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}

// The search: the text proposed from the cell or the station name, the job
// walked from the measurements with the station list taking the focus, and
// "Find next" in a coordinate grid going down from the row after the
// current one and once more from the top.
TEST(FormCalcRad, FindPointAndFindNext) {
  QTemporaryDir dir;
  TMas job = FixtureJob();
  job.AddPnt("A10", 1200, 2100, 0, "");
  job.AddPnt("a11", 1300, 2200, 0, "");
  ASSERT_TRUE(job.SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  QStringList proposed;
  QString answer;
  f.AskFindText = [&](QString& t) {
    proposed << t;
    t = answer;
    return true;
  };
  f.show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  TXStringGrid* m = f.GridMas();
  m->setFocus();
  m->SetCol(1);
  m->SetRow(2);
  QApplication::processEvents();
  answer = "8";
  f.FindInJob(false);
  EXPECT_EQ(proposed, QStringList{"8"});  // the current cell's name
  EXPECT_TRUE(f.StationList()->hasFocus());
  EXPECT_EQ(m->Row(), 2);

  TXStringGrid* g = f.GridStn();
  ASSERT_EQ(g->Cells(1, 3), "A10");
  ASSERT_EQ(g->Cells(1, 4), "a11");
  g->setFocus();
  QApplication::processEvents();
  answer = "a1";
  const struct {
    bool next;
    int row;
  } steps[] = {{false, 3}, {true, 4}, {true, 3}, {true, 4}, {false, 3}};
  for (const auto& s : steps) {
    f.FindInJob(s.next);
    EXPECT_EQ(g->Row(), s.row) << (s.next ? "next" : "find");
  }
  EXPECT_EQ(proposed.size(), 3) << "\"Find next\" asks only for a first text";
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}

// The station points grid is searched as it stands: a row typed and not yet
// taken into the job is found, a row below an emptied one is the row
// selected, and the focus in a cell editor still means the grid; a station
// grid entered and left stays the grid "Find next" goes on in.
TEST(FormCalcRad, FindInTheStationGridSearchesItsRowsAsTheyStand) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  QString answer;
  f.AskFindText = [&](QString& t) {
    t = answer;
    return true;
  };
  f.show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  TXStringGrid* g = f.GridStn();
  ASSERT_EQ(g->Cells(1, 2), "B");
  g->SetRowCount(6);
  g->SetCells(1, 4, "C7");
  g->SetCells(2, 4, "1200");
  g->SetCells(3, 4, "2200");
  g->SetCells(1, 5, "c70");
  g->setFocus();
  g->SetCol(2);
  g->SetRow(1);
  QApplication::processEvents();
  answer = "c7";
  f.FindInJob(false);
  EXPECT_EQ(g->Row(), 4) << "the typed row, not yet in the job";
  EXPECT_EQ(g->Selection().Left, 1);
  EXPECT_EQ(g->Selection().Right, g->ColCount() - 1);
  // Taken into the job, the empty row 3 is left out of it: the grid's own
  // row numbers still decide.
  f.FlushGrid(g);
  f.FindInJob(true);
  EXPECT_EQ(g->Row(), 5);
  // From an open cell editor of the grid.
  g->SetCol(1);
  g->SetRow(1);
  g->setFocus();
  QApplication::processEvents();
  uitest::Key(g, Qt::Key_F2);
  ASSERT_TRUE(g->EditorMode());
  ASSERT_NE(QApplication::focusWidget(), g);
  f.FindInJob(true);
  EXPECT_EQ(g->Row(), 4);
  // The focus gone to a button: "Find next" goes on in the grid last entered.
  f.ReportButton()->setEnabled(true);
  f.ReportButton()->setFocus();
  QApplication::processEvents();
  f.FindInJob(true);
  EXPECT_EQ(g->Row(), 5);
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}

// The cells' hints: the description of the point codes over the code
// columns, the mark of a measurement without distance over its "*", nothing
// elsewhere; the mouse over a cell shows its hint at once.
TEST(FormCalcRad, CellHintsDescribeCodesAndDirectionOnlyMeasurements) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  plovit::CodeTable() = plovit::TCodeTable();
  plovit::CodeTable().Entries.push_back({"ST", "statie", 1, plovit::ckNone, {}, 0});
  plovit::CodeTable().Entries.push_back({"gard", "gard viu", 1, plovit::ckNone, {}, 0});
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.CalculateClick();
  TXStringGrid* m = f.GridMas();
  m->SetRowCount(4);
  const QStringList row{"9", "*", "300", "100", "1.5", "ST-gard"};
  for (int c = 0; c < row.size(); ++c) m->SetCells(c + 1, 3, row[c]);
  ASSERT_EQ(f.GridRad()->Cells(1, 1), "7");
  const QString dist0 = RadHint(7027, "Măsurătoare fără distanţă");
  ASSERT_FALSE(dist0.isEmpty());
  const struct {
    TXStringGrid* g;
    int col, row;
    QString hint;
  } cases[] = {
      {f.GridStn(), 5, 1, "statie"},      {f.GridStn(), 1, 1, ""},     {f.GridStn(), 5, 0, ""},
      {f.GridMas(), 6, 1, "gard viu"},    {f.GridMas(), 6, 3, "statie-gard viu"},
      {f.GridMas(), 6, 2, ""},            {f.GridMas(), 2, 3, dist0},  {f.GridMas(), 2, 1, ""},
      {f.GridMas(), 5, 1, ""},            {f.GridViz(), 2, 1, ""},     {f.GridRad(), 5, 1, "gard viu"},
      {f.GridRad(), 2, 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(f.CellHint(c.g, c.col, c.row), c.hint) << c.g->objectName().toStdString() << " " << c.col << "," << c.row;
  f.show();
  QApplication::processEvents();
  TXStringGrid* g = f.GridStn();
  const QPoint at = g->CellRect(5, 1).center();
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(g->viewport()->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &move);
  EXPECT_EQ(QToolTip::text(), "statie");
  plovit::CodeTable() = plovit::TCodeTable();
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
  // The window reads the configuration's code file (beside the program).
  QFile cod(dir.filePath("Plovit.cod"));
  ASSERT_TRUE(cod.open(QIODevice::WriteOnly));
  cod.write("ST=punct de statie=1=0==0\r\n");
  cod.close();
  TCalcRadSetup s = MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), "");
  s.CaleProg = dir.path() + "/";
  s.CfgFile = dir.filePath("Plovit.cfg");
  TFormCalcRad h(s);
  Answers b;
  b.Hook(h);
  EXPECT_EQ(h.CellHint(h.GridStn(), 5, 1), "punct de statie");
  plovit::CodeTable() = plovit::TCodeTable();
}

// The message list: the options font a point smaller; each line as high as
// its text wrapped beside the margin (taller when the list narrows), and the
// selected line marked in the margin.
TEST(FormCalcRad, MessageListWrapsAndMarksTheSelectedLine) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts keep = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Sans");
  fonts.optFontSize = 11;
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  fonts = keep;
  QListWidget* l = f.MessageList();
  EXPECT_EQ(l->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(l->font().pointSize(), 10);
  f.show();
  QApplication::processEvents();
  l->addItems({"7", QString("a long line of the calculation that no list this narrow holds on one line ").repeated(3)});
  l->setFixedSize(260, 400);
  QApplication::processEvents();
  const QFontMetrics fm(l->font());
  auto height = [&](int row) { return l->visualItemRect(l->item(row)).height(); };
  EXPECT_NEAR(height(0), fm.height() + plovit::ui::ScaleToFormDpi(l, 3), 1);
  const int wide = height(1);
  EXPECT_GE(wide, 3 * fm.height());
  l->setFixedSize(180, 400);
  QApplication::processEvents();
  EXPECT_GT(height(1), wide) << "measured again for the narrower list";
  // The mark: ink in the margin of the selected line only.
  l->setCurrentRow(1);
  QApplication::processEvents();
  auto inkInMargin = [&](int row) {
    const QImage img = l->viewport()->grab().toImage();
    const QRect r = l->visualItemRect(l->item(row));
    const int m = fm.horizontalAdvance(u'O') + 1;
    const QRgb bg = img.pixel(r.right() - 1, r.bottom() - 1);
    for (int y = r.top(); y < r.top() + fm.height() && y < img.height(); ++y)
      for (int x = r.left(); x < r.left() + m - 1; ++x)
        if (img.pixel(x, y) != bg) return true;
    return false;
  };
  EXPECT_TRUE(inkInMargin(1));
  EXPECT_FALSE(inkInMargin(0));
  f.close();
}

// The orientation box stands under the backsights' Hz column, its label
// and unit beside it, and follows the columns when they are resized.
TEST(FormCalcRad, OrientationBoxStandsUnderTheHzColumn) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::processEvents();
  TXStringGrid* g = f.GridViz();
  QWidget* box = f.OmedBox();
  QWidget* label = f.findChild<QWidget*>("LabelMasOmed");
  QWidget* unit = f.findChild<QWidget*>("LabelMasGrad");
  ASSERT_TRUE(label && unit);
  auto check = [&](const char* when) {
    QElapsedTimer t;
    t.start();
    const int want = g->mapTo(&f, QPoint(0, 0)).x() + g->ColWidths(0) + g->ColWidths(1) + 3;
    while (box->mapTo(&f, QPoint(0, 0)).x() != want && t.elapsed() < 5000) QApplication::processEvents();
    EXPECT_EQ(box->mapTo(&f, QPoint(0, 0)).x(), want) << when;
    EXPECT_EQ(box->width(), g->ColWidths(2) + 2) << when;
    EXPECT_EQ(label->geometry().right() + 1, box->geometry().left() - plovit::ui::ScaleToFormDpi(&f, 4)) << when;
    EXPECT_EQ(unit->geometry().left(), box->geometry().right() + 1 + plovit::ui::ScaleToFormDpi(&f, 3)) << when;
  };
  check("opened");
  g->SetColWidths(1, g->ColWidths(1) + 37);
  g->viewport()->update();
  check("column 1 wider");
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}

// Under a visual style the titles of the three areas take the style's
// highlighted-text colour while what stands in them keeps the window's
// colours, and the splitters its medium grey; again when the window is
// activated after a style change.
TEST(FormCalcRad, AreaTitlesAndSplittersTakeTheStyleColours) {
  QStringList styles = plovit::ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  const QString before = plovit::ui::ActiveStyleName();
  plovit::ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::processEvents();
  plovit::ui::ApplyVclStyle(nullptr, styles.first());
  ASSERT_TRUE(plovit::ui::StyleServicesEnabled());
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts keep = fonts;
  fonts.winFontSize = 13;
  fonts.optFontSize = 7;
  QApplication::processEvents();
  QApplication::setActiveWindow(&f);
  QEvent activation(QEvent::ActivationChange);
  QApplication::sendEvent(&f, &activation);
  QApplication::processEvents();
  fonts = keep;
  // The menus' and hints' fonts at the window's resolution.
  const int dpi = plovit::ui::FormDpi(&f);
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), (13 * dpi + 36) / 72);
  EXPECT_EQ(QApplication::font("QTipLabel").pixelSize(), (7 * dpi + 36) / 72);
  const QColor title = plovit::ui::GetStyleColorTextHighlight();
  for (const char* name : {"PanelCooSt", "PanelMas", "PanelCooRad"}) {
    auto* box = f.findChild<QWidget*>(name);
    ASSERT_TRUE(box) << name;
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::WindowText), title) << name;
    // Ink of the title's colour in the title strip.
    const QImage img = box->grab().toImage();
    int ink = 0;
    for (int y = 0; y < std::min(img.height(), box->fontMetrics().height() + 4); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (std::abs(c.red() - title.red()) + std::abs(c.green() - title.green()) + std::abs(c.blue() - title.blue()) < 40)
          ++ink;
      }
    EXPECT_GT(ink, 10) << name;
  }
  for (const char* name : {"LabelMasDenSt", "GroupBoxMasSel", "XStringGridPctSt"}) {
    auto* w = f.findChild<QWidget*>(name);
    ASSERT_TRUE(w) << name;
    EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::WindowText), f.palette().color(QPalette::WindowText))
        << name;
    EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::WindowText),
              f.palette().color(QPalette::Disabled, QPalette::WindowText))
        << name;
  }
  for (QSplitter* s : f.findChildren<QSplitter*>())
    EXPECT_EQ(s->palette().color(QPalette::Window), plovit::ui::GetStyleColorMedGray());
  EXPECT_EQ(f.GridStn()->XclHighlight, f.GridStn()->palette().color(QPalette::Highlight));
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
  plovit::ui::ApplyVclStyle(nullptr, before);
}

// The panels' minimum sizes follow the window's resolution: the computed
// points 360 design pixels wide at least, the measurements 240 above the
// message list and its buttons.
TEST(FormCalcRad, PanelMinimumsFollowTheResolution) {
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::processEvents();
  plovit::ui::SetFormDpi(&f, 192);
  QApplication::setActiveWindow(&f);
  QEvent activation(QEvent::ActivationChange);
  QApplication::sendEvent(&f, &activation);
  QApplication::processEvents();
  QWidget* rad = f.findChild<QWidget*>("PanelCooRad");
  QWidget* mas = f.findChild<QWidget*>("PanelMas");
  QWidget* btn = f.findChild<QWidget*>("PanelBtn");
  ASSERT_TRUE(rad && mas && btn);
  EXPECT_GE(rad->minimumWidth(), 720);
  EXPECT_GE(f.MessageList()->minimumHeight(), 200);
  EXPECT_GE(mas->minimumHeight(), 480 + btn->minimumSizeHint().height());
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}

// A falling resolution lowers the panels' minimums before the window takes
// its smaller size: the minimums of the higher resolution would hold it.
TEST(FormCalcRad, AFallingResolutionLetsTheWindowShrink) {
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, "", ""));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::processEvents();
  plovit::ui::SetFormDpi(&f, 192);
  QApplication::setActiveWindow(&f);
  QEvent activation(QEvent::ActivationChange);
  QApplication::sendEvent(&f, &activation);
  QApplication::processEvents();
  QWidget* rad = f.findChild<QWidget*>("PanelCooRad");
  ASSERT_TRUE(rad);
  ASSERT_GE(rad->minimumWidth(), 720);
  const QSize high = f.size();
  plovit::ui::ScaleFormForPPI(&f, 96);
  QApplication::processEvents();
  EXPECT_EQ(plovit::ui::FormDpi(&f), 96);
  EXPECT_LT(rad->minimumWidth(), 720);
  EXPECT_LT(f.width(), high.width());
  EXPECT_LT(f.height(), high.height());
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}

// A double click on the station in the list, on its name box or on a picked
// backsight point selects the last station points row of that name.
TEST(FormCalcRad, DoubleClicksShowTheKnownPoint) {
  QTemporaryDir dir;
  TMas job = FixtureJob();
  job.AddPnt("S", 1001, 2001, 50, "ST");  // the same name again, elsewhere
  ASSERT_TRUE(job.SaveToFile(dir.filePath("site.rad")));
  TFormCalcRad f(MakeSetup(TRadMode::Standalone, dir.filePath("site.rad"), ""));
  Answers a;
  a.Hook(f);
  f.show();
  QApplication::processEvents();
  TXStringGrid* g = f.GridStn();
  ASSERT_EQ(g->Cells(1, 3), "S");
  const auto dbl = [](QWidget* w) {
    const QPoint at(w->width() / 2, w->height() / 2);
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  const struct {
    const char* what;
    std::function<void()> click;
    int row;
  } cases[] = {
      {"station list", [&] { emit f.StationList()->itemDoubleClicked(f.StationList()->item(0)); }, 3},
      {"name box", [&] { dbl(f.StationNameBox()->lineEdit()); }, 3},
      {"picked backsight", [&] { f.SightedPointEditor()->OnDblClickCombo(nullptr, "B"); }, 2},
  };
  for (const auto& c : cases) {
    g->SetRow(1);
    g->SelectRow(1);
    c.click();
    EXPECT_EQ(g->Row(), c.row) << c.what;
    EXPECT_TRUE(g->RowIsSelected(c.row)) << c.what;
  }
  a.answers = {TRadAnswer::No, TRadAnswer::No};
  f.close();
}
