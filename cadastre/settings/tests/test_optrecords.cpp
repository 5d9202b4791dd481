// The option records of the documentation kinds in "VUD.ini": defaults, every
// key written and read back under its own name and form, the legacy rules,
// the table layouts and layer lists, the name templates and the save of the
// options file under faults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "GenValueOptVUD.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;

namespace {

QByteArray OptRecRead(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kSecEC = QStringLiteral("VUD EC options"), kSecNCRT = QStringLiteral("VUD NCRT options"),
              kSecNCA = QStringLiteral("CfgTabNCA"), kSecTP = QStringLiteral("VUD TP options"),
              kSecTI = QStringLiteral("VUD TI options");

// How a record is read and written: the sector record takes its embedded
// records' sections too.
template <class R>
struct RecIo {
  static void Read(R& r, const TIniFis* ini, const QString& s) { r.ReadFromIniFile(ini, s); }
  static void Write(const R& r, TIniFis* ini, const QString& s) { r.WriteToIniFile(ini, s); }
};
template <>
struct RecIo<TOptSectCad> {
  static void Read(TOptSectCad& r, const TIniFis* ini, const QString& s) {
    r.ReadFromIniFile(ini, s, kSecEC, kSecNCRT, kSecNCA, kSecTP, kSecTI);
  }
  static void Write(const TOptSectCad& r, TIniFis* ini, const QString& s) {
    r.WriteToIniFile(ini, s, kSecEC, kSecNCRT, kSecNCA, kSecTP, kSecTI);
  }
};

// The keys a page record writes into the section of an annex record: they
// belong to the page record and its own tests.
QStringList PageKeys() {
  TIniFis ini(QString(), true);
  TPrnPaper p;
  p.Init(puMM, false);
  p.WriteToIniFile(&ini, QStringLiteral("p"));
  QStringList keys;
  ini.ReadSection(QStringLiteral("p"), keys);
  return keys;
}

// A value of another kind and content for every stored value: a flag or
// small integer flipped, a number moved, a quoted text with blanks at both
// ends, inner quotes and a TAB, any other text with TAB and CR LF escapes.
QString Mutated(const QString& v) {
  static const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
  if (v.startsWith(u'"')) return QStringLiteral("\"  lead \"q\" \tmid trail  \"");
  if (integer.match(v).hasMatch()) {
    if (v == u"0") return QStringLiteral("1");
    if (v == u"1") return QStringLiteral("0");
    return QString::number(v.toInt() + 3);
  }
  bool isNum = false;
  const double d = v.toDouble(&isNum);
  if (isNum) return QString::number(d + 1.25);
  return QString::fromUtf8("text \xC5\x9F \"q\" a\\tb\\r\\nc");
}

template <class R>
R InitOf() {
  R r;
  r.Init();
  return r;
}

template <class R>
class OptRecord : public ::testing::Test {};

using RecordTypes = ::testing::Types<TOptCadMulti, TOptUAT, TOptSectCad, TOptTabParc, TOptTabIdent,
                                     TOptFoaiaCol, TOptContest, TOptRegLucr, TOptNrPost, TOptNrCrt,
                                     TOptDocCadCP, TCfgTabNCA>;
TYPED_TEST_SUITE(OptRecord, RecordTypes);

// Every key of every section the record writes gets another value in the
// file; reading and writing again gives each key that value, a second write
// gives the same bytes, and an empty section then reads as Init.
TYPED_TEST(OptRecord, EveryKeyRoundTripsAndAnEmptySectionReadsAsInit) {
  using R = TypeParam;
  QTemporaryDir dir;
  const QString s = QStringLiteral("VUD XX options");
  const QString f1 = dir.filePath("a.ini"), f2 = dir.filePath("b.ini"), f3 = dir.filePath("c.ini");
  {
    TIniFis ini(f1, false);
    RecIo<R>::Write(InitOf<R>(), &ini, s);
    ASSERT_TRUE(ini.UpdateFile());
  }
  // The file as a user or an older version might have left it.
  const QStringList pageKeys = PageKeys();
  QMap<QString, QString> expected;  // "section/key" -> stored value
  {
    TIniFis ini(f1, false);
    QStringList sections;
    ini.ReadSections(sections);
    ASSERT_FALSE(sections.isEmpty());
    for (const QString& sec : sections) {
      QStringList keys;
      ini.ReadSection(sec, keys);
      const bool pageSection = sec.startsWith(QLatin1String("PrnPaperAnx"));
      for (const QString& k : keys) {
        const QString v = ini.ReadString(sec, k, QString());
        const bool count = k == u"NrColRegLucr" || k == u"NrColContest";
        const QString m = (pageSection || pageKeys.contains(k) || count) ? v : Mutated(v);
        ini.WriteString(sec, k, m);
        expected.insert(sec + u'/' + k, m);
      }
    }
    ASSERT_TRUE(ini.UpdateFile());
  }
  R r;
  {
    const TIniFis ini(f1, true);
    RecIo<R>::Read(r, &ini, s);
  }
  EXPECT_FALSE(r == InitOf<R>()) << "nothing of the file was read";
  {
    TIniFis out(f2, false);
    RecIo<R>::Write(r, &out, s);
    ASSERT_TRUE(out.UpdateFile());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
      const QString sec = it.key().section(u'/', 0, 0), key = it.key().section(u'/', 1);
      EXPECT_TRUE(out.ValueExists(sec, key)) << qPrintable(it.key()) << " is not written back";
      EXPECT_EQ(out.ReadString(sec, key, QString()), it.value()) << qPrintable(it.key());
    }
  }
  // Read and write once more: the same bytes.
  R again;
  {
    const TIniFis ini(f2, true);
    RecIo<R>::Read(again, &ini, s);
  }
  EXPECT_TRUE(again == r);
  {
    TIniFis out(f3, false);
    RecIo<R>::Write(again, &out, s);
    ASSERT_TRUE(out.UpdateFile());
  }
  EXPECT_EQ(OptRecRead(f2), OptRecRead(f3));
  // An empty section (and no sub-sections) reads as Init, whatever the
  // record held before.
  TIniFis empty(dir.filePath("empty.ini"), true);
  empty.WriteString(QStringLiteral("Other"), QStringLiteral("K"), QStringLiteral("1"));
  RecIo<R>::Read(again, &empty, s);
  EXPECT_TRUE(again == InitOf<R>());
  // No settings object: nothing read, nothing written.
  RecIo<R>::Read(r, nullptr, s);
  EXPECT_FALSE(r == InitOf<R>());
  RecIo<R>::Write(r, nullptr, s);
}

// A new work record holds the defaults Init sets, and a record changed and
// set back by Init leaves the next new one untouched.
TEST(OptRecordDefaults, TheWorkRecordsStartAtTheirDefaultTexts) {
  EXPECT_TRUE(TOptCadMulti() == InitOf<TOptCadMulti>());
  EXPECT_TRUE(TOptSectCad() == InitOf<TOptSectCad>());
  TOptCadMulti cm;
  EXPECT_EQ(cm.FormatIdElectr, QStringLiteral("IE:..."));
  EXPECT_EQ(cm.DirFormatImob, QStringLiteral("NR_LUCR (NR_PARC_IMOB) NUME_UAT"));
  EXPECT_EQ(cm.NrPadDocFin, 2);
  EXPECT_TRUE(cm.SaveFileBak);
  TOptSectCad sc;
  EXPECT_EQ(sc.FormatSectCad, QStringLiteral("SC:..."));
  EXPECT_EQ(sc.BlkNrSC, QStringLiteral("NrSC.dwg"));
  EXPECT_TRUE(sc.SaveFileBak);
  cm.FormatIdElectr = QStringLiteral("x");
  cm.SaveFileBak = false;
  sc.FormatSectCad = QStringLiteral("x");
  EXPECT_EQ(TOptCadMulti().FormatIdElectr, QStringLiteral("IE:..."));
  EXPECT_TRUE(TOptCadMulti().SaveFileBak);
  EXPECT_EQ(TOptSectCad().FormatSectCad, QStringLiteral("SC:..."));
  cm.Init();
  sc.Init();
  EXPECT_TRUE(cm == TOptCadMulti());
  EXPECT_TRUE(sc == TOptSectCad());
}

// The defaults as written read back equal, and written again give the same
// bytes (no default text loses a blank the file cannot hold).
TYPED_TEST(OptRecord, TheDefaultsReadBackEqualAndWriteTheSameBytes) {
  using R = TypeParam;
  QTemporaryDir dir;
  const QString s = QStringLiteral("VUD XX options");
  const QString f1 = dir.filePath("a.ini"), f2 = dir.filePath("b.ini");
  {
    TIniFis ini(f1, false);
    RecIo<R>::Write(InitOf<R>(), &ini, s);
    ASSERT_TRUE(ini.UpdateFile());
  }
  R r;
  {
    const TIniFis ini(f1, true);
    RecIo<R>::Read(r, &ini, s);
  }
  EXPECT_TRUE(r == InitOf<R>());
  {
    TIniFis out(f2, false);
    RecIo<R>::Write(r, &out, s);
    ASSERT_TRUE(out.UpdateFile());
  }
  EXPECT_EQ(OptRecRead(f1), OptRecRead(f2));
}

// The same for the records outside that list: the layer lists of every
// documentation kind, the Google Earth drawing, the surveyor and the
// signature fields.
TEST(OptRecordDefaults, EveryOtherRecordReadsBackEqualAndWritesTheSameBytes) {
  QTemporaryDir dir;
  const QString s = QStringLiteral("VUD XX options");
  auto check = [&](const char* name, auto init, auto write, auto read) {
    using R = decltype(init());
    const QString f1 = dir.filePath(QStringLiteral("%1a.ini").arg(QLatin1String(name)));
    const QString f2 = dir.filePath(QStringLiteral("%1b.ini").arg(QLatin1String(name)));
    const R first = init();
    {
      TIniFis ini(f1, false);
      write(first, ini);
      ASSERT_TRUE(ini.UpdateFile()) << name;
    }
    R back = init();
    {
      const TIniFis ini(f1, true);
      read(back, ini);
    }
    EXPECT_TRUE(back == first) << name;
    {
      TIniFis ini(f2, false);
      write(back, ini);
      ASSERT_TRUE(ini.UpdateFile()) << name;
    }
    EXPECT_EQ(OptRecRead(f1), OptRecRead(f2)) << name;
  };
  for (const TLstItemsLay* items : {&DefLayCP(), &DefLayCM(), &DefLaySC(), &DefLayUAT()})
    check(
        "layers",
        [&] {
          TLstLayDraw l;
          l.Init(*items);
          return l;
        },
        [&](const TLstLayDraw& l, TIniFis& ini) { l.WriteToIniFile(&ini, s); },
        [&](TLstLayDraw& l, const TIniFis& ini) { l.ReadFromIniFile(&ini, s); });
  check(
      "ge", [] { return InitOf<TOptDrawGE>(); },
      [&](const TOptDrawGE& r, TIniFis& ini) { r.WriteToIniFile(ini, s); },
      [&](TOptDrawGE& r, const TIniFis& ini) { r.ReadFromIniFile(ini, s); });
  check(
      "surveyor", [] { return TPersAut(); }, [&](const TPersAut& r, TIniFis& ini) { r.WriteToIniFile(&ini, s); },
      [&](TPersAut& r, const TIniFis& ini) { r.ReadFromIniFile(ini, s); });
  check(
      "signatures",
      [] {
        TDocsSignInfo d;
        InitSignatureFieldsOptions(d);
        return d;
      },
      [&](const TDocsSignInfo& r, TIniFis& ini) { r.WriteToIniFile(&ini, s); },
      [&](TDocsSignInfo& r, const TIniFis& ini) { r.ReadFromIniFile(&ini, s); });
}

// Texts with blanks at both ends, inner quotes and TAB keep them in the
// quoted form; TAB and CR LF survive the escaped form; a line break given to
// a quoted or plain value cannot start a key of its own.
TEST(OptRecordTexts, QuotedAndEscapedFormsKeepTheirCharacters) {
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  TOptSectCad o;
  o.FormatSectCad = QStringLiteral("  S\"C\":...\t ");
  o.AddRectifToDir = QStringLiteral(" (rectificate) ");
  o.NotaDatePers = QStringLiteral("\tA \"b\"\r\nc\td\r\n");
  o.FiltrMentParc = QStringLiteral("localizare\r\nvezi plan\r\n");
  o.OmitMsgDblTP = QStringLiteral("TP 1\r\nTP 2");
  o.TextNumeAnx2 = QStringLiteral("Anexa\r\nLayNume0=INJECTED");
  o.DirFormatAnx = QStringLiteral("NUME_UAT\r\nSaveShp=0");
  {
    TIniFis ini(file, false);
    RecIo<TOptSectCad>::Write(o, &ini, QStringLiteral("VUD SC options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  TOptSectCad r;
  const TIniFis ini(file, true);
  RecIo<TOptSectCad>::Read(r, &ini, QStringLiteral("VUD SC options"));
  EXPECT_EQ(r.FormatSectCad, o.FormatSectCad);
  EXPECT_EQ(r.AddRectifToDir, o.AddRectifToDir);
  EXPECT_EQ(r.NotaDatePers, o.NotaDatePers);
  EXPECT_EQ(r.FiltrMentParc, o.FiltrMentParc);
  EXPECT_EQ(r.OmitMsgDblTP, o.OmitMsgDblTP);
  EXPECT_EQ(r.TextNumeAnx2, QStringLiteral("Anexa\\r\\nLayNume0=INJECTED"));
  EXPECT_EQ(r.DirFormatAnx, QStringLiteral("NUME_UAT  SaveShp=0"));
  EXPECT_EQ(r.LstLayDraw, o.LstLayDraw);
  EXPECT_TRUE(r.SaveShp);
}

// ---------------------------------------------------------------- legacy rules

TEST(OptRecordLegacy, SectorFootnoteKindTable3AndOldSection) {
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  const QString sc = QStringLiteral("VUD SC options");
  {
    TIniFis ini(file, false);
    ini.WriteStringGhili(sc, QStringLiteral("NotaSubTipCopie"), QStringLiteral("Copie"));
    ini.WriteStringGhili(sc, QStringLiteral("NotaSubTipDoc"), QStringLiteral("Altceva"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  TOptSectCad o;
  {
    const TIniFis ini(file, true);
    RecIo<TOptSectCad>::Read(o, &ini, sc);
  }
  EXPECT_EQ(o.NotaSubTipDoc, "Copie");
  EXPECT_EQ(o.CfgTab3Anx2(), DefCfgTab3Anx2()) << "no stored table 3: no exchange";
  {
    TIniFis ini(file, false);
    RecIo<TOptSectCad>::Write(o, &ini, sc);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.ValueExists(sc, QStringLiteral("NotaSubTipCopie")));
    EXPECT_EQ(ini.ReadStringGhili(sc, QStringLiteral("NotaSubTipDoc"), QString()), "Copie");
    // Stored with the columns 5 and 7 exchanged.
    const QString t3 = QStringLiteral("CfgTab3Anx2_V3");
    EXPECT_EQ(ini.ReadStringGhili(t3, QStringLiteral("HeadLin15"), QString()), DefCfgTab3Anx2().HeadLin1[7]);
    EXPECT_EQ(ini.ReadStringGhili(t3, QStringLiteral("HeadLin17"), QString()), DefCfgTab3Anx2().HeadLin1[5]);
    EXPECT_EQ(ini.ReadExtended(t3, QStringLiteral("DimCol5"), 0), DefCfgTab3Anx2().DimCol[7]);
  }
  TOptSectCad back;
  {
    const TIniFis ini(file, true);
    RecIo<TOptSectCad>::Read(back, &ini, sc);
  }
  EXPECT_EQ(back.CfgTab3Anx2(), DefCfgTab3Anx2());
  back.NotaSubTipDoc = o.NotaSubTipDoc;
  EXPECT_TRUE(back == o);

  // Sector keys of an older file leave "VUD options"; the other keys and
  // the sub-sections stay.
  TIniFis old(dir.filePath("old.ini"), true);
  const QString vud = QStringLiteral("VUD options");
  TOptSectCad().WriteToIniFile(&old, vud, kSecEC, kSecNCRT, kSecNCA, kSecTP, kSecTI);
  old.WriteString(vud, QStringLiteral("NotaSubTipCopie"), QStringLiteral("\"x\""));
  old.WriteString(vud, QStringLiteral("MutaMouse"), QStringLiteral("1"));
  old.WriteString(vud, QStringLiteral("OmitErr20"), QStringLiteral("1"));
  TOptSectCad().DeleteKeysTromIniFile(&old, vud);
  QStringList left;
  old.ReadSection(vud, left);
  EXPECT_EQ(left, QStringList({"MutaMouse", "OmitErr20"}));
  EXPECT_TRUE(old.SectionExists(QStringLiteral("CfgTab1Anx2_V3")));
  EXPECT_TRUE(old.SectionExists(QStringLiteral("PrnPaperAnx2")));
  TOptUAT uat;
  TIniFis u(dir.filePath("u.ini"), true);
  uat.WriteToIniFile(&u, QStringLiteral("U"));
  u.WriteString(QStringLiteral("U"), QStringLiteral("Other"), QStringLiteral("1"));
  uat.DeleteKeysTromIniFile(&u, QStringLiteral("U"));
  u.ReadSection(QStringLiteral("U"), left);
  EXPECT_EQ(left, QStringList({"Other"}));
}

TEST(OptRecordLegacy, ColumnCountsOmitErrAndEnumerationsAsStored) {
  TIniFis ini(QString(), true);
  const QString s = QStringLiteral("S");
  struct Case {
    int stored;
    int readRegLucr, readContest;  // columns taken from the file
  };
  for (const Case c : {Case{40, 27, 13}, Case{20, 20, 13}, Case{2, 2, 2}, Case{0, 0, 0}, Case{-5, 0, 0}}) {
    ini.EraseSection(s);
    ini.WriteInteger(s, QStringLiteral("NrColRegLucr"), c.stored);
    ini.WriteInteger(s, QStringLiteral("NrColContest"), c.stored);
    for (int i = 0; i < 40; ++i) ini.WriteStringGhili(s, QStringLiteral("ColName") + QString::number(i), QStringLiteral("C"));
    TOptRegLucr reg;
    reg.ReadFromIniFile(&ini, s);
    TOptContest ec;
    ec.ReadFromIniFile(&ini, s);
    int nReg = 0, nEc = 0;
    for (const auto& col : reg.RegLucrCols) nReg += col.ColName == u"C";
    for (const auto& col : ec.RegEvidCols) nEc += col.ColName == u"C";
    EXPECT_EQ(nReg, c.readRegLucr) << c.stored;
    EXPECT_EQ(nEc, c.readContest) << c.stored;
    EXPECT_EQ(reg.NumeTab, "Registru_lucrari");
  }
  ini.WriteString(s, QStringLiteral("NumeTab"), QStringLiteral("Lucrari"));
  TOptRegLucr reg;
  reg.ReadFromIniFile(&ini, s);
  EXPECT_EQ(reg.NumeTab, "Lucrari") << "read without columns too";

  ini.WriteBool(s, QStringLiteral("OmitErr20"), true);
  ini.WriteBool(s, QStringLiteral("OmitErr3"), true);
  ini.WriteInteger(s, QStringLiteral("TipZoomCad"), 7);
  ini.WriteInteger(s, QStringLiteral("CsvTFT"), 9);
  TOptUAT uat;
  uat.ReadFromIniFile(&ini, s);
  TLstOmitErr omit{};
  omit[oetPersNoReg] = true;
  EXPECT_EQ(uat.LstOmitErr, omit);
  EXPECT_EQ(int(uat.TipZoomCad), 7);
  EXPECT_EQ(uat.GetTipZoomCad(), tzcMinMax);
  TOptNrPost np;
  np.ReadFromIniFile(&ini, s);
  EXPECT_EQ(int(np.CsvTFT), 9);
  EXPECT_EQ(np.GetCsvTFT(), tftNone);
}

// ---------------------------------------------------------------- table layouts

TEST(OptCfgTab, TheNineteenDefaults) {
  struct Case {
    const char* name;
    const TCfgTab& t;
    int nrCol;
    double width;         // sum of the column widths
    const char* head1;    // first header line of column 0
    const char* align;    // the cells' alignment of each column: Left, Right, Centre
    bool title, groups, fin1, fin2, scale;
  };
  const Case cases[] = {
      {"1Anx2", DefCfgTab1Anx2(), 17, 283, "Identi-", "CCCCCCCCCCCCCCCCC", true, true, false, false, true},
      {"1UIAnx2", DefCfgTab1UIAnx2(), 13, 283, "Identificator", "CCCCCCCCCCCCC", true, false, false, false, true},
      {"FC1Anx2", DefCfgTabFC1Anx2(), 5, 283, "Identificator", "CCCCC", true, false, false, false, true},
      {"FC2Anx2", DefCfgTabFC2Anx2(), 10, 283, "Num\u0103r", "CCCCCCRCCC", false, false, true, true, true},
      {"2Anx2", DefCfgTab2Anx2(), 13, 283, "", "LCLCCCCCCCCCC", true, true, false, false, true},
      {"3Anx2", DefCfgTab3Anx2(), 13, 283, "", "LCLCCCCCCCCCC", true, true, false, false, true},
      {"45Anx2", DefCfgTab45Anx2(), 8, 283, "Tipul not\u0103rii", "LCCCCCCC", false, true, false, false, true},
      {"OpisAnx3", DefCfgTabOpisAnx3(), 10, 183, "Nr.", "CLCCCCCCCC", false, false, false, false, true},
      {"1Anx4", DefCfgTab1Anx4(), 7, 183, "Nr. Tarla/", "CCCCCCC", true, false, true, false, true},
      {"2Anx4", DefCfgTab2Anx4(), 8, 183, "Identificator", "CCCCCCCC", true, false, true, true, true},
      {"3Anx4", DefCfgTab3Anx4(), 7, 183, "Nr.", "CLCCCCC", true, false, false, false, true},
      {"NCA", DefCfgTabNCA().CfgTab, 2, 32, "Nr. crt.", "CC", false, false, false, false, false},
      {"AnxTP", DefCfgTabAnxTP(), 13, 283, "Nr. Tarla", "CCCCCCRCRRCCL", false, false, false, false, true},
      {"AnxTI", DefCfgTabAnxTI(), 5, 183, "Nr. crt.", "CCLLL", false, false, false, false, true},
      {"AnxEC", DefCfgTabAnxEC(), 9, 283, "Nr.", "CCLCLCLCL", false, false, false, false, true},
      {"AnxFC", DefCfgTabAnxFC(), 10, 183, "Num\u0103r", "CCCCCCRCCC", false, false, true, true, true},
      {"ValImob", DefCfgTabValImob(), 10, 175, "Nr.", "CCRRRRRRRR", false, true, true, false, true},
      {"ValLivr", DefCfgTabValLivr(), 8, 175, "Tip imobile", "LCRCCCRR", false, false, true, false, true},
      {"ValSubLivr", DefCfgTabValSubLivr(), 9, 176, "Tip imobile", "LCRCCCCRR", false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TCfgTab& t = c.t;
    ASSERT_EQ(t.NrCol, c.nrCol);
    for (const auto* list : {&t.HeadLin1, &t.HeadLin2, &t.HeadLin3}) EXPECT_EQ(list->size(), c.nrCol);
    ASSERT_EQ(t.DimCol.size(), c.nrCol);
    EXPECT_DOUBLE_EQ(t.TotalWidth(), c.width);
    EXPECT_EQ(t.HeadLin1[0], QString::fromUtf8(c.head1));
    QString align;
    for (TAlignment a : t.Align) align += a == taLeftJustify ? u'L' : a == taRightJustify ? u'R' : u'C';
    EXPECT_EQ(align, QLatin1String(c.align));
    EXPECT_EQ(t.AlignHead, QList<TAlignment>(c.nrCol, taCenter));
    EXPECT_EQ(t.HasTitle, c.title);
    EXPECT_EQ(t.HasDescColPartAB, c.groups);
    EXPECT_EQ(t.HasRandFin1, c.fin1);
    EXPECT_EQ(t.HasRandFin2, c.fin2);
    EXPECT_EQ(t.ScaleCol, c.scale);
  }
  // Group bounds and texts.
  EXPECT_EQ(DefCfgTab1Anx2().DescColPartB, QString::fromUtf8("DATE CONSTRUC\xC5\xA2II"));
  EXPECT_EQ(DefCfgTab1Anx2().IndexColDescA2, 10);
  EXPECT_EQ(DefCfgTab1Anx2().IndexColDescB1, 11);
  EXPECT_EQ(DefCfgTab1Anx2().IndexColDescB2, 16);
  EXPECT_EQ(DefCfgTab3Anx2().IndexColDescB1, 8);
  EXPECT_EQ(DefCfgTabFC2Anx2().IndexColDescA2, 1);
  EXPECT_EQ(DefCfgTabAnxFC().IndexColDescA2, 2);
  EXPECT_EQ(DefCfgTabValImob().DescColPartC, QString::fromUtf8("Plat\xC4\x83 imobil (lei)"));
  EXPECT_EQ(DefCfgTabValImob().IndexColDescC1, 7);
  EXPECT_EQ(DefCfgTabValImob().IndexColDescC2, 8);
  EXPECT_EQ(DefCfgTabValLivr().HeadLin3[7], "(...%)");
  EXPECT_EQ(DefCfgTabValSubLivr().HeadLin3[8], "(...%)");
  EXPECT_EQ(DefCfgTabOpisAnx3().Titlu, "OPISUL ALFABETIC AL TITULARILOR");
  EXPECT_EQ(DefCfgTabAnxEC().HeadLin2[0], " crt.");
  const TCfgTabNCA& nca = DefCfgTabNCA();
  EXPECT_EQ(nca.ColData1, cdtNrCrt);
  EXPECT_EQ(nca.ColData2, cdtNrCadIe);
  EXPECT_EQ(nca.Font, "Arial;Arial.ttf");
  EXPECT_EQ(nca.Htxt, 1.8);
  EXPECT_EQ(nca.Wcap, 0.85);
  EXPECT_EQ(nca.MgTxtV, 0.7);
  EXPECT_EQ(nca.Glin, 0.18);
  EXPECT_TRUE(nca.UseHmax);
  EXPECT_EQ(nca.GetTabHmax(200), 190);
  // The option records start from them.
  TOptSectCad sc;
  EXPECT_EQ(sc.CfgTab1Anx2(), DefCfgTab1Anx2());
  EXPECT_EQ(sc.CfgTab3Anx4(), DefCfgTab3Anx4());
  EXPECT_EQ(sc.CfgTabNCA, nca);
  EXPECT_EQ(sc.OptTabParc.CfgTabAnxTP, DefCfgTabAnxTP());
  EXPECT_EQ(sc.OptContest.CfgTabAnxEC, DefCfgTabAnxEC());
  EXPECT_EQ(TOptFoaiaCol().CfgTabAnxFC, DefCfgTabAnxFC());
}

TEST(OptCfgTab, SizeCopyDeleteAndHeight) {
  TCfgTab t;
  t.Clear(5);
  t.SetSize(-3);
  EXPECT_EQ(t.NrCol, 0);
  EXPECT_TRUE(t.HeadLin1.isEmpty() && t.DimCol.isEmpty() && t.Align.isEmpty());

  t.Clear(5);
  t.HasDescColPartAB = true;
  t.IndexColDescA1 = 0, t.IndexColDescA2 = 2, t.IndexColDescB1 = 3, t.IndexColDescB2 = 4;
  t.IndexColDescC1 = 1, t.IndexColDescC2 = 3;
  for (int i = 0; i < 5; ++i) t.HeadLin1[i] = QString::number(i), t.DimCol[i] = 10 + i;
  struct Case {
    int index;
    int nrCol, a2, b1, b2;
    const char* heads;
  };
  for (const Case c : {Case{4, 4, 2, 3, 3, "0123"}, Case{7, 5, 2, 3, 4, "01234"}, Case{-1, 5, 2, 3, 4, "01234"},
                       Case{1, 4, 1, 2, 3, "0234"}, Case{3, 4, 2, 3, 3, "0124"}}) {
    TCfgTab d = t;
    d.DeleteCol(c.index);
    EXPECT_EQ(d.NrCol, c.nrCol) << c.index;
    EXPECT_EQ(d.IndexColDescA2, c.a2) << c.index;
    EXPECT_EQ(d.IndexColDescB1, c.b1) << c.index;
    EXPECT_EQ(d.IndexColDescB2, c.b2) << c.index;
    EXPECT_EQ(d.HeadLin1.join(QString()), QLatin1String(c.heads)) << c.index;
    EXPECT_EQ(d.DimCol.size(), c.nrCol);
    EXPECT_EQ(d.IndexColDescC2, 3) << "group C stays";
  }
  // Strictly between the groups: only B moves.
  TCfgTab g = t;
  g.IndexColDescA2 = 1;
  g.DeleteCol(2);
  EXPECT_EQ(g.IndexColDescA2, 1);
  EXPECT_EQ(g.IndexColDescB1, 2);
  EXPECT_EQ(g.IndexColDescB2, 3);
  // Without groups nothing but the columns moves.
  TCfgTab n = t;
  n.HasDescColPartAB = false;
  n.DeleteCol(0);
  EXPECT_EQ(n.IndexColDescA2, 2);

  TCfgTab target;
  target.Clear(1);
  target.DescColPartC = "C", target.IndexColDescC1 = 9;
  target.CopyFrom(DefCfgTabValImob());
  EXPECT_EQ(target.NrCol, 10);
  EXPECT_EQ(target.DescColPartC, "C");
  EXPECT_EQ(target.IndexColDescC1, 9);

  TCfgTabNCA nca;
  nca.Init();
  nca.Hmax = -20;
  EXPECT_EQ(nca.GetTabHmax(200), 180);
  nca.Hmax = 150;
  EXPECT_EQ(nca.GetTabHmax(200), 150);
}

TEST(OptCfgTab, StoredFormAndColumnCountLimit) {
  TIniFis ini(QString(), true);
  const QString s = QStringLiteral("CfgTabAnxTP");
  DefCfgTabAnxTP().WriteToIniFile(&ini, s);
  QStringList keys;
  ini.ReadSection(s, keys);
  EXPECT_FALSE(keys.contains("NrCol"));
  EXPECT_FALSE(keys.contains("HasTitle"));
  EXPECT_TRUE(keys.contains("Align12"));
  // No "NrCol": the count stays and missing columns are reset.
  ini.DeleteKey(s, QStringLiteral("HeadLin10"));
  ini.DeleteKey(s, QStringLiteral("DimCol0"));
  ini.DeleteKey(s, QStringLiteral("Align12"));
  TCfgTab t = DefCfgTabAnxTP();
  t.ReadFromIniFile(&ini, s);
  EXPECT_EQ(t.NrCol, 13);
  EXPECT_EQ(t.HeadLin1[0], "");
  EXPECT_EQ(t.DimCol[0], 0);
  EXPECT_EQ(t.Align[12], taCenter);
  EXPECT_EQ(t.HeadLin1[1], DefCfgTabAnxTP().HeadLin1[1]);
  // A stored count is taken up to the limit; a larger one is ignored.
  for (const auto& [stored, expected] : {std::pair{3, 3}, {256, 256}, {257, 13}, {2000000000, 13}, {-4, 0}}) {
    ini.WriteInteger(s, QStringLiteral("NrCol"), stored);
    TCfgTab c = DefCfgTabAnxTP();
    c.ReadFromIniFile(&ini, s);
    EXPECT_EQ(c.NrCol, expected) << stored;
    EXPECT_EQ(c.HeadLin3.size(), expected);
  }
  // A missing section or settings object: nothing changes.
  TCfgTab c = DefCfgTabAnxTP();
  c.ReadFromIniFile(&ini, QStringLiteral("None"));
  c.ReadFromIniFile(nullptr, s);
  EXPECT_EQ(c, DefCfgTabAnxTP());
}

// ---------------------------------------------------------------- layers and templates

TEST(OptLayers, DefaultListsAndLayerNames) {
  struct Case {
    const char* name;
    const TLstItemsLay& list;
    int count;
    const char* first;
    int cul0;
    double gros0;
  };
  for (const Case& c : {Case{"CP", DefLayCP(), 5, "IMOBIL", 6, -1}, Case{"CM", DefLayCM(), 7, "Parcele_teren_poly", 3, 0.4},
                        Case{"SC", DefLaySC(), 9, "[COD_SIRSUP]_SECTOR_poly", 3, 1},
                        Case{"UAT", DefLayUAT(), 11, "[COD_SIRSUP]_LIMITA_poly", 1, 1}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.list.size(), c.count);
    EXPECT_EQ(c.list[0].Nume, c.first);
    EXPECT_EQ(c.list[0].Cul, c.cul0);
    EXPECT_EQ(c.list[0].Gros, c.gros0);
    EXPECT_FALSE(c.list.last().Cont.isEmpty());
  }
  EXPECT_EQ(DefLayCP()[4].Nume, "CAROIAJ_PAD");
  EXPECT_EQ(DefLayCM()[6].Cont, QString::fromUtf8("Numerele po\xC5\x9Ftale ale imobilelor din intravilan"));
  EXPECT_EQ(DefLaySC()[8].Nume, "[COD_SIRSUP]_Cadrul_plansei");
  EXPECT_EQ(DefLayUAT()[2].Nume, "[COD_SIRSUP]_INTRAV_poly");  // no blank the file would lose
  EXPECT_EQ(DefLayUAT()[8].Cul, 30);
  EXPECT_EQ(TOptCadMulti().LstLayDraw.LstItems, DefLayCM());
  EXPECT_EQ(TOptSectCad().LstLayDraw.LstItems, DefLaySC());
  EXPECT_EQ(TOptUAT().LstLayDraw.LstItems, DefLayUAT());
  EXPECT_EQ(TGenValueOptVUD().LstLayDrawCP.LstItems, DefLayCP());

  // Every item of the four lists gets a clean name; out of range: empty.
  TOptCadMulti cm;
  TOptSectCad sc;
  TOptUAT uat;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(cm.GetLayName(i, 40198, 40205, "Bra:sov"), DefLayCM()[i].Nume);
  EXPECT_EQ(sc.GetLayName(0, 40198, 40205, "Brasov", "12"), "[40198]_SECTOR_poly");
  for (int i = 0; i < 9; ++i) {
    const QString n = sc.GetLayName(i, 40198, 40205, "Brasov", "12");
    EXPECT_TRUE(n.startsWith("[40198]_")) << i;
    EXPECT_LE(n.size(), 31);
  }
  EXPECT_EQ(uat.GetLayName(2, 40198, "Brasov"), "[40198]_INTRAV_poly") << "the trailing blank is trimmed";
  TLstLayDraw cp;
  cp.Init(DefLayCP());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LayNameFromList(cp, i, 1, 2, "U", false, ""), DefLayCP()[i].Nume);
  EXPECT_EQ(LayNameFromList(cp, 5, 1, 2, "U", false, ""), "");
  for (int i = 0; i < 11; ++i) EXPECT_EQ(uat.GetLayName(i, 1, "U"), QString(DefLayUAT()[i].Nume).replace("COD_SIRSUP", "1").trimmed());
  EXPECT_EQ(uat.GetLayName(11, 1, "U"), "");
  EXPECT_EQ(uat.GetLayName(-1, 1, "U"), "");
  EXPECT_EQ(cm.GetLayName(7, 1, 2, "U"), "");
  // Placeholders of every kind, and cleaning of forbidden characters.
  sc.LstLayDraw.LstItems[1].Nume = "COD_SIRUTA_UAT_IMOB_NUME_UAT_NR_SECT";
  EXPECT_EQ(sc.GetLayName(1, 1, 2, "A/B", "7"), "2_A_B_A_B_7");
  cm.LstLayDraw.LstItems[1].Nume = "L_NR_SECT_NUME_UAT";
  EXPECT_EQ(cm.GetLayName(1, 1, 2, "X?Y"), "L_NR_SECT_X_Y") << "no sector placeholder outside sectors";
  cm.LstLayDraw.LstItems[2].Nume.clear();
  EXPECT_EQ(cm.GetLayName(2, 1, 2, "X"), "");
  sc.LstLayDraw.LstItems[3].Nume = QString(40, u'x');
  EXPECT_EQ(sc.GetLayName(3, 1, 2, "X", "1").size(), 31);

  // Items: the keys of the list only, "Cont" never; more keys than items.
  TIniFis ini(QString(), true);
  const QString s = QStringLiteral("L");
  for (int i = 0; i < 9; ++i) ini.WriteString(s, QStringLiteral("LayNume") + QString::number(i), "N" + QString::number(i));
  ini.WriteString(s, QStringLiteral("LayCul4"), QStringLiteral("x"));
  TLstLayDraw l;
  l.Init(DefLayCP());
  l.ReadFromIniFile(&ini, s);
  ASSERT_EQ(l.GetCountLay(), 5);
  EXPECT_EQ(l.GetItemLay(4).Nume, "N4");
  EXPECT_EQ(l.GetItemLay(4).Cul, 7) << "an unreadable number keeps the default";
  EXPECT_EQ(l.GetItemLay(4).Cont, DefLayCP()[4].Cont);
  EXPECT_EQ(l.GetItemLay(5), TItemLay());
  TItemLay pad;
  pad.ReadFromIniFile(&ini, s, 4, DefLayCP()[4]);
  EXPECT_EQ(pad.Nume, "N4");
  EXPECT_EQ(pad.Gros, -1);
  l.DeleteKeyFromIniFile(&ini, s);
  QStringList keys;
  ini.ReadSection(s, keys);
  EXPECT_EQ(keys, QStringList({"LayNume5", "LayNume6", "LayNume7", "LayNume8"}));
}

TEST(OptTemplates, FolderNamesAndLabelTexts) {
  TOptCadMulti cm;
  const QDate d(2021, 3, 5);
  EXPECT_EQ(cm.GetDirNameImob(40198, 40205, "Brasov", "L7", "IE1", "12/3/1", "B1", "obs", d),
            "L7 (12-3-1) Brasov");
  cm.DirFormatImob = "COD_SIRSUP COD_SIRUTA UAT_IMOB NR_IE AN_LUCR NR_BLOC_APART OBS_LUCR";
  EXPECT_EQ(cm.GetDirNameImob(1, 2, "U:A?T", "L", "IE", "", "B", "o", d), "1 2 U A T IE 2021 B o");
  EXPECT_EQ(cm.GetDirNameImob(1, 2, "U", "L", "IE", "", "B", "o", QDate()).section(' ', 4, 4),
            QString::number(QDate::currentDate().year()));
  cm.DirFormatImob.clear();
  EXPECT_EQ(cm.GetDirNameImob(1, 2, "U", "L", "IE", "P", "B", "o", d), "");

  TOptSectCad sc;
  EXPECT_EQ(sc.GetDirNameAnx(1, 2, "Brasov", "12", "Anexa2", d, false), "Brasov_S12_Anexa2 livrare-partiala-nr1");
  EXPECT_EQ(sc.GetDirNameAnx(1, 2, "Brasov", "12", "Anexa2", d, true),
            "Brasov_S12_Anexa2 livrare-partiala-nr1 (rectificate)");
  sc.DirFormatAnx.clear();
  EXPECT_EQ(sc.GetDirNameAnx(1, 2, "B", "1", "A", d, true), "(rectificate)");
  EXPECT_EQ(sc.GetDirNameAnx(1, 2, "B", "1", "A", d, false), "");
  sc.DirFormatAnx = "AN_LUCR COD_SIRSUP|COD_SIRUTA";
  EXPECT_EQ(sc.GetDirNameAnx(1, 2, "B", "1", "A", d, false), "2021 1 2");

  // Labels: items in order with the enumeration separator; the area with
  // "mp"; nothing for an unset flag, a format without "...", an empty value.
  const QString sep = SepEnum;
  SepEnum = QStringLiteral(", ");
  const int zec = NrZecSup;
  NrZecSup = 2;
  EXPECT_EQ(cm.GetTextInfoSupl("IE9", "NC8", "CF7", "T6", "P5", "TP4", 123.456), "CF:CF7, T:T6, P:P5, TP:TP4, 123.46mp");
  cm.FormatNrCf = "CF";
  cm.DrawNrTarla = false;
  EXPECT_EQ(cm.GetTextInfoSupl("IE9", "NC8", "CF7", "T6", "", "TP4", 0), "TP:TP4");
  EXPECT_EQ(cm.GetTextIdentCad("IE9", "NC8", ""), "");
  cm.DrawIdElectr = cm.DrawNrCad = true;
  EXPECT_EQ(cm.GetTextIdentCad("IE9", "NC8", "CF7"), "IE:IE9, NC:NC8");
  EXPECT_EQ(cm.GetTextIdentCad("", "NC2", ""), "NC:NC2") << "each call on its own values";
  TOptCadMulti only;
  for (bool* f : {&only.DrawIdElectr, &only.DrawNrCad, &only.DrawNrCf, &only.DrawNrTarla, &only.DrawNrParcela,
                  &only.DrawTitluProp})
    *f = false;
  EXPECT_EQ(only.GetTextInfoSupl("a", "b", "c", "d", "e", "f", 0), "");
  EXPECT_EQ(sc.GetTextInfoSupl("12", "IE1", "NC", "CF", "T1", "P1", "TP1", 50), "SC:12, IE:IE1, T:T1, P:P1, TP:TP1, 50.00mp");
  EXPECT_EQ(sc.GetTextIdentCad("IE1", "NC", "CF"), "IE:IE1");
  SepEnum = sep;
  NrZecSup = zec;
}

// ---------------------------------------------------------------- annexes, sector, numbers

TEST(OptAnnexes, DefaultsPagesAndRegisterRows) {
  const TOptTabParc tp;
  EXPECT_EQ(tp.TextNumeAnx, "Anexa nr. 32");
  EXPECT_EQ(tp.TextSupTot, QString::fromUtf8("TOTAL SUPRAFA\xC5\xA2\xC4\x82 (mp)"));
  EXPECT_TRUE(tp.PrnPaperAnx.Orientation != TOptTabIdent().PrnPaperAnx.Orientation);
  EXPECT_NEAR(tp.GetPageUtilWidth(), 297 - 14, 1e-3);
  EXPECT_NEAR(TOptTabIdent().GetPageUtilWidth(), 210 - 27, 1e-3);
  EXPECT_NEAR(tp.GetFactScWidth(true, 283), 1, 1e-5);
  EXPECT_DOUBLE_EQ(tp.GetFactScWidth(false, 100), 1);
  EXPECT_DOUBLE_EQ(tp.GetFactScWidth(true, 0), 1);
  EXPECT_EQ(tp.FontAnx[0], (TFontProp{"Times New Roman", 12, true, false, false, 0}));
  EXPECT_EQ(tp.FontAnx[2].Size, 9);
  EXPECT_EQ(TOptTabIdent().TextPresed, "Primar");
  const TOptFoaiaCol fc;
  EXPECT_EQ(fc.TextNumeAnx, "Anexa nr. 19");
  EXPECT_EQ(fc.TextCFcolUat, QString::fromUtf8("Carte Funciar\xC4\x83 Colectiv\xC4\x83 Nr. . . . . . . . . . . . . . . . . . / UAT"));
  TIniFis ini(QString(), true);
  fc.WriteToIniFile(&ini, QStringLiteral("VUD FC options"));
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("VUD FC options"), QStringLiteral("TextNumarAnx")));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("VUD FC options"), QStringLiteral("TextNumeAnx")));

  const TOptContest ec;
  EXPECT_EQ(ec.TipOper.count("\\n"), 20);
  EXPECT_TRUE(ec.TipOper.startsWith("Actualizare\\nAd"));
  EXPECT_TRUE(ec.TipActe.endsWith(QString::fromUtf8("\\nadeverin\xC5\xA3\xC4\x83")));
  EXPECT_EQ(ec.TipStare, QString::fromUtf8("Introdus\xC4\x83\\nSolu\xC5\xA3ionat\xC4\x83\\nRespins\xC4\x83"));
  EXPECT_EQ(ec.FisModelAnx8, "Documente model cadastru/Cadastru general/Cerere de rectificare.rtf");
  EXPECT_EQ(ec.GetColCount(), 11);
  QStringList caps;
  ec.GetCapTabCell(caps);
  EXPECT_EQ(caps.size(), 11);
  EXPECT_EQ(caps[3], QString::fromUtf8("Obiectul contesta\xC5\xA3iei"));
  QStringList texts;
  for (int i = 1; i <= 13; ++i) texts << "t" + QString::number(i);
  QStringList row = TOptContest::GetRowEvidContest(texts, ec.RegEvidCols);
  ASSERT_EQ(row.size(), 13);
  EXPECT_EQ(row[0], "t1");
  EXPECT_EQ(row[3], "") << "unused column";
  EXPECT_EQ(row[12], "t13");
  TRegEvidCols cols = ec.RegEvidCols;
  cols[0].TipInfo = TTipInfoEvidContest(30);
  cols[1].TipInfo = tiecPersAut;
  cols[2].TipInfo = tiecNone;
  row = TOptContest::GetRowEvidContest(texts, cols);
  EXPECT_EQ(row.mid(0, 3), QStringList({"", "t13", ""}));
}

TEST(OptSector, PagesFilterAndProgressSteps) {
  TOptSectCad o;
  EXPECT_NEAR(o.GetPageUtilWidth(0), 283, 1e-3);
  EXPECT_NEAR(o.GetPageUtilWidth(1), 183, 1e-3);
  EXPECT_EQ(o.GetPageUtilWidth(3), 0);
  EXPECT_EQ(o.GetFactScWidth(3, true, 100), 1);
  EXPECT_NEAR(o.GetFactScWidth(1, true, 366), 0.5, 1e-5);
  EXPECT_EQ(o.FontAnx[9].Name, "Arial");
  EXPECT_EQ(o.FontAnx[6].Size, 12);
  EXPECT_TRUE(o.FontAnx[6].IsBold);
  EXPECT_EQ(o.FontAnx[7].Size, 10);
  EXPECT_EQ(o.FontAnx[8].Size, 9);
  EXPECT_TRUE(o.NotaDatePers.startsWith(QString::fromUtf8("\t\xC3\x8En aplicarea")));
  EXPECT_TRUE(o.TextDeclTitularAnx4.contains(QString(" .").repeated(31) + QString::fromUtf8(" cu suprafa\xC5\xA3" "a")));
  EXPECT_EQ(o.AccTextObsAnx3, "Proprietar neidentificat\r\nProprietar decedat\r\n");

  EXPECT_EQ(o.FilterObsPers(QString::fromUtf8("PROPRIETAR DECEDAT, mo\xC8\x99tenitori")),
            QString::fromUtf8("PROPRIETAR DECEDAT, mo\xC8\x99tenitori"));
  EXPECT_EQ(o.FilterObsPers("proprietar decedat"), "proprietar decedat");
  EXPECT_EQ(o.FilterObsPers("decedat"), "");
  // Notes kept with bare LF or CR line ends accept the same notes.
  for (const char* end : {"\n", "\r"}) {
    o.AccTextObsAnx3 = QStringLiteral("Proprietar neidentificat") + end + "Proprietar decedat" + end;
    EXPECT_EQ(o.FilterObsPers("proprietar decedat"), "proprietar decedat") << int(*end);
    EXPECT_EQ(o.FilterObsPers("Proprietar neidentificat"), "Proprietar neidentificat") << int(*end);
    EXPECT_EQ(o.FilterObsPers("decedat"), "");
  }
  o.AccTextObsAnx3 = "  ";
  EXPECT_EQ(o.FilterObsPers("orice"), "orice");
  o.AccTextObsAnx3 = QString::fromUtf8("Notă \xC8\x99i");
  EXPECT_EQ(o.FilterObsPers(QString::fromUtf8("O NOTA SI ALTELE")), QString::fromUtf8("O NOTA SI ALTELE"));

  TOptSectCad z;
  for (bool* f : {&z.SaveFiseDate, &z.SaveActeImob, &z.SaveRegCad, &z.SaveOpis, &z.SaveOpisXLS, &z.SaveRTF,
                  &z.SavePDF, &z.ClearDir})
    *f = false;
  EXPECT_EQ(z.GetCountProces(10, 31, false, false, false, false, false, false), 10);
  z.SaveOpis = z.SavePDF = true;
  EXPECT_EQ(z.GetCountProces(10, 31, false, false, false, false, false, false), 10 + 10 + 1 + 2);
  EXPECT_EQ(z.GetCountProces(10, 31, true, true, true, false, true, false), 10 + 10 + 1 + 2 + 1 + 25);
  TOptSectCad d;  // defaults: data sheets, register, index, PDF, clearing
  EXPECT_EQ(d.GetCountProces(10, 16, false, false, true, true, true, true), 80 + 10 + 11 + 1 + 10 + 3 + 1 + 10);

  // Block files resolve to the program folder, with "\" as "/".
  QTemporaryDir dir;
  qputenv("PLOVIT_HOME", dir.path().toUtf8());
  EXPECT_EQ(o.GetBlkPathNrSC(), dir.path());
  EXPECT_EQ(o.GetBlkFileNameNrSC(), dir.filePath("NrSC.dwg"));
  EXPECT_EQ(o.GetBlkNameNrSC(), "");
  QFile(dir.filePath("NrSC.dwg")).open(QIODevice::WriteOnly);
  EXPECT_EQ(o.GetBlkNameNrSC(), "NrSC");
  TOptNrPost np;
  EXPECT_EQ(np.GetBlkNameNrPost(), "");
  QDir(dir.path()).mkdir("blk");
  QFile(dir.filePath("blk/Post.dwg")).open(QIODevice::WriteOnly);
  np.BlkNrPost = dir.path() + "\\blk\\Post.dwg";
  EXPECT_EQ(np.GetBlkPathNrPost(), dir.filePath("blk"));
  EXPECT_EQ(np.GetBlkNameNrPost(), "Post");
  EXPECT_EQ(TOptNrCrt().GetBlkFileNameNrCrt(), dir.filePath("NrCrt.dwg"));
  EXPECT_EQ(TOptUAT().GetBlkFileNameNumeLoc(), dir.filePath("NumeLoc.dwg"));
  qunsetenv("PLOVIT_HOME");
}

TEST(OptNumbers, RegisterPadAndFlags) {
  TOptRegLucr reg;
  EXPECT_EQ(reg.GetColCount(), 27);
  EXPECT_FALSE(reg.ItemIsUsedToCompl(-1));
  EXPECT_FALSE(reg.ItemIsUsedToCompl(27));
  EXPECT_TRUE(reg.ItemIsUsedToCompl(25));   // the work file
  EXPECT_FALSE(reg.ItemIsUsedToCompl(26));  // remarks
  EXPECT_FALSE(reg.ItemIsUsedToCompl(16));  // the state, by hand
  reg.RegLucrCols[0].Utilizat = false;
  QStringList caps;
  reg.GetCapTabCell(caps);
  EXPECT_EQ(caps.size(), 26);
  EXPECT_EQ(caps[0], QString::fromUtf8("Dat\xC4\x83 lucrare"));

  TIniFis ini(QString(), true);
  TOptDocCadCP cp;
  cp.ReadFromIniFile(&ini, QStringLiteral("VUD CP options"));
  EXPECT_TRUE(cp.SavePdfPAD);
  ini.WriteString(QStringLiteral("GridFilePdfDxfPAD"), QStringLiteral("Save1"), QStringLiteral("Nu"));
  cp.ReadFromIniFile(&ini, QStringLiteral("VUD CP options"));
  EXPECT_FALSE(cp.SavePdfPAD);
  cp.WriteToIniFile(&ini, QStringLiteral("VUD CP options"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("GridFilePdfDxfPAD"), QStringLiteral("Save1"), ""), "Nu");

  TOptCadMulti cm;
  EXPECT_TRUE(cm.HasClearFiles());
  for (bool* f : {&cm.ClearCPxml, &cm.ClearRtf, &cm.ClearDxf, &cm.ClearZip, &cm.ClearBak, &cm.ClearLog, &cm.ClearPdf})
    *f = false;
  cm.ConfirmScr = true;
  EXPECT_FALSE(cm.HasClearFiles());
  EXPECT_FALSE(cm.GetShowAcroTB());
  EXPECT_FALSE(cm.GetAddPadDocFin());
  EXPECT_TRUE(cm.GetAddActeDocFin());
}

// ---------------------------------------------------------------- the options file

// A small options file of the program: a surveyor's section and an old
// sector key the save must remove.
QByteArray OptRecOriginal() {
  QString t = QStringLiteral("[VUD options]\r\nVersion=3\r\nMutaMouse=1\r\nDrawIdTeren=0\r\n\r\n[Other]\r\nK=v\r\n");
  QByteArray b("\xFF\xFE", 2);
  b.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  return b;
}

TEST(OptFile, SavedFileIsReadByPythonWithEverySectionAndKey) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(OptRecOriginal());
  f.close();
  TGenValueOptVUD o;
  o.ReadFromIniFile(file);
  EXPECT_TRUE(OptVUDOldLayout);
  EXPECT_FALSE(o.OptSectCad.DrawIdTeren) << "the sector options of an older file";
  QString why;
  ASSERT_TRUE(SaveOptVUDRecords(file, o, TOptFoaiaCol(), 704, &why)) << qPrintable(why);

  // What each section must hold, section by section.
  QJsonObject want;
  auto put = [&](const QString& section, const QStringList& keys) {
    QJsonArray a = want.value(section).toArray();
    for (const QString& k : keys) a.append(k);
    want.insert(section, a);
  };
  put("VUD options", {"Version", "MutaMouse"});
  put("Other", {"K"});
  put("VUD CM options", TOptCadMulti::KeyNames());
  put("VUD UAT options", TOptUAT::KeyNames());
  put("VUD SC options", TOptSectCad::KeyNames());
  put("VUD EC options", TOptContest::KeyNames());
  put("VUD NCRT options", TOptNrCrt::KeyNames());
  put("CfgTabNCA", {"Titlu", "HeadLin10", "DimCol1", "Align1", "ColData1", "ColData2", "FontName", "Htxt", "Wcap",
                    "Wtxt", "MgTxtV", "Glin", "UseHmax", "Hmax"});
  put("VUD TP options", TOptTabParc::KeyNames());
  put("VUD TI options", TOptTabIdent::KeyNames());
  put("VUD FC options", TOptFoaiaCol::KeyNames());
  put("VUD RE options", TOptRegLucr::KeyNames());
  put("VUD NP options", TOptNrPost::KeyNames());
  put("VUD CP options", QStringList(TOptDocCadCP::KeyNames()) << "LayNume4" << "LayCul4" << "LayGros4");
  for (const QString& s : TOptSectCad::CfgTabSections()) put(s, {"Titlu", "ScaleCol", "HeadLin30", "DimCol0", "AlignHead0"});
  for (const char* s : {"CfgTabAnxTP", "CfgTabAnxTI", "CfgTabAnxFC", "CfgTabAnxEC"}) put(s, {"Titlu", "Align0"});
  for (const char* s : {"PrnPaperAnx0", "PrnPaperAnx1", "PrnPaperAnx2"}) put(s, {"PageUM"});
  const QString layouts = QStringList(TOptSectCad::CfgTabSections()).join('|') + "|CfgTabNCA|CfgTabAnxTP|CfgTabAnxTI|CfgTabAnxFC|CfgTabAnxEC";
  const QString script = QStringLiteral(R"(
import json, sys
want = json.loads(sys.stdin.read())
raw = open(sys.argv[1], 'rb').read()
assert raw[:2] == b'\xff\xfe', 'no UTF-16 LE mark'
text = raw.decode('utf-16')
sections = {}
cur = None
for line in text.split('\r\n'):
    if line.startswith('[') and line.endswith(']'):
        cur = line[1:-1]
        assert cur not in sections, 'section twice: ' + cur
        sections[cur] = {}
    elif '=' in line:
        k, v = line.split('=', 1)
        assert k not in sections[cur], 'key twice: ' + cur + '/' + k
        sections[cur][k] = v
bad = []
for s, keys in want.items():
    if s not in sections:
        bad.append('missing section ' + s)
        continue
    bad += ['missing ' + s + '/' + k for k in keys if k not in sections[s]]
for s in sys.argv[2].split('|'):
    if 'NrCol' in sections.get(s, {}):
        bad.append('NrCol in ' + s)
if 'DrawIdTeren' in sections['VUD options']:
    bad.append('the old sector key stayed in VUD options')
print('\n'.join(bad))
sys.exit(1 if bad else 0)
)");
  const auto r = plovit::test::Run("python3", {"-c", script, file, layouts}, QJsonDocument(want).toJson());
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();

  // Read back: the same records; the file now has the new layout.
  TGenValueOptVUD back;
  back.ReadFromIniFile(file);
  EXPECT_FALSE(OptVUDOldLayout);
  EXPECT_EQ(back.OptSectCad, o.OptSectCad);
  EXPECT_EQ(back.OptCadMulti, o.OptCadMulti);
  EXPECT_EQ(back.OptRegLucr, o.OptRegLucr);
  EXPECT_EQ(back.LstLayDrawCP, o.LstLayDrawCP);
}

TEST(OptFile, ReadOnlyFileAndFullDiskKeepTheOldFile) {
  TGenValueOptVUD o;
  o.OptCadMulti.DrawPers = false;
  plovit::test::TWriterUnderTest w{"VUD.ini", OptRecOriginal(), [&](const QString& path, QString* why) {
                                     return SaveOptVUDRecords(path, o, TOptFoaiaCol(), 704, why);
                                   }};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
}

TEST(OptTableRows, ColumnsAndMergeMarkers) {
  TItemTabParc p;
  p.NrTarla = "T", p.Obs = "O", p.MergedTarlaFromRow = 3, p.MergedParcRows = 2;
  EXPECT_EQ(p.GetColText(0), "T");
  EXPECT_EQ(p.GetColText(12), "O");
  EXPECT_EQ(p.GetColText(13), "");
  EXPECT_EQ(p.GetColText(-1), "");
  p.Clear();
  EXPECT_EQ(p.MergedTarlaFromRow, -1);
  EXPECT_EQ(p.MergedParcFromRow, -1);
  EXPECT_EQ(p.MergedParcRows, 0);
  EXPECT_EQ(p.GetColText(0), "");
  // Column i holds the text of heading i of the parcel table.
  QString* fields[] = {&p.NrTarla, &p.NrCrt, &p.NrCadIni, &p.NrCFIni, &p.NrParcTopo, &p.NrCadCFFin,
                             &p.SupParcAct, &p.CatFol, &p.SupTotImobAct, &p.SupTotImobMas, &p.NumePrenProp,
                             &p.ActProp, &p.Obs};
  for (int i = 0; i < 13; ++i) *fields[i] = QString::number(i);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(p.GetColText(i), QString::number(i));
  EXPECT_EQ(DefCfgTabAnxTP().NrCol, 13);

  TItemTabIdent t;
  t.NrCrt = "1", t.NrParcTopo = "2", t.ActProp = "3", t.NumePrenProp = "4", t.Adresa = "5", t.MergedPersRows = 2;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.GetColText(i), QString::number(i + 1));
  EXPECT_EQ(t.GetColText(5), "");
  t.Clear();
  EXPECT_EQ(t, TItemTabIdent());
  EXPECT_EQ(t.MergedPersRows, 0);
}

