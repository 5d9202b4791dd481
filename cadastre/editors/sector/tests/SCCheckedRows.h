// Rows of a sector window that pass the whole table check when the panel
// holds the village 202 of the test register, sector 7 and an authorised
// person: a land of 40 × 25 m with its outline, two buildings (the first
// with two units), holders with valid identity numbers, dated deeds and
// registrations naming every part. Rows rowPitch metres apart (40: side by
// side, as the check wants); with ownNumbers each row has its own land-book,
// cadastral and IE numbers. Used by the window tests and the Xvfb probes.
#pragma once

#include <QLineEdit>
#include <QString>

#include <memory>

#include "../../../deliverables/tests/DocCadFixture.h"
#include "FrmRidAV.h"
#include "Parcela.h"
#include "SectorDescSync.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::editing::sctest {}

namespace plovit::cadastre::gui::sctest {

// The core tests' helpers stand beside the window tests' own.
using namespace plovit::cadastre::editing::sctest;

// Row r: the data sheets' property (land of 40 × 25 m with its outline,
// two buildings, the first with two units, three registrations) under
// land identifier id, title numbers in column 9.
inline void FillCheckedRowSC(TFormRidAV& form, int r, const QString& id, const QString& titles, double rowPitch,
                             bool ownNumbers, const QString& landTitle = QString(), int32_t siruta = 202) {
  TXStringGrid* g = form.Grid();
  if (g->RowCount() <= r) g->SetRowCount(r + 1);
  doccadtest::Records rec;
  auto im = doccadtest::Immovable(rec, siruta);
  for (int i = 1; i < im->Parcele.Count(); ++i) im->Parcele.GetParcela(i)->EditAddress().SetAddressSiruta(siruta);
  // The postal codes the register gives the village, where it has them.
  im->FAddress.FindAndSetZipCode();
  for (int i = 0; i < im->Parcele.Count(); ++i) im->Parcele.GetParcela(i)->EditAddress().FindAndSetZipCode();
  im->FIdTeren = id;
  im->FSectCad = QStringLiteral("7");
  if (ownNumbers) {
    im->FNrCF = QStringLiteral("5") + id;
    im->FNrCad = QStringLiteral("6") + id;
    if (!im->FNrIE.isEmpty()) im->FNrIE = QStringLiteral("7") + id;
  }
  // Stereo 70 in Luna de Sus: X the easting, Y the northing, as a drawing's.
  const double x0 = 392000 + rowPitch * r, y0 = 585000;
  TParcela* land = im->Parcele.GetParcelaTeren();
  for (auto [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 25}, {0, 25}}) land->AddPoint(x0 + dx, y0 + dy);
  TSubParcela sp = land->GetSubParcela(0);
  sp.Nr = QStringLiteral("1");
  sp.DestTerenType = 1;
  if (!landTitle.isEmpty()) sp.FTitluProp = landTitle;
  land->SetSubParcela(0, sp);
  TParcela* c1 = im->Parcele.GetParcela(1);
  for (auto [dx, dy] : {std::pair{5, 5}, {15, 5}, {15, 15}, {5, 15}}) c1->AddPoint(x0 + dx, y0 + dy);
  for (TIUinfo& u : c1->EditConstrInfo().LstIUinfo) {
    u.Sutila = 45;
    u.TipCota = 0;
    u.CotaPartCom = QStringLiteral("1/2");
  }
  c1->EditConstrInfo().FMentiuni = QString::fromUtf8("Casă de locuit");
  c1->EditConstrInfo().HasAreActe = true;
  TParcela* c2 = im->Parcele.GetParcela(2);
  c2->EditConstrInfo().FMentiuni = QString::fromUtf8("Garaj");
  c2->EditConstrInfo().HasAreActe = true;
  for (auto [dx, dy] : {std::pair{20, 5}, {30, 5}, {30, 15}, {20, 15}}) c2->AddPoint(x0 + dx, y0 + dy);
  // Identity numbers whose control digits hold.
  for (int k = 0; k < rec.persons.Count(); ++k) {
    TPerson p = rec.persons.GetPerson(k);
    p.CnpCui = k == 0 ? QStringLiteral("1800101123450") : QStringLiteral("2850202123451");
    p.Address.SetAddressSiruta(siruta);
    p.Address.FindAndSetZipCode();
    rec.persons.SetPerson(k, p);
  }
  for (int k = 0; k < rec.deeds.Count(); ++k) {
    TDeed d = rec.deeds.GetDeed(k);
    d.Data = 45000 + k;  // March 2023
    if (d.FDeedType < 0) d.FDeedType = 0;
    rec.deeds.SetDeed(k, d);
  }
  const QChar sep = u',';
  const QString imCsv = im->SaveToCsvString(sep);
  const QString persCsv = rec.persons.SaveToCsvString(sep), deedCsv = rec.deeds.SaveToCsvString(sep);
  {
    // Every part named by a registration: the second unit and the garage.
    TRegistration u = rec.regs.GetRegistration(2);
    u.LstRefParc << QStringLiteral("C1-U2");
    rec.regs.SetRegistration(2, u);
    TRegistration g = rec.regs.GetRegistration(1);
    g.LstRefParc = QStringList{QStringLiteral("C2")};
    g.Quota = QStringLiteral("1/1");
    rec.regs.Add(g);
  }
  for (int k = 0; k < rec.regs.Count(); ++k) {
    TRegistration reg = rec.regs.GetRegistration(k);
    if (reg.RefDeedIndex >= 0) reg.RefDeedChkSum = rec.deeds.GetDeed(reg.RefDeedIndex).GetIdChkSum();
    reg.TitleType = 0;
    reg.QuotaType = 0;
    if (k < 2) reg.Quota = QStringLiteral("1/2");
    reg.LstRefPersChkSum.clear();
    for (int32_t p : reg.LstRefPersIndex) reg.LstRefPersChkSum.push_back(rec.persons.GetPerson(p).GetIdChkSum());
    rec.regs.SetRegistration(k, reg);
  }
  rec.regs.SetAllStrList(imCsv, persCsv, deedCsv);
  auto outline = std::make_unique<TParcela>();
  outline->CopyFrom(land);
  form.Editor().Rows().SetOutline(r, std::move(outline));
  g->SetCells(wcIdTeren, r, id);
  g->SetCells(wcNrTitlu, r, titles);
  g->SetCells(wcImobil, r, imCsv);
  g->SetCells(wcPersoane, r, persCsv);
  g->SetCells(wcActe, r, deedCsv);
  g->SetCells(wcInscrieri, r, rec.regs.SaveToCsvString(sep));
}

