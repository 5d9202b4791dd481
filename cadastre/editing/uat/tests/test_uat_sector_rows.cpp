// Rows of the UAT table taken from sector files: the outline joined from the
// properties, the number, person, destination, counts and stamp; a second
// fill of an unchanged file changes nothing; appended files in natural order
// as one undo step, nothing added when a chosen file is missing; and the
// rules of the table's cell editors and cell painting.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenUATSync.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "UATCellEdit.h"
#include "UATRenum.h"
#include "UATSectorRows.h"
#include "VudGlobals.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

using wftest::Square;

class UATSectorRows : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  QString Path(const QString& name) const { return Dir.filePath(name); }
  // A sector of two adjoining 10 m squares (200 m²) and one property
  // without land.
  QString Sector(const QString& name, const QString& nr, uint8_t dest = 1) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 4);
    r.SetCell(wcIdTeren, 1, "101");
    r.SetOutline(1, Square(500000, 600000, 10, "A"));
    r.SetCell(wcIdTeren, 2, "102");
    r.SetOutline(2, Square(500010, 600000, 10, "B"));
    r.SetCell(wcIdTeren, 3, "109");
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    w.Info().DestTerenType = dest;
    w.Info().Siruta = 54975;
    w.Info().PersAut.Nume = "Popescu";
    w.Info().PersAut.Prenume = "Ion";
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    return Path(name);
  }
  static void Load(const QString& file, TFileDocCad& w) {
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(file, true, ver));
  }
  QTemporaryDir Dir;
  TMemRowStore Rows{kUATSectorColCount, 2};
};

TEST_F(UATSectorRows, RowTakesTheSectorAndASecondFillChangesNothing) {
  const QString f = Sector("S 1.SCxml", "12");
  TFileDocCad w(true);
  Load(f, w);
  const TUATRowFill a = UpdateSectRowFromFile(Rows, 1, w, f, "S 1.SCxml", QString());
  EXPECT_TRUE(a.Changed && a.FileChanged && a.OutlineChanged);
  EXPECT_FALSE(a.SectNrChanged);  // from empty: written, not reported
  ASSERT_NE(Rows.Outline(1), nullptr);
  EXPECT_NEAR(Rows.Outline(1)->Area(), 200.0, 1e-6);
  const struct {
    int col;
    const char* text;
  } want[] = {{kUATColHandle, "0"}, {kUATColSectNr, "12"},  {kUATColArea, "200"}, {kUATColFile, "S 1.SCxml"},
              {5, "Popescu Ion"},   {6, "Intravilan"},      {8, "3"},            {9, "101"},
              {10, "109"}};
  for (const auto& c : want) EXPECT_EQ(Rows.Cell(c.col, 1), QString::fromUtf8(c.text)) << "column " << c.col;
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), UATFileStamp(f));

  // The same file again, the path in another letter case, the geometry
  // marked checked: nothing to do, the mark kept.
  Rows.SetCellTag(kUATColFile, 1, -UATFileStamp(f));
  const TUATRowFill b = UpdateSectRowFromFile(Rows, 1, w, f, "S 1.SCxml", f.toUpper());
  EXPECT_FALSE(b.Changed);
  EXPECT_LT(Rows.CellTag(kUATColFile, 1), 0);
}

TEST_F(UATSectorRows, ChangedNumberIsReportedAndBrokenOutlineLeavesNone) {
  const QString f = Sector("a.SCxml", "5", 0);
  TFileDocCad w(true);
  Load(f, w);
  Rows.SetCell(kUATColSectNr, 1, "4");
  Rows.SetOutline(1, Square(0, 0, 3, "X"));
  Rows.SetCell(kUATColArea, 1, "9");
  TUATRowFill r = UpdateSectRowFromFile(Rows, 1, w, f, "a.SCxml", QString());
  EXPECT_TRUE(r.SectNrChanged && r.OutlineChanged && r.AreaChanged);
  EXPECT_EQ(Rows.Cell(6, 1), "Extravilan");

  // A work whose properties have no land gives no outline: the row's is
  // dropped (one undo step restores it), column 1 keeps its text.
  TFileDocCad empty(true);
  empty.Info().SectNr = "5";
  Rows.BeginUndoStep();
  r = UpdateSectRowFromFile(Rows, 1, empty, f, "a.SCxml", f);
  Rows.EndUndoStep();
  EXPECT_TRUE(r.OutlineMissing);
  EXPECT_EQ(Rows.Outline(1), nullptr);
  EXPECT_EQ(Rows.Cell(kUATColHandle, 1), "0");
  EXPECT_EQ(Rows.Cell(kUATColArea, 1), "0");
  Rows.UndoStack()->Undo();
  ASSERT_NE(Rows.Outline(1), nullptr);
  EXPECT_NEAR(Rows.Outline(1)->Area(), 200.0, 1e-6);
}

