// A work's generated files by the rows of the settings table and its
// documents filled from models: what is made where, what is queued for PDF,
// what joins the final document and in which order; a row that cannot be
// made is left out alone; the report settings and the number format are
// the same after the run.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "AttribInterpret.h"
#include "DeliveryFixture.h"
#include "DocModels.h"
#include "MyIniFis.h"
#include "WorkDocs.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "Parcela.h"
#include "SavePdf.h"
#include "WinFctSys.h"

using namespace deliverytest;
using namespace plovit::documents;

namespace {

class WorkDocs : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    work.OptCadMulti().SaveRTF = work.OptCadMulti().SavePDF = work.OptCadMulti().SaveDocFinPDF = false;
    ini = dir.filePath("vud.ini");
    save = dir.filePath("lucrare");
    QDir().mkpath(save);
    // Two immovables, each with a building "C1" holding two units.
    for (const QString id : {"201", "202"}) {
      Records r;
      auto im = Immovable(r, 202);
      im->FIdTeren = id;
      im->FNrCad = QStringLiteral("50") + id.right(1) + QStringLiteral("00");
      TParcela* land = im->Parcele.GetParcelaTeren();
      const double x0 = 500000 + (id == "201" ? 0 : 40);
      for (auto [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 25}, {0, 25}}) land->AddPoint(x0 + dx, 400000 + dy);
      for (TIUinfo& u : im->Parcele.GetParcela(1)->EditConstrInfo().LstIUinfo) {
        u.Sutila = 45;
        u.TipCota = 0;
        u.CotaPartCom = QStringLiteral("1/2");
      }
      if (persons.Count() == 0) {
        persons = r.persons;
        deeds = r.deeds;
      }
      imobile.Add(im.release());
    }
    imobile.FOperType = 4;
    info.NrLucr = QStringLiteral("77");
    info.DataLucr = QDate(2026, 3, 15).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
  }
  void Ini(const std::function<void(TIniFis&)>& fill) {
    TIniFis f(ini, false);
    fill(f);
  }
  std::unique_ptr<TAttribInterpret> Interpreter() {
    auto ai = std::make_unique<TAttribInterpret>(persAut);
    ai->SetIniFileName(ini);
    ai->SetPropValues(&persons, &deeds, &imobile, info.NrLucr, imobile.FOperType, info);
    return ai;
  }
  QStringList All(const QString& folder, const QString& ext) const {
    return QDir(folder).entryList({"*" + ext}, QDir::Files, QDir::Name);
  }

  QString ini, save;
  TPersonList persons;
  TDeedList deeds;
  TImobile imobile;
  TInfoSuplLucr info;
  TDocCadOut out;
};

// With every form off the RTF kinds are left out one by one: the exchange
// files, the drawing package and the unit files are still made.
TEST_F(WorkDocs, GeneratedFilesWithEveryFormOff) {
  Ini([](TIniFis&) {});
  imobile.GetImobil(1)->Parcele.GetParcela(1)->FNumar = 3;
  auto ai = Interpreter();
  TPdfMergeList merge(dir.filePath("final.pdf"));
  bool hasError = true;
  int saved = 0;
  SaveFisGenProg(out, work, save, persons, deeds, imobile, info, *ai, merge, "TEREN", "CLADIRI", 1, 2, false, false,
                 false, false, true, false, hasError, saved);
  EXPECT_FALSE(hasError);
  EXPECT_EQ(All(save, ".cpxml").size(), 1);
  EXPECT_EQ(All(save + "/CD", ".cpxml").size(), 1);
  EXPECT_EQ(All(save + "/CD", ".zip").size(), 1);
  EXPECT_TRUE(All(save, ".rtf").isEmpty());
  // The unit files of buildings C1 and C3, counted.
  EXPECT_EQ(All(save + "/CD", ".csv").size(), 2);
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(merge.Count(), 0);

  // A sub-folder that cannot be made: its rows are not made and say so;
  // the rows of the work folder are.
  QDir(save + "/CD").removeRecursively();
  QFile(save + "/CD").open(QIODevice::WriteOnly);
  QFile::remove(save + "/" + All(save, ".cpxml").value(0));
  SaveFisGenProg(out, work, save, persons, deeds, imobile, info, *ai, merge, "TEREN", "CLADIRI", 1, 2, false, false,
                 false, false, true, false, hasError, saved);
  EXPECT_TRUE(hasError);
  EXPECT_EQ(All(save, ".cpxml").size(), 1);
}

