#include "UATMakeCGxml.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>

#include "AncpiXml.h"
#include "Contested.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "RegLucr.h"
#include "RegistrationList.h"
#include "SCScanAttach.h"
#include "SirutaVUD.h"
#include "UtilLstStr.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr int kMaxNamePart = 64;

QString WithSlash(const QString& dir) {
  if (dir.isEmpty()) return dir;
  return dir.endsWith(u'/') ? dir : dir + u'/';
}

// The last modification of a file; now when it cannot be told.
QDateTime FileTime(const QString& file) {
  const QFileInfo fi(file);
  const QDateTime t = fi.exists() ? fi.lastModified() : QDateTime();
  return t.isValid() ? t : QDateTime::currentDateTime();
}

// What a file gave, read once by the first pass: its properties (the first
// one is its row's) and, when they read, its row's persons, deeds,
// registrations and contests.
struct TFileRecord {
  TImobile Imobile;
  TPersonList Persons;
  TDeedList Deeds;
  TRegistrationList Registrations;
  TContestedList Contested;
  bool ListsRead = false;
};

// A file taken into a sector: its first property's land identifier and its
// record.
struct TPair {
  int64_t IdNr = 0;
  int File = 0;
  std::shared_ptr<TFileRecord> Record;
};

struct TSector {
  QString Nr;
  std::vector<TPair> Pairs;
};

QString ZonaName(uint8_t z) {
  if (z == 0) return QStringLiteral("Cooperativizată");
  if (z == 1) return QStringLiteral("Necooperativizată");
  return QString();
}

// text with the folder's text taken off its front.
QString WithoutFolder(const QString& text, const QString& folder) {
  if (!folder.isEmpty() && text.startsWith(folder)) return text.mid(folder.size());
  return text;
}

}  // namespace

QStringList ListCGxmlFiles(const QString& dir, bool includeSubdir) {
  QStringList out;
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return out;
  QDirIterator it(dir, {QStringLiteral("*.CGXML"), QStringLiteral("*.cgxml"), QStringLiteral("*.CGxml")},
                  QDir::Files | QDir::NoDotAndDotDot,
                  includeSubdir ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString f = it.next();
    if (f.endsWith(QStringLiteral(".cgxml"), Qt::CaseInsensitive)) out << f;
  }
  out.removeDuplicates();
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  return out;
}

