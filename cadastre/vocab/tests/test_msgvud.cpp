// The numbered messages: family sizes and gaps, the texts the families share,
// placeholders and one-line forms, the message routines against a recording
// sink, and the values the start routine sets.
#include <gtest/gtest.h>

#include "FctStr.h"
#include "FisUtil.h"
#include "MsgVUD.h"
#include "RecordingSink.h"
#include "VudGlobals.h"
#include "WinFct.h"

using namespace plovit::cadastre;
using vocabtest::TRecordingSink;

TEST(MsgVUD, FamiliesHoldExactlyTheirNumbers) {
  EXPECT_EQ(MsgVUDFamilySize(0), 555);
  EXPECT_EQ(MsgVUDFamilySize(1), 130);
  EXPECT_EQ(MsgVUDFamilySize(2), 93);
  EXPECT_EQ(MsgVUDFamilySize(3), 15);
  EXPECT_EQ(MsgVUDFamilySize(4), 1);
  // Every number inside a family's ranges either has its text or is one of the
  // gaps the families name; the gaps read as their digits.
  struct Range {
    int family, first, last;
    QList<int> gaps;
  };
  QList<int> e700;
  for (int n = 701; n <= 748; ++n)
    if (!QList<int>{701, 702, 703, 706, 729, 730, 731, 732, 733, 734, 735, 736, 747, 748}.contains(n)) e700 << n;
  QList<int> wGaps{514, 542, 549};
  for (int n = 563; n <= 569; ++n) wGaps << n;
  const Range ranges[] = {{0, 1, 300, {42, 53, 237}}, {0, 701, 748, e700}, {1, 301, 411, {336, 379}},
                          {2, 500, 601, wGaps}, {3, 901, 915, {}}, {4, 801, 801, {}}};
  for (const Range& r : ranges)
    for (int n = r.first; n <= r.last; ++n) {
      SCOPED_TRACE(QString("family %1 number %2").arg(r.family).arg(n).toStdString());
      EXPECT_EQ(HasMsgVUD(r.family, n), !r.gaps.contains(n));
    }
  EXPECT_EQ(GetMsgVUD(42), "42");
  EXPECT_EQ(GetMsgVUD(53), "53");
  EXPECT_EQ(GetMsgVUD(237), "237");
  EXPECT_EQ(GetMsgVUD(704), "704");
  EXPECT_EQ(GetQuestionVUD(336), "336");
  EXPECT_EQ(GetWarningVUD(514), "514");
  EXPECT_EQ(GetAttentionVUD(900), "900");
  EXPECT_EQ(GetInfoVUD(802), "802");
  EXPECT_FALSE(GetInfoVUD(801).isEmpty());
}

TEST(MsgVUD, SharedTextsAndGuards) {
  EXPECT_EQ(GetMsgVUD(149), GetMsgVUD(165));
  EXPECT_EQ(GetMsgVUD(285), GetMsgVUD(296));
  EXPECT_EQ(GetQuestionVUD(312), GetQuestionVUD(324));
  EXPECT_EQ(GetWarningVUD(525), GetMsgVUD(45));
  EXPECT_EQ(GetWarningVUD(593), GetMsgVUD(3403));
  EXPECT_NE(GetMsgVUD(3010), GetQuestionVUD(3010));  // each family its own numbers
  EXPECT_EQ(GetMsgVUD(-1), "");
  EXPECT_EQ(GetMsgVUD(0, "x ..."), "x x ...");  // arg1 fills its own placeholder
  EXPECT_EQ(GetMsgVUD(0, "plain"), "plain");
  for (int n : {0, -3}) {
    EXPECT_EQ(GetQuestionVUD(n), "");
    EXPECT_EQ(GetWarningVUD(n), "");
    EXPECT_EQ(GetAttentionVUD(n), "");
    EXPECT_EQ(GetInfoVUD(n), "");
  }
}

