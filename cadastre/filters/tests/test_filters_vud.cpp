// The update and deed-attachment filters: their sections, the defaults of
// missing keys, the lists, the old deed codes, and how deeds are matched and
// kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Deed.h"
#include "DeedList.h"
#include "DeedTypes.h"
#include "FilterVUD.h"
#include "MyIniFis.h"
#include "RegistrationList.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using plovit::cadastre::TDeed;
using plovit::cadastre::TDeedList;
using plovit::cadastre::TRegistration;
using plovit::cadastre::TRegistrationList;

namespace {

QString FilterIni(const QTemporaryDir& dir, const char* text) {
  const QString path = dir.filePath(QStringLiteral("VUD.ini"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  return path;
}

TDeed FilterDeed(int16_t type, const char* nr, double date, const char* authority) {
  TDeed d;
  d.FDeedType = type;
  d.Number = QString::fromUtf8(nr);
  d.Data = date;
  d.Authority = QString::fromUtf8(authority);
  return d;
}

struct SystematicSwitch {
  bool keep = IsSystematicMode;
  explicit SystematicSwitch(bool on) { IsSystematicMode = on; }
  ~SystematicSwitch() { IsSystematicMode = keep; }
};

}  // namespace

TEST(Filters, MissingKeysGiveTheClearValuesAndListsRoundTrip) {
  QTemporaryDir dir;
  const QString file = FilterIni(dir,
                                 "[Filter UpdateImob]\nKeepPers=0\nDeedIdxCount=2\nDeedIdx_Nr0=12/2001\n"
                                 "[Filter AttachDeed]\nSelImobType=7\nDeedAttCount=-3\n"
                                 "[Filter AttachDeed CM]\nDeedAttCount=4\nDeedIdx_Dty0=convocat\nDeedIdx_Aut0=Primăria\n"
                                 "DeedIdx_Dty1=ORD_ADM\nDeedIdx_Dty2=XYZ\n");
  const TIniFis ini(file, true);
  TFilterUpdImob u;
  u.Active = true;
  u.ReadFromIniFile(&ini, QStringLiteral("no such section"));
  EXPECT_EQ(u, TFilterUpdImob()) << "no key: the cleared values, Active false";
  u.ReadFromIniFile(&ini, QString::fromLatin1(kSecFilterUpdImob));
  EXPECT_FALSE(u.KeepPers);
  ASSERT_EQ(u.LstDeedIdx.size(), 2u);
  EXPECT_EQ(u.LstDeedIdx[0].Number, QStringLiteral("12/2001"));
  EXPECT_EQ(u.LstDeedIdx[1], TDeedIdx()) << "an entry without keys";

  TFilterAttDeed a;
  a.ReadFromIniFile(&ini, QString::fromLatin1(kSecFilterAttDeedSC));
  EXPECT_EQ(a.SelImobType, 7) << "stored as read";
  EXPECT_TRUE(a.SelectsImob(false, false, false)) << "an unknown kind selects every property";
  EXPECT_TRUE(a.LstDeedAtt.empty()) << "a negative count";
  a.ReadFromIniFile(&ini, QString::fromLatin1(kSecFilterAttDeedCM));
  ASSERT_EQ(a.LstDeedAtt.size(), 4u);
  EXPECT_EQ(a.LstDeedAtt[0].DeedType, int16_t(cadastre::GetDeedTypeIndexByCode(QStringLiteral("CNV"))));
  EXPECT_GE(a.LstDeedAtt[0].DeedType, 0);
  EXPECT_EQ(a.LstDeedAtt[0].Authority, QString::fromUtf8("Primăria"));
  EXPECT_EQ(a.LstDeedAtt[1].DeedType, int16_t(cadastre::GetDeedTypeIndexByCode(QStringLiteral("ORM"))));
  EXPECT_EQ(a.LstDeedAtt[2].DeedType, -1) << "an unknown code";
  EXPECT_EQ(a.LstDeedAtt[3].DeedType, -1) << "no code";

  // Written and read back equal; the old codes are written as today's.
  u.Active = false;
  u.LstDeedIdx[1] = {QStringLiteral("7"), 45000, true};
  const QString out = dir.filePath(QStringLiteral("out.ini"));
  {
    TIniFis w(out, false);
    u.WriteToIniFile(&w, QString::fromLatin1(kSecFilterUpdImob));
    a.WriteToIniFile(&w, QString::fromLatin1(kSecFilterAttDeedCM));
    ASSERT_TRUE(w.UpdateFile());
  }
  const TIniFis r(out, true);
  TFilterUpdImob u2;
  u2.ReadFromIniFile(&r, QString::fromLatin1(kSecFilterUpdImob));
  EXPECT_EQ(u2, u);
  EXPECT_FALSE(r.ValueExists(QString::fromLatin1(kSecFilterUpdImob), QStringLiteral("Active")));
  TFilterAttDeed a2;
  a2.ReadFromIniFile(&r, QString::fromLatin1(kSecFilterAttDeedCM));
  EXPECT_EQ(a2, a);
  EXPECT_EQ(r.ReadString(QString::fromLatin1(kSecFilterAttDeedCM), QStringLiteral("DeedIdx_Dty0"), {}),
            QStringLiteral("CNV"));
}

TEST(Filters, TheSystematicSwitchPicksTheLockKept) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("o.ini"));
  TFilterAttDeed a;
  a.LockContest = a.LockInfoSupl = true;
  for (bool sc : {true, false}) {
    SystematicSwitch s(sc);
    TIniFis w(out, false);
    w.EraseSection(QStringLiteral("F"));
    a.WriteToIniFile(&w, QStringLiteral("F"));
    EXPECT_EQ(w.ValueExists(QStringLiteral("F"), QStringLiteral("LockContest")), sc);
    EXPECT_EQ(w.ValueExists(QStringLiteral("F"), QStringLiteral("LockInfoSupl")), !sc);
    TFilterAttDeed b;
    b.ReadFromIniFile(&w, QStringLiteral("F"));
    EXPECT_EQ(b.LockContest, sc);
    EXPECT_EQ(b.LockInfoSupl, !sc);
  }
}

