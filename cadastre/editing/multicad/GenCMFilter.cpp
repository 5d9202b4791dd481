#include "GenCMFilter.h"

#include <QElapsedTimer>
#include <cmath>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMCriteria.h"
#include "FilterImob.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "PersonList.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr double kSupEps = 0.0001;
const QString kFltIndent = QStringLiteral("     ");

// The labels of the criteria that matched, joined as the program lists words
// (", " between, " şi " before the last). Kept per use, not in the shared
// word list, so that the model's own texts cannot mix into it.
class TWords {
 public:
  void Add(const QString& w) { FWords << w; }
  bool IsEmpty() const { return FWords.isEmpty(); }
  QString Take() {
    QString t;
    for (int i = 0; i < FWords.size(); ++i) {
      if (i > 0) t += i == FWords.size() - 1 ? SepFinEnum : SepEnum;
      t += FWords[i];
    }
    FWords.clear();
    return t;
  }

 private:
  QStringList FWords;
};

struct TNameKey {
  QByteArray name, first;
};

// The name and first-name keys of the person-name entries.
QList<TNameKey> NameKeys(const TFilterImob& f) {
  QList<TNameKey> keys;
  for (const QString& raw : f.LstPers) {
    const QString e = raw.trimmed();
    if (e.isEmpty()) continue;
    const int sp = e.indexOf(u' ');
    TNameKey k;
    if (sp < 0) {
      k.name = UpperNoDiacritics(e);
    } else {
      k.name = UpperNoDiacritics(e.left(sp).trimmed());
      const QString rest = e.mid(sp + 1).trimmed();
      k.first = UpperNoDiacritics(rest.section(u' ', 0, 0).trimmed());
    }
    keys << k;
    if (f.IgnorePrenume && sp > 0) keys << TNameKey{UpperNoDiacritics(e), QByteArray()};
  }
  return keys;
}

const char* const kDosGenLabels[] = {
    "cu număr de dosar depus", "fără număr de dosar depus", "cu încheiere de respingere",
    "fără încheiere de respingere", "cu număr de dosar redepus", "fără număr de dosar redepus",
    "cu număr IE, CF sau cadastral", "fără număr IE, CF sau cadastral", "cu încheiere de intabulare",
    "fără încheiere de intabulare"};

bool DosGenHolds(int idx, const TInfoDosar& d) {
  const bool ieCfCad = !d.NrIE.isEmpty() || !d.NrCF.isEmpty() || !d.NrCad.isEmpty();
  switch (idx) {
    case 0: return !d.NrDosDep.isEmpty();
    case 1: return d.NrDosDep.isEmpty();
    case 2: return !d.NrIncResp.isEmpty();
    case 3: return d.NrIncResp.isEmpty();
    case 4: return !d.NrDosRedep.isEmpty();
    case 5: return d.NrDosRedep.isEmpty();
    case 6: return ieCfCad;
    case 7: return !ieCfCad;
    case 8: return !d.NrIncIntab.isEmpty();
    case 9: return d.NrIncIntab.isEmpty();
    default: return false;
  }
}

template <typename Pred>
bool AnyEntry(const QStringList& l, Pred&& pred) {
  for (const QString& e : l)
    if (pred(e)) return true;
  return false;
}