TEST(MsgVUD, PlaceholdersAndOneLineForms) {
  EXPECT_EQ(GetMsgVUD(1, "a.cp"), QString::fromUtf8("Fişierul „a.cp” este gol, nu conţine informaţii!"));
  EXPECT_EQ(GetMsgVUD(34, "", "12"), QString::fromUtf8("Imobilele ... şi 12 au acelaşi număr cadastral!"));
  const QString l70 = QString::fromUtf8(
      "Suprafaţa măsurată totală a imobilelor noi este mai mare decât suprafaţa măsurată a imobilului "
      "vechi cu 3.25 mp! Verificaţi punctele parcelelor.");
  EXPECT_EQ(GetMsgVUD(70, "3.25", "", "", true, false), "Eroare: " + l70);
  EXPECT_EQ(GetMsgVUD(70, "3.25", "", "", true, true), QString::fromUtf8("Eroare acceptată: ") + l70);
  EXPECT_TRUE(GetMsgVUD(70, "3.25", "", "", false, true).contains("\r\n"));  // accepted only with AsLine
  EXPECT_EQ(GetWarningVUD(506, "P12", "", "", true), QString::fromUtf8("Atenţionare: Punctul P12 are una din coordonate 0.000!"));
  EXPECT_EQ(GetWarningVUD(508, "P7", "", "", true),
            QString::fromUtf8("Atenţionare: Punctul P7 este în afara graniţelor României! Este posibil sa aveţi "
                              "coordonatele Nord cu Est inversate sau cordonatele introduse nu sunt în sistemul de "
                              "proiecţie Stereo'70."));
  EXPECT_EQ(GetQuestionVUD(303, "a.xlsx", "", "", "", true),
            QString::fromUtf8("Confirmare: Nu poate fi salvat fişierul „a.xlsx” deoarece acesta este deschis de un "
                              "alt program! Închideţi fişierul pentru a se putea face salvarea. Continuaţi salvarea "
                              "în fişier?"));
  // Error 4 with one argument keeps the two later placeholders.
  const QString e4 = GetMsgVUD(4, "f.cp");
  EXPECT_TRUE(e4.startsWith(QString::fromUtf8("Nu se pot citi date din fişierul „f.cp”")));
  EXPECT_EQ(e4.count("..."), 2);
  // Arguments beyond the last placeholder are dropped.
  EXPECT_EQ(GetMsgVUD(1, "a", "b", "c"), GetMsgVUD(1, "a"));
  // The attention notice 914 takes four arguments in order.
  const QString a914 = GetAttentionVUD(914, "P1", "S1", "S2", "S3");
  EXPECT_LT(a914.indexOf("P1"), a914.indexOf("S1"));
  EXPECT_LT(a914.indexOf("S2"), a914.indexOf("S3"));
  EXPECT_FALSE(a914.contains("..."));
  // Error 95 ends with the open-data portal.
  EXPECT_TRUE(GetMsgVUD(95, "123").endsWith(QString::fromUtf16(kOpenDataPortalUrl) + "!"));
  EXPECT_TRUE(GetMsgVUD(95, "123").contains("\"Infocod Sept.2016 cu SIRUTA\""));
}

