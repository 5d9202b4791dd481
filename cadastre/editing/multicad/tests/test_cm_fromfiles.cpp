// Rows filled from exchange files of single works: files added in natural
// order as one undo step, a second load of the same file reporting no
// change, rows identified by work number, electronic identifier and
// cadastral number, the
// questions of the update run answered through the sink, and a missing file
// stopping the run before anything changes.
#include <QFile>
#include <QRegularExpression>
#include <deque>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "GenCMBatch.h"
#include "GenCMEditorSteps.h"
#include "GenCMFromFiles.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "Parcela.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

using ancpitest::FillCpWork;
using ancpitest::TAncpiWork;

class TContSink : public cmtest::TCMSink {
 public:
  std::deque<std::pair<int, bool>> cont;
  QStringList asked;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    asked << text;
    if (cont.empty()) return checked = false, mrNo;
    const auto [a, c] = cont.front();
    cont.pop_front();
    checked = c;
    return a;
  }
};

class CMFromFiles : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    SetMsgSink(&cont);
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
  }
  void TearDown() override {
    CMFixture::TearDown();
    ResetVocabRegisters();
  }
  // Work n of the exchange kit (its own land-book number and identifier
  // 50120 + n, cadastral number 80000 + n) as a table row.
  static void WorkRow(TMemRowStore& rows, int row, int n, const QString& nrLucr, bool withIE = true) {
    TAncpiWork w;
    FillCpWork(w);
    w.imobile.GetImobil(0)->FNrCF = QString::number(50120 + n);
    w.imobile.GetImobil(0)->FNrIE = withIE ? QString::number(50120 + n) : QString();
    w.imobile.GetImobil(0)->FNrCad = QString::number(80000 + n);
    rows.SetCell(wcIdTeren, row, nrLucr);
    rows.SetCell(wcImobil, row, w.imobile.SaveToCsvString(u','));
    rows.SetCell(wcPersoane, row, w.persons.SaveToCsvString(u','));
    rows.SetCell(wcActe, row, w.deeds.SaveToCsvString(u','));
  }
  // The file of work n (work number "L<n>").
  QString WorkFile(int n, const QString& name) {
    TMemRowStore src(kCadMultiColCount, 2);
    WorkRow(src, 1, n, QStringLiteral("L%1").arg(n));
    const QString file = Path(name);
    const TCMCPxmlSave s = SaveRowsToCPxmlCM(src, 1, 1, ancpitest::AncpiSurveyor(), 45000, QString(), file);
    EXPECT_TRUE(s.Written) << s.Why.toStdString();
    return file;
  }
  static bool ReportHas(const TCMReport& r, const QString& part) {
    for (const TCMReportLine& l : r)
      if (l.text.contains(part)) return true;
    return false;
  }
  TContSink cont;
};

