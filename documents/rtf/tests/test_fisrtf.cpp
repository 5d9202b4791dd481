// The RTF writer's dialect: the exact words and numbers other programs and the
// later steps (appending, last-row re-definition) rely on.
#include "FisRtf.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../../common/tests/FakeSink.h"
#include "SaveFaults.h"

using namespace plovit;
using namespace plovit::documents;

namespace {

TFontProp Font(const char* name, int size, bool bold = false) { return {name, size, bold}; }

TPrnPaper A4(double left, double others, int orientation = 0) {
  TPrnPaper p;
  p.WpagInch = 8.2677;
  p.HpagInch = 11.6929;
  p.MgChenStg = left;
  p.MgChenDre = p.MgChenSus = p.MgChenJos = others;
  p.Orientation = orientation;
  p.FPageUM = puMM;
  return p;
}

TRtfWriter Writer(const TPrnPaper& paper = A4(20, 10)) {
  return TRtfWriter(Font("Arial", 12), Font("Arial", 10), Font("Courier New", 9),
                    Font("Times New Roman", 8), paper);
}

int Count(const QString& text, const QString& word) { return int(text.count(word)); }

}  // namespace

TEST(RtfUnits, TwipsRoundHalvesToEvenAndAlignWords) {
  EXPECT_EQ(MmToTwipsStr(20), "1134");
  EXPECT_EQ(MmToTwipsStr(10), "567");
  EXPECT_EQ(InchToTwips(8.2677), 11905);
  EXPECT_EQ(InchToTwips(11.6929), 16838);
  EXPECT_EQ(InchToTwips(2.5 / 1440), 2);   // 2.5 twips -> 2
  EXPECT_EQ(InchToTwips(3.5 / 1440), 4);   // 3.5 twips -> 4
  EXPECT_EQ(InchToTwips(-2.5 / 1440), -2);
  EXPECT_EQ(RtfCellAlign({talLeft, talCenter}, 5), "\\qc");  // beyond the end: the last one
  EXPECT_EQ(RtfCellAlign({}, 0), "");
  EXPECT_EQ(RtfCellAlign({talRight}, -1), "");
  EXPECT_EQ(GetStrFont({"X", 9, true, true}), "\\fs18\\b\\i ");
}

TEST(RtfText, EscapingOfTextsAndInformation) {
  TRtfWriter w = Writer();
  w.AddFinalPage();
  EXPECT_EQ(w.Bytes(), QByteArray("}\r\n"));

  w.Clear();
  w.AddStrLine(QStringLiteral("plain ASCII"));
  w.AddStrLine(QStringLiteral("\u0103"));
  EXPECT_EQ(w.Bytes(), QByteArray("plain ASCII\r\n\\uc2\\u259a \r\n"));

  w.Clear();
  w.AddPropDoc(QStringLiteral("Raport \u00ee"), "Ion", "Ana", "Firma");
  EXPECT_EQ(w.GetText(),
            "{\\info{\\title Raport \\'ee}{\\author Ion}{\\operator Ana}{\\company Firma}}\r\n");
  EXPECT_EQ(w.Author(), "Ion");

  EXPECT_EQ(TextToRtfParagraphs("a\\b\r\nc\n\rd\re\nf\tg{h}"),
            "a/b\\par c\\par d\\par e\\par f\\tab g\\{h\\}");
  EXPECT_EQ(TextToRtfParagraphsEx("\t", true), "\\tab\\tab ");
  EXPECT_EQ(EncodeRtfAnsiHex(QStringLiteral("\u00e2\u0219x")), QStringLiteral("\\'e2\u0219x"));

  const QString sym = RtfSymbolWithText(true, "A\\nB", 10, true);
  EXPECT_TRUE(sym.startsWith("{\\rtf1{\\fonttbl{\\f139\\fnil\\fcharset2\\fprq2 Wingdings;}}{\\f139\\fs20 "));
  EXPECT_TRUE(sym.endsWith("}}{\\cgrid0 A\\par B\\par }\r\n"));
  EXPECT_TRUE(sym.contains(QChar(0xF0FE)));
}

