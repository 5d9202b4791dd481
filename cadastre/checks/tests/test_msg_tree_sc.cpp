// The sector window's message tree without widgets: the checker's list taken
// over into its groups, the two sorts, deleting with the group counters, the
// saved text read back by python3 and the rows the messages name.
#include <QFile>
#include <QTemporaryDir>

#include "MsgTreeSC.h"
#include "PlovitTest.h"
#include "SectorTestKit.h"

namespace plovit::cadastre::sc {
namespace {

using test::U;

std::unique_ptr<TMsgItem> Msg(TPrincNodeType g, TMsgDlgType kind, int number, int row, int rowFile = 0) {
  return std::make_unique<TMsgItem>(g, kind, number, colIdTeren, row, 1, row, 0, 0, rowFile > 0, 2, rowFile);
}

QStringList Texts(const TMsgTreeSC::TNode& n) {
  QStringList out;
  for (const auto& c : n.Children) out << c->Text;
  return out;
}

TEST(MsgTreeSC, SortsByTypeAndInNaturalOrder) {
  TMsgTreeSC t;
  t.AddGroupNode(pntImob, U("VERIFICARE IMOBILE: [5]"));
  t.AddMsgNode(pntImob, U("Rândul (10): b"), Msg(pntImob, mtWarning, 530, 10));
  t.AddMsgNode(pntImob, U("Rândul (2): b"), Msg(pntImob, mtWarning, 530, 2));
  t.AddMsgNode(pntImob, U("Rândul (9): a"), Msg(pntImob, mtConfirmation, 351, 9));
  t.AddMsgNode(pntImob, U("Rândul (3): c"), Msg(pntImob, mtError, 160, 3));
  t.AddMsgNode(pntImob, U("Rândul (1): d"), Msg(pntImob, mtError, 77, 1));
  const auto& g = *t.GroupNode(pntImob);
  t.SortAllByText();
  EXPECT_EQ(Texts(g), QStringList({U("Rândul (1): d"), U("Rândul (2): b"), U("Rândul (3): c"), U("Rândul (9): a"),
                                   U("Rândul (10): b")}));
  // Errors by number, confirmations, warnings; equal kind and number: natural order of the texts.
  t.SortAllByType();
  EXPECT_EQ(Texts(g), QStringList({U("Rândul (1): d"), U("Rândul (3): c"), U("Rândul (9): a"), U("Rândul (2): b"),
                                   U("Rândul (10): b")}));
  EXPECT_EQ(t.FindFirstErrorNode()->Text, U("Rândul (1): d"));
}

TEST(MsgTreeSC, DeletingRefreshesTheCountsAndEmptiesTheLabel) {
  TMsgTreeSC t;
  t.AddGroupNode(pntImob, U("VERIFICARE IMOBILE: [3]"));
  for (int r = 1; r <= 3; ++r) t.AddMsgNode(pntImob, QStringLiteral("m%1").arg(r), Msg(pntImob, mtError, 160, r));
  t.AddGroupNode(pntActe, U("VERIFICARE ACTE: [1]"));
  t.AddMsgNode(pntActe, U("a1"), Msg(pntActe, mtWarning, 540, 4));
  t.AddLineTextMsg(U("Date invalide"), false, false, true);
  const int before = t.NodeCount();
  t.DeleteNodes({t.GroupNode(pntImob)->Children[1].get()});
  EXPECT_EQ(t.GroupNode(pntImob)->Text, U("VERIFICARE IMOBILE:[2]"));
  EXPECT_EQ(t.CounterText(), U("(3)"));
  EXPECT_EQ(t.NodeCount(), before - 1);
  // A group with one of its own children: the child first, then the group.
  const auto* acte = t.GroupNode(pntActe);
  t.DeleteNodes({acte, acte->Children[0].get()});
  EXPECT_EQ(t.GroupNode(pntActe), nullptr);
  EXPECT_EQ(t.CounterText(), U("(2)"));
  t.DeleteNodes({t.GroupNode(pntImob)});
  EXPECT_TRUE(t.CounterText().isEmpty());
  ASSERT_EQ(t.TopNodes().size(), 1u);
  EXPECT_EQ(t.NodeCount(), 1);
  EXPECT_TRUE(t.SaveItemsInRows().empty());
}

TEST(MsgTreeSC, AListTakenOverFillsTheGroupsByModeAndTheSavedTextHasATabPerLevel) {
  PLOVIT_REQUIRE_TOOL("python3");
  std::vector<TCheckEngine::TListEntry> list;
  const auto caption = [&](const char* t) { list.push_back({U(t), nullptr}); };
  for (const char* c : {"VERIFICARE SECTOARE DATE EXIST [0]", "VERIFICARE DATE DUBLATE: [2]",
                        "VERIFICARE SECTOARE CADASTRALE: [1]", "VERIFICARE GEOMETRIE PARCELE: [0]"})
    caption(c);
  list.push_back({U("Rândul (12): dublură"), Msg(pntDateDuble, mtError, 1650, 12, 7)});
  list.push_back({U("Rândul (3): dublură"), Msg(pntDateDuble, mtError, 1650, 3, 5)});
  auto mid = Msg(pntSectCad, mtCustom, 0, 2);
  mid->IsMidNode = true;
  list.push_back({U("Sector cadastral 2"), std::move(mid)});
  auto tri = Msg(pntSectCad, mtError, 0, 2);
  tri->IsTriNode = true;
  list.push_back({U("Număr mesaje de eroare: 4"), std::move(tri)});
  TMsgTreeSC t;
  t.AddFromList(list, tmUAT, false);
  EXPECT_TRUE(list.empty());
  ASSERT_NE(t.GroupNode(pntDateDuble), nullptr);
  EXPECT_EQ(Texts(*t.GroupNode(pntDateDuble)), QStringList({U("Rândul (3): dublură"), U("Rândul (12): dublură")}));
  ASSERT_EQ(t.GroupNode(pntSectCad)->Children.size(), 1u);
  EXPECT_EQ(Texts(*t.GroupNode(pntSectCad)->Children[0]), QStringList({U("Număr mesaje de eroare: 4")}));
  EXPECT_EQ(t.SaveItemsInRows(), std::vector<int>({2, 3, 12}));
  EXPECT_EQ(t.SaveItemsInSectIdTeren(), (std::vector<std::pair<int, int>>{{3, 5}, {12, 7}}));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("mesaje.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(t.SaveText());
  f.close();
  const auto r = plovit::test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys;b=open(sys.argv[1],'rb').read();assert b[:2]==b'\\xff\\xfe';"
                      "ls=b[2:].decode('utf-16-le').split('\\r\\n');assert ls[-1]=='';"
                      "print(' '.join(str(len(l)-len(l.lstrip('\\t'))) for l in ls[:-1]));print(ls[6].strip())"),
       file},
      {}, 20000);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out), U("0 0 1 1 0 1 2 0\nNumăr mesaje de eroare: 4\n"));
}

