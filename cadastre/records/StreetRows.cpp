#include "StreetRows.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>
#include <QSet>

#include <algorithm>
#include <cstdio>

#include "CodesVUD.h"
#include "FileDocCad.h"
#include "SectorCacheVUD.h"
#include "UtilLstStr.h"
#include "SendMsg.h"
#include "WorkPathsVUD.h"

#include <algorithm>

#include "CodesVUD.h"
#include "FctStr.h"
#include "Imobile.h"
#include "ImobileStreet.h"
#include "PersonList.h"
#include "MsgSink.h"
#include "UtilLstStr.h"

namespace plovit::cadastre {

namespace {

constexpr QChar kSep = u',';

void AddText(QStringList& out, const QString& t) {
  if (!t.isEmpty() && !out.contains(t)) out << t;
}

void AddImob(QStringList& out, const TImobil& imob) {
  AddText(out, imob.FAddress.GetTextStrada());
  for (int i = 0; i < imob.Parcele.Count(); ++i)
    if (const TParcela* p = imob.GetParcela(i); p && !p->IsTeren()) AddText(out, p->Address().GetTextStrada());
}

}  // namespace

QStringList GatherStreets(const TRowHost& table, TStreetTable kind, bool withPersons, int32_t sirUAT) {
  QStringList out;
  if (kind == TStreetTable::UAT) return out;
  const int rows = table.RowCount ? table.RowCount() : 0;
  for (int r = 1; r < rows; ++r) {
    const QString csv = table.Cell(kStreetColImob, r);
    if (!csv.isEmpty()) {
      if (kind == TStreetTable::Sector) {
        TImobil imob;
        if (imob.LoadFromCsvString(csv, kSep)) AddImob(out, imob);
      } else {
        TImobile work;
        if (work.LoadFromCsvString(csv, kSep))
          for (int i = 0; i < work.Count(); ++i)
            if (const TImobil* imob = work.GetImobil(i)) AddImob(out, *imob);
      }
    }
    if (!withPersons || sirUAT == 0) continue;
    TPersonList persons;
    const QString pcsv = table.Cell(kStreetColPers, r);
    if (pcsv.isEmpty() || !persons.LoadFromCsvString(pcsv, kSep)) continue;
    for (int i = 0; i < persons.Count(); ++i) {
      const TAddress a = persons.GetPerson(i).Address;
      if (a.IsValid() && !a.StreetName().isEmpty() && a.GetAddressSirutaUAT() == sirUAT) AddText(out, a.GetTextStrada());
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  return out;
}

void SplitStreetText(const QString& text, uint8_t& streetType, QString& name) {
  const QString t = TrimBlanks(text);
  streetType = kCodeNone;
  name.clear();
  if (t.isEmpty()) return;
  const QString word = TrimBlanks(StrBefore(t, QStringLiteral(" ")));
  uint8_t type = StreetTypeFromFullName(word);
  if (type == kCodeNone) type = GetStreetTypeIndex(word);
  if (type != kCodeNone && word.size() < t.size()) {
    streetType = type;
    name = TrimBlanks(t.mid(word.size()));
  } else {
    streetType = 13;  // a bare name is a street
    name = t;
  }
}

std::vector<TStreetFinding> CheckStreets(const QStringList& streets) {
  std::vector<TStreetFinding> out;
  if (streets.size() < 2) return out;
  TCheckStreet check([&out](int i1, int i2, int no, const QString& s1, const QString& s2, const QString& s3, intptr_t) {
    out.push_back({no, i1, i2, s1, s2, s3});
  });
  for (const QString& s : streets) {
    uint8_t type = kCodeNone;
    QString name;
    SplitStreetText(s, type, name);
    check.AddStr(name, type);
  }
  const int last = int(streets.size()) - 1;
  int count = 0;
  check.CheckDblWithDiacritice(0, last, 571, 0, true, count);
  check.CheckDifOneChar(0, last, 572, 0, true, count);
  check.CheckInversWord(0, last, 577, 0, true, count);
  check.CheckMultipleStrType(0, last, 573, 0, count);
  return out;
}

namespace {

struct TNewStreet {
  int8_t Type = -1;
  QString Name;
};

TNewStreet NewStreetOf(const QString& text) {
  TNewStreet n;
  if (TrimBlanks(text).isEmpty()) return n;
  uint8_t t = kCodeNone;
  SplitStreetText(text, t, n.Name);
  n.Type = t == kCodeNone ? int8_t(-1) : int8_t(t);
  return n;
}

// The address takes the change when its street is the old one.
bool Apply(TAddress& a, const TStreetChange& c, const TNewStreet& n) {
  if (c.OldText.isEmpty() || a.GetTextStrada() != c.OldText) return false;
  a.SetStreet(n.Type, n.Name);
  return true;
}

bool ApplyToImob(TImobil& imob, const std::vector<TStreetChange>& changes, const std::vector<TNewStreet>& news,
                 TStreetRunResult& res) {
  bool any = false;
  for (size_t k = 0; k < changes.size(); ++k) {
    if (Apply(imob.FAddress, changes[k], news[k])) ++res.Streets, any = true;
    for (int i = 0; i < imob.Parcele.Count(); ++i)
      if (TParcela* p = imob.GetParcela(i); p && !p->IsTeren() && Apply(p->EditAddress(), changes[k], news[k]))
        ++res.Streets, ++res.Buildings, any = true;
  }
  return any;
}

bool InUnit(const TAddress& a, int32_t sirUAT) {
  return a.IsValid() && !a.StreetName().isEmpty() && a.GetAddressSirutaUAT() == sirUAT;
}

}  // namespace

int CountStreetAddresses(const TRowHost& table, TStreetTable kind, const QString& streetText, bool withPersons,
                         int32_t sirUAT) {
  int n = 0;
  if (kind == TStreetTable::UAT) return n;
  auto count = [&](const TImobil& imob) {
    n += imob.FAddress.GetTextStrada() == streetText;
    for (int i = 0; i < imob.Parcele.Count(); ++i)
      if (const TParcela* p = imob.GetParcela(i); p && !p->IsTeren()) n += p->Address().GetTextStrada() == streetText;
  };
  const int rows = table.RowCount ? table.RowCount() : 0;
  for (int r = 1; r < rows; ++r) {
    const QString csv = table.Cell(kStreetColImob, r);
    if (kind == TStreetTable::Sector) {
      TImobil imob;
      if (!csv.isEmpty() && imob.LoadFromCsvString(csv, kSep)) count(imob);
    } else {
      TImobile work;
      if (!csv.isEmpty() && work.LoadFromCsvString(csv, kSep))
        for (int i = 0; i < work.Count(); ++i) count(*work.GetImobil(i));
    }
    TPersonList persons;
    if (!withPersons || sirUAT == 0 || !persons.LoadFromCsvString(table.Cell(kStreetColPers, r), kSep)) continue;
    for (int i = 0; i < persons.Count(); ++i) {
      const TAddress a = persons.GetPerson(i).Address;
      n += InUnit(a, sirUAT) && a.GetTextStrada() == streetText;
    }
  }
  return n;
}

namespace {

// What the questions about persons carry over a run (also from one sector
// file to the next): the apply-to-all answer.
struct TAskState {
  bool AskOn = true, NoToAll = false;
};

struct TRunChanges {
  std::vector<TStreetChange> Used;
  std::vector<TNewStreet> News;
  explicit TRunChanges(const std::vector<TStreetChange>& changes) {
    for (const TStreetChange& c : changes)
      if (!c.OldText.isEmpty() && c.NewText != c.OldText) Used.push_back(c);
    for (const TStreetChange& c : Used) News.push_back(NewStreetOf(c.NewText));
  }
};

// The rows of one table in order; the counters and the written rows go to res.
void RunRows(const TRowHost& table, TStreetTable kind, const TRunChanges& ch, bool withPersons, int32_t sirUAT,
             const TAskPersStreet& ask, TAskState& st, TStreetRunResult& res) {
  const std::vector<TStreetChange>& used = ch.Used;
  const std::vector<TNewStreet>& news = ch.News;
  const int rows = table.RowCount ? table.RowCount() : 0;
  for (int r = 1; r < rows && !res.Cancelled; ++r) {
    const QString csv = table.Cell(kStreetColImob, r);
    if (!csv.isEmpty()) {
      QString now, firstStreet;
      bool changed = false;
      if (kind == TStreetTable::Sector) {
        TImobil imob;
        if (imob.LoadFromCsvString(csv, kSep) && ApplyToImob(imob, used, news, res)) {
          changed = true, now = imob.SaveToCsvString(kSep), firstStreet = imob.FAddress.GetTextStrada();
        }
      } else {
        TImobile work;
        if (work.LoadFromCsvString(csv, kSep)) {
          for (int i = 0; i < work.Count(); ++i) changed = ApplyToImob(*work.GetImobil(i), used, news, res) || changed;
          if (changed) {
            now = work.SaveToCsvString(kSep);
            firstStreet = work.Count() ? work.GetImobil(0)->FAddress.GetTextStrada() : QString();
          }
        }
      }
      if (changed && now != csv) {
        if (table.Cell(5, r) != firstStreet) table.WriteCell(5, r, firstStreet);
        table.WriteCell(kStreetColImob, r, now);
        ++res.Properties;
        res.ImobRows << r;
      }
    }
    TPersonList persons;
    const QString pcsv = table.Cell(kStreetColPers, r);
    if (!withPersons || sirUAT == 0 || pcsv.isEmpty() || !persons.LoadFromCsvString(pcsv, kSep)) continue;
    bool changed = false;
    int persChanged = 0, streetsChanged = 0;
    for (int i = 0; i < persons.Count() && !res.Cancelled; ++i) {
      TPerson p = persons.GetPerson(i);
      if (!InUnit(p.Address, sirUAT)) continue;
      for (size_t k = 0; k < used.size() && !res.Cancelled; ++k) {
        if (p.Address.GetTextStrada() != used[k].OldText) continue;
        bool yes = true;
        if (ask && st.AskOn) {
          bool toAll = false;
          TAddress shown;
          shown.SetAddressSiruta(p.Address.Siruta());
          shown.SetStreet(news[k].Type, news[k].Name);
          if (table.SetCurrentCell) table.SetCurrentCell(kStreetColPers, r);
          const int answer = ask(p.GetTextNume(), table.Cell(5, r), used[k].OldText, shown.GetTextStrada(), toAll);
          if (toAll) st.AskOn = false;
          if (answer == mrCancel) res.Cancelled = true, yes = false;
          else if (answer == mrNo) yes = false, st.NoToAll = toAll;
        } else if (ask && st.NoToAll) {
          yes = false;
        }
        if (!yes) continue;
        p.Address.SetStreet(news[k].Type, news[k].Name);
        ++persChanged, ++streetsChanged, changed = true;
      }
      persons.SetPerson(i, p);
    }
    if (res.Cancelled) break;  // the row's persons stay as they were
    res.Persons += persChanged, res.Streets += streetsChanged;
    const QString now = persons.SaveToCsvString(kSep);
    if (changed && now != pcsv) {
      table.WriteCell(kStreetColPers, r, now);
      res.PersRows << r;
    }
  }
}

}  // namespace

TStreetRunResult ReplaceStreetsInRows(const TRowHost& table, TStreetTable kind, const std::vector<TStreetChange>& changes,
                                      bool withPersons, int32_t sirUAT, const TAskPersStreet& ask) {
  TStreetRunResult res;
  const TRunChanges ch(changes);
  if (ch.Used.empty() || kind == TStreetTable::UAT) return res;
  if (table.Group) table.Group(true);
  TAskState st;
  RunRows(table, kind, ch, withPersons, sirUAT, ask, st, res);
  if (table.Group) table.Group(false);
  return res;
}


// ---------------------------------------------------------------- UAT work

namespace {

QString ResolveUatFile(const TSectorFilesHooks& hooks, const QString& cell) {
  const QString name = cell.trimmed();
  if (name.isEmpty()) return {};
  return hooks.Resolve ? hooks.Resolve(name) : ExpandSectorFileName(name);
}

// The row's sector file when it takes part: it exists, and an extravilan
// sector only when the persons are looked at.
QString UatRowFile(const TRowHost& uat, int r, bool withPersons, const TSectorFilesHooks& hooks) {
  const QString file = ResolveUatFile(hooks, uat.Cell(kUatColFile, r));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return {};
  if (!withPersons && LocKindFromText(uat.Cell(kUatColLocKind, r).trimmed()) == 0) return {};
  return file;
}

}  // namespace

int CountStreetAddressesUAT(const TRowHost& uat, const QString& streetText, bool withPersons, int32_t sirUAT,
                            const TSectorFilesHooks& hooks) {
  int n = 0;
  const int rows = uat.RowCount ? uat.RowCount() : 0;
  for (int r = 1; r < rows; ++r) {
    const QString file = UatRowFile(uat, r, withPersons, hooks);
    if (file.isEmpty()) continue;
    TFileDocCad doc(true);
    int32_t ver = 0;
    if (!doc.LoadFromSCxmlFileToStrArray(file, false, ver)) continue;
    const TMemRowStore& own = doc.OwnRows();
    TRowHost table;
    table.RowCount = [&own] { return own.RowCount(); };
    table.Cell = [&own](int c, int row) { return own.Cell(c, row); };
    n += CountStreetAddresses(table, TStreetTable::Sector, streetText, withPersons, sirUAT);
  }
  return n;
}

QStringList GatherStreetsUAT(const TRowHost& uat, bool withPersons, int32_t sirUAT, const TSectorFilesHooks& hooks) {
  QStringList out;
  QSet<QString> seen;
  const int rows = uat.RowCount ? uat.RowCount() : 0;
  for (int r = 1; r < rows; ++r) {
    if (hooks.Events) hooks.Events();
    const QString file = UatRowFile(uat, r, withPersons, hooks);
    if (file.isEmpty()) continue;
    TDataLocStrSC cache;
    cache.Clear();
    cache.LoadFromFile(file, withPersons, sirUAT);
    // "locality,street": the street is what follows the first separator.
    for (const QString& t : cache.LstLocStr) {
      const int at = t.indexOf(QChar(ChSepComma));
      const QString street = at < 0 ? QString() : t.mid(at + 1).trimmed();
      if (!street.isEmpty() && !seen.contains(street)) {
        seen.insert(street);
        out << street;
      }
    }
  }
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  return out;
}

TStreetRunResult ReplaceStreetsInSectorFiles(const TRowHost& uat, const std::vector<TStreetChange>& changes,
                                             bool withPersons, int32_t sirUAT, bool saveFileBak,
                                             const TSectorFilesHooks& hooks, const TAskPersStreet& ask) {
  TStreetRunResult res;
  const TRunChanges ch(changes);
  if (ch.Used.empty()) return res;
  if (uat.Group) uat.Group(true);
  TAskState st;
  const int rows = uat.RowCount ? uat.RowCount() : 0;
  for (int r = 1; r < rows && !res.Cancelled; ++r) {
    const QString file = UatRowFile(uat, r, withPersons, hooks);
    if (file.isEmpty()) continue;
    // Read with the parcels, so that the outlines are written back as read.
    TFileDocCad doc(true);
    int32_t ver = 0;
    if (!doc.LoadFromSCxmlFileToStrArray(file, true, ver)) continue;
    TMemRowStore& own = doc.OwnRows();
    bool changed = false;
    TRowHost table;
    table.RowCount = [&own] { return own.RowCount(); };
    table.Cell = [&own](int c, int row) { return own.Cell(c, row); };
    table.WriteCell = [&own, &changed](int c, int row, const QString& t) {
      own.SetCell(c, row, t);
      changed = true;
    };
    // A question about a person shows the UAT row of the file.
    table.SetCurrentCell = [&uat, r](int, int) {
      if (uat.SetCurrentCell) uat.SetCurrentCell(kUatColShow, r);
    };
    RunRows(table, TStreetTable::Sector, ch, withPersons, sirUAT, ask, st, res);
    if (res.Cancelled || !changed) continue;  // a cancelled file stays untouched on disk
    if (hooks.CanWrite && !hooks.CanWrite(file)) {
      res.FailedFiles << file;
      continue;
    }
    if (uat.SetCurrentCell) uat.SetCurrentCell(kUatColFile, r);
    QString reason;
    if (!doc.SaveToSCxmlFileFromStrArray(file, saveFileBak, &reason)) {
      res.FailedFiles << file;
      std::fprintf(stderr, "%s\n", qPrintable(reason));
      continue;
    }
    ++res.Files;
    res.FileRows << r;
    if (hooks.Saved) hooks.Saved(r, file);
    if (hooks.SetStamp) hooks.SetStamp(r, SectorFileWallStamp(file));
  }
  if (uat.Group) uat.Group(false);
  return res;
}

int64_t SectorFileWallStamp(const QString& fileName) {
  const QFileInfo info(fileName);
  const QDateTime local = info.exists() ? info.lastModified() : QDateTime::currentDateTime();
  return QDateTime(local.date(), local.time(), QTimeZone::utc()).toSecsSinceEpoch();
}

std::vector<WindowHandle> SectorEditorWindows(WindowHandle self) {
  return FindWindowsOfClass(self, QString::fromLatin1(kSectorEditorClass), 0);
}

int NotifySectorEditors(const std::vector<WindowHandle>& windows, WindowHandle sender, const QString& file,
                        const std::function<void()>& events, int timeoutMs) {
  int holders = 0;
  for (WindowHandle w : windows) {
    const SendResult asked = SendCopyData(w, sender, kSectorAskFile, file, timeoutMs);
    if (!asked.delivered || asked.answer != kSectorHoldsFile) continue;
    ++holders;
    ActivateWindow(w);
    if (events) events();
    SendCopyData(w, sender, kSectorReloadFile, file, timeoutMs);
    if (events) events();
  }
  return holders;
}

}  // namespace plovit::cadastre
