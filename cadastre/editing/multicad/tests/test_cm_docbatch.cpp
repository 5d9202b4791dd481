// The documents of the works of the table, row by row: an exchange file per
// row that passes the agency's schema, counted only when it was written, the
// final PDF's list with the row's PAD annex, the user's files in the works
// folder untouched, and Cancel at a question ending the rows with nothing
// left to merge.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <vector>
#include <QSet>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FisaDateImob.h"
#include "GenCMDocBatch.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SavePdf.h"

namespace plovit::cadastre::editing {
namespace {

std::map<QString, QByteArray> Hashes(const QString& dir) {
  std::map<QString, QByteArray> r;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile in(f);
    if (in.open(QIODevice::ReadOnly)) r[f] = QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
  }
  return r;
}

void Write(const QString& f, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(f).absolutePath());
  QFile out(f);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
}

// The overwrite question with "for all" answered from the same queue.
class TBatchSink : public cmtest::TCMSink {
 public:
  int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
    checked = false;
    return ShowConfirmMsg(t, true, false, false, false);
  }
};

class CMDocBatch : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    SetMsgSink(&batchSink);
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    ResetOverwriteAll();
    TMemRowStore fresh(kCadMultiColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      ancpitest::TAncpiWork w;
      ancpitest::FillCpWork(w);
      w.imobile.FOperType = 0;
      fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
      fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
      fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
    }
    rows.TakeRows(fresh);
    // Only the batch's own files: no generated files, the PAD annex named by the work.
    Write(ini, "[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\n"
               "Save7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
               "[GridFilePdfDxfPAD]\r\nSave0=Nu\r\nSave1=Da\r\nDir1=Anexe\r\nFormat1=Anexa NR_LUCR\r\n");
    in.Folders.caleLucr = works;
    ASSERT_TRUE(QDir().mkpath(works));
    in.Folders.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
    in.Folders.aut = ancpitest::AncpiSurveyor();
    in.Folders.iniFile = ini;
    in.Folders.dataLucr = 46375;
    in.DocFinFormat = QStringLiteral("Documentatie NR_LUCR");
    TOptCadMulti& o = work.OptCadMulti();
    o.SaveCPxml = true;
    o.SaveRTF = o.SavePDF = false;
    o.SaveDocFinPDF = true;
    o.ConfirmScr = true;
  }
  void TearDown() override {
    CMFixture::TearDown();
    ResetVocabRegisters();
  }
  TCMDocBatch Run(const std::function<bool(int)>& poll = {}) {
    TDocCadOut out;
    return SaveDocsBatchCM(rows, 1, 3, work, in, out, poll);
  }
  QStringList CPxmlOnDisk() const {
    QStringList r;
    QDirIterator it(works, {QStringLiteral("*.cpxml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << it.next();
    r.sort();
    return r;
  }

  const QString ini = Path(QStringLiteral("Plovit.ini"));
  const QString works = Path(QStringLiteral("lucrari/"));
  TFileDocCad work{false};
  TCMDocBatchIn in;
  TBatchSink batchSink;
};

// Three rows: one exchange file in each row's folder, sound by the schema and
// the checker, the counts equal to the files on disk; the final PDF of each
// row lists its PAD annex (twice when asked) and is named by the template.
TEST_F(CMDocBatch, ThreeRowsEachWithItsExchangeFileAndFinalList) {
  work.OptCadMulti().AddPadDocFin = true;
  work.OptCadMulti().NrPadDocFin = 2;
  for (int r = 1; r <= 3; ++r)
    Write(works + QStringLiteral("Lucrarea L%1/Anexe/Anexa L%1.pdf").arg(r), "%PDF-1.4\n");
  const TCMDocBatch b = Run();
  EXPECT_FALSE(b.Stopped);
  EXPECT_EQ(b.Rows, 3);
  const QStringList files = CPxmlOnDisk();
  EXPECT_EQ(b.CPxml, files.size());
  ASSERT_EQ(files.size(), 3);
  EXPECT_TRUE(b.Failed.isEmpty()) << b.Failed.join(u'\n').toStdString();
  PLOVIT_REQUIRE_TOOL("xmllint");
  for (int r = 0; r < 3; ++r) {
    EXPECT_TRUE(files[r].startsWith(works + QStringLiteral("Lucrarea L%1/").arg(r + 1))) << files[r].toStdString();
    EXPECT_EQ(ancpitest::AncpiFileFaults(true, files[r]), QString()) << files[r].toStdString();
  }
  ASSERT_EQ(b.MergeLists.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    const documents::TPdfMergeList& m = *b.MergeLists[size_t(r)];
    EXPECT_EQ(m.PdfFileName, works + QStringLiteral("Lucrarea L%1/Documentatie L%1.pdf").arg(r + 1));
    ASSERT_EQ(m.Count(), 2) << "the PAD annex twice";
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(m.GetFileItem(i).FileName, works + QStringLiteral("Lucrarea L%1/Anexe/Anexa L%1.pdf").arg(r + 1));
  }
}

// A write that fails is reported and not counted; the rows after it go on.
TEST_F(CMDocBatch, FailedWriteNotCounted) {
  // Row 2's exchange file cannot be written: its name is taken by a folder.
  TDocCadOut out;
  TCMDocBatch names = SaveDocsBatchCM(rows, 2, 2, work, in, out);
  ASSERT_EQ(names.Done.size(), 1u);
  const QString blocked = names.Done[0].CPxml;
  ASSERT_FALSE(blocked.isEmpty());
  ASSERT_TRUE(QFile::remove(blocked));
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/x")));
  ResetOverwriteAll();
  batchSink.answers = {mrYes};  // the "existing" name: write over it
  const TCMDocBatch b = Run();
  EXPECT_EQ(b.Rows, 3);
  EXPECT_EQ(b.CPxml, 2);
  EXPECT_EQ(CPxmlOnDisk().size(), 2);
  ASSERT_EQ(b.Failed.size(), 1) << b.Failed.join(u'\n').toStdString();
  EXPECT_TRUE(b.Failed[0].contains(QDir::toNativeSeparators(blocked))) << b.Failed[0].toStdString();
}

// No folder template: the rows write into the works folder, and the user's
// files there are left byte for byte; Cancel at the second row's question
// ends the batch with nothing to merge, the first row's file kept.
TEST_F(CMDocBatch, WorksFolderFilesKeptAndCancelStops) {
  in.Folders.opt.DirFormatImob.clear();
  const QStringList foreign{works + QStringLiteral("scan act.pdf"), works + QStringLiteral("Anexe/alt.pdf"),
                            works + QStringLiteral("vechi.bak"), works + QStringLiteral("nota.log")};
  for (const QString& f : foreign) Write(f, "user's own " + f.toUtf8());
  const auto before = Hashes(works);
  const TCMDocBatch first = Run();
  EXPECT_EQ(first.CPxml, 3);
  auto after = Hashes(works);
  for (const auto& [f, h] : before) EXPECT_EQ(after[f], h) << f.toStdString();

  // Again: every exchange file exists now; Yes for row 1, Cancel for row 2.
  ResetOverwriteAll();
  const QByteArray row1 = [&] {
    QFile f(first.Done[0].CPxml);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  batchSink.answers = {mrYes, mrCancel};
  const TCMDocBatch b = Run();
  EXPECT_TRUE(b.Stopped);
  EXPECT_TRUE(b.MergeLists.empty());
  EXPECT_EQ(b.CPxml, 1);
  EXPECT_EQ(CPxmlOnDisk().size(), 3) << "the files already written stay";
  EXPECT_TRUE(QFileInfo(first.Done[0].CPxml).isFile());
  EXPECT_FALSE(row1.isEmpty());
  after = Hashes(works);
  for (const auto& [f, h] : before) EXPECT_EQ(after[f], h) << f.toStdString();
}

// Rows whose final PDFs take one name (one folder, a template without the
// row's number): the first row makes it, each later one is refused before
// any of its files is written and named with the row it collides with.
TEST_F(CMDocBatch, RowsOfOneFinalPdfNameAreRefusedBeforeWriting) {
  in.Folders.opt.DirFormatImob.clear();
  in.DocFinFormat = QStringLiteral("Documentatie");
  const TCMDocBatch b = Run();
  EXPECT_FALSE(b.Stopped);
  EXPECT_EQ(b.CPxml, 1);
  EXPECT_EQ(CPxmlOnDisk().size(), 1);
  ASSERT_EQ(b.Done.size(), 1u);
  EXPECT_EQ(b.Done[0].Row, 1);
  EXPECT_EQ(b.Done[0].DocFin, QDir::cleanPath(works + QStringLiteral("Documentatie.pdf")));
  ASSERT_EQ(b.Failed.size(), 2) << b.Failed.join(u'\n').toStdString();
  for (int r : {2, 3}) {
    const QString& f = b.Failed[r - 2];
    EXPECT_TRUE(f.contains(QDir::toNativeSeparators(works + QStringLiteral("Documentatie.pdf")))) << f.toStdString();
    EXPECT_TRUE(f.contains(QString::fromUtf8("rândul %1 are numele documentaţiei finale a rândului 1").arg(r)))
        << f.toStdString();
  }
  EXPECT_LE(b.MergeLists.size(), 1u);
}

// Stop from the running flag before the second row: one row processed.
TEST_F(CMDocBatch, StopBetweenRows) {
  const TCMDocBatch b = Run([](int row) { return row < 2; });
  EXPECT_TRUE(b.Stopped);
  EXPECT_EQ(b.Rows, 1);
  EXPECT_EQ(b.CPxml, 1);
  EXPECT_TRUE(b.MergeLists.empty());
}

// The documents pass as the window runs it, its window played by a recording
// link: the report's lines, the progress, the rows shown, the builders asked
// for once the old files' step is past.
class CMDocsPass : public CMDocBatch {
 protected:
  void TearDown() override {
    ProcessRunning = false;
    CMDocBatch::TearDown();
  }
  TCMDocsPass Pass(int top, int bottom) {
    TCMDocsLink l;
    l.Text = [](int, const char* ro) { return QString::fromUtf8(ro); };
    l.Line = [this](const QString& t, bool) { lines << t.trimmed(); };
    l.ShowFolder = [this](const QString& dir) { shown << dir; };
    l.Begin = [this] { ++begun; };
    l.ProgressStart = [this](int n) { starts << n; };
    l.ProgressStep = [this](int n) { stepped += n; };
    l.OpenPdfs = [this]() -> documents::TPdfDataList* {
      ++opened;
      return signerRefuses ? nullptr : &list;
    };
    l.Row = [this](int row) {
      shownRows << row;
      if (row == stopAtRow) ProcessRunning = false;
    };
    return SaveDocsPassCM(rows, top, bottom, work, in, l);
  }
  documents::TPdfDataList list{nullptr, {}};
  QStringList lines, shown;
  QList<int> starts, shownRows;
  int begun = 0, opened = 0, stepped = 0, stopAtRow = -1;
  bool signerRefuses = false;
};

// The whole table: the title of all rows, the bar started for the rows and
// the old files' step, every row shown and written, the conversions queued
// in the builders' list the window gave.
TEST_F(CMDocsPass, AllRowsWrittenWithTheirReport) {
  work.OptCadMulti().SavePDF = true;
  const TCMDocsPass p = Pass(1, 3);
  EXPECT_EQ(p.End, TCMDocsEnd::Done);
  EXPECT_EQ(p.Data, &list);
  EXPECT_EQ(p.B.CPxml, 3);
  EXPECT_EQ(CPxmlOnDisk().size(), 3);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines[0].contains(QString::fromUtf8("pentru toate rândurile"))) << lines[0].toStdString();
  EXPECT_EQ(starts, QList<int>{3 - 1 + 15});
  EXPECT_EQ(stepped, 14 + 3) << "the old files' step, then one a row";
  EXPECT_EQ(QSet<int>(shownRows.begin(), shownRows.end()), (QSet<int>{1, 2, 3}));
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ProcessRunning) << "the window lowers the flag when the PDFs are done";
  // One selected row: the title says so.
  lines.clear();
  ResetOverwriteAll();
  batchSink.answers = {mrYes};
  EXPECT_EQ(Pass(2, 2).End, TCMDocsEnd::Done);
  EXPECT_TRUE(lines[0].contains(QString::fromUtf8("doar pentru rândurile selectate"))) << lines[0].toStdString();
}

// With the clear options each row's old files go just before the row is
// written: a stop at the second row leaves rows 2 and 3 with what they had.
TEST_F(CMDocsPass, OldFilesClearedRowByRowUpToTheStop) {
  const TCMDocBatch first = Run();
  ASSERT_EQ(first.Done.size(), 3u);
  for (const TCMDocBatchRow& r : first.Done) Write(r.CPxml, "old " + r.CPxml.toUtf8());
  work.OptCadMulti().ClearCPxml = true;
  ResetOverwriteAll();
  stopAtRow = 2;
  const TCMDocsPass p = Pass(1, 3);
  EXPECT_EQ(p.End, TCMDocsEnd::Stopped);
  EXPECT_EQ(p.Deleted, 1);
  EXPECT_EQ(p.B.CPxml, 1);
  QFile row1(first.Done[0].CPxml);
  ASSERT_TRUE(row1.open(QIODevice::ReadOnly));
  EXPECT_FALSE(row1.readAll().startsWith("old ")) << "row 1 written anew";
  for (int r : {1, 2}) {
    QFile f(first.Done[size_t(r)].CPxml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("old ")) << "row " << r + 1 << " as it was";
  }
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Şterge fişierele vechi ...")));
}

// How a pass ends: a missing PAD annex and a refused signer end it before
// anything is written (the flag as the window left it), a stop or Cancel at
// a question ends the rows.
TEST_F(CMDocsPass, Endings) {
  struct Case {
    const char* name;
    bool padAnnex, annexOnDisk, refuse;
    int stopAt;
    std::vector<int> answers;  // the overwrite questions of a second run
    TCMDocsEnd end;
    int cpxml, padMissing, begun, opened, folderShown;
  };
  const Case cases[] = {
      {"annex missing", true, false, false, -1, {}, TCMDocsEnd::PadMissing, 0, 3, 0, 0, 1},
      {"annex present", true, true, false, -1, {}, TCMDocsEnd::Done, 3, 0, 1, 1, 0},
      {"signer refused", false, false, true, -1, {}, TCMDocsEnd::SignRefused, 0, 0, 1, 1, 0},
      {"stop at row 3", false, false, false, 3, {}, TCMDocsEnd::Stopped, 2, 0, 1, 1, 0},
      {"cancel at row 2", false, false, false, -1, {mrYes, mrCancel}, TCMDocsEnd::Stopped, 1, 0, 1, 1, 0},
  };
  work.OptCadMulti().ClearCPxml = false;  // the old exchange files stay, so that their questions come
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(works).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(works));
    if (!c.answers.empty()) {
      ResetOverwriteAll();
      ASSERT_EQ(Run().CPxml, 3);
      batchSink.answers.assign(c.answers.begin(), c.answers.end());
    }
    ResetOverwriteAll();
    work.OptCadMulti().AddPadDocFin = c.padAnnex;
    if (c.annexOnDisk)
      for (int r = 1; r <= 3; ++r)
        Write(works + QStringLiteral("Lucrarea L%1/Anexe/Anexa L%1.pdf").arg(r), "%PDF-1.4\n");
    signerRefuses = c.refuse;
    stopAtRow = c.stopAt;
    begun = opened = 0;
    shown.clear();
    ProcessRunning = false;
    const TCMDocsPass p = Pass(1, 3);
    EXPECT_EQ(p.End, c.end);
    EXPECT_EQ(p.B.CPxml, c.cpxml);
    EXPECT_EQ(p.PadMissing, c.padMissing);
    EXPECT_EQ(begun, c.begun);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(shown.size(), c.folderShown);
    if (c.folderShown) { EXPECT_EQ(shown[0], works); }
    if (c.end == TCMDocsEnd::PadMissing || c.end == TCMDocsEnd::SignRefused) {
      EXPECT_FALSE(ProcessRunning);
      EXPECT_TRUE(CPxmlOnDisk().isEmpty());
      EXPECT_TRUE(shownRows.isEmpty());
    }
    shownRows.clear();
  }
}

