// The size and properties dialogs offscreen: values set and returned, keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTimer>

#include "FrmModelProp.h"
#include "FrmSizeSetup.h"
#include "IniFonts.h"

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

// The size dialog's enabling, state by state: every standard entry whose
// width or height passes the monitor's is disabled, "Custom" never; the entry
// marked follows the size opened, typed or rounded; "None" is the block at
// start and "Ok" the default button.
TEST(SizeSetupDialog, EnablingTable) {
  // The standard sizes as the dialog lists them, "Custom" last.
  const int sizes[33][2] = {{320, 200},   {320, 240},   {640, 350},  {640, 480},   {720, 348},   {720, 350},
                            {720, 360},   {800, 600},   {1024, 768}, {1152, 864},  {1280, 768},  {1280, 1024},
                            {1440, 900},  {1400, 1050}, {1600, 1024}, {1680, 1050}, {1600, 1200}, {1920, 1200},
                            {2048, 1536}, {720, 576},   {576, 320},  {720, 480},   {482, 320},   {720, 486},
                            {720, 540},   {720, 486},   {720, 576},  {768, 576},   {1920, 1080}, {1280, 720},
                            {704, 480},   {3840, 2160}, {5120, 2880}};
  const struct {
    int wmax, hmax;  // the monitor
    int w, h;        // the size opened
    int marked;      // the entry marked
  } states[] = {{1920, 1080, 800, 600, 7},           {1920, 1080, 801, 600, kCustomSize},
                {1920, 1080, 720, 576, 26},          {1920, 1080, 720, 486, 25},
                {1366, 768, 1280, 720, 29},          {1366, 768, 1920, 1200, 17},
                {640, 480, 320, 200, 0},             {5120, 2880, 5120, 2880, 32}};
  for (const auto& s : states) {
    SCOPED_TRACE(QStringLiteral("%1x%2 on %3x%4").arg(s.w).arg(s.h).arg(s.wmax).arg(s.hmax).toStdString());
    TFormSizeSetup d(nullptr, s.wmax, s.hmax);
    d.InitComponents(s.w, s.h);
    for (int i = 0; i <= kCustomSize; ++i) {
      QRadioButton* b = Radio(d, QStringLiteral("Std%1").arg(i));
      ASSERT_TRUE(b) << i;
      const bool fits = i == kCustomSize || (sizes[i][0] <= s.wmax && sizes[i][1] <= s.hmax);
      EXPECT_EQ(b->isEnabled(), fits) << i;
      EXPECT_EQ(b->isChecked(), i == s.marked) << i;
    }
    EXPECT_TRUE(Radio(d, "Block0")->isChecked());
    // Both lists in the same plain face and size.
    for (const char* name : {"Std0", "Block0", "Block3"}) {
      const QFont f = Radio(d, name)->font();
      EXPECT_EQ(f.family(), "Courier New") << name;
      EXPECT_EQ(f.pointSizeF(), Radio(d, "Std33")->font().pointSizeF()) << name;
      EXPECT_FALSE(f.bold()) << name;
    }
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Radio(d, QStringLiteral("Block%1").arg(i))->isChecked()) << i;
    EXPECT_EQ(Edit(d, "EditW")->text(), QString::number(s.w));
    EXPECT_EQ(Edit(d, "EditH")->text(), QString::number(s.h));
    EXPECT_TRUE(Edit(d, "EditW")->isEnabled() && Edit(d, "EditH")->isEnabled());
    const auto buttons = d.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (QPushButton* p : buttons) EXPECT_EQ(p->isDefault(), p->text().remove(u'&') == "Ok") << p->text().toStdString();
  }
  // After the opening: a digit typed marks "Custom"; leaving the box, or a
  // block chosen, marks the entry of the size again.
  TFormSizeSetup d(nullptr, 1920, 1080);
  d.InitComponents(800, 600);
  d.show();
  QLineEdit* h = Edit(d, "EditH");
  h->setFocus();
  h->setText("60");
  h->end(false);
  KeyClicks(h, "0");
  EXPECT_TRUE(Radio(d, QStringLiteral("Std%1").arg(kCustomSize))->isChecked());
  emit h->editingFinished();
  EXPECT_TRUE(Radio(d, "Std7")->isChecked());
  h->setText("603");
  Radio(d, "Block2")->click();
  EXPECT_TRUE(Radio(d, "Std7")->isChecked());
  EXPECT_TRUE(Radio(d, "Block2")->isChecked());
  EXPECT_EQ(d.GetH(), 600);
}

