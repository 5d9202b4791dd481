// The register of immovables: page heads, table heads, merges and the texts
// of the data, read back by LibreOffice (ODT tables) and pdftotext.

// The register header first: it compiles on its own.
#include "RegCadAnx2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QTemporaryDir>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisaDateImob.h"
#include "Imobil.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"
#include "SignPdfObj.h"
#include "WinFct.h"
#include "VarMSO.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;

namespace {

struct RegAnx2Data {
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contested;
};

TPerson RegAnx2Person(const QString& last, const QString& first) {
  TPerson p;
  p.SetLastName(last);
  p.SetFirstName(first);
  return p;
}

// Three land sub-parcels and one building; two holders of one ownership
// registration, an encumbrance, a notation and a contestation with notes.
std::unique_ptr<TImobil> RegAnx2Imobil(RegAnx2Data& d) {
  auto im = std::make_unique<TImobil>();
  im->FIdTeren = QStringLiteral("101");
  im->FNrCad = QStringLiteral("50101");
  im->FNrCF = QStringLiteral("60101");
  im->FImobNeimprej = 1;
  im->FZonaCoop = 0;
  im->FObservatii = QStringLiteral("Obs {acolade} \\ \"citat\" \u222B gata");
  auto* t = new TParcela;
  t->SetIsTeren(true);
  for (int i = 0; i < 3; ++i) {
    TSubParcela s;
    s.FNrTarla = QStringLiteral("T%1").arg(i + 1);
    s.FNrParcela = QStringLiteral("P%1").arg(i + 1);
    s.Smas = 100 + i;
    s.DestTerenType = 1;
    s.CategFol = QStringLiteral("A");
    t->SubParceleList.Add(s);
  }
  im->Parcele.Add(t);
  auto* c = new TParcela;
  c->SetIsTeren(false);
  c->FNumar = 1;
  c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
  c->EditConstrInfo().HasNrNiv = true;
  c->EditConstrInfo().NrNiv = 2;
  c->EditConstrInfo().AreActe = true;
  im->Parcele.Add(c);

  d.persons.Add(RegAnx2Person(QStringLiteral("Ţăranu {Ion}"), QStringLiteral("Ştefan")));
  d.persons.Add(RegAnx2Person(QStringLiteral("Albu \"Ana\""), QStringLiteral("Maria \u222B Îna")));
  TDeed deed;
  deed.Number = QStringLiteral("12\\B");
  deed.Authority = QStringLiteral("Notar {X}");
  d.deeds.Add(deed, false);
  TRegistration own;
  own.LBPartType = 2;
  own.RegType = kRegIntab;
  own.Quota = QStringLiteral("1/1");
  own.LstRefPersIndex = {0, 1};
  own.RefDeedIndex = 0;
  own.RefDeedChkSum = d.deeds.GetDeed(0).GetIdChkSum();
  d.regs.Add(own);
  TRegistration enc;
  enc.LBPartType = 3;
  enc.RegType = kRegIntab;
  enc.RightIndex = 6;
  enc.CurrencyAmount = 1500;
  enc.CurrencyType = 6;
  enc.LstRefPersIndex = {0};
  d.regs.Add(enc);
  TRegistration note;
  note.LBPartType = 2;
  note.RegType = kRegNotare;
  note.Notes = QStringLiteral("Interdicţie de înstrăinare");
  d.regs.Add(note);
  TContested ct;
  ct.LstRefParc << QStringLiteral("TEREN");
  ct.Notes = QStringLiteral("Vecin contestă {limita}");
  d.contested.Add(ct, false);
  return im;
}

QString RegAnx2Python() { return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3"); }

// Per table: its rows as lists of cell texts, and the spans of merged cells.
const char* kRegAnx2OdtReader = R"PY(
import sys, zipfile, json
import xml.etree.ElementTree as ET
ns = {'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
      'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0'}
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
T = '{%s}' % ns['table']
out = []
for tab in root.iter(T + 'table'):
    rows, spans = [], []
    for row in tab.iter(T + 'table-row'):
        cells = []
        for c in row:
            if c.tag == T + 'table-cell':
                cells.append(''.join(c.itertext()))
                s = c.get(T + 'number-rows-spanned')
                if s and int(s) > 1: spans.append(int(s))
        rows.append(cells)
    out.append({'rows': rows, 'spans': spans})
print(json.dumps(out, ensure_ascii=False))
)PY";

// Starts a register of two pages: the fixture immovable, then one without
// parcels or records.
void RegAnx2TwoPages(TRegCadAnx2& reg, const TFileDocCad& work, const RegAnx2Data& d, const TImobil& im) {
  static const RegAnx2Data none;
  TImobil empty;
  empty.FIdTeren = QStringLiteral("102");
  SetPropToRtfWriterAnx2(reg, work);
  InitRtfWriterAnx2(reg, work);
  AddPageToRtfWriterAnx2(reg, work, false, false, false, false, d.persons, d.deeds, d.regs, d.contested, im);
  AddPageToRtfWriterAnx2(reg, work, false, false, false, false, none.persons, none.deeds, none.regs, none.contested,
                         empty);
}

}  // namespace

