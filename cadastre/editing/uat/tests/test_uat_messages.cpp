// The UAT editor among the other windows: what each copy-data message asks
// (a table of codes and texts), the sector editor's data stored under the row
// that asked, the CAD's answers kept for the request's rows and window, the
// gathering from files held by sector editors (answered, silent, answered
// without data), the reload notice to the holder only, and the re-reading of
// all rows with held, damaged and missing files left as they were.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Contested.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "Imobil.h"
#include "MsgVUD.h"
#include "UATMessages.h"
#include "UATSectorRows.h"
#include "VudGlobals.h"
#include "WorkFileFormat.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

using wftest::Square;

const QString kUat = QStringLiteral("/w/Comuna.UATxml");

TEST(UATMessages, EachCodeAndTextAsksItsAction) {
  TUATCopyState base;
  base.fileNameUAT = kUat;
  base.fileExists = true;
  base.tableEmpty = false;
  base.cadWindow = 7;
  const struct {
    quint64 code;
    const char* text;
    WindowHandle sender;
    int variant;  // 0 base, 1 modified, 2 empty table, 3 no request pending
    TUATCopyKind kind;
    qint64 result;
    bool sendUnsaved;
  } cases[] = {
      {1, "DONE", 7, 0, ukDone, 1, false},
      {1, "DONE", 8, 0, ukNone, 1, false},         // another process's "DONE"
      {1, "DONE", 7, 3, ukNone, 1, false},         // nothing asked of the CAD
      {1, "done", 7, 0, ukNone, 1, false},         // exact text only
      {1, "PLNS_SAVED", 7, 0, ukPlnsSaved, 1, false},
      {1, "DELETED", 7, 0, ukDeleted, 1, false},
      {10013, "DONE", 9, 0, ukNone, 10013, false},  // a CAD text is never a code
      {10008, "", 3, 0, ukAskUnsaved, 10008, false},
      {10008, "", 3, 1, ukAskUnsaved, 10008, true},
      {10010, "2;3;/w/Comuna.UATxml", 3, 0, ukSelectCell, 10014, false},
      {10010, "2;3;/w/comuna.uatxml", 3, 0, ukNone, 10010, false},  // letter case counts
      {10010, "2;3", 3, 0, ukNone, 10010, false},
      {10011, "", 3, 0, ukFileLoaded, 10011, false},
      {10012, "", 3, 0, ukFormActive, 10012, false},
      {10013, "/s/A.SCxml", 3, 0, ukFileSaved, 10013, false},
      {10013, "/s/A.SCxml", 3, 2, ukNone, 10013, false},  // empty table: nothing
      {10015, "", 3, 0, ukDocOptions, 10015, false},
      {10016, "", 3, 0, ukConfig, 10016, false},
      {10018, "/w/Comuna.UATxml", 3, 0, ukHoldsFile, 10014, false},
      {10018, "/w/Alta.UATxml", 3, 0, ukNone, 10018, false},
      {10102, "a\r\n", 3, 0, ukSectorData, 10102, false},
      {10104, "", 3, 0, ukSectorData, 10104, false},
      {10106, "", 3, 0, ukSectorData, 10106, false},
      {4242, "", 3, 0, ukNone, 4242, false},
  };
  for (const auto& c : cases) {
    TUATCopyState s = base;
    if (c.variant == 1) s.modified = true;
    if (c.variant == 2) s.tableEmpty = true;
    if (c.variant == 3) s.cadWindow = 0;
    const TUATCopyAction a = UATClassifyCopyData(c.code, QString::fromUtf8(c.text), c.sender, s);
    SCOPED_TRACE(testing::Message() << c.code << " \"" << c.text << "\" from " << c.sender);
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.result, c.result);
    EXPECT_EQ(a.sendUnsaved, c.sendUnsaved);
  }
  // The cell's numbers, bad text read as 0; the text cut at its zero.
  const TUATCopyAction cell = UATClassifyCopyData(10010, QStringLiteral("x;4;") + kUat, 3, base);
  EXPECT_EQ(cell.col, 0);
  EXPECT_EQ(cell.row, 4);
  EXPECT_EQ(UATClassifyCopyData(1, QStringLiteral("POLY_SAVED") + QChar(0) + "rest", 7, base).kind, ukPolySaved);
  // A modified work whose file is gone has nothing to offer.
  TUATCopyState gone = base;
  gone.modified = true;
  gone.fileExists = false;
  EXPECT_FALSE(UATClassifyCopyData(10008, {}, 3, gone).sendUnsaved);
}

