#include "UATAttachReport.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>

#include "Contested.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "ModelSettings.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

struct TCollect {
  std::vector<TUATAttachFile> Files;
  QHash<QString, int> Index;
  // The names met, to their full names, while the folders they are looked
  // for in stay the same (a deed's scan is named by many properties).
  // The look-ups also tell whether each full name is a file.
  struct TExpanded {
    QString Name;
    bool IsFile = false;
  };
  QHash<QString, TExpanded> Expanded;
  QString ExpandedIn1, ExpandedIn2;
  bool ExpandedSystematic = false;
  const TExpanded& Expand(const QString& raw) {
    if (ExpandedIn1 != BaseDirAttach1 || ExpandedIn2 != BaseDirAttach2 || ExpandedSystematic != IsSystematicMode) {
      Expanded.clear();
      ExpandedIn1 = BaseDirAttach1, ExpandedIn2 = BaseDirAttach2, ExpandedSystematic = IsSystematicMode;
    }
    auto it = Expanded.constFind(raw);
    if (it == Expanded.cend()) {
      TExpanded e;
      e.Name = ExpandModelFileName(raw, e.IsFile);
      it = Expanded.insert(raw, std::move(e));
    }
    return *it;
  }
  void Add(const QString& raw, const QString& nrSect, const QString& idTeren, int rowSect, int col, int rowImob,
           const TMinMaxRec& lim) {
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty()) return;
    const TExpanded& e = Expand(trimmed);
    const QString& name = e.Name;
    if (name.isEmpty()) return;
    auto it = Index.find(name);
    int i;
    if (it == Index.end()) {
      i = int(Files.size());
      Index.insert(name, i);
      // Exists: whether the name was a file when it was first looked up.
      Files.push_back(TUATAttachFile{name, e.IsFile, {}});
    } else {
      i = *it;
    }
    Files[size_t(i)].Records.Add(nrSect, idTeren, rowSect, col, rowImob, lim);
  }
};

// The folders relative attachment names of a sector file are looked for in.
void SetScanFoldersOf(const QString& file, const QString& caleActe) {
  const QString dir = ExtractFilePath(QFileInfo(file).absoluteFilePath());
  GWorkFileSC = QFileInfo(file).absoluteFilePath();
  BaseDirAttach2 = dir;
  const QString acte = caleActe.trimmed();
  BaseDirAttach1 = acte.isEmpty() ? dir : DirWithSlash(QFileInfo(acte).isAbsolute() ? acte : dir + acte);
}

}  // namespace

QString AttachKindName(int column) {
  switch (column) {
    case wcImobil: return QStringLiteral("„Descrierea imobilului”");
    case wcPersoane: return QStringLiteral("„Titulari / persoane”");
    case wcActe: return QStringLiteral("„Acte”");
    case wcContestatii: return QStringLiteral("„Contestaţii”");
    default: return {};
  }
}