TEST(OptCfgTab, AllHeadersOfTheOwnershipTable) {
  const TCfgTab& t = DefCfgTab2Anx2();
  const QString want = QString::fromUtf8(
      "|Nume /|Denumire;|Ini\xC5\xA3.|tat\xC4\x83;|Prenume|;Data|na\xC5\x9Fterii/|CUI;Domiciliu/|Sediu|;"
      "Cota|parte|;Identif.|entitate|asociat\xC4\x83;Cot\xC4\x83|parte|teren UI;Mod de|dob\xC3\xA2ndire|;"
      "|Tip|act;|Nr. act /|data;|Emitent|;Obs. privitoare|la proprietar|");
  QStringList cols;
  for (int i = 0; i < t.NrCol; ++i) cols << t.HeadLin1[i] + "|" + t.HeadLin2[i] + "|" + t.HeadLin3[i];
  EXPECT_EQ(cols.join(';'), want);
  EXPECT_EQ(t.Titlu, "2. PROPRIETATEA / POSESIA");
  EXPECT_EQ(t.DescColPartA, "Titularul dreptului / posesiei");
  EXPECT_EQ(t.IndexColDescA2, 2);
  EXPECT_EQ(t.IndexColDescB1, 9);
  EXPECT_EQ(t.IndexColDescB2, 11);
  EXPECT_EQ(t.DimCol, TExtendedArray({34, 8, 26, 18, 42, 11, 14, 13, 21, 21, 24, 26, 25}));
}