TEST_F(CMFromFiles, FilesAddedInNaturalOrderAsOneStepThenASecondLoadChangesNothing) {
  const QString f1 = WorkFile(1, QStringLiteral("lucrare 1.cpxml"));
  const QString f2 = WorkFile(2, QStringLiteral("lucrare 2.cpxml"));
  const QString f10 = WorkFile(10, QStringLiteral("lucrare 10.cpxml"));
  TCMEditor& ed = Editor();
  const QByteArray before = wftest::RowsState(rows);
  const TCMFilesRun run = AddImobFromFiles(ed, {f10, f1, f2});
  ASSERT_EQ(run.Added, 3);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("L2"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 3), QStringLiteral("L10"));
  TImobile back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcImobil, 3), u','));
  EXPECT_EQ(back.GetImobil(0)->FNrIE, QStringLiteral("50130"));
  EXPECT_FALSE(rows.Cell(wcPersoane, 1).isEmpty());
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(ReportHas(run.Report, QStringLiteral("Număr imobile noi adăugate:  3")));
  // The rows' place: the unit of the first file, the destination of their addresses.
  TImobile first;
  ASSERT_TRUE(first.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(run.FirstSiruta, first.GetImobil(0)->FAddress.Siruta());
  EXPECT_GT(run.FirstSiruta, 0);
  EXPECT_EQ(run.DestKind, first.GetImobil(0)->FAddress.DestTerenType());
  EXPECT_TRUE(ReportHas(run.Report, QStringLiteral("Indicatori finali")));

  // The same file again into its row: nothing to report.
  TCMReport rep;
  TImobile im;
  TInfoSuplLucr info;
  ASSERT_TRUE(LoadImobileFromFileCM(f2, &im, &info));
  info.SetDataLucrFromFile(f2);
  EXPECT_FALSE(SetRowFromFileCM(rows, 2, im, info, f2, false, true, &rep));
  EXPECT_TRUE(ReportHas(rep, QStringLiteral("nu au fost făcute modificări"))) << rep.size();

  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

// The CGXML import settings: each option's box as it stands, and only in a
// run over a CGXML file.
TEST_F(CMFromFiles, ImportSettingsLinesTellEachOptionForACgxmlRunOnly) {
  const bool keep[] = {GFiltruAutCGxml, GFiltruNrActCGxml, GAutoCodPost, GPersCodPostNec};
  GFiltruAutCGxml = true;
  GFiltruNrActCGxml = false;
  GAutoCodPost = true;
  GPersCodPostNec = false;
  TCMReport r;
  AddImportSettingsMsg(r);
  QStringList texts;
  for (const TCMReportLine& l : r) texts << l.text;
  EXPECT_EQ(texts, (QStringList{
                       QStringLiteral("Setări privind importul datelor din fişierele CGxml:"),
                       QStringLiteral("Se filtrează şi se corectează autoritatea din acte: [✔]"),
                       QStringLiteral("Se filtrează şi se extrage tipul actului din numărul actului: [    ]"),
                       QStringLiteral("Se caută şi se setează automat codul poştal: [✔]"),
                       QStringLiteral("Se setează codul poştal ca necunoscut pentru persoane dacă codul poştal nu "
                                      "poate fi identificat: [    ]"),
                       QString()}));
  ASSERT_EQ(r.size(), 6);
  EXPECT_FALSE(r[0].child);
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(r[i].child);
  const QString cpxml = WorkFile(1, QStringLiteral("lucrare 1.cpxml"));
  const QString cgxml = Path(QStringLiteral("lucrare 2.CGXML"));
  ASSERT_TRUE(QFile::copy(cpxml, cgxml));
  EXPECT_FALSE(ReportHas(AddImobFromFiles(Editor(), {cpxml}).Report, QStringLiteral("Setări privind importul")));
  EXPECT_TRUE(ReportHas(UpdateImobFromFiles(Editor(), {cgxml}, true, false).Report,
                        QStringLiteral("Setări privind importul")));
  GFiltruAutCGxml = keep[0];
  GFiltruNrActCGxml = keep[1];
  GAutoCodPost = keep[2];
  GPersCodPostNec = keep[3];
}

// Errors and warnings of the written work kept apart: the kit's work passes
// its check but its points lie outside the country's range (508, as the
// table's check lists them), so it is written with a warning, no error.
TEST_F(CMFromFiles, WarningsOfAWrittenWorkAreToldApartFromErrors) {
  TAncpiWork w;
  FillCpWork(w);
  TInfoSuplLucr info;
  QList<int> listed;
  w.imobile.AtentCoordParcele(1, [&](int, int, int, int, int, int no, int32_t, const QString&, const QString&) { listed << no; });
  ASSERT_TRUE(listed.contains(508));
  bool invalid = true, warned = false;
  SetRowFromFileCM(rows, 1, w.imobile, info, Path(QStringLiteral("a.cpxml")), false, true, nullptr, &invalid, &warned);
  EXPECT_FALSE(invalid);
  EXPECT_TRUE(warned);
  // A run over its file keeps the flag apart from the errors.
  const TCMFilesRun run = AddImobFromFiles(Editor(), {WorkFile(1, QStringLiteral("w.cpxml"))});
  ASSERT_EQ(run.Added, 1);
  EXPECT_FALSE(run.Invalid);
  EXPECT_TRUE(run.Warned);
}

TEST_F(CMFromFiles, ChangedCellsReportedFromTo) {
  const QString f1 = WorkFile(1, QStringLiteral("a.cpxml"));
  TMemRowStore fresh(kCadMultiColCount, 2);
  WorkRow(fresh, 1, 1, QStringLiteral("L1"));
  fresh.SetCell(wcTarla, 1, QStringLiteral("99"));
  rows.TakeRows(fresh);
  TImobile im;
  TInfoSuplLucr info;
  ASSERT_TRUE(LoadImobileFromFileCM(f1, &im, &info));
  TCMReport rep;
  ASSERT_TRUE(SetRowFromFileCM(rows, 1, im, info, f1, false, true, &rep));
  bool tarla = false;
  for (const TCMReportLine& l : rep)
    if (l.text.startsWith(QStringLiteral("- în tabel a fost schimbată tarlaua de la „99” la „"))) {
      tarla = true;
      EXPECT_EQ(l.col, int(wcTarla));
      EXPECT_EQ(l.row, 1);
    }
  EXPECT_TRUE(tarla);
  // With the description columns locked only the records after them change.
  rows.SetCell(wcTarla, 1, QStringLiteral("99"));
  TCMReport locked;
  SetRowFromFileCM(rows, 1, im, info, f1, true, true, &locked);
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("99"));
}