TEST(RtfFrame, HeaderPageFormatAndFooterMeasures) {
  TRtfWriter w = Writer();
  EXPECT_DOUBLE_EQ(w.FooterTotMM(), 9);
  w.AddAntet("1048");
  w.AddFormatPage();
  const QString t = w.GetText();
  EXPECT_TRUE(t.startsWith(
      "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1048\\deflangfe1048{\\fonttbl"
      "{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}{\\f1\\fswiss\\fcharset0\\fprq2 Courier New;}"
      "{\\f2\\fswiss\\fcharset0\\fprq2 Arial;}{\\f3\\fswiss\\fcharset0\\fprq2 Arial;}}"
      "{\\colortbl;\\red230\\green230\\blue230;}\r\n\\pard\\plain \\fs18 \r\n"));
  EXPECT_TRUE(t.contains("\\paperw11905\\paperh16838\\margl1134\\margr567\\margt567\\margb567 \r\n"));
  EXPECT_FALSE(t.contains("\\lndscpsxn"));
  EXPECT_NEAR(w.PagAreaWinch(), 8.2677 - 30 / 25.4, 1e-12);
  EXPECT_GT(w.FooterTotMM(), 9);

  TRtfWriter l = Writer(A4(20, 10, 1));
  l.AddFormatPage();
  EXPECT_TRUE(l.GetText().contains("\\sectd \\lndscpsxn\\footery"));
  EXPECT_NEAR(l.PagAreaWinch(), 11.6929 - 30 / 25.4, 1e-12);
  EXPECT_DOUBLE_EQ(l.GetRemainsLeftMg_mm(50, talLeft), 0);
  EXPECT_NEAR(l.GetRemainsLeftMg_mm(50, talRight), 11.6929 * 25.4 - 80, 1e-9);
  EXPECT_NEAR(l.GetRemainsLeftMg_mm(50, talCenter), (11.6929 * 25.4 - 80) / 2, 1e-9);
}

TEST(RtfFrame, FooterVariants) {
  TRtfWriter w = Writer();
  w.AddFooter(false, false, false, false, true, "L", "R", "Page ... of ...", true);
  EXPECT_TRUE(w.IsEmpty());
  w.CloseFooter();
  EXPECT_EQ(w.Bytes(), QByteArray("}\r\n"));

  w.Clear();
  w.AddFooter(true, true, false, false, true, "Note", "", "Page ... of ...", true);
  const QString t = w.GetText();
  EXPECT_TRUE(t.startsWith("{\\footerr \\ltrpar \\pard\\plain \\ltrpar\\ql \\pvpara\\posxl\\posy42\\absw"));
  EXPECT_TRUE(t.contains("{Page }{\\field{\\*\\fldinst { PAGE 0 }}}\\sectd { of }{\\field{\\*\\fldinst { NUMPAGES 0 }}}"));
  EXPECT_TRUE(t.contains("\\li0\\brdrt\\brdrs\\brdrw10\\brsp20 \\fs16 {\\par }}\r\n"));

  w.Clear();
  w.AddFooter(false, true, false, false, false, "", "", "No fields", false);
  EXPECT_FALSE(w.GetText().contains("\\field"));
  EXPECT_TRUE(w.GetText().contains("{No fields}\r\n"));
  EXPECT_TRUE(w.GetText().endsWith("{\\par }\r\n"));  // left open for the caller

  // Whatever the page text, a closed footer is one balanced group.
  for (const char* page : {"Page ... of ...", "Page ...", "Pages", "... / ... total"}) {
    TRtfWriter f = Writer();
    f.AddFooter(true, true, false, false, true, "Note", "", page, true);
    int depth = 0, minDepth = 1;
    const QString t = f.GetText();
    for (int k = 0; k < t.size(); ++k) {
      if (t[k] == '{') ++depth;
      if (t[k] == '}' && --depth == 0 && k + 3 < t.size()) minDepth = 0;
    }
    EXPECT_EQ(depth, 0) << page;
    EXPECT_EQ(minDepth, 1) << page;  // the footer group closes at the very end only
  }
}

TEST(RtfFrame, BodyLinesAndReopening) {
  TRtfWriter w = Writer();
  w.AddLineText(5, 0, 0, talRight, "x", false);
  EXPECT_TRUE(w.GetText().startsWith("\\pard\\plain \\ri283\\qr\\nowidctlpar"));
  w.Clear();
  w.AddLineTitlu(0.7055555555555556, 0.7055555555555556, "T", true);
  EXPECT_EQ(w.GetText(),
            "\\pard\\plain \\s15\\qc\\nowidctlpar\\adjustright\\sb40\\sa40\\fs24 \\b\\cgrid {\\f2\\cgrid0 T\\par }\r\n");
  w.Clear();
  w.AddTextBoxAlignRight(-10, 5, 0, 0, "R");
  EXPECT_TRUE(w.GetText().startsWith("\\pard\\plain \\ltrpar\\qr \\pvpara\\posxr\\posnegy-567 \\ri283"));

  w.SetText(QStringLiteral("{a}}\r\n"));
  w.DeleteLastParantAcolada();
  EXPECT_EQ(w.Bytes(), QByteArray("{a}\r\n"));
  w.SetText("no brace");
  w.DeleteLastParantAcolada();
  EXPECT_EQ(w.Bytes(), QByteArray("no brace"));
}