TEST(UATMessages, CadAnswerGoesToTheRowsOfItsRequestOnce) {
  TUATCadRequests req;
  EXPECT_FALSE(req.Take(ukPolySaved, 7)) << "no request pending";
  req.Expect(ukPolySaved, 7, {3});
  req.Expect(ukDeleted, 7, {2, 5});
  EXPECT_EQ(req.WindowOf(ukPolySaved), 7u);
  EXPECT_FALSE(req.Take(ukPolySaved, 8)) << "another window's answer";
  EXPECT_EQ(req.Take(ukPolySaved, 7), std::vector<int>{3});
  EXPECT_FALSE(req.Take(ukPolySaved, 7)) << "answered once";
  EXPECT_EQ(req.Take(ukDeleted, 7), (std::vector<int>{2, 5}));
  // A new request of a kind replaces the older one.
  req.Expect(ukPolySaved, 7, {1});
  req.Expect(ukPolySaved, 7, {4});
  EXPECT_EQ(req.Take(ukPolySaved, 7), std::vector<int>{4});
  EXPECT_EQ(req.WindowOf(ukPolySaved), 0u);
}

TEST(UATMessages, SectorDataStoredUnderTheRowAsked) {
  TUATSectorData d;
  d.LocStr.resize(3);
  d.Tarlale.resize(3);
  d.Imob.resize(3);
  const QString dot = QString(QChar(0x2022));
  // Two blocks of seven and a tail of one; LF alone also ends a line.
  QStringList l = {"101", "200.5", "T1;T2", "12", "3", "Pop Ion", QStringList{"1", "2", "3", "4", "5", "6", "7"}.join(dot),
                   "102", "x",     "",      "13", "",  "",        QStringList{"1", "2", "3"}.join(dot),
                   "103"};
  d.FIndexData = 2;
  ASSERT_TRUE(UATStoreSectorData(d, 10106, l.mid(0, 7).join("\r\n") + "\n" + l.mid(7).join("\r\n") + "\r\n"));
  EXPECT_TRUE(d.FAddedData);
  const TDataImobSC& r = d.Imob[2];
  ASSERT_EQ(r.ImobCount, 2);
  EXPECT_EQ(r.LstIdTer, QStringList({"101", "102"}));
  EXPECT_EQ(r.LstTP, QStringList({"T1;T2", ""}));
  EXPECT_EQ(r.LstTarla, QStringList({"12", "13"}));
  EXPECT_EQ(r.LstPers, QStringList({"Pop Ion", ""}));
  EXPECT_DOUBLE_EQ(r.LstSupMas[0], 200.5);
  EXPECT_DOUBLE_EQ(r.LstSupMas[1], 0.0);
  EXPECT_DOUBLE_EQ(r.LstLimImob[0].Xmin, 1);
  EXPECT_DOUBLE_EQ(r.LstLimImob[0].Ocen, 7);
  EXPECT_DOUBLE_EQ(r.LstLimImob[1].Xmax, 0) << "an extent of three numbers stays zero";
  EXPECT_EQ(d.Imob[1].ImobCount, 0);

  d.FIndexData = 1;
  d.FAddedData = false;
  UATStoreSectorData(d, 10102, "Satul A\r\nStrada B\r\n");
  EXPECT_EQ(d.LocStr[1].LstLocStr, QStringList({"Satul A", "Strada B"}));
  UATStoreSectorData(d, 10104, "7\n8");
  EXPECT_EQ(d.Tarlale[1].LstTarlale, QStringList({"7", "8"}));

  // Without a question pending, or past the rows: nothing stored, the
  // answer still marked.
  for (int idx : {-1, 3}) {
    d.FIndexData = idx;
    d.FAddedData = false;
    UATStoreSectorData(d, 10104, "99\r\n");
    EXPECT_TRUE(d.FAddedData);
  }
  EXPECT_EQ(d.Tarlale[1].LstTarlale, QStringList({"7", "8"}));
  EXPECT_TRUE(d.Tarlale[2].LstTarlale.isEmpty());
  EXPECT_FALSE(UATStoreSectorData(d, 10013, "x"));
}

class UATGather : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    for (const char* n : {"A.SCxml", "B.SCxml", "C.SCxml", "D.SCxml"}) {
      QFile f(Dir.filePath(n));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Hooks.rowCount = 6;
    Hooks.fileOf = [this](int r) {
      static const char* names[] = {"", "A.SCxml", "B.SCxml", "C.SCxml", "D.SCxml", ""};
      return r < 5 && *names[r] ? Dir.filePath(names[r]) : QString();
    };
    Hooks.isHeld = [](const QString&) { return true; };
    Hooks.sectorWindows = [] { return std::vector<WindowHandle>{21, 22}; };
    Hooks.timeoutMs = 300;
  }
  QTemporaryDir Dir;
  TUATGatherHooks Hooks;
  TUATSectorData Data;
  std::vector<std::pair<WindowHandle, QString>> Asked;
};

