// Renumbering and the typed lists across the UAT: the list parsers, the start
// of a land-identifier renumbering, the sector files renamed in two phases
// (held files, injected failures, undo) and the land identifiers of every
// sector file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenCMFind.h"
#include "LangLine.h"
#include "PlovitTest.h"
#include "UATRenum.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::editing;
using namespace plovit::cadastre::wftest;

namespace {

// The interface in Romanian for the test's life: the language table's
// Romanian captions.
struct TRomanianLines {
  TRomanianLines() {
    QFile tsv(test::SourceDir() + QStringLiteral("/lang/lines.tsv"));
    if (tsv.open(QIODevice::ReadOnly))
      for (const QByteArray& raw : tsv.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(u'\t');
        if (f.size() == 4) lines.insert(f[0].toInt(), f[3].section(u';', 0, 0));
      }
    SetLangLineSource([this](int line) { return lines.value(line); });
  }
  ~TRomanianLines() { SetLangLineSource({}); }
  QHash<int, QString> lines;
};

QList<int64_t> L(std::initializer_list<int64_t> v) { return QList<int64_t>(v); }

TEST(UATLists, LandIdentifierListsAsTyped) {
  const struct {
    const char* text;
    QList<int64_t> want;
  } cases[] = {
      {"5-7;12", L({5, 6, 7, 12})},
      {"12 5,5", L({5, 12})},          // each once, ascending
      {"0;-3", L({})},                 // only values from 1 up
      {"3-1", L({})},                  // a reversed range adds nothing
      {"a, 7 ,x", L({7})},             // what is no number is dropped
      {"1-2000000", L({})},            // a range over the cap adds nothing
      {"  ", L({})},
      {"9223372036854775807", L({INT64_MAX})},
  };
  for (const auto& c : cases) EXPECT_EQ(UATParseIdTerenList(QString::fromUtf8(c.text)), c.want) << c.text;
  EXPECT_TRUE(UATRangeHasId(L({5, 12}), 10, 12));
  EXPECT_FALSE(UATRangeHasId(L({5, 12}), 6, 11));
  EXPECT_FALSE(UATRangeHasId(L({}), 0, 100));
}

TEST(UATLists, TitleNumbersMatchWholeTitlesOnly) {
  EXPECT_EQ(UATParseTitleList(QStringLiteral("12; A7 ,,x")), (QStringList{"12", "A7", "x"}));
  EXPECT_TRUE(UATParseTitleList(QStringLiteral(" ; ,")).isEmpty());
  const QStringList s{"123"};
  const struct {
    const char* field;
    bool match;
  } cases[] = {{"123", true}, {"1234", false}, {"A;123", true}, {"A; 123 ", true}, {"0123", false},
               {"", false}, {"12", false}, {"123a", false}};
  for (const auto& c : cases) EXPECT_EQ(UATTitleMatches(QString::fromUtf8(c.field), s), c.match) << c.field;
  EXPECT_FALSE(UATTitleMatches(QStringLiteral("a12"), {QStringLiteral("A12")}));  // letter case counts
}

TEST(UATLists, RenumberingStartIsAPositiveInteger) {
  for (const char* bad : {"", "0", "-5", "abc", "1.5", "12a", "99999999999999999999"})
    EXPECT_FALSE(UATRenumStart(QString::fromUtf8(bad)).has_value()) << bad;
  EXPECT_EQ(UATRenumStart(QStringLiteral(" 100 ")), 100);
  EXPECT_EQ(UATDefaultRenumStart({"", "40", "7", "x"}), 0);  // "x" counts as 0
  EXPECT_EQ(UATDefaultRenumStart({"", "40", "7"}), 7);
  EXPECT_EQ(UATDefaultRenumStart({"", " "}), 1);
}

// ---- sector files on disk
class UATRenumFiles : public ::testing::Test {
 protected:
  QString Path(const QString& n) const { return Dir.filePath(n); }
  // A sector file whose sector number is nr.
  QString Sector(const QString& name, const QString& nr, QStringList ids = {"101", "", "102"}) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, ids.size() + 1);
    for (int i = 0; i < ids.size(); ++i) {
      r.SetCell(wcIdTeren, i + 1, ids[i]);
      r.SetCell(wcSupMas, i + 1, QString::number(100 + i));
      r.SetOutline(i + 1, Square(500000 + 10 * i, 600000, 10, QStringLiteral("P"), 4 * i + 1));
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    return Path(name);
  }
  // The sector number stored in a file, read by python3.
  QString SectNrByPython(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,zipfile,xml.etree.ElementTree as E\n"
                            "f=sys.argv[1]\n"
                            "d=zipfile.ZipFile(f).read('doc.xml') if zipfile.is_zipfile(f) else open(f,'rb').read()\n"
                            "r=E.fromstring(d)\n"
                            "print([e.text for e in r.iter() if e.tag=='Sector'][0] or '')"),
             file});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  QStringList Names() const {
    return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
  QTemporaryDir Dir;
};

