#include "QuerySC.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <optional>
#include <functional>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstring>
#include <thread>

#include "CodesVUD.h"
#include "Contested.h"
#include "ConvVal.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FilterImob.h"
#include "GenCMCriteria.h"
#include "Geometry.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "PreparedLimit.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr double kSupEps = 0.0001;
constexpr int kColIdTeren = 2, kColBind = 4, kColStreet = 5, kColNrPost = 6, kColImob = 10, kColPers = 11,
              kColDeeds = 12, kColRegs = 13, kColContest = 14, kColPlns = 15, kColObsLucr = 16;

QString Num(int n) { return QStringLiteral(" (") + QString::number(n) + u')'; }

void SetNodeTextSC(TMsgNodeSC node, const QString& text) {
  if (node && sc::MsgListViewSC()) sc::MsgListViewSC()->SetNodeText(node, text);
}

// What one row gives a pass.
struct TRowSC {
  TImobil Im;
  bool Loaded = false;
  TMinMaxRec Lim{};
};

// The walk over the rows of one source, with the file's sector line.
class TWalkSC {
 public:
  TWalkSC(const TRowSourceSC& src, const QString& sectNr, TProgressSC* progress, const TFileBindSC& bind,
          const std::atomic<bool>& cont)
      : Src(src), SectNr(sectNr), Progress(progress), Bind(bind), Cont(cont) {}

  // Before row: false when the pass must end.
  bool Next(int row) {
    if (!Cont.load()) return false;
    if (Progress) Progress->Step();
    if (row % 100 == 0 && QCoreApplication::instance()) QCoreApplication::processEvents();
    return true;
  }
  void Read(int row, TRowSC& r, int& countAll) const {
    // The description read by the source table's property reader; an empty
    // cell (or one the file's table lacks) reads as no property.
    const TWorkRowStore* store = Src.Store();
    if (store && !Src.GetCellSC(kColImob, row).isEmpty()) {
      r.Loaded = store->ReadProperty(row, r.Im);
    } else {
      r.Im.Clear();
      r.Loaded = false;
    }
    // The heading names the row's land ID also when the description is unread.
    r.Im.FIdTeren = Src.GetCellSC(kColIdTeren, row);
    if (r.Loaded) ++countAll;
    r.Lim = r.Im.GetLimImob();
  }
  // The sector line of this file under parent (top level when null), made once.
  TMsgNodeSC AddSectLineSC(TMsgNodeSC parent) {
    if (SectNr.isEmpty()) return nullptr;
    for (auto& s : Sectors)
      if (s.Parent == parent) return s.Node;
    TMsgNodeSC n = sc::AddMsgLineLimSC(QStringLiteral("Sector cadastral ") + SectNr, parent != nullptr, false, parent,
                                      -1, Bind.RowUAT, 0, Bind.SendToFileSC, -1, -1, Bind.FileSC, TMinMaxRec{});
    if (!n) return nullptr;
    Sectors.push_back({parent, n, 0});
    return n;
  }
  void CountUnder(TMsgNodeSC sector) {
    for (auto& s : Sectors)
      if (s.Node == sector) ++s.Count;
  }
  // Each sector line made in this file gets its count; keepUnder keeps the
  // text of the line under that parent.
  void Finish(TMsgNodeSC keepUnder = nullptr) {
    for (auto& s : Sectors)
      if (!(keepUnder && s.Parent == keepUnder))
        SetNodeTextSC(s.Node, QStringLiteral("Sector cadastral ") + SectNr + Num(s.Count));
  }
  // A heading line under the sector line (file form) or at the top level.
  TMsgNodeSC AddImobLineSC(TMsgNodeSC sector, const TRowSC& r, int row, int acol, int colFile) const {
    return AddImobLineSC(sector, ImobHeadTextSC(r.Im), r.Lim, row, acol, colFile);
  }
  TMsgNodeSC AddImobLineSC(TMsgNodeSC sector, const QString& t, const TMinMaxRec& lim, int row, int acol,
                           int colFile) const {
    if (sector)
      return sc::AddMsgLineLimSC(t, true, false, sector, acol, Bind.RowUAT, 0, Bind.SendToFileSC, colFile, row,
                                 Bind.FileSC, lim);
    return sc::AddMsgLineLimSC(t, false, false, nullptr, -1, row, 0, false, -1, row, Bind.FileSC, lim);
  }
  TMsgNodeSC AddImobSubLineSC(TMsgNodeSC head, bool fileForm, const TRowSC& r, int row, int col, int32_t chk,
                    const QString& text) const {
    return AddImobSubLineSC(head, fileForm, r.Lim, row, col, chk, text);
  }
  TMsgNodeSC AddImobSubLineSC(TMsgNodeSC head, bool fileForm, const TMinMaxRec& lim, int row, int col, int32_t chk,
                              const QString& text) const {
    return AddImobSubLineSC(head, fileForm, lim, row, col, chk, QStringView(), text);
  }
  // The same with the line's text led by lead, both written into one buffer
  // of the line's final size.
  TMsgNodeSC AddImobSubLineSC(TMsgNodeSC head, bool fileForm, const TMinMaxRec& lim, int row, int col, int32_t chk,
                              QStringView lead, QStringView text) const {
    QString t(2 + lead.size() + text.size(), Qt::Uninitialized);
    QChar* d = t.data();
    *d++ = u'-';
    *d++ = u' ';
    d = std::copy_n(lead.data(), lead.size(), d);
    std::copy_n(text.data(), text.size(), d);
    return AddImobSubLineTextSC(head, fileForm, lim, row, col, chk, t);
  }
  // The same with the line's whole text given.
  TMsgNodeSC AddImobSubLineTextSC(TMsgNodeSC head, bool fileForm, const TMinMaxRec& lim, int row, int col,
                                  int32_t chk, const QString& t) const {
    if (fileForm)
      return sc::AddMsgLineLimSC(t, true, true, head, 2, Bind.RowUAT, chk, Bind.SendToFileSC, col, row, Bind.FileSC,
                                 lim);
    return sc::AddMsgLineLimSC(t, true, true, head, col, row, chk, false, col, row, Bind.FileSC, lim);
  }

  const TRowSourceSC& Src;
  QString SectNr;
  TProgressSC* Progress;
  TFileBindSC Bind;
  const std::atomic<bool>& Cont;
  int FileCount = 0;

 private:
  struct TSect {
    TMsgNodeSC Parent, Node;
    int Count;
  };
  std::vector<TSect> Sectors;
};

QString SectNrOf(const TFileDocCad& f) { return f.Info().SectNr; }

// A group line made on first need (top level, plain).
TMsgNodeSC EnsureGroup(TMsgNodeSC& node, const QString& title) {
  if (!node) node = sc::AddMsgLineSC(title, false, false, false);
  return node;
}

// A limit that cannot position anything is said once per run.
void NoteBadLimits(const TLstParcele& limits, TGroupsSC& groups) {
  if (groups.BadLimitNoted) return;
  for (const TParcela* l : limits)
    if (!LimitUsableSC(l)) {
      sc::AddMsgLineSC(QStringLiteral("Limita are mai puţin de trei vârfuri şi nu poziţionează niciun imobil"), false,
                       false, false);
      groups.BadLimitNoted = true;
      return;
    }
}

QString Quoted(const QString& tpl, const QString& loc) {
  QString t = tpl;
  const int i = t.indexOf(QStringLiteral("..."));
  if (i >= 0) t.replace(i, 3, loc);
  return t;
}

// The row's registrations as its record reads them (regs as far as they were
// read; false for an empty cell or one that does not read), with refs what
// they refer to: the property, persons and deeds the record read.
bool RowRegsSC(const TRowSourceSC& src, int row, TRegistrationList& regs, bool refs) {
  const TWorkRowStore* store = src.Store();
  if (!store || store->ColCount() <= kColRegs) {
    regs = TRegistrationList();
    return false;
  }
  const TWorkRecord& rec = store->Record(row);
  regs = *rec.Registrations;
  if (refs)
    regs.SetAllLists(store->Cell(kColImob, row).isEmpty() ? nullptr : rec.PropertyIfRead(), rec.PersonsIfRead(),
                     rec.DeedsIfRead());
  return rec.HasRegistrations && !rec.Unread[TWorkRecord::rpRegistrations] && !store->Cell(kColRegs, row).isEmpty();
}

// The row's persons or deeds as its record reads them (as far as read).
TPersonList RowPersonsSC(const TRowSourceSC& src, int row) {
  const TWorkRowStore* store = src.Store();
  return store && store->ColCount() > kColPers ? TPersonList(*store->Record(row).Persons) : TPersonList();
}
TDeedList RowDeedsSC(const TRowSourceSC& src, int row) {
  const TWorkRowStore* store = src.Store();
  return store && store->ColCount() > kColDeeds ? TDeedList(*store->Record(row).Deeds) : TDeedList();
}

}  // namespace

// ---- masks

QByteArray FoldTextSC(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(u'\n', u' ');
  t.replace(u'\r', u' ');
  return UpperNoDiacritics(t);
}

bool MatchMaskSC(const QString& mask, const QString& text, bool noCase) {
  if (mask.isEmpty()) return false;
  if (mask == QStringLiteral("*")) return !text.isEmpty();
  const bool a = mask.startsWith(u'*'), b = mask.size() > 1 && mask.endsWith(u'*');
  const QString inner = mask.mid(a ? 1 : 0, mask.size() - (a ? 1 : 0) - (b ? 1 : 0));
  if (noCase) {
    const QByteArray m = FoldTextSC(inner), t = FoldTextSC(text);
    if (a && b) return t.contains(m);
    if (b) return t.startsWith(m);
    if (a) return t.endsWith(m);
    return t == m;
  }
  if (a && b) return text.contains(inner);
  if (b) return text.startsWith(inner);
  if (a) return text.endsWith(inner);
  return text == inner;
}

namespace {

// The n words from words on, joined as JoinWordsSC joins them.
QString JoinWordsOfSC(const QString* words, qsizetype n) {
  if (n == 0) return {};
  if (n == 1) return words[0];
  qsizetype size = SepFinEnum.size() + (n - 2) * SepEnum.size();
  for (qsizetype i = 0; i < n; ++i) size += words[i].size();
  QString t(size, Qt::Uninitialized);
  QChar* d = t.data();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0) {
      const QString& sep = i == n - 1 ? SepFinEnum : SepEnum;
      d = std::copy_n(sep.constData(), sep.size(), d);
    }
    d = std::copy_n(words[i].constData(), words[i].size(), d);
  }
  return t;
}

}  // namespace

QString JoinWordsSC(const QStringList& words) { return JoinWordsOfSC(words.constData(), words.size()); }

// ---- classification

bool LimitUsableSC(const TParcela* limit) { return limit && limit->CountPoint() >= 3; }

TClassifySC ClassifyParcelSC(const TParcela& parcel, const TParcela& limit, bool withMargin, bool refineOut) {
  if (!LimitUsableSC(&limit) || parcel.CountPoint() == 0) return {};
  return ClassifyParcelSC(parcel, TPreparedLimit(limit), withMargin, refineOut);
}

