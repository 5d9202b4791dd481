// Every image window dresses itself at its creation in the visual style that
// the settings file names, whatever style was in force before it.
#include <gtest/gtest.h>

#include "FormChImg.h"
#include "FormComprTiff.h"
#include "FormDrawKml.h"
#include "FormDrawWebImg.h"
#include "FormJoinImg.h"
#include "FormRszImg.h"
#include "FormSelImg.h"
#include "FormTranImg.h"
#include "FormTrimImg.h"
#include "MyIniFis.h"
#include "VclStyles.h"

#include <QDialog>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace plovit::imagery::gui;

TEST(ImgWindows, TakeTheVisualStyleOfTheSettingsFile) {
  QStringList styles = plovit::ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  const QString before = plovit::ui::ActiveStyleName();
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini"), exch = dir.filePath("Plovit.$$$");
  const QString prog = dir.path() + '/', cfg = dir.filePath("Plovit.cfg");
  {
    plovit::TIniFis f(ini, false);
    f.WriteString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), styles.first());
    ASSERT_TRUE(f.UpdateFile());
  }
  const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
      {"IMH", [&] { return std::make_unique<TFormChImg>(TChImgSetup{exch, ini, prog, cfg}); }},
      {"TIF", [&] {
         TComprTiffSetup s;
         s.IniFile = ini;
         return std::make_unique<TFormComprTiff>(s);
       }},
      {"KML", [&] { return std::make_unique<TFormDrawKmlFile>(TDrawKmlSetup{prog, cfg, ini, exch, {}}); }},
      {"IMD", [&] { return std::make_unique<TFormDrawWebImg>(TDrawWebImgSetup{prog, cfg, ini, exch, {}}); }},
      {"JNI", [&] { return std::make_unique<TFormJoinImg>(TJoinImgSetup{exch, ini}); }},
      {"RSI", [&] { return std::make_unique<TFormRszImg>(TRszImgSetup{exch, ini}); }},
      {"IMI", [&] {
         TSelImgSetup s;
         s.ExchFile = exch;
         s.IniFile = ini;
         return std::make_unique<TFormSelImg>(s);
       }},
      {"IMG", [&] {
         TTranImgSetup s;
         s.CaleProg = prog;
         s.CfgFile = cfg;
         s.IniFile = ini;
         return std::make_unique<TFormTranImg>(s);
       }},
      {"TRI", [&] { return std::make_unique<TFormTrimImg>(TTrimImgSetup{exch, ini}); }},
  };
  for (const auto& [code, make] : windows) {
    SCOPED_TRACE(code);
    plovit::ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
    const std::unique_ptr<QWidget> w = make();
    EXPECT_EQ(plovit::ui::ActiveStyleName(), styles.first());
  }
  plovit::ui::ApplyVclStyle(nullptr, before);
}

// The trimming and joining windows come back where they were left, and leave
// their placement in their section at every closing.
TEST(ImgWindows, TrimAndJoinKeepTheirPlacement) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini"), exch = dir.filePath("Plovit.$$$");
  const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> windows[] = {
      {"FormTrimImg setting", [&] { return std::make_unique<TFormTrimImg>(TTrimImgSetup{exch, ini}); }},
      {"FormJoinImg setting", [&] { return std::make_unique<TFormJoinImg>(TJoinImgSetup{exch, ini}); }},
  };
  for (const auto& [section, make] : windows) {
    SCOPED_TRACE(section);
    const QString sec = QString::fromLatin1(section);
    {
      plovit::TIniFis f(ini, false);
      f.WriteFormBounds(sec, 96, plovit::TIniRect{0, 100, 800, 500}, 0);
      ASSERT_TRUE(f.UpdateFile());
    }
    const std::unique_ptr<QDialog> w = make();
    EXPECT_EQ(w->frameGeometry().size(), QSize(800, 400));
    w->move(0, 150);
    w->close();
    plovit::TIniFis f(ini, true);
    plovit::TIniRect r;
    int32_t state = -1;
    f.ReadFormBounds(sec, r, state);
    EXPECT_EQ(r.Right - r.Left, 800);
    EXPECT_EQ(r.Bottom - r.Top, 400);
    EXPECT_EQ(r.Top, 150);
    EXPECT_EQ(state, 0);
  }
}
