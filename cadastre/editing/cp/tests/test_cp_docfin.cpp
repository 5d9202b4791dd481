// The final documentation: RTF and PDF parts converted and merged into one
// PDF, read back by qpdf, pdftotext and pdfinfo; the parts' folder keeps no
// temporaries; nothing to merge gives error 240 and no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "GenCPOutputs.h"
#include "PlovitTest.h"
#include "RtfToPdf.h"

namespace plovit::cadastre::editing {
namespace {

QByteArray Rtf(const QStringList& pages) {
  QByteArray r = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 ";
  for (int i = 0; i < pages.size(); ++i) r += (i ? "\\page " : "") + pages[i].toLatin1() + "\\par ";
  return r + "}";
}

void Put(const QString& f, const QByteArray& b) {
  QFile out(f);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(b);
}

QString PageText(const QString& pdf, int page) {
  const test::ProcResult r = test::Run(
      "pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
  return QString::fromUtf8(r.out);
}

class DocFinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!documents::TOfficeConverter::IsAvailable()) PLOVIT_REQUIRE_TOOL("soffice");
    PLOVIT_REQUIRE_TOOL("qpdf");
    PLOVIT_REQUIRE_TOOL("pdftotext");
    PLOVIT_REQUIRE_TOOL("pdfinfo");
    base = dir.path() + u'/';
    // A two-page PDF part made apart from the work folder.
    QTemporaryDir mk;
    Put(mk.filePath("plan.rtf"), Rtf({"PLAN PAGINA UNU", "PLAN PAGINA DOI"}));
    documents::TOfficeConverter conv;
    ASSERT_TRUE(conv.Convert({mk.filePath("plan.rtf")}, mk.path(), "pdf"));
    ASSERT_TRUE(QFile::copy(mk.filePath("plan.pdf"), base + "2 Plan.pdf"));
    Put(base + "1 Cerere.rtf", Rtf({"CERERE LUCRAREA 15"}));
    Put(base + "3 Anexa.rtf", Rtf({"ANEXA INVENTAR"}));
  }
  QTemporaryDir dir;
  QString base;
};

TEST_F(DocFinTest, PartsMergedInOrderWithTheTitle) {
  const QString out = base + "Documentatie (L15).pdf";
  const TCPDocFinResult r =
      CPBuildFinalDoc({base + "1 Cerere.rtf", base + "2 Plan.pdf", base + "3 Anexa.rtf"}, out, "Ion Pop", 2);
  ASSERT_EQ(r.error, 0) << r.file1.toStdString();
  EXPECT_EQ(r.pages, 4);
  EXPECT_EQ(test::Run("qpdf", {"--check", out}).exitCode, 0);
  EXPECT_EQ(test::Run("qpdf", {"--show-npages", out}).out.trimmed(), "4");
  const char* expect[] = {"CERERE LUCRAREA 15", "PLAN PAGINA UNU", "PLAN PAGINA DOI", "ANEXA INVENTAR"};
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(PageText(out, p).contains(expect[p - 1])) << p;
  const QString info = QString::fromUtf8(test::Run("pdfinfo", {out}).out);
  EXPECT_TRUE(info.contains(QString::fromUtf8("Documentaţie cadastrală"))) << info.toStdString();
  EXPECT_TRUE(info.contains("Ion Pop"));
  // Nothing but the parts and the output in the folder.
  EXPECT_EQ(QDir(base).entryList(QDir::Files, QDir::Name),
            (QStringList{"1 Cerere.rtf", "2 Plan.pdf", "3 Anexa.rtf", "Documentatie (L15).pdf"}));
  // Built again over the earlier output: replaced whole.
  ASSERT_EQ(CPBuildFinalDoc({base + "3 Anexa.rtf"}, out, "Ion Pop", 1).error, 0);
  EXPECT_EQ(test::Run("qpdf", {"--show-npages", out}).out.trimmed(), "1");
  EXPECT_TRUE(QString::fromUtf8(test::Run("pdfinfo", {out}).out).contains(QString::fromUtf8("Documentaţie")));
}