// The multiple-cadastre and sector records share their general and message
// settings through one base: the same defaults, the same keys in the same
// order in both sections, and a value set through the base read back by each.
TEST(OptWorkShared, OneBaseForTheCommonGeneralSettings) {
  const TOptCadMulti cm;
  const TOptSectCad sc;
  EXPECT_TRUE(static_cast<const TOptWorkShared&>(cm) == static_cast<const TOptWorkShared&>(sc));
  const QStringList shared = TOptWorkShared::KeyNames();
  ASSERT_EQ(shared.size(), 30);  // ten switches and values, twenty message filters
  auto inOrder = [&](const QStringList& keys) {
    qsizetype at = -1;
    for (const QString& k : shared) {
      const qsizetype i = keys.indexOf(k);
      if (i <= at) return false;
      at = i;
    }
    return true;
  };
  EXPECT_TRUE(inOrder(TOptCadMulti::KeyNames()));
  EXPECT_TRUE(inOrder(TOptSectCad::KeyNames()));
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  TOptCadMulti cm2;
  TOptSectCad sc2;
  for (TOptWorkShared* s : {static_cast<TOptWorkShared*>(&cm2), static_cast<TOptWorkShared*>(&sc2)}) {
    s->WorkWithPts = true, s->SaveFileBak = false, s->ExtAllNode = false, s->SelFirstErr = false;
    s->OrdMsgErrTip = false, s->EvitSelImobErr = true, s->UseAcroPdf = false, s->ShowAcroTB = true;
    s->PriorityChk = 2, s->PriorityPdf = 3, s->LstOmitErr[7] = true;
  }
  {
    TIniFis ini(file, false);
    cm2.WriteToIniFile(&ini, "VUD CM options");
    sc2.WriteToIniFile(&ini, "VUD SC options", "VUD EC options", "VUD NCRT options", "VUD NCA options",
                       "VUD TP options", "VUD TI options");
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  const TIniFis ini(file, true);
  TOptCadMulti cm3;
  TOptSectCad sc3;
  cm3.ReadFromIniFile(&ini, "VUD CM options");
  sc3.ReadFromIniFile(&ini, "VUD SC options", "VUD EC options", "VUD NCRT options", "VUD NCA options",
                      "VUD TP options", "VUD TI options");
  EXPECT_EQ(cm3, cm2);
  EXPECT_EQ(sc3, sc2);
  EXPECT_EQ(ini.ReadInteger("VUD CM options", "PriorityPdf", 0), 3);
  EXPECT_TRUE(ini.ReadBool("VUD SC options", "OmitErr7", false));
}

}  // namespace
