#include "UATStreetReport.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <QHash>
#include <QThread>

#include "CheckGridSC.h"
#include "CodesVUD.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "PersonList.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "WorkOutputsRenns.h"
#include "ConvVal.h"
#include "ImobileStreet.h"
#include "MsgVUD.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::sc {

namespace {

// The one form of a street name the report compares: the cedilla letters.
QString Fold(const QString& name) { return CommaToCedilla(name); }

QString Ascii(const QString& name) { return QString::fromLatin1(UnicodeToAscii(name)).toUpper(); }

QString StreetText(int type, const QString& name) {
  return type == 255 ? name : StreetTypeAbbrevUAT(type) + QLatin1Char(' ') + name;
}

}  // namespace

int StreetTypeOfTextUAT(const QString& text) {
  if (text.isEmpty()) return 255;
  for (int i = 0; i < CodeTableSize(ctStreetType); ++i)
    if (CodeText(ctStreetType, i, 0).compare(text, Qt::CaseInsensitive) == 0) return i;
  return 255;
}

QString StreetTypeAbbrevUAT(int type) { return type == 255 ? QString() : CodeText(ctStreetType, type, 3); }

void TStreetListingUAT::Warn(TMsgNodeSC under, int number, const QString& a1, const QString& a2, const QString& a3) {
  R.AddLine(GetWarningVUD(number, a1, a2, a3), under);
  ++C.Warnings;
}

namespace {

// A text with a comma-below letter in it.
bool HasCommaBelow(QStringView s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x0218 && c.unicode() <= 0x021B; });
}

// The ranks of texts in their natural order, texts that compare as equal
// sharing one; false when two different texts compare as equal and
// tiesAllowed is not.
bool RankLogical(const std::vector<QString>& texts, bool tiesAllowed, std::vector<uint32_t>& rank) {
  std::vector<size_t> byRank(texts.size());
  for (size_t s = 0; s < byRank.size(); ++s) byRank[s] = s;
  std::sort(byRank.begin(), byRank.end(),
            [&](size_t a, size_t b) { return CompareLogical(texts[a], texts[b]) < 0; });
  rank.assign(texts.size(), 0);
  uint32_t r = 0;
  for (size_t k = 0; k < byRank.size(); ++k) {
    if (k > 0 && CompareLogical(texts[byRank[k - 1]], texts[byRank[k]]) != 0) ++r;
    else if (k > 0 && !tiesAllowed) return false;
    rank[byRank[k]] = r;
  }
  return true;
}

}  // namespace

