#include "DdaptSchema.h"

#include "ConvVal.h"

namespace plovit::cadastre {

const QList<TDdaptTable>& DdaptTables() {
  static const QList<TDdaptTable> tables = {
      {"Parcel",
       {"parcel_number", "parcel_cno", "parcel_larea", "parcel_marea", "parcel_luse_id", "parcel_dno", "parcel_tno",
        "parcel_pno", "parcel_ie", "parcel_locality_id", "SuprafTotala", "Observatii", "north_b", "south_b", "west_b",
        "east_b", "UP", "UA", "ocol_silvic"},
       {"parcel_cno", "parcel_tno", "parcel_pno"},
       {"parcel_number", "parcel_dno"}},
      {"Titluri_L18",
       {"nr_titlu", "no_titlu", "tip_titlu", "data_titlu", "aria_reconst", "aria_constit", "pdf_titlu", "parcels_no",
        "duplicat", "stare_titlu", "ua_id", "observatii", "title_admin_id", "deceased_name", "category"},
       {"no_titlu"},
       {"nr_titlu"}},
      {"Owner",
       {"owner_id", "owner_firstname", "owner_lastname", "owner_initial", "owner_nextension", "owner_plastname",
        "owner_cui", "owner_idc", "owner_iddate", "owner_cit", "owner_type"},
       {},
       {}},
      {"townership", {"townership_nr_titlu", "townership_owner_id"}, {}, {}},
      {"Locality", {"locality_id", "locality_name", "locality_code", "locality_admin_id"}, {"locality_name"}, {}},
      {"Luse", {"luse_id", "luse_code", "luse_desc"}, {}, {}},
      {"Anulari", {"nr_titlu_anulat"}, {}, {}},
  };
  return tables;
}

QString DdaptFold(const QString& text) {
  return QString::fromLatin1(UnicodeToAscii(text.trimmed())).toUpper();
}

QByteArray DdaptFoldUtf8(const QString& text) {
  const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i)
    if (u[i] >= 0x80) return DdaptFold(text).toUtf8();
  // ASCII: trimmed of the blanks QString::trimmed takes (tab to carriage
  // return and space), letters in upper case; nothing else changes.
  auto blank = [](char16_t c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); };
  qsizetype b = 0, e = n;
  while (b < e && blank(u[b])) ++b;
  while (e > b && blank(u[e - 1])) --e;
  QByteArray out(e - b, Qt::Uninitialized);
  for (qsizetype i = b; i < e; ++i) {
    const char16_t c = u[i];
    out[i - b] = char(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return out;
}

QStringList DdaptCreateStatements(const QString& schema) {
  const QString prefix = schema.isEmpty() ? QString() : schema + QLatin1Char('.');
  QStringList out;
  for (const TDdaptTable& t : DdaptTables()) {
    QStringList cols;
    for (const QString& c : t.columns) cols << QLatin1Char('"') + c + QLatin1Char('"');
    for (const QString& c : t.folded) cols << QLatin1Char('"') + c + QLatin1String("_f\"");
    out << QStringLiteral("CREATE TABLE %1\"%2\" (%3)").arg(prefix, QLatin1String(t.name), cols.join(QLatin1String(", ")));
  }
  return out;
}

QStringList DdaptIndexStatements() {
  return {
      QStringLiteral("CREATE INDEX ix_titlu ON Titluri_L18(nr_titlu)"),
      QStringLiteral("CREATE INDEX ix_parcel_dno ON Parcel(parcel_dno)"),
      QStringLiteral("CREATE INDEX ix_parcel_luse ON Parcel(parcel_luse_id)"),
      QStringLiteral("CREATE INDEX ix_parcel_loc ON Parcel(parcel_locality_id)"),
      // The searches by tarla (and parcel) and by title number.
      QStringLiteral("CREATE INDEX ix_parcel_tarla ON Parcel(parcel_tno_f, parcel_pno_f, parcel_larea)"),
      QStringLiteral("CREATE INDEX ix_titlu_no ON Titluri_L18(no_titlu_f)"),
      QStringLiteral("CREATE INDEX ix_town_titlu ON townership(townership_nr_titlu)"),
      QStringLiteral("CREATE INDEX ix_town_owner ON townership(townership_owner_id)"),
      QStringLiteral("CREATE INDEX ix_owner ON Owner(owner_id)"),
      QStringLiteral("CREATE INDEX ix_locality ON Locality(locality_id)"),
      QStringLiteral("CREATE INDEX ix_luse ON Luse(luse_id)"),
      QStringLiteral("CREATE INDEX ix_anulari ON Anulari(nr_titlu_anulat)"),
  };
}

}  // namespace plovit::cadastre
