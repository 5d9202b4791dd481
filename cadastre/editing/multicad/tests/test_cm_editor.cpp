// The multiple-cadastre editor's table without files: the modified state and
// the caption, the cell normalising, the accepted warnings, the row queries,
// the hand-over arguments and the window placement rules.
#include "LangLine.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include "CMTestKit.h"
#include "GenCMEditorSteps.h"
#include "GenCMRows.h"
#include "GenCMRules.h"
#include "Imobil.h"
#include "Imobile.h"
#include "TextNormVUD.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

using EditorTest = cmtest::CMFixture;

TEST_F(EditorTest, ModifiedStateFollowsItsRules) {
  TCMEditor& ed = Editor();
  EXPECT_FALSE(ed.Modified());
  // Nothing marks the table while the mark is stopped.
  ed.StopModificat = true;
  ed.MarkModified();
  EXPECT_FALSE(ed.Modified());
  ed.StopModificat = false;
  ed.MarkModified();
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(caption.endsWith(QLatin1Char('*')));
  ed.SetClean();
  EXPECT_FALSE(ed.Modified());
  EXPECT_FALSE(caption.endsWith(QLatin1Char('*')));
  // A changed administrative unit with untouched cells counts as a change.
  ed.SelSiruta = 54975;
  EXPECT_TRUE(ed.Modified());
  ed.SetClean();
  EXPECT_FALSE(ed.Modified());
  EXPECT_EQ(ed.FileSiruta, 54975);
  // An edit of a cell marks the grid; the table then reports it.
  rows.SetCellRecorded(wcIdTeren, 1, QStringLiteral("5"));
  EXPECT_TRUE(ed.Modified());
  // A table read from the drawing keeps its own copy of the mark.
  ed.SetClean();
  ed.DataIsFromCAD = true;
  ed.MarkModified();
  EXPECT_TRUE(ed.IsModifDataCAD);
}

TEST_F(EditorTest, UndoClearsTheMarkOnlyAtTheSavedState) {
  TCMEditor& ed = Editor();
  ed.SetClean();  // the saved state
  const auto edit = [&](const char* text) {
    TCMUndoStep step(rows);
    rows.SetCellRecorded(wcIdTeren, 1, QString::fromLatin1(text));
  };
  edit("1");
  edit("2");
  ed.MarkModified();  // the window marks the recorded change
  EXPECT_TRUE(caption.endsWith(QLatin1Char('*')));
  // The mark followed recorded steps only: undo back to the saved state
  // clears it, redo brings it back.
  rows.UndoStack()->Undo();
  EXPECT_TRUE(ed.Modified());
  rows.UndoStack()->Undo();
  EXPECT_FALSE(ed.Modified());
  EXPECT_FALSE(caption.endsWith(QLatin1Char('*')));
  rows.UndoStack()->Redo();
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(caption.endsWith(QLatin1Char('*')));

  // A cell changed directly (no step keeps it) and marked: no undo reaches
  // the saved state until the next save.
  ed.SetClean();
  edit("3");
  rows.SetCell(wcStrada, 1, QStringLiteral("direct"));
  ed.MarkModified();
  rows.UndoStack()->Undo();
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(caption.endsWith(QLatin1Char('*')));
  ed.SetClean();
  edit("4");
  ed.MarkModified();
  rows.UndoStack()->Undo();
  EXPECT_FALSE(ed.Modified()) << "the saved state held \"3\", as the table does again";
}

