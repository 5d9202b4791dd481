// Every hostile text as a person's notes in a CPXML and a CGXML file: every
// text the file was given is read back as it was written (and xmllint takes
// the file), or the file is refused before it is written with its element and
// character named. (What the person's notes make of a text is the model's.)
#include "AncpiTestKit.h"

#include "HostileTexts.h"
#include "PlovitTest.h"
#include "UtilXml.h"

namespace plovit::cadastre {
namespace {

using namespace ancpitest;
using AncpiHostile = AncpiFixture;

// Every element text of a document, in document order.
QStringList Texts(const TXmlDoc& doc) {
  QStringList out;
  XmlWalk(doc, [&](TXmlNode n, bool&) {
    if (n.type() == pugi::node_element && n.text()) out << XmlNodeText(n);
  });
  return out;
}

TEST_F(AncpiHostile, EveryTextIsReadBackAsTypedOrTheFileRefusedWithItsPlace) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  int n = 0;
  for (const bool cp : {true, false})
    for (const test::THostileText& h : test::HostileTexts()) {
      SCOPED_TRACE(std::string(cp ? "CPXML: " : "CGXML: ") + h.Name);
      TAncpiWork w;
      if (cp) FillCpWork(w);
      else FillCgWork(w);
      TPerson p = w.persons.GetPerson(0);
      p.SetObs(h.Text);
      w.persons.SetPerson(0, p);
      const QString path = Path(QStringLiteral("h%1.").arg(++n) + (cp ? "cpxml" : "cgxml"));
      TAncpiXmlFile f;
      const bool built = f.SetAllData(path, w.aut, &w.persons, &w.deeds, cp ? nullptr : &w.regs,
                                      cp ? nullptr : &w.contested, &w.imobile, &w.info);
      if (h.XmlBadAt > 0) {
        EXPECT_FALSE(built);
        EXPECT_TRUE(f.BuildError().contains("Person")) << f.BuildError().toStdString();
        EXPECT_TRUE(f.BuildError().contains(
            QString::number(XmlFindBadChar(h.Text).Code, 16).toUpper().rightJustified(4, u'0')))
            << f.BuildError().toStdString();
        sink.errors.clear();
        EXPECT_FALSE(f.SaveToFile(path));
        EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is written";
        EXPECT_EQ(sink.errors.size(), 1);
        sink.errors.clear();
        continue;
      }
      ASSERT_TRUE(built) << f.BuildError().toStdString();
      ASSERT_TRUE(f.SaveToFile(path));
      const auto lint = test::Run("xmllint", {"--noout", path});
      EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
      TAncpiXmlFile g;
      ASSERT_TRUE(g.LoadFromFile(path)) << sink.errors.join(u'\n').toStdString();
      EXPECT_EQ(Texts(g.Doc()), Texts(f.Doc())) << "every text read back as it was written";
      EXPECT_TRUE(Texts(f.Doc()).contains(p.Obs())) << "the notes are the person's";
    }
}

}  // namespace
}  // namespace plovit::cadastre
