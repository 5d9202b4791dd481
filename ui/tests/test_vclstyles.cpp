// The style table, switching styles, and the colours the self-drawn controls use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <QImage>
#include <QPainter>

#include "VclStyles.h"
#include "XStringGrid.h"
#include "FormPlace.h"
#include "FormSizes.h"

using namespace plovit::ui;

namespace {
struct Styles : ::testing::Test {
  void TearDown() override { ApplyVclStyle(nullptr, "Windows"); }
};

TEST(StyleTable, NamesFlagsAndShownRows) {
  const auto& t = StyleTable();
  ASSERT_EQ(t.size(), 75);
  EXPECT_EQ(t[0].Name, "Windows");
  EXPECT_EQ(t[74].Name, "Zircon SE");
  EXPECT_EQ(StyleIndexOfName("Material Oxford Blue SE"), 32);
  EXPECT_EQ(StyleIndexOfName("windows10 dark"), 0);  // exact names only
  int dark = 0;
  for (const auto& e : t) dark += e.IsDarkStyle;
  EXPECT_EQ(dark, 38);
  EXPECT_TRUE(t[32].IsDarkStyle);
  EXPECT_TRUE(t[62].NeedLuminosity45);
  EXPECT_TRUE(t[58].NeedLuminosity100);
  EXPECT_TRUE(t[48].IconNeedMask);
  EXPECT_FALSE(t[48].IsDarkStyle);
  EXPECT_EQ(t[1].ColorScrollBoxBkg, QColor(0x2A, 0x2A, 0x2A));
  EXPECT_EQ(t[13].ColorTitlePanelBkg, QColor(0xEC, 0x97, 0x8F));  // $8F97EC is blue-green-red
  EXPECT_EQ(t[62].ColorHighlight, QColor(0x00, 0x62, 0xB1));
  EXPECT_EQ(t[0].VerticalEditSize.AddBtnLen, 2);
  EXPECT_EQ(t[62].ButtonMarginRect, QRect(0, 1, 0, 1));
}

TEST_F(Styles, ApplyingStyles) {
  EXPECT_EQ(ApplyVclStyle(nullptr, ""), "");
  EXPECT_EQ(CurrentStyleIndex(), 0);
  EXPECT_EQ(ApplyVclStyle(nullptr, "No Such Style"), "Windows");
  // Carried in the table but not among the carried styles: "Windows".
  EXPECT_EQ(ApplyVclStyle(nullptr, "Onyx Blue"), "Windows");

  SetPendingStyleName("Material Oxford Blue SE");
  QDialog form;
  form.resize(300, 200);
  EXPECT_EQ(ApplyVclStyle(&form, PendingStyleName()), "Material Oxford Blue SE");
  EXPECT_TRUE(PendingStyleName().isEmpty());
  EXPECT_EQ(form.size(), QSize(300, 200));  // the client size stays
  EXPECT_TRUE(GetStyleIsDark());
  EXPECT_TRUE(StyleServicesEnabled());
  // A deliberate dark blue: dark, with blue above red and green, not grey.
  QColor w = QApplication::palette().color(QPalette::Window);
  EXPECT_LT(w.lightness(), 60);
  EXPECT_GT(w.blue(), w.red() + 20);
  EXPECT_GT(w.blue(), w.green());
  QColor text = QApplication::palette().color(QPalette::WindowText);
  EXPECT_GT(text.lightness(), 200);
  EXPECT_EQ(GetStyleBtnFaceColor(nullptr), w);

  QComboBox combo;
  FillStyleCombo(&combo, "Not registered");
  EXPECT_EQ(combo.itemText(0), "Windows");
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.count(), RegisteredStyleNames().size());
  FillStyleCombo(&combo, "Copper");
  EXPECT_EQ(combo.currentText(), "Copper");
}