// ---- tables ----

TEST(RtfTable, HeaderGeometryBordersAndLastRowDefinition) {
  TRtfWriter w = Writer();
  const TExtendedArray cols{20, 30, 40};
  w.AddCapTabel(talCenter, 10, 1, 1, 3, true, true, true, true, cols, {talCenter}, tvaCenter, tvaTop,
                {"A", "B", "C"}, {}, {}, true, "", -1, -1);
  QString t = w.GetText();
  EXPECT_TRUE(t.contains("\\trowd \\trqc\\trgaph102\\trleft0\\trkeep\\trbrdrt"));
  EXPECT_EQ(Count(t, "\\cellx1134"), 2);  // header and data-row definition
  EXPECT_EQ(Count(t, "\\cellx2835"), 2);
  EXPECT_EQ(Count(t, "\\cellx5102"), 2);
  EXPECT_TRUE(t.contains("\\clvertalc\\clbrdrt\\brdrdb\\brdrw20 \\clbrdrl\\brdrdb\\brdrw20 \\clbrdrb\\brdrdb\\brdrw20 \\clbrdrr\\brdrs\\brdrw15 \\clcbpat1\\cltxlrtb \\cellx1134"));
  EXPECT_TRUE(t.contains("\\clbrdrr\\brdrdb\\brdrw20 \\clcbpat1\\cltxlrtb \\cellx5102"));
  EXPECT_TRUE(t.contains("\\pard \\qc\\ri0\\nowidctlpar\\intbl\\adjustright\\sb57\\sa57\\b {\\f1\\cgrid0 A\\cell }"));
  EXPECT_TRUE(t.contains("\\adjustright\\b0 {\\f1\\cgrid0 \\row }"));
  // The data-row definition is written with single bottom lines.
  EXPECT_TRUE(t.contains("\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrdb\\brdrw20 \\clbrdrb\\brdrs\\brdrw15 "));

  const qsizetype before = w.Bytes().size();
  w.AddRowTabel(false, 1, 1, {talLeft, talRight}, {"1", "2", "3"});
  const QString row = QString::fromLatin1(w.Bytes().mid(before));
  EXPECT_TRUE(row.startsWith("\\pard \\ql\\ri0\\nowidctlpar\\intbl\\adjustright \\sb57\\sa57 {\\f1\\cgrid0 1\\cell }"));
  EXPECT_EQ(Count(row, "\\qr"), 2);  // the short alignment array repeats its last entry
  w.AddFinalTabel(true);
  t = QString::fromLatin1(w.Bytes().mid(before));
  // The last-row definition (double bottom lines) now stands right before the row's first cell.
  EXPECT_TRUE(t.startsWith("\\trowd \\trqc"));
  const qsizetype firstCell = t.indexOf("\\pard \\ql\\ri0");
  const QString def = t.left(firstCell);
  EXPECT_EQ(Count(def, "\\clbrdrb\\brdrdb\\brdrw20 "), 3);
  EXPECT_TRUE(def.endsWith("\\cellx5102\r\n"));
  EXPECT_TRUE(t.endsWith("\\row }\r\n\\pard\\plain \\fs20 \r\n"));
}

TEST(RtfTable, LeftAlignedOffsetAndSingleLines) {
  TRtfWriter w = Writer();
  w.AddCapTabel(talLeft, 10, 0, 0, 3, false, false, true, false, {20, 30, 40}, {talCenter}, tvaTop,
                tvaTop, {"A", "B", "C"}, {}, {}, true, "", -1, -1);
  const QString t = w.GetText();
  EXPECT_TRUE(t.contains("\\trleft567\\trkeep"));
  EXPECT_TRUE(t.contains("\\cellx1701") && t.contains("\\cellx3402") && t.contains("\\cellx5669"));
  EXPECT_FALSE(t.contains("\\brdrdb"));
  const qsizetype before = w.Bytes().size();
  w.AddRowTabel(true, 0, 0, {talLeft}, {"1", "2", "3"});
  // With single outer lines the last-row definition is the same as the data-row one.
  const QString row = QString::fromLatin1(w.Bytes().mid(before));
  const QString dataDef = t.mid(t.lastIndexOf("\\trowd "));
  EXPECT_TRUE(row.startsWith(dataDef));
}

