// The PAD annex run: every setting of a "VUD.ini" written by python3 reaches
// the script; the script, sent only when saved, runs in the simulated CAD and
// makes one page block marked 13, the DXF and the PDF named by the settings.
// A PDF held by another program asks 303; a name over 260 characters and a
// too narrow landscape column draw nothing.
#include "AttribInterpret.h"
#include "FileNames.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LspTestKit.h"
#include "PadRun.h"
#include "PadTestKit.h"
#include "PersAutVUD.h"
#include "PlovitTest.h"
#include "RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::documents;
using plovit::cadastre::TImobile;

namespace {

// The settings off their defaults, written by python3 as the program writes
// its settings (UTF-16 LE with a byte-order mark, CR LF).
const char* kIniScript = R"PY(
import sys
lines = [
 '[GridFontsPAD]', 'FontPAD0=Courier New;cour.ttf',
 '[GridPropAnexaPAD]', 'PropPAD4=4.5', 'PropPAD6=2.5', 'PropPAD22=' + sys.argv[2],
 '[GridTextsAnxPAD]', 'Text0="Scara planului"', 'Text34="Executant \'ș\' (command "x") ; ț:"',
 '[OperAnxTitle]', 'NrAnexa0=99', 'TitluLin10=Plan „test” ș', 'NrAnexa5=77', 'NrAnexa2=55',
 '[GridFilePdfDxfPAD]', 'Dir0=DXF', 'Format0=Desen X', 'Dir1=PDF', 'Format1=Anexa X',
 '[GridPropsPrintPdf]', 'DriverPdf=DWG To PDF.pc3', 'FormatA4=ISO A4 (210.00 x 297.00 MM)',
 'FormatA3=ISO A3 (420.00 x 297.00 MM)', 'StilPrint=monochrome.ctb',
 '[VUD options]', 'DrawNord=1', 'DrawChenar=0', 'CentrLot=1', 'AddSerNrAutor=1',
 '[VUD CP options]', 'LayNume4=CAROIAJ X', 'LayCul4=256',
]
open(sys.argv[1], 'wb').write(b'\xff\xfe' + '\r\n'.join(lines).encode('utf-16-le') + '\r\n'.encode('utf-16-le'))
)PY";

// Answers the questions through a callback.
class AskSink : public vocabtest::TRecordingSink {
 public:
  std::function<int()> onAsk;
  int ShowConfirmMsg(const QString& t, bool a, bool b, bool c, bool d) override {
    const int r = vocabtest::TRecordingSink::ShowConfirmMsg(t, a, b, c, d);
    return onAsk ? onAsk() : r;
  }
};

struct PadRunCase {
  padtestkit::PadRun k;  // the simulated CAD with the plan and the blocks' folder
  QString ini, work;
  cadastre::TPersAut aut;
  std::unique_ptr<cadastre::TAttribInterpret> ai;
  TPadRunInput in;
  QStringList sent;

  explicit PadRunCase(const char* fixture, const char* a3Width = "130") {
    EXPECT_TRUE(k.Load(fixture));
    ini = k.dir.filePath("VUD.ini");
    const auto r = plovit::test::Run(cadsimtest::Python(), {"-c", kIniScript, ini, a3Width});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    work = k.dir.path() + "/lucrare/";
    QDir().mkpath(work);
    aut.Nume = "Popescu";
    aut.Prenume = "Ion";
    aut.SerAut = "RO-B-F";
    aut.NrAut = "0042";
    ai = std::make_unique<cadastre::TAttribInterpret>(aut);
    ai->SetIniFileName(ini);
    ai->SetPropValues(&k.work, k.work.FOperType);
    in.Imobile = &k.work;
    in.Interpret = ai.get();
    in.PersAut = &aut;
    in.OperTypeTitles = in.OperTypeWork = k.work.FOperType;
    in.Scale = 500;
    in.Xmin = k.work.Xmin(), in.Ymin = k.work.Ymin(), in.Xmax = k.work.Xmax(), in.Ymax = k.work.Ymax();
    in.DateStr = "18.12.2026";
    in.WorkDir = work;
    in.NordDir = k.dir.path();
    in.FNent = k.dir.filePath("PAD.lsp");
    in.IniFile = ini;
    in.CadKind = 3;
    in.Paper = padtestkit::Paper(false);
    in.LayersDxf = QStringList{"IMOBIL", "", "CLADIRI"};
    SetLspFileSender([this](const QString& f, bool) { sent << f; });
  }
  ~PadRunCase() { SetLspFileSender(nullptr); }
  // The sheet's texts and the page blocks marked 13 in the saved drawing.
  QString Sheet() {
    return drawtestkit::SaveAndRead(*k.sim, k.dir, "sheet.dxf",
                                    "n = 0\n"
                                    "for e in d.modelspace().query('INSERT'):\n"
                                    "  if e.has_xdata('PLOVIT') and (1070, 13) in [tuple(t) for t in e.get_xdata('PLOVIT')]: n += 1\n"
                                    "t = []\n"
                                    "for b in d.blocks:\n"
                                    "  for e in b.query('TEXT MTEXT'): t.append(u(e.dxf.text) + '@' + e.dxf.style)\n"
                                    "print('blocks13', n)\n"
                                    "print('\\n'.join(sorted(set(t))))\n");
  }
};

}  // namespace

