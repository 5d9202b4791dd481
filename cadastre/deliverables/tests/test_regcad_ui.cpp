// The register of individual units and the collective sheet: the unit
// pages with only the unit's records, the sheet's merges and totals, the
// layouts they are built on, read back by LibreOffice (PDF, ODT tables),
// pdfinfo and pdftotext.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "RegCadAnx2.h"
#include "RegCadFoaiaCol.h"
#include "RegCadUI.h"
#include "RegistrationList.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"
#include "SignPdfObj.h"
#include "MsgSink.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;

namespace {

// Records the messages the user would see.
struct RegUISink : TMsgSink {
  QStringList errors;
  RegUISink() { SetMsgSink(this); }
  ~RegUISink() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
};

TIUinfo RegUIUnit(int id, const QString& tronson, const QString& sc, const QString& et, double sutila) {
  TIUinfo u;
  u.BuidingID = 1;
  u.Identifier = id;
  u.Tronson = tronson;
  u.Sc = sc;
  u.Et = et;
  u.NrAp = QString::number(id);
  u.Sutila = sutila;
  u.NrCadVechi = QStringLiteral("5010%1").arg(id);
  u.NrCfVeche = QStringLiteral("6010%1").arg(id);
  u.NrCamere = id + 1;
  return u;
}

// Building C1 of immovable 101 with three units in one section and one
// staircase, levels P, P and 1.
struct RegUIData {
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contested;
  TParcela building;

  RegUIData() {
    building.SetIsTeren(false);
    building.FNumar = 1;
    building.EditConstrInfo().NrCadVechi = QStringLiteral("50100");
    building.EditConstrInfo().SetNrTopo(QStringLiteral("T9"));
    TIUinfo u1 = RegUIUnit(1, "1", "A", "P", 55.4);
    u1.NrTopo = QStringLiteral("T9-1");
    u1.Mentiuni = QStringLiteral("Boxă {b} \\ \"q\" \u222B gata");
    building.EditConstrInfo().LstIUinfo = {u1, RegUIUnit(2, "1", "A", "P", 60.3), RegUIUnit(3, "1", "A", "1", 70.5)};
    TPartiComInfo pc;
    pc.TipParteCom = QStringLiteral("Acoperiș");
    building.EditConstrInfo().LstPartiComInfo = {pc};

    const auto person = [&](const QString& last, const QString& first) {
      TPerson p;
      p.SetLastName(last);
      p.SetFirstName(first);
      persons.Add(p);
    };
    person(QStringLiteral("Ionescu"), QStringLiteral("Ştefan"));
    person(QStringLiteral("Popa {X}"), QStringLiteral("Maria \u222B \\ Îna"));
    person(QStringLiteral("Zamfir"), QStringLiteral("Ana"));
    TDeed deed;
    deed.Number = QStringLiteral("12\\B");
    deed.Authority = QStringLiteral("Notar {Y}");
    deeds.Add(deed, false);
    const auto reg = [&](int part, uint8_t kind, std::vector<int32_t> pers, QStringList parc) {
      TRegistration r;
      r.LBPartType = part;
      r.RegType = kind;
      r.Quota = QStringLiteral("1/2");
      r.LstRefPersIndex = std::move(pers);
      r.LstRefParc = std::move(parc);
      r.RefDeedIndex = 0;
      r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
      return r;
    };
    regs.Add(reg(2, kRegIntab, {1, 0}, {"C1-U1"}));  // two holders of unit 1
    regs.Add(reg(2, kRegIntab, {2}, {"C1-U2"}));     // unit 2 only
    TRegistration enc = reg(3, kRegIntab, {0}, {"C1-U1"});
    enc.RightIndex = 6;
    enc.CurrencyAmount = 1500;
    enc.CurrencyType = 6;
    regs.Add(enc);
    TRegistration note = reg(2, kRegNotare, {0}, {"C1-U1"});
    note.Notes = QStringLiteral("Interdicţie de înstrăinare");
    regs.Add(note);
    regs.Add(reg(2, kRegIntab, {}, {"C1-U1"}));  // no holder: never on a unit page
    TContested ct;
    ct.LstRefParc << QStringLiteral("C1-U1");
    ct.Notes = QStringLiteral("Vecin contestă {limita}");
    contested.Add(ct, false);
  }
};

void RegUIWork(TFileDocCad& work) {
  work.NumeUAT = QStringLiteral("Bascov");
  work.Info().SectNr = QStringLiteral("7");
}

const char* kRegUIOdtReader = R"PY(
import sys, zipfile, json
import xml.etree.ElementTree as ET
T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
out = []
for row in root.iter(T + 'table-row'):
    cells = []
    for c in row:
        if c.tag == T + 'table-cell':
            cells.append([''.join(c.itertext()), int(c.get(T + 'number-rows-spanned') or 1)])
    out.append(cells)
print(json.dumps(out, ensure_ascii=False))
)PY";

