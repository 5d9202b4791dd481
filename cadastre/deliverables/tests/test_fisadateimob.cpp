// The immovable data sheet and the deed scans of an immovable: the sheet's
// tables read back by LibreOffice, its PDF by pdftotext and pdftoppm, the
// declaration variants, the queued items with their scans counted by
// pdfinfo, the preview merge with a missing scan, and the merge-list places.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "../../../documents/rtf/tests/RtfInfoGroup.h"
#include "DocCadFixture.h"
#include "FileDocCad.h"
#include "FisaDateImob.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"
#include "SignPdfObj.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace doccadtest;

namespace {

class FisaDateImob : public DocCadTest {
 protected:
  void TearDown() override {
    DocCadTest::TearDown();
    GWorkFileSC.clear();
  }
  // The sheet's RTF as text (Unicode escapes read back).
  QString SheetText(const TImobil& im, const Records& r, int ic = -1, int iu = -1) {
    const QString rtf = dir.filePath("s.rtf");
    int e = 0;
    QString m1, m2;
    EXPECT_TRUE(SaveFisaDateImob(out, work, true, false, false, rtf, QString(), r.persons, r.deeds, r.regs,
                                 r.contested, im, ic, iu, e, m1, m2));
    QFile f(rtf);
    f.open(QIODevice::ReadOnly);
    QString t = QString::fromLatin1(f.readAll());
    static const QRegularExpression u(QStringLiteral("\\\\uc2\\\\u(-?\\d+)\\D? "));
    QString plain;
    qsizetype at = 0;
    for (auto it = u.globalMatch(t); it.hasNext();) {
      const auto m = it.next();
      plain += t.mid(at, m.capturedStart() - at) + QChar(char16_t(m.captured(1).toInt() & 0xFFFF));
      at = m.capturedEnd();
    }
    return plain + t.mid(at);
  }
};

const char* kFdiOdtReader = R"PY(
import sys, zipfile, json
import xml.etree.ElementTree as ET
T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
out = []
for tab in root.iter(T + 'table'):
    out.append([[''.join(c.itertext()) for c in row if c.tag == T + 'table-cell'] for row in tab.iter(T + 'table-row')])
print(json.dumps(out, ensure_ascii=False))
)PY";

TEST_F(FisaDateImob, TablesRowsAndClosingRowsReadByLibreOffice) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("python3");
  Records r;
  auto im = Immovable(r, 202);
  SheetText(*im, r);
  const QString profile = QUrl::fromLocalFile(dir.filePath("lo")).toString();
  const test::ProcResult conv =
      test::Run("soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", "odt",
                            "--outdir", dir.path(), dir.filePath("s.rtf")},
                {}, 180000);
  ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  const test::ProcResult js = test::Run("python3", {"-c", kFdiOdtReader, dir.filePath("s.odt")});
  ASSERT_EQ(js.exitCode, 0) << js.err.toStdString();
  const QString all = QString::fromUtf8(js.out);
  const auto has = [&](const QString& s) { EXPECT_TRUE(all.contains(s)) << s.toStdString() << "\n" << all.toStdString(); };
  // Land: tarla before the street text, the areas, identifiers, codes; the
  // observations with the backslash turned to "/".
  has(QStringLiteral("[\"Tarla: 12\", \"Parcela: 345\", \"1000.00\", \"60101\", \"50101\", \"N\", \"Nco\"]"));
  has(QString::fromUtf8("[\"Observaţii:\", \"Gard {nou}/vechi\"]"));
  // Buildings: both rows, the common part once in lower case, empty notes.
  has(QStringLiteral("[\"101-C1\", \"CL\", \"2\", \"DA\", \"DA\", \"B1\", \"2\""));
  has(QStringLiteral("[\"101-C2\", \"CL\", \"2\", \"DA\", \"NU\", \"B2\", \"0\""));
  has(QString::fromUtf8("[\"Părţile comune:\", \"acoperiş\"]"));
  // Holders in Romanian order (Albu before Ţăranu), the deeds once each,
  // the quoted name and the separator inside the first name kept as typed.
  static const QRegularExpression rows(QString::fromUtf8("\\[\"1\", \"Albu \\\\\"ana\\\\\" Maria \u222B Ilinca\", "
                                                     "\"2850202123456\", \"\", \"\", \"100\", \"\"\\], "
                                                     "\\[\"2\", \"Ţăranu Ştefan Îon\", \"1800101123456\", "
                                                     "\"\", \"\", \"100; 200\", \"\"\\]"));
  EXPECT_TRUE(all.contains(rows)) << all.toStdString();
  has(QString::fromUtf8("[\"Titular(i) drept de proprietate\", \"Reprezentantul Prestatorului\"]"));
  EXPECT_TRUE(out.Warnings.isEmpty()) << out.Warnings.join('\n').toStdString();
}

