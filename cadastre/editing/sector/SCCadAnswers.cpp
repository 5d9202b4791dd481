#include "SCCadAnswers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <cstdio>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMAnswer.h"
#include "GenCMRows.h"
#include "GenSCEditor.h"
#include "IdentPlnsVUD.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "Parcele.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

void Tell(const QString& why, const QString& user) {
  std::fprintf(stderr, "%s\n", qPrintable(why));
  MsgSink().ShowErrMsg(user, true, false, true);
}

void EmptyFile(const QString& f) {
  QFile out(f);
  if (out.open(QIODevice::ReadWrite)) out.resize(0);
}

}  // namespace

TSCAnswer SCAnswerOf(const QString& text) {
  const QString t = text.trimmed();
  if (t == QLatin1String("DONE")) return TSCAnswer::Done;
  if (t == QLatin1String("PLNS_SAVED")) return TSCAnswer::PlnsSaved;
  if (t == QLatin1String("POLY_SAVED")) return TSCAnswer::PolySaved;
  if (t == QLatin1String("DELETED")) return TSCAnswer::Deleted;
  if (t == QLatin1String("FILE_SAVED")) return TSCAnswer::FileSaved;
  return TSCAnswer::None;
}

bool ParseSaveImobAnswerSC(const QStringList& lines, TSCSaveImobAnswer& out, QString* why) {
  // One list: the buildings' handles up to "ENDC"; every record names its row.
  TCadParcAnswer parsed;
  if (!ParseCadParcAnswer(lines, {"ENDC"}, false, parsed, why)) return false;
  TSCSaveImobAnswer a;
  a.hasDwg = parsed.hasDwg;
  a.dwgFile = std::move(parsed.dwgFile);
  a.records.reserve(parsed.records.size());
  for (TCadParcRecord& p : parsed.records) {
    TSCImobRecord r;
    r.handle = std::move(p.handle);
    r.row = p.row;
    r.constr = std::move(p.lists[0]);
    a.records.push_back(std::move(r));
  }
  out = std::move(a);
  return true;
}

TSCDoneResult ReadSaveImobAnswerSC(TSCEditor& editor, const QString& currentDwg) {
  TSCDoneResult res;
  res.dwgFile = currentDwg;
  const QString f = editor.Files().exchFile;
  if (f.isEmpty() || !QFileInfo(f).isFile()) {
    Tell(QStringLiteral("The CAD answered \"DONE\" but the exchange file \"%1\" is missing; nothing was read.").arg(f),
         QStringLiteral("Programul CAD a răspuns, dar fişierul de schimb „%1” lipseşte; "
                        "identificatorii entităţilor nu au fost preluaţi, tabelul nu a fost salvat în desen.")
             .arg(f));
    return res;
  }
  QStringList lines;
  if (!LoadListFromFile(f, &lines)) {
    Tell(QStringLiteral("The exchange file \"%1\" could not be read; nothing was taken.").arg(f),
         QStringLiteral("Fişierul de schimb „%1” nu poate fi citit; identificatorii entităţilor nu au fost preluaţi.")
             .arg(f));
    return res;
  }
  TSCSaveImobAnswer a;
  QString why;
  if (!ParseSaveImobAnswerSC(lines, a, &why)) {
    Tell(QStringLiteral("The answer in \"%1\" was refused: %2").arg(f, why),
         QStringLiteral("Răspunsul din fişierul de schimb „%1” nu este valid (%2); nu a fost preluat.").arg(f, why));
    return res;
  }
  EmptyFile(f);
  res.read = true;
  if (a.hasDwg) {
    res.dwgFile = a.dwgFile;
    if (a.dwgFile != currentDwg) res.changed = true;
  }
  TWorkRowStore& rows = editor.Rows();
  {
    TCMUndoStep step(rows);
    for (const TSCImobRecord& r : a.records) {
      if (!editor.IsDataRow(r.row)) continue;
      if (rows.Cell(wcHandle, r.row) != r.handle) {
        rows.SetCellRecorded(wcHandle, r.row, r.handle);
        res.changed = true;
      }
      // The buildings take the handles the CAD gave, in the order of the buildings.
      if (editor.UpdateDescFromRow(r.row, false, false, &r.constr)) res.changed = true;
    }
    // With the labels placed automatically the CAD places them again: every
    // outline forgets its label position, within the answer's step.
    if (editor.Document().WorkFile().OptSectCad().PozAutoEti) ForgetLabelPlacesCM(rows);
  }
  // A change is the answer's step; the drawing's own data, or an answer
  // that changed nothing, leave the work as saved.
  if (!res.changed || editor.FDataIsFromCAD) editor.SetClean();
  return res;
}

