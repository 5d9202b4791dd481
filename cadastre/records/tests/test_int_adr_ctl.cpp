// The address dialog's controller over the register fixtures: the cascade,
// each check in its order with the control to focus, "Neidentificată" and
// "999999", the remembered locality per section, the identifier kept.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "IntAdrCtl.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "RecordingSink.h"
#include "RegistersFixture.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

class IntAdrCtl : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    saved = documents::VudIniFileName;
    documents::VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  }
  void TearDown() override {
    documents::VudIniFileName = saved;
    documents::IsSystematicMode = false;
    test::RegistersTest::TearDown();
  }
  // The last message shown (an error), empty when none.
  QString Last() const { return sink.shown.isEmpty() ? QString() : sink.shown.back().text; }
  QTemporaryDir dir;
  QString saved;
  vocabtest::TRecordingSink sink;
};

int IndexOf(const QStringList& l, const QString& s) { return int(l.indexOf(s)); }

// Cluj-Napoca (101) chosen through the cascade for a person.
void ChooseClujNapoca(TIntAdrCtl& c) {
  c.SetCounty(IndexOf(c.Counties, QStringLiteral("Cluj")));
  c.SetUat(IndexOf(c.Uats, QStringLiteral("Cluj-Napoca")));
  c.SetLocality(IndexOf(c.Localities, QStringLiteral("Cluj-Napoca")));
}

TEST_F(IntAdrCtl, EmptyFormAcceptedAsEmptyNothingRemembered) {
  TIntAdrCtl c;
  TAddress a;
  a.AddrId = 7;
  c.SetAllCfgValue(atPerson, QStringLiteral("Address person setting"), a);
  EXPECT_EQ(c.Dest, 1);  // intravilan for a person
  ASSERT_TRUE(c.Accept());
  EXPECT_TRUE(c.Address().IsEmpty());
  EXPECT_EQ(c.Address().AddrId, 7) << "the caller's identifier was dropped";
  EXPECT_TRUE(sink.shown.isEmpty());
  EXPECT_FALSE(QFile::exists(documents::VudIniFileName));
}

