// The Google Earth page: the record loaded and saved back, its defaults, the
// colours with their opacities, the enabling rules, the link's design text
// and the symbol menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "ColorBtn.h"
#include "FisKmlGE.h"
#include "PageGoogleEarth.h"
#include "PagesTest.h"
#include "PlovitTest.h"
#include "SpinEditReal.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using pagestest::Ctl;
using pagestest::Python;
using namespace plovit::cadastre::gui;

namespace {


// Every field off its default; every colour one whose opacity the page can
// show exactly.
cadastre::TOptDrawGE OffDefaults() {
  cadastre::TOptDrawGE o;
  int k = 0;
  for (QString* c : {&o.PlgExtravHtmlColor, &o.PlgIntravHtmlColor, &o.PlgDrHtmlColor, &o.PlgPdHtmlColor,
                     &o.PlgApeHtmlColor, &o.PlgLinHtmlColor, &o.PlgEtiHtmlColor, &o.PlgConstrHtmlColor,
                     &o.PlgConstrLinHtmlColor, &o.PlgConstrEtiHtmlColor, &o.PtsHtmlColor, &o.PtsEtiHtmlColor,
                     &o.NrPostHtmlColor, &o.NrPostEtiHtmlColor}) {
    *c = coordix::ColorToKmlHex(10 + 6 * k, 0x102030u + 0x010203u * std::uint32_t(k));
    ++k;
  }
  o.FoldPlg = QStringLiteral("Poligoane ţ");
  o.FoldGrpPts = QStringLiteral("Pct");
  o.FoldNrPost = QStringLiteral("NP");
  o.LnkNum = QStringLiteral("Fişa");
  o.LnkURL = QStringLiteral("https://example.ro/imobil");
  o.PlgLinWidth = 2.5;
  o.PlgEtiScale = 3.1;
  o.PlgConstrLinWidth = 0;
  o.PlgConstrEtiScale = 19.9;
  o.PtsEtiScale = 0.1;
  o.PtsSymbScale = 4.2;
  o.NrPostEtiScale = 7.7;
  o.NrPostSymbScale = 20;
  o.EtiDistToView = 12.345;
  o.PlgDrawEti = false;
  o.PlgConstrDrawEti = false;
  o.PtsDrawPts = true;
  o.AddBox = false;  // every box and the link disabled: still saved as shown
  o.AddInfo1 = false;
  o.AddInfo21 = false;
  o.AddInfo22 = true;
  o.AddInfoS = false;
  o.AddInfoL = true;
  o.AddInfoAd1 = false;
  o.AddInfoAd2 = false;
  o.AddInfoAd3 = false;
  o.AddInfoAd4 = false;
  o.AddInfoAd5 = false;
  o.AddInfoAd6 = false;
  o.AddAdr = false;
  o.AddDst = false;
  o.AddFol = false;
  o.AddLnk = false;
  o.PtsIdxImgSymb = 7;
  o.NrPostIdxImgSymb = 3;
  return o;
}

}  // namespace

TEST(OptPageDrawGE, RecordOffItsDefaultsComesBackEqualAndDefaultsAreInit) {
  TOptPageDrawGE page;
  cadastre::TOptDrawGE saved;
  saved.FoldPlg = QStringLiteral("x");
  page.SaveOptDrawGE(saved);
  EXPECT_EQ(saved, cadastre::TOptDrawGE());

  const cadastre::TOptDrawGE off = OffDefaults();
  page.LoadOptDrawGE(off);
  page.SaveOptDrawGE(saved);
  EXPECT_EQ(saved, off);
  // Disabled controls keep and pass on their values.
  EXPECT_FALSE(Ctl<QCheckBox>(&page, "CheckBoxAddLnk_DGE")->isEnabled());
  EXPECT_FALSE(Ctl<ui::TColorBtn>(&page, "ColorBtnCulEtiPlgGE")->isEnabled());

  page.LoadOptDrawGE(cadastre::TOptDrawGE());
  page.SaveOptDrawGE(saved);
  EXPECT_EQ(saved, cadastre::TOptDrawGE());
}

TEST(OptPageDrawGE, ColoursShowTheirRgbAndOpacityAndJoinBack) {
  struct Row {
    const char* kml;
    QColor shown;
    int opacity;
    const char* back;
  };
  const Row rows[] = {
      {"7f908040", QColor(64, 128, 144), 50, "7f908040"},
      {"3f4080ff", QColor(255, 128, 64), 25, "3f4080ff"},
      {"ff00aaff", QColor(255, 170, 0), 100, "ff00aaff"},
      {"zzzzzzzz", QColor(255, 255, 255), 100, "ffffffff"},  // not KML: white at 100 %
      {"", QColor(255, 255, 255), 100, "ffffffff"},
  };
  TOptPageDrawGE page;
  for (const Row& r : rows) {
    cadastre::TOptDrawGE o;
    o.PlgExtravHtmlColor = QString::fromLatin1(r.kml);
    page.LoadOptDrawGE(o);
    EXPECT_EQ(Ctl<ui::TColorBtn>(&page, "ColorBtnCulPlgExtravGE")->SelectedColor(), r.shown) << r.kml;
    EXPECT_EQ(Ctl<TSpinEditReal>(&page, "SpinEditRealOpacPlgExtravGE")->Value(), r.opacity) << r.kml;
    cadastre::TOptDrawGE s;
    page.SaveOptDrawGE(s);
    EXPECT_EQ(s.PlgExtravHtmlColor, QString::fromLatin1(r.back)) << r.kml;
  }
}