TEST(RtfTable, ColumnGroupMakesTwoHeaderRows) {
  TRtfWriter w = Writer();
  w.AddCapTabel(talCenter, 0, 3, 3, 3, false, false, true, true, {20, 30, 40}, {talCenter}, tvaCenter,
                tvaTop, {"Nr", "", "", ""}, {"", "X", "Y"}, {}, false, "Coordinates", 1, 2);
  const QString t = w.GetText();
  EXPECT_EQ(Count(t, "\\row }"), 2);
  EXPECT_EQ(Count(t, "\\clvmgf"), 1);
  EXPECT_EQ(Count(t, "\\clvmrg"), 1);
  EXPECT_FALSE(t.contains("\\cellx2835\r\n\\pard"));  // column 1 has no cell in the first row
  EXPECT_TRUE(t.contains("{\\f1\\cgrid0 Coordinates\\cell }"));
  // Second lines exist, so the header spacing is a third of the given one.
  EXPECT_TRUE(t.contains("\\sb57\\sa57 {\\f1\\cgrid0 Nr\\cell }"));
  EXPECT_TRUE(t.contains("\\pard \\qc\\ri0\\nowidctlpar\\intbl\\adjustright\\sb57\\sa57 {\\f1\\cgrid0 X\\cell }"));

  // Invalid groups are ignored: one header row only.
  for (auto [cap, from, to] : {std::tuple{"G", 1, 1}, {"", 0, 2}, {"G", -1, 1}, {"G", 1, 3}}) {
    TRtfWriter v = Writer();
    v.AddCapTabel(talCenter, 0, 0, 0, 3, false, false, true, true, {20, 30, 40}, {talCenter},
                  tvaCenter, tvaTop, {"a", "b", "c"}, {}, {}, false, cap, from, to);
    EXPECT_EQ(Count(v.GetText(), "\\row }"), 1) << cap << from << to;
    EXPECT_FALSE(v.GetText().contains("\\clvmgf"));
  }
}

TEST(RtfTable, NoTableMeansNoRows) {
  TRtfWriter w = Writer();
  w.AddCapTabel(talCenter, 0, 0, 0, 0, false, false, true, true, {}, {}, tvaTop, tvaTop, {}, {}, {},
                true, "", -1, -1);
  w.AddRowTabel(false, 0, 0, {talLeft}, {"x"});
  w.AddRowTabelSup(talCenter, 0, 0, 0, 50, true, true, tvaTop, "S");
  w.AddFinalTabel(true);
  EXPECT_TRUE(w.IsEmpty());
}

TEST(RtfTable, RowKinds) {
  TRtfWriter w = Writer();
  w.AddCapTabelRow0(talCenter, 0, 0, 0, 2, true, true, {20, 30}, {talRight}, tvaTop, {"a", "b"});
  QString t = w.GetText();
  EXPECT_EQ(Count(t, "\\row }"), 1);
  EXPECT_TRUE(t.contains("{\\f1\\cgrid0 a\\cell }"));
  EXPECT_EQ(Count(t, "\\trowd "), 2);  // header row and the data-row definition

  qsizetype before = w.Bytes().size();
  w.AddRowTabelSupPerim(talCenter, 0, 0, 0, 20, 30, true, true, tvaTop, "S=12", "P=3");
  t = QString::fromLatin1(w.Bytes().mid(before));
  EXPECT_TRUE(t.contains("\\clbrdrr \\cltxlrtb \\cellx1134"));  // no line between the two cells
  EXPECT_TRUE(t.contains("\\clbrdrl \\clbrdrb\\brdrdb\\brdrw20 \\clbrdrr\\brdrdb\\brdrw20 \\cltxlrtb \\cellx2835"));
  EXPECT_TRUE(t.contains("\\pard \\qc\\ri0\\nowidctlpar\\intbl\\adjustright\\sb0\\sa0 {\\f1\\cgrid0 S=12\\cell }"));
  EXPECT_TRUE(t.contains("\\qr\\ri0\\nowidctlpar\\intbl\\adjustright\\sb0\\sa0 {\\f1\\cgrid0 P=3\\cell }"));

  before = w.Bytes().size();
  w.AddMergedVertRowsTabel(false, {true, false}, talCenter, 0, 0, 0, 8, 2, true, true, {20, 30},
                           {true, false}, {talLeft}, tvaTop, {"m", "n"});
  t = QString::fromLatin1(w.Bytes().mid(before));
  EXPECT_TRUE(t.contains("\\trgaph102\\trrh454\\trleft0"));
  EXPECT_TRUE(t.contains("\\clvmgf\\clvertalt\\clbrdrt\\brdrdb\\brdrw20 "));
  before = w.Bytes().size();
  w.AddMergedVertRowsTabel(true, {false, false}, talCenter, 0, 0, 0, 8, 2, true, true, {20, 30},
                           {true, false}, {talLeft}, tvaTop, {"", "n"});
  t = QString::fromLatin1(w.Bytes().mid(before));
  EXPECT_FALSE(t.contains("\\trrh"));
  EXPECT_TRUE(t.contains("\\clvmrg\\clvertalt"));

  before = w.Bytes().size();
  w.AddRowTabelMultiText(false, 0, 0, 2, {talCenter}, {talLeft, talRight}, {"a", "b", "c", "d"});
  t = QString::fromLatin1(w.Bytes().mid(before));
  EXPECT_TRUE(t.contains("{\\f1\\cgrid0 \\pard\\intbl\\nowidctlpar\\ri0\\ql a\\par \\pard\\intbl\\nowidctlpar\\ri0\\qr b\\cell }"));
  EXPECT_TRUE(t.contains("\\qr c\\par "));  // the alignment array repeats its last entry
}

