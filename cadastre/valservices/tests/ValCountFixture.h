// The sector rows of the value-report tests: every category and destination
// rule, mixed properties (one without areas) and an unreadable description,
// over a SIRUTA register of one commune (200, outside) and its village (201,
// inside). Included by the counting tests and the dialog's tests.
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "SirutaVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {
namespace {

// SIRUTA 200 is a commune (outside the built-up area), 201 its village (inside).
class ValCountTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    QFile f(dir.filePath("Siruta.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(f.fileName(), u';'));
  }
  void TearDown() override { ResetVocabRegisters(); }
};

// A property at the SIRUTA (0: no address) with land sub-parcels of the
// given (area, destination).
QString Desc(int32_t siruta, std::initializer_list<std::pair<double, int8_t>> subs) {
  TImobil im;
  if (siruta) im.FAddress.SetAddressSiruta(siruta);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [area, dest] : subs) {
    TSubParcela s;
    s.Smas = area;
    s.DestTerenType = dest;
    s.CategFol = QStringLiteral("A");
    land->SubParceleList.Add(s);
  }
  im.Parcele.Add(land);
  return im.SaveToCsvString(ChCsvGrid);
}

QString Holders(std::initializer_list<uint8_t> kinds) {
  TPersonList l;
  for (uint8_t k : kinds) {
    TPerson p;
    p.PersType = k;
    p.SetLastName(QStringLiteral("Pop"));
    l.Add(p);
  }
  return l.SaveToCsvString(ChCsvGrid);
}

// The two registrations that put a property at the commission's disposal.
QString AtDisposal() {
  TRegistrationList l;
  TRegistration a;
  a.RegType = kRegPosesie;
  a.LBPartType = 2;
  TRegistration b;
  b.RegType = kRegNotare;
  b.LBPartType = 2;
  b.Notes = QStringLiteral("Rezerva comisiei locale de fond funciar");
  l.Add(a);
  l.Add(b);
  return l.SaveToCsvString(ChCsvGrid);
}

struct Row {
  QString id, desc, pers, regs;
};

// B: 1 out (no address), 2 in, 10A mixed, 10 mixed, 2b mixed without areas;
// C: kind 3 out, kind 4 in, 7 mixed, 3 mixed; D: 9 mixed, 4 mixed, out;
// an identified owner at disposal counts in B; one unreadable row.
std::vector<Row> Fixture() {
  const QString none;
  return {
      {"1", Desc(0, {{100, 0}}), Holders({1}), none},
      {"2", Desc(201, {{200, 1}}), Holders({1}), none},
      {"10A", Desc(201, {{300, 1}, {100, 0}}), Holders({1}), none},
      {"10", Desc(200, {{50, 0}, {150, 1}}), Holders({}), none},
      {"2b", Desc(200, {{0, 0}, {0, 1}}), Holders({1}), none},
      {"5", Desc(200, {{1000, 0}}), Holders({3}), none},
      {"6", Desc(201, {{400, 1}}), Holders({4}), none},
      {"7", Desc(201, {{10, 1}, {30, 0}}), Holders({1, 3}), none},
      {"3", Desc(200, {{20, 0}, {20, 1}}), Holders({4}), none},
      {"9", Desc(200, {{60, 0}, {40, 1}}), Holders({3}), AtDisposal()},
      {"4", Desc(201, {{75, 1}, {25, 0}}), Holders({4}), AtDisposal()},
      {"8", Desc(200, {{500, 0}}), Holders({3}), AtDisposal()},
      {"11", Desc(201, {{70, 1}}), Holders({1}), AtDisposal()},
      {"12", QStringLiteral("not a property"), Holders({3}), none},
  };
}

void FillSector(TWorkRowStore& s, const std::vector<Row>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = int(i) + 1;
    s.SetCell(wcIdTeren, r, rows[i].id);
    s.SetCell(wcImobil, r, rows[i].desc);
    s.SetCell(wcPersoane, r, rows[i].pers);
    s.SetCell(wcInscrieri, r, rows[i].regs);
  }
}

}  // namespace
}  // namespace plovit::cadastre