TEST_F(IntAdrCtl, ChecksInOrderWithTheFieldToFocus) {
  struct Step {
    TAddressType kind;
    std::function<void(TIntAdrCtl&)> fill;
    int msg;
    TAdrField focus;
  };
  const auto clujNapoca = [](TIntAdrCtl& c) { ChooseClujNapoca(c); };
  const auto florestiLand = [](TIntAdrCtl& c) {
    c.SetCounty(IndexOf(c.Counties, QStringLiteral("Cluj")));
    c.SetUat(IndexOf(c.Uats, QString::fromUtf8("Floreşti")));
  };
  const std::vector<Step> steps = {
      {atPerson, [](TIntAdrCtl& c) { c.SetOutRomania(true); }, 80, TAdrField::Description},
      {atPerson, [](TIntAdrCtl& c) { c.Block = QStringLiteral("B1"); }, 81, TAdrField::County},
      {atPerson, [](TIntAdrCtl& c) { c.SetCounty(0); }, 82, TAdrField::Uat},
      {atLand, florestiLand, 83, TAdrField::Dest},
      {atLand, [&](TIntAdrCtl& c) { florestiLand(c); c.SetDest(1); }, 84, TAdrField::Locality},
      {atPerson, [&](TIntAdrCtl& c) { clujNapoca(c); c.SetDistrictType(1); }, 85, TAdrField::DistrictName},
      {atApartment, [&](TIntAdrCtl& c) { clujNapoca(c); }, 87, TAdrField::StreetType},
      {atApartment, [&](TIntAdrCtl& c) { clujNapoca(c); c.SetStreetType(15); }, 88, TAdrField::StreetName},
      {atApartment, [&](TIntAdrCtl& c) { clujNapoca(c); c.SetStreetType(0); c.StreetName = "X"; }, 89, TAdrField::PostalNumber},
      {atApartment, [&](TIntAdrCtl& c) { clujNapoca(c); c.SetStreetType(0); c.StreetName = "X"; c.PostalNumber = "1"; }, 90, TAdrField::Block},
      {atApartment, [&](TIntAdrCtl& c) { clujNapoca(c); c.SetStreetType(0); c.StreetName = "X"; c.PostalNumber = "1"; c.Block = "B"; }, 91, TAdrField::Entry},
      {atApartment, [&](TIntAdrCtl& c) { clujNapoca(c); c.SetStreetType(0); c.StreetName = "X"; c.PostalNumber = "1"; c.Block = "B"; c.Entry = "1"; }, 92, TAdrField::Floor},
      {atApartment, [&](TIntAdrCtl& c) { clujNapoca(c); c.SetStreetType(0); c.StreetName = "X"; c.PostalNumber = "1"; c.Block = "B"; c.Entry = "1"; c.Floor = "2"; }, 93, TAdrField::ApNo},
      {atBuilding, [&](TIntAdrCtl& c) { florestiLand(c); c.SetDest(1); c.SetLocality(0); c.SetStreetType(13); }, 88, TAdrField::StreetName},
      {atPerson, [&](TIntAdrCtl& c) { clujNapoca(c); }, 94, TAdrField::ZipCode},
      {atPerson, [&](TIntAdrCtl& c) { clujNapoca(c); c.ZipCode = "407281"; }, 96, TAdrField::ZipCode},
      {atPerson, [&](TIntAdrCtl& c) { clujNapoca(c); c.ZipCode = "123456"; }, 95, TAdrField::ZipCode},
      {atPerson, [&](TIntAdrCtl& c) { clujNapoca(c); c.ZipCode = "400114"; c.Section = QString(101, u'x'); }, 261, TAdrField::Section},
      {atPerson, [&](TIntAdrCtl& c) { clujNapoca(c); c.ZipCode = "999999"; c.Description = QString(4001, u'd'); }, 261, TAdrField::Description},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i << " message " << steps[i].msg);
    TIntAdrCtl c;
    c.SetAllCfgValue(steps[i].kind, QString(), TAddress());
    steps[i].fill(c);
    sink.shown.clear();
    EXPECT_FALSE(c.Accept());
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(c.FocusField(), steps[i].focus);
    EXPECT_TRUE(c.PointerMoved());
    if (steps[i].msg == 95) EXPECT_EQ(Last(), GetMsgVUD(95, QStringLiteral("123456")));
    else if (steps[i].msg == 261 && steps[i].focus == TAdrField::Description)
      EXPECT_EQ(Last(), GetMsgVUD(261, QString::fromUtf8("Descriere suplimentară"), QStringLiteral("4000")));
    else if (steps[i].msg != 261) EXPECT_EQ(Last(), GetMsgVUD(steps[i].msg));
  }
}

TEST_F(IntAdrCtl, OutsideRomaniaAndExtravilanLand) {
  TIntAdrCtl c;
  c.SetAllCfgValue(atPerson, QString(), TAddress());
  c.SetOutRomania(true);
  c.Description = QStringLiteral("Wien,  Ring 1");
  EXPECT_FALSE(c.Enabled(TAdrField::County));
  ASSERT_TRUE(c.Accept());
  EXPECT_TRUE(c.Address().IsOutRomania);
  EXPECT_TRUE(c.Address().IsForPerson);
  EXPECT_EQ(c.Address().Description, "Wien, Ring 1");
  EXPECT_EQ(c.Address().Siruta(), 0);

  TIntAdrCtl land;
  land.SetAllCfgValue(atLand, QStringLiteral("Address imobil setting"), TAddress());
  land.SetCounty(IndexOf(land.Counties, QStringLiteral("Cluj")));
  land.SetUat(IndexOf(land.Uats, QString::fromUtf8("Floreşti")));
  land.SetDest(0);
  EXPECT_FALSE(land.Enabled(TAdrField::Locality));
  EXPECT_FALSE(land.Enabled(TAdrField::StreetType));
  EXPECT_TRUE(land.OfficeShown());
  EXPECT_EQ(land.OfficeText(), "BCPI Cluj-Napoca");
  ASSERT_TRUE(land.Accept());
  EXPECT_EQ(land.Address().Siruta(), 200);
  EXPECT_EQ(land.Address().DestTerenType(), 0);
}

