// The code-page tables compared with python3's cp1250 and cp1252 codecs, and
// the 7-bit folding compared with Unicode's canonical decompositions.
#include <gtest/gtest.h>

#include "ConvVal.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit;

TEST(CodePageOracle, TablesAgreeWithPythonCodecs) {
  PLOVIT_REQUIRE_TOOL("python3");
  QByteArray input;
  for (int cp : {1250, 1252}) {
    for (int b = 0; b < 256; ++b)
      input += QStringLiteral("D %1 %2 %3\n").arg(cp).arg(b, 0, 16).arg(int(DecodeByte(uchar(b), cp)), 0, 16).toLatin1();
    for (int b = 0x80; b < 256; ++b) {
      const char16_t u = DecodeByte(uchar(b), cp);
      input += QStringLiteral("E %1 %2 %3\n").arg(cp).arg(int(u), 0, 16).arg(int(uchar(EncodeCodeUnit(u, cp))), 0, 16).toLatin1();
    }
  }
  for (int u = 0x80; u < 0x250; ++u)
    input += QStringLiteral("F %1 %2\n").arg(u, 0, 16).arg(int(uchar(AsciiFallbackChar(char16_t(u)))), 0, 16).toLatin1();
  const QString script = test::TestDataDir() + QStringLiteral("/codepage_check.py");
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {script}, input);
  ASSERT_TRUE(r.finished) << r.err.constData();
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
}
