#include "RenCadSC.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

#include "FctStr.h"
#include "FisUtil.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "SCAttachedFiles.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr int kRenCadOperCadGen = 14;  // "Cadastru general"

double GRememberedWidth = 100;
int GRememberedCorner = 0;

int RenCadChannel(int32_t c, int shift) { return (c >> shift) & 0xFF; }

// Letters a to z compared without case, every other character as it is.
bool RenCadSameId(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    QChar x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = QChar(x.unicode() - 32);
    if (y >= u'a' && y <= u'z') y = QChar(y.unicode() - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int32_t RenCadTextColor(int32_t outline, int32_t background) {
  const int32_t inv = ~background & 0x00FFFFFF;
  int32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const int mid = (RenCadChannel(outline, shift) + RenCadChannel(inv, shift)) / 2;
    out |= ((mid + 255) / 2) << shift;
  }
  return out;
}

TRenCadSCModel::TRenCadSCModel(TModeVUD mode, int colId)
    : FMode(mode), FColId(colId), FImobile(std::make_unique<TImobile>()) {
  Params.Width = GRememberedWidth;
  Params.Corner = GRememberedCorner;
  FImobile->FOperType = kRenCadOperCadGen;
  FImobile->FDrawOnlyParc = true;
}

TRenCadSCModel::~TRenCadSCModel() = default;

int TRenCadSCModel::Count() const { return FImobile->Count(); }

int TRenCadSCModel::Load(const TWorkRowStore& rows) {
  FImobile->Clear();
  FOldIds.clear();
  FRotation.Reset();
  FHasNumbered = false;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    auto im = std::make_unique<TImobil>();
    bool have = false;
    bool builtUp = false;
    if (FMode == tmSC) {
      const QString desc = rows.Cell(wcImobil, r);
      if (!desc.isEmpty() && rows.ReadProperty(r, *im)) {
        const TParcela* t = im->GetParcelaTeren();
        have = t && t->CountPoint() > 0;
        builtUp = have && im->FAddress.IsValid() && im->FAddress.DestTerenType() == 1;
      }
    }
    const TParcela* outline = rows.Outline(r);
    if (!have) {
      im = std::make_unique<TImobil>();
      if (!outline || outline->CountPoint() == 0) continue;
      auto p = std::make_unique<TParcela>();
      p->CopyFrom(outline);
      p->SetIsTeren(true);
      im->Parcele.Add(p.release());
    }
    TParcela* t = im->GetParcelaTeren();
    if (!t) continue;
    const int32_t color = builtUp ? kRenCadBuiltUpColor : kRenCadOutlineColor;
    t->FColor = color;
    t->FTextColor = RenCadTextColor(color, FBackground);
    if (outline && outline->FHasXYeti) {
      t->FHasXYeti = true;
      t->FXeti = outline->FXeti;
      t->FYeti = outline->FYeti;
      t->FOeti = outline->FOeti;
    }
    t->SetCentroid(false);
    t->SetMinMaxForAllPoints();
    im->FIdxTab = r;
    im->FIdTeren = rows.Cell(FColId, r);
    FOldIds << im->FIdTeren;
    FImobile->Add(im.release());
  }
  if (FImobile->Count() > 0) CentreWorkingCopy(*FImobile);
  BuildBands();
  return FImobile->Count();
}

void TRenCadSCModel::BuildBands() {
  TBandParams p = Params;
  p.ArrowColor = ~FBackground & 0x00FFFFFF;
  FBands = BuildBandDisplay(BandCommonExtent(*FImobile), p, FImobile->Count() > 0);
}

bool TRenCadSCModel::CanRenumber() const { return FImobile->Count() > 0 && Params.Width > 0; }

void TRenCadSCModel::SetRotation(double deg) {
  FRotation.SetRotation(*FImobile, deg);
  BuildBands();
}

