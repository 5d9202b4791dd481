// The limits view and the parcel view against the table of the controls they
// are built of (tests/data/view_lim_controls.txt, read by
// testsupport/ControlTable.h); Escape leaves either, Enter saves the outline
// of the parcel view only when it has one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "Draw2D.h"
#include "FormViewLim.h"
#include "FrameViewPnt.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

const QString& Table() {
  static const QString t = test::SourceDir() + QStringLiteral("/cadastre/editors/uat/tests/data/view_lim_controls.txt");
  return t;
}

TEST(ViewLimControls, BothViewsHoldEveryControlOfTheirTable) {
  TFormViewLim lim;
  QStringList missing = test::controls::Missing(&lim, Table(), QStringLiteral("TFormViewLim"), QStringLiteral("TFormViewLim"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the limits view:\n" << missing.join(u'\n').toStdString();
  TFormViewParc parc;
  missing = test::controls::Missing(&parc, Table(), QStringLiteral("TFormViewParc"), QStringLiteral("TFormViewLim"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the parcel view:\n" << missing.join(u'\n').toStdString();
}

// The key sent to the focused control of the shown view, as the window
// system hands it.
void Press(QDialog& d, Qt::Key key) {
  QWidget* to = QApplication::focusWidget() && d.isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget()
                                                                                            : &d;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
}

TEST(ViewLimControls, EscapeLeavesAndEnterSavesOnlyAnOutline) {
  TImobile found;
  auto* im = new TImobil;
  auto* land = new TParcela;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) land->AddPoint(x, y);
  land->SetIsTeren(true);
  im->Parcele.Add(land);
  found.Add(im);
  TTarlaJoinUAT join;
  join.Outline = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    const char* what;
    bool outline;
    Qt::Key key;
    int result;
  } cases[] = {
      {"Enter with an outline saves it", true, Qt::Key_Return, QDialog::Accepted},
      {"Escape leaves", true, Qt::Key_Escape, QDialog::Rejected},
      {"Enter without an outline leaves", false, Qt::Key_Return, QDialog::Rejected},
  };
  for (const Case& c : cases) {
    TFormViewParc v;
    v.LoadParc(found, c.outline ? join : TTarlaJoinUAT{});
    v.show();
    QCoreApplication::processEvents();
    // Shown, the drawing holds the focus; without an outline, the exit button.
    EXPECT_EQ(QApplication::focusWidget(), c.outline ? static_cast<QWidget*>(v.FrameViewPnt1->Draw2D1) : v.ButtonExit)
        << c.what;
    v.setResult(-1);
    Press(v, c.key);
    EXPECT_EQ(v.result(), c.result) << c.what;
  }
  TFormViewLim lim;
  lim.show();
  QCoreApplication::processEvents();
  lim.setResult(-1);
  Press(lim, Qt::Key_Escape);
  EXPECT_EQ(lim.result(), QDialog::Rejected);
}

TEST(ViewLimControls, PlacementIsKeptInEachViewsSection) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  {
    // None saved: the design size.
    TFormViewParc v;
    v.ReadSettings(ini);
    EXPECT_EQ(v.size(), QSize(640, 480));
    v.resize(700, 520);
    EXPECT_TRUE(v.WriteSettings(ini));
  }
  TIniFis read(ini, true);
  const QString s = QStringLiteral("FormViewParc setting");
  for (const char* key : {"DPI", "Left", "Right", "Top", "Bottom", "WindowState"})
    EXPECT_TRUE(read.ValueExists(s, QLatin1String(key))) << key;
  EXPECT_FALSE(read.SectionExists(QStringLiteral("FormViewLim setting"))) << "each view its own section";
  // Read back at the size it closed with.
  TFormViewParc again;
  again.ReadSettings(ini);
  EXPECT_EQ(again.size(), QSize(700, 520));
}

}  // namespace
}  // namespace plovit::cadastre::gui
