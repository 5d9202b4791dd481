// The sector message list's routines over the list kept in memory: batches
// and their line counter, the line forms, the process button's captions and
// run flag, the omit flags by mode, the settings section by mode, the sort
// key, and the routines with no list registered.
#include <gtest/gtest.h>

#include "CheckGridSC.h"
#include "MsgListSC.h"
#include "ProcessFlag.h"

namespace plovit::cadastre::sc {
namespace {

struct TListFixture : ::testing::Test {
  TMsgListSC list;
  void SetUp() override {
    SetMsgListViewSC(&list);
    ClearAllMsgSC();
    list.CounterTexts.clear();
  }
  void TearDown() override { SetMsgListViewSC(nullptr); }
};

class TFakeButton : public TProcessButtonSC {
 public:
  int Image = -1, Kept = -1;
  QString Caption = QStringLiteral("initial");
  bool DropDown = true, Enabled = false;
  void SetImageIndex(int i) override { Image = i; }
  void SetCaption(const QString& c) override { Caption = c; }
  void SetDropDown(bool d) override { DropDown = d; }
  void SetEnabled(bool e) override { Enabled = e; }
  void KeepWidth(int w) override { Kept = w; }
  int Width() const override { return 93; }
};

using TBatchCounter = TListFixture;

TEST_F(TBatchCounter, CountsChildrenOfTopLinesEveryTwentyAndAtTheEnd) {
  BeginUpdateMsgSC(true);
  EXPECT_TRUE(UpdatingMsgSC());
  EXPECT_TRUE(list.Held());
  AddMsgLineSC(QStringLiteral("Import"), false, false, true);
  TMsgNodeSC child = nullptr;
  for (int i = 1; i <= 45; ++i) {
    child = AddMsgLineSC(QStringLiteral("line %1").arg(i), true, false, false);
    if (i == 3) {
      // A line nested below a child does not count.
      AddMsgLineFileSC(QStringLiteral("deep"), true, false, child, 2, 5, 0, false, 0, 0, {}, false, {}, false);
    }
  }
  EXPECT_EQ(list.CounterTexts, (QStringList{QStringLiteral("(20)"), QStringLiteral("(40)")}));
  EndUpdateMsgSC(true, false);
  EXPECT_FALSE(UpdatingMsgSC());
  EXPECT_FALSE(list.Held());
  EXPECT_EQ(list.CounterTexts.last(), QStringLiteral("(45)"));
  EXPECT_EQ(CountMsgLinesSC(), 0);
  // The next batch counts afresh; top-level lines never count.
  list.CounterTexts.clear();
  BeginUpdateMsgSC(false);
  AddMsgLineSC(QStringLiteral("Second"), false, false, false);
  for (int i = 1; i <= 21; ++i) AddMsgLineSC(QStringLiteral("x"), true, false, false);
  AddMsgLineSC(QStringLiteral("Third"), false, false, false);
  EndUpdateMsgSC(false, true);
  EXPECT_EQ(list.CounterTexts, (QStringList{QStringLiteral("(20)"), QStringLiteral("(21)")}));
  EXPECT_EQ(GetCountMsgLinesSC(), 1 + 45 + 1 + 1 + 21 + 1);
  // Expanded everywhere; the last node shown.
  EXPECT_TRUE(list.TopNodes()[0]->Expanded);
  EXPECT_EQ(list.Shown(), list.FirstNode());
}

TEST_F(TBatchCounter, LineFormsCarryTheirItemsAndAppendGoesToTheLastNode) {
  const TMsgNodeSC bold = AddMsgLineSC(QStringLiteral("Titlu"), false, false, true);
  EXPECT_EQ(list.Node(bold)->Item, nullptr);
  const TMsgNodeSC plain = AddMsgLineSC(QStringLiteral("text"), true, true, false);
  const auto* pi = static_cast<const TMsgItem*>(list.Node(plain)->Item.get());
  ASSERT_NE(pi, nullptr);
  EXPECT_TRUE(pi->OnlyTextInList);
  EXPECT_EQ(pi->MsgDlgType, mtCustom);
  EXPECT_TRUE(list.Node(bold)->Expanded);
  const TMsgNodeSC file = AddMsgLineFileSC(QStringLiteral("f"), true, false, nullptr, -1, 7, 99, true, 3, 12,
                                           QStringLiteral("/a/s.SCxml"), true, QStringLiteral("s"), true);
  const auto* fi = static_cast<const TMsgItem*>(list.Node(file)->Item.get());
  EXPECT_EQ(fi->Col, colIdEnt);  // a negative column: the whole row
  EXPECT_GT(fi->SelColWidth, 1);
  EXPECT_EQ(fi->Row, 7);
  EXPECT_TRUE(fi->SendToFileSC);
  EXPECT_EQ(fi->RowFileSC, 12);
  EXPECT_EQ(fi->FileSC, QStringLiteral("/a/s.SCxml"));
  EXPECT_FALSE(fi->OnlyTextInList);
  TMinMaxRec lim;
  lim.Xmin = 1, lim.Ymin = 2, lim.Xmax = 3, lim.Ymax = 4;
  const TMsgNodeSC limNode =
      AddMsgLineLimSC(QStringLiteral("l"), true, false, nullptr, 10, 8, 0, false, 0, 0, {}, lim);
  const auto* li = static_cast<const TMsgItem*>(list.Node(limNode)->Item.get());
  EXPECT_TRUE(li->UseMark);
  EXPECT_EQ(li->PX2, 3);
  const TMsgNodeSC cell = AddMsgLineCellSC(QStringLiteral("c"), true, false, nullptr, 3, 9, 0, QStringLiteral("12.5"), true);
  const auto* ci = static_cast<const TMsgItem*>(list.Node(cell)->Item.get());
  EXPECT_TRUE(ci->UseCellValue);
  EXPECT_EQ(ci->CellValue, QStringLiteral("12.5"));
  AppendToLastMsgSC(QStringLiteral(" gata"));
  EXPECT_EQ(list.NodeText(GetLastMsgNodeSC()), QStringLiteral("c gata"));
  EXPECT_EQ(SelectLastMsgSC(), cell);
  EXPECT_EQ(list.SelectedNode(), cell);
  ClearSelMsgSC();
  EXPECT_EQ(list.SelectedNode(), nullptr);
  ClearAllMsgSC();
  EXPECT_EQ(GetCountMsgLinesSC(), 0);
  EXPECT_EQ(GetLastMsgNodeSC(), nullptr);
}

TEST_F(TBatchCounter, ProcessButtonCaptionsAndTheListsOwnRunFlag) {
  // The exact captions with their trailing blanks.
  EXPECT_EQ(ProcessButtonCaptionSC(tmSC, 0), QString::fromUtf8("&Verificare SC ... "));
  EXPECT_EQ(ProcessButtonCaptionSC(tmSC, 1), QString::fromUtf8("&Opriţi execuţia        "));
  EXPECT_EQ(ProcessButtonCaptionSC(tmUAT, 0), QString::fromUtf8("&Verificare UAT"));
  EXPECT_EQ(ProcessButtonCaptionSC(tmUAT, 1), QString::fromUtf8("&Opriţi execuţia     "));
  EXPECT_EQ(ProcessButtonCaptionSC(tmSC, 1).size() - ProcessButtonCaptionSC(tmSC, 1).trimmed().size(), 8);
  EXPECT_EQ(ProcessButtonCaptionSC(tmUAT, 1).size() - ProcessButtonCaptionSC(tmUAT, 1).trimmed().size(), 5);

  ProcessRunning.store(false);
  TFakeButton b;
  BeginProcessSC(&b, tmSC, 1);
  EXPECT_TRUE(ProcessRunningSC().load());
  EXPECT_FALSE(ProcessRunning.load());  // the program-wide flag is not the list's
  EXPECT_EQ(b.Caption, ProcessButtonCaptionSC(tmSC, 1));
  EXPECT_EQ(b.Image, 1);
  EXPECT_FALSE(b.DropDown);
  EXPECT_EQ(b.Kept, 93);
  EXPECT_TRUE(list.StopEnabled());
  EndProcessSC(&b, tmSC, 0);
  EXPECT_FALSE(ProcessRunningSC().load());
  EXPECT_TRUE(b.Enabled);
  EXPECT_TRUE(b.DropDown);
  EXPECT_EQ(b.Caption, QString::fromUtf8("&Verificare SC ... "));
  EXPECT_FALSE(list.StopEnabled());
  // Another mode keeps the caption.
  SetProcessButton(&b, tmCM, 1);
  EXPECT_EQ(b.Caption, QString::fromUtf8("&Verificare SC ... "));
  SetProcessButton(nullptr, tmSC, 1);  // nothing

  // Stop: clicks the window's Stop button while it is enabled, and clears the flag.
  BeginProcessSC(&b, tmUAT, 1);
  StopProcessSC();
  EXPECT_EQ(list.StopClicks, 1);
  EXPECT_FALSE(ProcessRunningSC().load());
  StopProcessSC();  // no process: nothing
  EXPECT_EQ(list.StopClicks, 1);
}

TEST(MsgListSC, WithoutAListEveryRoutineDoesNothing) {
  SetMsgListViewSC(nullptr);
  EXPECT_EQ(AddMsgLineSC(QStringLiteral("a"), false, false, false), nullptr);
  EXPECT_EQ(AddMsgLineCellSC(QStringLiteral("a"), true, false, nullptr, 1, 1, 0, {}, false), nullptr);
  EXPECT_EQ(GetCountMsgLinesSC(), 0);
  EXPECT_EQ(SelectLastMsgSC(), nullptr);
  AppendToLastMsgSC(QStringLiteral("x"));
  BeginUpdateMsgSC(true);
  EXPECT_FALSE(UpdatingMsgSC());
  EndUpdateMsgSC(true, true);
  ShowLastMsgSC();
  ClearAllMsgSC();
}

TEST(MsgListSC, OmitFlagsSectionsAndSortKeys) {
  TLstOmitErr sc{}, uat{};
  sc[oetNoScanFile] = true;
  uat[oetDblNmPts] = true;
  SetLstOmitErrSC(tmSC, sc, QStringLiteral("TP 1\r\nTP 2"));
  SetLstOmitErrSC(tmUAT, uat, QStringLiteral("ignored"));
  SetLstOmitErrSC(tmCM, TLstOmitErr{true}, QStringLiteral("ignored"));
  EXPECT_EQ(LstOmitErrSC(), sc);
  EXPECT_EQ(LstOmitErrUAT(), uat);
  EXPECT_EQ(OmitMsgDblTPSC(), QStringLiteral("TP 1\r\nTP 2"));
  SetLstOmitErrSC(tmSC, {}, {});
  SetLstOmitErrSC(tmUAT, {}, {});

  SetSectionForModeSC(tmUAT);
  EXPECT_EQ(SectionFormCheckTabSC(), QStringLiteral("FormCheckTabUAT setting"));
  SetSectionForModeSC(tmSC);
  EXPECT_EQ(SectionFormCheckTabSC(), QStringLiteral("FormCheckTabSC setting"));

  EXPECT_EQ(GetMsgSortKey(mtError, 999), 100999);
  EXPECT_EQ(GetMsgSortKey(mtConfirmation, 1), 200001);
  EXPECT_LT(GetMsgSortKey(mtError, 999), GetMsgSortKey(mtConfirmation, 1));
  EXPECT_EQ(GetMsgSortKey(mtInformation, 5), 300005);
  EXPECT_LT(GetMsgSortKey(mtWarning, 99999), GetMsgSortKey(mtCustom, 0));
  EXPECT_EQ(GetMsgSortKey(TMsgDlgType(7), 42), 42);
}

}  // namespace
}  // namespace plovit::cadastre::sc
