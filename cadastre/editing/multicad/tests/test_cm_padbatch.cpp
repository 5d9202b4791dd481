// The PAD annex pass without a window: the CAD is played here by the link's
// callbacks. What must hold: each drawing is opened, drawn and awaited in
// turn, a division's plots after the row's own; the row's own scale goes
// before the CAD's and both are kept in the row; each question, refusal and
// silent CAD ends the row or the batch as the user chose; the leftovers of
// the drawings go only beside the drawings, never in the works folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "GenCMBatch.h"
#include "GenCMDwgBatch.h"
#include "GenCMPadBatch.h"
#include "InfoSuplLucr.h"
#include "PadRun.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

// The CAD and the user, as the link sees them.
struct TPadCad {
  QStringList opened, lines, asked;
  QList<int> rowsSeen;
  struct Sent {
    bool Front;
    int Titles, Work, Lot;
    double Scale;
    QString WorkFile, NordDir;
  };
  std::vector<Sent> sent;
  int ask = mrYes, done = 0;
  bool open = true, send = true, cont = true, answer = true, writePdf = true, goOn = true;
  int stopAtRow = -1;
  double scale = 500;
  bool answered = false;
  QList<TCMDrawJob> timedOut;

  TCMPadLink Link() {
    TCMPadLink l;
    l.Text = [](int, const char* ro) { return QString::fromUtf8(ro); };
    l.Line = [this](const QString& s) { lines << s; };
    l.Row = [this](int r) {
      rowsSeen << r;
      if (r == stopAtRow) ProcessRunning = false;
    };
    l.AskOverwrite = [this](const QString& pdf) {
      asked << pdf;
      return ask;
    };
    l.OpenInCad = [this](const QString& dwg) -> quint64 {
      if (!open) return 0;
      opened << dwg;
      return quint64(100 + opened.size());
    };
    l.CadCfg = [this](quint64) {
      TCMPadCadCfg c;
      c.Scale = scale;
      c.Paper.WpagInch = 8.27, c.Paper.HpagInch = 11.69;
      c.NordDir = QStringLiteral("/blocuri");
      return c;
    };
    l.Draw = [this](quint64, TPadRunInput& in) {
      answered = false;
      sent.push_back({in.BringCadToFront, in.OperTypeTitles, in.OperTypeWork, in.LotNr, in.Scale, in.WorkFile,
                      in.NordDir});
      TPadRunResult res;
      res.Continue = cont;
      res.Sent = send;
      res.FNpdf = in.WorkDir + QStringLiteral("Anexa %1.pdf").arg(in.LotNr);
      res.FNdxf = in.WorkDir + QStringLiteral("Desen %1.dxf").arg(in.LotNr);
      if (send && writePdf) {
        QFile f(res.FNpdf);
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4");
      }
      if (send) {
        QFile f(res.FNdxf);
        if (f.open(QIODevice::WriteOnly)) f.write("0\nEOF\n");
      }
      answered = send && answer;
      return res;
    };
    l.Answered = [this] { return answered; };
    l.AnswerDone = [this] { ++done; };
    l.Pump = [](int) {};
    l.GoOnAfterTimeout = [this](const TCMDrawJob& job) {
      timedOut << job;
      return goOn;
    };
    return l;
  }
};

class CMPadBatch : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    ini = Path(QStringLiteral("Plovit.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilePdfDxfPAD]\r\nSave0=Da\r\nDir0=\r\nFormat0=Desen NR_LUCR\r\n"
            "Save1=Da\r\nDir1=\r\nFormat1=Anexa NR_LUCR\r\n");
    f.close();
    in.Folders.caleLucr = Path(QStringLiteral("lucrari/"));
    in.Folders.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
    in.Folders.aut = ancpitest::AncpiSurveyor();
    in.Folders.iniFile = ini;
    in.Folders.dataLucr = 46375;
    in.IniFile = ini;
    in.DateText = QStringLiteral("19.12.2026");
    in.WaitLimitMs = 150;
    ProcessRunning = true;
  }
  void TearDown() override {
    CMFixture::TearDown();
    ResetVocabRegisters();
  }
  QString Folder(int r) const { return in.Folders.caleLucr + QStringLiteral("Lucrarea L%1/").arg(r); }
  // Row 1 a plain work with its PAD drawing; with division, row 2 a
  // division into two plots, its drawing and each plot's.
  void MakeRows(bool division) {
    const int n = division ? 2 : 1;
    TMemRowStore fresh(kCadMultiColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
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
    test::Touch(Folder(1) + QStringLiteral("PAD L1.dwg"));
    if (division) {
      test::Touch(Folder(2) + QStringLiteral("Desen PAD L2.dwg"));
      for (int k = 1; k <= 2; ++k) test::Touch(Folder(2) + QStringLiteral("Desen LOT %1.dwg").arg(k));
    }
    in.Top = 1, in.Bottom = n;
  }
  double KeptScale(int r) const {
    TInfoSuplLucr info;
    return info.LoadFromCsvString(rows.Cell(13, r), u',', false) ? info.ScaraPAD : -1;
  }

  QString ini;
  TCMPadBatchIn in;
  TPadCad cad;
};

