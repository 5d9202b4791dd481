// The site-and-boundary plan annex: the room of the area table, the row
// estimate and the scale estimate worked out by hand, and the sheets of the
// fixture works run in the simulated CAD over their plans and read back by
// ezdxf (pad_check.py) and ogrinfo, with the DXF export, the PDF plot, the
// signing run and the closing of the script.
#include "PADDrawLsp.h"

#include "PadTestKit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace plovit;
using padtestkit::PadRun;

TEST(PadDraw, APropertyOnPortraitA4) {
  PadRun r;
  ASSERT_TRUE(r.Load("pad_property.csv"));
  ASSERT_TRUE(r.Write());
  EXPECT_EQ(r.nrErr, 0);
  EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
  ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
  EXPECT_EQ(r.Alerts(), QStringList());
  const QString out = r.Check("property.dxf", paSusJos, true);
  EXPECT_TRUE(out.startsWith("ok")) << out.toStdString();
}
