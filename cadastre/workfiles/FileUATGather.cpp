// The lists of a UAT work gathered from its sector files (part of module
// FileUAT): each sector file read, and one that cannot be read told to the
// user and skipped.
#include "FileUAT.h"

#include "FileDocCad.h"
#include "WorkReadShow.h"

#include <QSet>

namespace plovit::cadastre {

void TFileUAT::GatherFromSectors(QStringList& out,
                                 const std::function<const QStringList*(TFileDocCad&, const QString&)>& read) const {
  out.clear();
  QSet<QString> seen;
  for (int r = FSectors->FixedRows(); r < FSectors->RowCount(); ++r) {
    const QString f = SectorFile(r);
    if (f.isEmpty()) continue;
    TFileDocCad sc(true);
    const QStringList* got = read(sc, f);
    if (!got) continue;  // a sector file that cannot be read is skipped
    for (const QString& s : *got)
      if (!s.isEmpty() && !seen.contains(s)) seen.insert(s), out.append(s);
  }
  WorkSortLogical(out);
}

void TFileUAT::LoadAllLocStr(bool loadStrFromPers, int32_t sirUAT) {
  GatherFromSectors(FLstLocStr, [&](TFileDocCad& sc, const QString& f) -> const QStringList* {
    int32_t ver = 0;
    const TReadResult r = sc.LoadLocStrFromSCxmlFile(f, loadStrFromPers, sirUAT, ver);
    ShowWorkUnreadable(f, r);
    return r ? &sc.LstLocStr() : nullptr;
  });
}

void TFileUAT::LoadAllTarlale() {
  GatherFromSectors(FLstTarlale, [](TFileDocCad& sc, const QString& f) -> const QStringList* {
    int32_t ver = 0;
    const TReadResult r = sc.LoadTarlaleFromSCxmlFile(f, ver);
    ShowWorkUnreadable(f, r);
    return r ? &sc.LstTarlale() : nullptr;
  });
}

}  // namespace plovit::cadastre