TClassifySC ClassifyParcelSC(const TParcela& parcel, const TPreparedLimit& prepared, bool withMargin,
                             bool refineOut) {
  TClassifySC c;
  const TParcela& limit = prepared.Limit();
  if (!LimitUsableSC(&limit)) return c;
  // The extent of an outline without points begins at +infinity.
  const TParcela::TPointsExtent e = parcel.PointsExtent();
  if (e.X0 == std::numeric_limits<float>::infinity()) return c;
  const TLstParcPoint& pts = parcel.LstPoint();
  // A parcel whose points all lie clear of the limit's extent (taken from the
  // points, not from the stored box) is wholly outside: no point on or in the
  // limit, no crossing, no vertex of the limit inside it. The points' kept
  // extent holds them all: clear of it, they are clear; the others are
  // measured exactly.
  constexpr double kClear = 1e-3;
  if (e.X1 < prepared.X0 - kClear || e.X0 > prepared.X1 + kClear || e.Y1 < prepared.Y0 - kClear ||
      e.Y0 > prepared.Y1 + kClear) {
    c.Out = true;
    return c;
  }
  double px0 = 1e300, py0 = 1e300, px1 = -1e300, py1 = -1e300;
  for (const TParcPoint& v : pts)
    px0 = std::min(px0, v.X), py0 = std::min(py0, v.Y), px1 = std::max(px1, v.X), py1 = std::max(py1, v.Y);
  if (px1 < prepared.X0 - kClear || px0 > prepared.X1 + kClear || py1 < prepared.Y0 - kClear ||
      py0 > prepared.Y1 + kClear) {
    c.Out = true;
    return c;
  }
  // Some side of the limit crosses a side of the parcel: only the sides of
  // the limit that reach the parcel's extent are tried.
  const auto sidesCross = [&] {
    if (parcel.CountPoint() <= 2) return false;
    const TLstParcPoint& lp = limit.LstPoint();
    const int n = int(lp.size());
    double x = 0, y = 0;
    return prepared.AnySideNear(px0 - kClear, py0 - kClear, px1 + kClear, py1 + kClear, [&](int k) {
      const TParcPoint& a = lp[k == 0 ? n - 1 : k - 1];
      const TParcPoint& b = lp[k];
      const bool clear = std::max(a.X, b.X) < px0 - kClear || std::min(a.X, b.X) > px1 + kClear ||
                         std::max(a.Y, b.Y) < py0 - kClear || std::min(a.Y, b.Y) > py1 + kClear;
      return !clear && parcel.IntersectsWithLine(a, b, x, y);
    });
  };
  // One point test per vertex gives both answers; it ends once both are known.
  for (int i = 0; i < int(pts.size()) && !(c.In && c.Out); ++i) {
    const TParcPoint& v = pts[i];
    const int r = prepared.PointIsInsideLim(v.X, v.Y);
    c.In = c.In || (withMargin ? r >= 0 : r > 0);
    c.Out = c.Out || r < 0;
  }
  if (c.Out && !c.In) c.In = sidesCross() || (parcel.CountPoint() >= 3 && prepared.AnyVertexInside(parcel));
  if (refineOut && c.In && !c.Out) c.Out = sidesCross();
  return c;
}

// Each limit prepared once for the rows to come (none where it is missing).
static std::vector<std::unique_ptr<TPreparedLimit>> PrepareLimits(const std::vector<const TParcela*>& limits) {
  std::vector<std::unique_ptr<TPreparedLimit>> out;
  out.reserve(limits.size());
  for (const TParcela* l : limits) out.push_back(l ? std::make_unique<TPreparedLimit>(*l) : nullptr);
  return out;
}

// ---- row sources

int TRowSourceSC::RowCount() const {
  if (Grid) return Grid->RowCount();
  if (File) return File->Rows().ColCount() > 0 ? File->Rows().RowCount() : 0;
  return 0;
}

QString TRowSourceSC::GetCellSC(int col, int row) const {
  if (Grid) return Grid->Cell(col, row);
  if (File && File->Rows().ColCount() > col) return File->Rows().Cell(col, row);
  return {};
}

void TRowSourceSC::SetPartFileSC(int row, const TImobil& part) const {
  if (!Grid && File) File->Rows().SetPart(row, part);
}

void TRowSourceSC::SetPartFileSC(int row, const TRegistrationList& part) const {
  if (!Grid && File) File->Rows().SetPart(row, part);
}

const TWorkRowStore* TRowSourceSC::Store() const {
  if (Grid) return Grid;
  if (File) return &File->Rows();
  return nullptr;
}

std::unique_ptr<TParcela> TRowSourceSC::DrawnParcel(int row) const {
  auto p = std::make_unique<TParcela>();
  if (Grid) {
    const TParcela* o = Grid->Outline(row);
    if (!o || o->CountPoint() == 0) return nullptr;
    p->CopyFrom(o);
  } else if (File) {
    const auto& polys = File->LstPoly();
    if (row < 0 || row >= int(polys.size()) || !polys[row] || polys[row]->Count() == 0) return nullptr;
    p->LoadFromPoly2D(polys[row].get());
  } else {
    return nullptr;
  }
  p->SetMinMaxForAllPoints();
  return p;
}

QString ImobHeadTextSC(const TImobil& im) { return ImobHeadTextSC(im, im.FIdTeren); }

namespace {

// The land's title, tarla and parcel items, each joined by ';' (empty
// without land), seen in the land itself where one sub-parcel holds them:
// they last while the land does.
struct TLandNumbersSC {
  QStringView Titlu, Tarla, Parc;
  explicit TLandNumbersSC(const TImobil& im) : TLandNumbersSC(im.GetParcelaTeren()) {}
  // Of the property's land, already found.
  explicit TLandNumbersSC(const TParcela* land) {
    if (land) land->SubParceleList.ViewAllTitluTarlaParc(Titlu, Tarla, Parc, Joined);
  }
  TLandNumbersSC(const TLandNumbersSC&) = delete;
  TLandNumbersSC& operator=(const TLandNumbersSC&) = delete;

 private:
  QString Joined[3];
};

// The units of v written at d (most pieces of a line are a few units long:
// four at a time, no call per piece); past them.
inline char16_t* PutUnitsSC(char16_t* d, QStringView v) {
  const char16_t* s = v.utf16();
  qsizetype n = v.size();
  for (; n >= 4; n -= 4, s += 4, d += 4) {
    uint64_t four;
    std::memcpy(&four, s, sizeof four);
    std::memcpy(d, &four, sizeof four);
  }
  switch (n) {
    case 3: d[2] = s[2]; [[fallthrough]];
    case 2: d[1] = s[1]; [[fallthrough]];
    case 1: d[0] = s[0]; break;
    default: break;
  }
  return d + n;
}

// "Imobilul cu ID teren: %1, Tarla: „%2”, Parcela: „%3”, Titlu: „%4”,
// Suprafaţa măsurată: %5, Suprafaţa din acte: %6", put together piece by
// piece.
// smas: the land's measured area (the property's GetSmasTeren), sleg the
// deed area (its FSlegTeren).
QString HeadTextSC(double sleg, double smas, QStringView idTeren, QStringView tarla, QStringView parc,
                   QStringView titlu) {
  const QString& unit = UMSup;
  // The areas as SupToStr writes them, straight into the pieces.
  char16_t measuredChars[kRealFixMaxChars], deedChars[kRealFixMaxChars];
  const QStringView measured(measuredChars, RealToStrFixChars(smas, NrZecSup, measuredChars));
  const QStringView deed(deedChars, RealToStrFixChars(sleg, NrZecSup, deedChars));
  const QStringView pieces[] = {u"Imobilul cu ID teren: ", idTeren, u", Tarla: \u201E", tarla,
                                u"\u201D, Parcela: \u201E", parc, u"\u201D, Titlu: \u201E", titlu,
                                u"\u201D, Suprafaţa măsurată: ", measured, unit, u", Suprafaţa din acte: ", deed, unit};
  qsizetype size = 0;
  for (QStringView v : pieces) size += v.size();
  QString out(size, Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  for (QStringView v : pieces) d = PutUnitsSC(d, v);
  return out;
}
QString HeadTextSC(const TImobil& im, double smas, const QString& idTeren, const TLandNumbersSC& nr) {
  return HeadTextSC(im.FSlegTeren, smas, idTeren, nr.Tarla, nr.Parc, nr.Titlu);
}

}  // namespace

QString ImobHeadTextSC(const TImobil& im, const QString& idTeren) {
  return HeadTextSC(im, im.GetSmasTeren(), idTeren, TLandNumbersSC(im));
}

// ---- the search by criteria

namespace {

const char* const kRegGenWords[] = {
    "cu număr de cerere", "fără număr de cerere", "cu referinţă TEREN", "cu referinţă construcţie",
    "cu referinţe către persoane", "fără referinţe către persoane", "cu detalii drept", "cu observaţii",
    "cu cotă 1/1", "cu cota diferită de 1/1", "cu valoare", "fără valoare", "CF Partea a 2-a", "CF Partea a 3-a"};

bool RegGenHolds(int idx, const TRegistration& r) {
  switch (idx) {
    case 0: return r.AppNo > 0;
    case 1: return r.AppNo == 0;
    case 2: return r.ParcExist(QStringLiteral("TEREN"));
    case 3: return r.HasConstr();
    case 4: return r.CountRefPers() > 0;
    case 5: return r.CountRefPers() == 0;
    case 6: return !r.RightComment.isEmpty();
    case 7: return !r.Comments.isEmpty();
    case 8: return r.Quota == QStringLiteral("1/1");
    case 9: return !r.Quota.isEmpty() && r.Quota != QStringLiteral("1/1");
    case 10: return std::fabs(r.CurrencyAmount) >= kSupEps;
    case 11: return std::fabs(r.CurrencyAmount) < kSupEps;
    case 12: return r.LBPartType == 2;
    case 13: return r.LBPartType == 3;
    default: return false;
  }
}

const char* const kContestGenWords[] = {
    "cu contestaţii", "fără contestaţii", "cu proces verbal de soluţionare", "fără proces verbal de soluţionare",
    "cu observaţii", "fără observaţii", "cu contestatar", "fără contestatar", "cu acte depuse", "fără acte depuse",
    "cu obiect al rectificării", "fără obiect al rectificării", "cu stare introdusă", "cu stare soluţionată",
    "cu stare respinsă", "cu fişier ataşat cu cerere de rectificare", "fără fişier ataşat cu cerere de rectificare",
    "cu fişier ataşat cu P.V. de soluţionare", "fără fişier ataşat cu P.V. de soluţionare"};

bool ContestGenHolds(int idx, const TContested& c) {
  const QByteArray stare = FoldTextSC(c.Stare);
  switch (idx) {
    case 2: return c.SolutionNr > 0 && c.SolutionDate > 1e-8;
    case 3: return c.SolutionNr == 0 || std::fabs(c.SolutionDate) < 1e-8;
    case 4: return !c.Notes.isEmpty();
    case 5: return c.Notes.isEmpty();
    case 6: return (c.RefPersIndex >= 0 && c.RefPersChkSum >= 1) || !c.AltaPers.IsEmpty();
    case 7: return c.RefPersIndex < 0 && c.AltaPers.IsEmpty();
    case 8: return !c.ActeDepuse.isEmpty();
    case 9: return c.ActeDepuse.isEmpty();
    case 10: return !c.LstOper.empty();
    case 11: return c.LstOper.empty();
    case 12: return stare.contains("INTRODUSA");
    case 13: return stare.contains("SOLUTIONATA");
    case 14: return stare.contains("RESPINSA");
    case 15: return !c.ScanFileContest.isEmpty();
    case 16: return c.ScanFileContest.isEmpty();
    case 17: return !c.ScanFileSolution.isEmpty();
    case 18: return c.ScanFileSolution.isEmpty();
    default: return false;
  }
}

// The values joined by blanks as one mask first, then each value.
template <typename Pred>
bool JoinedOrSingle(const QStringList& l, Pred&& has) {
  QStringList vals;
  for (const QString& v : l)
    if (!v.isEmpty()) vals << v;
  if (vals.isEmpty()) return false;
  if (has(vals.join(u' '))) return true;
  for (const QString& v : vals)
    if (has(v)) return true;
  return false;
}

template <typename Pred>
bool AnyValue(const QStringList& l, Pred&& pred) {
  for (const QString& v : l)
    if (!v.isEmpty() && pred(v)) return true;
  return false;
}

// Whether AnyValue would ask its predicate at all: a cell the predicate
// needs is read only then.
bool AnyAsked(const QStringList& l) {
  for (const QString& v : l)
    if (!v.isEmpty()) return true;
  return false;
}

struct TNamePair {
  QByteArray Last, First;
};

QList<TNamePair> NamePairs(const TFilterImob& f) {
  QList<TNamePair> out;
  const QString sepPren = SepPrenume.trimmed().isEmpty() ? QStringLiteral(" ") : SepPrenume.trimmed();
  for (const QString& raw : f.LstPers) {
    if (raw.trimmed().isEmpty()) continue;
    const int sp = raw.indexOf(u' ');
    TNamePair p;
    if (sp < 0) {
      p.Last = FoldTextSC(raw.trimmed());
    } else {
      p.Last = FoldTextSC(raw.left(sp).trimmed());
      QString first = raw.mid(sp + 1).trimmed();
      const int cut = first.indexOf(sepPren);
      if (cut >= 0) first = first.left(cut);
      p.First = FoldTextSC(first.trimmed());
    }
    out << p;
    if (f.IgnorePrenume && raw.indexOf(u' ', 1) > 0) out << TNamePair{FoldTextSC(raw), QByteArray()};
  }
  return out;
}

struct TEntrySC {
  QString Text;
  int32_t Chk = 0;
};

// The graphic position test of the filter; empty when not met.
QString PositionText(int type, const TParcela& parcel, const TParcela& limit) {
  if (type == 0) return limit.HaveIntersectWithParcela(&parcel) ? QStringLiteral("se intersectează cu limita") : QString();
  if (type == 6) return {};
  const TClassifySC c = ClassifyParcelSC(parcel, limit, true, true);
  const bool in = c.In, out = c.Out;
  switch (type) {
    case 1: return in && !out ? QStringLiteral("în interiorul limitei") : QString();
    case 2: return in ? (out ? QStringLiteral("pe limită") : QStringLiteral("în interiorul limitei")) : QString();
    case 3: return in && out ? QStringLiteral("pe limită") : QString();
    case 4: return out && !in ? QStringLiteral("în exteriorul limitei") : QString();
    case 5: return out ? (in ? QStringLiteral("pe limită") : QStringLiteral("în exteriorul limitei")) : QString();
    default: return {};
  }
}

}  // namespace

// What a search compares row by row, kept apart from the cells the keys were
// read from so that a search over many rows reads little memory: the items
// of field f are [Bound[f], Bound[f + 1]) of the pool (a row's fields lie one
// after the other).
struct TCriteriaIndexSC::TRowKeys {
  enum { kTarla, kParcel, kTitle, kFields };
  double Area = 0;
  uint32_t Bound[kFields + 1] = {};
  int SubParcels = 0;
  // The low half of the land ID's hash (a first sieve before the texts).
  uint32_t IdHash = 0;
  // The property was read from a non-empty cell (it counts among all).
  bool Counted = false;
  uint32_t Begin(int f) const { return Bound[f]; }
  uint32_t End(int f) const { return Bound[f + 1]; }
  uint32_t Items() const { return Bound[kFields] - Bound[0]; }
};

struct TCriteriaIndexSC::TRowCells {
  // The cells the keys were read from (shared with the table's while they
  // stay the same texts).
  QString ImobCell, IdCell;
  bool Read = false;
};

struct TCriteriaIndexSC::TRowShown {
  // The land's box as a listed row's lines carry it (TImobil::LandLimits).
  TMinMaxRec Lim;
  // The property's deed area.
  double Sleg = 0;
  // The land's title, tarla and parcel texts as the heading names them, one
  // after the other in one text.
  QString Texts;
  int32_t TitluLen = 0, TarlaLen = 0;
  QStringView Titlu() const { return QStringView(Texts).first(TitluLen); }
  QStringView Tarla() const { return QStringView(Texts).sliced(TitluLen, TarlaLen); }
  QStringView Parc() const { return QStringView(Texts).sliced(TitluLen + TarlaLen); }
};

TCriteriaIndexSC::TCriteriaIndexSC() = default;
TCriteriaIndexSC::~TCriteriaIndexSC() = default;

const QString& TCriteriaIndexSC::IdCell(int row) const { return FCells[size_t(row)].IdCell; }
const TCriteriaIndexSC::TRowKeys& TCriteriaIndexSC::Kept(int row) const { return FRows[size_t(row)]; }
const TCriteriaIndexSC::TRowShown& TCriteriaIndexSC::Shown(int row) const { return FShown[size_t(row)]; }

bool TCriteriaIndexSC::Fit(const TWorkRowStore& rows) {
  const uint64_t stamp = rows.RowsStamp();
  const size_t n = size_t(std::max(0, rows.RowCount()));
  if (stamp != 0 && stamp == FStamp && FRows.size() == n) return true;
  FStamp = 0;
  for (size_t r = n; r < FRows.size(); ++r) FLive -= FRows[r].Items();
  FRows.resize(n);
  FCells.resize(n);
  FShown.resize(n);
  return false;
}

// The pool again with only the items of the present rows, in row order.
void TCriteriaIndexSC::Compact() {
  std::vector<TItem> items;
  std::vector<uint32_t> hashes;
  items.reserve(FLive);
  hashes.reserve(FLive);
  for (TRowKeys& k : FRows) {
    const uint32_t b = uint32_t(items.size());
    for (uint32_t i = k.Begin(0); i < k.End(TRowKeys::kFields - 1); ++i) {
      items.push_back(std::move(FItems[i]));
      hashes.push_back(FHashes[i]);
    }
    const uint32_t shift = k.Bound[0];
    for (uint32_t& e : k.Bound) e = e - shift + b;
  }
  FItems = std::move(items);
  FHashes = std::move(hashes);
}


// A row's keys as its property gives them, made apart from the index (so on
// any thread): the tarla, parcel and title items of the land's sub-parcels
// as the land's own searches split them, the measured area and the count;
// what its heading shows.
struct TCriteriaIndexSC::TRead {
  bool Counted = false;
  double Area = 0;
  int SubParcels = 0;
  std::vector<QString> Items[TRowKeys::kFields];
  TRowShown Shown;
};

namespace {
using TReadKeysSC = TCriteriaIndexSC::TRead;

void ReadKeysSC(const TImobil& im, bool counted, TReadKeysSC& out) {
  out.Counted = counted;
  out.Shown.Sleg = im.FSlegTeren;
  const TParcela* land = im.GetParcelaTeren();
  if (!land) return;
  out.Shown.Lim = TImobil::LandLimits(land);
  {
    QStringView titlu, tarla, parc;
    QString joined[3];
    land->SubParceleList.ViewAllTitluTarlaParc(titlu, tarla, parc, joined);
    out.Shown.Texts.reserve(titlu.size() + tarla.size() + parc.size());
    out.Shown.Texts.append(titlu).append(tarla).append(parc);
    out.Shown.TitluLen = int32_t(titlu.size());
    out.Shown.TarlaLen = int32_t(tarla.size());
  }
  const TSubParceleList& list = land->SubParceleList;
  out.Area = list.SmasTotal();
  out.SubParcels = list.Count();
  QString TSubParcela::*const fields[3] = {&TSubParcela::FNrTarla, &TSubParcela::FNrParcela,
                                           &TSubParcela::FTitluProp};
  TStringsArray items;
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < list.Count(); ++i) {
      const TSubParcela sp = list.GetSubParcela(i);
      SplitListToArray(UpperStr(sp.*fields[f]), items);
      for (QString& item : items) out.Items[f].push_back(std::move(item));
    }
}

bool SameCellSC(QString& kept, const QString& now) {
  if (kept.isSharedWith(now)) return true;
  if (kept != now) return false;
  kept = now;  // the same text in another buffer: shared from now on
  return true;
}

}  // namespace

