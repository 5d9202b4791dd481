// Search hits marked bold in the cell texts of the message window.
#include <gtest/gtest.h>

#include "FileDocCad.h"
#include "GenCMFind.h"
#include "WorkRowStore.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

TEST(CMFindHits, EachOccurrenceMarkedWithoutOverlap) {
  struct Case {
    const char* text;
    const char* sub;
    bool ascii, matchCase;
    const char* marked;
  } cases[] = {
      {"Pop Ion, pop Ana", "pop", false, false, "<b>Pop</b> Ion, <b>pop</b> Ana"},
      {"Pop Ion, pop Ana", "pop", false, true, "Pop Ion, <b>pop</b> Ana"},
      {"aaaa", "aa", false, false, "<b>aa</b><b>aa</b>"},  // no overlapping hits
      {"aaa", "aa", false, false, "<b>aa</b>a"},
      {"Ştefan, Ștefan, Stefan", "stefan", true, false, "<b>Ştefan</b>, <b>Ștefan</b>, <b>Stefan</b>"},
      {"Ştefan, Stefan", "stefan", false, false, "Ştefan, <b>Stefan</b>"},
      {"Țară", "TARA", true, false, "<b>Țară</b>"},  // the original letters kept
      {"nimic", "x", false, false, "nimic"},
      {"text", "", false, false, "text"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMMarkFoundText(QString::fromUtf8(c.text), QString::fromUtf8(c.sub), c.ascii, c.matchCase),
              QString::fromUtf8(c.marked))
        << c.text << " / " << c.sub;
}

TEST(CMFindHits, ReportListsEachCellWithItsHitsAndTheCount) {
  const TCMReport r = CMFindReport(QStringLiteral("pop"),
                                   {{11, 1, QStringLiteral("Pop Ion, pop Ana")}, {5, 3, QString()}}, false, false);
  ASSERT_EQ(r.size(), 9);
  EXPECT_EQ(r[0].text, QStringLiteral("CAUTĂ TEXT"));
  EXPECT_TRUE(r[0].bold);
  EXPECT_EQ(r[1].marked, QStringLiteral("     Textul căutat: „<b>pop</b>”"));
  EXPECT_EQ(r[3].text, QStringLiteral(" Rândul: 1, Coloana: 11"));
  EXPECT_EQ(r[3].col, 11);
  EXPECT_EQ(r[3].row, 1);
  EXPECT_TRUE(r[4].child);
  EXPECT_EQ(r[4].marked, QStringLiteral("<b>Pop</b> Ion, <b>pop</b> Ana"));
  EXPECT_EQ(r[5].text, QStringLiteral(" Rândul: 3, Coloana: 5")) << "an empty cell has no text line";
  EXPECT_EQ(r[6].text, QString(60, u'_'));
  EXPECT_EQ(r[7].text, QStringLiteral("Număr texte găsite: 2"));
}

TEST(CMReplace, AllOccurrencesInTheRectangleAsOneUndoStep) {
  TMemRowStore rows(kCadMultiColCount, 4);
  rows.SetCell(wcIdTeren, 1, QStringLiteral("L-1 l-1"));
  rows.SetCell(wcIdTeren, 2, QStringLiteral("fără"));
  rows.SetCell(wcIdTeren, 3, QStringLiteral("L-3"));
  rows.SetCell(wcStrada, 1, QStringLiteral("L-"));  // outside the rectangle
  const QByteArray before = wftest::RowsState(rows);
  EXPECT_EQ(ReplaceAllCM(rows, QStringLiteral("l-"), QStringLiteral("2024/"), false, wcIdTeren, 1, wcIdTeren, 3), 3);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("2024/1 2024/1"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 3), QStringLiteral("2024/3"));
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("L-"));
  EXPECT_EQ(ReplaceAllCM(rows, QStringLiteral("2024/1"), QStringLiteral("x"), true, wcIdTeren, 3, wcIdTeren, 3), 0);
  ASSERT_EQ(rows.UndoStack()->Index(), 1) << "one step, none for a replace that found nothing";
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

}  // namespace
}  // namespace plovit::cadastre::editing
