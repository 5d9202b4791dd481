// Sector work files for the street-run tests: one property per street, each
// with its land outline, the first property's holder living on its street
// (addresses in Cluj-Napoca, locality 101 of the unit 100 of the register
// fixture).
#pragma once

#include <QString>

#include <initializer_list>
#include <memory>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "Imobile.h"
#include "PersonList.h"

namespace plovit::cadastre::sectorfix {

inline void Street(TAddress& a, const char* name, int32_t siruta = 101) {
  a.SetAddressSiruta(siruta);
  a.StreetType = 13;
  a.SetStreetName(QString::fromUtf8(name));
}

inline std::unique_ptr<TParcela> Square(double x, double y) {
  auto p = std::make_unique<TParcela>();
  const double xs[] = {x, x + 10, x + 10, x}, ys[] = {y, y, y + 10, y + 10};
  for (int i = 0; i < 4; ++i) {
    TParcPoint pt;
    pt.SetNoPt(QStringLiteral("P%1").arg(i + 1));
    pt.X = xs[i], pt.Y = ys[i];
    p->AddPoint(pt);
  }
  return p;
}

// A sector file of one property per street, each with its outline; the
// first property's holder lives on the first street.
inline bool WriteSector(const QString& path, std::initializer_list<const char*> streets) {
  TFileDocCad w(true);
  TMemRowStore rows(w.Rows().ColCount(), int(streets.size()) + 1);
  int r = 1;
  for (const char* s : streets) {
    TImobil im;
    Street(im.FAddress, s);
    auto* land = new TParcela;
    land->SetIsTeren(true);
    land->CopyFrom(Square(500000 + 20 * r, 600000).get());
    land->SetIsTeren(true);
    im.Parcele.Add(land);
    rows.SetCell(wcIdTeren, r, QString::number(100 + r));
    rows.SetCell(wcStrada, r, im.FAddress.GetTextStrada());
    rows.SetCell(wcImobil, r, im.SaveToCsvString(u','));
    rows.SetOutline(r, Square(500000 + 20 * r, 600000));
    if (r == 1) {
      TPerson p;
      p.SetLastName(QStringLiteral("Pop")), p.SetFirstName(QStringLiteral("Ion"));
      Street(p.Address, s);
      TPersonList pl;
      pl.Add(p);
      rows.SetCell(wcPersoane, r, pl.SaveToCsvString(u','));
    }
    ++r;
  }
  w.Rows().TakeRows(rows);
  w.Info().SectNr = QStringLiteral("4");
  w.Info().Siruta = 101;
  TFileHandle h;
  return w.SaveToXmlFile(path, false, false, h);
}

}  // namespace plovit::cadastre::sectorfix
