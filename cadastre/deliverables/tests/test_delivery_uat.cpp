// The deliverables of a whole UAT: three sector files, each in its own
// folder as the options' template names it; the seven plan layers read by
// ogrinfo (fields, counts, projection); the exchange files by xmllint; a
// sector that cannot be read and one whose file is missing named with their
// reasons and the run said incomplete; the gate; stops at several points
// leaving only whole files; the plan folder's other files kept.

#include <gtest/gtest.h>

#include "DeliveryFixture.h"
#include "DeliveryUAT.h"
#include "FisUtil.h"
#include "SaveFaults.h"
#include "ProcessFlag.h"
#include "SavePdf.h"
#include "SignPdfObj.h"
#include "MsgVUD.h"
#include "ZipVolumesVUD.h"

#include <QDirIterator>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>
#include <QMap>
#include <QRandomGenerator>
#include <QTimer>

using namespace deliverytest;

namespace {

class DeliveryUAT : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    work.OptSectCad().SaveShp = true;
    // Three sector files of the same rows, sectors 1, 2 and 3.
    QDir().mkpath(dir.filePath("sc"));
    for (int n = 1; n <= 3; ++n) {
      work.Info().SectNr = QString::number(n);
      TFileHandle h;
      const QString f = dir.filePath(QStringLiteral("sc/s%1.SCxml").arg(n));
      ASSERT_TRUE(work.SaveToXmlFile(f, false, false, h));
      TDeliveryUATSector s;
      s.Row = n;
      s.SectNr = QString::number(n);
      s.File = f;
      s.ImobCount = 5;
      for (auto [x, y] : {std::pair{500000.0, 400000.0}, {500200.0, 400000.0}, {500200.0, 400025.0},
                          {500000.0, 400025.0}})
        s.Outline.AddPoint(x, y + 30 * (n - 1), 0);
      uat.Sectors.push_back(s);
    }
    uat.Folder = docs;
    uat.TeritAdm = QStringLiteral("Bascov");
    uat.Jud = QString::fromUtf8("Argeş");
    uat.Siruta = 13347;
    uat.Sirsup = 10;
    uat.PersAut = persAut;
    uat.OptSectCad = work.OptSectCad();
    uat.OptUAT.SaveShp = true;
    uat.OptUAT.MakeSCdir = true;
    uat.OptUAT.SCdirPrefix = QStringLiteral("Sector_");
    for (auto [x, y] : {std::pair{499990.0, 399990.0}, {500210.0, 399990.0}, {500210.0, 400090.0},
                        {499990.0, 400090.0}})
      uat.ConturUAT.AddPoint(x, y, 0);
    TDeliveryUATLimit intrav, tarla, other;
    intrav.Kind = 1;
    intrav.Descr = QStringLiteral("Trup 1");
    intrav.SirutaLoc = 13356;
    tarla.Kind = 2;
    tarla.Tarla = QStringLiteral("T12");
    other.Kind = 3;
    for (TDeliveryUATLimit* l : {&intrav, &tarla, &other})
      for (auto [x, y] : {std::pair{500000.0, 400000.0}, {500100.0, 400000.0}, {500100.0, 400050.0}})
        l->Outline.AddPoint(x, y, 0);
    uat.Limits = {intrav, tarla, other};
    run.Line = [this](const QString& t, int level, bool) {
      report << QString(level * 2, u' ') + t;
      if (onLine) onLine(t);
    };
  }

  bool Go() {
    report.clear();
    ProcessRunning = true;
    return SaveDocsAllSectors(uat, run);
  }
  QString Plan() const { return DeliveryUATPlanDir(docs, QStringLiteral("Bascov")); }
  QString Sect(int n, const QString& kind) const {
    return docs + QStringLiteral("/Sector_%1/BASCOV_S%1_%2 livrare-partiala-nr1").arg(n).arg(kind);
  }
  QString Report() const { return report.join(u'\n'); }
  // Sector n's file written again from the fixture's rows, each row's land
  // identifier given by idOf (the fixture's identifier in, the new one out).
  void SetSectorIds(int n, const std::function<QString(const QString&)>& idOf) {
    const QString sectNr = work.Info().SectNr;
    QStringList ids;
    for (int row = work.GetFirstRow(); row < work.Rows().RowCount(); ++row) {
      ids << work.GetCell(wcIdTeren, row);
      work.OwnRows().SetCell(wcIdTeren, row, idOf(ids.last()));
    }
    work.Info().SectNr = QString::number(n);
    TFileHandle h;
    EXPECT_TRUE(work.SaveToXmlFile(uat.Sectors[size_t(n - 1)].File, false, false, h));
    ReleaseFileLock(h);
    work.Info().SectNr = sectNr;
    for (int i = 0; i < ids.size(); ++i) work.OwnRows().SetCell(wcIdTeren, work.GetFirstRow() + i, ids[i]);
  }
  // Every file under the documents folder, relative.
  QStringList Tree() const {
    QStringList out;
    QDirIterator it(docs, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(docs).relativeFilePath(it.next());
    out.sort();
    return out;
  }

  TDeliveryUATWork uat;
  TDeliveryUATRun run;
  QStringList report;
  std::function<void(const QString&)> onLine;
};

TEST_F(DeliveryUAT, ThreeSectorsInTheirFoldersAndTheSevenLayersOfThePlan) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  EXPECT_TRUE(Go()) << Report().toStdString();
  EXPECT_TRUE(run.Complete);
  EXPECT_TRUE(run.Incomplete.isEmpty()) << run.Incomplete.join('\n').toStdString();
  EXPECT_EQ(Plan(), docs + QStringLiteral("/BASCOV_Plan_cadastral/shp/"));

  QStringList cgxml;
  for (int n = 1; n <= 3; ++n) {
    const QStringList f = Files(Sect(n, "Imobile")).filter(".CGxml");
    EXPECT_EQ(f, (QStringList{"101.CGxml", "102.CGxml", "103.CGxml", "105.CGxml"})) << n;
    for (const QString& x : f) cgxml << Sect(n, "Imobile") + "/" + x;
    EXPECT_TRUE(QFile::exists(Sect(n, "Registru") + QStringLiteral("/S%1_Registrul_cadastral_al_imobilelor_BASCOV.rtf").arg(n)));
    EXPECT_TRUE(QFile::exists(Sect(n, "Imobile") + "_eTerra.zip")) << n;
  }
  EXPECT_EQ(run.SavedCGxml, 12);
  const test::ProcResult lint = test::Run("xmllint", QStringList{"--noout"} + cgxml);
  EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();

  struct TLayer {
    const char* suffix;
    int count;
    QStringList fields;
  };
  const QString base = Plan() + "13347_BASCOV";
  for (const TLayer& l :
       {TLayer{"_SECTOARE", 3, {"SIRSUP: Integer", "JUDET: String", "UAT: String", "SECTOR: String"}},
        TLayer{"_IMOBILE", 12, {"ID: ", "SIRSUP: Integer", "SECTOR: String"}},
        TLayer{"_CONSTRUCTII", 12, {"SIRSUP: Integer", "ID: ", "COD: String"}},
        TLayer{"_LIMITA", 1, {"SIRSUP: Integer", "JUDET: String", "UAT: String"}},
        TLayer{"_INTRAV", 1, {"SIRSUP: Integer", "SIRUTA: Integer", "JUDET: String", "UAT: String", "TRUP: String"}},
        TLayer{"_TARLALE", 1, {"SIRSUP: Integer", "JUDET: String", "UAT: String", "TARLA: String"}}}) {
    const test::ProcResult info = test::Run("ogrinfo", {"-ro", "-al", "-so", base + l.suffix + ".shp"});
    ASSERT_EQ(info.exitCode, 0) << l.suffix << info.err.toStdString();
    const QString t = QString::fromUtf8(info.out);
    EXPECT_TRUE(t.contains("Geometry: Polygon")) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Feature Count: %1").arg(l.count))) << l.suffix << t.toStdString();
    qsizetype at = 0;
    for (const QString& f : l.fields) {
      const qsizetype p = t.indexOf(f, at);
      EXPECT_GT(p, at) << l.suffix << " " << f.toStdString();
      at = std::max(at, p);
    }
    EXPECT_EQ(test::FaultReadFile(base + l.suffix + ".prj"), QByteArray(kDeliveryPrj));
    EXPECT_EQ(test::FaultReadFile(base + l.suffix + ".cpg"), QByteArray("UTF-8"));
  }
  // X north as x: the sectors' extent as given, not turned.
  const QString sect = QString::fromUtf8(test::Run("ogrinfo", {"-ro", "-al", base + "_SECTOARE.shp"}).out);
  EXPECT_TRUE(sect.contains("Extent: (500000.000000, 400000.000000) - (500200.000000, 400085.000000)"))
      << sect.toStdString();
  EXPECT_TRUE(sect.contains(QString::fromUtf8("JUDET (String) = Argeş")));
  EXPECT_TRUE(sect.contains("SECTOR (String) = 3"));
  const QString intrav = QString::fromUtf8(test::Run("ogrinfo", {"-ro", "-al", base + "_INTRAV.shp"}).out);
  EXPECT_TRUE(intrav.contains("SIRUTA (Integer64) = 13356") && intrav.contains("TRUP (String) = Trup 1"))
      << intrav.toStdString();
  // No per-sector layers beside the UAT plan.
  EXPECT_TRUE(Files(Sect(1, "Plan_cadastral") + "/shp").isEmpty());

  // The postal numbers of the whole UAT: one point per position (the three
  // sectors share their rows), each inside the parcel of its property, as
  // GEOS sees it through ogrinfo's SQLite dialect.
  const QString pts = QString::fromUtf8(test::Run("ogrinfo", {"-ro", "-al", "-so", base + "_NRPOST.shp"}).out);
  EXPECT_TRUE(pts.contains("Geometry: Point") && pts.contains("Feature Count: 4")) << pts.toStdString();
  EXPECT_TRUE(pts.contains("NRPOST: String") && pts.contains("ID: Integer")) << pts.toStdString();
  const test::ProcResult within = test::Run(
      "ogrinfo", {"-ro", "-dialect", "SQLite", "-sql",
                  "SELECT count(*) AS outside FROM \"13347_BASCOV_NRPOST\" p WHERE NOT EXISTS (SELECT 1 FROM "
                  "\"13347_BASCOV_IMOBILE\" i WHERE i.ID = p.ID AND ST_Within(p.geometry, i.geometry))",
                  Plan()});
  EXPECT_TRUE(QString::fromUtf8(within.out).contains("outside (Integer) = 0")) << within.out.toStdString()
                                                                               << within.err.toStdString();
  EXPECT_EQ(run.SavedShp, 7);
  const QString r = Report();
  EXPECT_TRUE(r.contains(QString::fromUtf8("Salvare finalizată"))) << r.toStdString();
  EXPECT_TRUE(r.contains(QString::fromUtf8("Număr fişiere CGxml salvate: 12")));
  EXPECT_TRUE(r.contains("Sector cadastral 2"));
}