// A ticked unit table that writes nothing is named in the summary with the
// reason: an operation on individual units, an operation other than 4 and
// 8, a work without units. Written, it is not named.
TEST_F(WorkDocs, AUnitTableNotWrittenIsNamedWithItsReason) {
  Ini([](TIniFis&) {});
  struct Case {
    const char* what;
    uint8_t operType;
    bool units;
    const char* why;  // nullptr: written
  } cases[] = {
      {"apartments", 4, true, nullptr},
      {"on units", 3, true, "operaţie pe unităţi individuale"},
      {"another operation", 2, true, "tipul operaţiei nu este 4 sau 8"},
      {"no units", 8, false, "nu are unităţi individuale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(save).removeRecursively();
    QDir().mkpath(save);
    imobile.FOperType = c.operType;
    if (!c.units)
      for (int i = 0; i < imobile.Count(); ++i) imobile.GetImobil(i)->Parcele.GetParcela(1)->EditConstrInfo().LstIUinfo.clear();
    out.Warnings.clear();
    auto ai = Interpreter();
    TPdfMergeList merge(dir.filePath("final.pdf"));
    bool hasError = true;
    int saved = 0;
    SaveFisGenProg(out, work, save, persons, deeds, imobile, info, *ai, merge, "TEREN", "CLADIRI", 1, 2, false, false,
                   false, false, true, false, hasError, saved);
    EXPECT_FALSE(hasError);
    const QStringList named = out.Warnings.filter(QStringLiteral("UI-"));
    if (!c.why) {
      EXPECT_FALSE(All(save + "/CD", ".csv").isEmpty());
      EXPECT_TRUE(named.isEmpty()) << named.join(u'\n').toStdString();
      continue;
    }
    EXPECT_TRUE(All(save + "/CD", ".csv").isEmpty());
    ASSERT_EQ(named.size(), 1) << out.Warnings.join(u'\n').toStdString();
    EXPECT_TRUE(named[0].contains(QString::fromUtf8("nu a fost scris"))) << named[0].toStdString();
    EXPECT_TRUE(named[0].contains(QString::fromUtf8(c.why))) << named[0].toStdString();
  }
}

// The RTF kinds with their forms: the area calculation and the inventory
// written, queued for PDF and joined to the final document in row order;
// two buildings named "C1" give two collective sheets; the report settings
// the sheets changed are put back.
TEST_F(WorkDocs, GeneratedRtfKindsQueuedJoinedAndSettingsRestored) {
  Ini([](TIniFis& f) {
    f.WriteString("GridFilesGenProg", "Save4", "Da");
    f.WriteString("GridFilesGenProg", "Format4", "Calcul");
    f.WriteString("GridFilesGenProg", "Save8", "Da");
    f.WriteString("GridFilesGenProg", "Format8", "Inventar");
    f.WriteString("GridFilesGenProg", "Format9", "Foaia colectiva ...");
  });
  work.OptCadMulti().SaveRTF = work.OptCadMulti().SavePDF = work.OptCadMulti().SaveDocFinPDF = true;
  documents::ReportSettings().ScWtabMSO = 77;
  documents::ReportSettings().AlignTabMSO = 1;
  TPdfDataList list(nullptr, {});
  out.PdfDataList = &list;
  auto ai = Interpreter();
  TPdfMergeList merge(dir.filePath("final.pdf"));
  bool hasError = true;
  int saved = 0;
  SaveFisGenProg(out, work, save, persons, deeds, imobile, info, *ai, merge, "TEREN", "CLADIRI", 1, 2, false, false,
                 false, false, true, false, hasError, saved);
  EXPECT_FALSE(hasError);
  EXPECT_EQ(All(save, ".rtf"), (QStringList{"Calcul.rtf", "Foaia colectiva C1.rtf", "Foaia colectiva C1_50200.rtf",
                                           "Inventar.rtf"}));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetPdfData(0).FileNameRtf, save + "/Calcul.rtf");
  EXPECT_EQ(list.GetPdfData(0).FileNamePdf, save + "/Calcul.pdf");
  EXPECT_EQ(list.GetPdfData(0).Author, QStringLiteral("Popescu Dan"));
  EXPECT_EQ(list.GetPdfData(1).FileNamePdf, save + "/Inventar.pdf");
  ASSERT_EQ(merge.Count(), 2);
  EXPECT_EQ(merge.GetFileItem(0).FileName, save + "/Calcul.pdf");
  EXPECT_EQ(merge.GetFileItem(1).FileName, save + "/Inventar.pdf");
  EXPECT_EQ(documents::ReportSettings().ScWtabMSO, 77);
  EXPECT_EQ(documents::ReportSettings().AlignTabMSO, 1);

  // Without the RTF form the documents are made in memory: no RTF file of
  // theirs stays, the PDF is queued from the text.
  QFile::remove(save + "/Calcul.rtf");
  QFile::remove(save + "/Inventar.rtf");
  work.OptCadMulti().SaveRTF = false;
  TPdfDataList list2(nullptr, {});
  out.PdfDataList = &list2;
  SaveFisGenProg(out, work, save, persons, deeds, imobile, info, *ai, merge, "TEREN", "CLADIRI", 1, 2, false, false,
                 false, false, true, false, hasError, saved);
  EXPECT_FALSE(QFile::exists(save + "/Calcul.rtf"));
  ASSERT_EQ(list2.Count(), 2);
  EXPECT_TRUE(list2.GetPdfData(0).InData.startsWith("{\\rtf1"));
  EXPECT_TRUE(list2.GetPdfData(0).FileNameRtf.isEmpty());
}

