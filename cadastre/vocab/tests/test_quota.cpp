// Quotas: notation detection, every validation number, the document form, and
// the conversions against exact rational arithmetic (python3 fractions) on a
// generated table.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "PlovitTest.h"
#include "QuotaVUD.h"
#include "TestDataDir.h"

using namespace plovit::cadastre;

TEST(Quota, NotationDetection) {
  struct Case {
    const char* text;
    uint8_t kind;
  };
  for (const Case& c : {Case{"1/2", 0}, Case{"50", 1}, Case{"250 din 1000", 2}, Case{"/2", 9}, Case{" ", 9},
                        Case{"100.5", 9}, Case{"din 5", 9}, Case{"0", 1}})
    EXPECT_EQ(GetQuotaType(c.text, 9), c.kind) << c.text;
}

TEST(Quota, EveryValidationNumber) {
  struct Case {
    const char* text;
    uint8_t kind;
    bool detect;
    int err;
  };
  const Case cases[] = {{"", 0, false, 200},          {"  ", 1, true, 200},
                        {"1/2", 0, false, -1},        {"0", 0, false, -1},
                        {"3/2", 0, false, 212},       {"1/0", 0, false, 205},
                        {"abc/2", 0, false, 204},     {"-1/2", 0, false, 204},
                        {"12", 0, false, 203},        {"1/x", 0, false, 205},
                        {"9223372036854775807/9223372036854775807", 0, false, -1},
                        {"101", 1, false, 212},       {"-5", 1, false, 2122},
                        {"abc", 1, false, 2122},      {"33.5", 1, false, -1},
                        {"10 din 0.001", 2, false, 2041}, {"x din 5", 2, false, 2040},
                        {"5", 2, false, 2030},        {"6 din 5", 2, false, 212},
                        {"2.5 din 5", 2, false, -1},  {"250 din 1000", 1, true, -1},
                        {"anything", 255, false, -1}};
  for (const Case& c : cases) {
    int err = 0;
    EXPECT_EQ(CheckQuotaStr(c.text, c.kind, c.detect, err, kQuotaNone), c.err == -1) << c.text;
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(IsValidQuotaStr(c.text, c.kind, c.detect), c.err == -1) << c.text;
  }
  int err = 0;
  EXPECT_TRUE(CheckQuotaStr("", 0, false, err, 1));  // parts kind set: not checked
  EXPECT_EQ(err, -1);
}

TEST(Quota, ParsingAndDocumentForm) {
  int64_t n = 0, d = 0;
  EXPECT_TRUE(ParseFractionInt(" 3 / 4 ", n, d));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, 4);
  EXPECT_FALSE(ParseFractionInt("3", n, d));
  EXPECT_FALSE(ParseFractionInt("", n, d));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(FractionToStr(1, 2), "1/2");
  EXPECT_EQ(FractionToStr(1, 0), "");
  double p = 0, w = 0;
  int dec = 0;
  EXPECT_TRUE(ParseFraction("2.25 din 10.5", p, w, dec));
  EXPECT_EQ(p, 2.25);
  EXPECT_EQ(w, 10.5);
  EXPECT_EQ(dec, 2);
  EXPECT_TRUE(ParseFraction("1/3", p, w, dec));
  EXPECT_FALSE(ParseFraction("5", p, w, dec));
  EXPECT_EQ(FormatQuotaStr("250 din 1000", " mp", 2, ""), "250 mp din 1000 mp");
  EXPECT_EQ(FormatQuotaStr("0/5", "", 0, "-"), "-");
  EXPECT_EQ(FormatQuotaStr("", "", 0, "-"), "-");
  EXPECT_EQ(FormatQuotaStr("25", "", 1, ""), "25%");
  EXPECT_EQ(FormatQuotaStr(" 1/2 ", "", 255, "-"), "1/2");
  EXPECT_DOUBLE_EQ(ParseQuotaValue("1/4", 0), 0.25);
  EXPECT_DOUBLE_EQ(ParseQuotaValue("40", 1), 0.4);
  EXPECT_DOUBLE_EQ(ParseQuotaValue("1 din 8", 2), 0.125);
  EXPECT_EQ(ParseQuotaValue("x", 0), 0);
}

