// The sector editor without its window: the cells normalised per column and
// the description following the visible cells, the measured area of a row
// with an outline, the total, the address columns by destination, the street
// check, the caption with its "*", the options panel's undo records, the
// attached files following a new deeds folder, the exchange file of a "GSC"
// start and the settings of the window.
#include <QElapsedTimer>
#include <QFileInfo>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "FctStr.h"
#include "PlovitTest.h"
#include "ShellOpen.h"
#include "SCTestKit.h"
#include "SubParceleList.h"
#include "WorkRecord.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class SCEditorTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    TMemRowStore fresh(kSectorColCount, 4);
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("1"));
    fresh.SetCell(wcImobil, 1, sctest::ImobSubparcels(3));
    fresh.SetCell(wcIdTeren, 2, QStringLiteral("2"));
    fresh.SetOutline(2, wftest::Square(500000, 400000, 20, QStringLiteral("P")));
    fresh.SetCell(wcIdTeren, 3, QStringLiteral("3"));
    rows.TakeRows(fresh);
  }
  TSCCellExit Exit(int col, int row, const char* text, bool iniEmpty = false) {
    return Editor().CellExit(col, row, true, QString::fromUtf8(text), iniEmpty);
  }
  // The property of the row's description.
  std::unique_ptr<TImobil> Desc(int row) {
    auto p = std::make_unique<TImobil>();
    EXPECT_TRUE(p->LoadFromCsvString(rows.Cell(wcImobil, row), u','));
    return p;
  }
};

TEST_F(SCEditorTest, EachColumnNormalisesAndMarksTheWork) {
  const struct {
    int col;
    const char *typed, *stored;
    bool inDesc;
  } cases[] = {
      {2, "  7 ", "7", false},           {5, "strada mihai viteazu", "Str. Mihai Viteazu", true},
      {6, "Nr. 25", "25", true},          {7, "Tarlaua: 12 , 14", "12,14", true},
      {8, "PD 1/2", "1/2", true},         {9, "T.P. 45", "45", true},
      {4, "350", "350", true},            {15, "P12", "P12", false},
      {16, "notă, liberă", "notă, liberă", false},
  };
  for (const auto& c : cases) {
    SetUp();
    editor.reset();
    const QString before = rows.Cell(wcImobil, 1), cellBefore = rows.Cell(c.col, 1);
    const TSCCellExit e = Exit(c.col, 1, c.typed);
    EXPECT_EQ(e.Text, QString::fromUtf8(c.stored)) << c.col;
    EXPECT_EQ(rows.Cell(c.col, 1), QString::fromUtf8(c.stored)) << c.col;
    EXPECT_TRUE(Editor().Modified()) << c.col;
    EXPECT_TRUE(caption.endsWith(QLatin1Char('*'))) << c.col;
    EXPECT_EQ(rows.Cell(wcImobil, 1) != before, c.inDesc) << c.col;
    // The edit and its description are one undo step.
    rows.UndoStack()->Undo();
    EXPECT_EQ(rows.Cell(wcImobil, 1), before) << c.col;
    EXPECT_EQ(rows.Cell(c.col, 1), cellBefore) << c.col;
  }
}

TEST_F(SCEditorTest, DescriptionFollowsTheVisibleCellsAfterEveryEdit) {
  const struct {
    int col;
    const char* typed;
  } edits[] = {{5, "Str. Unirii"}, {6, "12A"}, {4, "1250"}, {7, "3"}, {8, "45/1;45/2;46"}, {9, "77;78;79"},
               {4, ""},             {5, ""}};
  for (const auto& e : edits) {
    Exit(e.col, 1, e.typed, rows.Cell(e.col, 1).isEmpty());
    const auto p = Desc(1);
    EXPECT_EQ(p->FAddress.GetTextStrada(), rows.Cell(wcStrada, 1)) << e.col << e.typed;
    EXPECT_EQ(p->FAddress.PostalNumber, rows.Cell(wcNrPostal, 1)) << e.col << e.typed;
    EXPECT_EQ(p->FHasSlegTeren, !rows.Cell(wcSupActe, 1).isEmpty()) << e.col << e.typed;
    if (p->FHasSlegTeren) { EXPECT_EQ(RealToStrGen(p->FSlegTeren), rows.Cell(wcSupActe, 1)) << e.col; }
    QString tp, tarla, parc;
    ASSERT_NE(p->GetParcelaTeren(), nullptr);
    p->GetParcelaTeren()->SubParceleList.GetAllTitluTarlaParc(tp, tarla, parc);
    EXPECT_EQ(tarla, rows.Cell(wcTarla, 1)) << e.col << e.typed;
    EXPECT_EQ(parc, rows.Cell(wcParcela, 1)) << e.col << e.typed;
    EXPECT_EQ(tp, rows.Cell(wcNrTitlu, 1)) << e.col << e.typed;
  }
}