TEST(PadRun, SettingsReachTheScriptAndTheCadMakesThePage) {
  PadRunCase r("pad_property.csv");
  const TPadRunResult res = DrawPADViaLsp(r.in);
  ASSERT_TRUE(res.Sent);
  EXPECT_EQ(r.sent, QStringList(r.in.FNent));
  EXPECT_TRUE(res.Continue);
  EXPECT_EQ(res.FNdxf, r.work + "DXF/Desen X.dxf");
  EXPECT_EQ(res.FNpdf, r.work + "PDF/Anexa X.pdf");
  EXPECT_EQ(res.TineLay, (QStringList{"IMOBIL", "CLADIRI"}));  // the names as a list, the empty one left out
  EXPECT_EQ(lsptestkit::CheckScript(r.in.FNent), "");
  const QString script = r.k.Script();
  const QString title = CatalogueFont("Courier New;cour.ttf").section(u';', 0, 0);
  EXPECT_TRUE(script.contains("\"" + title + "\"")) << qPrintable(title);
  EXPECT_TRUE(script.contains("(setq Htxt 2.5)"));
  EXPECT_TRUE(script.contains("CAROIAJ X"));
  ASSERT_TRUE(r.k.RunScript()) << r.k.sim->Log().toStdString();
  ASSERT_EQ(r.k.sim->s.plotLog.size(), 1);
  EXPECT_TRUE(r.k.sim->s.plotLog[0].startsWith("plot device=\"DWG To PDF.pc3\" paper=\"ISO A4 (210.00 x 297.00 MM)\""))
      << r.k.sim->s.plotLog[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(res.FNpdf));
  EXPECT_TRUE(QFileInfo::exists(res.FNdxf));
  const QString sheet = r.Sheet();
  if (sheet == "-") GTEST_SKIP() << "python3-ezdxf missing";
  EXPECT_TRUE(sheet.contains("blocks13 1")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains("ANEXA NR. 99@")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains("Plan „test” ș@" + title)) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains("Scara planului 1:500@")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains("Executant 'ș' (command \"x\") ; ț:@")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains("Popescu Ion, Aut. ser. RO-B-F, nr. 0042")) << sheet.toStdString();
  // A second run over the same drawing leaves one page.
  ASSERT_TRUE(DrawPADViaLsp(r.in).Sent);
  ASSERT_TRUE(r.k.RunScript()) << r.k.sim->Log().toStdString();
  EXPECT_TRUE(r.Sheet().contains("blocks13 1"));
}