std::vector<TStreetLineUAT> PrepareStreetsUAT(const TLocalityStreetsUAT& loc) {
  // The entries come in the natural order of their folded texts (stable).
  // Texts of the form "name•type•number" are ordered by their "name•type•"
  // stretches, few and ranked once, then by their numbers, also ranked once:
  // the order of the texts compared whole, as long as no two different
  // stretches compare as equal (a stretch's end is its second bullet, which
  // only a bullet matches); else, or when a text has no two bullets, the
  // texts are compared whole. A text is folded only where it holds a
  // comma-below letter.
  const size_t n = loc.Streets.size();
  const QChar bullet(ChSepBullet);
  // Per entry: its "name•type" stretch as written (the line it gives) and
  // its number after the second bullet as written (-1: no second bullet).
  struct TEntryParts {
    int Street = 0, Number = -1;
    qsizetype Second = -1;
  };
  std::vector<TEntryParts> parts(n);
  struct TStreetAs {
    TStreetLineUAT Line;
    bool Made = false;
    int Stretch = -1;  // its folded "name•type•" stretch
  };
  std::vector<TStreetAs> streets;
  QHash<QStringView, int> streetOf, numberOf;
  QHash<QString, int> stretchOf;
  std::vector<QString> stretches, numbers, foldedNumbers;
  bool split = true;
  for (size_t i = 0; i < n; ++i) {
    const QString& text = loc.Streets[i].Text;
    const qsizetype b1 = text.indexOf(bullet);
    const qsizetype b2 = b1 < 0 ? -1 : text.indexOf(bullet, b1 + 1);
    TEntryParts& e = parts[i];
    e.Second = b2;
    const QStringView head = QStringView(text).first(b2 < 0 ? text.size() : b2);
    auto it = streetOf.constFind(head);
    if (it == streetOf.cend()) {
      TStreetAs s;
      if (b2 >= 0) {
        QString stretch = Fold(text.left(b2 + 1));
        auto st = stretchOf.constFind(stretch);
        if (st == stretchOf.cend()) st = stretchOf.insert(stretch, int(stretches.size())), stretches.push_back(stretch);
        s.Stretch = *st;
      }
      it = streetOf.insert(head, int(streets.size()));
      streets.push_back(std::move(s));
    }
    e.Street = *it;
    if (b2 < 0) {
      split = false;
      continue;
    }
    const QStringView rest = QStringView(text).sliced(b2 + 1);
    auto nt = numberOf.constFind(rest);
    if (nt == numberOf.cend()) {
      nt = numberOf.insert(rest, int(numbers.size()));
      numbers.push_back(rest.toString());
      foldedNumbers.push_back(HasCommaBelow(rest) ? Fold(numbers.back()) : numbers.back());
    }
    e.Number = *nt;
  }
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::vector<uint32_t> stretchRank, numberRank;
  if (split && RankLogical(stretches, false, stretchRank)) {
    RankLogical(foldedNumbers, true, numberRank);
    std::vector<uint64_t> key(n);
    for (size_t i = 0; i < n; ++i)
      key[i] = uint64_t(stretchRank[size_t(streets[size_t(parts[i].Street)].Stretch)]) << 32 |
               numberRank[size_t(parts[i].Number)];
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key[a] < key[b]; });
  } else {
    std::vector<QString> keys;
    keys.reserve(n);
    for (const TStreetEntryUAT& e : loc.Streets) keys.push_back(Fold(e.Text));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return CompareLogical(keys[a], keys[b]) < 0; });
  }
  std::vector<TStreetLineUAT> out;
  out.reserve(n);
  // What an entry's street and type give, worked out once per street (a
  // locality names a few streets many times).
  for (size_t i : order) {
    const QString& text = loc.Streets[i].Text;
    const TEntryParts& e = parts[i];
    TStreetAs& as = streets[size_t(e.Street)];
    if (!as.Made) {
      const qsizetype b1 = text.indexOf(bullet);
      const QStringView head = QStringView(text).first(e.Second < 0 ? text.size() : e.Second);
      TStreetLineUAT& s = as.Line;
      s.Name = Fold(b1 < 0 ? text : text.left(b1));
      s.Type = StreetTypeOfTextUAT(b1 < 0 ? QString() : head.sliced(b1 + 1).toString());
      s.NoStreet = s.Name == QStringLiteral("ZZ");
      if (s.NoStreet) {
        s.Display = QString::fromUtf8("Fără stradă");
        s.Name.clear();
      } else {
        s.Display = StreetText(s.Type, s.Name);
      }
      if (s.Type != 255 && !s.Name.isEmpty()) s.Ascii = Ascii(s.Name);
      as.Made = true;
    }
    TStreetLineUAT l = as.Line;
    l.Entry = i;
    if (e.Second >= 0) {
      const qsizetype b3 = text.indexOf(bullet, e.Second + 1);
      l.Nr = b3 < 0 ? numbers[size_t(e.Number)] : text.mid(e.Second + 1, b3 - e.Second - 1);
    }
    out.push_back(std::move(l));
  }
  return out;
}

bool TStreetListingUAT::WriteLocality(const TLocalityStreetsUAT& loc) {
  return WriteLocality(loc, PrepareStreetsUAT(loc));
}

