// The attached-file names of a property's, its holders' and its deeds' CSV
// texts told without the readers, against the readers themselves: our
// writer's forms (urban and rural addresses, representatives, quoted fields,
// a building), hand-written and older forms, and every cut and every quote or
// separator put into a written text. Where the walk says that no file is
// named, the reader either refuses the text or reads no name.
#include "AttachedNamesCsv.h"

#include "DeedList.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "PersonList.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PersonsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using modeltest::Sub;
using perstest::MakeDeed;
using perstest::MakePerson;
using perstest::MakeRepresentative;

using AttachedNamesCsv = imobtest::ImobilFixture;

// What the record's reader makes of a text.
enum class TRead { Refused, NoName, Named };

TRead PropertyRead(const QString& text) {
  TImobil im;
  if (text.isEmpty()) return TRead::NoName;
  if (!im.LoadFromCsvString(text, ChCsvGrid)) return TRead::Refused;
  return im.FScanFileFisaDate.trimmed().isEmpty() ? TRead::NoName : TRead::Named;
}

TRead PersonsRead(const QString& text) {
  TPersonList l;
  if (text.isEmpty()) return TRead::NoName;
  if (!l.LoadFromCsvString(text, ChCsvGrid)) return TRead::Refused;
  for (int i = 0; i < l.Count(); ++i)
    if (!l.GetPerson(i).ScanFile.trimmed().isEmpty()) return TRead::Named;
  return TRead::NoName;
}

TRead DeedsRead(const QString& text) {
  TDeedList l;
  if (text.isEmpty()) return TRead::NoName;
  if (!l.LoadFromCsvString(text, ChCsvGrid)) return TRead::Refused;
  for (int i = 0; i < l.Count(); ++i)
    if (!l.GetDeed(i).ScanFile.trimmed().isEmpty()) return TRead::Named;
  return TRead::NoName;
}

struct TKind {
  const char* name;
  std::function<bool(const QString&, QChar)> walk;
  std::function<TRead(const QString&)> read;
};

const TKind kProperty{"property", PropertyCsvNamesNoFile, PropertyRead};
const TKind kPersons{"holders", PersonsCsvNamesNoFile, PersonsRead};
const TKind kDeeds{"deeds", DeedsCsvNamesNoFile, DeedsRead};

TAddress Urban() {
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(13, QStringLiteral("Lunii"));
  a.SetPostalNumber(QStringLiteral("5"));
  a.ZipCode = QStringLiteral("407281");
  return a;
}

TParcela* Square(bool land, double x0, double y0) {
  auto* p = new TParcela;
  p->SetIsTeren(land);
  if (!land) p->FNumar = 1;
  p->AddPoint(Pt(QStringLiteral("1"), x0, y0));
  p->AddPoint(Pt(QStringLiteral("2"), x0, y0 + 10));
  p->AddPoint(Pt(QStringLiteral("3"), x0 + 10, y0 + 10));
  p->AddPoint(Pt(QStringLiteral("4"), x0 + 10, y0));
  p->SetMinMaxForAllPoints();
  return p;
}

// Land with two sub-parcels and a building without units, both at the
// property's urban address; the notes hold the separator and a quote.
QString PropertyText(const QString& sheet, bool units = false, bool urban = true) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FNrIE = QStringLiteral("123");
  im.FObservatii = QStringLiteral("note, \"one\"");
  im.FHasSlegTeren = true;
  im.FSlegTeren = 400;
  if (urban) im.FAddress = Urban();
  TParcela* land = Square(true, 500000, 600000);
  land->SubParceleList.Add(Sub(QStringLiteral("1"), 300, 1, QStringLiteral("CC")));
  land->SubParceleList.Add(Sub(QStringLiteral("2"), 100, 1, QStringLiteral("A")));
  im.Parcele.Add(land);
  TParcela* c = Square(false, 500002, 600002);
  c->EditAddress() = im.FAddress;
  c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
  c->EditConstrInfo().FMentiuni = QStringLiteral("casa, veche");
  if (units) {
    TIUinfo u;
    u.BuidingID = 1;
    u.Identifier = 1;
    u.NrAp = QStringLiteral("1");
    c->EditConstrInfo().LstIUinfo << u;
  }
  im.Parcele.Add(c);
  im.FScanFileFisaDate = sheet;
  return im.SaveToCsvString(ChCsvGrid);
}

// Three holders; the second at an urban address with a representative; the
// scan, when given, on the holder at index scanAt.
QString PersonsText(const QString& scan, int scanAt) {
  TPersonList l;
  for (int i = 0; i < 3; ++i) {
    TPerson p = MakePerson(i == 1 ? pkJuridica : 0, QStringLiteral("Pop, Ion"), QStringLiteral("Ana %1").arg(i),
                           QString());
    if (i == 1) {
      p.Address = Urban();
      p.Address.IsForPerson = true;
      p.LegalPerson = MakeRepresentative();
    }
    if (i == scanAt) p.ScanFile = scan;
    l.Add(p);
  }
  return l.SaveToCsvString(ChCsvGrid);
}

