// The geometry check of the screen tests (LayoutCheck.h) on a small window
// built here: it finds what it is there to find.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "LayoutCheck.h"

namespace {

// The check itself on a panel forced below its layout's minimum: a table of
// fixed height and the label under it end up over one another.
TEST(LayoutCheck, APanelForcedBelowItsLayoutIsFound) {
  QWidget top;
  top.setObjectName("Top");
  auto* panel = new QWidget(&top);
  panel->setObjectName("Panel");
  auto* v = new QVBoxLayout(panel);
  auto* table = new QTableWidget(4, 2, panel);
  table->setObjectName("Table");
  table->setFixedHeight(120);
  auto* label = new QLabel(QString::fromUtf8("Adresa imobilului:"), panel);
  label->setObjectName("Label");
  v->addWidget(table);
  v->addWidget(label);
  top.resize(400, 400);
  top.show();
  const struct {
    int height;
    bool fits;
  } cases[] = {{panel->minimumSizeHint().height() + 20, true}, {panel->minimumSizeHint().height() - 40, false}};
  for (const auto& c : cases) {
    panel->setGeometry(0, 0, 300, c.height);
    v->activate();
    QApplication::processEvents();
    const QStringList problems = plovit::test::probe::LayoutProblems(&top).filter(QStringLiteral(" Panel"));
    const QString all = problems.join(u'\n');
    if (c.fits) {
      EXPECT_TRUE(problems.isEmpty()) << all.toStdString();
    } else {
      EXPECT_TRUE(all.contains(QStringLiteral("SQUEEZED Top Panel"))) << all.toStdString();
      EXPECT_FALSE(plovit::test::probe::LayoutProblems(&top).filter(QStringLiteral("OVERLAP Top Label")).isEmpty())
          << plovit::test::probe::LayoutProblems(&top).join(u'\n').toStdString();
    }
  }
  // A control outside its parent, a button narrower than its text.
  auto* outside = new QLabel(QStringLiteral("Ieşire"), &top);
  outside->setObjectName("Outside");
  outside->setGeometry(380, 10, outside->sizeHint().width(), 20);
  outside->show();
  const QString all = plovit::test::probe::LayoutProblems(&top).join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("OUTSIDE Top Outside"))) << all.toStdString();
}

}  // namespace