TEST_F(CMPadBatch, EachDrawingOpenedDrawnAndAwaitedInTurnThePlotsAfterTheirRow) {
  MakeRows(true);
  TInfoSuplLucr own;
  own.ScaraPAD = 1000;
  rows.SetCell(13, 1, own.SaveToCsvString(u',', false));
  in.Sign = true;
  const TCMPadAnnexes a = DrawPadAnnexesCM(rows, in, cad.Link());

  ASSERT_EQ(cad.opened.size(), 4) << cad.lines.join(u'\n').toStdString();
  EXPECT_EQ(cad.opened[0], Folder(1) + QStringLiteral("PAD L1.dwg"));
  EXPECT_EQ(cad.opened[1], Folder(2) + QStringLiteral("Desen PAD L2.dwg"));
  EXPECT_EQ(cad.opened[2], Folder(2) + QStringLiteral("Desen LOT 1.dwg"));
  EXPECT_EQ(cad.opened[3], Folder(2) + QStringLiteral("Desen LOT 2.dwg"));
  ASSERT_EQ(cad.sent.size(), 4u);
  const struct {
    bool front;
    int titles, work, lot;
    double scale;
  } want[] = {{true, 0, 0, 0, 1000}, {false, 5, 5, 0, 500}, {false, 5, 6, 1, 500}, {false, 5, 6, 2, 500}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cad.sent[i].Front, want[i].front) << "only the first drawing brings the CAD forward";
    EXPECT_EQ(cad.sent[i].Titles, want[i].titles);
    EXPECT_EQ(cad.sent[i].Work, want[i].work);
    EXPECT_EQ(cad.sent[i].Lot, want[i].lot);
    EXPECT_DOUBLE_EQ(cad.sent[i].Scale, want[i].scale) << "the row's own scale, else the CAD's";
    EXPECT_EQ(cad.sent[i].NordDir, QStringLiteral("/blocuri"));
  }
  EXPECT_EQ(cad.sent[0].WorkFile, QStringLiteral("L1.cpxml"));
  EXPECT_EQ(cad.asked.size(), 4) << "each annex PDF asked about";
  EXPECT_EQ(cad.done, 4) << "every wait ended";
  EXPECT_EQ(cad.rowsSeen, (QList<int>{1, 2}));

  EXPECT_EQ(a.Saved, 4);
  EXPECT_EQ(a.Run.Rows, 2);
  EXPECT_EQ(a.Run.Pdfs.size(), 4);
  EXPECT_EQ(a.Run.Dxfs.size(), 4);
  EXPECT_EQ(a.SignList, a.Run.Pdfs);
  EXPECT_EQ(a.Drawn, cad.opened);
  EXPECT_EQ(a.LastFolder, Folder(2));
  EXPECT_FALSE(a.Ended || a.Run.Cancelled);
  EXPECT_TRUE(ProcessRunning);
  // The scale and paper used kept with each row.
  EXPECT_DOUBLE_EQ(KeptScale(1), 1000);
  EXPECT_DOUBLE_EQ(KeptScale(2), 500);
  TInfoSuplLucr kept;
  ASSERT_TRUE(kept.LoadFromCsvString(rows.Cell(13, 2), u',', false));
  TPrnPaper a4;
  a4.WpagInch = 8.27, a4.HpagInch = 11.69;
  EXPECT_EQ(kept.FormatPag, a4.GetPaperA4OrA3());
}