TCriteriaIndexSC::TRowCells& TCriteriaIndexSC::Slot(const TWorkRowStore& rows, int row) {
  if (row < 0) row = 0;
  if (size_t(row) >= FRows.size()) {
    FRows.resize(size_t(std::max(row + 1, rows.RowCount())));
    FCells.resize(FRows.size());
    FShown.resize(FRows.size());
  }
  TRowCells& c = FCells[size_t(row)];
  const QString id = rows.Cell(kColIdTeren, row);
  if (!SameCellSC(c.IdCell, id)) {
    c.IdCell = id;
    FRows[size_t(row)].IdHash = uint32_t(qHash(id));
  }
  return c;
}

void TCriteriaIndexSC::Put(int row, const QString& imob, TReadKeysSC& read) {
  ++FReads;
  TRowKeys& k = FRows[size_t(row)];
  TRowCells& c = FCells[size_t(row)];
  FLive -= k.Items();
  for (uint32_t& e : k.Bound) e = 0;
  // More than half the pool left by rows read again: packed before it grows.
  if (FItems.size() > 4096 && FItems.size() > 2 * FLive) Compact();
  c.Read = true;
  c.ImobCell = imob;
  FShown[size_t(row)] = std::move(read.Shown);
  k.Counted = read.Counted;
  k.Area = read.Area;
  k.SubParcels = read.SubParcels;
  k.Bound[0] = uint32_t(FItems.size());
  for (int f = 0; f < TRowKeys::kFields; ++f) {
    for (QString& item : read.Items[f]) {
      FHashes.push_back(uint32_t(qHash(item)));
      FItems.push_back({std::move(item)});
    }
    k.Bound[f + 1] = uint32_t(FItems.size());
  }
  FLive += k.Items();
}

const TCriteriaIndexSC::TRowKeys& TCriteriaIndexSC::Keys(const TWorkRowStore& rows, int row) {
  if (row < 0) row = 0;
  TRowCells& c = Slot(rows, row);
  const QString imob = rows.Cell(kColImob, row);
  if (c.Read && SameCellSC(c.ImobCell, imob)) return FRows[size_t(row)];
  const TWorkRecord& rec = rows.Record(row);
  TReadKeysSC read;
  ReadKeysSC(rec.Imobil, !rec.Unread[TWorkRecord::rpImobil] && !imob.isEmpty(), read);
  Put(row, imob, read);
  return FRows[size_t(row)];
}

void TCriteriaIndexSC::ReadRows(const TWorkRowStore& rows, int from) {
  const int n = rows.RowCount();
  std::vector<int> stale;
  std::vector<QString> texts;
  for (int row = std::max(0, from); row < n; ++row) {
    TRowCells& c = Slot(rows, row);
    QString imob = rows.Cell(kColImob, row);
    if (c.Read && SameCellSC(c.ImobCell, imob)) continue;
    stale.push_back(row);
    texts.push_back(std::move(imob));
  }
  // A few rows are read through the record cache one by one.
  if (stale.size() < 512) return;
  // Each property read as the record reads it (an empty cell is a property
  // read, though not counted), on workers that share nothing but the texts.
  std::vector<TReadKeysSC> read(stale.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    constexpr size_t kChunk = 64;
    for (size_t b; (b = next.fetch_add(kChunk)) < texts.size();)
      for (size_t i = b; i < std::min(texts.size(), b + kChunk); ++i) {
        TWorkRecord rec;
        rec.ReadProperty(texts[i]);
        ReadKeysSC(rec.Imobil, !rec.Unread[TWorkRecord::rpImobil] && !texts[i].isEmpty(), read[i]);
      }
  };
  // The cores this process may run on (Qt counts its affinity).
  const int workers = std::clamp(QThread::idealThreadCount(), 1, 8);
  std::vector<std::thread> pool;
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < stale.size(); ++i) Put(stale[i], texts[i], read[i]);
}

struct TCriteriaIndexSC::TLookup {
  // (hash, row) of every item of a field, in order.
  std::vector<std::pair<uint32_t, int32_t>> ByHash[TRowKeys::kFields];
  // (area, row) of every row whose area a range bounds, in order; the rows
  // of an area too large or not a number, ascending.
  std::vector<std::pair<double, int32_t>> ByArea;
  std::vector<int32_t> Unbounded;
  // Counted[r]: the counted rows among rows 1 … r - 1.
  std::vector<int32_t> Counted;
};

const TCriteriaIndexSC::TLookup& TCriteriaIndexSC::Lookup() {
  if (FLookup && FLookupStamp == FStamp && FStamp != 0 && FLookup->Counted.size() == FRows.size() + 1)
    return *FLookup;
  auto l = std::make_unique<TLookup>();
  const int32_t n = int32_t(FRows.size());
  l->Counted.assign(size_t(n) + 1, 0);
  l->ByArea.reserve(size_t(n));
  for (int32_t r = 1; r < n; ++r) {
    const TRowKeys& k = FRows[size_t(r)];
    l->Counted[size_t(r) + 1] = l->Counted[size_t(r)] + int32_t(k.Counted);
    for (int f = 0; f < TRowKeys::kFields; ++f)
      for (uint32_t i = k.Begin(f); i < k.End(f); ++i) l->ByHash[f].push_back({FHashes[i], r});
    if (std::fabs(k.Area) < 1e12)
      l->ByArea.push_back({k.Area, r});
    else
      l->Unbounded.push_back(r);
  }
  for (auto& v : l->ByHash) std::sort(v.begin(), v.end());
  std::sort(l->ByArea.begin(), l->ByArea.end());
  FLookup = std::move(l);
  FLookupStamp = FStamp;
  return *FLookup;
}

void TCriteriaIndexSC::RowsWithHash(const TLookup& l, int field, uint32_t hash, std::vector<int32_t>& out) const {
  const auto& v = l.ByHash[field];
  auto it = std::lower_bound(v.begin(), v.end(), std::pair<uint32_t, int32_t>{hash, INT32_MIN});
  for (; it != v.end() && it->first == hash; ++it) out.push_back(it->second);
}