// The requests and declarations: the models whose names hold the kind's
// words, filled per row into a temporary PDF numbered by the row's place in
// the range (a row that does not load uses its number up), joined in row
// order; no matching model gives nothing; Stop ends the rows.
class CMCerDecl : public CMDocBatch {
 protected:
  void SetUp() override {
    CMDocBatch::SetUp();
    const QString models = Path(QStringLiteral("modele/"));
    for (const auto& [name, text] :
         {std::pair{"Cerere receptie.rtf", "{\\rtf1 CERERE NR_LUCR\\par}"},
          {"Cerere informatii.rtf", "{\\rtf1 INFORMATII NR_LUCR\\par}"},
          {"Declaratie proprietar.rtf", "{\\rtf1 DECLARATIE NR_LUCR\\par}"}})
      Write(models + QString::fromUtf8(name), text);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(("[GridFilesDocsModels0]\r\nPath=" + models.toUtf8() +
             "\r\nCountFiles=3\r\nFileIndex0=Cerere receptie.rtf\xC2\xA7\xC2\xA7\xC2\xA7" "Da\r\n"
             "FileIndex1=Cerere informatii.rtf\xC2\xA7\xC2\xA7\xC2\xA7" "Da\r\n"
             "FileIndex2=Declaratie proprietar.rtf\xC2\xA7\xC2\xA7\xC2\xA7" "Da\r\n"));
    f.close();
    // Row 2 holds no property that loads.
    rows.SetCell(wcImobil, 2, QStringLiteral("0,1,x"));
    ASSERT_TRUE(tmp.isValid());
  }
  TCMCerDeclFill Fill(TSaveDocType kind, documents::TPdfDataList& list, documents::TPdfMergeList& merge,
                      const std::function<bool(int)>& poll = {}) {
    return FillCerDeclCM(rows, 1, 3, kind, work, in.Folders, tmp.path(), list, merge, poll);
  }
  QTemporaryDir tmp;
};

