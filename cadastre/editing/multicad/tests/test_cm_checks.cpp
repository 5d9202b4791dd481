// The multiple-cadastre editor's checks before its commands: each check
// reached by a fixture, stopping at the first failure with its message and
// the control or cell the user is taken to; the folders resolved from
// relative, absolute and empty texts.
#include <QDir>
#include <QFile>

#include "CMTestKit.h"
#include "GenCMChecks.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class CMChecksTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Lucrari/Acte")));
    work = Path(QStringLiteral("Lucrari/W.CMxml"));
    QFile f(work);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    panel.NumePrenumeAut = QStringLiteral("Pop Ion");
    panel.SerNrAut = QStringLiteral("RO-CJ-F 12");
    panel.Jud = 0, panel.TeritAdm = 0, panel.DestTeren = 0;
    panel.FileCM = work;
  }
  QString Lucrari() const { return Path(QStringLiteral("Lucrari/")); }
  // The message shown last has the number's text (the sink keeps texts).
  QString LastMsg() const { return sink.errors.isEmpty() ? QString() : sink.errors.back(); }

  QString work;
  TCMPanel panel;
};

TEST_F(CMChecksTest, PanelChecksStopAtTheFirstMissingItem) {
  const struct {
    const char* name;
    void (*change)(TCMPanel&);
    int msg;
    TCMControl control;
  } cases[] = {
      {"no name", [](TCMPanel& p) { p.NumePrenumeAut = QStringLiteral("  "), p.Jud = -1; }, 7, ccOptVUD},
      {"name, no permit", [](TCMPanel& p) { p.SerNrAut.clear(), p.Jud = -1; }, 8, ccOptVUD},
      {"no county", [](TCMPanel& p) { p.Jud = -1, p.TeritAdm = -1; }, 81, ccJud},
      {"no unit", [](TCMPanel& p) { p.TeritAdm = -1, p.DestTeren = -1; }, 82, ccTeritAdm},
      {"no destination", [](TCMPanel& p) { p.DestTeren = -1; }, 83, ccDestTeren},
      {"intravilan, no locality", [](TCMPanel& p) { p.DestTeren = 1; }, 84, ccLoc},
  };
  for (const auto& c : cases) {
    TCMPanel p = panel;
    c.change(p);
    sink.errors.clear();
    TCMFault f;
    const bool ok = CheckPersAutCM(p, &f) && CheckAdrCompleteCM(p, &f);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(f.Msg, c.msg) << c.name;
    EXPECT_EQ(f.Control, c.control) << c.name;
    EXPECT_EQ(sink.errors.size(), 1) << c.name;
  }
  // Extravilan needs no locality.
  EXPECT_TRUE(CheckAdrCompleteCM(panel));
  EXPECT_TRUE(sink.errors.size() == 1);
}

TEST_F(CMChecksTest, FoldersResolveAgainstTheOpenWork) {
  const QString lucr = Lucrari();
  const struct {
    const char* text;
    QString want;
  } cases[] = {
      {"Acte", lucr + "Acte/"},
      {"", lucr},
      {"../Alt", Path(QStringLiteral("Alt/"))},
      {"/abs/acte", QStringLiteral("/abs/acte/")},
  };
  for (const auto& c : cases) {
    TCMPanel p = panel;
    p.CaleActe = QString::fromUtf8(c.text);
    EXPECT_EQ(GetCaleActeCM(p), c.want) << c.text;
  }
  // Without an open work: the drawing-data XML, then the drawing file.
  TCMPanel p = panel;
  p.FileCM.clear();
  p.CaleLucr = QStringLiteral("L");
  p.FisDwg = Path(QStringLiteral("desene/d.dwg"));
  EXPECT_EQ(GetCaleLucrCM(p), Path(QStringLiteral("desene/L/")));
  p.XmlFromXrec = Path(QStringLiteral("xml/x.xml"));
  EXPECT_EQ(GetRefFileCM(p), p.XmlFromXrec);
  EXPECT_EQ(GetCaleLucrCM(p), Path(QStringLiteral("xml/L/")));
  // The open work wins over an XML that does not exist.
  p.FileCM = work;
  EXPECT_EQ(GetRefFileCM(p), work);
}

