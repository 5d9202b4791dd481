// The search of the sector window's table by criteria, offscreen: the tool
// button opens the criteria dialog (stood in for by the window's dialog hook),
// the message window gets the heading, one heading line per property found
// and the final counts; a dialog without criteria leaves the window as it
// was; Stop before the first row still writes the counts.
#include <QApplication>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "FilterImob.h"
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "MsgListSC.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVQueryTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form() {
    TFileDocCad w(true);
    wftest::FillWork(w, 4);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    TSCStart s;
    s.code = QStringLiteral("/SC");
    s.file = Path("S7.SCxml");
    auto f = std::make_unique<TFormRidAV>(files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  static QStringList Lines(TFormRidAV& f) {
    QStringList out;
    if (!f.FormCheck()) return out;
    for (QTreeWidgetItemIterator it(f.FormCheck()->Tree()); *it; ++it) out << (*it)->text(0);
    return out;
  }
};

TEST_F(FormRidAVQueryTest, TheButtonListsWhatTheCriteriaFind) {
  auto f = Form();
  QToolButton* b = f->findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreSC"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->toolTip(), QString::fromUtf8("Căutaţi imobile folosind criterii de căutare"));
  TWorkRowStore& rows = f->Editor().Rows();
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) rows.SetCell(10, r, sctest::ImobSubparcels(1));
  int asked = 0;
  f->FilterDialogRun = [&](TFilterImob& flt) {
    ++asked;
    flt.Clear();
    flt.LogConditAND = true;
    flt.LstBoolImobGen.SetCount(23);
    flt.LstBoolImobGen.SetBool(10, true);  // without buildings
    flt.LstIdTeren = {f->Editor().Rows().Cell(2, 2)};
    return true;
  };
  b->click();
  QApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_NE(f->FormCheck(), nullptr);
  const QStringList l = Lines(*f);
  ASSERT_GE(l.size(), 9) << l.join(u'\n').toStdString();
  EXPECT_EQ(l[0], QStringLiteral("IMOBILE IDENTIFICATE"));
  EXPECT_EQ(l[1], QStringLiteral("     Număr total criterii de căutare: 2"));
  EXPECT_EQ(l[2], QString::fromUtf8("     Condiţia logică: ŞI"));
  EXPECT_TRUE(l[4].startsWith(QStringLiteral("Imobilul cu ID teren: ") + f->Editor().Rows().Cell(2, 2))) << l[4].toStdString();
  EXPECT_TRUE(l.contains(QString(60, u'_')));
  EXPECT_TRUE(l.contains(QStringLiteral("Indicatori finali")));
  EXPECT_TRUE(l.contains(QStringLiteral("     Număr imobile identificate: 1 din 4"))) << l.join(u'\n').toStdString();
  EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& s) { return s.startsWith("Timp scurs: "); }));
  EXPECT_FALSE(sc::ProcessRunningSC().load());

  // No criterion: the window keeps its lines when the dialog does not ask to empty it.
  f->FilterDialogRun = [](TFilterImob& flt) {
    flt.Clear();
    flt.ClearMsgAnt = false;
    return true;
  };
  EXPECT_EQ(f->ToolButtonFiltreSCClick(), -1);
  EXPECT_EQ(Lines(*f), l);
}

}  // namespace
}  // namespace plovit::cadastre::gui
