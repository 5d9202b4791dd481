// The registration dialog's controller: the field states by part, type and
// right, the checks in order, model mode, the three quota notations, the
// request number, the persons and notes, references that survive an edited
// deed or person (and are kept when they cannot be found), the favourites
// (read back by python3's configparser) and the import from a CGXML file.
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "IntRegCtl.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "RegistrationRefs.h"
#include "StrList.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::perstest;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TErrSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

class IntRegCtl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedIni = VudIniFileName;
    VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
    SetMsgSink(&sink);
    persons.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
    persons.Add(MakePerson(pkFizica, U("Ilie"), U("Ana"), U(kCnpOk2)));
    deeds.Add(MakeDeed(0, U("12"), 43500, U("Notar A")), false);
    deeds.Add(MakeDeed(0, U("13"), 43501, U("Notar B")), false);
    Lists(ctl);
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    VudIniFileName = savedIni;
  }
  // The row's lists as the registrations window hands them in.
  void Lists(TIntRegCtl& c) {
    TRegistrationList l;
    l.SetPersStrList(persons.SaveToCsvString(u','));
    l.SetDeedStrList(deeds.SaveToCsvString(u','));
    c.SetLists(1, 1, U("1234"), {U("TEREN"), U("C1"), U("C1-U1"), U("C1-U2")},
               {U("SM=500"), U("SM=100"), U("SU=41"), U("SU=42")}, {500, 100, 41, 42}, l.LstRefDeedReg,
               l.StrLstFileScan, l.LstRefPersReg, l.LstRefPersChkSum);
    persLines = l.LstRefPersReg;
    persChk = l.LstRefPersChkSum;
  }
  QString Last() const { return sink.errors.isEmpty() ? QString() : sink.errors.last(); }
  // An ownership of the land by both persons, valid.
  TRegistration Owner() {
    TRegistration r;
    r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.TitleType = 3, r.QuotaType = 0;
    r.Quota = U("1/2"), r.Position = 1;
    r.AddRefParc(U("TEREN"));
    r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
    for (int i = 0; i < 2; ++i) r.AddRefPers(i, persChk[size_t(i)]);
    return r;
  }
  QTemporaryDir dir;
  QString savedIni;
  TErrSink sink;
  TPersonList persons;
  TDeedList deeds;
  QStringList persLines;
  std::vector<int32_t> persChk;
  TIntRegCtl ctl;
};

TEST_F(IntRegCtl, FieldStatesByPartTypeAndRight) {
  struct Case {
    uint8_t part;
    int type, right;
    bool typeOn, rightOn, details, notes, boldNotes, boldAcq, boldQuota, boldCurrency;
  };
  const Case cases[] = {
      {255, -1, -1, false, false, false, false, false, false, false, false},
      {2, -1, -1, true, false, false, false, false, false, false, false},
      {2, 1, -1, true, false, false, true, true, false, false, false},
      {2, 0, -1, true, true, false, false, false, false, false, false},
      {2, 0, 3, true, true, true, false, false, true, true, false},
      {3, 0, 6, true, true, true, false, false, false, false, true},
      {3, 3, 9, true, true, true, false, false, false, false, true},
      {3, 0, 13, true, true, true, false, false, false, true, false},
      {3, 0, 14, true, true, true, false, false, false, true, false},
      {2, 0, 1, true, true, true, false, false, false, false, false},
      {2, 2, 3, true, false, true, false, false, true, true, false},  // possession: right locked
  };
  for (const Case& c : cases) {
    TIntRegCtl k;
    k.Part = c.part, k.RegType = c.type, k.Right = c.right;
    const TRegFieldStates s = k.FieldStates();
    SCOPED_TRACE(testing::Message() << int(c.part) << "/" << c.type << "/" << c.right);
    EXPECT_EQ(s.RegType, c.typeOn);
    EXPECT_EQ(s.Right, c.rightOn);
    EXPECT_EQ(s.Acq, c.details);
    EXPECT_EQ(s.Quota, c.details);
    EXPECT_EQ(s.Currency, c.details);
    EXPECT_EQ(s.Comments, c.details || c.notes);
    EXPECT_EQ(s.Notes, c.notes);
    EXPECT_EQ(s.BoldNotes, c.boldNotes);
    EXPECT_EQ(s.BoldAcq, c.boldAcq);
    EXPECT_EQ(s.BoldQuota, c.boldQuota);
    EXPECT_EQ(s.BoldCurrency, c.boldCurrency);
    EXPECT_EQ(s.AddNote, c.part == 2 && c.notes);
  }
}

