// What the three batch dialogs share, offscreen, each case over the dialogs
// it concerns: the stay-on-top style following the main form at every
// activation (not only at creation), the scaling applied again when the
// screen's resolution changes and after the configuration dialog's OK (which
// gets the program's logo), the options area taking the focus from a click
// on its labels and the wheel from a list not being edited, the first
// painting held back on a dark style until activation, and the PAD file
// edit's shell icon.
#include "FormDrawImobPAD.h"
#include "FormDrawImobPIT.h"
#include "FormPrintImobPIT.h"

#include "IniFonts.h"
#include "FormPlace.h"
#include "MyIniFis.h"
#include "PitFormTestKit.h"
#include "PlanEditorSeams.h"
#include "PlovCfgFile.h"
#include "VclStyles.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

enum TKind { kPad, kDrawPit, kPrintPit };
const char* Name(TKind k) { return k == kPad ? "PAD" : k == kDrawPit ? "draw PIT" : "print PIT"; }

// The three dialogs over one table, their settings in a temporary folder.
struct Dialogs {
  pitformtest::PitRange r;
  frame::TPlovCfgFile cfg{r.dir.path() + '/'};
  QLabel logo;
  TPitDrawEnv env;
  TPadBatchIn pad;
  Dialogs() {
    env.OptionsFile = r.dir.filePath("VUD.ini");
    env.Cfg = &cfg;
    env.ImageSigla = &logo;
    pad.Rows = r.t.get();
    pad.CaleLucr = r.in.CaleLucr;
    pad.FromRow = r.in.FromRow;
    pad.ToRow = r.in.ToRow;
    pad.IniFile = env.OptionsFile;
    pad.SettingsFile = PitDialogsSettingsFile();
    pad.Cfg = &cfg;
    pad.ImageSigla = &logo;
  }
  std::unique_ptr<TBatchWorksForm> Make(TKind k) {
    if (k == kPad) return std::make_unique<TFormDrawImobPAD>(nullptr, pad);
    if (k == kDrawPit) return std::make_unique<TFormDrawImobPIT>(nullptr, r.in, env, QString());
    return std::make_unique<TFormPrintImobPIT>(nullptr, r.in, nullptr);
  }
  std::unique_ptr<TBatchWorksForm> Show(TKind k) {
    auto f = Make(k);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    return f;
  }
};

// The fonts of the font settings, restored at the end.
struct FontsKept {
  frame::TIniFonts kept = frame::IniFonts();
  ~FontsKept() { frame::IniFonts() = kept; }
};

}  // namespace

TEST(BatchWorksForm, TheStayOnTopStyleFollowsTheMainFormAtEveryActivation) {
  QWidget main;
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&main);
  for (const TKind k : {kPad, kDrawPit, kPrintPit}) {
    Dialogs d;
    main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto f = d.Show(k);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint) << Name(k);
    // The main form leaves the top; the next activation follows it, the
    // dialog staying shown (a modal run goes on).
    for (const bool onTop : {false, true}) {
      main.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
      QEvent activate(QEvent::WindowActivate);
      QApplication::sendEvent(f.get(), &activate);
      EXPECT_EQ(bool(f->windowFlags() & Qt::WindowStaysOnTopHint), onTop) << Name(k);
      ASSERT_NE(f->windowHandle(), nullptr);
      EXPECT_EQ(bool(f->windowHandle()->flags() & Qt::WindowStaysOnTopHint), onTop) << Name(k);
      EXPECT_TRUE(f->isVisible()) << Name(k);
    }
    f->reject();
  }
  ui::SetMainForm(nullptr);
}

TEST(BatchWorksForm, AnotherResolutionScalesTheGridTheIconsAndTheOptionsArea) {
  FontsKept fonts;
  struct Case {
    TKind kind;
    Qt::Orientation minimumOf;  // of the options area; none for the print dialog
    bool options;
  };
  for (const Case c : {Case{kPad, Qt::Vertical, true}, Case{kDrawPit, Qt::Horizontal, true},
                       Case{kPrintPit, Qt::Vertical, false}}) {
    Dialogs d;
    auto f = d.Show(c.kind);
    const int dpi = f->ScaledDpi();
    const int w2 = f->XStringGridLucr->ColWidths(2);
    const auto minimum = [&] {
      return c.minimumOf == Qt::Vertical ? f->OptionsArea->minimumHeight() : f->OptionsArea->minimumWidth();
    };
    ASSERT_EQ(f->OptionsArea != nullptr, c.options) << Name(c.kind);
    if (c.options) { EXPECT_EQ(minimum(), MulDiv(340, dpi, 96)) << Name(c.kind); }
    // Twice the resolution: columns, rows, icons and the options area twice as large.
    f->ApplyScreenScale(2 * dpi);
    EXPECT_EQ(f->XStringGridLucr->ColWidths(2), 2 * w2) << Name(c.kind);
    EXPECT_EQ(f->XStringGridLucr->DefaultRowHeight(), MulDiv(18, 2 * dpi, 96) + 1) << Name(c.kind);
    if (c.options) { EXPECT_EQ(minimum(), MulDiv(340, 2 * dpi, 96)) << Name(c.kind); }
    if (c.kind == kPad) {
      auto* pad = static_cast<TFormDrawImobPAD*>(f.get());
      const QString blk = d.r.dir.filePath("Bloc.dwg");
      QFile(blk).open(QIODevice::WriteOnly);
      pad->CheckBoxInsFisBlk->setChecked(true);
      pad->EditFisBlk->setText(blk);
      EXPECT_EQ(pad->ButtonOpenFile->iconSize(), QSize(MulDiv(16, 2 * dpi, 96), MulDiv(16, 2 * dpi, 96)));
    }
    f->ApplyScreenScale(dpi);
    EXPECT_EQ(f->XStringGridLucr->ColWidths(2), w2) << Name(c.kind);
    // The screen says its resolution changed: the fonts of the settings are
    // applied again.
    frame::IniFonts().winFontSize = 13;
    frame::IniFonts().tabFontSize = 12;
    QScreen* screen = f->windowHandle()->screen();
    ASSERT_NE(screen, nullptr);
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    EXPECT_EQ(f->font().pointSize(), 13) << Name(c.kind);
    EXPECT_EQ(f->XStringGridLucr->font().pointSize(), 12) << Name(c.kind);
    frame::IniFonts() = fonts.kept;
    f->reject();
  }
}

