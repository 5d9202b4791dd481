// The file progress window's fields without widgets: a record in and back
// through its CSV text, dates only with their numbers, the immovable number
// copied into the land-book and cadastral numbers, a change seen.
#include "InfoDosarCtl.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

TEST(InfoDosarCtl, TheRecordComesBackAndDatesGoWithTheirNumbers) {
  TInfoDosar r;
  r.NrDosDep = " 1234 ", r.DataDosDep = 45000;
  r.NrIncResp = "77", r.DataIncResp = 45010;
  r.NrIE = "5001", r.NrCF = "5001", r.NrCad = "5002";
  TInfoDosar csv;
  ASSERT_TRUE(csv.LoadFromCsvString(r.SaveToCsvString(u','), u','));
  TInfoDosarCtl c;
  const QDate today(2026, 12, 19);
  c.Set(csv, today);
  EXPECT_TRUE(c.DateEnabled(TInfoDosarCtl::pDosDep));
  EXPECT_FALSE(c.DateEnabled(TInfoDosarCtl::pDosRedep));
  EXPECT_EQ(c.Pairs[TInfoDosarCtl::pDosRedep].Date, today);  // no date: the picker shows today
  EXPECT_FALSE(c.Changed());
  const TInfoDosar back = c.Get();
  EXPECT_EQ(back.NrDosDep, "1234");
  EXPECT_DOUBLE_EQ(back.DataDosDep, 45000);
  EXPECT_DOUBLE_EQ(back.DataDosRedep, 0);  // today is not read back without a number
  // A number emptied takes its date with it; typed again, the picker's day counts.
  c.Pairs[TInfoDosarCtl::pIncResp].Nr.clear();
  EXPECT_FALSE(c.DateEnabled(TInfoDosarCtl::pIncResp));
  EXPECT_DOUBLE_EQ(c.Get().DataIncResp, 0);
  EXPECT_TRUE(c.Changed());
  c.Pairs[TInfoDosarCtl::pDosRedep].Nr = "9";
  EXPECT_DOUBLE_EQ(c.Get().DataDosRedep, double(QDate(1899, 12, 30).daysTo(today)));
}

TEST(InfoDosarCtl, TheImmovableNumberFillsTheOtherTwoWhichMayThenDiffer) {
  TInfoDosarCtl c;
  c.Set(TInfoDosar());
  c.TypeNrIE("123456");
  EXPECT_EQ(c.NrCF, "123456");
  EXPECT_EQ(c.NrCad, "123456");
  c.NrCad = "123457";
  EXPECT_EQ(c.Get().NrIE, "123456");
  EXPECT_EQ(c.Get().NrCad, "123457");
  c.TypeNrIE("12345678901234567890");  // at most 16 characters
  EXPECT_EQ(c.Get().NrCF, "1234567890123456");
  EXPECT_TRUE(c.Changed());
}

}  // namespace
}  // namespace plovit::cadastre