bool TStreetListingUAT::WriteLocality(const TLocalityStreetsUAT& loc, const std::vector<TStreetLineUAT>& ready) {
  if (!R.Step()) return false;
  TMsgNodeSC locNode = R.AddLine(loc.Name, nullptr, false);
  const auto neighbours = [&](const QString& caption, std::vector<TReportLine> lines) {
    if (lines.empty()) return;
    SortReportLines(lines);
    TMsgNodeSC node = R.AddLine(caption, locNode);
    for (const auto& l : lines) R.AddEntry(l, node);
  };
  neighbours(QString::fromUtf8("Imobile cu număr poştal ce nu se învecinează cu propria stradă"), loc.NotOwnStreet);
  neighbours(QString::fromUtf8("Imobile cu număr poştal ce nu se învecinează cu o stradă"), loc.NoStreet);
  C.NotOwnStreet += int(loc.NotOwnStreet.size());
  C.NoStreet += int(loc.NoStreet.size());

  if (ready.empty()) return true;

  TCheckStreet checker([&](int, int, int no, const QString& s1, const QString& s2, const QString& s3, intptr_t) {
    Warn(locNode, no, s1, s2, s3);
  });
  TMsgNodeSC streetNode = nullptr;
  QString streetKey, streetText;
  std::vector<std::pair<QString, TMsgNodeSC>> numbers;  // the group's postal numbers and their lines
  const auto endGroup = [&] {
    // A number used n > 1 times: warned once (in the order of its first
    // line), every line of it marked.
    QHash<QString, size_t> firstOf;
    std::vector<std::vector<size_t>> lines;  // per distinct number, its lines
    firstOf.reserve(qsizetype(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i) {
      const auto it = firstOf.constFind(numbers[i].first);
      if (it != firstOf.cend()) {
        lines[*it].push_back(i);
        continue;
      }
      firstOf.insert(numbers[i].first, lines.size());
      lines.push_back({i});
    }
    for (const std::vector<size_t>& same : lines) {
      if (same.size() < 2) continue;
      const QString& nr = numbers[same.front()].first;
      if (auto* v = MsgListViewSC())
        for (size_t j : same) v->SetNodeText(numbers[j].second, nr + QLatin1Char('*'));
      Warn(streetNode, 574, streetText, nr, QString::number(same.size()));
    }
    numbers.clear();
  };
  for (const TStreetLineUAT& l : ready) {
    if (!R.Step()) return false;
    if (!streetNode || l.Display != streetText) {
      if (streetNode) endGroup();
      streetText = l.Display;
      streetNode = R.AddLine(l.Display, locNode);
      if (l.Type != 255 && !l.Name.isEmpty()) {
        checker.AddStr(l.Name, uint8_t(l.Type));
      }
      if (!l.NoStreet) ++C.Streets;
    }
    if (l.Type != 255 && !l.Name.isEmpty()) FListed.push_back({loc.Siruta, l.Type, l.Name, l.Ascii, l.Nr});
    TReportLine line;
    line.Text = l.Nr;
    line.Bind = loc.Streets[l.Entry].Bind;
    TMsgNodeSC nrNode = R.AddEntry(line, streetNode);
    if (l.Nr != E.NoText) numbers.push_back({l.Nr, nrNode});
  }
  if (streetNode) endGroup();
  if (checker.Count() > 1) {
    const int last = checker.Count() - 1;
    int count = 0;
    checker.CheckDblWithDiacritice(0, last, 571, 0, true, count);
    checker.CheckDifOneChar(0, last, 572, 0, true, count);
    checker.CheckInversWord(0, last, 577, 0, true, count);
    checker.CheckMultipleStrType(0, last, 573, 0, count);
  }
  return true;
}

bool TStreetListingUAT::HasStreet(int32_t siruta, int type, const QString& name) const {
  const QString f = Fold(name);
  return std::any_of(FListed.begin(), FListed.end(),
                     [&](const TListed& l) { return l.Siruta == siruta && l.Type == type && l.Name == f; });
}

bool TStreetListingUAT::HasNrPost(int32_t siruta, int type, const QString& name, const QString& nr) const {
  const QString a = Ascii(name);
  return std::any_of(FListed.begin(), FListed.end(), [&](const TListed& l) {
    return l.Siruta == siruta && l.Type == type && l.AsciiName == a && l.NrPost == nr;
  });
}

bool TStreetListingUAT::WritePersons(std::vector<TPersonAddrUAT> persons, int32_t uatSiruta) {
  if (persons.empty() || FListed.empty()) return true;
  TMsgNodeSC node = R.AddLine(QStringLiteral("Adrese persoane"), nullptr, false);
  std::stable_sort(persons.begin(), persons.end(),
                   [](const TPersonAddrUAT& a, const TPersonAddrUAT& b) { return a.Name < b.Name; });
  const auto warn = [&](const TPersonAddrUAT& p, const QString& text) {
    TReportLine l;
    l.Text = text;
    l.Bind = p.Bind;
    R.AddEntry(l, node);
    ++C.Warnings;
  };
  const auto locName = [&](int32_t s) { return E.LocalityName ? E.LocalityName(s) : QString::number(s); };
  for (const TPersonAddrUAT& p : persons) {
    if (!R.Step()) return false;
    if (p.Sirsup != uatSiruta) continue;
    const QString street = StreetText(p.StrType, Fold(p.StrName));
    if (!HasStreet(p.Siruta, p.StrType, p.StrName))
      warn(p, GetWarningVUD(578, p.Name, street, locName(p.Siruta)));
    if (!p.NrPost.isEmpty() && !HasNrPost(p.Siruta, p.StrType, p.StrName, p.NrPost))
      warn(p, GetWarningVUD(579, p.Name, p.NrPost, street));
  }
  for (const TPersonAddrUAT& p : persons) {
    if (!R.Step()) return false;
    if (p.Sirsup == uatSiruta || !E.StreetExist) continue;
    bool hasStreets = false;
    if (E.StreetExist(p.Siruta, p.StrType, p.StrName, hasStreets) || !hasStreets) continue;
    int typeOut = 255;
    const QString proposal = E.FindStreet ? E.FindStreet(p.Siruta, p.StrType, p.StrName, typeOut) : QString();
    QString text = QString::fromUtf8("”") + StreetText(p.StrType, p.StrName) + QString::fromUtf8("”");
    if (!proposal.isEmpty() && (proposal != p.StrName || typeOut != p.StrType))
      text += QString::fromUtf8(" (stradă posibilă ”") + StreetText(typeOut, proposal) + QString::fromUtf8("”)");
    warn(p, GetWarningVUD(595, p.Name, text, locName(p.Siruta)));
  }
  return true;
}

}  // namespace plovit::cadastre::sc