// ---- pictures ----

TEST(RtfPicture, ShapeOfAnImageAndReuse) {
  TRtfWriter w = Writer();
  QImage img(300, 150, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setPixel(0, 0, qRgb(255, 0, 0));
  const QString s = w.GetStrPngImage(img, 300, QColor(Qt::white), 10, 20, true, false, true);
  EXPECT_TRUE(s.startsWith("{\\shp{\\*\\shpinst\\shpleft567\\shptop1134\\shpright2007\\shpbottom1854"
                           "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore"));
  EXPECT_TRUE(s.contains("{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}"));
  EXPECT_TRUE(s.contains("{\\sp{\\sn fBehindDocument}{\\sv 1}}"));
  EXPECT_TRUE(s.endsWith("{\\sp{\\sn fLayoutInCell}{\\sv 1}}}}"));
  EXPECT_EQ(img.pixel(5, 5) >> 24, 0u);        // white made transparent
  EXPECT_EQ(img.pixel(0, 0) >> 24, 255u);
  // The hexadecimal PNG lines are 128 characters, the last one shorter, and decode to a PNG.
  const qsizetype a = s.indexOf("\\pngblip\r\n") + 10, b = s.indexOf("}}}", a);
  const QStringList lines = s.mid(a, b - a).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 1);
  for (int i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 128);
  EXPECT_LE(lines.last().size(), 128);
  QImage back;
  ASSERT_TRUE(back.loadFromData(QByteArray::fromHex(lines.join("").toLatin1()), "PNG"));
  EXPECT_EQ(back.size(), QSize(300, 150));

  // Later pictures repeat the first whatever their arguments.
  w.AddPngImage(QStringList{"00"}, 1, 2, 3, 4, false, true, false);
  EXPECT_EQ(w.GetText(), s + "\r\n");
  w.Clear();
  w.AddPngImage(QStringList{}, 1, 2, 3, 4, false, false, false);
  EXPECT_EQ(w.Bytes(), QByteArray("\r\n"));
  const QString c = w.GetStrPngImage(QStringList{"89AB"}, 0, 0, 1, 1, false, true, false);
  EXPECT_TRUE(c.contains("\\shpbxcolumn") && c.contains("\\shpbypara"));
  EXPECT_FALSE(c.contains("posrelh"));
  EXPECT_TRUE(c.contains("{\\sp{\\sn wzName}{\\sv WordPictureWatermark2}}{\\sp{\\sn fBehindDocument}{\\sv 0}}"));
}

// A document saved over a file marked read-only: refused and reported, the
// file kept byte for byte with its mode; a plain target is written.
TEST(RtfWriterSave, ReadOnlyTargetRefused) {
  plovit::test::FakeSink sink;
  TRtfWriter w = Writer();
  w.AddLineText(0, 0, 0, talLeft, QStringLiteral("Memoriu"), false);
  const test::TWriterUnderTest target{"memoriu.rtf", "{\\rtf1 old}", [&](const QString& path, QString* why) {
                                        sink.errors.clear();
                                        const bool ok = w.SaveToFile(path);
                                        if (why) *why = sink.errors.join(u'\n');
                                        return ok;
                                      }};
  test::ExpectReadOnlyFileKept(target);
  EXPECT_EQ(sink.errors.size(), 1);
  QTemporaryDir dir;
  const QString ok = dir.filePath(QStringLiteral("ok.rtf"));
  ASSERT_TRUE(w.SaveToFile(ok));
  EXPECT_EQ(test::FaultReadFile(ok), w.Bytes());
}