TEST(MsgVUD, RoutinesChooseTheBoxKind) {
  TRecordingSink sink;
  ShowMsgVUD(-1);
  EXPECT_TRUE(sink.shown.isEmpty());
  ShowMsgVUD(0, "x");
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].kind, "error");
  EXPECT_EQ(sink.shown[0].text, "x");
  EXPECT_TRUE(sink.shown[0].beep);
  EXPECT_FALSE(sink.shown[0].topMost);

  sink.shown.clear();
  EXPECT_EQ(AskQuestionVUD(0), plovit::mrNo);
  EXPECT_TRUE(sink.shown.isEmpty());
  sink.answers = {plovit::mrYes, plovit::mrCancel};
  EXPECT_EQ(AskQuestionVUD(303, "a"), plovit::mrYes);
  EXPECT_EQ(AskQuestionVUD(303, "a", "", "", "", true), plovit::mrCancel);
  EXPECT_EQ(AskQuestionVUD(303, "a"), plovit::mrNo);
  ASSERT_EQ(sink.shown.size(), 3);
  EXPECT_FALSE(sink.shown[0].withCancel);
  EXPECT_TRUE(sink.shown[1].withCancel);
  EXPECT_EQ(sink.shown[0].text, GetQuestionVUD(303, "a"));

  sink.shown.clear();
  ShowWarningVUD(506, "P1");
  ShowInfoVUD(801);
  ShowWarningVUD(0);
  ShowInfoVUD(0);
  ASSERT_EQ(sink.shown.size(), 2);
  EXPECT_EQ(sink.shown[0].kind, "warning");
  EXPECT_TRUE(sink.shown[0].topMost);
  EXPECT_EQ(sink.shown[1].kind, "info");
  EXPECT_EQ(sink.shown[1].text, GetInfoVUD(801));

  sink.shown.clear();
  const QString accepted = GetMsgVUD(70, "1", "", "", true, true);
  const QString plain = GetMsgVUD(70, "1", "", "", true, false);
  struct Case {
    int kind;
    QString text;
    QString shownKind;
  };
  const Case cases[] = {{0, "w", "warning"}, {1, "e", "error"}, {2, "i", "info"}, {3, "n", "note"},
                        {4, plain, ""},      {4, accepted, "error"}, {7, "x", ""}};
  for (const Case& c : cases) {
    sink.shown.clear();
    ShowMsgByKind(uint8_t(c.kind), c.text);
    SCOPED_TRACE(c.kind);
    if (c.shownKind.isEmpty()) {
      EXPECT_TRUE(sink.shown.isEmpty());
    } else {
      ASSERT_EQ(sink.shown.size(), 1);
      EXPECT_EQ(sink.shown[0].kind, c.shownKind);
      EXPECT_EQ(sink.shown[0].topMost, c.kind == 0);
      EXPECT_FALSE(sink.shown[0].beep);
    }
  }
}

TEST(MsgVUD, SigningErrorsAndMaroonWarnings) {
  TRecordingSink sink;
  ShowSignErrMsg(3, "sig.png", "Ion");
  ShowSignErrMsg(0, "own text", "");
  ShowSignErrMsg(-1, "", "");
  ShowSignErrMsg(-2, "x", "y");
  ASSERT_EQ(sink.shown.size(), 3);
  EXPECT_EQ(sink.shown[0].text, GetMsgVUD(3037, "sig.png", "Ion"));
  EXPECT_EQ(sink.shown[1].text, "own text");
  EXPECT_EQ(sink.shown[2].text, GetMsgVUD(3045));

  // A signer's failure during a run: -1 is error 3045, not the signer's raw
  // text; another negative number still says the signer's text.
  sink.shown.clear();
  ShowSignerErrMsg(-1, "raw back-end text", "Ion");
  ShowSignerErrMsg(2, "sig.png", "Ion");
  ShowSignerErrMsg(-7, "raw back-end text", "Ion");
  ASSERT_EQ(sink.shown.size(), 3);
  EXPECT_EQ(sink.shown[0].text, GetMsgVUD(3045));
  EXPECT_EQ(sink.shown[1].text, GetMsgVUD(3036, "sig.png", "Ion"));
  EXPECT_EQ(sink.shown[2].text, "raw back-end text");

  QList<int> maroon;
  for (int n = 400; n <= 700; ++n)
    if (IsMaroonWarningVUD(n)) maroon << n;
  EXPECT_EQ(maroon, (QList<int>{503, 504, 505, 509, 515, 521, 523, 530, 531, 532, 533, 535, 536, 537,
                                540, 541, 547, 548, 552, 553, 555, 556, 558, 559, 560, 561, 562}));
}

