// The sector number and the work date carried from the UAT table into the
// sector files: each change rewrites only the intended value, Undo writes the
// file's old value back, a file held by another program is left alone and
// named, and the file stamp is the local wall clock read as UTC.
#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenUATSync.h"
#include "UATSectorRows.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

// Every element of the two files, path by path, whose text or attributes
// differ (or that only one of them has).
constexpr char kPyDiff[] = R"(import sys,xml.etree.ElementTree as ET
def flat(p):
  out={};seen={}
  def walk(e,path):
    k=path+'/'+e.tag;seen[k]=seen.get(k,0)+1;k+='[%d]'%seen[k]
    out[k]=((e.text or '').strip(),sorted(e.attrib.items()))
    for c in e: walk(c,k)
  walk(ET.parse(p).getroot(),'');return out
a,b=flat(sys.argv[1]),flat(sys.argv[2])
for k in sorted(set(a)|set(b)):
  if a.get(k)!=b.get(k): print(k.split('/')[-2].split('[')[0]+'/'+k.split('/')[-1].split('[')[0], (b.get(k) or ('',))[0])
)";

class UATSync : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Sector("A.SCxml", "1");
    Sector("B.SCxml", "2");
    Rows.SetCell(kUATColSectNr, 1, "1");
    Rows.SetCell(kUATColFile, 1, "A.SCxml");
    Rows.SetCellTag(kUATColFile, 1, -5);  // a checked geometry
    Rows.SetCell(kUATColSectNr, 2, "2");
    Rows.SetCell(kUATColFile, 2, "B.SCxml");
    Rows.SetCell(kUATColSectNr, 3, "3");  // no file
  }
  QString Path(const QString& name) const { return Dir.filePath(name); }
  void Sector(const QString& name, const QString& nr) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 2);
    r.SetCell(wcIdTeren, 1, "101");
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    w.Info().Siruta = 54975;
    w.Info().LucrData = "01.02.2024";
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
  }
  TInfo InfoOf(const QString& name) {
    TFileDocCad w(true);
    int32_t n = 0;
    EXPECT_TRUE(w.LoadColsFromSCxmlFile(Path(name), TFileDocCad::TSectorColumns{}, n));
    return w.Info();
  }
  QString Diff(const QString& before, const QString& name) {
    const test::ProcResult r = test::Run("python3", {"-c", kPyDiff, before, Path(name)});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
  }
  QString Keep(const QString& name) {
    const QString copy = Path(name + ".before");
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(Path(name), copy));
    return copy;
  }

  QTemporaryDir Dir;
  TMemRowStore Rows{kUATSectorColCount, 4};
  TUATSectorFiles Files{Rows, [this](int r) {
                          const QString c = Rows.Cell(kUATColFile, r);
                          return c.isEmpty() ? QString() : Path(c);
                        }};
};

TEST_F(UATSync, SectorNumberReachesItsFileOnceAndUndoWritesItBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString before = Keep("A.SCxml"), beforeB = Keep("B.SCxml");
  const QStringList snap = Files.SaveColSectNr();
  ASSERT_EQ(snap, (QStringList{"", "1", "2", "3"}));
  Rows.SetCell(kUATColSectNr, 1, "7");
  Rows.SetCell(kUATColSectNr, 3, "9");  // no file: the table alone
  const TUATRewrite res = Files.ChangeSectNrInFiles(snap);
  EXPECT_EQ(res.Written, 1);
  EXPECT_TRUE(res.Held.isEmpty() && res.Failed.isEmpty());
  EXPECT_EQ(Diff(before, "A.SCxml"), "InfoSector/Sector 7");
  EXPECT_EQ(Diff(beforeB, "B.SCxml"), "");
  EXPECT_GT(Rows.CellTag(kUATColFile, 1), 0);  // the checked mark dropped with the rewrite
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), UATFileStamp(Path("A.SCxml")));

  TWorkUndoStack* undo = Rows.UndoStack();
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  EXPECT_EQ(InfoOf("A.SCxml").SectNr, "1");
  EXPECT_EQ(Diff(before, "A.SCxml"), "");
  undo->Redo();
  EXPECT_EQ(InfoOf("A.SCxml").SectNr, "7");
}

