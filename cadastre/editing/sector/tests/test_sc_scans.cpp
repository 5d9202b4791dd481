// Scans attached to the sector's rows by their names: the strict number rule
// and the separators, the sector folder's file preferred, each document kind
// to its record, a title scan only to a title, the files nobody took listed;
// the same file identified without a question, another asked with
// apply-to-all, Cancel keeping the rows done; a missing file and Stop.
#include <QDir>
#include <QFile>

#include "CMTestKit.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "PersonList.h"
#include "SCScanAttach.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kCsv = u',';

TEST(SCScanName, StrictNumberAndSeparators) {
  const struct {
    const char* base;
    const char* prefix;
    const char* key;
    bool match;
  } cases[] = {
      {"FD 1234", "FD", "1234", true},         {"FD_1234 scan", "FD", "1234", true},
      {"fd-1234", "FD", "1234", true},         {"FD.1234", "FD", "1234", true},
      {"FD 1234 (2)", "FD", "1234", false},    {"FD 12345", "FD", "1234", false},
      {"FD1234", "FD", "1234", false},         {"FD 12A", "FD", "12A", false},
      {"FD 1234", "FD", "", false},            {"CF 1234", "FD", "1234", false},
      {"12 2020", "", "12/2020", true},        {"12-2020", "", "12/2020", true},
      {"1850101123456", "", "1850101123456", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCScanNameMatches(QString::fromUtf8(c.base), QString::fromUtf8(c.prefix), QString::fromUtf8(c.key)),
              c.match)
        << c.base << " / " << c.key;
}

TEST(SCScanName, ExtensionsInAnyCase) {
  for (const char* n : {"a.pdf", "a.PDF", "a.Tiff", "a.jpeg", "a.PNG", "a.bmp"}) EXPECT_TRUE(IsSCScanFile(n)) << n;
  for (const char* n : {"a.txt", "a.pdf.bak", "a"}) EXPECT_FALSE(IsSCScanFile(n)) << n;
}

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

class SCScans : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    SetMsgSink(&cont);
    acte = Path(QStringLiteral("acte/"));
    ASSERT_TRUE(QDir().mkpath(acte));
    TMemRowStore fresh(kSectorColCount, 3);
    Row(fresh, 1, QStringLiteral("12"), QStringLiteral("1850101123456"), QStringLiteral("50121"), 7, 8);
    Row(fresh, 2, QStringLiteral("13"), QStringLiteral("2850101123456"), QString(), 0, 0);
    rows.TakeRows(fresh);
  }
  // A property with one holder, one deed (a contract numbered 45), an IE
  // number when given and a contest with its solution when numbered.
  static void Row(TMemRowStore& rows, int row, const QString& id, const QString& cnp, const QString& ie, int cr,
                  int pv) {
    TImobil im;
    im.FIdTeren = id;
    im.FNrIE = ie;
    TPersonList pl;
    TPerson pers;
    pers.SetLastName(QStringLiteral("Pop"));
    pers.SetFirstName(QStringLiteral("Ion"));
    pers.CnpCui = cnp;
    pl.Add(pers);
    TDeedList dl;
    TDeed d;
    d.FDeedType = 1;
    d.Number = QStringLiteral("45");
    d.Data = 45000;
    dl.Add(d, false);
    rows.SetCell(wcIdTeren, row, id);
    rows.SetCell(wcImobil, row, im.SaveToCsvString(kCsv));
    rows.SetCell(wcPersoane, row, pl.SaveToCsvString(kCsv));
    rows.SetCell(wcActe, row, dl.SaveToCsvString(kCsv));
    if (cr > 0) {
      TContestedList cl;
      TContested c;
      c.ContestNr = cr;
      c.SolutionNr = pv;
      cl.Add(c, false);
      rows.SetCell(wcContestatii, row, cl.SaveToCsvString(kCsv));
    }
  }
  QStringList Scans(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
      const QString full = acte + n;
      QDir().mkpath(QFileInfo(full).path());
      QFile f(full);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("%PDF-1.4\n");
      out << full;
    }
    return out;
  }
  TSCScanRunIn In() const {
    TSCScanRunIn in;
    in.caleActe = acte;
    in.caleLucr = tmp.path() + u'/';
    return in;
  }
  QString SheetOf(int row) {
    TImobil im;
    EXPECT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, row), kCsv));
    return im.FScanFileFisaDate;
  }
  TPerson PersonOf(int row) {
    TPersonList l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcPersoane, row), kCsv));
    return l.GetPerson(0);
  }
  TDeedList DeedsOf(int row) {
    TDeedList l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcActe, row), kCsv));
    return l;
  }
  TContested ContestOf(int row) {
    TContestedList l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcContestatii, row), kCsv));
    return l.GetContested(0);
  }
  QString acte;
  TContSink cont;
};