TEST(MsgVUD, ConfirmWriteDocFileOnAFreeFile) {
  TRecordingSink sink;
  EXPECT_EQ(ConfirmWriteDocFile(false, false, "/nonexistent-dir-vocab/a.rtf", false), plovit::mrYes);
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST(VudGlobals, StartValuesHoldWhateverTheLanguage) {
  using namespace plovit::cadastre;
  // The language file may have put English prompts into every entry.
  for (QString& t : plovit::TxtInUse) t = "Cannot use ...";
  plovit::FormatSettings().DateSeparator = '/';
  SepEnum = "; ";
  AccScPADList.clear();
  InitVudGlobals();
  EXPECT_EQ("A" + SepEnum + "B" + SepFinEnum + "C", QString::fromUtf8("A, B şi C"));
  EXPECT_EQ(SepAdr, " ");
  EXPECT_EQ(SepPrenume, "");
  EXPECT_EQ(SepMarc, QString(QChar(0x2013)));
  EXPECT_EQ(AccScPADList, (QList<double>{200, 500, 1000, 2000, 5000}));
  EXPECT_EQ(AccScPlnsRelList, (QList<double>{50, 100, 200, 500}));
  EXPECT_EQ(VudIniFileName, "VUD.ini");
  EXPECT_TRUE(IsAcceptedScale(500));
  EXPECT_TRUE(IsAcceptedScale(5000));
  EXPECT_FALSE(IsAcceptedScale(2500));
  EXPECT_TRUE(IsAcceptedReleveuScale(50));
  EXPECT_FALSE(IsAcceptedReleveuScale(1000));
  EXPECT_FALSE(IsSystematicMode);
  EXPECT_EQ(plovit::RealToStrGen(1234.5), "1234.5");
  EXPECT_EQ(plovit::DateToStrOrEmpty(46372, plovit::FormatSettings()), "16.12.2026");
  EXPECT_EQ(plovit::StrToDateOr0("16.12.2026", plovit::FormatSettings()), 46372);
  EXPECT_EQ(plovit::TxtInUse[3],
            QString::fromUtf8("Nu poate fi redenumit fişierul „...” deoarece acesta este deschis de un alt "
                              "program!\r\nÎnchideţi fişierul pentru a se putea face redenumirea.\r\n\r\n"
                              "Continuaţi să redenumiţi fişierul?"));
  EXPECT_EQ(plovit::TxtInUse[4], GetQuestionVUD(3031));
  EXPECT_EQ(plovit::TxtInUse[5], GetQuestionVUD(3032));
  EXPECT_EQ(plovit::TxtInUse[6], GetQuestionVUD(3033));
  EXPECT_EQ(plovit::TxtInUse[0], "Cannot use ...");  // left to the language file
  EXPECT_EQ(plovit::TxtInUse[7], "Cannot use ...");
}

namespace {

// A clipboard that holds the formats a test puts on it.
class TFakeClipboard : public plovit::TClipboardAccess {
 public:
  QStringList formats;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const plovit::TClipFormat& f) override { return formats.contains(f); }
  QByteArray GetData(const plovit::TClipFormat&) override { return {}; }
  bool HasText() override { return false; }
  QString GetText() override { return {}; }
  void SetItems(const QList<QPair<plovit::TClipFormat, QByteArray>>&, const QString&) override {}
};

}  // namespace

TEST(MsgVUD, ClipboardRowKinds) {
  TFakeClipboard clip;
  plovit::SetClipboardAccess(&clip);
  EXPECT_EQ(GetClipMemType(), cmtNone);
  clip.formats = {GetClipFormatOfType(cmtUAT), GetClipFormatOfType(cmtSC)};
  EXPECT_EQ(GetClipMemType(), cmtSC);
  clip.formats = {GetClipFormatOfType(cmtLim)};
  EXPECT_EQ(GetClipMemType(), cmtLim);
  EXPECT_EQ(GetClipFormatOfType(cmtNone), "");
  EXPECT_EQ(GetClipFormatOfType(cmtCM), plovit::RegisterClipboardFormat("Memory Stream GridCM x64"));
  plovit::SetClipboardAccess(nullptr);
}

TEST(MsgVUD, PdfBatchCodesNameTheirFiles) {
  EXPECT_TRUE(plovit::cadastre::PdfBatchErrorText(5, "a.pdf", "b.tif").contains(QStringLiteral("b.tif")));
  EXPECT_TRUE(plovit::cadastre::PdfBatchErrorText(4, "/tmp/x/c.pdf", {}).contains(QStringLiteral("c.pdf")));
  EXPECT_TRUE(plovit::cadastre::PdfBatchErrorText(0, {}, {}).isEmpty());
}
