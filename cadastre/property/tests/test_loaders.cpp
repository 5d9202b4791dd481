// The loaders of a property from CP, CPXML and CGXML files, and the two
// pickers with their messages, the injected choice and warning 904.
#include <QFile>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "FisAncpiAll.h"
#include "FisAncpiCP.h"
#include "MyIniFis.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

class TPickSink : public ancpitest::TAncpiSink {
 public:
  int contAnswer = mrNo;
  bool contTick = false;
  QStringList asked;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    asked << text;
    checked = contTick;
    return contAnswer;
  }
};

// A pick that records what it was shown and answers with a fixed index.
struct TPickProbe {
  int answer = 0;
  QString itemName, heading;
  QStringList items;
  int calls = 0;
  TPickOneItem Fn() {
    return [this](const QString& name, const QString& head, const QStringList& lines) {
      ++calls;
      itemName = name, heading = head, items = lines;
      return answer;
    };
  }
};

class Loaders : public ancpitest::AncpiFixture {
 protected:
  void SetUp() override {
    ancpitest::AncpiFixture::SetUp();
    SetMsgSink(&pickSink);
    cadastre::VudIniFileName = Path(QStringLiteral("VUD.ini"));
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ancpitest::AncpiFixture::TearDown();
  }

  // A CPXML work with two properties: the kit's house at SIRUTA 202 and a
  // second one, land only, at 201.
  QString WriteTwoProperties(const QString& name) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    auto* second = new TImobil;
    second->FImobilType = kImobVechi;
    second->FNrCad = QStringLiteral("456");
    second->FAddress = ancpitest::AncpiAddress(201, QStringLiteral("Soarelui"), QStringLiteral("3"));
    TParcela* land = ancpitest::AncpiSquare(true, 0, 300, 400, 30, QStringLiteral("q"));
    land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 900, 1, QStringLiteral("A")));
    second->Parcele.Add(land);
    w.imobile.Add(second);
    const QString path = Path(name);
    TAncpiXmlFile f;
    EXPECT_TRUE(f.SetAllData(path, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info))
        << f.BuildError().toStdString();
    EXPECT_TRUE(f.SaveToFile(path));
    return path;
  }

  QString WriteCp(const QString& name, int32_t siruta = 202) {
    TObjCP cp;
    CP_FileDescription d;
    d.CadastralNo = "99";
    d.SIRUTA = siruta;
    d.SurveyorName = "Pop Ion";
    d.SurveyorLicense = "RO-CJ-F 0123";
    cp.SetFileDescription(d);
    cp.AddBuilding({"C1", "casa", "", "CL", ""});
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}}) cp.AddPoint({0, "1", "TEREN", x, y});
    const QString path = Path(name);
    EXPECT_EQ(cp.WriteToCPFile(path), cpOk);
    return path;
  }

  TPickSink pickSink;
};

TEST_F(Loaders, EachFileKindInAnyCase) {
  const QString two = WriteTwoProperties(QStringLiteral("work.CpXml"));
  const QString cp = WriteCp(QStringLiteral("doc.cP"));
  ASSERT_TRUE(QFile::copy(two, Path(QStringLiteral("work.xml"))));
  TImobile im;
  QString why;
  EXPECT_TRUE(LoadImobileFromFile(two, &im, &why)) << why.toStdString();
  EXPECT_EQ(im.Count(), 2);
  EXPECT_TRUE(LoadImobileFromFile(cp, &im, &why)) << why.toStdString();
  ASSERT_EQ(im.Count(), 1);
  EXPECT_EQ(im.GetImobil(0)->FAddress.Siruta(), 202);
  EXPECT_FALSE(LoadImobileFromFile(Path(QStringLiteral("work.xml")), &im, &why));
  EXPECT_EQ(im.Count(), 0);
  EXPECT_FALSE(LoadImobileFromFile(cp, nullptr));

  // A missing CP file is a failure with its reason, not an empty property.
  why.clear();
  EXPECT_FALSE(LoadImobileFromFile(Path(QStringLiteral("missing.CP")), &im, &why));
  EXPECT_TRUE(why.contains(QStringLiteral("missing.CP"))) << why.toStdString();
  int code = -1;
  QString a, b, c;
  EXPECT_FALSE(LoadImobileFromCPFile(Path(QStringLiteral("missing.cp")), &im, a, b, c, code));
  EXPECT_EQ(code, cpNoFile);
  EXPECT_TRUE(LoadImobileFromCPFile(cp, &im, a, b, c, code));
  EXPECT_EQ(a, QStringLiteral("Pop Ion"));
  EXPECT_EQ(b, QStringLiteral("RO-CJ-F 0123"));
  EXPECT_TRUE(c.isEmpty());

  // The work information is cleared first, and filled from an exchange file.
  TInfoSuplLucr info;
  info.FormatPag = QStringLiteral("A3");
  EXPECT_TRUE(LoadImobileFromFileCM(cp, &im, &info));
  EXPECT_TRUE(info.FormatPag.isEmpty());
  EXPECT_TRUE(LoadImobileFromFileCM(two, &im, &info, &why)) << why.toStdString();
  EXPECT_EQ(im.Count(), 2);
  EXPECT_FALSE(LoadImobileFromFileCM(Path(QStringLiteral("work.xml")), &im, &info));

  // The record loaders read exchange files only.
  TPersonList persons;
  TDeedList deeds;
  EXPECT_TRUE(LoadPersonListFromXmlFile(two, &persons));
  EXPECT_EQ(persons.Count(), 3);
  EXPECT_TRUE(LoadDeedListFromXmlFile(two, &deeds));
  EXPECT_EQ(deeds.Count(), 2);
  TPersonList p2;
  TDeedList d2;
  EXPECT_TRUE(LoadPersDeedsFromXmlFile(two, &p2, &d2));
  EXPECT_EQ(p2.Count(), 3);
  EXPECT_FALSE(LoadPersonListFromXmlFile(Path(QStringLiteral("work.xml")), &persons));
  EXPECT_FALSE(LoadPersonListFromXmlFile(cp, &persons));
  EXPECT_FALSE(LoadDeedListFromXmlFile(two, nullptr));
  EXPECT_TRUE(pickSink.errors.isEmpty()) << "the loaders show nothing";
}