TEST_F(IntAdrCtl, UnidentifiedLocalityAndTheUnknownPostalCode) {
  documents::IsSystematicMode = true;
  TIntAdrCtl c;
  c.SetAllCfgValue(atPerson, QString(), TAddress());
  c.SetCounty(IndexOf(c.Counties, QStringLiteral("Cluj")));
  c.SetUat(IndexOf(c.Uats, QString::fromUtf8("Floreşti")));
  ASSERT_EQ(c.Localities.back(), QString::fromUtf8("Neidentificată"));
  c.SetLocality(IndexOf(c.Localities, QStringLiteral("Luna de Sus")));
  c.ZipCode = QStringLiteral("407281");
  c.SetLocality(int(c.Localities.size()) - 1);
  EXPECT_EQ(c.ZipCode, "999999");
  EXPECT_EQ(c.SelSiruta(), 200);
  c.SetLocality(IndexOf(c.Localities, QStringLiteral("Luna de Sus")));
  EXPECT_EQ(c.ZipCode, "407281");
  c.SetLocality(int(c.Localities.size()) - 1);
  ASSERT_TRUE(c.Accept()) << Last().toStdString();
  EXPECT_TRUE(c.Address().IsLocNeident);
  EXPECT_EQ(c.Address().Siruta(), 200);
  EXPECT_TRUE(c.Address().IsIntravilan());
  // Bucharest offers no unidentified locality.
  c.SetCounty(IndexOf(c.Counties, QString::fromUtf8("Bucureşti")));
  c.SetUat(0);
  EXPECT_FALSE(c.Localities.contains(QString::fromUtf8("Neidentificată")));
  // A typed 999999 with more characters becomes exactly the code.
  c.ZipCode = QStringLiteral("x999999 ");
  c.ZipCodeLeft();
  EXPECT_EQ(c.ZipCode, "999999");
}

TEST_F(IntAdrCtl, RememberedLocalityPerSectionAndIdentifierKept) {
  const QString sect = QStringLiteral("Address person setting");
  {
    TIntAdrCtl c;
    c.SetAllCfgValue(atPerson, sect, TAddress());
    EXPECT_EQ(c.County, -1);
    ChooseClujNapoca(c);
    c.SetStreetType(13);
    c.StreetName = QStringLiteral("Horea");
    c.ZipCode = QStringLiteral("400300");
    ASSERT_TRUE(c.Accept()) << Last().toStdString();
    EXPECT_EQ(c.Address().Siruta(), 101);
  }
  {
    TIniFis ini(documents::VudIniFileName, true);
    EXPECT_EQ(ini.ReadInteger(sect, QStringLiteral("SelSiruta"), 0), 101);
    EXPECT_EQ(ini.ReadString(sect, QStringLiteral("SelZipCode"), {}), "400300");
  }
  TIntAdrCtl next;
  next.SetAllCfgValue(atPerson, sect, TAddress());
  EXPECT_EQ(next.SelSiruta(), 101);
  EXPECT_EQ(next.ZipCode, "400300");
  // Another section starts empty; a given address wins over the remembered one.
  TIntAdrCtl other;
  other.SetAllCfgValue(atPerson, QStringLiteral("Address building setting"), TAddress());
  EXPECT_EQ(other.SelSiruta(), 0);
  TAddress given;
  given.AddrId = 42;
  given.SetAddressSiruta(202);
  given.PostalNumber = QStringLiteral("3");
  TIntAdrCtl shown;
  shown.SetAllCfgValue(atPerson, sect, given);
  EXPECT_EQ(shown.SelSiruta(), 202);
  EXPECT_EQ(shown.PostalNumber, "3");
  shown.ZipCode = QStringLiteral("407281");
  ASSERT_TRUE(shown.Accept()) << Last().toStdString();
  EXPECT_EQ(shown.Address().AddrId, 42);
  EXPECT_EQ(shown.Address().PostalNumber, "3");
}

}  // namespace
