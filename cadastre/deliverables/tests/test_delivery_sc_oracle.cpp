// The sector delivery with its PDF forms: the queued documents made by the
// PDF list after the run, the one completion raised by the list, the package
// list of the sheets' PDFs; a sheet read back by pdftotext with its Romanian
// letters and rendered by pdftoppm.

#include <gtest/gtest.h>

#include "DeliveryFixture.h"

using namespace deliverytest;
using namespace plovit::documents;

namespace {

// Immovable 101 (row 2): a two-page scan of its second deed.
void GiveDeedATwoPageScan(const QTemporaryDir& dir, TFileDocCad& work) {
  MakePdf(dir.filePath("act.pdf"), {"act 1", "act 2"});
  TDeedList deeds;
  ASSERT_TRUE(deeds.LoadFromCsvString(work.GetCell(wcActe, 2), ChCsvGrid));
  TDeed d1 = deeds.GetDeed(1);
  d1.ScanFile = dir.filePath("act.pdf");
  deeds.SetDeed(1, d1);
  work.OwnRows().SetCell(wcActe, 2, deeds.SaveToCsvString(ChCsvGrid));
}

}  // namespace

TEST_F(DeliveryTest, PdfFormsMadeAfterTheRunWithOneCompletion) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  // Two readable rows keep the conversion short.
  work.SetStringsGridRowsSize(3);
  work.OptSectCad().SavePDF = true;
  work.OptSectCad().SaveActeImob = true;
  GiveDeedATwoPageScan(dir, work);
  TDeliverySC d;
  int handled = 0;
  bool running = false;
  TPdfBatch* sender = nullptr;
  d.OnAllComplete = [&](TPdfBatch* s) {
    ++handled;
    sender = s;
    running = ProcessRunning.load();
  };
  TPdfDataList list(nullptr, d.Completion());
  d.Out.PdfDataList = &list;
  TRunOut o;
  SaveDocs(d, o);
  EXPECT_TRUE(d.PdfStarted);
  EXPECT_EQ(handled, 0);  // the list raises it once the PDFs are made
  // Two sheets and four unit sheets, two unit registers, the register, the
  // index, the deeds of 101 (the deeds writer also queues an item for 103,
  // whose deeds have no scan: it makes no file).
  QStringList queued;
  for (int i = 0; i < list.Count(); ++i) queued << list.GetPdfData(i).FileNamePdf;
  EXPECT_GE(list.Count(), 6 + 2 + 1 + 1 + 1);
  for (const char* f : {"BASCOV_S7_Acte livrare-partiala-nr1/101.pdf",
                        "BASCOV_S7_Registru livrare-partiala-nr1/S7_UI_103_C1_Registrul_cadastral_al_imobilelor_BASCOV.pdf",
                        "BASCOV_S7_Opis livrare-partiala-nr1/S7_Opis_alfabetic_detinatori_BASCOV.pdf"})
    EXPECT_TRUE(queued.contains(docs + "/" + f)) << f;
  const QString imob = docs + "/BASCOV_S7_Imobile livrare-partiala-nr1/";
  QStringList pdfs;
  // In the register's order of identifiers.
  for (const QString id : {"101", "103"})
    pdfs << imob + id + ".pdf" << imob + id + "-C1-U1.pdf" << imob + id + "-C1-U2.pdf";
  EXPECT_EQ(o.lstPdf, pdfs);
  list.WaitFor();
  EXPECT_EQ(list.NrError(), 0) << list.MsgError1().toStdString() << " " << list.MsgError2().toStdString();
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(sender, &list);
  EXPECT_TRUE(running);
  EXPECT_EQ(o.lstPdf, pdfs);  // every one exists
  for (const QString& f : pdfs) EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
  EXPECT_TRUE(QFile::exists(docs + "/BASCOV_S7_Registru livrare-partiala-nr1/S7_Registrul_cadastral_al_imobilelor_BASCOV.pdf"));
  EXPECT_TRUE(QFile::exists(docs + "/BASCOV_S7_Opis livrare-partiala-nr1/S7_Opis_alfabetic_detinatori_BASCOV.pdf"));
  EXPECT_EQ(o.docs, 2 * (6 + 2 + 1) + 3 + 1);
  // The deeds of 101 alone, and its sheet with the scan's two pages after it.
  EXPECT_EQ(Files(docs + "/BASCOV_S7_Acte livrare-partiala-nr1"), QStringList{"101.pdf"});
  EXPECT_EQ(Pages(docs + "/BASCOV_S7_Acte livrare-partiala-nr1/101.pdf"), 2);
  EXPECT_EQ(Pages(imob + "101.pdf"), Pages(imob + "103.pdf") + 2);

  const test::ProcResult text = test::Run("pdftotext", {"-layout", imob + "101.pdf", "-"});
  ASSERT_EQ(text.exitCode, 0);
  const QString t = QString::fromUtf8(text.out);
  EXPECT_TRUE(t.contains(QString::fromUtf8("Grădină cu țarc și fântână în câmp"))) << t.toStdString();
  EXPECT_TRUE(t.contains("50101")) << t.toStdString();
  const test::ProcResult png = test::Run("pdftoppm", {"-png", "-r", "30", "-f", "1", "-l", "1", imob + "101.pdf",
                                                      dir.filePath("fisa")});
  EXPECT_EQ(png.exitCode, 0);
  EXPECT_FALSE(QDir(dir.path()).entryList({"fisa*.png"}).isEmpty());
}

// With the folders kept, an old deeds PDF the user agrees to replace is made
// again from the scans (it was left as it was, yet counted as saved); with
// No it stays.
TEST_F(DeliveryTest, AnOldDeedsPdfReplacedWhenTheUserSaysYes) {
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  work.SetStringsGridRowsSize(3);
  work.OptSectCad().ClearDir = false;
  work.OptSectCad().SaveActeImob = true;
  work.OptSectCad().SaveCGxml = work.OptSectCad().SaveFiseDate = work.OptSectCad().SaveOpis = false;
  work.OptSectCad().SaveOpisXLS = work.OptSectCad().SaveRegCad = false;
  GiveDeedATwoPageScan(dir, work);
  const QString acte = docs + "/BASCOV_S7_Acte livrare-partiala-nr1";
  QDir().mkpath(acte);
  const QString old = acte + "/101.pdf";
  for (const int answer : {mrNo, mrYes}) {
    MakePdf(old, {"vechi"});
    sink.answer = answer;
    TDeliverySC d;
    TPdfDataList list(nullptr, d.Completion());
    d.Out.PdfDataList = &list;
    TRunOut o;
    SaveDocs(d, o);
    list.WaitFor();
    EXPECT_EQ(list.NrError(), 0) << list.MsgError1().toStdString();
    EXPECT_EQ(Pages(old), answer == mrYes ? 2 : 1) << answer;
    EXPECT_EQ(o.docs, answer == mrYes ? 1 : 0) << answer;
  }
}