TEST_F(CMChecksTest, ScanBaseFoldersFollowTheDeedsFolder) {
  TCMPanel p = panel;
  p.CaleActe = QStringLiteral("Acte");
  TCMScanFolders f = SetScanFoldersCM(p, true);
  EXPECT_EQ(f.First, Lucrari() + "Acte/");
  EXPECT_TRUE(f.Second.isEmpty());  // a relative text: no second base
  p.CaleActe = Lucrari() + "Acte";
  f = SetScanFoldersCM(p, true);
  EXPECT_EQ(f.Second, Lucrari());
  EXPECT_TRUE(sink.errors.isEmpty());
  // They are the program's attachment bases, against which the records'
  // attached names are resolved.
  EXPECT_EQ(BaseDirAttach1, f.First);
  EXPECT_EQ(BaseDirAttach2, f.Second);
  EXPECT_EQ(ExpandModelFileName(QStringLiteral("act 1.pdf")), Lucrari() + "Acte/act 1.pdf");
  // A missing folder: empty first base, and warning 524 only when asked.
  p.CaleActe = QStringLiteral("Lipsa");
  EXPECT_EQ(SetScanFoldersCM(p, false).First, Lucrari() + "Lipsa/");
  EXPECT_TRUE(sink.conts.isEmpty());
  EXPECT_TRUE(SetScanFoldersCM(p, true).First.isEmpty());
  EXPECT_TRUE(BaseDirAttach1.isEmpty()) << "no base left over from the folder before";
  ASSERT_EQ(sink.conts.size(), 1);
  EXPECT_TRUE(sink.conts[0].contains(Lucrari() + "Lipsa/")) << sink.conts[0].toStdString();
}

