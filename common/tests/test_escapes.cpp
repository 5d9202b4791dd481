// Record checksum, LISP and field escapes, masks, title cleaning, code pages,
// 7-bit folding and RTF escapes.
#include <gtest/gtest.h>

#include "CommonTestUtil.h"
#include "ConvVal.h"
#include "FctStr.h"

using namespace plovit;

TEST(Checksum, OverUtf16CodeUnits) {
  EXPECT_EQ(StrChecksum(""), 0);
  EXPECT_EQ(StrChecksum("abc"), 19495);
  EXPECT_EQ(StrChecksum("a"), 97 + 97 * 256);
  EXPECT_EQ(StrChecksum(QString(QChar(255))), 0);
  // ă is one code unit 0x0103 (259): A = 259 mod 255 = 4, B = 4; its UTF-8
  // bytes would give another value.
  EXPECT_EQ(StrChecksum("ă"), 4 * 256 + 4);
  const QString big{QChar(0xFFFF)};  // 65535 mod 255 = 0
  EXPECT_EQ(StrChecksum(big + "a"), 97 * 256 + 97);
  // A record identity, its value worked out apart in python3; the order of the
  // code units counts, so a swap of two fields gives another value.
  EXPECT_EQ(StrChecksum("Popescu Ion|1700101123456"), 14391);
  EXPECT_EQ(StrChecksum("Ionescu Ana|2700101123456"), 2841);
  EXPECT_NE(StrChecksum("ab"), StrChecksum("ba"));
  EXPECT_LE(StrChecksum(QString(1000, QChar(254))), 65278);
}

// Taken in pieces and over texts longer than the sums' reduction block, the
// checksum is the one of reducing after every code unit.
TEST(Checksum, InPiecesAndOverLongTextsAsUnitByUnit) {
  auto unitByUnit = [](const QString& t) {
    uint32_t a = 0, b = 0;
    for (const QChar c : t) {
      a = (a + c.unicode()) % 255;
      b = (b + a) % 255;
    }
    return int32_t(b * 256 + a);
  };
  QString mixed;
  for (int i = 0; i < 20000; ++i) mixed += QChar(char16_t((i * 7919) % 65536 ? (i * 7919) % 65536 : 1));
  for (const QString& t : {QString(), QStringLiteral("Ştefăneşti"), QString(4095, QChar(0xFFFE)),
                           QString(4096, QChar(0xFFFF)), QString(4097, QChar(0xFFFF)), QString(50000, QChar(254)),
                           mixed}) {
    EXPECT_EQ(StrChecksum(t), unitByUnit(t)) << t.size();
    TStrChecksum pieces;
    for (qsizetype at = 0; at < t.size(); at += 1000) pieces += QStringView(t).mid(at, 1000);
    if (!t.isEmpty()) pieces += t.front();
    EXPECT_EQ(pieces.Value(), unitByUnit(t.isEmpty() ? t : t + t.front())) << t.size();
  }
}

TEST(LispEscapes, EscapeAndDecode) {
  EXPECT_EQ(EscapeNonAscii("ăb"), "\\\\U+0103b");
  EXPECT_EQ(EscapeNonAscii("a\fb\tc"), "ab\tc");
  EXPECT_EQ(EscapeNonAscii(QString::fromUtf8("\xF0\x9D\x90\x80")), "\\\\U+D835\\\\U+DC00");
  EXPECT_EQ(EscapeNonRomanian("ş ș Ä\x01"), "ş //U+0219 //U+00C4\x01");
  EXPECT_EQ(DecodeUEscapes("Cimitir\\\\U+0103"), "Cimitiră");
  EXPECT_EQ(DecodeUEscapes("x\\\\U+00zz"), "x\\\\u+00zz");
  EXPECT_EQ(DecodeUEscapes("end\\\\U+41"), "endA");
  EXPECT_EQ(DecodeUEscapes("\\\\U+0103 \\\\U+0103"), "ă ă");
  EXPECT_EQ(DecodeUEscapesBoth("//U+0219"), "ș");
  const QString name = "Ştefăneşti-Țară ÄÖ";
  EXPECT_EQ(DecodeUEscapes(EscapeNonAscii(name)), name);
  EXPECT_EQ(DecodeUEscapesBoth(EscapeNonRomanian(name)), name);
}