// The panel of those rows: the village 202 (or siruta), sector 7, work number 12/2026.
inline bool FillCheckedPanelSC(TFormRidAV& form, int32_t siruta = 202) {
  if (!form.Address().SetAddrFromSiruta(siruta)) return false;
  form.findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"))->setText(QStringLiteral("7"));
  if (auto* nr = form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))) nr->setText(QStringLiteral("12/2026"));
  return true;
}

// Three neighbouring properties 101, 202 and 303 (titles 100, 100 and
// thirdTitle; deed 100 is dated, no deed numbers the third) with the panel, the
// table's cells written from the descriptions as the user's "Actualizaţi
// căsuţele despre imobil" does: a sector the whole check passes.
inline bool FillCheckedSectorSC(TFormRidAV& form, const QString& thirdTitle = QStringLiteral("900"),
                                int32_t siruta = 202) {
  if (!FillCheckedPanelSC(form, siruta)) return false;
  FillCheckedRowSC(form, 1, QStringLiteral("101"), QString(), 40, true, QStringLiteral("100"), siruta);
  FillCheckedRowSC(form, 2, QStringLiteral("202"), QString(), 40, true, QStringLiteral("100"), siruta);
  FillCheckedRowSC(form, 3, QStringLiteral("303"), QString(), 40, true, thirdTitle, siruta);
  UpdateFromDescImobSel(form.Editor(), wcImobil, 1, wcImobil, 3, TSCBulkHooks{});
  return true;
}

}  // namespace plovit::cadastre::gui::sctest
