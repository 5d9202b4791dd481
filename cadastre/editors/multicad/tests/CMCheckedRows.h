// Rows of works that pass the multiple-cadastre table check whole: each row
// its own property (a land square of its own place, its own land-book and
// cadastral numbers), a holder with a valid CNP, a deed, the table's cells
// agreeing with the property. Built on the exchange tests' kit.
#pragma once

#include <QString>

#include "AncpiTestKit.h"
#include "FileDocCad.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing::cmtest {}

namespace plovit::cadastre::gui::cmtest {

// The core tests' helpers stand beside the window tests' own.
using namespace plovit::cadastre::editing::cmtest;

// Rows 1..rows of fresh (a store of the editor's column count) as works
// number 1..rows.
inline void FillCheckedRowsCM(TMemRowStore& fresh, int rows) {
  for (int r = 1; r <= rows; ++r) {
    ancpitest::TAncpiWork w;
    TPerson a = perstest::MakePerson(pkFizica, QStringLiteral("Popescu"), QStringLiteral("Ana %1").arg(r),
                                     QString::fromLatin1(perstest::kCnpOk));
    a.Address = ancpitest::AncpiAddress(202, QStringLiteral("Lunii"), QStringLiteral("5"));
    a.Address.ZipCode.clear();
    w.persons.Add(a);
    w.deeds.Add(perstest::MakeDeed(2, QStringLiteral("12%1").arg(r), 45356, QStringLiteral("BNP Ionescu")), false);
    auto* im = new TImobil;
    im->FImobilType = kImobVechi;
    im->FNrIE = im->FNrCF = QStringLiteral("5012%1").arg(r);
    im->FNrCad = QStringLiteral("12%1").arg(r);
    im->FHasSlegTeren = true;
    im->FSlegTeren = 623;
    im->FAddress = ancpitest::AncpiAddress(202, QStringLiteral("Lunii"), QString::number(r));
    im->FAddress.ZipCode.clear();
    TParcela* land = ancpitest::AncpiSquare(true, 0, 580000 + 100 * r, 400000, 25, QStringLiteral("r%1p").arg(r));
    land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 623.4375, 1, QStringLiteral("CC")));
    im->Parcele.Add(land);
    w.imobile.Add(im);
    w.imobile.FOperType = 0;
    fresh.SetCell(wcIdTeren, r, QString::number(r));
    fresh.SetCell(wcSupMas, r, QStringLiteral("623"));
    fresh.SetCell(wcSupActe, r, QStringLiteral("623"));
    fresh.SetCell(wcStrada, r, QStringLiteral("Str. Lunii"));
    fresh.SetCell(wcNrPostal, r, QString::number(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
    fresh.SetCell(wcActe, r, w.deeds.SaveToCsvString(u','));
  }
}

}  // namespace plovit::cadastre::gui::cmtest
