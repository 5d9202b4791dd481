// Group 6 of the multiple-cadastre checker: values duplicated between the
// rows of the range, scanned files shared between records and point names
// reused with other coordinates. A pair of rows i < j gives one message on
// row i that names j.
#include "CheckGridCM.h"
#include "CheckGridCP.h"
#include "Deed.h"
#include "DeedList.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::cm {

namespace {

// Upper case of the letters a to z only (a letter with a diacritic keeps its case).
QString UpperAZ(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return out;
}

struct TScanEntry {
  QString Key, Name, Text;
  int Row;
};

}  // namespace

void TCheckGridCM::CheckDblValuesOnCol(TMsgDlgType kind, int col, int number) {
  for (int i = FFromRow; i < FToRow; ++i) {
    if (!Poll(pntDateDuble, 6)) return;
    const QString a = FTable.Cell(col, i).toUpper();
    if (a.isEmpty()) continue;
    for (int j = i + 1; j <= FToRow; ++j)
      if (FTable.Cell(col, j).toUpper() == a)
        AddMsg(pntDateDuble, kind, col, i, 1, j, 0, number, 0, RowText(i), RowText(j));
  }
}

void TCheckGridCM::CheckDblTitlProp() {
  for (int i = FFromRow; i < FToRow; ++i) {
    if (!Poll(pntDateDuble, 6)) return;
    const QString a = FTable.Cell(colNrTitlu, i).toUpper();
    if (a.isEmpty()) continue;
    for (int j = i + 1; j <= FToRow; ++j) {
      if (FTable.Cell(colNrTitlu, j).toUpper() != a) continue;
      const QString pi = FTable.Cell(colPersoane, i), pj = FTable.Cell(colPersoane, j);
      const int nr = !pi.isEmpty() && !pj.isEmpty() && pi != pj ? 529 : 516;
      AddMsg(pntDateDuble, mtWarning, colNrTitlu, i, 1, j, 0, nr, 0, RowText(i), RowText(j));
    }
  }
}