TEST_F(SCScans, EachDocumentGoesToItsRecordAndTheRestIsListed) {
  const QByteArray before = wftest::RowsState(rows);
  const QStringList files = Scans({QStringLiteral("S3/FD 12.pdf"), QStringLiteral("S4/FD 12.pdf"),
                                   QStringLiteral("FD-13.PNG"), QStringLiteral("1850101123456.jpg"),
                                   QStringLiteral("TP 45.pdf"), QStringLiteral("CF 50121.Tif"),
                                   QStringLiteral("ACTE_12.pdf"), QStringLiteral("CR 7.pdf"), QStringLiteral("PV 8.pdf"),
                                   QStringLiteral("FD 13 (2).pdf"), QStringLiteral("note.txt")});
  TSCScanRunIn in = In();
  in.sectNr = QStringLiteral("4");
  const TSCScanRun run = AttachScanFilesToImobSC(rows, files, in);
  EXPECT_FALSE(run.Missing);
  EXPECT_EQ(SheetOf(1), QStringLiteral("S4/FD 12.pdf")) << "the sector's folder first";
  EXPECT_EQ(SheetOf(2), QStringLiteral("FD-13.PNG"));
  EXPECT_EQ(PersonOf(1).ScanFile, QStringLiteral("1850101123456.jpg"));
  EXPECT_TRUE(PersonOf(2).ScanFile.isEmpty());
  EXPECT_TRUE(DeedsOf(1).GetDeed(0).ScanFile.isEmpty()) << "a title scan is not a contract's";
  EXPECT_EQ(DeedsOf(1).FScanFileExtrCF, QStringLiteral("CF 50121.Tif"));
  EXPECT_EQ(DeedsOf(1).FScanFileActeTot, QStringLiteral("ACTE_12.pdf"));
  EXPECT_TRUE(DeedsOf(2).FScanFileExtrCF.isEmpty()) << "no IE number";
  EXPECT_EQ(ContestOf(1).ScanFileContest, QStringLiteral("CR 7.pdf"));
  EXPECT_EQ(ContestOf(1).ScanFileSolution, QStringLiteral("PV 8.pdf"));
  EXPECT_EQ(run.Attached, 7);
  EXPECT_TRUE(cont.asked.isEmpty());
  QStringList unused = run.Unused;
  for (QString& u : unused) u.remove(acte);
  EXPECT_EQ(unused, (QStringList{QStringLiteral("FD 13 (2).pdf"), QStringLiteral("S3/FD 12.pdf"), QStringLiteral("TP 45.pdf")}));
  bool header = false, bound = false;
  for (const TCMReportLine& l : run.Report) {
    header = header || (l.text == QStringLiteral("Rândul: 1, ID teren: 12") && l.row == 1 && !l.child);
    if (l.text == QStringLiteral("- fişier ataşat: „CR 7.pdf”")) bound = l.col == wcContestatii && l.row == 1 && l.idChkSum != 0;
  }
  EXPECT_TRUE(header);
  EXPECT_TRUE(bound);
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

TEST_F(SCScans, TheSameFileIsIdentifiedAnotherAsksWithApplyToAll) {
  AttachScanFilesToImobSC(rows, Scans({QStringLiteral("FD 12.pdf"), QStringLiteral("FD 13.pdf")}), In());
  // The same file through another spelling of its folder.
  const TSCScanRun again = AttachScanFilesToImobSC(rows, {acte + QStringLiteral("../acte/FD 12.pdf")}, In());
  EXPECT_EQ(again.Identified, 1);
  EXPECT_EQ(again.Attached, 0);
  EXPECT_TRUE(cont.asked.isEmpty());

  cont.cont = {{mrYes, true}};  // Yes, and the same for the rest
  const TSCScanRun other =
      AttachScanFilesToImobSC(rows, Scans({QStringLiteral("nou/FD 12.pdf"), QStringLiteral("nou/FD 13.pdf")}), In());
  ASSERT_EQ(cont.asked.size(), 1);
  EXPECT_TRUE(cont.asked[0].contains(QStringLiteral("rândul 1"))) << cont.asked[0].toStdString();
  EXPECT_TRUE(cont.asked[0].contains(QStringLiteral("„FD 12.pdf”"))) << "names the current link";
  EXPECT_EQ(other.Attached, 2);
  EXPECT_EQ(SheetOf(2), QStringLiteral("nou/FD 13.pdf"));
}

TEST_F(SCScans, TheAllDeedsFileFoundByTheAddressWhenNotByIdentifier) {
  QFile reg(Path(QStringLiteral("Siruta.csv")));
  ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
  reg.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n");
  reg.close();
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(reg.fileName(), u';'));
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 2), kCsv));
  im.FAddress.SetAddressSiruta(201);
  im.FAddress.SetStreet(13, QStringLiteral("Ştefan cel Mare"));
  im.FAddress.SetPostalNumber(QStringLiteral("7A"));
  ASSERT_TRUE(im.FAddress.IsValid() && im.FAddress.IsIntravilan());
  rows.SetCell(wcImobil, 2, im.SaveToCsvString(kCsv));
  rows.SetCell(wcIdTeren, 2, QString());  // no identifier: only the address can find it
  const TSCScanRun run = AttachScanFilesToImobSC(
      rows, Scans({QStringLiteral("acte str ștefan cel mare 7b.pdf"), QStringLiteral("acte STR. Ștefan cel Mare 7A.pdf")}),
      In());
  EXPECT_EQ(DeedsOf(2).FScanFileActeTot, QStringLiteral("acte STR. Ștefan cel Mare 7A.pdf"))
      << "the comma-below Ș of the name finds the cedilla Ş of the address";
  ResetVocabRegisters();
}