TEST_F(SCEditorTest, TheHandleCellTakesOnlyAHandleAndTheDescriptionStaysWhole) {
  // Row 2 has an outline: its land parcel carries the handle of column 1.
  rows.SetCell(wcHandle, 2, QStringLiteral("2B"));
  rows.SetCell(wcImobil, 2, sctest::ImobSubparcels(2));
  const struct {
    const char *typed, *stored;
    bool beep;
  } cases[] = {{" 1a0 ", "1a0", false}, {"1A,2", "1a0", true}, {"\"7F\"", "1a0", true},
               {"H1", "1a0", true},     {"FF09", "FF09", false}, {"", "", false}};
  for (const auto& c : cases) {
    const TSCCellExit e = Exit(wcHandle, 2, c.typed);
    EXPECT_EQ(e.Text, QString::fromUtf8(c.stored)) << c.typed;
    EXPECT_EQ(rows.Cell(wcHandle, 2), QString::fromUtf8(c.stored)) << c.typed;
    EXPECT_EQ(e.Beep, c.beep) << c.typed;
    const auto p = Desc(2);
    ASSERT_NE(p->GetParcelaTeren(), nullptr) << c.typed;
    EXPECT_EQ(p->GetParcelaTeren()->FCadHnd, QString::fromUtf8(c.stored)) << c.typed;
    EXPECT_EQ(p->GetParcelaTeren()->SubParceleList.Count(), 2) << c.typed;
    EXPECT_EQ(p->GetParcelaTeren()->CountPoint(), rows.Outline(2)->CountPoint()) << c.typed;
  }
}

TEST_F(SCEditorTest, SingleTarlaOrTitleInAnEmptyCellGoesToEverySubparcel) {
  EXPECT_EQ(Exit(7, 1, "5", true).Text, QStringLiteral("5;5;5"));
  EXPECT_EQ(Exit(9, 1, "33", true).Text, QStringLiteral("33;33;33"));
  EXPECT_EQ(Exit(7, 1, "8", false).Text, QStringLiteral("8"));
  EXPECT_EQ(Exit(9, 1, "1;2", true).Text, QStringLiteral("1;2"));
}

TEST_F(SCEditorTest, AnUnreadableDescriptionStaysAsItIs) {
  rows.SetCell(wcImobil, 1, QStringLiteral("not,a,property"));
  Exit(5, 1, "Str. Unirii");
  Exit(7, 1, "4", true);
  EXPECT_EQ(rows.Cell(wcImobil, 1), QStringLiteral("not,a,property"));
}

TEST_F(SCEditorTest, MeasuredAreaBesideAnOutlineSnapsBackAndTheTotalFollows) {
  const QString area = RealToStrGen(rows.Outline(2)->Area());
  ASSERT_EQ(area, QStringLiteral("400"));
  const TSCCellExit e = Exit(3, 2, "123");
  EXPECT_EQ(e.Text, area);
  EXPECT_TRUE(e.Beep);
  EXPECT_TRUE(Editor().Modified());
  EXPECT_FALSE(Exit(3, 2, "400").Beep);
  const TSCCellExit free = Exit(3, 1, "12.5");
  EXPECT_EQ(free.Text, QStringLiteral("12.5"));
  EXPECT_FALSE(free.Beep);
  Exit(3, 3, "abc");
  EXPECT_DOUBLE_EQ(Editor().CalcSupTotal(), 412.5);
  EXPECT_EQ(Editor().TotalText(), QStringLiteral("412.5"));
}

