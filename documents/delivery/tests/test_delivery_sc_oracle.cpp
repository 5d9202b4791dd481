// The sector delivery with its PDF forms: the queued documents made by the
// PDF list after the run, the one completion raised by the list, the package
// list of the sheets' PDFs; a sheet read back by pdftotext with its Romanian
// letters and rendered by pdftoppm.

#include <gtest/gtest.h>

#include "DeliveryFixture.h"

using namespace deliverytest;

TEST_F(DeliveryTest, PdfFormsMadeAfterTheRunWithOneCompletion) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  // Two readable rows keep the conversion short.
  work.SetStringsGridRowsSize(3);
  work.OptSectCad().SavePDF = true;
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
  int cg = 0, docsN = 0, shp = 0;
  QString zip;
  QStringList lstCg, lstPdf;
  SaveDocsSC(d, work, docs, QStringLiteral("Bascov"), QString::fromUtf8("Argeş"), persAut, TOptNrPost(), 10, false,
             false, false, false, false, false, false, nullptr, cg, docsN, shp, zip, lstCg, lstPdf);
  EXPECT_TRUE(d.PdfStarted);
  EXPECT_EQ(handled, 0);  // the list raises it once the PDFs are made
  // Two sheets and four unit sheets, two unit registers, the register, the index.
  EXPECT_EQ(list.Count(), 6 + 2 + 1 + 1);
  const QString imob = docs + "/BASCOV_S7_Imobile livrare-partiala-nr1/";
  QStringList pdfs;
  // In the register's order of identifiers.
  for (const QString& id : {"101", "103"})
    pdfs << imob + id + ".pdf" << imob + id + "-C1-U1.pdf" << imob + id + "-C1-U2.pdf";
  EXPECT_EQ(lstPdf, pdfs);
  list.WaitFor();
  EXPECT_EQ(list.NrError(), 0) << list.MsgError1().toStdString() << " " << list.MsgError2().toStdString();
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(sender, &list);
  EXPECT_TRUE(running);
  EXPECT_EQ(lstPdf, pdfs);  // every one exists
  for (const QString& f : pdfs) EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
  EXPECT_TRUE(QFile::exists(docs + "/BASCOV_S7_Registru livrare-partiala-nr1/S7_Registrul_cadastral_al_imobilelor_BASCOV.pdf"));
  EXPECT_TRUE(QFile::exists(docs + "/BASCOV_S7_Opis livrare-partiala-nr1/S7_Opis_alfabetic_detinatori_BASCOV.pdf"));
  EXPECT_EQ(docsN, 2 * (6 + 2 + 1) + 3);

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
