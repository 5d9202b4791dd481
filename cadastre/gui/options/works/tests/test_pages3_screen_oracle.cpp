// The option pages 13 to 37 (not 28) under a real X server (Xvfb), at the
// dialog's default size and at 144 DPI, in English and in Romanian: every
// control of the list beside this test (pages3_controls.txt) is visible,
// inside its page and wide enough for its text, and shows a text of its own
// language unless the text stands alike in both (the shared page screen
// check). The pictures stay in tests/pages3_screens/ of the build for a
// person to look at.
#include <gtest/gtest.h>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"

TEST(Pages3Screen, PageControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  plovit::test::TPagesScreenCheck c;
  c.Probe = QStringLiteral("pages3_probe");
  c.List = QStringLiteral("cadastre/gui/options/works/tests/pages3_controls.txt");
  c.Shots = QStringLiteral("pages3_screens");
  for (int page = 13; page <= 37; ++page)
    if (page != 28) c.Pages << page;
  c.MinListed = 300;
  // Alike in both languages: units, the pick buttons' "...", font names and
  // the annex numbers, which are stored texts of the documents.
  c.SameInBothLanguages = [](const QString& name, const QString& text) {
    return name.startsWith(QLatin1String("LabelUnit")) || name.startsWith(QLatin1String("SizeButtonFont")) ||
           (name.startsWith(QLatin1String("LabelFontAnx")) && text.startsWith(QLatin1String("Anexa nr. "))) ||
           text == QLatin1String("...");
  };
  plovit::test::CheckPagesScreens(c);
}
