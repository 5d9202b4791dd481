// Editing the string grid with keys and mouse: typed characters open the
// column's editor, the editors hand keys back to the grid, rows are appended,
// clipboard keys act on key-up, and every edit is one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "PlovitTest.h"

#include "CellEditor.h"
#include "CellEditorDate.h"
#include "SGUndoRedo.h"
#include "ScreenProvider.h"
#include "XStringGrid.h"

using namespace plovit;

namespace {

int KeyOf(QChar ch) {
  if (ch.isDigit()) return Qt::Key_0 + ch.digitValue();
  if (ch.isLetter()) return Qt::Key_A + (ch.toUpper().unicode() - 'A');
  if (ch == QLatin1Char('.')) return Qt::Key_Period;
  if (ch == QLatin1Char(',')) return Qt::Key_Comma;
  return Qt::Key_Space;
}

QString TextOf(int key) {
  switch (key) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QStringLiteral("\t");
    default: return {};
  }
}

class GridForm : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(600, 400);
    g = new TXStringGrid(&form);
    g->setObjectName("GridPoints");
    g->Options |= goEditing;  // a form that edits its table asks for it
    g->setGeometry(0, 0, 600, 400);
    g->SetColCount(4);
    g->SetRowCount(4);  // header + 3 data rows, columns 1..3
    real.Name = "EditorReal";
    real.CellFormat().CellType = ctReal;
    real.CellFormat().NrZecReal = 3;
    text.Name = "EditorText";
    combo.Name = "EditorCombo";
    combo.SetItems({"A - arabil", "CC - curti constructii", "P - pasune"});
    g->Columns(1)->SetEditor(&real);
    g->Columns(2)->SetEditor(&text);
    g->Columns(3)->SetEditor(&combo);
    undo.SetXStringGrid(g);
    g->SetSGUndoRedo(&undo);
    undo.StopRecord = false;
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    g->setFocus();
    QApplication::processEvents();
    beeper = new CountingBeeper;
    oldBeeper = SetBeeper(std::unique_ptr<Beeper>(beeper));
  }
  void TearDown() override { SetBeeper(std::move(oldBeeper)); }

  QWidget* Focus() const { return QApplication::focusWidget(); }
  void Press(int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& t = {}) {
    QKeyEvent e(QEvent::KeyPress, key, m, t.isNull() ? TextOf(key) : t);
    QApplication::sendEvent(Focus(), &e);
  }
  void Release(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyRelease, key, m, TextOf(key));
    QApplication::sendEvent(Focus(), &e);
  }
  void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Press(key, m);
    Release(key, m);
  }
  void Type(const QString& s) {
    for (QChar ch : s) {
      Press(KeyOf(ch), Qt::NoModifier, QString(ch));
      Release(KeyOf(ch));
    }
  }
  QLineEdit* Edit() const { return text.Inplace(); }

  QWidget form;
  TXStringGrid* g = nullptr;
  TEditCellEditor real{&form}, text{&form};
  TComboCellEditor combo{&form};
  TSGUndoRedoManager undo;
  CountingBeeper* beeper = nullptr;
  std::unique_ptr<Beeper> oldBeeper;
};

TEST_F(GridForm, TypedCharacterStartsTheEditorAndEnterCommitsOneUndoStep) {
  ASSERT_TRUE(g->hasFocus());
  g->SetCells(1, 1, "7");
  g->MarkSelection(1, 1, 1, 1);
  Type("5");  // a digit opens the real column's editor with only that digit
  auto* ed = real.Inplace();
  ASSERT_NE(ed, nullptr);
  EXPECT_TRUE(ed->isVisible());
  EXPECT_TRUE(ed->hasFocus());
  EXPECT_EQ(ed->text(), "5");
  EXPECT_EQ(ed->cursorPosition(), 1);
  EXPECT_EQ(g->Cells(1, 1), "7");  // the cell keeps its text until the edit ends
  Type("x.25");  // the letter is refused with a beep
  EXPECT_EQ(ed->text(), "5.25");
  EXPECT_EQ(beeper->Count(), 1);
  const int before = undo.UndoCount();
  Key(Qt::Key_Return);
  EXPECT_FALSE(ed->isVisible());
  EXPECT_TRUE(g->hasFocus());
  EXPECT_EQ(g->Cells(1, 1), "5.25");
  EXPECT_TRUE(g->Modified);
  EXPECT_EQ(g->Row(), 1);  // Enter in the editor stays on the cell
  EXPECT_EQ(undo.UndoCount(), before + 1);
  undo.DoUndo();
  EXPECT_EQ(g->Cells(1, 1), "7");

  // A letter typed on the grid in a real column beeps and opens the editor
  // on the cell's own text.
  Type("a");
  EXPECT_EQ(beeper->Count(), 2);
  EXPECT_TRUE(ed->isVisible());
  EXPECT_EQ(ed->text(), "7");
}

