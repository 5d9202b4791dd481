// The alphabetical index of holders: the lines of an immovable, the Romanian
// order under an English desktop locale, the signed footer of every page
// (pdftotext, pdfimages), the workbook read by openpyxl and converted by
// LibreOffice, the row limit and a stopped run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "../../../documents/rtf/tests/RtfInfoGroup.h"
#include "DocCadFixture.h"
#include "FileDocCad.h"
#include "FisRtf.h"
#include "MsgSink.h"
#include "OpisAlfabetic.h"
#include "ProcessFlag.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"
#include "SignPdfObj.h"
#include "VarMSO.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace doccadtest;

namespace {

struct OpisSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
};

class OpisAlfabetic : public DocCadTest {
 protected:
  void SetUp() override {
    DocCadTest::SetUp();
    SetMsgSink(&sink);
    documents::ReportSettings().ExcelInstalled = true;
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ProcessRunning = false;
    DocCadTest::TearDown();
  }
  // n holder lines of the immovable "1" … each with its own name.
  QStringList ManyLines(int n) {
    QStringList l;
    const QString rest = QStringLiteral("\u222B0000000000\u222B%1\u222BP1\u222B7\u222BBascov\u222B250.5\u222B\u222B");
    for (int i = 0; i < n; ++i) l << QStringLiteral("Nume%1").arg(i, 6, 10, QLatin1Char('0')) + "\u222B" + rest.arg(i);
    return l;
  }

  OpisSink sink;
};

TEST_F(OpisAlfabetic, LinesOfLandAndUnits) {
  Records r;
  auto im = Immovable(r, 202);
  TPerson dead = Person(QStringLiteral("Moraru"), QStringLiteral("Ion"), QString());
  dead.Defunct = true;
  dead.SetObs(QStringLiteral("mutat din sat"));
  r.persons.Add(dead);  // no ownership: no line
  TPerson p1 = r.persons.GetPerson(1);
  p1.SetObs(QString::fromUtf8("proprietar DECEDAT în 2001"));
  r.persons.SetPerson(1, p1);
  r.regs.Add(Own(r, {0}, 1, {QStringLiteral("C1-U2")}));
  r.regs.SetPersStrList(r.persons.SaveToCsvString(u','));
  QStringList lines;
  AddPersToOpisAlfabetic(work, lines, false, true, false, false, QStringLiteral("P1"), *im, r.persons, r.regs);
  ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
  for (const QString& l : lines) EXPECT_EQ(l.count(QChar(0x222B)), 9) << l.toStdString();
  const QStringList land0 = lines[0].split(QChar(0x222B)), land1 = lines[1].split(QChar(0x222B));
  EXPECT_EQ(land0.mid(0, 6), (QStringList{QString::fromUtf8("Ţăranu Ştefan Îon"), "01.01.1980", "0000000000", "101",
                                          "P1", "7"}));
  EXPECT_EQ(land0.value(7), QStringLiteral("1000.00"));
  EXPECT_EQ(land0.value(8), QString());
  EXPECT_EQ(land0.value(9), QString());  // no accepted text in the notes
  // The separator inside a name is kept behind a backslash (the line still
  // splits into ten); the notes that hold an accepted text in another case
  // are kept.
  EXPECT_TRUE(land1.value(0).startsWith(QStringLiteral("Albu \""))) << land1.value(0).toStdString();
  EXPECT_TRUE(land1.value(0).endsWith(QStringLiteral("\" Maria \\s Ilinca"))) << land1.value(0).toStdString();
  EXPECT_EQ(land1.value(9), QString::fromUtf8("Proprietar decedat în 2001"));
  // The units follow, in building and unit order, keyed and addressed.
  const QStringList u1 = lines[2].split(QChar(0x222B)), u2 = lines[3].split(QChar(0x222B));
  EXPECT_EQ(u1.value(2), QStringLiteral("0000100001"));
  EXPECT_EQ(u1.value(3), QStringLiteral("101-C1-U1"));
  EXPECT_EQ(u2.value(2), QStringLiteral("0000100002"));
  EXPECT_TRUE(u1.value(6).contains(QStringLiteral("sc. A"))) << u1.value(6).toStdString();
  EXPECT_EQ(u1.value(7), QStringLiteral("51.00"));

  // Sorted: the holder's land line before the units, then the others.
  TDocCadOut o;
  bool err = true;
  const QString rtf = dir.filePath("opis.rtf");
  SaveOpisAlfabetic(o, work, false, true, false, false, false, rtf, {}, {}, QString::fromUtf8("Argeş"),
                    QStringLiteral("Bascov"), QStringLiteral("7"), &lines, err);
  EXPECT_FALSE(err);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Albu")));
  EXPECT_EQ(lines[1].split(QChar(0x222B)).value(2), QStringLiteral("0000000000"));
  EXPECT_EQ(lines[3].split(QChar(0x222B)).value(2), QStringLiteral("0000100002"));
  EXPECT_TRUE(o.Warnings.isEmpty());
  // A line that still does not split is written all the same, and said.
  QStringList bad{QStringLiteral("Vlad\u222Bx")};
  SaveOpisAlfabetic(o, work, false, true, false, false, false, rtf, {}, {}, {}, {}, {}, &bad, err);
  ASSERT_EQ(o.Warnings.size(), 1);
  EXPECT_TRUE(o.Warnings[0].contains("Vlad"));
  QFile f(rtf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("Vlad"));
}