// One plain row, each way its annex can end.
TEST_F(CMPadBatch, QuestionsRefusalsAndASilentCadEndTheRowOrTheBatch) {
  struct Case {
    const char* name;
    std::function<void(TPadCad&)> set;
    int opened, saved;
    bool ended, cancelled, runningAfter;
    const char* line;  // a report line that must be there ("" none)
  } cases[] = {
      {"cancel at the question", [](TPadCad& c) { c.ask = mrCancel; }, 0, 0, true, true, true, ""},
      {"kept at the question", [](TPadCad& c) { c.ask = mrNo; }, 0, 0, false, false, true,
       "anexa PAD existentă a fost păstrată"},
      {"the CAD opens nothing", [](TPadCad& c) { c.open = false; }, 0, 0, false, false, true,
       "CAD-ul nu a deschis desenul"},
      {"a scale not accepted", [](TPadCad& c) { c.scale = 123; }, 1, 0, false, false, false, "123"},
      {"nothing to draw", [](TPadCad& c) { c.send = false; }, 1, 0, false, false, true, "rândul nu are ce desena"},
      {"the PDF given up", [](TPadCad& c) { c.cont = false; }, 1, 0, false, false, false, ""},
      {"a silent CAD, the user stops", [](TPadCad& c) { c.answer = false, c.goOn = false; }, 1, 0, true, false, true,
       "CAD-ul nu a răspuns"},
      {"a silent CAD, the user goes on", [](TPadCad& c) { c.answer = false; }, 1, 0, false, false, true,
       "anexa PAD nu a fost salvată"},
      {"the PDF not written", [](TPadCad& c) { c.writePdf = false; }, 1, 1, false, false, true,
       "nu a fost scris"},
      {"stopped before the row", [](TPadCad& c) { c.stopAtRow = 1; }, 0, 0, false, false, false, ""},
  };
  MakeRows(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessRunning = true;
    cad = TPadCad();
    QFile::remove(Folder(1) + QStringLiteral("Anexa 0.pdf"));  // an earlier case's annex
    c.set(cad);
    const TCMPadAnnexes a = DrawPadAnnexesCM(rows, in, cad.Link());
    const QString report = cad.lines.join(u'\n');
    EXPECT_EQ(cad.opened.size(), c.opened) << report.toStdString();
    EXPECT_EQ(a.Saved, c.saved) << report.toStdString();
    EXPECT_EQ(a.Drawn.size(), c.saved);
    EXPECT_EQ(a.Ended, c.ended);
    EXPECT_EQ(a.Run.Cancelled, c.cancelled);
    EXPECT_EQ(bool(ProcessRunning), c.runningAfter);
    EXPECT_EQ(a.Run.TimedOut, int(cad.timedOut.size()));
    EXPECT_EQ(cad.done, int(cad.sent.size())) << "each script's wait ended, whatever its end";
    if (*c.line) {
      EXPECT_TRUE(report.contains(QString::fromUtf8(c.line))) << report.toStdString();
    }
    if (!cad.timedOut.isEmpty()) {
      EXPECT_EQ(cad.timedOut[0].Row, 1);
      EXPECT_EQ(cad.timedOut[0].Dwg, Folder(1) + QStringLiteral("PAD L1.dwg"));
    }
    if (!a.Saved) {
      EXPECT_TRUE(a.Run.Pdfs.isEmpty());
    }
  }
}

TEST_F(CMPadBatch, LeftoversClearedOnlyBesideTheDrawingsSaved) {
  const QString works = Path(QStringLiteral("lucrari/"));
  const QString own = works + QStringLiteral("L1/PAD L1.dwg"), inWorks = works + QStringLiteral("PAD L2.dwg");
  const QStringList gone{works + QStringLiteral("L1/PAD L1.bak"), works + QStringLiteral("L1/PAD L1.CPbak"),
                         works + QStringLiteral("L1/PAD L1.log")};
  const QStringList stay{works + QStringLiteral("PAD L2.bak"), works + QStringLiteral("PAD L2.log"),
                         works + QStringLiteral("L1/alt desen.bak"), works + QStringLiteral("L3/PAD L3.bak")};
  for (const QString& f : gone + stay) test::Touch(f);
  ClearPadDrawingLeftoversCM({own, inWorks}, works, true, false);
  EXPECT_FALSE(QFileInfo::exists(gone[0]) || QFileInfo::exists(gone[1])) << "the backups go";
  EXPECT_TRUE(QFileInfo::exists(gone[2])) << "the log stays without its option";
  ClearPadDrawingLeftoversCM({own, inWorks}, works, false, true);
  EXPECT_FALSE(QFileInfo::exists(gone[2]));
  for (const QString& f : stay) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::editing