TEST_F(UATSectorRows, FilesAppendedInNaturalOrderAsOneUndoStep) {
  Rows.SetCell(kUATColSectNr, 1, "old");
  const QString f10 = Sector("s10.SCxml", "10"), f2 = Sector("s2.SCxml", "2");
  QFile bad(Path("bad.SCxml"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<nonsense/>");
  bad.close();
  const auto shortName = [this](const QString& f) { return QDir(Dir.path()).relativeFilePath(f); };
  const TUATAddResult res = AddSectFromFiles(Rows, {f10, Path("bad.SCxml"), QString(), f2}, shortName);
  EXPECT_EQ(res.Added, 2);
  EXPECT_TRUE(res.WithErrors);
  EXPECT_FALSE(ProcessRunning);
  ASSERT_EQ(Rows.RowCount(), 4);
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 2), "2");
  EXPECT_EQ(Rows.Cell(kUATColFile, 2), "s2.SCxml");
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 3), "10");
  Rows.UndoStack()->Undo();
  EXPECT_EQ(Rows.RowCount(), 2);
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 1), "old");
  EXPECT_FALSE(Rows.UndoStack()->CanUndo());

  // A chosen file that is gone: nothing added, the name given.
  const TUATAddResult gone = AddSectFromFiles(Rows, {f2, Path("gone.SCxml")}, shortName);
  EXPECT_EQ(gone.Added, 0);
  EXPECT_EQ(gone.Missing, Path("gone.SCxml"));
  EXPECT_EQ(Rows.RowCount(), 2);
  EXPECT_FALSE(Rows.UndoStack()->CanUndo());
}

TEST_F(UATSectorRows, IdentifiedByNumberTheRestAppendedOnRequest) {
  // Row 1 holds sector "a7": the file of sector "A7" updates it; "9" and a
  // second "9" wait; appended, the second asks to write over the first.
  Rows.SetCell(kUATColSectNr, 1, "a7");
  const QString f7 = Sector("s7.SCxml", "A7"), f9 = Sector("s9.SCxml", "9"), g9 = Sector("t9.SCxmz.SCxml", "9");
  const QString other = Sector("x.SCxml", "5");
  QList<QPair<int, int>> appendAsked;
  QStringList overwriteAsked;
  TUATIdentAsk ask;
  ask.AppendRest = [&](int waiting, int total) {
    appendAsked << qMakePair(waiting, total);
    return true;
  };
  ask.Overwrite = [&](const QString& nr, const QString& file, int row, bool& all) {
    overwriteAsked << QString("%1 %2 %3").arg(nr, QFileInfo(file).fileName()).arg(row);
    all = false;
    return 1;  // write over it
  };
  const TUATIdentResult r =
      LoadSectFromFilesIdent(Rows, {f9, g9, f7, Path("notes.txt")}, {}, {}, 0, {}, ask);
  EXPECT_TRUE(r.Missing.isEmpty());
  EXPECT_EQ(r.Identified, 1);
  EXPECT_EQ(r.Modified, 1);
  EXPECT_EQ(r.Added, 2);  // the one written over counts too
  EXPECT_EQ(appendAsked, (QList<QPair<int, int>>{{2, 3}}));
  EXPECT_EQ(overwriteAsked, (QStringList{"9 t9.SCxmz.SCxml 2"}));
  ASSERT_EQ(Rows.RowCount(), 3);
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 1), "A7");
  EXPECT_EQ(Rows.Cell(kUATColFile, 1), f7);
  EXPECT_EQ(Rows.Cell(kUATColFile, 2), g9);
  Rows.UndoStack()->Undo();  // one step
  EXPECT_EQ(Rows.RowCount(), 2);
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 1), "a7");

  // Another UAT: asked once; refused, its files are skipped. A declined
  // appending adds nothing.
  int otherAsked = 0;
  ask.OtherUAT = [&] {
    ++otherAsked;
    return false;
  };
  ask.AppendRest = [](int, int) { return false; };
  const TUATIdentResult o = LoadSectFromFilesIdent(Rows, {other, f9}, {}, {}, 100, [](int32_t) { return 200; }, ask);
  EXPECT_EQ(otherAsked, 1);
  EXPECT_EQ(o.Identified + o.Added, 0);
  EXPECT_EQ(Rows.RowCount(), 2);
  // A missing file: nothing at all.
  EXPECT_EQ(LoadSectFromFilesIdent(Rows, {f7, Path("gone.SCxml")}, {}, {}, 0, {}, ask).Missing, Path("gone.SCxml"));
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 1), "a7");
}

