#include "UATTitleCompare.h"

#include <algorithm>

#include <QHash>

#include <cmath>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

#include "FctStr.h"
#include "MsgVUD.h"

namespace plovit::cadastre::sc {

namespace {

constexpr QChar kSep = QLatin1Char(';');
constexpr double kEps = 0.0001;

// A text whose "..." are filled in order with values, in one pass: a value
// that holds "..." itself stays as it is; a "..." no value reaches stays.
// The text is cut at its "..." once (the lines written per title keep theirs).
class TFillText {
 public:
  explicit TFillText(QString text) : FText(std::move(text)) {
    const QStringView t(FText);
    for (qsizetype from = 0;;) {
      const qsizetype at = t.indexOf(QLatin1String("..."), from);
      FPieces.push_back(t.mid(from, at < 0 ? -1 : at - from));
      if (at < 0) break;
      from = at + 3;
    }
  }
  TFillText(const TFillText&) = delete;
  TFillText& operator=(const TFillText&) = delete;
  QString Fill(std::initializer_list<QStringView> values) const {
    qsizetype size = FText.size();
    for (QStringView v : values) size += v.size();
    QString out;
    out.reserve(size);
    out.append(FPieces[0]);
    size_t p = 1;
    for (QStringView v : values) {
      if (p >= FPieces.size()) break;
      out.append(v).append(FPieces[p++]);
    }
    for (; p < FPieces.size(); ++p) out.append(QLatin1String("...")).append(FPieces[p]);
    return out;
  }

 private:
  const QString FText;
  std::vector<QStringView> FPieces;  // into FText, between its "..."
};

QString Fill(const QString& text, std::initializer_list<QStringView> values) { return TFillText(text).Fill(values); }

// RealToStrFixChars's text, written by the byte writer where it writes one
// (the same text, made in integer arithmetic): the areas of a UAT's links
// and titles are written by the hundred thousand.
qsizetype FixChars(double v, int decimals, char16_t* out) {
  char bytes[kRealFixMaxChars];
  const int n = RealToStrFixAscii(v, decimals, false, bytes);
  if (n < 0) return RealToStrFixChars(v, decimals, out);
  for (int i = 0; i < n; ++i) out[i] = char16_t(static_cast<unsigned char>(bytes[i]));
  return n;
}

// The title numbers met, each with its index in the order first met: an
// open table of the numbers' places in `texts`, looked up a hundred
// thousand times per UAT.
class TNumberIndex {
 public:
  explicit TNumberIndex(const QStringList& texts) : FTexts(texts) { Grow(64); }
  // The number's index, -1 when not met.
  int Find(QStringView nr) const {
    const uint32_t h = Hash(nr);
    for (size_t at = h & FMask;; at = (at + 1) & FMask) {
      const TSlot& s = FSlots[at];
      if (s.Index < 0) return -1;
      if (s.Hash == h && QStringView(FTexts[s.Index]) == nr) return s.Index;
    }
  }
  // The number of texts[index], not met before.
  void Add(int index) {
    if (size_t(FCount + 1) * 2 > FSlots.size()) Grow(FSlots.size() * 2);
    Put(Hash(FTexts[index]), index);
    ++FCount;
  }

 private:
  struct TSlot {
    uint32_t Hash = 0;
    int Index = -1;
  };
  static uint32_t Hash(QStringView s) {
    uint32_t h = 2166136261u;
    for (QChar c : s) h = (h ^ c.unicode()) * 16777619u;
    return h ^ (h >> 15);
  }
  void Put(uint32_t h, int index) {
    size_t at = h & FMask;
    while (FSlots[at].Index >= 0) at = (at + 1) & FMask;
    FSlots[at] = {h, index};
  }
  void Grow(size_t size) {
    std::vector<TSlot> old = std::exchange(FSlots, std::vector<TSlot>(size));
    FMask = size - 1;
    for (const TSlot& s : old)
      if (s.Index >= 0) Put(s.Hash, s.Index);
  }
  const QStringList& FTexts;
  std::vector<TSlot> FSlots;
  size_t FMask = 0;
  int FCount = 0;
};

struct TQueryFailed {
  QString Reason;
};

class TCompare {
 public:
  TCompare(TUATReportRun& run, TRapSource& db, const TTitleCompareUAT& uat, const TTitleCompareOptions& opt)
      : R(run), Db(db), U(uat), O(opt) {}