// A holder whose name holds the index's own field separator (U+222B), a
// backslash and the letters that follow one: the name comes out whole in the
// RTF, in the PDF's text and in the workbook's cell, and its line still fills
// the ten columns.
TEST_F(OpisAlfabetic, ANameKeepsEveryCharacterInEveryForm) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  Records r;
  auto im = Immovable(r, 202);
  TPerson p = r.persons.GetPerson(0);
  p.SetFirstName(QString::fromUtf8("MARIA \u222B ILINCA \\s\\\\ X\u222B"));
  r.persons.SetPerson(0, p);
  const QString first = r.persons.GetPerson(0).FirstName();  // as the holder's dialog keeps it
  ASSERT_EQ(first, QString::fromUtf8("Maria \u222B Ilinca \\s\\\\ X\u222B"));
  r.regs.SetPersStrList(r.persons.SaveToCsvString(u','));
  QStringList lines;
  AddPersToOpisAlfabetic(work, lines, false, true, false, false, QStringLiteral("P1"), *im, r.persons, r.regs);
  ASSERT_FALSE(lines.isEmpty());
  ProcessRunning = true;
  bool err = true;
  const QString rtf = dir.filePath("opis.rtf"), pdf = dir.filePath("opis.pdf"), xlsx = dir.filePath("opis.xlsx");
  SaveOpisAlfabetic(out, work, false, true, true, false, true, rtf, pdf, xlsx, QString::fromUtf8("Argeş"),
                    QStringLiteral("Bascov"), QStringLiteral("7"), &lines, err);
  ASSERT_FALSE(err) << sink.errors.join('\n').toStdString();
  EXPECT_TRUE(out.Warnings.isEmpty()) << out.Warnings.join('\n').toStdString();
  // The RTF: the name as the writer writes every character from 128 up.
  QFile f(rtf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray body = f.readAll();
  EXPECT_TRUE(body.contains("Maria \\uc2\\u8747") && body.contains(" Ilinca ")) << body.right(3000).toStdString();
  EXPECT_TRUE(body.contains("\\\\s\\\\\\\\ X\\uc2\\u8747")) << body.right(3000).toStdString();
  const QString text = QString::fromUtf8(test::Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
  EXPECT_TRUE(text.simplified().contains(first.simplified())) << text.toStdString();
  const test::ProcResult x = test::Run(
      "/usr/bin/python3",
      {"-c", "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n"
             "for row in ws.iter_rows(values_only=True):\n"
             "    for v in row:\n"
             "        if isinstance(v, str) and 'Maria' in v: print(v)\n",
       xlsx});
  ASSERT_EQ(x.exitCode, 0) << x.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(x.out).contains(first)) << x.out.toStdString();
}

