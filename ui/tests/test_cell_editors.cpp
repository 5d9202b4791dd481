// The cell editors on their own: the key hand-back table, the edit-mask
// translation, the decimal point and paste rules of the text editor, combo
// item codes, the up-down steps and the button placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "PlovitTest.h"

#include "CellEditor.h"
#include "CellEditorDate.h"
#include "ScreenProvider.h"
#include "UtilComp.h"
#include "XStringGrid.h"

using namespace plovit;

TEST(CellEditors, KeyHandBackTable) {
  struct Case {
    TInplaceKind kind;
    int key;
    Qt::KeyboardModifiers mods;
    TInplaceCaret caret;
    bool tabs;
    bool ends;
  };
  const TInplaceCaret mid{2, 4, false, true}, start{0, 4, false, true}, end{4, 4, false, true},
      sel{0, 4, true, true}, list{0, 0, false, false};
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
  const Case cases[] = {
      {ikText, Qt::Key_Tab, none, mid, true, true},       {ikText, Qt::Key_Tab, none, mid, false, false},
      {ikButton, Qt::Key_Return, none, mid, true, false}, {ikDate, Qt::Key_Return, none, mid, true, true},
      {ikText, Qt::Key_Escape, none, mid, true, false},   {ikCombo, Qt::Key_Escape, none, mid, true, true},
      {ikMask, Qt::Key_Escape, none, mid, true, true},    {ikText, Qt::Key_Left, none, mid, true, false},
      {ikText, Qt::Key_Left, none, start, true, true},    {ikText, Qt::Key_Left, none, sel, true, false},
      {ikText, Qt::Key_Right, none, end, true, true},     {ikUpDown, Qt::Key_Right, none, end, true, true},
      {ikCombo, Qt::Key_Left, none, list, true, true},    {ikCombo, Qt::Key_Right, none, mid, true, false},
      {ikMask, Qt::Key_Left, none, start, true, false},   {ikDate, Qt::Key_Right, none, end, true, false},
      {ikButton, Qt::Key_Left, none, mid, true, true},    {ikText, Qt::Key_Up, none, mid, true, true},
      {ikCombo, Qt::Key_Down, none, mid, true, false},    {ikUpDown, Qt::Key_Up, none, mid, true, false},
      {ikMask, Qt::Key_Down, none, mid, true, true},      {ikCombo, Qt::Key_F3, none, mid, true, true},
      {ikText, Qt::Key_F, ctrl, mid, true, true},         {ikText, Qt::Key_F, ctrl | Qt::ShiftModifier, mid, true, false},
      {ikText, Qt::Key_H, ctrl, mid, true, true},         {ikText, Qt::Key_A, ctrl, mid, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InplaceKeyEndsEdit(c.kind, c.key, c.mods, c.tabs, c.caret), c.ends)
        << "kind " << c.kind << " key " << std::hex << c.key;
}

TEST(CellEditors, EditMaskTranslation) {
  struct Case {
    const char* vcl;
    const char* qt;
    bool save;
    const char* typed;  // what the user types into the Qt control
    const char* cell;   // what reaches the cell
  };
  const Case cases[] = {
      {"!99/99/0000;1;_", "00.00.9999;_", true, "05032024", "05.03.2024"},
      {"000-000;0;_", "999-999;_", false, "123456", "123456"},
      {">LL 0;1;*", ">AA 9;*", true, "ab7", "AB 7"},
      {"\\N00", "\\N99;_", true, "45", "N45"},
      {"<>cc:00", "!xx:99;_", true, "ab12", "ab:12"},
  };
  for (const Case& c : cases) {
    const TQtInputMask m = VclMaskToQtInputMask(c.vcl, QLatin1Char('.'), QLatin1Char(':'));
    EXPECT_EQ(m.inputMask, c.qt) << c.vcl;
    EXPECT_EQ(m.saveLiterals, c.save) << c.vcl;
    QLineEdit e;
    e.setInputMask(m.inputMask);
    e.setCursorPosition(0);
    for (QChar ch : QString(c.typed)) {
      QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(&e, &k);
    }
    EXPECT_EQ(MaskedCellText(m, e.text()), c.cell) << c.vcl;
  }
  EXPECT_EQ(VclMaskToQtInputMask("").inputMask, "");
}

TEST(CellEditors, TextEditorDecimalPointPasteAndLength) {
  QWidget form;
  TXStringGrid g(&form);
  TEditCellEditor real(&form);
  real.CellFormat().CellType = ctReal;
  g.Columns(1)->SetEditor(&real);
  real.Init();
  TEditInplace* e = real.Inplace();
  ASSERT_NE(e, nullptr);
  auto* beeper = new CountingBeeper;
  auto old = SetBeeper(std::unique_ptr<Beeper>(beeper));
  auto typeDot = [&] {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(e, &k);
  };
  e->setText("12.5");
  e->setCursorPosition(1);
  typeDot();  // the point moves to where it is typed
  EXPECT_EQ(e->text(), "1.25");
  e->setCursorPosition(4);
  typeDot();  // a second point at the end is refused
  EXPECT_EQ(e->text(), "1.25");
  EXPECT_EQ(beeper->Count(), 1);
  e->setText("12.5");
  e->setSelection(1, 2);  // "2." selected: the point replaces it
  typeDot();
  EXPECT_EQ(e->text(), "1.5");

  TCellFormat angle;
  angle.CellType = ctAngle;
  EXPECT_EQ(CleanPastedCellText("N 45 30 20", angle), "N,45\u00b030'20");
  EXPECT_EQ(CleanPastedCellText("  45  30 ", angle), "45\u00b030");
  QApplication::clipboard()->setText("x12.5 m");
  e->clear();
  e->PasteClean();
  EXPECT_EQ(e->text(), KeepNumberChars("x12.5 m"));
  SetBeeper(std::move(old));

  TEditCellEditor limited(&form);
  limited.SetMaxLength(10);
  g.Columns(2)->SetEditor(&limited);
  limited.Init();
  limited.Inplace()->setText("12345678901");
  EXPECT_EQ(limited.Inplace()->text(), "1234567890");
}

TEST(CellEditors, ComboCodesUpDownStepsAndButtonPlace) {
  QWidget form;
  TXStringGrid g(&form);
  TComboCellEditor combo(&form);
  combo.AddOnlyUpperCase = true;
  combo.SetItems({"A - arabil", "CC - cur\u0163i construc\u0163ii"});
  EXPECT_EQ(TComboCellEditor::KeepUpperLetters("CC - cur\u0163i construc\u0163ii"), "CC");
  EXPECT_EQ(combo.FindIndex("CC"), 1);
  EXPECT_EQ(combo.FindIndex("cc"), -1);
  combo.SetSeparatorChar(QLatin1Char('-'));
  EXPECT_EQ(combo.GetStyle(), csOwnerDrawFixed);
  combo.SetStyle(csDropDownList);
  EXPECT_TRUE(combo.SeparatorChar().isNull());

  TUpDownCellEditor ud(&form);
  ud.Min = 1;
  ud.Max = 9;
  g.Columns(1)->SetEditor(&ud);
  ud.Init();
  TUpDownInplace* u = ud.Inplace();
  u->Min = 1;
  u->Max = 9;
  struct Step {
    const char* start;
    bool up;
    const char* result;
  };
  for (const Step& s : {Step{"9", true, "9"}, Step{"9", false, "8"}, Step{"x", true, "1"},
                        Step{"x", false, "0"}}) {
    u->setText(s.start);
    u->UpDownClick(s.up);
    EXPECT_EQ(u->text(), s.result) << s.start << (s.up ? " up" : " down");
  }

  TButtonCellEditor b(&form);
  b.SetAlignMode(amRelative);
  b.SetWidth(150);
  EXPECT_EQ(b.Width(), 100);
  b.SetWidth(50);
  b.SetHeight(100);
  b.HAlign = haCenter;
  EXPECT_EQ(b.ButtonRect(QRect(10, 20, 80, 24)), QRect(30, 20, 40, 24));
  b.SetAlignMode(amAbsolute);
  b.SetWidth(20);
  b.SetHeight(0);
  b.HAlign = haRight;
  if (g.logicalDpiX() == 96) {
    EXPECT_EQ(b.ButtonRect(QRect(10, 20, 80, 24)), QRect(70, 20, 20, 24));
  }
  EXPECT_THROW(b.Init(), ECellEditorError);  // an unattached button editor cannot make its button
}
