// The points, radiated-points and instrument windows dress themselves at
// their creation in the visual style the settings file names.
#include <gtest/gtest.h>

#include "FormCalcRad.h"
#include "FormRapPct.h"
#include "FormRecCom.h"
#include "FormTxCoo.h"
#include "MyIniFis.h"
#include "VclStyles.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace plovit::survey::gui;

TEST(SurveyWindows, TakeTheVisualStyleOfTheSettingsFile) {
  QStringList styles = plovit::ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  const QString before = plovit::ui::ActiveStyleName();
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini"), prog = dir.path() + '/', cfg = dir.filePath("Plovit.cfg");
  {
    plovit::TIniFis f(ini, false);
    f.WriteString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), styles.first());
    ASSERT_TRUE(f.UpdateFile());
  }
  const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
      {"RPT", [&] {
         TRapPctSetup s;
         s.InFile = dir.filePath("in.coo");
         s.OutFile = dir.filePath("Plovit.$$$");
         s.CaleProg = prog;
         s.CfgFile = cfg;
         s.IniFile = ini;
         return std::make_unique<TFormRapPct>(s);
       }},
      {"RAD", [&] {
         TCalcRadSetup s;
         s.IniFile = ini;
         return std::make_unique<TFormCalcRad>(s);
       }},
      {"REC", [&] {
         TRecComSetup s;
         s.IniFile = ini;
         return std::make_unique<TFormRecCom>(s);
       }},
      {"TXC", [&] {
         TTxCooSetup s;
         s.ExchFile = dir.filePath("Plovit.$$$");
         s.IniFile = ini;
         s.CfgFile = cfg;
         s.CaleProg = prog;
         return std::make_unique<TFormTxCoo>(s);
       }},
  };
  for (const auto& [code, make] : windows) {
    SCOPED_TRACE(code);
    plovit::ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
    const std::unique_ptr<QWidget> w = make();
    EXPECT_EQ(plovit::ui::ActiveStyleName(), styles.first());
  }
  plovit::ui::ApplyVclStyle(nullptr, before);
}