// The table rows of an RTF document as the office suite reads them: each
// cell its text and the rows it spans.
QJsonArray RegUIOdtRows(const QString& rtf, const QString& outDir) {
  const QString profile = QUrl::fromLocalFile(outDir + "/lo-profile").toString();
  const test::ProcResult conv = test::Run(
      "soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", "odt", "--outdir",
                  outDir, rtf},
      {}, 180000);
  EXPECT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  const QString odt = outDir + "/" + QFileInfo(rtf).completeBaseName() + ".odt";
  const test::ProcResult js = test::Run("python3", {"-c", kRegUIOdtReader, odt});
  EXPECT_EQ(js.exitCode, 0) << js.err.toStdString();
  return QJsonDocument::fromJson(js.out).array();
}

// The row whose cell col holds text.
QJsonArray RegUIRowOf(const QJsonArray& rows, int col, const QString& text) {
  for (const QJsonValue& r : rows)
    if (r.toArray().size() > col && r.toArray()[col].toArray()[0].toString() == text) return r.toArray();
  return {};
}

}  // namespace

TEST(RegCadUI, MergesOfSectionStaircaseAndLevel) {
  // Per unit: section, staircase, level; then per unit the three columns as
  // "o" (opens a block), "c" (continues it, no text) or "-" (plain).
  const struct {
    QStringList units;
    QStringList marks;
  } cases[] = {
      {{"1AP", "1AP", "1A1"}, {"ooo", "ccc", "cc-"}},
      {{"1A-", "2A-", "2A-"}, {"---", "o--", "c--"}},
      {{"A1-", "A1-", "B1-"}, {"ooo", "ccc", "---"}},  // empty levels are equal texts
      {{"AP1", "BP1", "BP1"}, {"---", "o--", "c--"}},
      {{"1AP"}, {"---"}},
  };
  for (const auto& c : cases) {
    QList<TIUinfo> units;
    for (const QString& u : c.units)
      units.append(RegUIUnit(1, u.mid(0, 1), u.mid(1, 1), u.mid(2, 1) == "-" ? QString() : u.mid(2, 1), 1));
    const std::vector<regcad::TUnitMerge> m = regcad::UnitMerges(units);
    QStringList got;
    for (const regcad::TUnitMerge& x : m) {
      QString s;
      for (int k = 0; k < 3; ++k) s += x.First[size_t(k)] ? u'o' : x.Continues(k) ? u'c' : u'-';
      got << s;
    }
    EXPECT_EQ(got, c.marks) << c.units.join(' ').toStdString();
  }
}

TEST(RegCadUI, DerivedLayoutsAndSignatureWidths) {
  TFileDocCad work(true);
  TCfgTab own, enc, notes;
  DeriveUILayouts(work.OptSectCad(), own, enc, notes);
  EXPECT_EQ(own.NrCol, 11);
  EXPECT_EQ(own.DimCol, (TExtendedArray{34, 8, 26, 18, 56, 11, 34, 21, 24, 26, 25}));
  EXPECT_EQ(QList<int>({own.IndexColDescA1, own.IndexColDescA2, own.IndexColDescB1, own.IndexColDescB2}),
            QList<int>({0, 2, 7, 9}));
  EXPECT_EQ(enc.NrCol, 12);
  EXPECT_EQ(enc.DimCol, (TExtendedArray{34, 8, 26, 18, 56, 34, 11, 21, 24, 26, 14, 11}));
  EXPECT_EQ(QList<int>({enc.IndexColDescB1, enc.IndexColDescB2}), QList<int>({7, 9}));
  EXPECT_EQ(notes.DimCol, (TExtendedArray{68, 39.5, 34.5, 45, 21, 75}));
  EXPECT_EQ(QList<int>({notes.IndexColDescA1, notes.IndexColDescA2, notes.IndexColDescB1, notes.IndexColDescB2}),
            QList<int>({0, 3, 4, 5}));
  EXPECT_EQ(notes.HeadLin1[4], "UI");
  for (const TCfgTab* t : {&own, &enc, &notes}) EXPECT_DOUBLE_EQ(t->TotalWidth(), 283);

  // The signature table: as laid out from 146 mm up, scaled below, never a
  // negative column, never wider than the page.
  const struct {
    double table, usable;
    TExtendedArray widths;
  } sign[] = {
      {183, 183, {78, 37, 68}},
      {200, 183, {78, 37, 68}},
      {283, 283, {78, 137, 68}},
      {183, 91.5, {39, 18.5, 34}},
      {100, 183, {78 * 100 / 183.0, 37 * 100 / 183.0, 68 * 100 / 183.0}},
  };
  for (const auto& s : sign) {
    const TExtendedArray w = regcad::SignatureWidths(s.table, s.usable);
    ASSERT_EQ(w.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], s.widths[i], 1e-9) << s.table << " " << s.usable;
  }
}