void TCheckGridCM::CheckDateDuble() {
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
  // 1. Outline identifiers.
  CheckDblValuesOnCol(mtError, colIdEnt, 165);
  if (stop()) return;
  // 2. Work numbers.
  {
    bool same = true;
    const QString first = FTable.Cell(colNrLucr, FFromRow);
    for (int r = FFromRow + 1; r <= FToRow && same; ++r) same = FTable.Cell(colNrLucr, r) == first;
    // A column empty on every row holds no value shared by all (the empty
    // cells are the column checks' to report).
    if (same && !first.isEmpty())
      AddMsg(pntDateDuble, mtError, colNrLucr, 0, 1, 0, 0, 186, 0, FTable.Caption(colNrLucr));
    else
      CheckDblValuesOnCol(mtError, colNrLucr, 1660);
  }
  if (stop()) return;
  // 3. Street and postal number.
  if (!Omit(oetAtentDblPostNr) && FTable.StreetColsEnabled &&
      !(FTable.ColIsEmpty(colStrada) && FTable.ColIsEmpty(colNrPostal)))
    for (int i = FFromRow; i < FToRow; ++i) {
      if (!Poll(pntDateDuble, 6)) break;
      const QString nr = UpperAZ(FTable.Cell(colNrPostal, i));
      if (nr.isEmpty() || nr == QStringLiteral("FN")) continue;
      const QString str = UpperAZ(FTable.Cell(colStrada, i));
      for (int j = i + 1; j <= FToRow; ++j) {
        if (UpperAZ(FTable.Cell(colNrPostal, j)) != nr || UpperAZ(FTable.Cell(colStrada, j)) != str) continue;
        if (!str.isEmpty())
          AddMsg(pntDateDuble, mtWarning, colStrada, i, 2, j, 0, 530, 0, RowText(i), RowText(j));
        else
          AddMsg(pntDateDuble, mtWarning, colNrPostal, i, 1, j, 0, 531, 0, RowText(i), RowText(j));
      }
    }
  if (stop()) return;
  // 4. Tarla and parcel.
  if (!Omit(oetAtentDblParcNr) && !FTable.ColIsEmpty(colParcela))
    for (int i = FFromRow; i < FToRow; ++i) {
      if (!Poll(pntDateDuble, 6)) break;
      const QString parc = FTable.Cell(colParcela, i).toUpper();
      if (parc.isEmpty()) continue;
      const QString tarla = FTable.Cell(colTarla, i).toUpper();
      for (int j = i + 1; j <= FToRow; ++j) {
        if (FTable.Cell(colParcela, j).toUpper() != parc || FTable.Cell(colTarla, j).toUpper() != tarla) continue;
        if (!tarla.isEmpty())
          AddMsg(pntDateDuble, mtWarning, colTarla, i, 2, j, 0, 526, 0, RowText(i), RowText(j));
        else
          AddMsg(pntDateDuble, mtWarning, colParcela, i, 1, j, 0, 527, 0, RowText(i), RowText(j));
      }
    }
  if (stop()) return;
  // 5. Title numbers.
  if (!Omit(oetAtentDblTitlProp)) CheckDblTitlProp();
  if (stop()) return;
  // 6. Land-book identifiers of the first property, as written.
  for (int i = FFromRow; i < FToRow; ++i) {
    if (!Poll(pntDateDuble, 6)) break;
    const size_t si = size_t(i - 1);
    const QString &ie = FLstNrIE[si], &cf = FLstNrCF[si], &cad = FLstNrCad[si];
    if (ie.isEmpty() && cf.isEmpty() && cad.isEmpty()) continue;
    for (int j = i + 1; j <= FToRow; ++j) {
      const size_t sj = size_t(j - 1);
      const auto err = [&](int nr) { AddMsg(pntDateDuble, mtError, colImobile, i, 1, j, 0, nr, 0, RowText(i), RowText(j)); };
      if (!ie.isEmpty() && ie == FLstNrIE[sj]) err(2842);
      if (!cf.isEmpty() && cf == FLstNrCF[sj] && cad == FLstNrCad[sj]) {
        err(cad.isEmpty() ? 2844 : 2843);
        continue;
      }
      if (!cad.isEmpty() && cad == FLstNrCad[sj]) err(2845);
    }
  }
  if (stop()) return;
  // 7, 8. Whole property and supplementary-information cells.
  CheckDblValuesOnCol(mtError, colImobile, 169);
  if (stop()) return;
  CheckDblValuesOnCol(mtWarning, colInfoSupl, 545);
  if (stop()) return;
  // 9. Neighbours.
  {
    std::vector<std::unique_ptr<TInfoSuplLucr>> infos(size_t(FToRow + 1));
    for (int r = FFromRow; r <= FToRow; ++r) {
      const QString t = FTable.Cell(colInfoSupl, r);
      if (t.isEmpty()) continue;
      auto info = std::make_unique<TInfoSuplLucr>();
      if (FTable.Rows->ReadInfoSupl(r, *info)) infos[size_t(r)] = std::move(info);
    }
    for (int i = FFromRow; i < FToRow; ++i) {
      if (!Poll(pntDateDuble, 6)) break;
      if (!infos[size_t(i)]) continue;
      for (int j = i + 1; j <= FToRow; ++j)
        if (infos[size_t(j)] && infos[size_t(i)]->IsEqualVecValues(*infos[size_t(j)]))
          AddMsg(pntDateDuble, mtWarning, colInfoSupl, i, 1, j, 0, 546, 0, RowText(i), RowText(j));
    }
  }
  if (stop()) return;
  // 10. Scanned files.
  if (!(Omit(oetDblScanFile) && Omit(oetAcceptedErrors))) CheckDblScanFiles();
  if (stop()) return;
  // 11. Point names.
  if (GWorkWithPts) CheckDblPointNames();
  EndGroup(pntDateDuble, MayRun());
}

