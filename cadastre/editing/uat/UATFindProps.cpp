#include "UATFindProps.h"

#include <algorithm>

#include "GenCMLayout.h"
#include "GenUATRules.h"
#include "UATRenum.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

TUATFindProps FindPropertiesReportUAT(const TWorkRowStore& rows, const std::vector<TDataImobSC>& imob,
                                      const TUATFindPropsIn& in,
                                      const std::function<QString(int line, const char* romanian)>& text,
                                      const std::function<bool(int row)>& step,
                                      const std::function<qint64()>& elapsedMs) {
  TUATFindProps out;
  TCMReport& rep = out.Lines;
  rep.append({text(9237, "CAUTĂ IMOBIL"), false, true});
  if (in.ByTitle) {
    rep.append({QStringLiteral("     ") + text(9238, "Numerele de titluri căutate: ") + in.Answer});
  } else {
    QStringList t;
    for (int64_t v : in.Ids) t << QString::number(v);
    rep.append({QStringLiteral("     ") + text(9239, "Identificatorii teren căutaţi: ") + t.join(u',')});
  }
  rep.append({QString()});
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (step && !step(r)) {
      out.Stopped = true;
      break;
    }
    if (size_t(r) >= imob.size()) continue;
    if (!in.ByTitle) {
      const int64_t a = rows.Cell(kUATColIdFirst, r).trimmed().toLongLong(),
                    b = rows.Cell(kUATColIdLast, r).trimmed().toLongLong();
      if (!UATRangeHasId(in.Ids, a, b)) continue;
    }
    const TDataImobSC& d = imob[size_t(r)];
    for (int k = 0; k < d.LstIdTer.size(); ++k) {
      const QString tp = d.LstTP.value(k);
      bool hit = false;
      if (in.ByTitle) {
        hit = UATTitleMatches(tp, in.Titles);
      } else {
        bool ok = false;
        const int64_t id = d.LstIdTer[k].trimmed().toLongLong(&ok);
        hit = ok && std::binary_search(in.Ids.begin(), in.Ids.end(), id);
      }
      if (!hit) continue;
      const double area = k < int(d.LstSupMas.size()) ? d.LstSupMas[size_t(k)] : 0.0;
      TCMReportLine l;
      l.text = text(9240, "Imobilul cu ID teren: %1, Sector cadastral %2, Titlu: „%3”, Tarla: „%4”, Parcela: „%5”, "
                          "Suprafaţa măsurată: %6, Titulari „%7”")
                   .arg(d.LstIdTer[k], rows.Cell(kUATColSectNr, r), tp, d.LstTarla.value(k), d.LstParc.value(k),
                        QString::number(area, 'f', std::max(0, in.NrZecSup)) + QStringLiteral("mp"),
                        d.LstPers.value(k));
      l.child = true;
      l.col = kUATColSectNr;
      l.row = r;
      rep.append(l);
      ++out.Count;
    }
  }
  if (!out.Stopped) {
    rep.append({QString(60, u'_')});
    rep.append({text(9241, "Indicatori finali"), false, true});
    rep.append({QStringLiteral("     ") + text(9242, "Număr imobile identificate: %1").arg(out.Count)});
    rep.append({QStringLiteral("Timp scurs: ") + CMElapsedText(elapsedMs ? elapsedMs() : 0)});
    rep.append({QString()});
  }
  return out;
}

}  // namespace plovit::cadastre::editing