TEST_F(UATGather, HeldFilesAskedOfTheirHoldersASilentOneKeepsItsRow) {
  // Window 21 holds A and B, window 22 holds D; C's holder never answers.
  // The data arrive inside the send, before its answer, as on the bus.
  Hooks.send = [this](WindowHandle w, quint64 code, const QString& text, int) {
    EXPECT_EQ(code, kUATCodeAskTarla);
    Asked.push_back({w, QFileInfo(text).fileName()});
    const QString n = QFileInfo(text).fileName();
    const bool holds = (w == 21 && (n == "A.SCxml" || n == "B.SCxml")) || (w == 22 && n == "D.SCxml");
    if (!holds) return SendResult{true, qint64(code)};
    if (n == "A.SCxml") UATStoreSectorData(Data, kUATCodeTarla, "Tarla 10\r\ntarla 2\r\n");
    if (n == "B.SCxml") UATStoreSectorData(Data, kUATCodeTarla, "Tarla 2\r\n\r\nTarla 1\r\n");
    if (n == "D.SCxml") UATStoreSectorData(Data, kUATCodeTarla, "Tarla 3\r\n");
    return SendResult{true, qint64(kUATCodeTarla)};
  };
  Data.Tarlale.resize(4);
  Data.Tarlale[3].LstTarlale = {"Tarla 9"};  // what C gave before
  const TUATGatherResult r = UATGatherSectorData(Data, TUATGatherKind::Tarlale, Hooks);
  EXPECT_EQ(r.Asked, 4);
  EXPECT_EQ(r.Silent, QStringList{Dir.filePath("C.SCxml")});
  ASSERT_EQ(Data.Tarlale.size(), 6u);
  EXPECT_EQ(Data.Tarlale[1].LstTarlale, QStringList({"Tarla 10", "tarla 2"}));
  EXPECT_EQ(Data.Tarlale[1].FileName, Dir.filePath("A.SCxml"));
  EXPECT_EQ(Data.Tarlale[3].LstTarlale, QStringList{"Tarla 9"}) << "a silent holder left the row as it was";
  EXPECT_TRUE(Data.Tarlale[3].FileName.isEmpty());
  EXPECT_EQ(Data.Tarlale[4].LstTarlale, QStringList{"Tarla 3"});
  EXPECT_EQ(Data.FIndexData, -1) << "no question left pending";
  // Each once, letter case ignored, in natural order.
  EXPECT_EQ(r.Union, QStringList({"Tarla 1", "tarla 2", "Tarla 3", "Tarla 9", "Tarla 10"}));
  // The asking stops at the holder.
  const std::vector<std::pair<WindowHandle, QString>> want = {
      {21, "A.SCxml"}, {21, "B.SCxml"}, {21, "C.SCxml"}, {22, "C.SCxml"}, {21, "D.SCxml"}, {22, "D.SCxml"}};
  EXPECT_EQ(Asked, want);
}

TEST_F(UATGather, AnAnswerWithoutItsDataEndsWithTheTimeOut) {
  Hooks.sectorWindows = [] { return std::vector<WindowHandle>{21}; };
  Hooks.fileOf = [this](int r) { return r == 1 ? Dir.filePath("A.SCxml") : QString(); };
  Hooks.send = [](WindowHandle, quint64 code, const QString&, int) { return SendResult{true, qint64(code + 1)}; };
  Data.Imob.resize(2);
  Data.Imob[1].ImobCount = 4;
  QElapsedTimer t;
  t.start();
  const TUATGatherResult r = UATGatherSectorData(Data, TUATGatherKind::Imob, Hooks);
  EXPECT_LT(t.elapsed(), 30000) << "the wait is bounded";
  EXPECT_EQ(r.Silent.size(), 1);
  EXPECT_EQ(Data.Imob[1].ImobCount, 4);
  // No sector editor at all: the held file is named, nothing is sent.
  Hooks.sectorWindows = [] { return std::vector<WindowHandle>{}; };
  Hooks.send = [](WindowHandle, quint64, const QString&, int) -> SendResult {
    ADD_FAILURE() << "sent without a window";
    return {};
  };
  EXPECT_EQ(UATGatherSectorData(Data, TUATGatherKind::LocStr, Hooks).Silent.size(), 1);
}

TEST(UATMessages, ReloadNoticeReachesOnlyTheHolder) {
  std::vector<std::pair<WindowHandle, quint64>> sent;
  std::vector<WindowHandle> fronted;
  TUATNotifyHooks h;
  WindowHandle holder = 32;
  h.send = [&](WindowHandle w, quint64 code, const QString& text, int timeout) {
    EXPECT_EQ(text, "/s/A.SCxml");
    EXPECT_EQ(timeout, kUATShortTimeoutMs);
    sent.push_back({w, code});
    if (w == 31) return SendResult{};  // hung: skipped after its time-out
    return SendResult{true, code == kUATCodeAskFile && w == holder ? qint64(kUATCodeHoldsFile) : qint64(code)};
  };
  h.bringToFront = [&](WindowHandle w) { fronted.push_back(w); };
  EXPECT_EQ(UATNotifySectWinReload("/s/A.SCxml", {31, 32, 33}, h), 32u);
  const std::vector<std::pair<WindowHandle, quint64>> want = {{31, 10018}, {32, 10018}, {32, 10017}};
  EXPECT_EQ(sent, want);
  EXPECT_EQ(fronted, std::vector<WindowHandle>{32});
  sent.clear();
  holder = 0;
  EXPECT_EQ(UATNotifySectWinReload("/s/A.SCxml", {31, 33}, h), 0u);
  EXPECT_EQ(sent, (std::vector<std::pair<WindowHandle, quint64>>{{31, 10018}, {33, 10018}}));
}