TEST_F(UATRenumFiles, PlanKeepsExtensionsAndRowsWithoutFileUseUpTheirNumber) {
  const QString a = Sector("x.SCxml", "1"), c = Sector("y.scxml", "3");
  const auto plan = UATPlanRenumFiles({a, QString(), c, Path("gone.SCxml")}, 1, QStringLiteral(" S1 "));
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].Row, 1);
  EXPECT_EQ(plan[0].To, Path("S1.SCxml"));
  EXPECT_EQ(plan[1].Row, 3);
  EXPECT_EQ(plan[1].To, Path("S3.scxml"));
  // A start that would leave the folder renames nothing.
  for (const char* bad : {"../S1", "a/b", "C:x", "..", "S*1"})
    EXPECT_TRUE(UATPlanRenumFiles({a, c}, 1, QString::fromUtf8(bad)).empty()) << bad;
  const auto zeros = UATPlanRenumFiles({a, c}, 1, QStringLiteral("S09"));
  ASSERT_EQ(zeros.size(), 2u);
  EXPECT_EQ(zeros[0].To, Path("S09.SCxml"));  // the start as typed, then without leading zeros
  EXPECT_EQ(zeros[1].To, Path("S10.scxml"));
}

TEST_F(UATRenumFiles, SwappedNamesEachFileKeepsItsContentAndUndoBringsThemBack) {
  // Row 1 holds the file named S2 (sector 1), row 3 the one named S1 (sector 3).
  const QString s2 = Sector("S2.SCxml", "1"), s1 = Sector("S1.SCxml", "3");
  const auto plan = UATPlanRenumFiles({s2, QString(), s1}, 1, QStringLiteral("S1"));
  ASSERT_EQ(plan.size(), 2u);
  const TUATRenameResult r = UATRenameFiles(plan);
  ASSERT_TRUE(r.Ok) << r.Why.toStdString();
  EXPECT_EQ(r.Renamed, 2);
  EXPECT_EQ(Names(), (QStringList{"S1.SCxml", "S3.SCxml"})) << "no temporary file, no numbered suffix";
  EXPECT_EQ(SectNrByPython(Path("S1.SCxml")), "1");
  EXPECT_EQ(SectNrByPython(Path("S3.SCxml")), "3");
  const TUATRenameResult u = UATRenameFiles(UATReversePlan(plan));
  ASSERT_TRUE(u.Ok) << u.Why.toStdString();
  EXPECT_EQ(Names(), (QStringList{"S1.SCxml", "S2.SCxml"}));
  EXPECT_EQ(SectNrByPython(Path("S2.SCxml")), "1");
  EXPECT_EQ(SectNrByPython(Path("S1.SCxml")), "3");
}

// The renames kept with the undo step: its first Redo (as it is kept) does
// nothing, Undo gives the files their names back, Redo the new ones; a rename
// that fails is reported. The file column keeps its folder part as typed.
TEST_F(UATRenumFiles, TheRenamesAreUndoneAndRedoneWithTheirStep) {
  const QString a = Sector("A.SCxml", "1");
  const auto plan = UATPlanRenumFiles({a}, 1, QStringLiteral("S1"));
  ASSERT_TRUE(UATRenameFiles(plan).Ok);
  std::vector<TUATRenameResult> reports;
  const std::unique_ptr<TWorkCommand> cmd =
      UATRenameFilesCommand(plan, [&](const TUATRenameResult& r) { reports.push_back(r); });
  cmd->Redo();
  EXPECT_EQ(Names(), QStringList{"S1.SCxml"});
  cmd->Undo();
  EXPECT_EQ(Names(), QStringList{"A.SCxml"});
  cmd->Redo();
  EXPECT_EQ(Names(), QStringList{"S1.SCxml"});
  EXPECT_TRUE(reports.empty());
  QFile::remove(Path("S1.SCxml"));
  cmd->Undo();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].Ok);
  EXPECT_FALSE(reports[0].Why.isEmpty());
  EXPECT_EQ(UATCellWithFileName(QStringLiteral("sub\\dir/A.SCxml"), "S1.SCxml"), QStringLiteral("sub\\dir/S1.SCxml"));
  EXPECT_EQ(UATCellWithFileName(QStringLiteral("..\\A.SCxml"), "S1.SCxml"), QStringLiteral("..\\S1.SCxml"));
  EXPECT_EQ(UATCellWithFileName(QStringLiteral("A.SCxml"), "S1.SCxml"), QStringLiteral("S1.SCxml"));
}

