// The parcel-plan set of a sector gathered from its rows, its titles dated.
#include "SCPlanParc.h"

#include <QTime>
#include <cstdio>

#include "DdaptConst.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "StrList.h"
#include "WinFct.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {

namespace {
constexpr double kPlanParcMinDate = 1e-8;
}  // namespace

bool GatherPlanParcSC(const TWorkRowStore& rows, const QString& sectNr, bool complIdTeren, TPlanParcSetSC& set,
                      const std::function<bool()>& keepGoing) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (keepGoing && !keepGoing()) return false;
    TImobil im;
    if (rows.Cell(wcImobil, r).trimmed().isEmpty() || !rows.ReadProperty(r, im)) {
      ++set.RowsSkipped;
      continue;
    }
    // The holders and the deeds as far as they read (a blank cell: none).
    TWorkRecord rec;
    if (!rows.Cell(wcPersoane, r).trimmed().isEmpty()) rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    if (!rows.Cell(wcActe, r).trimmed().isEmpty()) rows.ReadRecordParts(r, {TWorkRecord::rpDeeds}, rec);
    const TPersonList& persons = *rec.Persons;
    const TDeedList& deeds = *rec.Deeds;
    im.FImobilType = 1;
    im.FSectCad = sectNr;
    if (complIdTeren) {
      im.FIdTeren = rows.Cell(wcIdTeren, r);
      im.FIdxTab = 0;
    } else {
      im.FIdTeren = QString::number(r);
      im.FIdxTab = r;
    }
    if (const TParcela* land = im.GetParcelaTeren())
      for (int k = 0; k < land->SubParceleList.Count(); ++k)
        land->GetSubParcela(k).AddTPtoLst(set.Imobile.FLstAllTP);
    set.Imobile.AddNew(&im);
    set.Persons.Add(&persons, true);
    set.Deeds.Add(&deeds, true);
  }
  return true;
}

bool DatePlanParcTitlesFromDeeds(TPlanParcSetSC& set) {
  set.Deeds.AddDeedsDatesToLstTP(set.Imobile.FLstAllTP);
  const TStringList* l = set.Imobile.FLstAllTP;
  for (int i = 0; i < l->Count(); ++i)
    if (StrAfter(l->Strings(i), QStringLiteral("=")) == QStringLiteral("-")) return true;
  return false;
}

void DatePlanParcTitlesFromDB(TPlanParcSetSC& set, const TInfoTitleList& titles) {
  TStringList* l = set.Imobile.FLstAllTP;
  for (int i = 0; i < l->Count(); ++i) {
    const QString name = StrBefore(l->Strings(i), QStringLiteral("="));
    if (StrAfter(l->Strings(i), QStringLiteral("=")) != QStringLiteral("-")) continue;
    const int k = titles.IndexOf(name);
    if (k < 0) continue;
    const double date = titles.GetInfoTitle(k).Data;
    if (date > kPlanParcMinDate) l->SetString(i, name + u'=' + DateToStrOrEmpty(date, FormatSettings()));
  }
}

QStringList PlanParcTitlesSC(const TPlanParcSetSC& set) {
  QStringList out;
  for (int i = 0; i < set.Imobile.FLstAllTP->Count(); ++i) out << set.Imobile.FLstAllTP->Strings(i);
  return out;
}

void PlanParcClosingLinesSC(bool stopped, int savedDocs, qint64 elapsedMs, const TPlanParcTextFn& text,
                            const TPlanParcLineFn& line) {
  const QString rule(60, QLatin1Char('_'));
  if (stopped) {
    line(rule, false);
    line(text(6704, "Oprire forţată. Aşteptaţi ..."), true);
    line(QString(), false);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(text(6704, "Oprire forţată. Aşteptaţi ...")));
    return;
  }
  if (savedDocs <= 0) return;
  const QString indent = QStringLiteral("     ");
  line(rule, false);
  line(text(8048, "Salvare finalizată"), true);
  line(indent + FillDots(text(8049, "Număr fişiere CGxml salvate: ..."), {QStringLiteral("0")}), false);
  line(indent + FillDots(text(8050, "Număr fişiere SHP salvate: ..."), {QStringLiteral("0")}), false);
  line(indent + FillDots(text(9208, "Număr documente salvate: ..."), {QString::number(savedDocs)}), false);
  line(text(7309, "Timp scurs:").trimmed() + u' ' +
           QTime(0, 0).addMSecs(int(elapsedMs)).toString(QStringLiteral("hh:mm:ss.zzz")),
       false);
  line(QString(), false);
}

}  // namespace plovit::cadastre
