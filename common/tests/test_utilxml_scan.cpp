// The look at a large document in pieces before it is read whole: the
// damage it names is damage the parser refuses too (each case is also
// parsed) or the text faults the whole text's check names, sound documents with every kind of markup pass, markup it does
// not follow leaves the verdict to the parser, and piece boundaries cut no
// letter and lose no line.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

#include "PlovitTest.h"
#include "UtilXml.h"

using namespace plovit;

namespace {

QString Write(const QTemporaryDir& dir, const QByteArray& bytes) {
  const QString path = dir.filePath(QStringLiteral("doc.xml"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  EXPECT_EQ(f.write(bytes), bytes.size());
  return path;
}

bool Parses(const QByteArray& bytes) {
  TXmlDoc doc;
  return XmlLoadBytes(doc, bytes);
}

}  // namespace

TEST(UtilXmlScan, NamesOnlyDamageTheParserRefuses) {
  struct Case {
    const char* name;
    QByteArray text;
    const char* what;  // nullptr: nothing found
    int line;
  } cases[] = {
      {"sound, every markup",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a -- b --><Doc a=\"1 > 2\" b='<x/>'>\n<A/><B x = \"y\" />"
       "<![CDATA[</Doc> ]] >]]><?pi x?><ns:a-b.c><\xc8\x99>t</\xc8\x99 ></ns:a-b.c></Doc >\n",
       nullptr, 0},
      {"sound, with a byte-order mark", "\xef\xbb\xbf<Doc>\xc8\x9b</Doc>", nullptr, 0},
      {"text ends in an element", "<Doc>\n<A>text", "ends inside the element <A>", 2},
      {"text ends in a tag", "<Doc><A b=\"x", "ends inside markup", 1},
      {"text ends in a comment", "<Doc><!-- x </Doc>", "ends inside markup", 1},
      {"end tag of another element", "<Doc>\n\n<A></B></Doc>", "</B> where </A> was expected", 3},
      {"end tag with none open", "<Doc/>\n</Doc>", "</Doc> closes no open element", 2},
      {"control character", "<Doc>\n\x01</Doc>", "U+0001", 2},
      {"not UTF-8", "<Doc>\xc3(</Doc>", "not UTF-8", 1},
      {"sound, a document type with its subset",
       "<!DOCTYPE Doc [\n<!-- it's -->\n<!ENTITY e \"a>b\">\n<?pi x?>]>\n<Doc a=\"&amp;&#233;&#xE9;\">&lt;&gt;&quot;&apos;"
       "</Doc>",
       nullptr, 0},
      {"after a document type", "<!DOCTYPE d>\n<d></e>", "</e> where </d> was expected", 2},
      {"'<' before a blank", "<Doc>\na < b</Doc>", "begins no markup", 2},
      {"attribute value without quotes", "<Doc>\n<Col1 a=b></Col1></Doc>", "without quotes in <Col1>", 2},
      {"document type cut short", "<!DOCTYPE Doc [<!ENTITY e \"x\">\n<Doc></Doc>", "not closed", 2},
      {"document type never closed", "<!DOCTYPE Doc SYSTEM \"d.dtd\"\n", "ends inside markup", 2},
      {"undefined entity at the end", "<Doc>\nx\n&nume;</Doc>", "entity \"nume\"", 3},
      {"undefined entity in an attribute", "<Doc a=\"&x;\"/>", "entity \"x\"", 1},
      // Not followed: the parser judges.
      {"UTF-16", QByteArray("\xff\xfe<\0D\0>\0", 8), nullptr, 0},
  };
  PLOVIT_REQUIRE_TOOL("xmllint");
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const TXmlTextFault f = XmlScanFileForDamage(Write(dir, c.text));
    if (!c.what) {
      EXPECT_FALSE(f.Found()) << c.name << ": " << f.What.toStdString();
      continue;
    }
    EXPECT_TRUE(f.Found()) << c.name;
    EXPECT_TRUE(f.What.contains(QString::fromUtf8(c.what))) << c.name << ": " << f.What.toStdString();
    EXPECT_EQ(f.Line, c.line) << c.name;
    const TXmlTextFault whole = XmlFindTextFault(c.text.constData(), size_t(c.text.size()));
    if (!whole.Found()) {
      // The same judgement on the text held whole, as a small work is read.
      const TXmlTextFault st = XmlFindStructFault(c.text.constData(), size_t(c.text.size()));
      EXPECT_TRUE(st.Found() && st.Line == c.line) << c.name;
    }
    if (whole.Found())
      EXPECT_EQ(f.Offset, whole.Offset) << c.name;
    else if (Parses(c.text)) {
      // The parser keeps an undefined entity as text: xmllint says it is
      // no document.
      EXPECT_NE(test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Write(dir, c.text)}).exitCode, 0)
          << c.name << ": named damaged, but the parser and xmllint take it";
    }
  }
  EXPECT_TRUE(Parses(cases[0].text));
  EXPECT_TRUE(Parses(cases[1].text));
}

