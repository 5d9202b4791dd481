// The documents run of the sector editor's save menu offscreen: its two
// items with their captions; on an empty table neither starts a check nor
// asks for a folder; Escape on the save button stops a running command and
// is left alone otherwise.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include "FrmRidAV.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "SCTestKit.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVDeliveryTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    form.reset();
    ProcessRunning = false;
    SCFixture::TearDown();
  }
  TFormRidAV& Form() {
    TSCStart s;
    s.code = QStringLiteral("GSC");
    form = std::make_unique<TFormRidAV>(files, s);
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    form->Editor().FileSC().OptSectCad().AddSemn = false;
    form->SaveDocsFolderDialog = [this](const QString&) {
      ++folderAsked;
      return QString();
    };
    return *form;
  }
  QAction* Item(const char* name) {
    auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuSaveSC"));
    return menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
  }
  std::unique_ptr<TFormRidAV> form;
  int folderAsked = 0;
};

TEST_F(FormRidAVDeliveryTest, TheTwoItemsAndAnEmptyTableRefused) {
  Form();
  struct TCase {
    const char* name;
    const char* caption;
  };
  for (const TCase& c : {TCase{"SaveDocsCG", "Salvează documente"},
                         TCase{"SaveRectifFromMsg", "Salvaţi ca rectificate imobilele din mesaje"}}) {
    QAction* a = Item(c.name);
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
    sink.errors.clear();
    a->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(form->CheckRunning()) << c.name;
    EXPECT_FALSE(form->IsBusy()) << c.name;
    ASSERT_EQ(sink.errors.size(), 1) << c.name << sink.errors.join('|').toStdString();
    EXPECT_EQ(sink.errors[0], GetMsgVUD(30));
  }
  EXPECT_EQ(folderAsked, 0);
  EXPECT_EQ(form->LastSaveDocsRun(), nullptr);
}

TEST_F(FormRidAVDeliveryTest, EscapeOnTheSaveButtonStopsARunningCommand) {
  Form();
  QToolButton* b = form->SaveButton();
  ProcessRunning = true;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(b, &esc);
  EXPECT_FALSE(ProcessRunning.load());
  // No command running: Escape does nothing here, and nothing starts.
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(b, &again);
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_FALSE(form->IsBusy());
}

}  // namespace
}  // namespace plovit::cadastre::gui