// A damaged sector file and a missing one: both named with their reasons,
// the run ends incomplete (never "Salvare finalizată") and the counters keep
// what the good sector wrote.
TEST_F(DeliveryUAT, ADamagedAndAMissingSectorAreNamedAndTheRunIsIncomplete) {
  {
    QFile f(uat.Sectors[1].File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<?xml version=\"1.0\"?><SectorCadastral><rupt");
  }
  uat.Sectors[2].File = dir.filePath("sc/lipsa.SCxml");
  EXPECT_FALSE(Go());
  EXPECT_FALSE(run.Complete);
  EXPECT_FALSE(run.Stopped);
  ASSERT_EQ(run.Incomplete.size(), 2) << run.Incomplete.join('\n').toStdString();
  EXPECT_TRUE(run.Incomplete[0].startsWith("Sector cadastral 2: ")) << run.Incomplete[0].toStdString();
  EXPECT_TRUE(run.Incomplete[0].contains("citit"));
  EXPECT_TRUE(run.Incomplete[1].startsWith("Sector cadastral 3: "));
  EXPECT_TRUE(run.Incomplete[1].contains("lipsa.SCxml"));
  const QString r = Report();
  EXPECT_FALSE(r.contains(QString::fromUtf8("Salvare finalizată"))) << r.toStdString();
  EXPECT_TRUE(r.contains(QString::fromUtf8("Salvare incompletă"))) << r.toStdString();
  EXPECT_EQ(run.SavedCGxml, 4);
  EXPECT_GT(run.SavedDocs, 0);
  EXPECT_FALSE(QDir(docs + "/Sector_2").exists());
}

// The gate says no: nothing is made, not even the folders.
TEST_F(DeliveryUAT, AGateThatSaysNoWritesNothing) {
  int asked = 0;
  run.Gate = [&] {
    ++asked;
    return false;
  };
  EXPECT_FALSE(Go());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(run.GateFailed);
  EXPECT_TRUE(Tree().isEmpty()) << Tree().join('\n').toStdString();
  EXPECT_TRUE(report.isEmpty());
}

// A stop at several points of the run: "Oprire forţată", the counters keep
// what was written, no hidden half file anywhere, no plan after a stop, and
// every exchange file left is whole.
TEST_F(DeliveryUAT, AStopAtAnyPointLeavesOnlyWholeFiles) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  for (const int stopAt : {1, 2, 4, 7, 11}) {
    QDir(docs).removeRecursively();
    QDir().mkpath(docs);
    int seen = 0;
    onLine = [&](const QString&) {
      if (++seen == stopAt) ProcessRunning = false;
    };
    EXPECT_FALSE(Go()) << stopAt;
    EXPECT_TRUE(run.Stopped) << stopAt;
    const QString r = Report();
    EXPECT_TRUE(r.contains(QString::fromUtf8("Oprire forţată"))) << stopAt << r.toStdString();
    EXPECT_FALSE(r.contains(QString::fromUtf8("Salvare finalizată"))) << stopAt;
    EXPECT_TRUE(r.contains(QString::fromUtf8("Număr fişiere CGxml salvate: %1").arg(run.SavedCGxml)));
    QStringList cg;
    for (const QString& f : Tree()) {
      EXPECT_FALSE(QFileInfo(f).fileName().startsWith(u'.')) << stopAt << " " << f.toStdString();
      if (f.endsWith(".CGxml")) cg << docs + "/" + f;
    }
    EXPECT_EQ(cg.size(), run.SavedCGxml) << stopAt;
    if (!cg.isEmpty()) {
      const test::ProcResult lint = test::Run("xmllint", QStringList{"--noout"} + cg);
      EXPECT_EQ(lint.exitCode, 0) << stopAt << lint.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Plan() + "13347_BASCOV_LIMITA.shp")) << stopAt;
  }
}

// ClearDir replaces the plan's own layers; other files of the plan folder
// (another UAT's layers, notes) are not this run's and stay.
TEST_F(DeliveryUAT, ThePlanFolderKeepsFilesThisRunDoesNotWrite) {
  QDir().mkpath(Plan());
  auto put = [](const QString& f) {
    QFile h(f);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write("old");
  };
  put(Plan() + "99999_ALT_IMOBILE.shp");
  put(Plan() + "note.dbf");
  put(Plan() + "13347_BASCOV_INTRAV.shp");
  uat.Limits.clear();
  uat.OptSectCad.ClearDir = true;
  EXPECT_TRUE(Go()) << Report().toStdString();
  EXPECT_EQ(test::FaultReadFile(Plan() + "99999_ALT_IMOBILE.shp"), QByteArray("old"));
  EXPECT_EQ(test::FaultReadFile(Plan() + "note.dbf"), QByteArray("old"));
  // The run's own old layer, not made again this time, is gone.
  EXPECT_FALSE(QFile::exists(Plan() + "13347_BASCOV_INTRAV.shp"));
  EXPECT_TRUE(QFile::exists(Plan() + "13347_BASCOV_SECTOARE.shp"));
}

// A plan-only run whose every layer is refused at its overwrite question
// wrote nothing: it ends as asked (not stopped, nothing wrong) but closes
// with no "Salvare finalizată" block and no counts, while the first run,
// which wrote the layers, has them; the refused layers keep their bytes.
// Cancel at a layer's question ends the run with no block either.
TEST_F(DeliveryUAT, ARunThatWroteNothingHasNoClosingBlock) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  TOptSectCad& o = uat.OptSectCad;
  o.SaveCGxml = o.SaveFiseDate = o.SaveOpis = o.SaveRegCad = o.SaveShp = false;
  o.ClearDir = false;
  uat.OptUAT.SaveShp = true;
  uat.OptUAT.ConfirmScr = true;
  uat.OptUAT.ClearDir = false;
  EXPECT_TRUE(Go()) << Report().toStdString();
  EXPECT_GT(run.SavedShp, 0);
  EXPECT_TRUE(run.AnySaved());
  EXPECT_TRUE(Report().contains(QString::fromUtf8("Salvare finalizată"))) << Report().toStdString();
  const QString sectoare = Plan() + "13347_BASCOV_SECTOARE.shp";
  const QByteArray before = test::FaultReadFile(sectoare);
  const test::ProcResult info = test::Run("ogrinfo", {"-ro", "-al", "-so", sectoare});
  EXPECT_TRUE(QString::fromUtf8(info.out).contains("Feature Count: 3")) << info.out.toStdString();

  sink.answer = mrNo;
  sink.questions.clear();
  EXPECT_TRUE(Go()) << Report().toStdString();
  EXPECT_FALSE(sink.questions.isEmpty());
  EXPECT_FALSE(run.Stopped);
  EXPECT_TRUE(run.Incomplete.isEmpty()) << run.Incomplete.join('\n').toStdString();
  EXPECT_FALSE(run.AnySaved());
  const QString r = Report();
  for (const QString& l : {QString::fromUtf8("Salvare finalizată"), QString::fromUtf8("Număr fişiere SHP salvate"),
                           QString(60, u'_')})
    EXPECT_FALSE(r.contains(l)) << l.toStdString() << "\n" << r.toStdString();
  EXPECT_TRUE(r.contains(QString::fromUtf8("Salvare fişiere SHP plan cadastral UAT ..."))) << r.toStdString();
  EXPECT_EQ(test::FaultReadFile(sectoare), before);

  // Cancel at the first layer's question ends the run there: no other
  // layer is asked about, no closing block, and no stop was asked for.
  sink.answer = mrCancel;
  sink.questions.clear();
  EXPECT_FALSE(Go());
  EXPECT_EQ(sink.questions.size(), 1) << sink.questions.join('\n').toStdString();
  EXPECT_TRUE(run.Cancelled);
  EXPECT_FALSE(run.Stopped);
  EXPECT_FALSE(run.Complete);
  for (const QString& l : {QString::fromUtf8("Oprire forţată"), QString::fromUtf8("Salvare finalizată"),
                           QString::fromUtf8("Salvare incompletă"), QString(60, u'_')})
    EXPECT_FALSE(Report().contains(l)) << l.toStdString() << "\n" << Report().toStdString();
  EXPECT_EQ(test::FaultReadFile(sectoare), before);
}

