// The dialogs of the PAD and survey-sheet table texts: the defaults without
// a section, quoted values read and written (checked by python3), nothing
// written without a change, the defaults button, the 80-character editor,
// Cancel closing the find window first, a failed write keeping the dialog
// open with the typed texts, and the program's fonts.
#include "FormTextePAD.h"
#include "FrmFindReplace.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "Pages2TestKit.h"
#include "PlovitTest.h"
#include "CellEditor.h"
#include "XStringGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {

class TSink : public TMsgSink {
 public:
  QStringList errors;
  QList<int> answers;
  TSink() { SetMsgSink(this); }
  ~TSink() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override {
    return answers.isEmpty() ? mrNo : answers.takeFirst();
  }
  void Sleep(int) override {}
};

class TexteTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TSink sink;
  QString file;
  void SetUp() override {
    file = dir.filePath("VUD.ini");
    FormTexteOptionsFile() = file;
  }
  void TearDown() override { FormTexteOptionsFile().clear(); }
  void WriteFile(const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // python3 reads the section back (configparser, quotes kept as written).
  QString PySection(const QString& section) { return test::PyIniSection(file, section); }
};

TEST(TexteTables, SizesAndDefaults) {
  EXPECT_EQ(TextePADTable().Labels.size(), 42);
  EXPECT_EQ(TextePADTable().Defaults.size(), 42);
  EXPECT_EQ(TextePlnsRelTable().Labels.size(), 12);
  EXPECT_EQ(TextePlnsRelTable().Defaults.size(), 12);
  EXPECT_EQ(TextePADTable().Defaults[32], QStringLiteral("Suprafaţa totală măsurată a imobilului = "));
  EXPECT_EQ(TextePADTable().Defaults[33], QStringLiteral("Suprafaţa din act = "));
  EXPECT_TRUE(TextePADTable().Defaults[41].isEmpty());
  EXPECT_EQ(TextePlnsRelTable().Defaults[5], QStringLiteral("UAT"));
}