void TCriteriaIndexSC::RowsWithArea(const TLookup& l, double lo, double hi, std::vector<int32_t>& out) const {
  const auto& v = l.ByArea;
  auto it = std::lower_bound(v.begin(), v.end(), std::pair<double, int32_t>{lo, INT32_MIN});
  const size_t from = out.size();
  for (; it != v.end() && it->first <= hi; ++it) out.push_back(it->second);
  std::sort(out.begin() + std::ptrdiff_t(from), out.end());
  out.insert(out.end(), l.Unbounded.begin(), l.Unbounded.end());
  std::inplace_merge(out.begin() + std::ptrdiff_t(from), out.end() - std::ptrdiff_t(l.Unbounded.size()), out.end());
}

int TCriteriaIndexSC::CountedBefore(const TLookup& l, int row) const {
  return l.Counted[size_t(std::clamp(row, 1, int(l.Counted.size()) - 1))];
}

namespace {

// The criteria a search can decide from a row's keys (the tarla, parcel and
// title lists, the area and sub-parcel bounds, the land IDs), each compared
// as the property's own searches compare it. Usable when the filter holds
// one at least and, with OR, nothing else; then a row none of them meets
// (OR) or one of them misses (AND) is not listed.
class TQuickCriteriaSC {
 public:
  using TKeys = TCriteriaIndexSC::TRowKeys;
  TQuickCriteriaSC(const TFilterImob& f, bool otherKinds) : FAnd(f.LogConditAND) {
    AddMasks(f.LstNrTarla, f.InclDerivTarla, TKeys::kTarla);
    AddMasks(f.LstNrParc, f.InclDerivParc, TKeys::kParcel);
    AddMasks(f.LstNrTitlu, false, TKeys::kTitle);
    FArea = std::fabs(f.SupMin) >= kSupEps || std::fabs(f.SupMax) >= kSupEps;
    FSupMin = f.SupMin, FSupMax = f.SupMax;
    FEqual = std::fabs(FSupMax - FSupMin) < kSupEps;
    FSlack = 1 / std::pow(10.0, NrZecSup);
    FSubParcels = f.SubparcMin >= 0 || f.SubparcMax >= 0;
    FSubMin = f.SubparcMin, FSubMax = f.SubparcMax;
    FIdsGiven = !f.LstIdTeren.isEmpty();
    for (const QString& v : f.LstIdTeren)
      if (!v.isEmpty()) FIds.push_back({v, uint32_t(qHash(v))});
    const int mine = int(FLists.size()) + int(FArea) + int(FSubParcels) + int(FIdsGiven);
    const bool others = otherKinds || !f.LstNrCadIE.isEmpty() || !f.LstLocStr.isEmpty() || !f.LstNrPost.isEmpty() ||
                        !f.LstNrPlns.isEmpty() || !f.LstObsLucr.isEmpty() || f.LstBoolTipCatFol.HasChecked() ||
                        f.LstBoolImobGen.HasChecked() || f.HasLimSelGrf();
    FUsable = mine > 0 && (FAnd || !others);
    FAlone = mine > 0 && !others;
  }
  bool Usable() const { return FUsable; }
  // The filter holds these criteria only: a row's keys decide all of them.
  bool Alone() const { return FAlone; }

  // Whether the list of the field (TKeys::kTarla…) is given and one of its
  // values meets the row's items.
  bool ListMeets(int field, const TCriteriaIndexSC& index, const TKeys& k) const {
    for (const TList& l : FLists)
      if (l.Field == field) return l.Meets(index, k);
    return false;
  }

  // The rows that may be listed, ascending (a row MayList would leave out
  // can be among them), from the index's lookups: false when the criteria
  // give no bounded set (a list by prefix or by mask, the sub-parcel count,
  // the land IDs: with OR when one of them is given, with AND when only they
  // are).
  bool Candidates(const TCriteriaIndexSC& index, const TCriteriaIndexSC::TLookup& l,
                  std::vector<int32_t>& out) const {
    if (!FAnd && (FSubParcels || FIdsGiven)) return false;
    std::vector<std::vector<int32_t>> sets;
    for (const TList& list : FLists) {
      bool plain = !list.Deriv;
      for (const TMask& m : list.Masks) plain = plain && m.Mode == 0;
      if (!plain) {
        if (FAnd) continue;
        return false;
      }
      std::vector<int32_t> rows;
      for (const TMask& m : list.Masks) {
        const size_t from = rows.size();
        index.RowsWithHash(l, list.Field, m.Hash, rows);
        std::inplace_merge(rows.begin(), rows.begin() + std::ptrdiff_t(from), rows.end());
      }
      sets.push_back(std::move(rows));
    }
    if (FArea) {
      // AreaMeets holds only within a whole unit of the last decimal of the
      // bounds (or for an area no range bounds); a little wider, for the
      // rounding of the sums it compares.
      const double top = FEqual ? FSupMin : FSupMax;
      const double lo = FSupMin - kSupEps - FSlack - 1e-9 * (1 + std::fabs(FSupMin));
      const double hi = top + kSupEps + FSlack + 1e-9 * (1 + std::fabs(top));
      std::vector<int32_t> rows;
      index.RowsWithArea(l, lo, hi, rows);
      sets.push_back(std::move(rows));
    }
    if (sets.empty()) return false;
    out.clear();
    if (FAnd) {
      // The smallest set holds every row that meets all of them.
      out = std::move(*std::min_element(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
        return a.size() < b.size();
      }));
    } else {
      for (const auto& v : sets) {
        const size_t from = out.size();
        out.insert(out.end(), v.begin(), v.end());
        std::inplace_merge(out.begin(), out.begin() + std::ptrdiff_t(from), out.end());
      }
    }
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
  }

  // OR: the first criterion met lists the row; AND: the first one missed
  // leaves it out.
  bool MayList(const TCriteriaIndexSC& index, int row, const TKeys& k) const {
    const bool decides = !FAnd;
    for (const TList& l : FLists)
      if (l.Meets(index, k) == decides) return decides;
    if (FArea && AreaMeets(k.Area) == decides) return decides;
    if (FSubParcels && (k.SubParcels >= FSubMin && k.SubParcels <= FSubMax) == decides) return decides;
    if (FIdsGiven && IdMeets(index, row, k) == decides) return decides;
    return !decides;
  }

 private:
  struct TMask {
    QString Text;
    uint32_t Hash = 0;  // the low half of the text's hash, as the index keeps it
    uint8_t Mode = 0;
  };
  struct TList {
    int Field = 0;
    bool Deriv = false;
    std::vector<TMask> Masks;
    bool Meets(const TCriteriaIndexSC& index, const TKeys& k) const {
      const uint32_t b = k.Begin(Field), e = k.End(Field);
      if (b == e) return false;
      const TCriteriaIndexSC::TItem* items = index.Items();
      const uint32_t* hashes = index.Hashes();
      for (const TMask& m : Masks)
        for (uint32_t i = b; i < e; ++i) {
          if (Deriv) {
            if (items[i].Text.startsWith(m.Text)) return true;
          } else if (m.Mode == 0) {
            // equal texts: the hashes first
            if (hashes[i] == m.Hash && items[i].Text == m.Text) return true;
          } else if (MatchMaskMode(m.Mode, items[i].Text, m.Text)) {
            return true;
          }
        }
      return false;
    }
  };
  void AddMasks(const QStringList& values, bool deriv, int field) {
    if (values.isEmpty()) return;
    TList l{field, deriv, {}};
    for (const QString& v : values) {
      if (v.isEmpty()) continue;
      TMask m{UpperStr(v), 0, 0};
      if (!deriv) m.Mode = ParseMask(m.Text);
      m.Hash = uint32_t(qHash(m.Text));
      l.Masks.push_back(std::move(m));
    }
    FLists.push_back(std::move(l));
  }
  bool AreaMeets(double area) const {
    // Rounding moves an area by half a unit of its last decimal at most: an
    // area farther than a whole unit from the bounds is decided unrounded.
    if (std::fabs(area) < 1e12) {
      const double lo = FSupMin - kSupEps, hi = (FEqual ? FSupMin : FSupMax) + kSupEps;
      if (area + FSlack < lo || area - FSlack > hi) return false;
    }
    const double a = RoundSup(area);
    if (std::fabs(FSupMax - FSupMin) < kSupEps) return std::fabs(a - FSupMin) < kSupEps;
    if (FSupMax > FSupMin) return a >= FSupMin - kSupEps && a <= FSupMax + kSupEps;
    return false;
  }
  bool IdMeets(const TCriteriaIndexSC& index, int row, const TKeys& k) const {
    for (const TMask& m : FIds)
      if (m.Hash == k.IdHash && m.Text == index.IdCell(row)) return true;
    return false;
  }

  bool FAnd = false, FUsable = false, FAlone = false;
  std::vector<TList> FLists;
  bool FArea = false, FSubParcels = false, FIdsGiven = false;
  double FSupMin = 0, FSupMax = 0, FSlack = 1;
  bool FEqual = false;
  int FSubMin = -1, FSubMax = -1;
  std::vector<TMask> FIds;
};

// What a search by criteria holds while it goes through the rows.
struct TCriteriaRunSC {
  const TFilterImob& f;
  const TRowSourceSC& src;
  const TQuickCriteriaSC& quick;
  const QList<TNamePair>& names;
  const QString& sepEnumTrim;
  const TParcela* selLim;
  bool isAnd;
  int cntImob, cntPers, cntDeed, cntReg, cntContest;
  // Some land-use category or property kind is asked for.
  bool catFol, imobGen;
};

// The property criteria a row met: their count, the words of the property's
// line and the land's check sum when a parcel or title named it.
struct TImobHitsSC {
  int hits = 0;
  int32_t imobChk = 0;
  QString imobText, idText, plnsText, obsText, posText;
  // The land's measured area, when the area criterion read it.
  double smas = 0;
  bool smasRead = false;
};

// The words of the property's criteria met, kept on the stack.
using TWordsSC = QVarLengthArray<QString, 24>;

// An entry of a person, deed, registration or contest (its words taken):
// listed when it met any criterion (OR) or all of them (AND).
void AddEntrySC(QStringList& words, bool isAnd, int n, int cnt, int32_t chk, std::vector<TEntrySC>& out) {
  if (!words.isEmpty() && (!isAnd || n == cnt)) out.push_back({JoinWordsSC(words), chk});
  words.clear();
}

// Whether the land's measured area meets the filter's bounds (rounded as
// the areas are shown).
bool AreaHitSC(const TFilterImob& f, double smas) {
  const double a = RoundSup(smas);
  if (std::fabs(f.SupMax - f.SupMin) < kSupEps) return std::fabs(a - f.SupMin) < kSupEps;
  return f.SupMax > f.SupMin && a >= f.SupMin - kSupEps && a <= f.SupMax + kSupEps;
}

// The tarla, parcel and title criteria: from the row's keys in a quick
// search, else from the land's own searches.
void NumberHitsSC(const TCriteriaRunSC& run, const TImobil& im, const TParcela* land,
                  const TCriteriaIndexSC::TRowKeys* keys, const TCriteriaIndexSC* keysIndex, TWordsSC& words,
                  TImobHitsSC& h) {
  const TFilterImob& f = run.f;
  const TQuickCriteriaSC& quick = run.quick;
  int& hits = h.hits;
  int32_t& imobChk = h.imobChk;
  auto list = [&](const QStringList& l, const char* word, auto&& pred) {
    if (AnyValue(l, pred)) {
      words << QString::fromUtf8(word);
      ++hits;
    }
  };
  if (keys) {
    // The row's keys answer as the land's searches do; a parcel or title
    // met names the land's check sum.
    const bool parcel = quick.ListMeets(TQuickCriteriaSC::TKeys::kParcel, *keysIndex, *keys);
    const bool title = quick.ListMeets(TQuickCriteriaSC::TKeys::kTitle, *keysIndex, *keys);
    if (quick.ListMeets(TQuickCriteriaSC::TKeys::kTarla, *keysIndex, *keys)) {
      words << QStringLiteral("număr tarla");
      ++hits;
    }
    if (parcel) {
      words << QStringLiteral("număr parcela");
      ++hits;
    }
    if (title) {
      words << QStringLiteral("număr titlu");
      ++hits;
    }
    if (parcel || title) imobChk = land->IdChkSum();
  } else {
    // The tarla's hit names no check sum: the land's own search, without one.
    list(f.LstNrTarla, "număr tarla",
         [&](const QString& v) { return land && land->SubParceleList.HasTarla(v, f.InclDerivTarla); });
    list(f.LstNrParc, "număr parcela",
         [&](const QString& v) { return im.HasParcela(v, f.InclDerivParc, imobChk); });
    list(f.LstNrTitlu, "număr titlu", [&](const QString& v) { return im.HasTitlu(v, imobChk); });
  }
}