// With PDF sheets: the conversions are awaited in an event loop (the
// window's timers keep firing meanwhile), every sheet is a PDF qpdf accepts
// showing its land identifier, and the package holds the exchange files and
// the sheets.
// The run's bar is started once, for the steps the run takes, and ends at
// its count: the sectors' reading does not start it anew, and with the UAT
// plan a sector's postal numbers are neither placed nor counted, even when
// the sector options ask for them.
TEST_F(DeliveryUAT, TheBarOfAPlanRunEndsAtItsCount) {
  struct TBar : TWorkProgress {
    std::vector<int> starts;
    int steps = 0, finished = 0;
    void Start(int count) override { starts.push_back(count); }
    void Step() override { ++steps; }
    void Finish() override { ++finished; }
  };
  std::vector<int> totals;
  for (const bool sectNrPost : {false, true}) {
    SCOPED_TRACE(sectNrPost);
    uat.OptSectCad.SaveNrPostShp = sectNrPost;
    TBar bar;
    run.Progress = &bar;
    EXPECT_TRUE(Go()) << Report().toStdString();
    run.Progress = nullptr;
    ASSERT_EQ(bar.starts.size(), 1u);
    EXPECT_GT(bar.starts[0], 3 * 5);
    EXPECT_EQ(bar.steps, bar.starts[0]);
    EXPECT_EQ(bar.finished, 1);
    totals.push_back(bar.starts[0]);
  }
  EXPECT_EQ(totals[0], totals[1]);
}

TEST_F(DeliveryUAT, PdfSheetsAwaitedWhileTheEventsGoOnAndPacked) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("qpdf");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  uat.Sectors.resize(1);
  TOptSectCad& o = uat.OptSectCad;
  o.SavePDF = true;
  o.SaveRTF = false;
  o.SaveOpis = o.SaveOpisXLS = o.SaveRegCad = false;
  uat.OptUAT.SaveShp = false;
  o.SaveShp = false;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(5);
  EXPECT_TRUE(Go()) << Report().toStdString() << run.Incomplete.join('\n').toStdString();
  timer.stop();
  EXPECT_GT(ticks, 0) << "the wait for the conversions ran the event loop";
  const QString imob = Sect(1, "Imobile");
  for (const QString id : {"101", "102", "103", "105"}) {
    const QString pdf = imob + "/" + id + ".pdf";
    const test::ProcResult check = test::Run("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << pdf.toStdString() << check.err.toStdString();
    const test::ProcResult text = test::Run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(id)) << id.toStdString();
  }
  const test::ProcResult zip = test::Run(
      "python3", {"-c", "import sys,zipfile\nprint(' '.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))",
                  imob + "_eTerra.zip"});
  ASSERT_EQ(zip.exitCode, 0) << zip.err.toStdString();
  const QString names = QString::fromUtf8(zip.out).trimmed();
  for (const QString id : {"101", "102", "103", "105"}) {
    EXPECT_TRUE(names.contains(id + ".CGxml ")) << names.toStdString();
    EXPECT_TRUE(names.contains(id + ".pdf")) << names.toStdString();
  }

  // Conversions that outlast the wait: the run stops, names the sector and
  // packs nothing; the workers are waited for, so no half file is left.
  QDir(docs).removeRecursively();
  QDir().mkpath(docs);
  run.PdfWaitMs = 1;
  EXPECT_FALSE(Go());
  EXPECT_TRUE(run.Stopped);
  ASSERT_FALSE(run.Incomplete.isEmpty());
  EXPECT_TRUE(run.Incomplete[0].contains(QString::fromUtf8("nu s-au încheiat"))) << run.Incomplete[0].toStdString();
  EXPECT_FALSE(QFile::exists(imob + "_eTerra.zip"));
  for (const QString& f : Tree()) EXPECT_FALSE(QFileInfo(f).fileName().startsWith(u'.')) << f.toStdString();
}

// A sector whose PDFs cannot all be signed is not packed for the upload and
// is named; a Stop while the conversions are awaited ends the wait (not the
// conversions' end) and leaves no archive and no hidden file.
TEST_F(DeliveryUAT, AnUnsignedSectorIsNotPackedAndAStopEndsThePdfWait) {
  PLOVIT_REQUIRE_TOOL("soffice");
  uat.Sectors.resize(1);
  TOptSectCad& o = uat.OptSectCad;
  o.SavePDF = true;
  o.SaveRTF = false;
  o.SaveOpis = o.SaveOpisXLS = o.SaveRegCad = false;
  uat.OptUAT.SaveShp = false;
  o.SaveShp = false;
  o.SignPdf = true;
  const QString zip = Sect(1, "Imobile") + "_eTerra.zip";
  // A signer that signs nothing (no certificate can be used).
  run.MakeSigner = [] {
    documents::TPersSignInfo pers;
    pers.TypeOperSign = documents::tosFilePFX;
    pers.FilePFX = QStringLiteral("/nonexistent/semnatura.pfx");
    return std::make_unique<documents::TPdfSign>(pers, documents::TDocsSignInfo(), nullptr);
  };
  const bool ready = documents::SignPdfReady;
  documents::SignPdfReady = true;
  EXPECT_FALSE(Go());
  documents::SignPdfReady = ready;
  EXPECT_FALSE(run.Stopped);
  const QString said = run.Incomplete.join(u'\n');
  EXPECT_TRUE(said.contains(QString::fromUtf8("semnarea fişierelor PDF a eşuat"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QString::fromUtf8("nu a fost scrisă"))) << said.toStdString();
  EXPECT_FALSE(QFile::exists(zip));
  EXPECT_TRUE(QFile::exists(Sect(1, "Imobile") + "/101.pdf"));

  // Stop as the conversions are started: the run ends stopped in
  // the conversions, packs nothing and leaves only whole files.
  QDir(docs).removeRecursively();
  QDir().mkpath(docs);
  o.SignPdf = false;
  run.MakeSigner = nullptr;
  QTimer stop;
  stop.setSingleShot(true);
  QObject::connect(&stop, &QTimer::timeout, [] { ProcessRunning = false; });
  onLine = [&](const QString& t) {
    if (t.startsWith(QString::fromUtf8("Salvare fişiere PDF"))) stop.start(0);
  };
  EXPECT_FALSE(Go());
  onLine = nullptr;
  EXPECT_TRUE(run.Stopped);
  ASSERT_FALSE(run.Incomplete.isEmpty());
  EXPECT_TRUE(run.Incomplete.last().contains(QString::fromUtf8("oprit în timpul conversiilor")))
      << run.Incomplete.join(u'\n').toStdString();
  EXPECT_FALSE(QFile::exists(zip));
  for (const QString& f : Tree()) EXPECT_FALSE(QFileInfo(f).fileName().startsWith(u'.')) << f.toStdString();
}

// Three sectors, the second's data sheets cannot be written (a folder
// stands where its first PDF goes): the first and third are delivered
// whole, packed and counted; the second is named with the reason in the
// interface's language, kept out of the archive, and the run was not
// stopped by anybody.
TEST_F(DeliveryUAT, AFailedSectorIsNamedAndTheOthersAreDelivered) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("qpdf");
  TOptSectCad& o = uat.OptSectCad;
  o.SavePDF = true;
  o.SaveRTF = false;
  o.SaveOpis = o.SaveOpisXLS = o.SaveRegCad = false;
  o.ClearDir = false;
  uat.OptUAT.SaveShp = false;
  o.SaveShp = false;
  const QString blocked = Sect(2, "Imobile") + "/101.pdf";
  ASSERT_TRUE(QDir().mkpath(blocked));
  EXPECT_FALSE(Go()) << Report().toStdString();
  const QString r = Report();
  EXPECT_FALSE(run.Stopped) << r.toStdString();
  EXPECT_FALSE(r.contains(QString::fromUtf8("Oprire forţată"))) << r.toStdString();
  EXPECT_FALSE(r.contains(QString::fromUtf8("oprit"))) << r.toStdString();
  EXPECT_TRUE(r.contains(QString::fromUtf8("Salvare incompletă"))) << r.toStdString();
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    for (const QString id : {"101", "102", "103", "105"}) {
      EXPECT_TRUE(QFile::exists(Sect(n, "Imobile") + "/" + id + ".CGxml")) << id.toStdString();
      const QString pdf = Sect(n, "Imobile") + "/" + id + ".pdf";
      EXPECT_EQ(test::Run("qpdf", {"--check", pdf}).exitCode, 0) << pdf.toStdString();
    }
    EXPECT_TRUE(QFile::exists(Sect(n, "Imobile") + "_eTerra.zip"));
  }
  EXPECT_FALSE(QFile::exists(Sect(2, "Imobile") + "_eTerra.zip"));
  EXPECT_TRUE(run.ZipFiles.size() == 2) << run.ZipFiles.join('\n').toStdString();
  // Only the second sector is named; its reason names the sheet, in Romanian.
  for (const QString& l : run.Incomplete) {
    EXPECT_TRUE(l.startsWith("Sector cadastral 2: ")) << l.toStdString();
    EXPECT_FALSE(l.contains("cannot") || l.contains("could not") || l.contains("failed")) << l.toStdString();
  }
  ASSERT_FALSE(run.Incomplete.isEmpty());
  EXPECT_TRUE(run.Incomplete.join('\n').contains("101.pdf")) << run.Incomplete.join('\n').toStdString();
  EXPECT_GE(run.SavedCGxml, 8);
}