TEST_F(FisaDateImob, PdfShowsDeclarationNoteHeadingsAndSignatureOverTheRightColumn) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  work.OptSectCad().ScrNotaDatePers = true;  // the note only with a smaller area, as here
  Records r;
  auto im = Immovable(r, 202);
  const QString pdf = dir.filePath("s.pdf");
  int e = -1;
  QString m1, m2;
  ASSERT_TRUE(SaveFisaDateImob(out, work, false, true, false, QString(), pdf, r.persons, r.deeds, r.regs, r.contested,
                               *im, -1, -1, e, m1, m2));
  EXPECT_EQ(e, 0) << m1.toStdString() << m2.toStdString();
  const test::ProcResult txt = test::Run("pdftotext", {pdf, "-"});
  const QString t = QString::fromUtf8(txt.out).simplified();
  for (const char* s : {"FIŞA DE DATE A IMOBILULUI", "ID imobil 101", "Sector cadastral nr. 7",
                        "cu suprafaţa diminuată de 100.00 mp", "sectorul cadastral nr. 7",
                        "În aplicarea prevederilor legale", "Declaraţia titularului(ilor)", "Subsemnatul",
                        "Titular(i) drept de proprietate", "Reprezentantul Prestatorului", "Popescu Dan"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s)) ||
                t.contains(QString::fromUtf8(s).replace(QChar(0x15F), QChar(0x219)).replace(QChar(0x163), QChar(0x21B))
                               .replace(QChar(0x15E), QChar(0x218))))
        << s << "\n" << t.toStdString();
  // The letters come back as letters, in either cedilla or comma form.
  for (const QString& l : {QString::fromUtf8("ă"), QString::fromUtf8("Î"), QString::fromUtf8("â")})
    EXPECT_TRUE(t.contains(l)) << l.toStdString();
  EXPECT_TRUE(t.contains(QString::fromUtf8("ş")) || t.contains(QString::fromUtf8("ș")));
  EXPECT_TRUE(t.contains(QString::fromUtf8("ţ")) || t.contains(QString::fromUtf8("ț")));

  // The blue signature lies in the right half of the page, under the headings.
  const test::ProcResult ppm = test::Run("pdftoppm", {"-r", "30", "-png", "-singlefile", pdf, dir.filePath("p")});
  ASSERT_EQ(ppm.exitCode, 0);
  const QImage page(dir.filePath("p.png"));
  ASSERT_FALSE(page.isNull());
  int blue = 0, left = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 60 && c.green() < 60) (x > page.width() / 2 ? blue : left)++;
    }
  EXPECT_GT(blue, 50);
  EXPECT_EQ(left, 0);
}

