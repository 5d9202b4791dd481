// The first-installation message against the table of the controls it is
// built of (tests/data/msg_ini_controls.txt, read by testsupport/ControlTable.h),
// in both its modes: with and without the installation part.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormMsgIni.h"
#include "FormPlace.h"
#include "LangFile.h"
#include "LayoutCheck.h"
#include "PlovitTest.h"
#include "ShellOpen.h"
#include "VclStyles.h"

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

// Under a light style too the message is guarded while it is built and
// until it is first activated, then released, fully opaque.
TEST(FormMsgIniControls, GuardedUntilItsFirstActivationUnderALightStyle) {
  ASSERT_FALSE(ui::GetStyleIsDark());
  QTemporaryDir dir;
  TFormMsgIni f(dir.path(), true);
  EXPECT_TRUE(f.property(ui::kShowGuarded).toBool());
  f.show();
  f.activateWindow();
  QApplication::setActiveWindow(&f);
  for (int i = 0; i < 200 && f.property(ui::kShowGuarded).toBool(); ++i) QApplication::processEvents();
  EXPECT_FALSE(f.property(ui::kShowGuarded).toBool());
  EXPECT_DOUBLE_EQ(f.windowOpacity(), 1.0);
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

// The file line stands 4 pixels (at the window's resolution) below the
// installation note, in bold.
TEST(FormMsgIniControls, TheFileLineStandsFourPixelsBelowTheNote) {
  QTemporaryDir dir;
  TFormMsgIni f(dir.path(), true);
  f.show();
  QApplication::processEvents();
  const int gap = f.LabelFile->mapTo(&f, QPoint(0, 0)).y() -
                  (f.LabelInfo1->mapTo(&f, QPoint(0, 0)).y() + f.LabelInfo1->height());
  EXPECT_EQ(gap, (4 * f.logicalDpiY() + 48) / 96);
  EXPECT_TRUE(f.LabelFile->font().bold());
}

}  // namespace
}  // namespace plovit::install

namespace plovit::install {
namespace {

// The message's states by its controls: the installation part shown only
// with /H, the folder field read-only with its end in view, Open the
// default button, and Open closing the window only when the examples folder
// is there (else nothing happens and the window stays).
TEST(FormMsgIniControls, EnablingOfTheFirstInstallationMessage) {
  struct Case {
    const char* name;
    bool showInstall, examples;
    bool installShown, opens;
  } cases[] = {
      {"MSG, no examples folder", false, false, false, false},
      {"MSG, the examples folder there", false, true, false, true},
      {"/H, no examples folder", true, false, true, false},
      {"/H, the examples folder there", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    if (c.examples) { ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Samples"))); }
    TFormMsgIni f(dir.path(), c.showInstall);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.PanelInfo1->isVisible(), c.installShown);
    EXPECT_TRUE(f.PanelInfo2->isVisible() && f.PanelInfo3->isVisible());
    EXPECT_TRUE(f.EditCaleEx->isReadOnly());
    EXPECT_EQ(f.EditCaleEx->cursorPosition(), f.EditCaleEx->text().size());
    EXPECT_TRUE(f.ButtonOpen->isEnabled() && f.ButtonCancel->isEnabled());
    EXPECT_TRUE(f.ButtonOpen->isDefault());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* rec = new RecordingShellOpener(true);
    auto old = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
    f.ButtonOpen->click();
    EXPECT_EQ(rec->opened.size(), c.opens ? 1 : 0);
    EXPECT_EQ(f.isVisible(), !c.opens);
    SetShellOpener(std::move(old));
    if (f.isVisible()) {
      f.ButtonCancel->click();
      EXPECT_FALSE(f.isVisible());
    }
  }
}

}  // namespace
}  // namespace plovit::install

namespace plovit::install {
namespace {

// In a program folder where the post-installation set-up never ran, the LISP
// file the message names is not there: the message says what to run first
// (in the folder's language); once it is there, nothing more is said.
TEST(FormMsgIniControls, AMissingLispFileSaysWhatToRunFirst) {
  QTemporaryDir dir;
  for (const char* lng : {"Plovit-romana.lng", "Plovit-english.lng"}) {
    SCOPED_TRACE(lng);
    frame::LangFile().LoadLangFromFile(test::BinDir() + QLatin1Char('/') + QLatin1String(lng));
    ASSERT_TRUE(frame::LangFile().Loaded());
    const TMsgIniTexts saved = MsgIniTexts();
    InitTextsMsgIni(QStringLiteral("Plovit"), dir.path());
    {
      TFormMsgIni f(dir.path(), true);
      f.show();
      QApplication::processEvents();
      ASSERT_NE(f.LabelRunFirst, nullptr);
      EXPECT_TRUE(f.LabelRunFirst->isVisible());
      EXPECT_TRUE(f.LabelRunFirst->text().contains(QString::fromUtf8("„Plovit ENV”"))) << f.LabelRunFirst->text().toStdString();
      EXPECT_EQ(f.LabelRunFirst->text(), frame::LangFile().GetLangCapt(101));
    }
    MsgIniTexts() = saved;
    frame::LangFile() = frame::TLangFile();
  }
  // Its one more line fits the message's fixed size: nothing squeezed.
  {
    frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
    const TMsgIniTexts saved = MsgIniTexts();
    InitTextsMsgIni(QStringLiteral("Plovit"), dir.path());
    TFormMsgIni f(dir.path(), true);
    f.show();
    QApplication::processEvents();
    const QStringList problems = test::probe::LayoutProblems(&f);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_GE(f.height(), f.layout()->minimumSize().height());
    if (const QString shots = qEnvironmentVariable("PLOVIT_SCREEN_SHOTS"); !shots.isEmpty())
      f.grab().save(QDir(shots).filePath(QStringLiteral("msgini-%1.png").arg(qEnvironmentVariable("QT_SCALE_FACTOR", "1"))));
    MsgIniTexts() = saved;
    frame::LangFile() = frame::TLangFile();
  }
  QFile lsp(QDir(dir.path()).filePath(QStringLiteral("Plovit.lsp")));
  ASSERT_TRUE(lsp.open(QIODevice::WriteOnly));
  lsp.close();
  TFormMsgIni f(dir.path(), true);
  f.show();
  QApplication::processEvents();
  EXPECT_FALSE(f.LabelRunFirst->isVisible());
}

// The style the start-up read from the settings (MSG and /H load it) is the
// message's own: the form applies it when it is made, and nothing is left
// pending for a later window.
TEST(FormMsgIniControls, TheMessageWearsTheStyleTheStartUpLeftPending) {
  const QString before = ui::ActiveStyleName();
  QTemporaryDir dir;
  ui::SetPendingStyleName(QStringLiteral("Material Oxford Blue SE"));
  {
    TFormMsgIni f(dir.path(), false);
    EXPECT_EQ(ui::ActiveStyleName(), QStringLiteral("Material Oxford Blue SE"));
    EXPECT_TRUE(ui::PendingStyleName().isEmpty());
    EXPECT_TRUE(ui::GetStyleIsDark());
  }
  // No style pending: the message keeps the style in force.
  ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
  {
    TFormMsgIni f(dir.path(), true);
    EXPECT_EQ(ui::ActiveStyleName(), QStringLiteral("Windows"));
  }
  ui::SetPendingStyleName(QString());
  ui::ApplyVclStyle(nullptr, before.isEmpty() ? QStringLiteral("Windows") : before);
}

}  // namespace
}  // namespace plovit::install
