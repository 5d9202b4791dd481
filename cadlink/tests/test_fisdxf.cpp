// The R12 DXF writer: the group line formats and the constructs' groups.
#include "FisDxf.h"

#include "PlovitTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;

namespace {

// The lines of one construct written on a fresh writer.
QStringList Of(const std::function<void(TDxfFile&)>& write) {
  TDxfFile f;
  write(f);
  return f.Lines();
}

QStringList L(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* l : lines) out << QString::fromUtf8(l);
  return out;
}

}  // namespace

TEST(FisDxf, ScaleAndSizes) {
  TDxfFile f;
  EXPECT_EQ(f.Scara(), 1000);
  EXPECT_EQ(f.mmpl(), 1);
  EXPECT_EQ(f.Htxt_mm(), 1.5);
  EXPECT_EQ(f.Dpnt_mm(), 0.5);
  f.SetScara(500);
  EXPECT_EQ(f.mmpl(), 0.5);
  EXPECT_EQ(f.Count(), 0);
}

TEST(FisDxf, Constructs) {
  struct Case {
    const char* name;
    QStringList got, want;
  } cases[] = {
      {"header names the code page", Of([](TDxfFile& f) { f.WriteHeader(); }),
       L({"  2", "HEADER", "  9", "$ACADVER", "  1", "AC1002", "  9", "$DWGCODEPAGE", "  3", "ANSI_1250"})},
      {"reals: 0 as 0.0, 2.5, 1000", Of([](TDxfFile& f) { f.WritePoint("P", 0, 2.5, 1000); }),
       L({"  0", "POINT", "  8", "P", " 10", "0.0", " 20", "2.5", " 30", "1000"})},
      // the number of dashes is an integer group: readers refuse a real there
      {"linetype without dashes", Of([](TDxfFile& f) { f.WriteTable_Ltype("CONTINUOUS", "Solid line", 0, {}); }),
       L({"  0", "LTYPE", "  2", "CONTINUOUS", " 70", "    64", "  3", "Solid line", " 72", "    65", " 73", "     0", " 40", "0.0"})},
      {"dashes scaled", Of([](TDxfFile& f) { f.SetScara(2000); f.WriteTable_Ltype("DASH", "- -", 3, {2, -1}); }),
       L({"  0", "LTYPE", "  2", "DASH", " 70", "    64", "  3", "- -", " 72", "    65", " 73", "     2", " 40", "6", " 49", "4", " 49", "-2"})},
      {"hidden layer", Of([](TDxfFile& f) { f.WriteTable_Layer("L", 3, false, "CONTINUOUS"); }),
       L({"  0", "LAYER", "  2", "L", " 70", "    64", " 62", "    -3", "  6", "CONTINUOUS"})},
      // group 70 is an integer group, right-aligned as the export writes its others
      {"polyline without linetype", Of([](TDxfFile& f) { f.WritePolyLine("C", "CONTINUOUS", 0, 0.5, 0, true); }),
       L({"  0", "POLYLINE", "  8", "C", " 66", "     1", " 70", "     1", " 40", "0.0", " 41", "0.5", " 10", "0.0", " 20", "0.0", " 30", "0.0"})},
      {"polyline with linetype", Of([](TDxfFile& f) { f.WritePolyLine("C", "DASH", 0, 0, 2, false); }),
       L({"  0", "POLYLINE", "  8", "C", "  6", "DASH", " 66", "     1", " 70", "     0", " 40", "0.0", " 41", "0.0", " 10", "0.0", " 20", "0.0", " 30", "2"})},
      {"polyline, no linetype given", Of([](TDxfFile& f) { f.WritePolyLine("C", "", 0, 0, 0, false); }),
       L({"  0", "POLYLINE", "  8", "C", " 66", "     1", " 70", "     0", " 40", "0.0", " 41", "0.0", " 10", "0.0", " 20", "0.0", " 30", "0.0"})},
      {"text of blanks", Of([](TDxfFile& f) { f.WriteText("T", "   ", 0, 0, 0, 2, 1, 0, "ARIAL"); }), {}},
      {"text in TXT: no style", Of([](TDxfFile& f) { f.WriteText("T", " a ", 1, 2, 0, 2, 0.8, 90, "TXT"); }),
       L({"  0", "TEXT", "  8", "T", " 10", "1", " 20", "2", " 30", "0.0", " 40", "2", "  1", " a ", " 41", "0.8", " 50", "90"})},
      {"text: a line break and a caret stay in their value line",
       Of([](TDxfFile& f) { f.WriteText("T", "a\r\nb^c", 0, 0, 0, 1, 1, 0, "ARIAL"); }),
       L({"  0", "TEXT", "  8", "T", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 40", "1", "  1", "a^M^Jb^ c", " 41", "1", " 50", "0.0", "  7", "ARIAL"})},
      {"letters outside code page 1250", Of([](TDxfFile& f) { f.WritePoint("ă ș Ω", 0, 0, 0); }),
       L({"  0", "POINT", "  8", "ă \\U+0219 \\U+03A9", " 10", "0.0", " 20", "0.0", " 30", "0.0"})},
      {"line 2D with linetype", Of([](TDxfFile& f) { f.WriteLine("L", "DASH", 1, 2, 3, 4); }),
       L({"  0", "LINE", "  8", "L", "  6", "DASH", " 10", "1", " 20", "2", " 11", "3", " 21", "4"})},
      {"line 3D", Of([](TDxfFile& f) { f.WriteLine("L", "CONTINUOUS", 1, 2, 3, 4, 5, 6); }),
       L({"  0", "LINE", "  8", "L", " 10", "1", " 20", "2", " 30", "3", " 11", "4", " 21", "5", " 31", "6"})},
      {"style", Of([](TDxfFile& f) { f.WriteTable_Style("ROMANS", 0.8, 15); }),
       L({"  0", "STYLE", "  2", "ROMANS", " 70", "    64", " 40", "0.0", " 41", "0.8", " 50", "15", " 71", "     0", " 42", "0.0", "  3", "ROMANS", "  4", ""})},
      {"block start and attribute definition",
       Of([](TDxfFile& f) { f.WriteBlock_Start("PCT"); f.WriteBlock_Attribute("0", 1, 0, 0, "", "Nr", "ETICHETA"); f.WriteBlock_End(); }),
       L({"  0", "BLOCK", "  8", "0", "  2", "PCT", " 70", "    66", " 10", "0.0", " 20", "0.0", " 30", "0.0",
          "  0", "ATTDEF", "  8", "0", " 10", "1", " 20", "0.0", " 30", "0.0", " 40", "1.5", "  1", "", "  3", "Nr", "  2", "ETICHETA", " 70", "     1",
          "  0", "ENDBLK", "  8", "0"})},
      {"general settings close the header", Of([](TDxfFile& f) { f.WriteHeader_GenSet("TXT"); }).mid(0, 12),
       L({"  9", "$ATTMODE", " 70", "     1", "  9", "$PDMODE", " 70", "    32", "  9", "$PDSIZE", " 40", "0.5"})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  const QStringList gen = Of([](TDxfFile& f) { f.WriteHeader_GenSet("TXT"); });
  EXPECT_EQ(gen.mid(gen.indexOf("$TEXTSTYLE"), 3), L({"$TEXTSTYLE", "  7", "STANDARD"}));
  EXPECT_EQ(gen.mid(gen.size() - 2), L({"  0", "ENDSEC"}));
  const QStringList vport = Of([](TDxfFile& f) { f.WriteTable_VPort(100, 200, 400, 300); });
  EXPECT_EQ(vport.mid(vport.indexOf(" 12"), 4), L({" 12", "250", " 22", "250"}));
  EXPECT_EQ(vport.mid(vport.indexOf(" 40"), 2), L({" 40", "300"}));
}

TEST(FisDxf, BlockPointAttributes) {
  TDxfFile f;
  double xa, y1, y2, y3, za;
  f.GetBlockPointAttrPos(100, 200, 55.25, false, xa, y1, y2, y3, za);
  EXPECT_EQ(xa, 101.25);
  EXPECT_EQ(y1, 200);
  EXPECT_EQ(y2, 197.5);
  EXPECT_EQ(y3, 195);
  EXPECT_EQ(za, 0);
  f.WriteBlockPoint("PUNCTE", "PCT", "12", 100, 200, 55.25, "BORNA", false);
  const QStringList& l = f.Lines();
  EXPECT_EQ(l.mid(0, 14), L({"  0", "INSERT", "  8", "PUNCTE", " 66", "     1", "  2", "PCT", " 10", "100", " 20", "200", " 30", "0.0"}));
  EXPECT_EQ(l.count("ATTRIB"), 3);
  EXPECT_EQ(l.mid(l.indexOf("COTA") - 7, 6), L({" 30", "0.0", " 40", "1.5", "  1", "55.250"}));
  EXPECT_EQ(l.mid(l.size() - 4), L({"  0", "SEQEND", "  8", "PUNCTE"}));
  TDxfFile g;
  g.GetBlockPointAttrPos(1, 2, 3, true, xa, y1, y2, y3, za);
  EXPECT_EQ(za, 3);
}

TEST(FisDxf, SavedWithCrLfInCodePage1250) {
  QTemporaryDir dir;
  TDxfFile f;
  f.WriteText("T", "ţ", 0, 0, 0, 1, 1, 0, "TXT");
  const QString path = dir.filePath("a.dxf");
  TSaveResult r;
  ASSERT_TRUE(f.SaveToFile(path, &r)) << r.Reason.toStdString();
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  EXPECT_TRUE(bytes.startsWith("  0\r\nTEXT\r\n  8\r\nT\r\n"));
  EXPECT_TRUE(bytes.contains("\r\n  1\r\n\xFE\r\n"));
  EXPECT_FALSE(f.SaveToFile(dir.filePath("no/such/a.dxf"), &r));
  EXPECT_FALSE(r.Reason.isEmpty());
}