TEST_F(IntRegCtl, PartAndTypeHandlers) {
  ctl.SetAllCfgValue(TRegistration());
  ctl.SelectPart(2);
  ctl.SelectRegType(kRegPosesie);
  EXPECT_EQ(ctl.Right, 3) << "possession of part 2 is an ownership";
  EXPECT_EQ(ctl.Acq, 1);
  ctl.SelectPart(3);
  EXPECT_EQ(ctl.RegType, -1) << "part 3 has no possession";
  ctl.SelectRegType(kRegPosesie);
  EXPECT_EQ(ctl.RegType, -1);
  EXPECT_EQ(ctl.RightItems.size(), 15);
}

TEST_F(IntRegCtl, ChecksInOrder) {
  TIntRegCtl empty;  // no deeds in the row
  empty.SetAllCfgValue(TRegistration());
  EXPECT_FALSE(empty.ValidateReg());
  EXPECT_TRUE(Last().startsWith(U("Nu sunt introduse acte"))) << Last().toStdString();

  ctl.SetAllCfgValue(TRegistration());
  struct Step {
    const char* starts;
    TRegField focus;
    std::function<void()> fix;
  };
  const std::vector<Step> steps = {
      {"Nu a fost selectat actul", TRegField::Deed, [&] { ctl.SelectDeed(0); }},
      {"Nu au fost selectate una", TRegField::RefParc, [&] { ctl.SetRefChecked(2, true); }},
      {"Nu a fost selectată partea CF", TRegField::Part2, [&] { ctl.SelectPart(2); }},
      {"Nu a fost selectat tipul înscrierii", TRegField::RegType, [&] { ctl.SelectRegType(0); }},
      {"Nu a fost selectat tipul dreptului", TRegField::Right, [&] { ctl.SelectRight(3); }},
      {"Nu a fost selectat modul", TRegField::Acq, [&] { ctl.Acq = 3; }},
      {"Nu a fost selectat tipul cotei", TRegField::QuotaType, [&] { ctl.SelectQuotaType(0); }},
      {"Nu a fost introdusă cota", TRegField::Quota, [&] { ctl.QuotaTextChanged(U("1/2")), ctl.SetRefChecked(0, true); }},
      {"Nu sunt acceptate referinţe către o unitate", TRegField::RefParc, [&] { ctl.SetRefChecked(0, false); }},
      {"Nu au fost introduse persoanele", TRegField::Persons, [&] { ctl.AddPersons({1}); }},
      {"Textul introdus pentru „Detalii drept:”", TRegField::RightComment, [&] { ctl.RightComment = U("ok"); }},
  };
  ctl.RightComment = QString(2001, u'x');
  for (const Step& s : steps) {
    EXPECT_FALSE(ctl.ValidateReg()) << s.starts;
    EXPECT_TRUE(Last().startsWith(U(s.starts))) << s.starts << " got " << Last().toStdString();
    EXPECT_EQ(ctl.FocusField(), s.focus) << s.starts;
    s.fix();
  }
  EXPECT_TRUE(ctl.Accept()) << Last().toStdString();
  EXPECT_EQ(ctl.RefSel, 0) << "the land was pointed at for 1940";
  const TRegistration r = ctl.Registration();
  EXPECT_EQ(r.LstRefParc, QStringList{U("C1-U1")});
  EXPECT_EQ(r.RefDeedChkSum, deeds.GetDeed(0).GetIdChkSum());
  ASSERT_EQ(r.LstRefPersIndex, std::vector<int32_t>{1});
  EXPECT_EQ(r.LstRefPersChkSum[0], persChk[1]);
  // Two units of one building together are accepted.
  ctl.SetRefChecked(3, true);
  EXPECT_TRUE(ctl.ValidateReg()) << Last().toStdString();
}

