// The drawings a CAD batch is given from its dialog's names, and the lines its
// report ends with. What must hold: only named rows of the range are drawn,
// a division's plots follow their row and a plot with no name is said, not
// drawn; every job that did not save is one line of the report, and the
// closing says how the batch ended with the count it really saved.
#include <QDir>
#include <QFile>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "GenCMDocFolders.h"
#include "GenCMDrawJobs.h"

namespace plovit::cadastre::editing {
namespace {

QString Ro(int, const char* ro) { return QString::fromUtf8(ro); }

std::vector<std::pair<int, int>> RowsAndLots(const std::vector<TCMDrawJob>& jobs) {
  std::vector<std::pair<int, int>> v;
  for (const TCMDrawJob& j : jobs) v.emplace_back(j.Row, j.Lot);
  return v;
}

class CMDrawJobs : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    // Row 1 a whole property, row 2 a division into two plots, row 3 another whole one.
    TMemRowStore fresh(kCadMultiColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      ancpitest::TAncpiWork w;
      ancpitest::FillCpWork(w);
      w.imobile.FOperType = r == 2 ? 5 : 0;
      if (r == 2)
        for (int k = 0; k < 2; ++k) {
          auto* plot = new TImobil;
          plot->CopyFrom(w.imobile.GetImobil(0));
          plot->FImobilType = kImobNou;
          w.imobile.Add(plot);
        }
      fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
      fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
      fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
    }
    rows.TakeRows(fresh);
    in.caleLucr = Path(QStringLiteral("lucrari/"));
    in.aut = ancpitest::AncpiSurveyor();
    in.iniFile = Path(QStringLiteral("Plovit.ini"));
    in.dataLucr = 46375;
    ASSERT_TRUE(QDir().mkpath(in.caleLucr + QStringLiteral("L2")));
  }
  void TearDown() override {
    CMFixture::TearDown();
    ResetVocabRegisters();
  }
  void WriteIni(const char* save) {
    QFile f(in.iniFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[GridFilePdfDxfPAD]\r\nSave1=") + save + "\r\nDir1=loturi\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  QStringList Names() const {
    // Row 3 not chosen in the dialog.
    return {QString(), in.caleLucr + QStringLiteral("L1/PAD L1.dwg"), in.caleLucr + QStringLiteral("L2/PAD L2.dwg"),
            QStringLiteral("  ")};
  }
  TCMDocFoldersIn in;
};

// The row's own drawing, then its plots' in list order; rows not named and
// the header row (top 0) give none.
TEST_F(CMDrawJobs, PadRowsThenTheirPlots) {
  WriteIni("Da");
  QStringList said;
  const auto jobs = PadDrawJobsCM(rows, 0, 3, Names(), in, Ro, [&](const QString& why) { said << why; });
  EXPECT_EQ(RowsAndLots(jobs), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {2, 2}}));
  EXPECT_TRUE(said.isEmpty());
  ASSERT_EQ(jobs.size(), 4u);
  EXPECT_EQ(jobs[2].Dwg, QDir::cleanPath(in.caleLucr + QStringLiteral("L2/loturi/Anexa L2 - (Lot 1).dwg")));
  // A range of row 1 only leaves the division out.
  EXPECT_EQ(RowsAndLots(PadDrawJobsCM(rows, 1, 1, Names(), in, Ro, {})),
            (std::vector<std::pair<int, int>>{{1, 0}}));
}