TRenCadRun TRenCadSCModel::Renumber(const QString& startText, const std::atomic_bool* stop,
                                    const std::function<void(int, int)>& progress) {
  TRenCadRun run;
  FLastStartNr = startText.trimmed();
  qint64 start = 0;
  if (!ParseBandStartNumber(FLastStartNr, start)) {
    FLastStartNr.clear();
    run.Message = 168;
    return run;
  }
  const TBandNumbering n = NumberByBands(*FImobile, FBands, Params.Corner, start, stop, progress);
  run.Numbered = n.Numbered;
  run.Stopped = n.Stopped;
  run.Overflow = n.Overflow;
  if (n.Numbered > 0) FHasNumbered = true;
  return run;
}

QList<int> TRenCadSCModel::Find(const QString& text) const {
  QList<int> out;
  if (text.isEmpty()) return out;
  for (int i = 0; i < FImobile->Count(); ++i) {
    const TImobil* im = FImobile->GetImobil(i);
    if (im && im->GetParcelaTeren() && RenCadSameId(im->FIdTeren, text)) out << i;
  }
  return out;
}

void TRenCadSCModel::FindTarget(int index, double shownWidth, double& x, double& y, double& width) const {
  const TImobil* im = FImobile->GetImobil(index);
  const TParcela* t = im ? im->GetParcelaTeren() : nullptr;
  if (!t || t->CountPoint() == 0) return;
  BandReferencePoint(im, x, y);
  double x0 = t->LstPoint().front().X, x1 = x0, y0 = t->LstPoint().front().Y, y1 = y0;
  for (const TParcPoint& p : t->LstPoint()) {
    x0 = std::min(x0, p.X);
    x1 = std::max(x1, p.X);
    y0 = std::min(y0, p.Y);
    y1 = std::max(y1, p.Y);
  }
  const double diag = std::hypot(x1 - x0, y1 - y0);
  width = shownWidth > 0 ? std::min(diag, shownWidth) : diag;
}

void TRenCadSCModel::RepositionLabels() {
  for (int i = 0; i < FImobile->Count(); ++i) {
    TImobil* im = FImobile->GetImobil(i);
    TParcela* t = im ? im->GetParcelaTeren() : nullptr;
    if (t) t->SetCentroid(false);
  }
}

QList<TRenCadSave> TRenCadSCModel::SavePlan() const {
  QList<TRenCadSave> out;
  for (int i = 0; i < FImobile->Count(); ++i) {
    const TImobil* im = FImobile->GetImobil(i);
    if (!im || im->FIdxTab <= 0) continue;
    out.append({im->FIdxTab, i < FOldIds.size() ? FOldIds[i] : QString(), im->FIdTeren});
  }
  return out;
}

QString TRenCadSCModel::StartPrompt() const {
  return FMode == tmSC ? QStringLiteral("Număr de la care începe renumerotarea pentru identificatorul teren:")
                       : QStringLiteral("Număr de la care începe renumerotarea sectoarelor cadastrale:");
}

QString TRenCadSCModel::FindCaption() const {
  return FMode == tmUAT ? QStringLiteral("Caută număr sector") : QStringLiteral("Caută număr ID");
}

QString TRenCadSCModel::FindPrompt() const {
  return FMode == tmUAT ? QStringLiteral("Introduceţi număr sector:") : QStringLiteral("Introduceţi număr ID:");
}

QString TRenCadSCModel::NotFoundText(const QString& typed) const {
  return FMode == tmUAT ? QStringLiteral("Nu a fost identificat un sector cu numărul „%1”!").arg(typed)
                        : QStringLiteral("Nu a fost identificat un imobil cu identificatorul „%1”!").arg(typed);
}

double TRenCadSCModel::RememberedWidth() { return GRememberedWidth; }
int TRenCadSCModel::RememberedCorner() { return GRememberedCorner; }
void TRenCadSCModel::Remember(double width, int corner) {
  GRememberedWidth = width;
  GRememberedCorner = corner;
}