// The property criteria over one property; the matches counted.
int TestImobil(const TFilterImob& f, const TImobil& im, const QString& col5, const QString& col6, TWords& w,
               int32_t& chk) {
  int n = 0;
  if (!f.LstNrCadIE.isEmpty()) {
    for (const QString& e : f.LstNrCadIE) {
      QList<bool> kinds;
      if (!im.FindNrIeCfCad(e, kinds)) continue;
      if (kinds.value(0)) w.Add(QStringLiteral("număr IE"));
      if (kinds.value(1)) w.Add(QStringLiteral("număr CF"));
      if (kinds.value(2)) w.Add(QStringLiteral("număr cadastral"));
      ++n;
      break;
    }
  }
  auto list = [&](const QStringList& l, const QString& label, auto&& pred) {
    if (AnyEntry(l, pred)) {
      w.Add(label);
      ++n;
    }
  };
  list(f.LstNrTarla, QStringLiteral("număr tarla"),
       [&](const QString& e) { return im.HasTarla(e, f.InclDerivTarla, chk); });
  list(f.LstNrParc, QStringLiteral("număr parcela"),
       [&](const QString& e) { return im.HasParcela(e, f.InclDerivParc, chk); });
  list(f.LstNrTitlu, QStringLiteral("număr titlu"), [&](const QString& e) { return im.HasTitlu(e, chk); });
  list(f.LstLocStr, QStringLiteral("strada"), [&](const QString& e) { return im.HasLocStr(e, col5); });
  list(f.LstNrPost, QStringLiteral("număr poştal"), [&](const QString& e) { return im.HasNrPost(e, col6); });
  if (std::fabs(f.SupMin) >= kSupEps || std::fabs(f.SupMax) >= kSupEps) {
    const double a = RoundSup(im.GetSmasTeren());
    bool in = false;
    if (std::fabs(f.SupMax - f.SupMin) < kSupEps)
      in = std::fabs(a - f.SupMin) < kSupEps;
    else if (f.SupMax > f.SupMin)
      in = a >= f.SupMin && a <= f.SupMax;
    if (in) {
      w.Add(QStringLiteral("suprafaţa măsurată"));
      ++n;
    }
  }
  if (f.SubparcMin >= 0 || f.SubparcMax >= 0) {
    const int c = im.GetCountSubparceleTeren();
    if (c >= f.SubparcMin && c <= f.SubparcMax) {
      w.Add(QStringLiteral("număr subparcele"));
      ++n;
    }
  }
  for (int i = 0; i < f.LstBoolTipCatFol.Count(); ++i)
    if (f.LstBoolTipCatFol.GetBool(i) && im.HasCategFol(uint8_t(i))) {
      w.Add(QStringLiteral("categoria de folosinţă ") + CodeText(ctCategFol, i, 0));
      ++n;
    }
  for (int i = 0; i < f.LstBoolImobGen.Count() && i < kImobGenCountCM; ++i)
    if (f.LstBoolImobGen.GetBool(i) && ImobGenHolds(i, im, chk)) {
      w.Add(QString::fromUtf8(kImobGenWords[i]));
      ++n;
    }
  return n;
}

// The observations test of persons and deeds: the whole list as one line
// first, then each entry.
template <typename Pred>
bool ObsMatches(const QStringList& l, Pred&& has) {
  if (l.isEmpty()) return false;
  if (has(JoinLines(l.join(u'\n'), false))) return true;
  return AnyEntry(l, has);
}

struct TRetained {
  QString text;
  int32_t chk = 0;
};

}  // namespace

QString TCMFilterRun::CountLine() const {
  return QStringLiteral("Număr imobile identificate: %1 din %2").arg(Reported).arg(TotalImob);
}

