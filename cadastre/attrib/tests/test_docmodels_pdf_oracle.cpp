// Every document model the program ships, filled from one work (surveyor,
// two holders, a sale deed, an immovable with its land and a building) and
// converted to PDF by the office converter: the PDF's text (pdftotext) holds
// each attribute value the filled RTF holds and each caption of the model,
// those written after a table included.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "AttribPlain.h"
#include "AttribTable.h"
#include "AttribWorkKit.h"
#include "DocReplace.h"
#include "DocWorkKit.h"
#include "PlovitTest.h"
#include "RtfToPdf.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::docwork;

namespace {

// The text without any blank: the converter breaks lines and cells where
// the RTF has none.
QString Squeezed(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (const QChar c : s)
    if (!c.isSpace() && c != QChar(0x00AD)) out += c;
  return out;
}

class DocModelsPdf : public cadastre::perstest::PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("VUD.ini"));
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                      QStringLiteral("-"));
  }
  QTemporaryDir dir;
  QString ini;
};

TEST_F(DocModelsPdf, EveryShippedModelShowsInItsPdfWhatItsRtfHolds) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  TDocWork w(QStringLiteral("123"), {QStringLiteral("P1/2"), QStringLiteral("45")}, 2024, ini);
  w.deeds.Clear();
  w.deeds.Add(cadastre::perstest::MakeDeed(2, QStringLiteral("1235"), 45010, QString::fromUtf8("BNP Vasilescu Maria")),
              false);
  TImobil* im = w.imobile.GetImobil(0);
  im->Parcele.Clear();
  attribtest::AttribLand(im, 20, 25, {attribtest::AttribSub(QStringLiteral("1"), 500, 1, QStringLiteral("CC"), {}, {})});
  attribtest::AttribBuilding(im, 1, 14.2, 7);
  w.ai->LoadAllAtribFromIniFile();

  const QString root = test::SourceDir() + QStringLiteral("/data/Documente model cadastru");
  QStringList models;
  for (QDirIterator it(root, {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    models << it.next();
  models.sort();
  ASSERT_GE(models.size(), 40) << root.toStdString();

  // Every attribute name as the interpreter knows it, the numbered ones with
  // the numbers the models use.
  struct TName {
    TAtribType at;
    int idx;
  };
  QHash<QString, TName> names;
  const TLstTipAtrib& list = w.ai->LstTipAtrib();
  for (int i = 0; i < kAtribCount; ++i) {
    if (list[i].id.isEmpty()) continue;
    if (!IsIndexedAtrib(i)) {
      names.insert(list[i].id, {TAtribType(i), 0});
      continue;
    }
    for (int idx = 1; idx <= 3; ++idx) names.insert(GetIndexedAtribName(list[i].id, idx), {TAtribType(i), idx});
  }

  const QString out = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(out));
  TDocModelBatch batch;
  QByteArray unused;
  QStringList docs;
  for (int k = 0; k < models.size(); ++k) {
    const QString doc = out + QStringLiteral("/d%1.rtf").arg(k, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(CompletDocModel(true, models[k], doc, out, QString(), false, *w.ai, unused, batch))
        << models[k].toStdString();
    docs << doc;
  }
  ASSERT_TRUE(batch.FailedFiles.isEmpty());
  documents::TOfficeConverter conv;
  conv.SetSpreadRuns(8);
  QString why;
  ASSERT_TRUE(conv.Convert(docs, dir.filePath(QStringLiteral("pdf")), QStringLiteral("pdf"), {}, &why))
      << why.toStdString();

  // Each model line is "caption: NAME\par".
  const QRegularExpression lineRe(QStringLiteral("([^\\n]*?):\\s*([A-Z][A-Z0-9_]+)\\\\par"));
  int values = 0;
  for (int k = 0; k < models.size(); ++k) {
    SCOPED_TRACE(models[k].mid(root.size()).toStdString());
    const QString pdf = dir.filePath(QStringLiteral("pdf/d%1.pdf").arg(k, 2, 10, QLatin1Char('0')));
    const auto r = test::Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = Squeezed(QString::fromUtf8(r.out));
    QFile f(models[k]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString model = QString::fromLatin1(f.readAll());
    const QString modelName = QFileInfo(models[k]).completeBaseName();
    // Word by word: a caption before a table goes into its first cell, and
    // the converter sets the words of a table or a list apart.
    const QRegularExpression wordRe(QStringLiteral("[\\w.,/-]+"));
    QStringList missing;
    const auto expectWords = [&](const QString& what, const QString& plain) {
      for (auto wm = wordRe.globalMatch(plain); wm.hasNext();) {
        const QString word = wm.next().captured(0);
        ++values;
        if (!text.contains(word)) missing << what + QStringLiteral(": \"") + word + QStringLiteral("\" of \"") + plain.left(200) + u'"';
      }
    };
    for (auto m = lineRe.globalMatch(model); m.hasNext();) {
      const auto g = m.next();
      expectWords(QStringLiteral("caption of ") + g.captured(2), AtribRtfToPlain(g.captured(1)));
      const auto n = names.constFind(g.captured(2));
      if (n == names.constEnd()) continue;
      expectWords(g.captured(2), AtribRtfToPlain(w.ai->GetStrAtrib(n->at, modelName, n->idx)));
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " words missing, the first:\n"
                                   << missing.mid(0, 12).join(u'\n').toStdString();
  }
  EXPECT_GT(values, 1000);
}

}  // namespace