TEST_F(OpisAlfabetic, RomanianOrderWhateverTheDesktopLocale) {
  const QLocale was;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QStringList lines;
  for (const char* n : {"Zamfir", "Ţepeş", "Tudor", "Şerban", "Sandu", "Ionescu", "Îndrei", "Ănuţa", "Andrei",
                        "Ârgint", "Popa\u222B02.01.1990", "Popa\u222B01.05.1991", "Pop\u222B03.03.1970", "popa"})
    lines << QString::fromUtf8(n);
  SortRoLines(lines);
  QLocale::setDefault(was);
  EXPECT_EQ(lines, (QStringList{"Andrei", QString::fromUtf8("Ănuţa"), QString::fromUtf8("Ârgint"), "Ionescu",
                                QString::fromUtf8("Îndrei"), "Pop\u222B03.03.1970", "popa", "Popa\u222B01.05.1991",
                                "Popa\u222B02.01.1990", "Sandu", QString::fromUtf8("Şerban"), "Tudor",
                                QString::fromUtf8("Ţepeş"), "Zamfir"}));
}

TEST_F(OpisAlfabetic, PdfSignedInTheFooterOfEveryPage) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdfimages");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  QStringList lines = ManyLines(90);
  bool err = true;
  const QString pdf = dir.filePath("opis.pdf");
  SaveOpisAlfabetic(out, work, false, false, true, false, false, {}, pdf, {}, QString::fromUtf8("Argeş"),
                    QStringLiteral("Bascov"), QStringLiteral("7"), &lines, err);
  ASSERT_FALSE(err);
  const int pages = Pages(pdf);
  ASSERT_GE(pages, 2);
  for (int p = 1; p <= pages; ++p) {
    const test::ProcResult t =
        test::Run("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
    const QString s = QString::fromUtf8(t.out).simplified();
    EXPECT_TRUE(s.contains(QString::number(p) + QString::fromUtf8(" - Înregistrare sistematică UAT Bascov, Sector "
                                                                  "cadastral nr. 7, anul 2024")))
        << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("Spre publicare")));
  }
  const test::ProcResult list = test::Run("pdfimages", {"-list", pdf});
  QSet<QString> withPicture;
  for (const QString& l : QString::fromUtf8(list.out).split('\n').mid(2))
    if (!l.trimmed().isEmpty()) withPicture.insert(l.simplified().section(' ', 0, 0));
  EXPECT_EQ(withPicture.size(), pages) << list.out.toStdString();
}

TEST_F(OpisAlfabetic, WorkbookReadByOpenpyxlAndLibreOffice) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  ProcessRunning = true;
  QStringList lines = ManyLines(3);
  lines << QString::fromUtf8("Ţăranu Ştefan\u222B01.01.1980\u222B0000000000\u222B101\u222BP1\u222B7\u222BTarla 12"
                             "\u222B1000.50\u222B\u222BProprietar decedat");
  bool err = true;
  const QString xlsx = dir.filePath("opis.xlsx");
  SaveOpisAlfabetic(out, work, true, false, false, false, true, {}, {}, xlsx, QString::fromUtf8("Argeş"),
                    QStringLiteral("Bascov"), QStringLiteral("7"), &lines, err);
  ASSERT_FALSE(err) << sink.errors.join('\n').toStdString();
  const char* reader = R"PY(
