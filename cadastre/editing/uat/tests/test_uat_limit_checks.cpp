// The limits window's decisions without widgets: the verdict on the current
// row before its notations are asked (kind, points, locality, neighbours in
// that order), the selection a row command needs, the intravilan rows a
// check goes through whatever row it starts from; the rows' edits as single
// undo steps (an outline taken, a block cleared, the CAD's deleted
// entities); the labels of the parcel view.
#include <gtest/gtest.h>

#include "CodesVUD.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "UATLimitChecks.h"
#include "UATLimits.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

std::unique_ptr<TParcela> LimSquare(double s) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {s, 0.0}, {s, s}, {0.0, s}}) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

// A limits row: handle, kind (-1: none), cell 5; an outline of points when
// asked, or an outline without points ("empty").
struct TLimRowDef {
  const char* handle;
  int kind;
  QString vec;
  enum { None, Points, Empty } outline = Points;
};

std::unique_ptr<TMemRowStore> LimTable(const std::vector<TLimRowDef>& defs) {
  auto t = std::make_unique<TMemRowStore>(6, int(defs.size()) + 1);
  for (size_t i = 0; i < defs.size(); ++i) {
    const int r = int(i) + 1;
    t->SetCell(kLimColHandle, r, QString::fromUtf8(defs[i].handle));
    t->SetCell(kLimColDesc, r, QStringLiteral("d%1").arg(r));
    t->SetCell(kLimColKind, r, defs[i].kind >= 0 ? CodeText(ctLimitType, defs[i].kind, 0) : QString());
    t->SetCell(kLimColVec, r, defs[i].vec);
    if (defs[i].outline == TLimRowDef::Points) t->SetOutline(r, LimSquare(10 * r));
    if (defs[i].outline == TLimRowDef::Empty) t->SetOutline(r, std::make_unique<TParcela>());
  }
  return t;
}

QString OneNeighbour() {
  TVecLimUAT v;
  v.SetCountVecNumeUAT(1);
  v.SetVecNumeUAT(0, QStringLiteral("Dej"));
  v.SetCountVecLatUAT(1);
  v.SetVecLatUAT(0, {0, 2, 0});
  return WriteVecLimCellUAT(v);
}

// Only "Dej" is a locality of UAT 100.
int32_t DejOnly(int32_t uat, const QString& loc) { return uat == 100 && loc == u"Dej" ? 1001 : 0; }

TEST(UatLimitChecks, NotationVerdictOfTheRowInItsOrder) {
  const struct {
    const char* what;
    TLimRowDef row;
    int32_t siruta;
    bool withLocalityOf;
    int msg, col;
    QString arg1, arg2;
    bool takes;
  } cases[] = {
      {"UAT limit without neighbours", {"1", tluUAT, ""}, 100, true, 3007, kLimColVec, "", "", false},
      {"UAT limit with neighbours", {"1", tluUAT, OneNeighbour()}, 100, true, 0, 0, "", "", true},
      {"a kind and no outline", {"1", tluCoridor, "", TLimRowDef::None}, 100, true, 3021, kLimColHandle, "1", "", false},
      {"a kind and an outline of no points", {"1", tluIntravilan, "", TLimRowDef::Empty}, 100, true, 3021,
       kLimColHandle, "1", "", false},
      {"intravilan without locality", {"1", tluIntravilan, "  "}, 100, true, 3022, kLimColVec, "1", "", false},
      {"intravilan of another UAT", {"1", tluIntravilan, " Cluj "}, 100, true, 3023, kLimColVec, "Cluj", "1", false},
      {"intravilan of the UAT", {"1", tluIntravilan, "Dej"}, 100, true, 0, 0, "", "", true},
      {"unknown UAT code: the locality taken", {"1", tluIntravilan, "Cluj"}, 0, true, 0, 0, "", "", true},
      {"no locality lookup: the locality taken", {"1", tluIntravilan, "Cluj"}, 100, false, 0, 0, "", "", true},
      {"corridor", {"1", tluCoridor, ""}, 100, true, 0, 0, "", "", true},
      {"tarla: no notations", {"1", tluTarla, "7"}, 100, true, 0, 0, "", "", false},
      {"selection: no notations", {"1", tluSelectie, ""}, 100, true, 0, 0, "", "", false},
      {"no kind and no outline: nothing", {"", -1, "", TLimRowDef::None}, 100, true, 0, 0, "", "", false},
  };
  for (const auto& c : cases) {
    auto t = LimTable({c.row});
    const TLimNotationPlanUAT p =
        LimNotationPlanUAT(*t, 1, c.siruta, c.withLocalityOf ? TLocalityOfUAT(DejOnly) : TLocalityOfUAT());
    EXPECT_EQ(p.Verdict.MsgNo, c.msg) << c.what;
    EXPECT_EQ(p.Takes, c.takes) << c.what;
    if (c.msg) {
      EXPECT_EQ(p.Verdict.Col, c.col) << c.what;
      EXPECT_EQ(p.Verdict.Row, 1) << c.what;
      EXPECT_EQ(p.Verdict.Arg1, c.arg1) << c.what;
      EXPECT_EQ(p.Verdict.Arg2, c.arg2) << c.what;
    }
    EXPECT_EQ(p.Outline, c.takes ? t->Outline(1) : nullptr) << c.what;
  }
  auto t = LimTable({{"1", tluUAT, OneNeighbour()}});
  const TLimNotationPlanUAT p = LimNotationPlanUAT(*t, 1, 100, DejOnly);
  EXPECT_EQ(p.Vec.GetCountVecLatUAT(), 1);
  EXPECT_EQ(p.Kind, tluUAT);
}