// A sector's PDF batch that fails: a deed to append that is missing, or a
// PDF that cannot be read. The list's message is shown once and returned
// for the report; the sheet is not written without its deeds, and a sheet
// of an earlier run stays as it was (qpdf reads it whole).
TEST_F(DeliveryUAT, APdfBatchThatFailsShowsItsMessageAndWritesNoSheet) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("qpdf");
  const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0 FISA 101\\par}";
  const QString corrupt = dir.filePath("act corupt.pdf");
  {
    QFile f(corrupt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\nnot a document at all\n");
  }
  struct TCase {
    QString append;
    int code, msg;
    bool earlier;  // a sheet of an earlier run is in its place
  };
  for (const TCase& c : {TCase{dir.filePath("act lipsă.pdf"), 5, 2461, false}, TCase{corrupt, 7, 2463, true}}) {
    SCOPED_TRACE(c.code);
    const QString sheet = dir.filePath(QStringLiteral("fisa%1.pdf").arg(c.code));
    QByteArray before;
    if (c.earlier) {
      ProcessRunning = true;
      documents::TPdfDataList first(nullptr, {});
      first.Add(rtf, {}, sheet, {}, {}, {}, {}, false);
      first.StartSave(210, 297, 5, QThread::NormalPriority);
      first.WaitFor();
      ASSERT_EQ(PdfListsComplete(&first), QString());
      QFile f(sheet);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      before = f.readAll();
    }
    sink.errors.clear();
    ProcessRunning = true;
    documents::TPdfDataList list(nullptr, {});
    list.Add(rtf, {}, sheet, QStringLiteral("Fişa 101"), {}, {}, {}, false);
    list.AddFile(c.append);
    list.StartSave(210, 297, 5, QThread::NormalPriority);
    list.WaitFor();
    EXPECT_FALSE(ProcessRunning.load());
    ASSERT_EQ(list.NrError(), c.code) << list.MsgError1().toStdString();
    const QString text = PdfListsComplete(&list);
    const QString want = c.code == 5 ? GetMsgVUD(2461, sheet, c.append) : GetMsgVUD(2463, c.append);
    EXPECT_EQ(text, want);
    EXPECT_EQ(sink.errors, QStringList{want});
    if (c.earlier) {
      QFile f(sheet);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), before) << "the earlier sheet was replaced by one without its deed";
      EXPECT_EQ(test::Run("qpdf", {"--check", sheet}).exitCode, 0);
    } else {
      EXPECT_FALSE(QFileInfo::exists(sheet)) << "a sheet without its deed was written";
    }
  }
  // Nothing failed: nothing shown.
  sink.errors.clear();
  EXPECT_EQ(PdfListsComplete(nullptr), QString());
  EXPECT_TRUE(sink.errors.isEmpty());
}

// The owners index of the UAT: one index over the three sector files, its
// folder named with the UAT's code and the sectors; the RTF through
// LibreOffice and pdftotext lists the holders alphabetically; the workbook
// read by openpyxl; an unreadable property named; foreign files of the
// folder kept.
TEST_F(DeliveryUAT, OwnersIndexOfAllSectors) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  TOpisUATWork o;
  o.Folder = docs;
  o.TeritAdm = uat.TeritAdm;
  o.Jud = uat.Jud;
  o.Siruta = 13347;
  o.DataLucr = QDate(2026, 3, 15);
  o.OptSectCad = uat.OptSectCad;
  o.OptSectCad.DirFormatAnx = QStringLiteral("COD_SIRUTA_NUME_UAT_SNR_SECT_TIP_ANEXA");
  o.OptSectCad.SaveRTF = true;
  o.OptSectCad.SavePDF = false;
  o.OptSectCad.SaveOpisXLS = true;
  o.OptSectCad.ClearDir = false;
  o.OptSectCad.ConfirmScr = true;
  o.Sectors = uat.Sectors;
  // Sectors 2 and 3 hold lands of their own (201..., 301...).
  for (int n : {2, 3}) SetSectorIds(n, [n](const QString& id) { return QString::number(n) + id.mid(1); });
  const QString base = OpisUATBaseName(o);
  EXPECT_EQ(base, docs + "/13347_BASCOV_S1-3_Opis/STOT_Opis_alfabetic_detinatori_BASCOV");
  const QString folder = QFileInfo(base).absolutePath();
  QDir().mkpath(folder);
  for (const char* f : {"/alt.rtf", "/vechi.pdf", "/lista.xls"}) {
    QFile h(folder + f);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write("străin");
  }
  TOpisUATRun r;
  r.Line = [this](const QString& t, int, bool) { report << t; };
  ProcessRunning = true;
  ASSERT_TRUE(SaveOpisUAT(o, r)) << r.Failure.toStdString();
  EXPECT_EQ(r.Written, (QStringList{base + ".rtf", base + ".xlsx"}));
  // Row 4 of every sector cannot be read: named, not dropped in silence.
  ASSERT_EQ(r.Damaged.size(), 3) << r.Damaged.join('\n').toStdString();
  EXPECT_TRUE(r.Damaged[0].contains("104"));
  for (const char* f : {"/alt.rtf", "/vechi.pdf", "/lista.xls"})
    EXPECT_EQ(test::FaultReadFile(folder + f), QByteArray("străin")) << f;
  EXPECT_TRUE(sink.questions.isEmpty());  // nothing of this run's was there

  const test::ProcResult conv =
      test::Run("soffice", {"--headless", "--convert-to", "pdf", "--outdir", dir.filePath("pdf"), base + ".rtf"});
  ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  const test::ProcResult text = test::Run(
      "pdftotext", {"-layout", dir.filePath("pdf/STOT_Opis_alfabetic_detinatori_BASCOV.pdf"), "-"});
  const QString t = QString::fromUtf8(text.out);
  const qsizetype albu = t.indexOf("ALBU", 0, Qt::CaseInsensitive);
  const qsizetype taranu = t.indexOf(QString::fromUtf8("ŢĂRANU"), 0, Qt::CaseInsensitive);
  EXPECT_GE(albu, 0) << t.toStdString();
  EXPECT_GT(taranu, albu) << t.toStdString();
  for (const char* id : {"101", "102", "103", "105"}) EXPECT_TRUE(t.contains(id)) << id;

  // A second run asks before it replaces its own files, and only those.
  sink.answer = mrNo;
  ProcessRunning = true;
  EXPECT_FALSE(SaveOpisUAT(o, r));
  EXPECT_EQ(sink.questions.size(), 2) << sink.questions.join('\n').toStdString();
  for (const char* f : {"/alt.rtf", "/vechi.pdf", "/lista.xls"})
    EXPECT_EQ(test::FaultReadFile(folder + f), QByteArray("străin")) << f;

  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  const test::ProcResult xl = test::Run(
      "/usr/bin/python3", {"-c",
                  "import sys,openpyxl\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                  "vals=[str(c) for row in ws.iter_rows(values_only=True) for c in row if c]\n"
                  "print(sum('ALBU' in v.upper() for v in vals) > 0, any('101' in v for v in vals))",
                  base + ".xlsx"});
  EXPECT_EQ(QString::fromUtf8(xl.out).trimmed(), "True True") << xl.err.toStdString();
}