// The total of an opened work measures the outlines still as the file held
// them on their texts, whether points carry names or not: none is made, and
// the total and every area cell are those of the outlines made.
TEST_F(SCEditorTest, TheTotalOfAnOpenedWorkMakesNoOutline) {
  wftest::TGlobalsGuard globals;
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  const std::vector<std::vector<double>> outlines = {
      {500000.285, 600001.005, 500012.335, 600000.115, 500020.005, 600017.995, 500003.105, 600019.285},
      // A hole reached by a bridge.
      {0, 0, 100, 0, 100, 100, 0, 100, 0, 0, 40, 40, 40, 60, 60, 60, 60, 40, 40, 40},
      {},
      {-12.5, -0.001, 0.001, -7.25, 3.125, 4.5},
  };
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "points named" : "points by their place");
    cadastre::GWorkWithPts = named;
    const QString f = Path(QStringLiteral("total.SCxml"));
    {
      TFileDocCad w(true);
      TMemRowStore fresh(kSectorColCount, int(outlines.size()) + 1);
      for (size_t r = 0; r < outlines.size(); ++r) {
        const int row = int(r) + 1;
        fresh.SetCell(wcIdTeren, row, QString::number(row));
        // A stale area beside each outline, an area typed without one.
        fresh.SetCell(wcSupMas, row, outlines[r].empty() ? QStringLiteral("12.5") : QStringLiteral("1"));
        if (outlines[r].empty()) continue;
        auto p = std::make_unique<TParcela>();
        for (size_t i = 0; i + 1 < outlines[r].size(); i += 2) {
          TParcPoint pt;
          pt.SetNoPt(QStringLiteral("S%1").arg(i / 2 + 1));
          pt.X = outlines[r][i];
          pt.Y = outlines[r][i + 1];
          p->AddPoint(pt);
        }
        fresh.SetOutline(row, std::move(p));
      }
      w.Rows().TakeRows(fresh);
      TFileHandle h;
      ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h));
    }
    ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
    const double total = Editor().CalcSupTotal();
    for (int r = 1; r < rows.RowCount(); ++r) EXPECT_EQ(rows.OutlinePending(r), !outlines[size_t(r - 1)].empty()) << r;
    const QStringList cells = [&] {
      QStringList l;
      for (int r = 1; r < rows.RowCount(); ++r) l << rows.Cell(wcSupMas, r);
      return l;
    }();
    // The outlines made: the same cells, the same total to the last bit.
    double want = 0;
    for (int r = 1; r < rows.RowCount(); ++r) {
      if (const TParcela* o = rows.Outline(r)) {
        EXPECT_EQ(cells[r - 1], RealToStrGen(o->Area())) << r;
        want += o->Area();
      } else {
        EXPECT_EQ(cells[r - 1], QStringLiteral("12.5"));
        want += 12.5;
      }
    }
    EXPECT_EQ(cells[1], QStringLiteral("9600"));
    EXPECT_EQ(std::bit_cast<uint64_t>(total), std::bit_cast<uint64_t>(want)) << total << " / " << want;
    EXPECT_EQ(std::bit_cast<uint64_t>(Editor().CalcSupTotal()), std::bit_cast<uint64_t>(total));
    Editor().CloseFileSC();
  }
}

TEST_F(SCEditorTest, ExtravilanLeavesTheAddressColumnsAndNormalisingIsOneStep) {
  rows.SetCell(wcStrada, 3, QStringLiteral("strada mare"));
  rows.SetCell(wcNrPostal, 3, QStringLiteral("Nr. 4"));
  rows.SetCell(wcTarla, 3, QStringLiteral("Tarlaua: 9"));
  rows.SetCell(wcNrTitlu, 3, QStringLiteral("T.P. 8"));
  Editor().SetAdrColsByDest(0, false);
  EXPECT_FALSE(rows.ColEditable(wcStrada));
  Editor().NormalizeAdrCols(true);
  EXPECT_EQ(rows.Cell(wcStrada, 3), QStringLiteral("strada mare"));
  EXPECT_EQ(rows.Cell(wcNrPostal, 3), QStringLiteral("Nr. 4"));
  EXPECT_EQ(rows.Cell(wcTarla, 3), QStringLiteral("9"));
  EXPECT_TRUE(Editor().Modified());
  Editor().SetAdrColsByDest(1, false);
  EXPECT_TRUE(rows.ColEditable(wcStrada));
  Editor().SetAdrColsByDest(2, true);  // mixed, but the description is locked
  EXPECT_FALSE(rows.ColEditable(wcNrPostal));
  Editor().SetAdrColsByDest(-1, false);  // nothing chosen: edited
  EXPECT_TRUE(rows.ColEditable(wcNrPostal));
  Editor().NormalizeAdrCols(true);
  EXPECT_EQ(rows.Cell(wcStrada, 3), QStringLiteral("Str. Mare"));
  EXPECT_EQ(rows.Cell(wcNrPostal, 3), QStringLiteral("4"));
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcStrada, 3), QStringLiteral("strada mare"));
  EXPECT_EQ(rows.Cell(wcNrPostal, 3), QStringLiteral("Nr. 4"));
  EXPECT_EQ(rows.Cell(wcTarla, 3), QStringLiteral("9"));
}