TEST(RegCadAnx2, PagesTablesAndTextsAsTyped) {
  TFileDocCad work(true);
  work.NumeUAT = QStringLiteral("Bascov");
  work.Info().SectNr = QStringLiteral("7");
  // Layout texts as the options keep them, ready for RTF: a line break and
  // braces typed in a header, a tab in a title.
  work.OptSectCad().CfgTab2Anx2().HeadLin2[0] = QStringLiteral("Nume /\\par \\{Denumire\\}");
  work.OptSectCad().CfgTab3Anx2().Titlu = QStringLiteral("3. SARCINI {X}\\tab gata");
  RegAnx2Data d;
  auto im = RegAnx2Imobil(d);
  const bool useLocaleSep = documents::UseLocaleSep;
  documents::UseLocaleSep = true;
  TRegCadAnx2 reg;
  RegAnx2TwoPages(reg, work, d, *im);
  QTemporaryDir out;
  const QString rtf = out.path() + "/reg.rtf";
  ASSERT_TRUE(SaveRtfWriterAnx2(reg, work, true, false, false, rtf, QString()));
  if (qEnvironmentVariableIsSet("REGANX2_KEEP")) QFile::copy(rtf, qEnvironmentVariable("REGANX2_KEEP"));
  const QString text = QString::fromLatin1(reg.Writer.Bytes());
  DoneRtfWriterAnx2(reg);
  documents::UseLocaleSep = useLocaleSep;
  EXPECT_TRUE(reg.Writer.IsEmpty());
  // Every row fits its layout; the work has no signature file, which is said.
  EXPECT_EQ(reg.Warnings.size(), 1) << reg.Warnings.join('\n').toStdString();
  EXPECT_TRUE(reg.Warnings.value(0).contains(QStringLiteral("no signature picture")));

  // One page break, before the second title; the data's braces escaped.
  EXPECT_EQ(text.count(QStringLiteral("\\pagebb ")), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("{\\f2\\cgrid0 \\pagebb REGISTRUL CADASTRAL AL IMOBILELOR\\par }")));
  EXPECT_TRUE(text.contains(QStringLiteral("\\{ion\\}")));
  EXPECT_TRUE(text.contains(QStringLiteral("12\\\\B")));
  EXPECT_FALSE(text.contains(QStringLiteral("{ion}")));
  // The vertical merges: table 1 of the first page merges columns 0-4 and
  // 11-16 over its three rows; in table 2 quota to deed (7 columns) merge
  // over the two holders, beside the header's own 7 merged captions.
  const auto section = [&](const QString& from, const QString& to) {
    const int a = text.indexOf(from), b = text.indexOf(to, a);
    return text.mid(a, b - a);
  };
  const QString t1 = section("1. DESCRIEREA", "2. PROPRIETATEA");
  EXPECT_EQ(t1.count("\\clvmgf"), 11);
  EXPECT_EQ(t1.count("\\clvmrg"), 22);
  EXPECT_EQ(section("2. PROPRIETATEA", "3. SARCINI").count("\\clvmrg"), 14);
  // The stored layout texts are written once as RTF, not escaped again.
  EXPECT_TRUE(text.contains(QStringLiteral("Nume /\\par \\{Denumire\\}\\par Denumire")));
  EXPECT_TRUE(text.contains(QStringLiteral("3. SARCINI \\{X\\}\\tab gata")));
  EXPECT_FALSE(text.contains(QStringLiteral("\\\\par")));

  PLOVIT_REQUIRE_TOOL("soffice");
  const QString profile = QUrl::fromLocalFile(out.path() + "/lo-profile").toString();
  const test::ProcResult conv = test::Run(
      "soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", "odt", "--outdir",
                  out.path(), rtf},
      {}, 180000);
  ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  const test::ProcResult js = test::Run(RegAnx2Python(), {"-c", kRegAnx2OdtReader, out.path() + "/reg.odt"});
  ASSERT_EQ(js.exitCode, 0) << js.err.toStdString();
  const QString all = QString::fromUtf8(js.out);
  if (qEnvironmentVariableIsSet("REGANX2_SHOW")) std::cout << all.toStdString() << std::endl;
  // The office suite keeps the merges: table 1's eleven merged columns span
  // its three rows; in table 2 seven header captions and the seven merged
  // cells of the registration span two rows each.
  const QJsonArray tables = QJsonDocument::fromJson(js.out).array();
  const auto spansOf = [&](const QString& marker, int rows) {
    for (const QJsonValue& t : tables)
      if (QJsonDocument(t.toObject()["rows"].toArray()).toJson().contains(marker.toUtf8())) {
        int n = 0;
        for (const QJsonValue& s : t.toObject()["spans"].toArray()) n += s.toInt() == rows;
        return n;
      }
    return -1;
  };
  EXPECT_EQ(spansOf(QStringLiteral("DESCRIEREA IMOBILULUI"), 3), 11);
  EXPECT_EQ(spansOf(QStringLiteral("PROPRIETATEA"), 2), 14);
  EXPECT_TRUE(all.contains(QStringLiteral("Nume /{Denumire}"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("3. SARCINI {X}"))) << all.toStdString();
  // Table 1 of the first immovable: three sub-parcels, the building in row 1.
  EXPECT_TRUE(all.contains(QStringLiteral(
      "[\"101\", \"\", \"50101\", \"60101\", \"303\", \"I\", \"\", \"T1\", \"P1\", \"A\", \"100\", \"101-C1\", \"CL\"")))
      << all.toStdString();
  // Table 4-5: the contestation beside no notation, the notation, then the
  // enclosure and the observations in a row of their own.
  EXPECT_TRUE(all.contains(QStringLiteral("\"Neîmprejmuit\", \"\", \"Obs {acolade}"))) << all.toStdString();
  for (const QString& typed : {d.persons.GetPerson(0).LastName(), QString(d.persons.GetPerson(1).LastName()).replace("\"", "\\\""),
                               QStringLiteral("Maria \u222B Îna"), QStringLiteral("Notar {X}"),
                               QStringLiteral("Interdicţie de înstrăinare"), QStringLiteral("Vecin contestă {limita}"),
                               QStringLiteral("Obs {acolade} \\\\ \\\"citat\\\" \u222B gata"),
                               QStringLiteral("Neîmprejmuit"), QStringLiteral("12\\\\B")})
    EXPECT_TRUE(all.contains(typed)) << typed.toStdString() << "\n" << all.toStdString();
}

