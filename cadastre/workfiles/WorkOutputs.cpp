// Rows copied from one work into a gathered work (a sector file made of the
// properties of several sectors) and the contestation lines of a work: the
// register line and the CSV line of each contestation of every row.
#include "FileDocCad.h"

#include "Contested.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

constexpr int kWorkOutColObs = 16;  // the work notes of a sector row

QString WorkOutDate(double date) { return DateToStrOrEmpty(date, FormatSettings()); }

// Calls line(contestation, contestant, row) for every contestation of every
// data row while the process runs; the number of lines given.
template <typename LineFn>
int WorkOutForEachContest(const TFileDocCad& work, LineFn&& line) {
  int count = 0;
  for (int row = work.GetFirstRow(); row <= work.GetLastRow(); ++row) {
    if (!ProcessRunning.load()) break;
    const QString csv = work.GetCell(wcContestatii, row);
    if (csv.isEmpty()) continue;
    TContestedList list;
    if (!list.LoadFromCsvString(csv, QChar(cadastre::ChSepComma)) || list.Count() == 0) continue;
    list.SetPersStrList(work.GetCell(wcPersoane, row));
    for (int i = 0; i < list.Count(); ++i) {
      line(list.GetContested(i), list.GetContestant(i), row);
      ++count;
    }
  }
  return count;
}

}  // namespace

void TFileDocCad::AddImobileTo(int aRow, const QString& sectNrToObs, TFileDocCad& fileSC) const {
  if (!FIsSectCad || FRows != &FOwnRows) return;
  if (FOwnRows.RowCount() <= 1 || aRow < 1 || aRow > FOwnRows.RowCount() - 1) return;
  const int r = AppendRowTo(FOwnRows, aRow, kSectorColCount, fileSC);
  TMemRowStore& dst = fileSC.FOwnRows;
  auto parc = std::make_unique<TParcela>();
  if (const TParcela* src = FOwnRows.Outline(aRow)) parc->CopyFrom(src);
  dst.SetOutline(r, std::move(parc));
  if (!sectNrToObs.isEmpty())
    dst.SetCell(kWorkOutColObs, r, PrefixWithDash(dst.Cell(kWorkOutColObs, r), sectNrToObs));
}

int TFileDocCad::AppendRowTo(const TWorkRowStore& src, int row, int cols, TFileDocCad& to) {
  TMemRowStore& dst = to.FOwnRows;
  if (dst.ColCount() < kSectorColCount) dst.SetColCount(kSectorColCount);
  const int r = std::max({dst.RowCount(), 1, int(to.FLstPoly.size())});
  if (r == dst.RowCount()) {
    // One row at the end costs one row (resizing the store would visit every
    // row), its cells made together and put in as one change.
    TWorkRow made;
    const int n = std::min(cols, dst.ColCount());
    made.Cells.resize(size_t(dst.ColCount()));
    const QString* texts = src.RowTexts(row);
    const int have = texts ? std::min(n, src.ColCount()) : 0;
    for (int c = 0; c < have; ++c) made.Cells[size_t(c)] = texts[c];
    for (int c = have; c < n; ++c) made.Cells[size_t(c)] = src.Cell(c, row);
    dst.PutRow(r, std::move(made));
  } else {
    dst.SetRowCount(r + 1);
    for (int c = 0; c < cols; ++c) dst.SetCell(c, r, src.Cell(c, row));
  }
  to.FLstPoly.resize(size_t(r + 1));
  to.FCountImobile = r;
  return r;
}

void TFileDocCad::AddImobileTo(int aRow, TFileDocCad& fileSC) const {
  if (!FIsSectCad || FRows == &FOwnRows || FRows->IsEmpty()) return;
  if (aRow < FRows->FixedRows() || aRow > FRows->RowCount() - 1) return;
  const int r = AppendRowTo(*FRows, aRow, kSectorColCount, fileSC);
  const TParcela* outline = FRows->Outline(aRow);
  TImobil imob;
  if ((!outline || outline->CountPoint() == 0) && imob.LoadFromCsvString(FRows->Cell(wcImobil, aRow), ChCsvGrid))
    outline = imob.GetParcelaTeren();
  if (outline && outline->CountPoint() > 0) {
    auto poly = std::make_unique<TPoly2D>();
    outline->SaveToPoly2D(poly.get());
    fileSC.FLstPoly[size_t(r)] = std::move(poly);
  }
}

std::shared_ptr<const TImobil> TFileDocCad::RowProperty(int row) const {
  return FRows->RecordProperty(row, !FIsSectCad);
}

const TPropertyBrief* TFileDocCad::RowBrief(int row, TPropertyBrief& tmp) const {
  if (const TKeptBrief* k = KeptBrief(row)) return k->State == 2 ? &k->Brief : nullptr;
  const std::shared_ptr<const TImobil> imob = RowProperty(row);
  if (!imob) return nullptr;
  tmp = PropertyBriefOf(*imob);
  return &tmp;
}