TEST_F(SCEditorTest, StreetCheckErrorsNoticesAndItsSilencingWrittenAtOnce) {
  Exit(5, 1, "Str.");
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("strada")));
  Exit(5, 1, "Str. Unirii");
  // A type written with the comma below is a type too.
  Exit(5, 1, "Șos. Olteniței");
  EXPECT_TRUE(sink.cont.isEmpty());
  sink.answer = {mrYes, false};
  Exit(5, 1, "Xyzzy");
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("Al.\tBdul.\tCal.")));
  EXPECT_TRUE(Editor().ShowMsgNotIdStrada);
  EXPECT_FALSE(QFileInfo::exists(files.optFile));
  sink.answer = {mrNo, true};
  Exit(5, 1, "Xyzzy2");
  EXPECT_TRUE(Editor().ShowMsgNotIdStrada);
  sink.answer = {mrYes, true};
  Exit(5, 1, "Xyzzy3");
  EXPECT_FALSE(Editor().ShowMsgNotIdStrada);
  Exit(5, 1, "Xyzzy4");
  EXPECT_EQ(sink.cont.size(), 3);
  PLOVIT_REQUIRE_TOOL("python3");
  EXPECT_TRUE(test::PyIniSection(files.optFile, QStringLiteral("ShowMsg")).contains(QStringLiteral("ShowMsgNotIdStrada=0")))
      << test::PyIniSection(files.optFile, QStringLiteral("ShowMsg")).toStdString();
}

TEST_F(SCEditorTest, CaptionAndModifiedRules) {
  Editor().SetCaptionSC(Path("S7.SCxml"), QStringLiteral("Popescu Ion"), QStringLiteral("RO-12"));
  EXPECT_EQ(caption, QStringLiteral("Plovit - Sector cadastral [S7.SCxml] - [Autorizat: Popescu Ion, RO-12]"));
  Editor().MarkModified();
  EXPECT_TRUE(caption.endsWith(QStringLiteral("RO-12]*")));
  EXPECT_TRUE(Editor().Modified());
  Editor().SetClean();
  EXPECT_FALSE(Editor().Modified());
  EXPECT_FALSE(caption.endsWith(QLatin1Char('*')));
  // After a save, a new mark puts the "*" back.
  Editor().MarkModified();
  EXPECT_EQ(caption.count(QLatin1Char('*')), 1);
  Editor().SetClean();
  Editor().FStopModificat = true;
  Editor().MarkModified();
  EXPECT_FALSE(Editor().Modified());
  Editor().FStopModificat = false;
  // Another unit chosen than the file's is a change too.
  Editor().SelSiruta = 200;
  EXPECT_TRUE(Editor().Modified());
  Editor().SetClean();
  EXPECT_EQ(Editor().FFileSiruta, 200);
  // The data came from the drawing: the mark is kept for it too.
  Editor().FDataIsFromCAD = true;
  Editor().MarkModified();
  EXPECT_TRUE(Editor().FIsModifDataCAD);
  ProcessRunning = true;
  EXPECT_TRUE(TSCEditor::IsBusySC(true));
  ProcessRunning = false;
  EXPECT_TRUE(TSCEditor::IsBusySC(false));
  EXPECT_FALSE(TSCEditor::IsBusySC(true));
}

TEST_F(SCEditorTest, PanelControlChangeIsOneUndoStep) {
  QString control = QStringLiteral("12/2025");
  Editor().RecordControlChange(control, QStringLiteral("13/2026"), [&](const QString& t) { control = t; });
  EXPECT_EQ(control, QStringLiteral("13/2026"));
  EXPECT_TRUE(Editor().Modified());
  rows.UndoStack()->Undo();
  EXPECT_EQ(control, QStringLiteral("12/2025"));
  rows.UndoStack()->Redo();
  EXPECT_EQ(control, QStringLiteral("13/2026"));
  const int steps = rows.UndoStack()->Count();
  Editor().RecordControlChange(control, control, [&](const QString& t) { control = t + "!"; });
  EXPECT_EQ(rows.UndoStack()->Count(), steps);
}