TEST(BatchWorksForm, TheConfigurationDialogGetsTheLogoAndItsOkScalesTheDialogAgain) {
  FontsKept fonts;
  for (const TKind k : {kPad, kDrawPit}) {
    Dialogs d;
    QWidget* logo = nullptr;
    int page = -1;
    LabelStyleHooks().EditCfg = [&](QWidget*, frame::TPlovCfgFile&, int p, int, QWidget* l, bool&) {
      logo = l;
      page = p;
      frame::IniFonts().winFontSize = 15;  // the dialog changed the program's fonts
      return true;
    };
    auto f = d.Show(k);
    if (k == kPad)
      static_cast<TFormDrawImobPAD*>(f.get())->SizeButtonSetEtiClick();
    else
      static_cast<TFormDrawImobPIT*>(f.get())->ButtonSetEtiClick();
    EXPECT_EQ(page, 3) << Name(k);
    EXPECT_EQ(logo, &d.logo) << Name(k);
    EXPECT_EQ(f->font().pointSize(), 15) << Name(k);
    LabelStyleHooks() = TLabelStyleHooks{};
    frame::IniFonts() = fonts.kept;
    f->reject();
  }
}

TEST(BatchWorksForm, TheOptionsAreaTakesTheFocusOfItsLabelsAndTheWheelOfItsLists) {
  for (const TKind k : {kPad, kDrawPit}) {
    Dialogs d;
    auto f = d.Show(k);
    f->resize(f->minimumSizeHint());
    QApplication::processEvents();
    ASSERT_TRUE(f->isActiveWindow()) << Name(k);
    QScrollArea* area = f->OptionsArea;
    ASSERT_NE(area, nullptr);
    // A click on a label of the options: the scroll box has the focus.
    f->EditSearch->setFocus();
    ASSERT_FALSE(area->hasFocus()) << Name(k);
    auto* label = area->widget()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    const QPoint at = label->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    EXPECT_TRUE(area->hasFocus()) << Name(k);
    // The wheel over the colour list, not being edited: the box scrolls, the
    // colour stays.
    auto* colors = area->widget()->findChildren<QComboBox*>().last();
    colors->setEnabled(true);  // as with its switch on
    QScrollBar* sb = area->verticalScrollBar();
    ASSERT_GT(sb->maximum(), 0) << Name(k);
    sb->setValue(0);
    const int color = colors->currentIndex();
    const QPointF pos = colors->rect().center();
    QWheelEvent wheel(pos, colors->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(colors, &wheel);
    EXPECT_EQ(colors->currentIndex(), color) << Name(k);
    EXPECT_GT(sb->value(), 0) << Name(k);
    f->reject();
  }
}

TEST(BatchWorksForm, ADarkStyleHoldsBackThePitDialogsFirstPaintingUntilActivation) {
  Dialogs d;
  {
    TIniFis ini(PitDialogsSettingsFile(), false);
    ini.WriteString("General setting", "VclStyle", "Material Oxford Blue SE");
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    auto f = d.Make(kDrawPit);
    EXPECT_TRUE(ui::GetStyleIsDark());
    EXPECT_EQ(f->windowOpacity(), 0.0);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(f->windowOpacity(), 1.0);
    f->reject();
  }
  ui::ApplyVclStyle(nullptr, "Windows");
  EXPECT_FALSE(ui::GetStyleIsDark());
  // A light style: nothing is held back.
  {
    TIniFis ini(PitDialogsSettingsFile(), false);
    ini.WriteString("General setting", "VclStyle", "Windows");
    ASSERT_TRUE(ini.UpdateFile());
  }
  auto f = d.Make(kDrawPit);
  EXPECT_EQ(f->windowOpacity(), 1.0);
}

TEST(BatchWorksForm, ThePadFileEditShowsTheShellIconOfAnExistingFile) {
  Dialogs d;
  auto f = d.Show(kPad);
  auto* pad = static_cast<TFormDrawImobPAD*>(f.get());
  const QString blk = d.r.dir.filePath("Bloc.dwg");
  QFile(blk).open(QIODevice::WriteOnly);
  pad->CheckBoxInsFisBlk->setChecked(true);
  for (const auto& [name, shown] : {std::pair{blk, true}, std::pair{d.r.dir.filePath("gone.dwg"), false},
                                    std::pair{QString(), false}, std::pair{blk, true}}) {
    pad->EditFisBlk->setText(name);
    EXPECT_EQ(!pad->ButtonOpenFile->icon().isNull(), shown) << name.toStdString();
  }
  f->reject();
}
