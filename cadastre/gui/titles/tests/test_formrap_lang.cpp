// The report windows in English: with the English language file loaded,
// captions, menus, hints, the sort questions 532/533 and the sorted hint come
// from its lines; the report's own texts stay as the extract's report writes
// them.
#include <gtest/gtest.h>

#include "FormRapSpcDB.h"
#include "FormRapTP.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "RapReportsDbFixture.h"
#include "XStringGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

class FormRapLangTest : public plovit::cadastre::gui::testkit::RapReportsDbTest {
 protected:
  void SetUp() override {
    RapReportsDbTest::SetUp();
    plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QStringLiteral("/Plovit-english.lng"));
    // The message lines, as the program's start gives them.
    using namespace plovit::frame;
    LangFile().SetNrlStartMessages(kNrlMsgInfo, kNrlMsgConf, kNrlMsgAtent, kNrlMsgErr);
    ASSERT_FALSE(plovit::frame::LangFile().FileName().isEmpty());
  }
};

class TAskSink : public plovit::TMsgSink {
 public:
  QStringList asked;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& silence) override {
    asked << text;
    silence = false;
    return plovit::mrYes;
  }
};

QStringList Texts(QMenu* m) {
  QStringList out;
  for (QAction* a : m->actions())
    if (!a->isSeparator()) out << a->text();
  return out;
}

TEST_F(FormRapLangTest, TitleCheckWindowSpeaksTheLanguageOfTheFile) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Title check report ["))) << form.windowTitle().toStdString();
  EXPECT_EQ(form.ButtonClose->text(), QStringLiteral("Close"));
  EXPECT_EQ(form.CheckBoxAddOnlyAnulate->text(), QStringLiteral("Show only the cancelled titles"));
  EXPECT_EQ(form.SizeButtonSaveToFile->text(), QStringLiteral("Save the table to a file"));
  EXPECT_EQ(form.XStringGridRap->Columns(1)->Caption(), QStringLiteral("Title\nnumber"));
  EXPECT_EQ(form.GetColCaption(7), QStringLiteral("Area difference (sq m)"));
  EXPECT_EQ(Texts(form.PopupMenuGrid),
            (QStringList{"Save the parcels to a file", "Export to Microsoft Excel", "View title", "Find ...",
                         "Find next ...", "Fit to the window", "Cut", "Copy", "Paste", "Delete", "Select all"}));
  EXPECT_EQ(Texts(form.PopupMenuList),
            (QStringList{"Save the messages", "Clear the messages", "View the title", "Expand all ...",
                         "Collapse all ...", "Find ...", "Find next ...", "Copy", "Select all"}));
  // The report's headings are the report's own.
  EXPECT_TRUE(form.TreeViewMsg->topLevelItem(0)->text(0).startsWith(QStringLiteral("VERIFICARE DATE TITLURI")));

  TAskSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  form.OptionsFile = tmp.filePath(QStringLiteral("VUD.ini"));
  ShowMsgSort = true;
  form.SortByColumn(1);
  form.SortByColumn(1);
  ASSERT_EQ(sink.asked.size(), 2);
  EXPECT_EQ(sink.asked[0],
            QStringLiteral("The table will be sorted in ascending order by the column „Title number”.\r\nGo on?"));
  EXPECT_EQ(sink.asked[1],
            QStringLiteral("The table will be sorted in descending order by the column „Title number”.\r\nGo on?"));
  ShowMsgSort = false;
  form.SortByColumn(3);
  EXPECT_EQ(form.LastSortHint,
            QStringLiteral("The table was sorted in ascending order by the column „Reconstituted area (sq m)”"));
  ShowMsgSort = true;
  plovit::SetMsgSink(nullptr);
}

TEST_F(FormRapLangTest, BlanksWindowSpeaksTheLanguageOfTheFile) {
  TDdaptReportSource src(db_);
  TFormRapSpcDB form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Superfluous blanks report ["))) << form.windowTitle().toStdString();
  EXPECT_EQ(form.ButtonClose->text(), QStringLiteral("Close"));
  EXPECT_EQ(Texts(form.PopupMenuList),
            (QStringList{"Save the messages", "Clear the messages", "Expand all ...", "Collapse all ...", "Find ...",
                         "Find next ...", "Copy", "Select all"}));
}

TEST_F(FormRapLangTest, RomanianFileGivesTheQuestionsAsTheWindowsAsk) {
  plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  EXPECT_EQ(form.SortQuestion(532, QStringLiteral("Număr titlu")),
            QStringLiteral("Sortaţi tabelul crescător după coloana „Număr titlu”?"));
  EXPECT_EQ(form.SortQuestion(533, QStringLiteral("Număr titlu")),
            QStringLiteral("Sortaţi tabelul descrescător după coloana „Număr titlu”?"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Raport verificare titluri de proprietate"));
}

}  // namespace