TEST_F(IntRegCtl, ChecksOfEncumbrancesAndOfTheRowsLists) {
  // Part III mortgage: currency, then value.
  TRegistration r = Owner();
  r.LBPartType = 3, r.RightIndex = 6, r.Quota.clear(), r.QuotaType = 255;
  ctl.SetAllCfgValue(r);
  EXPECT_FALSE(ctl.ValidateReg());
  EXPECT_EQ(ctl.FocusField(), TRegField::Currency);
  ctl.Currency = 3;
  EXPECT_FALSE(ctl.ValidateReg());
  EXPECT_EQ(ctl.FocusField(), TRegField::Value);
  EXPECT_TRUE(Last().startsWith(U("Nu a fost introdusă valoarea")));
  ctl.Value = 1500;
  EXPECT_TRUE(ctl.ValidateReg()) << Last().toStdString();
  // Another right of part III: a value needs its currency.
  ctl.SelectRight(5);
  ctl.Currency = -1;
  EXPECT_FALSE(ctl.ValidateReg());
  EXPECT_EQ(ctl.FocusField(), TRegField::Currency);
  // A servitude needs no persons.
  ctl.SelectRight(10);
  ctl.Persons.clear();
  ctl.Value = 0;
  EXPECT_TRUE(ctl.ValidateReg()) << Last().toStdString();

  // A row without property references (193) or without persons (209).
  TIntRegCtl bare;
  TRegistrationList l;
  l.SetDeedStrList(deeds.SaveToCsvString(u','));
  bare.SetLists(1, 1, U("1"), {}, {}, {}, l.LstRefDeedReg, l.StrLstFileScan, {}, {});
  bare.SetAllCfgValue(Owner());
  EXPECT_FALSE(bare.ValidateReg());
  EXPECT_TRUE(Last().startsWith(U("Nu sunt introduse parcele"))) << Last().toStdString();
  bare.SetLists(1, 1, U("1"), {U("TEREN")}, {U("SM=10")}, {10}, l.LstRefDeedReg, l.StrLstFileScan, {}, {});
  bare.SetAllCfgValue(Owner());
  EXPECT_FALSE(bare.ValidateReg());
  EXPECT_TRUE(Last().startsWith(U("Nu sunt introduse persoane pentru acest imobil"))) << Last().toStdString();
  EXPECT_FALSE(bare.Unresolved().isEmpty()) << "the two persons referred to are kept";
}

TEST_F(IntRegCtl, NotationNeedsNotesOnlyAndEmptyRequestNumber) {
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegNotare, r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
  r.AddRefParc(U("TEREN"));
  ctl.SetAllCfgValue(r);
  EXPECT_FALSE(ctl.ValidateReg());
  EXPECT_EQ(ctl.FocusField(), TRegField::Notes);
  ctl.Notes = U("O notă");
  ASSERT_TRUE(ctl.Accept()) << Last().toStdString();
  EXPECT_EQ(ctl.Registration().AppNo, 0);
  EXPECT_EQ(ctl.Registration().AppDate, 0.0);
  EXPECT_TRUE(ctl.Registration().LstRefPersIndex.empty());
  // A request number that is no number stays as typed and is refused.
  ctl.AppNoText = U("0");
  EXPECT_FALSE(ctl.LeaveAppNo());
  EXPECT_EQ(ctl.AppNoText, U("0"));
  EXPECT_FALSE(ctl.ValidateReg());
  EXPECT_EQ(ctl.FocusField(), TRegField::AppNo);
  ctl.AppNoText = U("77");
  EXPECT_TRUE(ctl.LeaveAppNo());
  ASSERT_TRUE(ctl.Accept());
  EXPECT_EQ(ctl.Registration().AppNo, 77);
  EXPECT_GT(ctl.Registration().AppDate, 40000);
}