TEST(RegCadUI, UnitPagesThenTheSheetAsPdf) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  TFileDocCad work(true);
  RegUIWork(work);
  RegUIData d;
  TRegCadAnx2 reg;
  QTemporaryDir out;
  const QString rtf = out.path() + "/ui.rtf", pdf = out.path() + "/ui.pdf";
  ASSERT_TRUE(SaveRegCadImobUI(reg, work, true, true, false, rtf, pdf, "101", d.persons, d.deeds, d.regs, d.contested,
                               &d.building));
  // The rows fit; the work has no signature file, which is said once.
  EXPECT_EQ(reg.Warnings.size(), 1) << reg.Warnings.join('\n').toStdString();
  EXPECT_TRUE(reg.Warnings.value(0).contains(QStringLiteral("no signature picture")));
  EXPECT_TRUE(reg.Writer.IsEmpty());  // the register's writer is not touched
  if (qEnvironmentVariableIsSet("REGUI_KEEP")) QFile::copy(pdf, qEnvironmentVariable("REGUI_KEEP"));
  QFile f(rtf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(f.readAll());
  // Three unit pages, the first without a break, then the sheet.
  EXPECT_EQ(text.count("\\pagebb "), 3);
  EXPECT_TRUE(text.contains("\\pagebb FOAIE COLECTIV\\uc2\\u258A "));
  // The ownership table of unit 1: quota to deed (5 columns) merged over its
  // two holders; the holder-less registration never listed.
  EXPECT_TRUE(text.contains("Popa \\{x\\}") || text.contains("Popa \\{X\\}"));
  const int t2 = text.indexOf("2. PROPRIETATEA"), t3 = text.indexOf("3. SARCINI", t2);
  const QString own1 = text.mid(t2, t3 - t2);
  // Five header captions beside the groups, and five merged data columns.
  EXPECT_EQ(own1.count("\\clvmgf"), 10);
  EXPECT_EQ(own1.count("\\clvmrg"), 10);

  const test::ProcResult info = test::Run("pdfinfo", {pdf});
  const QString inf = QString::fromUtf8(info.out);
  EXPECT_TRUE(inf.contains(QRegularExpression("Pages:\\s+4\\n"))) << inf.toStdString();
  EXPECT_TRUE(inf.contains(QRegularExpression("Page size:\\s+841\\.\\d+ x 595"))) << inf.toStdString();
  QStringList pages;
  for (int page = 1; page <= 4; ++page) {
    const test::ProcResult txt =
        test::Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
    pages << QString::fromUtf8(txt.out).replace(QChar(0x021B), QChar(0x0163)).replace(QChar(0x0219), QChar(0x015F));
  }
  const auto has = [&](int page, const QString& s) { return pages[page].contains(s); };
  for (int p = 0; p < 3; ++p) {
    EXPECT_TRUE(has(p, "REGISTRUL CADASTRAL AL IMOBILELOR")) << pages[p].toStdString();
    EXPECT_TRUE(has(p, "Sector cadastral nr. 7"));
    EXPECT_TRUE(has(p, "UAT Bascov"));
    EXPECT_TRUE(has(p, QStringLiteral("101-C1-U%1").arg(p + 1))) << pages[p].toStdString();
  }
  // Unit 1: its two holders, its encumbrance, notation, contestation and
  // mentions, typed characters as typed; unit 2: its own holder only.
  for (const QString& s : {QStringLiteral("Ionescu"), QStringLiteral("Maria \u222B \\ Îna"), QStringLiteral("Notar {Y}"),
                           QStringLiteral("12\\B"), QStringLiteral("Ipotecă"), QStringLiteral("Interdicţie de înstrăinare"),
                           QStringLiteral("Vecin contestă {limita}"), QStringLiteral("Boxă {b} \\ \"q\" \u222B gata"),
                           QStringLiteral("50101 / T9-1")})
    EXPECT_TRUE(has(0, s)) << s.toStdString() << "\n" << pages[0].toStdString();
  EXPECT_FALSE(has(0, "Zamfir"));
  EXPECT_TRUE(has(1, "Zamfir"));
  EXPECT_TRUE(has(1, "50102"));
  EXPECT_FALSE(has(1, "50102 /"));
  EXPECT_FALSE(has(1, "Ionescu"));
  EXPECT_FALSE(has(2, "Ionescu"));
  // The sheet: building, units, the total of the areas, the common parts.
  for (const QString& s : {QStringLiteral("FOAIE COLECTIVĂ"), QStringLiteral("101-C1"), QStringLiteral("50100 / T9"),
                           QStringLiteral("TOTAL"), QStringLiteral("186.2"), QStringLiteral("acoperi")})
    EXPECT_TRUE(has(3, s) || has(3, QString(s).replace(QChar(0x015F), QChar(0x0219))))
        << s.toStdString() << "\n" << pages[3].toStdString();
}

