// The sector table's descriptions in step with the visible cells after
// every kind of edit (one undo restoring both sides, rows with and without
// an outline), the rectangles that rebuild them, the accepted-messages
// column, the attached names following a moved documents folder in all four
// columns, and the count of distinct attached files.
#include <QCryptographicHash>
#include <QDir>
#include <functional>
#include <memory>

#include "Contested.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "SCGridCmds.h"
#include "SCTestKit.h"
#include "SectorDescSync.h"
#include "SubParceleList.h"
#include "WorkRecord.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class SCDescSyncTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    // Rows 1, 3: outlines; rows 2, 4: none. Each land has two sub-parcels.
    TMemRowStore fresh(kSectorColCount, 5);
    for (int r = 1; r <= 4; ++r) {
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcImobil, r, sctest::ImobSubparcels(2));
      if (r % 2) {
        fresh.SetCell(wcHandle, r, QStringLiteral("A%1").arg(r));
        fresh.SetOutline(r, wftest::Square(500000 + r * 50, 400000, 20, QStringLiteral("P"), r * 4));
      }
    }
    rows.TakeRows(fresh);
    Editor().UpdateDescAllRows();
  }
  // The seven visible fields of a row as its description holds them.
  QStringList FromDesc(int row) {
    TImobil p;
    EXPECT_TRUE(p.LoadFromCsvString(rows.Cell(wcImobil, row), u','));
    const TParcela* land = p.GetParcelaTeren();
    if (!land) return {};
    QString tp, tarla, parc;
    land->SubParceleList.GetAllTitluTarlaParc(tp, tarla, parc);
    return {rows.Outline(row) ? land->FCadHnd : rows.Cell(wcHandle, row),
            p.FHasSlegTeren ? RealToStrGen(p.FSlegTeren) : QString(),
            p.FAddress.GetTextStrada(), p.FAddress.PostalNumber, tarla, parc, tp};
  }
  QStringList Cells(int row) {
    QStringList l;
    for (int c : {1, 4, 5, 6, 7, 8, 9}) l << rows.Cell(c, row);
    return l;
  }
  QStringList Snapshot() {
    QStringList s;
    for (int r = 1; r < rows.RowCount(); ++r)
      for (int c = 1; c < rows.ColCount(); ++c) s << rows.Cell(c, r);
    return s;
  }
};

TEST_F(SCDescSyncTest, EveryKindOfEditLeavesCellsAndDescriptionInStepAndOneUndoRestoresBoth) {
  // Each edit as the frame makes it: the cells changed, then the rows of the
  // rectangle rebuilt, in one undo step.
  struct Edit {
    const char* kind;
    int left, top, right, bottom;
    std::vector<std::tuple<int, int, const char*>> cells;
  };
  const Edit edits[] = {
      {"cell edit", 5, 2, 5, 2, {{5, 2, "Str. Unirii"}}},
      {"paste", 4, 1, 9, 2, {{4, 1, "1200"}, {5, 1, "Str. Mare"}, {6, 1, "7"}, {7, 1, "3;3"}, {8, 1, "12;13"},
                             {9, 1, "501;502"}, {4, 2, "800"}, {7, 2, "9;9"}, {8, 2, "4;5"}, {9, 2, "88;88"}}},
      {"cut", 4, 1, 6, 2, {{4, 1, ""}, {5, 1, ""}, {6, 1, ""}, {4, 2, ""}, {5, 2, ""}, {6, 2, ""}}},
      {"delete", 7, 1, 9, 2, {{7, 1, ""}, {8, 1, ""}, {9, 1, ""}, {7, 2, ""}, {8, 2, ""}, {9, 2, ""}}},
      {"fill", 6, 1, 6, 4, {{6, 1, "10"}, {6, 2, "11"}, {6, 3, "12"}, {6, 4, "13"}}},
      {"find and replace", 2, 1, 12, 4, {{5, 1, "Str. Noua"}, {8, 4, "77;78"}}},
      {"CAD answer", 1, 3, 1, 3, {{1, 3, "B3"}}},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.kind);
    const QStringList before = Snapshot();
    rows.BeginUndoStep();
    for (const auto& [c, r, t] : e.cells) rows.SetCellRecorded(c, r, QString::fromUtf8(t));
    UpdateDescImobInRect(Editor(), e.left, e.top, e.right, e.bottom);
    rows.EndUndoStep();
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(FromDesc(r), Cells(r)) << "row " << r;
    rows.UndoStack()->Undo();
    EXPECT_EQ(Snapshot(), before);
    rows.UndoStack()->Redo();
  }
  // A row without an outline took tarla, parcel and title but no points.
  TImobil p;
  ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcImobil, 2), u','));
  EXPECT_EQ(p.GetParcelaTeren()->CountPoint(), 0);
  TImobil q;
  ASSERT_TRUE(q.LoadFromCsvString(rows.Cell(wcImobil, 3), u','));
  EXPECT_EQ(q.GetParcelaTeren()->CountPoint(), 4);
  EXPECT_EQ(q.GetParcelaTeren()->FCadHnd, QStringLiteral("B3"));
}

