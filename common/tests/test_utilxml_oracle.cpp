// Point-list XML checked by independent readers: xmllint accepts the file and
// python3's ElementTree reads back the exact "pnt" texts; a DTD entity in a
// document is not expanded.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeSink.h"
#include "PlovitTest.h"
#include "UtilXml.h"

using namespace plovit;

TEST(PointListOracle, XmllintAndElementTreeReadTheFile) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/pts.xml";
  auto doc = XmlNewDocRoot("points", "1.0");
  XmlPointsBegin(doc->document_element(), 6, QString::fromUtf8("Stereo 70 & \"Bucureşti\" <1>"),
                 puUSSurvFoot);
  XmlPointsAdd(6, "P,1", 5000, 3000, 120.5, "", 3, 2);
  XmlPointsAdd(6, QString::fromUtf8("Ştefan<&>"), 1e-5, 123456789.123, -0.5, "gard,nou", 3, -1);
  XmlPointsAddText(6, "info: \"quoted\" & <tagged>");
  ASSERT_TRUE(XmlSaveFile(*doc, f));

  const auto lint = plovit::test::Run("xmllint", {"--noout", f});
  EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
  const auto py = plovit::test::Run(
      "python3",
      {"-c",
       "import sys, xml.etree.ElementTree as ET\n"
       "r = ET.parse(sys.argv[1]).getroot()\n"
       "out = [r.tag, r.get('version'), r.get('points_contain'), r.get('system_name'),\n"
       "       r.get('length_units'), r.get('scale_to_meter')]\n"
       "out += [p.text for p in r.findall('pnt')]\n"
       "sys.stdout.buffer.write('\\n'.join(out).encode('utf-8'))\n",
       f});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QStringList got = QString::fromUtf8(py.out).split('\n');
  EXPECT_EQ(got, QStringList({"points", "1.0", "name,E,N,H,code",
                              QString::fromUtf8("Stereo 70 & \"Bucureşti\" <1>"), "us-ft",
                              "0.3048006096012192", "\"P,1\",5000.000,3000.000,120.50,",
                              QString::fromUtf8("Ştefan<&>,0.000,123456789.123,-0.5,\"gard,nou\""),
                              "info: \"quoted\" & <tagged>"}));
}

TEST(PointListOracle, DtdEntitiesAreNotExpanded) {
  plovit::test::FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/dtd.xml";
  QFile out(f);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE points [ <!ENTITY big \"EXPANDED\"> <!ENTITY ext SYSTEM \"file:///etc/passwd\"> ]>\n"
            "<points version=\"1.0\" points_contain=\"name,N,E,code\">"
            "<pnt>&big;,1,2,&ext;</pnt><pnt>&#65;&amp;B,3,4,c</pnt></points>\n");
  out.close();
  TXmlDoc doc;
  ASSERT_TRUE(XmlLoadFile(doc, f));
  EXPECT_TRUE(XmlCheckRoot(doc, "points", "1.0", "0"));
  QString text;
  int count = 0;
  bool incompatible = false;
  ASSERT_TRUE(XmlPointsOpen(doc.document_element(), 3, puMeter, count, incompatible));
  ASSERT_TRUE(XmlPointsGetText(0, text));
  EXPECT_EQ(text, "&big;,1,2,&ext;");
  EXPECT_FALSE(text.contains("EXPANDED"));
  EXPECT_FALSE(text.contains("root:"));
  ASSERT_TRUE(XmlPointsGetText(1, text));
  EXPECT_EQ(text, "A&B,3,4,c");  // predefined and character references only
  const QByteArray saved = XmlSaveBytes(doc);
  EXPECT_FALSE(saved.contains("EXPANDED"));
}
