// The attached-files report over three sector files: every scanned file that
// a property's description, persons, deeds, deed list or contestations name
// is listed once in natural order with the properties naming it, relative
// names found in the sector's deeds folder and then in its own folder, the
// missing ones bold with " (inexistent)" and counted out of the total, a
// missing sector file skipped, and a stop between properties honoured.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "UATAttachReport.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

class UATAttachReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    QDir(Dir.path()).mkpath("acte");
    Touch("acte/fisa101.pdf");
    Touch("act.pdf");  // beside the sector files, not in the deeds folder
    Touch("/abs.pdf", true);
  }
  QString Path(const QString& n) const { return Dir.filePath(n); }
  void Touch(const QString& n, bool abs = false) {
    QFile f(abs ? Dir.path() + n : Path(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct TProp {
    const char* Id;
    QString Fisa, Pers, Deed, ExtrCF, Contest;
  };
  void Sector(const QString& name, const QString& nr, const QString& acte, const std::vector<TProp>& props) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, int(props.size()) + 1);
    int row = 1;
    for (const TProp& p : props) {
      r.SetCell(wcIdTeren, row, QString::fromUtf8(p.Id));
      TImobil im;
      im.FScanFileFisaDate = p.Fisa;
      r.SetCell(wcImobil, row, im.SaveToCsvString(ChCsvGrid));
      if (!p.Pers.isEmpty()) {
        TPersonList l;
        TPerson pe;
        pe.SetLastName("Pop");
        pe.ScanFile = p.Pers;
        l.Add(pe);
        r.SetCell(wcPersoane, row, l.SaveToCsvString(ChCsvGrid));
      }
      if (!p.Deed.isEmpty() || !p.ExtrCF.isEmpty()) {
        TDeedList d;
        if (!p.Deed.isEmpty()) {
          TDeed dd;
          dd.ScanFile = p.Deed;
          d.Add(dd, false);
        }
        d.FScanFileExtrCF = p.ExtrCF;
        r.SetCell(wcActe, row, d.SaveToCsvString(ChCsvGrid));
      }
      if (!p.Contest.isEmpty()) {
        TContestedList cl;
        TContested c;
        c.ScanFileContest = p.Contest;
        cl.Add(c, false);
        r.SetCell(wcContestatii, row, cl.SaveToCsvString(ChCsvGrid));
      }
      ++row;
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    w.Info().Siruta = 200;
    w.Info().CaleActe = acte;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
  }
  QTemporaryDir Dir;
};

TEST_F(UATAttachReportTest, EveryScannedFileListedMissingOnesBold) {
  Sector("A.SCxml", "1", "acte", {{"101", "fisa101.pdf", "pers10.pdf", "", "", ""}, {"102", "", "", "act.pdf", "", ""}});
  Sector("B.SCxml", "2", "acte",
         {{"201", "", "", "", "fisa101.pdf", Dir.path() + "/abs.pdf"}, {"", "fara_id.pdf", "", "", "", ""}});
  const std::vector<TUATReportSector> sectors{{Path("A.SCxml"), 1}, {Path("C.SCxml"), 2}, {Path("B.SCxml"), 3}};
  int started = -1, rows = 0;
  TUATReportHooks h;
  h.Start = [&](int n) { started = n; };
  h.RowScanned = [&](int) { ++rows; };
  const TUATAttachReport rep = BuildAttachReport(sectors, h);
  EXPECT_FALSE(rep.Stopped);
  EXPECT_EQ(rows, 3);
  ASSERT_EQ(rep.Files.size(), 4u);
  EXPECT_EQ(started, 4);
  const QString d = QDir(Dir.path()).absolutePath() + "/";
  EXPECT_EQ(rep.Files[0].Name, d + "abs.pdf");
  EXPECT_EQ(rep.Files[1].Name, d + "act.pdf");
  EXPECT_EQ(rep.Files[2].Name, d + "acte/fisa101.pdf");
  EXPECT_EQ(rep.Files[3].Name, d + "acte/pers10.pdf");
  EXPECT_EQ(rep.Existing, 3);
  EXPECT_EQ(rep.FirstMissing, 3);
  // One file named by two sectors: both properties under it, by sector.
  const TUATAttachFile& fisa = rep.Files[2];
  ASSERT_EQ(fisa.Records.Count(), 2);
  EXPECT_EQ(fisa.Records.GetInfoFileAtach(0).IdTeren, "101");
  EXPECT_EQ(fisa.Records.GetInfoFileAtach(0).ColImob, wcImobil);
  EXPECT_EQ(fisa.Records.GetInfoFileAtach(1).IdTeren, "201");
  EXPECT_EQ(fisa.Records.GetInfoFileAtach(1).ColImob, wcActe);
  EXPECT_EQ(fisa.Records.GetInfoFileAtach(1).RowSect, 3);
  EXPECT_EQ(rep.Files[0].Records.GetInfoFileAtach(0).ColImob, wcContestatii);

  const std::vector<TUATReportLine> lines = AttachReportLines(rep, QString::fromUtf8("Floreşti"), "00:00:01");
  QStringList bold, all;
  for (const auto& l : lines) {
    all << l.Text;
    if (l.Bold) bold << l.Text;
  }
  EXPECT_EQ(bold, QStringList({QString::fromUtf8("FIŞIERE ATAŞATE - UAT FLOREŞTI"), d + "acte/pers10.pdf (inexistent)",
                               "Indicatori finali"}));
  EXPECT_TRUE(all.contains(QString::fromUtf8("Sector cadastral 1, ID teren: 101, Ataşat la: „Titulari / persoane”")));
  EXPECT_TRUE(all.contains(QString::fromUtf8("     Număr fişiere cu acte ataşate: 4")));
  EXPECT_TRUE(all.contains(QString::fromUtf8("     Număr fişiere existente: 3 din 4")));
  EXPECT_TRUE(all.contains("Timp scurs: 00:00:01"));
}

TEST_F(UATAttachReportTest, StopBetweenPropertiesEndsTheScan) {
  Sector("A.SCxml", "1", "", {{"1", "a.pdf", "", "", "", ""}, {"2", "b.pdf", "", "", "", ""}});
  int steps = 0;
  TUATReportHooks h;
  h.Step = [&] { ++steps; };
  h.Stop = [&] { return steps >= 1; };
  const TUATAttachReport rep = BuildAttachReport({{Path("A.SCxml"), 1}}, h);
  EXPECT_TRUE(rep.Stopped);
  ASSERT_EQ(rep.Files.size(), 0u);
}

}  // namespace
}  // namespace plovit::cadastre::editing
