// Keys typed by a user into the person dialog's and the address dialog's
// real windows: Xvfb with a window manager (openbox), the keys sent by
// xdotool through the X server. A natural person is typed, "Editaţi adresa"
// opens the address dialog, the county, UAT, locality and street type are
// chosen by typing their first letters, the street, numbers and postal code
// typed; both dialogs accepted. What the person dialog handed back is read,
// and VUD.ini's remembered locality and the placement by python3.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RegistersFixture.h"

namespace {

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(RecordsTyped, PersonAndAddressComeBackAsTyped) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString registers = plovit::test::RegistersFixtureDir();
  ASSERT_FALSE(registers.isEmpty());
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/records_dialogs_probe");
  const QString out = dir.filePath("person.txt"), vud = dir.filePath("VUD.ini"), ini = dir.filePath("Plovit.ini");
  const QString script = QStringLiteral("\"%1\" --type \"%2\" \"%3\" \"%4\" \"%5\"").arg(probe, out, vud, ini, registers);
  const QString full = QStringLiteral("pl_openbox || exit 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 180000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QStringList lines = ReadAll(out).split('\n', Qt::SkipEmptyParts);
  ASSERT_TRUE(r.out.contains("SAVED")) << r.out.toStdString() << r.err.toStdString() << lines.join('\n').toStdString();
  // The phone's letter was refused; the e-mail keeps its underscore.
  EXPECT_TRUE(lines.contains(QString::fromUtf8("PERSON Popescu|Ana Maria|1800101221144|0740123|ana_pop@example.ro")))
      << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("ADDRESS 101|13|Horea|12|B3|17|400300"))) << lines.join('\n').toStdString();
  const QString remembered = plovit::test::PyIniSection(vud, "Address person setting");
  EXPECT_TRUE(remembered.contains("SelSiruta=101")) << remembered.toStdString();
  EXPECT_TRUE(remembered.contains("SelZipCode=400300")) << remembered.toStdString();
  const QString placement = plovit::test::PyIniSection(ini, "FormIntPers setting");
  EXPECT_TRUE(placement.contains("Right=")) << placement.toStdString();
}