TEST(RegCadUI, SheetAloneMergesTotalsAndSignatures) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("python3");
  TFileDocCad work(true);
  RegUIWork(work);
  RegUIData d;
  TOptFoaiaCol opt;
  QTemporaryDir out;
  const QString a4 = out.path() + "/fc.rtf";
  ASSERT_TRUE(SaveFoaiaColectiva(work, "50100", "420", a4, QDate(2024, 12, 25), opt, &d.building));
  // The same sheet on paper 100 mm wide: the signature table fits it.
  TOptFoaiaCol narrow = opt;
  narrow.PrnPaperAnx.WpagInch = 100 / 25.4;
  const QString a6 = out.path() + "/narrow.rtf";
  ASSERT_TRUE(SaveFoaiaColectiva(work, "50100", "420", a6, QDate(2024, 12, 25), narrow, &d.building));
  QFile f(a6);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString narrowText = QString::fromLatin1(f.readAll());
  // Usable width 73 mm: columns of 31.1, 14.8 and 27.1 mm; the last edge
  // at 73 mm (4139 twips) from the table's left.
  EXPECT_FALSE(narrowText.contains("\\cellx-"));
  EXPECT_TRUE(narrowText.contains("\\cellx4139")) << narrowText.right(3000).toStdString();

  if (qEnvironmentVariableIsSet("REGUI_KEEP_FC")) QFile::copy(a4, qEnvironmentVariable("REGUI_KEEP_FC"));
  const QJsonArray rows = RegUIOdtRows(a4, out.path());
  // Section and staircase merged over the three units, level P over two.
  const QJsonArray first = RegUIRowOf(rows, 4, "50101");
  ASSERT_EQ(first.size(), 10) << QJsonDocument(rows).toJson().toStdString();
  EXPECT_EQ(first[0].toArray()[1].toInt(), 3);
  EXPECT_EQ(first[1].toArray()[1].toInt(), 3);
  EXPECT_EQ(first[2].toArray()[1].toInt(), 2);
  EXPECT_EQ(first[6].toArray()[0].toString(), "55.4");
  const QJsonArray total = RegUIRowOf(rows, 0, "TOTAL");
  ASSERT_EQ(total.size(), 6) << QJsonDocument(rows).toJson().toStdString();
  EXPECT_EQ(total[2].toArray()[0].toString(), "186.2");
  const QString all = QString::fromUtf8(QJsonDocument(rows).toJson());
  for (const QString& s : {QStringLiteral("Boxă {b} \\\\ \\\"q\\\" \u222B gata"), QStringLiteral("acoperi"),
                           QStringLiteral("Data: 25.12.2024"), QStringLiteral("Recepţionat:")})
    EXPECT_TRUE(all.contains(s)) << s.toStdString() << "\n" << all.toStdString();
}

