// Keys typed by a user into the configuration dialog's real window: Xvfb
// with a window manager, the keys sent by xdotool through the X server, OK
// clicked, and the configuration file the dialog wrote read back by python3
// (UTF-16, comma-separated positions).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

plovit::test::ProcResult UnderWindowManager(const QString& script) {
  return plovit::test::RunUnderWindowManager(script, QStringLiteral("1600x1200x24"));
}

}  // namespace

TEST(CfgTyping, TypedValuesReachTheConfigurationFile) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.path();
  for (const char* f : {"/Pnt.dwg", "/CartEx.dwg", "/Plovit.lay"}) plovit::test::Touch(prog + QLatin1String(f));
  QDir(prog).mkdir(QStringLiteral("Symb1000"));
  // No code, line or shape file: empty names pass the checks.
  {
    QFile cfg(prog + QStringLiteral("/Plovit.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(QByteArray("\xff\xfe") + QByteArray::fromRawData(reinterpret_cast<const char*>(u"\r\nPlovit.lay\r\n\r\n\r\nSymb1000/\r\n"),
                                                             int(sizeof(u"\r\nPlovit.lay\r\n\r\n\r\nSymb1000/\r\n") - 2)));
  }
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/cfg_probe"));
  QString script = QStringLiteral("\"%1\" type \"%2\"").arg(probe, prog);
  for (const char* step : {"1,EditCodGrf,Gr,f;1", "1,EditRealHtxt,2,5", "4,EditDenAxaN,Nord", "5,EditDimPrefix,L=",
                           "12,EditUMsupr,ha", "10,ToolButtonInstrAdd,", "10,EditInstrNume,Statie TS",
                           "10,EditInstrExt,.gsi"})
    script += QStringLiteral(" \"%1\"").arg(QLatin1String(step));
  const auto r = UnderWindowManager(script);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_TRUE(r.out.contains("SAVED")) << r.out.toStdString() << r.err.toStdString();
  const char* reader =
      "import sys\n"
      "lines = open(sys.argv[1], 'rb').read().decode('utf-16').split('\\r\\n')\n"
      "f = lambda n: lines[n - 1].split(',')\n"
      "print(f(8)[6], f(8)[1], f(11)[1], f(12)[3], f(17)[10], len(f(8)) - 1)\n";
  const auto py = plovit::test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(reader),
                                                               prog + QStringLiteral("/Plovit.cfg")});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  // "," and ";" typed into the code became "_"; "2,5" typed is 2.5.
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), QStringLiteral("Gr_f_1 2.5 Nord L= ha 18"));
  EXPECT_TRUE(QFile::exists(prog + QStringLiteral("/Plovit.lay")));
  // The instrument added and typed on the Instrument page, read from its block.
  const char* blocks =
      "import sys\n"
      "lines = open(sys.argv[1], encoding='utf-16', newline='').read().split('\\r\\n')\n"
      "print([lines[i+1] + '|' + lines[i+3] for i in range(len(lines) - 16) if lines[i] == 'Instrument'])\n";
  const auto def = plovit::test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(blocks),
                                                                prog + QStringLiteral("/Instrument.def")});
  ASSERT_EQ(def.exitCode, 0) << def.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(def.out).trimmed(), QStringLiteral("['Statie TS|.gsi']"));
}

// The colour-levels editor on its own under a window manager: a colour typed
// into the first level's list comes back from OK.
TEST(CfgTyping, LevelColourTypedIntoTheEditor) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/cfg_probe"));
  const auto r = UnderWindowManager(QStringLiteral("\"%1\" levels").arg(probe));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("LEVELS 5 2 3")) << r.out.toStdString() << r.err.toStdString();
}