namespace {

// The persons of a row that meet the person criteria (all of them under
// AND), each with the words of the criteria it met.
QList<TRetained> PersonEntriesCM(const TFilterImob& f, const QList<TNameKey>& names, const TPersonList& persons,
                                 bool isAnd, int cntPers, TWords& w) {
  QList<TRetained> persRet;
  for (int i = 0; i < persons.Count(); ++i) {
    const TPerson p = persons.GetPerson(i);
    int n = 0;
    auto list = [&](const QStringList& l, const QString& label, auto&& pred) {
      if (AnyEntry(l, pred)) {
        w.Add(label);
        ++n;
      }
    };
    for (const TNameKey& k : names)
      if (p.HasPersonName(k.name, k.first, f.IgnorePrenume)) {
        w.Add(QStringLiteral("nume persoană"));
        ++n;
        break;
      }
    list(f.LstPersCnpCui, QStringLiteral("CNP/CUI"), [&](const QString& e) { return p.HasPersonCnpCui(e); });
    list(f.LstPersLoc, QStringLiteral("localitate domiciliu"),
         [&](const QString& e) { return p.HasPersonInLoc(e); });
    list(f.LstPersStr, QStringLiteral("strada domiciliu"), [&](const QString& e) { return p.HasPersonOnStr(e); });
    list(f.LstPersNrPost, QStringLiteral("număr poştal domiciliu"),
         [&](const QString& e) { return p.HasPersonOnNrPost(e); });
    if (f.LstBoolTipPers.GetBool(p.PersType)) {
      w.Add(QStringLiteral("tip persoană"));
      ++n;
    }
    for (int g = 0; g < f.LstBoolPersGen.Count() && g < int(std::size(kPersGenWords)); ++g)
      if (f.LstBoolPersGen.GetBool(g) && PersGenHolds(g, p)) {
        w.Add(g == 10 ? QStringLiteral("cu observaţii (") + CleanMultilineText(p.Obs()).trimmed() + u')'
                      : QString::fromUtf8(kPersGenWords[g]));
        ++n;
      }
    if (ObsMatches(f.LstPersObs, [&](const QString& e) { return p.HasPersObs(e); })) {
      w.Add(QStringLiteral("observaţii"));
      ++n;
    }
    const bool any = !w.IsEmpty();
    const QString text = w.Take();
    if (any && (!isAnd || n == cntPers)) persRet.append({text, p.GetIdChkSum()});
  }
  return persRet;
}

// The same for the deeds, led by the criteria of the deed list as a whole.
QList<TRetained> DeedEntriesCM(const TFilterImob& f, const TDeedList& deeds, bool isAnd, int cntDeed, TWords& w) {
  QList<TRetained> deedRet;
  int base = 0;
  for (int g = 7; g < f.LstBoolDeedGen.Count() && g < int(std::size(kDeedGenWords)); ++g)
    if (f.LstBoolDeedGen.GetBool(g) && DeedListGenHolds(g, deeds)) {
      w.Add(QString::fromUtf8(kDeedGenWords[g]));
      ++base;
    }
  if (base > 0) deedRet.append({w.Take(), 0});
  for (int i = 0; i < deeds.Count(); ++i) {
    const TDeed d = deeds.GetDeed(i);
    int n = base;
    auto list = [&](const QStringList& l, const QString& label, auto&& pred) {
      if (AnyEntry(l, pred)) {
        w.Add(label);
        ++n;
      }
    };
    list(f.LstDeedNr, QStringLiteral("număr act"), [&](const QString& e) { return d.HasDeedNr(e); });
    list(f.LstDeedAuth, QStringLiteral("autoritatea"), [&](const QString& e) { return d.HasDeedAuth(e); });
    if (f.LstBoolDeedTip.GetBool(d.GetBaseDeedType())) {
      w.Add(QStringLiteral("tip act"));
      ++n;
    }
    for (int g = 0; g < 7 && g < f.LstBoolDeedGen.Count(); ++g)
      if (f.LstBoolDeedGen.GetBool(g) && DeedGenHolds(g, d)) {
        w.Add(QString::fromUtf8(kDeedGenWords[g]));
        ++n;
      }
    if (ObsMatches(f.LstDeedObs, [&](const QString& e) { return d.HasDeedObs(e); })) {
      w.Add(QStringLiteral("observaţii"));
      ++n;
    }
    const bool any = !w.IsEmpty();
    const QString text = w.Take();
    if (any && (!isAnd || n == cntDeed)) deedRet.append({text, d.GetIdChkSum()});
  }
  return deedRet;
}

// The file criteria the row's file data meets; dosText gets their words.
int DosarHitsCM(const TFilterImob& f, const TInfoDosar& dosar, TWords& w, QString& dosText) {
  int dosHits = 0;
  if (AnyEntry(f.LstNrDosDep, [&](const QString& e) { return dosar.FindNrDosDep(e); })) {
    w.Add(QStringLiteral("număr dosar depus"));
    ++dosHits;
  }
  if (f.DataDepTo > f.DataDepFrom && dosar.DataDosDep >= f.DataDepFrom && dosar.DataDosDep <= f.DataDepTo) {
    w.Add(QStringLiteral("data depunerii"));
    ++dosHits;
  }
  if (AnyEntry(f.LstDosNrIeCfCad, [&](const QString& e) { return dosar.FindNrIeCfCad(e); })) {
    w.Add(QStringLiteral("număr IE, CF sau cadastral"));
    ++dosHits;
  }
  for (int g = 0; g < f.LstBoolDosGen.Count() && g < int(std::size(kDosGenLabels)); ++g)
    if (f.LstBoolDosGen.GetBool(g) && DosGenHolds(g, dosar)) {
      w.Add(QString::fromUtf8(kDosGenLabels[g]));
      ++dosHits;
    }
  dosText = w.Take();
  return dosHits;
}

}  // namespace

