// The person dialog's controller over the register fixtures: the kinds and
// their remembered values, the CNP and CUI error texts, the public-owner
// fiscal code, the scanned file kept relative and opened only when safe, the
// caller's record untouched until OK and its identifiers kept after it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ConstState.h"
#include "FctStr.h"
#include "IntPersCtl.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PersIdVUD.h"
#include "RecordingSink.h"
#include "RegistersFixture.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

const QString kCnp = QStringLiteral("1800101123450");

class IntPersCtl : public test::RegistersTest {
 protected:
  void TearDown() override {
    cadastre::IsSystematicMode = false;
    test::RegistersTest::TearDown();
  }
  QString Last() const { return sink.shown.isEmpty() ? QString() : sink.shown.back().text; }
  vocabtest::TRecordingSink sink;
};

TAddress Addr() {
  TAddress a;
  a.IsForPerson = true;
  a.SetAddressSiruta(202);
  a.SetStreet(13, QString::fromUtf8("Principală"));
  a.PostalNumber = QStringLiteral("5");
  return a;
}

TPerson Natural() {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QStringLiteral("POP"));
  p.SetFirstName(QStringLiteral("ION"));
  p.CnpCui = kCnp;
  p.Address = Addr();
  return p;
}

TEST_F(IntPersCtl, CnpAndCuiErrorTexts) {
  TIntPersCtl c;
  c.SetAllCfgValue(false, QStringLiteral("Address person setting"), -1, 0, Natural());
  ASSERT_TRUE(c.CheckPerson()) << Last().toStdString();
  c.CnpCui = QStringLiteral("1800101123451");
  sink.shown.clear();
  EXPECT_FALSE(c.CheckPerson());
  EXPECT_EQ(Last(), QString::fromUtf8("Codul CNP este invalid! Cifra de control (ultima cifră) nu îndeplineşte condiţiile de validare."));
  EXPECT_EQ(c.FocusField(), TPersField::CnpCui);
  c.Country = CountryIndex(QStringLiteral("DE"), -1);
  ASSERT_GE(c.Country, 0);
  EXPECT_TRUE(c.CheckPerson()) << "another citizenship's code was checked";
  for (const auto& [code, kind] : std::vector<std::pair<const char*, int>>{
           {"18001011234", 1}, {"18001011234567", 2}, {"18001011234x0", 3}}) {
    c.Country = CountryIndex(QStringLiteral("RO"), 0);
    c.CnpCui = QString::fromLatin1(code);
    sink.shown.clear();
    EXPECT_FALSE(c.CheckPerson()) << code;
    EXPECT_EQ(Last(), CnpErrMsg(kind)) << code;
  }
  // Legal person: the CUI texts with "CUI".
  c.SetKind(pkJuridica);
  c.Name = QStringLiteral("SC ALFA SRL");
  c.CnpCui = QStringLiteral("4288111");
  sink.shown.clear();
  EXPECT_FALSE(c.CheckPerson());
  EXPECT_TRUE(Last().startsWith(QStringLiteral("Codul CUI este invalid!"))) << Last().toStdString();
  c.CnpCui.clear();
  EXPECT_FALSE(c.CheckPerson());
  EXPECT_EQ(Last(), GetMsgVUD(116));
  // The e-mail keeps its underscore; an at sign first is refused.
  c.SetKind(pkFizica);
  c.CnpCui = kCnp;
  c.Email = QStringLiteral("ion_pop@x.ro");
  c.FieldLeft(TPersField::Email);
  EXPECT_EQ(c.Email, "ion_pop@x.ro");
  c.Email = QStringLiteral("@x.ro");
  EXPECT_FALSE(c.CheckPerson());
  EXPECT_EQ(c.FocusField(), TPersField::Email);
  int kind = 0;
  IsValidEmail(QStringLiteral("@x.ro"), kind);
  EXPECT_EQ(Last(), EmailErrMsg(kind));
}