TEST(RegCadUI, NothingToWriteLayoutsRefusedQueuedJobAndReadOnlyFolder) {
  TFileDocCad work(true);
  RegUIWork(work);
  RegUIData d;
  QTemporaryDir out;
  const QString rtf = out.path() + "/ui.rtf";
  TRegCadAnx2 reg;
  TPdfDataList list(nullptr, {});
  reg.PdfDataList = &list;
  // Nothing to write: no building, land, no units, nothing asked.
  TParcela land, bare;
  land.SetIsTeren(true);
  bare.SetIsTeren(false);
  for (const TParcela* p : std::initializer_list<const TParcela*>{nullptr, &land, &bare})
    EXPECT_TRUE(SaveRegCadImobUI(reg, work, true, true, true, rtf, rtf + ".pdf", "101", d.persons, d.deeds, d.regs,
                                 d.contested, p));
  EXPECT_TRUE(SaveRegCadImobUI(reg, work, false, false, true, rtf, rtf + ".pdf", "101", d.persons, d.deeds, d.regs,
                               d.contested, &d.building));
  TOptFoaiaCol opt;
  EXPECT_TRUE(SaveFoaiaColectiva(work, "1", "1", rtf, QDate(), opt, &bare));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(QDir(out.path()).isEmpty());

  // Layouts with another column count are refused by name, nothing written.
  {
    RegUISink sink;
    TOptSectCad& o = work.OptSectCad();
    const TCfgTab keep = o.CfgTab3Anx2();
    o.CfgTab3Anx2().DeleteCol(12);
    EXPECT_FALSE(SaveRegCadImobUI(reg, work, true, false, false, rtf, QString(), "101", d.persons, d.deeds, d.regs,
                                  d.contested, &d.building));
    o.CfgTab3Anx2() = keep;
    opt.CfgTabAnxFC.SetSize(9);
    EXPECT_FALSE(SaveFoaiaColectiva(work, "1", "1", rtf, QDate(), opt, &d.building));
    ASSERT_EQ(sink.errors.size(), 2);
    EXPECT_TRUE(sink.errors[0].contains("CfgTab3Anx2") && sink.errors[0].contains("12"));
    EXPECT_TRUE(sink.errors[1].contains("CfgTabAnxFC"));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
  }

  // Queued: one job, not single-thread, listed for signing as a register.
  TPersSignInfo pers;
  pers.TypeOperSign = tosFilePFX;
  TDocsSignInfo docs;
  docs.DatePosSignInfo[size_t(tdsRegCad)].TypeSign = tsInvisible;
  const bool ready = SignPdfReady;
  SignPdfReady = true;
  TPdfSign sign(pers, docs, nullptr);
  reg.PdfSign = &sign;
  ASSERT_TRUE(SaveRegCadImobUI(reg, work, false, true, true, rtf, out.path() + "/ui.pdf", "101", d.persons, d.deeds,
                               d.regs, d.contested, &d.building));
  SignPdfReady = ready;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.GetPdfData(0).SingleThrd);
  EXPECT_EQ(list.GetPdfData(0).Title, "Registrul cadastral al imobilelor - Anexa nr. 2");
  ASSERT_EQ(sign.CountFiles(), 1);
  EXPECT_EQ(sign.Files()[0].second, tdsRegCad);
  EXPECT_FALSE(QFile::exists(rtf));

  // A folder that cannot be written: reported, false, no half file.
  const QString ro = out.path() + "/ro";
  QFile blocker(ro);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  RegUISink sink;
  reg.PdfSign = nullptr;
  EXPECT_FALSE(SaveRegCadImobUI(reg, work, true, false, false, ro + "/ui.rtf", QString(), "101", d.persons, d.deeds,
                                d.regs, d.contested, &d.building));
  EXPECT_FALSE(SaveFoaiaColectiva(work, "1", "1", ro + "/fc.rtf", QDate(), TOptFoaiaCol(), &d.building));
  EXPECT_EQ(sink.errors.size(), 2);
  EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"ro"});
}

// The sheet's footer follows ScrNrPag; an authorised person that is not
// valid signs with the name alone, whatever AddSerNrAut says.
TEST(RegCadUI, SheetFooterAndSurveyor) {
  TFileDocCad work(true);
  TPersAut pa;
  pa.Nume = QStringLiteral("Pop {A}");
  pa.Prenume = QStringLiteral("Ion");
  pa.SerAut = QStringLiteral("RO-B-F");
  pa.NrAut = QStringLiteral("123");
  work.SetPersAut(pa);
  RegUIData d;
  QTemporaryDir out;
  const auto sheet = [&](bool pages) {
    TOptFoaiaCol opt;
    opt.ScrNrPag = pages;
    opt.AddSerNrAut = true;
    const QString rtf = out.path() + (pages ? "/p.rtf" : "/n.rtf");
    EXPECT_TRUE(SaveFoaiaColectiva(work, "50100", "420", rtf, QDate(2024, 12, 25), opt, &d.building));
    QFile f(rtf);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll());
  };
  const QString with = sheet(true), without = sheet(false);
  EXPECT_TRUE(with.contains("{\\footer"));
  EXPECT_FALSE(without.contains("{\\footer"));
  EXPECT_TRUE(with.contains(QStringLiteral("ntocmit: \\par ") + pa.GetNumePrenume(false).replace("{", "\\{").replace("}", "\\}") +
                            QStringLiteral("\\par ")))
      << with.toStdString();
  EXPECT_FALSE(with.contains("RO-B-F"));
}
