// Small sector tables for the sector checker tests: a register with one
// commune (200, extravilan) and its village (202, intravilan), properties
// with a land parcel, holders, deeds, registrations and contestations as
// their CSV cells, and a run that waits for its completion.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "CheckGridSC.h"
#include "CheckTestKit.h"
#include "Contested.h"
#include "Deed.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::sc::test {

using checktest::TPts;
using checktest::U;

// A square of side d in the national projection's range, its corner at (x, y) off a base point.
inline TPts Square(double x, double y, double d) {
  x += 500000, y += 400000;
  return {{x, y}, {x + d, y}, {x + d, y + d}, {x, y + d}};
}

inline void LoadRegister(const QString& dir) {
  const QString file = dir + QStringLiteral("/siruta.csv");
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) {
    f.write("\xEF\xBB\xBF");
    f.write(QString::fromUtf8("SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n10;1;40;Argeş;3;;\n"
                              "200;10;3;Bascov;3;Piteşti;4318170\n202;200;23;Bascov;3;;\n"
                              "300;10;3;Mioveni;3;Piteşti;4318171\n")
                .toUtf8());
    f.close();
  }
  ResetVocabRegisters();
  ObjSiruta().LoadFromFile(file, u';');
}

struct TProp {
  TPts Land;
  QString Categ = QStringLiteral("A");
  bool Intravilan = true;
  QString Tarla, Parcela, Titlu;
  QString NrIE, NrCF, NrCad;
  double Smas = 0;  // 0: the land's own area
  QString ScanFisa;
  QString PointPrefix = QStringLiteral("p");
  QString Street, PostalNr;
  QString SubNr;  // the land's sub-parcel number
  bool SubDestAsProperty = false;  // the sub-parcel's land destination the property's
};

inline QString PropCsv(const TProp& p) {
  TImobil im;
  im.FImobNeimprej = 1;
  im.FZonaCoop = 1;
  im.FNrIE = p.NrIE;
  im.FNrCF = p.NrCF;
  im.FNrCad = p.NrCad;
  im.FScanFileFisaDate = p.ScanFisa;
  im.FAddress.SetAddressSiruta(p.Intravilan ? 202 : 200);
  if (p.Intravilan) im.FAddress.ZipCode = QStringLiteral("117045");
  if (!p.Street.isEmpty()) im.FAddress.SetStreet(13, p.Street);
  im.FAddress.SetPostalNumber(p.PostalNr);
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : p.Land) {
    TParcPoint pt;
    pt.SetNoPt(p.PointPrefix + QString::number(++k));
    pt.X = x;
    pt.Y = y;
    t->AddPoint(pt);
  }
  t->SetMinMaxForAllPoints();
  TSubParcela s;
  s.FNrTarla = p.Tarla;
  s.FNrParcela = p.Parcela;
  s.FTitluProp = p.Titlu;
  s.CategFol = p.Categ;
  s.Smas = p.Smas;
  s.Nr = p.SubNr;
  if (p.SubDestAsProperty) s.DestTerenType = p.Intravilan ? 1 : 0;
  t->SubParceleList.Add(s);
  im.Parcele.Add(t);
  return im.SaveToCsvString(SepCsvData.at(0));
}

inline TPerson Person(const QString& last, const QString& first, const QString& cnp) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(last);
  p.SetFirstName(first);
  p.CnpCui = cnp;
  p.Address.SetAddressSiruta(202);
  p.Address.ZipCode = QStringLiteral("999999");
  p.Address.Description = QStringLiteral("Bascov");
  return p;
}

inline QString PersCsv(const std::vector<TPerson>& ps) {
  TPersonList l;
  for (const auto& p : ps) l.Add(p);
  return l.SaveToCsvString(SepCsvData.at(0));
}

inline TDeed Deed(const QString& number, const QString& scan = {}) {
  TDeed d;
  d.Number = number;
  d.Authority = QStringLiteral("Notar");
  d.ScanFile = scan;
  d.Data = 45000;
  d.FDeedType = 1;
  return d;
}

inline QString DeedCsv(const std::vector<TDeed>& ds) {
  TDeedList l;
  for (const auto& d : ds) l.Add(d, false);
  return l.SaveToCsvString(SepCsvData.at(0));
}