TEST(MsgTreeSC, WindowLinesGoUnderTheLastTopLineOrTheNodeNamed) {
  TMsgTreeSC t;
  auto* top = t.AddLineTextMsg(U("Fişiere"), false, false, true);
  EXPECT_EQ(top->Item, nullptr);
  TMsgLineSC line;
  line.Form = TMsgLineSC::lfCell;
  line.Text = U("Suprafaţa din acte");
  line.IsChild = true;
  line.Col = colSupActe, line.Row = 4, line.CellValue = U("1250");
  auto* cell = t.AddLine(line, kSectorColCount);
  EXPECT_EQ(cell->Parent, top);
  ASSERT_NE(cell->Msg(), nullptr);
  EXPECT_TRUE(cell->Msg()->UseCellValue);
  line.Form = TMsgLineSC::lfFile;
  line.Col = -1;
  line.AddToNode = cell;
  auto* whole = t.AddLine(line, kSectorColCount);
  EXPECT_EQ(whole->Parent, cell);
  EXPECT_EQ(whole->Msg()->Col, 1);
  EXPECT_EQ(whole->Msg()->SelColWidth, kSectorColCount - 1);
  auto* plain = t.AddLineTextMsg(U("text"), true, false, false);
  EXPECT_TRUE(plain->Item->OnlyTextInList);
  EXPECT_EQ(plain->Parent, top);
  EXPECT_EQ(t.SaveItemsInRows(), std::vector<int>({4}));
}

}  // namespace
}  // namespace plovit::cadastre::sc
