// Google Earth entities: names, the description table (and that user texts
// cannot break out of it), quadrant marks, extents, area and length, the
// KML colour texts, the CSV, XML and stream forms (with counts that the data
// cannot hold), the byte-order marks and the document view.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CxUtil.h"
#include "FisKmlGE.h"
#include "PlovitTest.h"

using namespace coordix;

TEST(EntityGE, NamesAndDefaults) {
  TEntityGE e;
  EXPECT_EQ(e.GetName(false, false, false), GETexts().PolygonName);
  EXPECT_EQ(e.HtmlColor, "ffffffff");
  EXPECT_EQ(e.AddLnkURL, "http://");
  e.Info1 = "12", e.Info2 = "Forest", e.InfoS = "1500 m²";
  EXPECT_EQ(e.GetName(true, false, false), "12 - Forest");
  EXPECT_EQ(e.GetName(false, true, false), QString::fromUtf8("12 (1500 m²)"));
  e.EntityType = etPath;
  EXPECT_EQ(e.GetName(false, true, false), "12");
  e.Info1.clear();
  EXPECT_EQ(e.GetName(true, false, false), "Forest");
}

TEST(EntityGE, DescriptionTableEscapesUserTexts) {
  TEntityGE e;
  const QString ad[6] = {"a1", "a2", "a3", "a4", "a5", "a6"};
  EXPECT_EQ(e.GetBoxPrez("H", "N", "D", "S", "L", ad, "A", "Ds", "U"), QString());
  e.InfoAd[2] = "x";
  EXPECT_EQ(e.GetBoxPrez("H", "N", "D", "S", "L", ad, "A", "Ds", "U"),
            "<![CDATA[<center><B><u>H</u></B></center><BR><B>a3</B> = x]]>");
  e.InfoAd[2] = "]]><script>";
  e.AddLnkURL = "http://e.org/?a=\"1\"";
  const QString box = e.GetBoxPrez("H", "N", "D", "S", "L", ad, "A", "Ds", "U");
  EXPECT_EQ(box.count("]]>"), 1);
  EXPECT_TRUE(box.endsWith("]]>"));
  EXPECT_FALSE(box.contains("<script>"));
  EXPECT_TRUE(box.contains("<a href=\"http://e.org/?a=&quot;1&quot;\">"));
}

TEST(EntityGE, QuadrantsExtentsAreaAndLength) {
  TEntityGE e;
  e.AddPoint("a", 0, 179), e.AddPoint("b", 1, -179);
  EXPECT_TRUE(e.HasPointsInCadrIIandIII());
  // Replacing the point clears the mark of its former longitude.
  e.SetPoint(1, "b", 1, 178);
  EXPECT_FALSE(e.HasPointsInCadrIIandIII());
  TEntityGE m;
  m.AddPoint("a", 0, -1), m.AddPoint("b", 1, 1);
  double a, b, c, d;
  m.GetMinMax(a, b, c, d);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(d, -1);
  TEntityGE p;
  p.AddPoint("1", 0, 0), p.AddPoint("2", 3, 0), p.AddPoint("3", 3, 4);
  p.AddPoint(QString(45, 'n'), 0, 0);
  EXPECT_EQ(p.Point(3).Name().size(), 39);
  double area, len;
  p.EntityType = etPath;
  p.ClearPoints();
  p.AddPoint("1", 0, 0), p.AddPoint("2", 3, 0), p.AddPoint("3", 3, 4);
  p.GetAreaAndLenght(area, len);
  EXPECT_NEAR(len, 7, 1e-12);
  p.EntityType = etPolygon;
  p.GetAreaAndLenght(area, len);
  EXPECT_NEAR(len, 12, 1e-12);
  EXPECT_NEAR(area, 6, 1e-12);
  // The label point of an L-shaped outline lies inside the L.
  TEntityGE l;
  const double pts[6][2] = {{45, 25}, {45, 25.02}, {45.005, 25.02}, {45.005, 25.005}, {45.02, 25.005}, {45.02, 25}};
  for (auto& q : pts) l.AddPoint("p", q[0], q[1]);
  double ip, il;
  l.GetPtInside(ip, il);
  const bool inLeg = (ip > 45 && ip < 45.005 && il > 25 && il < 25.02) ||
                     (ip > 45 && ip < 45.02 && il > 25 && il < 25.005);
  EXPECT_TRUE(inLeg) << ip << " " << il;
}