// The graphic position of the land (or of the drawn outline) against the
// filter's limit; empty when not met.
QString LimitPositionSC(const TCriteriaRunSC& run, int row, const TImobil& im) {
  const TFilterImob& f = run.f;
  const TParcela* selLim = run.selLim;
  QString posText;
  std::unique_ptr<TParcela> own;
  const TParcela* p = im.GetParcelaTeren();
  if (!p || p->CountPoint() == 0) {
    own = run.src.DrawnParcel(row);
    p = own.get();
  }
  if (p && p->CountPoint() > 0) {
    if (f.SelGrfType == 6) {
      TParcela copy;
      copy.CopyFrom(p);
      double x = copy.FXeti, y = copy.FYeti;
      if (!copy.FHasXYeti) {
        copy.SetCentroid(false);
        x = copy.FHasXYeti ? copy.FXeti : copy.FXcen;
        y = copy.FHasXYeti ? copy.FYeti : copy.FYcen;
      }
      if (selLim->PointIsInsideLim(x, y) == 1) posText = QStringLiteral("cu eticheta în interiorul limitei");
    } else {
      posText = PositionText(f.SelGrfType, *p, *selLim);
    }
  }
  return posText;
}

// The property criteria of a row.
TImobHitsSC PropertyHitsSC(const TCriteriaRunSC& run, int row, const TImobil& im, const TParcela* land,
                           const TCriteriaIndexSC::TRowKeys* keys, const TCriteriaIndexSC* keysIndex,
                           bool hasImob) {
  const TFilterImob& f = run.f;
  const TRowSourceSC& src = run.src;
  const QString& sepEnumTrim = run.sepEnumTrim;
  TImobHitsSC h;
  TWordsSC words;
  int& hits = h.hits;
  if (hasImob) {
    for (const QString& v : f.LstNrCadIE) {
      if (v.isEmpty()) continue;
      QList<bool> kinds;
      if (!im.FindNrIeCfCad(v, kinds)) continue;
      if (kinds.value(0)) words << QStringLiteral("număr IE");
      if (kinds.value(1)) words << QStringLiteral("număr CF");
      if (kinds.value(2)) words << QStringLiteral("număr cadastral");
      ++hits;
      break;
    }
    auto list = [&](const QStringList& l, const char* word, auto&& pred) {
      if (AnyValue(l, pred)) {
        words << QString::fromUtf8(word);
        ++hits;
      }
    };
    NumberHitsSC(run, im, land, keys, keysIndex, words, h);
    if (AnyAsked(f.LstLocStr)) {
      const QString col5 = src.GetCellSC(kColStreet, row);
      list(f.LstLocStr, "strada", [&](const QString& v) { return im.HasLocStr(v, col5); });
    }
    if (AnyAsked(f.LstNrPost)) {
      const QString col6 = src.GetCellSC(kColNrPost, row);
      list(f.LstNrPost, "număr poştal", [&](const QString& v) { return im.HasNrPost(v, col6); });
    }
    if (std::fabs(f.SupMin) >= kSupEps || std::fabs(f.SupMax) >= kSupEps) {
      h.smas = land ? land->SubParceleList.SmasTotal() : 0;
      h.smasRead = true;
      if (AreaHitSC(f, h.smas)) {
        words << QStringLiteral("suprafaţa măsurată");
        ++hits;
      }
    }
    if (f.SubparcMin >= 0 || f.SubparcMax >= 0) {
      const int n = land ? land->SubParceleList.Count() : 0;
      if (n >= f.SubparcMin && n <= f.SubparcMax) {
        words << QStringLiteral("număr subparcele");
        ++hits;
      }
    }
    for (int i = 0; run.catFol && i < f.LstBoolTipCatFol.Count(); ++i)
      if (f.LstBoolTipCatFol.GetBool(i) && im.HasCategFol(uint8_t(i))) {
        words << QStringLiteral("categoria de folosinţă ") + CodeText(ctCategFol, i, 1);
        ++hits;
      }
    for (int i = 0; run.imobGen && i < f.LstBoolImobGen.Count() && i < int(std::size(kImobGenWords)); ++i)
      if (f.LstBoolImobGen.GetBool(i) && ImobGenHolds(i, im, h.imobChk)) {
        words << QString::fromUtf8(kImobGenWords[i]);
        ++hits;
      }
    if (AnyAsked(f.LstIdTeren)) {
      const QString idTeren = src.GetCellSC(kColIdTeren, row);
      if (AnyValue(f.LstIdTeren, [&](const QString& v) { return v == idTeren; })) {
        h.idText = QStringLiteral("identificator teren");
        ++hits;
      }
    }
    const QString plns = AnyAsked(f.LstNrPlns) ? src.GetCellSC(kColPlns, row) : QString();
    if (!plns.isEmpty() && AnyValue(f.LstNrPlns, [&](const QString& v) {
          if (plns == v) return true;
          for (const QString& part : plns.split(sepEnumTrim))
            if (part.trimmed() == v) return true;
          return false;
        })) {
      h.plnsText = QStringLiteral("număr planşă");
      ++hits;
    }
    const QString obsLucr = AnyAsked(f.LstObsLucr) ? src.GetCellSC(kColObsLucr, row) : QString();
    if (!obsLucr.isEmpty() && AnyValue(f.LstObsLucr, [&](const QString& v) { return MatchMaskSC(v, obsLucr, true); })) {
      h.obsText = QStringLiteral("observaţie de lucru");
      ++hits;
    }
    if (run.selLim) {
      h.posText = LimitPositionSC(run, row, im);
      if (!h.posText.isEmpty()) ++hits;
    }
  }
  h.imobText = JoinWordsOfSC(words.constData(), words.size());
  return h;
}

// The persons of a row that meet the filter; false when, under AND, a row
// with persons has none that meets it.
bool PersonEntriesSC(const TCriteriaRunSC& run, const TPersonList& persons, std::vector<TEntrySC>& persRet) {
  const TFilterImob& f = run.f;
  const bool isAnd = run.isAnd;
  QStringList words;
  if (persons.Count() > 0) {
    for (int i = 0; i < persons.Count(); ++i) {
      const TPerson p = persons.GetPerson(i);
      int n = 0;
      auto list = [&](const QStringList& l, const char* word, auto&& pred) {
        if (AnyValue(l, pred)) {
          words << QString::fromUtf8(word);
          ++n;
        }
      };
      for (const TNamePair& k : run.names)
        if (p.HasPersonName(k.Last, k.First, f.IgnorePrenume || k.First.isEmpty())) {
          words << QStringLiteral("nume persoană");
          ++n;
          break;
        }
      list(f.LstPersCnpCui, "CNP/CUI", [&](const QString& v) { return p.HasPersonCnpCui(v); });
      list(f.LstPersLoc, "localitate domiciliu", [&](const QString& v) { return p.HasPersonInLoc(v); });
      list(f.LstPersStr, "strada domiciliu", [&](const QString& v) { return p.HasPersonOnStr(v); });
      list(f.LstPersNrPost, "număr poştal domiciliu", [&](const QString& v) { return p.HasPersonOnNrPost(v); });
      if (p.PersType < f.LstBoolTipPers.Count() && f.LstBoolTipPers.GetBool(p.PersType)) {
        words << QStringLiteral("tip persoană");
        ++n;
      }
      for (int g = 0; g < f.LstBoolPersGen.Count() && g < int(std::size(kPersGenWords)); ++g)
        if (f.LstBoolPersGen.GetBool(g) && PersGenHolds(g, p)) {
          words << (g == 10 ? QStringLiteral("cu observaţii (") + CleanMultilineText(p.Obs()).trimmed() + u')'
                            : QString::fromUtf8(kPersGenWords[g]));
          ++n;
        }
      if (JoinedOrSingle(f.LstPersObs, [&](const QString& v) { return p.HasPersObs(v); })) {
        words << QStringLiteral("observaţii");
        ++n;
      }
      AddEntrySC(words, isAnd, n, run.cntPers, p.GetIdChkSum(), persRet);
    }
    if (isAnd && persRet.empty()) return false;
  }
  return true;
}

// The same for the deeds, led by the criteria of the deed list as a whole.
bool DeedEntriesSC(const TCriteriaRunSC& run, const TDeedList& deeds, std::vector<TEntrySC>& deedRet) {
  const TFilterImob& f = run.f;
  const bool isAnd = run.isAnd;
  QStringList words;
  if (deeds.Count() > 0) {
    int base = 0;
    for (int g = 7; g < f.LstBoolDeedGen.Count() && g < int(std::size(kDeedGenWords)); ++g)
      if (f.LstBoolDeedGen.GetBool(g) && DeedListGenHolds(g, deeds)) {
        words << QString::fromUtf8(kDeedGenWords[g]);
        ++base;
      }
    if (base > 0) deedRet.push_back({JoinWordsSC(words), 0});
    words.clear();
    for (int i = 0; i < deeds.Count(); ++i) {
      const TDeed d = deeds.GetDeed(i);
      int n = base;
      auto list = [&](const QStringList& l, const char* word, auto&& pred) {
        if (AnyValue(l, pred)) {
          words << QString::fromUtf8(word);
          ++n;
        }
      };
      list(f.LstDeedNr, "număr act", [&](const QString& v) { return d.HasDeedNr(v); });
      list(f.LstDeedAuth, "autoritatea", [&](const QString& v) { return d.HasDeedAuth(v); });
      const int bt = d.GetBaseDeedType();
      if (bt >= 0 && bt < f.LstBoolDeedTip.Count() && f.LstBoolDeedTip.GetBool(bt)) {
        words << QStringLiteral("tip act");
        ++n;
      }
      for (int g = 0; g < 7 && g < f.LstBoolDeedGen.Count(); ++g)
        if (f.LstBoolDeedGen.GetBool(g) && DeedGenHolds(g, d)) {
          words << QString::fromUtf8(kDeedGenWords[g]);
          ++n;
        }
      if (JoinedOrSingle(f.LstDeedObs, [&](const QString& v) { return d.HasDeedObs(v); })) {
        words << QStringLiteral("observaţii");
        ++n;
      }
      AddEntrySC(words, isAnd, n, run.cntDeed, d.GetIdChkSum(), deedRet);
    }
    if (isAnd && deedRet.empty()) return false;
  }
  return true;
}

// The same for the registrations of the row.
bool RegEntriesSC(const TCriteriaRunSC& run, int row, std::vector<TEntrySC>& regRet) {
  const TFilterImob& f = run.f;
  const TRowSourceSC& src = run.src;
  const bool isAnd = run.isAnd;
  QStringList words;
  TRegistrationList regs;
  RowRegsSC(src, row, regs, true);
  if (regs.Count() > 0) {
    for (int i = 0; i < regs.Count(); ++i) {
      const TRegistration g = regs.GetRegistration(i);
      int n = 0;
      auto one = [&](bool ok, const char* word) {
        if (ok) {
          words << QString::fromUtf8(word);
          ++n;
        }
      };
      one(g.RegType < f.LstBoolRegTip.Count() && f.LstBoolRegTip.GetBool(g.RegType), "tip înscriere");
      one(JoinedOrSingle(f.LstRegDetDr, [&](const QString& v) { return g.HasDetaliiDrept(v); }), "detalii drept");
      one(g.TitleType < f.LstBoolModDob.Count() && f.LstBoolModDob.GetBool(g.TitleType), "mod dobândire");
      one(JoinedOrSingle(f.LstRegNota, [&](const QString& v) { return g.HasRegNota(v); }), "nota");
      one(JoinedOrSingle(f.LstRegObs, [&](const QString& v) { return g.HasRegObs(v); }), "observaţii");
      for (int k = 0; k < f.LstBoolRegGen.Count() && k < int(std::size(kRegGenWords)); ++k)
        one(f.LstBoolRegGen.GetBool(k) && RegGenHolds(k, g), kRegGenWords[k]);
      AddEntrySC(words, isAnd, n, run.cntReg, g.GetIdChkSum(), regRet);
    }
    if (isAnd && regRet.empty()) return false;
  }
  return true;
}