TEST(UatLimitChecks, RowCommandsNeedOneWholeRowAndAKind) {
  auto t = LimTable({{"1", tluUAT, ""}, {"2", -1, ""}});
  const struct {
    const char* what;
    TLimSelUAT sel;
    bool needRow;
    int msg, col, row;
  } cases[] = {
      {"one whole row", {1, 1, 5, 1, 1, 6}, true, 0, 0, 0},
      {"part of a row", {1, 1, 3, 1, 1, 6}, true, 3003, 0, 0},
      {"two rows", {1, 1, 5, 2, 1, 6}, true, 3003, 0, 0},
      {"two rows, no row needed", {1, 1, 5, 2, 1, 6}, false, 0, 0, 0},
      {"a row without a kind", {1, 2, 5, 2, 2, 6}, true, 3006, kLimColKind, 2},
      {"part of a row without a kind, no row needed", {2, 2, 3, 2, 2, 6}, false, 3006, kLimColKind, 2},
  };
  for (const auto& c : cases) {
    const TLimVerdictUAT v = LimRowActionVerdictUAT(*t, c.sel, c.needRow);
    EXPECT_EQ(v.MsgNo, c.msg) << c.what;
    EXPECT_EQ(v.Col, c.col) << c.what;
    EXPECT_EQ(v.Row, c.row) << c.what;
  }
  EXPECT_TRUE((TLimSelUAT{0, 1, 5, 3, 1, 6}).WholeRows());
  EXPECT_FALSE((TLimSelUAT{2, 1, 5, 3, 1, 6}).WholeRows());
}

TEST(UatLimitChecks, IntravilanChecksGoThroughEveryIntravilanRow) {
  // Rows: a UAT limit without points (not checked), an intravilan limit,
  // an empty row, a tarla, a second intravilan limit.
  auto t = LimTable({{"1", tluUAT, "", TLimRowDef::None},
                     {"2", tluIntravilan, "Dej"},
                     {"", -1, "", TLimRowDef::None},
                     {"4", tluTarla, "7"},
                     {"5", tluIntravilan, "Dej"}});
  TLimIntravPlanUAT p = LimIntravPlanUAT(*t, 2, lciChkOutIntrav, 100, DejOnly);
  EXPECT_TRUE(p.Verdict.Ok());
  EXPECT_EQ(p.Limits, (std::vector<const TParcela*>{t->Outline(2), t->Outline(5)}));
  p = LimIntravPlanUAT(*t, 5, lciChkRapIntrav, 100, DejOnly);
  EXPECT_EQ(p.Limits, std::vector<const TParcela*>{t->Outline(5)});
  EXPECT_TRUE(p.IntravRow);
  EXPECT_EQ(p.Locality, "Dej");
  // From the tarla row: its own outline, not an intravilan row.
  p = LimIntravPlanUAT(*t, 4, lciChgAdrIntrav, 100, DejOnly);
  EXPECT_EQ(p.Limits, std::vector<const TParcela*>{t->Outline(4)});
  EXPECT_FALSE(p.IntravRow);
  // From a row without points: nothing to check.
  EXPECT_TRUE(LimIntravPlanUAT(*t, 1, lciChkRapIntrav, 100, DejOnly).Limits.empty());

  // A later intravilan row of another UAT fails the check started anywhere.
  t->SetCell(kLimColVec, 5, QStringLiteral("Cluj"));
  p = LimIntravPlanUAT(*t, 2, lciChkRapIntrav, 100, DejOnly);
  EXPECT_EQ(p.Verdict.MsgNo, 3023);
  EXPECT_EQ(p.Verdict.Row, 5);
  EXPECT_TRUE(p.Limits.empty());
  // The first failing row is told: row 2 without points before row 5.
  t->SetOutline(2, nullptr);
  p = LimIntravPlanUAT(*t, 4, lciChkOutIntrav, 100, DejOnly);
  EXPECT_EQ(p.Verdict.MsgNo, 3021);
  EXPECT_EQ(p.Verdict.Row, 2);
  EXPECT_EQ(p.Verdict.Col, kLimColHandle);
}