TEST_F(EditorTest, CaptionNamesFileAndSurveyorOnlyWhenBothGiven) {
  TCMEditor& ed = Editor();
  const struct {
    const char *file, *name, *ser, *want;
  } cases[] = {
      {"", "", "", "Plovit - Cadastre multiple"},
      {"/a/b/Lucrare.CMxml", "", "", "Plovit - Cadastre multiple [Lucrare.CMxml]"},
      {"/a/L.CMxml", "Pop Ion", "", "Plovit - Cadastre multiple [L.CMxml]"},
      {"/a/L.CMxml", "Pop Ion", "RO-B-F 123", "Plovit - Cadastre multiple [L.CMxml] - [Autorizat: Pop Ion, RO-B-F 123]"},
  };
  for (const auto& c : cases) {
    ed.SetCaptionFile(QString::fromUtf8(c.file), QString::fromUtf8(c.name), QString::fromUtf8(c.ser));
    EXPECT_EQ(caption, QString::fromUtf8(c.want));
  }
  ed.MarkModified();
  ed.SetCaptionFile(QStringLiteral("/a/L.CMxml"), {}, {});
  EXPECT_EQ(caption, QStringLiteral("Plovit - Cadastre multiple [L.CMxml]*"));
}

TEST_F(EditorTest, CountWorksSkipsEmptyRows) {
  TCMEditor& ed = Editor();
  EXPECT_EQ(ed.CountWorks(), 0);
  TMemRowStore fresh(kCadMultiColCount, 5);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("1"));
  fresh.SetCell(15, 3, QStringLiteral("notă"));
  fresh.SetOutline(4, wftest::Square(0, 0, 10, QStringLiteral("P")));
  rows.TakeRows(fresh);
  EXPECT_EQ(ed.CountWorks(), 3);
}

TEST_F(EditorTest, NormalizeColsCleansCellsAndMarksTheTable) {
  TCMEditor& ed = Editor();
  for (const uint8_t dest : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(int(dest));
    TMemRowStore fresh(kCadMultiColCount, 2);
    fresh.SetCell(wcStrada, 1, QStringLiteral("strada mihai viteazu"));
    fresh.SetCell(wcNrPostal, 1, QStringLiteral("Nr. 25"));
    fresh.SetCell(wcTarla, 1, QStringLiteral("T 12"));
    rows.TakeRows(fresh);
    ed.Document().WorkFile().Info().DestTerenType = dest;
    ed.SetClean();
    ed.NormalizeCols(true);
    EXPECT_TRUE(ed.Modified());
    EXPECT_EQ(rows.Cell(wcTarla, 1), CleanNrTarla(QStringLiteral("T 12")));
    if (dest == 1) {
      EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str. Mihai Viteazu"));
      EXPECT_EQ(rows.Cell(wcNrPostal, 1), QStringLiteral("25"));
    } else {
      EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("strada mihai viteazu"));
      EXPECT_EQ(rows.Cell(wcNrPostal, 1), QStringLiteral("Nr. 25"));
    }
  }
  // Clean cells leave the table as it was.
  ed.SetClean();
  ed.NormalizeCols(true);
  EXPECT_FALSE(ed.Modified());
  // Nothing while the bulk load runs.
  rows.SetCell(wcTarla, 1, QStringLiteral("Tarla 9"));
  ed.StopUpdate = true;
  ed.NormalizeCols(false);
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("Tarla 9"));
}

TEST_F(EditorTest, AcceptedWarningsOfARow) {
  TCMEditor& ed = Editor();
  TMemRowStore fresh(kCadMultiColCount, 3);
  fresh.SetCell(16, 1, QStringLiteral("517-520,530"));
  fresh.SetCell(wcIdTeren, 2, QStringLiteral("x"));
  rows.TakeRows(fresh);
  const struct {
    int row, number;
    bool want;
  } cases[] = {{1, 518, true}, {1, 517, true}, {1, 520, true}, {1, 521, false}, {1, 530, true},
               {2, 517, false}, {1, 0, false}, {1, -518, false}, {0, 518, false}, {5, 518, false}};
  for (const auto& c : cases)
    EXPECT_EQ(ed.IsMsgAccepted(c.row, c.number), c.want) << c.row << " " << c.number;
}