TEST_F(SCEditorTest, AttachedFilesAreResolvedAgainstTheOldDeedsFolderFirst) {
  Editor().Document().WorkFile().Info().XmlFile = Path("S7.SCxml");
  QDir(tmp.path()).mkpath("acte/sub");
  test::Touch(Path("acte/sub/t1.pdf"));
  test::Touch(Path("acte/f.pdf"));
  // The row's deed and data sheet stored relative to the old folder "acte/".
  std::unique_ptr<TWorkRecord> rec = rows.RecordCopy(1);
  rec->Imobil.FScanFileFisaDate = QStringLiteral("f.pdf");
  TDeed d;
  d.Number = QStringLiteral("12");
  d.ScanFile = QStringLiteral("sub/t1.pdf");
  rec->Deeds->Add(d, false);
  rec->Deeds->FScanFileExtrCF = Path("elsewhere/cf.pdf");
  rows.SetRecordRecorded(1, *rec);
  const int steps = rows.UndoStack()->Count();
  EXPECT_EQ(Editor().UpdateScanFilePaths(QStringLiteral("acte"), QStringLiteral("acte/sub")), 3);
  const TWorkRecord& now = rows.Record(1);
  // Below the new folder: relative to it; elsewhere in the work: relative to the work.
  EXPECT_EQ(now.Deeds->GetDeed(0).ScanFile, QStringLiteral("t1.pdf"));
  EXPECT_EQ(now.Imobil.FScanFileFisaDate, QStringLiteral("acte/f.pdf"));
  EXPECT_EQ(now.Deeds->FScanFileExtrCF, QStringLiteral("elsewhere/cf.pdf"));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  ASSERT_EQ(hints.size(), 1);
  EXPECT_TRUE(hints[0].endsWith(QStringLiteral(": 3")));
}

TEST_F(SCEditorTest, AcceptedMessagesOfARow) {
  rows.SetCell(kSCColMsgAccept, 1, QStringLiteral("517,520"));
  EXPECT_TRUE(Editor().IsMsgAcceptedInRow(1, 517));
  EXPECT_TRUE(Editor().IsMsgAcceptedInRow(1, 520));
  EXPECT_FALSE(Editor().IsMsgAcceptedInRow(1, 518));
  EXPECT_FALSE(Editor().IsMsgAcceptedInRow(2, 517));  // an empty cell
  EXPECT_FALSE(Editor().IsMsgAcceptedInRow(1, 0));
  EXPECT_FALSE(Editor().IsMsgAcceptedInRow(0, 517));  // the header row
  EXPECT_FALSE(Editor().IsMsgAcceptedInRow(9, 517));  // past the table
}

TEST_F(SCEditorTest, ADataFileIsOpenedOnlyWhenItIsAPictureOrADocument) {
  auto* rec = new RecordingShellOpener;
  auto old = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
  QDir(tmp.path()).mkpath("semn");
  test::Touch(Path("semn/s.png"));
  test::Touch(Path("semn/run.sh"));
  EXPECT_TRUE(OpenWorkDataFileSC(Path("semn/s.png")));
  EXPECT_TRUE(OpenWorkDataFileSC(Path("semn/run.sh")));
  EXPECT_FALSE(OpenWorkDataFileSC(Path("semn/missing.png")));
  const auto mine = SetShellOpener(std::move(old));
  ASSERT_EQ(rec->opened.size(), 2);
  EXPECT_EQ(rec->opened[0].toLocalFile(), Path("semn/s.png"));
  // Anything else is only shown in its folder.
  EXPECT_EQ(QDir::cleanPath(rec->opened[1].toLocalFile()), QDir::cleanPath(Path("semn")));
}

class SCStartTest : public sctest::SCFixture {};

TEST_F(SCStartTest, GscTakesTheExchangeLinesAndEmptiesTheFile) {
  ASSERT_TRUE(WriteBytes(files.exchFile, QByteArray("SEL_POLY\r\n1A\r\n")));
  const QStringList lines = Editor().TakeExchangeLines(200);
  EXPECT_EQ(lines, (QStringList{"SEL_POLY", "1A"}));
  EXPECT_TRUE(QFileInfo(files.exchFile).isFile());
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
}

TEST_F(SCStartTest, ALockedExchangeFileIsWaitedForWithABoundThenReported) {
  const QByteArray bytes("SEL_POLY\r\n1A\r\n");
  ASSERT_TRUE(WriteBytes(files.exchFile, bytes));
  TFileHandle held;
  ASSERT_TRUE(AcquireFileLock(files.exchFile, true, held));
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(Editor().TakeExchangeLines(300).isEmpty());
  EXPECT_GE(t.elapsed(), 300);
  EXPECT_LT(t.elapsed(), 5000);
  ReleaseFileLock(held);
  EXPECT_EQ(wftest::ReadBytes(files.exchFile), bytes);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("folosit de alt program")));
}