TEST(EntityGE, KmlColourTexts) {
  EXPECT_EQ(ColorToKmlHex(50, 0x0000FF), "7f0000ff");
  EXPECT_EQ(ColorToKmlHex(0, 0xFFFFFF), "00ffffff");
  EXPECT_EQ(KmlHexToColor("7fffaa00"), 0xFFAA00u);
  EXPECT_EQ(KmlHexToOpacity("7fffaa00"), 50);
  EXPECT_EQ(KmlHexToOpacity("3f4080ff"), 25);
  EXPECT_EQ(KmlHexToColor(""), 0xFFFFFFu);
  EXPECT_EQ(KmlHexToOpacity("zz00ff00"), 100);
  EXPECT_EQ(KmlHexToColor("zz00ff00"), 0x00FF00u);
  // An entity's fill colour set as a colour and an opacity reads back the same.
  TEntityGE e;
  EXPECT_EQ(e.GetColor(), 0xFFFFFFu);
  EXPECT_EQ(e.GetOpacityProcent(), 100);
  e.SetHtmlColor(0x0000FF, 50);
  EXPECT_EQ(e.HtmlColor, "7f0000ff");
  EXPECT_EQ(e.GetColor(), 0x0000FFu);
  EXPECT_EQ(e.GetOpacityProcent(), 50);
  e.SetHtmlColor(0x00AA11, 100);
  EXPECT_EQ(e.HtmlColor, "ff00aa11");
}

TEST(EntityGE, CsvForms) {
  struct Case {
    const char* line;
    TEntityType kind;
    const char* color;
  } cases[] = {
      {"ENT_POLYGON,1,a,,,o1", etPolygon, "7f0000ff"},
      {"ENT_PATHLIN,1,a,,,o1", etPath, "ff0000ff"},
      {"ENT_POLYGON,1,a,,,x16711680", etPolygon, "7f0000ff"},
      {"ENT_POLYGON,1,a,,,,1.0", etPolygon, "7fffaa00"},
      {"ENT_POLYGON,1,a,,,123456789", etPolygon, "7fffaa00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TEntityGE e;
    int i = 0;
    bool oom = false;
    ASSERT_TRUE(e.LoadFromCsvStringList({c.line}, i, u',', false, "7fffaa00", oom));
    EXPECT_EQ(e.EntityType, c.kind);
    EXPECT_EQ(e.HtmlColor, c.color);
    EXPECT_EQ(e.IdxImgSymb, 0);  // fields past the end keep their defaults
  }
  // Two paths whose numeric fields are never taken for points; a bad width
  // and icon fall back.
  const QStringList lines = {"PLACES_NAME,Here", "ENT_PATHLIN,1,10,,,ff0000ff,12,12", "P1,45.1,25.2",
                             "\"P 2\",45.3,25.4", "ENT_PATHLIN,1,10", "P3,45,25"};
  QTemporaryDir dir;
  QFile f(dir.path() + "/e.csv");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lines.join("\r\n").toUtf8());
  f.close();
  TGEEntityList list;
  QString place;
  bool grown = false, oom = false;
  ASSERT_TRUE(LoadEntityListFromFile(f.fileName(), u',', false, false, false, false, "7fffaa00", list,
                                     place, grown, oom));
  EXPECT_EQ(place, "Here");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].second->Count(), 2);
  EXPECT_EQ(list[0].second->Point(1).Name(), "P 2");
  EXPECT_EQ(list[0].second->LineWidth, 2.0);
  EXPECT_EQ(list[1].second->Count(), 1);
  // Points without a record line make a point group; a quote and the
  // separator in texts come back whole.
  TEntityGE g;
  int i = 0;
  ASSERT_TRUE(g.LoadFromCsvStringList({"P1,45,25", "P2,46,26"}, i, u',', false, "7fffaa00", oom));
  EXPECT_EQ(g.EntityType, etGrpPts);
  EXPECT_EQ(g.HtmlColor, "ffffffff");
  g.Info2 = "say \"hi\", then go";
  QStringList out;
  g.SaveToCsvStringList(out, u',', false);
  TEntityGE r;
  i = 0;
  ASSERT_TRUE(r.LoadFromCsvStringList(out, i, u',', false, "7fffaa00", oom));
  EXPECT_EQ(r.Info2, g.Info2);
  EXPECT_TRUE(r.IsEqualWith(g));
  EXPECT_EQ(r.Count(), 2);
}