// The declaration's variants, the possession and the unit sheet, on the RTF.
TEST_F(FisaDateImob, DeclarationVariantsPossessionAndUnitSheet) {
  struct Case {
    const char* name;
    int32_t siruta;
    double legal;
    bool possession;
    int ic, iu;
    QStringList has, hasNot;
    bool note, pdf;
  };
  work.OptSectCad().ScrNotaDatePers = true;
  QStringList pdfs;
  const QString decl = QString::fromUtf8("Declaraţia titularului");
  const Case cases[] = {
      {"intravilan", 202, 1100, false, -1, -1, {decl, "diminuată de 100.00 mp", " şi Ţăranu"}, {"Posesor"}, true, true},
      {"extravilan", 200, 2234.5, false, -1, -1, {decl, "diminuată de 0.123450 ha"}, {" mp "}, true, true},
      {"equal once rounded", 202, 1000.004, false, -1, -1,
       {decl, "diminuată de . . . . . . . . . . . . . . . . ha", "Subsemnatul(a) . ."}, {" şi Ţăranu"}, false, true},
      {"possession", 202, 1100, true, -1, -1, {"Posesor(i)"}, {decl}, true, false},
      {"unit", 202, 1100, false, 1, 0, {"ID imobil 101-C1-U1", "Apartament cu boxă \\{1\\}", "101-C1-U1"},
       {decl, "Albu", "Titular(i)"}, false, false},
  };
  for (const Case& c : cases) {
    Records r;
    auto im = Immovable(r, c.siruta);
    im->FSlegTeren = c.legal;
    if (c.possession) {
      TRegistration p = Own(r, {1}, 0, {QStringLiteral("TEREN")}, kRegPosesie);
      r.regs.Add(p);
    }
    const QString t = SheetText(*im, r, c.ic, c.iu);
    for (const QString& s : c.has) EXPECT_TRUE(t.contains(s)) << c.name << ": " << s.toStdString();
    for (const QString& s : c.hasNot) EXPECT_FALSE(t.contains(s)) << c.name << ": " << s.toStdString();
    // The consent note only with a possession or a declaration on a smaller area.
    EXPECT_EQ(t.contains(QString::fromUtf8("În aplicarea prevederilor")), c.note) << c.name;
    if (c.pdf) QFile::copy(dir.filePath("s.rtf"), dir.filePath(QStringLiteral("v%1.rtf").arg(pdfs.size())));
    if (c.pdf) pdfs << c.has.value(1);
  }
  // The three forms of the area difference, as the converter prints them.
  if (test::HaveTool("soffice") && test::HaveTool("pdftotext")) {
    QStringList args{"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("lo")).toString(), "--headless",
                     "--norestore", "--convert-to", "pdf", "--outdir", dir.path()};
    for (int i = 0; i < pdfs.size(); ++i) args << dir.filePath(QStringLiteral("v%1.rtf").arg(i));
    ASSERT_EQ(test::Run("soffice", args, {}, 180000).exitCode, 0);
    for (int i = 0; i < pdfs.size(); ++i) {
      const QString t =
          QString::fromUtf8(test::Run("pdftotext", {dir.filePath(QStringLiteral("v%1.pdf").arg(i)), "-"}).out)
              .simplified();
      EXPECT_TRUE(t.contains(pdfs[i])) << pdfs[i].toStdString() << "\n" << t.toStdString();
    }
  } else if (test::UnderCi()) {
    FAIL() << "soffice and pdftotext are needed under CI";
  }
  // A unit that does not exist is said, and nothing is written.
  Records r;
  auto im = Immovable(r, 202);
  int e = 0;
  QString m1, m2;
  EXPECT_FALSE(SaveFisaDateImob(out, work, true, false, false, dir.filePath("u.rtf"), QString(), r.persons, r.deeds,
                                r.regs, r.contested, *im, 1, 5, e, m1, m2));
  EXPECT_FALSE(QFile::exists(dir.filePath("u.rtf")));
  ASSERT_EQ(out.Warnings.size(), 1);
  EXPECT_TRUE(out.Warnings[0].contains("no unit 5"));
}