void TCheckGridCM::CheckDblScanFiles() {
  const TMsgDlgType kind = GetMsgErrType(Omit(oetDblScanFile));
  const auto key = [](const QString& name) { return UpperAZ(ExpandModelFileName(name)); };
  std::vector<TScanEntry> pers, deeds, extrCF, acteTot, supl;
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntDateDuble, 6)) return;
    TWorkRecord rec;
    FTable.ReadRecord(r, {TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, rec);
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
        if (!d.ScanFile.isEmpty()) deeds.push_back({key(d.ScanFile), d.ScanFile, d.GetText(true, true, true, true).toUpper(), r});
      }
      if (!dl.FScanFileExtrCF.isEmpty()) extrCF.push_back({key(dl.FScanFileExtrCF), dl.FScanFileExtrCF, {}, r});
      if (!dl.FScanFileActeTot.isEmpty()) acteTot.push_back({key(dl.FScanFileActeTot), dl.FScanFileActeTot, {}, r});
    }
    TInfoSuplLucr info;
    const QString it = FTable.Cell(colInfoSupl, r);
    if (!it.isEmpty() && FTable.Rows->ReadInfoSupl(r, info) && info.HasScanFile()) {
      const QString f[3] = {info.FileDovAchit, info.FileCertifFisc, info.FileAlteActe};
      for (const QString& s : f)
        if (!s.isEmpty()) supl.push_back({key(s), s, {}, r});
      const auto same = [&](int a, int b, int nr) {
        if (!f[a].isEmpty() && f[a].toUpper() == f[b].toUpper())
          AddMsgCell(pntDateDuble, kind, colInfoSupl, r, nr, 0, f[a]);
      };
      same(0, 1, 1640);
      same(0, 2, 1641);
      same(1, 2, 1642);
    }
  }
  // Pairs within one list (A before B); rowsFirst: the values are the two rows, then the file.
  const auto within = [&](const std::vector<TScanEntry>& l, int col, int nr, bool textsDiffer, bool rowsDiffer) {
    if (l.size() < 2) return;
    for (size_t a = 0; a + 1 < l.size(); ++a) {
      if (!Poll(pntDateDuble, 6)) return;
      for (size_t b = a + 1; b < l.size(); ++b) {
        if (l[a].Key != l[b].Key) continue;
        if (textsDiffer && l[a].Text == l[b].Text) continue;
        if (rowsDiffer && l[a].Row == l[b].Row) continue;
        AddMsg(pntDateDuble, kind, col, l[a].Row, 1, l[b].Row, 0, nr, 0, RowText(l[a].Row), RowText(l[b].Row),
               l[a].Name);
      }
    }
  };
  // Pairs across two lists: the file first, then the two rows (1645: the rows first).
  const auto across = [&](const std::vector<TScanEntry>& la, const std::vector<TScanEntry>& lb, int col, int colNext,
                          int nr) {
    if (la.empty() || lb.empty()) return;
    for (const auto& a : la) {
      if (!Poll(pntDateDuble, 6)) return;
      for (const auto& b : lb) {
        if (a.Key != b.Key) continue;
        if (nr == 1645)
          AddMsg(pntDateDuble, kind, col, a.Row, 1, b.Row, colNext, nr, 0, RowText(a.Row), RowText(b.Row), a.Name);
        else
          AddMsg(pntDateDuble, kind, col, a.Row, 1, b.Row, colNext, nr, 0, a.Name, RowText(a.Row), RowText(b.Row));
      }
    }
  };
  within(pers, colPersoane, 163, true, false);
  within(deeds, colActe, 164, true, false);
  within(extrCF, colActe, 1643, false, false);
  within(supl, colInfoSupl, 1653, false, true);
  across(pers, deeds, colPersoane, colActe, 1631);
  across(pers, extrCF, colPersoane, colActe, 1638);
  across(pers, acteTot, colPersoane, colActe, 1639);
  across(pers, supl, colPersoane, colInfoSupl, 1654);
  across(extrCF, deeds, colActe, colActe, 1634);
  across(acteTot, deeds, colActe, colActe, 1635);
  across(deeds, supl, colActe, colInfoSupl, 1655);
  across(extrCF, acteTot, colActe, colActe, 1645);
}

void TCheckGridCM::CheckDblPointNames() {
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntDateDuble, 6)) return;
    const TParcela* p = FLstParc[size_t(r - 1)].get();
    if (!p) continue;
    int a = -1, b = -1;
    if (p->VerifNumeComune(a, b))
      AddMsgCell(pntDateDuble, mtError, colImobile, r, 177, p->IdChkSum(), p->GetPoint(a).GetStrNoPt(), RowText(r));
    for (int o = r + 1; o <= FToRow; ++o) {
      const TParcela* q = FLstParc[size_t(o - 1)].get();
      if (!q) continue;
      int i1 = -1, i2 = -1;
      if (!p->VerifNumeComune(q, i1, i2)) continue;
      AddMsg(pntDateDuble, GetMsgErrType(Omit(oetDblNmPts) || Omit(oetAcceptedErrors)), colImobile, r, 1, o, 0,
             1780, p->IdChkSum(), RowText(r), RowText(o), p->GetPoint(i1).GetStrNoPt());
      break;
    }
  }
}

}  // namespace plovit::cadastre::cm
