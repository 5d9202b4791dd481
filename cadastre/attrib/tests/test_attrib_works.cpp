// Two fixture works read from their CSV forms (a split in the CP editor with
// holders, repeated deeds and supplementary information; a unit update in
// sector mode without deeds or supplementary information): every attribute
// gives the text of the work's table (the indexed ones at 1, at the last item
// and past it), every call leaves the holders in their order, and the same
// texts come back when asked a second time.
#include <gtest/gtest.h>

#include <QFile>

#include "../../../cadastre/vocab/tests/RegistersFixture.h"
#include "AttribInterpret.h"
#include "DeedList.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "Parcela.h"
#include "PersonList.h"
#include "TestDataDir.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

// The lines "KEY<TAB>value" of a fixture file.
QMap<QString, QString> AttribWorkRead(const QString& name) {
  QMap<QString, QString> m;
  QFile f(test::TestDataDir() + QStringLiteral("/data/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  for (const QByteArray& line : f.readAll().split('\n'))
    if (const int tab = line.indexOf('\t'); tab > 0)
      m.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
  return m;
}

// The expected texts: name, item number and text with "\\", "\n", "\r" and
// "\t" written as escapes.
QString AttribWorkUnescape(const QString& s) {
  QString r;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] != u'\\' || i + 1 == s.size()) {
      r += s[i];
      continue;
    }
    const QChar c = s[++i];
    r += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
  }
  return r;
}

struct TAttribWork {
  TImobile imobile;
  TPersonList persons;
  TDeedList deeds;
  TInfoSuplLucr info;
  int8_t type = -1;
  QString nrLucr;
};

class AttribWorks : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                      QStringLiteral("-"));
  }
  void TearDown() override {
    IsSystematicMode = false;
    test::RegistersTest::TearDown();
  }
  void Load(const QString& name, TAttribWork& w) {
    const auto m = AttribWorkRead(name);
    w.type = int8_t(m.value(QStringLiteral("TYPE")).toInt());
    w.nrLucr = m.value(QStringLiteral("NR_LUCR"));
    IsSystematicMode = m.value(QStringLiteral("SECTOR")) == QLatin1String("1");
    QString why;
    ASSERT_TRUE(w.imobile.LoadFromCsvString(m.value(QStringLiteral("IMOBILE")), u',', &why)) << why.toStdString();
    if (m.contains(QStringLiteral("IDTEREN"))) w.imobile.GetImobil(0)->FIdTeren = m.value(QStringLiteral("IDTEREN"));
    if (m.contains(QStringLiteral("SECTCAD"))) w.imobile.GetImobil(0)->FSectCad = m.value(QStringLiteral("SECTCAD"));
    if (!m.value(QStringLiteral("PERSONS")).isEmpty()) {
      ASSERT_TRUE(w.persons.LoadFromCsvString(m.value(QStringLiteral("PERSONS")), u','));
    }
    if (!m.value(QStringLiteral("DEEDS")).isEmpty()) {
      ASSERT_TRUE(w.deeds.LoadFromCsvString(m.value(QStringLiteral("DEEDS")), u','));
    }
    if (!m.value(QStringLiteral("INFO")).isEmpty()) {
      ASSERT_TRUE(w.info.LoadFromCsvString(m.value(QStringLiteral("INFO")), u',', true));
    }
  }
  // The number of items an indexed attribute counts.
  static int Items(const TAttribWork& w, int at) {
    switch (AtribGrup(at)) {
      case 7:
        return 5;
      case 15:
        return w.persons.Count();
      case 16:
        return w.deeds.Count();
      default:
        break;
    }
    if (at == atADR_CONSTR_XX) {
      int n = 0;
      for (int i = 0; i < w.imobile.Count(); ++i) n += w.imobile.GetImobil(i)->Parcele.CountConstr();
      return n;
    }
    return w.imobile.Count();
  }
  void Check(const QString& csv, const QString& expected) {
    TAttribWork w;
    Load(csv, w);
    TPersAut aut;
    aut.TipPers = tpaJuridica;
    aut.Nume = QString::fromUtf8("Topo Măsurători SRL");
    aut.SerAut = QStringLiteral("RO-CJ-J"), aut.NrAut = QStringLiteral("0042");
    TAttribInterpret a(aut, &w.persons, &w.deeds, &w.imobile, w.nrLucr, QStringLiteral("/lucrari/plan.dwg"),
                       QStringLiteral("Nota"), w.type, 46374, true, false, false, true, 2, w.info);
    a.LoadAllAtribFromIniFile();
    const QString order = w.persons.SaveToCsvString(u',');
    QMap<QString, QString> want;
    QFile f(test::TestDataDir() + QStringLiteral("/data/") + expected);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray& line : f.readAll().split('\n')) {
      const QList<QByteArray> parts = line.split('\t');
      if (parts.size() == 3)
        want.insert(QString::fromUtf8(parts[0] + '_' + parts[1]), AttribWorkUnescape(QString::fromUtf8(parts[2])));
    }
    int asked = 0;
    for (int at = 0; at < kAtribCount; ++at) {
      QList<int> idx{0};
      if (IsIndexedAtrib(at)) idx = Items(w, at) > 1 ? QList<int>{1, Items(w, at), Items(w, at) + 1} : QList<int>{1, 2};
      for (int i : idx) {
        const QString key = DefaultLstTipAtrib()[at].id + u'_' + QString::number(i);
        const QString text = a.GetStrAtrib(TAtribType(at), QStringLiteral("/m/Cerere.rtf"), i);
        EXPECT_EQ(text, want.value(key)) << key.toStdString();
        EXPECT_EQ(a.GetStrAtrib(TAtribType(at), QStringLiteral("/m/Cerere.rtf"), i), text) << key.toStdString();
        EXPECT_EQ(w.persons.SaveToCsvString(u','), order) << key.toStdString();
        ++asked;
      }
    }
    EXPECT_EQ(asked, want.size());
  }
};

TEST_F(AttribWorks, SplitInTheCpEditor) { Check(QStringLiteral("work_split.csv"), QStringLiteral("work_split.tsv")); }

TEST_F(AttribWorks, UnitUpdateInSectorModeWithoutDeeds) {
  Check(QStringLiteral("work_units.csv"), QStringLiteral("work_units.tsv"));
}

}  // namespace
