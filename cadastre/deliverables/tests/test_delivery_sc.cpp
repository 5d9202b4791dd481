// The sector delivery as RTF: folders and names, counters, progress steps,
// package lists, the one completion; the exchange files checked by xmllint
// against the exchange schema, the four layers by ogrinfo; the questions of
// the overwrite rule answered through the message sink; the old files that
// are cleared and those that stay; a stop; folders that cannot be made or
// written; the delivery of rectified immovables.

#include <gtest/gtest.h>

#include "DeliveryFixture.h"
#include "SaveFaults.h"

#include <QRegularExpression>
#include <QUrl>

using namespace deliverytest;
using namespace plovit::documents;

namespace {

const QString kReg = QStringLiteral("BASCOV_S7_Registru livrare-partiala-nr1");
const QString kOpis = QStringLiteral("BASCOV_S7_Opis livrare-partiala-nr1");
const QString kImob = QStringLiteral("BASCOV_S7_Imobile livrare-partiala-nr1");
const QString kPlan = QStringLiteral("BASCOV_S7_Plan_cadastral livrare-partiala-nr1");

class DeliverySC : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    d.OnAllComplete = [this](TPdfBatch* sender) {
      ++handled;
      sawRunning = ProcessRunning.load();
      EXPECT_EQ(sender, nullptr);
    };
    d.ProgressLine = [this](const QString& l) { lines << l; };
    d.SetTimeElapsed = [this] { ++elapsed; };
  }
  TRunOut Run(bool shp = true, TShapeFileWriterPolygon* land = nullptr, TShapeFileWriterPolygon* constr = nullptr) {
    TRunOut o;
    lines.clear();
    d.ShpPlgImob = land;
    d.ShpPlgConstr = constr;
    SaveDocs(d, o, shp, false, shp);
    return o;
  }
  QString In(const QString& folder, const QString& name = {}) const {
    return docs + u'/' + folder + (name.isEmpty() ? QString() : u'/' + name);
  }

  TDeliverySC d;
  QStringList lines;
  int handled = 0, elapsed = 0;
  bool sawRunning = false;
};

TShapeFileWriterPolygon LandWriter() {
  return TShapeFileWriterPolygon({}, QString::fromLatin1(kDeliveryPrj), {dctLongInt, dctInteger, dctString},
                                 {QStringLiteral("ID"), QStringLiteral("SIRSUP"), QStringLiteral("SECTOR")});
}
TShapeFileWriterPolygon BuildingWriter() {
  return TShapeFileWriterPolygon({}, QString::fromLatin1(kDeliveryPrj), {dctInteger, dctLongInt, dctString},
                                 {QStringLiteral("SIRSUP"), QStringLiteral("ID"), QStringLiteral("COD")});
}

