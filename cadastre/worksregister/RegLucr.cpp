// The works register: kinds, the rules of allocation and saving over the
// stores of RegLucrStores.h, creation and the editors' reports.
#include "RegLucr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "FctStr.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PrivateDir.h"
#include "RegLucrStores.h"
#include "RegLucrTexts.h"
#include "SafeSave.h"
#include "UtilXml.h"

namespace plovit::cadastre {


namespace {

QByteArray NativeName(const QString& s) { return QFile::encodeName(s); }

void ReportError(const QString& text) { ShowMsgVUD(300, text, QString()); }

// A file refused as no register is told in its own words, not as an error of
// the execution.
void ReportOpenError(const reglucr::TStore& store, const QString& text) {
  if (store.Refused()) MsgSink().ShowErrMsg(text, true, false, true);
  else ReportError(text);
}

// Asks the user to close a register another program holds, while the answer
// is Yes; false when the user gives up.
bool WaitRegisterFree(const QString& fileName) {
  if (!QFileInfo::exists(OfficeLockFileName(fileName))) return true;
  for (int asked = 0; asked < kCheckFileAskLimit; ++asked) {
    if (MsgSink().ShowConfirmMsg(FillDots(TxtInUse[0], {fileName}), true, false, false, false) != mrYes)
      return false;
    if (!QFileInfo::exists(OfficeLockFileName(fileName))) return true;
  }
  return false;
}

// The read-only kinds: the user is told that nothing was written and asked
// whether to copy the register into a new SQLite register beside it; the
// copy's path when it was made.
QString ReportReadOnlyKind(const QString& fileName, const TRegLucrCols& cols, const QString& table) {
  const QString target = QFileInfo(fileName).completeBaseName() + QStringLiteral(".sqlite");
  const QString text = cadastre::RegLucrText(cadastre::rltReadOnlyOffer, {fileName, target});
  if (MsgSink().ShowConfirmMsg(text, true, false, false, false) != mrYes) return QString();
  QString err;
  const QString copied = CopyRegLucrToSqlite(fileName, cols, table, err);
  if (copied.isEmpty()) ReportError(err);
  else
    MsgSink().ShowInfoMsg(cadastre::RegLucrText(cadastre::rltCopied, {copied}), true, false, false);
  return copied;
}

}  // namespace

namespace {

struct TDigitGroup {
  qsizetype At, Len;
};

QList<TDigitGroup> DigitGroups(const QString& t) {
  QList<TDigitGroup> g;
  for (qsizetype i = 0; i < t.size();) {
    if (!(t[i] >= u'0' && t[i] <= u'9')) {
      ++i;
      continue;
    }
    qsizetype j = i;
    while (j < t.size() && t[j] >= u'0' && t[j] <= u'9') ++j;
    g.append({i, j - i});
    i = j;
  }
  return g;
}

// A group of four digits that reads as a year of the works (1900 to 2199).
bool IsYearGroup(const QString& t, const TDigitGroup& g) {
  if (g.Len != 4) return false;
  const int v = t.mid(g.At, 4).toInt();
  return v >= 1900 && v <= 2199;
}

}  // namespace

bool FindRegLucrNumberPart(const QString& nr, qsizetype& at, qsizetype& len) {
  const QString t = nr.trimmed();
  const QList<TDigitGroup> groups = DigitGroups(t);
  at = len = -1;
  if (groups.isEmpty()) return false;
  if (groups.size() == 1) {
    at = groups[0].At;
    len = groups[0].Len;
    return true;
  }
  // Beside a year the number is the last group that is not one ("7-2024",
  // "12/2024/A", "2024/099"). When every group reads as a year, the work's
  // number stands before its year, as a number followed by its year is
  // written ("2000/2024" is work 2000 of 2024, "1999/2024" before it).
  for (qsizetype k = groups.size() - 1; k >= 0; --k)
    if (!IsYearGroup(t, groups[k])) {
      at = groups[k].At;
      len = groups[k].Len;
      return true;
    }
  at = groups[groups.size() - 2].At;
  len = groups[groups.size() - 2].Len;
  return true;
}

QString NextRegLucrNumber(const QString& nr) {
  QString t = nr.trimmed();
  qsizetype at = 0, len = 0;
  if (!FindRegLucrNumberPart(t, at, len)) return t;
  // The number is counted up in place, digit by digit (no length of number
  // overflows); everything around it stays as typed.
  for (qsizetype i = at + len - 1;; --i) {
    if (i < at) {
      t.insert(at, u'1');
      break;
    }
    if (t[i] != u'9') {
      t[i] = QChar(t[i].unicode() + 1);
      break;
    }
    t[i] = u'0';
  }
  return t;
}

int GetRegLucrFileType(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == QLatin1String("ACCDB")) return rlkAccdb;
  if (ext == QLatin1String("MDB")) return rlkMdb;
  if (ext == QLatin1String("XLS")) return rlkXls;
  if (ext == QLatin1String("XLSX")) return rlkXlsx;
  if (ext == QLatin1String("CSV")) return rlkCsv;
  if (ext == QLatin1String("SQLITE")) return rlkSqlite;
  return rlkNone;
}