// ------------------------------------------------------------------ the run


namespace plovit::cadastre::sc {

namespace {

// The holders' addresses of one row of a sector file that have a street.
void PersonAddresses(const TFileDocCad& reader, int r, int uatRow, const QString& file,
                     std::vector<TPersonAddrUAT>& out) {
  // The holders alone, read afresh (the file is only read: no record kept).
  TWorkRecord rec;
  reader.Rows().ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
  if (rec.Unread[TWorkRecord::rpPersons]) return;
  const TPersonList& list = rec.Persons;
  for (int k = 0; k < list.Count(); ++k) {
    const TPerson p = list.GetPerson(k);
    if (!p.Address.IsValid() || p.Address.StreetName().isEmpty()) continue;
    TPersonAddrUAT a;
    a.Name = p.GetTextNume();
    a.Siruta = p.Address.Siruta();
    a.Sirsup = p.Address.GetAddressSirutaUAT();
    a.StrType = p.Address.StreetType < 0 ? 255 : p.Address.StreetType;
    a.StrName = p.Address.StreetName();
    a.NrPost = p.Address.PostalNumber;
    a.Bind.Col = colUatNrSect, a.Bind.Row = uatRow;
    a.Bind.FileSC = file, a.Bind.RowFileSC = r, a.Bind.ColFileSC = wcPersoane;
    out.push_back(std::move(a));
  }
}

// One sector file of the UAT's table as read for the report: of every
// property only what the listing reads (its brief, its land's outline and
// extent), a property whose text does not read left out whole as the full
// reading leaves it. (The holders are read on the report's thread: a
// person's reading keeps its notes in a list of the program.)
struct TSectorReadUAT {
  std::unique_ptr<TFileDocCad> Reader;
  TReadResult Result;
};

TSectorReadUAT ReadSectorUAT(const QString& file) {
  TSectorReadUAT out;
  out.Reader = std::make_unique<TFileDocCad>(true);
  out.Reader->ReadBriefsOnly(true);
  int32_t ver = 0;
  out.Result = out.Reader->LoadFromSCxmlFileToStrArray(file, false, ver);
  return out;
}

// Jobs 0..n-1 done on workers a few ahead of the report's thread, which
// takes their results in order (a job's exception comes out of its Take).
// A job touches nothing the report's thread uses meanwhile. The workers are
// stopped and waited for when the object goes; with fewer than two jobs
// each is done by Take.
template <class T>
class TInOrderAheadUAT {
 public:
  // workers < 0: up to eight, as many as the cores the process may use.
  TInOrderAheadUAT(size_t n, std::function<T(size_t)> job, int workers = -1)
      : FJob(std::move(job)), FN(n), FDone(n), FErr(n) {
    const int hw = std::max(1, QThread::idealThreadCount());
    if (workers < 0) workers = n < 2 ? 0 : std::min({8, hw, int(n)});
    FAhead = size_t(2 * workers);
    for (int w = 0; w < workers; ++w) FPool.emplace_back([this] { Work(); });
  }
  ~TInOrderAheadUAT() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FQuit = true;
    }
    FWake.notify_all();
    for (std::thread& t : FPool) t.join();
  }
  TInOrderAheadUAT(const TInOrderAheadUAT&) = delete;
  TInOrderAheadUAT& operator=(const TInOrderAheadUAT&) = delete;

