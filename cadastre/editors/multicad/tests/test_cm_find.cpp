// Search hits marked bold in the cell texts of the message window.
#include <gtest/gtest.h>

#include "GenCMFind.h"

namespace plovit::cadastre::gui {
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

}  // namespace
}  // namespace plovit::cadastre::gui