TEST_F(TexteTest, DefaultsWithoutTheSectionAndNothingWrittenWithoutAChange) {
  WriteFile("[Other]\r\nKey=1\r\n");
  const QByteArray before = [&] {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  TFormTextePAD f(nullptr);
  EXPECT_EQ(f.XStringGridTexte->RowCount(), 43);
  EXPECT_EQ(f.XStringGridTexte->Cells(1, 1), "Scara");
  EXPECT_EQ(f.XStringGridTexte->Cells(0, 36), QStringLiteral("Text confirmare autorizat"));
  EXPECT_EQ(f.Texts(), TextePADTable().Defaults);
  f.OkClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  QFile after(file);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

TEST_F(TexteTest, QuotedValuesReadAndWritten) {
  WriteFile("[GridTextePlnsRelev]\r\nText0=\"Scara planşei\"\r\nText1=fără ghilimele\r\nText2=\"\"dublu\"\"\r\n");
  TFormTextePlnsRel f(nullptr);
  EXPECT_EQ(f.XStringGridTexte->Cells(1, 1), QStringLiteral("Scara planşei"));
  EXPECT_EQ(f.XStringGridTexte->Cells(1, 2), QStringLiteral("fără ghilimele"));
  EXPECT_EQ(f.XStringGridTexte->Cells(1, 3), QStringLiteral("\"dublu\""));  // one pair removed
  EXPECT_EQ(f.XStringGridTexte->Cells(1, 4), TextePlnsRelTable().Defaults[3]);  // a missing key
  f.XStringGridTexte->SetCell(1, 8, QStringLiteral("Executat de:"));
  f.OkClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  const QString s = PySection("GridTextePlnsRelev");
  EXPECT_TRUE(s.contains(QStringLiteral("Text0=\"Scara planşei\""))) << s.toStdString();
  EXPECT_TRUE(s.contains(QStringLiteral("Text1=\"fără ghilimele\""))) << s.toStdString();
  EXPECT_TRUE(s.contains(QStringLiteral("Text7=\"Executat de:\""))) << s.toStdString();
  EXPECT_TRUE(s.contains(QStringLiteral("Text11=\"\""))) << s.toStdString();
  EXPECT_TRUE(sink.errors.isEmpty());
}

TEST_F(TexteTest, DefaultsButtonWritesEveryKey) {
  sink.answers = {mrNo, mrYes};
  TFormTextePAD f(nullptr);
  f.LoadDefaultsClick();  // No: nothing changes
  EXPECT_FALSE(f.XStringGridTexte->Modified);
  f.LoadDefaultsClick();
  EXPECT_TRUE(f.XStringGridTexte->Modified);
  f.OkClick();
  const QStringList lines = PySection("GridTextsAnxPAD").split(u'\n');
  ASSERT_EQ(lines.size(), 42);
  for (int i = 0; i < 42; ++i)
    EXPECT_EQ(lines[i], QStringLiteral("Text%1=\"%2\"").arg(i).arg(TextePADTable().Defaults[i]));
}

TEST_F(TexteTest, EditorTakesEightyCharacters) {
  TFormTextePAD f(nullptr);
  EXPECT_EQ(f.TextEditor()->MaxLength(), 80);
  // A long text is shown whole as the hint; a short one has none.
  f.XStringGridTexte->SetCells(1, 1, QString(80, u'W'));
  EXPECT_EQ(f.HintFor(1), QString(80, u'W'));
  EXPECT_TRUE(f.HintFor(2).isEmpty());
}

TEST_F(TexteTest, CancelClosesTheReplaceWindowFirst) {
  TFormTextePAD f(nullptr);
  f.show();
  f.XStringGridTexte->ShowFindReplace(true);
  ASSERT_TRUE(ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible());
  f.CancelClick();
  EXPECT_FALSE(ui::FindReplaceDialog()->isVisible());
  EXPECT_TRUE(f.isVisible());
  f.CancelClick();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(TexteTest, AFailedWriteKeepsTheDialogAndItsTexts) {
  // The options file's folder is a file: nothing can be written there.
  {
    QFile notAFolder(dir.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
  }
  FormTexteOptionsFile() = dir.filePath("file/VUD.ini");
  TFormTextePAD f(nullptr);
  f.show();
  f.XStringGridTexte->SetCell(1, 1, QStringLiteral("Scara planului"));
  f.OkClick();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.result(), 0);
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(f.XStringGridTexte->Cells(1, 1), QStringLiteral("Scara planului"));
  EXPECT_TRUE(f.XStringGridTexte->Modified);
  // Once the file can be written the same OK saves.
  FormTexteOptionsFile() = file;
  f.OkClick();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(PySection("GridTextsAnxPAD").contains(QStringLiteral("Text0=\"Scara planului\"")));
}

TEST_F(TexteTest, TheProgramsFontsOnTheDialogAndItsGrid) {
  const pages2test::TFontsSet fonts(12, 15, 9);
  for (int pad = 0; pad < 2; ++pad) {
    std::unique_ptr<TFormTexte> f;
    if (pad) f = std::make_unique<TFormTextePAD>(nullptr);
    else f = std::make_unique<TFormTextePlnsRel>(nullptr);
    EXPECT_EQ(f->font().family(), "DejaVu Sans");
    EXPECT_EQ(f->font().pointSize(), 12);
    EXPECT_EQ(f->ButtonOk->font().pointSize(), 12);
    TXStringGrid* g = f->XStringGridTexte;
    EXPECT_EQ(g->font().family(), "DejaVu Serif");
    // The rows at the options size, the header at the table size.
    EXPECT_EQ(g->font().pointSize(), 12);
    EXPECT_EQ(g->Columns(1)->HeaderFont.pointSize(), 15);
    EXPECT_GT(g->RowHeights(0), g->RowHeights(1));
  }
}

}  // namespace