// The decimal comma typed into a real cell is its point, the first key
// that opens the editor included; a second one is refused with a beep.
TEST_F(GridForm, DecimalCommaInARealCellIsThePoint) {
  g->SetCells(1, 1, "7");
  g->MarkSelection(1, 1, 1, 1);
  Type("2,5,");
  EXPECT_EQ(real.Inplace()->text(), "2.5");
  EXPECT_EQ(beeper->Count(), 1);
  Key(Qt::Key_Return);
  EXPECT_EQ(g->Cells(1, 1), "2.5");
  g->MarkSelection(1, 2, 1, 2);
  Type(",5");
  Key(Qt::Key_Return);
  EXPECT_EQ(g->Cells(1, 2), ".5");
}

TEST_F(GridForm, CommittingAnUnchangedTextRecordsNothing) {
  g->SetCells(2, 2, "same");
  g->MarkSelection(2, 2, 2, 2);
  g->Modified = false;
  const int before = undo.UndoCount();
  Key(Qt::Key_F2);
  ASSERT_TRUE(Edit()->isVisible());
  EXPECT_EQ(Edit()->selectedText(), "same");
  Key(Qt::Key_Return);
  EXPECT_EQ(undo.UndoCount(), before);
  EXPECT_FALSE(g->Modified);

  // The text the edit is measured against is the one the cell had when its
  // editor was shown; a form may set it, and a commit equal to it is no change.
  Key(Qt::Key_F2);
  ASSERT_TRUE(Edit()->isVisible());
  EXPECT_EQ(g->IntrCell(), "same");
  g->SetIntrCell("other");
  Edit()->setText("other");
  Key(Qt::Key_Return);
  EXPECT_EQ(g->Cells(2, 2), "other");
  EXPECT_EQ(undo.UndoCount(), before);
  EXPECT_FALSE(g->Modified);
}

TEST_F(GridForm, EditorsHandKeysBackAsTheirKindSays) {
  g->SetCells(2, 2, "abc");
  g->MarkSelection(2, 2, 2, 2);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Edit()->isVisible());
  Edit()->setCursorPosition(1);
  Key(Qt::Key_Left);  // caret inside: stays in the editor
  EXPECT_TRUE(Edit()->isVisible());
  EXPECT_EQ(Edit()->cursorPosition(), 0);
  Type("z");
  Key(Qt::Key_Left);  // caret after the z, so one more
  Key(Qt::Key_Left);  // caret at 0: ends the edit, the grid moves left
  EXPECT_FALSE(Edit()->isVisible());
  EXPECT_EQ(g->Cells(2, 2), "zabc");
  EXPECT_EQ(g->Col(), 1);

  // Up ends a text edit and moves the grid.
  g->MarkSelection(2, 2, 2, 2);
  Key(Qt::Key_F2);
  Key(Qt::Key_Up);
  EXPECT_FALSE(Edit()->isVisible());
  EXPECT_EQ(g->Row(), 1);

  // Escape in a text cell keeps what was typed.
  g->MarkSelection(2, 2, 2, 2);
  Type("q");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Edit()->isVisible());
  EXPECT_EQ(g->Cells(2, 2), "q");

  // Down in a combo never leaves the cell; Escape puts back the start text.
  g->SetCells(3, 1, "A - arabil");
  g->MarkSelection(3, 1, 3, 1);
  Key(Qt::Key_F2);
  auto* cb = combo.Inplace();
  ASSERT_TRUE(cb && cb->isVisible());
  Key(Qt::Key_Down);
  EXPECT_TRUE(cb->isVisible());
  EXPECT_EQ(g->Row(), 1);
  cb->setEditText("CC - curti constructii");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(cb->isVisible());
  EXPECT_EQ(g->Cells(3, 1), "A - arabil");

  // Tab ends the edit and the grid moves to the next cell.
  g->MarkSelection(1, 1, 1, 1);
  Type("3");
  Key(Qt::Key_Tab);
  EXPECT_EQ(g->Cells(1, 1), "3");
  EXPECT_EQ(g->Col(), 2);

  // A key-down handler may make any key end the edit; the letter is not typed.
  text.OnEditKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers, bool& end) {
    if (key == Qt::Key_K) end = true;
  };
  g->SetCells(2, 3, "v");
  g->MarkSelection(2, 3, 2, 3);
  Key(Qt::Key_F2);
  Press(Qt::Key_K, Qt::NoModifier, "k");
  EXPECT_FALSE(Edit()->isVisible());
  EXPECT_EQ(g->Cells(2, 3), "v");
}

