// The option pages 0 to 6 under a real X server (Xvfb), at the dialog's
// default size and at 144 DPI (a scale of 1.5), in English and in Romanian:
// every control of the list beside this test (optpages_controls.txt) is
// visible, inside its page and wide enough for its text (the shared page
// screen check). The pictures stay in tests/optpages_screens/ of the build
// for a person to look at.
#include <gtest/gtest.h>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"

TEST(OptPagesScreen, PageControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  plovit::test::TPagesScreenCheck c;
  c.Probe = QStringLiteral("optpages_probe");
  c.List = QStringLiteral("cadastre/gui/options/general/tests/optpages_controls.txt");
  c.Shots = QStringLiteral("optpages_screens");
  for (int page = 0; page <= 6; ++page) c.Pages << page;
  c.MinListed = 80;
  plovit::test::CheckPagesScreens(c);
}