TEST_F(IntPersCtl, KindsRememberTypedValuesAndTheNoCodeBox) {
  cadastre::IsSystematicMode = true;
  TIntPersCtl c;
  c.SetAllCfgValue(false, QString(), 0, 202, Natural());
  c.Obs = QStringLiteral("nota");
  c.FieldLeft(TPersField::Obs);
  c.SetKind(pkNeident);
  EXPECT_EQ(c.Name, "NEIDENTIFICAT");
  EXPECT_EQ(c.CnpCui, "0000000000000");
  EXPECT_TRUE(c.NamesReadOnly());
  EXPECT_FALSE(c.Enabled(TPersField::Phone));
  c.SetKind(pkFizica);
  EXPECT_EQ(c.Name, Natural().LastName());
  EXPECT_EQ(c.FirstName, Natural().FirstName());
  EXPECT_EQ(c.CnpCui, kCnp);
  EXPECT_EQ(c.Obs, "nota");
  // Unchecking the box writes the no-code value, which passes; checking restores.
  c.SetCnpChecked(false);
  EXPECT_EQ(c.CnpCui, "9999999999999");
  EXPECT_TRUE(c.CheckPerson()) << Last().toStdString();
  c.SetCnpChecked(true);
  EXPECT_EQ(c.CnpCui, kCnp);
  // UAT owner: the UAT's name and code, the mark in front of the notes once.
  c.SetKind(pkUatNeident);
  EXPECT_EQ(c.CnpCui, "4288110");
  EXPECT_TRUE(c.LegalLayout());
  EXPECT_EQ(c.Obs, "PROPRIETAR NEIDENTIFICAT, nota");
  c.SetKind(pkUatNeident);
  EXPECT_EQ(c.Obs, "PROPRIETAR NEIDENTIFICAT, nota");
}

TEST_F(IntPersCtl, PublicOwnerFiscalCode) {
  TIntPersCtl c;
  const int cluj = ObjSiruta().GetIndexJudet(QStringLiteral("Cluj"));
  c.SetAllCfgValue(false, QString(), cluj, 0, TPerson());
  c.SetKind(pkJuridica);
  c.Name = QString::fromUtf8("  PRIMĂRIA COMUNEI Floreşti - DOMENIUL PUBLIC ");
  c.FieldLeft(TPersField::Name);
  EXPECT_EQ(c.CnpCui, "4288110");
  c.CnpCui.clear();
  c.Name = QStringLiteral("SC FLORESTI SRL");
  c.FieldLeft(TPersField::Name);
  EXPECT_TRUE(c.CnpCui.isEmpty());
}

TEST_F(IntPersCtl, ScanFileRelativeResolvedOpenedOnlyWhenSafe) {
  QTemporaryDir d1, d2;
  ASSERT_TRUE(d1.isValid() && d2.isValid());
  test::Touch(d2.filePath(QStringLiteral("acte/ci.pdf")));
  test::Touch(d2.filePath(QStringLiteral("run.sh")));
  TIntPersCtl c;
  c.AttachDir1 = d1.path() + u'/';
  c.AttachDir2 = d2.path() + u'/';
  c.SetAllCfgValue(true, QString(), -1, 0, Natural());
  c.ScanFile = d2.filePath(QStringLiteral("acte/ci.pdf"));
  c.FieldLeft(TPersField::ScanFile);
  EXPECT_EQ(c.ScanFile, "acte/ci.pdf");
  EXPECT_EQ(c.ScanFileName(), d2.filePath(QStringLiteral("acte/ci.pdf")));
  EXPECT_EQ(c.OpenableScanFile(), d2.filePath(QStringLiteral("acte/ci.pdf")));
  ASSERT_TRUE(c.CheckPerson()) << Last().toStdString();
  c.ScanFile = QStringLiteral("run.sh");
  EXPECT_TRUE(c.OpenableScanFile().isEmpty()) << "a script would be opened";
  c.ScanFile = QStringLiteral("lipsa.pdf");
  EXPECT_TRUE(c.OpenableScanFile().isEmpty());
  sink.shown.clear();
  EXPECT_FALSE(c.CheckPerson());
  EXPECT_EQ(c.FocusField(), TPersField::ScanFile);
  EXPECT_EQ(Last(), GetMsgVUD(126, d1.filePath(QStringLiteral("lipsa.pdf"))));
}

