// The information balloon and the parcel table against the tables of the
// controls, panels, menus and menu items they are built of
// (tests/data/formshowinfoimob_controls.txt, formtabparc_controls.txt, read
// by testsupport/ControlTable.h), and the keys and pictures of the tables
// that close the windows or open the about box.
#include "FormShowInfoImob.h"
#include "FormTabParc.h"

#include "ControlTable.h"
#include "GridCooFiles.h"
#include "PlovitTest.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

QString Table(const char* name) {
  return test::SourceDir() + QStringLiteral("/cadastre/gui/cadside/tests/data/") + QString::fromLatin1(name);
}

QStringList Missing(QWidget* w, const char* table, const char* window) {
  return test::controls::Missing(w, Table(table), QString::fromLatin1(window), QString::fromLatin1(window));
}

void Press(QWidget* w, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
}

void Click(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

}  // namespace

TEST(CadSideControls, TheBalloonHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TFormShowInfoImob form(dir.filePath("none.$$$"), QPoint(200, 200));
  form.OnDeactivated = [] {};
  const QStringList missing = Missing(&form, "formshowinfoimob_controls.txt", "TFormShowInfoImob");
  EXPECT_TRUE(missing.isEmpty()) << "not in the balloon:\n" << missing.join(u'\n').toStdString();
}

// Enter and Escape close the balloon, Escape from its text too, and so does
// its close picture; any other key leaves it open.
TEST(CadSideControls, TheBalloonClosesOnItsKeysAndItsPicture) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    int key;  // 0: the close picture
    bool fromText;
    bool closes;
  } cases[] = {
      {"Escape", Qt::Key_Escape, false, true},
      {"Enter", Qt::Key_Return, false, true},
      {"keypad Enter", Qt::Key_Enter, false, true},
      {"Escape in the text", Qt::Key_Escape, true, true},
      {"a letter", Qt::Key_A, false, false},
      {"the close picture", 0, false, true},
  };
  for (const Case& c : cases) {
    TFormShowInfoImob form(dir.filePath("none.$$$"), QPoint(200, 200));
    form.OnDeactivated = [] {};
    form.show();
    ASSERT_TRUE(form.isVisible()) << c.what;
    if (c.key == 0) form.ImageClose->click();
    else Press(c.fromText ? static_cast<QWidget*>(form.RichEditInfo) : &form, c.key);
    EXPECT_EQ(!form.isVisible(), c.closes) << c.what;
    form.close();
  }
}

TEST(CadSideControls, TheParcelTableHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TFormTabParc form(TTabParcFiles{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}});
  form.OnClosed = [] {};
  form.show();
  const QStringList missing = Missing(&form, "formtabparc_controls.txt", "TFormTabParc");
  EXPECT_TRUE(missing.isEmpty()) << "not in the parcel table:\n" << missing.join(u'\n').toStdString();
  form.close();
}

// A click on the logo closes the find window and opens the about box; a
// press that ends outside the logo does nothing.
TEST(CadSideControls, TheParcelTableLogoClosesTheFindWindowAndOpensTheAboutBox) {
  QTemporaryDir dir;
  TFormTabParc form(TTabParcFiles{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}});
  form.OnClosed = [] {};
  int about = 0;
  bool findOpenAtAbout = true;
  form.ShowAbout = [&] {
    ++about;
    findOpenAtAbout = coordtables::CloseFindDialog();
  };
  form.show();
  form.findChild<QAction*>(QStringLiteral("Find"))->trigger();
  ASSERT_EQ(coordtables::FindGrid(), form.XStringGridParc);
  Click(form.ImageSigla);
  EXPECT_EQ(about, 1);
  EXPECT_FALSE(findOpenAtAbout);
  const QPointF out(-5, -5);
  QMouseEvent release(QEvent::MouseButtonRelease, out, form.ImageSigla->mapToGlobal(out), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.ImageSigla, &release);
  EXPECT_EQ(about, 1);
  form.close();
}