TEST_F(IntRegCtl, RequestNumberWarningOncePerDialogAndSilencedForGood) {
  GShowMsgComplNrCerSC = true;
  ctl.SetAllCfgValue(TRegistration());
  EXPECT_TRUE(ctl.AppNoChanged(U("1")));
  ctl.AppNoWarningAnswered(false, false);  // Cancel: again at the next change
  EXPECT_TRUE(ctl.AppNoChanged(U("12")));
  ctl.AppNoWarningAnswered(true, false);
  EXPECT_FALSE(ctl.AppNoChanged(U("123")));
  TIntRegCtl other;
  other.SetAllCfgValue(TRegistration());
  EXPECT_TRUE(other.AppNoChanged(U("1")));
  other.AppNoWarningAnswered(true, true);
  EXPECT_FALSE(GShowMsgComplNrCerSC);
  LoadShowMsgComplNrCerSC();
  EXPECT_FALSE(GShowMsgComplNrCerSC) << "written to VUD.ini";
  GShowMsgComplNrCerSC = true;
}

TEST_F(IntRegCtl, QuotaNotationsInStep) {
  ctl.SetAllCfgValue(TRegistration());
  ctl.SetRefChecked(0, true);  // TEREN, 500 m²
  ctl.SelectQuotaType(1);
  ctl.QuotaTextChanged(U("50"));
  EXPECT_EQ(ctl.QuotaValues[0], U("1/2"));
  EXPECT_EQ(ctl.QuotaValues[2], U("250 din 500"));
  ctl.SelectQuotaType(2);
  EXPECT_EQ(ctl.QuotaText, U("250 din 500")) << "switching shows the converted text";
  // Only buildings checked: their areas are summed.
  ctl.SetRefChecked(0, false);
  ctl.SetRefChecked(1, true);
  ctl.SetRefChecked(2, true);
  EXPECT_EQ(ctl.QuotaValues[2], U("70.5 din 141"));

  ctl.SelectQuotaType(0);
  ctl.QuotaTextChanged(U("1"));
  EXPECT_EQ(ctl.LeaveQuota(), -1);
  EXPECT_EQ(ctl.QuotaText, U("1/1"));
  ctl.QuotaTextChanged(U("2/4"));
  EXPECT_EQ(ctl.QuotaHint(), U("1/2"));
  ctl.QuotaTextChanged(U("3/2"));
  EXPECT_EQ(ctl.LeaveQuota(), 212);
  EXPECT_EQ(ctl.QuotaText, U("3/2")) << "an invalid quota stays as typed";
  EXPECT_EQ(ctl.QuotaHint(), U("3/2"));
  ctl.QuotaTextChanged(U("1/x"));
  EXPECT_EQ(ctl.LeaveQuota(), 205);
}

TEST_F(IntRegCtl, InvalidQuotaBlocksAccept) {
  ctl.SetAllCfgValue(Owner());
  ASSERT_TRUE(ctl.ValidateReg()) << Last().toStdString();
  ctl.QuotaTextChanged(U("5/3"));
  ctl.LeaveQuota();
  EXPECT_FALSE(ctl.Accept());
  EXPECT_EQ(ctl.FocusField(), TRegField::Quota);
  EXPECT_TRUE(Last().contains(U("supraunitară")));
}

TEST_F(IntRegCtl, ModelMode) {
  TIntRegCtl m;
  m.SetModelMode({U("TEREN"), U("C1")});
  m.SetAllCfgValue(TRegistration());
  ASSERT_EQ(m.DeedItems.size(), 10);
  EXPECT_EQ(m.DeedItems[2], U("Înscrie actul cu numărul 3 din lista de acte"));
  EXPECT_EQ(m.Position, 0) << "Auto";
  m.SelectDeed(4);
  m.SetRefChecked(0, true);
  m.SelectPart(2);
  m.SelectRegType(0);
  m.SelectRight(3);
  m.Acq = 0;
  m.SelectQuotaType(0);
  EXPECT_FALSE(m.ValidateReg());
  EXPECT_EQ(m.FocusField(), TRegField::Division);
  m.Division = 1;
  EXPECT_FALSE(TIntRegCtl::DivisionHint(1).isEmpty());
  ASSERT_TRUE(m.Accept()) << Last().toStdString();
  const TRegistration r = m.Registration();
  EXPECT_EQ(r.RefDeedIndex, 4);
  EXPECT_EQ(r.RefDeedChkSum, 0);
  EXPECT_EQ(r.QuotaPartsType, 1);
  EXPECT_TRUE(r.LstRefPersIndex.empty());
  EXPECT_EQ(r.Position, 0);
}

