// What a new user's program folder holds: every file the shipped settings,
// the configuration and the documentation options name by default is there,
// the reference registers load with what the address dialogs, the documents
// and the plan sheets need, and the program started in such a folder stores
// its configuration and draws a points report with nothing added by hand.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CfgWork.h"
#include "CoordixLib.h"
#include "XStringGrid.h"
#include "CodPostVUD.h"
#include "FisCod.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FormPlnsFile.h"
#include "FormRapPct.h"
#include "FreshProgramFolder.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "OcpiInfoVUD.h"
#include "OptVUDChecks.h"
#include "OptVUDWork.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "RefLists.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "WindowManagerRun.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

class ShippedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prog = dir.filePath(QStringLiteral("prog")) + QLatin1Char('/');
    QString failed;
    ASSERT_TRUE(test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
    InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
    LayTable().clear();
    LayTableLoaded() = false;
    ResetVocabRegisters();
  }
  void TearDown() override { ResetVocabRegisters(); }
  QString At(const QString& rel) const { return QDir::cleanPath(prog + rel); }
  QTemporaryDir dir;
  QString prog;
};

// The configuration's defaults: the point-code, layer and line-type files,
// the symbols folder, the point block and the title block are in the folder,
// every symbol a code names is in the symbols folder, and OK on the untouched
// pages stores them. The CAD's own shape file is not shipped, so no default
// names it; its name, when stored, only earns a warning, while another shape
// file the user names must exist.
TEST_F(ShippedFolder, ConfigurationDefaultsAreThereAndOkStoresThem) {
  const frame::TPlovCfgFile cfg(prog);
  const frame::TCfgLangDefaults& d = frame::CfgLangDefaults();
  for (const QString& f : {cfg.dfCod, cfg.dfLay, cfg.dfLin, cfg.Text("CfgPuncte", "DenBloc"), d.CartoucheBlock})
    EXPECT_TRUE(QFileInfo(At(f)).isFile()) << f.toStdString();
  EXPECT_TRUE(QFileInfo(At(cfg.caleBlk)).isDir()) << cfg.caleBlk.toStdString();

  ASSERT_EQ(LoadCodFile(At(cfg.dfCod)), kCodOk);
  int symbols = 0;
  for (const TCodeEntry& e : CodeTable().Entries)
    if (e.Kind == ckBlock) {
      ++symbols;
      EXPECT_TRUE(QFileInfo(At(cfg.caleBlk + e.Symbol + QStringLiteral(".dwg"))).isFile()) << e.Symbol.toStdString();
    }
  EXPECT_GT(symbols, 0);
  // The first six layers are the point layers the point drawing takes.
  LoadLayFile(At(cfg.dfLay));
  ASSERT_GE(LayTable().size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(LayTable()[size_t(i)].Aloc, QStringLiteral("PCT")) << i;

  config::TCfgWork w(prog, QString());
  w.Create(false);
  w.LoadPagesFromCfg();
  config::TCfgFault fault;
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg << " " << fault.Added.toStdString() << " "
                                          << fault.Ctl.toStdString();
  // The CAD's shape file is not shipped, so it is not named by default; a
  // configuration that names it while it is missing (written by an earlier
  // version) is stored with a warning; once the folder holds it, it is the default.
  EXPECT_TRUE(cfg.dfShp.isEmpty()) << cfg.dfShp.toStdString();
  EXPECT_TRUE(w.MissingDefaults().isEmpty()) << w.MissingDefaults().join(' ').toStdString();
  w.SetText("EditDFshp", QStringLiteral("Plovit.shx"));
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg;
  EXPECT_EQ(w.MissingDefaults(), QStringList{At(QStringLiteral("Plovit.shx"))});
  {
    QFile shx(At(QStringLiteral("Plovit.shx")));
    ASSERT_TRUE(shx.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(frame::TPlovCfgFile(prog).dfShp, QStringLiteral("Plovit.shx"));
  QFile::remove(At(QStringLiteral("Plovit.shx")));

  w.SetText("EditDFshp", QStringLiteral("Alte.shx"));
  EXPECT_FALSE(w.StorePagesToCfg(&fault));
  EXPECT_EQ(fault.Msg, 113);
  EXPECT_EQ(fault.Added, At(QStringLiteral("Alte.shx")));
}

// The documentation options' defaults (document models, their folders, the
// blocks of the postal and current numbers, the sector number and the North
// arrow, the annex model) are all in the folder.
TEST_F(ShippedFolder, DocumentationOptionsDefaultsAreThere) {
  const TOptVUDWork fresh;
  TOptCheckContext ctx;
  ctx.ProgFolder = prog;
  ctx.CaleBlkSymb = At(frame::TPlovCfgFile(prog).caleBlk);
  QStringList missing;
  CheckOptions(fresh, ctx, &missing);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// A numbered error of the configuration shows its text in the interface's
// language, with the file's name.
TEST_F(ShippedFolder, NumberedErrorsHaveTheirText) {
  for (const char* lng : {"Plovit-romana.lng", "Plovit-english.lng"}) {
    frame::LangFile().LoadLangFromFile(prog + QLatin1String(lng));
    ASSERT_TRUE(frame::LangFile().Loaded()) << lng;
    frame::LangFile().SetNrlStartMessages(frame::kNrlMsgInfo, frame::kNrlMsgConf, frame::kNrlMsgAtent,
                                          frame::kNrlMsgErr);
    for (int msg : {101, 102, 103, 104, 106, 107, 109, 110, 111, 112, 113, 114, 115, 117}) {
      const QString t = frame::LangFile().GetTxtMsgErr(msg, QStringLiteral("/x/Pnt.dwg"));
      EXPECT_FALSE(t.startsWith(QStringLiteral("Error "))) << lng << " " << msg << " " << t.toStdString();
    }
    EXPECT_TRUE(frame::LangFile().GetTxtMsgErr(106, QStringLiteral("/x/Pnt.dwg")).contains(QStringLiteral("/x/Pnt.dwg")));
  }
  EXPECT_EQ(frame::LangFile().GetTxtMsgErr(109, QStringLiteral("Plovit.cod")),
            QStringLiteral("The point-code file Plovit.cod does not exist!"));
}

// The registers: every county, UAT and locality, named without the kind word
// the documents print before them; the Bucharest sectors; the locality postal
// codes; one cadastre office per county; the notary and executor tables with
// their header; the page formats of the plan sheets.
TEST_F(ShippedFolder, ReferenceRegistersLoad) {
  ASSERT_TRUE(LoadVocabRegisters(prog));
  TObjSiruta& s = ObjSiruta();
  EXPECT_EQ(s.CountJudete(), 42);
  EXPECT_EQ(s.CountSiruta(), 16979);  // the header and 16,978 units
  const int cluj = s.GetIndexJudet(QStringLiteral("Cluj"));
  ASSERT_GE(cluj, 0);
  EXPECT_EQ(s.GetNumeJudet(57724), QStringLiteral("CLUJ"));
  // Luna de Sus, a village of the commune Floreşti (Cluj).
  EXPECT_EQ(s.GetSirutaLoc(s.GetSirutaTeritAdm(s.GetSirutaJudet(cluj), QStringLiteral("Floresti")),
                           QStringLiteral("Luna de Sus")),
            57724);
  EXPECT_EQ(s.GetTeritAdminCuTip(57724, false, false), QStringLiteral("Comuna FLOREȘTI"));
  EXPECT_EQ(s.GetLocalitateCuTip(57724, false, false), QStringLiteral("Satul LUNA DE SUS"));
  EXPECT_EQ(s.GetTeritAdminCuTip(54984, false, false), QStringLiteral("Municipiul CLUJ-NAPOCA"));
  EXPECT_EQ(s.GetBcpi(57724), QStringLiteral("CLUJ-NAPOCA"));
  EXPECT_NE(s.GetSirutaLocBuc(3), 0);
  EXPECT_EQ(s.GetDestTerenFromSiruta(57706), 0);  // a UAT: outside the built-up area
  EXPECT_EQ(s.GetDestTerenFromSiruta(57724), 1);

  QString code;
  bool ext = false;
  TStringList lines;
  EXPECT_TRUE(ObjCodPost().FindCodPost(1026, {}, 0, {}, {}, {}, {}, StreetTypeTable(), &lines, code, ext));
  EXPECT_EQ(code, QStringLiteral("510005"));  // Alba Iulia
  // A code of Ilfov keeps its leading zero, as the address check compares it.
  EXPECT_TRUE(ObjCodPost().FindCodPost(100585, {}, 0, {}, {}, {}, {}, StreetTypeTable(), &lines, code, ext));
  EXPECT_EQ(code, QStringLiteral("070000"));  // Buftea
  bool exists = false;
  EXPECT_TRUE(ObjCodPost().FindSirutaCodPostal(QStringLiteral("070000"), 100585, exists));

  EXPECT_EQ(ObjOcpiInfo().CountJudete(), 43);  // the header line and 42 offices
  for (TRefKind k : {TRefKind::Notar, TRefKind::ExJud}) {
    TRefList l(k);
    EXPECT_TRUE(l.LoadFromFolder(prog)) << l.FileName().toStdString();
    EXPECT_TRUE(l.Entries().isEmpty());
  }
  const TFormPlnsRows formats = LoadFormPlnsFile(prog + QStringLiteral("FormPlns.csv"));
  ASSERT_FALSE(formats.empty());
  EXPECT_EQ(formats.front(), (QStringList{"A4", "210", "297", "0.5", "20", "10", "10", "10"}));
}

// The README says in one table what each shipped register holds: every
// register of the program folder has its row, the ones shipped with their
// header line only say so, and no other line of the README says otherwise.
TEST(ShippedRegisters, TheReadmeSaysOnceWhatEachHolds) {
  QFile f(test::SourceDir() + QStringLiteral("/README.md"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  const QDir data(test::SourceDir() + QStringLiteral("/data"));
  int registers = 0;
  for (const QString& name : data.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
    if (name == QLatin1String("FormPlns.csv")) continue;  // the page formats, not a register
    ++registers;
    QFile csv(data.filePath(name));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << name.toStdString();
    const bool headerOnly = csv.readAll().trimmed().count('\n') == 0;
    const QString quoted = u'"' + name + u'"';
    const QStringList rows = lines.filter(QRegularExpression(QStringLiteral("^\\|.*") + QRegularExpression::escape(quoted)));
    ASSERT_EQ(rows.size(), 1) << name.toStdString();
    EXPECT_EQ(rows[0].contains(QStringLiteral("the header line only")), headerOnly) << rows[0].toStdString();
    // Named nowhere else as a file the user must bring.
    const QStringList elsewhere = lines.filter(quoted);
    EXPECT_EQ(elsewhere.size(), 1) << elsewhere.join(u'\n').toStdString();
  }
  EXPECT_GE(registers, 5);
  EXPECT_TRUE(lines.filter(QStringLiteral("No register data ships")).isEmpty());
}

// The program itself, started in a fresh folder under a real X server as the
// CAD starts it: `Plovit CFG` with no configuration written yet, OK pressed,
// stores the shipped defaults and ends well, without a warning: every file
// the defaults name is in the folder.
TEST_F(ShippedFolder, CfgOkInAFreshFolderSucceeds) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  ASSERT_FALSE(QFileInfo::exists(prog + QStringLiteral("Plovit.cfg")));
  const QString scen = dir.filePath(QStringLiteral("scenario.txt"));
  test::Touch(scen);
  // The dialog gets Enter (OK); the program then ends.
  const QString script = QStringLiteral(
      "\"%1/cadsim\" --log \"%2/cad.log\" --scenario \"%3\" --timeout 90 > \"%2/cad.out\" 2>&1 & cad=$!; "
      "pl_until 30 'the line HANDLE in cad.out' grep -q HANDLE \"%2/cad.out\"; "
      "h=$(sed -n 's/^HANDLE //p' \"%2/cad.out\"); "
      "\"%1/Plovit\" CFG \"$h\" 2> \"%2/plovit.err\" & p=$!; "
      "pl_pidwin $p 60 && d=$w && pl_focus \"$d\" && pl_xdo key --clearmodifiers Return; "
      "pl_rc $p 60; kill $cad 2>/dev/null; exit 0")
                             .arg(prog, dir.path(), scen);
  const auto r = test::RunUnderWindowManager(script, QStringLiteral("1366x768x24"),
                                             {"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  QFile errFile(dir.filePath(QStringLiteral("plovit.err")));
  ASSERT_TRUE(errFile.open(QIODevice::ReadOnly));
  const QString err = QString::fromUtf8(errFile.readAll());
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << err.toStdString();
  EXPECT_TRUE(QFileInfo(prog + QStringLiteral("Plovit.cfg")).isFile()) << err.toStdString();
  EXPECT_EQ(err.count(QStringLiteral("Plovit CFG:")), 0) << err.toStdString();
  EXPECT_FALSE(err.contains(QStringLiteral("Plovit.shx"))) << err.toStdString();
}

// The points report's "Deseneaza" in a fresh folder, with the shipped
// configuration's defaults: the point-code file loads, the codes' symbols are
// there, and the report goes to the CAD.
TEST_F(ShippedFolder, PointReportDrawsWithTheShippedDefaults) {
  const QString points = dir.filePath(QStringLiteral("site.coo"));
  {
    QFile f(points);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1 4500.500 3200.250 98.100 ST\r\n2 4510.000 3210.000 97.000 BR\r\n3 4520.000 3205.000 96.500 SP\r\n");
  }
  survey::gui::TRapPctSetup s;
  s.CaleProg = prog;
  s.InFile = points;
  s.OutFile = prog + QStringLiteral("Plovit.$$$");
  survey::gui::TFormRapPct form(s);
  QList<std::pair<int, QString>> errors;
  form.ShowError = [&](int nr, const QString& t) { errors << std::make_pair(nr, t); };
  auto* interp = form.findChild<QCheckBox*>(QStringLiteral("CheckBoxInterpCod"));
  ASSERT_NE(interp, nullptr);
  interp->setChecked(true);
  form.show();
  // The named file is read once the window is placed.
  ASSERT_TRUE(test::probe::WaitUntil([&] { return form.FilledRows() == 3; }, 10000)) << "the points were not read";
  ASSERT_TRUE(form.Draw()) << (errors.isEmpty() ? 0 : errors.front().first);
  ASSERT_TRUE(test::probe::WaitUntil([&] { return !form.Running(); }, 30000));
  EXPECT_TRUE(errors.isEmpty()) << errors.front().first << " " << errors.front().second.toStdString();
  EXPECT_EQ(form.ClosingText(), QStringLiteral("(InsPlovPct)"));
  EXPECT_TRUE(QFileInfo(s.OutFile).size() > 2);
}

// The shipped point sample is read alike by the points report and by the
// coordinate transformation, each with its defaults: the file states its
// order (north, east, height) and both readers follow it, so each point has
// the same north and east in the report's grid as in the transformation's
// list, those of the agency's table.
TEST_F(ShippedFolder, PointSampleReadAlikeByTheReportAndTheTransformation) {
  const QString sample = At(QStringLiteral("Samples/Stereo70-checkpoints.xml"));
  frame::SetCoordixProgramFolder(QDir::cleanPath(prog));
  // The library stays with the folder until the points are let go.
  struct TFolderReset {
    ~TFolderReset() { frame::SetCoordixProgramFolder(QString()); }
  } reset;
  frame::TTransformPoints tp(frame::GetTransformationsFilePath(QStringLiteral("Romania.xml")), 1, 1, false,
                             At(QStringLiteral("Transformations/Grids")));
  ASSERT_TRUE(tp.ModelIsLoaded());
  // As TCO reads a file: the axes of a grid system inverted.
  tp.InvertAxes12 = tp.ModelDescription().CooSysIniType == cxNEH;
  ASSERT_TRUE(tp.LoadCooPointsFromFile(sample));
  survey::gui::TRapPctSetup s;
  s.CaleProg = prog;
  s.OutFile = prog + QStringLiteral("Plovit.$$$");
  survey::gui::TFormRapPct form(s);
  ASSERT_TRUE(form.LoadFile(sample));
  const TXStringGrid* g = form.Grid();
  ASSERT_EQ(tp.CountCooPoints(), 7);
  ASSERT_GE(g->RowCount(), 8);
  for (int i = 0; i < 7; ++i) {
    QString name, code;
    double e = 0, n = 0, h = 0;
    ASSERT_TRUE(tp.GetCooPoint(i, name, e, n, h, code));
    EXPECT_EQ(g->Cells(1, i + 1), name);
    EXPECT_NEAR(g->Cells(2, i + 1).toDouble(), n, 0.0005) << name.toStdString();
    EXPECT_NEAR(g->Cells(3, i + 1).toDouble(), e, 0.0005) << name.toStdString();
  }
  // P1 of the agency's table: N 693771.731, E 310723.518.
  EXPECT_NEAR(g->Cells(2, 1).toDouble(), 693771.731, 0.0005);
  EXPECT_NEAR(g->Cells(3, 1).toDouble(), 310723.518, 0.0005);
}

// The document models give A4 pages: each declares its paper, so that the
// office converter (whose own default follows its locale, US Letter in most)
// makes A4 pages of the documents filled from them; pdfinfo reads a
// converted one.
TEST_F(ShippedFolder, DocumentModelsGiveA4Pages) {
  for (const char* tool : {"soffice", "pdfinfo"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString models = At(QStringLiteral("Documente model cadastru"));
  QStringList all;
  QDirIterator it(models, {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) all << it.next();
  ASSERT_GT(all.size(), 20);
  for (const QString& m : all) {
    QFile f(m);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << m.toStdString();
    EXPECT_TRUE(f.read(4096).contains("\\paperw11906\\paperh16838")) << m.toStdString();
  }
  QTemporaryDir out;
  const QString profile = QUrl::fromLocalFile(out.filePath(QStringLiteral("profile"))).toString();
  const test::ProcResult r = test::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
       QStringLiteral("pdf"), QStringLiteral("--outdir"), out.path(), models + QStringLiteral("/0 - Coperta.rtf")},
      {}, 180000, {QStringLiteral("LC_ALL=C"), QStringLiteral("LANG=C")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString pdf = out.filePath(QStringLiteral("0 - Coperta.pdf"));
  ASSERT_TRUE(QFileInfo(pdf).isFile()) << r.out.toStdString() << r.err.toStdString();
  const QString info = QString::fromUtf8(test::Run(QStringLiteral("pdfinfo"), {pdf}).out);
  const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
  const QRegularExpressionMatch mm = size.match(info);
  ASSERT_TRUE(mm.hasMatch()) << info.toStdString();
  EXPECT_NEAR(mm.captured(1).toDouble(), 595.3, 1.0) << info.toStdString();
  EXPECT_NEAR(mm.captured(2).toDouble(), 841.9, 1.0) << info.toStdString();
}

}  // namespace
