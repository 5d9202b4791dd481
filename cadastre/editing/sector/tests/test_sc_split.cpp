// The sector table split into one file per sector number: the number read
// from its cell, the files in ascending order with their rows sorted by the
// land identifier, the group cell keeping only its note, the work
// information adapted per sector (work number increased only for files
// written, SIRUTA and destination, matched duplicate numbers), refusals
// that write nothing; the files read back by python3 ElementTree.
#include <QDir>

#include "GenSCSplit.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCSplitCells, SectorNumberAndTheRestOfTheCell) {
  const struct {
    const char* cell;
    int nr;
    const char* rest;
  } cases[] = {{"3", 3, ""},
               {" 12 ", 12, ""},
               {"0", 0, ""},
               {"3 - de verificat", 3, "de verificat"},
               {"3-", 3, ""},
               {"x-3", -1, nullptr},
               {"", -1, nullptr},
               {"-4", -1, nullptr},
               {"2147483648", -1, nullptr},
               {"3.5", -1, nullptr}};
  for (const auto& c : cases) {
    const QString cell = QString::fromLatin1(c.cell);
    EXPECT_EQ(GetSectNrFromCell(cell), c.nr) << c.cell;
    if (c.rest) {
      EXPECT_EQ(SCSplitGroupCellRest(cell, c.nr), QString::fromLatin1(c.rest)) << c.cell;
    }
  }
}

QString Imob(int32_t siruta, const QString& nrIE = {}) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FAddress.SetAddressSiruta(siruta);
  im.FNrIE = nrIE;
  return im.SaveToCsvString(u',');
}

class SCSplitTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    out = Path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const struct {
      int id;
      const char* group;
      int32_t siruta;
      const char* nrIE;
      bool outline;
    } data[] = {{105, "2", 201, "", true},           // sector 2, in the built-up area
                {101, "10 - de verificat", 202, "77", false},
                {103, "1", 201, "", true},
                {102, "2", 200, "", false},          // sector 2, outside it: mixed
                {104, "10", 0, "77", false}};
    TMemRowStore t(kSectorColCount, 6);
    for (int r = 1; r <= 5; ++r) {
      const auto& d = data[r - 1];
      t.SetCell(wcIdTeren, r, QString::number(d.id));
      t.SetCell(16, r, QString::fromLatin1(d.group));
      t.SetCell(wcImobil, r, Imob(d.siruta, QString::fromLatin1(d.nrIE)));
      if (d.outline) t.SetOutline(r, wftest::Square(500000 + 30 * r, 400000, 20, QStringLiteral("P"), 4 * r));
    }
    rows.TakeRows(t);
    Editor().Document().WorkFile().Info().OmitDblNrIE = QStringLiteral("77,88");
    Editor().Document().WorkFile().Info().CaleActe = out + QStringLiteral("/acte");
    in.nrLucr = QStringLiteral("L7");
    in.dataLucr = QDate(2026, 3, 4);
    in.sirutaUAT = 200;
    in.fileSC = &Editor().Document().WorkFile();
    in.rows = &rows;
    in.folder = out;
    in.set.incNrLucr = true;
  }
  // File name -> its work number, sector, SIRUTA, destination, IE list,
  // deeds folder, then per row: land id, group cell, has an outline.
  QString Dump() {
    const auto r = test::Run(QStringLiteral("python3"),
                             {"-c",
                              "import sys, os, xml.etree.ElementTree as E\n"
                              "for f in sorted(os.listdir(sys.argv[1])):\n"
                              "  if not f.endswith('.SCxml'): continue\n"
                              "  root=E.parse(os.path.join(sys.argv[1],f)).getroot()\n"
                              "  i=root.find('.//Sector/..')\n"
                              "  t=lambda n,k: (n.findtext(k) or '')\n"
                              "  print(f, t(root.find('InfoLucrare'),'Numar'), t(root.find('InfoLucrare'),'Data'), t(i,'Sector'),"
                              " t(i,'Siruta'), t(i,'DestTeren'), t(i,'OmitDblNrIE'), t(i,'CaleActeRel') or t(i,'CaleActe'))\n"
                              "  for m in root.find('Imobile'):\n"
                              "    print(' ', t(m,'Col2'), repr(t(m,'Col16')), m.find('EntPoly') is not None)\n",
                              out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
  }
  QString out;
  TSCSplitInput in;
};

TEST(SCSplitNrLucr, NumberOfNumberYearGrowsTheYearStays) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"12/2024", "13/2024"}, {"009/2024", "010/2024"}, {"99 / 2025", "100 / 2025"},
               {"L12/2024", "L13/2024"}, {"L7", "L8"},          {"12/24", "12/25"}};
  for (const auto& c : cases) EXPECT_EQ(IncNrLucrSC(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(SCSplitTest, OneFilePerSectorInAscendingOrder) {
  PLOVIT_REQUIRE_TOOL("python3");
  const TSCSplitResult res = MakeMultiSC(in, {}, nullptr);
  ASSERT_EQ(res.status, TSCSplitResult::Completed) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(res.nrSaved, 3);
  QStringList names;
  for (const QString& f : res.files) names << QFileInfo(f).fileName();
  EXPECT_EQ(names, (QStringList{"S1.SCxml", "S2.SCxml", "S10.SCxml"}));
  // Work numbers follow the order of writing; sector 2 holds built-up and
  // outside land (the unit's code, mixed); the others take their first
  // property's code; 77 is listed twice for the two rows carrying it.
  EXPECT_EQ(Dump(), QStringLiteral("S1.SCxml L7 04.03.2026 1 201 1  acte/\n"
                                   "  103 '' True\n"
                                   "S10.SCxml L9 04.03.2026 10 202 1 77,77 acte/\n"
                                   "  101 'de verificat' False\n"
                                   "  104 '' False\n"
                                   "S2.SCxml L8 04.03.2026 2 200 2  acte/\n"
                                   "  102 '' False\n"
                                   "  105 '' True\n"));
  // The source table is unchanged.
  EXPECT_EQ(rows.Cell(16, 2), QStringLiteral("10 - de verificat"));
}

TEST_F(SCSplitTest, GridOrderKeptWithoutSortAndPlanColumn) {
  PLOVIT_REQUIRE_TOOL("python3");
  for (int r = 1; r <= 5; ++r) rows.SetCell(wcPlansa, r, QStringLiteral("4"));
  in.set.sortIdTeren = false;
  in.set.colNrSC = 0;
  in.set.prefixSC = QStringLiteral("Sect");
  ASSERT_EQ(MakeMultiSC(in, {}, nullptr).nrSaved, 1);
  EXPECT_TRUE(Dump().startsWith(QStringLiteral("Sect4.SCxml L7 04.03.2026 4 200 2 77,77 acte/\n"
                                               "  105 '2' True\n  101 '10 - de verificat' False\n  103 '1' True\n")));
}

TEST_F(SCSplitTest, WorkNumberOfNumberYearFormGrowsItsNumber) {
  PLOVIT_REQUIRE_TOOL("python3");
  in.nrLucr = QStringLiteral("12/2024");
  ASSERT_EQ(MakeMultiSC(in, {}, nullptr).nrSaved, 3);
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QStringLiteral("S1.SCxml 12/2024 "))) << d.toStdString();
  EXPECT_TRUE(d.contains(QStringLiteral("S2.SCxml 13/2024 "))) << d.toStdString();
  EXPECT_TRUE(d.contains(QStringLiteral("S10.SCxml 14/2024 "))) << d.toStdString();
}