TEST_F(IntRegCtl, ReferencesSurviveEditedDeedAndPerson) {
  TRegistrationList regs;
  regs.Add(Owner());
  const QString regsCsv = regs.SaveToCsvString(u',');
  // The deeds frame renumbers deed 1 and the persons frame renames person 2,
  // each through its routine over the row's strings.
  const TDeed oldDeed = deeds.GetDeed(0);
  TDeed newDeed = oldDeed;
  newDeed.Number = U("12A");
  const TPerson oldPers = persons.GetPerson(1);
  TPerson newPers = oldPers;
  newPers.SetLastName(U("Ilie-Pop"));
  int n = 0;
  QString csv = RemapDeedIdInRegistrationsCsv(regsCsv, deeds.SaveToCsvString(u','), oldDeed, newDeed, n);
  EXPECT_EQ(n, 1);
  csv = RemapPersonIdInRegistrationsCsv(csv, persons.SaveToCsvString(u','), oldPers, newPers, n);
  EXPECT_EQ(n, 1);
  deeds.SetDeed(0, newDeed);
  persons.SetPerson(1, newPers);
  TIntRegCtl after;
  Lists(after);
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(csv, u','));
  after.SetAllCfgValue(back.GetRegistration(0));
  EXPECT_EQ(after.DeedItem, 0);
  ASSERT_EQ(after.Persons.size(), 2u);
  EXPECT_EQ(after.Persons[1].Name.left(8), U("Ilie-Pop"));
  EXPECT_TRUE(after.Unresolved().isEmpty());
  ASSERT_TRUE(after.Accept()) << Last().toStdString();
  EXPECT_EQ(after.Registration().RefDeedChkSum, newDeed.GetIdChkSum());
  EXPECT_EQ(after.Registration().LstRefPersChkSum[1], newPers.GetIdChkSum());

  // The deeds reordered: found again by the checksum alone.
  TDeedList swapped;
  swapped.Add(deeds.GetDeed(1), false);
  swapped.Add(deeds.GetDeed(0), false);
  deeds = swapped;
  TIntRegCtl moved;
  Lists(moved);
  moved.SetAllCfgValue(after.Registration());
  EXPECT_EQ(moved.DeedItem, 1);
}

TEST_F(IntRegCtl, UnresolvedReferencesAreKeptAndReported) {
  TRegistration r = Owner();
  r.RefDeedChkSum ^= 0x5a5a;  // a deed text changed without the remap
  r.LstRefPersChkSum[0] ^= 0x5a5a;
  ctl.SetAllCfgValue(r);
  EXPECT_EQ(ctl.DeedItem, -1);
  EXPECT_EQ(ctl.Persons.size(), 1u);
  EXPECT_TRUE(ctl.Unresolved().contains(U("actul nr. 1"))) << ctl.Unresolved().toStdString();
  EXPECT_TRUE(ctl.Unresolved().contains(U("persoana nr. 1")));
  const TRegistration got = ctl.GetRegFromControls();
  EXPECT_EQ(got.RefDeedChkSum, r.RefDeedChkSum) << "kept, not dropped";
  EXPECT_EQ(got.LstRefPersIndex.size(), 2u);
  EXPECT_FALSE(ctl.Accept()) << "no deed selected: 192";
  EXPECT_TRUE(Last().startsWith(U("Nu a fost selectat actul")));
}