TEST_F(UATSectorRows, ReportOfAFilledRowNamesEachDifference) {
  const QString f = Sector("a.SCxml", "5");
  TFileDocCad w(true);
  Load(f, w);
  Rows.SetCell(kUATColSectNr, 1, "4");
  Rows.SetCell(5, 1, "Pop Ana");
  Rows.SetCell(kUATColFile, 1, "old.SCxml");
  TUATRowFill fill = UpdateSectRowFromFile(Rows, 1, w, f, "a.SCxml", "/w/old.SCxml");
  QStringList got;
  for (const TUATFillLine& l : UATRowFillLines(fill)) got << QString("%1 %2").arg(l.Col).arg(l.Text);
  EXPECT_EQ(got, (QStringList{
                     "4 - în tabel a fost schimbat fişierul de la „/w/old.SCxml” la „a.SCxml”",
                     "1 - în tabel a fost schimbat conturul sectorului cadastral",
                     "2 - în tabel a fost schimbat numărul sectorului cadastral de la „4” la „5”",
                     "3 - în tabel a fost schimbată suprafaţa sectorului de la „” la „200.0000”",
                     "5 - în tabel a fost schimbată persoana autorizată de la „Pop Ana” la „Popescu Ion”",
                     "6 - în tabel a fost schimbată destinaţia terenului de la „” la „Intravilan”",
                     "8 - în tabel a fost schimbat numărul total de imobile de la „” la „3”",
                     "9 - în tabel a fost schimbat numărul de start al identificatorului teren de la „” la „101”",
                     "10 - în tabel a fost schimbat numărul de final al identificatorului teren de la „” la „109”"}));
  // Only the file's date moved on: one line.
  Rows.SetCellTag(kUATColFile, 1, 5);
  fill = UpdateSectRowFromFile(Rows, 1, w, f, "a.SCxml", f);
  ASSERT_EQ(UATRowFillLines(fill).size(), 1u);
  EXPECT_EQ(UATRowFillLines(fill)[0].Text, "- data fişierului a fost modificată");
  EXPECT_EQ(UATRowFillTitle(3, "", "a.SCxml"), "Rândul: 3, Sector: ..., Fişier utilizat: „a.SCxml”");
  // The whole report: the title on no column, the outline's line, then the difference.
  const std::vector<TUATFillLine> rep = UATRowReportLines(3, "5", "a.SCxml", fill);
  ASSERT_EQ(rep.size(), 3u);
  EXPECT_TRUE(rep[0].Title);
  EXPECT_EQ(rep[0].Col, -1);
  EXPECT_EQ(rep[0].Text, "Rândul: 3, Sector: 5, Fişier utilizat: „a.SCxml”");
  EXPECT_FALSE(rep[1].Title);
  EXPECT_EQ(rep[1].Col, kUATColFile);
  EXPECT_EQ(rep[2].Text, "- data fişierului a fost modificată");
  EXPECT_FALSE(rep[2].Title);
}