// The properties dialog's pages and controls, state by state: the model
// view (Model and OpenGL pages, Model shown), the objects view with entries
// (the Objects page alone, the first entry chosen, the list focused), the
// objects view with no entry (nothing chosen, the sums zero). The memos are
// read-only in every state.
TEST(ModelPropDialog, EnablingTable) {
  enum TState { kModel, kObjects, kNoObjects };
  const struct {
    TState state;
    bool model, objects, opengl;  // the tabs shown
    int current;                   // the page shown first
    int chosen;                    // entries chosen once shown
  } states[] = {{kModel, true, false, true, 0, 0}, {kObjects, false, true, false, 1, 1}, {kNoObjects, false, true, false, 1, 0}};
  for (const auto& s : states) {
    SCOPED_TRACE(int(s.state));
    TFormModelProp d;
    // Nothing shown before the viewer writes the counts.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(d.ValueText(i).isEmpty()) << i;
    if (s.state == kModel) {
      d.AddFile("t.png");
      d.ViewModelProp(TGLCaps());
    } else {
      if (s.state == kObjects) {
        d.AddObj("a", 3, 1, 0, 0, "a.png");
        d.AddObj("b", 4, 2, 5, 1, "");
      }
      d.ViewObjProp();
    }
    d.show();
    QTabWidget* tabs = d.Pages();
    EXPECT_EQ(tabs->isTabVisible(0), s.model);
    EXPECT_EQ(tabs->isTabVisible(1), s.objects);
    EXPECT_EQ(tabs->isTabVisible(2), s.opengl);
    EXPECT_EQ(tabs->currentIndex(), s.current);
    EXPECT_EQ(d.ObjectList()->selectedItems().size(), s.chosen);
    if (s.chosen) {
      EXPECT_EQ(d.focusWidget(), d.ObjectList());
      EXPECT_EQ(d.ObjValueText(0), "= 3");
    }
    if (s.state == kNoObjects) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(d.ObjValueText(i), "= 0") << i;
    }
    if (s.state == kModel) {
      for (int i = 0; i < 12; ++i) EXPECT_EQ(d.ValueText(i), "= 0") << i;
    }
    for (QPlainTextEdit* m : d.findChildren<QPlainTextEdit*>()) EXPECT_TRUE(m->isReadOnly());
    EXPECT_EQ(d.findChildren<QPlainTextEdit*>().size(), 3);
    EXPECT_EQ(d.findChildren<QPushButton*>().size(), 2);
    for (QPushButton* p : d.findChildren<QPushButton*>()) EXPECT_TRUE(p->isEnabled());
  }
}

// Both dialogs take the program's fonts: the size dialog the window font (its
// group captions bold, its entries fixed-width at that size, plain), the
// properties dialog the window font's name at the options' size less one.
TEST(ViewerDialogs, TakeTheProgramsFonts) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts keep = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.winFontSize = 13;
  fonts.optFontSize = 11;
  TFormSizeSetup s(nullptr, 1920, 1080);
  EXPECT_EQ(s.font().family(), fonts.winFontName);
  EXPECT_EQ(s.font().pointSize(), 13);
  for (const char* name : {"Std0", "Std33", "Block0", "Block3"}) {
    const QFont f = Radio(s, QLatin1String(name))->font();
    EXPECT_EQ(f.family(), QStringLiteral("Courier New")) << name;
    EXPECT_EQ(f.pointSize(), 13) << name;
    EXPECT_FALSE(f.bold()) << name;
  }
  for (QGroupBox* g : s.findChildren<QGroupBox*>()) {
    EXPECT_TRUE(g->font().bold());
    EXPECT_EQ(g->font().family(), fonts.winFontName);
  }
  TFormModelProp p;
  EXPECT_EQ(p.font().family(), fonts.winFontName);
  EXPECT_EQ(p.font().pointSize(), 10);
  EXPECT_EQ(p.ObjectList()->font().pointSize(), 10);
  const QWidget* gl = p.findChild<QPlainTextEdit*>(QStringLiteral("PageOpenGL"));
  ASSERT_TRUE(gl);
  EXPECT_EQ(gl->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(gl->font().pointSize(), 10);
  fonts = keep;
}