int64_t IdTerenNumber(const QString& idTeren) {
  int64_t v = 0;
  int n = 0;
  for (const QChar c : idTeren) {
    if (!c.isDigit() || c.unicode() > 127) continue;
    if (n++ >= 18) break;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

bool IsSafeNamePart(const QString& text) {
  if (text.isEmpty() || text.size() > kMaxNamePart) return false;
  if (text.contains(QStringLiteral(".."))) return false;
  if (text != text.trimmed() || text.endsWith(u'.') || text.startsWith(u'.')) return false;
  for (const QChar c : text) {
    if (c == u'/' || c == u'\\' || c.unicode() < 32 || !IsValidFileNameChar(c)) return false;
  }
  return true;
}

namespace {

// The files of the deeds folder that can be attached, in logical order (none
// unless deeds are to be attached from an existing folder).
QStringList DeedScanCandidates(const TMakeUATIn& in) {
  QStringList scans;
  if (in.AddActe && !in.DirActe.isEmpty() && QFileInfo(in.DirActe).isDir()) {
    QDirIterator it(in.DirActe, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (IsSCScanFile(f)) scans << f;
    }
    std::sort(scans.begin(), scans.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  }
  return scans;
}

// The first pass: each file's first property put under its sector by its land
// identifier, or the file rejected with its reason (unreadable, without a
// sector or land identifier, of another UAT, a sector that cannot name a
// file, or a double of a newer file). False when the run was stopped.
template <class Stop, class Tick>
bool IndexSectorsUAT(const TMakeUATIn& in, const QStringList& files, TMakeUATRun& run, std::vector<TSector>& sectors,
                     Stop& stop, Tick& tick) {
  std::map<QString, int> sectIndex;
  std::vector<QDateTime> times(files.size());
  std::vector<bool> timeRead(files.size(), false);
  const auto timeOf = [&](int i) {
    if (!timeRead[i]) times[i] = FileTime(files[i]), timeRead[i] = true;
    return times[i];
  };
  for (int i = 0; i < files.size(); ++i) {
    if (stop()) return false;
    tick();
    if (i % 100 == 99 && in.ProcessEvents) in.ProcessEvents();
    auto rec = std::make_shared<TFileRecord>();
    QString why;
    if (!LoadImobileAndRegDataFromXmlFile(files[i], &rec->Imobile, &rec->Persons, &rec->Deeds, &rec->Registrations,
                                          &rec->Contested, rec->ListsRead, &why) ||
        !rec->Imobile.GetImobil(0)) {
      run.Rejected.push_back({files[i], muRead, why.simplified()});
      continue;
    }
    const TImobil& p = *rec->Imobile.GetImobil(0);
    const QString sect = p.FSectCad.trimmed();
    if (sect.isEmpty()) {
      run.Rejected.push_back({files[i], muNoSect, {}});
      continue;
    }
    if (p.FIdTeren.trimmed().isEmpty()) {
      run.Rejected.push_back({files[i], muNoIdTeren, {}});
      continue;
    }
    const int32_t siruta = p.FAddress.Siruta();
    const int32_t uat = siruta > 0 ? ObjSiruta().GetSirSupUAT(siruta) : 0;
    if (run.FSirutaUAT == 0 && uat > 0) run.FSirutaUAT = uat;
    if (uat != run.FSirutaUAT) {
      run.Rejected.push_back({files[i], muOtherUAT, {}});
      continue;
    }
    if (!IsSafeNamePart(sect) || !(in.PrefixSC.isEmpty() || IsSafeNamePart(in.PrefixSC)) ||
        (in.PrefixSC + sect).size() > kMaxNamePart) {
      run.Rejected.push_back({files[i], muBadSect, {}});
      continue;
    }
    auto [it, isNew] = sectIndex.try_emplace(sect, int(sectors.size()));
    if (isNew) sectors.push_back({sect, {}});
    TSector& s = sectors[it->second];
    const int64_t idNr = IdTerenNumber(p.FIdTeren);
    if (in.EvitaImobDbl) {
      auto same = std::find_if(s.Pairs.begin(), s.Pairs.end(), [&](const TPair& q) { return q.IdNr == idNr; });
      if (same != s.Pairs.end()) {
        if (timeOf(i) > timeOf(same->File)) {
          run.Rejected.push_back({files[same->File], muDouble, {}});
          same->File = i;
          same->Record = std::move(rec);
        } else {
          run.Rejected.push_back({files[i], muDouble, {}});
        }
        continue;
      }
    }
    s.Pairs.push_back({idNr, i, std::move(rec)});
    ++run.FNrAddFiles;
  }
  return true;
}

// What a sector's rows tell of the sector: the first SIRUTA and zone found,
// and whether intravilan and extravilan land are both there.
struct TSectorFacts {
  int32_t Siruta = 0;
  bool HasIntrav = false, HasExtrav = false;
  uint8_t Zona = 255;
};

// One row of a sector's table from its file's record: the property's cells
// and its description, then the persons, deeds, registrations and contests.
void FillSectorRowUAT(TWorkRowStore& rows, int row, TFileRecord& rec, TSectorFacts& facts) {
  TImobil& p = *rec.Imobile.GetImobil(0);
  if (facts.Siruta == 0 && p.FAddress.Siruta() > 0) facts.Siruta = p.FAddress.Siruta();
  if (facts.Zona == 255 && p.FZonaCoop != 255) facts.Zona = p.FZonaCoop;
  p.FZonaCoop = facts.Zona;
  rows.SetCell(wcIdTeren, row, p.FIdTeren);
  rows.SetCell(wcSupMas, row, p.HasTeren() ? RealToStrGen(p.GetSmasTeren()) : QString());
  rows.SetCell(wcSupActe, row, p.FHasSlegTeren ? SupToStr(p.FSlegTeren) : QString());
  const bool intra = p.FAddress.IsIntravilan();
  rows.SetCell(wcStrada, row, intra ? p.FAddress.GetTextStrada() : QString());
  rows.SetCell(wcNrPostal, row, intra ? p.FAddress.GetTextNrPostal() : QString());
  rows.SetCell(wcTarla, row, p.GetExistingAllNrTarla());
  rows.SetCell(wcParcela, row, p.GetExistingAllNrParcela());
  rows.SetCell(wcNrTitlu, row, p.GetExistingAllTitluProp());
  if (intra) facts.HasIntrav = true;
  else if (p.FAddress.DestTerenType() == 0) facts.HasExtrav = true;
  rows.SetPart(row, p);
  if (rec.ListsRead) {
    rec.Persons.CheckPersType();
    rows.SetPart(row, rec.Persons);
    rows.SetPart(row, rec.Deeds);
    rows.SetPart(row, rec.Registrations);
    rows.SetPart(row, rec.Contested);
  }
}

// The work data of a sector file.
void FillSectorInfoUAT(TInfo& info, const TMakeUATIn& in, const QString& nrLucr, const QString& dataText,
                       const QString& sectNr, const TSectorFacts& facts, int32_t sirutaUAT, const QString& caleActe,
                       const QString& dirSC) {
  info.Clear();
  info.PersAut = in.PersAut;
  info.LucrNr = nrLucr;
  info.LucrData = dataText;
  info.SectNr = sectNr;
  info.OperType = 14;
  if (facts.HasIntrav && facts.HasExtrav) {
    info.Siruta = sirutaUAT;
    info.DestTerenType = 2;
  } else {
    info.Siruta = facts.Siruta;
    info.DestTerenType = facts.Siruta > 0 ? ObjSiruta().GetDestTerenFromSiruta(facts.Siruta) : uint8_t(255);
  }
  info.ZonaCoop = ZonaName(facts.Zona);
  info.CaleActe = in.DirActe.isEmpty() ? QString() : WithoutFolder(caleActe, dirSC);
  info.MdbFile = WithoutFolder(in.FisMdb, dirSC);
}

}  // namespace

TMakeUATRun MakeUATFromCGxml(const TMakeUATIn& in) {
  TMakeUATRun run;
  QElapsedTimer clock;
  clock.start();
  const auto done = [&]() -> TMakeUATRun& {
    run.ElapsedMs = clock.elapsed();
    return run;
  };
  const QStringList files = ListCGxmlFiles(in.DirCG, in.IncludeSubdir);
  run.NrFisCG = int(files.size());
  if (files.isEmpty()) return done();

  // The deed-file candidates.
  const QString caleActe = WithSlash(QDir::cleanPath(in.DirActe));
  const QStringList scans = DeedScanCandidates(in);
  const bool attach = !scans.isEmpty();

  const int total = 2 * int(files.size());
  int step = 0;
  const auto tick = [&] {
    ++step;
    if (in.Progress) in.Progress(std::min(step, total), total);
  };
  const auto stop = [&] {
    if (in.Poll && !in.Poll()) {
      run.Stopped = true;
      return true;
    }
    return false;
  };

  // First pass: the index of sectors and land identifiers.
  std::vector<TSector> sectors;
  if (!IndexSectorsUAT(in, files, run, sectors, stop, tick)) return done();
  run.SectorCount = int(sectors.size());
  if (sectors.empty()) {
    run.NoSector = true;
    return done();
  }
  std::sort(sectors.begin(), sectors.end(),
            [](const TSector& a, const TSector& b) { return CompareLogical(a.Nr, b.Nr) < 0; });
  int rejectedLeft = int(run.Rejected.size());

  // Second pass: one sector file per sector.
  const QString dirSC = WithSlash(QDir::cleanPath(QFileInfo(in.DirSC).absoluteFilePath()));
  QString nrLucr = in.NrLucr;
  const QString dataText = (in.DataLucr.isValid() ? in.DataLucr : QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy"));
  for (TSector& s : sectors) {
    if (s.Pairs.empty()) continue;
    std::stable_sort(s.Pairs.begin(), s.Pairs.end(), [](const TPair& a, const TPair& b) { return a.IdNr < b.IdNr; });
    TFileDocCad work(true);
    work.SetStringsGridColsSize(kSectorColCount);
    work.SetStringsGridRowsSize(int(s.Pairs.size()) + 1);
    TWorkRowStore& rows = work.Rows();
    TSectorFacts facts;
    for (int k = 0; k < int(s.Pairs.size()); ++k) {
      if (stop()) return done();
      tick();
      if (rejectedLeft > 0) --rejectedLeft, tick();
      const int row = k + 1;
      FillSectorRowUAT(rows, row, *s.Pairs[k].Record, facts);
      s.Pairs[k].Record.reset();
      if (in.ProcessEvents) in.ProcessEvents();
    }
    // The documents of the deeds folder, the sector's own folder first.
    if (attach) {
      TSCScanRunIn a;
      a.caleActe = caleActe;
      a.caleLucr = dirSC;
      a.sectNr = s.Nr;
      a.sectDirPrefix = in.PrefixSC;
      a.poll = in.Poll;
      const TSCScanRun r = AttachScanFilesToImobSC(rows, scans, a);
      run.FNrActeAtas += r.Attached;
      if (r.Stopped) {
        run.Stopped = true;
        return done();
      }
    }

    FillSectorInfoUAT(work.Info(), in, nrLucr, dataText, s.Nr, facts, run.FSirutaUAT, caleActe, dirSC);

    const QString file = dirSC + in.PrefixSC + s.Nr + QStringLiteral(".SCxml");
    if (QDir::cleanPath(QFileInfo(file).absolutePath()) + u'/' != dirSC) {
      run.Failed << file + QStringLiteral(": the name leaves the chosen folder");
      continue;
    }
    bool backup = false;
    if (QFileInfo::exists(file)) {
      const int a = MsgSink().ShowConfirmMsg(
          QStringLiteral("Fişierul „%1” există deja.\r\nÎl înlocuim? Fişierul existent se păstrează cu extensia "
                         "„.SCbak”.")
              .arg(file),
          true, false, true, true);
      if (a == mrCancel) {
        run.Cancelled = true;
        return done();
      }
      if (a != mrYes) {
        run.Kept << file;
        continue;
      }
      backup = true;
    }
    QString why;
    if (!work.SaveToSCxmlFileFromStrArray(file, backup, &why)) {
      run.Failed << file + QStringLiteral(": ") + why;
      continue;
    }
    run.FilesSect << file;
    if (!nrLucr.isEmpty() && in.IncNrLucr) nrLucr = NextRegLucrNumber(nrLucr);
  }
  if (in.Progress) in.Progress(total, total);
  return done();
}

TCMReport MakeUATReport(const TMakeUATRun& run, const QString& numeUAT) {
  TCMReport r;
  std::vector<QStringList> byCode(6);
  std::map<QString, QString> why;
  for (const TMakeUATReject1& x : run.Rejected) {
    if (x.Code >= 0 && x.Code < 6 && !byCode[x.Code].contains(x.File)) byCode[x.Code] << x.File;
    if (!x.Why.isEmpty()) why[x.File] = x.Why;
  }
  for (QStringList& l : byCode)
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  const auto group = [&](int code, const QString& caption) {
    if (byCode[code].isEmpty()) return;
    CMReportAdd(r, caption.arg(byCode[code].size()), false, true);
    for (const QString& f : byCode[code]) {
      const auto w = why.find(f);
      CMReportAdd(r, w == why.end() ? f : f + QStringLiteral(" (") + w->second + u')', true);
    }
  };
  const int errs = int(byCode[0].size() + byCode[1].size() + byCode[2].size() + byCode[5].size());
  if (errs > 0) {
    CMReportAdd(r, QStringLiteral("Fişiere identificate ce conţin erori (%1)").arg(errs), false, true);
    group(muRead, QStringLiteral("Fişiere ce conţin erori sau nu au definite imobile (%1)"));
    group(muNoSect, QStringLiteral("Fişiere ce nu au definit numărul sectorului cadastral (%1)"));
    group(muNoIdTeren, QStringLiteral("Fişiere ce nu au definit identificatorul teren (%1)"));
    group(muBadSect, QStringLiteral("Fişiere cu numărul sectorului cadastral ce nu poate forma un nume de fişier (%1)"));
  }
  group(muOtherUAT, QStringLiteral("Fişiere cu imobile ce au adresa diferită de cea a UAT-ului „%1”  (%2)")
                        .arg(numeUAT, QStringLiteral("%1")));
  group(muDouble, QStringLiteral("Fişiere neadăugate deoarece a fost utilizat un fişier cu o dată de creare mai "
                                 "recentă  (%1)"));
  if (!run.Kept.isEmpty() || !run.Failed.isEmpty()) {
    CMReportAdd(r, QStringLiteral("Fişiere SCxml nesalvate (%1)").arg(run.Kept.size() + run.Failed.size()), false, true);
    for (const QString& f : run.Kept) CMReportAdd(r, f + QStringLiteral(" (păstrat)"), true);
    for (const QString& f : run.Failed) CMReportAdd(r, f, true);
  }
  int rejected = 0;
  for (const QStringList& l : byCode) rejected += int(l.size());
  CMReportTotals(r,
                 {QStringLiteral("Număr sectoare cadastrale nou create: %1").arg(run.FilesSect.size()),
                  QStringLiteral("Număr fişiere adăugate: %1 din %2").arg(run.FNrAddFiles).arg(run.FNrAddFiles + rejected),
                  QStringLiteral("Număr fişiere neadăugate: %1").arg(rejected),
                  QStringLiteral("Număr fişiere cu acte ataşate: %1").arg(run.FNrActeAtas)},
                 run.ElapsedMs, run.Stopped);
  return r;
}

}  // namespace plovit::cadastre::editing