TEST_F(SCStartTest, SlashScOpensOnlyASectorFileAndNeverTheExchangeFile) {
  const QByteArray bytes("SEL_POLY\r\n1A\r\n");
  ASSERT_TRUE(WriteBytes(files.exchFile, bytes));
  EXPECT_FALSE(Editor().StartFromFile(Path("missing.SCxml")));
  test::Touch(Path("other.CMxml"));
  EXPECT_FALSE(Editor().StartFromFile(Path("other.CMxml")));
  EXPECT_EQ(wftest::ReadBytes(files.exchFile), bytes);
  TFileDocCad w(true);
  wftest::FillWork(w, 4);
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("S.scXMZ"), false, false, h));
  ReleaseFileLock(h);
  ASSERT_TRUE(Editor().StartFromFile(Path("S.scXMZ")));
  EXPECT_EQ(rows.RowCount(), 5);
  EXPECT_TRUE(caption.contains(QStringLiteral("[S.scXMZ]")));
  EXPECT_FALSE(Editor().Modified());
  EXPECT_TRUE(IsFileInUse(Path("S.scXMZ"), faReadWriteExcl, false));
}

TEST_F(SCStartTest, SettingsEveryKeyWrittenAndReadBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  TSCLayout first = Editor().ReadLayout(144, 900, 600);
  EXPECT_FALSE(first.HasBounds());
  EXPECT_EQ(first.dockingHeightChk, 200);
  EXPECT_EQ(first.dockingWidthPdf, 300);
  EXPECT_EQ(first.gridParc.value(2), 68);
  EXPECT_TRUE(first.viewTP);
  EXPECT_EQ(first.lastObsImob, QString::fromUtf8("Teren la dispoziţia comisiei locale"));
  first.left = 10, first.top = 20, first.right = 910, first.bottom = 620;
  first.gridParc[5] = 200;
  first.lastFindSiruta = 201;
  first.fileRegLucr = QStringLiteral("/reg/lucrari.sqlite");
  ASSERT_TRUE(Editor().WriteLayout(first));
  const QString s = test::PyIniSection(files.iniFile, QString::fromUtf16(kFormRidAVSection));
  for (const char* key :
       {"DPI=144", "Left=10", "Right=910", "Top=20", "Bottom=620", "WindowState=", "VisibleFormChk=1", "WinIsDockedChk=0",
        "DockingIndexChk=2", "DockingWidthChk=900", "DockingHeightChk=200", "VisibleFormPdf=0", "WinIsDockedPdf=0",
        "DockingIndexPdf=1", "DockingWidthPdf=300", "DockingHeightPdf=600", "GridParc1=", "GridParc5=200",
        "GridParc17=", "UseAtSaveLucr=1", "AutoSortParc=1", "UseZoomSelParc=1", "ViewTP=1", "LastFindSiruta=201",
        "LastOpenFile=", "SCInitialDir=", "SCCompareDir=", "CPInitialDir=", "LastDirCGxml=", "LastDirCPxml=",
        "DBCsvLastFile=", "SCLastOpenFilterIdx=1", "SCLastSaveFilterIdx=1", "LastObsImob=Teren la dispoziţia"})
    EXPECT_TRUE(s.contains(QString::fromUtf8(key))) << key << "\n" << s.toStdString();
  EXPECT_FALSE(s.contains(QStringLiteral("GridParc0=")));
  EXPECT_TRUE(test::PyIniSection(files.iniFile, QStringLiteral("VUD RE options")).contains("FileRegLucr=/reg/lucrari.sqlite"));
  // Read at another resolution: the sizes follow.
  const TSCLayout back = Editor().ReadLayout(96, 900, 600);
  EXPECT_EQ(back.gridParc.value(5), 133);
  EXPECT_EQ(back.dockingHeightChk, 133);
  EXPECT_EQ(back.lastFindSiruta, 201);
  EXPECT_TRUE(back.HasBounds());
}

TEST_F(SCStartTest, AReadOnlySettingsFileEndsTheWriteInBoundedTime) {
  ASSERT_TRUE(WriteBytes(files.iniFile, QByteArray("[FormRidAV setting]\r\n")));
  QFile::setPermissions(files.iniFile, QFile::ReadOwner);
  QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner);
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(Editor().WriteLayout(Editor().ReadLayout(96, 800, 600), 3));
  EXPECT_LT(t.elapsed(), 5000);
  QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(files.iniFile, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_FALSE(Editor().LastError().isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::editing