// The same for the contests of the row, led by whether it has any.
bool ContestEntriesSC(const TCriteriaRunSC& run, int row, std::vector<TEntrySC>& contRet) {
  const TFilterImob& f = run.f;
  const TRowSourceSC& src = run.src;
  const bool isAnd = run.isAnd;
  QStringList words;
  TContestedList contests;
  if (const TWorkRowStore* store = src.Store(); store && store->ColCount() > kColContest)
    store->ReadContested(row, contests);
  int base = 0;
  const bool has = contests.Count() > 0;
  if (f.LstBoolContestGen.Count() > 0 && f.LstBoolContestGen.GetBool(0) && has) {
    words << QString::fromUtf8(kContestGenWords[0]);
    ++base;
  }
  if (f.LstBoolContestGen.Count() > 1 && f.LstBoolContestGen.GetBool(1) && !has) {
    words << QString::fromUtf8(kContestGenWords[1]);
    ++base;
  }
  if (base > 0) contRet.push_back({JoinWordsSC(words), 0});
  words.clear();
  if (has) {
    for (int i = 0; i < contests.Count(); ++i) {
      const TContested c = contests.GetContested(i);
      int n = base;
      auto one = [&](bool ok, const char* word) {
        if (ok) {
          words << QString::fromUtf8(word);
          ++n;
        }
      };
      one(JoinedOrSingle(f.LstNrCerRectif, [&](const QString& v) { return v.trimmed() == QString::number(c.ContestNr); }),
          "număr cerere de rectificare");
      one(JoinedOrSingle(f.LstNrPVsol, [&](const QString& v) { return v.trimmed() == QString::number(c.SolutionNr); }),
          "număr proces verbal de soluţionare");
      one(JoinedOrSingle(f.LstObsContest, [&](const QString& v) { return MatchMaskSC(v, c.Notes, true); }),
          "observaţie contestaţie");
      for (int k = 2; k < f.LstBoolContestGen.Count() && k < int(std::size(kContestGenWords)); ++k)
        one(f.LstBoolContestGen.GetBool(k) && ContestGenHolds(k, c), kContestGenWords[k]);
      AddEntrySC(words, isAnd, n, run.cntContest, c.GetIdChkSum(), contRet);
    }
    if (isAnd && contRet.empty()) return false;
  }
  return true;
}

// The row's land (or drawn outline) added to the selection, named by its
// land ID, tarla and parcel.
void AddSelectedLandSC(const TRowSourceSC& src, int row, const TParcela* land, const TLandNumbersSC& nr,
                       TImobile* imobileSel) {
  std::unique_ptr<TParcela> copy;
  if (land) {
    copy = std::make_unique<TParcela>();
    copy->CopyFrom(land);
  } else {
    copy = src.DrawnParcel(row);
  }
  if (copy) {
    auto* sel = new TImobil;
    sel->FIdTeren = src.GetCellSC(kColIdTeren, row);
    if (!nr.Tarla.isEmpty()) sel->FIdTeren.append(u", T:").append(nr.Tarla);
    if (!nr.Parc.isEmpty()) sel->FIdTeren.append(u", P:").append(nr.Parc);
    sel->Parcele.Add(copy.release());
    imobileSel->Add(sel);
  }
}

// The heading of a listed row: the land's measured area as the criteria
// read it, the row's land ID read where the table keeps it (the record was
// just checked against the same row), else copied.
QString RowHeadTextSC(const TRowSourceSC& src, int row, const TImobil& im, const TParcela* land,
                      const TImobHitsSC& h, const TLandNumbersSC& numbers) {
  const TWorkRowStore* store = src.Store();
  const QString* texts = store && store->ColCount() > kColIdTeren ? store->RowTexts(row) : nullptr;
  const QString idCell = texts ? QString() : src.GetCellSC(kColIdTeren, row);
  return HeadTextSC(im, h.smasRead ? h.smas : (land ? land->SubParceleList.SmasTotal() : 0),
                    texts ? texts[kColIdTeren] : idCell, numbers);
}

// The lines of the rows one search lists: each heading under the file's
// sector line (made at the first) in the file form, else at the top level;
// each counted.
struct TListLinesSC {
  TWalkSC& walk;
  bool fileForm;
  int& countFind;
  TMsgNodeSC sector = nullptr;
  TMsgNodeSC Head(int row, const QString& headText, const TMinMaxRec& lim) {
    TMsgNodeSC head = nullptr;
    if (fileForm) {
      if (!sector) sector = walk.AddSectLineSC(nullptr);
      if (sector) {
        head = walk.AddImobLineSC(sector, headText, lim, row, kColBind, -1);
        walk.CountUnder(sector);
      }
    }
    if (!head) head = walk.AddImobLineSC(nullptr, headText, lim, row, -1, -1);
    ++countFind;
    ++walk.FileCount;
    return head;
  }
  // The detail lines take the file's form.
  bool DetailFile() const { return fileForm && sector; }
};

// A search whose filter holds only criteria the rows' keys decide lists a
// row from its keys and what the index shows of it, without the row's
// record: the same lines as the whole record gives. A tarla, area,
// sub-parcel or land ID met; a parcel or title met names the land's check
// sum, which only the record gives (List then lists nothing and says so).
class TKeptListingSC {
 public:
  using TKeys = TCriteriaIndexSC::TRowKeys;
  TKeptListingSC(const TFilterImob& f, const TQuickCriteriaSC& quick, int cntImob, TListLinesSC& lines)
      : F(f), Quick(quick), CntImob(cntImob), Lines(lines) {}
  // False when the row is left to its record.
  bool List(const TCriteriaIndexSC& index, int row, const TKeys& k) {
    if (Quick.ListMeets(TKeys::kParcel, index, k) || Quick.ListMeets(TKeys::kTitle, index, k)) return false;
    unsigned met = 0;
    if (Quick.ListMeets(TKeys::kTarla, index, k)) met |= 1;
    if (Area && AreaHitSC(F, k.Area)) met |= 2;
    if (SubParcels && k.SubParcels >= F.SubparcMin && k.SubParcels <= F.SubparcMax) met |= 4;
    const QString& idCell = index.IdCell(row);
    const bool id = AnyValue(F.LstIdTeren, [&](const QString& v) { return v == idCell; });
    const int hits = int(met & 1) + int((met >> 1) & 1) + int((met >> 2) & 1) + int(id);
    if (hits == 0 || (F.LogConditAND && hits != CntImob)) return true;
    const TCriteriaIndexSC::TRowShown& shown = index.Shown(row);
    const TMsgNodeSC head =
        Lines.Head(row, HeadTextSC(shown.Sleg, k.Area, idCell, shown.Tarla(), shown.Parc(), shown.Titlu()), shown.Lim);
    if (met) Lines.walk.AddImobSubLineTextSC(head, Lines.DetailFile(), shown.Lim, row, kColImob, 0, MetLine(met));
    if (id) {
      static const QString idLine = QStringLiteral("- imobil identificat după identificator teren");
      Lines.walk.AddImobSubLineTextSC(head, Lines.DetailFile(), shown.Lim, row, kColIdTeren, 0, idLine);
    }
    return true;
  }

 private:
  // The line of the criteria met (made once a search for each set met).
  const QString& MetLine(unsigned met) {
    QString& line = FMetLines[met];
    if (line.isNull()) {
      QStringList words;
      if (met & 1) words << QStringLiteral("număr tarla");
      if (met & 2) words << QStringLiteral("suprafaţa măsurată");
      if (met & 4) words << QStringLiteral("număr subparcele");
      line = QStringLiteral("- imobil identificat după următoarele criterii: ") + JoinWordsSC(words);
    }
    return line;
  }
  const TFilterImob& F;
  const TQuickCriteriaSC& Quick;
  const int CntImob;
  TListLinesSC& Lines;
  const bool Area = std::fabs(F.SupMin) >= kSupEps || std::fabs(F.SupMax) >= kSupEps;
  const bool SubParcels = F.SubparcMin >= 0 || F.SubparcMax >= 0;
  QString FMetLines[8];
};

// Whether the walk's row is one the index's lookups picked (nextPicked
// moved on to it). Otherwise, with skip (no progress bar to step), the rows
// up to the next one picked or the next hundredth (the events' turn and the
// check of the rows' stamp) are passed over at once, as the walk would only
// step them: row is left before that row, fastEnd after those passed over.
bool PickedSC(int& row, int rows, const std::vector<int32_t>& picked, size_t& nextPicked, bool skip, int& fastEnd) {
  while (nextPicked < picked.size() && picked[nextPicked] < row) ++nextPicked;
  if (nextPicked < picked.size() && picked[nextPicked] == row) return true;
  if (skip) {
    const int next = nextPicked == picked.size() ? rows : int(picked[nextPicked]);
    fastEnd = std::min({(row / 100 + 1) * 100, next, rows});
    row = fastEnd - 1;
  }
  return false;
}

}  // namespace