TEST_F(SCDescSyncTest, OnlyRectanglesOverTheDescribedColumnsRebuild) {
  const struct {
    int left, right;
    bool rebuilds;
  } cases[] = {{2, 3, false}, {1, 1, true}, {5, 5, true}, {3, 4, true}, {9, 12, true},
               {2, 12, true},  // spans 4..9 though it starts and ends outside
               {10, 18, false}, {12, 2, true}};
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << c.left << ".." << c.right);
    rows.SetCell(wcStrada, 1, QStringLiteral("Str. Lunga"));
    EXPECT_EQ(UpdateDescImobInRect(Editor(), c.left, 1, c.right, 4) > 0, c.rebuilds);
    EXPECT_EQ(FromDesc(1)[2] == QStringLiteral("Str. Lunga"), c.rebuilds);
    TearDown();
  }
  SetUp();
}

TEST_F(SCDescSyncTest, NothingRunsWhileFStopUpdateIsSetAndAnUnreadableDescriptionStays) {
  rows.SetCell(wcStrada, 1, QStringLiteral("Str. Lunga"));
  rows.SetCell(wcImobil, 4, QStringLiteral("not,a,property"));
  rows.SetCell(wcStrada, 4, QStringLiteral("Str. Lunga"));
  const int steps = rows.UndoStack()->Count();
  Editor().FStopUpdate = true;
  EXPECT_EQ(UpdateDescImobInRect(Editor(), 1, 1, 18, 4), 0);
  EXPECT_EQ(RefreshPersFormatAllRows(Editor()), 0);
  EXPECT_EQ(rows.UndoStack()->Count(), steps);
  Editor().FStopUpdate = false;
  UpdateDescImobInRect(Editor(), 1, 1, 18, 4);
  RefreshPersFormatAllRows(Editor());
  EXPECT_EQ(rows.Cell(wcImobil, 4), QStringLiteral("not,a,property"));
  EXPECT_EQ(FromDesc(1)[2], QStringLiteral("Str. Lunga"));
}