TEST_F(CMFromFiles, UpdateIdentifiesByWorkNumberThenIdentifierAndAppendsTheRestAfterTheQuestions) {
  const QString f1 = WorkFile(1, QStringLiteral("f1.cpxml"));
  const QString f2 = WorkFile(2, QStringLiteral("f2.cpxml"));
  const QString f2b = WorkFile(2, QStringLiteral("f2 copie.cpxml"));
  const QString f3 = WorkFile(3, QStringLiteral("f3.cpxml"));
  const QString f4 = WorkFile(4, QStringLiteral("f4.cpxml"));
  TMemRowStore fresh(kCadMultiColCount, 4);
  WorkRow(fresh, 1, 3, QStringLiteral("ALT"));  // work 3 by its identifier
  fresh.SetCell(wcIdTeren, 2, QStringLiteral("L1"));  // work 1 by its number only
  WorkRow(fresh, 3, 4, QStringLiteral("ALT4"), false);  // work 4 by its cadastral number
  rows.TakeRows(fresh);
  TCMEditor& ed = Editor();
  cont.answers = {mrYes};          // 357: the unidentified ones appended
  cont.cont = {{mrYes, false}};    // 360: the copy of work 2 written over the row just appended
  // The progress: one step a file, then counted again for the files appended.
  TCMFilesRunIn in;
  int polls = 0, pollsAtRestart = -1, restartedWith = -1;
  in.poll = [&] { return ++polls, true; };
  in.restartProgress = [&](int count) { pollsAtRestart = polls, restartedWith = count; };
  const TCMFilesRun run = UpdateImobFromFiles(ed, {f3, f2b, f4, f1, f2}, true, false, in);
  EXPECT_EQ(pollsAtRestart, 5);
  EXPECT_EQ(restartedWith, 2);
  EXPECT_EQ(polls, 5 + 2);
  EXPECT_EQ(run.Identified, 3);
  EXPECT_EQ(run.Added, 2);
  ASSERT_EQ(cont.questions.size(), 1);
  EXPECT_TRUE(cont.questions[0].contains(QStringLiteral("2 imobil"))) << cont.questions[0].toStdString();
  ASSERT_EQ(cont.asked.size(), 1);
  EXPECT_TRUE(cont.asked[0].contains(QStringLiteral("rândul 4"))) << cont.asked[0].toStdString();
  EXPECT_TRUE(cont.asked[0].contains(QStringLiteral("[Nr.lucrare: \"L2\", IE: \"50122\", Nr.Cad.: \"80002\"")))
      << cont.asked[0].toStdString();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("ALT"));  // a number already there stays
  EXPECT_FALSE(rows.Cell(wcPersoane, 1).isEmpty());
  TImobile im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 2), u','));
  EXPECT_EQ(im.GetImobil(0)->FNrIE, QStringLiteral("50121"));
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 3), u','));
  EXPECT_EQ(im.GetImobil(0)->FNrIE, QStringLiteral("50124")) << "the file's identifier taken";
  EXPECT_EQ(rows.Cell(wcIdTeren, 4), QStringLiteral("L2"));
  EXPECT_EQ(rows.RowCount(), 5) << "the copy went over row 4, no row after it";
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  EXPECT_TRUE(ReportHas(run.Report, QStringLiteral("Număr imobile identificate: 3")));
}