TEST(Quota, ConversionsOfThePart) {
  EXPECT_EQ(ConvertQuotaStr("50", 1, 0, 0), "1/2");
  EXPECT_EQ(ConvertQuotaStr("33.33", 1, 0, 0), "3333/10000");
  EXPECT_EQ(ConvertQuotaStr("25", 1, 2, 1000), "250 din 1000");
  EXPECT_EQ(ConvertQuotaStr("0.5 din 2", 2, 0, 0), "1/4");
  EXPECT_EQ(ConvertQuotaStr("250 din 1000", 2, 1, 0), "25");
  EXPECT_EQ(ConvertQuotaStr("1/1", 0, 2, 0), "1 din 1");
  EXPECT_EQ(ConvertQuotaStr("0", 1, 0, 0), "0");
  EXPECT_EQ(ConvertQuotaStr("0.0", 1, 0, 0), "0/100");
  EXPECT_EQ(ConvertQuotaStr("0.0", 1, 2, 0), "0 din 100");
  EXPECT_EQ(ConvertQuotaStr(" 1/2 ", 0, 0, 0), "1/2");
  EXPECT_EQ(ConvertQuotaStr("1/2", 255, 1, 0), "1/2");
  EXPECT_EQ(ConvertQuotaStr("abc", 1, 0, 0), "abc");
  // Whole numbers beyond the 64-bit range come back unchanged.
  EXPECT_EQ(ConvertQuotaStr("1e300 din 1.5e306", 2, 0, 0), "1e300 din 1.5e306");
  EXPECT_EQ(ConvertQuotaStr("0.5 din 1e18", 2, 0, 0), "0.5 din 1e18");
}

TEST(Quota, ConversionsAgreeWithExactFractions) {
  PLOVIT_REQUIRE_TOOL("python3");
  QRandomGenerator rng(20261217);
  struct Case {
    uint8_t from, to;
    QString text;
    double total;
  };
  QList<Case> cases;
  for (int i = 0; i < 600; ++i) {
    // percentages with 0 to 3 decimals, with and without a total
    const int dec = rng.bounded(4);
    const double scale = std::pow(10.0, dec);
    const qint64 raw = rng.bounded(qint64(100 * scale)) + 1;
    const QString pct = QString::number(double(raw) / scale, 'f', dec);
    const double total = rng.bounded(3) == 0 ? 0 : double(rng.bounded(1, 5000));
    cases.push_back({1, 0, pct, total});
    cases.push_back({1, 2, pct, total});
    // area shares with 0 to 2 decimals
    const int ad = rng.bounded(3);
    const double as = std::pow(10.0, ad);
    const qint64 whole = rng.bounded(1, 100000);
    const qint64 part = rng.bounded(whole + 1);
    const QString area = QString::number(part / as, 'f', ad) + " din " + QString::number(whole / as, 'f', ad);
    cases.push_back({2, 0, area, 0});
    cases.push_back({2, 1, area, 0});
    // fractions
    const qint64 den = rng.bounded(1, 1000);
    const QString frac = QString::number(rng.bounded(den + 1)) + "/" + QString::number(den);
    cases.push_back({0, 1, frac, 0});
    cases.push_back({0, 2, frac, 0});
  }
  QByteArray input;
  for (const Case& c : cases)
    input += QString("%1\t%2\t%3\t%4\n").arg(c.from).arg(c.text).arg(c.to).arg(c.total, 0, 'f', 0).toUtf8();
  const auto r = plovit::test::Run("python3", {plovit::test::TestDataDir() + "/quota_oracle.py"},
                                   input);
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList want = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(want.size(), cases.size());
  for (int i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const QString got = ConvertQuotaStr(c.text, c.from, c.to, c.total);
    SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.from) + "->" + std::to_string(c.to) +
                 " total " + std::to_string(c.total));
    if (want[i].startsWith('~')) {
      // A percentage: the exact value within the double's precision, written
      // with at most 15 decimals and no trailing zero.
      const double exact = want[i].mid(1).toDouble();
      EXPECT_NEAR(got.toDouble(), exact, 1e-13 * std::max(1.0, exact)) << got.toStdString();
      const qsizetype dot = got.indexOf('.');
      if (dot >= 0) {
        EXPECT_LE(got.size() - dot - 1, 15) << got.toStdString();
        EXPECT_FALSE(got.endsWith('0')) << got.toStdString();
      }
    } else {
      EXPECT_EQ(got, want[i]);
    }
  }
}