// The models of the operation type: an RTF model written, queued and joined
// to the final document, a model of a sub-folder not joined, a text model
// written even with every form off (only the RTF model is left out); the
// word-selected models each queued under its own PDF name, in list order.
TEST_F(WorkDocs, DocumentModelsFilledQueuedAndJoined) {
  const QString models = dir.filePath("modele");
  QDir().mkpath(models);
  for (const auto& [name, text] : {std::pair{"Cerere receptie.rtf", "{\\rtf1 Cerere de receptie\\par}"},
                                   {"Cerere informatii.rtf", "{\\rtf1 Cerere de informatii\\par}"},
                                   {"Declaratie.txt", "Declaratie pe proprie raspundere"}}) {
    QFile f(models + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  Ini([&](TIniFis& f) {
    const QString s = "GridFilesDocsModels4";
    f.WriteString(s, "Path", models);
    f.WriteInteger(s, "CountFiles", 3);
    f.WriteString(s, "FileIndex0", QString::fromUtf8("Cerere receptie.rtf§§§Da"));
    f.WriteString(s, "FileIndex1", QString::fromUtf8("Cerere informatii.rtf§Anexe§§Da"));
    f.WriteString(s, "FileIndex2", QString::fromUtf8("Declaratie.txt§§Declaratie NR_LUCR§Da"));
  });
  work.OptCadMulti().SaveRTF = work.OptCadMulti().SavePDF = work.OptCadMulti().SaveDocFinPDF = true;
  TPdfDataList list(nullptr, {});
  out.PdfDataList = &list;
  auto ai = Interpreter();
  TPdfMergeList merge(dir.filePath("final.pdf"));
  bool go = true;
  int saved = 0;
  MultipleCompletDocs(out, work, save, *ai, true, true, true, true, merge, go, saved);
  EXPECT_TRUE(go);
  EXPECT_EQ(saved, 2);
  EXPECT_TRUE(QFile::exists(save + "/Cerere receptie.rtf"));
  EXPECT_TRUE(QFile::exists(save + "/Anexe/Cerere informatii.rtf"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetPdfData(0).FileNamePdf, save + "/Cerere receptie.pdf");
  EXPECT_EQ(list.GetPdfData(1).FileNamePdf, save + "/Anexe/Cerere informatii.pdf");
  // The RTF documents of the work folder; the text model has no PDF form.
  ASSERT_EQ(merge.Count(), 1);
  EXPECT_EQ(merge.GetFileItem(0).FileName, save + "/Cerere receptie.pdf");

  // Every form off: the RTF models are left out, the text model is made.
  QFile::remove(save + "/Cerere receptie.rtf");
  const QStringList texts = QDir(save).entryList({"Declaratie*"}, QDir::Files);
  ASSERT_EQ(texts.size(), 1);
  QFile::remove(save + "/" + texts[0]);
  work.OptCadMulti().SaveRTF = work.OptCadMulti().SavePDF = work.OptCadMulti().SaveDocFinPDF = false;
  MultipleCompletDocs(out, work, save, *ai, true, true, true, true, merge, go, saved);
  EXPECT_FALSE(QFile::exists(save + "/Cerere receptie.rtf"));
  EXPECT_EQ(QDir(save).entryList({"Declaratie*"}, QDir::Files).size(), 1);

  // Both "Cerere" models: two PDFs, joined in list order.
  TPdfDataList list2(nullptr, {});
  TPdfMergeList merge2(dir.filePath("final2.pdf"));
  OnlyContentNameCompletDocs(work, QString::fromUtf8("cerere"), QString(), save + "/Cereri.pdf", *ai, true, true, true,
                             true, list2, merge2);
  ASSERT_EQ(list2.Count(), 2);
  EXPECT_EQ(list2.GetPdfData(0).FileNamePdf, save + "/Cereri.pdf");
  EXPECT_EQ(list2.GetPdfData(1).FileNamePdf, save + "/Cereri (2).pdf");
  EXPECT_TRUE(list2.GetPdfData(0).InData.contains("Cerere de receptie"));
  EXPECT_EQ(list2.GetPdfData(0).Title, QStringLiteral("Cerere receptie"));
  // The authorised person writes them; the program produces them.
  EXPECT_EQ(list2.GetPdfData(0).Author, work.GetPersAut().GetNumePrenume(false));
  EXPECT_EQ(list2.GetPdfData(0).Producer, QCoreApplication::applicationName() + " V" + GetAppVersion());
  EXPECT_NE(list2.GetPdfData(0).Producer, list2.GetPdfData(0).Author);
  ASSERT_EQ(merge2.Count(), 2);
  EXPECT_EQ(merge2.GetFileItem(1).FileName, save + "/Cereri (2).pdf");
  // Two words, folded and without regard to case.
  TPdfDataList list3(nullptr, {});
  OnlyContentNameCompletDocs(work, QString::fromUtf8("CERERE"), QString::fromUtf8("recepţie"), save + "/R.pdf", *ai,
                             true, true, true, true, list3, merge2);
  EXPECT_EQ(list3.Count(), 1);
}

// The parcel-plan models of a sector: each listed model filled into the
// documents folder, counted.
TEST_F(WorkDocs, ParcelPlanModels) {
  const QString models = dir.filePath("pp");
  QDir().mkpath(models);
  {
    QFile f(models + "/Plan.rtf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 Plan parcelar\\par}");
  }
  Ini([&](TIniFis& f) {
    f.WriteString("GridFilesModelsDocsPP", "Path", models);
    f.WriteInteger("GridFilesModelsDocsPP", "CountFiles", 1);
    f.WriteString("GridFilesModelsDocsPP", "FileIndex0", QString::fromUtf8("Plan.rtf§§Plan NR_LUCR§Da"));
  });
  auto ai = Interpreter();
  bool go = true;
  int saved = 0;
  MultipleCompletDocsPP(save, *ai, false, go, saved);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(All(save, ".rtf").size(), 1);
  EXPECT_TRUE(go);
}

// Stop between parcel-plan documents: the flag is read before every model
// after the first, so a Stop during the first document leaves only it; a
// run started with the flag off writes nothing.
TEST_F(WorkDocs, ParcelPlanModelsStopBetweenDocuments) {
  const QString models = dir.filePath("pp");
  QDir().mkpath(models);
  for (const char* name : {"A.rtf", "B.rtf", "C.rtf"}) {
    QFile f(models + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 Plan parcelar\\par}");
  }
  Ini([&](TIniFis& f) {
    f.WriteString("GridFilesModelsDocsPP", "Path", models);
    f.WriteInteger("GridFilesModelsDocsPP", "CountFiles", 3);
    f.WriteString("GridFilesModelsDocsPP", "FileIndex0", QString::fromUtf8("A.rtf§§§Da"));
    f.WriteString("GridFilesModelsDocsPP", "FileIndex1", QString::fromUtf8("B.rtf§§§Da"));
    f.WriteString("GridFilesModelsDocsPP", "FileIndex2", QString::fromUtf8("C.rtf§§§Da"));
  });
  auto ai = Interpreter();
  struct TCase {
    bool startOn;
    int stopAfterAsks;  // keepGoing says no at this ask (1 = before the second model)
    QStringList written;
  };
  for (const TCase& c : {TCase{true, 99, {"A.rtf", "B.rtf", "C.rtf"}}, TCase{true, 1, {"A.rtf"}},
                         TCase{true, 2, {"A.rtf", "B.rtf"}}, TCase{false, 99, {}}}) {
    QDir(save).removeRecursively();
    QDir().mkpath(save);
    bool go = c.startOn;
    int saved = 0, asks = 0;
    MultipleCompletDocsPP(save, *ai, false, go, saved, [&] { return ++asks < c.stopAfterAsks; });
    EXPECT_EQ(QDir(save).entryList({"*.rtf"}, QDir::Files, QDir::Name), c.written) << c.stopAfterAsks;
    EXPECT_EQ(saved, c.written.size()) << c.stopAfterAsks;
  }
}

}  // namespace