TEST_F(UATSync, NothingWrittenWhenRowsChangedSinceTheSnapshotOrNothingDiffers) {
  QStringList snap = Files.SaveColSectNr();
  EXPECT_EQ(Files.ChangeSectNrInFiles(snap).Written, 0);  // nothing differs
  Rows.SetCell(kUATColSectNr, 1, "7");
  snap.removeLast();  // a row removed since the snapshot
  EXPECT_EQ(Files.ChangeSectNrInFiles(snap).Written, 0);
  EXPECT_EQ(InfoOf("A.SCxml").SectNr, "1");
  EXPECT_FALSE(Rows.UndoStack()->CanUndo());
}

TEST_F(UATSync, HeldFileIsLeftAloneAndNamedAlsoOnUndo) {
  const QStringList snap = Files.SaveColSectNr();
  Rows.SetCell(kUATColSectNr, 1, "7");
  Rows.SetCell(kUATColSectNr, 2, "8");
  const int fd = ::open(Path("B.SCxml").toLocal8Bit().constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const TUATRewrite res = Files.ChangeSectNrInFiles(snap);
  EXPECT_EQ(res.Written, 1);
  EXPECT_EQ(res.Held, QStringList{Path("B.SCxml")});
  EXPECT_EQ(InfoOf("B.SCxml").SectNr, "2");
  EXPECT_EQ(InfoOf("A.SCxml").SectNr, "7");
  QStringList heldOnUndo;
  Files.SetHeldOnUndo([&](const QStringList& held) { heldOnUndo = held; });
  Rows.UndoStack()->Undo();
  EXPECT_EQ(heldOnUndo, QStringList{Path("B.SCxml")});
  EXPECT_EQ(InfoOf("A.SCxml").SectNr, "1");
  ::close(fd);
}

TEST_F(UATSync, WorkDateReachesEveryFileAndUndoRestoresEach) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString before = Keep("A.SCxml");
  Sector("B.SCxml", "2");
  {
    // B has its own date, which its undo must give back.
    TFileDocCad w(true);
    ASSERT_TRUE(w.ChangeSectDataLucrSCxmlFile(Path("B.SCxml"), "03.03.2023"));
  }
  const TUATRewrite res = Files.ChangeDataLucrInFiles("15.06.2025");
  EXPECT_EQ(res.Written, 2);
  EXPECT_EQ(Diff(before, "A.SCxml"), "InfoLucrare/Data 15.06.2025");
  EXPECT_EQ(InfoOf("B.SCxml").LucrData, "15.06.2025");
  Rows.UndoStack()->Undo();
  EXPECT_EQ(Diff(before, "A.SCxml"), "");
  EXPECT_EQ(InfoOf("B.SCxml").LucrData, "03.03.2023");
}

void Touch(const QString& file, int secs) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QFileInfo(file).lastModified().addSecs(secs), QFileDevice::FileModificationTime));
}

struct TCountProgress : TWorkProgress {
  int started = -1, steps = 0, finished = 0;
  void Start(int count) override { started = count; }
  void Step() override { ++steps; }
  void Finish() override { ++finished; }
};