TEST(UatLimitChecks, OutlinesOfTheSelectedRowsWithPoints) {
  auto t = LimTable({{"1", tluUAT, ""}, {"2", tluTarla, "", TLimRowDef::Empty}, {"3", tluSelectie, ""}});
  EXPECT_EQ(LimOutlinesUAT(*t, 0, 9), (std::vector<const TParcela*>{t->Outline(1), t->Outline(3)}));
  EXPECT_TRUE(LimOutlinesUAT(*t, 2, 2).empty());
}

TEST(UatLimitChecks, OutlineTakenWithItsAreaAndHandleAsOneStep) {
  auto t = LimTable({{"1A", tluUAT, ""}});
  t->SetCell(kLimColArea, 1, LimAreaTextUAT(t->Outline(1)));
  const QString before = t->Cell(kLimColArea, 1);
  const QString h = QStringLiteral("2F");
  ASSERT_TRUE(SetLimOutlineUAT(*t, 1, LimSquare(30), &h));
  EXPECT_EQ(t->Cell(kLimColHandle, 1), "2F");
  EXPECT_EQ(t->Cell(kLimColArea, 1), LimAreaTextUAT(t->Outline(1)));
  EXPECT_NE(t->Cell(kLimColArea, 1), before);
  t->UndoStack()->Undo();
  EXPECT_EQ(t->Cell(kLimColHandle, 1), "1A");
  EXPECT_EQ(t->Cell(kLimColArea, 1), before);
  EXPECT_DOUBLE_EQ(t->Outline(1)->Area(), 100.0);
  // Without a handle it stays; an outline of no points leaves no area.
  ASSERT_TRUE(SetLimOutlineUAT(*t, 1, std::make_unique<TParcela>()));
  EXPECT_EQ(t->Cell(kLimColHandle, 1), "1A");
  EXPECT_EQ(t->Cell(kLimColArea, 1), "");
  // No row, no outline: nothing.
  const int steps = t->UndoStack()->Count();
  EXPECT_FALSE(SetLimOutlineUAT(*t, 2, LimSquare(5), &h));
  EXPECT_FALSE(SetLimOutlineUAT(*t, 1, nullptr, &h));
  EXPECT_EQ(t->UndoStack()->Count(), steps);
  EXPECT_EQ(t->Cell(kLimColHandle, 1), "1A");

  // The areas written again from the outlines (undo's own, no step).
  t->SetCell(kLimColArea, 1, "999");
  RefreshLimAreasUAT(*t);
  EXPECT_EQ(t->Cell(kLimColArea, 1), "");
  EXPECT_EQ(t->UndoStack()->Count(), steps);
}

