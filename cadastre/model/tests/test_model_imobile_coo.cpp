// The reader of the exchange file of the CAD side: one fixture per line kind
// and edge, in UTF-16 with a mark and in the ANSI code page without one.
#include "Imobile.h"

#include "ModelSettings.h"
#include "VudGlobals.h"

#include "ImobilTestKit.h"
#include "PlovitTest.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using ImobileCooTest = imobtest::ImobilFixture;

enum class CooEnc { Utf16Bom, Ansi1250 };

QString WriteCoo(const QTemporaryDir& dir, const QString& text, CooEnc enc) {
  const QString path = dir.filePath(QStringLiteral("plovit.$$$"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  if (enc == CooEnc::Utf16Bom) {
    QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    f.write(e.encode(text));
  } else {
    QStringEncoder e("windows-1250");
    f.write(e.encode(text));
  }
  return path;
}

const char16_t* kCooWork =
    u"2\r\n"
    u"IMOB_V\r\n"
    u"1 0 0\r\n2 0 10\r\n3 10 10\r\n3b 10 10\r\n4 10 0\r\n1 0 0\r\nEND\r\n"
    u"c1 1 1\r\nc2 1 3\r\nc3 3 3\r\nEND\r\n"
    u"c9 5 5\r\nc8 5 6\r\nc7 6 6\r\n"  // a building with no END: dropped
    u"ENDIMOB\r\n"
    u"NR_CAD = 501\r\nnoise\r\nNR_CF=  601 \r\nNR_TOPO=7\r\nNR_PAR_IMOB_V=9\r\n"
    u"IMOB_V\n\"P 1\" 10 0\n\"P 2\" 10 10\n\"P 3\" 20 10\nbad line\nEND\nENDIMOB\n"
    u"NR_PAR_IMOB_V=44\n"
    u"VEC_NORD= first\r\nVEC_NORD=  Drum de exploatare ş.a.  \r\n"
    u"VEC_SUD=Ion\rVEC_VEST=Maria\rVEC_EST=Râu\r\n"
    u"IMOB_N\r\n1 0 0\r\n2 0 10\r\n3 20 10\r\n4 20 0\r\nEND\r\nENDIMOB\r\n"
    u"x NR_PAR_IMOB_N = 12/3 \r\n"
    u"POINTS\r\n"
    u"A 1.123456 2.987654\r\nnot a point\r\nA 1.123456 2.987654\r\nB 5 6 7 code\r\nENDPNT\r\n"
    u"IMOB_N\r\n9 9 9\r\n";  // runs to the end with no END: no parcel

TEST_F(ImobileCooTest, ReadsEveryLineKindInBothEncodings) {
  for (CooEnc enc : {CooEnc::Utf16Bom, CooEnc::Ansi1250}) {
    SCOPED_TRACE(int(enc));
    QTemporaryDir dir;
    const QString path = WriteCoo(dir, QString::fromUtf16(kCooWork), enc);
    cadastre::RoundCoo = true;
    NrZecCoo = 3;
    TImobile l;
    QString n = QStringLiteral("old"), s, w, e;
    ASSERT_TRUE(l.LoadFromCooFile(path, n, s, w, e));
    EXPECT_EQ(l.FOperType, 2);
    ASSERT_EQ(l.Count(), 4);
    const TImobil* a = l.GetImobil(0);
    EXPECT_EQ(a->FImobilType, kImobVechi);
    ASSERT_EQ(a->Parcele.Count(), 2);
    const TParcela* t = a->GetParcelaTeren();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CountPoint(), 4);  // the repeated vertex and the closing one dropped
    EXPECT_EQ(t->GetPoint(3).FNoPt, QStringLiteral("4"));
    EXPECT_EQ(t->GetPoint(3).FIdxTab, 4);
    EXPECT_EQ(a->Parcele.GetParcela(1)->FNumar, 1);
    EXPECT_FALSE(a->Parcele.GetParcela(1)->IsTeren());
    EXPECT_EQ(a->FNrCad, QStringLiteral("501"));
    EXPECT_EQ(a->FNrCF, QStringLiteral("601"));
    EXPECT_EQ(a->FNrTopo, QStringLiteral("7"));
    EXPECT_TRUE(a->FNrParcTitlu.isEmpty());  // the fifth line is not looked at
    const TImobil* b = l.GetImobil(1);
    EXPECT_EQ(b->GetParcelaTeren()->GetPoint(0).FNoPt, QStringLiteral("P 1"));
    EXPECT_EQ(b->GetParcelaTeren()->CountPoint(), 3);
    EXPECT_EQ(b->FNrParcTitlu, QStringLiteral("44"));
    const TImobil* c = l.GetImobil(2);
    EXPECT_EQ(c->FImobilType, kImobNou);
    EXPECT_EQ(c->FNrParcTitlu, QStringLiteral("12/3"));
    EXPECT_EQ(l.GetImobil(3)->Parcele.Count(), 0);
    EXPECT_EQ(n, QStringLiteral("Drum de exploatare ş.a."));
    EXPECT_EQ(s, QStringLiteral("Ion"));
    EXPECT_EQ(w, QStringLiteral("Maria"));
    EXPECT_EQ(e, QStringLiteral("Râu"));
    ASSERT_EQ(l.CountPoint(), 3);  // a repeated point is kept twice
    EXPECT_DOUBLE_EQ(l.GetInvPoint(0).X, 1.123);
    EXPECT_DOUBLE_EQ(l.GetInvPoint(0).Y, 2.988);
    EXPECT_EQ(l.GetInvPoint(1).FIdxTab, 2);
    EXPECT_EQ(l.GetInvPoint(2).FNoPt, QStringLiteral("B"));
    EXPECT_EQ(l.GetInvPoint(2).FIdxTab, 3);
  }
}

TEST_F(ImobileCooTest, OperationTypeAndRounding) {
  struct Case {
    const char16_t* first;
    int type;
  } cases[] = {{u"0", 0}, {u"13", 13}, {u"14", 6}, {u"-1", 6}, {u"x", 6}, {u" 5 ", 5}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path =
        WriteCoo(dir, QString::fromUtf16(c.first) + QStringLiteral("\r\nPOINTS\r\nA 1.123456 2\r\nENDPNT\r\n"),
                 CooEnc::Ansi1250);
    cadastre::RoundCoo = false;
    TImobile l;
    QString n, s, w, e;
    ASSERT_TRUE(l.LoadFromCooFile(path, n, s, w, e));
    EXPECT_EQ(l.FOperType, c.type) << QString::fromUtf16(c.first).toStdString();
    EXPECT_DOUBLE_EQ(l.GetInvPoint(0).X, 1.123456);
  }
}

TEST_F(ImobileCooTest, MissingShortAndUnreadableFilesKeepTheList) {
  QTemporaryDir dir;
  TImobile l;
  l.FOperType = 9;
  l.AddNew(std::make_unique<TImobil>().get());
  QString n = QStringLiteral("x"), s = n, w = n, e = n;
  EXPECT_TRUE(l.LoadFromCooFile(dir.filePath(QStringLiteral("none.$$$")), n, s, w, e));
  EXPECT_TRUE(n.isEmpty() && s.isEmpty() && w.isEmpty() && e.isEmpty());
  EXPECT_EQ(l.Count(), 1);
  EXPECT_TRUE(l.LoadFromCooFile(WriteCoo(dir, QStringLiteral("5\r\n"), CooEnc::Utf16Bom), n, s, w, e));
  EXPECT_EQ(l.FOperType, 9);
  // A folder in place of the file cannot be read: false, the list as it was.
  const QString folder = dir.filePath(QStringLiteral("folder.$$$"));
  ASSERT_TRUE(QDir().mkpath(folder));
  QString why;
  EXPECT_FALSE(l.LoadFromCooFile(folder, n, s, w, e, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(l.FOperType, 9);
}

}  // namespace
}  // namespace plovit::cadastre