TEST(UATMessages, RowsOfASavedFileIgnoreLetterCase) {
  const QStringList files = {"", "/s/A.SCxml", "/s/B.SCxml", "/S/a.scxml", ""};
  const auto of = [&](int r) { return files.value(r); };
  EXPECT_EQ(UATRowsOfFile(5, of, "/s/a.SCXML"), (std::vector<int>{1, 3}));
  EXPECT_TRUE(UATRowsOfFile(5, of, "").empty());
  EXPECT_EQ(UATRowsOfFile(5, of, QStringLiteral("/s/B.SCxml") + QChar(0)), std::vector<int>{2});
}

class UATUpdateAll : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  QString Path(const QString& n) const { return Dir.filePath(n); }
  QString Sector(const QString& name, const QString& nr) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 3);
    r.SetCell(wcIdTeren, 1, "101");
    r.SetOutline(1, Square(500000, 600000, 10, "A"));
    r.SetCell(wcIdTeren, 2, "102");
    r.SetOutline(2, Square(500010, 600000, 10, "B"));
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    w.Info().DestTerenType = 1;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    return Path(name);
  }
  void Row(int r, const QString& nr, const QString& file, const QString& count) {
    Rows.SetCell(kUATColSectNr, r, nr);
    Rows.SetCell(kUATColFile, r, file);
    Rows.SetCell(8, r, count);
  }
  TUATUpdateHooks Hooks() {
    TUATUpdateHooks h;
    h.fileOf = [this](int r) { return Path(Rows.Cell(kUATColFile, r)); };
    h.shortNameOf = [](const QString& f) { return QFileInfo(f).fileName(); };
    return h;
  }
  QTemporaryDir Dir;
  TMemRowStore Rows{kUATSectorColCount, 6};
};

TEST_F(UATUpdateAll, HeldDamagedAndMissingFilesLeaveTheirRowsAndAreReported) {
  Sector("A.SCxml", "1");
  Sector("B.SCxml", "2");
  {
    QFile bad(Path("C.SCxml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<not a sector");
  }
  Row(1, "1", "A.SCxml", "9");
  Row(2, "2", "B.SCxml", "9");
  Row(3, "3", "C.SCxml", "9");
  Row(4, "4", "D.SCxml", "9");
  Row(5, "5", "", "");
  // B is held as a sector editor holds it.
  const int fd = ::open(QFile::encodeName(Path("B.SCxml")).constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const TUATUpdateAll r = UATUpdateAllRows(Rows, Hooks());
  ::close(fd);
  EXPECT_EQ(r.WithFile, 4);
  EXPECT_EQ(r.Updated, 1);
  EXPECT_EQ(r.Held, QStringList{Path("B.SCxml")});
  EXPECT_EQ(r.Unreadable, QStringList({Path("C.SCxml"), Path("D.SCxml")}));
  EXPECT_EQ(Rows.Cell(8, 1), "2") << "the free file was read";
  for (int row : {2, 3, 4}) {
    EXPECT_EQ(Rows.Cell(8, row), "9") << "row " << row << " was touched";
    EXPECT_EQ(Rows.Cell(kUATColSectNr, row), QString::number(row));
  }
  QStringList lines;
  for (const TUATUpdateLine& l : r.Lines)
    if (l.Row != 1) lines << l.Text;
  const QStringList want = {
      QString::fromUtf8("Rândul: 2, Sector: 2, Fişier utilizat: „B.SCxml”"),
      QString::fromUtf8("- fişierul este deschis în alt program, rândul a rămas neschimbat"),
      QString::fromUtf8("Rândul: 3, Sector: 3, Fişier utilizat: „C.SCxml”"),
      lines.value(3),  // the reader's reason follows the text
      QString::fromUtf8("Rândul: 4, Sector: 4, Fişier utilizat: „D.SCxml”"),
      QString::fromUtf8("- fişierul nu există, rândul a rămas neschimbat"),
  };
  EXPECT_EQ(lines, want);
  EXPECT_TRUE(lines.value(3).startsWith(QString::fromUtf8("- fişierul nu poate fi citit"))) << lines.value(3).toStdString();
  EXPECT_TRUE(lines.value(3).endsWith(QString::fromUtf8("rândul a rămas neschimbat")));
  // Row 1's count changed from 9 to 2, under its title.
  bool countLine = false;
  for (const TUATUpdateLine& l : r.Lines)
    if (l.Row == 1 && l.Col == 8)
      countLine = l.Text == QString::fromUtf8("- în tabel a fost schimbat numărul total de imobile de la „9” la „2”");
  EXPECT_TRUE(countLine);
  // The row read from its file tells its outline being made, under its title.
  std::vector<const TUATUpdateLine*> row1;
  for (const TUATUpdateLine& l : r.Lines)
    if (l.Row == 1) row1.push_back(&l);
  ASSERT_GE(row1.size(), 2u);
  EXPECT_EQ(row1[1]->Text, QString::fromUtf8("- se calculează conturul sectorului cadastral, aşteptaţi ..."));
  EXPECT_EQ(row1[1]->Col, kUATColFile);
}

TEST_F(UATUpdateAll, ALostSectorNumberIsReportedAndAStopLeavesTheRest) {
  Sector("A.SCxml", "");
  Sector("B.SCxml", "2");
  Row(1, "1", "A.SCxml", "9");
  Row(2, "7", "B.SCxml", "9");
  int seen = 0;
  TUATUpdateHooks h = Hooks();
  h.stopped = [&] { return ++seen > 1; };
  const TUATUpdateAll r = UATUpdateAllRows(Rows, h);
  EXPECT_TRUE(r.Stopped);
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 1), "");
  bool lost = false;
  for (const TUATUpdateLine& l : r.Lines)
    lost = lost || (l.Row == 1 && l.Col == kUATColSectNr &&
                    l.Text == QString::fromUtf8("- în tabel a fost schimbat numărul sectorului cadastral de la „1” la „”"));
  EXPECT_TRUE(lost);
  EXPECT_EQ(Rows.Cell(kUATColSectNr, 2), "7") << "a row after the stop was changed";
  EXPECT_EQ(Rows.Cell(8, 2), "9");
}