bool BuildPropertyCriteria(const QString& sectNr, const TFilterImob* filterImob, TWorkRowStore* grid,
                           TFileDocCad* fileDocCad, TProgressSC* progress, const TFileBindSC& bind,
                           int& countFind, int& countAll, TImobile* imobileSel,
                           const std::atomic<bool>& continueFlag, TCriteriaIndexSC* index) {
  if (!filterImob || filterImob->IsEmpty() || filterImob->CountFilter() == 0) return false;
  const TFilterImob& f = *filterImob;
  const TRowSourceSC src{grid, grid ? nullptr : fileDocCad};
  const int rows = src.RowCount();
  if (rows <= 1) return false;
  const bool isAnd = f.LogConditAND;
  const bool hasImob = f.HasFilterImob(), hasPers = f.HasFilterPers(), hasDeed = f.HasFilterDeed(),
             hasReg = f.HasFilterReg(), hasContest = f.HasFilterContest();
  const int cntImob = f.CountFilterImob(), cntPers = f.CountFilterPers(), cntDeed = f.CountFilterDeed(),
            cntReg = f.CountFilterReg(), cntContest = f.CountFilterContest();
  std::unique_ptr<TParcela> selLim;
  if (hasImob && f.HasLimSelGrf()) {
    selLim = std::make_unique<TParcela>();
    selLim->LoadFromPoly2D(&f.PolySelGrf);
    selLim->SetMinMaxForAllPoints();
  }
  const QList<TNamePair> names = NamePairs(f);
  const QString sepEnumTrim = SepEnum.trimmed().isEmpty() ? QStringLiteral(",") : SepEnum.trimmed();
  const bool fileForm = !sectNr.isEmpty();
  TWalkSC walk(src, sectNr, progress, bind, continueFlag);
  TListLinesSC lines{walk, fileForm, countFind};

  // The rows' typed records, read once and kept by the table while its rows
  // stay as they are: a search again reads no cell's text again.
  const TWorkRowStore* store = src.Store();
  // The lines of one row (and its land for imobileSel) when the row meets
  // the filter.
  const TQuickCriteriaSC quick(f, hasPers || hasDeed || hasReg || hasContest);
  // keys: those of the row in a quick search (its tarla, parcel and title
  // items), else null.
  const TCriteriaIndexSC* keysIndex = nullptr;
  const TCriteriaRunSC run{f,       src,     quick,   names,  sepEnumTrim, selLim.get(),
                           isAnd,   cntImob, cntPers, cntDeed, cntReg,     cntContest,
                           f.LstBoolTipCatFol.HasChecked(), f.LstBoolImobGen.HasChecked()};
  auto listRow = [&](int row, const TWorkRecord& rec, const TCriteriaIndexSC::TRowKeys* keys) {
    const TImobil& im = rec.Imobil;
    const TParcela* land = im.GetParcelaTeren();
    const TImobHitsSC h = PropertyHitsSC(run, row, im, land, keys, keysIndex, hasImob);
    const int hits = h.hits;
    const int32_t imobChk = h.imobChk;
    const QString &imobText = h.imobText, &idText = h.idText, &plnsText = h.plnsText, &obsText = h.obsText,
                  &posText = h.posText;
    bool rejected = isAnd && hits != cntImob;
    std::vector<TEntrySC> persRet, deedRet, regRet, contRet;
    if (!rejected && hasPers) rejected = !PersonEntriesSC(run, rec.Persons, persRet);
    if (!rejected && hasDeed) rejected = !DeedEntriesSC(run, rec.Deeds, deedRet);
    if (!rejected && hasReg) rejected = !RegEntriesSC(run, row, regRet);
    if (!rejected && hasContest) rejected = !ContestEntriesSC(run, row, contRet);
    if (rejected) return;
    const bool listed = (hits > 0 && (!isAnd || hits == cntImob)) || !persRet.empty() || !deedRet.empty() ||
                        !regRet.empty() || !contRet.empty();
    if (!listed) return;

    // The lines of the property; the heading names the row's land ID also
    // when the description is unread.
    const TLandNumbersSC numbers(land);
    const QString headText = RowHeadTextSC(src, row, im, land, h, numbers);
    const TMinMaxRec lim = TImobil::LandLimits(land);
    const TMsgNodeSC head = lines.Head(row, headText, lim);
    const bool detailFile = lines.DetailFile();
    auto detail = [&](int col, int32_t chk, QStringView lead, const QString& text) {
      walk.AddImobSubLineSC(head, detailFile, lim, row, col, chk, lead, text);
    };
    if (hits > 0 && !imobText.isEmpty())
      detail(kColImob, imobChk, u"imobil identificat după următoarele criterii: ", imobText);
    if (!idText.isEmpty()) detail(kColIdTeren, 0, u"imobil identificat după ", idText);
    if (!plnsText.isEmpty()) detail(kColPlns, 0, u"imobil identificat după ", plnsText);
    if (!obsText.isEmpty()) detail(kColObsLucr, 0, u"imobil identificat după ", obsText);
    if (!posText.isEmpty()) detail(kColImob, 0, u"imobil poziţionat ", posText);
    for (const auto& e : persRet)
      detail(kColPers, e.Chk, u"persoane identificate după următoarele criterii: ", e.Text);
    for (const auto& e : deedRet)
      detail(kColDeeds, e.Chk, u"acte identificate după următoarele criterii: ", e.Text);
    for (const auto& e : regRet)
      detail(kColRegs, e.Chk, u"înscrieri identificate după următoarele criterii: ", e.Text);
    for (const auto& e : contRet)
      detail(kColContest, e.Chk, u"contestaţii identificate după următoarele criterii: ", e.Text);
    if (imobileSel) AddSelectedLandSC(src, row, land, numbers, imobileSel);
  };

  if (!quick.Usable()) {
    for (int row = 1; row < rows; ++row) {
      if (!walk.Next(row)) break;
      const TWorkRecord& rec = store->Record(row);
      if (!rec.Unread[TWorkRecord::rpImobil] && !src.GetCellSC(kColImob, row).isEmpty()) ++countAll;
      listRow(row, rec, nullptr);
    }
  } else {
    // Only a row whose keys can meet the filter is gone through whole; one
    // its keys decide wholly is listed from them where they tell it all.
    std::optional<TKeptListingSC> byKeys;
    if (quick.Alone() && hasImob && !imobileSel) byKeys.emplace(f, quick, cntImob, lines);
    TCriteriaIndexSC own;
    TCriteriaIndexSC& keys = index ? *index : own;
    const uint64_t stamp = store->RowsStamp();
    const bool trusted = keys.Fit(*store);
    // Every row's keys read at once before the walk when many are stale.
    if (!trusted) keys.ReadRows(*store, 1);
    bool current = trusted;
    // The keys as kept, read straight while no row is read again (nothing
    // moves them until then).
    const TCriteriaIndexSC::TRowKeys* kept = &keys.Kept(0);
    // With every row's keys current, only the rows the index's lookups give
    // are compared (the walk steps every row; those before fastEnd counted
    // from the lookups).
    std::vector<int32_t> picked;
    const TCriteriaIndexSC::TLookup* lookup = trusted ? &keys.Lookup() : nullptr;
    const bool lookups = lookup && quick.Candidates(keys, *lookup, picked);
    size_t nextPicked = 0;
    int fastEnd = 1, row = 1;
    for (; row < rows; ++row) {
      if (!walk.Next(row)) break;
      // Rows changed while the search let the events run (the progress or
      // the events the walk lets run every hundred rows): checked from here on.
      if (current && (progress || row % 100 == 0) && store->RowsStamp() != stamp) current = false;
      const bool fast = lookups && current;
      if (fast) {
        fastEnd = row + 1;
        if (!PickedSC(row, rows, picked, nextPicked, !progress, fastEnd)) continue;
      }
      const TCriteriaIndexSC::TRowKeys& k = current ? kept[row] : keys.Keys(*store, row);
      if (k.Counted && !fast) ++countAll;
      if (quick.MayList(keys, row, k)) {
        keysIndex = &keys;
        if (!(byKeys && byKeys->List(keys, row, k))) listRow(row, store->Record(row), &k);
      }
    }
    if (lookups) countAll += keys.CountedBefore(*lookup, fastEnd);
    // Checked through to the end with nothing changed meanwhile: the next
    // search takes the keys as they are (and the lookups made from them now).
    if (!trusted && row == rows && stamp != 0 && store->RowsStamp() == stamp) {
      keys.CheckedAt(stamp);
      keys.Lookup();
    }
  }
  walk.Finish();
  return walk.FileCount > 0;
}


// ---- observations and notations

bool ClearObsImobsInFileSC(const QString& containText, TFileDocCad& file, TProgressSC* progress,
                           const TFileBindSC& bind, int& countFind, int& countAll,
                           const std::atomic<bool>& continueFlag) {
  const TRowSourceSC src{nullptr, &file};
  const int rows = src.RowCount();
  if (rows <= 1) return false;
  const QByteArray text = FoldTextSC(containText);
  TWalkSC walk(src, SectNrOf(file), progress, bind, continueFlag);
  for (int row = 1; row < rows; ++row) {
    if (!walk.Next(row)) break;
    TRowSC r;
    walk.Read(row, r, countAll);
    if (r.Im.FObservatii.isEmpty()) continue;
    if (!text.isEmpty() && !FoldTextSC(r.Im.FObservatii).contains(text)) continue;
    TMsgNodeSC sector = walk.AddSectLineSC(nullptr);
    TMsgNodeSC head = walk.AddImobLineSC(sector, r, row, 2, -1);
    walk.CountUnder(sector);
    ++countFind;
    ++walk.FileCount;
    walk.AddImobSubLineSC(head, sector != nullptr, r, row, kColImob, 0,
                QStringLiteral("observaţie ştearsă (") + r.Im.FObservatii + u')');
    r.Im.FObservatii.clear();
    src.SetPartFileSC(row, r.Im);
  }
  walk.Finish();
  return walk.FileCount > 0;
}

bool ClearNotareImobsInFileSC(const QString& containText, TFileDocCad& file, TProgressSC* progress,
                              const TFileBindSC& bind, int& countFind, int& countAll,
                              const std::atomic<bool>& continueFlag) {
  if (containText.isEmpty()) return false;
  const TRowSourceSC src{nullptr, &file};
  const int rows = src.RowCount();
  if (rows <= 1) return false;
  const QString mask = u'*' + containText + u'*';
  TWalkSC walk(src, SectNrOf(file), progress, bind, continueFlag);
  for (int row = 1; row < rows; ++row) {
    if (!walk.Next(row)) break;
    TRowSC r;
    walk.Read(row, r, countAll);
    TRegistrationList regs;
    if (!RowRegsSC(src, row, regs, true) || regs.Count() == 0) continue;
    TMsgNodeSC sector = nullptr, head = nullptr;
    bool first = true;
    for (;;) {
      int32_t chk = 0;
      const int i = regs.FindRegNota(mask, chk);
      if (i < 0) break;
      if (first) {
        sector = walk.AddSectLineSC(nullptr);
        head = walk.AddImobLineSC(sector, r, row, 2, -1);
        walk.CountUnder(sector);
        ++countFind;
        ++walk.FileCount;
        first = false;
      }
      walk.AddImobSubLineSC(head, sector != nullptr, r, row, kColRegs, 0,
                  QStringLiteral("notare ştearsă (") + regs.GetRegistration(i).Notes + u')');
      regs.Delete(i);
    }
    if (!first) src.SetPartFileSC(row, regs);
  }
  walk.Finish();
  return walk.FileCount > 0;
}

namespace {

// The land parcel of a row with points, or null.
const TParcela* LandOf(const TRowSC& r) {
  const TParcela* p = r.Loaded ? r.Im.GetParcelaTeren() : nullptr;
  return p && p->CountPoint() > 0 ? p : nullptr;
}

// Each "..." of the template filled in order by the names.
QString FillDots(QString tpl, const QStringList& names) {
  for (const QString& n : names) {
    const int i = tpl.indexOf(QStringLiteral("..."));
    if (i < 0) break;
    tpl.replace(i, 3, n);
  }
  return tpl;
}

QString GroupTitleAdd(int kind, const QString& strLoc) {
  switch (kind) {
    case tluUAT: return QStringLiteral("Imobile traversate de limita UAT-ului");
    case tluCoridor: return QStringLiteral("Imobile suprapuse peste coridor");
    case tluIntravilan:
      return Quoted(QStringLiteral("Imobile suprapuse peste limita intravilan a localităţii \u201E...\u201D"), strLoc);
    default: return {};
  }
}

}  // namespace

bool AddNotareToImobsInFileSC(const QString& nota1, const QString& nota2, const QString& strLoc,
                              TLimNotationType notationType, int tipLimUAT, const std::vector<TZoneSC>& zones,
                              const TParcela* parcLim, TFileDocCad& file, TProgressSC* progress,
                              const TFileBindSC& bind, TGroupsSC& groups, int& countFind, int& countAll,
                              const std::atomic<bool>& continueFlag) {
  const bool known = tipLimUAT == tluUAT || tipLimUAT == tluIntravilan || tipLimUAT == tluCoridor;
  const TRowSourceSC src{nullptr, &file};
  const int rows = src.RowCount();
  if (!known || rows <= 1) return false;
  if (!LimitUsableSC(parcLim)) {
    NoteBadLimits({parcLim}, groups);
    return false;
  }
  const QString outTitle = QStringLiteral("Imobile complet în afara limitei UAT");
  const QString title = GroupTitleAdd(tipLimUAT, strLoc);
  TWalkSC walk(src, SectNrOf(file), progress, bind, continueFlag);
  const bool withMargin = tipLimUAT == tluUAT;
  const TPreparedLimit prepLim(*parcLim);
  for (int row = 1; row < rows; ++row) {
    if (!walk.Next(row)) break;
    TRowSC r;
    walk.Read(row, r, countAll);
    const TParcela* land = LandOf(r);
    if (!land) continue;
    const TClassifySC c = ClassifyParcelSC(*land, prepLim, withMargin, true);
    if (tipLimUAT == tluUAT && c.Out && !c.In) {
      ++groups.CountOut;
      TMsgNodeSC sector = walk.AddSectLineSC(EnsureGroup(groups.GroupOut, outTitle));
      if (sector) walk.AddImobLineSC(sector, r, row, 2, -1);
      continue;
    }
    QString text;
    if (tipLimUAT == tluUAT) {
      if (!(c.In && c.Out)) continue;
      QStringList names;
      for (const TZoneSC& z : zones)
        if (LimitUsableSC(z.Zone) && z.Zone->PointInsideFromParcela(land, false)) names << z.Name;
      if (names.size() == 1)
        text = FillDots(nota1, names);
      else if (names.size() >= 2)
        text = FillDots(nota2, names);
    } else {
      if (!c.In) continue;
      text = c.Out ? nota1 : nota2;
    }
    if (text.isEmpty()) continue;

    // A text already written is not written again.
    TRegistrationList regs;
    if (notationType == nltObs) {
      if (r.Im.FObservatii == text) {
        TMsgNodeSC sector = walk.AddSectLineSC(EnsureGroup(groups.Group, title));
        if (sector) {
          TMsgNodeSC head = walk.AddImobLineSC(sector, r, row, 2, -1);
          walk.AddImobSubLineSC(head, true, r, row, kColImob, 0, QStringLiteral("observaţie imobil prezentă (") + text + u')');
        }
        continue;
      }
    } else {
      RowRegsSC(src, row, regs, true);
      bool present = false;
      for (int i = 0; i < regs.Count() && !present; ++i) {
        const TRegistration g = regs.GetRegistration(i);
        present = g.LBPartType == 3 && g.RegType == 1 && g.Notes == text;
      }
      if (present) {
        TMsgNodeSC sector = walk.AddSectLineSC(EnsureGroup(groups.Group, title));
        if (sector) {
          TMsgNodeSC head = walk.AddImobLineSC(sector, r, row, 2, -1);
          walk.AddImobSubLineSC(head, true, r, row, kColRegs, 0, QStringLiteral("notare prezentă (") + text + u')');
        }
        continue;
      }
    }
    ++countFind;
    ++walk.FileCount;
    TMsgNodeSC sector = walk.AddSectLineSC(EnsureGroup(groups.Group, title));
    TMsgNodeSC head = sector ? walk.AddImobLineSC(sector, r, row, 2, -1) : nullptr;
    if (sector) walk.CountUnder(sector);
    if (notationType == nltObs) {
      r.Im.FObservatii = text;
      if (head) walk.AddImobSubLineSC(head, true, r, row, kColImob, 0, QStringLiteral("obseravaţie imobil adăugată (") + text + u')');
      src.SetPartFileSC(row, r.Im);
    } else {
      const TPersonList persons = RowPersonsSC(src, row);
      const TDeedList deeds = RowDeedsSC(src, row);
      TRegistration g;
      g.Clear();
      g.Notes = text;
      g.LBPartType = 3;
      g.RegType = 1;
      g.Position = regs.GetLastPosition(3) + 1;
      if (deeds.Count() > 0) {
        g.RefDeedIndex = 0;
        g.RefDeedChkSum = StrChecksum(deeds.GetDeed(0).GetText(true, false, false, false));
      }
      g.AddRefParc(QStringLiteral("TEREN"));
      for (int i = 0; i < persons.Count(); ++i) g.AddRefPers(i, regs.GetRefPersChkSum(i));
      if (head) walk.AddImobSubLineSC(head, true, r, row, kColRegs, g.GetIdChkSum(), QStringLiteral("notare adăugată (") + text + u')');
      regs.Add(g);
      src.SetPartFileSC(row, regs);
    }
  }
  if (groups.GroupOut) SetNodeTextSC(groups.GroupOut, outTitle + Num(groups.CountOut));
  if (groups.Group) SetNodeTextSC(groups.Group, title + Num(countFind));
  walk.Finish(groups.GroupOut);
  return walk.FileCount > 0;
}