// A renumbered row: its new identifiers and its file's stamp in one undo
// step, its texts before (with the file's full path) and after reported.
TEST_F(UATSectorRows, RenumberedRowTakesItsIdentifiersAndStampUndoably) {
  const QString f = Sector("a.SCxml", "5");
  Rows.SetCell(kUATColSectNr, 1, "5");
  Rows.SetCell(kUATColFile, 1, "a.SCxml");
  Rows.SetCell(kUATColIdFirst, 1, "101");
  Rows.SetCell(kUATColIdLast, 1, "109");
  Rows.SetCellTag(kUATColFile, 1, -7);  // a negative stamp keeps its sign
  Rows.BeginUndoStep();
  const TUATRowFill fill = UATSetRenumberedRow(Rows, 1, f, "500", "502");
  Rows.EndUndoStep();
  EXPECT_EQ(Rows.Cell(kUATColIdFirst, 1), "500");
  EXPECT_EQ(Rows.Cell(kUATColIdLast, 1), "502");
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), -UATFileStamp(f));
  EXPECT_EQ(fill.Old.value(kUATColFile), f);
  EXPECT_EQ(fill.New.value(kUATColFile), "a.SCxml");
  QStringList got;
  for (const TUATFillLine& l : UATRowFillLines(fill)) got << QString("%1 %2").arg(l.Col).arg(l.Text);
  EXPECT_TRUE(got.contains("9 - în tabel a fost schimbat numărul de start al identificatorului teren de la „101” la „500”"))
      << got.join("\n").toStdString();
  EXPECT_TRUE(got.contains("10 - în tabel a fost schimbat numărul de final al identificatorului teren de la „109” la „502”"))
      << got.join("\n").toStdString();
  Rows.UndoStack()->Undo();
  EXPECT_EQ(Rows.Cell(kUATColIdFirst, 1), "101");
  EXPECT_EQ(Rows.Cell(kUATColIdLast, 1), "109");
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), -7);
  EXPECT_FALSE(Rows.UndoStack()->CanUndo());
}

// The update's report: its heading once, before the first row told (filled
// or missing); nothing at all when no row is told.
TEST(UATUpdateReport, HeadingOnceBeforeTheFirstRowAndNoneWithoutRows) {
  QStringList got;
  {
    TUATUpdateReport rep([&](const QString& text, bool bold, bool child, int col, int row) {
      got << QString("%1%2 %3,%4 %5").arg(bold ? "B" : "-", child ? "c" : "t").arg(col).arg(row).arg(text);
    });
  }
  EXPECT_TRUE(got.isEmpty());
  TUATRowFill fill;
  fill.Old = fill.New = QStringList(kUATSectorColCount, QString());
  fill.Changed = fill.DateChanged = true;
  TUATUpdateReport rep([&](const QString& text, bool bold, bool child, int col, int row) {
    got << QString("%1%2 %3,%4 %5").arg(bold ? "B" : "-", child ? "c" : "t").arg(col).arg(row).arg(text);
  });
  rep.Missing(2, "7", "b.SCxml");
  rep.Filled(3, "5", "a.SCxml", fill);
  rep.Missing(4, "", "c.SCxml");
  EXPECT_EQ(got, (QStringList{
                     "Bt 0,0 ACTUALIZARE SECTOARE CADASTRALE",
                     "-t -1,2 Rândul: 2, Sector: 7, Fişier utilizat: „b.SCxml”",
                     "-c 4,2 - fişierul nu există, rândul a rămas neschimbat",
                     "-t -1,3 Rândul: 3, Sector: 5, Fişier utilizat: „a.SCxml”",
                     "-c 4,3 - se calculează conturul sectorului cadastral, aşteptaţi ...",
                     "-c 4,3 - data fişierului a fost modificată",
                     "-t -1,4 Rândul: 4, Sector: ..., Fişier utilizat: „c.SCxml”",
                     "-c 4,4 - fişierul nu există, rândul a rămas neschimbat"}));
}

// The head and tail of a run over chosen files: the number of files, the
// rule, then each count after its label as it stands (its spacing kept).
TEST(UATFilesReport, HeadAndTailFrameTheCounts) {
  QStringList got;
  const auto line = [&](const QString& text, bool bold, bool child, int col, int row) {
    got << QString("%1%2 %3,%4 %5").arg(bold ? "B" : "-", child ? "c" : "t").arg(col).arg(row).arg(text);
  };
  UATWriteFilesReportHead(line, "ADĂUGARE", 3);
  UATWriteFilesReportTail(line, {{"Număr modificate: ", 0}, {"Număr adăugate:  ", 12}});
  EXPECT_EQ(got, (QStringList{"Bt 0,0 ADĂUGARE", "-t 0,0      Număr fişiere selectate: 3", "-t 0,0 ",
                              "-t 0,0 ____________________________________________________________",
                              "Bt 0,0 Indicatori finali", "-t 0,0      Număr modificate: 0",
                              "-t 0,0      Număr adăugate:  12", "-t 0,0 "}));
}