// The update of all rows reads only what a row shows (the header, the
// counts, the outline); every row, cell, stamp, outline and report line is
// what the whole file's reading gives, row by row: files with outlines, a
// property given by its land alone, an outline that does not close, the
// header's fields changed, an unreadable file.
TEST_F(UATUpdateAll, RowsAndLinesAreThoseOfTheWholeFilesReading) {
  Sector("A.SCxml", "1");
  {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 4);
    r.SetCell(wcIdTeren, 1, " 17 ");
    r.SetOutline(1, Square(500000, 600000, 10, "A"));
    r.SetCell(wcIdTeren, 2, "x");
    r.SetOutline(2, Square(500010, 600000, 10, "B"));
    r.SetCell(wcIdTeren, 3, "5");
    TImobil land;
    std::unique_ptr<TParcela> l = Square(500020, 600000, 10, "C");
    l->SetIsTeren(true);
    land.Parcele.Add(l.release());
    r.SetCell(wcImobil, 3, land.SaveToCsvString(ChCsvGrid));
    w.Rows().TakeRows(r);
    w.Info().SectNr = "2";
    w.Info().DestTerenType = 2;
    w.Info().PersAut.Nume = "Pop";
    w.Info().PersAut.Prenume = "Ana";
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path("B.SCxml"), false, false, h));
  }
  {
    // Two squares apart: no single outer outline.
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 3);
    r.SetCell(wcIdTeren, 1, "1");
    r.SetOutline(1, Square(500000, 600000, 10, "A"));
    r.SetCell(wcIdTeren, 2, "2");
    r.SetOutline(2, Square(501000, 600000, 10, "B"));
    w.Rows().TakeRows(r);
    w.Info().SectNr = "3";
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path("C.SCxml"), false, false, h));
  }
  {
    QFile bad(Path("D.SCxml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<SectorCadastral version=\"17.3\"><Imobile>");
  }
  Row(1, "1", "A.SCxml", "9");
  Row(2, "7", "B.SCxml", "");
  Row(3, "3", "C.SCxml", "2");
  Row(4, "4", "D.SCxml", "1");
  Rows.SetOutline(1, Square(500000, 600000, 5, "Z"));  // an outline the file replaces
  TMemRowStore whole(kUATSectorColCount, 6);
  for (int r = 0; r < Rows.RowCount(); ++r)
    for (int c = 0; c < kUATSectorColCount; ++c) whole.SetCell(c, r, Rows.Cell(c, r));
  whole.SetOutline(1, Square(500000, 600000, 5, "Z"));
  const TUATUpdateAll got = UATUpdateAllRows(Rows, Hooks());
  // The oracle: each file read whole and its row filled from that reading.
  QStringList wantLines;
  int updated = 0;
  for (int r = 1; r <= 4; ++r) {
    const QString file = Path(whole.Cell(kUATColFile, r)), shortName = whole.Cell(kUATColFile, r);
    TFileDocCad work(true);
    int32_t ver = 0;
    if (!work.LoadFromSCxmlFileToStrArray(file, true, ver)) continue;
    const TUATRowFill fill = UpdateSectRowFromFile(whole, r, work, file, shortName, file, {});
    wantLines << UATRowFillTitle(r, work.Info().SectNr, shortName) << UATOutlineLine().Text;
    for (const TUATFillLine& l : UATRowFillLines(fill)) wantLines << l.Text;
    updated += fill.Changed;
  }
  QStringList gotLines;
  for (const TUATUpdateLine& l : got.Lines)
    if (l.Row != 4) gotLines << l.Text;
  EXPECT_EQ(gotLines, wantLines);
  EXPECT_EQ(got.Updated, updated);
  EXPECT_EQ(got.Unreadable, QStringList{Path("D.SCxml")});
  const auto outline = [](const TWorkRowStore& rows, int r) {
    QStringList pts;
    if (const TParcela* o = rows.Outline(r))
      for (int i = 0; i < o->CountPoint(); ++i)
        pts << QString::number(o->GetPoint(i).X, 'g', 17) + u',' + QString::number(o->GetPoint(i).Y, 'g', 17);
    return pts;
  };
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE(r);
    for (int c = 0; c < kUATSectorColCount; ++c) EXPECT_EQ(Rows.Cell(c, r), whole.Cell(c, r)) << "column " << c;
    EXPECT_EQ(Rows.CellTag(kUATColFile, r), whole.CellTag(kUATColFile, r));
    EXPECT_EQ(outline(Rows, r), outline(whole, r));
  }
  EXPECT_EQ(Rows.Cell(9, 2), "0") << "the identifier that is no number counts as 0";
  EXPECT_FALSE(outline(Rows, 2).isEmpty()) << "the land-only property takes part in the outline";
}

