// XML element routines and the point-list layouts, units and header rules.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

#include "FakeSink.h"
#include "UtilXml.h"

using namespace plovit;

namespace {
std::unique_ptr<TXmlDoc> Parse(const char* xml) {
  auto doc = std::make_unique<TXmlDoc>();
  EXPECT_TRUE(XmlLoadBytes(*doc, QByteArray(xml))) << xml;
  return doc;
}
}  // namespace

TEST(UtilXml, RootsVersionsAndChildren) {
  int64_t v = -1;
  auto doc = Parse("<w version=\"3.1\"><a>x</a></w>");
  EXPECT_TRUE(XmlCheckRootVersion(*doc, "w", "3.0", "0", v));
  EXPECT_EQ(v, 3100);
  EXPECT_TRUE(XmlCheckRoot(*Parse("<w version=\"17.3\"/>"), "w", "3.0", "0"));
  EXPECT_FALSE(XmlCheckRoot(*Parse("<w version=\"2.9\"/>"), "w", "3.0", "0"));
  EXPECT_FALSE(XmlCheckRoot(*Parse("<w version=\"3.5\"/>"), "w", "3.0", "3.4"));
  EXPECT_FALSE(XmlCheckRoot(*Parse("<x version=\"3.1\"/>"), "w", "3.0", "0"));
  EXPECT_FALSE(XmlCheckRootVersion(*Parse("<w/>"), "w", "3.0", "0", v));
  EXPECT_EQ(v, 0);
  EXPECT_EQ(XmlLocalName(XmlFindElement(*doc, "a")), "a");
  EXPECT_EQ(XmlFindElement(*Parse("<w><b/></w>"), "w").name(), std::string("w"));
  EXPECT_FALSE(XmlFindElement(*Parse("<w/>"), "w"));

  auto out = XmlNewDocRoot("root", "1.0");
  TXmlNode r = out->document_element();
  XmlAddChildText(r, "empty", "");
  XmlAddChildText(r, "t", QString("ab\tc"));
  XmlAddChildReal(r, "zero", 0, false);
  XmlAddChildReal(r, "zero2", 0, true);
  XmlAddChildReal(r, "r", 1234.5678, false);
  XmlAddChildBool(r, "no", false, false);
  XmlAddChildBool(r, "no2", false, true);
  XmlAddChildBool(r, "yes", true, false);
  XmlAddChildInt(r, "i", -42);
  XmlAddChildText(r, "abc", "abc");
  XmlAddChildText(r, "xyz", "1.5,2,x");
  EXPECT_EQ(XmlSaveBytes(*out),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root version=\"1.0\">\n"
            "  <t>ab\tc</t>\n  <zero2>0.0</zero2>\n  <r>1234.5678</r>\n  <no2>no</no2>\n"
            "  <yes>yes</yes>\n  <i>-42</i>\n  <abc>abc</abc>\n  <xyz>1.5,2,x</xyz>\n</root>\n");
  // A control character is kept in the document, and named before a save.
  EXPECT_FALSE(XmlFindBadText(*out).Found());
  XmlAddChildText(r, "c", QString("a\x01" "b"));
  EXPECT_EQ(XmlFindBadText(*out).Place, "root/c");
  EXPECT_EQ(XmlFindBadText(*out).Char.Code, 1u);
  r.remove_child("c");
  int32_t n = 7;
  EXPECT_TRUE(XmlGetChildIntDef(r, "abc", n, 5));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(XmlGetChildIntDef(r, "missing", n, 5));
  EXPECT_EQ(n, 5);
  bool b = true;
  EXPECT_TRUE(XmlGetChildBool2(r, "missing", "yes", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(XmlChildBool(r, "no2"));
  double x, y, z;
  EXPECT_TRUE(XmlGetChildXYZ(r, "xyz", ',', x, y, z));
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(XmlChildReal(r, "r"), 1234.5678);
  EXPECT_EQ(XmlCountNamed(r, "i"), 1);

  // Lists by local name, walks and lookups by a child's text.
  auto lst = Parse("<l><p:it><id>1</id></p:it><it><id>2</id><sub><it/></sub></it><other/></l>");
  TXmlNode l = lst->document_element();
  EXPECT_EQ(XmlCountNamed(l, "it"), 2);
  EXPECT_EQ(XmlNodesNamed(l, "it").size(), 2u);
  EXPECT_EQ(XmlFindByChildText(l, "it", "id", "2"), XmlNodesNamed(l, "it")[1]);
  EXPECT_FALSE(XmlFindByChildText(l, "it", "id", "3"));
  QStringList seen;
  XmlWalk(l, [&](TXmlNode c, bool& skip) {
    if (c.type() == pugi::node_element) seen << XmlLocalName(c);
    skip = XmlLocalName(c) == "sub";
  });
  EXPECT_EQ(seen, QStringList({"it", "id", "it", "id", "sub", "other"}));
}

TEST(UtilXml, MissingAndMalformedFiles) {
  plovit::test::FakeSink sink;
  QTemporaryDir tmp;
  TXmlDoc doc;
  EXPECT_FALSE(XmlLoadFile(doc, tmp.path() + "/missing.xml"));
  EXPECT_TRUE(sink.errors.isEmpty());
  auto bad = XmlNewDoc();
  QFile f(tmp.path() + "/bad.xml");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<a><b></a>");
  f.close();
  EXPECT_FALSE(XmlLoadFile(doc, f.fileName()));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("File „") + f.fileName() + QString::fromUtf8("” cannot be accessed!"));
}

TEST(PointList, LayoutsHeadersAndUnits) {
  EXPECT_EQ(PointsLayoutFromStr("NAME,n,e,h,CODE"), 5);
  EXPECT_EQ(PointsLayoutFromStr(QString::fromUtf8("name,φ,λ")), 0);
  EXPECT_EQ(PointsLayoutFromStr("whatever"), 7);

  auto doc = XmlNewDocRoot("points", "1.0");
  TXmlNode pts = doc->document_element();
  XmlPointsBegin(pts, 5, "Stereo 70", puMeter);
  XmlPointsAdd(5, "P,1", 5000, 3000, 120.5, "", 3, 2);
  XmlPointsAdd(5, "P2", 1.25, -2, 7, "c,d", -1, -1);
  XmlPointsAddText(5, "# information line");
  auto nodes = XmlNodesNamed(pts, "pnt");
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(XmlNodeText(nodes[0]), "\"P,1\",5000.000,3000.000,120.50,");
  EXPECT_EQ(XmlNodeText(nodes[1]), "P2,1.25,-2,7,\"c,d\"");
  EXPECT_EQ(QString(pts.attribute("length_units").value()), "m");
  EXPECT_EQ(QString(pts.attribute("scale_to_meter").value()), "1");

  int count = -1;
  bool incompatible = true;
  ASSERT_TRUE(XmlPointsOpen(pts, 3, puMeter, count, incompatible));
  EXPECT_EQ(count, 3);
  QString name, code;
  double c1, c2, c3;
  ASSERT_TRUE(XmlPointsGet(puMeter, 0, name, c1, c2, c3, code));
  EXPECT_EQ(name, "P,1");
  EXPECT_EQ(c3, 120.5);
  EXPECT_EQ(code, "");
  ASSERT_TRUE(XmlPointsGet(puMeter, 1, name, c1, c2, c3, code));
  EXPECT_EQ(code, "c,d");  // a quoted code comes back whole
  EXPECT_FALSE(XmlPointsGetOrZero(puMeter, 2, name, c1, c2, c3, code));
  EXPECT_EQ(c1, 0);
  QString text;
  EXPECT_TRUE(XmlPointsGetText(2, text));
  EXPECT_EQ(text, "# information line");
  EXPECT_FALSE(XmlPointsGet(puMeter, 3, name, c1, c2, c3, code));

  // Header rules: compatible families, incompatible, no header.
  auto other = Parse("<l points_contain=\"name,E,N,code\"><pnt>a,1,2,x</pnt></l>");
  EXPECT_TRUE(XmlPointsOpen(other->document_element(), 3, puMeter, count, incompatible));
  EXPECT_FALSE(incompatible);
  auto geo = Parse("<l points_contain=\"name,\xCF\x86,\xCE\xBB\"/>");
  EXPECT_FALSE(XmlPointsOpen(geo->document_element(), 3, puMeter, count, incompatible));
  EXPECT_TRUE(incompatible);
  EXPECT_FALSE(XmlPointsGet(puMeter, 0, name, c1, c2, c3, code));  // a failed open forgets the list
  auto none = Parse("<l/>");
  EXPECT_FALSE(XmlPointsOpen(none->document_element(), 3, puMeter, count, incompatible));
  EXPECT_FALSE(incompatible);

  // Feet to metres; layout 2 converts the height only; layout 0 has no units.
  auto ft = Parse("<l points_contain=\"name,N,E,H,code\" length_units=\"ft\"><pnt>a,10,20,30,k</pnt></l>");
  ASSERT_TRUE(XmlPointsOpen(ft->document_element(), 5, puMeter, count, incompatible));
  ASSERT_TRUE(XmlPointsGet(puMeter, 0, name, c1, c2, c3, code));
  EXPECT_DOUBLE_EQ(c1, 3.048);
  EXPECT_DOUBLE_EQ(c2, 6.096);
  EXPECT_DOUBLE_EQ(c3, 9.144);
  auto geoH = Parse("<l points_contain=\"name,\xCF\x86,\xCE\xBB,h,code\" length_units=\"ft\"><pnt>a,45.5,25.5,100,k</pnt></l>");
  ASSERT_TRUE(XmlPointsOpen(geoH->document_element(), 2, puMeter, count, incompatible));
  ASSERT_TRUE(XmlPointsGet(puMeter, 0, name, c1, c2, c3, code));
  EXPECT_EQ(c1, 45.5);
  EXPECT_DOUBLE_EQ(c3, 30.48);
  auto d0 = XmlNewDocRoot("points", "1.0");
  XmlPointsBegin(d0->document_element(), 0, "", puIntlFoot);
  XmlPointsAdd(0, "a", 45.1, 25.2, 9, "code", 4, 2);
  EXPECT_FALSE(d0->document_element().attribute("length_units"));
  EXPECT_EQ(XmlNodeText(d0->document_element().child("pnt")), "a,45.1000,25.2000");
}

// A large point list saved and loaded back reads every point, in order and
// when the caller goes back or jumps ahead.
TEST(PointList, LargeFileReadInOrderAndOutOfOrder) {
  constexpr int kCount = 30000;
  QTemporaryDir tmp;
  const QString file = tmp.path() + "/many.xml";
  {
    auto doc = XmlNewDocRoot("points", "1.0");
    XmlPointsBegin(doc->document_element(), 5, "", puMeter);
    for (int i = 0; i < kCount; ++i)
      XmlPointsAdd(5, QString("P%1").arg(i), 1000 + i, 2000 - i, i * 0.5, "C", 3, 3);
    ASSERT_TRUE(XmlSaveFile(*doc, file));
  }
  TXmlDoc doc;
  ASSERT_TRUE(XmlLoadFile(doc, file));
  int count = 0;
  bool incompatible = false;
  ASSERT_TRUE(XmlPointsOpen(doc.document_element(), 5, puMeter, count, incompatible));
  ASSERT_EQ(count, kCount);
  QString name, code;
  double c1, c2, c3;
  int bad = 0;
  for (int i = 0; i < kCount; ++i)
    if (!XmlPointsGet(puMeter, i, name, c1, c2, c3, code) || name != QString("P%1").arg(i) ||
        c1 != 1000 + i || c2 != 2000 - i || c3 != i * 0.5)
      ++bad;
  EXPECT_EQ(bad, 0);
  for (int i : {kCount - 1, 17, 17, 16, 25000, 3, kCount - 1}) {
    ASSERT_TRUE(XmlPointsGet(puMeter, i, name, c1, c2, c3, code)) << i;
    EXPECT_EQ(name, QString("P%1").arg(i));
  }
  EXPECT_FALSE(XmlPointsGet(puMeter, kCount, name, c1, c2, c3, code));
  ASSERT_TRUE(XmlPointsGet(puMeter, 5, name, c1, c2, c3, code));  // after a miss
  EXPECT_EQ(name, "P5");
}

// The forms of a point line as the readers of point lists take them: blanks
// and tabs, quoted names and codes, the ";" separator, missing and bad
// fields, the element's name with a prefix, layouts named in any case.
TEST(PointList, LineFormsTable) {
  struct TCase {
    const char* contain;
    const char* line;
    bool ok;
    const char* name;
    double c1, c2, c3;
    const char* code;
  };
  const TCase cases[] = {
      {"name,N,E,H,code", "P1,10,20,30,k", true, "P1", 10, 20, 30, "k"},
      {"name,N,E,H,code", "  P1 , 10 , 20 , 30 , k  ", true, "P1", 10, 20, 30, "k"},
      {"name,N,E,H,code", "P1\t,10,\t20,30,k\tz", true, "P1", 10, 20, 30, "k z"},
      {"name,N,E,H,code", "P\t1,1,2,3,c", true, "P 1", 1, 2, 3, "c"},
      {"name,N,E,H,code", "\"P,1\",1,2,3,\"c,d\"", true, "P,1", 1, 2, 3, "c,d"},
      {"name,N,E,H,code", "\" Q \" junk ,1,2,3,x", true, "Q", 1, 2, 3, "x"},
      {"name,N,E,H,code", "\"Q\"", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", "\"unclosed,1,2,3", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", "P1;10;20;30;k", true, "P1", 10, 20, 30, "k"},
      {"name,N,E,H,code", "P1;10,5;20;30", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", "P1,10,20", true, "P1", 10, 20, 0, ""},
      {"name,N,E,H,code", "P1,10", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", "P1", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", ",1,2,3,k", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", "P1,x,2,3,k", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", "P1,1,2 2,3,k", false, "", 0, 0, 0, ""},
      {"name,N,E,H,code", "P1,1,2,h,k", true, "P1", 1, 2, 0, "k"},
      {"name,N,E,H,code", "P1,1,2,3,\"unclosed", true, "P1", 1, 2, 3, "unclosed"},
      {"name,N,E,H,code", "P1,1,2,3,k,extra", true, "P1", 1, 2, 3, "k"},
      {"name,N,E,H,code", "P1,1,2,3, k ,extra", true, "P1", 1, 2, 3, "k"},
      {"name,N,E,H,code", "P1,1,2,3,", true, "P1", 1, 2, 3, ""},
      {"name,N,E,H,code", "P1,1e3,-2.5,+3,k", true, "P1", 1000, -2.5, 3, "k"},
      {"name,N,E,H,code", "P1,1,2,3,  \" c, d \" ", true, "P1", 1, 2, 3, " c, d "},
      {"name,N,E,H,code", "Pă,1.5,2.25,3,ş", true, "Pă", 1.5, 2.25, 3, "ş"},
      {"NAME,n,e,h,CODE", "P1,1,2,3,k", true, "P1", 1, 2, 3, "k"},
      {"name,E,N,code", "P1 ; 2 ; 3", true, "P1", 2, 3, 0, ""},
      {"name,E,N,code", "P1,2,3,4,k", true, "P1", 2, 3, 0, "4"},
      {"name,\xCF\x86,\xCE\xBB", "a,45.5,25.5,7,code", true, "a", 45.5, 25.5, 0, ""},
      {"name,\xCF\x86,\xCE\xBB", "a,45.5,25.5", true, "a", 45.5, 25.5, 0, ""},
  };
  for (const TCase& t : cases) {
    const QByteArray xml = QByteArray("<l points_contain=\"") + t.contain + "\"><x:pnt>" + t.line + "</x:pnt></l>";
    auto doc = Parse(xml.constData());
    int count = 0;
    bool incompatible = false;
    const int wanted = QString::fromUtf8(t.contain).count(QLatin1Char(',')) == 2 ? 0
                       : QString::fromUtf8(t.contain).startsWith(QLatin1String("name,E")) ? 3 : 5;
    ASSERT_TRUE(XmlPointsOpen(doc->document_element(), wanted, puMeter, count, incompatible)) << t.line;
    QString name = "old", code = "old";
    double c1 = -1, c2 = -1, c3 = -1;
    EXPECT_EQ(XmlPointsGet(puMeter, 0, name, c1, c2, c3, code), t.ok) << t.line;
    EXPECT_EQ(name, QString::fromUtf8(t.name)) << t.line;
    EXPECT_EQ(code, QString::fromUtf8(t.code)) << t.line;
    EXPECT_EQ(c1, t.c1) << t.line;
    EXPECT_EQ(c2, t.c2) << t.line;
    EXPECT_EQ(c3, t.c3) << t.line;
  }
  // An element of another name is no point.
  auto other = Parse("<l points_contain=\"name,N,E,H,code\"><pnts>P1,1,2,3,k</pnts><x:pn>P1,1,2,3,k</x:pn></l>");
  int count = 0;
  bool incompatible = false;
  ASSERT_TRUE(XmlPointsOpen(other->document_element(), 5, puMeter, count, incompatible));
  QString name, code;
  double c1, c2, c3;
  EXPECT_FALSE(XmlPointsGet(puMeter, 0, name, c1, c2, c3, code));
  EXPECT_FALSE(XmlPointsGet(puMeter, 1, name, c1, c2, c3, code));
}

// Two threads each read their own list, open after open, at the same time:
// every point comes back from the list its thread opened.
TEST(PointList, EachThreadReadsTheListItOpened) {
  auto a = Parse("<l points_contain=\"name,N,E,code\"><pnt>a1,1,2,</pnt><pnt>a2,3,4,</pnt></l>");
  auto b = Parse("<l points_contain=\"name,N,E,code\" length_units=\"ft\"><pnt>b1,10,20,</pnt>"
                 "<pnt>b2,30,40,</pnt><pnt>b3,50,60,</pnt></l>");
  const auto read = [](const TXmlDoc* doc, int wantCount, QString first, int& wrong) {
    for (int n = 0; n < 3000; ++n) {
      int count = 0;
      bool incompatible = false;
      if (!XmlPointsOpen(doc->document_element(), 3, puMeter, count, incompatible) || count != wantCount) {
        ++wrong;
        continue;
      }
      QString name, code;
      double c1 = 0, c2 = 0, c3 = 0;
      for (int i = 0; i < count; ++i)
        if (!XmlPointsGet(puMeter, i, name, c1, c2, c3, code) || name.left(1) != first) ++wrong;
    }
  };
  int wrongA = 0, wrongB = 0;
  std::thread ta(read, a.get(), 2, QStringLiteral("a"), std::ref(wrongA));
  std::thread tb(read, b.get(), 3, QStringLiteral("b"), std::ref(wrongB));
  ta.join();
  tb.join();
  EXPECT_EQ(wrongA, 0);
  EXPECT_EQ(wrongB, 0);
}
