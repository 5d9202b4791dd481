// Group 7 of the sector checker: values duplicated between the rows of the
// range (outline entities, land identifiers, postal numbers on a street,
// tarla and parcel, titles, IE, CF and cadastral numbers, whole records,
// contestation numbers), scanned files used by different elements and point
// numbers reused at other coordinates. A pair of rows r < s gives one
// message on r that names s; every pair is reported.
#include "CheckGridCP.h"
#include "CheckGridSC.h"
#include "Contested.h"
#include "Deed.h"
#include "DeedList.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "WorkPathsVUD.h"

#include <QRegularExpression>

namespace plovit::cadastre::sc {

namespace {

struct TScanUse {
  QString Key, Name, Text;
  int Row;
};

// The value, or one of its comma-separated parts, is in the list.
bool InOmitList(const QString& value, const QStringList& list) {
  if (list.isEmpty()) return false;
  if (list.contains(value)) return true;
  for (const QString& part : value.split(QLatin1Char(',')))
    if (list.contains(part.trimmed())) return true;
  return false;
}

}  // namespace

bool TCheckGridSC::CheckDblOnCol(TMsgDlgType kind, int col, int number, const QStringList& avoid) {
  if (FFromRow >= FToRow || FTable.ColIsEmpty(col)) return false;
  bool found = false;
  std::vector<QString> up(size_t(FToRow + 1));
  for (int r = FFromRow; r <= FToRow; ++r) up[size_t(r)] = FTable.Cell(col, r).toUpper();
  for (int r = FFromRow; r < FToRow; ++r) {
    if (!Poll(pntDateDuble, 7)) return found;
    const QString& a = up[size_t(r)];
    if (a.isEmpty() || avoid.contains(a)) continue;
    for (int s = r + 1; s <= FToRow; ++s)
      if (up[size_t(s)] == a) {
        found = true;
        AddMsg(pntDateDuble, kind, col, r, 1, s, 0, number, 0, RowText(r), RowText(s));
      }
  }
  return found;
}

void TCheckGridSC::CheckDblTitlu() {
  // The values to avoid are compared as written with the upper-cased cells.
  QStringList avoid;
  for (const QString& l : FOmitMsgDblTP.split(QRegularExpression(QStringLiteral("\r\n|\n"))))
    if (!l.isEmpty()) avoid << l;
  std::vector<QString> up(size_t(FToRow + 1));
  for (int r = FFromRow; r <= FToRow; ++r) up[size_t(r)] = FTable.Cell(colNrTitlu, r).toUpper();
  for (int r = FFromRow; r < FToRow; ++r) {
    if (!Poll(pntDateDuble, 7)) return;
    const QString& a = up[size_t(r)];
    if (a.isEmpty() || avoid.contains(a)) continue;
    for (int s = r + 1; s <= FToRow; ++s) {
      if (up[size_t(s)] != a) continue;
      const QString pr = FTable.Cell(colPersoane, r), ps = FTable.Cell(colPersoane, s);
      const int nr = !pr.isEmpty() && !ps.isEmpty() && pr != ps ? 529 : 516;
      AddMsg(pntDateDuble, mtWarning, colNrTitlu, r, 1, s, 0, nr, 0, RowText(r), RowText(s));
    }
  }
}

void TCheckGridSC::CheckDblNumbers() {
  for (int r = FFromRow; r < FToRow; ++r) {
    if (!Poll(pntDateDuble, 7)) return;
    const size_t i = size_t(Slot(r));
    const QString &ie = FLstNrIE[i], &cf = FLstNrCF[i], &cad = FLstNrCad[i];
    if (ie.isEmpty() && cf.isEmpty() && cad.isEmpty()) continue;
    const bool ieOmitted = InOmitList(ie, FLstOmitNrIEDbl);
    const bool cfOmitted = InOmitList(cf, FLstOmitNrCFDbl);
    const bool cadOmitted = InOmitList(cad, FLstOmitNrCadDbl);
    for (int s = r + 1; s <= FToRow; ++s) {
      const size_t j = size_t(Slot(s));
      const auto err = [&](int nr) {
        AddMsg(pntDateDuble, mtError, colImobil, r, 1, s, 0, nr, 0, RowText(r), RowText(s));
      };
      if (!ie.isEmpty() && ie == FLstNrIE[j] && !ieOmitted) err(2842);
      if (!cf.isEmpty() && cf == FLstNrCF[j] && cad == FLstNrCad[j]) {
        if (!cfOmitted) err(cad.isEmpty() ? 2844 : 2843);
        continue;
      }
      if (!cad.isEmpty() && cad == FLstNrCad[j] && !cadOmitted) err(2845);
    }
  }
}

void TCheckGridSC::CheckDblContest() {
  std::vector<std::unique_ptr<TContestedList>> lists(size_t(FToRow + 1));
  for (int r = FFromRow; r <= FToRow; ++r) {
    const QString t = FTable.Cell(colContest, r);
    if (t.isEmpty()) continue;
    auto l = std::make_unique<TContestedList>();
    if (FTable.Rows->ReadContested(r, *l)) lists[size_t(r)] = std::move(l);
  }
  TMsgDlgType kindRect = mtError, kindSol = mtError;
  const bool rect = AcceptedKind(oetDblContest, kindRect);
  const bool sol = AcceptedKind(oetDblPVsolut, kindSol);
  for (int r = FFromRow; r < FToRow; ++r) {
    if (!Poll(pntDateDuble, 7)) return;
    const TContestedList* a = lists[size_t(r)].get();
    if (!a || a->Count() == 0) continue;
    for (int s = r + 1; s <= FToRow; ++s) {
      const TContestedList* b = lists[size_t(s)].get();
      if (!b) continue;
      for (int k = 0; k < b->Count(); ++k) {
        const TContested c = b->GetContested(k);
        int32_t chk = 0;
        if (rect && c.ContestNr != 0 && a->FindNrCerRectif(c.ContestNr, chk) >= 0)
          AddMsg(pntDateDuble, kindRect, colContest, r, 1, s, 0, 2371, chk, RowText(r), QString::number(c.ContestNr),
                 RowText(s));
        if (sol && c.SolutionNr != 0 && a->FindNrPVsol(c.SolutionNr, chk) >= 0)
          AddMsg(pntDateDuble, kindSol, colContest, r, 1, s, 0, 2372, chk, RowText(r), QString::number(c.SolutionNr),
                 RowText(s));
      }
    }
  }
}

void TCheckGridSC::CheckDblScanFiles() {
  const TMsgDlgType kind = GetMsgErrType(Omit(oetDblScanFile));
  const auto key = [](const QString& name) {
    const QString full = ExpandModelFileName(name);
    return (full.isEmpty() ? name : full).toUpper();
  };
  std::vector<TScanUse> sheets, pers, deeds, extrCF, acteTot, contest;
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntDateDuble, 7)) return;
    if (FTable.RowIsEmpty(r)) continue;
    TWorkRecord rec;
    FTable.ReadRecord(r, {TWorkRecord::rpImobil, TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, rec);
    const TImobil& im = rec.Imobil;
    if (!rec.Unread[TWorkRecord::rpImobil] && !im.FScanFileFisaDate.isEmpty())
      sheets.push_back({key(im.FScanFileFisaDate), im.FScanFileFisaDate, FTable.Cell(colIdTeren, r), r});
    const TPersonList& pl = rec.Persons;
    if (!rec.Unread[TWorkRecord::rpPersons])
      for (int k = 0; k < pl.Count(); ++k) {
        const TPerson p = pl.GetPerson(k);
        if (!p.ScanFile.isEmpty())
          pers.push_back({key(p.ScanFile), p.ScanFile,
                          p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false).toUpper(), r});
      }
    const TDeedList& dl = rec.Deeds;
    if (!rec.Unread[TWorkRecord::rpDeeds]) {
      for (int k = 0; k < dl.Count(); ++k) {
        const TDeed d = dl.GetDeed(k);
        if (!d.ScanFile.isEmpty())
          deeds.push_back({key(d.ScanFile), d.ScanFile, d.GetText(true, true, true, true).toUpper(), r});
      }
      if (!dl.FScanFileExtrCF.isEmpty()) extrCF.push_back({key(dl.FScanFileExtrCF), dl.FScanFileExtrCF, {}, r});
      if (!dl.FScanFileActeTot.isEmpty()) acteTot.push_back({key(dl.FScanFileActeTot), dl.FScanFileActeTot, {}, r});
    }
    TContestedList cl;
    const QString ct = FTable.Cell(colContest, r);
    if (!ct.isEmpty() && FTable.Rows->ReadContested(r, cl))
      for (int k = 0; k < cl.Count(); ++k) {
        const TContested c = cl.GetContested(k);
        if (!c.ScanFileContest.isEmpty()) contest.push_back({key(c.ScanFileContest), c.ScanFileContest, {}, r});
        if (!c.ScanFileSolution.isEmpty()) contest.push_back({key(c.ScanFileSolution), c.ScanFileSolution, {}, r});
      }
  }
  // Within one kind: the two rows, then the file as written.
  const auto within = [&](const std::vector<TScanUse>& l, int col, int nr, bool textsDiffer) {
    for (size_t a = 0; a + 1 < l.size(); ++a) {
      if (!Poll(pntDateDuble, 7)) return;
      for (size_t b = a + 1; b < l.size(); ++b) {
        if (l[a].Key != l[b].Key || (textsDiffer && l[a].Text == l[b].Text)) continue;
        AddMsg(pntDateDuble, kind, col, l[a].Row, 1, l[b].Row, 0, nr, 0, RowText(l[a].Row), RowText(l[b].Row),
               l[a].Name);
      }
    }
  };
  // Across kinds: the file, then the row of the first use and of the second.
  const auto across = [&](const std::vector<TScanUse>& la, const std::vector<TScanUse>& lb, int col, int colNext,
                          int nr) {
    for (const auto& a : la) {
      if (!Poll(pntDateDuble, 7)) return;
      for (const auto& b : lb)
        if (a.Key == b.Key)
          AddMsg(pntDateDuble, kind, col, a.Row, 1, b.Row, colNext, nr, 0, a.Name, RowText(a.Row), RowText(b.Row));
    }
  };
  within(sheets, colImobil, 1630, true);
  within(pers, colPersoane, 163, true);
  within(deeds, colActe, 164, true);
  within(extrCF, colActe, 1643, false);
  within(contest, colContest, 187, false);
  across(sheets, pers, colImobil, colPersoane, 1646);
  across(sheets, deeds, colImobil, colActe, 1647);
  across(sheets, extrCF, colImobil, colActe, 1636);
  across(sheets, acteTot, colImobil, colActe, 1637);
  across(sheets, contest, colImobil, colContest, 1648);
  across(pers, deeds, colPersoane, colActe, 1631);
  across(pers, extrCF, colPersoane, colActe, 1638);
  across(pers, acteTot, colPersoane, colActe, 1639);
  across(pers, contest, colPersoane, colContest, 1632);
  across(extrCF, deeds, colActe, colActe, 1634);
  across(acteTot, deeds, colActe, colActe, 1635);
  across(deeds, contest, colActe, colContest, 1633);
  across(extrCF, acteTot, colActe, colActe, 1645);
  across(extrCF, contest, colActe, colContest, 1651);
  across(acteTot, contest, colActe, colContest, 1652);
}