void TFileDocCad::AddImobileTo(const std::vector<int32_t>& locSiruta, int32_t fileIdx, uint8_t categFol,
                               bool sectNote, const std::vector<TFileDocCad*>& targets) {
  const size_t nLoc = std::min(locSiruta.size(), targets.size());
  if (nLoc == 0) return;
  const bool bound = FRows != &FOwnRows;
  if (FRows->RowCount() <= 1) return;
  if (!bound && FLstPoly.empty()) return;
  if (bound) {
    FLstPoly.clear();
    FLstPoly.resize(size_t(FRows->RowCount()));
  }
  const int cols = FIsSectCad ? kSectorColCount : kCadMultiColCount;
  for (int row = GetFirstRow(); row <= GetLastRow(); ++row) {
    if (!ProcessRunning.load()) break;
    ProgressStep();
    const QString csv = GetCell(wcImobil, row);
    if (csv.isEmpty()) continue;
    // A row read with its brief gives it; any other its property.
    const TKeptBrief* brief = KeptBrief(row);
    const std::shared_ptr<const TImobil> kept = brief ? nullptr : RowProperty(row);
    const TImobil* imob = kept.get();
    if (brief && brief->State != 2) continue;
    if (bound) {
      if (const TParcela* land = imob ? imob->GetParcelaTeren() : nullptr) {
        auto poly = std::make_unique<TPoly2D>();
        land->SaveToPoly2D(poly.get());
        FLstPoly[size_t(row)] = std::move(poly);
      }
    }
    if (!brief && !imob) continue;
    const bool addressed = brief ? !brief->Brief.Address.IsEmpty() : !imob->FAddress.IsEmpty();
    const int32_t siruta = !addressed ? 0 : brief ? brief->Brief.Address.Siruta : imob->FAddress.Siruta();
    const bool inCateg =
        categFol != 255 && (brief ? brief->Brief.HasCategFol(categFol) : imob->HasCategFol(categFol));
    for (size_t k = 0; k < nLoc; ++k) {
      TFileDocCad* t = targets[k];
      if (!t) continue;
      if (!((siruta != 0 && siruta == locSiruta[k]) || inCateg)) continue;
      const int r = AppendRowTo(*FRows, row, cols, *t);
      // The target reads the row's property as this object did.
      if (brief) {
        if (t->FLstBrief.size() < size_t(r)) t->FLstBrief.resize(size_t(r));
        if (t->FLstBrief.size() == size_t(r)) t->FLstBrief.push_back(*brief);
        else t->FLstBrief[size_t(r)] = *brief;
      } else if (t->FIsSectCad == FIsSectCad) {
        t->FOwnRows.ShareRecord(r, *FRows, row);
      }
      if (sectNote)
        t->FOwnRows.SetCell(kWorkOutColObs, r, PrefixWithDash(t->FOwnRows.Cell(kWorkOutColObs, r), FInfo.SectNr));
      const TPoly2D* src = size_t(row) < FLstPoly.size() ? FLstPoly[size_t(row)].get() : nullptr;
      t->FLstPoly[size_t(r)] = src ? std::make_unique<TPoly2D>(*src) : std::make_unique<TPoly2D>();
      t->FLstIdxFile.resize(size_t(r + 1), 0);
      t->FLstRowFile.resize(size_t(r + 1), 0);
      t->FLstLimImob.resize(size_t(r + 1));
      t->FLstIdxFile[size_t(r)] = fileIdx;
      t->FLstRowFile[size_t(r)] = row;
      t->FLstLimImob[size_t(r)] = brief ? brief->Lim : imob->LimImob();
    }
  }
}

bool TFileDocCad::AddContestToRegList(QChar chCsv, QStringList* lstCsvFile) const {
  (void)chCsv;
  if (!lstCsvFile) return false;
  const QChar bullet(cadastre::ChSepBullet);
  const int n = WorkOutForEachContest(*this, [&](const TContested& c, const TPerson& p, int row) {
    lstCsvFile->append(JoinLines(
        JoinCsvFieldsOpenArray(bullet, {QString::number(c.ContestNr), WorkOutDate(c.ContestDate),
                                        p.GetTextNume(true, true), p.CnpCui, p.Address.GetTextForPerson(),
                                        GetCell(wcIdTeren, row), c.GetTextOper(), c.Stare,
                                        ReplaceCtrlChars(c.Notes)}),
        true));
  });
  return n > 0;
}

bool TFileDocCad::AddContestToCsvList(QChar chCsv, bool elimDiaStari, QStringList& lstCsvFile,
                                      int& startIndex) const {
  const int n = WorkOutForEachContest(*this, [&](const TContested& c, const TPerson& p, int row) {
    QString stare = ProperCase(c.Stare);
    if (elimDiaStari) stare = QString::fromLatin1(UnicodeToAscii(stare));
    lstCsvFile.append(JoinLines(
        JoinCsvFieldsOpenArray(chCsv, {QString::number(startIndex), WorkOutDate(c.ContestDate),
                                       QString::number(c.SolutionNr), WorkOutDate(c.SolutionDate), p.CnpCui,
                                       UpperStr(p.LastName()), UpperStr(p.FirstName()), GetCell(wcIdTeren, row),
                                       stare, c.GetTextOper()}),
        true));
    ++startIndex;
  });
  return n > 0;
}

}  // namespace plovit::cadastre