TEST_F(FisaDateImob, QueuedItemsCarryTheScansAndThePreviewMergeKeepsTheOthers) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  GWorkFileSC = dir.filePath("lucru.SCxml");
  IsSystematicMode = true;
  MakePdf(dir.filePath("ci.pdf"), {"CI"});
  MakePdf(dir.filePath("act.pdf"), {"act 1", "act 2"});
  MakePdf(dir.filePath("contest.pdf"), {"contestatie"});
  QImage(200, 100, QImage::Format_RGB32).save(dir.filePath("extras.png"));
  Records r;
  auto im = Immovable(r, 202);
  TPerson p0 = r.persons.GetPerson(0);
  p0.ScanFile = QStringLiteral("ci.pdf");  // relative: found beside the work file
  r.persons.SetPerson(0, p0);
  r.deeds.FScanFileExtrCF = QStringLiteral("extras.png");
  TDeed d1 = r.deeds.GetDeed(1);
  d1.ScanFile = dir.filePath("act.pdf");
  r.deeds.SetDeed(1, d1);
  TContested ct;
  ct.ScanFileContest = QStringLiteral("contest.pdf");
  ct.ScanFileSolution = QStringLiteral("lipsa.pdf");
  r.contested.Add(ct, false);

  TPdfDataList list(nullptr, {});
  TPersSignInfo pers;
  pers.TypeOperSign = tosFilePFX;
  TDocsSignInfo docs;
  docs.DatePosSignInfo[size_t(tdsFisaDate)].TypeSign = tsInvisible;
  const bool ready = SignPdfReady;
  SignPdfReady = true;
  TPdfSign sign(pers, docs, nullptr);
  out.PdfDataList = &list;
  out.PdfSign = &sign;
  int e = 0;
  QString m1, m2;
  const QString pdf = dir.filePath("fisa.pdf");
  ASSERT_TRUE(SaveFisaDateImob(out, work, false, true, true, QString(), pdf, r.persons, r.deeds, r.regs, r.contested,
                               *im, -1, -1, e, m1, m2));
  // From the scanned sheet when there is one.
  MakePdf(dir.filePath("FD 101.pdf"), {"fisa scanata"});
  im->FScanFileFisaDate = QStringLiteral("FD 101.pdf");
  ASSERT_TRUE(SaveFisaDateImob(out, work, false, true, true, QString(), dir.filePath("fisa2.pdf"), r.persons, r.deeds,
                               r.regs, r.contested, *im, -1, -1, e, m1, m2));
  // The separate deeds PDF: counted only with files.
  int saved = 0;
  SaveActeImob(out, work, dir.filePath("acte.pdf"), QStringLiteral("101"), r.persons, r.deeds, r.contested, saved);
  Records none;
  SaveActeImob(out, work, dir.filePath("nimic.pdf"), QStringLiteral("102"), none.persons, none.deeds, none.contested,
               saved);
  EXPECT_EQ(saved, 1);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_FALSE(list.GetPdfData(0).InData.isEmpty());
  EXPECT_FALSE(list.GetPdfData(0).SingleThrd);
  EXPECT_EQ(list.GetPdfData(0).IdxFiles.size(), 4);  // CI, extract, deed, contestation
  EXPECT_TRUE(list.GetPdfData(1).InData.isEmpty());
  EXPECT_EQ(list.FilesToAdd().value(list.GetPdfData(1).IdxFiles.value(0)), dir.filePath("FD 101.pdf"));
  EXPECT_EQ(list.GetPdfData(2).Title, QString::fromUtf8("Actele ataşate imobilului cu identificator teren 101"));
  ASSERT_EQ(sign.CountFiles(), 2);
  EXPECT_EQ(sign.Files()[0].second, tdsFisaDate);
  SignPdfReady = ready;

  ProcessRunning = true;
  list.StartSave(210, 297, 15, QThread::NormalPriority);
  list.WaitFor();
  ProcessRunning = false;
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString() << " " << list.MsgError2().toStdString();
  const int sheetPages = list.GetPdfData(0).BasePageCount;
  EXPECT_GE(sheetPages, 1);
  EXPECT_EQ(Pages(pdf), sheetPages + 1 + 1 + 2 + 1);
  EXPECT_EQ(Pages(dir.filePath("fisa2.pdf")), 1 + 1 + 1 + 2 + 1);
  EXPECT_EQ(Pages(dir.filePath("acte.pdf")), 1 + 1 + 2 + 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("nimic.pdf")));

  // The preview merge: a missing deed scan is named, the others merged.
  const QString base = dir.filePath("preview.pdf");
  MakePdf(base, {"fisa"});
  TDeed d0 = r.deeds.GetDeed(0);
  d0.ScanFile = dir.filePath("lipseste.pdf");
  r.deeds.SetDeed(0, d0);
  AddActeToFisaDateImobPdf(work, base, r.persons, r.deeds, e, m1, m2);
  EXPECT_EQ(e, 5);
  EXPECT_EQ(m1, base);
  EXPECT_EQ(m2, dir.filePath("lipseste.pdf"));
  EXPECT_EQ(Pages(base), 1 + 1 + 1 + 2);
  // No PDF: nothing, code 0.
  AddActeToFisaDateImobPdf(work, dir.filePath("absent.pdf"), r.persons, r.deeds, e, m1, m2);
  EXPECT_EQ(e, 0);
  IsSystematicMode = false;
}

