// The points, radiated-points and instrument windows dress themselves at
// their creation in the visual style the settings file names and in the
// fonts of the font settings.
#include <gtest/gtest.h>

#include "FormCalcRad.h"
#include "FormCalcRadOpt.h"
#include "FormComSetup.h"
#include "FormRapPct.h"
#include "FormRecCom.h"
#include "FormReplTxt.h"
#include "FormTabDet.h"
#include "FormTxCoo.h"
#include "IniFonts.h"
#include "MyIniFis.h"
#include "VclStyles.h"
#include "XStringGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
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

// Each window in the font its run is set for: the options font (the window
// font's name at the options size) for the report, radiated points, receiving,
// port and calculation options windows, the window font for sending; the
// grids in the table font, the received text in the report font.
TEST(SurveyWindows, TakeTheFontsOfTheFontSettings) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts before = fonts;
  struct TRestore {
    const plovit::frame::TIniFonts& kept;
    ~TRestore() { plovit::frame::IniFonts() = kept; }
  } restore{before};
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 13;
  fonts.tabFontName = QStringLiteral("Liberation Mono");
  fonts.tabFontSize = 11;
  fonts.tabHeadSize = 11;
  fonts.rapFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.rapFontSize = 14;
  QTemporaryDir dir;
  const QString prog = dir.path() + '/';
  struct Case {
    const char* code;
    std::function<std::unique_ptr<QWidget>()> make;
    int size;
    int grids = 0;
    const char* gridFont = "Liberation Mono";
    int gridSize = 11;
  };
  const Case windows[] = {
      {"RPT", [&] {
         TRapPctSetup s;
         s.OutFile = dir.filePath("Plovit.$$$");
         s.CaleProg = prog;
         return std::make_unique<TFormRapPct>(s);
       }, 13, 1},
      {"RAD", [&] { return std::make_unique<TFormCalcRad>(TCalcRadSetup{}); }, 13, 4},
      {"REC", [&] { return std::make_unique<TFormRecCom>(TRecComSetup{}); }, 13},
      {"TXC", [&] {
         TTxCooSetup s;
         s.ExchFile = dir.filePath("Plovit.$$$");
         s.CaleProg = prog;
         return std::make_unique<TFormTxCoo>(s);
       }, 12},
      {"port", [&] { return std::make_unique<TFormComSetup>(); }, 13},
      {"options", [&] { return std::make_unique<TFormCalcRadOpt>(); }, 13},
      // The detachments table: the grid, the totals' labels and boxes in the table font.
      {"TDS", [&] {
         TTabDetSetup s;
         s.ResultFile = dir.filePath("Plovit.det");
         return std::make_unique<TFormTabDet>(s);
       }, 12, 1},
      // The text replacements: the grid in the table font's name at the options size.
      {"RPL", [&] { return std::make_unique<TFormReplTxt>(TReplTxtSetup{dir.filePath("Plovit.$$$"), {}, 0}); }, 12, 1,
       "Liberation Mono", 13},
  };
  for (const Case& c : windows) {
    SCOPED_TRACE(c.code);
    const std::unique_ptr<QWidget> w = c.make();
    EXPECT_EQ(w->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(w->font().pointSize(), c.size);
    int grids = 0;
    for (QWidget* child : w->findChildren<QWidget*>()) {
      auto* g = dynamic_cast<plovit::TXStringGrid*>(child);
      if (!g) continue;
      ++grids;
      EXPECT_EQ(g->font().family(), QString::fromLatin1(c.gridFont)) << g->objectName().toStdString();
      EXPECT_EQ(g->font().pointSize(), c.gridSize) << g->objectName().toStdString();
    }
    EXPECT_EQ(grids, c.grids);
    for (const char* total : {"LabelMax", "LabelRest", "EditMaxArea", "EditRestArea"})
      if (auto* t = w->findChild<QWidget*>(QString::fromLatin1(total))) {
        EXPECT_EQ(t->font().family(), QStringLiteral("Liberation Mono")) << total;
        EXPECT_EQ(t->font().pointSize(), 11) << total;
      }
    // The removed-points count of the report and the captions of its two
    // pages in bold; the tabs plain.
    int captions = 0;
    for (const char* name : {"LabelNrPctElim", "LabelFisCoo", "LabelInstrument"})
      if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(name))) {
        ++captions;
        EXPECT_TRUE(l->font().bold()) << name;
        EXPECT_EQ(l->font().pointSize(), 13) << name;
      }
    EXPECT_EQ(captions, std::string(c.code) == "RPT" ? 3 : 0);
    if (auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControlCooMode"))) {
      EXPECT_FALSE(pages->tabBar()->font().bold());
    }
    if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("MemoRcv"))) {
      EXPECT_EQ(memo->font().family(), QStringLiteral("DejaVu Sans Mono"));
      EXPECT_EQ(memo->font().pointSize(), 14);
    }
  }
}