TEST(EntityGE, XmlAndStreamRoundTrips) {
  TEntityGE e;
  e.EntityType = etPath;
  e.Info1 = "a", e.UseAddAdr = false, e.AddLnkNum = "link", e.AddLnkURL = "http://x.org/y";
  e.AddDst = "d", e.AddFol = "f";  // the XML form shows a row only with its text
  e.AddPoint("P, 1", 45.5, 25.25);
  TEntityGE x;
  ASSERT_TRUE(x.LoadFromXmlText(e.SaveToXmlText()));
  EXPECT_FALSE(x.UseAddAdr);
  EXPECT_EQ(x.AddLnkURL, "http://x.org/y");
  EXPECT_EQ(x.Point(0).Name(), "P, 1");
  EXPECT_EQ(x.Point(0).lam, 25.25);
  // Without "add_box" the box is off and the other flags keep their values.
  TEntityGE nb;
  ASSERT_TRUE(nb.LoadFromXmlText("<coordix_entities version=\"1.0\"><entity><entity_type>polygon</entity_type></entity></coordix_entities>"));
  EXPECT_FALSE(nb.UseAddBox);
  EXPECT_TRUE(nb.UseAddAdr);

  QByteArray bytes;
  QString xml;
  e.ClipboardData(bytes, xml);
  TEntityGE s;
  ASSERT_TRUE(s.FromClipboardData(bytes, QString()));
  EXPECT_TRUE(s.IsEqualWith(e));
  EXPECT_EQ(s.Count(), 1);
  TEntityGE t;
  ASSERT_TRUE(t.FromClipboardData(QByteArray(), xml));
  EXPECT_TRUE(t.IsEqualWith(e));
  // A point count larger than the bytes that follow is refused before the
  // points are made; so is a text length past the end.
  QByteArray bad = bytes;
  const int countAt = bytes.size() - 96 - 4;
  bad[countAt] = char(0xFF), bad[countAt + 1] = char(0xFF), bad[countAt + 2] = char(0xFF), bad[countAt + 3] = 0x7F;
  TEntityGE u;
  EXPECT_FALSE(u.FromClipboardData(bad, QString()));
  EXPECT_EQ(u.Count(), 0);
  QByteArray badText = bytes.left(8);  // the first text announces 2 GB
  badText.append("\xFF\xFF\xFF\x7F", 4);
  EXPECT_FALSE(u.FromClipboardData(badText, QString()));
}

TEST(EntityGE, ByteOrderMarksAreExactlyTheRealOnes) {
  struct Case {
    QByteArray bytes;
    int enc;
  } cases[] = {{"\xEF\xBB\xBFx", 1}, {"\xEF\xBBx", 0}, {"\xBB\xEFx", 0}, {"\xFF\xFEx", 2},
               {"\xFE\xFFx", 3}, {QByteArray("\0\0\xFE\xFF", 4), 0}, {"x", 0}};
  for (const auto& c : cases) EXPECT_EQ(EncodingFromBom(c.bytes), c.enc) << c.bytes.toHex().toStdString();
}

TEST(EntityGE, DocumentViewAndRing) {
  EXPECT_NEAR(ViewRangeOfBox(45, 25, 46, 25.5, 10), 166853, 1);
  EXPECT_NEAR(ViewRangeOfBox(45, -1, 45.5, 1, 10), 251349, 1);
  EXPECT_EQ(ViewRangeOfBox(45, 25, 45, 25, 7), 7000);
  // A polygon of two points writes three tuples; a dltNotDraw polygon has no label point.
  TGEEntityList list;
  auto e = std::make_unique<TEntityGE>();
  e->AddPoint("a", 45, 25), e->AddPoint("b", 45.1, 25.1);
  e->DrawLabel = dltNotDraw;
  list.emplace_back("a", std::move(e));
  TGEDrawOpts o;
  o.FoldPlg = "P";
  const QString kml = BuildEntityKml("", "", "", "", o, list).join("\n");
  EXPECT_FALSE(kml.contains("MultiGeometry"));
  EXPECT_TRUE(kml.contains("<coordinates>25.0,45.0,0 25.1,45.1,0 25.0,45.0,0 </coordinates>"));
}

