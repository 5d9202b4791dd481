// The sector editor's side of the drawing's data of a "GSC" start: the
// records of the exchange file into the table, or a whole sector file
// carried in it.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <vector>
#include <cstdio>

#include "GenSCEditor.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "UtilLstStr.h"
#include "UtilStream.h"
#include "WorkReadShow.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

namespace {
// The running flag set for the life of one reading.
class TCadReadScope {
 public:
  TCadReadScope() : FWas(ProcessRunning.exchange(true)) {}
  ~TCadReadScope() { ProcessRunning = FWas; }
  TCadReadScope(const TCadReadScope&) = delete;
  TCadReadScope& operator=(const TCadReadScope&) = delete;

 private:
  bool FWas;
};

void TellCadData(const QString& text) {
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(text));
  MsgSink().ShowErrMsg(text, true, false, true);
}
}  // namespace

void SortRowsByIdTerenSC(TWorkRowStore& rows) {
  const int first = rows.FixedRows(), n = rows.RowCount() - first;
  if (n < 2) return;
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[size_t(i)] = first + i;
  std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) {
    return CompareLogical(rows.Cell(wcIdTeren, a), rows.Cell(wcIdTeren, b)) < 0;
  });
  std::vector<TWorkRow> taken;
  taken.reserve(size_t(n));
  for (int i = 0; i < n; ++i) taken.push_back(rows.TakeRow(first));  // rows first .. in their old order
  for (int i = 0; i < n; ++i) rows.PutRow(first + i, std::move(taken[size_t(order[size_t(i)] - first)]));
}

bool TSCEditor::LoadImobFromCadData(const QStringList& lines, bool wholeFile, const TSCRecordDefaults& d,
                                    TSCRecordsRead* read) {
  FLastError.clear();
  if (lines.isEmpty()) return false;
  if (wholeFile) {
    // The sector file carried in the exchange file, read like any sector file
    // from a name nobody else uses.
    QTemporaryFile tmp(GetTempDir(QString()) + QStringLiteral("PLV_temp_XXXXXX.SCxml"));
    if (!tmp.open()) {
      Fail(QStringLiteral("The sector data of the drawing could not be written into the private folder: %1")
               .arg(tmp.errorString()));
      TellCadData(FLastError);
      return false;
    }
    QStringList text = lines;
    static const QRegularExpression enc(QStringLiteral("encoding=\"[^\"]*\""));
    if (!text.isEmpty() && text[0].startsWith(QStringLiteral("<?xml")))
      text[0].replace(enc, QStringLiteral("encoding=\"UTF-8\""));
    tmp.write(EncodingBom(etUTF8));
    tmp.write(text.join(QStringLiteral("\r\n")).toUtf8());
    tmp.close();
    TCadReadScope running;
    int32_t ver = 0;
    const bool stop = FStopModificat;
    FStopModificat = true;
    const TReadResult r = FDoc.WorkFile().LoadFromXmlFile(tmp.fileName(), ver);
    FStopModificat = stop;
    if (!r) {
      ShowWorkReadResult(QStringLiteral("PLV_temp.SCxml"), r.msgNo > 0 ? r : TReadResult::Failed(kErrWorkUnreadable, r.reason));
      Fail(r.reason.isEmpty() ? GetMsgVUD(r.msgNo, QStringLiteral("PLV_temp.SCxml")) : r.reason);
      return false;
    }
    // The work read is nobody's file: the open one is let go.
    FDoc.Close();
    SelSiruta = FFileSiruta = FDoc.WorkFile().Info().Siruta;
    FDataIsFromCAD = false;
    UpgradeRegPersLinks(ver);
    SetCaptionSC(QString(), FDoc.WorkFile().Info().PersAut.GetNumePrenume(false), FDoc.WorkFile().Info().PersAut.GetSerNr());
    // A work that no file holds.
    StartHistory(TWorkHistoryStart::Modified);
    return true;
  }

  TMemRowStore fresh(FRows.ColCount(), FRows.FixedRows());
  for (int r = 0; r < FRows.FixedRows(); ++r)
    for (int c = 0; c < FRows.ColCount(); ++c) fresh.SetCell(c, r, FRows.Cell(c, r));
  TSCRecordsRead res;
  {
    TCadReadScope running;
    res = ReadCadRecordsSC(lines, fresh, d);
  }
  if (read) *read = res;
  if (res.refused) {
    if (res.refusedMsg) {
      ShowMsgVUD(res.refusedMsg);
      Fail(GetMsgVUD(res.refusedMsg));
    } else {
      Fail(QStringLiteral("The drawing's data were not taken: %1.").arg(res.why));
      TellCadData(QStringLiteral("Datele din desen nu au fost preluate: %1.").arg(res.why));
    }
    return false;
  }
  if (!res.badRecords.isEmpty()) {
    Fail(QStringLiteral("Records left out (a compressed field did not inflate): %1").arg(res.badRecords.join(u", ")));
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(FLastError));
    MsgSink().ShowErrMsg(GetMsgVUD(2752) + QStringLiteral("\r\n") + res.badRecords.join(u", "), true, false, true);
  }
  if (!res.Any()) return false;
  if (fresh.RowCount() <= fresh.FixedRows()) fresh.InsertRow(fresh.RowCount());
  if (AutoSortParc) SortRowsByIdTerenSC(fresh);
  const bool stop = FStopModificat;
  FStopModificat = true;
  FRows.TakeRows(fresh);
  if (res.hasHeader) FDoc.WorkFile().Info() = res.info;
  if (res.hasInfoSupl) FDoc.WorkFile().InfoSuplLucrPP().LoadFromCsvString(res.infoSuplCsv, u',', true);
  UpdateDescAllRows();
  NormalizeAdrCols(false);
  CalcSupTotal();
  FStopModificat = stop;
  FDataIsFromCAD = res.props > 0 || res.hasHeader;
  FIsModifDataCAD = false;
  SelSiruta = FFileSiruta = FDoc.WorkFile().Info().Siruta;
  // The drawing's data as they stand.
  StartHistory(TWorkHistoryStart::Clean);
  return true;
}