// A documentation of the shipped document models is made of A4 pages,
// whatever the converter's own default (its locale's) is.
TEST_F(DocFinTest, DocumentsOfTheShippedModelsGiveA4Pages) {
  const QString models = test::SourceDir() + "/data/Documente model cadastru/";
  const QStringList parts{models + "0 - Coperta.rtf", models + "Prima inregistrare imobil/3 - Memoriu tehnic.rtf"};
  for (const QString& p : parts) ASSERT_TRUE(QFileInfo(p).isFile()) << p.toStdString();
  const QString out = base + "Documentatie A4.pdf";
  const TCPDocFinResult r = CPBuildFinalDoc(parts, out, "Ion Pop", 1);
  ASSERT_EQ(r.error, 0) << r.file1.toStdString();
  ASSERT_GE(r.pages, 2);
  const QString info =
      QString::fromUtf8(test::Run("pdfinfo", {"-f", "1", "-l", QString::number(r.pages), out}).out);
  const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
  int pages = 0;
  for (auto it = size.globalMatch(info); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    ++pages;
    EXPECT_NEAR(m.captured(1).toDouble(), 595.3, 1.0) << info.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), 841.9, 1.0) << info.toStdString();
  }
  EXPECT_EQ(pages, r.pages) << info.toStdString();
}

TEST_F(DocFinTest, PadAnnexRepeatedAndFailuresLeaveNoOutput) {
  ASSERT_TRUE(QFile::copy(base + "2 Plan.pdf", base + "4 - PAD (L15).pdf"));
  const QString out = base + "Documentatie.pdf";
  TCPDocFinResult r = CPBuildFinalDoc({base + "1 Cerere.rtf", base + "4 - PAD (L15).pdf"}, out, "Ion Pop", 2);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.pages, 5);
  ASSERT_TRUE(QFile::remove(out));

  const struct {
    QStringList parts;
    int error;
  } cases[] = {
      {{}, 240},
      {{base + "1 Cerere.rtf", base + "missing.pdf"}, 2461},
  };
  Put(base + "broken.pdf", "%PDF-1.4 not really");
  for (const auto& c : cases) {
    r = CPBuildFinalDoc(c.parts, out, "Ion Pop", 1);
    EXPECT_EQ(r.error, c.error);
    EXPECT_FALSE(QFileInfo::exists(out));
  }
  r = CPBuildFinalDoc({base + "broken.pdf"}, out, "Ion Pop", 1);
  EXPECT_NE(r.error, 0);
  EXPECT_FALSE(QFileInfo::exists(out));
  // A stop asked by the caller builds nothing.
  r = CPBuildFinalDoc({base + "1 Cerere.rtf"}, out, "Ion Pop", 1, [] { return false; });
  EXPECT_EQ(r.error, 1);
  EXPECT_FALSE(QFileInfo::exists(out));
}

// A part the converter refuses names the part and carries the converter's
// own reason to the message.
TEST(DocFinConverter, APartNotConvertedCarriesTheConvertersReason) {
  QTemporaryDir bin, dir;
  QFile conv(bin.filePath("soffice"));
  ASSERT_TRUE(conv.open(QIODevice::WriteOnly));
  conv.write("#!/bin/sh\necho 'no export filter'\nexit 1\n");
  conv.close();
  conv.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit());
  const QString part = dir.filePath("1 Cerere.rtf");
  Put(part, Rtf({"CERERE"}));
  const QString out = dir.filePath("Documentatie.pdf");
  const TCPDocFinResult r = CPBuildFinalDoc({part}, out, "Ion Pop", 1);
  qputenv("PATH", oldPath);
  EXPECT_EQ(r.error, 241);
  EXPECT_EQ(r.file1, part);
  EXPECT_TRUE(r.reason.contains(QLatin1String("no export filter"))) << r.reason.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
}  // namespace plovit::cadastre::editing