  // Something done with, handed over to be destroyed on a worker (here when
  // none); a worker destroys what it was handed before it takes a new job.
  void Drop(std::shared_ptr<void> done) {
    if (FPool.empty()) return;
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FDrops.push_back(std::move(done));
    }
    FWake.notify_one();
  }

  T Take(size_t k) {
    if (FPool.empty()) return FJob(k);
    std::unique_lock<std::mutex> lock(FMutex);
    FTaken = std::max(FTaken, k + 1);
    FWake.notify_all();
    FReady.wait(lock, [&] { return FDone[k].has_value() || FErr[k]; });
    if (FErr[k]) std::rethrow_exception(std::exchange(FErr[k], nullptr));
    T out = std::move(*FDone[k]);
    FDone[k].reset();
    return out;
  }

 private:
  void Work() {
    for (;;) {
      size_t k = 0;
      {
        std::unique_lock<std::mutex> lock(FMutex);
        FWake.wait(lock, [&] { return FQuit || !FDrops.empty() || (FNext < FN && FNext < FTaken + FAhead); });
        if (!FDrops.empty()) {
          std::shared_ptr<void> drop = std::move(FDrops.back());
          FDrops.pop_back();
          lock.unlock();
          continue;
        }
        if (FQuit) return;
        k = FNext++;
      }
      std::optional<T> done;
      std::exception_ptr err;
      try {
        done.emplace(FJob(k));
      } catch (...) {
        err = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(FMutex);
        FDone[k] = std::move(done);
        FErr[k] = err;
      }
      FReady.notify_all();
    }
  }
  const std::function<T(size_t)> FJob;
  const size_t FN;
  std::vector<std::optional<T>> FDone;
  std::vector<std::exception_ptr> FErr;
  std::vector<std::shared_ptr<void>> FDrops;
  std::vector<std::thread> FPool;
  std::mutex FMutex;
  std::condition_variable FWake, FReady;
  size_t FNext = 0, FTaken = 0, FAhead = 0;
  bool FQuit = false;
};

// The sector files read, handed in the table's order to the workers that
// gather each locality's properties from them; a file goes once every
// locality has taken its properties. The workers tell when their locality
// is gathered, with its property count.
class TGatherFeedUAT {
 public:
  explicit TGatherFeedUAT(int localities) : FLocalities(localities) {}
  void Push(std::shared_ptr<TSectorReadUAT> read, int row) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FReads.push_back({std::move(read), row, FLocalities});
    }
    FChanged.notify_all();
  }
  // No more files: complete, or the run stopped.
  void End(bool complete) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      if (FEnded) return;
      FEnded = true;
      FComplete = complete;
    }
    FChanged.notify_all();
  }
  // The k-th file and its UAT row, waited for; none once the feed ended before it.
  std::shared_ptr<TSectorReadUAT> At(size_t k, int& row) {
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [&] { return k < FReads.size() || FEnded; });
    if (k >= FReads.size()) return nullptr;
    row = FReads[k].Row;
    return FReads[k].Read;
  }
  // A locality took its properties of the k-th file: the file, for the
  // last of them to let go.
  std::shared_ptr<TSectorReadUAT> Taken(size_t k) {
    std::lock_guard<std::mutex> lock(FMutex);
    return --FReads[k].Left == 0 ? std::move(FReads[k].Read) : nullptr;
  }
  bool Complete() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FComplete;
  }
  void Gathered(int count) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      ++FGathered;
      FCount += count;
    }
    FChanged.notify_all();
  }
  // The properties of every locality, once all are gathered.
  int WaitGathered() {
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [&] { return FGathered >= FLocalities; });
    return FCount;
  }

 private:
  struct TFed {
    std::shared_ptr<TSectorReadUAT> Read;
    int Row;
    int Left;
  };
  const int FLocalities;
  std::mutex FMutex;
  std::condition_variable FChanged;
  std::deque<TFed> FReads;
  bool FEnded = false, FComplete = false;
  int FGathered = 0, FCount = 0;
};