TEST(PadRun, ASplitLotIsCentredOnTheWholeWorkAndAMergeNamesItsProposal) {
  {
    PadRunCase r("pad_split.csv");
    r.in.LotNr = 1;
    // The lot's own extent is given; CentrLot takes the whole work's.
    r.in.Xmin = 500025, r.in.Ymin = 400000, r.in.Xmax = 500050, r.in.Ymax = 400040;
    const TPadRunResult res = DrawPADViaLsp(r.in);
    ASSERT_TRUE(res.Sent);
    EXPECT_EQ(res.FNpdf, r.work + "PDF/Anexa X - (Lot 1).pdf");
    EXPECT_EQ(res.FNdxf, r.work + "DXF/Desen X - (Lot 1).dxf");
    ASSERT_TRUE(r.k.RunScript()) << r.k.sim->Log().toStdString();
    EXPECT_NEAR(r.k.Var("Xmin"), 500000, 1e-6);
    EXPECT_TRUE(QFileInfo::exists(res.FNpdf));
    const QString sheet = r.Sheet();
    if (sheet != "-") {
      EXPECT_TRUE(sheet.contains("blocks13 1")) << sheet.toStdString();
      EXPECT_TRUE(sheet.contains("ANEXA NR. 77@")) << sheet.toStdString();
    }
  }
  {
    PadRunCase r("pad_merge.csv");
    const TPadRunResult res = DrawPADViaLsp(r.in);
    ASSERT_TRUE(res.Sent);
    EXPECT_EQ(res.FNpdf, r.work + "PDF/Anexa X - Propunere alipire.pdf");
    EXPECT_EQ(res.FNdxf, r.work + "DXF/Desen X.dxf");
    EXPECT_EQ(lsptestkit::CheckScript(r.in.FNent), "");
    ASSERT_TRUE(r.k.RunScript()) << r.k.sim->Log().toStdString();
    const QString sheet = r.Sheet();
    if (sheet != "-") {
      EXPECT_TRUE(sheet.contains("blocks13 1")) << sheet.toStdString();
      EXPECT_TRUE(sheet.contains("ANEXA NR. 55@")) << sheet.toStdString();
    }
  }
}

TEST(PadRun, APdfHeldByAnotherProgramAsks303) {
  for (const bool yes : {true, false}) {
    PadRunCase r("pad_property.csv");
    const QString pdf = r.work + "PDF/Anexa X.pdf";
    QDir().mkpath(r.work + "PDF");
    {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    int fd = ::open(QFile::encodeName(pdf).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    AskSink sink;
    int asked = 0;
    sink.onAsk = [&] {
      ++asked;
      if (yes && asked == 2) ::close(fd), fd = -1;  // closed before the second Yes
      return yes ? 6 : 7;
    };
    const TPadRunResult res = DrawPADViaLsp(r.in);
    if (fd >= 0) ::close(fd);
    ASSERT_GE(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains("Anexa X.pdf")) << sink.shown[0].text.toStdString();
    EXPECT_FALSE(sink.shown[0].text.contains(r.work)) << "the name without its folder";
    ASSERT_TRUE(res.Sent);
    EXPECT_EQ(res.Continue, yes);
    EXPECT_EQ(asked, yes ? 2 : 1);
    EXPECT_EQ(res.FNpdf, yes ? pdf : QString());
    ASSERT_TRUE(r.k.RunScript()) << r.k.sim->Log().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    if (yes)
      EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    else
      EXPECT_EQ(f.readAll(), QByteArray("old"));  // the old PDF intact
    EXPECT_EQ(r.k.sim->s.plotLog.size(), yes ? 1 : 0);
  }
}

TEST(PadRun, ALongNameOrANarrowColumnDrawsNothing) {
  {
    PadRunCase r("pad_property.csv");
    r.in.WorkDir = r.work + QString(240, u'd') + "/";
    vocabtest::TRecordingSink sink;
    const TPadRunResult res = DrawPADViaLsp(r.in);
    EXPECT_FALSE(res.Sent);
    EXPECT_TRUE(r.sent.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.in.FNent));
    EXPECT_TRUE(res.Continue);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].kind, "error");
  }
  {
    PadRunCase r("pad_property.csv", "100");
    r.in.Paper = padtestkit::Paper(true);
    vocabtest::TRecordingSink sink;
    const TPadRunResult res = DrawPADViaLsp(r.in);
    EXPECT_FALSE(res.Sent);
    EXPECT_EQ(res.NrErr, 1);
    EXPECT_TRUE(r.sent.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.in.FNent));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains("100.00")) << sink.shown[0].text.toStdString();
  }
  {
    // An unsavable script: nothing sent, the old file left.
    PadRunCase r("pad_property.csv");
    r.in.FNent = r.k.dir.filePath("nu/exista/PAD.lsp");
    vocabtest::TRecordingSink sink;
    EXPECT_FALSE(DrawPADViaLsp(r.in).Sent);
    EXPECT_TRUE(r.sent.isEmpty());
  }
}