TEST_F(IntRegCtl, PersonsAndNotes) {
  ctl.SetAllCfgValue(TRegistration());
  ctl.AddPersons({1, 0, 1});
  EXPECT_EQ(ctl.Persons.size(), 2u);
  EXPECT_EQ(sink.errors.size(), 1) << "190 once for the repeat";
  EXPECT_TRUE(Last().contains(U("este deja introdusă")));
  EXPECT_EQ(ctl.PersSel, 0) << "the listed one selected";
  ctl.SortPersons();
  EXPECT_EQ(ctl.Persons[0].Name.left(4), U("Ilie"));
  ctl.PersSel = 0;
  ctl.MovePerson(true);
  EXPECT_EQ(ctl.Persons[1].Name.left(4), U("Ilie"));
  EXPECT_EQ(ctl.PersSel, 1);
  EXPECT_FALSE(ctl.CanMoveDown());

  ctl.AddNoteUnidentified();
  ctl.AddNoteUnidentified();
  EXPECT_EQ(ctl.Notes, U("Se notează menţiunea proprietar neidentificat."));
  ctl.AddNotePossession({});
  EXPECT_TRUE(ctl.Notes.endsWith(U("în favoarea lui Pop Ion") + SepFinEnum + U("Ilie Ana."))) << ctl.Notes.toStdString();
  EXPECT_EQ(ctl.Notes.count(U("\r\n")), 1);

  // With no persons listed, the choice runs first.
  TIntRegCtl fresh;
  Lists(fresh);
  fresh.SetAllCfgValue(TRegistration());
  bool asked = false;
  fresh.AddNotePossession([&] {
    asked = true;
    return std::vector<int>{0};
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(fresh.Notes, U("Se notează posesia faptică în favoarea lui Pop Ion."));
}

TEST_F(IntRegCtl, FavouritesAfterTheHighestSection) {
  {
    TIniFis ini(VudIniFileName, false);
    TRegistration a = Owner(), b = Owner();
    b.Position = 7;
    a.WriteToIniFile(&ini, U("RegistrationFav0"));
    b.WriteToIniFile(&ini, U("RegistrationFav5"));
    ini.WriteInteger(U("Registrations favorites"), U("Count"), 2);
  }
  QString msg;
  TRegistration c = Owner();
  EXPECT_FALSE(AddRegToFavorites(c, msg)) << "equal to favourite 0";
  EXPECT_TRUE(msg.contains(U("există deja")));
  c.Quota = U("1/3");
  ASSERT_TRUE(AddRegToFavorites(c, msg));
  const char* code =
      "import configparser,json,sys\n"
      "c=configparser.ConfigParser(interpolation=None)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='utf-16')\n"
      "print(json.dumps({s:dict(c[s]) for s in c.sections()}))\n";
  const test::ProcResult r =
      test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(code), VudIniFileName});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonObject all = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(all[U("Registrations favorites")].toObject()[U("Count")].toString(), U("7"));
  ASSERT_TRUE(all.contains(U("RegistrationFav6"))) << r.out.constData();
  EXPECT_TRUE(all.contains(U("RegistrationFav5"))) << "nothing written over";

  // Picked newest first; a deleted item rewrites the list from 0.
  TRegistration out;
  int count = 0;
  ASSERT_TRUE(SelectRegFromFavorites(
      [](const QString&, TStringList& items, int& sel, bool& changed) {
        EXPECT_EQ(items.Count(), 3);
        items.Delete(2);  // the oldest
        changed = true;
        sel = 0;
        return true;
      },
      out, count));
  EXPECT_EQ(out.Quota, U("1/3"));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(FavRegCount(), 2);
  TIniFis ini(VudIniFileName, true);
  EXPECT_FALSE(ini.SectionExists(U("RegistrationFav5")));
  TRegistration first;
  first.ReadFromIniFile(&ini, U("RegistrationFav0"));
  EXPECT_EQ(first.Position, 7);
}

TEST_F(IntRegCtl, ImportFromCgxml) {
  const QString data = test::SourceDir() + U("/cadastre/model/tests/data/");
  QStringList offered;
  ctl.SetAllCfgValue(Owner());
  ASSERT_TRUE(ctl.ImportFromFile(data + U("ancpi_cg.cgxml"), [&](const QString& word, const QStringList& items) {
    EXPECT_EQ(word, U("o înscriere"));
    offered = items;
    return 0;
  }));
  EXPECT_EQ(offered.size(), 2);
  EXPECT_TRUE(ctl.Persons.empty()) << "the controls were emptied first";
  EXPECT_TRUE(ctl.Part == 2 || ctl.Part == 3);
  // Another extension is ignored; a broken file is named.
  EXPECT_FALSE(ctl.ImportFromFile(data + U("ancpi_cg.xml"), {}));
  EXPECT_TRUE(sink.errors.isEmpty());
  const QString broken = dir.filePath(U("broken.CGXML"));
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<CGXML><Registration>");
  f.close();
  EXPECT_FALSE(ctl.ImportFromFile(broken, {}));
  ASSERT_FALSE(sink.errors.isEmpty());
}

}  // namespace