TEST_F(CMCerDecl, RowsNumberedInTheRangeAndJoinedInOrder) {
  struct TCase {
    TSaveDocType kind;
    QString prefix, text;
  };
  for (const TCase& c : {TCase{sdtCerere, "Cer", "CERERE"}, TCase{sdtDeclaratie, "Decl", "DECLARATIE"}}) {
    SCOPED_TRACE(c.prefix.toStdString());
    documents::TPdfDataList list(nullptr, {});
    documents::TPdfMergeList merge(Path(QStringLiteral("cumulat.pdf")));
    const TCMCerDeclFill f = Fill(c.kind, list, merge);
    EXPECT_FALSE(f.Stopped);
    EXPECT_EQ(f.Rows, 2);
    const QString t = tmp.path() + u'/';
    EXPECT_EQ(f.TmpPdfs, (QStringList{t + c.prefix + "1.pdf", t + c.prefix + "3.pdf"}));
    ASSERT_EQ(list.Count(), 2) << "one model of the kind per row";
    ASSERT_EQ(merge.Count(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(merge.GetFileItem(i).FileName, f.TmpPdfs[i]);
      EXPECT_EQ(list.GetPdfData(i).FileNamePdf, f.TmpPdfs[i]);
      EXPECT_TRUE(list.GetPdfData(i).InData.contains((c.text + QStringLiteral(" L%1").arg(i == 0 ? 1 : 3)).toUtf8()))
          << list.GetPdfData(i).InData.toStdString();
    }
  }
  EXPECT_TRUE(QDir(tmp.path()).isEmpty()) << "only queued, nothing written yet";
}

TEST_F(CMCerDecl, NoMatchingModelAndStop) {
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("modele/Declaratie proprietar.rtf"))));
  {
    documents::TPdfDataList list(nullptr, {});
    documents::TPdfMergeList merge(Path(QStringLiteral("cumulat.pdf")));
    const TCMCerDeclFill f = Fill(sdtDeclaratie, list, merge);
    EXPECT_EQ(f.Rows, 2);
    EXPECT_TRUE(f.TmpPdfs.isEmpty());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(merge.Count(), 0);
  }
  documents::TPdfDataList list(nullptr, {});
  documents::TPdfMergeList merge(Path(QStringLiteral("cumulat.pdf")));
  const TCMCerDeclFill f = Fill(sdtCerere, list, merge, [](int row) { return row < 2; });
  EXPECT_TRUE(f.Stopped);
  EXPECT_EQ(f.TmpPdfs, QStringList{tmp.path() + QStringLiteral("/Cer1.pdf")});
}

