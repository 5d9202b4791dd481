// The results grid of the parcel search shows every header whole from the
// window's opening, before any search: a designed width is widened to its
// header's text.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include "FrmFindDBT.h"

TEST(FrmFindDbtHeaders, EveryResultHeaderWholeBeforeTheFirstSearch) {
  QTemporaryDir tmp;
  plovit::cadastre::gui::TFormFindDBT form{tmp.filePath(QStringLiteral("Plovit.ini"))};
  form.show();
  auto* grid = form.findChild<QTableView*>(QStringLiteral("DBGridDDAPT"));
  ASSERT_TRUE(grid);
  QHeaderView* h = grid->horizontalHeader();
  int shown = 0;
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    if (grid->isColumnHidden(c)) continue;
    ++shown;
    const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(text)) << c << " " << text.toStdString();
  }
  EXPECT_EQ(shown, 15);
}