TEST(RegCadAnx2, RowsFitTheLayoutWithAWarning) {
  TRegCadAnx2 reg;
  TCfgTab L;
  L.SetSize(4);
  EXPECT_EQ(regcad::FitRow(reg, L, "CfgTab2Anx2", {"a", "b"}), (QStringList{"a", "b", "", ""}));
  EXPECT_EQ(regcad::FitRow(reg, L, "CfgTab2Anx2", {"a", "b", "c", "d", "e"}), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(regcad::FitRow(reg, L, "CfgTab2Anx2", {"\"q\"", "\u222B", "c", "d"}),
            (QStringList{"\"q\"", "\u222B", "c", "d"}));
  ASSERT_EQ(reg.Warnings.size(), 2);
  EXPECT_TRUE(reg.Warnings[0].contains("CfgTab2Anx2"));
}

TEST(RegCadAnx2, ReadOnlyFolderIsReportedAndLeavesNoFile) {
  TFileDocCad work(true);
  TRegCadAnx2 reg;
  SetPropToRtfWriterAnx2(reg, work);
  InitRtfWriterAnx2(reg, work);
  QTemporaryDir out;
  const QString ro = out.path() + "/ro";
  // A folder nobody can write into, whoever runs the test: a plain file.
  QFile blocker(ro);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(SaveRtfWriterAnx2(reg, work, true, false, false, ro + "/reg.rtf", QString()));
  DoneRtfWriterAnx2(reg);
  EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"ro"});
}