void TCheckGridSC::CheckDblPointNames() {
  TMsgDlgType kind = mtError;
  const bool pairs = AcceptedKind(oetDblNmPts, kind);
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntDateDuble, 7)) return;
    const TParcela* p = FLstParc[size_t(Slot(r))].get();
    if (!p) continue;
    int a = -1, b = -1;
    if (p->VerifNumeComune(a, b))
      AddMsgCell(pntDateDuble, mtError, colImobil, r, 177, p->IdChkSum(), p->GetPoint(a).GetStrNoPt(), RowText(r));
    if (!pairs) continue;
    for (int s = r + 1; s <= FToRow; ++s) {
      const TParcela* q = FLstParc[size_t(Slot(s))].get();
      if (!q) continue;
      int i1 = -1, i2 = -1;
      if (!p->VerifNumeComune(q, i1, i2)) continue;
      AddMsg(pntDateDuble, kind, colImobil, r, 1, s, 0, 178, p->IdChkSum(), RowText(r), RowText(s),
             p->GetPoint(i1).GetStrNoPt());
      break;
    }
  }
}

void TCheckGridSC::CheckDateDuble() {
  if (!MayRun()) return;
  if (FFromRow >= FToRow) {
    UpdatePntNodeLocked(pntDateDuble, false, true);
    return;
  }
  const auto stop = [this] {
    if (MayRun()) return false;
    EndGroup(pntDateDuble, false);
    return true;
  };
  // 1. Outline entities.
  CheckDblOnCol(mtError, colIdEnt, 165);
  if (stop()) return;
  // 2. Land identifiers.
  {
    bool same = true;
    const QString first = FTable.Cell(colIdTeren, FFromRow);
    for (int r = FFromRow + 1; r <= FToRow && same; ++r) same = FTable.Cell(colIdTeren, r) == first;
    // A column empty on every row holds no value shared by all (the empty
    // cells are the column checks' to report).
    if (same && !first.isEmpty())
      AddMsg(pntDateDuble, mtError, colIdTeren, 0, 1, 0, 0, 186, 0, FTable.Caption(colIdTeren));
    else
      CheckDblOnCol(mtError, colIdTeren, 166);
  }
  if (stop()) return;
  // 3. Street and postal number.
  if (!Omit(oetAtentDblPostNr) && FTable.StreetColsEnabled &&
      !(FTable.ColIsEmpty(colStrada) && FTable.ColIsEmpty(colNrPostal)))
    for (int r = FFromRow; r < FToRow; ++r) {
      if (!Poll(pntDateDuble, 7)) break;
      const QString nr = FTable.Cell(colNrPostal, r).toUpper();
      if (nr.isEmpty() || nr == QStringLiteral("FN")) continue;
      const QString str = FTable.Cell(colStrada, r).toUpper();
      for (int s = r + 1; s <= FToRow; ++s) {
        if (FTable.Cell(colNrPostal, s).toUpper() != nr || FTable.Cell(colStrada, s).toUpper() != str) continue;
        if (!str.isEmpty())
          AddMsg(pntDateDuble, mtWarning, colStrada, r, 2, s, 0, 530, 0, RowText(r), RowText(s));
        else
          AddMsg(pntDateDuble, mtWarning, colNrPostal, r, 1, s, 0, 531, 0, RowText(r), RowText(s));
      }
    }
  if (stop()) return;
  // 4. Tarla and parcel.
  if (!Omit(oetAtentDblParcNr) && !FTable.ColIsEmpty(colParcela))
    for (int r = FFromRow; r < FToRow; ++r) {
      if (!Poll(pntDateDuble, 7)) break;
      const QString parc = FTable.Cell(colParcela, r).toUpper();
      if (parc.isEmpty()) continue;
      const QString tarla = FTable.Cell(colTarla, r).toUpper();
      for (int s = r + 1; s <= FToRow; ++s) {
        if (FTable.Cell(colParcela, s).toUpper() != parc || FTable.Cell(colTarla, s).toUpper() != tarla) continue;
        if (!tarla.isEmpty())
          AddMsg(pntDateDuble, mtWarning, colTarla, r, 2, s, 0, 526, 0, RowText(r), RowText(s));
        else
          AddMsg(pntDateDuble, mtWarning, colParcela, r, 1, s, 0, 527, 0, RowText(r), RowText(s));
      }
    }
  if (stop()) return;
  // 5. Titles.
  if (!Omit(oetAtentDblTitlProp)) CheckDblTitlu();
  if (stop()) return;
  // 6. IE, CF and cadastral numbers.
  CheckDblNumbers();
  if (stop()) return;
  // 7. Whole records.
  CheckDblOnCol(mtError, colImobil, 169);
  if (stop()) return;
  // 8. Contestation numbers.
  if (!(Omit(oetDblContest) && Omit(oetDblPVsolut) && Omit(oetAcceptedErrors)) && !FTable.ColIsEmpty(colContest))
    CheckDblContest();
  if (stop()) return;
  // 9. Scanned files.
  if (!(Omit(oetDblScanFile) && Omit(oetAcceptedErrors))) CheckDblScanFiles();
  if (stop()) return;
  // 10. Point numbers.
  if (FWorkWithPts) CheckDblPointNames();
  EndGroup(pntDateDuble, MayRun());
}

}  // namespace plovit::cadastre::sc
