// The text replacements of RPL: the exchange file's pairs fill the table and
// the file is emptied; Replace follows the changed rows; prefixes and
// suffixes; the answer written in the ANSI code page with ș/ț folded, a
// character it cannot hold named in a question whose No writes nothing;
// a typed text in a row without identifier refused; "FormReplTxt setting".
#include <gtest/gtest.h>

#include "FormReplTxt.h"
#include "FrmFindReplace.h"
#include "CellEditor.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

using namespace plovit;
using namespace plovit::survey;
using namespace plovit::survey::gui;

namespace {

class ReplTxtDialog : public ::testing::Test {
 protected:
  TReplTxtSetup Cfg() { return {dir.filePath("Plovit.$$$"), dir.filePath("Plovit.ini"), 0}; }
  void Exchange(const QByteArray& bytes) {
    QFile f(dir.filePath("Plovit.$$$"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read() {
    QFile f(dir.filePath("Plovit.$$$"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static QByteArray Utf16(const QString& s) {
    QByteArray b("\xff\xfe", 2);
    b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return b;
  }
  static void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  }
  void SetNew(TFormReplTxt& f, int row, const QString& t) {
    f.XStringGridTxt->SetCells(3, row, t);
    f.UpdateButtons();
  }
  QTemporaryDir dir;
};

TEST_F(ReplTxtDialog, PairsFillTheTableAndReplaceFollowsTheChanges) {
  for (const QByteArray& bytes :
       {Utf16(QStringLiteral("1A\r\nŞosea\r\n2B\r\nlot 5\r\n3C")), QByteArray("1A\r\n\xaaosea\r\n2B\r\nlot 5\r\n3C\r\n")}) {
    Exchange(bytes);
    TFormReplTxt f(Cfg());
    EXPECT_EQ(Read(), QByteArray());  // emptied, not deleted
    const auto rows = f.Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].oldText, QStringLiteral("Şosea"));
    EXPECT_EQ(rows[1].newText, "lot 5");
    EXPECT_FALSE(f.ButtonReplace->isEnabled());
    EXPECT_TRUE(f.ToolButtonAddPrefix->isEnabled());
    SetNew(f, 2, "LOT 5");  // letter case is a change
    EXPECT_TRUE(f.ButtonReplace->isEnabled());
    SetNew(f, 2, "lot 5");  // back to the old text: no change left
    EXPECT_FALSE(f.ButtonReplace->isEnabled());
  }
}

TEST_F(ReplTxtDialog, AnEmptyExchangeFileLeavesEveryButtonOff) {
  Exchange("only one line\r\n");
  TFormReplTxt f(Cfg());
  EXPECT_TRUE(f.Rows().isEmpty());
  EXPECT_FALSE(f.ToolButtonAddPrefix->isEnabled());
  EXPECT_FALSE(f.ToolButtonAddSufix->isEnabled());
  EXPECT_FALSE(f.ButtonReplace->isEnabled());
}

TEST_F(ReplTxtDialog, AffixesTheAnswerAndItsCodePage) {
  Exchange(Utf16(QStringLiteral("1A\r\nDrum\r\n2B\r\n\r\n3C\r\nlot\r\n")));
  {
    TFormReplTxt f(Cfg());
    int asked = 0;
    f.AskAffix = [&](bool prefix, QString& t) {
      ++asked;
      t = prefix ? QStringLiteral("ș") : QStringLiteral("-ț");
      return true;
    };
    f.AddAffixClick(true);
    f.AddAffixClick(true);
    f.AddAffixClick(false);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(f.Rows()[0].newText, QStringLiteral("ššDrum-ț").replace(u'š', QChar(0x0219)));
    EXPECT_EQ(f.Rows()[1].newText, QString());  // an empty text takes no affix
    SetNew(f, 3, QString());                    // a cleared text is a change
    QStringList named;
    f.AskUnmappable = [&](const QString& c) { named << c; return true; };
    f.ButtonReplaceClick();
    EXPECT_TRUE(named.isEmpty());
    EXPECT_EQ(f.ClosingText(), "(SetReplTxt)");
    // ș, ț folded to the cedilla letters of cp1250 (0xBA, 0xFE); no mark.
    EXPECT_EQ(Read(), QByteArray("1A\r\n\xba\xba" "Drum-\xfe\r\n3C\r\n\r\n"));
  }
  const QString sec = test::PyIniSection(dir.filePath("Plovit.ini"), "FormReplTxt setting");
  EXPECT_TRUE(sec.contains(QStringLiteral("StrPrefix=\"ș\""))) << sec.toStdString();
  EXPECT_TRUE(sec.contains(QStringLiteral("StrSufix=\"-ț\""))) << sec.toStdString();
  Exchange(Utf16(QStringLiteral("1A\r\nDrum\r\n")));
  TFormReplTxt again(Cfg());
  EXPECT_EQ(again.Prefix(), QStringLiteral("ș"));
}

TEST_F(ReplTxtDialog, AnUnmappableTextIsNamedAndANoWritesNothing) {
  Exchange("1A\r\nDrum\r\n2B\r\nlot\r\n");
  TFormReplTxt f(Cfg());
  SetNew(f, 1, QStringLiteral("Ω drum 中"));
  SetNew(f, 2, QStringLiteral("Ω"));
  QStringList named;
  bool yes = false;
  f.AskUnmappable = [&](const QString& c) { named << c; return yes; };
  f.ButtonReplaceClick();
  EXPECT_EQ(named, QStringList{QStringLiteral("Ω中")});
  EXPECT_EQ(Read(), QByteArray());
  EXPECT_TRUE(f.ClosingText().isEmpty());
  yes = true;
  f.ButtonReplaceClick();
  EXPECT_EQ(f.ClosingText(), "(SetReplTxt)");
  EXPECT_EQ(Read(), QByteArray("1A\r\n? drum ?\r\n2B\r\n?\r\n"));
}

TEST_F(ReplTxtDialog, TheEditorKeepsALongerExistingTextAndLimitsANewOne) {
  const QByteArray longText(300, 'a');
  Exchange("1A\r\n" + longText + "\r\n2B\r\nscurt\r\n");
  TFormReplTxt f(Cfg());
  f.show();
  TXStringGrid* g = f.XStringGridTxt;
  auto edit = [&](int row) -> QLineEdit* {
    g->SetCol(3);
    g->SetRow(row);
    g->setFocus();
    QApplication::processEvents();
    Key(g, Qt::Key_F2);
    auto* e = dynamic_cast<TEditCellEditor*>(g->CellEditor());
    return e ? e->Inplace() : nullptr;
  };
  QLineEdit* e = edit(1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text().size(), 300);  // never cut
  g->ForceToStopCellEditing();
  EXPECT_EQ(g->Cells(3, 1).size(), 300);
  e = edit(2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->maxLength(), 60);  // typed: at most 60 characters
  g->ForceToStopCellEditing();
  f.reject();
}

TEST_F(ReplTxtDialog, TypingIsRefusedInARowWithoutOldTextAndCloseSendsNothing) {
  Exchange("1A\r\n\r\n2B\r\nlot\r\n");
  TFormReplTxt f(Cfg());
  f.show();
  TXStringGrid* g = f.XStringGridTxt;
  g->setFocus();
  for (int row : {1, 2}) {
    g->SetCol(3);
    g->SetRow(row);
    QApplication::processEvents();
    Key(g, Qt::Key_F2);
    auto* e = dynamic_cast<TEditCellEditor*>(g->CellEditor());
    ASSERT_TRUE(e && e->Inplace());
    e->Inplace()->setText("xy");
    g->ForceToStopCellEditing();
    QApplication::processEvents();
  }
  EXPECT_EQ(g->Cells(3, 1), QString());
  EXPECT_EQ(g->Cells(3, 2), "xy");
  EXPECT_TRUE(f.ButtonReplace->isEnabled());
  f.reject();
  EXPECT_TRUE(f.ClosingText().isEmpty());
  EXPECT_EQ(Read(), QByteArray());
}

// The close button with the find window open closes only that window;
// closing the window itself closes the find window too and ends the dialog.
TEST_F(ReplTxtDialog, TheFindWindowClosesWithTheTable) {
  Exchange("1A\r\nold\r\n");
  TFormReplTxt f(Cfg());
  f.show();
  auto* find = f.findChild<QAction*>(QStringLiteral("Find"));
  ASSERT_TRUE(find);
  find->trigger();
  f.reject();
  EXPECT_TRUE(f.isVisible()) << "Close stops at the find window";
  EXPECT_FALSE(ui::CloseFindReplaceDialog()) << "Close left the find window open";
  find->trigger();
  f.close();
  EXPECT_FALSE(f.isVisible()) << "the close box kept the window while the find window was open";
  EXPECT_FALSE(ui::CloseFindReplaceDialog()) << "closing left the find window open";
  EXPECT_TRUE(f.ClosingText().isEmpty());
}

}  // namespace
