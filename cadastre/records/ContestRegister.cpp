// The register of rectification requests: one exclusive flock from the read to
// the renamed new file, the encoding and the line ends kept as read.
#include "ContestRegister.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "FctStr.h"
#include "SafeSave.h"
#include "UtilStream.h"

namespace plovit::cadastre {

namespace contestreg {

// Another instance holds the lock only for one allocation or write: tries
// every 50 ms for about 5 s before the user is asked.
constexpr int kLockTries = 100;
constexpr int kLockStepMs = 50;

TContestRegOutcome Failure(const QString& why) {
  TContestRegOutcome r;
  r.Msg = 300;
  r.Arg1 = why;
  return r;
}

QString SysError(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The register held open with the exclusive lock; -1 with the reason.
int LockRegister(const QString& fileName, const TRegInUseAsk& ask, QString& why) {
  const QByteArray name = QFile::encodeName(fileName);
  for (;;) {
    while (QFileInfo::exists(ContestRegOfficeLock(fileName))) {
      if (!ask || !ask(fileName)) {
        why = QStringLiteral("the register %1 is open in another program").arg(fileName);
        return -1;
      }
    }
    for (int tries = 0; tries < kLockTries; ++tries) {
      const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) {
        why = QStringLiteral("the register %1 cannot be opened: %2").arg(fileName, SysError(errno));
        return -1;
      }
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // A writer may have replaced the file while we waited: hold the one
        // that stands under the name now.
        struct stat held{}, now{};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &now) == 0 && held.st_ino == now.st_ino &&
            held.st_dev == now.st_dev)
          return fd;
        ::close(fd);
        --tries;
        continue;
      }
      const int e = errno;
      ::close(fd);
      if (e != EWOULDBLOCK && e != EINTR) {
        why = QStringLiteral("the register %1 cannot be locked: %2").arg(fileName, SysError(e));
        return -1;
      }
      ::usleep(useconds_t(kLockStepMs) * 1000);
    }
    if (!ask || !ask(fileName)) {
      why = QStringLiteral("the register %1 is held by another program").arg(fileName);
      return -1;
    }
  }
}

struct TRegText {
  QStringList Lines;
  TEncodingType Enc = etANSI;
  bool Bom = false;
  QString Eol = QStringLiteral("\r\n");
};

bool ReadRegister(int fd, const QString& fileName, TRegText& reg, QString& why) {
  QByteArray bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = QStringLiteral("the register %1 cannot be read: %2").arg(fileName, SysError(errno));
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, n);
  }
  if (bytes.isEmpty()) return true;  // an empty register is written in ANSI with CR LF
  int bomLen = 0;
  reg.Enc = DetectEncoding(bytes, bomLen);
  reg.Bom = bomLen > 0;
  QString text;
  if (!DecodeText(bytes.mid(bomLen), reg.Enc, text)) {
    why = QStringLiteral("the register %1 is not a text file in its encoding").arg(fileName);
    return false;
  }
  if (!text.contains(u'\r') && text.contains(u'\n')) reg.Eol = QStringLiteral("\n");
  reg.Lines = text.split(u'\n');
  for (QString& l : reg.Lines)
    if (l.endsWith(u'\r')) l.chop(1);
  while (!reg.Lines.isEmpty() && reg.Lines.last().isEmpty()) reg.Lines.removeLast();
  return true;
}

QByteArray RegisterBytes(const TRegText& reg) {
  QString text;
  for (const QString& l : reg.Lines) text += l + reg.Eol;
  QByteArray out = reg.Bom ? EncodingBom(reg.Enc) : QByteArray();
  return out + EncodeText(text, reg.Enc);
}

// Runs change over the register's lines under the lock and writes them back
// through the safe save when it reports a change.
template <class Change>
TContestRegOutcome UnderLock(const QString& fileName, const TRegInUseAsk& ask, Change change) {
  TContestRegOutcome r = CheckRegisterFile(fileName);
  if (!r.Ok()) return r;
  QString why;
  const int fd = LockRegister(fileName, ask, why);
  if (fd < 0) return Failure(why);
  TRegText reg;
  if (!ReadRegister(fd, fileName, reg, why)) {
    ::close(fd);
    return Failure(why);
  }
  r = change(reg);
  if (r.Ok() && r.Changed) {
    const TSaveResult saved = SaveFileSafely(fileName, RegisterBytes(reg));
    if (!saved) {
      r = Failure(saved.Reason);
    }
  }
  ::close(fd);
  return r;
}

bool IsTextKind(int kind) {
  switch (kind) {
    case tiecNrPVsol:
    case tiecObiectRectif:
    case tiecStareContest:
    case tiecPersContestNume:
    case tiecPersContestPrenume:
    case tiecPersAut:
      return true;
    default:
      return false;
  }
}

