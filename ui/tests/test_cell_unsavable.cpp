// A text no saved file can hold is refused where it comes in: pasted or
// typed into a cell's editor, the text before it stays, with a beep and a
// hint naming the character and its place; pasted into a block of cells,
// nothing is pasted and the hint names the cell. Every other hostile text is
// taken as it comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

#include "CellEditor.h"
#include "HintWindows.h"
#include "HostileTexts.h"
#include "PlovitTest.h"
#include "ScreenProvider.h"
#include "UtilXml.h"
#include "XStringGrid.h"

using namespace plovit;

namespace {

QString HintText() { return ui::ColorHintWindow() ? ui::ColorHintWindow()->Text() : QString(); }

}  // namespace

TEST(CellUnsavable, PastedOrTypedIntoACellEditorEachTextIsTakenOrRefusedWithItsPlace) {
  QWidget form;
  ui::CreateColorHintWindow(&form);
  TXStringGrid g(&form);
  g.Options |= goEditing;
  TEditCellEditor text(&form);
  g.Columns(1)->SetEditor(&text);
  text.Init();
  TEditInplace* e = text.Inplace();
  ASSERT_NE(e, nullptr);
  auto* beeper = new CountingBeeper;
  auto old = SetBeeper(std::unique_ptr<Beeper>(beeper));
  for (const test::THostileText& h : test::HostileTexts()) {
    if (h.Text.size() > 1000) continue;  // the editor's own length bound
    SCOPED_TRACE(h.Name);
    e->setText("ab");
    e->setCursorPosition(2);
    const int beeps = beeper->Count();
    QApplication::clipboard()->setText(h.Text);
    if (QApplication::clipboard()->text() != h.Text) continue;  // not every text survives the clipboard
    e->PasteClean();
    if (h.XmlBadAt > 0) {
      EXPECT_EQ(e->text(), "ab") << "the text before the paste stays";
      EXPECT_EQ(beeper->Count(), beeps + 1);
      const TXmlBadChar bad = XmlFindBadChar(QStringLiteral("ab") + h.Text);
      EXPECT_TRUE(HintText().contains(QString::number(bad.Code, 16).toUpper().rightJustified(4, u'0')))
          << HintText().toStdString();
      EXPECT_TRUE(HintText().contains(QStringLiteral(" %1").arg(bad.Position))) << HintText().toStdString();
    } else {
      EXPECT_EQ(e->text(), QStringLiteral("ab") + h.Text);
    }
  }
  // Typed through an input method, as a paste is.
  e->setText("xy");
  e->setCursorPosition(1);
  QInputMethodEvent im;
  im.setCommitString(QString(QChar(0xFFFE)));
  QApplication::sendEvent(e, &im);
  EXPECT_EQ(e->text(), "xy");
  EXPECT_TRUE(HintText().contains("FFFE"));
  SetBeeper(std::move(old));
  ui::FreeColorHintWindow();
}

TEST(CellUnsavable, APastedBlockHoldingOneIsRefusedWholeWithItsCellNamed) {
  QWidget form;
  ui::CreateColorHintWindow(&form);
  TXStringGrid g(&form);
  g.SetColCount(3);
  g.SetRowCount(3);
  g.Columns(2)->SetCaption("Nume");
  g.SetCells(1, 1, "keep");
  g.MarkSelection(1, 1, 1, 1);
  auto* beeper = new CountingBeeper;
  auto old = SetBeeper(std::unique_ptr<Beeper>(beeper));
  g.PasteAndSelect(QStringLiteral("a\tb\r\nc\td") + QChar(0xFFFF) + QStringLiteral("\r\n"), true);
  EXPECT_EQ(g.Cells(1, 1), "keep") << "nothing was pasted";
  EXPECT_EQ(g.Cells(2, 2), "");
  EXPECT_EQ(beeper->Count(), 1);
  EXPECT_TRUE(HintText().contains("Nume")) << HintText().toStdString();
  EXPECT_TRUE(HintText().contains("FFFF")) << HintText().toStdString();
  g.PasteAndSelect(QStringLiteral("a\tb\u202E\r\n"), true);
  EXPECT_EQ(g.Cells(1, 1), "a");
  EXPECT_EQ(g.Cells(2, 1), QStringLiteral("b\u202E"));
  SetBeeper(std::move(old));
  ui::FreeColorHintWindow();
}
