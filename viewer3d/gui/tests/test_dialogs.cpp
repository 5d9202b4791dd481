// The size and properties dialogs offscreen: values set and returned, keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTimer>

#include "FrmModelProp.h"
#include "FrmSizeSetup.h"

using namespace plovit::viewer3d;
using namespace plovit::viewer3d::gui;

namespace {
QLineEdit* Edit(QWidget& d, const char* name) { return d.findChild<QLineEdit*>(QLatin1String(name)); }
QRadioButton* Radio(QWidget& d, const QString& name) { return d.findChild<QRadioButton*>(name); }
// A key pressed and released on a widget, as the keyboard gives it.
void KeyClick(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}
void KeyClicks(QWidget* w, const QString& s) {
  for (QChar c : s) KeyClick(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A'), {}, c);
}
}  // namespace

TEST(SizeSetupDialog, StandardEntriesBlocksAndTyping) {
  TFormSizeSetup d(nullptr, 1920, 1080);
  d.InitComponents(720, 576);
  EXPECT_EQ(d.CheckedStandard(), 26);
  for (int i : {17, 18, 31, 32}) EXPECT_FALSE(Radio(d, QStringLiteral("Std%1").arg(i))->isEnabled()) << i;
  EXPECT_TRUE(Radio(d, "Std28")->isEnabled());
  d.InitComponents(801, 600);
  EXPECT_EQ(d.CheckedStandard(), kCustomSize);
  // A standard entry writes its size; a block rounds it down and marks the match.
  Radio(d, "Std7")->click();
  EXPECT_EQ(d.GetW(), 800);
  EXPECT_EQ(d.GetH(), 600);
  Edit(d, "EditW")->setText("1001");
  Edit(d, "EditH")->setText("755");
  Radio(d, "Block3")->click();
  EXPECT_EQ(d.GetW(), 1000);
  EXPECT_EQ(d.GetH(), 752);
  Edit(d, "EditW")->setText("1024");
  Edit(d, "EditH")->setText("768");
  Radio(d, "Block1")->click();
  EXPECT_EQ(d.CheckedStandard(), 8);
  // Letters are dropped, digits mark "Custom".
  d.show();
  QLineEdit* w = Edit(d, "EditW");
  w->setFocus();
  w->setText("64");
  w->end(false);
  KeyClicks(w, "x");
  EXPECT_EQ(w->text(), "64");
  EXPECT_EQ(d.CheckedStandard(), 8);
  KeyClicks(w, "0");
  EXPECT_EQ(w->text(), "640");
  EXPECT_EQ(d.CheckedStandard(), kCustomSize);
  Edit(d, "EditW")->clear();
  EXPECT_EQ(d.GetW(), 0);
}

TEST(SizeSetupDialog, EnterAcceptsEscapeCancels) {
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    int w = 640, h = 480;
    QTimer::singleShot(0, [key] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_TRUE(d);
      QLineEdit* e = Edit(*d, "EditW");
      e->setText("800");
      e->setFocus();
      KeyClick(e, key);
    });
    const bool ok = ShowSizeSetup(nullptr, w, h);
    EXPECT_EQ(ok, key == Qt::Key_Return);
    EXPECT_EQ(w, key == Qt::Key_Return ? 800 : 640);
    EXPECT_EQ(h, 480);
  }
}

TEST(ModelPropDialog, CountsSumsAndOpenGLPage) {
  TFormModelProp d;
  for (int i = 0; i < 12; ++i) d.Counts.N[size_t(i)] = 10 + i;
  TGLCaps caps;
  caps.Vendor = "Fake vendor";
  caps.MaxTexSize = 4096;
  d.ViewModelProp(caps);
  EXPECT_EQ(d.ValueText(0), "= 10");
  EXPECT_EQ(d.ValueText(11), "= 21");
  EXPECT_TRUE(d.OpenGLText().startsWith("Vendor  : Fake vendor\n"));
  EXPECT_TRUE(d.OpenGLText().contains(QString::fromUtf8("4096 \u00d7 4096")));
  EXPECT_FALSE(d.Pages()->isTabVisible(1));

  TFormModelProp o;
  o.AddObj("a", 3, 1, 0, 0, "a.png");
  o.AddObj("b", 4, 2, 5, 1, "");
  o.AddObj("c", 1, 1, 1, 1, "c.jpg");
  o.ViewObjProp();
  EXPECT_FALSE(o.Pages()->isTabVisible(0));
  EXPECT_FALSE(o.Pages()->isTabVisible(2));
  o.show();
  EXPECT_EQ(o.ObjectList()->selectedItems().size(), 1);
  EXPECT_EQ(o.ObjValueText(0), "= 3");
  o.ObjectList()->item(2)->setSelected(true);
  EXPECT_EQ(o.ObjValueText(0), "= 4");
  EXPECT_EQ(o.ObjTextures(), "a.png\nc.jpg");
  KeyClick(o.ObjectList(), Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
  EXPECT_EQ(o.ObjectList()->selectedItems().size(), 3);
  EXPECT_EQ(o.ObjValueText(1), "= 4");
  EXPECT_EQ(o.ObjValueText(2), "= 6");
  KeyClick(o.ObjectList(), Qt::Key_Escape);
  EXPECT_FALSE(o.isVisible());
  EXPECT_EQ(o.result(), QDialog::Rejected);
  o.show();
  KeyClick(o.ObjectList(), Qt::Key_Return);
  EXPECT_EQ(o.result(), QDialog::Accepted);
}