bool TSCEditor::OpenSelImobToNewEditor(const QString& program, const QStringList& cadValues) {
  FLastError.clear();
  const QString exch = FFiles.exchFile;
  // Only the marked rows go (none marked: a sector without properties);
  // an exchange file another program holds is freed or not written.
  if (!exch.isEmpty() && !CheckFileWritable(exch, 1, false)) {
    Fail(QStringLiteral("The exchange file \"%1\" is in use; no editor was started.").arg(exch));
    return false;
  }
  TakePanelInfo();
  TFileHandle none;
  QString why;
  if (exch.isEmpty() || !FDoc.WorkFile().SaveToXmlFile(exch, true, false, none, &why)) {
    Fail(QStringLiteral("The exchange file \"%1\" could not be written (%2); no editor was started.")
             .arg(exch, why.isEmpty() ? QStringLiteral("no name") : why));
    TellCadData(QStringLiteral("Fişierul de schimb „%1” nu a putut fi scris; editorul nou nu a fost pornit.").arg(exch));
    return false;
  }
  ReleaseFileLock(none);
  QStringList args{QStringLiteral("GSC")};
  for (int i = 0; i < 5; ++i) {
    const QString v = cadValues.value(i).trimmed();
    args << (v.isEmpty() ? QStringLiteral(" ") : v);
  }
  args << QStringLiteral("0") << QStringLiteral("T");
  if (!QProcess::startDetached(program, args)) {
    Fail(QStringLiteral("\"%1\" could not be started.").arg(program));
    TellCadData(QStringLiteral("Programul „%1” nu a putut fi pornit.").arg(program));
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre::editing