// A fault's line is the line a text reader counts, whatever ends the lines:
// LF, CR LF or CR alone, a CR LF also where it falls across two pieces.
TEST(UtilXmlScan, EveryLineEndCountsOnce) {
  QTemporaryDir dir;
  for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")})
    for (int pad = 0; pad < 2; ++pad) {
      QByteArray doc = "<Doc>" + QByteArray(pad, ' ');
      const QByteArray row = "<R a=\"x\">" + QByteArray(12, 'y') + "</R>" + end;
      int lines = 1;
      while (doc.size() < (9 << 20)) doc += row, ++lines;
      const TXmlTextFault f = XmlScanFileForDamage(Write(dir, doc + "</R>"));
      ASSERT_TRUE(f.Found()) << end.size() << pad;
      EXPECT_EQ(f.Line, lines) << end.toHex().constData() << " pad " << pad;
      const QByteArray small = "<Doc>" + end + end + "<R></Doc>";
      EXPECT_EQ(XmlFindStructFault(small.constData(), size_t(small.size())).Line, 3) << end.toHex().constData();
    }
}

// Documents of a few pieces: two-byte letters fall across every piece
// boundary position, and the fault at the end keeps its line and offset.
TEST(UtilXmlScan, PieceBoundariesCutNoLetter) {
  QTemporaryDir dir;
  for (int pad = 0; pad < 4; ++pad) {
    QByteArray doc = "<Doc>" + QByteArray(pad, ' ');
    const QByteArray row = "<R a=\"\xc8\x99\">\xc8\x9b\xe2\x82\xac\xf0\x9f\x98\x80</R>\n";
    int lines = 1;
    while (doc.size() < (9 << 20)) doc += row, ++lines;
    EXPECT_FALSE(XmlScanFileForDamage(Write(dir, doc + "</Doc>")).Found()) << pad;
    const QByteArray bad = doc + "<R>\x02</R></Doc>";
    const TXmlTextFault f = XmlScanFileForDamage(Write(dir, bad));
    ASSERT_TRUE(f.Found()) << pad;
    EXPECT_EQ(f.Line, lines) << pad;
    EXPECT_EQ(f.Offset, bad.indexOf('\x02')) << pad;
    const QByteArray notUtf8 = doc + "<R>\xff</R></Doc>";
    const TXmlTextFault h = XmlScanFileForDamage(Write(dir, notUtf8));
    EXPECT_TRUE(h.What.contains(QStringLiteral("at offset %1)").arg(notUtf8.indexOf('\xff')))) << h.What.toStdString();
    const TXmlTextFault g = XmlScanFileForDamage(Write(dir, doc + "</R>"));
    ASSERT_TRUE(g.Found()) << pad;
    EXPECT_TRUE(g.What.contains(QStringLiteral("</R> where </Doc>"))) << g.What.toStdString();
    EXPECT_EQ(g.Line, lines) << pad;
  }
}

// A tag's name is followed up to its bound (4,097 bytes): an end tag that
// closes another element is named within it; past it the parser judges.
TEST(UtilXmlScan, EndTagNamesAreComparedUpToTheirBound) {
  const struct {
    int length;  // of the open element's name; the end tag's is one more
    bool found;
  } cases[] = {{1, true}, {600, true}, {4096, true}, {4097, false}, {6000, false}};
  for (const auto& c : cases) {
    const QByteArray name(c.length, 'N');
    const QByteArray text = "<Doc>\n<" + name + ">t</" + name + "x></Doc>";
    const TXmlTextFault f = XmlFindStructFault(text.constData(), size_t(text.size()));
    EXPECT_EQ(f.Found(), c.found) << c.length;
    if (c.found) {
      EXPECT_EQ(f.Line, 2) << c.length;
      EXPECT_EQ(f.Offset, text.size() - 7) << c.length;
    }
    const QByteArray sound = "<Doc>\n<" + name + ">t</" + name + "></Doc>";
    EXPECT_FALSE(XmlFindStructFault(sound.constData(), size_t(sound.size())).Found()) << c.length;
  }
}

// Texts of every length around the bytes looked at in words before the
// rest is searched, with references before and after: the fault is named
// at its own byte, and sound references pass.
TEST(UtilXmlScan, FaultsAfterTextsOfAnyLength) {
  std::vector<int> lengths{64, 65, 300};
  for (int n = 0; n <= 41; ++n) lengths.push_back(n);  // every place in the words looked at
  for (const int length : lengths) {
    const QByteArray text(length, 'a');
    struct Case {
      QByteArray doc;
      const char* what;  // nullptr: nothing found
      qsizetype at;      // the fault's offset
    };
    const QByteArray entity = "<Doc>" + text + "&amp;" + text + "&nume;</Doc>";
    const QByteArray endTag = "<Doc>" + text + "&lt;" + text + "</B></Doc>";
    const QByteArray inAttr = "<Doc a=\"&amp;\">" + text + "<E b=\"" + text + "&x;\"/></Doc>";
    const Case cases[] = {
        {entity, "entity \"nume\"", entity.lastIndexOf(';')},
        {endTag, "</B> where </Doc> was expected", endTag.indexOf("</B>") + 3},
        {inAttr, "entity \"x\"", inAttr.lastIndexOf(';')},
        {"<Doc>" + text + "&amp;&#233;" + text + "&quot;</Doc>", nullptr, -1},
    };
    for (const Case& c : cases) {
      const TXmlTextFault f = XmlFindStructFault(c.doc.constData(), size_t(c.doc.size()));
      EXPECT_EQ(f.Found(), c.what != nullptr) << length << ' ' << c.doc.constData();
      if (!c.what) continue;
      EXPECT_TRUE(f.What.contains(QString::fromUtf8(c.what))) << length << ": " << f.What.toStdString();
      EXPECT_EQ(f.Offset, c.at) << length << ' ' << c.doc.constData();
      EXPECT_EQ(f.Line, 1) << length;
    }
  }
}