// Over an empty table no file is identified: the update run still asks
// before it writes them on new rows, and No leaves the table as it was.
TEST_F(CMFromFiles, UpdateOverAnEmptyTableAsksBeforeAppendingTheFiles) {
  const QString f1 = WorkFile(1, QStringLiteral("f1.cpxml"));
  const QString f2 = WorkFile(2, QStringLiteral("f2.cpxml"));
  TCMEditor& ed = Editor();
  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer);
    TMemRowStore empty(kCadMultiColCount, 2);
    rows.TakeRows(empty);
    cont.questions.clear();
    cont.answers = {answer};
    const TCMFilesRun run = UpdateImobFromFiles(ed, {f1, f2}, true, false);
    ASSERT_EQ(cont.questions.size(), 1);
    EXPECT_TRUE(cont.questions[0].contains(QStringLiteral("2 imobil(e) din 2"))) << cont.questions[0].toStdString();
    EXPECT_EQ(run.Identified, 0);
    EXPECT_EQ(run.Added, answer == mrYes ? 2 : 0);
    EXPECT_EQ(ed.CountWorks(), answer == mrYes ? 2 : 0);
    if (answer == mrYes) {
      EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1"));
      EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("L2"));
    }
  }
}

TEST_F(CMFromFiles, AnotherUnitAskedOnceAndNoSkipsEveryFileOfIt) {
  const QString f1 = WorkFile(1, QStringLiteral("f1.cpxml"));
  const QString f2 = WorkFile(2, QStringLiteral("f2.cpxml"));
  TCMEditor& ed = Editor();
  TCMFilesRunIn in;
  in.workSiruta = 54975;  // a unit none of the files lies in
  cont.answers = {mrNo};
  const TCMFilesRun run = UpdateImobFromFiles(ed, {f1, f2}, true, false, in);
  EXPECT_EQ(cont.questions.size(), 1);
  EXPECT_EQ(run.Added + run.Identified, 0);
}

TEST_F(CMFromFiles, AFileWithoutAWorkNumberTakesTheOneItsNameWasMadeWith) {
  TMemRowStore src(kCadMultiColCount, 2);
  WorkRow(src, 1, 1, QString());  // no work number in the file
  const QString file = Path(QStringLiteral("RO-CJ-F 0123_2024_77.cpxml"));
  ASSERT_TRUE(SaveRowsToCPxmlCM(src, 1, 1, ancpitest::AncpiSurveyor(), 45000, QString(), file).Written);
  TCMEditor& ed = Editor();
  const TPersAut aut = ancpitest::AncpiSurveyor();
  TCMFilesRunIn in;
  in.aut = &aut;
  ASSERT_EQ(AddImobFromFiles(ed, {file}, in).Added, 1);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("77"));
  // Without the surveyor the number stays empty.
  rows.SetCell(wcIdTeren, 1, QString());
  TMemRowStore empty(kCadMultiColCount, 2);
  rows.TakeRows(empty);
  AddImobFromFiles(ed, {file});
  EXPECT_TRUE(rows.Cell(wcIdTeren, 1).isEmpty());
}

TEST_F(CMFromFiles, StopKeepsTheRowsWrittenAndSaysSo) {
  const QString f1 = WorkFile(1, QStringLiteral("a1.cpxml")), f2 = WorkFile(2, QStringLiteral("a2.cpxml"));
  TCMEditor& ed = Editor();
  TCMFilesRunIn in;
  int polls = 0;
  in.poll = [&] { return ++polls < 2; };  // Stop before the second file
  const TCMFilesRun run = AddImobFromFiles(ed, {f1, f2}, in);
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(run.Added, 1);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("L1"));
  EXPECT_TRUE(rows.Cell(wcIdTeren, 2).isEmpty());
  EXPECT_TRUE(ReportHas(run.Report, QStringLiteral("Oprire forţată. Aşteptaţi ...")));
  EXPECT_TRUE(ReportHas(run.Report, QStringLiteral("Număr imobile noi adăugate:  1")));
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
}