TEST_F(SCDescSyncTest, OneRowUpdateTakesItsCellsTheZoneAndTheBuildingsHandles) {
  // Row 3 (with an outline) holds a land of two sub-parcels and two
  // buildings that share the property's address.
  {
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(sctest::ImobSubparcels(2), u','));
    im.FConstrSameAdr = true;
    for (int i = 0; i < 2; ++i) {
      auto* b = new TParcela;
      b->SetIsTeren(false);
      im.Parcele.Add(b);
    }
    rows.SetCell(wcImobil, 3, im.SaveToCsvString(u','));
  }
  const auto load = [&](int row) {
    auto p = std::make_unique<TImobil>();
    EXPECT_TRUE(p->LoadFromCsvString(rows.Cell(wcImobil, row), u','));
    return p;
  };
  const QStringList hnds = {QStringLiteral("H1"), QStringLiteral("H2")};
  struct Case {
    const char* name;  // each case on the row as the cases before it left it
    int row, col;
    const char* text;
    bool setAllTarla, setAllTP;
    const QStringList* handles;
    std::function<void(const TImobil&)> check;
  };
  const Case cases[] = {
      {"legal area unreadable", 1, wcSupActe, "abc", false, false, nullptr,
       [](const TImobil& p) {
         EXPECT_TRUE(p.FHasSlegTeren);
         EXPECT_EQ(p.FSlegTeren, 0.0);
       }},
      {"legal area emptied", 1, wcSupActe, "", false, false, nullptr,
       [](const TImobil& p) { EXPECT_FALSE(p.FHasSlegTeren); }},  // the area of "abc" was 0
      {"tarla to every sub-parcel", 1, wcTarla, "5", true, false, nullptr,
       [&](const TImobil&) { EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("5;5")); }},
      {"title to every sub-parcel without an outline", 2, wcNrTitlu, "T1", false, true, nullptr,
       [&](const TImobil& p) {
         EXPECT_EQ(rows.Cell(wcNrTitlu, 2), QStringLiteral("T1;T1"));
         EXPECT_EQ(p.GetParcelaTeren()->CountPoint(), 0);
       }},
      {"buildings take the handles", 3, wcStrada, "Str. Mare", false, false, &hnds,
       [](const TImobil& p) {
         QStringList got;
         for (int k = 0; k < p.Parcele.Count(); ++k)
           if (const TParcela* b = p.Parcele.GetParcela(k); !b->IsTeren()) got << b->FCadHnd;
         EXPECT_EQ(got, (QStringList{"H1", "H2"}));
         EXPECT_EQ(p.GetParcelaTeren()->FCadHnd, QStringLiteral("A3"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rows.SetCell(c.col, c.row, QString::fromUtf8(c.text));
    rows.BeginUndoStep();
    EXPECT_TRUE(Editor().UpdateDescFromRow(c.row, c.setAllTarla, c.setAllTP, c.handles));
    rows.EndUndoStep();
    c.check(*load(c.row));
    if (c.col != wcSupActe || QString::fromUtf8(c.text) != QStringLiteral("abc")) {
      EXPECT_EQ(FromDesc(c.row), Cells(c.row));
    }
  }
  // The zone of the options panel reaches every rebuilt description.
  Editor().ZonaCoop = 0;
  EXPECT_TRUE(Editor().UpdateDescFromRow(4));
  EXPECT_EQ(load(4)->FZonaCoop, 0);
  // Idle while the window fills its controls from a file.
  rows.SetCell(wcStrada, 4, QStringLiteral("Str. Lunga"));
  const QString desc = rows.Cell(wcImobil, 4);
  Editor().FStopUpdate = true;
  EXPECT_FALSE(Editor().UpdateDescFromRow(4));
  EXPECT_EQ(UpdateDescImobAllRows(Editor(), nullptr), 0);
  EXPECT_EQ(rows.Cell(wcImobil, 4), desc);
  Editor().FStopUpdate = false;
}

TEST_F(SCDescSyncTest, NormalizeMsgAcceptInRectIsOneStepAndIdleWhileStopped) {
  const struct {
    const char *in, *out;
  } cases[] = {{"500-502,600", "500,501,502"}, {"562,520,562,499", "562,520"}, {"563-570", ""}};
  for (int i = 0; i < 3; ++i) rows.SetCell(kSCColMsgAccept, i + 1, QString::fromUtf8(cases[i].in));
  Editor().FStopUpdate = true;
  EXPECT_EQ(NormalizeMsgAcceptInRect(Editor(), 1, 1, 18, 3), 0);
  EXPECT_EQ(rows.Cell(kSCColMsgAccept, 1), QStringLiteral("500-502,600"));
  Editor().FStopUpdate = false;
  const int steps = rows.UndoStack()->Count();
  EXPECT_EQ(NormalizeMsgAcceptInRect(Editor(), 5, 3, 5, 1), 3);  // corners in any order
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows.Cell(kSCColMsgAccept, i + 1), QString::fromUtf8(cases[i].out)) << i;
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(kSCColMsgAccept, 2), QStringLiteral("562,520,562,499"));
}