TEST_F(UATSync, ChangedFilesReadAgainByStampMagnitude) {
  Sector("C.SCxml", "3");
  Rows.InsertRow(4);
  Rows.InsertRow(5);
  // Row 3: a file that disappeared; row 5: a file there that does not read.
  Rows.SetCell(kUATColFile, 3, "gone.SCxml");
  Rows.SetCellTag(kUATColFile, 3, 1000);
  Rows.SetOutline(3, wftest::Square(500000, 400000, 10, QStringLiteral("G")));
  Rows.SetCell(kUATColHandle, 3, "2A");
  Rows.SetCell(kUATColArea, 3, "100");
  Rows.SetCell(7, 3, "T12");
  Rows.SetCell(kUATColFile, 4, "C.SCxml");
  {
    QFile bad(Path("bad.SCxml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<not a sector");
  }
  Rows.SetCell(kUATColFile, 5, "bad.SCxml");
  Rows.SetCellTag(kUATColFile, 5, 1000);
  Rows.SetOutline(5, wftest::Square(500000, 400000, 10, QStringLiteral("H")));
  Rows.SetCell(kUATColArea, 5, "100");
  Rows.SetCell(7, 5, "T13");
  // A: stamp of the present file, then touched; B: checked geometry, not
  // touched; C: present stamp, untouched.
  Rows.SetCellTag(kUATColFile, 1, UATFileStamp(Path("A.SCxml")));
  Rows.SetCellTag(kUATColFile, 2, -UATFileStamp(Path("B.SCxml")));
  Rows.SetCellTag(kUATColFile, 4, UATFileStamp(Path("C.SCxml")));
  Touch(Path("A.SCxml"), 120);
  QStringList read;
  const auto reader = [&](int row, const QString& file, bool& changed) {
    read << QString("%1:%2").arg(row).arg(QFileInfo(file).fileName());
    changed = true;
    return QFileInfo(file).fileName() != "bad.SCxml";
  };
  TCountProgress progress;
  const auto res = Files.UpdateRowsOfChangedFiles(reader, true, &progress);
  EXPECT_EQ(read, (QStringList{"1:A.SCxml", "5:bad.SCxml"}));
  EXPECT_EQ(res.Read, 1);
  EXPECT_EQ(res.Unreadable, 2);
  EXPECT_EQ(res.Missing, std::vector<int>{3});
  EXPECT_TRUE(res.Changed);
  EXPECT_FALSE(res.Stopped);
  EXPECT_FALSE(ProcessRunning);
  EXPECT_EQ(progress.started, 5);
  EXPECT_EQ(progress.steps, 5);
  EXPECT_EQ(progress.finished, 1);
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), UATFileStamp(Path("A.SCxml")));
  EXPECT_LT(Rows.CellTag(kUATColFile, 2), 0);  // the checked mark kept
  // The row of the missing file: stamp 0, everything else as it was.
  EXPECT_EQ(Rows.CellTag(kUATColFile, 3), 0);
  ASSERT_NE(Rows.Outline(3), nullptr);
  EXPECT_NEAR(Rows.Outline(3)->Area(), 100, 1e-6);
  EXPECT_EQ(Rows.Cell(kUATColHandle, 3), "2A");
  EXPECT_EQ(Rows.Cell(kUATColArea, 3), "100");
  EXPECT_EQ(Rows.Cell(7, 3), "T12");
  EXPECT_EQ(Rows.Cell(kUATColFile, 3), "gone.SCxml");
  // The row of the file that does not read: stamp 0, outline, area and file
  // columns cleared, the file name kept.
  EXPECT_EQ(Rows.CellTag(kUATColFile, 5), 0);
  EXPECT_EQ(Rows.Outline(5), nullptr);
  for (int c : {kUATColArea, 7}) EXPECT_EQ(Rows.Cell(c, 5), "") << c;
  EXPECT_EQ(Rows.Cell(kUATColFile, 5), "bad.SCxml");
  // A second pass reads nothing more but the files that do not read.
  read.clear();
  EXPECT_EQ(Files.UpdateRowsOfChangedFiles(reader, true).Read, 0);
  EXPECT_EQ(read, QStringList{"5:bad.SCxml"});
  EXPECT_NE(Rows.Outline(3), nullptr);
  // The clearing is one undoable change per cell: Undo brings the outline back.
  while (Rows.UndoStack()->CanUndo() && !Rows.Outline(5)) Rows.UndoStack()->Undo();
  EXPECT_NE(Rows.Outline(5), nullptr);
}