TEST_F(Styles, ListSelectColour) {
  ApplyVclStyle(nullptr, "Windows");
  // 20 % highlight and 80 % window, not lightened.
  EXPECT_EQ(GetListSelectColor(), QColor(qRound(0.2 * 0x00 + 0.8 * 255), qRound(0.2 * 0x78 + 0.8 * 255),
                                         qRound(0.2 * 0xD7 + 0.8 * 255)));
  int lum;
  QColor c;
  EXPECT_FALSE(GetStyleLuminosity(lum, c));
  ApplyVclStyle(nullptr, "Windows10 Dark");
  EXPECT_TRUE(GetStyleLuminosity(lum, c));
  EXPECT_EQ(lum, 45);
  QPalette p = QApplication::palette();
  QColor h = p.color(QPalette::Highlight), b = p.color(QPalette::Base);
  QColor plain(qRound(0.2 * h.red() + 0.8 * b.red()), qRound(0.2 * h.green() + 0.8 * b.green()),
               qRound(0.2 * h.blue() + 0.8 * b.blue()));
  EXPECT_GT(GetListSelectColor().lightness(), plain.lightness());  // lightened
  EXPECT_EQ(InvertColor(QColor(10, 20, 30)), QColor(245, 235, 225));
  EXPECT_EQ(BlendColors(QColor(10, 20, 31), QColor(0, 0, 0)), QColor(5, 10, 15));
}

TEST_F(Styles, ClientSizeKeepsTheFormCentred) {
  QDialog form;
  form.setGeometry(100, 100, 400, 300);
  SetFormClientSize(&form, 500, 300);
  EXPECT_EQ(form.geometry(), QRect(50, 100, 500, 300));
  QWidget tool(nullptr, Qt::Tool);
  tool.setGeometry(10, 10, 100, 100);
  SetFormClientSize(&tool, 300, 300);
  EXPECT_EQ(tool.size(), QSize(100, 100));
}

// Under a style a selected cell of a grid without the focus is drawn again
// in the normal cell look, its text placed by the alignment; with the
// system look, or for a cell not selected, nothing is drawn.
TEST_F(Styles, AnUnfocusedGridsSelectedCellKeepsTheNormalLook) {
  plovit::TXStringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(1);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetCells(0, 0, QStringLiteral("1234.56"));
  const QRect cell(0, 0, 120, 24);
  const auto draw = [&](bool selected, int align, QImage& img) {
    img = QImage(cell.size(), QImage::Format_ARGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    const bool drawn = plovit::ui::DrawStyledGridCellText(&grid, p, 0, 0, cell, selected, align, 4);
    return drawn;
  };
  // The column of the first and the last pixel darker than the cell.
  const auto inkSpan = [](const QImage& img, const QColor& bkg) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y)
        if (std::abs(qGray(img.pixel(x, y)) - qGray(bkg.rgb())) > 60) {
          if (first < 0) first = x;
          last = x;
        }
    return std::pair{first, last};
  };
  QImage img;
  ApplyVclStyle(nullptr, "Windows");
  EXPECT_FALSE(draw(true, 0, img)) << "the system look draws its own";
  EXPECT_EQ(QColor(img.pixel(60, 12)), QColor(Qt::red));
  ApplyVclStyle(nullptr, "Copper");
  ASSERT_TRUE(StyleServicesEnabled());
  EXPECT_FALSE(draw(false, 0, img)) << "a cell not selected";
  const QColor base = QApplication::palette().color(QPalette::Base);
  ASSERT_TRUE(draw(true, 0, img));
  EXPECT_EQ(QColor(img.pixel(1, 1)), base) << "the normal cell's background";
  auto [l0, r0] = inkSpan(img, base);
  EXPECT_GE(l0, 4);
  EXPECT_LT(l0, 12) << "left, after the indent";
  ASSERT_TRUE(draw(true, 1, img));
  auto [l1, r1] = inkSpan(img, base);
  EXPECT_GT(r1, 100);
  EXPECT_LE(r1, 120 - 4 - 2) << "right, before the indent";
  ASSERT_TRUE(draw(true, 2, img));
  auto [l2, r2] = inkSpan(img, base);
  EXPECT_LE(std::abs((l2 + r2) / 2 - 60), 3) << "centred";
  ApplyVclStyle(nullptr, "Windows");
}

TEST_F(Styles, CategoryButtonsTakeTheStylesWindowColour) {
  QWidget w;
  QPalette p = w.palette();
  p.setColor(QPalette::Window, QColor(1, 2, 3));
  w.setPalette(p);
  ApplyVclStyle(nullptr, "Windows");
  EXPECT_EQ(GetStyleCategoryButtonsColor(&w), QColor(1, 2, 3));
  ApplyVclStyle(nullptr, "Copper");
  EXPECT_EQ(GetStyleCategoryButtonsColor(&w), QApplication::palette().color(QPalette::Window));
  EXPECT_NE(GetStyleCategoryButtonsColor(&w), QColor(1, 2, 3));
  ApplyVclStyle(nullptr, "Windows");
}

}  // namespace