QString DeedsText(const QString& scan, const QString& extract = QString()) {
  TDeedList l;
  l.Add(MakeDeed(2, QStringLiteral("1000"), 45000, QStringLiteral("BNP Pop, Cluj")), false);
  TDeed d = MakeDeed(0, QStringLiteral("55/2001"), 37000, QStringLiteral("Comisia"));
  d.Notes = QStringLiteral("titlu \"vechi\"");
  d.ScanFile = scan;
  l.Add(d, false);
  l.FScanFileExtrCF = extract;
  l.FScanFileActeTot = extract;
  return l.SaveToCsvString(ChCsvGrid);
}

// The walk's answer, and the rule it keeps whatever the text: no file named
// wherever it says so.
bool WalkAndCheck(const TKind& k, const QString& text, const std::string& what) {
  const bool none = k.walk(text, ChCsvGrid);
  if (none) {
    EXPECT_NE(k.read(text), TRead::Named) << k.name << ": " << what << "\n" << text.toStdString();
  }
  return none;
}

TEST_F(AttachedNamesCsv, TheWalkAnswersAsTheReaders) {
  struct TCase {
    const char* what;
    const TKind& kind;
    QString text;
    bool none;     // the walk's answer
    TRead reader;  // the reader's
  };
  const TCase cases[] = {
      {"property: urban, land and building, no data sheet", kProperty, PropertyText(QString()), true, TRead::NoName},
      {"property: rural", kProperty, PropertyText(QString(), false, false), true, TRead::NoName},
      {"property: data sheet", kProperty, PropertyText(QStringLiteral("fd.pdf")), false, TRead::Named},
      {"property: data sheet with the separator", kProperty, PropertyText(QStringLiteral("fd, 1.pdf")), false,
       TRead::Named},
      {"property: a building with units is not walked", kProperty, PropertyText(QString(), true), false,
       TRead::NoName},
      {"property: the fields before the address only", kProperty, QStringLiteral("V,1,,,,,0,,,,,0,"), true,
       TRead::NoName},
      {"property: a quote left open", kProperty, QStringLiteral("V,\"1,,,,,0,,,,,0,"), false, TRead::NoName},
      {"holders: none named", kPersons, PersonsText(QString(), -1), true, TRead::NoName},
      {"holders: the first named", kPersons, PersonsText(QStringLiteral("ci.pdf"), 0), false, TRead::Named},
      {"holders: the last, after an urban address and a representative", kPersons,
       PersonsText(QStringLiteral("c, i.pdf"), 2), false, TRead::Named},
      {"holders: a blank name is left to the reader", kPersons, PersonsText(QStringLiteral(" "), 2), false,
       TRead::NoName},
      {"holders: the older free text", kPersons, QStringLiteral("PROP. POPESCU ION"), false, TRead::NoName},
      {"holders: fewer than counted", kPersons, QStringLiteral("2,0,POP,ION,"), false, TRead::Refused},
      {"deeds: none named", kDeeds, DeedsText(QString()), true, TRead::NoName},
      {"deeds: the second named", kDeeds, DeedsText(QStringLiteral("act.pdf")), false, TRead::Named},
      {"deeds: the extract and all-deeds files are no deed's", kDeeds, DeedsText(QString(), QStringLiteral("cf.pdf")),
       true, TRead::NoName},
      {"deeds: a number alone", kDeeds, QStringLiteral("55/2001"), true, TRead::NoName},
      {"empty texts", kDeeds, QString(), true, TRead::NoName},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(c.kind.read(c.text), c.reader) << c.what << "\n" << c.text.toStdString();
    EXPECT_EQ(WalkAndCheck(c.kind, c.text, c.what), c.none) << c.what << "\n" << c.text.toStdString();
  }
}

// Every cut of a written text, and every character of it made a quote or a
// separator: wherever the walk says no file is named, the reader agrees.
TEST_F(AttachedNamesCsv, DamagedTextsNeverHideAName) {
  const std::pair<const TKind*, QString> texts[] = {
      {&kProperty, PropertyText(QStringLiteral("fd.pdf"))},
      {&kProperty, PropertyText(QString())},
      {&kPersons, PersonsText(QStringLiteral("ci.pdf"), 2)},
      {&kDeeds, DeedsText(QStringLiteral("act.pdf"))},
  };
  for (const auto& [kind, text] : texts) {
    int told = 0;
    for (qsizetype n = 0; n < text.size(); ++n) {
      told += WalkAndCheck(*kind, text.first(n), "cut at " + std::to_string(n));
      for (const QChar c : {QChar(u'"'), ChCsvGrid}) {
        QString t = text;
        t[n] = c;
        told += WalkAndCheck(*kind, t, "character " + std::to_string(n) + " made " + char(c.unicode()));
      }
    }
    EXPECT_GT(told, 0) << kind->name << ": some damaged texts still tell";
  }
}

}  // namespace
}  // namespace plovit::cadastre