TEST_F(UATUpdateAll, OnlyTheRowsAskedForAreRead) {
  Sector("A.SCxml", "1");
  Sector("B.SCxml", "2");
  Row(1, "1", "A.SCxml", "9");
  Row(2, "2", "B.SCxml", "9");
  TUATUpdateHooks h = Hooks();
  h.firstRow = h.lastRow = 2;
  const TUATUpdateAll r = UATUpdateAllRows(Rows, h);
  EXPECT_EQ(r.WithFile, 1);
  EXPECT_EQ(Rows.Cell(8, 2), "2");
  EXPECT_EQ(Rows.Cell(8, 1), "9") << "a row outside the range was read";
}

// The plan-sheet numbers into every sector file: a property on two sheets
// gets both in the sheets' order; a file whose numbers are already right is
// not rewritten, a held one never; the backup holds the file as it was.
TEST_F(UATUpdateAll, PlanSheetNumbersIntoEverySectorFile) {
  const QString a = Sector("A.SCxml", "1"), b = Sector("B.SCxml", "2"), c = Sector("C.SCxml", "3");
  Row(1, "1", "A.SCxml", "2");
  Row(2, "2", "B.SCxml", "2");
  Row(3, "3", "C.SCxml", "2");
  // Sheet 2 over x 500012..500040, sheet 1 over x 499990..500015.
  const QString exch = Path("exch.txt");
  const auto writeSheets = [&] {
    QFile f(exch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString t = QStringLiteral(
        "ENT_PLNS\r\nh\r\n2\r\nP1 500012 599990\r\nP2 500040 599990\r\nP3 500040 600020\r\nP4 500012 600020\r\nEND\r\n"
        "ENT_PLNS\r\nh\r\n1\r\nP1 499990 599990\r\nP2 500015 599990\r\nP3 500015 600020\r\nP4 499990 600020\r\nEND\r\n");
    f.write("\xff\xfe");
    f.write(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  };
  writeSheets();
  const QString oldSep = SepEnum;
  SepEnum = QStringLiteral(", ");
  TIdentPlns sheets;
  ASSERT_TRUE(sheets.LoadFromFile(exch));
  // C has its numbers already.
  {
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(c, true, ver));
    w.Rows().SetCell(wcPlansa, 1, "1");
    w.Rows().SetCell(wcPlansa, 2, "1,2");
    ASSERT_TRUE(w.SaveToSCxmlFileFromStrArray(c, false));
  }
  const auto bytes = [](const QString& f) {
    QFile x(f);
    return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
  };
  const QByteArray aBefore = bytes(a), bBefore = bytes(b), cBefore = bytes(c);
  const int fd = ::open(QFile::encodeName(b).constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  QStringList told;
  TUATNrPlnsHooks h;
  h.fileOf = [this](int r) { return Path(Rows.Cell(kUATColFile, r)); };
  h.written = [&](const QString& f) { told << f; };
  h.backup = true;
  const TUATNrPlnsResult r = UATUpdateNrPlns(Rows.RowCount(), sheets, h);
  ::close(fd);
  SepEnum = oldSep;
  EXPECT_EQ(r.Changed, 2);
  EXPECT_EQ(r.Written, QStringList{a});
  EXPECT_EQ(told, QStringList{a}) << "the holder is told only of the files written";
  EXPECT_EQ(r.RowsWritten, std::vector<int>{1});
  EXPECT_EQ(r.Held, QStringList{b});
  EXPECT_EQ(bytes(b), bBefore) << "a held file was written";
  EXPECT_EQ(bytes(c), cBefore) << "a file with the right numbers was rewritten";
  EXPECT_FALSE(QFileInfo::exists(Path("C.SCbak")));
  EXPECT_EQ(bytes(Path("A.SCbak")), aBefore) << "the backup is not the old file";
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromSCxmlFileToStrArray(a, true, ver));
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 1), "1");
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 2), "1,2");
  // A stop before the first file writes nothing.
  writeSheets();
  TIdentPlns none;
  h.stopped = [] { return true; };
  EXPECT_TRUE(UATUpdateNrPlns(Rows.RowCount(), sheets, h).Stopped);
  EXPECT_EQ(UATUpdateNrPlns(Rows.RowCount(), none, {}).Changed, 0);
}

