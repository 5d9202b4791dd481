// The first-installation message against the table of the controls it is
// built of (tests/data/msg_ini_controls.txt, read by testsupport/ControlTable.h),
// in both its modes: with and without the installation part.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormMsgIni.h"
#include "LangFile.h"
#include "PlovitTest.h"

namespace plovit::install {
namespace {

TEST(FormMsgIniControls, TheMessageHoldsEveryControlOfItsTableInBothModes) {
  QTemporaryDir dir;
  for (bool showInstall : {true, false}) {
    TFormMsgIni f(dir.path(), showInstall);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("install/tests/data/msg_ini_controls.txt"),
                                              QStringLiteral("TFormMsgIni")))
        << showInstall;
  }
}

// With the Romanian language file the notes and the button take their
// language lines.
TEST(FormMsgIniControls, TheRomanianLanguageFileGivesTheTexts) {
  QTemporaryDir dir;
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  const TMsgIniTexts saved = MsgIniTexts();
  InitTextsMsgIni(QStringLiteral("Plovit"), dir.path());
  {
    TFormMsgIni f(dir.path(), true);
    const auto& ro = test::controls::RomanianCaptions();
    EXPECT_EQ(f.LabelInfo1->text(), ro.value(98));
    EXPECT_EQ(f.LabelInfo2->text(), ro.value(99));
    EXPECT_EQ(test::controls::Plain(f.ButtonOpen->text()), ro.value(100));
    EXPECT_TRUE(f.windowTitle().endsWith(ro.value(97))) << f.windowTitle().toStdString();
  }
  MsgIniTexts() = saved;
  frame::LangFile() = frame::TLangFile();
}

}  // namespace
}  // namespace plovit::install