TEST(RegCadAnx2, DirectPdfHasOneLandscapePagePerImmovable) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  TFileDocCad work(true);
  work.Info().SectNr = QStringLiteral("7");
  RegAnx2Data d;
  auto im = RegAnx2Imobil(d);
  TRegCadAnx2 reg;
  RegAnx2TwoPages(reg, work, d, *im);
  QTemporaryDir out;
  const QString pdf = out.path() + "/reg.pdf";
  ASSERT_TRUE(SaveRtfWriterAnx2(reg, work, false, true, false, QString(), pdf));
  DoneRtfWriterAnx2(reg);
  EXPECT_FALSE(QFile::exists(out.path() + "/reg.rtf"));
  const test::ProcResult info = test::Run("pdfinfo", {pdf});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QString inf = QString::fromUtf8(info.out);
  EXPECT_TRUE(inf.contains(QRegularExpression("Pages:\\s+2\\n"))) << inf.toStdString();
  EXPECT_TRUE(inf.contains(QRegularExpression("Page size:\\s+841\\.\\d+ x 595"))) << inf.toStdString();
  // The first page rendered: landscape, with the tables' lines and texts on
  // it (REGANX2_KEEP_PNG keeps the picture to be looked at).
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  const test::ProcResult png = test::Run("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-png", pdf, out.path() + "/p1"});
  ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
  const QStringList shots = QDir(out.path()).entryList({"p1*.png"});
  ASSERT_EQ(shots.size(), 1);
  if (qEnvironmentVariableIsSet("REGANX2_KEEP_PNG"))
    QFile::copy(out.path() + "/" + shots[0], qEnvironmentVariable("REGANX2_KEEP_PNG"));
  const QImage shot(out.path() + "/" + shots[0]);
  EXPECT_GT(shot.width(), shot.height());
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 128;
  EXPECT_GT(dark, shot.width() * shot.height() / 50) << dark;
  for (int page = 1; page <= 2; ++page) {
    const test::ProcResult txt =
        test::Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
    ASSERT_EQ(txt.exitCode, 0);
    const QString t = QString::fromUtf8(txt.out);
    EXPECT_TRUE(t.contains("REGISTRUL CADASTRAL AL IMOBILELOR")) << t.toStdString();
    EXPECT_TRUE(t.contains("Sector cadastral nr. 7")) << t.toStdString();
    EXPECT_TRUE(t.contains("DESCRIEREA IMOBILULUI")) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Zonă cooperativizată/necooperativizată ("))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("dobândire"))) << t.toStdString();
    if (page == 1) {
      EXPECT_TRUE(t.contains(QStringLiteral("necooperativizată (Co)"))) << t.toStdString();
      for (const QString& s : {QStringLiteral("Ţăranu {ion}"), QStringLiteral("Ştefan"), QStringLiteral("Maria ∫ Îna")})
        EXPECT_TRUE(t.contains(s) || t.contains(QString(s).replace(QChar(0x0162), QChar(0x021A)).replace(QChar(0x015E), QChar(0x0218))))
            << s.toStdString() << "\n" << t.toStdString();
      EXPECT_TRUE(t.contains("Notar {X}")) << t.toStdString();
      EXPECT_TRUE(t.contains("Interdicţie de înstrăinare") || t.contains("Interdicție de înstrăinare")) << t.toStdString();
    }
  }
}

TEST(RegCadAnx2, QueuedJobIsSingleThreadAndListedForSigningFormatRestored) {
  TFileDocCad work(true);
  TPdfDataList list(nullptr, {});
  TPersSignInfo pers;
  pers.TypeOperSign = tosFilePFX;
  TDocsSignInfo docs;
  docs.DatePosSignInfo[size_t(tdsRegCad)].TypeSign = tsInvisible;
  const bool ready = SignPdfReady;
  SignPdfReady = true;
  TPdfSign sign(pers, docs, nullptr);
  {
    TRegCadAnx2 reg;
    reg.PdfDataList = &list;
    reg.PdfSign = &sign;
    SetPropToRtfWriterAnx2(reg, work);
    InitRtfWriterAnx2(reg, work);
    TImobil empty;
    RegAnx2Data none;
    AddPageToRtfWriterAnx2(reg, work, false, false, false, false, none.persons, none.deeds, none.regs,
                           none.contested, empty);
    QTemporaryDir out;
    ASSERT_TRUE(SaveRtfWriterAnx2(reg, work, false, true, true, out.path() + "/r.rtf", out.path() + "/r.pdf"));
    EXPECT_FALSE(QFile::exists(out.path() + "/r.rtf"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.GetPdfData(0).SingleThrd);
    EXPECT_EQ(list.GetPdfData(0).FileNamePdf, out.path() + "/r.pdf");
    ASSERT_EQ(sign.CountFiles(), 1);
    EXPECT_EQ(sign.Files()[0].second, tdsRegCad);
    SignPdfReady = ready;
    // A locale format in force when the register is dropped without its
    // last step: the program format comes back all the same.
    FormatSettings().DecimalSeparator = QLatin1Char(',');
  }
  EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));
  EXPECT_EQ(FormatSettings().ThousandSeparator, QChar(0));
}

