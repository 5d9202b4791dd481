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
using namespace plovit::cadastre;

namespace {

class IntAdrCtl : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    saved = cadastre::VudIniFileName;
    cadastre::VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  }
  void TearDown() override {
    cadastre::VudIniFileName = saved;
    cadastre::IsSystematicMode = false;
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
  EXPECT_FALSE(QFile::exists(cadastre::VudIniFileName));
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
    else if (steps[i].msg != 261) { EXPECT_EQ(Last(), GetMsgVUD(steps[i].msg)); }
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
  cadastre::IsSystematicMode = true;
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

// The postal code follows the locality: a new locality brings its own code
// from the register, or none where the register has not one code for it;
// a new county or UAT leaves no locality and so no code.
TEST_F(IntAdrCtl, APostalCodeNeverOutlivesItsLocality) {
  TIntAdrCtl c;
  c.SetAllCfgValue(atPerson, QString(), TAddress());
  c.SetCounty(IndexOf(c.Counties, QStringLiteral("Cluj")));
  c.SetUat(IndexOf(c.Uats, QString::fromUtf8("Floreşti")));
  c.SetLocality(IndexOf(c.Localities, QStringLiteral("Luna de Sus")));
  EXPECT_EQ(c.ZipCode, "407281");
  c.ZipCode = QStringLiteral("407999");  // typed
  c.SetLocality(IndexOf(c.Localities, QString::fromUtf8("Floreşti")));
  EXPECT_EQ(c.ZipCode, "");  // its register codes are by street only: the typed one is gone
  c.ZipCode = QStringLiteral("407999");
  c.SetUat(IndexOf(c.Uats, QStringLiteral("Cluj-Napoca")));
  EXPECT_EQ(c.ZipCode, "");
  c.SetLocality(IndexOf(c.Localities, QStringLiteral("Cluj-Napoca")));
  EXPECT_EQ(c.ZipCode, "");  // several codes by street: none chosen for the user
  c.ZipCode = QStringLiteral("400114");
  c.SetCounty(IndexOf(c.Counties, QString::fromUtf8("Bucureşti")));
  EXPECT_EQ(c.ZipCode, "");
  // "Neidentificată" and back to another locality: that locality's code.
  cadastre::IsSystematicMode = true;
  TIntAdrCtl s;
  s.SetAllCfgValue(atPerson, QString(), TAddress());
  s.SetCounty(IndexOf(s.Counties, QStringLiteral("Cluj")));
  s.SetUat(IndexOf(s.Uats, QString::fromUtf8("Floreşti")));
  s.SetLocality(IndexOf(s.Localities, QString::fromUtf8("Floreşti")));
  s.ZipCode = QStringLiteral("407111");
  s.SetLocality(int(s.Localities.size()) - 1);
  EXPECT_EQ(s.ZipCode, "999999");
  s.SetLocality(IndexOf(s.Localities, QStringLiteral("Luna de Sus")));
  EXPECT_EQ(s.ZipCode, "407281");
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
    TIniFis ini(cadastre::VudIniFileName, true);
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

TEST_F(IntAdrCtl, PostalCodeSearchPaths) {
  TIntAdrCtl c;
  c.SetAllCfgValue(atPerson, QString(), TAddress());
  ChooseClujNapoca(c);
  c.SetStreetType(13);
  c.StreetName = QStringLiteral("Memorandumului");
  // Candidates: the chosen one's code.
  QStringList offered;
  ASSERT_TRUE(c.SearchZipCode([&](const QStringList& l, bool) { offered = l; return 1; }, nullptr));
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(c.ZipCode, "400115");
  // One code over a different typed one: asked, No keeps, Yes writes.
  c.PostalNumber = QStringLiteral("9");
  QString asked;
  EXPECT_FALSE(c.SearchZipCode(nullptr, [&](const QString& f) { asked = f; return false; }));
  EXPECT_EQ(asked, "400114");
  EXPECT_EQ(c.ZipCode, "400115");
  EXPECT_TRUE(c.SearchZipCode(nullptr, [](const QString&) { return true; }));
  EXPECT_EQ(c.ZipCode, "400114");
  // Nothing found: message 25.
  c.StreetName = QStringLiteral("Inexistentă");
  c.PostalNumber.clear();
  sink.shown.clear();
  EXPECT_FALSE(c.SearchZipCode([](const QStringList&, bool) { return 0; }, nullptr));
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(Last(), GetMsgVUD(25));
  // A failed check stops the search (no county).
  TIntAdrCtl empty;
  empty.SetAllCfgValue(atPerson, QString(), TAddress());
  empty.Block = QStringLiteral("1");
  sink.shown.clear();
  EXPECT_FALSE(empty.SearchZipCode(nullptr, nullptr));
  EXPECT_EQ(Last(), GetMsgVUD(81));
}

TEST_F(IntAdrCtl, DescriptionParsedIntoTheFields) {
  TIntAdrCtl c;
  c.SetAllCfgValue(atPerson, QString(), TAddress());
  c.Description = QString::fromUtf8("Jud. Cluj, Com. Floreşti, Sat Luna de Sus, Str. Principală, nr. 5, bl. A2, sc. 1, et. 3, ap. 12");
  QString rem;
  ASSERT_TRUE(c.ParseDescription(rem));
  EXPECT_EQ(c.SelSiruta(), 202);
  EXPECT_EQ(c.StreetType, 13);
  EXPECT_EQ(c.StreetName, QString::fromUtf8("Principală"));
  EXPECT_EQ(c.PostalNumber, "5");
  EXPECT_EQ(c.ApNo, "12");
  EXPECT_TRUE(c.Description.isEmpty());
  EXPECT_EQ(c.FocusField(), TAdrField::Description);
  c.Description = QStringLiteral("nimic de recunoscut");
  EXPECT_FALSE(c.ParseDescription(rem));
  EXPECT_EQ(c.SelSiruta(), 202) << "a failed parse changed the fields";
}

TEST_F(IntAdrCtl, CopyPasteBetweenTwoDialogsAndFavourites) {
  TIntAdrCtl a;
  a.SetAllCfgValue(atPerson, QString(), TAddress());
  ChooseClujNapoca(a);
  a.SetStreetType(13);
  a.StreetName = QStringLiteral("Horea");
  a.PostalNumber = QStringLiteral("5");
  a.Block = QStringLiteral("B2");
  a.ZipCode = QStringLiteral("400300");
  ASSERT_TRUE(a.CopyToClipboard(true));
  EXPECT_FALSE(a.HasAddressData()) << "cut left the fields";
  TIntAdrCtl land;
  land.SetAllCfgValue(atLand, QString(), TAddress());
  ASSERT_TRUE(land.PasteFromClipboard());
  EXPECT_EQ(land.SelSiruta(), 101);
  EXPECT_EQ(land.StreetName, "Horea");
  EXPECT_TRUE(land.Block.isEmpty()) << "a land address took a block";
  TIntAdrCtl b;
  b.SetAllCfgValue(atPerson, QString(), TAddress());
  ASSERT_TRUE(b.PasteFromClipboard());
  EXPECT_EQ(b.Block, "B2");

  // Favourites: locality-only check, then the locality with its single code.
  QString notice;
  TIntAdrCtl f;
  f.SetAllCfgValue(atPerson, QString(), TAddress());
  sink.shown.clear();
  EXPECT_FALSE(f.AddLocToFavorites(notice));
  EXPECT_EQ(Last(), GetMsgVUD(81));
  f.SetCounty(IndexOf(f.Counties, QStringLiteral("Cluj")));
  f.SetUat(IndexOf(f.Uats, QString::fromUtf8("Floreşti")));
  f.SetLocality(IndexOf(f.Localities, QStringLiteral("Luna de Sus")));
  ASSERT_TRUE(f.AddLocToFavorites(notice));
  EXPECT_FALSE(f.AddLocToFavorites(notice));
  TIntAdrCtl g;
  g.SetAllCfgValue(atPerson, QString(), TAddress());
  g.PostalNumber = QStringLiteral("7");
  int count = 0;
  ASSERT_TRUE(g.LoadLocFromFavorites([](const QString&, TStringList&, int& sel, bool& ch) {
    sel = 0, ch = false;
    return true;
  }, count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(g.SelSiruta(), 202);
  EXPECT_EQ(g.ZipCode, "407281");
  EXPECT_EQ(g.PostalNumber, "7") << "the other fields keep their contents";
}

TEST_F(IntAdrCtl, LastSavedWorkAndClearingAsk) {
  const QString sect = QStringLiteral("Address imobil setting");
  {
    TIniFis ini(cadastre::VudIniFileName, false);
    TAddress a;
    a.SetAddressSiruta(202);
    a.SetStreet(13, QString::fromUtf8("Principală"));
    a.PostalNumber = QStringLiteral("5");
    a.WriteToIniFile(&ini, sect);
  }
  TIntAdrCtl c;
  c.SetAllCfgValue(atLand, sect, TAddress());
  sink.answers = {plovit::mrNo};
  EXPECT_FALSE(c.LoadFromLastWork());
  EXPECT_EQ(c.SelSiruta(), 0);
  EXPECT_EQ(Last(), GetQuestionVUD(323));
  sink.answers = {plovit::mrYes};
  ASSERT_TRUE(c.LoadFromLastWork());
  EXPECT_EQ(c.SelSiruta(), 202);
  EXPECT_EQ(c.PostalNumber, "5");
  sink.answers = {plovit::mrNo};
  EXPECT_FALSE(c.ClearAsked());
  EXPECT_EQ(Last(), GetQuestionVUD(324));
  sink.answers = {plovit::mrYes};
  EXPECT_TRUE(c.ClearAsked());
  EXPECT_FALSE(c.HasAddressData());
  sink.shown.clear();
  EXPECT_FALSE(c.ClearAsked());
  EXPECT_TRUE(sink.shown.isEmpty()) << "asked with nothing to clear";
}

}  // namespace
