// The information balloon's reader: exchange files written by python3 (UTF-16
// with BOM, compressed fields through zlib) for the three record kinds, the
// labelled lines exact, the file emptied; damaged records and files refused.
#include "InfoImobData.h"

#include "CadSideExchange.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString WriteExchange(const QTemporaryDir& dir, const QStringList& lines) {
  const QString path = dir.filePath(QStringLiteral("exch.$$$"));
  QStringList args{QStringLiteral(PLOVIT_TEST_DATA_DIR "/write_exchange.py"), path};
  args += lines;
  const auto r = test::Run(QStringLiteral("python3"), args);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return path;
}

// Field lines 1..count-1 of a record, the given ones set.
QStringList Record(int n, const std::map<int, QString>& fields) {
  QStringList l{QStringLiteral("IMOB_DATA"), QStringLiteral("T"), QString::number(n)};
  for (int k = 1; k <= n - 1; ++k) l.append(fields.count(k) ? fields.at(k) : QString());
  return l;
}

// A property of tarla 12, parcel 34, land use arable; its address (and so
// its destination) unset.
QString PropertyCsv() {
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  TSubParcela s = modeltest::Sub(QStringLiteral("1"), 500, 0, QStringLiteral("A"));
  s.SetNrTarla(QStringLiteral("12"));
  s.SetNrParcela(QStringLiteral("34"));
  land->SubParceleList.Add(s);
  im.Parcele.Add(land);
  return im.SaveToCsvString(QChar(','));
}

QStringList Pairs(const TInfoImobText& t) {
  QStringList r;
  for (qsizetype i = 0; i < t.labels.size(); ++i) r.append(t.labels.at(i) + QStringLiteral(" = ") + t.values.at(i));
  return r;
}

struct DecimalsGuard {
  int old = NrZecSup;
  explicit DecimalsGuard(int d) { NrZecSup = d; }
  ~DecimalsGuard() { NrZecSup = old; }
};

}  // namespace

