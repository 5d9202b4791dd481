#include "GenSCSelect.h"

#include <QRegularExpression>
#include <algorithm>

#include "FileDocCad.h"
#include "GenSCRows.h"
#include "Imobil.h"
#include "Parcela.h"
#include "UtilLstStr.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

QStringList SelCellValues(const QString& cell) {
  QString t = cell;
  t.replace(u',', u';');
  QStringList out;
  for (const QString& v : t.split(u';', Qt::SkipEmptyParts))
    if (!v.trimmed().isEmpty()) out << v.trimmed();
  return out;
}

QString SelParcelValue(const QString& v) { return v.contains(u'/') ? v.left(v.lastIndexOf(u'/')) : v; }

void SelSortNatural(QStringList& l) {
  l.removeDuplicates();
  std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
}

bool SelHasGeometry(const TWorkRowStore& rows, int r) {
  if (RowHasParcela(rows, r)) return true;
  TImobil im;
  if (!im.LoadFromCsvString(GetDescImobSC(rows, r, true), u',')) return false;
  const TParcela* land = im.GetParcelaTeren();
  return land && land->CountPoint() > 0;
}

}  // namespace

QList<TSCSelChoice> SCSaveSelectedChoices(const TWorkRowStore& rows, int destIndex) {
  QStringList streets, tarlale, parcele;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (destIndex == 1 || destIndex == 2)
      if (const QString s = rows.Cell(wcStrada, r).trimmed(); !s.isEmpty()) streets << s;
    tarlale << SelCellValues(rows.Cell(wcTarla, r));
    for (const QString& p : SelCellValues(rows.Cell(wcParcela, r))) parcele << SelParcelValue(p);
  }
  for (QStringList* l : {&streets, &tarlale, &parcele}) SelSortNatural(*l);
  QList<TSCSelChoice> out{{TSCSelChoice::WithGeom, {}, QStringLiteral("Imobilele cu geometrie")},
                          {TSCSelChoice::WithoutGeom, {}, QString::fromUtf8("Imobilele fără geometrie")}};
  if (streets.isEmpty() && tarlale.isEmpty() && parcele.isEmpty()) return out;
  out.append({TSCSelChoice::Heading, {}, QString::fromUtf8("Identificatori adresă")});
  for (const QString& s : streets) out.append({TSCSelChoice::Street, s, QStringLiteral("Imobilele de pe strada ") + s});
  for (const QString& s : tarlale) out.append({TSCSelChoice::Tarla, s, QStringLiteral("Imobilele din tarlaua ") + s});
  for (const QString& s : parcele) out.append({TSCSelChoice::Parcel, s, QStringLiteral("Imobilele din parcela ") + s});
  return out;
}

int SCMarkSelectedRows(TWorkRowStore& rows, const QList<TSCSelChoice>& choices, const QList<bool>& ticked) {
  bool with = false, without = false;
  QList<const TSCSelChoice*> adr;
  for (qsizetype i = 0; i < choices.size(); ++i) {
    if (!ticked.value(i)) continue;
    switch (choices[i].Kind) {
      case TSCSelChoice::WithGeom: with = true; break;
      case TSCSelChoice::WithoutGeom: without = true; break;
      case TSCSelChoice::Heading: break;
      default: adr << &choices[i];
    }
  }
  int marked = 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    bool pass = false;
    const bool geomTest = with || without;
    if (geomTest) pass = with ? SelHasGeometry(rows, r) : !SelHasGeometry(rows, r);
    if (!adr.isEmpty() && (pass || !geomTest)) {
      pass = false;
      const QString street = rows.Cell(wcStrada, r).trimmed();
      const QStringList tarla = SelCellValues(rows.Cell(wcTarla, r)), parc = SelCellValues(rows.Cell(wcParcela, r));
      for (qsizetype k = adr.size() - 1; k >= 0 && !pass; --k) {
        const TSCSelChoice& c = *adr[k];
        if (c.Kind == TSCSelChoice::Street) pass = street == c.Value;
        else if (c.Kind == TSCSelChoice::Tarla) pass = tarla.contains(c.Value);
        else
          pass = std::any_of(parc.begin(), parc.end(), [&](const QString& p) {
            return p == c.Value || p.startsWith(c.Value + u'/');
          });
      }
    }
    rows.SetCellTag(0, r, pass ? 1 : 0);
    if (pass) ++marked;
  }
  return marked;
}

}  // namespace plovit::cadastre::editing

#include "GenValueOptVUD.h"
#include "MsgListSC.h"

namespace plovit::cadastre::editing {

void AddMsgSetImportCGxml(sc::TMsgListViewSC& view, const TGenValueOptVUD& o) {
  const TOptSectCad& s = o.OptSectCad;
  sc::TMsgLineSC head;
  head.Text = QString::fromUtf8("Setări privind importul datelor din fişierele CGxml:");
  const sc::TMsgNodeSC top = view.AddLine(head);
  const std::pair<const char*, bool> lines[] = {
      {"Se filtrează şi se corectează autoritatea din acte: ", o.FiltruAutCGxml},
      {"Se filtrează şi se extrage tipul actului din numărul actului: ",
       o.FiltruNrActCGxml && (s.WorkTipActSpec || s.AddActObsCGxml)},
      {"Se adaugă tipul actului la observaţiile actului: ", s.AddActObsCGxml},
      {"Se caută şi se setează automat codul poştal: ", o.AutoCodPost},
      {"Se setează codul poştal ca necunoscut pentru persoane dacă codul poştal nu poate fi identificat: ",
       o.PersCodPostNec},
      {"Se sortează înscrierile la importul fişierelor CGxml: ", s.SortRegCGxml},
      {"Se setează valoarea CNP/CUI ca fiind necunoscută pentru persoanele fără CNP/CUI: ", s.CnpCuiNecCGxml},
      {"Se mută observaţia de la persoană la înscriere pentru persoanele ce au observaţii ce sunt relevante pentru "
       "înscrieri: ",
       s.MutaObsPersCGxml},
      {"Se scrie data actului ca fiind prima zi a anului pentru actele fără dată dacă numărul actului conţine anul: ",
       s.SetAnDataActCGxml},
  };
  const auto child = [&](const QString& text) {
    sc::TMsgLineSC l;
    l.Text = text;
    l.IsChild = true;
    l.Expand = true;  // the heading shows its lines
    l.AddToNode = top;
    view.AddLine(l);
  };
  for (const auto& [text, on] : lines)
    child(QString::fromUtf8(text) + (on ? QString::fromUtf8("[\u2714]") : QStringLiteral("[    ]")));
  QString texts = s.FiltrMentParc;
  if (texts.endsWith(u'\n')) texts.chop(1);
  if (texts.endsWith(u'\r')) texts.chop(1);
  QStringList parts = texts.split(QRegularExpression(QStringLiteral("\r?\n")));
  child(QString::fromUtf8("Se şterg menţiunile şi observaţiile imobilelor ce conţin unul din textele: [") +
        parts.join(QStringLiteral(", ")) + u']');
  view.AddLine(sc::TMsgLineSC{});
}

}  // namespace plovit::cadastre::editing