// The places of a multiple-cadastre work's scans in its final document.
TEST_F(FisaDateImob, MergeListPlaces) {
  GWorkFileCM = dir.filePath("lucru.CMxml");
  IsSystematicMode = false;
  for (const char* f : {"dov.pdf", "cert.pdf", "ci1.pdf", "ci2.pdf", "extras.pdf", "tot.pdf", "a1.pdf", "a2.pdf",
                        "alte.pdf", "own2.pdf"})
    MakePdf(dir.filePath(f), {f});
  work.OptCadMulti().SaveDocFinPDF = true;
  work.OptCadMulti().AddActeDocFin = true;
  struct Case {
    const char* name;
    bool fisc, twoIds, all, deeds, inside;
    int opts[6];  // payment, fiscal, identity, extract, title deeds, other
    QStringList expected;
  };
  const Case cases[] = {
      {"defaults, fiscal certificate missing", false, false, false, true, false, {2, 3, 4, 5, 6, 7},
       {"doc", "dov", "ci1", "extras", "a1", "a2", "alte"}},
      {"two identity scans", true, true, false, true, false, {2, 3, 4, 5, 6, 7},
       {"doc", "dov", "cert", "ci1", "ci2", "extras", "a1", "a2", "alte"}},
      {"all-deeds scan and two deed scans inside the list", true, false, true, true, true, {2, 3, 4, 5, 6, 7},
       {"doc", "dov", "cert", "ci1", "extras", "a1", "a2", "alte", "tot", "own2"}},
      {"all-deeds scan alone", true, false, true, false, false, {2, 3, 4, 5, 6, 7},
       {"doc", "dov", "cert", "ci1", "extras", "tot", "alte"}},
      {"no title deeds at all", true, false, false, false, false, {2, 3, 4, 5, 6, 7},
       {"doc", "dov", "cert", "ci1", "extras", "alte"}},
      {"option 1 never inserts", true, false, false, true, false, {2, 1, 4, 5, 6, 7},
       {"doc", "dov", "ci1", "extras", "a1", "a2", "alte"}},
      {"reordered, the missing fiscal certificate last", false, false, false, true, false, {3, 8, 4, 5, 6, 2},
       {"doc", "alte", "dov", "ci1", "extras", "a1", "a2"}},
  };
  for (const Case& c : cases) {
    TOptCadMulti& o = work.OptCadMulti();
    o.IdxFisDovAchit = c.opts[0];
    o.IdxFisCertifFisc = c.opts[1];
    o.IdxFisActIdent = c.opts[2];
    o.IdxFisExtrasCf = c.opts[3];
    o.IdxFisOrgAct = c.opts[4];
    o.IdxFisAlteActe = c.opts[5];
    TInfoSuplLucr info;
    info.FileDovAchit = QStringLiteral("dov.pdf");
    info.FileCertifFisc = c.fisc ? QStringLiteral("cert.pdf") : QStringLiteral("lipsa.pdf");
    info.FileAlteActe = QStringLiteral("alte.pdf");
    TPersonList persons;
    TPerson a;
    a.ScanFile = QStringLiteral("ci1.pdf");
    persons.Add(a);
    if (c.twoIds) {
      a.ScanFile = QStringLiteral("ci2.pdf");
      persons.Add(a);
    }
    TDeedList deeds;
    deeds.FScanFileExtrCF = QStringLiteral("extras.pdf");
    if (c.all) deeds.FScanFileActeTot = QStringLiteral("tot.pdf");
    if (c.deeds) {
      TDeed d;
      d.ScanFile = QStringLiteral("a1.pdf");
      deeds.Add(d, false);
      d.ScanFile = QStringLiteral("a2.pdf");
      deeds.Add(d, false);
    }
    TPdfMergeList list(dir.filePath("final.pdf"));
    list.AddFile(dir.filePath("doc.rtf"), QByteArray("{\\rtf1 x}"));
    if (c.inside) list.AddFile(dir.filePath("own2.pdf"));
    AddActeImobToPdfMergeList(work, persons, deeds, info, list);
    QStringList got;
    for (int i = 0; i < list.Count(); ++i) got << QFileInfo(list.GetFileItem(i).FileName).completeBaseName();
    EXPECT_EQ(got, c.expected) << c.name;
  }
  // Without the final document's scans option nothing is inserted.
  work.OptCadMulti().AddActeDocFin = false;
  TPdfMergeList list(dir.filePath("final.pdf"));
  AddActeImobToPdfMergeList(work, TPersonList(), TDeedList(), TInfoSuplLucr(), list);
  EXPECT_EQ(list.Count(), 0);
  GWorkFileCM.clear();
}

TEST_F(FisaDateImob, UnwritableFolderLeavesNoFileAndSaysSo) {
  struct Sink : TMsgSink {
    QStringList errors;
    void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  } sink;
  SetMsgSink(&sink);
  Records r;
  auto im = Immovable(r, 202);
  QFile blocker(dir.filePath("ro"));  // a plain file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  int e = 0;
  QString m1, m2;
  EXPECT_FALSE(SaveFisaDateImob(out, work, true, false, false, dir.filePath("ro/s.rtf"), QString(), r.persons, r.deeds,
                                r.regs, r.contested, *im, -1, -1, e, m1, m2));
  SetMsgSink(nullptr);
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(QDir(dir.path()).entryList({"*.rtf*", "*.part"}, QDir::Files | QDir::Hidden), QStringList());
}