TEST(Filters, DeedsMatchedAndKept) {
  TFilterUpdImob u;
  u.LstDeedIdx = {{QStringLiteral("5"), 0, false}, {QStringLiteral("9"), 45000, true}};
  EXPECT_TRUE(u.FindDeed(FilterDeed(0, "5", 41000, ""))) << "no date: any date";
  EXPECT_TRUE(u.FindDeed(FilterDeed(0, "9", 45000.75, ""))) << "the same day";
  EXPECT_FALSE(u.FindDeed(FilterDeed(0, "9", 45001, "")));
  EXPECT_FALSE(u.FindDeed(FilterDeed(0, "6", 0, "")));

  TDeedList src;
  src.Add(FilterDeed(0, "1", 0, ""), false);
  src.Add(FilterDeed(0, "9", 45000, ""), false);
  src.Add(FilterDeed(0, "5", 40000, ""), false);
  TRegistrationList regs;
  for (int ref : {2, 0, 1, 2}) {
    TRegistration r;
    r.RefDeedIndex = ref;
    r.Position = 10 + ref;
    regs.Add(r);
  }
  TDeedList dst;
  dst.Add(FilterDeed(0, "100", 0, ""), false);
  ASSERT_TRUE(u.AddFindedToDeedLst(src, &dst));
  ASSERT_EQ(dst.Count(), 3);
  EXPECT_EQ(dst.GetDeed(1).Number, QStringLiteral("5")) << "in the order of the list";
  EXPECT_EQ(dst.GetDeed(1).DeedId, 2);
  EXPECT_TRUE(dst.GetDeed(2).RegImpAllPers);
  EXPECT_FALSE(u.AddFindedToDeedLst(src, &dst)) << "equal deeds are not added twice";

  TDeedList kept;
  kept.Add(dst.GetDeed(1), false);
  kept.Add(dst.GetDeed(2), false);
  TRegistrationList out;
  ASSERT_TRUE(u.AddFindedToRegLst(1, 7, kept, regs, &out));
  ASSERT_EQ(out.Count(), 3);
  const auto& it = out.Items();
  EXPECT_EQ(it[0].RefDeedIndex, 1);
  EXPECT_EQ(it[1].RefDeedIndex, 1);
  EXPECT_EQ(it[2].RefDeedIndex, 2);
  EXPECT_EQ(it[0].Position, 7);
  EXPECT_EQ(it[2].Position, 9);
  EXPECT_FALSE(it[0].RegImpAllPers);
  EXPECT_TRUE(it[2].RegImpAllPers);

  TFilterUpdImob off = u;
  off.KeepDeeds = false;
  TDeedList none;
  EXPECT_FALSE(off.AddFindedToDeedLst(src, &none));
  EXPECT_EQ(none.Count(), 0);
  TFilterUpdImob empty;
  EXPECT_FALSE(empty.AddFindedToDeedLst(src, &none));
  EXPECT_FALSE(u.AddFindedToRegLst(0, 0, kept, regs, nullptr));
}

TEST(Filters, AttachFilterMatchesTypesAndAuthorities) {
  const int16_t notarial = int16_t(cadastre::GetDeedTypeIndex(QString::fromUtf8("Act notarial")));
  ASSERT_GE(notarial, 0);
  int16_t specific = -1;
  for (int i = cadastre::kDeedGroupCount; i < cadastre::kDeedTypeCount && specific < 0; ++i)
    if (cadastre::GetDeedTypeItem(i).idDT == uint16_t(notarial)) specific = int16_t(i);
  ASSERT_GE(specific, 0);
  TFilterAttDeed a;
  EXPECT_FALSE(a.FindDeed(FilterDeed(notarial, "1", 0, ""))) << "an empty list";
  a.LstDeedAtt = {{notarial, QString()}};
  EXPECT_TRUE(a.FindDeed(FilterDeed(specific, "1", 0, ""))) << "a specific type of the main type";
  EXPECT_TRUE(a.FindDeed(FilterDeed(notarial, "1", 0, "BNP Pop")));
  a.LstDeedAtt = {{-1, QString::fromUtf8("Primăria Cluj")}};
  EXPECT_TRUE(a.FindDeed(FilterDeed(notarial, "1", 0, "PRIMARIA CLUJ"))) << "case and diacritics ignored";
  EXPECT_FALSE(a.FindDeed(FilterDeed(notarial, "1", 0, "Primăria Dej")));
  a.LstDeedAtt = {{-1, QString()}};
  EXPECT_FALSE(a.FindDeed(FilterDeed(-1, "1", 0, ""))) << "an entry of no type and no authority matches nothing";
  struct Row {
    int kind;
    bool cf, ie, cad, takes;
  } rows[] = {{fsitAll, false, false, false, true},          {fsitWithCForIE, true, false, false, true},
              {fsitWithCForIE, false, false, true, false},   {fsitWithCadNoIE, false, false, true, true},
              {fsitWithCadNoIE, false, true, true, false},   {fsitNoCadNoCFnoIE, false, false, false, true},
              {fsitNoCadNoCFnoIE, true, false, false, false}};
  for (const Row& r : rows) {
    a.SelImobType = r.kind;
    EXPECT_EQ(a.SelectsImob(r.cf, r.ie, r.cad), r.takes) << r.kind << r.cf << r.ie << r.cad;
  }
}