TEST_F(UATSync, UnreadableWithoutClearingKeepsTheRowAndRowWithoutFileFollowsItsOutline) {
  Rows.SetCellTag(kUATColFile, 1, 1);
  Rows.SetCellTag(kUATColFile, 2, UATFileStamp(Path("B.SCxml")));
  Rows.SetCell(kUATColArea, 1, "55");
  Rows.SetOutline(3, wftest::Square(500000, 400000, 10, QStringLiteral("P")));
  Rows.SetCell(kUATColArea, 3, "1");
  Rows.SetCell(9, 3, "stale");
  const auto res = Files.UpdateRowsOfChangedFiles([](int, const QString&, bool&) { return false; }, false);
  EXPECT_EQ(res.Unreadable, 1);
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), 0);
  EXPECT_EQ(Rows.Cell(kUATColArea, 1), "55");
  EXPECT_EQ(Rows.Cell(kUATColArea, 3), "100");
  EXPECT_EQ(Rows.Cell(9, 3), "");
}

TEST_F(UATSync, RereadStopsBetweenFilesAndRefusesWhileAnotherRunHoldsTheFlag) {
  Rows.SetCellTag(kUATColFile, 1, 1);
  Rows.SetCellTag(kUATColFile, 2, 1);
  int reads = 0;
  const auto stopper = [&](int, const QString&, bool&) {
    ++reads;
    ProcessRunning = false;  // the user's Stop
    return true;
  };
  EXPECT_TRUE(Files.UpdateRowsOfChangedFiles(stopper, true).Stopped);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(Rows.CellTag(kUATColFile, 2), 1);
  ProcessRunning = true;
  EXPECT_EQ(Files.UpdateRowsOfChangedFiles(stopper, true).Read, 0);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(ProcessRunning);  // another run's flag left alone
  ProcessRunning = false;
}