TEST_F(IntPersCtl, CancelLeavesTheRecordAndOkKeepsIdentifiers) {
  TPerson given = Natural();
  given.PersId = 5, given.AddrId = 6, given.RegistId = 7, given.SupProp = 12.5;
  TIntPersCtl c;
  c.SetAllCfgValue(false, QString(), -1, 0, given);
  c.Name = QStringLiteral("ALTUL");
  c.SetKind(pkJuridica);
  EXPECT_TRUE(c.Person().IsEqualWith(given));
  EXPECT_EQ(c.Person().LastName(), given.LastName());
  c.SetKind(pkFizica);
  c.Name = QStringLiteral("IONESCU");
  c.Phone = QStringLiteral("0740 000 000");
  ASSERT_TRUE(c.Accept()) << Last().toStdString();
  const TPerson& p = c.Person();
  TPerson named;
  named.SetLastName(QStringLiteral("IONESCU"));
  EXPECT_EQ(p.LastName(), named.LastName());
  EXPECT_EQ(p.PersId, 5);
  EXPECT_EQ(p.AddrId, 6);
  EXPECT_EQ(p.RegistId, 7);
  EXPECT_EQ(p.SupProp, 12.5);
  EXPECT_EQ(p.Address.Siruta(), 202);
}

TEST_F(IntPersCtl, FavouritesClipboardAndLastWorkReplaceEveryField) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString saved = cadastre::VudIniFileName;
  cadastre::VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  TIntPersCtl a;
  a.SetAllCfgValue(false, QStringLiteral("Address person setting"), -1, 0, Natural());
  QString notice;
  ASSERT_TRUE(a.AddToFavorites(notice));
  a.CopyToClipboard(true);
  EXPECT_FALSE(a.HasPersonData());
  TIntPersCtl b;
  b.SetAllCfgValue(false, QString(), -1, 0, TPerson());
  b.Phone = QStringLiteral("0740");
  ASSERT_TRUE(b.PasteFromClipboard());
  EXPECT_EQ(b.Name, Natural().LastName());
  EXPECT_EQ(b.CnpCui, kCnp);
  EXPECT_TRUE(b.Phone.isEmpty()) << "a pasted person kept a field of the form";
  b.Phone = QStringLiteral("0740");
  int count = 0;
  ASSERT_TRUE(b.LoadFromFavorites([](const QString&, plovit::TStringList&, int& sel, bool& ch) {
    sel = 0, ch = false;
    return true;
  }, count));
  EXPECT_TRUE(b.Phone.isEmpty());
  EXPECT_EQ(count, 1);
  {
    TIniFis ini(cadastre::VudIniFileName, false);
    Natural().WriteToIniFile(&ini, QStringLiteral("Address person setting"));
  }
  TIntPersCtl c;
  c.SetAllCfgValue(false, QStringLiteral("Address person setting"), -1, 0, TPerson());
  sink.answers = {plovit::mrYes};
  ASSERT_TRUE(c.LoadFromLastWork());
  EXPECT_EQ(Last(), GetQuestionVUD(322));
  EXPECT_EQ(c.CnpCui, kCnp);
  sink.answers = {plovit::mrYes};
  EXPECT_TRUE(c.ClearAsked());
  EXPECT_EQ(Last(), GetQuestionVUD(321));
  EXPECT_FALSE(c.HasPersonData());
  cadastre::VudIniFileName = saved;
}

}  // namespace