TEST_F(SCSplitTest, RefusedOverwriteUsesNoWorkNumber) {
  PLOVIT_REQUIRE_TOOL("python3");
  QFile old(out + QStringLiteral("/S2.SCxml"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  sink.answer = {mrNo, false};
  const TSCSplitResult res = MakeMultiSC(in, {}, nullptr);
  ASSERT_EQ(res.status, TSCSplitResult::Completed);
  EXPECT_EQ(res.nrSaved, 2);
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("S2.SCxml")));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old");
  old.close();
  ASSERT_TRUE(old.remove());
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QStringLiteral("S10.SCxml L8 "))) << d.toStdString();
  // Cancel stops the run at that sector: only S1 is written.
  sink.answer = {mrCancel, false};
  QDir(out).remove(QStringLiteral("S10.SCxml"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  const TSCSplitResult stopped = MakeMultiSC(in, {}, nullptr);
  EXPECT_EQ(stopped.status, TSCSplitResult::Stopped);
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/S10.SCxml")));
}

TEST_F(SCSplitTest, AReadOnlyFolderLeavesNoHalfFile) {
  const QString ro = Path(QStringLiteral("ro"));
  const test::TChildRun child = test::RunWithMountFault(
      test::TMountFault::ReadOnlyFolder, ro, [](const QString&) {},
      [&](const QString& dir) {
        in.folder = dir;
        const TSCSplitResult r = MakeMultiSC(in, {}, nullptr);
        const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        if (r.nrSaved != 0 || !left.isEmpty()) {
          std::fprintf(stderr, "saved %d left %s\n", r.nrSaved, qPrintable(left.join(u',')));
          return 1;
        }
        return 0;
      });
  PLOVIT_EXPECT_FAULT_RAN(child);
  EXPECT_EQ(child.exitCode, 0);
}

TEST_F(SCSplitTest, RefusalsWriteNothing) {
  const auto files = [&] { return QDir(out).entryList(QDir::Files); };
  rows.SetCell(16, 4, QStringLiteral("x-2"));
  TSCSplitResult r = MakeMultiSC(in, {}, nullptr);
  EXPECT_EQ(r.status, TSCSplitResult::BadSectNr);
  EXPECT_EQ(r.badRow, 4);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("rândul 4"))) << sink.errors[0].toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("„Observaţii de lucru”")));
  EXPECT_TRUE(files().isEmpty());
  rows.SetCell(16, 4, QStringLiteral("2"));
  in.folder.clear();
  EXPECT_EQ(MakeMultiSC(in, {}, nullptr).status, TSCSplitResult::NoFolder);
  in.folder = out + QStringLiteral("/nu-exista");
  EXPECT_EQ(MakeMultiSC(in, {}, nullptr).status, TSCSplitResult::FolderMissing);
  ASSERT_EQ(sink.errors.size(), 3);
  EXPECT_TRUE(sink.errors[2].contains(QStringLiteral("nu-exista")));
  // A prefix leading out of the folder is refused before anything is written.
  in.folder = out;
  for (const char* p : {"../S", "a/b", "..", "S:1"}) {
    in.set.prefixSC = QString::fromLatin1(p);
    EXPECT_EQ(MakeMultiSC(in, {}, nullptr).status, TSCSplitResult::BadPrefix) << p;
  }
  EXPECT_TRUE(QDir(tmp.path()).entryList({"*.SCxml"}, QDir::Files).isEmpty());
  in.set.prefixSC = QStringLiteral("S");
  // Stopped in the first sector's pass: nothing written.
  int asked = 0;
  EXPECT_EQ(MakeMultiSC(in, [&] { return ++asked < 2; }, nullptr).status, TSCSplitResult::Stopped);
  EXPECT_TRUE(files().isEmpty());
}

TEST_F(SCSplitTest, SettingsKeptInTheOptionsFile) {
  {
    TIniFis ini(files.optFile, true);
    ini.WriteString(QStringLiteral("Section MakeMultiSC"), QStringLiteral("PrefixSC"), QStringLiteral("../../x"));
    ASSERT_TRUE(ini.UpdateFile());
    TSCSplitSettings stored;
    stored.Read(files.optFile);
    EXPECT_EQ(stored.prefixSC, QStringLiteral("S"));  // a stored prefix out of the folder is not taken
  }
  TSCSplitSettings s;
  s.Read(files.optFile);
  EXPECT_EQ(s.colNrSC, 1);
  EXPECT_EQ(s.prefixSC, QStringLiteral("S"));
  s.colNrSC = 0;
  s.prefixSC = QStringLiteral("Sect");
  s.sortIdTeren = false;
  s.incNrLucr = true;
  ASSERT_TRUE(s.Write(files.optFile));
  TSCSplitSettings back;
  back.Read(files.optFile);
  EXPECT_EQ(back.colNrSC, 0);
  EXPECT_EQ(back.prefixSC, QStringLiteral("Sect"));
  EXPECT_FALSE(back.sortIdTeren);
  EXPECT_TRUE(back.incNrLucr);
}

}  // namespace
}  // namespace plovit::cadastre::editing