// The document written in pieces is the document written whole, byte for
// byte, wherever the pieces are cut (after every part, in runs of parts,
// all at the end), also with texts outside the basic plane; a piece refused
// ends the writing there.
TEST(EntityGE, TheDocumentInPiecesIsTheWholeDocument) {
  TGEEntityList list;
  const QString odd = QString::fromUtf8("Ţ \xF0\x9D\x84\x9E ") + QStringLiteral(" <&> ]]>");
  for (int i = 0; i < 40; ++i) {
    auto e = std::make_unique<TEntityGE>();
    e->EntityType = TEntityType(i % 3);
    e->Info1 = QString::number(i) + odd;
    e->SubFolder = i % 4 == 0 ? QString() : QStringLiteral("S%1").arg(i % 4);
    for (int k = 0; k < 3 + i % 3; ++k) e->AddPoint(QString::number(k), 45 + 0.001 * (i + k), 25 + 0.002 * (i * k));
    list.emplace_back(QString::number(i), std::move(e));
  }
  TGEDrawOpts o;
  o.FoldPlg = "P", o.FoldPath = "C", o.FoldGrpPts = "G";
  const QByteArray whole = KmlLinesToBytes(BuildEntityKml("Plovit", "1", "https://x", odd, o, list));
  ASSERT_GT(whole.size(), 10000);
  for (const int every : {1, 2, 7, 1000000}) {
    TKmlBytes bytes;
    QByteArray pieces;
    int calls = 0;
    ASSERT_TRUE(WriteEntityKml("Plovit", "1", "https://x", odd, o, list, [&](QStringList& L, bool last) {
      if (!last && ++calls % every != 0) return true;
      pieces += bytes.Encode(L);
      L.clear();
      return true;
    }));
    EXPECT_EQ(pieces == whole, true) << "a piece every " << every << " parts";
  }
  int calls = 0;
  EXPECT_FALSE(WriteEntityKml("", "", "", "", o, list, [&](QStringList&, bool) { return ++calls < 5; }));
  EXPECT_EQ(calls, 5);
}

// The KML and entity-list writers follow the rule of every XML the program
// writes: a text is kept as typed (a leading U+FEFF, a TAB, a line break
// too) and the file is read by xmllint, or a text with a character XML
// cannot hold (U+FFFE, U+FFFF, a control, half of a surrogate pair) is
// refused with its place and character named and nothing is written.
TEST(EntityGE, TextsNoXmlHoldsAreRefusedWithTheirPlace) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  QTemporaryDir dir;
  const auto listOf = [](const QString& info2) {
    TGEEntityList list;
    auto e = std::make_unique<TEntityGE>();
    e->EntityType = etPolygon;
    e->Info1 = QStringLiteral("P1");
    e->Info2 = info2;
    for (int k = 0; k < 4; ++k) e->AddPoint(QString::number(k + 1), 45 + 0.001 * k, 25 + 0.002 * (k % 2));
    list.emplace_back(QStringLiteral("1"), std::move(e));
    return list;
  };
  TGEDrawOpts o;
  o.FoldPlg = "P";
  // Kept as typed: the file is read by xmllint and the text read back.
  const QString kept = QChar(0xFEFF) + QStringLiteral("a\tb\nc ") + QString::fromUtf8("\xF0\x9D\x84\x9E");
  {
    const TGEEntityList list = listOf(kept);
    const QString xml = dir.filePath("kept.xml"), kml = dir.filePath("kept.kml");
    QString why;
    ASSERT_TRUE(SaveEntityListXml(xml, list, &why)) << why.toStdString();
    EXPECT_EQ(plovit::test::Run("xmllint", {"--noout", xml}).exitCode, 0);
    TGEEntityList back;
    QString place;
    bool added = false, oom = false;
    ASSERT_TRUE(LoadEntityListFromFile(xml, u',', false, false, false, false, QString(), back, place, added, oom));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].second->Info2, kept);
    QFile f(kml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(KmlLinesToBytes(BuildEntityKml("Plovit", "1", "", "Loc", o, list)));
    f.close();
    EXPECT_EQ(plovit::test::Run("xmllint", {"--noout", kml}).exitCode, 0);
  }
  for (const QChar bad : {QChar(0xFFFE), QChar(0xFFFF), QChar(0x0001), QChar(0x001F), QChar(0xD834), QChar(0xDD1E)}) {
    SCOPED_TRACE(QString::number(bad.unicode(), 16).toStdString());
    const TGEEntityList list = listOf(QStringLiteral("ab") + bad + QStringLiteral("c"));
    const QString code = QString::number(bad.unicode(), 16).toUpper().rightJustified(4, u'0');
    const QString xml = dir.filePath("bad.xml");
    QString why;
    EXPECT_FALSE(SaveEntityListXml(xml, list, &why));
    EXPECT_FALSE(QFileInfo::exists(xml)) << "nothing is written";
    EXPECT_TRUE(why.contains(code)) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("description"))) << why.toStdString();
    QString kmlWhy;
    int handed = 0;
    const bool written = WriteEntityKml(
        "Plovit", "1", "", "Loc", o, list,
        [&](QStringList& L, bool) {
          for (const QString& l : L) handed += l.contains(bad) ? 1 : 0;
          L.clear();
          return true;
        },
        &kmlWhy);
    EXPECT_FALSE(written);
    EXPECT_EQ(handed, 0) << "no line holding it is handed on";
    EXPECT_TRUE(kmlWhy.contains(code)) << kmlWhy.toStdString();
    EXPECT_TRUE(kmlWhy.contains(QStringLiteral("Placemark (1)"))) << kmlWhy.toStdString();
  }
}
