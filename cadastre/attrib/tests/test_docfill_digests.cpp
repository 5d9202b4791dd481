// Every shipped document model filled with one sample work keeps the bytes it
// had: the digest (SHA-256) of each model completed as an RTF document, and
// of its text filled as an HTML and as a text model would be, against the
// digests in data/docfill_digests.tsv, taken from the fill that placed one
// name after the other over the whole text. The sample names the attributes
// in its footnote and survey description (filled in turn), has twelve holders
// (NUME_PERS_12 before NUME_PERS_1) and two deeds.
//   PLOVIT_DOCFILL_DIGESTS_OUT=FILE writes the digests found, to take them
//   again after a deliberate change of a model or of a value.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "AttribWorkKit.h"
#include "DocReplace.h"
#include "DocWorkKit.h"
#include "FisUtil.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::docwork;

class DocFillDigests : public cadastre::perstest::PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("VUD.ini"));
    ResetOverwriteAll();
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                      QStringLiteral("-"));
  }
  void TearDown() override {
    ResetOverwriteAll();
    PersonsTest::TearDown();
  }
  QTemporaryDir dir;
  QString ini;
};

namespace {

QString DfDigest(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace

TEST_F(DocFillDigests, EveryShippedModelFilledAsBefore) {
  TDocWork w(QStringLiteral("123"), {QStringLiteral("P1/2"), QStringLiteral("45")}, 2024, ini);
  for (int i = 3; i <= 12; ++i)
    w.persons.Add(cadastre::perstest::MakePerson(cadastre::pkFizica, QStringLiteral("Pers") + QChar(u'A' + i),
                                                 QString::fromUtf8("Ştefan"),
                                                 QString::fromLatin1(cadastre::perstest::kCnpOk)));
  w.deeds.Add(cadastre::perstest::MakeDeed(2, QStringLiteral("1235"), 45010, QString::fromUtf8("BNP Vasilescu Maria")),
              false);
  TImobil* im = w.imobile.GetImobil(0);
  attribtest::AttribBuilding(im, 1, 14.2, 7);
  w.info.InfoSuplDM.DescOperUtl = QStringLiteral("Masuratori pentru lucrarea NR_LUCR din DATA_LUCR, NUME_PERS_12");
  TAttribInterpret ai(w.aut, &w.persons, &w.deeds, &w.imobile, QStringLiteral("123"), {},
                      QStringLiteral("Lucrarea NR_LUCR / AN_LUCR pentru NUME_PERS_1 (DESC_OPER_MAS)"), 0,
                      DocWorkDate(2024, 3, 1), false, false, false, false, 2, w.info);
  ai.SetIniFileName(ini);
  ai.LoadAllAtribFromIniFile();

  const QString root = test::SourceDir() + QStringLiteral("/data/Documente model cadastru");
  QStringList models;
  for (QDirIterator it(root, {QStringLiteral("*.rtf"), QStringLiteral("*.htm*"), QStringLiteral("*.txt")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    models << it.next();
  models.sort();
  ASSERT_GE(models.size(), 60) << root.toStdString();

  // What each model gives now, by "model<TAB>kind".
  QMap<QString, QString> found;
  TDocModelBatch batch;
  for (const QString& model : models) {
    const QString rel = model.mid(root.size() + 1);
    QByteArray rtf;
    ASSERT_TRUE(CompletDocModel(false, model, dir.filePath(QStringLiteral("d.rtf")), dir.path(), QString(), false, ai,
                                rtf, batch))
        << rel.toStdString();
    ASSERT_FALSE(rtf.isEmpty()) << rel.toStdString();
    found.insert(rel + QStringLiteral("\trtf"), DfDigest(rtf));
    QFile f(model);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    const QString name = QFileInfo(model).completeBaseName();
    found.insert(rel + QStringLiteral("\thtml"), DfDigest(ReplaceDocAttributes(ai, text, name, dmkHtml).toUtf8()));
    found.insert(rel + QStringLiteral("\ttext"), DfDigest(ReplaceDocAttributes(ai, text, name, dmkText).toUtf8()));
  }
  ASSERT_TRUE(batch.FailedFiles.isEmpty());

  const QByteArray out = qgetenv("PLOVIT_DOCFILL_DIGESTS_OUT");
  if (!out.isEmpty()) {
    QFile o(QString::fromLocal8Bit(out));
    ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (auto it = found.cbegin(); it != found.cend(); ++it) o.write((it.key() + u'\t' + it.value() + u'\n').toUtf8());
  }

  QFile d(test::TestDataDir() + QStringLiteral("/data/docfill_digests.tsv"));
  ASSERT_TRUE(d.open(QIODevice::ReadOnly)) << d.fileName().toStdString();
  QMap<QString, QString> kept;
  for (const QString& line : QString::fromUtf8(d.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype tab = line.lastIndexOf(u'\t');
    ASSERT_GT(tab, 0) << line.toStdString();
    kept.insert(line.left(tab), line.mid(tab + 1));
  }
  EXPECT_EQ(kept.keys(), found.keys());
  for (auto it = found.cbegin(); it != found.cend(); ++it)
    EXPECT_EQ(kept.value(it.key()), it.value()) << it.key().toStdString();
}