TEST(RegCadAnx2, SignaturePictureOnEveryPage) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfimages");
  TFileDocCad work(true);
  work.OptSectCad().AddSemn = true;
  RegAnx2Data d;
  auto im = RegAnx2Imobil(d);
  TRegCadAnx2 reg;
  QImage png(40, 20, QImage::Format_RGB32);
  png.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  png.save(&buf, "PNG");
  const QByteArray hex = bytes.toHex();
  for (int i = 0; i < hex.size(); i += 64) reg.PngHexLst.append(QString::fromLatin1(hex.mid(i, 64)));
  reg.ImageWmm = 40;
  reg.ImageHmm = 20;
  RegAnx2TwoPages(reg, work, d, *im);
  QTemporaryDir out;
  const QString pdf = out.path() + "/reg.pdf";
  ASSERT_TRUE(SaveRtfWriterAnx2(reg, work, false, true, false, QString(), pdf));
  DoneRtfWriterAnx2(reg);
  const test::ProcResult list = test::Run("pdfimages", {"-list", pdf});
  ASSERT_EQ(list.exitCode, 0);
  QSet<QString> pages;
  for (const QString& line : QString::fromUtf8(list.out).split('\n').mid(2))
    if (!line.trimmed().isEmpty()) pages.insert(line.simplified().section(' ', 0, 0));
  EXPECT_EQ(pages, (QSet<QString>{"1", "2"})) << list.out.toStdString();
}

// A register whose caller hands it no picture takes the authorised person's
// signature as the delivery does; without a readable file it says so once.
TEST(RegCadAnx2, SignaturePictureTakenFromTheAuthorisedPersonOrMissedOnce) {
  QTemporaryDir dir;
  TFileDocCad work(true);
  work.OptSectCad().AddSemn = true;
  TPersAut pa;
  pa.FisSemn = dir.filePath("semn.png");
  QImage sig(157, 79, QImage::Format_RGB32);
  sig.fill(Qt::blue);
  ASSERT_TRUE(sig.save(pa.FisSemn));
  pa.ResFis = 100;
  work.SetPersAut(pa);
  TDocCadOut delivery;
  SetPngHexLst(delivery, work);
  ASSERT_FALSE(delivery.PngHexLst.isEmpty());
  RegAnx2Data d;
  auto im = RegAnx2Imobil(d);
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable);
    if (!readable) {
      pa.FisSemn = dir.filePath("lipsă.png");
      work.SetPersAut(pa);
    }
    TRegCadAnx2 reg;
    RegAnx2TwoPages(reg, work, d, *im);
    const QString rtf = dir.filePath(QStringLiteral("reg%1.rtf").arg(readable));
    ASSERT_TRUE(SaveRtfWriterAnx2(reg, work, true, false, false, rtf, QString()));
    DoneRtfWriterAnx2(reg);
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const QStringList missing = reg.Warnings.filter(QStringLiteral("signature picture"));
    if (readable) {
      EXPECT_TRUE(text.contains("\\pngblip"));
      EXPECT_TRUE(text.contains(delivery.PngHexLst.at(1).toLatin1()));
      EXPECT_NEAR(reg.ImageWmm, delivery.ImageWmm, 1e-9);
      EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    } else {
      EXPECT_FALSE(text.contains("\\pngblip"));
      ASSERT_EQ(missing.size(), 1) << reg.Warnings.join('\n').toStdString();
      EXPECT_TRUE(missing[0].contains(pa.FisSemn)) << missing[0].toStdString();
    }
  }
}