// A property without an outline takes its sheets from its description's
// land; one whose description does not read, or has a land without points,
// is given no sheet.
TEST_F(UATUpdateAll, PlanSheetNumbersFromTheDescriptionsLand) {
  const auto desc = [](std::unique_ptr<TParcela> land) {
    TImobil im;
    land->SetIsTeren(true);
    im.Parcele.Add(land.release());
    return im.SaveToCsvString(u',');
  };
  TFileDocCad w(true);
  TMemRowStore r(kSectorColCount, 4);
  r.SetCell(wcIdTeren, 1, "101");
  r.SetCell(wcImobil, 1, desc(Square(500020, 600000, 10, "A")));
  r.SetCell(wcIdTeren, 2, "102");
  r.SetCell(wcImobil, 2, QStringLiteral("not a description"));
  r.SetCell(wcPlansa, 2, "9");
  r.SetCell(wcIdTeren, 3, "103");
  r.SetCell(wcImobil, 3, desc(std::make_unique<TParcela>()));
  w.Rows().TakeRows(r);
  w.Info().SectNr = "1";
  TFileHandle fh;
  const QString a = Path("A.SCxml");
  ASSERT_TRUE(w.SaveToXmlFile(a, false, false, fh));
  Row(1, "1", "A.SCxml", "3");
  const QString exch = Path("exch.txt");
  {
    QFile f(exch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString t = QStringLiteral(
        "ENT_PLNS\r\nh\r\n2\r\nP1 500012 599990\r\nP2 500040 599990\r\nP3 500040 600020\r\nP4 500012 600020\r\nEND\r\n");
    f.write("\xff\xfe");
    f.write(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  }
  TIdentPlns sheets;
  ASSERT_TRUE(sheets.LoadFromFile(exch));
  TUATNrPlnsHooks h;
  h.fileOf = [this](int row) { return Path(Rows.Cell(kUATColFile, row)); };
  const TUATNrPlnsResult res = UATUpdateNrPlns(Rows.RowCount(), sheets, h);
  EXPECT_EQ(res.Written, QStringList{a});
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromSCxmlFileToStrArray(a, true, ver));
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 1), "2");
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 2), "") << "an unreadable description gives no sheet";
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 3), "");
}

