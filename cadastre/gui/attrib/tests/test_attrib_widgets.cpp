// The widget side of the document attributes: a model-list item written into
// a grid row and read back, and an HTML page shown in a text browser.
#include <gtest/gtest.h>

#include <QTextBrowser>

#include "FisHtml.h"
#include "HtmlBrowser.h"
#include "ItemFileModelGrid.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

TEST(AttribWidgets, ModelItemInAGridRow) {
  TXStringGrid grid;
  grid.SetColCount(5);
  grid.SetRowCount(3);
  cadastre::TItemFileModel item;
  item.FileName = QStringLiteral("..\\1 - Proces verbal.rtf");
  item.Folder = QStringLiteral("PV");
  item.Format = QStringLiteral("NUME_MODEL (TOT_NUME_FIS)");
  item.Save = QStringLiteral("Nu");
  ItemFileModelSaveToGrid(item, 2, grid);
  EXPECT_EQ(grid.Cells(0, 2), QStringLiteral(".RTF"));
  EXPECT_EQ(grid.Cells(1, 2), item.FileName);
  EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("Nu"));
  grid.SetCells(1, 2, QStringLiteral("  a.html "));
  grid.SetCells(2, 2, QStringLiteral(" CU "));
  cadastre::TItemFileModel back;
  ItemFileModelLoadFromGrid(back, 2, grid);
  EXPECT_EQ(back.FileName, QStringLiteral("a.html"));
  EXPECT_EQ(back.Folder, QStringLiteral("CU"));
  EXPECT_EQ(back.Format, item.Format);
  EXPECT_EQ(back.Save, QStringLiteral("Nu"));
  cadastre::TItemFileModel noExt;
  noExt.FileName = QStringLiteral("model");
  ItemFileModelSaveToGrid(noExt, 1, grid);
  EXPECT_EQ(grid.Cells(0, 1), QString());
}

TEST(AttribWidgets, PageShownInATextBrowser) {
  QTextBrowser browser;
  THtmlWriter page;
  EXPECT_FALSE(LoadHtmlToTextBrowser(browser, page));
  page.AddLineTitlu(HtmlEscapeText(QString::fromUtf8("Tabel <ş> & ţ")));
  page.AddCapTabel(QString(), 2, {QStringLiteral("Nr."), QStringLiteral("X")}, {});
  page.AddRowTabel({talLeft, talRight}, {QStringLiteral("1"), QStringLiteral("100.00")});
  page.AddFinalTabel();
  page.AddFinalPage();
  EXPECT_TRUE(LoadHtmlToTextBrowser(browser, page));
  const QString shown = browser.toPlainText();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Tabel <ş> & ţ"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("100.00")));
}