TEST_F(EditorTest, RowQueries) {
  TCMEditor& ed = Editor();
  auto im = std::make_unique<TImobile>();
  auto one = new TImobil();
  one->FNrIE = QStringLiteral("ie55");
  one->FNrCad = QStringLiteral("cad7");
  im->Add(one);
  TMemRowStore fresh(kCadMultiColCount, 6);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
  fresh.SetCell(wcImobil, 2, im->SaveToCsvString(u','));
  fresh.SetCell(wcStrada, 3, QStringLiteral("Str. Lungă"));
  fresh.SetCell(wcNrPostal, 3, QStringLiteral("4"));
  fresh.SetCell(wcTarla, 4, QStringLiteral("12"));
  fresh.SetCell(wcParcela, 4, QStringLiteral("3/1"));
  // Row 5 has the same street but a known identifier: never matched by address.
  fresh.SetCell(wcImobil, 5, im->SaveToCsvString(u','));
  fresh.SetCell(wcStrada, 5, QStringLiteral("Str. Scurtă"));
  fresh.SetCell(wcNrPostal, 5, QStringLiteral("9"));
  fresh.SetOutline(1, wftest::Square(0, 0, 10, QStringLiteral("P")));
  rows.TakeRows(fresh);
  QStringList ie, cad;
  ed.GetRowsIeCad(ie, cad);
  ASSERT_EQ(ie.size(), 6);
  EXPECT_EQ(ie[2], QStringLiteral("IE55"));
  EXPECT_EQ(cad[5], QStringLiteral("CAD7"));
  EXPECT_TRUE(ie[1].isEmpty());
  const struct {
    const char *nr, *ie, *cad, *str, *post, *tarla, *parc;
    int want;
  } cases[] = {
      {"L1", "", "", "", "", "", "", 1},           {"0", "IE55", "", "", "", "", "", 2},
      {"", "", "cad7", "", "", "", "", 2},         {"", "", "", "str. lungă", "4", "", "", 3},
      {"", "", "", "Str. Lungă", "", "", "", -1},  {"", "", "", "", "", "12", "3/1", 4},
      {"", "", "", "Str. Scurtă", "9", "", "", -1}, {"L9", "", "", "", "", "", "", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ed.FindRowOfImob(QString::fromUtf8(c.nr), QString::fromUtf8(c.ie), QString::fromUtf8(c.cad),
                               QString::fromUtf8(c.str), QString::fromUtf8(c.post), QString::fromUtf8(c.tarla),
                               QString::fromUtf8(c.parc), ie, cad),
              c.want)
        << c.nr << c.ie << c.cad << c.str;
  EXPECT_TRUE(ed.RowHasPolyObject(1));
  EXPECT_EQ(ed.GetRowPolyPoints(1).size(), 4);
  EXPECT_FALSE(ed.RowHasPolyObject(2));
  EXPECT_TRUE(ed.GetRowPolyPoints(2).isEmpty());
  // A cell that already holds a property list comes back unchanged.
  EXPECT_EQ(ed.RowPropertyAsList(2), nullptr);
}

TEST(CMRules, CaptionLines) {
  const struct {
    const char *in, *want;
  } cases[] = {{"Identificator\r\nentitate polilinie", "Identificator entitate polilinie"},
               {"Supra-\r\nfaţa", "Suprafaţa"},
               {"Suprafaţa din acte\r\n(mp) ", "Suprafaţa din acte (mp)"},
               {"  A   \r\n\r\n B ", "A B"}};
  for (const auto& c : cases) EXPECT_EQ(GetColCaptionLine(QString::fromUtf8(c.in)), QString::fromUtf8(c.want));
  EXPECT_EQ(GetColCaptionLine(CMColCaption(3)), QStringLiteral("Suprafaţa parcelei (mp)"));
  EXPECT_TRUE(CMColCaption(17).isEmpty());
}

TEST(CMRules, TitleLabel) {
  EXPECT_EQ(CMTitleText({}, {}, {}, {}), QStringLiteral("☼   Autorizat: ...   ☼   UAT ...   ☼"));
  EXPECT_EQ(CMTitleText(QStringLiteral("Pop Ion"), QStringLiteral("Floreşti"), QStringLiteral("Intravilan"),
                        QStringLiteral("Luna de Sus")),
            QStringLiteral("☼   Autorizat: Pop Ion   ☼   UAT Floreşti, Intravilan, Loc. Luna de Sus   ☼"));
  EXPECT_EQ(CMTitleText({}, QStringLiteral("Dej"), {}, {}), QStringLiteral("☼   Autorizat: ...   ☼   UAT Dej   ☼"));
  // In an English folder the label's word is the language file's.
  SetLangLineSource([](int line) { return line == 6818 ? QStringLiteral("Authorised:") : QString(); });
  EXPECT_EQ(CMTitleText(QStringLiteral("Pop Ion"), {}, {}, {}), QStringLiteral("☼   Authorised: Pop Ion   ☼   UAT ...   ☼"));
  SetLangLineSource(nullptr);
}

TEST(CMRules, HandOverArguments) {
  TCMStartInfo s;
  s.cadWindow = 4242;
  s.cadKind = QStringLiteral("1");
  s.cadVersion = QStringLiteral("24");
  EXPECT_EQ(CMHandOverArgs(s), (QStringList{"GCM", "4242", " ", " ", "1", "24", "0", "T"}));
  s.fontDir = QStringLiteral("/f");
  s.drawingFile = QStringLiteral("/d/a b.dwg");
  EXPECT_EQ(CMHandOverArgs(s).mid(2, 2), (QStringList{"/f", "/d/a b.dwg"}));
}

// The filters the work-file dialogs start on: the last one chosen, or the
// one of a proposed file's ending (for the open dialog only when the last
// was not the filter of all known files).
TEST(CMRules, WorkFileDialogsStartOnTheFilterOfTheProposedFile) {
  const struct {
    int last;
    const char* proposed;
    int open, save;
  } cases[] = {{1, "", 1, 1},          {3, "", 3, 1},           {2, "", 2, 2},
               {1, "a.CMxmz", 1, 2},    {2, "a.cmxmz", 3, 2},    {3, "a.CMXML", 2, 1},
               {3, "a.txt", 3, 1},      {0, "", 1, 1},           {7, "a.CMxml", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.last) + " " + c.proposed);
    EXPECT_EQ(CMOpenFilterIndex(c.last, QString::fromLatin1(c.proposed)), c.open);
    EXPECT_EQ(CMSaveFilterIndex(c.last, QString::fromLatin1(c.proposed)), c.save);
  }
}

