// The option pages 7 to 12 inside the options dialog under a real X server
// (Xvfb), at the dialog's default size and at 144 DPI, in English and in
// Romanian: each page fits the dialog's width (no sideways scrolling), and
// every control of the list beside this test (pages2_controls.txt) is
// visible, inside its page and wide enough for its text (the shared page
// screen check). The pictures stay in tests/pages2_dialog_screens/ of the
// build for a person to look at.
#include <gtest/gtest.h>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"

TEST(Pages2Screen, PagesFitTheDialogInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  plovit::test::TPagesScreenCheck c;
  c.Probe = QStringLiteral("pages2_probe");
  c.List = QStringLiteral("cadastre/gui/options/documentation/tests/pages2_controls.txt");
  c.Shots = QStringLiteral("pages2_dialog_screens");
  for (int page = 7; page <= 12; ++page) c.Pages << page;
  c.MinListed = 30;
  plovit::test::CheckPagesScreens(c);
}