// The options keep their texts ready for RTF; the register reads them back
// before it escapes them, so each is written once as RTF.
TEST(RegCadAnx2, StoredTextsAreWrittenOnceAsRtf) {
  const struct {
    const char16_t* stored;
    const char16_t* plain;
    const char* rtf;
  } cases[] = {
      {u"A\\par B", u"A\nB", "A\\par B"},
      {u"\\{x\\} \\\\", u"{x} \\", "\\{x\\} \\\\"},
      {u"{raw}", u"{raw}", "\\{raw\\}"},
      {u"a/b\\tab c", u"a/b\tc", "a/b\\tab c"},
      {u"COLECTIV\\uc2\\u258A ", u"COLECTIV\u0102", "COLECTIV\\uc2\\u258A "},
      {u"Zon\u0103", u"Zon\u0103", "Zon\\uc2\\u259a "},
      {u"\\'e3n", u"\u0103n", "\\uc2\\u259a n"},
      {u"x\\b y", u"x\\b y", "x\\\\b y"},
      {u"\\u8747?\\par", u"\u222B\n", "\\uc2\\u8747? \\par "},
  };
  for (const auto& c : cases) {
    const QString stored = QString::fromUtf16(c.stored);
    EXPECT_EQ(regcad::StoredToPlain(stored), QString::fromUtf16(c.plain)) << stored.toStdString();
    EXPECT_EQ(regcad::OptText(stored), QString::fromLatin1(c.rtf)) << stored.toStdString();
  }
}

// The exact lines of the first page's head and of table 2: its title row,
// the grouped header and the two merged holder rows, each row with one
// definition of its own right after the row before it.
TEST(RegCadAnx2, GoldenLinesOfPageHeadAndTable2) {
  TFileDocCad work(true);
  work.NumeUAT = QStringLiteral("Bascov");
  work.Info().SectNr = QStringLiteral("7");
  RegAnx2Data d;
  auto im = RegAnx2Imobil(d);
  TRegCadAnx2 reg;
  SetPropToRtfWriterAnx2(reg, work);
  InitRtfWriterAnx2(reg, work);
  AddPageToRtfWriterAnx2(reg, work, false, false, false, false, d.persons, d.deeds, d.regs, d.contested, *im);
  const QString text = QString::fromLatin1(reg.Writer.Bytes());
  DoneRtfWriterAnx2(reg);
  const QString rowDef = QStringLiteral(
      "\\trbrdrt\\brdrs\\brdrw15 \\trbrdrl\\brdrs\\brdrw15 \\trbrdrb\\brdrs\\brdrw15 \\trbrdrr\\brdrs\\brdrw15 "
      "\\trbrdrh\\brdrs\\brdrw15 \\trbrdrv\\brdrs\\brdrw15 ");
  const QString thin = QStringLiteral(
      "\\clvertalc\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 \\clbrdrr\\brdrs\\brdrw15 "
      "\\cltxlrtb \\cellx");
  const QStringList blocks[] = {
      {"\\pard\\plain \\s15\\qc\\nowidctlpar\\adjustright\\sb0\\sa0\\fs24\\b \\cgrid {\\f2\\cgrid0 REGISTRUL CADASTRAL AL "
       "IMOBILELOR\\par }",
       "\\pard\\plain \\ltrpar\\qr \\pvpara\\posxr\\posnegy-247 \\ri113\\sb0\\sa0\\fs20 \\qr{\\f3\\cgrid0 Anexa nr. 2\\par }",
       "\\pard\\plain \\li113\\ql\\nowidctlpar\\adjustright\\sb0\\sa0\\fs20 {\\f3\\cgrid0 \\par }",
       "\\pard\\plain \\ltrpar\\qr \\pvpara\\posxr\\posy0 \\ri113\\sb0\\sa40\\fs20 \\qr{\\f3\\cgrid0 Sector cadastral nr. "
       "7\\par }",
       "\\pard\\plain \\li113\\ql\\nowidctlpar\\adjustright\\sb0\\sa40\\fs20 {\\f3\\cgrid0 Zon\\uc2\\u259a  "
       "cooperativizat\\uc2\\u259a /necooperativizat\\uc2\\u259a  (Co)\\par }"},
      {"\\pard\\plain \\fs18 ", "\\trowd \\trqc\\trgaph57\\trleft0\\trkeep" + rowDef,
       "\\clvertalc\\clbrdrt\\brdrdb\\brdrw20 \\clbrdrl\\brdrdb\\brdrw20 \\clbrdrb\\brdrdb\\brdrw20 "
       "\\clbrdrr\\brdrdb\\brdrw20 \\cltxlrtb \\cellx16044",
       "\\pard \\ql\\ri0\\nowidctlpar\\intbl\\adjustright\\sb0\\sa0\\b {\\f1\\cgrid0 2. PROPRIETATEA / POSESIA\\cell }",
       "\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright\\b0 {\\f1\\cgrid0 \\row }", "\\pard\\plain \\fs18 ",
       "\\trowd \\trqc\\trgaph57\\trleft0\\trkeep" + rowDef,
       "\\clvertalc\\clbrdrt\\brdrdb\\brdrw20 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 \\clbrdrr\\brdrs\\brdrw15 "
       "\\cltxlrtb \\cellx3855",
       "\\clvmgf\\clvertalc\\clbrdrt\\brdrdb\\brdrw20 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrdb\\brdrw20 "
       "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb \\cellx4876"},
      {"\\pard \\qc\\ri0\\nowidctlpar\\intbl\\adjustright\\sb0\\sa0 {\\f1\\cgrid0 Obs. privitoare\\par la "
       "proprietar\\cell }",
       "\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\f1\\cgrid0 \\row }",
       "\\trowd \\trqc\\trgaph57\\trleft0\\trkeep" + rowDef},
      {"\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\f1\\cgrid0 \\row }",
       "\\trowd \\trql\\trgaph57\\trleft0\\trkeep" + rowDef, thin + "1928", thin + "2381", thin + "3855", thin + "4876",
       thin + "7257", "\\clvmgf" + thin + "7880"},
      {"\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\f1\\cgrid0 \\row }",
       "\\trowd \\trql\\trgaph57\\trleft0\\trkeep" + rowDef, thin + "1928", thin + "2381", thin + "3855", thin + "4876",
       thin + "7257", "\\clvmrg" + thin + "7880"},
  };
  qsizetype from = 0;
  for (const QStringList& b : blocks) {
    const qsizetype at = text.indexOf(b.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), from);
    EXPECT_GE(at, 0) << b.join('\n').toStdString();
    if (at >= 0) from = at;
  }
}

