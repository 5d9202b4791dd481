#include "UATPanelRead.h"

#include <QFileInfo>
#include <QStringList>

#include "FisUtil.h"
#include "FileUAT.h"
#include "GenValueOptVUD.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

bool UATNoRowHasFile(const TWorkRowStore& rows) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (!rows.Cell(kUATColFile, r).trimmed().isEmpty()) return false;
  return true;
}

QString UATSectorDir() {
  if (GDirSectorFiles.isEmpty()) return QString();
  return QFileInfo(ExpandSectorFileName(QStringLiteral("x"))).absolutePath() + u'/';
}

TUATRowFillOptions UATRowFillOptionsInUse() {
  TUATRowFillOptions o;
  o.UseTipLoc = GenValueOptVUD.OptUAT.UseTipLoc;
  return o;
}

QString UATFindDBSecondFolder(const QString& uatFile, const QString& dwgFile) {
  if (!uatFile.isEmpty() && QFileInfo(uatFile).isFile()) return QFileInfo(uatFile).absolutePath();
  const QString dwg = dwgFile.trimmed();
  if (!dwg.isEmpty() && QFileInfo(dwg).isFile()) return QFileInfo(dwg).absolutePath();
  return QString();
}

std::optional<TUATDoneResult> TakeDoneAnswerUAT(TUATCadRequests& requests, WindowHandle sender,
                                                const QString& exchFile, TWorkRowStore& rows) {
  if (!requests.Take(ukDone, sender)) return std::nullopt;
  QStringList lines;
  if (QFileInfo(exchFile).isFile()) {
    LoadListFromFile(exchFile, &lines);
    CreateEmptyFile(exchFile);
  }
  return LoadSavedSectEntities(lines, rows, nullptr);
}

std::optional<int> TakeDeletedAnswerUAT(TUATCadRequests& requests, WindowHandle sender, const QString& exchFile,
                                        TWorkRowStore& rows) {
  const std::optional<std::vector<int>> asked = requests.Take(ukDeleted, sender);
  if (!asked) return std::nullopt;
  QStringList lines;
  if (QFileInfo(exchFile).isFile()) LoadListFromFile(exchFile, &lines);
  const int cleared = asked->size() == 2 ? UATApplyDeleted(lines, rows, (*asked)[0], (*asked)[1]) : 0;
  CreateEmptyFile(exchFile);
  return cleared;
}

}  // namespace plovit::cadastre::gui
