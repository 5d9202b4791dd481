// The text-attribute report on the offscreen platform: the grid's rows from
// the lists, "\par " and "\tab " in the values, group headings, row colours,
// row heights that follow the wrapped value (a very long value measured as
// its start and "..."), the descriptions as hints of the name cells, the
// read-only menu, and the placement and column widths kept in the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "FormRapAtrib.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

struct RapAtribFixture : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override { RapAtribSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini")); }
  void TearDown() override {
    RapAtribSettingsFile().clear();
    FormRapAtribExec() = {};
  }
};

TEST_F(RapAtribFixture, AnEmptyListShowsTheHeaderOnly) {
  TFormRapAtrib form(nullptr);
  form.SetRapAtribValues({}, {}, {}, {}, {});
  const TXStringGrid* g = form.XStringGridAtrib;
  EXPECT_EQ(g->ColCount(), 4);
  EXPECT_EQ(g->Cells(1, 0), QStringLiteral("Index"));
  EXPECT_EQ(g->Cells(2, 0), QStringLiteral("Nume atribut"));
  EXPECT_EQ(g->Cells(3, 0), QStringLiteral("Valoare atribut"));
  for (int c = 1; c < 4; ++c) EXPECT_TRUE(g->Cells(c, 1).isEmpty());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Raport atribute text"));
}

TEST_F(RapAtribFixture, RowsValuesHeightsAndHints) {
  TFormRapAtrib form(nullptr);
  const QString longValue = QStringLiteral("abcd ").repeated(2000);
  form.SetRapAtribValues({QStringLiteral("-"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")},
                         {QString(), QStringLiteral("Numele proprietarului"), QStringLiteral("Adresa"), QString()},
                         {QStringLiteral("Proprietari"), QStringLiteral("NumeProp"), QStringLiteral("AdrImob"),
                          QStringLiteral("Lung")},
                         {QString(), QStringLiteral("Pop\\par Ion\\tab x"), QStringLiteral(" "), longValue},
                         {0x0000FF, 16777215, 0x00FF00, 16777215});
  const TXStringGrid* g = form.XStringGridAtrib;
  ASSERT_EQ(g->RowCount(), 5);
  EXPECT_EQ(g->Cells(3, 2), QStringLiteral("Pop\nIon\tx"));
  EXPECT_TRUE(form.IsGroupRow(1));
  EXPECT_FALSE(form.IsGroupRow(2));
  EXPECT_EQ(form.RowColor(1), 0x0000FF);
  EXPECT_EQ(form.RowColor(2), 16777215);
  // Two lines make the row taller than one; a single blank keeps the
  // default height.
  const int base = g->RowHeights(3);
  EXPECT_EQ(base, form.RowHeightFor(QString()));
  EXPECT_GT(g->RowHeights(2), base);
  const QFontMetrics fm(g->Columns(3)->Font);
  EXPECT_GE(g->RowHeights(2), 2 * fm.height());
  // A value of 10000 characters is no taller than its first 4093 and "...".
  EXPECT_EQ(g->RowHeights(4), form.RowHeightFor(longValue.left(4093) + QStringLiteral("...")));
  const QRect whole = fm.boundingRect(QRect(0, 0, g->ColWidths(3) - 8, 1 << 24), Qt::TextWordWrap, longValue);
  EXPECT_LT(g->RowHeights(4), whole.height()) << "measured whole";
  // The descriptions are the name cells' hints, nowhere else.
  EXPECT_EQ(form.CellHint(2, 2), QStringLiteral("Numele proprietarului"));
  EXPECT_TRUE(form.CellHint(3, 2).isEmpty());
  EXPECT_TRUE(form.CellHint(2, 0).isEmpty());
}

TEST_F(RapAtribFixture, AHeadingIsBoldOnTheGridColourAndAColourIsAnOverlay) {
  TFormRapAtrib form(nullptr);
  form.resize(900, 400);
  form.SetRapAtribValues({QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("2")},
                         {QString(), QString(), QString()},
                         {QStringLiteral("Grup"), QStringLiteral("A"), QStringLiteral("B")},
                         {QString(), QStringLiteral("a"), QStringLiteral("b")}, {16777215, 0x0000FF, 16777215});
  form.show();
  QApplication::processEvents();
  TXStringGrid* g = form.XStringGridAtrib;
  const QImage img = g->viewport()->grab().toImage();
  auto at = [&](int col, int row) {
    const QRect r = g->CellRect(col, row);
    return img.pixelColor(r.left() + 60, r.center().y());
  };
  // The heading's empty value cell takes the grid colour; a plain row stays
  // the base colour; a red row is lightly red.
  EXPECT_EQ(at(3, 1), form.palette().color(QPalette::Button));
  const QColor plain = at(3, 3), red = at(3, 2);
  EXPECT_GT(red.red(), red.green() + 10) << red.name().toStdString();
  EXPECT_LT(std::abs(red.red() - plain.red()), 40) << "an overlay, not a fill";
}

TEST_F(RapAtribFixture, TheMenuIsReadOnlyAndCopies) {
  TFormRapAtrib form(nullptr);
  form.SetRapAtribValues({QStringLiteral("7")}, {QString()}, {QStringLiteral("Nume")}, {QStringLiteral("Valoare")},
                         {16777215});
  EXPECT_FALSE(form.Cut->isEnabled());
  EXPECT_FALSE(form.Paste->isEnabled());
  EXPECT_FALSE(form.Delete->isEnabled());
  EXPECT_EQ(form.Find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(form.FindNext->shortcut(), QKeySequence(Qt::Key_F3));
  form.SelectAll->trigger();
  form.Copy->trigger();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QStringLiteral("Valoare"))) << copied.toStdString();
  EXPECT_TRUE(form.XStringGridAtrib->Cells(3, 1) == QStringLiteral("Valoare"));
}

TEST_F(RapAtribFixture, PlacementAndColumnWidthsAreKept) {
  int shown = 0;
  FormRapAtribExec() = [&](TFormRapAtrib& f) {
    ++shown;
    if (shown == 1) {
      f.XStringGridAtrib->SetColWidths(3, 333);
      f.resize(700, 500);
    } else {
      EXPECT_EQ(f.XStringGridAtrib->ColWidths(3), 333);
    }
    f.ButtonClose->click();
    return 0;
  };
  ShowFormRapAtrib(nullptr, {QStringLiteral("1")}, {QString()}, {QStringLiteral("A")}, {QStringLiteral("a")}, {16777215});
  const QString s = test::PyIniSection(RapAtribSettingsFile(), QStringLiteral("FormRapAtrib setting"));
  EXPECT_TRUE(s.contains(QStringLiteral("GridAtrib3=333"))) << s.toStdString();
  EXPECT_TRUE(s.contains(QStringLiteral("Right="))) << s.toStdString();
  ShowFormRapAtrib(nullptr, {QStringLiteral("1")}, {QString()}, {QStringLiteral("A")}, {QStringLiteral("a")}, {16777215});
  EXPECT_EQ(shown, 2);
}

}  // namespace