// A register of 44 immovables whose holders carry the texts users type:
// quotes, braces, a backslash at the end or inside, the integral sign, a TAB
// and a line break in a deed's issuer. The PDF has one page per immovable
// and shows every name and issuer as stored (a TAB or line break inside a
// value as a blank, never a new cell).
TEST(RegCadAnx2, HostileHolderNamesAndIssuersAsStoredOnePagePerImmovable) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  TFileDocCad work(true);
  work.Info().SectNr = QStringLiteral("7");
  const QStringList patterns = {"Pop%1\\", "Ion\"%1\"", "\"Ana%1\"", "Rus%1\\\\", "a%1\\b", "{Vl%1}",
                                "Dan%1 \u222B", "O'N%1", "\\Gh%1", "Mi\"h\"%1", "x%1\\par"};
  std::vector<RegAnx2Data> data(44);
  std::vector<std::unique_ptr<TImobil>> ims;
  TRegCadAnx2 reg;
  SetPropToRtfWriterAnx2(reg, work);
  InitRtfWriterAnx2(reg, work);
  QStringList names, issuers;
  for (int i = 0; i < 44; ++i) {
    RegAnx2Data& d = data[size_t(i)];
    auto im = RegAnx2Imobil(d);
    im->FIdTeren = QString::number(101 + i);
    TPerson p = d.persons.GetPerson(0);
    p.SetLastName(QString(patterns[i % patterns.size()]).arg(i));
    d.persons.SetPerson(0, p);
    names << d.persons.GetPerson(0).LastName();
    TDeed deed = d.deeds.GetDeed(0);
    deed.Authority = i % 2 ? QStringLiteral("Jud%1\tArges").arg(i) : QStringLiteral("Not%1\r\nPitesti").arg(i);
    d.deeds.SetDeed(0, deed);
    TRegistration own = d.regs.GetRegistration(0);
    own.RefDeedChkSum = d.deeds.GetDeed(0).GetIdChkSum();
    d.regs.SetRegistration(0, own);
    issuers << QString(d.deeds.GetDeed(0).Authority).replace(QRegularExpression("[\t\r\n]+"), " ");
    AddPageToRtfWriterAnx2(reg, work, false, false, false, false, d.persons, d.deeds, d.regs, d.contested, *im);
    ims.push_back(std::move(im));
  }
  QTemporaryDir out;
  const QString pdf = out.path() + "/reg.pdf";
  ASSERT_TRUE(SaveRtfWriterAnx2(reg, work, false, true, false, QString(), pdf));
  DoneRtfWriterAnx2(reg);
  const test::ProcResult info = test::Run("pdfinfo", {pdf});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression("Pages:\\s+44\\n"))) << info.out.toStdString();
  int found = 0;
  for (int page = 1; page <= 44; ++page) {
    const test::ProcResult txt =
        test::Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    ASSERT_EQ(txt.exitCode, 0);
    const QString t = QString::fromUtf8(txt.out).replace(QRegularExpression("\\s+"), " ");
    const QString& name = names[page - 1];
    const bool ok = t.contains(name) && t.contains(issuers[page - 1]);
    found += ok;
    EXPECT_TRUE(ok) << "page " << page << ": " << name.toStdString() << " / " << issuers[page - 1].toStdString()
                    << "\n" << t.toStdString();
  }
  EXPECT_EQ(found, 44);
}

