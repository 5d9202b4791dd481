// The text-replacement table: pairs read from UTF-16 and ANSI exchange files,
// what counts as a change, prefixes and suffixes within the text limit, the
// characters the code page cannot hold, and the answer's bytes checked by
// python3's cp1250 codec with the comma-below letters folded to cedilla.
#include <gtest/gtest.h>

#include "PlovitTest.h"
#include "ReplTxt.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::survey;
namespace test = plovit::test;

namespace {

QByteArray Utf16WithBom(const QString& s) {
  QByteArray b("\xFF\xFE", 2);
  for (QChar c : s) b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  return b;
}

TEST(ReplTxt, PairsFromUtf16AndAnsiExchangeFiles) {
  // Five lines: two entities, the fifth ignored.
  const QList<TReplRow> u = ReadReplPairs(Utf16WithBom(QStringLiteral("1A\r\nŞoseaua ț\r\n2B\r\n\r\nodd\r\n")));
  ASSERT_EQ(u.size(), 2);
  EXPECT_EQ(u[0].id, "1A");
  EXPECT_EQ(u[0].oldText, QStringLiteral("Şoseaua ț"));
  EXPECT_EQ(u[0].newText, u[0].oldText);
  EXPECT_EQ(u[1].oldText, "");
  // Without a mark: the ANSI code page (0xFE is t cedilla in 1250).
  const QList<TReplRow> a = ReadReplPairs(QByteArray("3C\r\nstr\xFE\x61\r\n"));
  ASSERT_EQ(a.size(), 1);
  EXPECT_EQ(a[0].oldText, QStringLiteral("strţa"));
  EXPECT_TRUE(ReadReplPairs(QByteArray("only one line\r\n")).isEmpty());
  EXPECT_TRUE(ReadReplPairs({}).isEmpty());
}

TEST(ReplTxt, ChangesAndAffixes) {
  QList<TReplRow> rows = {{"1", "Casa", "Casa"}, {"2", "Drum", "Drum"}, {"3", "", ""}};
  EXPECT_FALSE(HasReplacements(rows));
  rows[0].newText = "casa";  // letter case alone is a change
  EXPECT_TRUE(HasReplacements(rows));
  rows[0].newText = "Casa";  // edited back: no change left
  EXPECT_FALSE(HasReplacements(rows));
  rows[2].newText = "x";     // a row without old text is no replacement
  EXPECT_FALSE(HasReplacements(rows));
  rows[2].newText = "";

  EXPECT_EQ(AddReplAffix(rows, "P-", true), 0);
  EXPECT_EQ(AddReplAffix(rows, "P-", true), 0);
  EXPECT_EQ(AddReplAffix(rows, "-S", false), 0);
  EXPECT_EQ(rows[0].newText, "P-P-Casa-S");
  EXPECT_EQ(rows[2].newText, "");  // an empty text gets no affix

  // The limit holds for affixes; a longer existing text is never cut.
  QList<TReplRow> lim = {{"1", "a", QString(kReplTextMaxLen - 1, u'a')}, {"2", "b", "b"},
                         {"3", "c", QString(kReplTextMaxLen + 10, u'c')}};
  EXPECT_EQ(AddReplAffix(lim, "xy", false), 2);  // 254 + 2 and the long text pass the limit
  EXPECT_EQ(lim[0].newText.size(), kReplTextMaxLen - 1);
  EXPECT_EQ(lim[1].newText, "bxy");
  EXPECT_EQ(AddReplAffix(lim, "z", false), 1);
  EXPECT_EQ(lim[0].newText.size(), kReplTextMaxLen);
  // Typed, a new text holds at most 60 characters; a longer present text
  // (made by an affix, or the drawing's own) is never cut.
  EXPECT_EQ(ReplEditLimit(lim[1]), 60);
  EXPECT_EQ(ReplEditLimit(lim[0]), kReplTextMaxLen);
  EXPECT_EQ(ReplEditLimit(lim[2]), kReplTextMaxLen + 10);
  EXPECT_EQ(ReplEditLimit({"4", "d", QString(61, u'd')}), 61);
  EXPECT_EQ(lim[1].newText, "bxyz");
}

TEST(ReplTxt, AnswerBytesInCp1250WithFolding) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QList<TReplRow> rows = {{"1A", "a", QStringLiteral("Șosea Țării ăîâ")},
                                {"2B", "b", "b"},  // unchanged: not in the answer
                                {"3C", "c", ""},   // cleared: an empty line
                                {"4D", "d", QStringLiteral("Dé ş")}};
  EXPECT_TRUE(ReplUnmappableChars(rows).isEmpty());
  const QString file = dir.filePath("Plovit.$$$");
  ASSERT_TRUE(SaveReplAnswer(file, rows).Ok());
  const QString script = QStringLiteral(
      "import sys\n"
      "fold = str.maketrans('\\u0218\\u0219\\u021a\\u021b', '\\u015e\\u015f\\u0162\\u0163')\n"
      "pairs = [('1A', '\\u0218osea \\u021a\\u0103rii \\u0103\\u00ee\\u00e2'), ('3C', ''), ('4D', 'D\\u00e9 \\u015f')]\n"
      "want = ''.join(i + '\\r\\n' + t.translate(fold) + '\\r\\n' for i, t in pairs).encode('cp1250')\n"
      "got = open(sys.argv[1], 'rb').read()\n"
      "print('ok' if got == want else repr(got) + ' != ' + repr(want))\n");
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  const auto r = test::Run(py, {"-c", script, file}, {}, 60000);
  EXPECT_EQ(r.out.trimmed().toStdString(), "ok") << r.out.toStdString() << r.err.toStdString();
}

TEST(ReplTxt, CharactersOutsideTheCodePageNamedOnce) {
  const QList<TReplRow> rows = {{"1", "a", QStringLiteral("€ ok ß Ω")},
                                {"2", "b", QStringLiteral("ΩΩ 中")},
                                {"3", "中", QStringLiteral("中")}};  // unchanged rows are not written
  EXPECT_EQ(ReplUnmappableChars(rows), QStringLiteral("Ω中"));
}

}  // namespace