// Braces and a backslash in the annex label and the author's name stay text
// in the document information: the group closes where it should.
TEST_F(FisaDateImob, DocumentInformationAsTyped) {
  cadastre::TPersAut pa = work.GetPersAut();
  pa.Nume = QStringLiteral("Pop{escu}");
  pa.Prenume = QStringLiteral("Dan\\");
  work.SetPersAut(pa);
  work.OptSectCad().TextNumeAnx4 = QStringLiteral("Anexa {4}\\b");
  Records r;
  auto im = Immovable(r, 202);
  SheetText(*im, r);
  QFile f(dir.filePath("s.rtf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QMap<QString, QString> info = test::RtfInfoFields(QString::fromLatin1(f.readAll()));
  EXPECT_EQ(info.value("!balanced"), "yes");
  EXPECT_TRUE(info.value("title").endsWith(QStringLiteral(" - Anexa {4}\\b"))) << info.value("title").toStdString();
  const QString author = work.GetPersAut().GetNumePrenume(false);
  ASSERT_TRUE(author.contains(u'{'));
  for (const char* k : {"author", "operator", "company"}) EXPECT_EQ(info.value(k), author) << k;
}

// The sheet's option texts and table layouts are kept ready for RTF (a typed
// brace as "\{", a line break as "\par "): the sheet read back by
// LibreOffice shows what was typed, with no RTF word left in the text.
TEST_F(FisaDateImob, StoredOptionTextsShowAsTyped) {
  PLOVIT_REQUIRE_TOOL("soffice");
  TOptSectCad& o = work.OptSectCad();
  o.TextNumeAnx4 = QStringLiteral("Anexa \\{5\\}");
  o.TextIdImobAnx4 = QStringLiteral("ID \\{imobil\\} ID_TEREN");
  o.TextReprezPrestAnx4 = QStringLiteral("Prestator \\{SRL\\}");
  o.CfgTab3Anx4().HeadLin1[1] = QStringLiteral("Nume \\{A\\}\\par deţinător");
  o.CfgTab1Anx4().DescRandFin1 = QStringLiteral("Obs. \\{teren\\}:");
  Records r;
  auto im = Immovable(r, 202);
  SheetText(*im, r);
  const QString profile = QUrl::fromLocalFile(dir.filePath("lo")).toString();
  const test::ProcResult conv =
      test::Run("soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to",
                            "txt:Text", "--outdir", dir.path(), dir.filePath("s.rtf")},
                {}, 180000);
  ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  QFile f(dir.filePath("s.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString t = QString::fromUtf8(f.readAll());
  for (const QString& typed : {QStringLiteral("Anexa {5}"), QStringLiteral("ID {imobil} 101"),
                               QStringLiteral("Prestator {SRL}"), QStringLiteral("Nume {A}"),
                               QStringLiteral("Obs. {teren}:")})
    EXPECT_TRUE(t.contains(typed)) << typed.toStdString() << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("\\par"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("\\{"))) << t.toStdString();
}

// The queued sheet's PDF carries its title and author as text, read by
// pdfinfo: the letters of the title and of the surveyor's name (the PDF list
// writes them in plain Latin letters), not their RTF form.
TEST_F(FisaDateImob, QueuedPdfInformationIsPlainText) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  cadastre::TPersAut pa = work.GetPersAut();
  pa.Nume = QString::fromUtf8("Ţăranu");
  pa.Prenume = QString::fromUtf8("Ştefan");
  work.SetPersAut(pa);
  Records r;
  auto im = Immovable(r, 202);
  TPdfDataList list(nullptr, {});
  out.PdfDataList = &list;
  int e = 0;
  QString m1, m2;
  const QString pdf = dir.filePath("fisa.pdf");
  ASSERT_TRUE(SaveFisaDateImob(out, work, false, true, true, QString(), pdf, r.persons, r.deeds, r.regs, r.contested,
                               *im, -1, -1, e, m1, m2));
  ProcessRunning = true;
  list.StartSave(210, 297, 15, QThread::NormalPriority);
  list.WaitFor();
  ProcessRunning = false;
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString() << " " << list.MsgError2().toStdString();
  const test::ProcResult info = test::Run("pdfinfo", {pdf});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QString t = QString::fromUtf8(info.out);
  EXPECT_TRUE(t.contains(QRegularExpression("Title:\\s+Fisa de date a imobilului - Anexa nr\\. 5\\n"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("Author:\\s+Taranu Stefan\\n"))) << t.toStdString();
}

}  // namespace