TEST_F(UATRenumFiles, RefusalsRenameNothing) {
  const QString a = Sector("A.SCxml", "1"), b = Sector("B.SCxml", "2");
  Sector("S2.SCxml", "9");  // a user's file that no row names
  const QStringList before = Names();
  const TRomanianLines romanian;
  struct {
    const char* what;
    std::vector<TUATFileRename> plan;
    std::function<bool(const QString&)> held;
    QString why;
  } cases[] = {
      {"held", UATPlanRenumFiles({a, b}, 1, "N1"), [b](const QString& f) { return f == b; },
       QStringLiteral("Fişiere deschise în alt program: %1").arg(b)},
      {"outside file", {{1, a, Path("S1.SCxml")}, {2, b, Path("S2.SCxml")}}, nullptr,
       QStringLiteral("Există deja fişierul „%1”, care nu face parte din tabel.").arg(Path("S2.SCxml"))},
      {"same file twice", {{1, a, Path("N1.SCxml")}, {2, a, Path("N2.SCxml")}}, nullptr,
       QStringLiteral("Fişierul „%1” este trecut în mai multe rânduri ale tabelului.").arg(a)},
      {"name twice", {{1, a, Path("N1.SCxml")}, {2, b, Path("N1.SCxml")}}, nullptr,
       QStringLiteral("Numele „%1” ar fi dat la două fişiere.").arg(Path("N1.SCxml"))},
      {"missing file", {{1, a, Path("N1.SCxml")}, {2, Path("Z.SCxml"), Path("N2.SCxml")}}, nullptr,
       QStringLiteral("Fişierul „%1” cu sectorul cadastral nu există!").arg(Path("Z.SCxml"))},
  };
  for (auto& c : cases) {
    TUATRenameHooks h;
    h.isHeld = c.held ? c.held : [](const QString&) { return false; };
    int moves = 0;
    h.rename = [&moves](const QString& f, const QString& t) { ++moves; return QFile::rename(f, t); };
    const TUATRenameResult r = UATRenameFiles(c.plan, h);
    EXPECT_FALSE(r.Ok) << c.what;
    EXPECT_EQ(r.Why, c.why) << c.what;
    EXPECT_EQ(moves, 0) << c.what;
    EXPECT_EQ(Names(), before) << c.what;
  }
  TUATRenameHooks h;
  h.isHeld = [b](const QString& f) { return f == b; };
  EXPECT_EQ(UATRenameFiles(UATPlanRenumFiles({a, b}, 1, "N1"), h).Held, QStringList{b});
}

// A name taken by a file no row names, or given twice by a number text
// without digits, becomes the first free numbered name; the other file stays.
TEST_F(UATRenumFiles, ATakenNameGivesTheFirstFreeNumberedName) {
  const QString a = Sector("A.SCxml", "1"), b = Sector("B.SCxml", "2"), c = Sector("C.SCxml", "3");
  const QString user = Sector("S2.SCxml", "9");  // a user's file that no row names
  const QByteArray userBytes = [&] {
    QFile f(user);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const auto plan = UATPlanRenumFiles({a, b}, 1, QStringLiteral("S1"));
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].To, Path("S1.SCxml"));
  EXPECT_EQ(plan[1].To, Path("S2 (1).SCxml"));
  ASSERT_TRUE(UATRenameFiles(plan).Ok);
  QFile f(user);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), userBytes);
  const auto same = UATPlanRenumFiles({Path("S1.SCxml"), Path("S2 (1).SCxml"), c}, 1, QStringLiteral("N"));
  ASSERT_EQ(same.size(), 3u);
  EXPECT_EQ(same[0].To, Path("N.SCxml"));
  EXPECT_EQ(same[1].To, Path("N (1).SCxml"));
  EXPECT_EQ(same[2].To, Path("N (2).SCxml"));
  EXPECT_TRUE(UATRenameFiles(same).Ok);
}

