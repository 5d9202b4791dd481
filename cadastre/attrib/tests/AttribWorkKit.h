// Builders of the immovables the attribute tests use: rectangles of land and
// buildings, sub-parcels, individual units, and an immovable with an address;
// the check that an RTF fragment keeps its groups balanced.
#pragma once

#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"

namespace plovit::cadastre::attribtest {

// Every "{" and "}" not escaped by "\\" balances.
inline bool AttribBalanced(const QString& rtf) {
  int depth = 0;
  for (int i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == u'\\') {
      ++i;
      continue;
    }
    if (rtf[i] == u'{') ++depth;
    if (rtf[i] == u'}' && --depth < 0) return false;
  }
  return depth == 0;
}

// A rectangle from (x, y), w east and h north, its points named from first.
inline void AttribRect(cadastre::TParcela* p, double x, double y, double w, double h, int first) {
  const double xs[4] = {x, x, x + w, x + w}, ys[4] = {y, y + h, y + h, y};
  for (int i = 0; i < 4; ++i) {
    cadastre::TParcPoint pt;
    pt.FNoPt = QString::number(first + i);
    pt.X = xs[i];
    pt.Y = ys[i];
    p->AddPoint(pt);
  }
}

inline cadastre::TSubParcela AttribSub(const QString& nr, double smas, int8_t dest, const QString& cat,
                                       const QString& tarla, const QString& parcela) {
  cadastre::TSubParcela s;
  s.Nr = nr;
  s.Smas = smas;
  s.DestTerenType = dest;
  s.CategFol = cat;
  s.FNrTarla = tarla;
  s.FNrParcela = parcela;
  return s;
}

// An immovable of a kind with its address at a SIRUTA (none for 0).
inline cadastre::TImobil* AttribImobil(uint8_t type, int32_t siruta) {
  auto* im = new cadastre::TImobil();
  im->FImobilType = type;
  if (siruta != 0) im->FAddress.SetAddressSiruta(siruta);
  return im;
}

// Its land: a w × h rectangle (no points when w is 0) and its sub-parcels.
inline cadastre::TParcela* AttribLand(cadastre::TImobil* im, double w, double h,
                                      const QList<cadastre::TSubParcela>& subs) {
  auto* p = new cadastre::TParcela();
  p->SetIsTeren(true);
  if (w > 0) AttribRect(p, 1000, 2000, w, h, 1);
  for (const auto& s : subs) p->SubParceleList.Add(s);
  im->Parcele.Add(p);
  return p;
}

// A building number nr: a w × h rectangle (no points when w is 0).
inline cadastre::TParcela* AttribBuilding(cadastre::TImobil* im, int nr, double w, double h) {
  auto* p = new cadastre::TParcela();
  p->FNumar = nr;
  p->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
  p->EditConstrInfo().FMentiuni = QStringLiteral("locuinta");
  p->EditConstrInfo().HasNrNiv = true, p->EditConstrInfo().NrNiv = 1, p->EditConstrInfo().HasAreActe = true;
  if (w > 0) AttribRect(p, 1001, 2001, w, h, 100 * nr);
  im->Parcele.Add(p);
  return p;
}

}  // namespace plovit::cadastre::attribtest