  TTitleCompareResult Run();

 private:
  QString Sup(double v) const {
    char16_t buf[kRealFixMaxChars + 2];
    qsizetype n = FixChars(v, O.AreaDecimals, buf);
    buf[n++] = u'm', buf[n++] = u'p';
    return QString::fromUtf16(buf, n);
  }
  // The constituted area inside the measured-area lines: only "mp" below 0.0001.
  QString SupTit(double v) const { return v < kEps ? QStringLiteral("mp") : Sup(v); }
  // The same texts on the stack, for the lines written once per title.
  struct TSupChars {
    char16_t Buf[kRealFixMaxChars + 2];
    qsizetype N = 0;
    QStringView View() const { return {Buf, N}; }
  };
  TSupChars SupChars(double v, bool titleArea = false) const {
    TSupChars c;
    if (!(titleArea && v < kEps)) c.N = FixChars(v, O.AreaDecimals, c.Buf);
    c.Buf[c.N++] = u'm', c.Buf[c.N++] = u'p';
    return c;
  }
  QString SupInd(double v) const {
    QString s = Sup(v);
    if (O.DisplayArea) s += QStringLiteral(" (") + O.DisplayArea(v) + QLatin1Char(')');
    return s;
  }
  // The parcel lines of a title under an entry.
  void AddTitleParcLines(TReportLine& under, const TInfoTitle& t) const;
  TReportLine TitleLine(const QString& text, const TInfoTitle& t) const {
    TReportLine l;
    l.Text = text;
    AddTitleParcLines(l, t);
    return l;
  }
  QString LinkText(const TInfoTitleParc& k) const;
  // Where a link's line leads: its table row, its row in the sector file and
  // its property's extent (an index into the extents kept, -1 when the
  // property has none: few links have one to show).
  struct TBindAt {
    int File = 0, Row = 0, Lim = -1;
  };
  TReportBind LinkBind(const TBindAt& at, const std::vector<TMinMaxRec>& lims) const;
  // A table row's sector number and file, asked once per run and shared by
  // every line of that row.
  struct TSectorOf {
    bool Known = false;
    QString Nr, File;
  };
  const TSectorOf& SectorOf(int tableRow) const;
  // The sections of the measured areas, the unused titles and the titles
  // missing from the extract, each with its final count; a section a stop cut
  // short keeps its count, never the clean mark.
  // An entry of these sections is followed by the links of its number
  // (Numbers, by entry; -1: none).
  struct TNumbered {
    std::vector<TReportLine> Lines;
    std::vector<int> Numbers;
  };
  struct TLinks;
  void WriteNumbered(const QString& caption, TNumbered& s, const TLinks& k, bool complete);
  void UpdateMeasuredHeaders(TNumbered& over, TNumbered& under, TNumbered& equal, const TLinks& k, bool complete);
  void UpdateNeutilizateHeader(std::vector<TReportLine>& unused, bool complete);
  void UpdateInexistenteHeader(TNumbered& missing, const TLinks& k, bool complete);
  // The links of the unit's properties to titles, grouped by title number:
  // the numbers in the order of their first link, each number's links in
  // their order, and each title's number among them.
  struct TLinks {
    TInfoTitleParcList All;  // as gathered; let go once the lines below are made
    QStringList Distinct;
    std::vector<int> First;   // per number: its first place below (one more at the end)
    std::vector<int> Titles;    // per number: the extract's titles of that number
    std::vector<int> OfTitle;   // per title: its number's index, -1 when no link names it
    std::vector<double> Sums;   // per number: its links' areas added in the links' order
    double SupAll = 0;          // every link's area, added in the links' order
    // Per place (the links number after number, each number's in their
    // order): the link's line and where it leads, made in that order so
    // that the lines written one after another lie one after another; a
    // text is taken by the last entry that shows it (a number two titles
    // hold is copied).
    mutable std::vector<QString> Texts;
    std::vector<TBindAt> Binds;
    std::vector<TMinMaxRec> Lims;
    mutable std::vector<int> UsesLeft;  // per number
  };
  bool LoadTitleParcels(TInfoTitleList& titles);
  void IndexLinks(const TInfoTitleList& titles, TLinks& k) const;
  // The lines of one number's links, under an entry's node.
  void WriteLinkLines(const TLinks& k, int number, TMsgNodeSC node);
  bool WriteNumberSections(const TInfoTitleList& titles);
  bool WriteSameParcels(const TInfoTitleList& titles, int& pairs);
  bool WriteParcelSums(const TInfoTitleList& titles);
  TReportLine MeasuredLine(const TInfoTitle& t, int number, const TLinks& k, TNumbered** into, TNumbered& over,
                           TNumbered& under, TNumbered& equal) const;
  bool WriteMeasured(const TInfoTitleList& titles, const TLinks& k, int& missingCount);
  // The running flag; a query that fails throws.
  bool Go() {
    FGo = R.Step();
    return FGo;
  }