TEST_F(UATRenumFiles, AFailureInEitherPhaseLeavesEveryNameAsBefore) {
  const QString a = Sector("S3.SCxml", "1"), b = Sector("S1.SCxml", "2"), c = Sector("S2.SCxml", "3");
  const QByteArray ba = ReadBytes(a), bb = ReadBytes(b), bc = ReadBytes(c);
  const auto plan = UATPlanRenumFiles({a, b, c}, 1, "S1");
  const TRomanianLines romanian;
  for (int failAt : {1, 2, 3, 4, 5}) {  // moves 1..3 are the first phase, 4..6 the second
    int n = 0;
    QStringList temps;  // the first phase's names, in plan order
    TUATRenameHooks h;
    h.isHeld = [](const QString&) { return false; };
    h.rename = [&](const QString& f, const QString& t) {
      if (++n == failAt) return false;
      if (n <= 3) temps << QFileInfo(t).fileName();
      return QFile::rename(f, t);
    };
    const TUATRenameResult r = UATRenameFiles(plan, h);
    EXPECT_FALSE(r.Ok) << failAt;
    // The first phase names the file that would not move; the second, the
    // temporary name and the name it was to take.
    if (failAt <= 3)
      EXPECT_EQ(r.Why, QStringLiteral("Fişierul „%1” nu poate fi redenumit.").arg(plan[size_t(failAt - 1)].From));
    else
      EXPECT_EQ(r.Why, QStringLiteral("Fişierul temporar „%1” nu poate fi redenumit în fişierul „%2” din motive "
                                      "necunoscute!")
                           .arg(temps.value(failAt - 4), plan[size_t(failAt - 4)].To))
          << failAt;
    EXPECT_TRUE(r.Stuck.isEmpty()) << failAt;
    EXPECT_EQ(Names(), (QStringList{"S1.SCxml", "S2.SCxml", "S3.SCxml"})) << failAt;
    EXPECT_EQ(ReadBytes(a), ba) << failAt;
    EXPECT_EQ(ReadBytes(b), bb) << failAt;
    EXPECT_EQ(ReadBytes(c), bc) << failAt;
  }
}

TEST_F(UATRenumFiles, LandIdentifiersFollowTableOrderAcrossSectors) {
  const QString a = Sector("A.SCxml", "1", {"7", "", "3"});
  const QString b = Sector("B.SCxml", "2", {"", ""});  // no identifier
  const QString c = Sector("C.SCxml", "3", {"55"});
  const QString held = Sector("D.SCxml", "4", {"9"});
  const QByteArray heldBytes = ReadBytes(held);
  TUATRenIdHooks h;
  h.backup = false;
  h.isHeld = [held](const QString& f) { return f == held; };
  int steps = 0;
  h.step = [&steps] { ++steps; };
  const TUATRenIdResult r =
      UATRenumIdTeren({{1, a}, {2, QString()}, {3, b}, {4, held}, {5, c}, {6, Path("gone.SCxml")}}, 100, h);
  EXPECT_EQ(steps, 6);
  ASSERT_EQ(r.Changed.size(), 3u);
  EXPECT_EQ(r.Changed[0].Row, 1);
  EXPECT_EQ(r.Changed[0].First, "100");
  EXPECT_EQ(r.Changed[0].Last, "101");
  EXPECT_EQ(r.Changed[1].Row, 3);
  EXPECT_EQ(r.Changed[1].First, "102");
  EXPECT_EQ(r.Changed[1].Last, "101");  // n and n - 1
  EXPECT_EQ(r.Changed[2].Row, 5);
  EXPECT_EQ(r.Changed[2].First, "102");
  EXPECT_EQ(r.Next, 103);
  EXPECT_EQ(r.Held, QStringList{held});
  EXPECT_EQ(ReadBytes(held), heldBytes);
  // The files read back: only the identifiers changed.
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(a, true, ver));
  EXPECT_EQ(w.Rows().Cell(wcIdTeren, 1), "100");
  EXPECT_EQ(w.Rows().Cell(wcIdTeren, 2), "");
  EXPECT_EQ(w.Rows().Cell(wcIdTeren, 3), "101");
  EXPECT_EQ(w.Rows().Cell(wcSupMas, 3), "102");
  EXPECT_EQ(w.Info().SectNr, "1");
}

}  // namespace

namespace {

TEST(UATFind, EveryOccurrenceMarkedWithoutOverlapOrCase) {
  const struct {
    const char* text;
    const char* find;
    bool ascii, matchCase;
    const char* want;
  } cases[] = {
      {"ABAB", "ab", false, false, "<b>AB</b><b>AB</b>"},
      {"aaaa", "aa", false, false, "<b>aa</b><b>aa</b>"},
      {"aaa", "aa", false, false, "<b>aa</b>a"},  // not overlapping
      {"ABab", "ab", false, true, "AB<b>ab</b>"},
      {"Ştefan şi", "s", true, false, "<b>Ş</b>tefan <b>ş</b>i"},  // folded to ASCII, the letters kept
      {"xyz", "ab", false, false, "xyz"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CMMarkFoundText(QString::fromUtf8(c.text), QString::fromUtf8(c.find), c.ascii, c.matchCase),
              QString::fromUtf8(c.want))
        << c.text << " / " << c.find;
}

}  // namespace
