// The contests file of a sector and the names and folder of its previews.
#include "SectorOutputsSC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DeliverySC.h"
#include "FileDocCad.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PrivateDir.h"
#include "ProcessFlag.h"
#include "SafeSave.h"
#include "UtilStream.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

void SetReason(QString* reason, const QString& text) {
  if (reason) *reason = text;
}

// The register's file-name pattern, as the delivery names it.
const char* const kRegTemplate = "S..._Registrul_cadastral_al_imobilelor_...";

}  // namespace

QChar ContestCsvSep() {
  const QString s = SepEnum.trimmed();
  return s.isEmpty() ? QChar(u',') : s.at(0);
}

QString ContestCsvFileNameSC(const QString& sectorFile) {
  if (sectorFile.trimmed().isEmpty()) return QString();
  const QFileInfo fi(sectorFile);
  return fi.dir().filePath(fi.completeBaseName() + QStringLiteral("_contestatii.csv"));
}

bool ContestCsvLinesSC(const TFileDocCad& work, bool elimDiaStari, QStringList& lines) {
  lines.clear();
  const QChar sep = ContestCsvSep();
  int index = 1;
  QStringList body;
  work.AddContestToCsvList(sep, elimDiaStari, body, index);
  if (!ProcessRunning.load() || body.isEmpty()) return false;
  WorkSortLogical(body);
  const QString e;
  lines << JoinCsvFieldsOpenArray(sep, {QStringLiteral("sep"), QStringLiteral("here"), e, e, e, e, e, e, e, e})
        << JoinCsvFieldsOpenArray(
               sep, {QStringLiteral("Nr. Crt"), QStringLiteral("Data Doc Inregistrare"),
                     QStringLiteral("Nr Doc Solutionare"), QStringLiteral("Data Doc Solutionare"),
                     QStringLiteral("CNP Contestatar"), QStringLiteral("Nume Contestatar"),
                     QStringLiteral("Prenume Contestatar"), QStringLiteral("Cadgen Number Imobil"),
                     QStringLiteral("Stare Contestatie"), QStringLiteral("Contestatii")});
  lines << body;
  return true;
}

bool SaveContestCsvSC(const TFileDocCad& work, const QString& fileName, bool elimDiaStari, QString* reason) {
  SetReason(reason, QString());
  if (fileName.isEmpty()) {
    SetReason(reason, QStringLiteral("No file name was given; nothing was written."));
    return false;
  }
  QStringList lines;
  if (!ContestCsvLinesSC(work, elimDiaStari, lines)) {
    if (!ProcessRunning.load()) {
      SetReason(reason, QStringLiteral("Stopped; nothing was written."));
      return false;
    }
    SetReason(reason, GetMsgVUD(736));
    ShowMsgVUD(736);
    return false;
  }
  if (!CheckFileWritable(fileName, 1, false)) {
    SetReason(reason, QStringLiteral("\"%1\" is in use; it was not written.").arg(fileName));
    return false;
  }
  TSaveResult res;
  if (!SaveListToFile(lines, fileName, etUTF8, &res)) {
    SetReason(reason, res.Reason.isEmpty() ? QStringLiteral("\"%1\" could not be written.").arg(fileName)
                                           : res.Reason);
    return false;
  }
  return true;
}

QString PrevDocFileName(TPrevDocKind kind, const QString& idTeren, const QString& unitName, const QString& nrSect,
                        const QString& uat, const QString& building) {
  const QString tpl = QString::fromLatin1(kRegTemplate);
  switch (kind) {
    case TPrevDocKind::FisaImob:
      return DeliveryFileName(idTeren) + QStringLiteral(".pdf");
    case TPrevDocKind::FisaUI:
      return DeliveryFileName(unitName) + QStringLiteral(".pdf");
    case TPrevDocKind::PagRegistru:
      return DeliveryFileName(FillDots(tpl, {nrSect, UpperStr(uat)}) + u'_' + idTeren) + QStringLiteral(".pdf");
    case TPrevDocKind::RegistruUI:
      return DeliveryFileName(
                 FillDots(tpl, {nrSect + QStringLiteral("_UI_") + idTeren + u'_' + building, UpperStr(uat)})) +
             QStringLiteral(".pdf");
  }
  return QString();
}

QString PrevDocFolder(QString* error) {
  const QString dir = PrivateSubDir(QStringLiteral("previews"), error);
  return dir.isEmpty() ? QString() : dir + u'/';
}

QString MakeUniquePdfName(const QString& wanted) {
  if (wanted.isEmpty()) return QString();
  const QFileInfo fi(wanted);
  const QString folder = fi.path() + u'/';
  const QString base = fi.completeBaseName();
  const QString ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
  for (int n = 0; n < 1000; ++n) {
    const QString name = n == 0 ? wanted : folder + base + QStringLiteral(" (%1)").arg(n) + ext;
    const QFileInfo cur(name);
    if (!cur.exists() && !cur.isSymLink()) return name;
    // A held file (a viewer has it open under a lock) and anything that is
    // not a plain file stay as they are.
    if (!cur.isFile() || cur.isSymLink() || IsFileHeld(name)) continue;
    if (QFile::remove(name)) return name;
  }
  return QString();
}

}  // namespace plovit::cadastre