TEST_F(SCDescSyncTest, TheAllRowsRebuildShowsProgressAndStopsBetweenRows) {
  // The progress bar clears the process flag at its second step, as Stop does.
  struct TBar : TWorkProgress {
    int started = -1, steps = 0, finished = 0;
    void Start(int count) override { started = count; }
    void Step() override {
      if (++steps == 2) ProcessRunning = false;
    }
    void Finish() override { ++finished; }
  } bar;
  for (int r = 1; r <= 4; ++r) rows.SetCell(wcStrada, r, QStringLiteral("Str. Lunga"));
  const int steps = rows.UndoStack()->Count();
  bool stopped = false;
  EXPECT_EQ(UpdateDescImobAllRows(Editor(), &bar, &stopped), 2);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(bar.started, 4);
  EXPECT_EQ(bar.steps, 2);
  EXPECT_EQ(bar.finished, 1);
  EXPECT_EQ(FromDesc(2)[2], QStringLiteral("Str. Lunga"));
  EXPECT_NE(FromDesc(3)[2], QStringLiteral("Str. Lunga"));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  EXPECT_FALSE(ProcessRunning);
  // Not stopped: every row.
  TBar whole;
  whole.steps = 10;
  EXPECT_EQ(UpdateDescImobAllRows(Editor(), &whole, &stopped), 2);
  EXPECT_FALSE(stopped);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(FromDesc(r), Cells(r)) << r;
}

// Descriptions that hold what their writers escape or quote (notes with a
// backslash, a tab and a line break; numbers with the separator and a quote),
// a building with its own record, an address abroad and one with a
// district, beside cells to clean (prefixed tarla, parcel and title numbers):
// the whole-table rebuild writes them byte for byte as it always did (the
// digest of the texts), one Undo gives back every description, Redo the
// same texts again.
TEST_F(SCDescSyncTest, TheAllRowsRebuildWritesEveryKindOfFieldByteForByteAndOneUndoRestoresThem) {
  const auto describe = [](int kind) {
    TImobil im;
    im.FImobilType = kImobCadGen;
    im.FAddress.SetAddressSiruta(201);
    im.FNrCF = kind == 1 ? QStringLiteral("5012, 5013") : QStringLiteral("CF \"vechi\" 12");
    im.FNrCad = QStringLiteral("C-%1").arg(kind);
    im.FObservatii = kind == 2 ? QStringLiteral("a\\b\tc\nd \\\\t") : QString();
    im.FValImpozit = 1234.5 * kind;
    im.FSlegConstr = 0.25 * kind;
    im.FNrLot = kind == 3 ? QStringLiteral("lot 1; 2") : QString();
    if (kind == 3) im.FAddress.IsOutRomania = true, im.FAddress.Description = QStringLiteral("Wien, Ring 1");
    if (kind == 4) im.FAddress.Description = QStringLiteral("la \"moară\"\tvechi");
    auto* land = new TParcela;
    land->SetIsTeren(true);
    for (int i = 0; i < 1 + kind % 3; ++i) {
      TSubParcela s;
      s.Nr = QString::number(i + 1);
      s.Smas = 100.125 * (i + 1);
      s.DestTerenType = int8_t(i % 3);
      s.CategFol = i ? QStringLiteral("A") : QStringLiteral("CC");
      s.ValImpozit = i * 0.5;
      s.NrTopo = QStringLiteral("%1,%2").arg(kind).arg(i);
      s.SetMentiuni(i ? QStringLiteral("linia 1\nlinia 2") : QStringLiteral("ment \"x\""));
      land->SubParceleList.Add(s);
    }
    im.Parcele.Add(land);
    if (kind % 2) {
      auto* b = new TParcela;
      b->SetIsTeren(false);
      TConstrInfo& c = b->EditConstrInfo();
      c.NrCfVeche = QStringLiteral("12 - 3");
      c.NrCadVechi = QStringLiteral("77, 78");
      c.CodGrupDest = QStringLiteral("CL");
      c.HasNrNiv = true, c.NrNiv = 2;
      c.Sdesf = 80.5, c.HasAreActe = true, c.AreActe = kind == 1, c.Sacte = 79.25;
      c.ValImpozit = 10.75;
      c.SetMentiuni(QStringLiteral("anexă, \"nouă\""));
      im.Parcele.Add(b);
    }
    return im.SaveToCsvString(u',');
  };
  TMemRowStore fresh(kSectorColCount, 6);
  for (int r = 1; r <= 5; ++r) {
    fresh.SetCell(wcIdTeren, r, QString::number(r));
    fresh.SetCell(wcImobil, r, describe(r - 1));
    fresh.SetCell(wcSupActe, r, r == 2 ? QString() : QStringLiteral(" %1.456 ").arg(1000 + r));
    fresh.SetCell(wcStrada, r, r == 4 ? QStringLiteral("Str. Mare") : QString());
    fresh.SetCell(wcNrPostal, r, QString::number(r * 3));
    fresh.SetCell(wcTarla, r, QStringLiteral("T 4;Tarla: 5;6"));
    fresh.SetCell(wcParcela, r, QStringLiteral("A 12;CC 3/1;7"));
    fresh.SetCell(wcNrTitlu, r, QStringLiteral("T.P. 45;46"));
    if (r != 2) {
      fresh.SetCell(wcHandle, r, QStringLiteral("B%1").arg(r));
      fresh.SetOutline(r, wftest::Square(500000 + r * 50, 400000.0625, 12.3456, QStringLiteral("P"), r * 4));
    }
  }
  rows.TakeRows(fresh);
  const auto texts = [&] {
    QStringList l;
    for (int r = 1; r < rows.RowCount(); ++r) l << rows.Cell(wcImobil, r);
    return l;
  };
  const QStringList before = texts();
  const auto digest = [](const QStringList& l) {
    return QString::fromLatin1(
        QCryptographicHash::hash((l.join(u'\n') + u'\n').toUtf8(), QCryptographicHash::Sha256).toHex());
  };
  EXPECT_EQ(UpdateDescImobAllRows(Editor(), nullptr), 5);
  const QStringList after = texts();
  EXPECT_EQ(digest(after), QStringLiteral("73cdf32242658a446a4740ee2785afe24a35f99bf7d0e0dd91b1b4d7513bfb82")) << after.join(u'\n').toStdString();
  EXPECT_TRUE(Editor().Modified());
  // Rebuilt again from the same cells: nothing changes, no step is kept.
  const int steps = rows.UndoStack()->Count();
  EXPECT_EQ(UpdateDescImobAllRows(Editor(), nullptr), 0);
  EXPECT_EQ(rows.UndoStack()->Count(), steps);
  rows.UndoStack()->Undo();
  EXPECT_EQ(texts(), before);
  rows.UndoStack()->Redo();
  EXPECT_EQ(texts(), after);
}