// The holders of one registration in the alphabet of the documents: a name
// beginning with Ş or Ţ stands after S or T names, not after Z; without the
// sorting option they keep the registration's order.
TEST(RegCadAnx2, HoldersOfARegistrationInRomanianOrder) {
  struct Case {
    bool sort;
    QStringList expected;
  };
  const QStringList names{QStringLiteral("Zaharia"), QStringLiteral("Ţurcanu"), QStringLiteral("Ştirbu"),
                          QStringLiteral("Toma"), QStringLiteral("Popa")};
  for (const Case& c : {Case{true, {QStringLiteral("Popa"), QStringLiteral("Ştirbu"), QStringLiteral("Toma"),
                                    QStringLiteral("Ţurcanu"), QStringLiteral("Zaharia")}},
                        Case{false, names}}) {
    TFileDocCad work(true);
    work.OptSectCad().SortPersAnx2 = c.sort;
    RegAnx2Data d;
    TImobil im;
    im.FIdTeren = QStringLiteral("201");
    TRegistration own;
    own.LBPartType = 2;
    own.RegType = kRegIntab;
    own.Quota = QStringLiteral("1/5");
    for (int i = 0; i < names.size(); ++i) {
      d.persons.Add(RegAnx2Person(names[i], QStringLiteral("Ion")));
      own.LstRefPersIndex.push_back(i);
    }
    d.regs.Add(own);
    TRegCadAnx2 reg;
    SetPropToRtfWriterAnx2(reg, work);
    InitRtfWriterAnx2(reg, work);
    AddPageToRtfWriterAnx2(reg, work, false, false, false, false, d.persons, d.deeds, d.regs, d.contested, im);
    QTemporaryDir out;
    const QString rtf = out.path() + "/reg.rtf";
    ASSERT_TRUE(SaveRtfWriterAnx2(reg, work, true, false, false, rtf, QString()));
    DoneRtfWriterAnx2(reg);
    // Read back as plain text by the office suite; the rows of table 2 in
    // the order the names appear.
    PLOVIT_REQUIRE_TOOL("soffice");
    const QString profile = QUrl::fromLocalFile(out.path() + "/lo-profile").toString();
    const test::ProcResult conv = test::Run("soffice", {"-env:UserInstallation=" + profile, "--headless",
                                                        "--norestore", "--convert-to", "txt:Text", "--outdir",
                                                        out.path(), rtf},
                                            {}, 180000);
    ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
    QFile f(out.path() + "/reg.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    // Comma-below and cedilla forms are the same letters to a reader.
    text.replace(QChar(0x021A), QChar(0x0162)).replace(QChar(0x0218), QChar(0x015E));
    const int table2 = text.indexOf(QStringLiteral("PROPRIETATEA"));
    ASSERT_GE(table2, 0) << text.toStdString();
    QList<int> at;
    for (const QString& n : c.expected) at.append(text.indexOf(n, table2));
    for (int i = 0; i < at.size(); ++i) EXPECT_GT(at[i], table2) << c.expected[i].toStdString();
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()))
        << "sort " << c.sort << ": " << text.mid(table2, 2000).toStdString();
  }
}
