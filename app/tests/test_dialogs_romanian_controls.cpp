// The shared dialogs (the about box, the find and replace dialog, the
// update dialog) with the Romanian language file and the common texts
// loaded, against the Romanian sections of their control tables
// (frame/tests/data/about_box_controls.txt,
// ui/tests/data/find_replace_controls.txt,
// update/tests/data/msg_update_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "CommonTexts.h"
#include "ControlTable.h"
#include "FormAboutBox.h"
#include "FrmFindReplace.h"
#include "FrmMsgUpdate.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "PlovitTest.h"

namespace plovit {
namespace {

QStringList MissingOf(QWidget* w, const char* table, const char* window) {
  QApplication::processEvents();
  return test::controls::Missing(w, test::SourceDir() + u'/' + QLatin1String(table), QLatin1String(window),
                                 QString());
}

TEST(DialogsRomanianControls, TheSharedDialogsShowTheRomanianLines) {
  const frame::TAboutTexts about = frame::AboutTexts();
  const ui::TFindReplaceTexts find = ui::FindReplaceTexts();
  const QStringList update = frame::UpdateTexts();
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  frame::LoadCommonLangTexts();
  {
    frame::TFormAboutBox box;
    box.show();
    const QStringList missing = MissingOf(&box, "frame/tests/data/about_box_controls.txt", "TFormAboutBox/ro");
    EXPECT_TRUE(missing.isEmpty()) << "the about box lacks:\n" << missing.join(u'\n').toStdString();
  }
  {
    // The dialog is made once and keeps the texts it was made with: a fresh
    // one takes the loaded texts.
    delete ui::FindReplaceDialog();
    QWidget searched;
    searched.show();
    ui::ShowFindReplaceDialog(&searched, false, false, true, QString(), {}, {}, {}, {}, {});
    ASSERT_NE(ui::FindReplaceDialog(), nullptr);
    const QStringList missing =
        MissingOf(ui::FindReplaceDialog(), "ui/tests/data/find_replace_controls.txt", "TFormFindReplace/ro");
    EXPECT_TRUE(missing.isEmpty()) << "the find dialog lacks:\n" << missing.join(u'\n').toStdString();
    delete ui::FindReplaceDialog();
  }
  {
    update::TFormMsgUpdate dlg;
    dlg.show();
    const QStringList missing = MissingOf(&dlg, "update/tests/data/msg_update_controls.txt", "TFormMsgUpdate/ro");
    EXPECT_TRUE(missing.isEmpty()) << "the update dialog lacks:\n" << missing.join(u'\n').toStdString();
  }
  frame::AboutTexts() = about;
  ui::FindReplaceTexts() = find;
  frame::UpdateTexts() = update;
  frame::LangFile() = frame::TLangFile();
}

}  // namespace
}  // namespace plovit