// ---- intravilan check

bool CheckLimIntravInFileSC(const QString& strLoc, int32_t sirLoc, TSelImobType selImobType,
                            const TLstParcele& limits, TLimCheckIntravType checkType,
                            TFileDocCad& file, TProgressSC* progress, const TFileBindSC& bind, TGroupsSC& groups,
                            int& countFind, int& countAll, const std::atomic<bool>& continueFlag) {
  const TRowSourceSC src{nullptr, &file};
  const int rows = src.RowCount();
  if (limits.empty() || rows <= 1) return false;
  NoteBadLimits(checkType == lciChkOutIntrav ? limits : std::vector<const TParcela*>{limits.front()}, groups);
  const QString tOut = QStringLiteral("Imobile cu adresă în intravilan ce sunt complet în afara limitelor intravilanelor");
  const QString tIn = Quoted(QStringLiteral("Imobile aflate complet în interiorul limitei intravilanului localităţii "
                                            "\u201E...\u201D şi care au adresa în extravilan"), strLoc);
  const QString tCut = Quoted(QStringLiteral("Imobile tăiate de limita intravilan a localităţii \u201E...\u201D şi care "
                                             "au adresa în extravilan"), strLoc);
  const QString tChg = Quoted(QStringLiteral("Imobile suprapuse peste localitatea \u201E...\u201D cu adrese în extravilan "
                                             "pentru care s-a schimbat adresa din extravilan în intravilan"), strLoc);
  TWalkSC walk(src, SectNrOf(file), progress, bind, continueFlag);
  const TParcela* first = limits.front();
  const std::vector<std::unique_ptr<TPreparedLimit>> prepared = PrepareLimits(limits);
  for (int row = 1; row < rows; ++row) {
    if (!walk.Next(row)) break;
    TRowSC r;
    walk.Read(row, r, countAll);
    TParcela* land = r.Loaded ? r.Im.GetParcelaTeren() : nullptr;
    if (!land || land->CountPoint() == 0) continue;
    const bool addrIntra = r.Im.FAddress.DestTerenType() == 1;
    if (checkType == lciChkOutIntrav) {
      if (!addrIntra) continue;
      bool anyIn = false;
      for (const auto& l : prepared)
        if (l && ClassifyParcelSC(*land, *l, true, false).In) {
          anyIn = true;
          break;
        }
      if (anyIn) continue;
      ++countFind;
      ++walk.FileCount;
      TMsgNodeSC sector = walk.AddSectLineSC(EnsureGroup(groups.GroupOut, tOut));
      if (sector) {
        walk.AddImobLineSC(sector, r, row, 2, kColImob);
        walk.CountUnder(sector);
      }
      continue;
    }
    if (!first) continue;
    const TClassifySC c = ClassifyParcelSC(*land, *prepared.front(), true, false);
    if (!c.In) continue;
    const TSubParceleList& subs = land->SubParceleList;
    if (checkType == lciChkRapIntrav) {
      int intra = 0, extra = 0;
      for (int i = 0; i < subs.Count(); ++i) (subs.GetSubParcela(i).DestTerenType == 1 ? intra : extra) += 1;
      QString text;
      if (!c.Out) {
        if (!addrIntra)
          text = QStringLiteral("imobil ce se află complet în interiorul limitei intravilan \u201E...\u201D şi care are "
                                "adresa cu destinaţia terenului în extravilan");
        else if (extra > 0)
          text = QStringLiteral("imobil ce se află complet în interiorul limitei intravilan \u201E...\u201D şi care are "
                                "subparcele ale parcelei TEREN cu destinaţia terenului în extravilan");
      } else {
        if (!addrIntra)
          text = QStringLiteral("imobil ce taie limita intravilan \u201E...\u201D şi care are destinaţia terenului în "
                                "extravilan");
        else if (subs.Count() >= 1 && !(intra > 0 && extra > 0))
          text = QStringLiteral("imobil ce taie limita intravilan \u201E...\u201D şi care nu are subparcele ale parcelei "
                                "TEREN cu destinaţiile terenului atât în intravilan cât şi în extravilan");
      }
      if (text.isEmpty()) continue;
      ++countFind;
      ++walk.FileCount;
      EnsureGroup(groups.Group, tIn);
      EnsureGroup(groups.GroupCut, tCut);
      TMsgNodeSC sector = walk.AddSectLineSC(c.Out ? groups.GroupCut : groups.Group);
      (c.Out ? groups.CountCut : groups.CountIn) += 1;
      if (sector) {
        TMsgNodeSC head = walk.AddImobLineSC(sector, r, row, 2, kColImob);
        walk.AddImobSubLineSC(head, true, r, row, kColImob, 0, Quoted(text, strLoc));
        walk.CountUnder(sector);
      }
      continue;
    }
    // lciChgAdrIntrav
    if (addrIntra) continue;
    const bool allow = (selImobType == sitOnlySuprCompl && !c.Out) || (selImobType == sitOnlySuprPart && c.Out) ||
                       selImobType == sitComplaAndPart;
    if (!allow) continue;
    ++countFind;
    ++walk.FileCount;
    r.Im.FAddress.SetAddressSiruta(sirLoc);
    r.Im.FAddress.FindAndSetZipCode();
    TMsgNodeSC sector = walk.AddSectLineSC(EnsureGroup(groups.Group, tChg));
    TMsgNodeSC head = sector ? walk.AddImobLineSC(sector, r, row, 2, -1) : nullptr;
    if (sector) walk.CountUnder(sector);
    if (head)
      walk.AddImobSubLineSC(head, true, r, row, kColImob, 0, QStringLiteral("destinaţie teren schimbată la adresa imobilului"));
    if (subs.Count() == 1 && subs.GetSubParcela(0).DestTerenType == 0) {
      TSubParcela sp = subs.GetSubParcela(0);
      sp.DestTerenType = 1;
      land->SubParceleList.SetSubParcela(0, sp);
      if (head)
        walk.AddImobSubLineSC(head, true, r, row, kColImob,
                    0, QStringLiteral("destinaţie teren schimbată la singura subparcelă a parcelei TEREN"));
    }
    src.SetPartFileSC(row, r.Im);
  }
  switch (checkType) {
    case lciChkOutIntrav: SetNodeTextSC(groups.GroupOut, tOut + Num(countFind)); break;
    case lciChkRapIntrav:
      SetNodeTextSC(groups.Group, tIn + Num(groups.CountIn));
      SetNodeTextSC(groups.GroupCut, tCut + Num(groups.CountCut));
      break;
    case lciChgAdrIntrav: SetNodeTextSC(groups.Group, tChg + Num(countFind)); break;
  }
  walk.Finish();
  return walk.FileCount > 0;
}

// ---- classification by selected limits

bool CheckLimSelectInFileSC(TSelImobType selImobType, const TLstParcele& limits,
                            TFileDocCad& file, TProgressSC* progress, const TFileBindSC& bind, TGroupsSC& groups,
                            int& countFind, int& countAll, const std::atomic<bool>& continueFlag) {
  const TRowSourceSC src{nullptr, &file};
  const int rows = src.RowCount();
  if (limits.empty() || rows <= 1) return false;
  NoteBadLimits(limits, groups);
  const bool one = limits.size() == 1;
  const QString tIn = one ? QStringLiteral("Imobile aflate complet în interiorul limitei selectate")
                          : QStringLiteral("Imobile aflate complet în interiorul limitelor selectate");
  const QString tCut = one ? QStringLiteral("Imobile tăiate de limita selectată")
                           : QStringLiteral("Imobile tăiate de una dintre limitele selectate");
  const QString tOut = one ? QStringLiteral("Imobile aflate complet în afara limitei selectate")
                           : QStringLiteral("Imobile aflate complet în afara limitelor selectate");
  TWalkSC walk(src, SectNrOf(file), progress, bind, continueFlag);
  const std::vector<std::unique_ptr<TPreparedLimit>> prepared = PrepareLimits(limits);
  for (int row = 1; row < rows; ++row) {
    if (!walk.Next(row)) break;
    TRowSC r;
    walk.Read(row, r, countAll);
    const TParcela* land = LandOf(r);
    if (!land) continue;
    TClassifySC c;
    for (const auto& l : prepared) {
      if (!l) continue;
      c = ClassifyParcelSC(*land, *l, true, false);
      if (c.In) break;
    }
    bool listed = false;
    switch (selImobType) {
      case sitOnlySuprCompl: listed = c.In && !c.Out; break;
      case sitOnlySuprPart: listed = c.In && c.Out; break;
      case sitComplaAndPart: listed = c.In; break;
      case sitOutside: listed = !c.In && c.Out; break;
      case sitOutAndPart: listed = c.Out; break;
    }
    if (!listed) continue;
    ++countFind;
    ++walk.FileCount;
    switch (selImobType) {
      case sitOnlySuprCompl: EnsureGroup(groups.Group, tIn); break;
      case sitOnlySuprPart: EnsureGroup(groups.GroupCut, tCut); break;
      case sitComplaAndPart: EnsureGroup(groups.Group, tIn), EnsureGroup(groups.GroupCut, tCut); break;
      case sitOutside: EnsureGroup(groups.GroupOut, tOut); break;
      case sitOutAndPart: EnsureGroup(groups.GroupCut, tCut), EnsureGroup(groups.GroupOut, tOut); break;
    }
    TMsgNodeSC group = nullptr;
    if (c.In && !c.Out) {
      group = groups.Group;
      ++groups.CountIn;
    } else if (c.In) {
      group = groups.GroupCut;
      ++groups.CountCut;
    } else {
      group = groups.GroupOut;
      ++groups.CountOut;
    }
    TMsgNodeSC sector = walk.AddSectLineSC(group);
    if (sector) {
      walk.AddImobLineSC(sector, r, row, 2, kColImob);
      walk.CountUnder(sector);
    }
  }
  if (groups.Group) SetNodeTextSC(groups.Group, tIn + Num(groups.CountIn));
  if (groups.GroupCut) SetNodeTextSC(groups.GroupCut, tCut + Num(groups.CountCut));
  if (groups.GroupOut) SetNodeTextSC(groups.GroupOut, tOut + Num(groups.CountOut));
  walk.Finish();
  return walk.FileCount > 0;
}

}  // namespace plovit::cadastre::editing