TEST_F(GridForm, TabAtTheLastCellAppendsOneClearedRowAsOneUndoStep) {
  int sizeEvents = 0;
  g->OnSizeChanged = [&](TXStringGrid*, int, int) { ++sizeEvents; };
  g->MarkSelection(3, 3, 3, 3);
  Key(Qt::Key_Tab, Qt::ShiftModifier);  // Shift+Tab adds nothing
  EXPECT_EQ(g->RowCount(), 4);
  g->MarkSelection(3, 3, 3, 3);
  const int before = undo.UndoCount();
  Key(Qt::Key_Tab);
  EXPECT_EQ(g->RowCount(), 5);
  EXPECT_EQ(sizeEvents, 1);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->Row(), 4);
  EXPECT_TRUE(g->RowIsEmpty(4));
  EXPECT_LE(undo.UndoCount(), before + 2);  // the row, and at most a selection move
  while (undo.UndoCount() > before) undo.DoUndo();
  EXPECT_EQ(g->RowCount(), 4);

  // Down on the last row appends and keeps the column.
  g->MarkSelection(3, 3, 3, 3);
  Key(Qt::Key_Down);
  EXPECT_EQ(g->RowCount(), 5);
  EXPECT_EQ(g->Row(), 4);
  EXPECT_EQ(g->Col(), 3);

  g->SetMaxRowCount(5);
  Key(Qt::Key_Down);
  EXPECT_EQ(g->RowCount(), 5);
}

TEST_F(GridForm, ClipboardKeysActOnKeyUpUnlessAPopupMenuCarriesThem) {
  g->SetCells(1, 1, "1.5");
  g->SetCells(2, 1, "x");
  g->MarkSelection(1, 1, 1, 1);
  Press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(g->Selection(), (TGridRect{1, 1, 1, 1}));
  Release(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(g->Selection(), (TGridRect{1, 1, 3, 3}));
  g->MarkSelection(1, 1, 2, 1);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1.500\tx");
  g->MarkSelection(1, 2, 1, 2);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(g->Cells(1, 2), "1.500");
  EXPECT_EQ(g->Cells(2, 2), "x");

  QMenu menu;
  int finds = 0;
  QAction* find = menu.addAction("Find");
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  QObject::connect(find, &QAction::triggered, [&] { ++finds; });
  g->PopupMenu = &menu;
  QApplication::clipboard()->setText("keep");
  g->MarkSelection(1, 1, 1, 1);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "keep");
  Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(finds, 1);
}