  TUATReportRun& R;
  TRapSource& Db;
  const TTitleCompareUAT& U;
  const TTitleCompareOptions& O;
  bool FGo = true;
  mutable std::vector<TSectorOf> FSectors;
  mutable TSectorOf FSectorOther;
};

void TCompare::AddTitleParcLines(TReportLine& under, const TInfoTitle& t) const {
  if (!t.InfoParcList) return;
  for (int i = 0; i < t.InfoParcList->Count(); ++i) {
    const TInfoParc p = t.InfoParcList->GetInfoParc(i);
    TReportLine l;
    static const TFillText kLine(QString::fromUtf8("Tarla: „...”, Parcela: „...”, Suprafaţa: ..., Titulari: „...”"));
    l.Text = kLine.Fill({p.NrTarla, p.NrParc, SupChars(p.Sup).View(), p.GetStrAllPers(QStringLiteral(", "), true)});
    under.Children.push_back(std::move(l));
  }
}

const TCompare::TSectorOf& TCompare::SectorOf(int tableRow) const {
  // The rows of a UAT table are few; any other index is asked every time.
  constexpr int kRowsKept = 1 << 16;
  TSectorOf* s = &FSectorOther;
  if (tableRow >= 0 && tableRow < kRowsKept) {
    if (size_t(tableRow) >= FSectors.size()) FSectors.resize(size_t(tableRow) + 1);
    s = &FSectors[size_t(tableRow)];
    if (s->Known) return *s;
  }
  s->Nr = U.SectorNumber ? U.SectorNumber(tableRow) : QString();
  s->File = U.SectorFile ? U.SectorFile(tableRow) : QString();
  s->Known = true;
  return *s;
}

namespace {

// The characters of a text put at out (the short texts of a line copied in
// steps of four, without a call per text); the place after them.
Q_ALWAYS_INLINE char16_t* PutChars(char16_t* out, QStringView s) {
  const qsizetype n = s.size();
  const char16_t* from = s.utf16();
  if (n < 4) {
    for (qsizetype i = 0; i < n; ++i) out[i] = from[i];
    return out + n;
  }
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) std::memcpy(out + i, from + i, 8);
  if (i < n) std::memcpy(out + n - 4, from + n - 4, 8);
  return out + n;
}
template <size_t N>
Q_ALWAYS_INLINE char16_t* PutChars(char16_t* out, const char16_t (&text)[N]) {
  std::memcpy(out, text, (N - 1) * sizeof(char16_t));
  return out + (N - 1);
}
template <size_t N>
constexpr qsizetype Chars(const char16_t (&)[N]) {
  return qsizetype(N - 1);
}

}  // namespace

QString TCompare::LinkText(const TInfoTitleParc& k) const {
  const TSectorOf& sect = SectorOf(k.IdxFile);
  // "Sector cadastral ..., Imobilul cu ID teren: ..., Tarla: „...”, Parcela:
  // „...”, Titlu: „...”, Suprafaţa măsurată: ...", written straight into one
  // buffer of its final size.
  static constexpr char16_t k1[] = u"Sector cadastral ", k2[] = u", Imobilul cu ID teren: ",
                            k3[] = u", Tarla: \u201E", k4[] = u"\u201D, Parcela: \u201E",
                            k5[] = u"\u201D, Titlu: \u201E", k6[] = u"\u201D, Suprafa\u0163a m\u0103surat\u0103: ";
  char16_t sup[kRealFixMaxChars + 2];
  qsizetype nSup = FixChars(k.SupParc, O.AreaDecimals, sup);
  sup[nSup++] = u'm', sup[nSup++] = u'p';
  const qsizetype size = Chars(k1) + sect.Nr.size() + Chars(k2) + k.IdTeren.size() + Chars(k3) + k.NrTarla.size() +
                         Chars(k4) + k.NrParc.size() + Chars(k5) + k.NrTitlu.size() + Chars(k6) + nSup;
  // Made at its size (a resize would leave room for growing).
  QString text(size, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  out = PutChars(out, k1), out = PutChars(out, sect.Nr), out = PutChars(out, k2), out = PutChars(out, k.IdTeren);
  out = PutChars(out, k3), out = PutChars(out, k.NrTarla), out = PutChars(out, k4), out = PutChars(out, k.NrParc);
  out = PutChars(out, k5), out = PutChars(out, k.NrTitlu), out = PutChars(out, k6);
  PutChars(out, QStringView(sup, nSup));
  return text;
}

TReportBind TCompare::LinkBind(const TBindAt& at, const std::vector<TMinMaxRec>& lims) const {
  TReportBind b;
  b.Col = 2, b.Row = at.File;
  b.FileSC = SectorOf(at.File).File;
  b.RowFileSC = at.Row, b.ColFileSC = 9;
  b.HasLim = at.Lim >= 0;
  if (b.HasLim) b.Lim = lims[size_t(at.Lim)];
  return b;
}

void TCompare::WriteNumbered(const QString& caption, TNumbered& s, const TLinks& k, bool complete) {
  R.WriteSection(caption, std::move(s.Lines), nullptr, complete, [&](size_t i, TMsgNodeSC node) {
    if (s.Numbers[i] >= 0) WriteLinkLines(k, s.Numbers[i], node);
  });
}

void TCompare::UpdateMeasuredHeaders(TNumbered& over, TNumbered& under, TNumbered& equal, const TLinks& k,
                                     bool complete) {
  WriteNumbered(QString::fromUtf8("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI:"), over, k, complete);
  WriteNumbered(QString::fromUtf8("VERIFICARE SUPRAFEŢE INCOMPLETE DIN TITLURI:"), under, k, complete);
  WriteNumbered(QString::fromUtf8("VERIFICARE SUPRAFEŢE EGALE CU CELE DIN TITLURI:"), equal, k, complete);
}

void TCompare::UpdateNeutilizateHeader(std::vector<TReportLine>& unused, bool complete) {
  R.WriteSection(QString::fromUtf8("VERIFICARE TITLURI NEUTILIZATE:"), std::move(unused), nullptr, complete);
}

void TCompare::UpdateInexistenteHeader(TNumbered& missing, const TLinks& k, bool complete) {
  WriteNumbered(QString::fromUtf8("VERIFICARE TITLURI INEXISTENTE ÎN BAZA DE DATE:"), missing, k, complete);
}

// The titles' parcels, with the keys the comparisons use; false on a stop.
bool TCompare::LoadTitleParcels(TInfoTitleList& titles) {
  for (int i = 0; i < titles.Count(); ++i) {
    if (!Go()) return false;
    TInfoTitle t = titles.GetInfoTitle(i);
    auto parcs = std::make_shared<TInfoParcList>();
    if (!Db.GetTitleParcList(O.EvitaTpAnulat, true, true, O.ChsDespPren, t.IdTitlu, parcs.get()))
      throw TQueryFailed{Db.LastError()};
    // The tarla and parcel texts tell only a pair's kind: made for the
    // paired titles alone (WriteSameParcels).
    t.IdAll = parcs->GetAllTarlaParcSup(kSep);
    t.SupAllParc = parcs->SupTot();
    t.InfoParcList = parcs;
    titles.SetInfoTitle(i, t);
  }
  return true;
}

void TCompare::IndexLinks(const TInfoTitleList& titles, TLinks& k) const {
  // Each link's number, numbered in the order of first links.
  const int n = k.All.Count();
  TNumberIndex numberOf(k.Distinct);
  std::vector<int> numberOfLink(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const QString& nr = k.All.At(i).NrTitlu;
    int v = numberOf.Find(nr);
    if (v < 0) {
      v = int(k.Distinct.size());
      k.Distinct << nr;
      numberOf.Add(v);
    }
    numberOfLink[size_t(i)] = v;
  }
  // The links grouped by number, each group in the links' order, with each
  // number's area summed as the links come.
  const size_t numbers = size_t(k.Distinct.size());
  k.First.assign(numbers + 1, 0);
  for (int v : numberOfLink) ++k.First[size_t(v) + 1];
  for (size_t v = 0; v < numbers; ++v) k.First[v + 1] += k.First[v];
  std::vector<int> byNumber(static_cast<size_t>(n));
  std::vector<int> next(k.First.begin(), k.First.end() - 1);
  k.Sums.assign(numbers, 0.0);
  for (int i = 0; i < n; ++i) {
    const size_t v = size_t(numberOfLink[size_t(i)]);
    byNumber[size_t(next[v]++)] = i;
    k.Sums[v] += k.All.At(i).SupParc;
    k.SupAll += k.All.At(i).SupParc;
  }
  k.Titles.assign(numbers, 0);
  k.OfTitle.resize(size_t(titles.Count()));
  for (int i = 0; i < titles.Count(); ++i) {
    const int v = numberOf.Find(titles.At(i).NrTitlu);
    k.OfTitle[size_t(i)] = v;
    if (v >= 0) ++k.Titles[size_t(v)];
  }
  // A number of the extract is written under each of its titles, any other
  // once in the missing titles' section.
  k.UsesLeft.resize(numbers);
  for (size_t v = 0; v < numbers; ++v) k.UsesLeft[v] = std::max(1, k.Titles[v]);
  k.Texts.reserve(size_t(n));
  k.Binds.reserve(size_t(n));
  for (int at = 0; at < n; ++at) {
    const TInfoTitleParc& l = k.All.At(byNumber[size_t(at)]);
    k.Texts.push_back(LinkText(l));
    const TMinMaxRec& lim = l.LimImob;
    int limAt = -1;
    if (lim.Xmax > lim.Xmin || lim.Ymax > lim.Ymin) limAt = int(k.Lims.size()), k.Lims.push_back(lim);
    k.Binds.push_back({l.IdxFile, l.IdxRowGrid, limAt});
  }
  // The lines are made: the links' memory goes back before the report's.
  k.All = TInfoTitleParcList();
}

void TCompare::WriteLinkLines(const TLinks& k, int number, TMsgNodeSC node) {
  const bool last = --k.UsesLeft[size_t(number)] <= 0;
  for (int at = k.First[size_t(number)]; at < k.First[size_t(number) + 1]; ++at) {
    QString& text = k.Texts[size_t(at)];
    R.AddBound(last ? std::move(text) : text, LinkBind(k.Binds[size_t(at)], k.Lims), node);
  }
}

// Titles without a number, and numbers used twice; false on a stop.
bool TCompare::WriteNumberSections(const TInfoTitleList& titles) {
  std::vector<TReportLine> noNr, dbl;
  for (int i = 0; i < titles.Count(); ++i) {
    if (!Go()) return false;
    const TInfoTitle& t = titles.At(i);
    if (t.NrTitlu.isEmpty()) noNr.push_back(TitleLine(QString::fromUtf8("Titlul fără număr alocat"), t));
    if (t.IsDbl) dbl.push_back(TitleLine(Fill(QString::fromUtf8("Titlul cu numărul: ..."), {t.NrTitlu}), t));
  }
  R.WriteSection(QString::fromUtf8("TITLURI CE NU AU ALOCAT NUMĂR:"), std::move(noNr));
  R.WriteSection(QString::fromUtf8("TITLURI CE AU ACELAŞI NUMĂR:"), std::move(dbl));
  return true;
}

// Pairs of titles with different numbers holding the same parcels; false on
// a stop.
bool TCompare::WriteSameParcels(const TInfoTitleList& titles, int& pairs) {
  const int n = titles.Count();
  std::vector<TReportLine> same[3];
  // The titles by their parcels' key, each group in the titles' order: a
  // title is paired with the later ones of its group alone.
  QHash<QString, std::vector<int>> byParcels;
  byParcels.reserve(n);
  for (int i = 0; i < n; ++i)
    if (const TInfoTitle& t = titles.At(i); !t.IdAll.isEmpty()) byParcels[t.IdAll].push_back(i);
  for (int i = 0; i < n; ++i) {
    if (!Go()) return false;
    const TInfoTitle& ti = titles.At(i);
    if (ti.IdAll.isEmpty()) continue;
    const std::vector<int>& group = *byParcels.constFind(ti.IdAll);
    for (auto at = std::upper_bound(group.begin(), group.end(), i); at != group.end(); ++at) {
      const TInfoTitle& tj = titles.At(*at);
      if (tj.NrTitlu == ti.NrTitlu) continue;
      TReportLine pair;
      pair.Text = QString::fromUtf8("Titlul „%1” are aceleasi parcele ca titlul „%2”")
                      .arg(ti.NrTitlu.isEmpty() ? QStringLiteral("...") : ti.NrTitlu,
                           tj.NrTitlu.isEmpty() ? QStringLiteral("...") : tj.NrTitlu);
      pair.Children.push_back(TitleLine(Fill(QString::fromUtf8("Titlul cu numărul: ..."), {ti.NrTitlu}), ti));
      pair.Children.push_back(TitleLine(Fill(QString::fromUtf8("Titlul cu numărul: ..."), {tj.NrTitlu}), tj));
      const TInfoParcList* parcs = tj.InfoParcList.get();
      const int kind = !parcs->GetAllParc(kSep).isEmpty() ? 0 : !parcs->GetAllTarla(kSep).isEmpty() ? 1 : 2;
      same[kind].push_back(std::move(pair));
      ++pairs;
    }
  }
  TMsgNodeSC sameNode = R.AddLine(
      SectionCaptionSC(QString::fromUtf8("TITLURI CU NUMĂR DIFERIT CE AU ACELEAŞI PARCELE ŞI ACEIAŞI SUPRAFAŢĂ:"),
                       pairs),
      nullptr, true);
  R.WriteSection(QString::fromUtf8("Cu acelaşi număr de tarla şi acelaşi număr de parcelă:"), std::move(same[0]),
                 sameNode);
  R.WriteSection(QString::fromUtf8("Cu acelaşi număr de tarla şi fără număr de parcelă:"), std::move(same[1]),
                 sameNode);
  R.WriteSection(QString::fromUtf8("Fără număr de tarla şi fără număr de parcelă:"), std::move(same[2]), sameNode);
  return true;
}

// Titles whose area is not the sum of their parcels; false on a stop.
bool TCompare::WriteParcelSums(const TInfoTitleList& titles) {
  std::vector<TReportLine> difParc;
  for (int i = 0; i < titles.Count(); ++i) {
    if (!Go()) return false;
    const TInfoTitle& t = titles.At(i);
    if (SameAreaUAT(t.SupTot, t.SupAllParc)) continue;
    difParc.push_back(TitleLine(
        Fill(QString::fromUtf8("Titlul cu numărul: ..., Suprafaţa reconstituită/constituită: ..., Suprafaţa totală a "
                               "parcelelor: ..., Diferenţa de suprafaţă: ..."),
             {t.NrTitlu, SupChars(t.SupTot).View(), SupChars(t.SupAllParc).View(),
              SupChars(t.SupTot - t.SupAllParc).View()}),
        t));
  }
  R.WriteSection(QString::fromUtf8("TITLURI CU SUPRAFAŢA CONSTITUITĂ/RECONSTITUITĂ DIFERITĂ DE SUMA SUPRAFEŢELOR "
                                   "PARCELELOR:"),
                 std::move(difParc));
  R.AddEmptyLine();
  return true;
}

// The measured-area line of one title and the list it goes into.
TReportLine TCompare::MeasuredLine(const TInfoTitle& t, int number, const TLinks& k, TNumbered** into,
                                   TNumbered& over, TNumbered& under, TNumbered& equal) const {
  const double sum = number >= 0 ? k.Sums[size_t(number)] : 0.0;
  TReportLine l;
  static const TFillText kEqual(QString::fromUtf8(
      "Pentru titlul „...” suprafaţa măsurată însumată (...) este egală cu suprafaţa constituită/reconstituită din "
      "titlul identificat (...)"));
  static const TFillText kOver(QString::fromUtf8(
      "Atenţie: Pentru titlul „...” suprafaţa măsurată însumată (...) depăşeşte suprafaţa constituită/reconstituită "
      "din titlul identificat (...) cu ..."));
  static const TFillText kUnder(QString::fromUtf8(
      "Atenţie: Pentru titlul „...” suprafaţa măsurată însumată (...) este mai mică decât suprafaţa "
      "constituită/reconstituită din titlul identificat (...) cu ..."));
  static const TFillText kNote(
      QString::fromUtf8(" (Notă: Pentru acest titlu totalul suprafeţelor parcelelor este de ...)"));
  if (SameAreaUAT(sum, t.SupTot)) {
    l.Text = kEqual.Fill({t.NrTitlu, SupChars(sum).View(), SupChars(t.SupTot, true).View()});
    *into = &equal;
  } else {
    if (sum > t.SupTot) {
      l.Text = kOver.Fill({t.NrTitlu, SupChars(sum).View(), SupChars(t.SupTot, true).View(),
                            SupChars(sum - t.SupTot).View()});
      *into = &over;
    } else {
      l.Text = kUnder.Fill({t.NrTitlu, SupChars(sum).View(), SupChars(t.SupTot, true).View(),
                             SupChars(t.SupTot - sum).View()});
      *into = &under;
    }
    if (!SameAreaUAT(t.SupTot, t.SupAllParc)) l.Text += kNote.Fill({SupChars(t.SupAllParc).View()});
  }
  return l;
}

// The measured areas against each title, the unused titles and the numbers
// missing from the extract; a stop here still writes the sections with what
// they hold, so no header claims a clean section. False on a stop.
bool TCompare::WriteMeasured(const TInfoTitleList& titles, const TLinks& k, int& missingCount) {
  const int n = titles.Count();
  TNumbered over, under, equal, missing;
  std::vector<TReportLine> unused;
  // stage: 0 measured areas, 1 unused titles, 2 missing titles, 3 all done.
  int stage = 0;
  bool go = true;
  for (int i = 0; i < n && go; ++i) {
    if (!(go = Go())) break;
    TNumbered* into = nullptr;
    const int number = k.OfTitle[size_t(i)];
    TReportLine l = MeasuredLine(titles.At(i), number, k, &into, over, under, equal);
    into->Lines.push_back(std::move(l));
    into->Numbers.push_back(number);
  }
  if (go) stage = 1;
  for (int i = 0; i < n && go; ++i) {
    if (!(go = Go())) break;
    const TInfoTitle& t = titles.At(i);
    if (k.OfTitle[size_t(i)] < 0) unused.push_back(TitleLine(t.NrTitlu, t));
  }
  if (go) stage = 2;
  for (int v = 0; v < int(k.Distinct.size()); ++v) {
    if (!go || !(go = Go())) break;
    if (k.Titles[size_t(v)] > 0) continue;
    ++missingCount;
    TReportLine l;
    l.Text = k.Distinct[v];
    missing.Lines.push_back(std::move(l));
    missing.Numbers.push_back(v);
  }
  if (go) stage = 3;
  // The sections not reached are not written.
  UpdateMeasuredHeaders(over, under, equal, k, stage > 0);
  if (stage >= 1) UpdateNeutilizateHeader(unused, stage > 1);
  if (stage >= 2) UpdateInexistenteHeader(missing, k, stage > 2);
  return go;
}

TTitleCompareResult TCompare::Run() {
  TTitleCompareResult res;
  const auto stopped = [&] {
    res.End = TTitleCompareEnd::Stopped;
    return res;
  };

  TInfoTitleList titles;
  if (!Db.GetAllInfoTitles(&titles, false, O.EvitaTpAnulat)) throw TQueryFailed{Db.LastError()};
  const int n = titles.Count();
  if (n == 0) {
    res.End = TTitleCompareEnd::NoTitles;
    return res;
  }
  const int cancelled = Db.GetCountTitlesAnulate();
  if (cancelled < 0) throw TQueryFailed{Db.LastError()};
  const int total = n + (O.EvitaTpAnulat ? cancelled : 0);
  if (!LoadTitleParcels(titles)) return stopped();

  TLinks k;
  if (U.GetLinks) U.GetLinks(k.All, titles, FGo, R);
  if (!Go()) return stopped();
  if (k.All.Count() == 0) {
    res.End = TTitleCompareEnd::NoLinks;
    return res;
  }
  IndexLinks(titles, k);

  if (!WriteNumberSections(titles) || !WriteSameParcels(titles, res.Pairs) || !WriteParcelSums(titles))
    return stopped();
  int missingCount = 0;
  if (!WriteMeasured(titles, k, missingCount)) return stopped();

  double supDb = 0, supUat = 0;
  for (int i = 0; i < n; ++i) supDb += titles.At(i).SupTot;
  supUat = k.SupAll;
  const int nd = int(k.Distinct.size());
  R.Finish({Fill(QString::fromUtf8("Număr titluri identificate în baza de date: ... din ..."),
                 {QString::number(n), QString::number(total)}),
            Fill(QString::fromUtf8("Număr titluri anulate din baza de date: ..."), {QString::number(cancelled)}),
            Fill(QString::fromUtf8("Număr total de titluri utilizate în UAT: ..."), {QString::number(nd)}),
            Fill(QString::fromUtf8("Număr titluri din UAT identificate în baza de date: ... din ..."),
                 {QString::number(nd - missingCount), QString::number(nd)}),
            Fill(QString::fromUtf8("Suprafaţa totală a titlurilor din baza de date: ..."), {SupInd(supDb)}),
            Fill(QString::fromUtf8("Suprafaţa totală a titlurilor din UAT: ..."), {SupInd(supUat)})},
           O.ExpandAll);
  return res;
}

}  // namespace

bool SameAreaUAT(double a, double b) { return std::fabs(a - b) < kEps; }

TTitleCompareResult RunTitleCompareUAT(TUATReportRun& run, TRapSource& db, const TTitleCompareUAT& uat,
                                       const TTitleCompareOptions& opt, TProcessButtonSC* button) {
  run.Begin(QString::fromUtf8("VERIFICARE SUPRAFEŢE DIN TITLURI DIN BAZA DE DATE EXTRASĂ DIN „DDAPT”"), button);
  QString label = opt.FileLabel;
  label.remove(QLatin1Char('&'));
  run.AddHeader(label + QString::fromUtf8(": „") + db.FilePath() + QString::fromUtf8("”"));
  run.AddEmptyLine();
  TTitleCompareResult res;
  try {
    res = TCompare(run, db, uat, opt).Run();
  } catch (const TQueryFailed& e) {
    res.End = TTitleCompareEnd::Failed;
    res.Error = GetMsgVUD(295);
    if (!e.Reason.isEmpty()) res.Error += QStringLiteral("\n") + e.Reason;
  } catch (const std::exception& e) {
    res.End = TTitleCompareEnd::Failed;
    res.Error = QString::fromLocal8Bit(e.what());
  }
  // Without titles or links only the opening lines stay; a failure is named
  // in the window too, so the report does not look complete.
  if (!run.Finished()) {
    if (res.End == TTitleCompareEnd::Failed) {
      run.EndQuiet({QString(60, QLatin1Char('_')), res.Error});
    } else if (res.End == TTitleCompareEnd::NoTitles || res.End == TTitleCompareEnd::NoLinks) {
      run.EndQuiet({});
    } else {
      run.Finish({});
    }
  }
  return res;
}

}  // namespace plovit::cadastre::sc
