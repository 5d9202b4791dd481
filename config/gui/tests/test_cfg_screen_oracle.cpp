// The configuration dialog's pages under a real X server at the dialog's
// size and at 144 DPI, in English and Romanian: every listed control is
// visible, inside its page, shows its whole text in the right language;
// the pictures stay in tests/cfg-shots/ of the build for a person to look at.
#include "PagesScreenCheck.h"

TEST(CfgScreens, EveryPageAtBothScalesInBothLanguages) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  plovit::test::TPagesScreenCheck c;
  c.Probe = QStringLiteral("cfg_probe");
  c.List = QStringLiteral("config/gui/tests/cfg_controls.txt");
  c.Shots = QStringLiteral("cfg-shots");
  for (int p = 0; p < 13; ++p) c.Pages << p;
  c.MinListed = 200;
  // Font names, axis letters, units and the coordinate orders read the same.
  c.SameInBothLanguages = [](const QString& name, const QString& text) {
    static const QStringList same = {QStringLiteral("Font"), QStringLiteral("Plan 3D"), QStringLiteral("NEZ"),
                                     QStringLiteral("Sus"), QStringLiteral("Jos")};
    return same.contains(text) || name.startsWith(QLatin1String("LabelFont")) || name == QLatin1String("LabelM3DCNFont") ||
           name.startsWith(QLatin1String("RadioGroupTipTab_")) || name == QLatin1String("LabelInstrNume") ||
           name == QLatin1String("CheckBoxImgClip") || name == QLatin1String("LabelM3DCulMin");
  };
  plovit::test::CheckPagesScreens(c);
}