TEST_F(DeliverySC, AWholeSectorInItsFoldersWithItsCountersAndPackageLists) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  auto land = LandWriter();
  auto constr = BuildingWriter();
  const TRunOut o = Run(true, &land, &constr);

  EXPECT_EQ(handled, 1);
  EXPECT_EQ(d.Completions, 1);
  EXPECT_TRUE(sawRunning);
  EXPECT_FALSE(d.Stopped);
  const QStringList folders = QDir(docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  EXPECT_EQ(folders, (QStringList{kImob, kOpis, kPlan, kReg}));
  EXPECT_EQ(o.zip, In(kImob) + QStringLiteral("_eTerra.zip"));

  // Four readable rows: an exchange file, a sheet and two unit sheets each.
  QStringList imob;
  for (const QString id : {"101", "102", "103", "105"})
    imob << id + "-C1-U1.rtf" << id + "-C1-U2.rtf" << id + ".CGxml" << id + ".rtf";
  imob.sort();
  EXPECT_EQ(Files(In(kImob)), imob);
  QStringList reg;
  for (const QString id : {"101", "102", "103", "105"})
    reg << QStringLiteral("S7_UI_%1_C1_Registrul_cadastral_al_imobilelor_BASCOV.rtf").arg(id);
  reg << QStringLiteral("S7_Registrul_cadastral_al_imobilelor_BASCOV.rtf");
  reg.sort();
  EXPECT_EQ(Files(In(kReg)), reg);
  EXPECT_EQ(Files(In(kOpis)), (QStringList{"S7_Opis_alfabetic_detinatori_BASCOV.rtf",
                                           "S7_Opis_alfabetic_detinatori_BASCOV.xlsx"}));
  QStringList shp;
  for (const QString l : {"10_CONSTRUCTII", "10_IMOBILE", "10_SECTOR_7"})
    for (const QString e : {".cpg", ".dbf", ".prj", ".shp", ".shx"}) shp << l + e;
  EXPECT_EQ(Files(In(kPlan, "shp")), shp);

  EXPECT_EQ(o.cg, 4);
  EXPECT_EQ(o.docs, 4 * 3 + 4 + 1 + 2);  // sheets, unit registers, register, index as RTF and workbook
  EXPECT_EQ(o.shp, 3);
  QStringList cg;
  for (const QString id : {"101", "102", "103", "105"}) cg << In(kImob, id + ".CGxml");
  EXPECT_EQ(QStringList(o.lstCg).filter(".CGxml").size(), 4);
  QStringList sortedCg = o.lstCg;
  sortedCg.sort();
  EXPECT_EQ(sortedCg, cg);
  EXPECT_TRUE(o.lstPdf.isEmpty());  // no PDF form asked

  // The steps: 10 deletion groups, 5 rows, 20 for the layers, 10 + 10.
  EXPECT_EQ(bar.steps, 10 + 5 + 20 + 10 + 10);
  // The documents folder was empty: no deletion line.
  EXPECT_EQ(lines, (QStringList{QString::fromUtf8("Salvare fişe de date ale imobilelor ..."),
                                QString::fromUtf8("Salvare fişiere SHP plan cadastral ..."),
                                QString::fromUtf8("Salvare registru cadastral al imobilelor ..."),
                                QString::fromUtf8("Salvare opis alfabetic titulari ...")}));
  // The unreadable row is named once, at the end.
  ASSERT_EQ(sink.warnings.size(), 1);
  EXPECT_TRUE(sink.warnings[0].contains("Row 4 (identifier 104)")) << sink.warnings[0].toStdString();
  EXPECT_TRUE(sink.questions.isEmpty());  // ClearDir: nothing to ask

  for (const QString& f : cg) {
    const test::ProcResult lint =
        test::Run("xmllint", {"--noout", "--schema", test::SourceDir() + "/cadastre/model/tests/data/cgxml.xsd", f});
    EXPECT_EQ(lint.exitCode, 0) << f.toStdString() << lint.err.toStdString();
  }

  // The layers as another program reads them; the projection byte for byte.
  struct TLayer {
    QString name;
    int count;
    QStringList fields;
  };
  for (const TLayer& l : {TLayer{"10_SECTOR_7", 1, {"SIRSUP: Integer", "JUDET: String", "UAT: String", "SECTOR: String"}},
                          TLayer{"10_IMOBILE", 4, {"ID: ", "SIRSUP: Integer", "SECTOR: String"}},
                          TLayer{"10_CONSTRUCTII", 4, {"SIRSUP: Integer", "ID: ", "COD: String"}}}) {
    const QString base = In(kPlan, "shp/" + l.name);
    const test::ProcResult info = test::Run("ogrinfo", {"-ro", "-al", "-so", base + ".shp"});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QString t = QString::fromUtf8(info.out);
    EXPECT_TRUE(t.contains("Geometry: Polygon")) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Feature Count: %1").arg(l.count))) << t.toStdString();
    EXPECT_TRUE(t.contains("Stereo_70") || t.contains("Stereo 70")) << t.toStdString();
    qsizetype at = 0;
    for (const QString& f : l.fields) {
      const qsizetype p = t.indexOf(f, at);
      EXPECT_GT(p, at) << l.name.toStdString() << " " << f.toStdString() << "\n" << t.toStdString();
      at = std::max(at, p);
    }
    QFile prj(base + ".prj"), cpg(base + ".cpg");
    ASSERT_TRUE(prj.open(QIODevice::ReadOnly) && cpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(prj.readAll(), QByteArray(kDeliveryPrj));
    EXPECT_EQ(cpg.readAll(), QByteArray("UTF-8"));
  }
  const test::ProcResult rows = test::Run("ogrinfo", {"-ro", "-al", In(kPlan, "shp/10_CONSTRUCTII.shp")});
  EXPECT_TRUE(QString::fromUtf8(rows.out).contains("COD (String) = C1"));
  const test::ProcResult sect = test::Run("ogrinfo", {"-ro", "-al", In(kPlan, "shp/10_SECTOR_7.shp")});
  EXPECT_TRUE(QString::fromUtf8(sect.out).contains(QString::fromUtf8("JUDET (String) = Argeş")))
      << sect.out.toStdString();

  // A rerun writes the same files.
  const QStringList before = Files(In(kImob)) + Files(In(kReg)) + Files(In(kOpis)) + Files(In(kPlan, "shp"));
  auto land2 = LandWriter();
  auto constr2 = BuildingWriter();
  const TRunOut again = Run(true, &land2, &constr2);
  EXPECT_EQ(Files(In(kImob)) + Files(In(kReg)) + Files(In(kOpis)) + Files(In(kPlan, "shp")), before);
  EXPECT_EQ(again.cg, o.cg);
  EXPECT_EQ(again.docs, o.docs);
  EXPECT_EQ(again.shp, o.shp);
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(lines.value(0), QString::fromUtf8("Şterge fişierele vechi ..."));
}

// With ClearDir off the existing files are asked about: No keeps every one
// of them and counts nothing; "Yes to all" asks once per run; Cancel stops
// the run at the first question, clears the process flag before the one
// completion and says so.
TEST_F(DeliverySC, YesNoAndCancelThroughTheMessageSink) {
  work.OptSectCad().ClearDir = false;
  Run(false);
  EXPECT_TRUE(sink.questions.isEmpty());  // nothing existed
  const QString cg = In(kImob, "101.CGxml");
  QFile::resize(cg, 10);

  sink.answer = mrNo;
  TRunOut o = Run(false);
  EXPECT_EQ(o.cg + o.docs, 0);
  EXPECT_EQ(sink.questions.size(), 4 + 4 + 4 + 1 + 2);  // exchange files, unit registers, sheets, register, index
  EXPECT_EQ(QFileInfo(cg).size(), 10);  // kept as it was
  EXPECT_EQ(handled, 2);
  EXPECT_TRUE(o.lstCg.isEmpty());

  // Yes with "apply for all": one question, everything written; the next
  // run asks again.
  for (int run = 0; run < 2; ++run) {
    sink.questions.clear();
    sink.answer = mrYes;
    sink.applyForAll = true;
    o = Run(false);
    EXPECT_EQ(sink.questions.size(), 1);
    EXPECT_EQ(o.cg, 4);
    EXPECT_EQ(o.docs, 19);
  }
  EXPECT_GT(QFileInfo(cg).size(), 10);

  sink.questions.clear();
  sink.warnings.clear();
  sink.answer = mrCancel;
  sink.applyForAll = false;
  o = Run(false);
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(d.Stopped);
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_EQ(handled, 5);
  EXPECT_FALSE(sawRunning);  // the handler packs nothing
  EXPECT_EQ(o.cg + o.docs, 0);
  ASSERT_FALSE(sink.warnings.isEmpty());
  EXPECT_TRUE(sink.warnings.last().contains("The delivery was stopped")) << sink.warnings.last().toStdString();

  // The Stop command before the first row: nothing written, the same path.
  ProcessRunning = true;
  sink.answer = mrYes;
  d.ProcessMessages = [] { ProcessRunning = false; };
  o = Run(false);
  EXPECT_TRUE(d.Stopped);
  EXPECT_EQ(o.cg + o.docs, 0);
  EXPECT_EQ(handled, 6);
}

// ClearDir takes away only the old files of the names this run writes (and
// the package's numbered volumes), in the template's folders as in the
// documents folder itself: a CGxml, RTF or workbook of the user's there
// stays as it was.
TEST_F(DeliverySC, ClearDirTakesOnlyTheRunsOwnNames) {
  auto put = [](const QString& f, const QByteArray& b = "old") {
    QDir().mkpath(ExtractFileDir(f));
    QFile h(f);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(b);
  };
  put(In(kImob, "999.CGxml"));
  put(In(kImob, "999.RTF"));
  put(In(kImob, "note.txt"));
  put(In(kOpis, "vechi.XLS"));
  put(In(kImob) + "_eTerra.zip");
  put(In(kImob) + "_eTerra (2).zip");
  put(In(kImob) + "_eTerra vechi.zip");
  put(In(kImob, "101.pdf"));
  put(In(kReg, "S7_Registrul_cadastral_al_imobilelor_BASCOV.pdf"));
  put(docs + "/alt.zip");
  Run(false);
  for (const QString& f : {In(kImob, "999.CGxml"), In(kImob, "999.RTF"), In(kOpis, "vechi.XLS"), In(kImob, "note.txt"),
                           In(kImob) + "_eTerra vechi.zip", docs + "/alt.zip"})
    EXPECT_EQ(test::FaultReadFile(f), QByteArray("old")) << f.toStdString();
  EXPECT_FALSE(QFile::exists(In(kImob) + "_eTerra.zip"));
  EXPECT_FALSE(QFile::exists(In(kImob) + "_eTerra (2).zip"));
  // An old PDF form of a document this run makes again goes with it.
  EXPECT_FALSE(QFile::exists(In(kImob, "101.pdf")));
  EXPECT_FALSE(QFile::exists(In(kReg, "S7_Registrul_cadastral_al_imobilelor_BASCOV.pdf")));

  QTemporaryDir other;
  docs = other.filePath("docs");
  work.OptSectCad().DirFormatAnx.clear();
  for (const char* f : {"memoriu.pdf", "plan.rtf", "vechi.CGxml", "tabel.xls", "sub/a.pdf", "101.CGxml"}) put(In(f));
  TRunOut o;
  d.ShpPlgImob = nullptr;
  SaveDocs(d, o);
  for (const char* f : {"memoriu.pdf", "plan.rtf", "vechi.CGxml", "tabel.xls", "sub/a.pdf"})
    EXPECT_EQ(test::FaultReadFile(In(f)), QByteArray("old")) << f;
  EXPECT_NE(test::FaultReadFile(In("101.CGxml")), QByteArray("old"));
  EXPECT_TRUE(QFile::exists(In("S7_Registrul_cadastral_al_imobilelor_BASCOV.rtf")));
  EXPECT_EQ(o.zip, docs + "_eTerra.zip");
  EXPECT_EQ(o.cg, 4);
}

// A folder that cannot be made ends the run before anything is deleted or
// written, with message 2401 and no completion; a read-only document or
// layer file is reported, kept as it was, and leaves no half file.
TEST_F(DeliverySC, FoldersAndFilesThatCannotBeWritten) {

  {
    QFile f(dir.filePath("fisier"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString savedDocs = docs;
  docs = dir.filePath("fisier/livrare");
  TRunOut o;
  o.zip = "neschimbat";
  SaveDocs(d, o);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("Nu a fost posibilă crearea directorului"))) << sink.errors[0].toStdString();
  EXPECT_TRUE(sink.errors[0].contains(kReg));
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(d.Completions, 0);
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_EQ(o.zip, "neschimbat");
  EXPECT_EQ(bar.finishes, 1);

  docs = savedDocs;
  ProcessRunning = true;
  sink.errors.clear();
  auto land = LandWriter();
  Run(true, &land);
  work.OptSectCad().ClearDir = false;
  work.OptSectCad().ConfirmScr = false;
  const QString cg = In(kImob, "101.CGxml"), dbf = In(kPlan, "shp/10_IMOBILE.dbf");
  const QString shpFile = In(kPlan, "shp/10_IMOBILE.shp");
  QFile::resize(shpFile, 100);
  const QByteArray cgBefore = test::FaultReadFile(cg), shpBefore = test::FaultReadFile(shpFile);
  QFile::setPermissions(cg, QFileDevice::ReadOwner);
  QFile::setPermissions(dbf, QFileDevice::ReadOwner);
  auto land2 = LandWriter();
  const TRunOut o2 = Run(true, &land2);
  EXPECT_EQ(o2.cg, 3);
  EXPECT_EQ(o2.shp, 1);  // the outline; the land layer is kept as it was
  EXPECT_EQ(test::FaultReadFile(cg), cgBefore);
  EXPECT_EQ(test::FaultReadFile(shpFile), shpBefore);
  EXPECT_FALSE(o2.lstCg.contains(cg));
  // Each was offered for a retry and given up.
  EXPECT_EQ(sink.inUse.size(), 2);
  EXPECT_TRUE(sink.inUse.join('\n').contains("101.CGxml")) << sink.inUse.join('\n').toStdString();
  EXPECT_TRUE(sink.inUse.join('\n').contains("10_IMOBILE.dbf")) << sink.inUse.join('\n').toStdString();
  EXPECT_TRUE(test::FaultLeftovers(In(kImob)).isEmpty());
  EXPECT_TRUE(test::FaultLeftovers(In(kPlan, "shp")).isEmpty());
  EXPECT_EQ(handled, 2);
}

// A plan folder that cannot be written (a read-only mount): the layer
// writer's error ends the run as a failure, not an exception; the process
// flag is cleared before the one completion, which sees the reason; the
// documents written before stay.
TEST_F(DeliverySC, APlanFolderThatCannotBeWrittenFailsTheRunWithOneCompletion) {
  const test::TChildRun child = test::RunWithMountFault(
      test::TMountFault::ReadOnlyFolder, In(kPlan, "shp"), [](const QString&) {},
      [this](const QString&) {
        try {
          auto land = LandWriter();
          const TRunOut o = Run(true, &land);
          if (handled != 1 || d.Completions != 1) return 1;
          if (sawRunning || ProcessRunning.load()) return 2;
          if (!d.Failure.contains("SECTOR_7") && !d.Failure.contains("IMOBILE")) return 3;
          if (sink.warnings.join('\n').indexOf("The delivery failed") < 0) return 4;
          if (o.cg != 4 || !QFileInfo::exists(In(kImob, "101.CGxml"))) return 5;
          if (bar.finishes < 1 || d.Stopped) return 6;
        } catch (...) {
          return 10;  // an exception crossed the delivery
        }
        return 0;
      });
  PLOVIT_EXPECT_FAULT_RAN(child);
  EXPECT_EQ(child.exitCode, 0) << "1: completions, 2: the flag was on, 3: no reason, 4: not said, "
                                  "5: documents lost, 6: the bar or the stop path, 10: an exception escaped";
}

// The rectified immovables: only the selected rows, in their folder with
// its own package name; nothing at all for an empty selection.
TEST_F(DeliverySC, RectifiedImmovablesOnlyTheSelectedRows) {
  TRunOut o;
  SaveImobRectifDocsSC(d, work, docs, QStringLiteral("Bascov"), QString::fromUtf8("Argeş"), persAut, 10, {}, o.cg,
                       o.docs, o.zip, o.lstCg, o.lstPdf);
  EXPECT_TRUE(Files(docs).isEmpty());
  EXPECT_TRUE(QDir(docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(handled, 0);

  const QString rect = kImob + " (rectificate)";
  // The surveyor's own files in the folder stay with ClearDir on.
  QDir().mkpath(In(rect));
  for (const char* f : {"scan.pdf", "999.CGxml", "nota.rtf"}) {
    QFile h(In(rect, f));
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write("old");
  }
  // Grid rows 5 (102) and 2 (101), in that order; row 4 cannot be read.
  SaveImobRectifDocsSC(d, work, docs, QStringLiteral("Bascov"), QString::fromUtf8("Argeş"), persAut, 10, {5, 2, 4},
                       o.cg, o.docs, o.zip, o.lstCg, o.lstPdf);
  EXPECT_EQ(QDir(docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{rect});
  for (const char* f : {"scan.pdf", "999.CGxml", "nota.rtf"}) {
    EXPECT_EQ(test::FaultReadFile(In(rect, f)), QByteArray("old")) << f;
    QFile::remove(In(rect, f));
  }
  EXPECT_EQ(Files(In(rect)), (QStringList{"101-C1-U1.rtf", "101-C1-U2.rtf", "101.CGxml", "101.rtf", "102-C1-U1.rtf",
                                          "102-C1-U2.rtf", "102.CGxml", "102.rtf"}));
  EXPECT_EQ(o.lstCg, (QStringList{In(rect, "102.CGxml"), In(rect, "101.CGxml")}));
  EXPECT_EQ(o.zip, In(rect) + "_eTerra.zip");
  EXPECT_EQ(o.cg, 2);
  EXPECT_EQ(o.docs, 6);
  EXPECT_EQ(bar.steps, 3);
  EXPECT_EQ(handled, 1);

  // An empty template: the folder "(rectificate)" in the documents folder.
  work.OptSectCad().DirFormatAnx.clear();
  SaveImobRectifDocsSC(d, work, docs, QStringLiteral("Bascov"), QString::fromUtf8("Argeş"), persAut, 10, {2}, o.cg,
                       o.docs, o.zip, o.lstCg, o.lstPdf);
  EXPECT_EQ(Files(In("(rectificate)")), (QStringList{"101-C1-U1.rtf", "101-C1-U2.rtf", "101.CGxml", "101.rtf"}));
}

// The postal numbers of the built-up immovables as the fourth layer: one
// point per number, named and tied to its immovable.
TEST_F(DeliverySC, PostalNumberLayer) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  work.Info().DestTerenType = 1;
  for (int r = 1; r <= 5; ++r) work.OwnRows().SetCell(wcNrPostal, r, QString::number(10 + 2 * r));
  TShapeFileWriterPoints post({}, QString::fromLatin1(kDeliveryPrj), {dctString, dctLongInt},
                              {QStringLiteral("NRPOST"), QStringLiteral("ID")});
  d.ShpPtsNrPost = &post;
  TRunOut o;
  SaveDocs(d, o, true, true, true);
  EXPECT_EQ(o.shp, 2);  // the outline and the postal numbers (no land or building writer given)
  // The run's steps, and the collector's own two per row on a work's own rows.
  EXPECT_EQ(bar.steps, 10 + 5 + 20 + 5 + 10 + 10 + 2 * 5);
  const QString base = In(kPlan, "shp/10_NRPOST");
  const test::ProcResult info = test::Run("ogrinfo", {"-ro", "-al", base + ".shp"});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QString t = QString::fromUtf8(info.out);
  EXPECT_TRUE(t.contains("Geometry: Point")) << t.toStdString();
  // Every row with a number and an outline, the one whose property text
  // cannot be read too: the collector reads the outline and the number.
  EXPECT_TRUE(t.contains("Feature Count: 5")) << t.toStdString();
  EXPECT_TRUE(t.contains("NRPOST (String) = 14")) << t.toStdString();  // row 2, immovable 101
  EXPECT_TRUE(t.contains("ID (Integer64) = 101") || t.contains("ID (Integer) = 101")) << t.toStdString();
  EXPECT_EQ(test::FaultReadFile(base + ".prj"), QByteArray(kDeliveryPrj));
}

// The index that cannot be written ends the run without a completion: the
// caller packs nothing and no conversion starts.
TEST_F(DeliverySC, AnIndexThatFailsRaisesNoCompletion) {
  QDir().mkpath(In(kOpis, "S7_Opis_alfabetic_detinatori_BASCOV.rtf"));
  work.OptSectCad().SaveOpisXLS = false;
  const TRunOut o = Run(false);
  EXPECT_EQ(d.Completions, 0);
  EXPECT_EQ(handled, 0);
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_FALSE(d.Stopped);
  EXPECT_GE(bar.finishes, 1);
  EXPECT_EQ(o.cg, 4);  // what was written before stays
}

// Names the agency's machines read: Windows' forbidden characters as "_",
// no trailing dot or blank, so an identifier cannot reach another folder.
TEST(DeliveryFileNames, WindowsRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"101", "101"},          {"a/b\\c", "a_b_c"},   {"../../etc", ".._.._etc"}, {"x:y*z?\"<>|", "x_y_z_____"},
      {"nume. . ", "nume"},    {"..", ""},           {"S7_Opis ARGEŞ", "S7_Opis ARGEŞ"}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(plovit::cadastre::DeliveryFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The completion cuts the package lists to the files that exist then (a
// PDF the conversion did not make is not packed), before the handler runs.
TEST_F(DeliverySC, PackageListsCutToTheFilesThatExist) {
  const TRunOut o = Run(false);
  QStringList cg = o.lstCg, pdf = {In(kImob, "101.rtf"), In(kImob, "101.pdf")};
  QFile::remove(cg.takeLast());
  cg << In(kImob, "105.CGxml");
  d.LstCGxmlToZip = &cg;
  d.LstPdfToZip = &pdf;
  QStringList seen;
  d.OnAllComplete = [&](TPdfBatch*) { seen = cg + pdf; };
  d.Completion()(nullptr);
  EXPECT_EQ(cg.size(), 3);
  EXPECT_EQ(pdf, QStringList{In(kImob, "101.rtf")});
  EXPECT_EQ(seen, cg + pdf);
}

// No for an immovable's sheet keeps its unit sheets too, without a question
// of theirs; the other immovables' sheets are written.
TEST_F(DeliverySC, TheUnitSheetsFollowTheImmovablesSheet) {
  work.OptSectCad().ClearDir = false;
  Run(false);
  for (const char* f : {"101.rtf", "101-C1-U1.rtf", "102-C1-U1.rtf"}) QFile::resize(In(kImob, f), 7);
  sink.decide = [](const QString& q) { return q.contains("101.rtf") ? int(mrNo) : int(mrYes); };
  const TRunOut o = Run(false);
  EXPECT_EQ(sink.questions.filter("101-C1").size(), 0);
  EXPECT_EQ(QFileInfo(In(kImob, "101.rtf")).size(), 7);
  EXPECT_EQ(QFileInfo(In(kImob, "101-C1-U1.rtf")).size(), 7);
  EXPECT_GT(QFileInfo(In(kImob, "102-C1-U1.rtf")).size(), 7);
  EXPECT_EQ(o.docs, 19 - 3);
}

// A sector of 44 immovables whose holders carry the texts users type
// (quotes, a backslash at the end or inside, braces, the integral sign) and
// whose deeds' issuers hold a TAB or a line break: through the rows' CSV
// texts every name and issuer reaches the register as stored, and its PDF
// (made by LibreOffice) has one page per immovable.
TEST_F(DeliverySC, HostileHolderNamesReachTheRegisterAsStored) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  const QStringList patterns = {"Pop%1\\", "Ion\"%1\"", "\"Ana%1\"", "Rus%1\\\\", "a%1\\b", "{Vl%1}",
                                "Dan%1 \u222B", "O'N%1", "\\Gh%1", "Mi\"h\"%1", "x%1\\par"};
  const int n = 44;
  work.SetStringsGridRowsSize(1 + n);
  QStringList names, issuers;
  for (int i = 0; i < n; ++i) {
    const int row = i + 1;
    Records r;
    auto im = Immovable(r, 202);
    im->FIdTeren = QString::number(1001 + i);
    TPerson p = r.persons.GetPerson(0);
    p.SetLastName(QString(patterns[i % patterns.size()]).arg(i));
    r.persons.SetPerson(0, p);
    names << r.persons.GetPerson(0).LastName();
    TDeed deed = r.deeds.GetDeed(0);
    deed.Authority = i % 2 ? QStringLiteral("Jud%1\tArges").arg(i) : QStringLiteral("Not%1\r\nPitesti").arg(i);
    r.deeds.SetDeed(0, deed);
    issuers << QString(deed.Authority).replace(QRegularExpression("[\t\r\n]+"), " ");
    for (int g = 0; g < r.regs.Count(); ++g) {
      TRegistration reg = r.regs.GetRegistration(g);
      if (reg.RefDeedIndex == 0) reg.RefDeedChkSum = r.deeds.GetDeed(0).GetIdChkSum();
      reg.LstRefPersChkSum.clear();
      for (int32_t pi : reg.LstRefPersIndex) reg.LstRefPersChkSum.push_back(r.persons.GetPerson(pi).GetIdChkSum());
      r.regs.SetRegistration(g, reg);
    }
    const QString imCsv = im->SaveToCsvString(ChCsvGrid);
    const QString persCsv = r.persons.SaveToCsvString(ChCsvGrid), deedCsv = r.deeds.SaveToCsvString(ChCsvGrid);
    r.regs.SetAllStrList(imCsv, persCsv, deedCsv);
    work.OwnRows().SetCell(wcIdTeren, row, im->FIdTeren);
    work.OwnRows().SetCell(wcImobil, row, imCsv);
    work.OwnRows().SetCell(wcPersoane, row, persCsv);
    work.OwnRows().SetCell(wcActe, row, deedCsv);
    work.OwnRows().SetCell(wcInscrieri, row, r.regs.SaveToCsvString(ChCsvGrid));
    work.OwnRows().SetCell(wcPlansa, row, QStringLiteral("P1"));
  }
  TOptSectCad& o = work.OptSectCad();
  o.SaveCGxml = o.SaveFiseDate = o.SaveOpis = false;
  Run(false);
  // The work names no signature file, which the register says once.
  ASSERT_EQ(sink.warnings.size(), 1) << sink.warnings.join('\n').toStdString();
  EXPECT_TRUE(sink.warnings.value(0).contains(QStringLiteral("no signature picture")));
  const QString rtf = In(kReg, "S7_Registrul_cadastral_al_imobilelor_BASCOV.rtf");
  ASSERT_TRUE(QFile::exists(rtf));
  const QString profile = QUrl::fromLocalFile(dir.filePath("lo")).toString();
  const test::ProcResult conv = test::Run(
      "soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", "pdf", "--outdir",
                  dir.path(), rtf},
      {}, 180000);
  ASSERT_EQ(conv.exitCode, 0) << conv.err.toStdString();
  const QString pdf = dir.filePath("S7_Registrul_cadastral_al_imobilelor_BASCOV.pdf");
  const test::ProcResult info = test::Run("pdfinfo", {pdf});
  EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression("Pages:\\s+44\\n"))) << info.out.toStdString();
  const QString all = QString::fromUtf8(test::Run("pdftotext", {pdf, "-"}).out).replace(QRegularExpression("\\s+"), " ");
  int found = 0;
  for (int i = 0; i < n; ++i) {
    const bool ok = all.contains(names[i]) && all.contains(issuers[i]);
    found += ok;
    EXPECT_TRUE(ok) << names[i].toStdString() << " / " << issuers[i].toStdString();
  }
  EXPECT_EQ(found, n);
}

}  // namespace
