// The window's row filter and comparison with another work file, offscreen:
// the dialogs replaced, the report read from the message window's tree, a
// chosen line selecting its cell, the table left as it was.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "FilterImob.h"
#include "FisUtil.h"
#include "FormCheckTabCM.h"
#include "FrmGenCM.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QString PropCsv(const QString& ie) {
  TImobile im;
  auto* p = new TImobil;
  p->FNrIE = ie;
  TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 20, QStringLiteral("p"));
  land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 400, 0, QStringLiteral("A")));
  p->Parcele.Add(land);
  im.Add(p);
  return im.SaveToCsvString(u',');
}

class FormAuditTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    cmtest::CMFixture::SetUp();
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
  }
  void TearDown() override {
    form.reset();
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    cmtest::CMFixture::TearDown();
  }
  // A work file whose rows carry the work numbers and IE numbers given.
  QString WriteWork(const QString& name, const QList<std::pair<QString, QString>>& rowsNrIe) {
    TFileDocCad w(false);
    TMemRowStore fresh(kCadMultiColCount, int(rowsNrIe.size()) + 1);
    for (int i = 0; i < rowsNrIe.size(); ++i) {
      fresh.SetCell(wcIdTeren, i + 1, rowsNrIe[i].first);
      fresh.SetCell(wcImobil, i + 1, PropCsv(rowsNrIe[i].second));
    }
    w.Rows().TakeRows(fresh);
    w.Info().DestTerenType = 0;
    w.OptCadMulti().SaveFileBak = false;
    TFileHandle h;
    const QString path = Path(name);
    EXPECT_TRUE(w.SaveToXmlFile(path, false, false, h));
    ReleaseFileLock(h);
    return path;
  }
  TFormGenCM& Form(const QString& file) {
    form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), file);
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    return *form;
  }
  QTreeWidget* Tree() const { return form->CheckWindow() ? form->CheckWindow()->Tree() : nullptr; }
  static QTreeWidgetItem* Find(QTreeWidget* t, const QString& text) {
    QList<QTreeWidgetItem*> all = t->findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
    return all.isEmpty() ? nullptr : all.first();
  }
  std::unique_ptr<TFormGenCM> form;
  QByteArray oldBus;
};

TEST_F(FormAuditTest, FilterListsTheMatchingRowsAndChangesNothing) {
  TFormGenCM& w = Form(WriteWork(QStringLiteral("here.CMxml"), {{"L1", "50121"}, {"L2", "50122"}, {"L3", "70001"}}));
  ASSERT_EQ(w.Editor().Rows().RowCount(), 4);
  const QByteArray before = w.Editor().Rows().Cell(wcImobil, 2).toUtf8();
  w.FilterImobDialog = [](TFilterImob& f) {
    f.DataDepTo = f.DataDepFrom;
    f.LstNrCadIE << QStringLiteral("*22");
    return true;
  };
  w.findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreCM"))->click();
  QTreeWidget* t = Tree();
  ASSERT_TRUE(t);
  QTreeWidgetItem* head = Find(t, QStringLiteral("Imobilul cu număr lucrare: L2"));
  ASSERT_TRUE(head);
  EXPECT_FALSE(Find(t, QStringLiteral("Imobilul cu număr lucrare: L1")));
  ASSERT_TRUE(Find(t, QStringLiteral("     Număr imobile identificate: 1 din 3")));
  // The criteria line leads to the description cell of row 2.
  QTreeWidgetItem* crit = Find(t, QStringLiteral("- imobil identificat"));
  ASSERT_TRUE(crit);
  t->setCurrentItem(crit);
  form->CheckWindow()->GoToMsg(false, false);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->Selection().Top, 2);
  EXPECT_EQ(grid->Selection().Left, wcImobil);
  EXPECT_EQ(w.Editor().Rows().Cell(wcImobil, 2).toUtf8(), before);
  EXPECT_FALSE(w.Editor().IsModified());
}

TEST_F(FormAuditTest, ComparisonByIENumberListsBothSidesOfEachPair) {
  const QString other = WriteWork(QStringLiteral("other.CMxml"), {{"L1", "50121"}, {"X2", "50122"}});
  TFormGenCM& w = Form(WriteWork(QStringLiteral("here.CMxml"), {{"L1", "50121"}, {"L2", "50122"}, {"L3", "70001"}}));
  QString offeredDir;
  w.OpenCompareFileDialog = [&](const QString& dir, const QString&) {
    offeredDir = dir;
    return other;
  };
  ASSERT_TRUE(w.CompareWithCMFile(0));
  QTreeWidget* t = Tree();
  ASSERT_TRUE(t);
  ASSERT_TRUE(Find(t, QStringLiteral("IMOBILE IDENTIFICATE ÎN FIŞIER: [2]")));
  QTreeWidgetItem* nn = Find(t, QStringLiteral("IMOBILE NEIDENTIFICATE ÎN FIŞIER: [1]"));
  ASSERT_TRUE(nn);
  ASSERT_EQ(nn->childCount(), 1);
  EXPECT_EQ(nn->child(0)->text(0), QStringLiteral("Imobilul cu număr IE: 70001"));
  QTreeWidgetItem* diff = Find(t, QStringLiteral("- numerele de lucrare sunt diferite"));
  ASSERT_TRUE(diff);
  EXPECT_EQ(diff->parent()->text(0), QStringLiteral("Imobilul cu număr IE: 50122"));
  t->setCurrentItem(diff);
  form->CheckWindow()->GoToMsg(false, false);
  auto* grid = w.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  EXPECT_EQ(grid->Selection().Top, 2);
  EXPECT_EQ(grid->Selection().Left, wcIdTeren);
  EXPECT_FALSE(w.Editor().IsModified());
  // The next comparison offers the folder of this one.
  w.OpenCompareFileDialog = [&](const QString& dir, const QString&) {
    offeredDir = dir;
    return QString();
  };
  EXPECT_FALSE(w.CompareWithCMFile(1));
  EXPECT_EQ(offeredDir, tmp.path());
}

TEST_F(FormAuditTest, EmptyTableSaysSoBeforeAnyDialog) {
  TFormGenCM& w = Form(QString());
  bool asked = false;
  w.FilterImobDialog = [&](TFilterImob&) { return asked = true; };
  w.OpenCompareFileDialog = [&](const QString&, const QString&) {
    asked = true;
    return QString();
  };
  EXPECT_FALSE(w.FilterRowsCMClick());
  EXPECT_FALSE(w.CompareWithCMFile(0));
  EXPECT_FALSE(asked);
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Nu sunt introduse imobile!"))) << sink.errors[0].toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