// The UAT's rows as the run found them: each row's sector file on disk
// (empty for a row without one) and sector number.
class TSectorFilesUAT {
 public:
  explicit TSectorFilesUAT(const TFileUAT& uat) {
    const int n = std::max(0, uat.Sectors().RowCount());
    FFiles.resize(size_t(n));
    FNrSect.resize(size_t(n));
    for (int row = 0; row < n; ++row) {
      FNrSect[size_t(row)] = uat.Sectors().Cell(colUatNrSect, row);
      if (row > 0 && !uat.Sectors().RowIsEmpty(row)) FFiles[size_t(row)] = uat.SectorFile(row);
    }
  }
  const QString& Of(int row) const { return At(FFiles, row); }
  const QString& NrSect(int row) const { return At(FNrSect, row); }

 private:
  static const QString& At(const std::vector<QString>& v, int row) {
    static const QString none;
    return row >= 0 && size_t(row) < v.size() ? v[size_t(row)] : none;
  }
  std::vector<QString> FFiles, FNrSect;
};

// The lines of one of the two neighbour lists: their "..." filled with the
// sector number, bound to the property's table row and sector-file row.
std::vector<TReportLine> NeighbourLines(const TStringList& list, const TFileDocCad& work,
                                        const TSectorFilesUAT& files) {
  std::vector<TReportLine> out;
  for (int i = 0; i < list.Count(); ++i) {
    const int r = int(list.Objects(i));
    const int idx = size_t(r) < work.LstIdxFile().size() ? work.LstIdxFile()[size_t(r)] : 0;
    TReportLine l;
    l.Text = list.Strings(i);
    const QString& nrSect = files.NrSect(idx);
    for (int at; (at = l.Text.indexOf(QStringLiteral("..."))) >= 0;) l.Text.replace(at, 3, nrSect);
    l.Text = l.Text.trimmed();
    l.Bind.Col = colUatNrSect, l.Bind.Row = idx;
    l.Bind.FileSC = files.Of(idx);
    l.Bind.RowFileSC = size_t(r) < work.LstRowFile().size() ? work.LstRowFile()[size_t(r)] : 0;
    l.Bind.ColFileSC = wcNrPostal;
    if (size_t(r) < work.LstLimImob().size()) l.Bind.HasLim = true, l.Bind.Lim = work.LstLimImob()[size_t(r)];
    out.push_back(std::move(l));
  }
  return out;
}

// One locality's listing made ready from its work: the neighbour lists, the
// street entries with their lines, the counts the postal-number list adds.
struct TLocalityReadyUAT {
  TLocalityStreetsUAT Loc;
  std::vector<TStreetLineUAT> Lines;
  int32_t Intra = 0, NoStr = 0, NrPost = 0, NoNrPost = 0;
};

// The street entries' lines are made on a thread of their own while the
// neighbour lists are worked out here; the work, once both lists are taken,
// goes to letGo (to be destroyed elsewhere).
TLocalityReadyUAT PrepareLocalityUAT(std::unique_ptr<TFileDocCad> owned, int32_t code, const QString& name,
                                     const TStreetRunOptions& opt, const TSectorFilesUAT& files,
                                     const std::function<void(std::shared_ptr<void>)>& letGo, bool threads) {
  TLocalityReadyUAT out;
  TFileDocCad& work = *owned;
  TStringList notStr, notVec, streets;
  SaveStrNrPostToList(work, code, opt.OptNrPost, &streets, out.Intra, out.NoStr, out.NrPost, out.NoNrPost);
  TLocalityStreetsUAT& loc = out.Loc;
  loc.Siruta = code;
  loc.Name = name;
  for (int i = 0; i < streets.Count(); ++i) {
    const int r = int(streets.Objects(i));
    const int idx = size_t(r) < work.LstIdxFile().size() ? work.LstIdxFile()[size_t(r)] : 0;
    TStreetEntryUAT e;
    e.Text = streets.Strings(i);
    e.Bind.Col = colUatNrSect, e.Bind.Row = idx;
    e.Bind.FileSC = files.Of(idx);
    e.Bind.RowFileSC = size_t(r) < work.LstRowFile().size() ? work.LstRowFile()[size_t(r)] : 0;
    e.Bind.ColFileSC = wcNrPostal;
    if (size_t(r) < work.LstLimImob().size()) e.Bind.HasLim = true, e.Bind.Lim = work.LstLimImob()[size_t(r)];
    loc.Streets.push_back(std::move(e));
  }
  // The lines read loc.Streets alone; the neighbour lists are other members.
  std::future<std::vector<TStreetLineUAT>> lines =
      std::async(threads ? std::launch::async : std::launch::deferred, [&loc] { return PrepareStreetsUAT(loc); });
  struct TJoin {
    std::future<std::vector<TStreetLineUAT>>& F;
    ~TJoin() {
      if (F.valid()) F.wait();
    }
  } join{lines};
  CheckStrVecNrPost(work, code, false, opt.OptNrPost.NoText, &notStr, &notVec);
  loc.NotOwnStreet = NeighbourLines(notStr, work, files);
  loc.NoStreet = NeighbourLines(notVec, work, files);
  letGo(std::shared_ptr<TFileDocCad>(std::move(owned)));
  out.Lines = lines.get();
  return out;
}

}  // namespace

