// PitBatch: the works list and the checks of the batch PIT dialogs.
#include "PitBatch.h"

#include "AttribInterpret.h"
#include "DeedList.h"
#include "FileNames.h"
#include "FisUtil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

#include <QFileInfo>
#include <QMap>

namespace plovit::cadastre {

namespace {

constexpr int kBatchColNr = 2, kBatchColProps = 10, kBatchColObs = 15;

double PitDays(const QDate& d) { return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0; }

QString PitFullName(const TPitBatchIn& in, const TPitWorkRow& w) {
  QString folder = in.CaleLucr;
  if (!w.Folder.isEmpty()) folder += w.Folder + u'/';
  return folder + w.File;
}

// The rows checked, their names made; kPitMsgRepeat when two rows would
// write one file (an empty name format gives ".dwg" to every row).
TPitCheck PitCheck(const std::vector<TPitWorkRow>& grid, const QList<int>& rows, const TPitBatchIn& in,
                   const std::function<bool(const QString&)>* askContinue) {
  TPitCheck c;
  QMap<QString, int> seen;
  QList<std::pair<int, QString>> names;
  for (const int g : rows) {
    if (g < 1 || g > int(grid.size())) continue;
    const TPitWorkRow& w = grid[size_t(g - 1)];
    c.Row = g;
    if (w.Folder.isEmpty() && in.Rows) return c.MsgNo = 3046, c;
    if (w.File.isEmpty()) return c.MsgNo = 3047, c;
    const QString name = PitFullName(in, w);
    c.Name = name;
    const QString key = QFileInfo(name).absoluteFilePath().toCaseFolded();
    if (seen.contains(key)) return c.MsgNo = kPitMsgRepeat, c.OtherRow = seen.value(key), c;
    seen.insert(key, g);
    if (askContinue && !QFileInfo(name).isFile()) {
      if (!(*askContinue)(name)) return c.MsgNo = 409, c;
      continue;  // accepted: its entry stays empty
    }
    names << std::pair{g, name};
  }
  c.Row = -1;
  c.Name.clear();
  if (in.Rows) {
    for (int r = 0; r < in.Rows->RowCount(); ++r) c.Dwg << QString();
    for (const auto& [g, name] : names) {
      const int r = g + in.FromRow - 1;
      if (r >= 0 && r < c.Dwg.size()) c.Dwg[r] = name;
    }
  } else {
    c.Dwg << QString();
    if (!names.isEmpty()) {
      c.Dwg[0] = names.front().second;
      if (!grid.empty() && !grid[0].Folder.isEmpty()) MakeSubDir(in.CaleLucr, grid[0].Folder);
    }
  }
  return c;
}

}  // namespace

std::vector<TPitWorkRow> PitWorkRows(const TPitBatchIn& in) {
  std::vector<TPitWorkRow> out;
  const cadastre::TWorkRowStore* t = in.Rows;
  if (!t || t->IsEmpty() || in.FromRow < t->FixedRows() || in.ToRow >= t->RowCount() || in.FromRow > in.ToRow)
    return out;
  cadastre::TAttribInterpret ai(in.Opt.PersAut);
  ai.SetOptValues(in.Opt.FootnoteGDPR, PitDays(in.DataLucr), in.Opt.AddCategFolCP, in.Opt.AddAdrTarPar,
                  in.Opt.AddAdrExtrav, in.Opt.AddAdrIntrav);
  const cadastre::TOptCadMulti& opt = in.Opt.OptCadMulti;
  for (int r = in.FromRow; r <= in.ToRow; ++r) {
    TPitWorkRow w;
    w.NrLucr = t->Cell(kBatchColNr, r);
    const cadastre::TWorkRecord& rec = t->Record(r);
    const cadastre::TImobile& imobile = rec.Imobile;
    if (rec.ImobileRead && imobile.Count() > 0) {
      cadastre::TInfoSuplLucr sup = rec.InfoSupl;
      sup.NrLucr = t->Cell(kBatchColNr, r);
      sup.DataLucr = PitDays(in.DataLucr);
      ai.SetPropValues(&*rec.Persons, &*rec.Deeds, &imobile, w.NrLucr, imobile.FOperType, sup);
      w.Folder = opt.GetDirNameImob(in.SirSup, in.Siruta, QStringLiteral("UAT ") + in.NumeUAT, w.NrLucr,
                                    imobile.GetStrTotNrIE(), imobile.GetStrNrTotParc(true, in.Opt.AddCategFolCP),
                                    imobile.GetNrBlocApart(), t->Cell(kBatchColObs, r), in.DataLucr);
      if (!w.Folder.isEmpty()) MakeSubDir(in.CaleLucr, w.Folder);
      const QString name = cadastre::GetFilteredFileName(ai, QString(), opt.FisFormatPIT);
      w.File = QFileInfo(name).fileName() + QStringLiteral(".dwg");
    }
    out.push_back(w);
  }
  return out;
}

int PitGridRowOfDrawing(const std::vector<TPitWorkRow>& grid, const TPitBatchIn& in, const QString& dwg) {
  const QString key = QFileInfo(dwg).absoluteFilePath().toCaseFolded();
  for (size_t i = 0; i < grid.size(); ++i)
    if (!grid[i].File.isEmpty() && QFileInfo(PitFullName(in, grid[i])).absoluteFilePath().toCaseFolded() == key)
      return int(i) + 1;
  return -1;
}

TPitCheck PitCheckDraw(const std::vector<TPitWorkRow>& grid, const QList<int>& rows, const TPitBatchIn& in) {
  return PitCheck(grid, rows, in, nullptr);
}

TPitCheck PitCheckPrint(const std::vector<TPitWorkRow>& grid, const QList<int>& rows, const TPitBatchIn& in,
                        const std::function<bool(const QString& dwg)>& askContinue) {
  return PitCheck(grid, rows, in, &askContinue);
}

}  // namespace plovit::cadastre