TEST_F(GridForm, EmptyListAndDateCellsStayEmptyWhenLeftUntouched) {
  combo.SetStyle(csDropDownList);
  TDateTimePickerCellEditor date(&form);
  date.Name = "EditorDate";
  date.SetFormat("dd.MM.yyyy");
  g->Columns(2)->SetEditor(&date);
  g->Modified = false;
  g->MarkSelection(3, 2, 3, 2);
  int before = undo.UndoCount();
  Key(Qt::Key_F2);
  ASSERT_TRUE(combo.Inplace()->isVisible());
  EXPECT_EQ(combo.Inplace()->currentIndex(), 0);  // the box shows the first item
  Key(Qt::Key_Return);
  EXPECT_EQ(g->Cells(3, 2), "");
  EXPECT_EQ(undo.UndoCount(), before);
  g->MarkSelection(2, 2, 2, 2);
  before = undo.UndoCount();
  Key(Qt::Key_F2);
  ASSERT_TRUE(date.Inplace()->isVisible());
  Key(Qt::Key_Return);
  EXPECT_EQ(g->Cells(2, 2), "");
  EXPECT_FALSE(g->Modified);
  EXPECT_EQ(undo.UndoCount(), before);

  // A date picked is written in the column's format and becomes the default day.
  Key(Qt::Key_F2);
  date.Inplace()->setDate(QDate(2024, 3, 5));
  Key(Qt::Key_Return);
  EXPECT_EQ(g->Cells(2, 2), "05.03.2024");
  g->MarkSelection(2, 3, 2, 3);
  Key(Qt::Key_F2);
  EXPECT_EQ(date.Inplace()->date(), QDate(2024, 3, 5));
  Key(Qt::Key_Escape);  // Escape writes back what the cell had
  EXPECT_EQ(g->Cells(2, 3), "");
  g->SetCells(2, 3, "not a date");
  g->MarkSelection(2, 3, 2, 3);
  Key(Qt::Key_F2);
  date.Inplace()->setDate(QDate(2020, 1, 1));
  Key(Qt::Key_Escape);
  EXPECT_EQ(g->Cells(2, 3), "not a date");
}