TEST(FieldEscapes, EscapeStrAndUnescape) {
  EXPECT_EQ(UnescapeStr("//U+0219"), "ș");
  EXPECT_EQ(UnescapeStr("a\\;b"), "a;b");
  EXPECT_EQ(UnescapeStr("a\\\\t"), "a\\t");
  EXPECT_EQ(EscapeStr("a;b", false), "a\\;b");
  EXPECT_EQ(EscapeStr("say \"x\"", false), "say \\\"x\\\"");
  EXPECT_EQ(EscapeStr("a\tb", false), "a\\tb");
  EXPECT_EQ(EscapeStr("a\tb", true), "a\\\\tb");
  for (const QString& s : {QString("a;b\"c\\d"), QString("x\ty\r\nz"), QString("C:\\\\temp\\\\x")}) {
    const QString once = EscapeStr(s, false);
    EXPECT_EQ(EscapeStr(once, false), once) << s.toStdString();  // escaping twice changes nothing
  }
}

TEST(FieldEscapes, BackslashBeforeTnrSurvives) {
  // Texts carried in the program's one-line form (ReplaceCtrlChars) come back
  // exactly, a backslash before t, n or r included.
  for (const QString& raw : {QString("C:\\temp\\new"), QString("a\\rb\tc"), QString("x\\\ty"),
                             QString("line1\r\nC:\\data\\readme;\"q\"")}) {
    const QString stored = ReplaceCtrlChars(raw);
    const QString escaped = EscapeStr(stored, false);
    EXPECT_EQ(RestoreCtrlChars(UnescapeStr(escaped)), raw) << raw.toStdString();
  }
}

TEST(Masks, Kinds) {
  const struct {
    const char* mask;
    int kind;
    const char* rest;
  } parse[] = {{"", 0, ""}, {"*", 1, "*"}, {"**", 1, ""}, {"Ion*", 3, "Ion"},
               {"*escu", 4, "escu"}, {"*nes*", 2, "nes"}, {"a*b", 0, "a*b"}};
  for (const auto& p : parse) {
    QString m = p.mask;
    EXPECT_EQ(ParseMask(m), p.kind) << p.mask;
    EXPECT_EQ(m, QString(p.rest));
  }
  EXPECT_TRUE(MatchMask("Ionescu", "Ion*"));
  EXPECT_TRUE(MatchMask("Ionescu", "*escu"));
  EXPECT_TRUE(MatchMask("Ionescu", "*nes*"));
  EXPECT_TRUE(MatchMask("Ionescu", "*"));
  EXPECT_FALSE(MatchMask("", "*"));
  EXPECT_FALSE(MatchMask("Xavier", "x*"));
  EXPECT_FALSE(MatchMask("a-b", "a*b"));
  EXPECT_TRUE(MatchMask("a*b", "a*b"));
  QByteArray m = "X*";
  const uint8_t kind = ParseMaskA(m);
  EXPECT_TRUE(MatchMaskModeA(kind, UpperNoDiacritics("xavier"), UpperNoDiacritics(QString::fromLatin1(m))));
  EXPECT_FALSE(MatchMaskMode(9, "a", "a"));
}

TEST(Titles, CleanTitleText) {
  EXPECT_EQ(CleanTitleText("Str. \"Mihai Viteazu\",nr.5"), "Str. Mihai Viteazu nr. 5");
  EXPECT_EQ(CleanTitleText("A..B"), "A. B");
  EXPECT_EQ(CleanTitleText("  "), "");
  EXPECT_EQ(CleanTitleText("Nr."), "Nr. ");
  EXPECT_EQ(DelCtrlChars("a\x01\tb\x1F"), "a\tb");
}