bool ApplyPolySavedSC(TSCEditor& editor, const TSCPolyRequest& request) {
  const QString f = editor.Files().exchFile;
  if (!editor.IsDataRow(request.row)) {
    Tell(QStringLiteral("The outline from the CAD was for row %1, which is no longer in the table.").arg(request.row),
         QStringLiteral("Conturul primit din desen era pentru rândul %1, care nu mai există în tabel.")
             .arg(request.row));
    return false;
  }
  QString handle, why;
  TParcela* raw = nullptr;
  const bool ok = LoadParcelaFromPolyFile(f, false, handle, raw, &why);
  std::unique_ptr<TParcela> outline(raw);
  if (!ok) {
    Tell(QStringLiteral("No outline was read from \"%1\": %2").arg(f, why),
         QStringLiteral("Fişierul de schimb „%1” nu conţine un contur.").arg(f));
    return false;
  }
  TWorkRowStore& rows = editor.Rows();
  const int row = request.row;
  {
    TCMUndoStep step(rows);
    const QString area = RealToStrGen(outline->Area());
    rows.SetCellRecorded(wcHandle, row, handle);
    rows.SetOutlineRecorded(row, std::move(outline));
    rows.SetCellRecorded(wcSupMas, row, area);
    editor.CalcSupTotal();
    editor.UpdateDescFromRow(row);
  }
  return true;
}

int ApplyPlnsSavedSC(TSCEditor& editor) {
  TIdentPlns plns;
  QString why;
  if (!plns.LoadFromFile(editor.Files().exchFile, &why) || plns.Count() == 0) {
    std::fprintf(stderr, "No plan sheet was read: %s\n", qPrintable(why));
    return 0;
  }
  TWorkRowStore& rows = editor.Rows();
  int changed = 0;
  TCMUndoStep step(rows);
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    QString text;
    if (const TParcela* o = rows.Outline(r)) {
      text = plns.GetImobNrPlns(o);
    } else if (TImobil im; !rows.Cell(wcImobil, r).isEmpty() && rows.ReadProperty(r, im)) {
      if (const TParcela* land = im.Parcele.GetParcelaTeren(); land && land->CountPoint() > 0)
        text = plns.GetImobNrPlns(land);
    }
    if (text != rows.Cell(wcPlansa, r)) {
      rows.SetCellRecorded(wcPlansa, r, text);
      ++changed;
    }
  }
  return changed;
}

int ApplyDeletedSC(TSCEditor& editor, int top, int bottom) {
  const QString f = editor.Files().exchFile;
  QStringList lines;
  int changed = 0;
  if (!f.isEmpty() && QFileInfo(f).isFile() && LoadListFromFile(f, &lines) && lines.size() > 1 &&
      lines[0].trimmed() == QLatin1String("DEL_ENTS")) {
    TWorkRowStore& rows = editor.Rows();
    top = std::max(top, rows.FixedRows());
    bottom = std::min(bottom, rows.RowCount() - 1);
    // One answer, one step: undo brings back every row it cleared.
    TCMUndoStep step(rows);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QString h = lines[i].trimmed();
      if (h.isEmpty()) continue;
      int row = -1;
      for (int r = top; r <= bottom; ++r)
        if (rows.Cell(wcHandle, r) == h) {
          row = r;
          break;
        }
      if (row < 0) continue;
      if (rows.Outline(row)) rows.SetOutlineRecorded(row, nullptr);
      rows.SetCellRecorded(wcHandle, row, QString());
      if (TImobil im; !rows.Cell(wcImobil, row).isEmpty() && rows.ReadProperty(row, im) && im.ClearAllCadHnd())
        rows.SetPartRecorded(row, im);
      ++changed;
    }
  }
  if (!f.isEmpty() && QFileInfo(f).isFile()) EmptyFile(f);
  return changed;
}

}  // namespace plovit::cadastre::editing