bool IsRegLucrKindReadOnly(int kind) { return kind == rlkAccdb || kind == rlkMdb || kind == rlkXls; }

QString QuoteSqlIdent(const QString& name) {
  QString n = name;
  n.remove(QChar(0));
  n.replace(u'"', QStringLiteral("\"\""));
  return u'"' + n + u'"';
}

bool FindRegLucrTable(const QStringList& tables, const QString& name, QString& listed) {
  const QString want = name.toUpper();
  for (const QString& t : tables) {
    QString n = t;
    if (n.endsWith(u'$')) n.chop(1);
    if (n.toUpper() == want) {
      listed = t;
      return true;
    }
  }
  listed.clear();
  return false;
}

bool IsRegLucrRowEmpty(const QStringList& fields, int keepIndex) {
  for (int i = 0; i < fields.size(); ++i)
    if (i != keepIndex && !fields[i].isEmpty()) return false;
  return true;
}

bool IsRegLucrRowEqual(const QStringList& fields, const QStringList& texts) { return fields == texts; }

QStringList RegLucrCaptions(const TRegLucrCols& cols) {
  QStringList r;
  for (const TItemColRegLucr& c : cols)
    if (c.Utilizat) r << c.ColName;
  return r;
}

QString RegLucrHyperlinkFormula(const QString& path) {
  auto str = [](QString s) { return u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
  return QStringLiteral("HYPERLINK(%1,%2)").arg(str(path), str(QFileInfo(path).fileName()));
}

QStringList PrepareRegLucrValues(int kind, const QStringList& values, const TRegLucrCols& cols) {
  QStringList r;
  for (int i = 0; i < int(cols.size()); ++i) {
    if (!cols[i].Utilizat) continue;
    QString v = i < values.size() ? values[i] : QString();
    // The texts come as typed: a backslash before t, n or r is the user's
    // own, never an escape.
    if (kind == rlkCsv) {
      // A CSV line never breaks (each line break becomes one blank; the
      // blanks typed stay, at the ends too), and the file keeps a straight
      // double quote as the double prime (JoinCsvFields): the value as the
      // file holds it.
      v = JoinLines(v, false);
      v.replace(u'"', QChar(kDoublePrime));
    }
    if (kind == rlkXlsx) {
      // A workbook's XML keeps a line break as LF alone.
      v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      v.replace(u'\r', u'\n');
    }
    // A formula cannot hold a character that XML cannot carry (a NUL would
    // end it there): such a path is kept as the text it is.
    const auto xmlControl = [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; };
    if (kind == rlkXlsx && cols[i].TipInfo == tirlFisLucr && !v.isEmpty() &&
        std::none_of(v.cbegin(), v.cend(), xmlControl))
      v = u'=' + RegLucrHyperlinkFormula(v);
    r << v;
  }
  return r;
}

bool FindRegLucrBadValue(const QStringList& prepared, const TRegLucrCols& cols, QString& why) {
  const QStringList captions = RegLucrCaptions(cols);
  for (int i = 0; i < prepared.size(); ++i) {
    QStringView rest(prepared[i]);
    qsizetype before = 0, posBefore = 0;
    for (TXmlBadChar bad = XmlFindBadChar(rest); bad.Found(); bad = XmlFindBadChar(rest)) {
      if (bad.Code >= 0x20) {
        bad.At += before;
        bad.Position += posBefore;
        why = cadastre::RegLucrText(cadastre::rltBadChar, {captions.value(i), XmlBadCharText(bad)});
        return true;
      }
      // A control character: kept.
      before += bad.At + 1;
      posBefore += bad.Position;
      rest = rest.mid(bad.At + 1);
    }
  }
  return false;
}

QString OfficeLockFileName(const QString& fileName) {
  const QFileInfo fi(fileName);
  return fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + u'#';
}

bool IsRegLucrInUse(const QString& fileName) {
  return IsFileHeld(fileName) || QFileInfo::exists(OfficeLockFileName(fileName));
}

// ---- creation

bool CreateRegLucr(const QString& fileName, const QString& startNr, const TRegLucrCols& cols,
                   const QString& table, QChar sep) {
  const int kind = GetRegLucrFileType(fileName);
  if (kind == rlkNone) {
    ReportError(cadastre::RegLucrText(cadastre::rltNotAKind, {fileName}));
    return false;
  }
  if (IsRegLucrKindReadOnly(kind)) {
    ReportError(cadastre::RegLucrText(cadastre::rltReadOnlyCreate, {fileName}));
    return false;
  }
  if (RegLucrCaptions(cols).isEmpty()) {
    ReportError(cadastre::RegLucrText(cadastre::rltNoUsedColumn));
    return false;
  }
  if (QFileInfo::exists(fileName)) {
    if (AskOverwriteFile(fileName, false, false) != mrYes) return false;
    if (!WaitRegisterFree(fileName)) return false;
  }
  QByteArray bytes;
  QString err;
  if (kind == rlkCsv) {
    bytes = reglucr::NewCsvRegister(startNr, cols, sep);
  } else {
    QString dirErr;
    const QString dir = PrivateSubDir(QStringLiteral("reglucr"), &dirErr);
    if (dir.isEmpty()) {
      ReportError(dirErr);
      return false;
    }
    const QString tmp = QStringLiteral("%1/new-%2-%3.%4")
                            .arg(dir)
                            .arg(::getpid())
                            .arg(qulonglong(std::time(nullptr)))
                            .arg(QFileInfo(fileName).suffix());
    QFile::remove(tmp);
    const bool ok = kind == rlkSqlite ? reglucr::NewSqliteRegister(tmp, startNr, cols, table, err)
                                      : reglucr::NewXlsxRegister(tmp, startNr, cols, table, err);
    if (ok) {
      QFile f(tmp);
      if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
      if (bytes.isEmpty()) err = cadastre::RegLucrText(cadastre::rltNewUnreadable, {tmp});
    }
    QFile::remove(tmp);
    if (!err.isEmpty()) {
      ReportError(err);
      return false;
    }
  }
  const TSaveResult saved = SaveFileSafely(fileName, bytes);
  if (!saved) {
    ShowErrSaveResult(fileName, saved);
    return false;
  }
  return true;
}

// ---- allocation and saving

namespace {

// The number of a field as the register compares it.
QString NrOf(const QStringList& row) { return row.isEmpty() ? QString() : row[0]; }

}  // namespace

TRegLucrAlloc AllocNrLucrInRegLucr(const QString& fileName, const TRegLucrCols& cols, const QString& table,
                                   QChar sep, int count, const QList<QStringList>* works) {
  TRegLucrAlloc r;
  const int kind = GetRegLucrFileType(fileName);
  if (kind == rlkNone) return r;
  if (IsRegLucrKindReadOnly(kind)) {
    r.CopiedTo = ReportReadOnlyKind(fileName, cols, table);
    r.Failed = true;
    return r;
  }
  if (!WaitRegisterFree(fileName)) return r;
  std::unique_ptr<reglucr::TStore> store = reglucr::MakeStore(kind, fileName, cols, table, sep);
  store->ReadOnDemand();
  QString err;
  bool tableFound = false;
  if (!store->Open(err, tableFound)) {
    if (!tableFound && err.isEmpty()) return r;
    ReportOpenError(*store, err);
    r.Failed = true;
    return r;
  }
  r.TableFound = true;
  // The works' texts the register could not hold refuse the numbers before
  // one is taken.
  if (works) {
    for (const QStringList& values : *works) {
      const QStringList prepared = PrepareRegLucrValues(kind, values, cols);
      if (FindRegLucrBadValue(prepared, cols, err) || !store->CanHold(prepared, err)) {
        store->Abort();
        ReportError(err);
        r.Failed = true;
        return r;
      }
    }
  }
  const int last = store->LastNumberedRow();
  const QStringList lastRow = last >= 0 ? store->Row(last) : QStringList();
  // A number an earlier save left with a quote mark is no number to count
  // on: the row is named.
  if (const QString lastNr = NrOf(lastRow);
      last >= 0 && (lastNr.contains(QChar(kDoublePrime)) || lastNr.contains(u'"'))) {
    store->Abort();
    ReportError(cadastre::RegLucrText(cadastre::rltDamagedNumber, {fileName, QString::number(last + 1), lastNr}));
    r.Failed = true;
    return r;
  }
  QString nr;
  bool append = true;
  if (last < 0) {
    // No number in the register: a CSV register starts at 1, the others
    // allocate nothing.
    if (kind != rlkCsv) {
      store->Abort();
      return r;
    }
    nr = QStringLiteral("1");
  } else if (IsRegLucrRowEmpty(lastRow, 0) && store->IsStartRow(last) && store->RowCount() == 1) {
    // The one row is the last numbered one.
    nr = NrOf(lastRow).trimmed();
    append = false;
  } else {
    qsizetype at = 0, len = 0;
    if (!FindRegLucrNumberPart(NrOf(lastRow), at, len)) {
      store->Abort();
      return r;  // no number to count on: message 3031
    }
    nr = NextRegLucrNumber(NrOf(lastRow));
  }
  r.NrLucr = nr;
  // The start row keeps its place (a CSV register writes it out in full).
  bool ok = append ? store->AppendNumber(nr, err) : store->TakeStartRow(last, err);
  QString next = nr;
  for (int i = 1; ok && i < count; ++i) {
    next = NextRegLucrNumber(next);
    ok = store->AppendNumber(next, err);
  }
  if (ok) ok = store->Commit(err);
  else store->Abort();
  if (!ok) {
    ReportError(err);
    r.Failed = true;
    r.NrLucr.clear();
    return r;
  }
  r.Allocated = true;
  return r;
}

TRegLucrSave SaveLucrInRegLucr(const QString& fileName, const QString& nrLucr, const QStringList& values,
                               const TRegLucrCols& cols, const QString& table, QChar sep) {
  TRegLucrSave r;
  const int kind = GetRegLucrFileType(fileName);
  if (kind == rlkNone) return r;
  if (IsRegLucrKindReadOnly(kind)) {
    r.CopiedTo = ReportReadOnlyKind(fileName, cols, table);
    r.Failed = true;
    return r;
  }
  if (!WaitRegisterFree(fileName)) return r;
  const QStringList prepared = PrepareRegLucrValues(kind, values, cols);
  // A value the register would change or lose is named before anything is
  // written.
  if (QString why; FindRegLucrBadValue(prepared, cols, why)) {
    ReportError(why);
    r.Failed = true;
    return r;
  }
  std::unique_ptr<reglucr::TStore> store = reglucr::MakeStore(kind, fileName, cols, table, sep);
  store->ReadOnDemand();
  QString err;
  bool tableFound = false;
  if (!store->Open(err, tableFound)) {
    if (!tableFound && err.isEmpty()) return r;
    ReportOpenError(*store, err);
    r.Failed = true;
    return r;
  }
  r.TableFound = true;
  // The CSV register compares trimmed fields.
  const int at = store->FindNumberRow(nrLucr, kind == rlkCsv);
  if (at < 0 && store->WasEmpty()) {
    // An empty file receives the header and the work's line.
    bool ok = store->AppendNumber(nrLucr, err) && store->SetValues(store->RowCount() - 1, prepared, err);
    if (ok) ok = store->Commit(err);
    else store->Abort();
    if (!ok) {
      ReportError(err);
      r.Failed = true;
      return r;
    }
    r.Result = 1;
    return r;
  }
  if (at < 0) {
    store->Abort();
    return r;
  }
  const QStringList old = store->Row(at);
  QStringList want = old;
  for (int i = 1; i < std::min(int(want.size()), int(prepared.size())); ++i) want[i] = prepared[i];
  int result;
  if (IsRegLucrRowEmpty(old, 0)) result = 1;
  else if (IsRegLucrRowEqual(old, want)) result = 3;
  else result = 2;
  if (result == 3) {
    store->Abort();
    r.Result = 3;
    return r;
  }
  bool ok = store->SetValues(at, prepared, err);
  if (ok) ok = store->Commit(err);
  else store->Abort();
  if (!ok) {
    if (err.contains(QLatin1String("is not a valid")))
      ShowMsgVUD(300, err, cadastre::RegLucrText(cadastre::rltColumnOrderHint));
    else
      ReportError(err);
    r.Failed = true;
    return r;
  }
  r.Result = result;
  return r;
}

// ---- reports

QString RegLucrAllocText(const QString& nrLucr) { return cadastre::RegLucrText(cadastre::rltAllocated, {nrLucr}); }

QString RegLucrSaveText(int result, const QString& nrLucr) {
  switch (result) {
    case 1: return cadastre::RegLucrText(cadastre::rltAdded, {nrLucr});
    case 2: return cadastre::RegLucrText(cadastre::rltUpdated, {nrLucr});
    case 3: return cadastre::RegLucrText(cadastre::rltUnchanged, {nrLucr});
    default: return QString();
  }
}

void ReportRegLucrAlloc(const TRegLucrAlloc& alloc, const QString& fileName, const QString& table) {
  if (alloc.Allocated || alloc.Failed) return;
  if (alloc.TableFound) ShowMsgVUD(3031, fileName);
  else ShowMsgVUD(3033, table);
}

void ReportRegLucrSave(const TRegLucrSave& save, const QString& nrLucr, const QString& table) {
  if (save.Failed) return;
  if (save.Result > 0) {
    MsgSink().ShowInfoMsg(RegLucrSaveText(save.Result, nrLucr), true, false, false);
    return;
  }
  if (save.TableFound) ShowMsgVUD(3032, nrLucr);
  else ShowMsgVUD(3033, table);
}

namespace reglucr {

TStore::~TStore() = default;

std::unique_ptr<TStore> MakeSqliteStore(const QString& fileName, const QString& table);
std::unique_ptr<TStore> MakeCsvStore(const QString& fileName, const TRegLucrCols& cols, QChar sep);
std::unique_ptr<TStore> MakeXlsxStore(const QString& fileName, const TRegLucrCols& cols, const QString& table);

int TStore::LastNumberedRow() const {
  const QList<QStringList>& rows = Rows();
  int last = int(rows.size()) - 1;
  while (last >= 0 && NrOf(rows[last]).trimmed().isEmpty()) --last;
  return last;
}

int TStore::FindNumberRow(const QString& nr, bool trimmed) const {
  const QList<QStringList>& rows = Rows();
  int at = int(rows.size()) - 1;
  while (at >= 0 && (trimmed ? NrOf(rows[at]).trimmed() : NrOf(rows[at])) != nr) --at;
  return at;
}

std::unique_ptr<TStore> MakeStore(int kind, const QString& fileName, const TRegLucrCols& cols,
                                  const QString& table, QChar sep) {
  // What a killed save of the register left beside it goes when the register
  // is next opened, for reading as for writing (a save in progress keeps its
  // own).
  if (kind == rlkSqlite || kind == rlkCsv || kind == rlkXlsx) RemoveStaleSaveFiles(QFileInfo(fileName).absolutePath());
  switch (kind) {
    case rlkSqlite: return MakeSqliteStore(fileName, table);
    case rlkCsv: return MakeCsvStore(fileName, cols, sep);
    case rlkXlsx: return MakeXlsxStore(fileName, cols, table);
    default: return nullptr;
  }
}

int LockRegisterFile(const QString& fileName, QString& err) {
  const QByteArray name = NativeName(fileName);
  for (int tries = 0; tries < kLockTries; ++tries) {
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      err = cadastre::RegLucrText(cadastre::rltCannotOpen, {fileName, QString::fromLocal8Bit(std::strerror(errno))});
      return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The file may have been replaced while we waited: hold the one that
      // stands under the name.
      struct stat held{}, now{};
      if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &now) == 0 && held.st_ino == now.st_ino &&
          held.st_dev == now.st_dev)
        return fd;
      ::close(fd);
      continue;
    }
    const int e = errno;
    ::close(fd);
    if (e != EWOULDBLOCK) {
      err = cadastre::RegLucrText(cadastre::rltCannotLock, {fileName, QString::fromLocal8Bit(std::strerror(e))});
      return -1;
    }
    ::usleep(useconds_t(kLockStepMs) * 1000);
  }
  err = cadastre::RegLucrText(cadastre::rltHeld, {fileName});
  return -1;
}

void UnlockRegisterFile(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace reglucr

}  // namespace plovit::cadastre