// The owners index is not written over sectors that were never checked: a
// land identifier met a second time (in another sector's file or in the
// same one) stops it with message 284 naming the identifier, a property
// without one with message 2841 naming its file; no index file is made and
// the check window's line says the same.
TEST_F(DeliveryUAT, TheOwnersIndexStopsAtALandIdentifierMissingOrMetTwice) {
  const QString dup2 = GetMsgVUD(284, QStringLiteral("203")), dup3 = GetMsgVUD(284, QStringLiteral("103"));
  const QString none2 = GetMsgVUD(2841, uat.Sectors[1].File);
  ASSERT_TRUE(dup3.contains("103") && none2.contains(uat.Sectors[1].File)) << none2.toStdString();
  const struct {
    const char* name;
    std::function<QString(const QString&)> ids2, ids3;  // sectors 2 and 3; sector 1 keeps 101...
    QString said;
  } cases[] = {
      {"sector 3 holds a land of sector 1", [](const QString& id) { return "2" + id.mid(1); },
       [](const QString& id) { return id == "103" ? id : "3" + id.mid(1); }, dup3},
      {"one land twice in sector 2", [](const QString& id) { return id == "101" ? QStringLiteral("203") : "2" + id.mid(1); },
       [](const QString& id) { return "3" + id.mid(1); }, dup2},
      {"a property of sector 2 without its identifier",
       [](const QString& id) { return id == "102" ? QString() : "2" + id.mid(1); },
       [](const QString& id) { return "3" + id.mid(1); }, none2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSectorIds(2, c.ids2);
    SetSectorIds(3, c.ids3);
    TOpisUATWork o;
    o.Folder = docs;
    o.TeritAdm = uat.TeritAdm;
    o.Jud = uat.Jud;
    o.Siruta = 13347;
    o.DataLucr = QDate(2026, 3, 15);
    o.OptSectCad = uat.OptSectCad;
    o.OptSectCad.DirFormatAnx.clear();
    o.OptSectCad.SaveRTF = true;
    o.Sectors = uat.Sectors;
    TOpisUATRun r;
    sink.errors.clear();
    ProcessRunning = true;
    EXPECT_FALSE(SaveOpisUAT(o, r));
    EXPECT_EQ(sink.errors, QStringList{c.said});
    EXPECT_EQ(r.Failure, c.said);
    EXPECT_TRUE(r.Written.isEmpty());
    EXPECT_FALSE(ProcessRunning);
    EXPECT_TRUE(QDir(docs).entryList({"*Opis*"}).isEmpty()) << QDir(docs).entryList().join(' ').toStdString();
  }
  // A file that cannot be read any more: its message, naming the file
  // without its folder, and no index.
  SetSectorIds(3, [](const QString& id) { return "3" + id.mid(1); });
  {
    QFile f(uat.Sectors[1].File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<?xml version=\"1.0\"?><SectorCadastral><rupt");
  }
  {
    TOpisUATWork o;
    o.Folder = docs;
    o.TeritAdm = uat.TeritAdm;
    o.Siruta = 13347;
    o.OptSectCad = uat.OptSectCad;
    o.OptSectCad.DirFormatAnx.clear();
    o.OptSectCad.SaveRTF = true;
    o.Sectors = uat.Sectors;
    TOpisUATRun r;
    sink.errors.clear();
    ProcessRunning = true;
    EXPECT_FALSE(SaveOpisUAT(o, r));
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("s2.SCxml"))) << sink.errors[0].toStdString();
    EXPECT_FALSE(sink.errors[0].contains(dir.filePath("sc"))) << sink.errors[0].toStdString();
    EXPECT_FALSE(r.Failure.isEmpty());
    EXPECT_TRUE(QDir(docs).entryList({"*Opis*"}).isEmpty());
  }
  // Every land once: the index is written.
  SetSectorIds(2, [](const QString& id) { return "2" + id.mid(1); });
  TOpisUATWork o;
  o.Folder = docs;
  o.TeritAdm = uat.TeritAdm;
  o.Jud = uat.Jud;
  o.Siruta = 13347;
  o.OptSectCad = uat.OptSectCad;
  o.OptSectCad.DirFormatAnx.clear();
  o.OptSectCad.SaveRTF = true;
  o.Sectors = uat.Sectors;
  TOpisUATRun r;
  sink.errors.clear();
  ProcessRunning = true;
  EXPECT_TRUE(SaveOpisUAT(o, r)) << r.Failure.toStdString();
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('\n').toStdString();
}

// An answer for all files given to an earlier command ("No" to all) does
// not answer the owners index's questions: its files are asked about again
// and written on Yes.
TEST_F(DeliveryUAT, TheOwnersIndexAsksAgainAfterAnEarlierAnswerForAll) {
  for (int n : {2, 3}) SetSectorIds(n, [n](const QString& id) { return QString::number(n) + id.mid(1); });
  TOpisUATWork o;
  o.Folder = docs;
  o.TeritAdm = uat.TeritAdm;
  o.Jud = uat.Jud;
  o.Siruta = 13347;
  o.OptSectCad = uat.OptSectCad;
  o.OptSectCad.DirFormatAnx.clear();
  o.OptSectCad.SaveRTF = true;
  o.OptSectCad.SavePDF = o.OptSectCad.SaveOpisXLS = false;
  o.OptSectCad.ClearDir = false;
  o.OptSectCad.ConfirmScr = true;
  o.Sectors = uat.Sectors;
  TOpisUATRun r;
  ProcessRunning = true;
  ASSERT_TRUE(SaveOpisUAT(o, r)) << r.Failure.toStdString();
  ASSERT_EQ(r.Written.size(), 1);
  const QString rtf = r.Written[0];
  {
    QFile h(rtf);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
    h.write("vechi");
  }
  // The earlier command: "No" for all files.
  const QString other = dir.filePath("altul.rtf");
  {
    QFile h(other);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
  }
  ResetOverwriteAll();
  sink.answer = mrNo;
  sink.applyForAll = true;
  ASSERT_EQ(AskOverwriteFile(other, true, false), mrNo);
  sink.answer = mrYes;
  sink.applyForAll = false;
  sink.questions.clear();
  ProcessRunning = true;
  EXPECT_TRUE(SaveOpisUAT(o, r)) << r.Failure.toStdString();
  EXPECT_EQ(sink.questions.size(), 1) << sink.questions.join('\n').toStdString();
  EXPECT_NE(test::FaultReadFile(rtf), QByteArray("vechi"));
}

// The owners index's bar: two steps a property, one stepped per property
// read; while the index is written it runs without an end (nothing is
// written before it does) and is finished once the files are there.
TEST_F(DeliveryUAT, TheOwnersIndexBarRunsToTwiceThePropertiesThenMarqueeWhileWriting) {
  for (int n : {2, 3}) SetSectorIds(n, [n](const QString& id) { return QString::number(n) + id.mid(1); });
  TOpisUATWork o;
  o.Folder = docs;
  o.TeritAdm = uat.TeritAdm;
  o.Jud = uat.Jud;
  o.Siruta = 13347;
  o.OptSectCad = uat.OptSectCad;
  o.OptSectCad.DirFormatAnx.clear();
  o.OptSectCad.SaveRTF = true;
  o.OptSectCad.SavePDF = o.OptSectCad.SaveOpisXLS = false;
  o.OptSectCad.ClearDir = false;
  o.Sectors = uat.Sectors;
  const QString rtf = OpisUATBaseName(o) + ".rtf";
  struct TRecordBar : TWorkProgress {
    QString rtf;
    QStringList seen;  // "start N", "step", "finish"; "(written)" once the file is there
    void Start(int count) override {
      seen << QStringLiteral("start %1%2").arg(count).arg(QFileInfo::exists(rtf) ? " (written)" : "");
    }
    void Step() override { seen << QStringLiteral("step"); }
    void Finish() override { seen << (QFileInfo::exists(rtf) ? QStringLiteral("finish (written)") : QStringLiteral("finish")); }
  } bar;
  bar.rtf = rtf;
  TOpisUATRun r;
  r.Progress = &bar;
  ProcessRunning = true;
  ASSERT_TRUE(SaveOpisUAT(o, r)) << r.Failure.toStdString();
  // The fixture's sectors: 3 x 5 properties in the table's count column.
  ASSERT_FALSE(bar.seen.isEmpty());
  EXPECT_EQ(bar.seen.first(), "start 30");
  const qsizetype marquee = bar.seen.indexOf("start 0");
  ASSERT_GT(marquee, 0) << bar.seen.join(", ").toStdString();
  EXPECT_EQ(bar.seen[marquee - 1], "finish");
  // One step for every row of the three files, all before the writing.
  const qsizetype steps = bar.seen.mid(0, marquee).count("step");
  EXPECT_EQ(steps, 15);
  EXPECT_EQ(bar.seen.mid(marquee).count("step"), 0) << bar.seen.join(", ").toStdString();
  EXPECT_EQ(bar.seen.last(), "finish (written)");
}