TCMFilterRun FilterRowsCM(const TWorkRowStore& rows, const TFilterImob& f, const std::function<bool(int row)>& poll) {
  TCMFilterRun run;
  if (f.IsEmpty()) return run;
  QElapsedTimer clock;
  clock.start();
  const bool isAnd = f.LogConditAND;
  const bool hasImob = f.HasFilterImob(), hasPers = f.HasFilterPers(), hasDeed = f.HasFilterDeed(),
             hasDos = f.HasFilterDos();
  const int cntImob = f.CountFilterImob(), cntPers = f.CountFilterPers(), cntDeed = f.CountFilterDeed(),
            cntDos = f.CountFilterDos();
  const QList<TNameKey> names = NameKeys(f);
  TCMReport& r = run.Report;
  CMReportAdd(r, QStringLiteral("IMOBILE IDENTIFICATE"), false, true);
  CMReportAdd(r, kFltIndent + QStringLiteral("Număr total criterii de căutare: %1").arg(f.CountFilter()));
  CMReportAdd(r, kFltIndent + QStringLiteral("Condiţia logică: ") + QString::fromUtf8(LogConditText[isAnd ? 1 : 0]));
  CMReportAdd(r, QString());
  TWords w;
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    if (poll && !poll(row)) {
      run.Stopped = true;
      break;
    }
    const TWorkRecord& rec = rows.Record(row);
    const TImobile& imobile = rec.Imobile;
    if (rec.ImobileRead) run.TotalImob += imobile.Count();
    const TPersonList persons = rec.Persons;
    const TDeedList deeds = rec.Deeds;
    const TInfoDosar dosar = rec.Dosar;
    bool rejected = false;

    int imobHits = 0;
    int32_t imobChk = 0;
    QString imobText;
    if (hasImob && imobile.Count() > 0) {
      const QString col5 = rows.Cell(wcStrada, row), col6 = rows.Cell(wcNrPostal, row);
      for (int i = 0; i < imobile.Count(); ++i)
        if (const TImobil* im = imobile.GetImobil(i)) imobHits += TestImobil(f, *im, col5, col6, w, imobChk);
    }
    imobText = w.Take();
    if (isAnd && imobHits != cntImob) rejected = true;

    QList<TRetained> persRet;
    if (!rejected && hasPers && persons.Count() > 0) {
      persRet = PersonEntriesCM(f, names, persons, isAnd, cntPers, w);
      if (isAnd && persRet.isEmpty()) rejected = true;
    }

    QList<TRetained> deedRet;
    if (!rejected && hasDeed && deeds.Count() > 0) {
      deedRet = DeedEntriesCM(f, deeds, isAnd, cntDeed, w);
      if (isAnd && deedRet.isEmpty()) rejected = true;
    }

    int dosHits = 0;
    QString dosText;
    if (!rejected && hasDos) {
      dosHits = DosarHitsCM(f, dosar, w, dosText);
      if (isAnd && dosHits != cntDos) rejected = true;
    }

    const bool report =
        isAnd ? !rejected : (imobHits > 0 || !persRet.isEmpty() || !deedRet.isEmpty() || dosHits > 0);
    if (!report) continue;
    ++run.Reported;
    CMReportAdd(r, QStringLiteral("Imobilul cu număr lucrare: ") + rows.Cell(wcIdTeren, row), false, false, -1, row);
    if (imobHits > 0)
      CMReportAdd(r, QStringLiteral("- imobil identificat după următoarele criterii: ") + imobText, true, false,
                  wcImobil, row, imobChk);
    for (const TRetained& p : persRet)
      CMReportAdd(r, QStringLiteral("- persoane identificate după următoarele criterii: ") + p.text, true, false,
                  wcPersoane, row, p.chk);
    for (const TRetained& d : deedRet)
      CMReportAdd(r, QStringLiteral("- acte identificate după următoarele criterii: ") + d.text, true, false, wcActe,
                  row, d.chk);
    if (dosHits > 0)
      CMReportAdd(r, QStringLiteral("- dosare identificate după următoarele criterii: ") + dosText, true, false,
                  kCMColInfoDosar, row);
  }
  CMReportTotals(r, {run.CountLine()}, clock.elapsed(), run.Stopped);
  return run;
}

}  // namespace plovit::cadastre::editing