import sys, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
print(ws.title)
print(ws.oddFooter.left.text)
print(ws.oddFooter.right.text.replace('\n', '|'))
print(ws.cell(6, 1).value, type(ws.cell(6, 1).value).__name__, ws.cell(6, 1).number_format)
print(ws.cell(9, 8).value, type(ws.cell(9, 8).value).__name__, ws.cell(9, 8).number_format)
print(ws.cell(9, 2).value, '/', ws.cell(9, 3).value, ws.cell(9, 3).number_format, ws.cell(9, 10).value)
print(ws.cell(5, 8).value.replace('\n', '|'))
print(ws.cell(2, 1).value)
print(any(n.startswith('xl/media/') for n in zipfile.ZipFile(sys.argv[1]).namelist()))
)PY";
  const test::ProcResult r = test::Run("/usr/bin/python3", {"-c", reader, xlsx});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList o = QString::fromUtf8(r.out).split('\n');
  ASSERT_GE(o.size(), 9) << r.out.toStdString();
  EXPECT_EQ(o[0], "Opis_Anexa_3");
  EXPECT_TRUE(o[1].contains("Spre publicare")) << o[1].toStdString();
  // A UAT index: its own footer text, page number and signature picture.
  EXPECT_TRUE(o[2].contains(QString::fromUtf8("&P - Înregistrare sistematică UAT Bascov, anul 2024"))) << o[2].toStdString();
  EXPECT_TRUE(o[2].startsWith("&G|")) << o[2].toStdString();
  EXPECT_EQ(o[3], "1 int 0");
  EXPECT_TRUE(o[4].startsWith("1000.5 float")) << o[4].toStdString();
  EXPECT_EQ(o[5], QString::fromUtf8("Ţăranu Ştefan / 01.01.1980 @ Proprietar decedat"));
  EXPECT_EQ(o[6], QString::fromUtf8("Suprafaţa |în|proprietate"));
  EXPECT_EQ(o[7], work.OptSectCad().TextTitluAnx3);
  EXPECT_EQ(o[8], "True");

  const QString profile = QUrl::fromLocalFile(dir.filePath("lo")).toString();
  const test::ProcResult conv = test::Run(
      "soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", "pdf", "--outdir",
                  dir.path(), xlsx},
      {}, 180000);
  ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  const QString t = QString::fromUtf8(test::Run("pdftotext", {dir.filePath("opis.pdf"), "-"}).out);
  EXPECT_TRUE(t.contains(QString::fromUtf8("Ţăranu Ştefan")) || t.contains(QString::fromUtf8("Țăranu Ștefan")))
      << t.toStdString();
  EXPECT_TRUE(t.contains("Nume000002"));
}

