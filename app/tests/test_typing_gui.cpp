// Keys typed by a user into the program's real windows: Xvfb with a window
// manager, the keys sent by xdotool through the X server (not events made
// inside the test program), and the file the window saved read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

using plovit::test::GuiProbe;
using plovit::test::RunUnderWindowManager;

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The editors save UTF-16 with a byte-order mark, or 8-bit text.
QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  if (b.startsWith("\xff\xfe")) return QStringDecoder(QStringDecoder::Utf16LE)(b.mid(2));
  return QString::fromLatin1(b);
}

// Runs the probe's typing mode on an editor; the steps are "COL,ROW,TEXT".
QString TypeInto(const QString& editor, const QString& file, const QString& ini, const QStringList& steps) {
  QString script = QStringLiteral("\"%1\" type %2 \"%3\" \"%4\"").arg(GuiProbe(), editor, file, ini);
  for (const QString& s : steps) script += QStringLiteral(" \"%1\"").arg(s);
  const auto r = RunUnderWindowManager(script);
  EXPECT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  return ReadText(file);
}

class TypedIntoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  }
  QTemporaryDir dir;
};

// The first key typed on a cell opens its editor and is the edit's first
// character: the level's up-down, the kind's drop-down and the size's real
// edit each keep what was typed ("2,5" is the decimal 2.5).
TEST_F(TypedIntoWindow, CodeEditorKeepsEveryTypedKey) {
  const QString cod = dir.filePath("codes.cod");
  Write(cod, "Group>G\r\nA=Alpha=3=blk=SYM=1\r\nB=Beta=2=lin=L1=0\r\n");
  const QString text = TypeInto("cod", cod, dir.filePath("Plovit.ini"),
                                {"2,1,7", "3,1,shp", "5,1,2,5", "3,2,blk", "5,2,0.75"});
  EXPECT_TRUE(text.contains("A=Alpha=7=shp=SYM=2.5000\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("B=Beta=2=blk=L1=0.7500\r\n")) << text.toStdString();
}

TEST_F(TypedIntoWindow, LayerEditorKeepsEveryTypedKey) {
  const QString lay = dir.filePath("layers.lay");
  Write(lay, "OTHER,Y,Old,3,Y,Y\r\n");
  const QString text = TypeInto("lay", lay, dir.filePath("Plovit.ini"), {"2,1,Drum", "0,1,plan"});
  EXPECT_TRUE(text.contains("PLAN,Y,Drum,3,Y,Y")) << text.toStdString();
}

// A fresh copy of the program folder (no options file): the documentation
// options dialog opens, the surveyor's data typed and "2,5" typed into a real
// number field, OK saves the options with the typed values (2.5).
TEST_F(TypedIntoWindow, FreshProgramFolderSavesTheTypedOptions) {
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  const QString probe = QDir::cleanPath(QDir(bin).filePath("../tests/app_vud_probe"));
  QString script = QStringLiteral("\"%1\" \"%2\"").arg(probe, prog);
  for (const char* step : {"1,EditAutNume,Pop", "1,EditAutPrenume,Ana", "1,EditAutCnpCui,1800101221144",
                           "1,EditAutSer,RO-B-F", "1,EditAutNr,1", "1,ComboBoxAutCatCls,@Down", "0,EditRealDminPct,2,5"})
    script += QStringLiteral(" \"%1\"").arg(QLatin1String(step));
  const auto r = RunUnderWindowManager(script);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("SAVED")) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = ReadText(QDir(prog).filePath("VUD.ini")).split(QStringLiteral("\r\n"));
  for (const char* line : {"AutNume=Pop", "AutCnpCui=1800101221144", "AutSer=RO-B-F", "DminPct=2.5"})
    EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
}

// OK with the surveyor's name missing: after the error box the name's field
// has the focus, and the mouse pointer is on it when the general page's
// "move the mouse" box is ticked; unticked, the pointer stays on OK.
TEST_F(TypedIntoWindow, AFailedOkPutsThePointerOnTheFieldOnlyWithTheMoveBoxTicked) {
  const QString bin = plovit::test::BinDir();
  const QString probe = QDir::cleanPath(QDir(bin).filePath("../tests/app_vud_probe"));
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked ? "ticked" : "unticked");
    const QString prog = dir.filePath(ticked ? "ticked" : "unticked");
    QString failed;
    ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
    const QString script = QStringLiteral("\"%1\" \"%2\" \"0,CheckBoxMutaMouse,%3\"")
                               .arg(probe, prog, ticked ? QStringLiteral("@Tick") : QStringLiteral("@Untick"));
    const auto r = RunUnderWindowManager(script);
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains("STILLOPEN")) << out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.contains("FOCUS EditAutNume\n")) << out.toStdString() << r.err.toStdString();
    const char* pointer = ticked ? "POINTER EditAutNume\n" : "POINTER ButtonOK\n";
    EXPECT_TRUE(out.contains(QLatin1String(pointer))) << out.toStdString() << r.err.toStdString();
  }
}

}  // namespace
