// The notice before drawing in Google Earth, of both kinds, against the table
// of its controls (tests/data/formmsginige_controls.txt, read by
// testsupport/ControlTable.h) with the Romanian language file loaded; without
// a language file its built-in texts are the same.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormMsgIniGE.h"
#include "LangFile.h"
#include "PlovitTest.h"

using namespace plovit::cadastre::gui;
using plovit::frame::LangFile;
using plovit::frame::TLangFile;

namespace {

// The texts the notice shows, by object name.
QMap<QString, QString> Shown(TFormMsgIniGE& form) {
  QMap<QString, QString> out;
  for (QLabel* l : form.findChildren<QLabel*>())
    if (!l->objectName().isEmpty()) out.insert(l->objectName(), l->text());
  out.insert(QStringLiteral("CheckBoxNoShow"), form.CheckBoxNoShow->text());
  return out;
}

}  // namespace

TEST(MsgIniGEControls, BothKindsHoldEveryControlOfTheirTableInTheBuiltInTextsToo) {
  QTemporaryDir dir;
  MsgIniGESettingsFile = dir.filePath("Plovit.ini");
  for (const bool ge : {true, false}) {
    GeNoticeKind = ge;
    const QString window = ge ? QStringLiteral("TFormMsgIniGE") : QStringLiteral("TFormMsgIniGE/other");
    LangFile().LoadLangFromFile(plovit::test::BinDir() + "/Plovit-romana.lng");
    ASSERT_TRUE(LangFile().Loaded());
    QMap<QString, QString> fromFile;
    {
      TFormMsgIniGE form;
      EXPECT_TRUE(plovit::test::controls::HoldsItsTable(
          &form, QStringLiteral("cadastre/gui/work/tests/data/formmsginige_controls.txt"), window,
          QStringLiteral("TFormMsgIniGE")))
          << window.toStdString();
      fromFile = Shown(form);
    }
    LangFile() = TLangFile();
    TFormMsgIniGE form;
    EXPECT_EQ(Shown(form), fromFile) << window.toStdString();
    EXPECT_EQ(form.ButtonOk->text(), QStringLiteral("Ok"));
  }
  MsgIniGESettingsFile.clear();
}