namespace {

struct TRenCadSheet {
  int row = 0;
  TImobil im;
  QString from, tmp;
};

QString RenCadSheetName(const TImobil& im) { return ExpandModelFileName(im.FScanFileFisaDate); }

void RenCadReport(TRenCadApply& out, int row, const QString& why) {
  out.NotRenamed << QStringLiteral("%1: %2").arg(row).arg(why);
  std::fprintf(stderr, "renumbering: the data sheet of row %d keeps its name: %s\n", row, qPrintable(why));
}

}  // namespace

TRenCadApply ApplyRenCadSave(TWorkRowStore& rows, int colId, const QList<TRenCadSave>& plan, bool renFiles,
                             TModeVUD mode, const std::function<void(int)>& afterRow) {
  TRenCadApply out;
  std::vector<std::unique_ptr<TRenCadSheet>> sheets;
  if (renFiles && mode == tmSC) {
    // Every sheet first takes a name of its own, then its final one, so
    // that two rows trading their identifiers do not take each other's
    // names; each phase is one list of moves, undone in reverse.
    int seq = 0;
    const QString tag = QStringLiteral("~ren%1-").arg(QCoreApplication::applicationPid());
    for (const TRenCadSave& s : plan) {
      if (s.row < rows.FixedRows() || s.row >= rows.RowCount() || s.newId.isEmpty()) continue;
      const QString desc = rows.Cell(wcImobil, s.row);
      auto sh = std::make_unique<TRenCadSheet>();
      sh->row = s.row;
      if (desc.isEmpty() || !rows.ReadProperty(s.row, sh->im) || sh->im.FScanFileFisaDate.isEmpty()) continue;
      sh->from = RenCadSheetName(sh->im);
      const QFileInfo fi(sh->from);
      const QString ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
      if (fi.fileName() == QStringLiteral("FD ") + ReplaceBadFileChars(s.newId, u'_') + ext) continue;
      QString why;
      if (!sh->im.SetNewNameToScanFileFisaDate(tag + QString::number(++seq), &why)) {
        RenCadReport(out, s.row, why);
        continue;
      }
      sh->tmp = RenCadSheetName(sh->im);
      sheets.push_back(std::move(sh));
    }
    QList<QPair<QString, QString>> first, second;
    std::vector<std::unique_ptr<TRenCadSheet>> done;
    for (auto& sh : sheets) {
      const QString newId = [&] {
        for (const TRenCadSave& s : plan)
          if (s.row == sh->row) return s.newId;
        return QString();
      }();
      QString why;
      if (!sh->im.SetNewNameToScanFileFisaDate(newId, &why)) {
        // Back where it was: the description is not touched either.
        if (!QFile::rename(sh->tmp, sh->from))
          why += QStringLiteral("; \"%1\" could not be renamed back to \"%2\"").arg(sh->tmp, sh->from);
        RenCadReport(out, sh->row, why);
        continue;
      }
      first.append(qMakePair(sh->from, sh->tmp));
      second.append(qMakePair(sh->tmp, RenCadSheetName(sh->im)));
      done.push_back(std::move(sh));
    }
    sheets = std::move(done);
    PushFileMovesSC(rows, first);
    PushFileMovesSC(rows, second);
  }
  for (const TRenCadSave& s : plan) {
    if (s.row < rows.FixedRows() || s.row >= rows.RowCount()) continue;
    rows.SetCellRecorded(colId, s.row, s.newId);
    ++out.Cells;
  }
  for (const auto& sh : sheets) {
    rows.SetPartRecorded(sh->row, sh->im);
    ++out.Renamed;
  }
  if (afterRow)
    for (const TRenCadSave& s : plan)
      if (s.oldId != s.newId && s.row >= rows.FixedRows() && s.row < rows.RowCount()) afterRow(s.row);
  return out;
}

}  // namespace plovit::cadastre::editing
