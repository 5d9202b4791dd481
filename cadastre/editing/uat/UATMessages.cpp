#include "UATMessages.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FisUtil.h"
#include "GenUATRules.h"
#include "MsgVUD.h"
#include "Contested.h"
#include "Imobil.h"
#include "Parcela.h"
#include "Parcele.h"
#include "UtilLstStr.h"
#include "UATSectorRows.h"

namespace plovit::cadastre::editing {

namespace {

QString CutAtZero(const QString& text) {
  const qsizetype zero = text.indexOf(QChar(0));
  return zero >= 0 ? text.left(zero) : text;
}

int IntOrZero(const QString& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

double RealOrZero(const QString& s) {
  bool ok = false;
  const double v = QString(s.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0.0;
}

bool HeldBy(const std::function<bool(const QString&)>& isHeld, const QString& file) {
  return isHeld ? isHeld(file) : IsFileHeld(file);
}

quint64 AskCodeOf(TUATGatherKind k) {
  return k == TUATGatherKind::LocStr ? kUATCodeAskLocStr : k == TUATGatherKind::Tarlale ? kUATCodeAskTarla
                                                                                         : kUATCodeAskFind;
}

}  // namespace

TUATCopyKind UATCadAnswerKind(const QString& text) {
  const QString t = CutAtZero(text);
  if (t == QLatin1String("DONE")) return ukDone;
  if (t == QLatin1String("PLNS_SAVED")) return ukPlnsSaved;
  if (t == QLatin1String("POLY_SAVED")) return ukPolySaved;
  if (t == QLatin1String("DELETED")) return ukDeleted;
  return ukNone;
}

TUATCopyAction UATClassifyCopyData(quint64 code, const QString& text, WindowHandle sender,
                                   const TUATCopyState& state) {
  TUATCopyAction a;
  a.result = qint64(code);
  const QString t = CutAtZero(text);
  static const struct {
    const char* text;
    TUATCopyKind kind;
  } kAnswers[] = {{"DONE", ukDone}, {"PLNS_SAVED", ukPlnsSaved}, {"POLY_SAVED", ukPolySaved}, {"DELETED", ukDeleted}};
  for (const auto& k : kAnswers)
    if (t == QLatin1String(k.text)) {
      // Only the CAD window the request went to answers it.
      if (state.cadWindow && sender == state.cadWindow) a.kind = k.kind;
      return a;
    }
  switch (code) {
    case kUATCodeAskUnsaved:
      a.kind = ukAskUnsaved;
      a.sendUnsaved = state.modified && !state.fileNameUAT.isEmpty() && state.fileExists;
      break;
    case kUATCodeSelectCell: {
      // "column;row;file": the file may itself hold ";".
      const qsizetype s1 = t.indexOf(u';'), s2 = s1 < 0 ? -1 : t.indexOf(u';', s1 + 1);
      if (s2 < 0 || state.fileNameUAT.isEmpty() || t.mid(s2 + 1) != state.fileNameUAT) break;
      a.kind = ukSelectCell;
      a.col = IntOrZero(t.left(s1));
      a.row = IntOrZero(t.mid(s1 + 1, s2 - s1 - 1));
      a.result = kUATCodeHoldsFile;
      break;
    }
    case kUATCodeFileLoaded: a.kind = ukFileLoaded; break;
    case kUATCodeFormActive: a.kind = ukFormActive; break;
    case kUATCodeFileSaved:
      if (!state.tableEmpty && !t.isEmpty()) a.kind = ukFileSaved;
      break;
    case kUATCodeLocStr:
    case kUATCodeTarla:
    case kUATCodeFind: a.kind = ukSectorData; break;
    case kUATCodeAskFile:
      if (!state.fileNameUAT.isEmpty() && t == state.fileNameUAT) {
        a.kind = ukHoldsFile;
        a.result = kUATCodeHoldsFile;
      }
      break;
    case kUATCodeDocOptions: a.kind = ukDocOptions; break;
    case kUATCodeConfig: a.kind = ukConfig; break;
    default: break;
  }
  return a;
}

// ---- the CAD's pending requests ----------------------------------------------

void TUATCadRequests::Expect(TUATCopyKind kind, WindowHandle cad, std::vector<int> rows) {
  std::erase_if(FItems, [kind](const TItem& i) { return i.Kind == kind; });
  FItems.push_back({kind, cad, std::move(rows)});
}

std::optional<std::vector<int>> TUATCadRequests::Take(TUATCopyKind kind, WindowHandle sender) {
  for (auto it = FItems.begin(); it != FItems.end(); ++it)
    if (it->Kind == kind && it->Cad == sender) {
      std::vector<int> rows = std::move(it->Rows);
      FItems.erase(it);
      return rows;
    }
  return std::nullopt;
}

WindowHandle TUATCadRequests::WindowOf(TUATCopyKind kind) const {
  for (const TItem& i : FItems)
    if (i.Kind == kind) return i.Cad;
  return 0;
}

// ---- the sector data ------------------------------------------------------------

QStringList UATDataLines(const QString& text) {
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (text.endsWith(QLatin1Char('\n'))) lines.removeLast();
  return lines;
}

bool UATStoreSectorData(TUATSectorData& data, quint64 code, const QString& text) {
  if (code != kUATCodeLocStr && code != kUATCodeTarla && code != kUATCodeFind) return false;
  const QStringList lines = UATDataLines(CutAtZero(text));
  const int i = data.FIndexData;
  if (!lines.isEmpty() && i >= 0) {
    if (code == kUATCodeLocStr && i < int(data.LocStr.size())) {
      data.LocStr[size_t(i)].LstLocStr = lines;
    } else if (code == kUATCodeTarla && i < int(data.Tarlale.size())) {
      data.Tarlale[size_t(i)].LstTarlale = lines;
    } else if (code == kUATCodeFind && i < int(data.Imob.size())) {
      TDataImobSC& r = data.Imob[size_t(i)];
      const int n = int(lines.size()) / 7;
      r.ImobCount = n;
      r.LstIdTer.clear(), r.LstTP.clear(), r.LstTarla.clear(), r.LstParc.clear(), r.LstPers.clear();
      r.LstSupMas.assign(size_t(n), 0.0);
      r.LstLimImob.assign(size_t(n), TMinMaxRec{});
      for (int k = 0; k < n; ++k) {
        const int b = k * 7;
        r.LstIdTer << lines[b];
        r.LstSupMas[size_t(k)] = RealOrZero(lines[b + 1]);
        r.LstTP << lines[b + 2];
        r.LstTarla << lines[b + 3];
        r.LstParc << lines[b + 4];
        r.LstPers << lines[b + 5];
        const QStringList ext = lines[b + 6].split(QChar(0x2022));
        if (ext.size() == 7) {
          double v[7];
          for (int e = 0; e < 7; ++e) v[e] = RealOrZero(ext[e]);
          r.LstLimImob[size_t(k)] = TMinMaxRec{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
        }
      }
    }
  }
  data.FAddedData = true;
  return true;
}

// ---- gathering --------------------------------------------------------------------

namespace {

template <typename Rec>
void Resize(std::vector<Rec>& v, int rowCount) {
  v.resize(size_t(std::max(rowCount, 1)));
  v[0].Clear();
}

void AddUnique(QStringList& to, const QStringList& from) {
  for (const QString& s : from) {
    if (s.isEmpty()) continue;
    if (std::none_of(to.cbegin(), to.cend(), [&](const QString& t) { return t.compare(s, Qt::CaseInsensitive) == 0; }))
      to << s;
  }
}

}  // namespace

TUATGatherResult UATGatherSectorData(TUATSectorData& data, TUATGatherKind kind, const TUATGatherHooks& hooks) {
  TUATGatherResult res;
  const int n = std::max(hooks.rowCount, 1);
  switch (kind) {
    case TUATGatherKind::LocStr: Resize(data.LocStr, n); break;
    case TUATGatherKind::Tarlale: Resize(data.Tarlale, n); break;
    case TUATGatherKind::Imob: Resize(data.Imob, n); break;
  }
  const auto listOf = [&](int row) -> const QStringList* {
    if (kind == TUATGatherKind::LocStr) return &data.LocStr[size_t(row)].LstLocStr;
    if (kind == TUATGatherKind::Tarlale) return &data.Tarlale[size_t(row)].LstTarlale;
    return nullptr;
  };
  std::vector<int> held;
  for (int i = 1; i < n; ++i) {
    const QString f = hooks.fileOf ? hooks.fileOf(i) : QString();
    if (f.isEmpty() || !QFileInfo(f).isFile()) {
      // No file: nothing to keep for the row.
      if (kind == TUATGatherKind::LocStr) data.LocStr[size_t(i)].Clear();
      else if (kind == TUATGatherKind::Tarlale) data.Tarlale[size_t(i)].Clear();
      else data.Imob[size_t(i)].Clear();
      continue;
    }
    if (HeldBy(hooks.isHeld, f)) {
      held.push_back(i);
      continue;
    }
    if (kind == TUATGatherKind::LocStr) data.LocStr[size_t(i)].LoadFromFile(f, false, 0);
    else if (kind == TUATGatherKind::Tarlale) data.Tarlale[size_t(i)].LoadFromFile(f);
    else data.Imob[size_t(i)].LoadFromFile(f);
    if (const QStringList* l = listOf(i)) AddUnique(res.Union, *l);
  }
  // One question at a time; a silent editor costs at most its time-out.
  const quint64 ask = AskCodeOf(kind), reply = ask + 1;
  const std::vector<WindowHandle> wins = held.empty() || !hooks.sectorWindows ? std::vector<WindowHandle>{}
                                                                              : hooks.sectorWindows();
  for (int j : held) {
    const QString f = hooks.fileOf(j);
    ++res.Asked;
    // The record as it was, should no editor answer.
    TDataLocStrSC oldLoc;
    TDataTarlaleSC oldTar;
    TDataImobSC oldImob;
    if (kind == TUATGatherKind::LocStr) std::swap(oldLoc, data.LocStr[size_t(j)]);
    else if (kind == TUATGatherKind::Tarlale) std::swap(oldTar, data.Tarlale[size_t(j)]);
    else std::swap(oldImob, data.Imob[size_t(j)]);
    data.FAddedData = false;
    data.FIndexData = j;
    bool answered = false;
    for (WindowHandle w : wins) {
      const SendResult r = hooks.send ? hooks.send(w, ask, f, hooks.timeoutMs) : SendResult{};
      if (hooks.processEvents) hooks.processEvents();
      if (r.delivered && quint64(r.answer) == reply) {
        answered = true;
        break;
      }
    }
    // The editor sends its data before it answers; the wait for them ends
    // with the same limit.
    if (answered && !data.FAddedData) answered = WaitSectorAnswer([&] { return data.FAddedData; }, hooks.timeoutMs);
    data.FIndexData = -1;
    if (!answered) {
      if (kind == TUATGatherKind::LocStr) std::swap(oldLoc, data.LocStr[size_t(j)]);
      else if (kind == TUATGatherKind::Tarlale) std::swap(oldTar, data.Tarlale[size_t(j)]);
      else std::swap(oldImob, data.Imob[size_t(j)]);
      res.Silent << f;
    } else {
      const uint64_t stamp = SectorFileStamp(f);
      if (kind == TUATGatherKind::LocStr) data.LocStr[size_t(j)].FileName = f, data.LocStr[size_t(j)].FileDate = stamp;
      else if (kind == TUATGatherKind::Tarlale) data.Tarlale[size_t(j)].FileName = f, data.Tarlale[size_t(j)].FileDate = stamp;
      else data.Imob[size_t(j)].FileName = f, data.Imob[size_t(j)].FileDate = stamp;
    }
    if (const QStringList* l = listOf(j)) AddUnique(res.Union, *l);
  }
  if (res.Union.size() > 1)
    std::stable_sort(res.Union.begin(), res.Union.end(),
                     [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  return res;
}

// ---- the reload notice ------------------------------------------------------------

WindowHandle UATNotifySectWinReload(const QString& file, const std::vector<WindowHandle>& windows,
                                    const TUATNotifyHooks& hooks) {
  if (!hooks.send || file.isEmpty()) return 0;
  for (WindowHandle w : windows) {
    const SendResult r = hooks.send(w, kUATCodeAskFile, file, kUATShortTimeoutMs);
    if (hooks.processEvents) hooks.processEvents();
    if (!r.delivered || quint64(r.answer) != kUATCodeHoldsFile) continue;
    if (hooks.bringToFront) hooks.bringToFront(w);
    if (hooks.processEvents) hooks.processEvents();
    hooks.send(w, kUATCodeReload, file, kUATShortTimeoutMs);
    if (hooks.processEvents) hooks.processEvents();
    return w;  // one window holds a file
  }
  return 0;
}

// ---- rows re-read -----------------------------------------------------------------

std::vector<int> UATRowsOfFile(int rowCount, const std::function<QString(int)>& fileOf, const QString& file) {
  std::vector<int> out;
  const QString f = CutAtZero(file);
  if (f.isEmpty() || !fileOf) return out;
  for (int r = 1; r < rowCount; ++r) {
    const QString own = fileOf(r);
    if (!own.isEmpty() && own.compare(f, Qt::CaseInsensitive) == 0) out.push_back(r);
  }
  return out;
}

TUATUpdateAll UATUpdateAllRows(TWorkRowStore& rows, const TUATUpdateHooks& hooks) {
  TUATUpdateAll res;
  const int first = std::max(1, hooks.firstRow);
  const int n = hooks.lastRow > 0 ? std::min(rows.RowCount(), hooks.lastRow + 1) : rows.RowCount();
  if (hooks.progress) hooks.progress->Start(std::max(0, n - first));
  for (int r = first; r < n; ++r) {
    if (hooks.stopped && hooks.stopped()) {
      res.Stopped = true;
      break;
    }
    if (hooks.progress) hooks.progress->Step();
    if (r % 100 == 0 && hooks.processEvents) hooks.processEvents();
    if (rows.Cell(kUATColFile, r).trimmed().isEmpty()) continue;
    ++res.WithFile;
    const QString file = hooks.fileOf ? hooks.fileOf(r) : QString();
    const QString shortName = hooks.shortNameOf ? hooks.shortNameOf(file) : file;
    const QString sectNr = rows.Cell(kUATColSectNr, r);
    const auto leave = [&](const QString& why) {
      res.Lines.push_back({UATRowFillTitle(r, sectNr, shortName), r, 0, true});
      res.Lines.push_back({QStringLiteral("- ") + why, r, kUATColFile, false});
    };
    if (!QFileInfo(file).isFile()) {
      res.Unreadable << file;
      leave(QString::fromUtf8("fişierul nu există, rândul a rămas neschimbat"));
      continue;
    }
    if (HeldBy(hooks.isHeld, file)) {
      res.Held << file;
      leave(QString::fromUtf8("fişierul este deschis în alt program, rândul a rămas neschimbat"));
      continue;
    }
    // The row takes the header, the counts and the outline, as the re-read
    // of a changed file does: the properties' other cells are not read.
    TUATSectorRead sector;
    int32_t ver = 0;
    const TReadResult read =
        sector.Work->LoadBigConturFromSCxmlFile(file, *sector.Contur, sector.NrErr, sector.RowErr, ver);
    if (!read) {
      res.Unreadable << file;
      QString why = QString::fromUtf8("fişierul nu poate fi citit");
      if (!read.reason.isEmpty()) why += QStringLiteral(" (") + read.reason + QLatin1Char(')');
      leave(why + QString::fromUtf8(", rândul a rămas neschimbat"));
      continue;
    }
    const TUATRowFill fill = UpdateSectRowFromRead(rows, r, sector, file, shortName, file, hooks.opts);
    res.Lines.push_back({UATRowFillTitle(r, sector.Work->Info().SectNr, shortName), r, 0, true});
    res.Lines.push_back({UATOutlineLine().Text, r, UATOutlineLine().Col, false});
    for (const TUATFillLine& l : UATRowFillLines(fill)) res.Lines.push_back({l.Text, r, l.Col, false});
    // A number that was lost is always told.
    const QString oldNr = fill.Old.value(kUATColSectNr), newNr = fill.New.value(kUATColSectNr);
    if (!oldNr.isEmpty() && newNr.isEmpty())
      res.Lines.push_back({QString::fromUtf8("- în tabel a fost schimbat numărul sectorului cadastral de la „%1” la „”")
                               .arg(oldNr),
                           r, kUATColSectNr, false});
    if (fill.Changed) ++res.Updated;
  }
  if (hooks.progress) hooks.progress->Finish();
  return res;
}

// ---- plan-sheet numbers ----------------------------------------------------------

TUATNrPlnsResult UATUpdateNrPlns(int rowCount, const TIdentPlns& sheets, const TUATNrPlnsHooks& hooks) {
  TUATNrPlnsResult res;
  for (int r = 1; r < rowCount && !res.Stopped; ++r) {
    if (hooks.stopped && hooks.stopped()) {
      res.Stopped = true;
      break;
    }
    const QString file = hooks.fileOf ? hooks.fileOf(r) : QString();
    if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
    if (HeldBy(hooks.isHeld, file)) {
      res.Held << file;
      continue;
    }
    TFileDocCad work(true);
    int32_t ver = 0;
    if (!work.LoadFromSCxmlFileToStrArray(file, true, ver)) {
      res.Failed << file;
      continue;
    }
    TWorkRowStore& rows = work.Rows();
    int changed = 0;
    for (int p = rows.FixedRows(); p < rows.RowCount(); ++p) {
      if (rows.Cell(wcIdTeren, p).trimmed().isEmpty()) continue;
      if (hooks.stopped && hooks.stopped()) {
        res.Stopped = true;
        break;
      }
      if ((p % 100) == 0 && hooks.processEvents) hooks.processEvents();
      // The property's outline, else the land parcel of its description.
      QString text;
      if (const TParcela* o = rows.Outline(p)) {
        text = sheets.GetImobNrPlns(o);
      } else if (const std::shared_ptr<const TImobil> im = rows.RecordProperty(p, false)) {
        if (const TParcela* land = im->Parcele.GetParcelaTeren(); land && land->CountPoint() > 0)
          text = sheets.GetImobNrPlns(land);
      }
      if (text != rows.Cell(wcPlansa, p)) {
        rows.SetCell(wcPlansa, p, text);
        ++changed;
      }
    }
    if (res.Stopped || changed == 0) continue;
    QString why;
    if (!work.SaveToSCxmlFileFromStrArray(file, hooks.backup, &why)) {
      std::fprintf(stderr, "The plan-sheet numbers were not written into \"%s\": %s\n", qPrintable(file),
                   qPrintable(why));
      res.Failed << file;
      continue;
    }
    res.Changed += changed;
    res.Written << file;
    res.RowsWritten.push_back(r);
    if (hooks.written) hooks.written(file);
  }
  return res;
}

// ---- contests -------------------------------------------------------------------------

namespace {

// A reader's refusal in words: its reason, else its numbered message.
QString UnreadWhy(const TReadResult& read) {
  if (!read.reason.isEmpty()) return read.reason;
  const QString msg = read.msgNo > 0 ? GetMsgVUD(read.msgNo) : QString();
  return msg.isEmpty() ? QString::fromUtf8("fişierul nu poate fi citit") : msg;
}

}  // namespace

TUATContestResult UATAddContests(const QStringList& rowFiles, QStringList chosen, const TUATContestHooks& hooks) {
  TUATContestResult res;
  const auto stop = [&] {
    if (hooks.stopped && hooks.stopped()) res.Stopped = true;
    return res.Stopped;
  };
  std::stable_sort(chosen.begin(), chosen.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  for (int r = 1; r < rowFiles.size(); ++r)
    for (const QString& c : chosen)
      if (!rowFiles[r].isEmpty() && rowFiles[r].compare(c, Qt::CaseInsensitive) == 0) {
        res.SameRow = r;
        return res;
      }
  struct TEntry {
    QString Id, Csv;
    int File = 0;
    bool Used = false;
  };
  std::vector<TEntry> entries;
  for (int i = 0; i < chosen.size(); ++i) {
    if (stop()) return res;
    TFileDocCad work(true);
    int32_t ver = 0;
    const TReadResult read = work.LoadFromSCxmlFileToStrArray(chosen[i], false, ver);
    if (!read) {
      res.Unread.emplace_back(chosen[i], UnreadWhy(read));
      continue;
    }
    const TWorkRowStore& rows = work.Rows();
    for (int p = rows.FixedRows(); p < rows.RowCount(); ++p) {
      if (stop()) return res;
      const QString id = rows.Cell(wcIdTeren, p).trimmed(), csv = rows.Cell(wcContestatii, p);
      if (!id.isEmpty() && !csv.isEmpty()) entries.push_back({id, csv, i});
    }
  }
  res.Gathered = int(entries.size());
  if (entries.empty()) return res;
  const auto find = [&](const QString& id) -> TEntry* {
    for (TEntry& e : entries)
      if (e.Id.compare(id, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
  };
  for (int r = 1; r < rowFiles.size() && !stop(); ++r) {
    const QString& file = rowFiles[r];
    if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
    if (HeldBy(hooks.isHeld, file)) {
      res.Held << file;
      continue;
    }
    TFileDocCad work(true);
    work.KeepFileOutlines(true);  // written back with its outlines
    int32_t ver = 0;
    if (const TReadResult read = work.LoadFromSCxmlFileToStrArray(file, false, ver); !read) {
      res.Unread.emplace_back(file, UnreadWhy(read));
      continue;
    }
    TWorkRowStore& rows = work.Rows();
    std::vector<TUATContestLine> lines;
    std::vector<TEntry*> used;
    for (int p = rows.FixedRows(); p < rows.RowCount(); ++p) {
      if (stop()) break;
      if ((p % 100) == 0 && hooks.processEvents) hooks.processEvents();
      const QString id = rows.Cell(wcIdTeren, p).trimmed();
      if (id.isEmpty()) continue;
      TEntry* e = find(id);
      if (!e) continue;
      used.push_back(e);
      const QString line = QString::fromUtf8("Imobilul cu ID teren: %1").arg(id);
      const QString own = rows.Cell(wcContestatii, p);
      if (own.isEmpty()) {
        rows.SetCell(wcContestatii, p, e->Csv);
        lines.push_back({TUATContestLine::New, line, r, p});
        continue;
      }
      TContestedList have, more;
      if (!rows.ReadContested(p, have) || !more.LoadFromCsvString(e->Csv, u',')) continue;
      const int before = have.Count();
      for (int k = 0; k < more.Count(); ++k) have.Add(more.GetContested(k), true);
      if (have.Count() > before) {
        rows.SetPart(p, have);
        lines.push_back({TUATContestLine::Added, line, r, p});
      }
    }
    if (res.Stopped) break;
    for (TEntry* e : used) e->Used = true;
    if (lines.empty()) continue;
    QString why;
    if (!work.SaveToSCxmlFileFromStrArray(file, hooks.backup, &why)) {
      std::fprintf(stderr, "The contests were not written into \"%s\": %s\n", qPrintable(file), qPrintable(why));
      res.Failed << file;
      continue;
    }
    res.Written << file;
    res.Lines.insert(res.Lines.end(), lines.begin(), lines.end());
  }
  if (res.Stopped) return res;
  for (const TEntry& e : entries)
    if (!e.Used)
      res.Lines.push_back({TUATContestLine::Unmatched,
                           QString::fromUtf8("Imobilul cu ID teren: %1 din fişierul: „%2”")
                               .arg(e.Id, QFileInfo(chosen[e.File]).fileName()),
                           0, 0});
  return res;
}

std::vector<TUATRunReportLine> UATContestReportLines(const TUATContestResult& r, const QString& unchanged) {
  const QString indent = QStringLiteral("     ");
  std::vector<TUATRunReportLine> out{{indent + QString::fromUtf8("număr de contestaţii identificate: %1").arg(r.Gathered)}};
  for (const auto& [file, why] : r.Unread)
    out.push_back({indent + QString::fromUtf8("Fişier lăsat deoparte (%1): „%2”").arg(why, file)});
  if (r.Gathered == 0) return out;
  out.push_back({});
  static const char* kGroups[] = {"CONTESTAŢII NOI ADĂUGATE", "CONTESTAŢII ADĂUGATE LA CELE EXISTENTE",
                                  "IMOBILE CU CONTESTAŢII NEIDENTIFICATE"};
  for (int g = 0; g < 3; ++g) {
    const auto n = std::count_if(r.Lines.begin(), r.Lines.end(), [g](const TUATContestLine& l) { return int(l.Group) == g; });
    out.push_back({QString::fromUtf8(kGroups[g]) + (n ? QStringLiteral(" [%1]").arg(n) : QString::fromUtf8(" [✔]")), true});
    for (const TUATContestLine& l : r.Lines)
      if (int(l.Group) == g) out.push_back({l.Text, false, true, l.Row});
  }
  for (const QString& f : r.Held + r.Failed) out.push_back({indent + QString(unchanged).arg(f)});
  return out;
}

}  // namespace plovit::cadastre::editing