// The open dialog proposes the open work in the folder of work files, else
// the work the drawing's data name while it exists, else the last work
// opened while it exists; the folder is the nearest one that exists, and a
// file in it is named alone.
TEST(CMRules, TheOpenDialogProposesTheOpenWorkElseTheLastOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString works = dir.filePath(QStringLiteral("lucrari")), other = dir.filePath(QStringLiteral("alt"));
  ASSERT_TRUE(QDir().mkpath(works) && QDir().mkpath(other));
  const QString open = works + QStringLiteral("/A.CMxml"), last = other + QStringLiteral("/B.CMxmz");
  const QString drawn = other + QStringLiteral("/D.CMxml");
  for (const QString& name : {last, drawn}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const struct {
    const char* name;
    QString cur, workDir, lastOpen, fromDrawing, dir, file;
  } cases[] = {
      {"the open work", open, works, last, drawn, works, QStringLiteral("A.CMxml")},
      {"the drawing's work", QString(), works, last, drawn, works, drawn},
      {"the drawing's work gone", QString(), works, last, other + QStringLiteral("/E.CMxml"), works, last},
      {"the last one, elsewhere", QString(), works, last, QString(), works, last},
      {"the last one gone", QString(), works, other + QStringLiteral("/C.CMxml"), QString(), works, QString()},
      {"a folder gone", QString(), works + QStringLiteral("/2026/iunie"), QString(), QString(), works, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCMOpenProposal p = CMOpenProposal(c.cur, c.workDir, c.lastOpen, c.fromDrawing);
    EXPECT_EQ(QDir(p.dir).absolutePath(), QDir(c.dir).absolutePath());
    EXPECT_EQ(p.file, c.file);
  }
}

TEST(CMRules, PlacementReturnsToTheBoundsBeforeTheFirstDock) {
  const QRect monitor(0, 0, 1920, 1080), work(0, 0, 1920, 1040), start(300, 200, 800, 600);
  TCMWindowPlacement p;
  const QRect left = p.Toggle(TCMWindowPlacement::wpLeft, true, start, monitor, work);
  EXPECT_EQ(left, QRect(0, 0, 800, 1040));
  const QRect right = p.Toggle(TCMWindowPlacement::wpRight, true, left, monitor, work);
  EXPECT_EQ(right, QRect(1120, 0, 800, 1040));
  EXPECT_FALSE(p.Down(TCMWindowPlacement::wpLeft));
  EXPECT_EQ(p.Toggle(TCMWindowPlacement::wpRight, false, right, monitor, work), start);
  EXPECT_TRUE(p.LastRectSelf().isEmpty());
  // In front: the top right corner with the remembered height.
  EXPECT_EQ(p.Toggle(TCMWindowPlacement::wpFront, true, start, monitor, work), QRect(1120, 0, 800, 600));
  EXPECT_EQ(p.Toggle(TCMWindowPlacement::wpFront, false, QRect(1120, 0, 800, 600), monitor, work), start);
  // Released with nothing remembered: the window stays.
  EXPECT_TRUE(p.Toggle(TCMWindowPlacement::wpLeft, false, start, monitor, work).isNull());
}

}  // namespace
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::editing {
namespace {

// The header's captions: three lines at most, the first column's none, none
// past the last column.
TEST(CMHeaderCaption, EachColumnOnAtMostThreeLines) {
  EXPECT_EQ(CMHeaderCaption(0), QString());
  EXPECT_EQ(CMHeaderCaption(2), QString::fromUtf8("Număr\r\nlucrare"));
  EXPECT_EQ(CMHeaderCaption(kCadMultiColCount - 1), QStringLiteral("Mesaje\r\nacceptate"));
  EXPECT_EQ(CMHeaderCaption(kCadMultiColCount), QString());
  EXPECT_EQ(CMHeaderCaption(-1), QString());
  for (int c = 1; c < kCadMultiColCount; ++c) {
    EXPECT_FALSE(CMHeaderCaption(c).isEmpty()) << c;
    EXPECT_LE(CMHeaderCaption(c).count(QStringLiteral("\r\n")), 2) << c;
  }
}

// The panel's place as a step: pushed after the panel shows the new place
// (nothing set again), undone to the old place, redone to the new one.
TEST(CMPanelPlaceStep, PushedAfterTheChangeUndoneAndRedone) {
  QList<std::pair<int, int>> set;
  TWorkUndoStack stack;
  stack.Push(std::make_unique<TCMPanelPlaceStep>([&](int s, int d) { set << std::pair{s, d}; }, 54975, 1, 55007, 2));
  EXPECT_TRUE(set.isEmpty());
  stack.Undo();
  stack.Redo();
  EXPECT_EQ(set, (QList<std::pair<int, int>>{{54975, 1}, {55007, 2}}));
}

// The person's step: pushed it puts the new person in, undo the former one
// back, redo the new one again.
TEST(CMPersAutStep, UndoAndRedoPutEitherPersonBack) {
  TPersAut before, after;
  before.Nume = QStringLiteral("Pop");
  after.Nume = QStringLiteral("Ionescu");
  QStringList applied;
  TWorkUndoStack stack;
  stack.Push(std::make_unique<TCMPersAutStep>(before, after, [&](const TPersAut& p) { applied << p.Nume; }));
  stack.Undo();
  stack.Redo();
  EXPECT_EQ(applied, (QStringList{QStringLiteral("Ionescu"), QStringLiteral("Pop"), QStringLiteral("Ionescu")}));
}

}  // namespace
}  // namespace plovit::cadastre::editing