TEST_F(SCDescSyncTest, AcceptedMessagesKeepOnlyValidNumbersInTheirFirstOrder) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"500-502,600", "500,501,502"}, {"520,510,520", "520,510"}, {"499,563,-1,0", ""},
      {"560-565", "560,561,562"},     {"x,510,,  511", "510,511"}, {"562,500", "562,500"},
      {"503-501,510", "510"},  // a range written backwards stands for nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    rows.SetCell(kSCColMsgAccept, 1, QString::fromUtf8(c.in));
    FilterAcceptedMsgsSC(rows, 1, 1);
    EXPECT_EQ(rows.Cell(kSCColMsgAccept, 1), QString::fromUtf8(c.out));
  }
  rows.SetCell(kSCColMsgAccept, 1, QStringLiteral("500,600"));
  FilterAcceptedMsgsSC(rows, 1, 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(kSCColMsgAccept, 1), QStringLiteral("500,600"));
}

class SCAttachTest : public SCDescSyncTest {
 protected:
  void SetUp() override {
    SCDescSyncTest::SetUp();
    Editor().Document().WorkFile().Info().XmlFile = Path("S7.SCxml");
    QDir(tmp.path()).mkpath("acte/nou");
    for (const char* f : {"acte/nou/fisa.pdf", "acte/nou/p1.pdf", "acte/nou/p2.pdf", "acte/nou/t.pdf",
                          "acte/nou/cf.pdf", "acte/nou/c.pdf", "acte/nou/s.pdf", "acte/nou/Scan.pdf",
                          "acte/nou/scan.pdf"})
      test::Touch(Path(f));
    std::unique_ptr<TWorkRecord> rec = rows.RecordCopy(1);
    rec->Imobil.FScanFileFisaDate = Path("acte/nou/fisa.pdf");
    TPerson a, b;
    a.SetLastName(QStringLiteral("Pop"));
    a.ScanFile = Path("acte/nou/p1.pdf");
    b.SetLastName(QStringLiteral("Ion"));
    b.ScanFile = Path("acte/nou/p2.pdf");
    rec->Persons->Add(a);
    rec->Persons->Add(b);
    TDeed d;
    d.Number = QStringLiteral("12");
    d.ScanFile = Path("acte/nou/t.pdf");
    rec->Deeds->Add(d, false);
    rec->Deeds->FScanFileExtrCF = Path("acte/nou/cf.pdf");
    rows.SetRecordRecorded(1, *rec);
    TContestedList contests;
    TContested c;
    c.ScanFileContest = Path("acte/nou/c.pdf");
    c.ScanFileSolution = Path("acte/nou/s.pdf");
    contests.Add(c, false);
    rows.SetCell(wcContestatii, 1, contests.SaveToCsvString(u','));
  }
};