TEST(UATShortFileName, BelowTheSectorFolderOnlyTheRest) {
  const struct {
    const char* dir;
    const char* file;
    const char* shown;
  } cases[] = {{"/w/sc/", "/w/sc/a.SCxml", "a.SCxml"},
               {"/w/sc/", "/w/sc/sub/a.SCxml", "sub/a.SCxml"},
               {"/w/sc/", "/w/other/a.SCxml", "/w/other/a.SCxml"},
               {"/w/sc/", "/w/sca.SCxml", "/w/sca.SCxml"},
               {"", "/w/sc/a.SCxml", "/w/sc/a.SCxml"}};
  for (const auto& c : cases) EXPECT_EQ(UATShortFileName(c.dir, c.file), c.shown) << c.file;
}

TEST(UATCellEdit, ZoomOncePerIdentifierAndWheelSkipsOne) {
  TUATZoomSel z;
  EXPECT_EQ(z.Zoom(false, kUATColHandle, "1A"), 0u);  // button up
  EXPECT_EQ(z.Zoom(true, kUATColSectNr, "1A"), 0u);   // another column
  EXPECT_EQ(z.Zoom(true, kUATColHandle, "zz"), 0u);   // not hexadecimal
  EXPECT_EQ(z.Zoom(true, kUATColHandle, "0"), 0u);
  EXPECT_EQ(z.Zoom(true, kUATColHandle, "1A"), 0x1Au);
  EXPECT_FALSE(z.EnterEdit("1A"));  // the same identifier again: no zoom
  EXPECT_TRUE(z.EnterEdit("2B"));
  z.WheelTurned();
  EXPECT_EQ(z.Zoom(true, kUATColHandle, "2B"), 0u);  // the wheel's turn
  EXPECT_EQ(z.Zoom(true, kUATColHandle, "2B"), 0x2Bu);
  EXPECT_EQ(z.LastSelEntId(), "2B");
}

TEST(UATCellEdit, AcceptedWarningsKeepTheirOrderAfterARemoval) {
  TStringList items = UATMsgAcceptItems("101, 205,307");
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(UATMsgAcceptFromItems("101, 205,307", items), "101,205,307");
  items.Delete(1);
  EXPECT_EQ(UATMsgAcceptFromItems("101, 205,307", items), "101,307");
  items.Exchange(0, 1);
  EXPECT_EQ(UATMsgAcceptFromItems("101, 205,307", items), "307,101");
  EXPECT_EQ(UATMsgAcceptItems("").Count(), 0);
}

TEST(UATCellEdit, SectorFileFilterAndCellMarks) {
  const struct {
    int remembered;
    const char* file;
    int want;
  } filters[] = {{1, "a.scxmz", 1}, {2, "", 2}, {3, "a.ScXmL", 2}, {2, "a.SCXMZ", 3}, {2, "a.txt", 2}};
  for (const auto& f : filters) EXPECT_EQ(UATSectFileFilterIndex(f.remembered, f.file), f.want) << f.file;

  TUATCellMarks m = UATCellMarks(kUATColSectNr, 1, false, false, "x", true, true);
  EXPECT_TRUE(m.LeftLine && !m.RightLine);
  EXPECT_FALSE(UATCellMarks(kUATColSectNr, 1, true, false, "x", true, true).LeftLine);  // selected
  EXPECT_TRUE(UATCellMarks(kUATColMsgAccept, 0, false, false, "", false, true).RightLine);
  m = UATCellMarks(kUATColMsgAccept, 2, false, true, "585", false, true);
  EXPECT_TRUE(m.MsgIcon && m.RowMenuButton);
  EXPECT_EQ(m.MsgPicture, 40);
  EXPECT_EQ(UATCellMarks(kUATColMsgAccept, 2, true, true, "585", false, true).MsgPicture, 41);  // selected
  m = UATCellMarks(kUATColMsgAccept, 2, false, true, "", false, false);  // empty, column scrolled away
  EXPECT_FALSE(m.MsgIcon || m.RowMenuButton);
  EXPECT_EQ(m.MsgPicture, -1);
  EXPECT_TRUE(UATCellMarks(kUATColHandle, 3, false, false, "1F", false, true).DimText);
  EXPECT_FALSE(UATCellMarks(kUATColHandle, 3, false, false, "1F", true, true).DimText);
  EXPECT_FALSE(UATCellMarks(kUATColHandle, 3, false, false, "", false, true).DimText);
}

}  // namespace
}  // namespace plovit::cadastre::editing