TEST(UatLimitChecks, BlockClearedWithTheOutlinesOfItsHandles) {
  auto t = LimTable({{"1A", tluUAT, "x"}, {"2B", tluTarla, "7"}});
  // Columns 2..5: the handles and outlines stay.
  ClearLimBlockUAT(*t, 2, 1, 5, 1);
  EXPECT_EQ(t->Cell(kLimColHandle, 1), "1A");
  EXPECT_NE(t->Outline(1), nullptr);
  EXPECT_EQ(t->Cell(kLimColVec, 1), "");
  // Columns 1..2 of both rows and beyond the table: one step.
  const int steps = t->UndoStack()->Count();
  ClearLimBlockUAT(*t, 1, 1, 2, 9);
  EXPECT_EQ(t->UndoStack()->Count(), steps + 1);
  EXPECT_EQ(t->Cell(kLimColHandle, 2), "");
  EXPECT_EQ(t->Outline(2), nullptr);
  EXPECT_EQ(t->Cell(kLimColKind, 2), CodeText(ctLimitType, tluTarla, 0));
  t->UndoStack()->Undo();
  EXPECT_EQ(t->Cell(kLimColHandle, 2), "2B");
  EXPECT_NE(t->Outline(2), nullptr);
}

TEST(UatLimitChecks, DeletedEntitiesMatchTheHandlesOfTheChosenRows) {
  auto t = LimTable({{" 1a ", tluUAT, ""}, {"2B", tluTarla, ""}, {"2b", tluTarla, ""}, {"4D", tluTarla, ""}});
  for (int r = 1; r <= 4; ++r) t->SetCell(kLimColArea, r, "100");
  // Rows 1..3 chosen: "1A" matches " 1a ", "2B" only the first of rows 2 and 3; "4D" is outside.
  EXPECT_TRUE(ApplyDeletedLimitsUAT({"DEL_ENTS", "1A", " ", "2B", "4D"}, *t, 1, 3));
  EXPECT_EQ(t->Cell(kLimColHandle, 1), "");
  EXPECT_EQ(t->Outline(1), nullptr);
  EXPECT_EQ(t->Cell(kLimColArea, 1), "");
  EXPECT_EQ(t->Cell(kLimColHandle, 2), "");
  EXPECT_EQ(t->Cell(kLimColHandle, 3), "2b");
  EXPECT_NE(t->Outline(3), nullptr);
  EXPECT_EQ(t->Cell(kLimColHandle, 4), "4D");
  t->UndoStack()->Undo();
  EXPECT_EQ(t->Cell(kLimColHandle, 1), " 1a ");
  EXPECT_EQ(t->Cell(kLimColHandle, 2), "2B");
  EXPECT_EQ(t->Cell(kLimColArea, 2), "100");
  EXPECT_NE(t->Outline(2), nullptr);
  // Any other answer is not taken.
  EXPECT_FALSE(ApplyDeletedLimitsUAT({"DEL_ENTS"}, *t, 1, 4));
  EXPECT_FALSE(ApplyDeletedLimitsUAT({"POLY_SAVED", "2B"}, *t, 1, 4));
  EXPECT_EQ(t->Cell(kLimColHandle, 2), "2B");
}

TEST(UatLimitChecks, ParcelLabelsAtTheLabelPointElseTheCentroid) {
  TImobile found;
  const auto add = [&](const char* id, bool parcel) {
    auto* im = new TImobil;
    im->FIdTeren = QString::fromUtf8(id);
    im->FHtxteti = 3;
    if (parcel) {
      auto p = LimSquare(10);
      im->Parcele.Add(p.release());
    }
    found.Add(im);
    return im;
  };
  add("101", true);
  TImobil* b = add("102", true);
  add("103", false);
  TParcela* pb = b->GetParcela(0);
  pb->FHasXYeti = true;
  pb->FXeti = 7, pb->FYeti = 8, pb->FOeti = 0.5;
  const std::vector<TParcelLabelUAT> l = TakeParcelLabelsUAT(found);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].Text, "101");
  EXPECT_NEAR(l[0].X, 5, 1e-9);
  EXPECT_NEAR(l[0].Y, 5, 1e-9);
  EXPECT_EQ(l[1].Text, "102");
  EXPECT_EQ(l[1].X, 7);
  EXPECT_EQ(l[1].Y, 8);
  EXPECT_EQ(l[1].Angle, 0.5);
  // Every property readied: numbered by its place, no identifier or label height left.
  for (int i = 0; i < found.Count(); ++i) {
    EXPECT_EQ(found[i]->FIdxTab, i);
    EXPECT_TRUE(found[i]->FIdTeren.isEmpty());
    EXPECT_EQ(found[i]->FHtxteti, 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