TEST(InfoImobData, ThreeKindsFromPythonFilesAndFileEmptied) {
  PLOVIT_REQUIRE_TOOL("python3");
  DecimalsGuard dec(0);
  QTemporaryDir dir;
  const QString prop = PropertyCsv();

  // Sector property: property and holders compressed, then the sector line.
  QStringList sector = Record(16, {{2, "IE 501"}, {3, "1234.567"}, {4, "1200"}, {9, "T 77"},
                                   {10, "Z:" + prop}, {11, QString()}});
  sector << QStringLiteral("S12") << QStringLiteral("ignored");
  // UAT sector.
  const QStringList uat = Record(13, {{2, "7"}, {3, "1234.567"}, {6, "Intravilan"}});
  // Multiple-cadastre row whose field 10 is a CG work: shown as a sector property.
  QStringList cg = Record(17, {{2, "CG 9"}, {3, "10"}, {4, "11"}, {10, "CG,1"}});
  cg << QStringLiteral("S3") << QString();

  struct Case {
    const char* name;
    QStringList lines;
    TInfoImobKind kind;
    QString title;
    QStringList pairs;
  } cases[] = {
      {"sector property", sector, TInfoImobKind::SectorProperty, "IE 501",
       {"Identificator teren = IE 501", "Sector cadastral = S12", "Titulari = ", "Titlu = T 77", "Tarla = 12",
        "Parcela = 34", "Suprafaţa din acte = 1200mp", "Suprafaţa = 1235mp", "Adresa = ",
        "Destinaţie = ", "Folosinţă = A - arabil"}},
      {"uat sector", uat, TInfoImobKind::UatSector, "7",
       {"Sector cadastral = 7", "Suprafaţa = 1235 mp (" + StrSupToStrUnit("1234.567") + ")",
        "Destinaţie = Intravilan"}},
      {"CG row as sector property", cg, TInfoImobKind::SectorProperty, "CG 9",
       {"Identificator teren = CG 9", "Sector cadastral = S3", "Titulari = ", "Titlu = ", "Tarla = ",
        "Parcela = ", "Suprafaţa din acte = 11mp", "Suprafaţa = 10mp", "Adresa = ", "Destinaţie = ",
        "Folosinţă = "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = WriteExchange(dir, c.lines);
    TInfoImobText t;
    QString why;
    ASSERT_TRUE(ReadInfoImobFile(path, t, &why)) << why.toStdString();
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(Pairs(t), c.pairs);
    EXPECT_EQ(QFileInfo(path).size(), 0);  // emptied, not deleted
    EXPECT_TRUE(QFile::exists(path));
  }

  // Two records: both lists one after the other, the second one's title.
  const QString path = WriteExchange(dir, uat + sector);
  TInfoImobText t;
  ASSERT_TRUE(ReadInfoImobFile(path, t, nullptr));
  EXPECT_EQ(t.labels.size(), 3 + 11);
  EXPECT_EQ(t.title, QStringLiteral("IE 501"));
}

TEST(InfoImobData, MultipleCadastreWork) {
  DecimalsGuard dec(2);
  // The work's properties, as text form; an unloadable one leaves the values
  // from the property empty but keeps every label.
  QStringList lines = Record(17, {{3, "5"}, {4, "6"}, {9, "T1"}, {10, "AD,broken"}});
  TInfoImobText t;
  ASSERT_TRUE(ReadInfoImobLines(lines, t, nullptr));
  EXPECT_EQ(t.kind, TInfoImobKind::CadMultiWork);
  EXPECT_EQ(t.labels, (QStringList{"Parcela", "Titulari", "Titlu", "Tarla", "Suprafaţa din acte", "Suprafaţa",
                                   "Adresa", "Destinaţie", "Folosinţă"}));
  EXPECT_EQ(t.values.at(2), QStringLiteral("T1"));
  EXPECT_EQ(t.values.at(4), QStringLiteral("6.00mp"));
  EXPECT_EQ(t.designHeight, 460);
}

TEST(InfoImobData, DamagedInputRefused) {
  const QStringList uat = Record(13, {{2, "7"}, {3, "1"}});
  struct Case {
    const char* name;
    QStringList lines;
    int labelsKept;
  } cases[] = {
      {"not T", uat + QStringList{"IMOB_DATA", "X", "13"}, 3},
      {"count not a number", QStringList{"IMOB_DATA", "T", "abc"}, 0},
      {"count huge", QStringList{"IMOB_DATA", "T", "2000000000"}, 0},
      {"cut short", uat.mid(0, 8), 0},
      {"sector line missing", Record(16, {}), 0},
      {"header only", QStringList{"IMOB_DATA"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInfoImobText t;
    QString why;
    EXPECT_FALSE(ReadInfoImobLines(c.lines, t, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(t.title.isEmpty());
    EXPECT_EQ(t.labels.size(), c.labelsKept);
  }
  // No record at all: nothing, and no fault.
  TInfoImobText t;
  EXPECT_TRUE(ReadInfoImobLines({"foreign", "text"}, t, nullptr));
  EXPECT_TRUE(t.labels.isEmpty());
}

TEST(InfoImobData, CompressedFieldPastTheBoundIsEmpty) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  // 5 MB of one letter inflates past the field bound; a damaged stream too.
  const QString big = QStringLiteral("ZREP:5242880");
  QStringList lines = Record(16, {{2, "IE"}, {11, big}, {12, "Z:abc"}});
  lines << QStringLiteral("S") << QString();
  const QString path = WriteExchange(dir, lines);
  QStringList read;
  ASSERT_TRUE(ReadExchangeFile(path, read, nullptr));
  read[3 + 11].chop(3);  // field 12: its stream cut short, the TAB kept
  read[3 + 11] += QChar('\t');
  TInfoImobText t;
  ASSERT_TRUE(ReadInfoImobLines(read, t, nullptr));
  EXPECT_EQ(t.values.at(2), QString());  // holders
  EXPECT_EQ(t.values.at(0), QStringLiteral("IE"));
}

TEST(InfoImobData, ExchangeFileRefusals) {
  QTemporaryDir dir;
  auto write = [&](const QByteArray& bytes) {
    const QString p = dir.filePath(QStringLiteral("x.$$$"));
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return p;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    qint64 bound;
  } cases[] = {
      {"odd UTF-16", QByteArray("\xFF\xFEI\0M\0O", 7), kCadSideExchangeMaxBytes},
      {"bad UTF-8", QByteArray("IMOB\xC3(", 6), kCadSideExchangeMaxBytes},
      {"binary", QByteArray("IMOB\0DATA", 9), kCadSideExchangeMaxBytes},
      {"over the bound", QByteArray(100, 'a'), 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString p = write(c.bytes);
    QStringList lines;
    QString why;
    EXPECT_FALSE(ReadExchangeFile(p, lines, &why, c.bound));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(QFileInfo(p).size(), c.bytes.size());  // left as it was
  }
  QStringList lines;
  EXPECT_TRUE(ReadExchangeFile(dir.filePath("missing"), lines, nullptr));
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_TRUE(ReadExchangeFile(write(QByteArray("\xFF\xFE", 2)), lines, nullptr));
  EXPECT_TRUE(lines.isEmpty());
  // A damaged record: refused, and the file kept for a look.
  const QString bad = write(QByteArray("IMOB_DATA\r\nX\r\n"));
  TInfoImobText t;
  QString why;
  EXPECT_FALSE(ReadInfoImobFile(bad, t, &why));
  EXPECT_EQ(QFileInfo(bad).size(), 14);
}

TEST(InfoImobData, HtmlEscapedWithBreaksAndDashes) {
  const QString h = InfoImobHtml(QStringLiteral("T<1>"), QStringLiteral("Informaţii"),
                                 {QStringLiteral("A&B"), QStringLiteral("Gol")},
                                 {QStringLiteral("x<BR>y<script>"), QString()});
  EXPECT_TRUE(h.contains(QStringLiteral("T&lt;1&gt;")));
  EXPECT_TRUE(h.contains(QStringLiteral("<b>A&amp;B</b> = x<br/>y&lt;script&gt;")));
  EXPECT_TRUE(h.contains(QStringLiteral("<b>Gol</b> = -")));
  EXPECT_FALSE(h.contains(QStringLiteral("<script>")));
}
