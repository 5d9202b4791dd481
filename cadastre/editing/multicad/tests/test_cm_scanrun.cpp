// The scanned deeds of a folder attached to the rows by their names: persons
// by CNP, deeds by number (a title scan only to a property title), the
// land-book extract and the work documents by their prefixes, the files no
// row took listed; an already attached other file asks, the same file is
// recognised; one undo step.
#include <QDir>
#include <QFile>

#include "AddressVUD.h"
#include "CMTestKit.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "GenCMScanRun.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kCsv = u',';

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

class CMScanRun : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    SetMsgSink(&cont);
    acte = Path(QStringLiteral("acte/"));
    ASSERT_TRUE(QDir().mkpath(acte));
    TMemRowStore fresh(kCadMultiColCount, 3);
    Work(fresh, 1, QStringLiteral("2024"), QStringLiteral("1850101123456"), 0, QStringLiteral("50121"));
    Work(fresh, 2, QStringLiteral("2025"), QStringLiteral("2850101123456"), kDeedTypeTitluProp, QString());
    rows.TakeRows(fresh);
  }
  // A work with one person, one deed numbered 45 of the type and, with an
  // identifier, its land-book number equal to it.
  static void Work(TMemRowStore& rows, int row, const QString& nr, const QString& cnp, int16_t deedType,
                   const QString& ie) {
    TImobile im;
    auto* p = new TImobil;
    p->FNrIE = ie;
    p->FNrCF = ie;
    im.Add(p);
    TPersonList pl;
    TPerson pers;
    pers.SetLastName(QStringLiteral("Pop"));
    pers.SetFirstName(QStringLiteral("Ion"));
    pers.CnpCui = cnp;
    pl.Add(pers);
    TDeedList dl;
    TDeed d;
    d.FDeedType = deedType > 0 ? deedType : 1;
    d.Number = QStringLiteral("45");
    d.Data = 45000;
    dl.Add(d, false);
    rows.SetCell(wcIdTeren, row, nr);
    rows.SetCell(wcImobil, row, im.SaveToCsvString(kCsv));
    rows.SetCell(wcPersoane, row, pl.SaveToCsvString(kCsv));
    rows.SetCell(wcActe, row, dl.SaveToCsvString(kCsv));
  }
  QStringList Scans(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
      QFile f(acte + n);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("%PDF-1.4\n");
      out << acte + n;
    }
    return out;
  }
  TCMScanRunIn In() const {
    TCMScanRunIn in;
    in.caleActe = acte;
    in.caleLucr = tmp.path() + u'/';
    return in;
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
  QString acte;
  TContSink cont;
};