// The missing scanned-deeds folder's warning has a box that silences it:
// No, or Yes without the box, keeps it; Yes with the box ticked turns it off
// in the options file, and it is not shown again.
TEST_F(CMChecksTest, TheMissingDeedsFolderWarningIsSilencedByItsBox) {
  struct Answering : cmtest::TCMSink {
    int answer = mrNo;
    bool tick = false;
    int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
      conts << t;
      checked = tick;
      return answer;
    }
  } s;
  SetMsgSink(&s);
  TCMPanel p = panel;
  p.CaleActe = QStringLiteral("Lipsa");
  p.OptFile = files.optFile;
  ASSERT_TRUE(wftest::WriteBytes(p.OptFile, "[ShowMsg]\r\n"));
  const auto shown = [&] {
    s.conts.clear();
    EXPECT_TRUE(GetCaleActeVerifCM(p, true).isEmpty());
    return s.conts.size();
  };
  for (auto [answer, tick] : {std::pair{mrNo, true}, std::pair{mrYes, false}}) {
    s.answer = answer, s.tick = tick;
    EXPECT_EQ(shown(), 1) << answer << tick;
    EXPECT_TRUE(IniReadValue(p.OptFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentCaleActeCM"), true).toBool());
  }
  s.answer = mrYes, s.tick = true;
  EXPECT_EQ(shown(), 1);
  EXPECT_FALSE(IniReadValue(p.OptFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentCaleActeCM"), true).toBool());
  EXPECT_EQ(shown(), 0) << "silenced";
  SetMsgSink(&sink);
}

TEST_F(CMChecksTest, FolderAndDatabaseChecksNameTheResolvedPath) {
  TCMPanel p = panel;
  TCMFault f;
  EXPECT_TRUE(CheckCaleLucrCM(p, &f));  // empty: accepted
  p.CaleLucr = QStringLiteral("Acte");
  EXPECT_TRUE(CheckCaleLucrCM(p, &f));
  EXPECT_EQ(CheckedCaleLucrCM(p), Lucrari() + "Acte/");
  p.CaleLucr = QStringLiteral("Nu");
  EXPECT_TRUE(CheckedCaleLucrCM(p).isEmpty()) << "a works folder that does not exist";
  EXPECT_FALSE(CheckCaleLucrCM(p, &f));
  EXPECT_EQ(f.Msg, 1620);
  EXPECT_TRUE(f.OpenPanel);
  EXPECT_TRUE(LastMsg().contains(Lucrari() + "Nu/"));
  p.CaleActe = QStringLiteral("Nici");
  EXPECT_FALSE(CheckCaleActeCM(p, &f));
  EXPECT_EQ(f.Msg, 162);
  EXPECT_EQ(f.Control, ccCaleActe);

  EXPECT_TRUE(CheckMdbFileCM(p, true, &f));
  EXPECT_FALSE(CheckMdbFileCM(p, false, &f));
  EXPECT_EQ(f.Msg, 285);
  p.FisMdb = QStringLiteral("baza.mdb");
  EXPECT_FALSE(CheckMdbFileCM(p, true, &f));
  EXPECT_EQ(f.Msg, 286);
  EXPECT_TRUE(LastMsg().contains(Lucrari() + "baza.mdb"));
  QFile db(Lucrari() + "baza.mdb");
  ASSERT_TRUE(db.open(QIODevice::WriteOnly));
  db.close();
  EXPECT_TRUE(CheckMdbFileCM(p, false, &f));
}

// A property cell with a land parcel of n points (n < 0: no land, only a building).
QString ImobWithLand(int n) {
  TImobile list;
  auto* im = new TImobil;
  auto* par = new TParcela;
  if (n >= 0) {
    par->SetIsTeren(true);
    for (int i = 0; i < n; ++i) {
      TParcPoint pt;
      pt.FNoPt = QString::number(i + 1);
      pt.X = 500000 + i * 10;
      pt.Y = 400000 + (i % 2) * 10;
      par->AddPoint(pt);
    }
  } else {
    par->FNumar = 1;
  }
  im->Parcele.Add(par);
  list.Add(im);
  return list.SaveToCsvString(u',');
}

TEST_F(CMChecksTest, CheckBeforeDocsStopsAtTheFirstFailureWithItsCell) {
  TFileDocCad& w = Editor().Document().WorkFile();
  TCMDocsCheck all{true, true, true, true, true, true, true};
  struct Row {
    const char* nr;
    const char* handle;
    int land;  // points of the land in column 10; -1 a building only; -2 empty cell
  };
  const struct {
    const char* name;
    std::vector<Row> rows;
    bool window;
    int msg, col, row, selRow;
  } cases[] = {
      {"empty table", {}, false, 30, -1, -1, -1},
      {"window open", {{"1", "", 4}}, true, 269, -1, -1, -1},
      {"same entity", {{"1", "A1", 4}, {"2", "B2", 4}, {"3", "A1", 4}}, false, 149, 1, 1, 3},
      {"no work number", {{"1", "", 4}, {"", "", 4}}, false, 1610, 2, 2, 2},
      {"work number not whole", {{"1", "", 4}, {"0", "", 4}}, false, 1810, 2, 2, 2},
      {"same work number", {{"5", "", 4}, {"6", "", 4}, {"5", "", 4}}, false, 1660, 2, 1, 3},
      {"no property", {{"1", "", 4}, {"2", "", -2}}, false, 78, 10, 2, 2},
      {"no land", {{"1", "", -1}}, false, 36, 10, 1, 1},
      {"land without points", {{"1", "", 0}}, false, 55, 10, 1, 1},
      {"land of two points", {{"1", "", 2}}, false, 56, 10, 1, 1},
  };
  for (const auto& c : cases) {
    TMemRowStore fresh(kCadMultiColCount, std::max<int>(2, int(c.rows.size()) + 1));
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const int r = int(i) + 1;
      fresh.SetCell(2, r, QString::fromUtf8(c.rows[i].nr));
      fresh.SetCell(1, r, QString::fromUtf8(c.rows[i].handle));
      fresh.SetCell(15, r, QStringLiteral("x"));
      if (c.rows[i].land > -2) fresh.SetCell(10, r, ImobWithLand(c.rows[i].land));
    }
    rows.TakeRows(fresh);
    sink.errors.clear();
    TCMFault f;
    EXPECT_FALSE(CheckBeforeDocsCM(w, panel, all, c.window, &f)) << c.name;
    EXPECT_EQ(f.Msg, c.msg) << c.name;
    EXPECT_EQ(f.Col, c.col) << c.name;
    EXPECT_EQ(f.Row, c.row) << c.name;
    EXPECT_EQ(f.SelRow, c.selRow) << c.name;
    EXPECT_EQ(sink.errors.size(), 1) << c.name;
  }
  // The land messages come only with ReportTerenPoints; without it the
  // check passes at the first such row.
  TCMDocsCheck quiet = all;
  quiet.ReportTerenPoints = false;
  TMemRowStore fresh(kCadMultiColCount, 3);
  fresh.SetCell(2, 1, QStringLiteral("1"));
  fresh.SetCell(10, 1, ImobWithLand(0));
  fresh.SetCell(2, 2, QStringLiteral("2"));
  fresh.SetCell(10, 2, QString());
  fresh.SetCell(15, 2, QStringLiteral("fără imobil"));
  rows.TakeRows(fresh);
  sink.errors.clear();
  EXPECT_TRUE(CheckBeforeDocsCM(w, panel, quiet, false));
  EXPECT_TRUE(sink.errors.isEmpty());
  // The person check comes before the table's checks.
  TCMPanel noName = panel;
  noName.SerNrAut.clear();
  TCMFault f;
  EXPECT_FALSE(CheckBeforeDocsCM(w, noName, all, false, &f));
  EXPECT_EQ(f.Msg, 8);
  // A whole table passes.
  TMemRowStore good(kCadMultiColCount, 3);
  for (int r : {1, 2}) {
    good.SetCell(2, r, QString::number(r));
    good.SetCell(10, r, ImobWithLand(4));
  }
  rows.TakeRows(good);
  EXPECT_TRUE(CheckBeforeDocsCM(w, panel, all, false));
}

}  // namespace
}  // namespace plovit::cadastre::editing