TUATAttachReport BuildAttachReport(const std::vector<TUATReportSector>& sectors, const TUATReportHooks& hooks) {
  TUATAttachReport rep;
  TCollect c;
  const QString keep1 = BaseDirAttach1, keep2 = BaseDirAttach2, keepFile = GWorkFileSC;
  const auto stop = [&] { return hooks.Stop && hooks.Stop(); };
  for (const TUATReportSector& s : sectors) {
    if (stop()) {
      rep.Stopped = true;
      break;
    }
    if (hooks.RowScanned) hooks.RowScanned(s.Row);
    if (s.File.isEmpty() || !QFileInfo(s.File).isFile()) continue;
    TFileDocCad doc(true);
    int32_t ver = 0;
    if (!doc.LoadFromXmlFile(s.File, ver)) continue;
    SetScanFoldersOf(s.File, doc.Info().CaleActe);
    const QString nrSect = doc.Info().SectNr;
    TWorkRowStore& rows = doc.Rows();
    for (int r = rows.FixedRows(); r < rows.RowCount() && !rep.Stopped; ++r) {
      const QString id = rows.Cell(wcIdTeren, r).trimmed();
      if (id.isEmpty()) continue;
      if (hooks.Step) hooks.Step();
      if (stop()) {
        rep.Stopped = true;
        break;
      }
      // The parts the report names files of, each read once (the file is
      // only read: no record is kept for a later change).
      TWorkRecord part;
      rows.ReadRecordParts(r, {TWorkRecord::rpImobil, TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, part);
      const TWorkRecord* rec = &part;
      const TMinMaxRec lim = rec->Imobil.GetLimImob();
      const auto add = [&](const QString& f, int col) { c.Add(f, nrSect, id, s.Row, col, r, lim); };
      add(rec->Imobil.FScanFileFisaDate, wcImobil);
      for (int i = 0; i < rec->Persons->Count(); ++i) add(rec->Persons->GetPerson(i).ScanFile, wcPersoane);
      for (int i = 0; i < rec->Deeds->Count(); ++i) add(rec->Deeds->GetDeed(i).ScanFile, wcActe);
      add(rec->Deeds->FScanFileExtrCF, wcActe);
      add(rec->Deeds->FScanFileActeTot, wcActe);
      if (TContestedList cl; rows.ReadContested(r, cl))
        for (int i = 0; i < cl.Count(); ++i) {
          const TContested k = cl.GetContested(i);
          add(k.ScanFileContest, wcContestatii);
          add(k.ScanFileSolution, wcContestatii);
        }
    }
    if (rep.Stopped) break;
  }
  BaseDirAttach1 = keep1, BaseDirAttach2 = keep2, GWorkFileSC = keepFile;
  std::stable_sort(c.Files.begin(), c.Files.end(),
                   [](const TUATAttachFile& a, const TUATAttachFile& b) { return CompareLogical(a.Name, b.Name) < 0; });
  if (hooks.Start) hooks.Start(int(c.Files.size()));
  for (size_t i = 0; i < c.Files.size(); ++i) {
    TUATAttachFile& f = c.Files[i];
    if (!rep.Stopped && stop()) rep.Stopped = true;
    if (f.Exists) ++rep.Existing;
    else if (rep.FirstMissing < 0) rep.FirstMissing = int(i);
    f.Records.Sort();
    if (hooks.Step) hooks.Step();
  }
  rep.Files = std::move(c.Files);
  return rep;
}

std::vector<TUATReportLine> AttachReportLines(const TUATAttachReport& rep, const QString& uatName,
                                              const QString& elapsed) {
  std::vector<TUATReportLine> out;
  out.push_back({QStringLiteral("FIŞIERE ATAŞATE - UAT ") + uatName.toUpper(), true});
  out.push_back({QString()});
  for (size_t i = 0; i < rep.Files.size(); ++i) {
    const TUATAttachFile& f = rep.Files[i];
    out.push_back({f.Exists ? f.Name : f.Name + QStringLiteral(" (inexistent)"), !f.Exists, int(i)});
    for (int k = 0; k < f.Records.Count(); ++k) {
      const TInfoFileAtach a = f.Records.GetInfoFileAtach(k);
      out.push_back({QStringLiteral("Sector cadastral %1, ID teren: %2, Ataşat la: %3")
                         .arg(a.NrSect, a.IdTeren, AttachKindName(a.ColImob)),
                     false, int(i), k});
    }
  }
  out.push_back({QString(60, u'_')});
  out.push_back({QStringLiteral("Indicatori finali"), true});
  out.push_back({QStringLiteral("     Număr fişiere cu acte ataşate: %1").arg(rep.Files.size())});
  out.push_back({QStringLiteral("     Număr fişiere existente: %1 din %2").arg(rep.Existing).arg(rep.Files.size())});
  out.push_back({QString()});
  out.push_back({QStringLiteral("Timp scurs: ") + elapsed});
  out.push_back({QString()});
  return out;
}

}  // namespace plovit::cadastre::editing