// The overwrite rule of the owners index's three files and of a UAT
// document: asked only with ConfirmScr on, ClearDir off and the file there;
// Cancel on the first question stops with nothing to write, No drops that
// file only, an absent spreadsheet program drops the workbook unasked.
TEST_F(DeliveryUAT, TheOwnersIndexFilesAreAskedForAsTheOptionsSay) {
  const QString rtf = dir.filePath("o.rtf"), pdf = dir.filePath("o.pdf"), xls = dir.filePath("o.xlsx");
  struct TCase {
    const char* name;
    bool confirm, clear, excel, wantXls;
    QStringList present;  // files already there
    QList<int> answers;   // the questions' answers in order
    int expect;
    bool rtf, pdf, xls;
    int asked;
  } cases[] = {
      {"nothing there: written unasked", true, false, true, true, {}, {}, mrYes, true, true, true, 0},
      {"Cancel on the first question", true, false, true, true, {rtf, pdf, xls}, {mrCancel}, mrCancel, false, false, false, 1},
      {"No drops that file only", true, false, true, true, {rtf, pdf, xls}, {mrYes, mrNo, mrYes}, mrYes, true, false, true, 3},
      {"the last answer is the result", true, false, true, true, {rtf, pdf, xls}, {mrYes, mrYes, mrNo}, mrNo, true, true, false, 3},
      {"ClearDir on: never asked", true, true, true, true, {rtf, pdf, xls}, {}, mrYes, true, true, true, 0},
      {"ConfirmScr off: never asked", false, false, true, true, {rtf, pdf, xls}, {}, mrYes, true, true, true, 0},
      {"no spreadsheet program", true, false, false, true, {rtf, pdf, xls}, {mrYes, mrYes}, mrYes, true, true, false, 2},
      {"the workbook not wanted", true, false, true, false, {xls}, {}, mrYes, true, true, false, 0},
  };
  for (const TCase& c : cases) {
    for (const QString& f : {rtf, pdf, xls}) QFile::remove(f);
    for (const QString& f : c.present) {
      QFile h(f);
      ASSERT_TRUE(h.open(QIODevice::WriteOnly));
      h.write("x");
    }
    TOptSectCad o;
    o.SaveRTF = o.SavePDF = o.SaveOpisXLS = true;
    o.ConfirmScr = c.confirm;
    o.ClearDir = c.clear;
    documents::ReportSettings().ExcelInstalled = c.excel;
    ResetOverwriteAll();
    sink.questions.clear();
    int next = 0;
    sink.decide = [&](const QString&) { return next < c.answers.size() ? c.answers[next++] : mrYes; };
    bool doRtf = false, doPdf = false, doXls = false;
    EXPECT_EQ(AskWriteOpisFiles(o, rtf, pdf, xls, c.wantXls, doRtf, doPdf, doXls), c.expect) << c.name;
    EXPECT_EQ(doRtf, c.rtf) << c.name;
    EXPECT_EQ(doPdf, c.pdf) << c.name;
    EXPECT_EQ(doXls, c.xls) << c.name;
    EXPECT_EQ(sink.questions.size(), c.asked) << c.name;
  }
  // Nothing wanted: 7, nothing asked.
  TOptSectCad none;
  none.SaveRTF = none.SavePDF = none.SaveOpisXLS = false;
  bool a = true, b = true, x = true;
  EXPECT_EQ(AskWriteOpisFiles(none, rtf, pdf, xls, true, a, b, x), mrNo);
  EXPECT_FALSE(a || b || x);
  sink.decide = nullptr;

  // A UAT document follows the UAT options' pair, not the sector's.
  {
    QFile h(rtf);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
  }
  TOptUAT ou;
  ou.ConfirmScr = true;
  ou.ClearDir = false;
  ResetOverwriteAll();
  sink.questions.clear();
  sink.answer = mrNo;
  EXPECT_EQ(AskWriteDocFileUAT(ou, rtf), mrNo);
  EXPECT_EQ(sink.questions.size(), 1);
  ou.ClearDir = true;
  EXPECT_EQ(AskWriteDocFileUAT(ou, rtf), mrYes);
  EXPECT_EQ(sink.questions.size(), 1);
  sink.answer = mrYes;
  documents::ReportSettings().ExcelInstalled = true;
}

// The rectification run over the sectors the check window named: only
// their properties, in their "(rectificate)" folders, zipped; a sector
// without named properties untouched; a named row that cannot be read makes
// the run incomplete.
// The sector's upload archive: written only with its two options, CGxml
// files to pack and the archive's question answered Yes; Cancel says so;
// both lists are emptied whatever happens; python3 zipfile reads the names.
TEST_F(DeliveryUAT, TheUploadArchiveFollowsItsOptionsAndItsQuestion) {
  const QString cg = dir.filePath("101.CGxml"), pdf = dir.filePath("101.pdf"), zip = dir.filePath("Imobile_eTerra.zip");
  for (const QString& f : {cg, pdf}) {
    QFile h(f);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write("<x/>");
  }
  struct TCase {
    const char* name;
    bool zipOpt, cgOpt, present;
    QStringList cgList;
    int answer;
    bool written, cancelled;
    int asked;
  } cases[] = {
      {"written unasked when new", true, true, false, {cg}, mrYes, true, false, 0},
      {"an old archive kept on No", true, true, true, {cg}, mrNo, false, false, 1},
      {"Cancel stops", true, true, true, {cg}, mrCancel, false, true, 1},
      {"replaced on Yes", true, true, true, {cg}, mrYes, true, false, 1},
      {"no archive option", false, true, false, {cg}, mrYes, false, false, 0},
      {"no CGxml option", true, false, false, {cg}, mrYes, false, false, 0},
      {"nothing to pack", true, true, false, {}, mrYes, false, false, 0},
  };
  for (const TCase& c : cases) {
    QFile::remove(zip);
    if (c.present) {
      QFile h(zip);
      ASSERT_TRUE(h.open(QIODevice::WriteOnly));
      h.write("old");
    }
    TOptSectCad o;
    o.SaveImobZIP = c.zipOpt;
    o.SaveCGxml = c.cgOpt;
    o.SaveFiseDate = o.SavePDF = true;
    o.ConfirmScr = true;
    o.ClearDir = false;
    ResetOverwriteAll();
    sink.questions.clear();
    sink.decide = [&](const QString&) { return c.answer; };
    QStringList lstCg = c.cgList, lstPdf = {pdf}, lines;
    bool cancelled = false;
    QString why;
    const bool ok = SaveZipCGxml(o, zip, lstCg, lstPdf, [&](const QString& t) { lines << t; }, cancelled, why);
    EXPECT_EQ(ok, c.written) << c.name << " " << why.toStdString();
    EXPECT_EQ(cancelled, c.cancelled) << c.name;
    EXPECT_EQ(sink.questions.size(), c.asked) << c.name;
    EXPECT_TRUE(lstCg.isEmpty() && lstPdf.isEmpty()) << c.name;
    EXPECT_EQ(lines.size(), c.written ? 1 : 0) << c.name;
    if (!c.written) {
      EXPECT_EQ(QFileInfo(zip).exists() ? QFileInfo(zip).size() : -1, c.present ? 3 : -1) << c.name;
      continue;
    }
    EXPECT_EQ(lines.value(0), QString::fromUtf8("Creare arhivă ZIP cu fişierele CGxml şi cu fişele de date PDF ..."));
    const test::ProcResult z = test::Run(
        "python3", {"-c", "import sys,zipfile\nprint(' '.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))", zip});
    ASSERT_EQ(z.exitCode, 0) << c.name << z.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(z.out).trimmed(), QStringLiteral("101.CGxml 101.pdf")) << c.name;
  }
  sink.decide = nullptr;
}

// Split into volumes, each CGxml file lands in the volume of its data sheet
// and of its units' sheets, whatever the order of the PDF list; a sheet
// without its CGxml is still packed. python3 zipfile reads every volume.
TEST_F(DeliveryUAT, EachCGxmlSharesItsVolumeWithItsDataSheets) {
  QDir().mkpath(dir.filePath("z"));
  const auto make = [&](const char* name, int kb) {
    const QString f = dir.filePath(QStringLiteral("z/") + QLatin1String(name));
    QByteArray b(kb * 1024, Qt::Uninitialized);
    QRandomGenerator gen{uint32_t(qHash(QLatin1String(name)))};
    for (char& c : b) c = char(gen.bounded(256));
    QFile h(f);
    EXPECT_TRUE(h.open(QIODevice::WriteOnly) && h.write(b) == b.size());
    return f;
  };
  QStringList lstCg = {make("101.CGxml", 300), make("102.CGxml", 300), make("103.CGxml", 300)};
  QStringList lstPdf = {make("104.pdf", 10), make("103.pdf", 150), make("101-C1-U1.pdf", 10), make("102.pdf", 150),
                        make("101.pdf", 150)};
  TOptSectCad o;
  o.SaveImobZIP = o.SaveCGxml = o.SaveFiseDate = o.SavePDF = true;
  o.MaxSizeZIP = 1;
  o.ConfirmScr = false;
  ProcessRunning = true;
  bool cancelled = false;
  QString why;
  const QString zip = dir.filePath("z/Imobile_eTerra.zip");
  ASSERT_TRUE(SaveZipCGxml(o, zip, lstCg, lstPdf, nullptr, cancelled, why)) << why.toStdString();
  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import sys,zipfile\n"
                  "for i,v in enumerate(sys.argv[1:]):\n"
                  "  for n in zipfile.ZipFile(v).namelist(): print(n, i)",
                  ZipVolumeName(zip, 1), ZipVolumeName(zip, 2)});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  QMap<QString, QString> volumeOf;
  for (const QString& l : QString::fromUtf8(z.out).split(u'\n', Qt::SkipEmptyParts))
    volumeOf.insert(l.section(u' ', 0, 0), l.section(u' ', 1));
  EXPECT_EQ(volumeOf.size(), 8) << z.out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(zip));
  for (const char* id : {"101", "102", "103"}) {
    const QString v = volumeOf.value(QLatin1String(id) + QStringLiteral(".CGxml"), QStringLiteral("none"));
    EXPECT_EQ(volumeOf.value(QLatin1String(id) + QStringLiteral(".pdf")), v) << id;
  }
  EXPECT_EQ(volumeOf.value("101-C1-U1.pdf"), volumeOf.value("101.CGxml"));
  EXPECT_TRUE(volumeOf.contains("104.pdf"));
  EXPECT_TRUE(lstCg.isEmpty() && lstPdf.isEmpty());
}