TEST_F(SCAttachTest, AMovedDocumentsFolderMakesEveryNameRelativeAndOneUndoRestoresAllFourColumns) {
  const auto cols = [&] {
    QStringList l;
    for (int c : {wcImobil, wcPersoane, wcActe, wcContestatii}) l << rows.Cell(c, 1);
    return l;
  };
  const QStringList before = cols();
  const int steps = rows.UndoStack()->Count();
  EXPECT_EQ(Editor().UpdateScanFilePaths(QStringLiteral("acte"), QStringLiteral("acte/nou")), 7);
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  const TWorkRecord& now = rows.Record(1);
  EXPECT_EQ(now.Imobil.FScanFileFisaDate, QStringLiteral("fisa.pdf"));
  EXPECT_EQ(now.Persons->GetPerson(0).ScanFile, QStringLiteral("p1.pdf"));
  EXPECT_EQ(now.Persons->GetPerson(1).ScanFile, QStringLiteral("p2.pdf"));
  EXPECT_EQ(now.Deeds->GetDeed(0).ScanFile, QStringLiteral("t.pdf"));
  EXPECT_EQ(now.Deeds->FScanFileExtrCF, QStringLiteral("cf.pdf"));
  TContestedList l;
  ASSERT_TRUE(l.LoadFromCsvString(rows.Cell(wcContestatii, 1), u','));
  EXPECT_EQ(l.GetContested(0).ScanFileContest, QStringLiteral("c.pdf"));
  EXPECT_EQ(l.GetContested(0).ScanFileSolution, QStringLiteral("s.pdf"));
  // Already relative to the folder: nothing more changes.
  EXPECT_EQ(Editor().UpdateScanFilePaths(QStringLiteral("acte/nou"), QStringLiteral("acte/nou")), 0);
  ASSERT_FALSE(hints.isEmpty());
  EXPECT_EQ(hints.last(), QStringLiteral("Număr fişiere ataşate actualizate conform noii căi: 0")) << "0 told too";
  rows.UndoStack()->Undo();
  EXPECT_EQ(cols(), before);
}

TEST_F(SCAttachTest, DistinctFilesAreCountedByTheirCanonicalPath) {
  const QString base = DirWithSlash(Path("acte/nou"));
  // Row 1 names seven files; row 3 names one of them again, relative, and
  // two files whose names differ only in case.
  std::unique_ptr<TWorkRecord> rec = rows.RecordCopy(3);
  rec->Imobil.FScanFileFisaDate = QStringLiteral("t.pdf");
  TPerson a, b;
  a.ScanFile = QStringLiteral("Scan.pdf");
  b.ScanFile = base + QStringLiteral("./scan.pdf");
  rec->Persons->Add(a);
  rec->Persons->Add(b);
  rows.SetRecordRecorded(3, *rec);
  EXPECT_EQ(CountAttachedFiles(rows, base, QString()), 9);
  rows.SetCell(wcContestatii, 1, QString());
  EXPECT_EQ(CountAttachedFiles(rows, base, QString()), 7);
}

// ---- the table's edit commands: replace, delete and cut, each one undo
// step with the descriptions of the rows it touched.

