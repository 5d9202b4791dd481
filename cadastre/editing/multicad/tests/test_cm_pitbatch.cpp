// The PIT plans printed without a window: the CAD is played here by the
// link's callbacks. What must hold: only the named drawings that exist are
// opened, in row order; a row's old PDF is replaced only by a new one the CAD
// wrote, in one step, and stays as it was after every other end; a silent CAD
// ends the row or the batch as the user chose; Stop ends within the row.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "GenCMPitBatch.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

QByteArray ReadPit(const QString& f) {
  QFile in(f);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The CAD and the user, as the link sees them.
struct TPitCad {
  QStringList opened, lines, plotted, checked;
  QList<bool> firsts;
  int steps = 0, done = 0, plotCalls = 0;
  TCMWaitEnd openEnd = TCMWaitEnd::Answered;
  bool writable = true, savesCfg = true, plots = true, answer = true, writePdf = true, goOn = true;
  bool stopInWait = false;
  bool answered = false;
  QList<TCMDrawJob> timedOut;

  TCMPitLink Link() {
    TCMPitLink l;
    l.Text = [](int, const char* ro) { return QString::fromUtf8(ro); };
    l.Line = [this](const QString& s) { lines << s; };
    l.Step = [this] { ++steps; };
    l.Row = [](int) {};
    l.PdfWritable = [this](const QString& pdf) {
      checked << pdf;
      return writable;
    };
    l.OpenInCad = [this](const QString& dwg) {
      opened << dwg;
      TCMCadOpen o;
      o.End = openEnd;
      o.Window = openEnd == TCMWaitEnd::Answered ? quint64(100 + opened.size()) : 0;
      return o;
    };
    l.SaveCfg = [this](quint64 w) { return w != 0 && savesCfg; };
    l.Plot = [this](quint64, bool first, const QString& work) {
      answered = false;
      ++plotCalls;
      if (!plots) return false;
      plotted << work;
      firsts << first;
      if (writePdf) {
        QFile f(work);
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4 new");
      }
      answered = answer;
      return true;
    };
    l.Answered = [this] { return answered; };
    l.AnswerDone = [this] { ++done; };
    l.Pump = [this](int) {
      if (stopInWait) ProcessRunning = false;
    };
    l.GoOnAfterTimeout = [this](const TCMDrawJob& job) {
      timedOut << job;
      return goOn;
    };
    return l;
  }
};

class CMPitBatch : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    ProcessRunning = true;
    // Rows 1 and 3 hold a work, row 2 no property list.
    TMemRowStore fresh(kCadMultiColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      ancpitest::TAncpiWork w;
      ancpitest::FillCpWork(w);
      w.imobile.FOperType = 0;
      fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
      fresh.SetCell(wcImobil, r, r == 2 ? QString() : w.imobile.SaveToCsvString(u','));
      fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
    }
    rows.TakeRows(fresh);
    names = QStringList(4, QString());
    for (int r = 1; r <= 3; ++r) {
      names[r] = Path(QStringLiteral("PIT%1.dwg").arg(r));
      test::Touch(names[r]);
      QFile old(Pdf(r));
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("%PDF-1.4 old");
    }
  }
  void TearDown() override {
    CMFixture::TearDown();
    ResetVocabRegisters();
  }
  QString Pdf(int r) const { return Path(QStringLiteral("PIT%1.pdf").arg(r)); }
  // No working copy left beside the drawings.
  void NoCopiesLeft() {
    const QStringList left = QDir(tmp.path()).entryList({QStringLiteral("*.plvnew-*")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
  }

  QStringList names;
  TPitCad cad;
};

TEST_F(CMPitBatch, NamedDrawingsPrintedInRowOrderEachPdfReplacedWhole) {
  names[3] = QStringLiteral("  ") + names[3] + QStringLiteral(" ");
  names << Path(QStringLiteral("PIT4.dwg"));  // a name past the table's rows
  QFile::remove(names[1]);                     // a drawing not made: skipped silently
  EXPECT_EQ(PitNamedRowsCM(rows, names, 0, 9), 4);
  EXPECT_EQ(PitNamedRowsCM(rows, names, 2, 3), 2);
  const TCMDrawBatch b = PrintPitBatchCM(rows, names, 1, 3, 46375, 150, cad.Link());
  const QString report = cad.lines.join(u'\n');
  EXPECT_EQ(cad.steps, 3) << "each named row stepped, made or not";
  ASSERT_EQ(cad.opened, (QStringList{Path(QStringLiteral("PIT3.dwg"))})) << report.toStdString();
  EXPECT_EQ(cad.firsts, QList<bool>{true});
  ASSERT_EQ(b.Jobs.size(), 2u);
  EXPECT_EQ(b.Jobs[0].Job.Row, 2);
  EXPECT_EQ(b.Jobs[0].End, TCMDrawEnd::NotLoaded);
  EXPECT_EQ(b.Jobs[1].End, TCMDrawEnd::Saved);
  EXPECT_EQ(b.Saved, 1);
  EXPECT_TRUE(b.RanToEnd());
  EXPECT_EQ(ReadPit(Pdf(3)), QByteArray("%PDF-1.4 new"));
  EXPECT_EQ(ReadPit(Pdf(2)), QByteArray("%PDF-1.4 old"));
  EXPECT_TRUE(report.contains(QStringLiteral("Rândul 2: datele rândului nu pot fi citite"))) << report.toStdString();
  EXPECT_EQ(cad.done, 1);
  NoCopiesLeft();
}

// Row 1 alone, each way its plan can end: the old PDF stays unless saved.
TEST_F(CMPitBatch, EveryOtherEndLeavesTheOldPdf) {
  struct Case {
    const char* name;
    std::function<void(TPitCad&)> set;
    TCMDrawEnd end;  // of the row's job (Saved when none is recorded: see jobs)
    int jobs, opened;
    bool ended, running;
    const char* line;
  } cases[] = {
      {"the PDF held by a viewer", [](TPitCad& c) { c.writable = false; }, TCMDrawEnd::Saved, 0, 0, true, true, ""},
      {"the CAD opens nothing", [](TPitCad& c) { c.openEnd = TCMWaitEnd::TimedOut; }, TCMDrawEnd::NotOpened, 1, 1,
       false, true, "CAD-ul nu a deschis desenul"},
      {"stopped while opening", [](TPitCad& c) { c.openEnd = TCMWaitEnd::Stopped; }, TCMDrawEnd::Saved, 0, 1, false,
       true, ""},
      {"the CAD keeps its settings", [](TPitCad& c) { c.savesCfg = false; }, TCMDrawEnd::NothingSent, 1, 1, false,
       true, "nu şi-a salvat configurarea"},
      {"nothing to plot", [](TPitCad& c) { c.plots = false; }, TCMDrawEnd::NothingSent, 1, 1, false, true,
       "rândul nu are ce desena"},
      {"a silent CAD, the user stops", [](TPitCad& c) { c.answer = false, c.goOn = false; }, TCMDrawEnd::TimedOut, 1,
       1, true, true, "PDF-ul existent a rămas neschimbat"},
      {"a silent CAD, the user goes on", [](TPitCad& c) { c.answer = false; }, TCMDrawEnd::TimedOut, 1, 1, false,
       true, "PDF-ul existent a rămas neschimbat"},
      {"answered without a PDF", [](TPitCad& c) { c.writePdf = false; }, TCMDrawEnd::NotReplaced, 1, 1, false, true,
       "nu a fost scris"},
      {"stopped while the CAD plots", [](TPitCad& c) { c.answer = false, c.stopInWait = true; }, TCMDrawEnd::Saved, 0,
       1, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessRunning = true;
    cad = TPitCad();
    c.set(cad);
    const TCMDrawBatch b = PrintPitBatchCM(rows, names, 1, 1, 46375, 150, cad.Link());
    const QString report = cad.lines.join(u'\n');
    EXPECT_EQ(int(b.Jobs.size()), c.jobs) << report.toStdString();
    if (c.jobs && !b.Jobs.empty()) {
      EXPECT_EQ(b.Jobs[0].End, c.end);
    }
    EXPECT_EQ(cad.opened.size(), c.opened);
    EXPECT_EQ(b.Ended, c.ended);
    EXPECT_EQ(bool(ProcessRunning), c.running);
    EXPECT_EQ(cad.checked, (QStringList{Pdf(1)}));
    if (*c.line) {
      EXPECT_TRUE(report.contains(QString::fromUtf8(c.line))) << report.toStdString();
    }
    if (b.Saved == 0) {
      EXPECT_EQ(ReadPit(Pdf(1)), QByteArray("%PDF-1.4 old"));
    }
    EXPECT_EQ(cad.done, cad.plotCalls) << "each script's wait ended, whatever its end";
    NoCopiesLeft();
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