TEST(CodePages, RoundTripAndFolding) {
  const QString ro = "ĂăÂâÎîŞşŢţ";
  EXPECT_EQ(DecodeCodePage(EncodeCodePage(ro, 1250), 1250), ro);
  EXPECT_EQ(EncodeCodePage("ȘșȚț", 1250), EncodeCodePage("Şşţţ", 1250).replace(2, 1, "\xDE"));
  EXPECT_EQ(EncodeCodePage("ȘșȚț", 1252), "SsTt");
  EXPECT_EQ(EncodeCodePage("ăŞ€", 1252), QByteArray("a?\x80").replace(1, 1, "S"));
  EXPECT_EQ(EncodeCodePage("日本", 1250), "??");
  EXPECT_EQ(EncodeCodePage("àèł", 1250), "ae\xB3");  // ł exists in 1250
  EXPECT_EQ(EncodeCodePage(QString::fromUtf8("\xF0\x9D\x90\x80"), 1250), "??");  // one byte per unit
  EXPECT_EQ(DecodeCodePage("\x81\x98", 1250), QString::fromUtf16(u"\u0081\u0098"));
  EXPECT_EQ(EncodeCodePage(QString::fromUtf16(u"\u0081"), 1250), "\x81");
  EXPECT_EQ(DecodeCodePage("a\xE9", 20127), "a?");
  EXPECT_EQ(UnicodeToAscii("Țară"), "Tara");
  EXPECT_EQ(UnicodeToAscii("ŞşŢţÂâĂăÎî"), "SsTtAaAaIi");
  EXPECT_EQ(UnicodeToAscii("Łódź «x» ǖ"), "Lodz ?x? u");
  EXPECT_EQ(UnicodeToAscii("a\tb"), "a\tb");
  EXPECT_EQ(UpperNoDiacritics("Ştefăneşti"), "STEFANESTI");
  EXPECT_EQ(UpperNoDiacritics("éa"), "\xE9" "A");  // other letters stay as they are, in 1250
  EXPECT_EQ(CommaToCedilla("Șoseaua Țiglina"), "Şoseaua Ţiglina");
  EXPECT_EQ(AsciiFallbackChar(0x0103), 'a');
  EXPECT_EQ(AsciiFallbackChar(0x20AC), '?');
}

TEST(CodePages, RtfAndPositions) {
  EXPECT_EQ(EncodeRtfUnicode("ţ"), "\\uc2\\u355t ");
  EXPECT_EQ(EncodeRtfUnicode("a{"), "a{");
  // Plain text into RTF: syntax characters escaped, breaks and tabs as asked,
  // other control characters dropped, non-ASCII as Unicode escapes.
  struct RtfCase {
    const char16_t* in;
    TRtfBreaks breaks;
    bool doubleTab;
    const char* out;
  };
  const RtfCase rtfCases[] = {
      {u"P{1}\\a", rbBlank, false, "P\\{1\\}\\\\a"},
      {u"a\r\nb\n\rc\rd\ne", rbPar, false, "a\\par b\\par c\\par d\\par e"},
      {u"a\r\nb\tc", rbLine, false, "a\\line b\\tab c"},
      {u"a\r\nb\tc", rbBlank, false, "a b c"},
      {u"a\tb", rbPar, true, "a\\tab\\tab b"},
      {u"x\x01\x1Fy", rbBlank, false, "xy"},
      {u"\u021B{", rbBlank, false, "\\uc2\\u539t \\{"},
      {u"", rbPar, false, ""},
  };
  for (const RtfCase& c : rtfCases)
    EXPECT_EQ(EscapeRtfText(QString::fromUtf16(c.in), c.breaks, c.doubleTab), QString::fromLatin1(c.out))
        << QString::fromUtf16(c.in).toStdString();
  // Code units above 32767 are written as signed 16-bit numbers.
  EXPECT_EQ(EncodeRtfUnicode(QString(QChar(0xFF01))), "\\uc2\\u-255? ");
  EXPECT_EQ(EncodeRtfUnicode(QString::fromUtf8("\xF0\x9D\x90\x80")), "\\uc2\\u-10187? \\uc2\\u-9216? ");
  EXPECT_EQ(PosNoDiacritics("sat", "Satu Mare", false), 0);
  EXPECT_EQ(PosNoDiacritics("sat", "Satu Mare", true), 1);
  EXPECT_EQ(PosNoDiacritics("stef", "Ştefan", true), 1);
  EXPECT_EQ(PosNoDiacritics("", "abc", true), 0);
}