// Filling the selection with a text that must suit each column: a mask or
// list column takes any text, a text column what its format accepts, an
// up-down column a whole number within its limits, a date column a date;
// a column with another editor, with none, or locked takes nothing.
TEST_F(GridForm, FillingTheSelectionWithACheckWritesOnlyColumnsTheTextSuits) {
  TXStringGrid t(&form);
  t.SetColCount(9);
  t.SetRowCount(3);
  TUpDownCellEditor upDown(&form), wide(&form);
  upDown.Min = 0;
  upDown.Max = 10;
  wide.Min = wide.Max = 0;  // equal limits: any whole number
  TButtonCellEditor button(&form);
  TMaskEditCellEditor mask(&form);
  TDateTimePickerCellEditor date(&form);
  TEditCellEditor number(&form);
  number.CellFormat().CellType = ctReal;
  TComboCellEditor locked(&form);
  t.Columns(1)->SetEditor(&upDown);
  t.Columns(2)->SetEditor(&wide);
  t.Columns(3)->SetEditor(&button);
  t.Columns(4)->SetEditor(&mask);
  t.Columns(5)->SetEditor(&date);
  t.Columns(6)->SetEditor(&number);
  t.Columns(8)->SetEditor(&locked);
  t.Columns(8)->SetLockedForChanges(true);
  struct {
    const char* value;
    bool written[8];  // columns 1 to 8
  } cases[] = {
      {"5", {true, true, false, true, false, true, false, false}},
      {"50", {false, true, false, true, false, true, false, false}},
      {"abc", {false, false, false, true, false, false, false, false}},
      {"05.03.2024", {false, false, false, true, true, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    for (int col = 1; col < 9; ++col) t.SetCells(col, 1, QString());
    t.MarkSelection(1, 1, 8, 1);
    t.SetTextToSelection(QString::fromLatin1(c.value), true, false, false, false);
    for (int col = 1; col < 9; ++col)
      EXPECT_EQ(t.Cells(col, 1) == QLatin1String(c.value), c.written[col - 1]) << "column " << col;
  }
}

TEST_F(GridForm, EditorBindingCountsColumnsAndRefusesASecondGrid) {
  TEditCellEditor shared(&form);
  shared.Name = "EditorShared";
  g->Columns(1)->SetEditor(&shared);
  g->Columns(2)->SetEditor(&shared);
  EXPECT_EQ(shared.References(), 2);
  EXPECT_EQ(real.References(), 0);
  EXPECT_EQ(real.Grid(), nullptr);
  g->Columns(2)->SetEditor(nullptr);
  EXPECT_EQ(shared.Grid(), g);
  TXStringGrid other(&form);
  try {
    other.Columns(1)->SetEditor(&shared);
    FAIL() << "a second grid was accepted";
  } catch (const ECellEditorError& e) {
    EXPECT_STREQ(e.what(), "EditorShared is allready assigned to GridPoints");
  }
  EXPECT_EQ(other.Columns(1)->Editor(), nullptr);
  {
    TEditCellEditor gone(&form);
    g->Columns(3)->SetEditor(&gone);
  }
  EXPECT_EQ(g->Columns(3)->Editor(), nullptr);  // a destroyed editor unbinds itself
  EXPECT_EQ(g->Columns(3)->Format, nullptr);
}

TEST_F(GridForm, PictureColumnsAdvanceAndHeadersToggleTwoValuedColumns) {
  TXStringColumnItem* pic = g->Columns(3);
  pic->SetEditor(nullptr);
  QPixmap px(8, 8);
  px.fill(Qt::red);
  pic->Images = {px, px, px};
  pic->ImagesStrings = {"", "A", "B"};
  EXPECT_EQ(pic->GetNextImageString(""), "A");
  EXPECT_EQ(pic->GetNextImageString("A"), "B");
  EXPECT_EQ(pic->GetNextImageString("B"), "A");
  EXPECT_EQ(pic->GetNextImageString("Z"), "Z");
  EXPECT_EQ(pic->ImageIndexOf("B"), 2);
  EXPECT_EQ(pic->ImageIndexOf(""), -1);

  // Enter on an empty picture cell shows the picture after the first one,
  // recorded as one edit that redo repeats.
  g->MarkSelection(3, 1, 3, 1);
  g->Modified = false;
  const int before = undo.UndoCount();
  Key(Qt::Key_Return);
  EXPECT_EQ(g->Cells(3, 1), "B");
  EXPECT_TRUE(g->Modified);
  EXPECT_EQ(undo.UndoCount(), before + 1);
  undo.DoUndo();
  EXPECT_EQ(g->Cells(3, 1), "");
  undo.DoRedo();
  EXPECT_EQ(g->Cells(3, 1), "B");
  // The release of a Delete whose press a window's command took (Shift+Del,
  // released after Shift or not) leaves the cells; a Delete the grid was
  // given clears them.
  Release(Qt::Key_Delete, Qt::ShiftModifier);
  Release(Qt::Key_Delete);
  EXPECT_EQ(g->Cells(3, 1), "B");
  Key(Qt::Key_Delete);
  EXPECT_EQ(g->Cells(3, 1), "");

  // A header click sets every cell of a two-valued column to the value after
  // the first row's, without an undo step, and selects the column.
  TComboCellEditor yn(&form);
  yn.SetItems({"Y", "N"});
  g->Columns(2)->SetEditor(&yn);
  EXPECT_EQ(g->Columns(2)->NextValueToInvert("Y"), "N");
  EXPECT_EQ(g->Columns(2)->NextValueToInvert("N"), "Y");
  EXPECT_EQ(g->Columns(2)->NextValueToInvert("?"), "Y");
  g->Columns(2)->AllowToInvertValues = true;
  EXPECT_EQ(g->CursorAt(0, 0), gcSelectAll);
  EXPECT_EQ(g->CursorAt(1, 0), gcSelectCol);
  EXPECT_EQ(g->CursorAt(2, 0), gcInvert);
  EXPECT_EQ(g->CursorAt(0, 2), gcSelectRow);
  EXPECT_EQ(g->CursorAt(1, 1), gcDefault);
  g->SetCells(2, 1, "Y");
  g->Modified = false;
  const int steps = undo.UndoCount();
  const QPoint header = g->CellRect(2, 0).center();
  QMouseEvent press(QEvent::MouseButtonPress, header, g->viewport()->mapToGlobal(header),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &press);
  EXPECT_EQ(g->Cells(2, 1), "N");
  EXPECT_EQ(g->Cells(2, 3), "N");
  EXPECT_FALSE(g->Modified);
  EXPECT_EQ(g->Selection(), (TGridRect{2, 1, 2, 3}));
  for (int i = undo.UndoCount(); i > steps; --i) undo.DoUndo();  // selection moves only
  EXPECT_EQ(g->Cells(2, 1), "N");
}

TEST_F(GridForm, ClickingAnotherControlEndsTheEditThroughTheGrid) {
  QLineEdit other(&form);
  other.setGeometry(0, 380, 100, 20);
  other.show();
  int enters = 0, exits = 0;
  g->OnEnter = [&](TXStringGrid*) { ++enters; };
  g->OnExit = [&](TXStringGrid*) { ++exits; };
  text.OnExitEdit = [](QObject*, int, int, int, bool changed, QString& t) {
    if (changed) t += "!";
  };
  g->SetCells(2, 1, "old");
  g->MarkSelection(2, 1, 2, 1);
  Type("new");
  ASSERT_TRUE(Edit()->isVisible());
  EXPECT_EQ(exits, 0);  // the grid's own editor taking the focus is no exit
  other.setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(Edit()->isVisible());
  EXPECT_TRUE(other.hasFocus());
  EXPECT_EQ(g->Cells(2, 1), "new!");
  EXPECT_EQ(exits, 1);
  // The text OnExitEdit adds is not an undo step; the edit is.
  undo.DoUndo();
  EXPECT_EQ(g->Cells(2, 1), "old");
}

TEST_F(GridForm, EveryInPlaceEditorKeepsTheKeyThatOpenedIt) {
  TUpDownCellEditor level(&form);
  level.Min = 1;
  level.Max = 9;
  level.CellFormat().CellType = ctInteger;
  level.CellFormat().MinInteger = 1;
  level.CellFormat().MaxInteger = 9;
  g->Columns(1)->SetEditor(&level);
  combo.SetItems({"blk", "shp", "lin", "info"});
  struct Case {
    int col;
    const char* typed;
  };
  // A form that watches the edit's start (as the code editor does) and a cell
  // that holds a text: the typed key still wins over the cell's old text.
  for (TCellEditor* e : std::initializer_list<TCellEditor*>{&level, &combo, &text})
    e->OnEnterEdit = [](QObject*, int, int, int, QString&) {};
  for (bool immediate : {true, false}) {
    g->OptionsEx = immediate ? (g->OptionsEx | goExImmediateEditMode) : (g->OptionsEx & ~goExImmediateEditMode);
    for (const Case& c : {Case{1, "7"}, Case{3, "shp"}, Case{3, "lin"}, Case{2, "abc"}}) {
      g->SetCells(c.col, 2, c.col == 1 ? "3" : c.col == 3 ? "blk" : "old");
      g->MarkSelection(c.col, 2, c.col, 2);
      Type(c.typed);
      Key(Qt::Key_Return);
      EXPECT_EQ(g->Cells(c.col, 2), c.typed) << "column " << c.col << (immediate ? " immediate" : "");
    }
  }
  g->Columns(1)->SetEditor(&real);
}

TEST_F(GridForm, UndoOfAnInsertedRowKeepsTheOnlyRowAndReadOnlyGridsAddNoRows) {
  g->SetRowCount(1);  // the header only
  g->InsertRow(1);
  ASSERT_EQ(g->RowCount(), 2);
  undo.DoUndo();
  EXPECT_EQ(g->RowCount(), 2);  // emptied, not removed: a grid keeps one data row

  // A grid whose form does not allow editing adds no row with Down or Tab.
  g->SetRowCount(3);
  g->Options &= ~goEditing;
  g->MarkSelection(3, 2, 3, 2);
  Key(Qt::Key_Down);
  Key(Qt::Key_Tab);
  EXPECT_EQ(g->RowCount(), 3);
  g->Options |= goEditing;
  Key(Qt::Key_Down);
  EXPECT_EQ(g->RowCount(), 4);
}

// A grid is read-only until its form asks for editing: a fresh one takes no
// typed text and adds no row at its end.
TEST(GridDefaults, ReadOnlyUntilTheFormAsksForEditing) {
  QWidget form;
  TXStringGrid grid(&form);
  grid.setGeometry(0, 0, 400, 200);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  form.show();
  grid.setFocus();
  grid.MarkSelection(2, 2, 2, 2);
  for (int key : {int(Qt::Key_Down), int(Qt::Key_Tab), int(Qt::Key_Right)}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
  }
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(&grid, &typed);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_FALSE(grid.EditorMode());
  EXPECT_EQ(grid.Cells(2, 2), "");
}

// A header dragged onto another column moves the column only when the owner
// turned column moving on: one undo step, the owner told once; a press
// released where it began selects the column and moves nothing.
TEST_F(GridForm, HeaderDraggedOntoAnotherColumnMovesItWhenTheOwnerAllows) {
  for (int c = 1; c < 4; ++c) g->SetCells(c, 1, QString::number(c * 10));
  auto drag = [&](int from, int to) {
    const QPoint a = g->CellRect(from, 0).center(), b = g->CellRect(to, 0).center();
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButtons held) {
      QMouseEvent e(t, QPointF(p), g->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(g->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, a, Qt::LeftButton);
    send(QEvent::MouseMove, (a + b) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, b, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, b, Qt::NoButton);
  };
  std::vector<std::pair<int, int>> told;
  g->OnColumnMoved = [&](TXStringGrid*, int f, int t) { told.emplace_back(f, t); };
  drag(1, 3);
  EXPECT_EQ(g->Cells(1, 1), "10");  // moving is off by default
  EXPECT_TRUE(told.empty());
  g->Options |= goColMoving;
  drag(1, 3);
  EXPECT_EQ((QStringList{g->Cells(1, 1), g->Cells(2, 1), g->Cells(3, 1)}), (QStringList{"20", "30", "10"}));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(1, 3));
  undo.DoUndo();  // the move is one step (the header's selection another, before it)
  EXPECT_EQ((QStringList{g->Cells(1, 1), g->Cells(2, 1), g->Cells(3, 1)}), (QStringList{"10", "20", "30"}));
  drag(2, 0);  // the fixed column stays where it is
  EXPECT_EQ(g->Cells(2, 1), "20");
  EXPECT_EQ(told.size(), 1u);
}

// A tool button or a menu command that changes many cells while a cell is
// being edited ends the edit first: the typed text lands in the cell it was
// typed into, and the rows moved afterwards carry it.
TEST_F(GridForm, RowOperationsEndTheEditUnderWayFirst) {
  const auto fill = [&] {
    g->SetRowCount(4);
    for (int r = 1; r < 4; ++r) g->SetCells(2, r, QStringLiteral("r%1").arg(r));
  };
  const struct {
    const char* op;
    std::function<void()> run;
    QStringList after;  // column 2 of the data rows afterwards
  } cases[] = {
      {"delete the row above", [&] { g->DeleteRow(1, false, false); }, {"typed", "r3"}},
      {"insert a row above", [&] { g->InsertRow(1); }, {"", "r1", "typed", "r3"}},
      {"swap with the row below", [&] { g->SwapRows(2, 3, false); }, {"r1", "r3", "typed"}},
      {"reverse the rows", [&] { g->ReverseRows(); }, {"r3", "typed", "r1"}},
      {"clear the first row", [&] { g->ClearRow(1, false, false, true); }, {"", "typed", "r3"}},
      {"sort descending", [&] { g->SortTable(2, -1, cstText, cstNone, false, false); }, {"typed", "r3", "r1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    fill();
    g->MarkSelection(2, 2, 2, 2);
    g->setFocus();
    Type("typed");
    ASSERT_TRUE(Edit() && Edit()->isVisible());
    c.run();
    g->ForceToStopCellEditing();
    QStringList col;
    for (int r = 1; r < g->RowCount(); ++r) col << g->Cells(2, r);
    EXPECT_EQ(col, c.after);
  }
}

}  // namespace