TEST(OptPageDrawGE, EnablingRulesFollowTheirBoxes) {
  struct Row {
    const char* box;
    bool ticked;
    std::vector<const char*> controls;
  };
  const std::vector<Row> rows = {
      {"CheckBoxDrawEtiPlgGE", false, {"ColorBtnCulEtiPlgGE", "SpinEditRealOpacEtiPlgGE", "SpinEditRealScaleEtiPlgGE"}},
      {"CheckBoxDrawEtiPlgGE", true, {"ColorBtnCulEtiPlgGE", "SpinEditRealOpacEtiPlgGE", "SpinEditRealScaleEtiPlgGE"}},
      {"CheckBoxDrawEtiPlgConstrGE", false,
       {"ColorBtnCulEtiPlgConstrGE", "SpinEditRealOpacEtiPlgConstrGE", "SpinEditRealScaleEtiPlgConstrGE"}},
      {"CheckBoxDrawPtsGE", false,
       {"ColorBtnCulPtsGE", "SpinEditRealOpacPtsGE", "ColorBtnCulEtiPtsGE", "SpinEditRealOpacEtiPtsGE",
        "ToolButtonSelSymbPtsGE", "SpinEditRealScaleEtiPtsGE", "SpinEditRealScaleSymbPtsGE"}},
      {"CheckBoxDrawPtsGE", true, {"ToolButtonSelSymbPtsGE", "SpinEditRealScaleSymbPtsGE"}},
      {"CheckBoxAddLnk_DGE", false, {"EditLnkNum_DGE", "EditLnkURL_DGE"}},
      {"CheckBoxAddBox_DGE", false,
       {"CheckBoxAddInfo1_DGE", "CheckBoxAddInfoAd6_DGE", "CheckBoxAddFol_DGE", "CheckBoxAddLnk_DGE",
        "EditLnkNum_DGE", "EditLnkURL_DGE"}},
  };
  for (const Row& r : rows) {
    TOptPageDrawGE page;
    auto* box = Ctl<QCheckBox>(&page, r.box);
    box->setChecked(!r.ticked);
    box->setChecked(r.ticked);
    for (const char* c : r.controls) {
      auto* w = Ctl<QWidget>(&page, c);
      EXPECT_EQ(w->isEnabled(), r.ticked) << r.box << " " << r.ticked << " " << c;
      for (QLabel* l : page.LabelsOf(w)) EXPECT_EQ(l->isEnabled(), r.ticked) << c << " label";
    }
  }
}

TEST(OptPageDrawGE, InformationBoxReEnablesTheLinkOnlyWhenItsBoxIsTicked) {
  TOptPageDrawGE page;
  cadastre::TOptDrawGE o;
  o.AddLnk = false;
  page.LoadOptDrawGE(o);
  auto* box = Ctl<QCheckBox>(&page, "CheckBoxAddBox_DGE");
  box->setChecked(false);
  box->setChecked(true);
  EXPECT_TRUE(Ctl<QCheckBox>(&page, "CheckBoxAddLnk_DGE")->isEnabled());
  EXPECT_FALSE(Ctl<QLineEdit>(&page, "EditLnkURL_DGE")->isEnabled());
  Ctl<QCheckBox>(&page, "CheckBoxAddLnk_DGE")->setChecked(true);
  EXPECT_TRUE(Ctl<QLineEdit>(&page, "EditLnkURL_DGE")->isEnabled());
}

TEST(OptPageDrawGE, TheUrlDesignTextIsSavedEmptyAndOthersTrimmed) {
  const std::pair<const char*, const char*> rows[] = {
      {"http://", ""}, {"  HTTP://  ", ""}, {" https://a.ro/x ", "https://a.ro/x"}, {"http://a.ro", "http://a.ro"}};
  TOptPageDrawGE page;
  EXPECT_EQ(Ctl<QLineEdit>(&page, "EditLnkURL_DGE")->placeholderText(), QStringLiteral("http://"));
  for (const auto& [typed, stored] : rows) {
    Ctl<QLineEdit>(&page, "EditLnkURL_DGE")->setText(QString::fromLatin1(typed));
    Ctl<QLineEdit>(&page, "EditLnkNum_DGE")->setText(QStringLiteral("  Fişa "));
    cadastre::TOptDrawGE s;
    page.SaveOptDrawGE(s);
    EXPECT_EQ(s.LnkURL, QString::fromLatin1(stored)) << typed;
    EXPECT_EQ(s.LnkNum, QStringLiteral("Fişa"));
  }
}

TEST(OptPageDrawGE, TheSymbolMenuGivesTheButtonUnderTheMouseItsImage) {
  TOptPageDrawGE page;
  QMenu* menu = page.SymbolMenu();
  ASSERT_EQ(menu->actions().size(), kSymbGECount);
  for (int i = 0; i < kSymbGECount; ++i) {
    EXPECT_EQ(menu->actions()[i]->objectName(), QStringLiteral("Symb%1").arg(i));
    EXPECT_FALSE(menu->actions()[i]->icon().isNull());
    for (int j = 0; j < i; ++j) EXPECT_NE(SymbGEImage(i), SymbGEImage(j)) << i << " " << j;
  }
  // The points' button, disabled, still takes and saves its symbol.
  auto* pts = Ctl<QToolButton>(&page, "ToolButtonSelSymbPtsGE");
  EXPECT_FALSE(pts->isEnabled());
  page.ToolButtonSelSymbMouseEnter(pts);
  menu->actions()[9]->trigger();
  page.ToolButtonSelSymbMouseEnter(Ctl<QToolButton>(&page, "ToolButtonSelSymbNrPostGE"));
  menu->actions()[4]->trigger();
  cadastre::TOptDrawGE s;
  page.SaveOptDrawGE(s);
  EXPECT_EQ(s.PtsIdxImgSymb, 9);
  EXPECT_EQ(s.NrPostIdxImgSymb, 4);
}
