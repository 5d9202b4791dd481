// What a change of the documentation options asks of the open work: the
// reformat and street decisions, the other authorised person, the street
// cells rewritten in the street-name form as one undoable step.
#include "GenValueOptVUD.h"
#include "PersAutVUD.h"
#include "SCOptsChange.h"
#include "SCTestKit.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCOptsChange, WhichChangesReformatTheTable) {
  const TGenValueOptVUD before;
  const struct {
    const char* what;
    void (*change)(TGenValueOptVUD&);
    bool reformat, streets;
  } cases[] = {
      {"nothing", [](TGenValueOptVUD&) {}, false, false},
      {"first-name separator", [](TGenValueOptVUD& o) { o.ChPrenume += QStringLiteral("-"); }, true, false},
      {"person names' case", [](TGenValueOptVUD& o) { o.NumePersTFT = tftUpcase; }, true, false},
      {"street names' case", [](TGenValueOptVUD& o) { o.NumeStrTFT = tftLowcase; }, true, true},
      {"another option", [](TGenValueOptVUD& o) { o.OpenDirSaved = !o.OpenDirSaved; }, false, false},
  };
  for (const auto& c : cases) {
    TGenValueOptVUD after = before;
    c.change(after);
    const TSCOptsChange ch = SCOptsChange(before, after);
    EXPECT_EQ(ch.reformat, c.reformat) << c.what;
    EXPECT_EQ(ch.streets, c.streets) << c.what;
  }
}

TEST(SCOptsChange, AnotherAuthorisedPersonOnlyWhenNameAndNumberDiffer) {
  const auto person = [](const char* nume, const char* nr) {
    TPersAut p;
    p.Nume = QString::fromUtf8(nume);
    p.Prenume = QStringLiteral("Vasile");
    p.SerAut = QStringLiteral("RO-CJ-F");
    p.NrAut = QString::fromUtf8(nr);
    return p;
  };
  const TPersAut work = person("Ionescu", "0123");
  EXPECT_FALSE(SCIsOtherPersAut(work, person("IONESCU", "0123")));
  EXPECT_FALSE(SCIsOtherPersAut(work, person("ionescu", "0999"))) << "the same name, another number";
  EXPECT_FALSE(SCIsOtherPersAut(work, person("Popescu", "0123"))) << "another name, the same number";
  EXPECT_TRUE(SCIsOtherPersAut(work, person("Popescu", "0999")));
}

class SCStreetCells : public sctest::SCFixture {};

TEST_F(SCStreetCells, RewrittenInTheStreetFormAndUndoneAsOneStep) {
  GNumeStrTFT = tftTitle;
  TMemRowStore fresh(kSectorColCount, 4);
  fresh.SetCell(wcStrada, 1, QStringLiteral("strada mihai viteazu"));
  fresh.SetCell(wcStrada, 3, FormatStreetName(QStringLiteral("str. avram iancu")));  // already in form
  rows.TakeRows(fresh);
  const int steps = rows.UndoStack()->Count();
  rows.BeginUndoStep();
  EXPECT_EQ(SCReformatStreetCells(rows), 1);
  rows.EndUndoStep();
  EXPECT_EQ(rows.Cell(wcStrada, 1), FormatStreetName(QStringLiteral("strada mihai viteazu")));
  EXPECT_NE(rows.Cell(wcStrada, 1), QStringLiteral("strada mihai viteazu"));
  EXPECT_TRUE(rows.Cell(wcStrada, 2).isEmpty()) << "an empty cell stays empty";
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("strada mihai viteazu"));
}

}  // namespace
}  // namespace plovit::cadastre::editing