TEST_F(Loaders, SectorExchangeFileWithItsRegistrations) {
  ancpitest::TAncpiWork w;
  ancpitest::FillCgWork(w);
  const QString path = Path(QStringLiteral("sector.CgXml"));
  TAncpiXmlFile f;
  ASSERT_TRUE(f.SetAllData(path, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, &w.info))
      << f.BuildError().toStdString();
  ASSERT_TRUE(f.SaveToFile(path));
  TImobile im;
  QString why;
  ASSERT_TRUE(LoadImobileFromFile(path, &im, &why)) << why.toStdString();
  ASSERT_EQ(im.Count(), 1);
  EXPECT_EQ(im.GetImobil(0)->FNrCF, QStringLiteral("50124"));
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contested;
  ASSERT_TRUE(LoadRegDataFromXmlFile(path, &persons, &deeds, &regs, &contested));
  EXPECT_EQ(persons.Count(), 2);
  EXPECT_EQ(deeds.Count(), 2);
  EXPECT_EQ(regs.Count(), w.regs.Count());
  EXPECT_FALSE(LoadRegDataFromXmlFile(path, nullptr, &deeds, &regs, &contested));
  cadastre::IsSystematicMode = false;
}

TEST_F(Loaders, PickOneOfTwoPropertiesAndTheLocalityWarning) {
  const QString two = WriteTwoProperties(QStringLiteral("two.cpxml"));
  TPickProbe probe;
  probe.answer = 1;
  TImobil chosen;
  bool showDif = true;
  ASSERT_TRUE(SelectImobilFromFile(probe.Fn(), two, 201, &chosen, showDif));
  EXPECT_EQ(probe.itemName, QStringLiteral("un imobil"));
  ASSERT_EQ(probe.items.size(), 2);
  EXPECT_TRUE(probe.items[0].startsWith(QStringLiteral("Imobil 1"))) << probe.items[0].toStdString();
  EXPECT_TRUE(probe.heading.startsWith(QString::fromUtf8("Fişier creat de: "))) << probe.heading.toStdString();
  EXPECT_TRUE(probe.heading.contains(QString::fromUtf8(", Serie şi număr autorizaţie: RO-CJ-F")));
  EXPECT_TRUE(probe.heading.contains(QStringLiteral("\nProprietar(i): ")));
  EXPECT_EQ(chosen.FNrCad, QStringLiteral("456"));
  EXPECT_TRUE(pickSink.asked.isEmpty()) << "same locality: no question";

  // Another locality: question 904; No changes nothing.
  probe.answer = 0;
  pickSink.contAnswer = mrNo;
  EXPECT_FALSE(SelectImobilFromFile(probe.Fn(), two, 201, &chosen, showDif));
  ASSERT_EQ(pickSink.asked.size(), 1);
  EXPECT_EQ(pickSink.asked[0], GetAttentionVUD(904));
  EXPECT_EQ(chosen.FNrCad, QStringLiteral("456"));
  // Yes with the box ticked: taken, and the question is silenced in memory and file.
  pickSink.contAnswer = mrYes;
  pickSink.contTick = true;
  ASSERT_TRUE(SelectImobilFromFile(probe.Fn(), two, 201, &chosen, showDif));
  EXPECT_EQ(chosen.FNrCad, QStringLiteral("123"));
  EXPECT_FALSE(showDif);
  EXPECT_EQ(IniReadValue(cadastre::VudIniFileName, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgDifSiruta"),
                         true)
                .toBool(),
            false);
  // Silenced: taken without asking.
  pickSink.contAnswer = mrNo;
  ASSERT_TRUE(SelectImobilFromFile(probe.Fn(), two, 201, &chosen, showDif));
  EXPECT_EQ(pickSink.asked.size(), 2);
  // The user gives up.
  probe.answer = -1;
  EXPECT_FALSE(SelectImobilFromFile(probe.Fn(), two, 0, &chosen, showDif));
}

