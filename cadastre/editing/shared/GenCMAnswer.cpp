#include "GenCMAnswer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

// Far more rows and handles than a table holds: a longer answer is not one.
constexpr int kMaxAnswerRecords = 1000000;
constexpr int kMaxHandlesPerList = 10000;

bool IsHandle(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
  return re.match(s).hasMatch();
}

}  // namespace

bool ParseCadParcAnswer(const QStringList& lines, const std::vector<const char*>& ends, bool emptyRowIsZero,
                        TCadParcAnswer& out, QString* why) {
  TCadParcAnswer a;
  const auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  qsizetype i = 0;
  if (lines.size() >= 2 && lines[0].trimmed() == QLatin1String("DWG_FILE")) {
    a.hasDwg = true;
    a.dwgFile = lines[1].trimmed();
    i = 2;
  }
  while (i < lines.size()) {
    if (lines[i++].trimmed() != QLatin1String("PARC_IMOB")) continue;
    if (int(a.records.size()) >= kMaxAnswerRecords) return fail(QStringLiteral("too many records"));
    TCadParcRecord r;
    r.lists.resize(ends.size());
    if (i < lines.size()) {
      r.handle = lines[i++].trimmed();
      if (!r.handle.isEmpty() && !IsHandle(r.handle))
        return fail(QStringLiteral("line %1: \"%2\" is not an entity handle").arg(i).arg(r.handle.left(40)));
    }
    if (i < lines.size()) {
      const QString n = lines[i++].trimmed();
      bool ok = false;
      r.row = n.toInt(&ok);
      if (!ok && !(emptyRowIsZero && n.isEmpty()))
        return fail(QStringLiteral("line %1: \"%2\" is not a row number").arg(i).arg(n.left(40)));
      if (!ok) r.row = 0;
    }
    for (size_t k = 0; k < ends.size() && i < lines.size(); ++k) {
      while (i < lines.size()) {
        const QString h = lines[i++].trimmed();
        if (h == QLatin1String(ends[k])) break;
        if (h.isEmpty()) continue;
        if (!IsHandle(h)) return fail(QStringLiteral("line %1: \"%2\" is not an entity handle").arg(i).arg(h.left(40)));
        if (r.lists[k].size() >= kMaxHandlesPerList) return fail(QStringLiteral("line %1: too many handles").arg(i));
        r.lists[k].append(h);
      }
    }
    a.records.push_back(std::move(r));
  }
  out = std::move(a);
  return true;
}

bool ParseDrawAnswerCM(const QStringList& lines, TCMDrawAnswer& out, QString* why) {
  // The three lists: the first property's buildings up to "ENDC", the later
  // properties' land polylines up to "ENDS", their buildings up to "ENDU".
  TCadParcAnswer parsed;
  if (!ParseCadParcAnswer(lines, {"ENDC", "ENDS", "ENDU"}, true, parsed, why)) return false;
  TCMDrawAnswer a;
  a.hasDwg = parsed.hasDwg;
  a.dwgFile = std::move(parsed.dwgFile);
  a.records.reserve(parsed.records.size());
  for (TCadParcRecord& p : parsed.records) {
    TCMAnswerRecord r;
    r.handle = std::move(p.handle);
    r.row = p.row;
    r.constr = std::move(p.lists[0]);
    r.teren = std::move(p.lists[1]);
    r.constrOther = std::move(p.lists[2]);
    a.records.push_back(std::move(r));
  }
  out = std::move(a);
  return true;
}

TCMAnswerApplied ApplyDrawAnswerCM(TWorkRowStore& rows, const TCMDrawAnswer& answer, const QString& currentDwg,
                                   bool clearLabels) {
  TCMAnswerApplied res;
  if (answer.hasDwg && answer.dwgFile != currentDwg) res.dwgChanged = res.changed = true;
  {
    TCMUndoStep step(rows);
    for (const TCMAnswerRecord& r : answer.records) {
      if (r.row < rows.FixedRows() || r.row >= rows.RowCount()) continue;
      ++res.rowsWritten;
      if (rows.Cell(wcHandle, r.row) != r.handle) {
        rows.SetCellRecorded(wcHandle, r.row, r.handle);
        res.changed = true;
      }
      const QString before = rows.Cell(wcImobil, r.row);
      UpdateDescFromRowCM(rows, r.row, false, false, &r.constr, &r.teren, &r.constrOther);
      if (rows.Cell(wcImobil, r.row) != before) res.changed = true;
    }
    // The labels forgotten go back with the answer's step.
    if (clearLabels) ForgetLabelPlacesCM(rows);
  }
  return res;
}

bool CMModifiedAfterDrawing(bool modifiedBefore, bool changed, bool dataIsFromCad) {
  if (dataIsFromCad) return false;
  return changed || modifiedBefore;
}

QStringList TakeExchangeFileLines(const QString& f, int waitMs, const std::function<void(const QString&)>& fail) {
  if (f.isEmpty() || !QFileInfo(f).isFile()) return {};
  QElapsedTimer t;
  t.start();
  while (IsFileInUse(f, faReadWriteExcl, false)) {
    if (t.elapsed() >= waitMs) {
      if (fail)
        fail(QStringLiteral("The exchange file \"%1\" is still in use after %2 ms; the drawing's data were not taken.")
                 .arg(f)
                 .arg(waitMs));
      MsgSink().ShowErrMsg(
          QStringLiteral("Fişierul de schimb „%1” este folosit de alt program; datele din desen nu au fost preluate.")
              .arg(f),
          true, false, true);
      return {};
    }
    QThread::msleep(50);
  }
  QStringList lines;
  if (!LoadListFromFile(f, &lines)) return {};
  QFile out(f);
  if (out.open(QIODevice::ReadWrite)) out.resize(0);
  return lines;
}


}  // namespace plovit::cadastre::editing