class SCEditCmdTest : public SCDescSyncTest {
 protected:
  void SetUp() override {
    SCDescSyncTest::SetUp();
    for (int r = 1; r <= 4; ++r) {
      rows.SetCell(wcSupActe, r, QStringLiteral("%1").arg(1000 + r));
      rows.SetCell(wcStrada, r, QStringLiteral("Str. Morii"));
      rows.SetCell(wcNrPostal, r, QString::number(r));
      rows.SetCell(wcTarla, r, QStringLiteral("T%1;T%1").arg(r));
      rows.SetCell(wcParcela, r, QStringLiteral("1%1;2%1").arg(r));
      rows.SetCell(wcNrTitlu, r, QStringLiteral("%1;%1").arg(100 + r));
      rows.SetCell(wcPersoane, r, QStringLiteral("Morii"));
    }
    Editor().UpdateDescAllRows();
    doc.StartHistory(TWorkHistoryStart::Clean);
  }
  bool InStep() {
    bool ok = true;
    for (int r = 1; r < rows.RowCount(); ++r)
      if (!rows.Cell(wcImobil, r).isEmpty() && FromDesc(r) != Cells(r)) {
        ADD_FAILURE() << "row " << r << ": " << FromDesc(r).join(u'|').toStdString() << " against "
                      << Cells(r).join(u'|').toStdString();
        ok = false;
      }
    return ok;
  }
  QList<bool> Outlines() {
    QList<bool> l;
    for (int r = 1; r < rows.RowCount(); ++r) l << (rows.Outline(r) != nullptr);
    return l;
  }
};

TEST_F(SCEditCmdTest, ReplaceIsOneUndoStepWithTheDescriptionsOfTheRowsItChanged) {
  const struct {
    const char* name;
    const char* text;
    const char* with;
    bool caseSensitive, all;
    int left, top, right, bottom;
    int count;            // occurrences replaced
    QStringList changed;  // "col:row" of the cells changed
    bool descChanges;
  } cases[] = {
      {"street of every row, records kept", "Morii", "Lunca", true, true, 1, 1, 17, 4, 4,
       {"5:1", "5:2", "5:3", "5:4"}, true},
      {"one column of two rows", "T2", "T9", true, true, 7, 1, 7, 4, 2, {"7:2"}, true},
      {"case folded", "MORII", "Viilor", false, true, 1, 1, 17, 2, 2, {"5:1", "5:2"}, true},
      {"the cell's first occurrence only", "3", "7", true, false, 8, 3, 8, 3, 1, {"8:3"}, true},
      // Column 2 is no part of the description; 11 is a record cell.
      {"land identifier only, records kept", "3", "33", true, true, 2, 3, 2, 3, 1, {"2:3"}, false},
      {"record cells are not written", "Morii", "X", true, true, 11, 1, 11, 4, 0, {}, false},
      {"nothing found", "zzz", "y", true, true, 1, 1, 17, 4, 0, {}, false},
  };
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    const QStringList before = Snapshot();
    const TSCReplaceResult res =
        ReplaceTextInRectSC(Editor(), QString::fromUtf8(c.text), QString::fromUtf8(c.with), c.caseSensitive, c.all,
                            c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(res.Count, c.count);
    QStringList changed;
    for (const TSCCell& cell : res.Cells) changed << QStringLiteral("%1:%2").arg(cell.Col).arg(cell.Row);
    EXPECT_EQ(changed, c.changed);
    EXPECT_TRUE(InStep());
    QStringList descs, descsBefore;
    for (int r = 1; r <= 4; ++r) descs << rows.Cell(wcImobil, r), descsBefore << before[(r - 1) * 17 + wcImobil - 1];
    EXPECT_EQ(descs != descsBefore, c.descChanges);
    EXPECT_EQ(rows.UndoStack()->Count(), c.changed.isEmpty() ? 0 : 1);
    if (!c.changed.isEmpty()) {
      rows.UndoStack()->Undo();
      EXPECT_EQ(Snapshot(), before);
    }
    TearDown();
  }
  SetUp();
  // Two changed columns of one row rebuild it once; cells outside 1, 4..9 none.
  EXPECT_EQ(UpdateDescAfterReplace(Editor(), {{wcIdTeren, 1}, {wcPersoane, 2}}), 0);
  rows.SetCell(wcStrada, 2, QStringLiteral("Str. Noua"));
  rows.SetCell(wcTarla, 2, QStringLiteral("T8;T8"));
  EXPECT_EQ(UpdateDescAfterReplace(Editor(), {{wcStrada, 2}, {wcTarla, 2}}), 1);
  EXPECT_TRUE(InStep());
}