// The closing of the documents batch: an error of the conversions said
// first, then the stop (no counts) or the counts written.
TEST(CMDocsClosing, TheErrorThenTheStopOrTheCounts) {
  const QString rule(60, QChar('_'));
  struct Case {
    const char* what;
    bool stopped;
    const char* error;
    QStringList lines;
    QList<bool> bolds;
  };
  const Case cases[] = {
      {"saved", false, "",
       {rule, QStringLiteral("Salvare finalizată"), QStringLiteral("     Număr fişiere CPxml salvate: 3"),
        QStringLiteral("     Număr documente RTF salvate: 2"), QStringLiteral("     Număr documente PDF salvate: 5")},
       {false, true, false, false, false}},
      {"a failed merge", false, "unire eşuată",
       {QStringLiteral("     unire eşuată"), rule, QStringLiteral("Salvare finalizată"),
        QStringLiteral("     Număr fişiere CPxml salvate: 3"), QStringLiteral("     Număr documente RTF salvate: 2"),
        QStringLiteral("     Număr documente PDF salvate: 5")},
       {false, false, true, false, false, false}},
      {"stopped", true, "", {rule, QStringLiteral("Oprire forţată. Aşteptaţi ..."), QString()}, {false, true, false}},
      {"stopped after an error", true, "conversie eşuată",
       {QStringLiteral("     conversie eşuată"), rule, QStringLiteral("Oprire forţată. Aşteptaţi ..."), QString()},
       {false, false, true, false}},
  };
  for (const Case& c : cases) {
    QStringList lines;
    QList<bool> bolds;
    DocsClosingLinesCM(c.stopped, QString::fromUtf8(c.error), 3, 2, 5,
                       [](int, const char* ro) { return QString::fromUtf8(ro); },
                       [&](const QString& l, bool bold) {
                         lines << l;
                         bolds << bold;
                       });
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(bolds, c.bolds) << c.what;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
