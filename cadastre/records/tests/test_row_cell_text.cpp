// A per-row window's lists read from the cell texts the editor hands it:
// the same lists the texts were written from, an empty text read as none
// (whatever the window held before), and the registrations read in place so
// that the reference lists the window set on its list stay.
#include <gtest/gtest.h>

#include "DeedList.h"
#include "InfoDosar.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "PlovitTest.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "RowBinding.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::perstest;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(RowCellText, ListsReadBackAndAnEmptyTextReadsAsNone) {
  TPersonList persons;
  persons.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
  persons.Add(MakePerson(pkFizica, U("Şerban"), U("Ana"), QString()));
  TDeedList deeds;
  deeds.Add(MakeDeed(0, U("12"), 43500, U("Notar A")), false);
  deeds.FScanFileExtrCF = U("extras.pdf");

  TPersonList p;
  ASSERT_TRUE(ReadRowCellText(persons.SaveToCsvString(u','), p));
  EXPECT_TRUE(p.IsEqualWith(persons));
  TDeedList d;
  ASSERT_TRUE(ReadRowCellText(deeds.SaveToCsvString(u','), d));
  EXPECT_TRUE(d.IsEqualWith(deeds));
  EXPECT_EQ(d.SaveToCsvString(u','), deeds.SaveToCsvString(u',')) << "written back byte for byte";

  // An empty cell: false, and what the window held is gone.
  EXPECT_FALSE(ReadRowCellText(QString(), p));
  EXPECT_EQ(p.Count(), 0);
  EXPECT_FALSE(ReadRowCellText(QString(), d));
  EXPECT_EQ(d.Count(), 0);
  EXPECT_TRUE(d.FScanFileExtrCF.isEmpty());
  TInfoDosar dosar;
  dosar.NrDosDep = U("77");
  EXPECT_FALSE(ReadRowCellText(QString(), dosar));
  EXPECT_TRUE(dosar.IsEqualWith(TInfoDosar()));
}

TEST(RowCellText, RegistrationsReadInPlaceKeepTheWindowsReferenceLists) {
  TRegistrationList src;
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1, r.Quota = U("1/2");
  r.AddRefParc(U("TEREN"));
  src.Add(r);
  src.AccExcCota = true;
  const QString text = src.SaveToCsvString(u',');

  TRegistrationList l;
  l.StrLstRefParc = {U("TEREN"), U("C1")};
  l.Add(r);
  l.Add(r);
  ASSERT_TRUE(ReadRowCellText(text, l));
  EXPECT_EQ(l.Count(), 1);
  EXPECT_TRUE(l.AccExcCota);
  EXPECT_EQ(l.StrLstRefParc, QStringList({U("TEREN"), U("C1")}));
  EXPECT_EQ(l.SaveToCsvString(u','), text);
  EXPECT_FALSE(ReadRowCellText(QString(), l));
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.StrLstRefParc.size(), 2);
}

}  // namespace