TEST_F(Loaders, PickerMessages) {
  const QString cp = WriteCp(QStringLiteral("one.CP"));
  TPickProbe probe;
  TImobil chosen;
  bool showDif = true;
  // One property still shows the pick with its one line.
  ASSERT_TRUE(SelectImobilFromFile(probe.Fn(), cp, 202, &chosen, showDif));
  EXPECT_EQ(probe.items.size(), 1);
  EXPECT_EQ(probe.heading, QString::fromUtf8("Fişier creat de: Pop Ion, Serie şi număr autorizaţie: RO-CJ-F 0123"));

  ASSERT_TRUE(WriteAll(Path(QStringLiteral("bad.cp")), "XYZ"));
  ASSERT_TRUE(WriteAll(Path(QStringLiteral("empty.cgxml")), ""));
  ASSERT_TRUE(WriteAll(Path(QStringLiteral("work.xml")), "<CPXML/>"));
  const struct {
    QString file;
    QString message;
  } cases[] = {
      {Path(QStringLiteral("bad.cp")), GetMsgVUD(2)},
      {Path(QStringLiteral("empty.cgxml")), GetMsgVUD(1, QStringLiteral("empty.cgxml"))},
      {Path(QStringLiteral("work.xml")), GetMsgVUD(27)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    pickSink.errors.clear();
    probe.calls = 0;
    EXPECT_FALSE(SelectImobilFromFile(probe.Fn(), c.file, 0, &chosen, showDif));
    ASSERT_FALSE(pickSink.errors.isEmpty());
    EXPECT_EQ(pickSink.errors.last(), c.message);
    EXPECT_EQ(probe.calls, 0);
  }
  pickSink.errors.clear();
  EXPECT_FALSE(SelectImobilFromFile(probe.Fn(), Path(QStringLiteral("gone.cp")), 0, &chosen, showDif));
  ASSERT_EQ(pickSink.errors.size(), 1);
  EXPECT_TRUE(pickSink.errors[0].contains(QStringLiteral("gone.cp")));
}

TEST_F(Loaders, PickOneBuildingsUnits) {
  const QString two = WriteTwoProperties(QStringLiteral("units.cgxml.CPXML"));
  TPickProbe probe;
  TLstIUinfo units;
  TLstPartiComInfo parts;
  ASSERT_TRUE(SelectConstrUIFromFile(probe.Fn(), two, units, parts));
  EXPECT_EQ(probe.itemName, QString::fromUtf8("o construcţie"));
  ASSERT_EQ(probe.items.size(), 2) << "one line per building of every property";
  EXPECT_TRUE(probe.items[0].contains(QString::fromUtf8(" - Construcţia: C1"))) << probe.items[0].toStdString();
  EXPECT_TRUE(probe.items[0].endsWith(QString::fromUtf8(" Număr unităti individuale: 2")));
  EXPECT_EQ(units.size(), 2);
  EXPECT_EQ(units[1].NrAp, QStringLiteral("2"));
  ASSERT_EQ(parts.size(), 1);

  // A chosen building without units: message 23 and false.
  pickSink.errors.clear();
  ancpitest::TAncpiWork nu;
  ancpitest::FillCpWork(nu);
  nu.imobile.GetImobil(0)->Parcele.Find(2)->EditConstrInfo().LstIUinfo.clear();
  {
    TAncpiXmlFile f;
    const QString path = Path(QStringLiteral("nounits.cpxml"));
    ASSERT_TRUE(f.SetAllData(path, nu.aut, &nu.persons, &nu.deeds, nullptr, nullptr, &nu.imobile, &nu.info));
    ASSERT_TRUE(f.SaveToFile(path));
    probe.answer = 1;
    TLstIUinfo none;
    EXPECT_FALSE(SelectConstrUIFromFile(probe.Fn(), path, none, parts));
    EXPECT_EQ(pickSink.errors.value(0), GetMsgVUD(23));
    EXPECT_TRUE(none.isEmpty());
    probe.answer = 0;
  }

  // A file whose properties have land only gives 108; a CP file 27.
  ancpitest::TAncpiWork w;
  ancpitest::FillCpWork(w);
  TImobil* im = w.imobile.GetImobil(0);
  while (im->Parcele.Count() > 1) im->Parcele.Delete(1);
  TAncpiXmlFile f;
  const QString landOnly = Path(QStringLiteral("land.cpxml"));
  ASSERT_TRUE(f.SetAllData(landOnly, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
  ASSERT_TRUE(f.SaveToFile(landOnly));
  pickSink.errors.clear();
  EXPECT_FALSE(SelectConstrUIFromFile(probe.Fn(), landOnly, units, parts));
  EXPECT_EQ(pickSink.errors.value(0), GetMsgVUD(108));
  pickSink.errors.clear();
  EXPECT_FALSE(SelectConstrUIFromFile(probe.Fn(), WriteCp(QStringLiteral("x.cp")), units, parts));
  EXPECT_EQ(pickSink.errors.value(0), GetMsgVUD(27));
}

}  // namespace