TEST_F(SCEditCmdTest, ReplaceTakesTheShownTextOnlyWhereTheStoredOneLacksItAndSkipsDisabledColumns) {
  // The shown form of column 4 has a thousands mark the stored text lacks.
  const auto shown = [this](int c, int r) {
    return c == wcSupActe ? QStringLiteral("1.00%1").arg(r) : rows.Cell(c, r);
  };
  TSCReplaceResult res = ReplaceTextInRectSC(Editor(), QStringLiteral("1.0"), QStringLiteral("2"), true, true,
                                             wcSupActe, 1, wcSupActe, 2, shown);
  EXPECT_EQ(res.Count, 2);
  EXPECT_EQ(rows.Cell(wcSupActe, 1), QStringLiteral("201"));
  EXPECT_TRUE(InStep());
  // Stored text first: "1003" holds "00", so its digits stay as stored.
  res = ReplaceTextInRectSC(Editor(), QStringLiteral("00"), QStringLiteral("0"), true, true, wcSupActe, 3,
                            wcSupActe, 3, shown);
  EXPECT_EQ(rows.Cell(wcSupActe, 3), QStringLiteral("103"));
  // A disabled column (street of an outside-the-town sector) is kept.
  rows.SetColEditable(wcStrada, false);
  res = ReplaceTextInRectSC(Editor(), QStringLiteral("Morii"), QStringLiteral("Viilor"), true, true, 1, 1, 17, 4);
  EXPECT_EQ(res.Count, 0);
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str. Morii"));
}

TEST_F(SCEditCmdTest, DeleteEmptiesWritableCellsDropsOutlinesAndOneUndoRestoresAll) {
  const QStringList before = Snapshot();
  const QList<bool> outlines = Outlines();
  // Columns 1 .. 12 of rows 1 .. 3: the handles of rows 1 and 3, columns 2
  // and 4 .. 9 (3 is empty); the record cells 10 .. 12 stay.
  EXPECT_EQ(ClearRectSC(Editor(), 1, 1, 12, 3), 2 + 3 * 7);
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 9; ++c) EXPECT_TRUE(rows.Cell(c, r).isEmpty()) << c << ":" << r;
    EXPECT_EQ(rows.Outline(r), nullptr);
    EXPECT_FALSE(rows.Cell(wcImobil, r).isEmpty());
    EXPECT_EQ(rows.Cell(wcPersoane, r), QStringLiteral("Morii"));
    TImobil p;
    ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcImobil, r), u','));
    EXPECT_FALSE(p.FHasSlegTeren);
  }
  EXPECT_TRUE(InStep());
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Outlines(), outlines);
  // A locked description column is kept.
  rows.SetColEditable(wcTarla, false);
  ClearRectSC(Editor(), wcTarla, 1, wcParcela, 4);
  EXPECT_EQ(rows.Cell(wcTarla, 2), QStringLiteral("T2;T2"));
  EXPECT_TRUE(rows.Cell(wcParcela, 2).isEmpty());
  EXPECT_TRUE(InStep());
}

TEST_F(SCEditCmdTest, CutOfWholeRowsRemovesThemWithTheirOutlinesAndUndoBringsThemBack) {
  const QStringList before = Snapshot();
  const QList<bool> outlines = Outlines();
  TSCCutResult cut = CutRectSC(Editor(), 1, 2, kSectorColCount - 1, 3);
  EXPECT_EQ(cut.RowsRemoved, 2);
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("4"));
  EXPECT_EQ(Outlines(), (QList<bool>{true, false}));
  EXPECT_TRUE(InStep());
  rows.UndoStack()->Undo();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Outlines(), outlines);
  ASSERT_NE(rows.Outline(3), nullptr);
  EXPECT_EQ(rows.Outline(3)->CountPoint(), 4);
  // Every row cut: one empty row stays; Undo again restores the four.
  cut = CutRectSC(Editor(), 1, 1, kSectorColCount - 1, 4);
  EXPECT_EQ(cut.RowsRemoved, 4);
  ASSERT_EQ(rows.RowCount(), 2);
  EXPECT_TRUE(rows.RowIsEmpty(1));
  rows.UndoStack()->Undo();
  EXPECT_EQ(Snapshot(), before);
  // Part of the rows: the cells are cleared, the descriptions follow.
  cut = CutRectSC(Editor(), wcSupActe, 1, wcNrPostal, 4);
  EXPECT_EQ(cut.RowsRemoved, 0);
  EXPECT_EQ(cut.CellsCleared, 12);
  EXPECT_EQ(rows.RowCount(), 5);
  EXPECT_TRUE(InStep());
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace plovit::cadastre::editing
