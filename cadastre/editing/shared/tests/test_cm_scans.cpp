// Scanned deeds found by their file names: prefixes, separators, strict
// numbers, both forms of the Romanian letters, used marks and the
// apply-to-all question.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../../../common/tests/FakeSink.h"
#include "GenCMScans.h"

namespace plovit::cadastre::editing {
namespace {

TEST(CMScanName, MatchesOnlyTheNumberAsAWordWithNoOtherDigit) {
  struct Case {
    const char16_t* name;
    const char16_t* prefix;
    const char16_t* number;
    bool match;
  } cases[] = {
      {u"CI 1850101123456", u"", u"1850101123456", true},
      {u"CI 1850101123456 copie 2", u"", u"1850101123456", false},  // another digit left
      {u"CI_1850101123456", u"", u"1850101123456", true},           // separator as blank
      {u"ci.1850101123456", u"", u"1850101123456", true},
      {u"CI 18501011234567", u"", u"1850101123456", false},         // not a whole word
      {u"contract 45 45", u"", u"45", false},                       // the number twice
      {u"contract 12/2020", u"", u"12/2020", true},                 // phrase
      {u"contract 12 2020", u"", u"12 2020", true},
      {u"contract 12 20201", u"", u"12 2020", false},               // phrase needs whole words
      {u"act 45A", u"", u"45A", false},                             // a number with a letter never matches
      {u"CF 12345", u"CF", u"12345", true},
      {u"cf_12345", u"CF", u"12345", true},                         // prefix in any case
      {u"CF 12345", u"ACTE", u"12345", false},                      // other prefix
      {u"CF 12345 CAD 678", u"CF", u"12345", false},
      {u"CHIT 2021", u"CHIT", u"2021", true},
      {u"contract", u"", u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMScanNameMatches(QString::fromUtf16(c.name), QString::fromUtf16(c.prefix),
                                QString::fromUtf16(c.number)),
              c.match)
        << QString::fromUtf16(c.name).toStdString() << " / " << QString::fromUtf16(c.number).toStdString();
}

TEST(CMScanName, BothLetterFormsAndCaseFoldAlike) {
  // comma below, cedilla, lower case
  EXPECT_EQ(CMScanNormalize(QStringLiteral("Str. Ştefan_cel Mare; Ţara")),
            CMScanNormalize(QStringLiteral("STR  \u0218TEFAN CEL MARE \u021Aara")));
  EXPECT_EQ(CMScanNormalize(QStringLiteral(" a/b\\c_d,e;f.g ")), QStringLiteral("A B C D E F G"));
}

class CMScanFolder : public ::testing::Test {
 protected:
  QString Make(const QString& name) {
    const QString p = dir.path() + u'/' + name;
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return p;
  }
  QTemporaryDir dir;
};

TEST_F(CMScanFolder, ListsKeepScansInNaturalOrderAndFindTheFirstMatch) {
  const QString a10 = Make(QStringLiteral("Contract 10.pdf"));
  const QString a2 = Make(QStringLiteral("contract 2.PDF"));
  const QString a2b = Make(QStringLiteral("contract_2.jpeg"));
  const QString cf = Make(QStringLiteral("cf 12345.tif"));
  const QString acte = Make(QStringLiteral("ACTE RO123.pdf"));
  const QString street = Make(QStringLiteral("Str. \u0218tefan cel Mare 12A.pdf"));
  const QString txt = Make(QStringLiteral("contract 2.txt"));
  TCMScanFiles files({a10, txt, a2b, street, cf, a2, acte});
  ASSERT_EQ(files.Count(), 6);  // the text file dropped
  EXPECT_EQ(files.FullNames().indexOf(a2) < files.FullNames().indexOf(a10), true);
  EXPECT_TRUE(files.FirstMissing().isEmpty());

  // A plain name is not found by a prefix and a prefixed one not without.
  EXPECT_EQ(files.FindScanFile({}, QStringLiteral("12345"), true), QString());
  EXPECT_EQ(files.FindScanFile(QStringLiteral("CF"), QStringLiteral("12345"), true), cf);
  EXPECT_EQ(files.FindScanFile(QStringLiteral("CF"), QStringLiteral("1234"), true), QString());
  // The first of two matching names, in natural order; a used file is found again.
  const QString first = files.FindScanFile({}, QStringLiteral("2"), true);
  EXPECT_TRUE(first == a2 || first == a2b);
  EXPECT_EQ(files.FindScanFile({}, QStringLiteral("2"), false), first);
  EXPECT_EQ(files.FindScanFile({}, QStringLiteral("10"), false), a10);
  EXPECT_FALSE(files.IsUsed(a10));

  // Street type with its dots removed, the name with the cedilla letter.
  EXPECT_EQ(files.FindScanFileByWords(QStringLiteral("Str."), QStringLiteral("\u015Etefan cel Mare"),
                                      QStringLiteral("12a"), true),
            street);
  EXPECT_EQ(files.FindScanFileByWords(QStringLiteral("Str."), QStringLiteral("Stefan cel"),
                                      QStringLiteral("12"), true),
            QString());
  const QStringList unused = files.Unused();
  EXPECT_TRUE(unused.contains(a10));
  EXPECT_TRUE(unused.contains(acte));
  EXPECT_FALSE(unused.contains(cf));
  EXPECT_FALSE(unused.contains(street));

  QFile::remove(a10);
  EXPECT_EQ(files.FirstMissing(), a10);
}

TEST(CMScanAsk, ApplyToAllStopsAskingWithTheGivenAnswer) {
  {
    test::FakeSink sink;
    sink.answers = {mrYes, mrYes};
    sink.checks = {false, true};
    TCMScanAsk ask;
    EXPECT_EQ(ask.Ask(QStringLiteral("q1")), mrYes);
    EXPECT_EQ(ask.Ask(QStringLiteral("q2")), mrYes);
    EXPECT_EQ(ask.Ask(QStringLiteral("q3")), mrYes);  // not asked
    EXPECT_EQ(sink.questions.size(), 2);
  }
  {
    test::FakeSink sink;
    sink.answers = {mrNo};
    sink.checks = {true};
    TCMScanAsk ask;
    EXPECT_EQ(ask.Ask(QStringLiteral("q1")), mrNo);
    EXPECT_TRUE(ask.NoToAll());
    EXPECT_EQ(ask.Ask(QStringLiteral("q2")), mrNo);
    EXPECT_EQ(sink.questions.size(), 1);
  }
  {
    test::FakeSink sink;
    sink.answers = {mrCancel};
    TCMScanAsk ask;
    EXPECT_EQ(ask.Ask(QStringLiteral("q1")), mrCancel);
    EXPECT_TRUE(ask.Asking());
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