TStreetRunEnd RunStreetReportUAT(TUATReportRun& run, TFileUAT& uat, const TStreetReportEnv& env,
                                 const TStreetRunOptions& opt, TProcessButtonSC* button) {
  const int32_t uatSiruta = uat.Info().Siruta;
  TLocalityWorks locs;
  if (!LoadLocalityWorks(uatSiruta, true, locs)) return TStreetRunEnd::NoLocality;
  run.Begin(QString::fromUtf8("RAPORT VERIFICARE STRĂZI ŞI NUMERE POŞTALE - UAT ") + uat.NumeUAT.toUpper(), button);
  run.AddEmptyLine();
  std::vector<TPersonAddrUAT> persons;

  // Every sector file read ahead on workers and taken here in the table's
  // order for its persons' addresses, then handed to the localities'
  // workers: each gathers its own properties from every file, in the same
  // order, then makes its listing ready (the work going once read); the
  // listings are written here in the localities' order.
  const TSectorFilesUAT files(uat);
  std::vector<int> readRows;
  for (int row = 1; row < uat.Sectors().RowCount(); ++row)
    if (!files.Of(row).isEmpty()) readRows.push_back(row);
  const size_t nLoc = locs.Works.size();
  // With a single core the workers would only take turns with this thread:
  // then everything is done here, in the same order, each file handed to
  // every locality as soon as its persons are read and let go at once (the
  // memory one file took serving the next).
  const bool threads = QThread::idealThreadCount() > 1;
  TGatherFeedUAT feed{int(nLoc)};
  // The readers' workers also destroy what the localities are done with:
  // the files all of them took, their works once read.
  TInOrderAheadUAT<TSectorReadUAT> ahead(
      readRows.size(), [&](size_t k) { return ReadSectorUAT(files.Of(readRows[k])); }, threads ? -1 : 0);
  const auto letGo = [&ahead](std::shared_ptr<void> done) { ahead.Drop(std::move(done)); };
  TInOrderAheadUAT<TLocalityReadyUAT> localities(
      nLoc,
      [&](size_t k) {
        if (!threads)
          return PrepareLocalityUAT(std::move(locs.Works[k]), locs.Codes[k], locs.Names.value(int(k)), opt, files,
                                    letGo, false);
        TLocalityReadyUAT out;
        TFileDocCad* target = locs.Works[k].get();
        // Told once gathered (on every path), while the work is still here.
        struct TTell {
          TGatherFeedUAT& Feed;
          const TFileDocCad* Work;
          bool Told = false;
          void Tell() {
            if (!std::exchange(Told, true)) Feed.Gathered(Work->CountImobile());
          }
          ~TTell() { Tell(); }
        } tell{feed, target};
        int row = 0;
        for (size_t j = 0;; ++j) {
          std::shared_ptr<TSectorReadUAT> read = feed.At(j, row);
          if (!read) break;
          read->Reader->AddImobileTo({locs.Codes[k]}, row, 255, false, {target});
          read.reset();
          if (std::shared_ptr<TSectorReadUAT> last = feed.Taken(j)) letGo(std::move(last));
        }
        tell.Tell();
        if (!feed.Complete()) return out;
        return PrepareLocalityUAT(std::move(locs.Works[k]), locs.Codes[k], locs.Names.value(int(k)), opt, files,
                                  letGo, true);
      },
      threads ? int(nLoc) : 0);
  // The feed ends on every path, before the localities' workers are waited for.
  struct TEndFeed {
    TGatherFeedUAT& Feed;
    ~TEndFeed() { Feed.End(false); }
  } endFeed{feed};
  {
    size_t nextRead = 0;
    for (int row = 1; row < uat.Sectors().RowCount(); ++row) {
      if (!run.Step()) break;
      if (uat.Sectors().RowIsEmpty(row)) continue;
      const QString written = uat.Sectors().Cell(kUATColFile, row);
      const QString& file = files.Of(row);
      if (file.isEmpty()) {
        if (!written.isEmpty()) run.NoteUnreadFile(row, written, QString::fromUtf8("fişierul nu există"));
        continue;
      }
      auto read = std::make_shared<TSectorReadUAT>(ahead.Take(nextRead++));
      if (!read->Result) {
        run.NoteUnreadFile(row, written,
                           read->Result.reason.isEmpty() ? GetMsgVUD(read->Result.msgNo) : read->Result.reason);
        continue;
      }
      const TFileDocCad& reader = *read->Reader;
      for (int r = reader.GetFirstRow(); r <= reader.GetLastRow(); ++r) {
        if (!run.Step()) break;
        PersonAddresses(reader, r, row, file, persons);
      }
      if (threads) {
        feed.Push(std::move(read), row);
      } else if (!run.Stopped()) {
        // One pass over the file's rows hands each to its locality.
        read->Reader->AddImobileTo(locs.Codes, row, 255, false, locs.Targets());
      }
    }
  }
  feed.End(!run.Stopped());
  if (run.Stopped()) {
    run.Finish({});
    return TStreetRunEnd::Stopped;
  }

  TStreetListingUAT listing(run, env);
  int32_t nIntra = 0, nNoStr = 0, nNrPost = 0, nNoNrPost = 0;
  int gathered = 0;
  if (threads)
    gathered = feed.WaitGathered();
  else
    for (const auto& w : locs.Works) gathered += w->CountImobile();
  if (gathered > 0) {
    BeginUpdateMsgSC(false);
    for (size_t k = 0; k < nLoc && run.Step(); ++k) {
      auto ready = std::make_shared<TLocalityReadyUAT>(localities.Take(k));
      nIntra += ready->Intra, nNoStr += ready->NoStr, nNrPost += ready->NrPost, nNoNrPost += ready->NoNrPost;
      const bool written = listing.WriteLocality(ready->Loc, ready->Lines);
      letGo(std::move(ready));
      if (!written) break;
    }
    if (!run.Stopped()) listing.WritePersons(std::move(persons), uatSiruta);
    EndUpdateMsgSC(false, opt.ExpandAll && !run.Stopped());
  }
  if (run.Stopped()) {
    run.Finish({});
    return TStreetRunEnd::Stopped;
  }
  const TStreetReportCounts& c = listing.Counts();
  const auto n = [](int v) { return QString::number(v); };
  run.Finish({QString::fromUtf8("Număr de localităţi: %1").arg(locs.Codes.size()),
              QString::fromUtf8("Număr de străzi: %1").arg(c.Streets),
              QString::fromUtf8("Număr de numere poştale: %1").arg(nNrPost),
              QString::fromUtf8("Număr imobile din intravilan fără stradă: %1 din %2").arg(n(nNoStr), n(nIntra)),
              QString::fromUtf8("Număr imobile din intravilan fără numere poştale: %1 din %2").arg(n(nNoNrPost), n(nIntra)),
              QString::fromUtf8("Număr imobile cu număr poştal ce nu se învecinează cu propria stradă: %1").arg(c.NotOwnStreet),
              QString::fromUtf8("Număr imobile cu număr poştal ce nu se învecinează cu o stradă: %1").arg(c.NoStreet),
              QString::fromUtf8("Număr mesaje de atenţionare: %1").arg(c.Warnings)},
             opt.ExpandAll);
  return TStreetRunEnd::Done;
}

}  // namespace plovit::cadastre::sc
