// The value-of-services report from the sector editor's save menu: refused
// with message 30 on an empty table, else the dialog opens modally on the
// per-property contract page over the sector's rows.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "FileDocCad.h"
#include "FrmRapCalcVal.h"
#include "FrmRidAV.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

class RapValTest : public sctest::SCFixture {
 protected:
  QString SectorFile(int rowsCount) {
    TFileDocCad w(true);
    wftest::FillWork(w, rowsCount);
    for (int r = 1; r <= rowsCount; ++r) {
      if (w.Rows().RowIsEmpty(r)) continue;
      w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    }
    w.Info().Siruta = 202;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    return Path("S7.SCxml");
  }
  static QAction* Item(TFormRidAV& form) {
    auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenuSaveDocsCG"));
    return menu ? menu->findChild<QAction*>(QStringLiteral("RapCalcVal")) : nullptr;
  }
};

TEST_F(RapValTest, EmptyTableIsRefusedWithoutADialog) {
  auto form = Form();
  QAction* item = Item(*form);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("Raport calcul valoare servicii cadastrale"));
  bool opened = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* d = dynamic_cast<TFormRapCalcVal*>(QApplication::activeModalWidget())) opened = true, d->reject();
  });
  watch.start(20);
  sink.errors.clear();
  item->trigger();
  EXPECT_FALSE(opened);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Nu sunt introduse imobile!"));
}

TEST_F(RapValTest, MenuItemOpensTheReportOnThePerPropertyPage) {
  auto form = Form(SectorFile(3));
  QAction* item = Item(*form);
  ASSERT_NE(item, nullptr);
  QString page, title;
  int pageIndex = -1;
  QTimer watch;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<TFormRapCalcVal*>(QApplication::activeModalWidget());
    if (!d) return;
    pageIndex = d->PageControlOptCntr->currentIndex();
    page = d->PageControlOptCntr->tabText(pageIndex);
    title = d->windowTitle();
    d->reject();
  });
  watch.start(20);
  sink.errors.clear();
  item->trigger();  // returns when the modal dialog is closed
  watch.stop();
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(pageIndex, 0);
  EXPECT_EQ(page.remove(u'&'), QString::fromUtf8("Contract cu preţ pe imobil"));
  EXPECT_EQ(title, QString::fromUtf8("Raport privind calculul valorii serviciilor cadastrale prestate"));
}

}  // namespace
}  // namespace plovit::cadastre::gui