// Contests copied by land identifier: a property without contests takes
// them, one with some gets only those it lacks, one that has them all is
// neither changed nor told; an identifier's second source and an identifier
// no row has are reported unmatched; a held file is never written.
TEST_F(UATUpdateAll, ContestsCopiedByLandIdentifier) {
  const auto contest = [](int nr) {
    TContested c;
    c.ContestNr = nr;
    c.ContestDate = 43529;
    return c;
  };
  const auto csv = [&](std::initializer_list<int> nrs) {
    TContestedList l;
    for (int n : nrs) l.Add(contest(n), false);
    return l.SaveToCsvString(u',');
  };
  const auto file = [&](const QString& name, const std::vector<std::pair<QString, QString>>& props) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, int(props.size()) + 1);
    for (size_t i = 0; i < props.size(); ++i) {
      r.SetCell(wcIdTeren, int(i) + 1, props[i].first);
      r.SetCell(wcContestatii, int(i) + 1, props[i].second);
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = name.left(2);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    return Path(name);
  };
  const QString t1 = file("T1.SCxml", {{"101", ""}, {"102", csv({1})}, {"103", ""}});
  const QString t2 = file("T2.SCxml", {{"101", ""}});
  const QString t3 = file("T3.SCxml", {{"102", csv({1, 2})}});
  const QString c1 = file("C1.SCxml", {{"101", csv({2})}, {"102", csv({1, 2})}});
  const QString c2 = file("C2.SCxml", {{"101", csv({3})}, {"555", csv({2})}});
  const auto bytes = [](const QString& f) {
    QFile x(f);
    return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
  };
  const QByteArray t2Before = bytes(t2), t3Before = bytes(t3);
  TUATContestHooks h;
  h.isHeld = [&](const QString& f) { return f == t2; };
  const TUATContestResult r = UATAddContests({"", t1, t2, t3}, {c2, c1}, h);
  EXPECT_EQ(r.Gathered, 4);
  EXPECT_EQ(r.Written, QStringList{t1});
  EXPECT_EQ(r.Held, QStringList{t2});
  EXPECT_EQ(bytes(t2), t2Before);
  EXPECT_EQ(bytes(t3), t3Before) << "a file whose properties had every contest was rewritten";
  QStringList lines;
  for (const TUATContestLine& l : r.Lines)
    lines << QString("%1|%2|%3|%4").arg(int(l.Group)).arg(l.Text).arg(l.Row).arg(l.PropRow);
  EXPECT_EQ(lines, QStringList({QString::fromUtf8("0|Imobilul cu ID teren: 101|1|1"),
                                QString::fromUtf8("1|Imobilul cu ID teren: 102|1|2"),
                                QString::fromUtf8("2|Imobilul cu ID teren: 101 din fişierul: „C2.SCxml”|0|0"),
                                QString::fromUtf8("2|Imobilul cu ID teren: 555 din fişierul: „C2.SCxml”|0|0")}));
  // The report: the count, each group's heading with its count (none: a tick)
  // and its properties bound to their rows, then the held file.
  QStringList report;
  for (const TUATRunReportLine& l : UATContestReportLines(r, "kept: %1"))
    report << QString("%1%2%3 %4").arg(l.Bold ? "B" : "-").arg(l.Child ? "C" : "-").arg(l.Row).arg(l.Text);
  EXPECT_EQ(report, QStringList({QString::fromUtf8("--0      număr de contestaţii identificate: 4"), "--0 ",
                                 QString::fromUtf8("B-0 CONTESTAŢII NOI ADĂUGATE [1]"),
                                 QString::fromUtf8("-C1 Imobilul cu ID teren: 101"),
                                 QString::fromUtf8("B-0 CONTESTAŢII ADĂUGATE LA CELE EXISTENTE [1]"),
                                 QString::fromUtf8("-C1 Imobilul cu ID teren: 102"),
                                 QString::fromUtf8("B-0 IMOBILE CU CONTESTAŢII NEIDENTIFICATE [2]"),
                                 QString::fromUtf8("-C0 Imobilul cu ID teren: 101 din fişierul: „C2.SCxml”"),
                                 QString::fromUtf8("-C0 Imobilul cu ID teren: 555 din fişierul: „C2.SCxml”"),
                                 "--0      kept: " + t2}));
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromSCxmlFileToStrArray(t1, false, ver));
  EXPECT_EQ(back.Rows().Cell(wcContestatii, 1), csv({2}));
  EXPECT_EQ(back.Rows().Cell(wcContestatii, 2), csv({1, 2}));
  EXPECT_EQ(back.Rows().Cell(wcContestatii, 3), "");

  // A chosen file that is a row's own: nothing read or written.
  EXPECT_EQ(UATAddContests({"", t1, t3}, {QString(t3).replace("T3.SCxml", "t3.scxml"), c1}, h).SameRow, 2);
  // A truncated sector file, chosen and in a row: named with its own fault
  // (not as held by a window), left out, and the run goes on with the
  // other files.
  const QString t4 = file("T4.SCxml", {{"104", ""}});
  const QString c3 = file("C3.SCxml", {{"104", csv({7})}});
  const QByteArray whole = bytes(c1);
  for (const QString& name : {QStringLiteral("Bad.SCxml"), QStringLiteral("BadRow.SCxml")}) {
    QFile bad(Path(name));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(whole.left(whole.size() / 2));
  }
  const TUATContestResult e = UATAddContests({"", Path("BadRow.SCxml"), t4}, {Path("Bad.SCxml"), c3}, {});
  ASSERT_EQ(e.Unread.size(), size_t(2));
  EXPECT_EQ(e.Unread[0].first, Path("Bad.SCxml"));
  EXPECT_EQ(e.Unread[1].first, Path("BadRow.SCxml"));
  for (const auto& [f, why] : e.Unread) {
    EXPECT_FALSE(why.isEmpty()) << f.toStdString();
    EXPECT_NE(why, GetMsgVUD(kErrWorkSectorHeld)) << why.toStdString();
  }
  EXPECT_EQ(e.Gathered, 1);
  EXPECT_EQ(e.Written, QStringList{t4});
  // Each file left out is named in the report under the count, with its fault.
  const std::vector<TUATRunReportLine> left = UATContestReportLines(e, "%1");
  ASSERT_GE(left.size(), 5u);
  EXPECT_EQ(left[1].Text, QString::fromUtf8("     Fişier lăsat deoparte (%1): „%2”").arg(e.Unread[0].second, Path("Bad.SCxml")));
  EXPECT_TRUE(left[4].Bold && left[4].Text.endsWith("[1]")) << left[4].Text.toStdString();
  TFileDocCad t4back(true);
  ASSERT_TRUE(t4back.LoadFromSCxmlFileToStrArray(t4, false, ver));
  EXPECT_EQ(t4back.Rows().Cell(wcContestatii, 1), csv({7}));
}

}  // namespace
}  // namespace plovit::cadastre::editing