TEST_F(CMScanRun, EachFileGoesToItsRecordAndTheRestIsListed) {
  const QByteArray before = wftest::RowsState(rows);
  const QStringList files = Scans({QStringLiteral("CI 1850101123456.pdf"), QStringLiteral("CI 2850101123456 copie 2.pdf"),
                                   QStringLiteral("TP 45.pdf"), QStringLiteral("CF 50121.pdf"),
                                   QStringLiteral("chit 2024.JPG"), QStringLiteral("note.txt")});
  const TCMScanRun run = AttachScanFilesToRows(rows, files, In());
  EXPECT_FALSE(run.Missing);
  EXPECT_EQ(PersonOf(1).ScanFile, QStringLiteral("CI 1850101123456.pdf"));
  EXPECT_TRUE(PersonOf(2).ScanFile.isEmpty()) << "another digit stays in the name";
  EXPECT_TRUE(DeedsOf(1).GetDeed(0).ScanFile.isEmpty()) << "a title scan is not a contract's";
  EXPECT_EQ(DeedsOf(2).GetDeed(0).ScanFile, QStringLiteral("TP 45.pdf"));
  EXPECT_EQ(DeedsOf(1).FScanFileExtrCF, QStringLiteral("CF 50121.pdf"));
  TInfoSuplLucr info;
  ASSERT_TRUE(info.LoadFromCsvString(rows.Cell(13, 1), kCsv, false));
  EXPECT_EQ(info.FileDovAchit, QStringLiteral("chit 2024.JPG"));
  EXPECT_EQ(run.Attached, 4);
  EXPECT_EQ(run.Unused, QStringList{acte + QStringLiteral("CI 2850101123456 copie 2.pdf")});
  EXPECT_TRUE(cont.asked.isEmpty());
  bool bound = false;
  for (const TCMReportLine& l : run.Report)
    if (l.text == QStringLiteral("- fişier ataşat: „TP 45.pdf”")) bound = l.col == wcActe && l.row == 2 && l.idChkSum != 0;
  EXPECT_TRUE(bound);
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

TEST_F(CMScanRun, TheSameFileIsRecognisedAnotherAsksAndNoToAllStopsAsking) {
  AttachScanFilesToRows(rows, Scans({QStringLiteral("CI 1850101123456.pdf"), QStringLiteral("TP 45.pdf")}), In());
  const TCMScanRun again =
      AttachScanFilesToRows(rows, {acte + QStringLiteral("CI 1850101123456.pdf")}, In());
  EXPECT_EQ(again.Recognised, 1);
  EXPECT_EQ(again.Attached, 0);
  EXPECT_TRUE(cont.asked.isEmpty());

  cont.cont = {{mrNo, true}};  // No, and the same for the rest
  // The cell a question is about is selected before it is asked.
  TCMScanRunIn in = In();
  QList<QPair<int, int>> cells;
  in.goCell = [&](int col, int row) { cells.append({col, row}); };
  const TCMScanRun other = AttachScanFilesToRows(
      rows, Scans({QStringLiteral("CI 1850101123456 nou.pdf"), QStringLiteral("TP 45 nou.pdf")}), in);
  EXPECT_EQ(cells, (QList<QPair<int, int>>{{wcPersoane, 1}}));
  ASSERT_EQ(cont.asked.size(), 1);
  EXPECT_TRUE(cont.asked[0].contains(QStringLiteral("persoana „Pop Ion”"))) << cont.asked[0].toStdString();
  EXPECT_EQ(other.Attached, 0);
  EXPECT_EQ(PersonOf(1).ScanFile, QStringLiteral("CI 1850101123456.pdf"));
}

// The file of all deeds: by the electronic identifier first, else by the
// street type, street name and postal number of a built-up-area address as
// whole words of the name (case and both forms of S and T alike).
TEST_F(CMScanRun, TheAllDeedsFileFallsBackToTheStreetWordsOfTheAddress) {
  QFile reg(Path(QStringLiteral("Siruta.csv")));
  ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
  reg.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Flore\xC5\x9Fti;12;Cluj-Napoca;2\n"
            "201;200;22;Flore\xC5\x9Fti;12;;\n");
  reg.close();
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(reg.fileName(), u';'));
  for (int row : {1, 2}) {
    TImobile im;
    ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, row), kCsv));
    TAddress& a = im.GetImobil(0)->FAddress;
    a.SetAddressSiruta(201);
    a.SetStreet(13, QStringLiteral("\u015Etefan cel Mare"));  // cedilla form
    a.SetPostalNumber(QStringLiteral("7A"));
    ASSERT_TRUE(a.IsValid() && a.IsIntravilan());
    rows.SetCell(wcImobil, row, im.SaveToCsvString(kCsv));
  }
  const TCMScanRun run = AttachScanFilesToRows(
      rows,
      Scans({QStringLiteral("acte str \u0219tefan cel mare 7.pdf"), QStringLiteral("ACTE 50121.pdf"),
             QStringLiteral("STR. \u0218tefan cel Mare 7A.pdf")}),
      In());
  EXPECT_EQ(DeedsOf(1).FScanFileActeTot, QStringLiteral("ACTE 50121.pdf")) << "the identifier comes first";
  EXPECT_EQ(DeedsOf(2).FScanFileActeTot, QStringLiteral("STR. \u0218tefan cel Mare 7A.pdf"))
      << "no identifier: the comma-below name holds the cedilla address as words; 7 is not 7A";
  EXPECT_EQ(run.Unused, QStringList{acte + QStringLiteral("acte str \u0219tefan cel mare 7.pdf")});
  bool line = false;
  for (const TCMReportLine& l : run.Report)
    if (l.text == QStringLiteral("- fi\u015Fier cu toate actele") && l.row == 2 && l.col == int(wcActe)) line = true;
  EXPECT_TRUE(line);
  ResetVocabRegisters();
}

TEST_F(CMScanRun, AMissingFileEndsTheRunUnchanged) {
  const QByteArray before = wftest::RowsState(rows);
  const QStringList files = Scans({QStringLiteral("CI 1850101123456.pdf")}) << acte + QStringLiteral("lipsa.pdf");
  const TCMScanRun run = AttachScanFilesToRows(rows, files, In());
  EXPECT_TRUE(run.Missing);
  EXPECT_EQ(wftest::RowsState(rows), before);
  ASSERT_EQ(cont.errors.size(), 1);
  EXPECT_TRUE(cont.errors[0].contains(QStringLiteral("lipsa.pdf")));
}

}  // namespace
}  // namespace plovit::cadastre::editing
