#include "UATPanelRead.h"

#include <QFileInfo>
#include <QStringList>
#include <memory>

#include "FisUtil.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenValueOptVUD.h"
#include "Parcela.h"
#include "Parcele.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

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

TUATPolyTaken TakePolySavedUAT(TUATCadRequests& requests, WindowHandle sender, const QString& exchFile,
                               TWorkRowStore& rows) {
  TUATPolyTaken t;
  const std::optional<std::vector<int>> asked = requests.Take(ukPolySaved, sender);
  if (!asked || asked->empty()) return t;
  t.Asked = true;
  const int row = t.AskedRow = asked->front();
  QString handle, reason;
  TParcela* raw = nullptr;
  const bool ok = LoadParcelaFromPolyFile(exchFile, false, handle, raw, &reason);
  std::unique_ptr<TParcela> outline(raw);
  if (row < 1 || row >= rows.RowCount() || !ok || !outline || outline->CountPoint() == 0) {
    t.Why = ok ? QStringLiteral("the row is gone or the outline is empty") : reason;
    return t;
  }
  const QString area = RealToStrGen(outline->Area());
  rows.BeginUndoStep();
  rows.SetCellRecorded(kUATColHandle, row, handle);
  rows.SetOutlineRecorded(row, std::move(outline));
  rows.SetCellRecorded(kUATColArea, row, area);
  rows.EndUndoStep();
  t.Row = row;
  return t;
}

std::optional<int32_t> UATSirutaOfFirstFile(const QStringList& files, QString& first) {
  QStringList sorted;
  for (const QString& f : files)
    if (QFileInfo(f).isFile()) sorted << f;
  if (sorted.isEmpty()) return std::nullopt;
  SortListLogical(sorted);
  TFileDocCad work(true);
  int32_t props = 0;
  if (!work.GetPropFromXmlFile(sorted.first(), props)) return std::nullopt;
  first = sorted.first();
  return work.Info().Siruta;
}

}  // namespace plovit::cadastre::editing