// The re-read in two steps (the changed files loaded on workers a batch at a
// time, the rows filled in order) leaves every row as the one-step reader
// does, over more rows than a batch holds: changed, untouched, checked,
// missing and unreadable files and rows without one; a stop in a row ends the
// run there.
TEST_F(UATSync, RereadOnWorkersFillsTheRowsAsOneByOne) {
  constexpr int kRows = 45;
  for (int r = 1; r <= kRows; ++r) {
    const QString name = QString("R%1.SCxml").arg(r);
    if (r % 13 == 0) continue;  // missing
    if (r % 17 == 0) {          // not a sector file
      QFile f(Path(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("<not a sector");
      continue;
    }
    TFileDocCad w(true);
    TMemRowStore s(kSectorColCount, 3);
    for (int p = 1; p <= 2; ++p) {
      s.SetCell(wcIdTeren, p, QString::number(r * 10 + p));
      s.SetOutline(p, wftest::Square(500000 + p * 10, 400000 + r * 100, 10, QStringLiteral("P"), p * 4));
    }
    w.Rows().TakeRows(s);
    w.Info().SectNr = QString("N%1").arg(r);
    w.Info().Siruta = 54975;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
  }
  auto setUp = [&](TMemRowStore& rows) {
    for (int r = 1; r <= kRows; ++r) {
      rows.SetCell(kUATColSectNr, r, QString::number(r));
      if (r % 11 == 0) {  // no file, an outline
        rows.SetOutline(r, wftest::Square(500000, 400000, 20, QStringLiteral("U")));
        continue;
      }
      const QString name = QString("R%1.SCxml").arg(r);
      rows.SetCell(kUATColFile, r, name);
      rows.SetCell(9, r, "old");
      const int64_t st = UATFileStamp(Path(name));
      // A missing file's stamp is the time it is asked for, which moves on
      // while the roads run: its row keeps an old stamp, as a file that went
      // missing since leaves it.
      const int64_t tag = r % 13 == 0 ? 1 : r % 3 == 0 ? st : r % 5 == 0 ? -st : st - 60;
      rows.SetCellTag(kUATColFile, r, tag);
    }
  };
  auto state = [&](const TMemRowStore& rows) {
    QStringList out;
    for (int r = 1; r <= kRows; ++r) {
      QStringList cells;
      for (int c = 0; c < kUATSectorColCount; ++c) cells << rows.Cell(c, r);
      const TParcela* o = rows.Outline(r);
      out << cells.join('|') + QString(" tag %1 area %2").arg(rows.CellTag(kUATColFile, r)).arg(o ? o->Area() : -1, 0, 'f', 6);
    }
    return out;
  };
  auto fileOf = [this](const TMemRowStore& rows) {
    return [this, &rows](int r) {
      const QString c = rows.Cell(kUATColFile, r);
      return c.isEmpty() ? QString() : Path(c);
    };
  };
  TMemRowStore one(kUATSectorColCount, kRows + 1), two(kUATSectorColCount, kRows + 1);
  setUp(one);
  setUp(two);
  TUATSectorFiles filesOne(one, fileOf(one)), filesTwo(two, fileOf(two));
  // What each filled row reports (its differences, the file's date among them).
  const auto told = [](int row, const TUATRowFill& fill) {
    QStringList lines{QString::number(row)};
    for (const TUATFillLine& l : UATRowFillLines(fill)) lines << l.Text;
    return lines.join(u'/');
  };
  QStringList toldOne, toldTwo;
  const auto a = filesOne.UpdateRowsOfChangedFiles(
      [&](int row, const QString& file, bool& changed) {
        TFileDocCad w(true);
        int32_t ver = 0;
        if (!w.LoadFromSCxmlFileToStrArray(file, true, ver)) return false;
        const TUATRowFill fill = UpdateSectRowFromFile(one, row, w, file, one.Cell(kUATColFile, row), file);
        toldOne << told(row, fill);
        changed = fill.Changed;
        return true;
      },
      true);
  QList<int> applied;
  const auto b = filesTwo.UpdateRowsOfChangedFiles(
      [](const QString& file) -> std::unique_ptr<TUATSectorFiles::TLoaded> { return ReadSectorForRow(file); },
      [&](int row, const QString& file, TUATSectorFiles::TLoaded& loaded, bool& changed) {
        applied << row;
        const TUATRowFill fill = UpdateSectRowFromRead(two, row, static_cast<const TUATSectorRead&>(loaded), file,
                                                       two.Cell(kUATColFile, row), file);
        toldTwo << told(row, fill);
        changed = fill.Changed;
        return true;
      },
      true);
  EXPECT_EQ(toldOne, toldTwo);
  EXPECT_TRUE(toldTwo.join(u'\n').contains(QString::fromUtf8("data fişierului a fost modificată")));
  EXPECT_GT(a.Read, 16);
  EXPECT_EQ(a.Read, b.Read);
  EXPECT_EQ(a.Unreadable, b.Unreadable);
  EXPECT_EQ(a.Changed, b.Changed);
  EXPECT_FALSE(b.Stopped);
  EXPECT_EQ(state(one), state(two));
  EXPECT_TRUE(std::is_sorted(applied.begin(), applied.end()));
  EXPECT_EQ(two.Cell(kUATColSectNr, 1), "N1");
  EXPECT_EQ(two.Cell(kUATColSectNr, 3), "3");  // untouched
  EXPECT_EQ(two.Cell(kUATColSectNr, 34), "34");  // unreadable: cleared file data, number kept
  EXPECT_EQ(two.CellTag(kUATColFile, 34), 0);
  // Missing: the row as it was.
  EXPECT_EQ(two.Cell(9, 26), "old");
  EXPECT_EQ(two.CellTag(kUATColFile, 26), 0);
  EXPECT_EQ(a.Missing, b.Missing);
  EXPECT_EQ(b.Missing, (std::vector<int>{13, 26, 39}));
  EXPECT_FALSE(ProcessRunning);

  // A stop while a row is filled ends the run before the next file.
  TMemRowStore three(kUATSectorColCount, kRows + 1);
  setUp(three);
  TUATSectorFiles filesThree(three, fileOf(three));
  int fills = 0;
  const auto c = filesThree.UpdateRowsOfChangedFiles(
      [](const QString& file) -> std::unique_ptr<TUATSectorFiles::TLoaded> { return ReadSectorForRow(file); },
      [&](int, const QString&, TUATSectorFiles::TLoaded&, bool&) {
        ++fills;
        ProcessRunning = false;
        return true;
      },
      true);
  EXPECT_TRUE(c.Stopped);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(c.Read, 1);
}

TEST_F(UATSync, RelativePathsAndCheckedGeometry) {
  Rows.SetCell(kUATColFile, 1, "/w/sect/A.SCxml");
  Rows.SetCell(kUATColFile, 2, "/W/sect/B.SCxml");  // another letter case stays
  EXPECT_EQ(Files.SetRelativeFilePaths("/w/sect/"), 1);
  EXPECT_EQ(Rows.Cell(kUATColFile, 1), "A.SCxml");
  EXPECT_EQ(Rows.Cell(kUATColFile, 2), "/W/sect/B.SCxml");
  Rows.UndoStack()->Undo();
  EXPECT_EQ(Rows.Cell(kUATColFile, 1), "/w/sect/A.SCxml");

  for (int r = 1; r <= 3; ++r) Rows.SetCellTag(kUATColFile, r, -10 - r);
  EXPECT_TRUE(Files.AllSectGeomChecked());
  Rows.SetCellTag(kUATColFile, 2, 0);
  EXPECT_FALSE(Files.AllSectGeomChecked());
  TMemRowStore empty(kUATSectorColCount, 1);
  EXPECT_FALSE(TUATSectorFiles(empty, [](int) { return QString(); }).AllSectGeomChecked());
}

TEST(UATFileStamp, LocalWallClockReadAsUtc) {
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", "Europe/Bucharest");
  ::tzset();
  QTemporaryDir dir;
  const QString f = dir.filePath("S.SCxml");
  {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  const struct {
    QDateTime utc;
    int offset;
  } cases[] = {{QDateTime(QDate(2024, 1, 15), QTime(10, 0), QTimeZone::utc()), 7200},
               {QDateTime(QDate(2024, 7, 15), QTime(10, 0, 5), QTimeZone::utc()), 10800}};
  for (const auto& c : cases) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(c.utc, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(UATFileStamp(f), c.utc.toSecsSinceEpoch() + c.offset) << c.utc.toString().toStdString();
  }
  // A missing file: the present time in the same form.
  const int64_t now = QDateTime::currentSecsSinceEpoch() + QDateTime::currentDateTime().offsetFromUtc();
  EXPECT_LE(std::abs(UATFileStamp(dir.filePath("none.SCxml")) - now), 5);
  if (oldTz.isNull()) qunsetenv("TZ"); else qputenv("TZ", oldTz);
  ::tzset();
}

// A rewritten file's stamp reaches its row as one undoable edit; the checked
// mark of a row (its negative stamp) survives the rewrite.
TEST_F(UATSync, RewrittenFileStampKeepsTheCheckedMarkAndUndoes) {
  Touch(Path("A.SCxml"), 300);
  Touch(Path("B.SCxml"), 600);
  const int64_t a = UATFileStamp(Path("A.SCxml")), b = UATFileStamp(Path("B.SCxml"));
  ASSERT_NE(a, b);
  Rows.SetCellTag(kUATColFile, 2, 7);
  Rows.BeginUndoStep();
  SetRowFileStampUAT(Rows, 1, Path("A.SCxml"));  // checked: -5
  SetRowFileStampUAT(Rows, 2, Path("B.SCxml"));
  Rows.EndUndoStep();
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), -a);
  EXPECT_EQ(Rows.CellTag(kUATColFile, 2), b);
  Rows.UndoStack()->Undo();
  EXPECT_EQ(Rows.CellTag(kUATColFile, 1), -5);
  EXPECT_EQ(Rows.CellTag(kUATColFile, 2), 7);
}

}  // namespace
}  // namespace plovit::cadastre::editing