TEST_F(DeliveryUAT, RectifiedPropertiesOfTheNamedSectors) {
  uat.Rectif = true;
  uat.Sectors[0].RectifRows = {5, 2};  // 102 and 101
  uat.Sectors[2].RectifRows = {1};     // 103
  EXPECT_TRUE(Go()) << Report().toStdString() << run.Incomplete.join('\n').toStdString();
  const QString r1 = Sect(1, "Imobile") + " (rectificate)", r3 = Sect(3, "Imobile") + " (rectificate)";
  EXPECT_EQ(Files(r1).filter(".CGxml"), (QStringList{"101.CGxml", "102.CGxml"}));
  EXPECT_EQ(Files(r3).filter(".CGxml"), QStringList{"103.CGxml"});
  EXPECT_TRUE(QFile::exists(r1 + "_eTerra.zip"));
  EXPECT_FALSE(QDir(docs + "/Sector_2").exists());
  EXPECT_FALSE(QDir(Plan()).exists());
  EXPECT_EQ(run.SavedCGxml, 3);
  EXPECT_TRUE(Report().contains(QString::fromUtf8("Salvare finalizată")));
  // Its heading, and two counts: no layers are written.
  ASSERT_FALSE(report.isEmpty());
  EXPECT_EQ(report.first(), QString::fromUtf8("Creare şi salvare documente cadastrale"));
  EXPECT_TRUE(report.contains(QString::fromUtf8("     Număr fişiere CGxml salvate: 3"))) << Report().toStdString();
  EXPECT_EQ(report.filter(QString::fromUtf8("Număr documente salvate: ")).size(), 1) << Report().toStdString();
  EXPECT_FALSE(Report().contains(QString::fromUtf8("Număr fişiere SHP salvate"))) << Report().toStdString();

  uat.Sectors[2].RectifRows = {4};  // the unreadable row
  EXPECT_FALSE(Go());
  ASSERT_EQ(run.Incomplete.size(), 1) << run.Incomplete.join('\n').toStdString();
  EXPECT_TRUE(run.Incomplete[0].startsWith("Sector cadastral 3: "));
  EXPECT_TRUE(Report().contains(QString::fromUtf8("Salvare incompletă")));
}

TEST(DeliveryUATFlags, TheRunFlagsFromTheTwoOptionRecords) {
  using namespace plovit::cadastre;
  struct TCase {
    bool uatShp, uatNrPost, scShp, scNrPost, scCg;
    bool any, nrPostUat, nrPostSect, sectOnly, docsSect, planUat;
  };
  for (const TCase& c : {TCase{true, true, false, true, false, true, true, false, false, false, true},
                         TCase{false, true, true, true, false, true, false, true, true, true, false},
                         TCase{false, false, false, false, true, false, false, false, false, true, false},
                         TCase{true, false, true, false, false, true, false, false, false, false, true},
                         // The plan without postal numbers places none for a sector either.
                         TCase{true, false, true, true, false, true, false, false, false, false, true}}) {
    TOptSectCad sc;
    sc.SaveShp = c.scShp;
    sc.SaveNrPostShp = c.scNrPost;
    sc.SaveCGxml = c.scCg;
    sc.SaveFiseDate = sc.SaveOpis = sc.SaveRegCad = false;
    TOptUAT u;
    u.SaveShp = c.uatShp;
    u.SaveNrPostShp = c.uatNrPost;
    const TDeliveryUATFlags f = DeliveryUATFlags(sc, u);
    EXPECT_EQ(f.SaveShpAny, c.any);
    EXPECT_EQ(f.SaveNrPostUAT, c.nrPostUat);
    EXPECT_EQ(f.SaveNrPostSect, c.nrPostSect);
    EXPECT_EQ(f.SaveShpSectOnly, c.sectOnly);
    EXPECT_EQ(f.SaveDocsSect, c.docsSect);
    EXPECT_EQ(f.SavePlanUAT, c.planUat);
  }
  EXPECT_EQ(DeliveryUATBaseName(13347, QString::fromUtf8("Valea Mare: Nord")), QString::fromUtf8("13347_VALEA MARE_ NORD"));
}

// The sector editor's run: the same per-sector steps over the work in
// memory, into the chosen folder itself, the sector's own layers.
class DeliverySector : public DeliveryUAT {
 protected:
  bool GoSector() {
    report.clear();
    uat.Sectors = {TDeliveryUATSector{}};
    uat.Sectors[0].SectNr = QStringLiteral("7");
    uat.Sectors[0].RectifRows = rectif;
    uat.Rectif = !rectif.empty();
    work.Info().SectNr = QStringLiteral("7");
    ProcessRunning = true;
    return SaveDocsSector(work, uat, run);
  }
  QString Kind(const QString& kind) const {
    return docs + QStringLiteral("/BASCOV_S7_%1 livrare-partiala-nr1").arg(kind);
  }
  std::vector<int> rectif;
};

