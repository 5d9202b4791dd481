// "Salvaţi selectat": the choices a table offers (streets only for a
// built-up sector, the values of a cell split, a parcel "12/3" offered as
// "12", natural order) and the rows the ticked choices mark; the marked
// rows saved into another file (python3 ElementTree counts them).
#include "GenSCSelect.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class SCSelectTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    TMemRowStore t(kSectorColCount, 5);
    const struct {
      bool outline;
      const char *street, *tarla, *parcel;
    } data[] = {{true, "Lalelor", "12", "12/3;15"}, {false, "Teilor", "7", "3"}, {true, "", "12;7", "120"},
                {false, "Lalelor", "", ""}};
    for (int r = 1; r <= 4; ++r) {
      const auto& d = data[r - 1];
      t.SetCell(wcIdTeren, r, QString::number(100 + r));
      t.SetCell(wcStrada, r, QString::fromLatin1(d.street));
      t.SetCell(wcTarla, r, QString::fromLatin1(d.tarla));
      t.SetCell(wcParcela, r, QString::fromLatin1(d.parcel));
      if (d.outline) t.SetOutline(r, wftest::Square(500000 + 30 * r, 400000, 20, QStringLiteral("P"), 4 * r));
    }
    rows.TakeRows(t);
  }
  QList<bool> Tick(const QList<TSCSelChoice>& c, const QStringList& captions) {
    QList<bool> t;
    for (const TSCSelChoice& x : c) t << captions.contains(x.Caption);
    return t;
  }
  QList<int> Marked() {
    QList<int> out;
    for (int r = 1; r < rows.RowCount(); ++r)
      if (rows.RowMark(r) == 1) out << r;
    return out;
  }
};

TEST_F(SCSelectTest, ChoicesOfTheTable) {
  QStringList captions;
  for (const TSCSelChoice& c : SCSaveSelectedChoices(rows, 1)) captions << c.Caption;
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Imobilele cu geometrie"), QString::fromUtf8("Imobilele fără geometrie"),
                                   QString::fromUtf8("Identificatori adresă"), "Imobilele de pe strada Lalelor",
                                   "Imobilele de pe strada Teilor", "Imobilele din tarlaua 7", "Imobilele din tarlaua 12",
                                   "Imobilele din parcela 3", "Imobilele din parcela 12", "Imobilele din parcela 15",
                                   "Imobilele din parcela 120"}));
  // Outside the built-up area: no street.
  for (const TSCSelChoice& c : SCSaveSelectedChoices(rows, 0)) EXPECT_NE(c.Kind, TSCSelChoice::Street) << c.Caption.toStdString();
}

TEST_F(SCSelectTest, TickedChoicesMarkTheirRows) {
  const QList<TSCSelChoice> c = SCSaveSelectedChoices(rows, 1);
  const QString with = QStringLiteral("Imobilele cu geometrie"), without = QString::fromUtf8("Imobilele fără geometrie");
  struct Case {
    QStringList ticked;
    QList<int> rows;
  } cases[] = {
      {{with, without}, {1, 3}},
      {{without}, {2, 4}},
      {{QString::fromUtf8("Identificatori adresă")}, {}},
      {{"Imobilele din parcela 12"}, {1}},
      {{with, "Imobilele de pe strada Lalelor"}, {1}},
      {{"Imobilele din tarlaua 7"}, {2, 3}},
      {{without, "Imobilele din tarlaua 12"}, {}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(SCMarkSelectedRows(rows, c, Tick(c, k.ticked)), k.rows.size()) << k.ticked.join(u'+').toStdString();
    EXPECT_EQ(Marked(), k.rows) << k.ticked.join(u'+').toStdString();
  }
}

TEST_F(SCSelectTest, MarkedRowsSavedAlone) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QList<TSCSelChoice> c = SCSaveSelectedChoices(rows, 1);
  ASSERT_EQ(SCMarkSelectedRows(rows, c, Tick(c, {"Imobilele din tarlaua 7"})), 2);
  const QString out = Path(QStringLiteral("selectat.SCxml"));
  ASSERT_TRUE(Editor().SaveMarkedRowsSC(out)) << Editor().LastError().toStdString();
  const auto r = test::Run(QStringLiteral("python3"),
                           {"-c",
                            "import sys, xml.etree.ElementTree as E\n"
                            "root=E.parse(sys.argv[1]).getroot()\n"
                            "print(len(root.find('Imobile')))\n",
                            out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(), "2");
}

}  // namespace
}  // namespace plovit::cadastre::editing

#include "GenValueOptVUD.h"
#include "MsgListSC.h"

namespace plovit::cadastre::editing {
namespace {

// The CGXML import block: the heading with nine option lines under it, on
// or off as the options say (the act type only with its filter and one of
// its two uses), the mention texts joined, an empty line after.
TEST(SCCgxmlBlock, OptionLinesUnderTheHeading) {
  TGenValueOptVUD o;
  TOptSectCad& sc = o.OptSectCad;
  o.AutoCodPost = sc.WorkTipActSpec = sc.AddActObsCGxml = sc.CnpCuiNecCGxml = sc.MutaObsPersCGxml =
      sc.SetAnDataActCGxml = false;
  o.FiltruAutCGxml = true;
  o.FiltruNrActCGxml = true;  // without the act type's uses: off
  o.PersCodPostNec = true;
  o.OptSectCad.SortRegCGxml = true;
  o.OptSectCad.FiltrMentParc = QStringLiteral("teren liber\r\nservitute\r\n");
  sc::TMsgListSC view;
  AddMsgSetImportCGxml(view, o);
  ASSERT_EQ(view.NodeCount(), 12);
  // Two top lines: the heading with its ten children, the empty line.
  const auto& top = view.TopNodes();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[1]->Text, QString());
  EXPECT_TRUE(top[0]->Expanded);
  EXPECT_EQ(top[0]->Text, QString::fromUtf8("Setări privind importul datelor din fişierele CGxml:"));
  ASSERT_EQ(top[0]->Children.size(), 10u);
  QStringList texts{top[0]->Text}, marks;
  for (const auto& c : top[0]->Children) texts << c->Text;
  for (int i = 1; i <= 9; ++i) marks << (texts[i].endsWith(QString::fromUtf8("[\u2714]")) ? "on" : texts[i].endsWith("[    ]") ? "off" : "?");
  EXPECT_EQ(marks.join(u' '), QStringLiteral("on off off off on on off off off"));
  EXPECT_TRUE(texts[10].endsWith(QStringLiteral("textele: [teren liber, servitute]"))) << texts[10].toStdString();
  o.OptSectCad.AddActObsCGxml = true;
  sc::TMsgListSC again;
  AddMsgSetImportCGxml(again, o);
  EXPECT_TRUE(again.TopNodes()[0]->Children[1]->Text.endsWith(QString::fromUtf8("[\u2714]")));
}

}  // namespace
}  // namespace plovit::cadastre::editing