bool LooksLikeNumber(const QString& v) {
  bool ok = false;
  QString t = v.trimmed();
  t.toDouble(&ok);
  if (ok) return true;
  t.replace(u',', u'.');
  t.toDouble(&ok);
  return ok;
}

QString HeaderLine(const TRegEvidCols& cols, QChar sep) {
  QStringList caps;
  TOptContest::GetCapTabCell(cols, caps);
  return JoinCsvFields(sep, caps);
}

}  // namespace contestreg

using namespace contestreg;

QString ContestRegOfficeLock(const QString& fileName) {
  const QFileInfo fi(fileName);
  return fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + u'#';
}

TContestRegOutcome CheckRegisterFile(const QString& fileName) {
  TContestRegOutcome r;
  if (fileName.trimmed().isEmpty()) {
    r.Msg = 2361;
  } else if (!QFileInfo(fileName).isFile()) {
    r.Msg = 2362;
    r.Arg1 = QFileInfo(fileName).absoluteFilePath();
  }
  return r;
}

int64_t ContestRegLineNumber(const QString& line, QChar sep) {
  const qsizetype at = line.indexOf(sep);
  bool ok = false;
  const qlonglong n = (at < 0 ? line : line.left(at)).trimmed().toLongLong(&ok);
  return ok ? int64_t(n) : 0;
}

bool ContestRegWrongSeparator(const QString& firstLine, QChar sep) {
  return firstLine.size() > 5 && !firstLine.contains(sep);
}

QString ContestRegRequestLine(const QStringList& texts, const TRegEvidCols& cols, QChar sep) {
  QStringList fields;
  for (const TItemColEvidContest& c : cols) {
    if (!c.Utilizat) continue;
    const int k = c.TipInfo;
    QString v = k >= 1 && k <= kEvidContestCols && k <= texts.size() ? texts[k - 1] : QString();
    v = JoinLines(v, true);
    if (k == tiecNrCerRectif) v = v.trimmed();
    if (IsTextKind(k) && !v.isEmpty() && QStringLiteral("=+-@").contains(v[0]) && !LooksLikeNumber(v))
      v.prepend(u'\'');
    fields << v;
  }
  return JoinCsvFields(sep, fields);
}

TContestRegOutcome AllocateContestRegNumber(const QString& fileName, const TRegEvidCols& cols, QChar sep,
                                            const TRegInUseAsk& ask) {
  return UnderLock(fileName, ask, [&](TRegText& reg) {
    TContestRegOutcome r;
    int64_t high = 0;
    if (reg.Lines.isEmpty()) {
      reg.Lines << HeaderLine(cols, sep);
    } else if (ContestRegWrongSeparator(reg.Lines.first(), sep)) {
      r.Msg = 2364;
      r.Arg1 = fileName;
      r.Arg2 = QString(sep);
      return r;
    } else {
      for (const QString& l : reg.Lines) high = std::max(high, ContestRegLineNumber(l, sep));
    }
    if (high == std::numeric_limits<int64_t>::max())
      return Failure(QStringLiteral("the register %1 holds no room for a further number").arg(fileName));
    r.Number = high + 1;
    reg.Lines << QString::number(r.Number);
    r.Changed = true;
    return r;
  });
}

TContestRegOutcome SaveContestRegLine(const QString& fileName, const TRegEvidCols& cols, QChar sep,
                                      const QStringList& texts, const TRegInUseAsk& ask) {
  const QString nr = texts.value(0).trimmed();
  if (nr.isEmpty()) {
    TContestRegOutcome r;
    r.Msg = 2363;
    return r;
  }
  QStringList given = texts;
  given[0] = nr;
  const QString line = ContestRegRequestLine(given, cols, sep);
  return UnderLock(fileName, ask, [&](TRegText& reg) {
    TContestRegOutcome r;
    if (reg.Lines.isEmpty()) {
      reg.Lines << HeaderLine(cols, sep) << line;
      r.Changed = true;
      return r;
    }
    if (ContestRegWrongSeparator(reg.Lines.first(), sep)) {
      r.Msg = 2364;
      r.Arg1 = fileName;
      r.Arg2 = QString(sep);
      return r;
    }
    // The lowest line with the number (searched from the last line up, the
    // first one found wins), the header excluded.
    for (qsizetype i = reg.Lines.size() - 1; i >= 1; --i) {
      const QString& l = reg.Lines[i];
      const qsizetype at = l.indexOf(sep);
      if ((at < 0 ? l : l.left(at)).trimmed() != nr) continue;
      if (l != line) {
        reg.Lines[i] = line;
        r.Changed = true;
      }
      return r;
    }
    reg.Lines << line;
    r.Changed = true;
    return r;
  });
}

}  // namespace plovit::cadastre