TEST_F(OpisAlfabetic, RowLimitAndStoppedRunLeaveNoWorkbook) {
  ProcessRunning = true;
  bool err = false;
  // 65531 lines fit the sheet.
  QStringList fit = ManyLines(kOpisMaxXlsLines);
  const QString ok = dir.filePath("ok.xlsx");
  SaveOpisAlfabetic(out, work, false, false, false, false, true, {}, {}, ok, {}, {}, {}, &fit, err);
  EXPECT_FALSE(err);
  EXPECT_TRUE(QFile::exists(ok));
  // One more: the message, the RTF written, no workbook.
  QStringList over = ManyLines(kOpisMaxXlsLines + 1);
  const QString rtf = dir.filePath("over.rtf"), xlsx = dir.filePath("over.xlsx");
  SaveOpisAlfabetic(out, work, false, true, false, false, true, rtf, {}, xlsx, {}, {}, {}, &over, err);
  EXPECT_TRUE(err);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains("65531")) << sink.errors[0].toStdString();
  EXPECT_TRUE(QFile::exists(rtf));
  EXPECT_FALSE(QFile::exists(xlsx));
  // A stopped run builds nothing it could leave behind.
  ProcessRunning = false;
  QStringList few = ManyLines(3);
  const QString stopped = dir.filePath("stopped.xlsx");
  SaveOpisAlfabetic(out, work, false, false, false, false, true, {}, {}, stopped, {}, {}, {}, &few, err);
  EXPECT_FALSE(QFile::exists(stopped));
  EXPECT_TRUE(out.Warnings.join('\n').contains("stopped"));
  EXPECT_EQ(QDir(dir.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
  // An unwritable folder: said, no half file.
  ProcessRunning = true;
  QFile blocker(dir.filePath("ro"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  SaveOpisAlfabetic(out, work, false, true, false, false, true, dir.filePath("ro/o.rtf"), {}, dir.filePath("ro/o.xlsx"),
                    {}, {}, {}, &few, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(sink.errors.size(), 3) << sink.errors.join('\n').toStdString();
  EXPECT_TRUE(sink.errors.last().startsWith("Microsoft Excel: "));
}

TEST_F(OpisAlfabetic, QueuedOnItsOwnThreadAndListedForSigning) {
  TPdfDataList list(nullptr, {});
  TPersSignInfo pers;
  pers.TypeOperSign = tosFilePFX;
  TDocsSignInfo docs;
  docs.DatePosSignInfo[size_t(tdsOpisAlfa)].TypeSign = tsInvisible;
  const bool ready = SignPdfReady;
  SignPdfReady = true;
  TPdfSign sign(pers, docs, nullptr);
  out.PdfDataList = &list;
  out.PdfSign = &sign;
  QStringList lines = ManyLines(2);
  bool err = true;
  const QString pdf = dir.filePath("opis.pdf");
  SaveOpisAlfabetic(out, work, false, false, true, true, false, {}, pdf, {}, {}, {}, {}, &lines, err);
  SignPdfReady = ready;
  EXPECT_FALSE(err);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.GetPdfData(0).SingleThrd);
  EXPECT_FALSE(list.GetPdfData(0).InData.isEmpty());
  EXPECT_EQ(list.GetPdfData(0).FileNamePdf, pdf);
  ASSERT_EQ(sign.CountFiles(), 1);
  EXPECT_EQ(sign.Files()[0].second, tdsOpisAlfa);
  EXPECT_FALSE(QFile::exists(pdf));
  // Without a PDF list the index is not queued, and says so.
  out.PdfDataList = nullptr;
  out.PdfSign = nullptr;
  SaveOpisAlfabetic(out, work, false, false, true, true, false, {}, pdf, {}, {}, {}, {}, &lines, err);
  EXPECT_TRUE(err);
  EXPECT_TRUE(out.Warnings.join('\n').contains("no PDF list"));
}

// Braces and a backslash in the annex label and the author's name stay text
// in the document information: the group closes where it should.
TEST_F(OpisAlfabetic, DocumentInformationAsTyped) {
  cadastre::TPersAut pa = work.GetPersAut();
  pa.Nume = QStringLiteral("Pop{escu}");
  pa.Prenume = QStringLiteral("Dan\\");
  work.SetPersAut(pa);
  work.OptSectCad().TextNumeAnx3 = QStringLiteral("Anexa {3}\\b");
  QStringList lines = ManyLines(2);
  bool err = true;
  const QString rtf = dir.filePath("opis.rtf");
  SaveOpisAlfabetic(out, work, false, true, false, false, false, rtf, {}, {}, QString::fromUtf8("Argeş"),
                    QStringLiteral("Bascov"), QStringLiteral("7"), &lines, err);
  ASSERT_FALSE(err);
  QFile f(rtf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QMap<QString, QString> info = test::RtfInfoFields(QString::fromLatin1(f.readAll()));
  EXPECT_EQ(info.value("!balanced"), "yes");
  EXPECT_TRUE(info.value("title").endsWith(QStringLiteral(" - Anexa {3}\\b"))) << info.value("title").toStdString();
  const QString author = work.GetPersAut().GetNumePrenume(false);
  ASSERT_TRUE(author.contains(u'{'));
  for (const char* k : {"author", "operator", "company"}) EXPECT_EQ(info.value(k), author) << k;
}

// The annex texts and the layout are kept ready for RTF (a typed brace as
// "\{", a line break as "\par "): the RTF index, read back by LibreOffice,
// and the workbook, read by openpyxl, show what was typed, once.
TEST_F(OpisAlfabetic, StoredOptionTextsShowAsTyped) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  PLOVIT_REQUIRE_TOOL("soffice");
  ProcessRunning = true;
  TOptSectCad& o = work.OptSectCad();
  o.TextNumeAnx3 = QStringLiteral("Anexa \\{3\\}");
  o.CfgTabOpisAnx3().HeadLin1[1] = QStringLiteral("Nume \\{A\\}\\par denumire");
  o.NotaSubTipDoc = QStringLiteral("Spre \\{publicare\\}");
  QStringList lines = ManyLines(2);
  bool err = true;
  const QString rtf = dir.filePath("opis.rtf"), xlsx = dir.filePath("opis.xlsx");
  SaveOpisAlfabetic(out, work, false, true, false, false, true, rtf, {}, xlsx, QStringLiteral("Arges"),
                    QStringLiteral("Bascov"), QStringLiteral("7"), &lines, err);
  ASSERT_FALSE(err) << sink.errors.join('\n').toStdString();
  const char* reader = R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(ws.cell(1, 1).value or ws.cell(1, 10).value)
print(ws.cell(5, 2).value.replace('\n', '|'))
print(ws.oddFooter.left.text)
)PY";
  const test::ProcResult r = test::Run("/usr/bin/python3", {"-c", reader, xlsx});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList x = QString::fromUtf8(r.out).split('\n');
  ASSERT_GE(x.size(), 3) << r.out.toStdString();
  EXPECT_EQ(x[0], "Anexa {3}");
  EXPECT_EQ(x[1], QString::fromUtf8("Nume {A}|denumire|deţinător"));
  EXPECT_EQ(x[2], "Spre {publicare}");

  const QString profile = QUrl::fromLocalFile(dir.filePath("lo")).toString();
  const test::ProcResult conv =
      test::Run("soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to",
                            "txt:Text", "--outdir", dir.path(), rtf},
                {}, 180000);
  ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  QFile f(dir.filePath("opis.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString t = QString::fromUtf8(f.readAll());
  for (const char* typed : {"Anexa {3}", "Nume {A}"}) EXPECT_TRUE(t.contains(typed)) << typed << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(u'\\')) << t.toStdString();
}

// The queued index's PDF carries its title and author as text (pdfinfo), not
// their RTF form.
TEST_F(OpisAlfabetic, QueuedPdfInformationIsPlainText) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  cadastre::TPersAut pa = work.GetPersAut();
  pa.Nume = QString::fromUtf8("Ţăranu");
  pa.Prenume = QString::fromUtf8("Ştefan");
  work.SetPersAut(pa);
  TPdfDataList list(nullptr, {});
  out.PdfDataList = &list;
  QStringList lines = ManyLines(2);
  bool err = true;
  const QString pdf = dir.filePath("opis.pdf");
  SaveOpisAlfabetic(out, work, false, false, true, true, false, {}, pdf, {}, {}, {}, {}, &lines, err);
  ASSERT_FALSE(err);
  ProcessRunning = true;
  list.StartSave(210, 297, 15, QThread::NormalPriority);
  list.WaitFor();
  ProcessRunning = false;
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString() << " " << list.MsgError2().toStdString();
  const test::ProcResult info = test::Run("pdfinfo", {pdf});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QString t = QString::fromUtf8(info.out);
  // In plain Latin letters, as the PDF list writes the information.
  EXPECT_TRUE(t.contains("posesorilor si al altor detinatori - Anexa nr. 3\n")) << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("Author:\\s+Taranu Stefan\\n"))) << t.toStdString();
}

}  // namespace