TEST_F(SCScans, NamesDifferingOnlyInCaseAreTwoFiles) {
  AttachScanFilesToImobSC(rows, Scans({QStringLiteral("fd 12.pdf")}), In());
  ASSERT_EQ(SheetOf(1), QStringLiteral("fd 12.pdf"));
  cont.cont = {{mrYes, false}};
  const TSCScanRun run = AttachScanFilesToImobSC(rows, Scans({QStringLiteral("FD 12.pdf")}), In());
  EXPECT_EQ(run.Identified, 0);
  ASSERT_EQ(cont.asked.size(), 1) << "another file on disk, not the attached one";
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 12.pdf"));
}

TEST_F(SCScans, CancelKeepsTheRowsDoneAndDropsTheCurrentRow) {
  AttachScanFilesToImobSC(rows, Scans({QStringLiteral("FD 13.pdf")}), In());
  const QStringList files = Scans({QStringLiteral("FD 12.pdf"), QStringLiteral("1850101123456.pdf"),
                                   QStringLiteral("2850101123456.pdf"), QStringLiteral("nou/FD 13.pdf")});
  cont.cont = {{mrCancel, false}};
  const TSCScanRun run = AttachScanFilesToImobSC(rows, files, In());
  EXPECT_TRUE(run.Cancelled);
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 12.pdf"));
  EXPECT_EQ(PersonOf(1).ScanFile, QStringLiteral("1850101123456.pdf"));
  EXPECT_EQ(SheetOf(2), QStringLiteral("FD 13.pdf")) << "the asked row keeps its link";
  EXPECT_TRUE(PersonOf(2).ScanFile.isEmpty()) << "the cancelled row's new links are dropped";
}

TEST_F(SCScans, AMissingFileOrStopEndsTheRun) {
  const QByteArray before = wftest::RowsState(rows);
  const QStringList files = Scans({QStringLiteral("FD 12.pdf")}) << acte + QStringLiteral("lipsa.pdf");
  const TSCScanRun run = AttachScanFilesToImobSC(rows, files, In());
  EXPECT_TRUE(run.Missing);
  EXPECT_EQ(wftest::RowsState(rows), before);
  ASSERT_EQ(cont.errors.size(), 1);
  EXPECT_TRUE(cont.errors[0].contains(QStringLiteral("lipsa.pdf")));

  TSCScanRunIn in = In();
  int polls = 0;
  in.poll = [&] { return ++polls < 2; };  // Stop before the second row
  const TSCScanRun stopped =
      AttachScanFilesToImobSC(rows, Scans({QStringLiteral("FD 12.pdf"), QStringLiteral("FD 13.pdf")}), in);
  EXPECT_TRUE(stopped.Stopped);
  EXPECT_TRUE(stopped.Unused.isEmpty()) << "no list of unattached files after Stop";
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 12.pdf"));
  EXPECT_TRUE(SheetOf(2).isEmpty());
  bool forced = false;
  for (const TCMReportLine& l : stopped.Report) forced = forced || l.text.startsWith(QStringLiteral("Oprire forţată"));
  EXPECT_TRUE(forced);
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
}

TEST_F(SCScans, AnEmptyTableSaysSo) {
  TMemRowStore empty(kSectorColCount, 2);
  rows.TakeRows(empty);
  AttachScanFilesToImobSC(rows, Scans({QStringLiteral("FD 12.pdf")}), In());
  ASSERT_EQ(cont.errors.size(), 1);
  EXPECT_TRUE(cont.errors[0].contains(QStringLiteral("Nu sunt introduse imobile"))) << cont.errors[0].toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::editing