// A deed type the program does not recognise is named under the row line
// that names the file used, in a run that adds rows (no comparison) as in
// one that compares; the comparison keeps one row line for both.
TEST_F(CMFromFiles, AnUnrecognisedDeedTypeIsNamedUnderTheLineOfTheFileUsed) {
  const QString f1 = WorkFile(1, QStringLiteral("tip necunoscut.cpxml"));
  QFile xml(f1);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(xml.readAll());
  xml.close();
  const QRegularExpression type(QStringLiteral("(<DEEDTYPE>)[^<]*(</DEEDTYPE>)"));
  ASSERT_TRUE(text.contains(type)) << text.left(3000).toStdString();
  text.replace(type, QStringLiteral("\\1ZZ_NECUNOSCUT\\2"));
  ASSERT_TRUE(xml.open(QIODevice::WriteOnly | QIODevice::Truncate));
  xml.write(text.toUtf8());
  xml.close();

  const auto check = [&](const TCMReport& r, int row, bool compared) {
    int at = -1;
    for (int i = 0; i < r.size(); ++i)
      if (r[i].text.startsWith(QStringLiteral("Rândul: %1, ").arg(row))) {
        EXPECT_EQ(at, -1) << "one row line";
        at = i;
      }
    ASSERT_GE(at, 0);
    EXPECT_EQ(r[at].text, QStringLiteral("Rândul: %1, Număr lucrare: L1, Fişier utilizat: „%2”").arg(row).arg(f1));
    EXPECT_FALSE(r[at].child);
    EXPECT_EQ(r[at].row, row);
    ASSERT_LT(at + 1, r.size());
    const TCMReportLine& l = r[at + 1];
    EXPECT_EQ(l.text, QStringLiteral("- pentru actul numărul 1 nu a fost identificat tipul actului deoarece textul "
                                     "„ZZ_NECUNOSCUT” nu este recunoscut de program"));
    EXPECT_TRUE(l.child);
    EXPECT_EQ(l.col, int(wcActe));
    TDeedList deeds;
    ASSERT_TRUE(deeds.LoadFromCsvString(rows.Cell(wcActe, row), u','));
    EXPECT_EQ(l.idChkSum, deeds.GetDeed(0).GetIdChkSum());
    EXPECT_EQ(ReportHas(r, QStringLiteral("nu au fost făcute modificări")), compared);
  };
  const TCMFilesRun added = AddImobFromFiles(Editor(), {f1});
  ASSERT_EQ(added.Added, 1);
  check(added.Report, 1, false);
  const TCMFilesRun again = UpdateImobFromFiles(Editor(), {f1}, true, false);
  ASSERT_EQ(again.Identified, 1);
  check(again.Report, 1, true);
  // A file whose deeds are all known gives no row line without comparing.
  const TCMFilesRun plain = AddImobFromFiles(Editor(), {WorkFile(2, QStringLiteral("cunoscut.cpxml"))});
  ASSERT_EQ(plain.Added, 1);
  EXPECT_FALSE(ReportHas(plain.Report, QStringLiteral("Rândul: ")));
}

// A file without an operation type takes the work's, and the change is
// reported; a file with its own keeps it.
TEST_F(CMFromFiles, AFileWithoutAnOperationTypeTakesTheWorks) {
  TAncpiWork w;
  FillCpWork(w);
  w.imobile.FOperType = -1;
  TInfoSuplLucr info;
  TCMReport rep;
  ASSERT_TRUE(SetRowFromFileCM(rows, 1, w.imobile, info, Path(QStringLiteral("a.cp")), false, true, &rep, nullptr,
                               nullptr, true, 6));
  TImobile back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(back.FOperType, 6);
  bool line = false;
  for (const TCMReportLine& l : rep)
    if (l.text == QStringLiteral("- la descrierea imobilelor a fost schimbat tipul operaţiei cadastrale la "
                                 "„Prima înregistrare imobil”")) {
      line = true;
      EXPECT_TRUE(l.child);
      EXPECT_EQ(l.col, -1);
    }
  EXPECT_TRUE(line);

  TAncpiWork own;
  FillCpWork(own);
  const int8_t kept = own.imobile.FOperType;
  TCMReport rep2;
  SetRowFromFileCM(rows, 1, own.imobile, info, Path(QStringLiteral("a.cp")), false, true, &rep2, nullptr, nullptr,
                   true, 6);
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(back.FOperType, kept);
  EXPECT_FALSE(ReportHas(rep2, QStringLiteral("tipul operaţiei")));
}

TEST_F(CMFromFiles, AMissingFileEndsTheRunBeforeAnythingChanges) {
  const QString f1 = WorkFile(1, QStringLiteral("f1.cpxml"));
  TCMEditor& ed = Editor();
  const QByteArray before = wftest::RowsState(rows);
  const QString gone = Path(QStringLiteral("sters.cpxml"));
  for (bool update : {false, true}) {
    cont.errors.clear();
    const TCMFilesRun run = update ? UpdateImobFromFiles(ed, {f1, gone}, true, false)
                                   : AddImobFromFiles(ed, {f1, gone});
    EXPECT_TRUE(run.Missing);
    EXPECT_EQ(wftest::RowsState(rows), before);
    ASSERT_EQ(cont.errors.size(), 1);
    EXPECT_TRUE(cont.errors[0].contains(gone)) << cont.errors[0].toStdString();
  }
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
}

}  // namespace
}  // namespace plovit::cadastre::editing