// One registration of the land by the first holder with the first deed of the row.
inline QString OneRegistration(const TWorkRowStore& rows, int r, const TPerson& holder) {
  TDeedList deeds;
  deeds.LoadFromCsvString(rows.Cell(colActe, r), SepCsvData.at(0));
  TRegistration g;
  g.LBPartType = 2;
  g.RegType = kRegIntab;
  g.TitleType = 0;
  g.QuotaType = 0;
  g.RightIndex = 3;
  g.Quota = QStringLiteral("1/1");
  g.LstRefParc = {QStringLiteral("TEREN")};
  g.LstRefPersIndex = {0};
  g.LstRefPersChkSum = {holder.GetIdChkSum()};
  g.RefDeedIndex = 0;
  g.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
  TRegistrationList regs;
  regs.Add(g);
  regs.SetAllStrList(rows.Cell(colImobil, r), rows.Cell(colPersoane, r), rows.Cell(colActe, r));
  return regs.SaveToCsvString(SepCsvData.at(0));
}

// A table of 18 columns with its header row (the captions in row 0).
struct TSectorTable {
  TMemRowStore Rows;
  explicit TSectorTable(int dataRows, bool streets = true) : Rows(kSectorColCount, dataRows + 1) {
    for (int c = 1; c < kSectorColCount; ++c) Rows.SetCell(c, 0, QStringLiteral("Col%1").arg(c));
    Rows.SetCell(colIdTeren, 0, U("ID teren"));
    Rows.SetCell(colImobil, 0, U("DESCRIEREA IMOBILELOR"));
    Rows.SetCell(colPersoane, 0, U("TITULARI"));
    Rows.SetCell(colActe, 0, U("ACTE"));
    Rows.SetCell(colInscrieri, 0, U("ÎNSCRIERI"));
    Rows.SetColEditable(colStrada, streets);
    Rows.SetColEditable(colNrPostal, streets);
  }
  void Set(int row, int col, const QString& v) { Rows.SetCell(col, row, v); }
};

// A data run (no geometry) waited for; the completions counted.
template <class TRows>
inline int RunSC(TCheckGridSC& c, TRows& t, int from = 1, int to = -1, bool regOnlyIfExist = true,
                 bool data = true, bool geometry = false, bool geometrySC = false) {
  int done = 0;
  c.StartCheckAll(t, from, to < 0 ? t.RowCount() - 1 : to, 5, regOnlyIfExist, data, geometry, geometrySC, true,
                  false, [&](TCheckEngine*) { ++done; });
  c.WaitForWorkers();
  for (int i = 0; i < 50 && done == 0; ++i) QCoreApplication::processEvents();
  return done;
}

// A geometry run alone.
template <class TRows>
inline int RunGeom(TCheckGridSC& c, TRows& t) { return RunSC(c, t, 1, -1, false, false, true); }

// A drawn outline (points named p1, p2 ...) as the object of column 1.
inline std::unique_ptr<TParcela> Outline(const TPts& pts) {
  auto p = std::make_unique<TParcela>();
  p->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint pt;
    pt.SetNoPt(QStringLiteral("p") + QString::number(++k));
    pt.X = x;
    pt.Y = y;
    p->AddPoint(pt);
  }
  p->SetMinMaxForAllPoints();
  return p;
}

// A sector table with one drawn outline per row (column 1 named E<row>); no
// points: an empty row.
struct TDrawnTable : TSectorTable {
  explicit TDrawnTable(const std::vector<TPts>& polys) : TSectorTable(int(polys.size())) {
    for (size_t i = 0; i < polys.size(); ++i) {
      const int r = int(i) + 1;
      if (polys[i].empty()) continue;  // an empty row
      Set(r, colIdEnt, QStringLiteral("E%1").arg(r));
      Rows.SetOutline(r, Outline(polys[i]));
    }
  }
};

inline QStringList Lines(const TCheckGridSC& c, int group = -1) {
  QStringList out;
  for (const auto& e : c.ListItems())
    if (e.Item && (group < 0 || e.Item->PrincNodeType == group)) out << e.Text;
  return out;
}

// (number, kind, row, column, next row) of every message, sorted.
using TKey = std::tuple<int, int, int, int, int>;
inline std::vector<TKey> Keys(const TCheckGridSC& c, int group = -1) {
  std::vector<TKey> out;
  for (const auto& e : c.ListItems())
    if (e.Item && (group < 0 || e.Item->PrincNodeType == group)) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      out.emplace_back(m->MsgNumber, int(m->MsgDlgType), m->Row, m->Col, m->RowNext);
    }
  std::sort(out.begin(), out.end());
  return out;
}

inline std::vector<int> Numbers(const TCheckGridSC& c, int group = -1) {
  std::vector<int> out;
  for (const auto& k : Keys(c, group)) out.push_back(std::get<0>(k));
  return out;
}

inline bool Has(const TCheckGridSC& c, int number) {
  const auto n = Numbers(c);
  return std::find(n.begin(), n.end(), number) != n.end();
}

}  // namespace plovit::cadastre::sc::test