// Plots the settings give no name: the row is still drawn, each plot said once.
TEST_F(CMDrawJobs, PadPlotsWithoutANameAreSaidNotDrawn) {
  WriteIni("Nu");
  QStringList said;
  const auto jobs = PadDrawJobsCM(rows, 1, 3, Names(), in, Ro, [&](const QString& why) { said << why; });
  EXPECT_EQ(RowsAndLots(jobs), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
  ASSERT_EQ(said.size(), 2);
  EXPECT_EQ(said[0], QStringLiteral("Rândul 2: lotul 1 nu are un nume de desen (anexa PAD nu se salvează)."));
  EXPECT_TRUE(said[1].contains(QStringLiteral("lotul 2")));
}

TEST(CMDrawJobsPit, OneJobANamedRowOfTheRange) {
  const QStringList names{QStringLiteral("h.dwg"), QStringLiteral("a.dwg"), QString(), QStringLiteral(" "),
                          QStringLiteral("d.dwg")};
  struct Case {
    int top, bottom;
    std::vector<int> rows;
  };
  for (const Case& c : {Case{0, 9, {1, 4}}, Case{2, 4, {4}}, Case{2, 3, {}}, Case{4, 2, {}}, Case{1, 1, {1}}}) {
    std::vector<int> got;
    for (const TCMDrawJob& j : PitDrawJobsCM(c.top, c.bottom, names)) {
      got.push_back(j.Row);
      EXPECT_EQ(j.Lot, 0);
      EXPECT_EQ(j.Dwg, names[j.Row]);
    }
    EXPECT_EQ(got, c.rows) << c.top << ".." << c.bottom;
  }
}

TEST(CMDrawJobsReport, EachUnsavedJobALineThenHowTheBatchEnded) {
  TCMDrawBatch b;
  b.Jobs = {{{1, 0, "a"}, TCMDrawEnd::Saved, {}},       {{2, 0, "b"}, TCMDrawEnd::Declined, {}},
            {{3, 0, "c"}, TCMDrawEnd::NotLoaded, {}},   {{4, 1, "d"}, TCMDrawEnd::NotOpened, {}},
            {{5, 0, "e"}, TCMDrawEnd::NothingSent, {}}, {{6, 0, "f"}, TCMDrawEnd::TimedOut, {}},
            {{7, 0, "g"}, TCMDrawEnd::NotReplaced, QStringLiteral("g ţinut deschis")}};
  b.Saved = 1;
  QStringList lines;
  QList<bool> bolds;
  const TCMLineFn sink = [&](const QString& l, bool bold) {
    lines << l;
    bolds << bold;
  };
  CadBatchJobLinesCM(b, 45000, Ro, sink);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("     Rândul 2: desenul existent a fost păstrat"),
                                QStringLiteral("     Rândul 3: datele rândului nu pot fi citite sau operaţiunea nu "
                                               "priveşte imobile întregi"),
                                QStringLiteral("     Rândul 4: CAD-ul nu a deschis desenul"),
                                QStringLiteral("     Rândul 5: rândul nu are ce desena"),
                                QStringLiteral("     Rândul 6: CAD-ul nu a răspuns în 45 s; desenul existent a rămas "
                                               "neschimbat"),
                                QStringLiteral("     Rândul 7: g ţinut deschis")}));
  EXPECT_FALSE(bolds.contains(true));

  const QString rule(60, QChar('_'));
  const QString saved = QStringLiteral("Salvate: %1");
  struct Case {
    const char* what;
    bool stopped, ended;
    int saved;
    QStringList lines;
    QList<bool> bolds;
  };
  const Case cases[] = {
      {"ran to the end", false, false, 2,
       {rule, QStringLiteral("Salvare finalizată"), QStringLiteral("     Salvate: 2")}, {false, true, false}},
      {"nothing saved", false, false, 0, {rule, QStringLiteral("     Salvate: 0")}, {false, false}},
      {"ended at a timeout", false, true, 1, {rule, QStringLiteral("     Salvate: 1")}, {false, false}},
      {"stopped: none counted", true, false, 3,
       {rule, QStringLiteral("Oprire forţată. Aşteptaţi ..."), QStringLiteral("     Salvate: 0")},
       {false, true, false}},
  };
  for (const Case& c : cases) {
    TCMDrawBatch r;
    r.Saved = c.saved;
    r.Ended = c.ended;
    lines.clear();
    bolds.clear();
    CadBatchClosingLinesCM(r, c.stopped, saved, sink);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(bolds, c.bolds) << c.what;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