TEST_F(DeliverySector, TheEditorsOwnSectorWithItsLayersArchiveAndCounters) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  // Files of the user's in the chosen folder (ClearDir is on).
  const QStringList foreign = {docs + "/note.pdf", docs + "/plan.rtf", docs + "/old.CGxml"};
  for (const QString& f : foreign) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("user file ") + f.toUtf8());
  }
  EXPECT_TRUE(GoSector()) << Report().toStdString() << run.Incomplete.join('\n').toStdString();
  EXPECT_EQ(Files(Kind("Imobile")).filter(".CGxml"), (QStringList{"101.CGxml", "102.CGxml", "103.CGxml", "105.CGxml"}));
  EXPECT_EQ(run.SavedCGxml, 4);
  const QString zip = Kind("Imobile") + "_eTerra.zip";
  ASSERT_EQ(run.ZipFiles, QStringList{zip});
  const QString r = Report();
  EXPECT_TRUE(r.startsWith(QString::fromUtf8("Creare şi salvare documente cadastrale\n"))) << r.toStdString();
  for (const QString& l : {QString::fromUtf8("Salvare finalizată"),
                           QString::fromUtf8("Număr fişiere CGxml salvate: 4"),
                           QString::fromUtf8("Număr fişiere SHP salvate: %1").arg(run.SavedShp),
                           QString::fromUtf8("Arhivă ZIP salvată: ") + zip})
    EXPECT_TRUE(r.contains(l)) << l.toStdString() << "\n" << r.toStdString();
  EXPECT_FALSE(QDir(Plan()).exists());
  for (const QString& f : foreign) {
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << f.toStdString();
    EXPECT_EQ(in.readAll(), QByteArray("user file ") + f.toUtf8());
  }
  // The archive lists the exchange files (python3 zipfile).
  const test::ProcResult z = test::Run(
      "python3", {"-c", "import sys,zipfile; print('\\n'.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))", zip});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  for (const char* id : {"101", "102", "103", "105"})
    EXPECT_TRUE(z.out.contains(QByteArray(id) + ".CGxml")) << z.out.toStdString();
  // The sector's parcels: one polygon per readable property, the fields in order.
  QStringList shp;
  QDirIterator it(docs, {"*.shp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) shp << it.next();
  ASSERT_FALSE(shp.isEmpty()) << Tree().join('\n').toStdString();
  EXPECT_EQ(run.SavedShp, shp.size());
  const QStringList imob = shp.filter("_IMOBILE");
  ASSERT_EQ(imob.size(), 1) << shp.join('\n').toStdString();
  const test::ProcResult info = test::Run("ogrinfo", {"-ro", "-al", "-so", imob[0]});
  EXPECT_TRUE(info.out.contains("Feature Count: 4")) << info.out.toStdString();
  EXPECT_TRUE(info.out.contains("Polygon")) << info.out.toStdString();
  const qsizetype id = info.out.indexOf("\nID: "), sirsup = info.out.indexOf("\nSIRSUP: "),
                  sector = info.out.indexOf("\nSECTOR: ");
  EXPECT_TRUE(id > 0 && id < sirsup && sirsup < sector) << info.out.toStdString();
  QFile prj(QString(imob[0]).replace(".shp", ".prj"));
  ASSERT_TRUE(prj.open(QIODevice::ReadOnly));
  EXPECT_EQ(prj.readAll(), QByteArray(kDeliveryPrj));
}

// Without a folder template the documents go into the chosen folder
// itself: the user's files there are left as they were.
// The check anyone can repeat: a UAT run and a sector run with ClearDir on
// over the template's folders holding the surveyor's own PDF, RTF, workbook
// and exchange file; sha256sum of every file that was there before and is
// not one the runs write: unchanged. An old file of a name the run writes is
// replaced, an old numbered volume of the package removed.
TEST_F(DeliverySector, ClearDirLeavesEveryFileItDoesNotWriteByteForByte) {
  PLOVIT_REQUIRE_TOOL("sha256sum");
  ASSERT_TRUE(uat.OptSectCad.ClearDir);
  QStringList folders;
  for (int n = 1; n <= 3; ++n)
    for (const char* k : {"Imobile", "Registru", "Opis", "Plan_cadastral"}) folders << Sect(n, QString::fromLatin1(k));
  for (const char* k : {"Imobile", "Registru", "Opis", "Plan_cadastral"}) folders << Kind(QString::fromLatin1(k));
  QStringList foreign;
  for (const QString& f : folders) {
    for (const char* name : {"scanare.pdf", "nota.rtf", "tabel.xlsx", "999.CGxml", "vechi.XLS", "shp/alt.shp"}) {
      const QString file = f + u'/' + QString::fromLatin1(name);
      QDir().mkpath(QFileInfo(file).absolutePath());
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(QByteArray("the surveyor's own ") + file.toUtf8());
      foreign << file;
    }
  }
  foreign << Sect(1, "Imobile") + "_eTerra backup.zip";
  for (const QString& f : {Sect(1, "Imobile") + "_eTerra backup.zip", Sect(1, "Imobile") + "_eTerra (3).zip",
                           Sect(1, "Imobile") + "/101.CGxml"}) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("old");
  }
  auto sums = [&] {
    const test::ProcResult r = test::Run("sha256sum", foreign);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
  };
  const QByteArray before = sums();

  EXPECT_TRUE(Go()) << Report().toStdString() << run.Incomplete.join('\n').toStdString();
  EXPECT_TRUE(GoSector()) << Report().toStdString() << run.Incomplete.join('\n').toStdString();

  EXPECT_EQ(sums(), before);
  EXPECT_NE(test::FaultReadFile(Sect(1, "Imobile") + "/101.CGxml"), QByteArray("old"));
  EXPECT_FALSE(QFile::exists(Sect(1, "Imobile") + "_eTerra (3).zip"));
  EXPECT_EQ(Files(Kind("Imobile")).filter(".CGxml"),
            (QStringList{"101.CGxml", "102.CGxml", "103.CGxml", "105.CGxml", "999.CGxml"}));
}

TEST_F(DeliverySector, NoTemplateLeavesTheUsersFilesInTheChosenFolder) {
  uat.OptSectCad.DirFormatAnx.clear();
  work.OptSectCad().DirFormatAnx.clear();
  const QStringList foreign = {docs + "/note.pdf", docs + "/plan.rtf", docs + "/old.CGxml", docs + "/tabel.xls"};
  for (const QString& f : foreign) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("user file ") + f.toUtf8());
  }
  EXPECT_TRUE(GoSector()) << Report().toStdString() << run.Incomplete.join('\n').toStdString();
  const QStringList cg = Files(docs).filter(".CGxml");
  EXPECT_EQ(cg, (QStringList{"101.CGxml", "102.CGxml", "103.CGxml", "105.CGxml", "old.CGxml"}));
  for (const QString& f : foreign) {
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << f.toStdString();
    EXPECT_EQ(in.readAll(), QByteArray("user file ") + f.toUtf8()) << f.toStdString();
  }
}

TEST_F(DeliverySector, AStopLeavesOnlyWholeFilesAndSaysSo) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  for (const int stopAt : {1, 3, 6}) {
    QDir(docs).removeRecursively();
    QDir().mkpath(docs);
    int seen = 0;
    onLine = [&](const QString&) {
      if (++seen == stopAt) ProcessRunning = false;
    };
    EXPECT_FALSE(GoSector()) << stopAt;
    EXPECT_TRUE(run.Stopped) << stopAt;
    const QString r = Report();
    EXPECT_TRUE(r.contains(QString::fromUtf8("Oprire forţată. Aşteptaţi ..."))) << stopAt << r.toStdString();
    EXPECT_FALSE(r.contains(QString::fromUtf8("Salvare finalizată"))) << stopAt;
    EXPECT_FALSE(r.contains(QString::fromUtf8("Arhivă ZIP salvată"))) << stopAt;
    QStringList cg;
    for (const QString& f : Tree()) {
      EXPECT_FALSE(QFileInfo(f).fileName().startsWith(u'.')) << stopAt << " " << f.toStdString();
      if (f.endsWith(".CGxml")) cg << docs + "/" + f;
    }
    EXPECT_EQ(cg.size(), run.SavedCGxml) << stopAt;
    if (!cg.isEmpty()) {
      const test::ProcResult lint = test::Run("xmllint", QStringList{"--noout"} + cg);
      EXPECT_EQ(lint.exitCode, 0) << stopAt << lint.err.toStdString();
    }
  }
}

TEST_F(DeliverySector, RectifiedRowsWithoutLayersOrTheirCount) {
  rectif = {5, 2};  // 102 and 101
  EXPECT_TRUE(GoSector()) << Report().toStdString() << run.Incomplete.join('\n').toStdString();
  const QString dirR = Kind("Imobile") + " (rectificate)";
  EXPECT_EQ(Files(dirR).filter(".CGxml"), (QStringList{"101.CGxml", "102.CGxml"}));
  EXPECT_EQ(run.ZipFiles, QStringList{dirR + "_eTerra.zip"});
  EXPECT_FALSE(Report().contains(QString::fromUtf8("fişiere SHP"))) << Report().toStdString();
  QDirIterator it(docs, {"*.shp"}, QDir::Files, QDirIterator::Subdirectories);
  EXPECT_FALSE(it.hasNext());

  // More than one sector, or a rectification with no row: refused, nothing written.
  QDir(docs).removeRecursively();
  uat.Sectors = {TDeliveryUATSector{}, TDeliveryUATSector{}};
  EXPECT_FALSE(SaveDocsSector(work, uat, run));
  EXPECT_FALSE(run.Failure.isEmpty());
  uat.Sectors = {TDeliveryUATSector{}};
  uat.Rectif = true;
  EXPECT_FALSE(SaveDocsSector(work, uat, run));
  EXPECT_FALSE(run.Failure.isEmpty());
  EXPECT_FALSE(QDir(docs).exists());
}

// A saved PDF that lacks the pages appended to it is told with warning 601
// over the list of its files; whole files say nothing.
TEST(DeliveryUATPages, APdfShortOfItsAppendedPagesIsToldWithItsFile) {
  QTemporaryDir dir;
  const auto makePdf = [](const QString& file, int pages) {
    QPdfWriter w(file);
    w.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&w);
    for (int i = 0; i < pages; ++i) {
      if (i > 0) w.newPage();
      p.drawText(100, 100, QString::number(i + 1));
    }
  };
  const QString scan = dir.filePath(QStringLiteral("scan.pdf")), doc = dir.filePath(QStringLiteral("fisa.pdf"));
  makePdf(scan, 3);
  // The run goes while its PDFs are made and checked.
  struct TRunning {
    TRunning() { ProcessRunning = true; }
    ~TRunning() { ProcessRunning = false; }
  } running;
  documents::TPdfDataList list(nullptr, {});
  list.Add({}, {}, doc, {}, {}, {}, {}, true);
  list.AddFile(scan);
  list.StartSave(210, 297, 5, QThread::NormalPriority);
  list.WaitFor();
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString();
  TDeliveryUATRun run;
  QString told, files;
  run.PagesMissing = [&](const QString& warning, const QString& pages) {
    told = warning;
    files = pages;
  };
  EXPECT_TRUE(PdfPagesComplete(list, run));
  EXPECT_TRUE(told.isEmpty());
  makePdf(doc, 1);  // cut short after it was written
  EXPECT_FALSE(PdfPagesComplete(list, run));
  EXPECT_TRUE(told.startsWith(QString::fromUtf8("La finalizarea salvării au fost identificate fişiere ce au pagini neadăugate")))
      << told.toStdString();
  EXPECT_TRUE(files.contains(QStringLiteral("fisa.pdf"))) << files.toStdString();
  EXPECT_TRUE(files.contains(QStringLiteral("pages are missing"))) << files.toStdString();
}

}  // namespace
