// The registers that are only read here: an Access database through the
// libmdb helper of the land-title extract (plovit-mdbread --table, a child
// process) into a SQLite copy, an .xls workbook through a copy that
// LibreOffice converts to xlsx; both copies in the private run folder and
// removed after the reading. The copy into a new SQLite register beside it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

#include "DdaptDB.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "PrivateDir.h"
#include "RegLucr.h"
#include "RegLucrStores.h"
#include "RegLucrTexts.h"
#include "RtfToPdf.h"
#include "SafeSave.h"

namespace plovit::cadastre {

namespace {

struct TRemoveOnExit {
  QStringList paths;
  ~TRemoveOnExit() {
    for (const QString& p : paths) QFile::remove(p);
  }
};

}  // namespace

bool ReadRegLucrRows(const QString& fileName, const TRegLucrCols& cols, const QString& table,
                     QList<QStringList>& rows, bool& tableFound, QString& err) {
  rows.clear();
  tableFound = false;
  err.clear();
  const int kind = GetRegLucrFileType(fileName);
  if (!QFileInfo(fileName).isFile()) {
    err = cadastre::RegLucrText(cadastre::rltMissing, {fileName});
    return false;
  }
  std::unique_ptr<reglucr::TStore> store;
  TRemoveOnExit remove;
  if (!IsRegLucrKindReadOnly(kind)) {
    store = reglucr::MakeStore(kind, fileName, cols, table, u';');
    if (!store) {
      err = cadastre::RegLucrText(cadastre::rltNotAKindRead, {fileName});
      return false;
    }
  } else {
    QString dirErr;
    const QString dir = PrivateSubDir(QStringLiteral("reglucr"), &dirErr);
    if (dir.isEmpty()) {
      err = dirErr;
      return false;
    }
    const QString stem = QStringLiteral("%1/read-%2").arg(dir).arg(::getpid());
    if (kind == rlkXls) {
      // The converter names its output after its input: convert a copy of a
      // known name.
      const QString copy = stem + QStringLiteral(".xls");
      const QString out = stem + QStringLiteral(".xlsx");
      remove.paths << copy << out;
      QFile::remove(copy);
      QFile::remove(out);
      if (!QFile::copy(fileName, copy)) {
        err = cadastre::RegLucrText(cadastre::rltCannotRead, {fileName});
        return false;
      }
      documents::TOfficeConverter conv;
      if (!conv.Convert({copy}, dir, QStringLiteral("xlsx"), {}, &err) || !QFileInfo(out).isFile()) {
        if (err.isEmpty()) err = cadastre::RegLucrText(cadastre::rltOfficeNoConvert, {fileName});
        return false;
      }
      store = reglucr::MakeStore(rlkXlsx, out, cols, table, u';');
    } else {
      const QString copy = stem + QStringLiteral(".sqlite");
      remove.paths << copy << copy + QStringLiteral("-journal");
      QFile::remove(copy);
      QProcess child;
      child.setProgram(cadastre::TddaptDB::HelperPath());
      child.setArguments({QStringLiteral("--table"), table, fileName, copy});
      child.setStandardInputFile(QProcess::nullDevice());
      child.setStandardOutputFile(QProcess::nullDevice());
      child.start();
      if (!child.waitForStarted(10000)) {
        err = cadastre::RegLucrText(cadastre::rltReaderNoStart, {child.program(), child.errorString()});
        return false;
      }
      if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished(5000);
        err = cadastre::RegLucrText(cadastre::rltReadTooLong, {fileName});
        return false;
      }
      const QString said = QString::fromUtf8(child.readAllStandardError()).trimmed();
      if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        if (said.contains(QLatin1String(" has no table "))) return false;  // table not found
        err = cadastre::RegLucrText(cadastre::rltReadFailed,
                            {fileName, said.isEmpty() ? QStringLiteral("the reader crashed") : said.section(u'\n', -1)});
        return false;
      }
      store = reglucr::MakeStore(rlkSqlite, copy, cols, table, u';');
    }
  }
  if (!store->Open(err, tableFound)) return false;
  rows = store->Rows();
  store->Abort();
  return true;
}

bool ReadLastNrLucr(const QString& fileName, const TRegLucrCols& cols, const QString& table, QString& nr,
                    bool& tableFound, QString& err) {
  nr.clear();
  QList<QStringList> rows;
  if (!ReadRegLucrRows(fileName, cols, table, rows, tableFound, err)) return false;
  for (int i = int(rows.size()) - 1; i >= 0; --i)
    if (!rows[i].value(0).trimmed().isEmpty()) {
      nr = rows[i].value(0).trimmed();
      break;
    }
  return true;
}

QString CopyRegLucrToSqlite(const QString& fileName, const TRegLucrCols& cols, const QString& table, QString& err) {
  const QFileInfo fi(fileName);
  const QString target = fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".sqlite");
  QList<QStringList> rows;
  bool tableFound = false;
  if (!ReadRegLucrRows(fileName, cols, table, rows, tableFound, err)) {
    if (!tableFound && err.isEmpty()) err = cadastre::RegLucrText(cadastre::rltNoTable, {fileName, table});
    return QString();
  }
  if (QFileInfo::exists(target) && AskOverwriteFile(target, false, false) != mrYes) {
    err = cadastre::RegLucrText(cadastre::rltTargetKept, {target});
    return QString();
  }
  QString dirErr;
  const QString dir = PrivateSubDir(QStringLiteral("reglucr"), &dirErr);
  if (dir.isEmpty()) {
    err = dirErr;
    return QString();
  }
  const QString tmp = QStringLiteral("%1/copy-%2.sqlite").arg(dir).arg(::getpid());
  TRemoveOnExit remove{{tmp}};
  QFile::remove(tmp);
  if (!reglucr::NewSqliteRegister(tmp, QString(), cols, table, err, &rows)) return QString();
  QFile f(tmp);
  const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  const TSaveResult saved = SaveFileSafely(target, bytes);
  if (bytes.isEmpty() || !saved) {
    err = saved.Reason.isEmpty() ? cadastre::RegLucrText(cadastre::rltCannotWrite, {target}) : saved.Reason;
    return QString();
  }
  return target;
}

}  // namespace plovit::cadastre
