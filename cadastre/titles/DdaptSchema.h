// The tables and columns of a land-title extract as the program knows them, in
// the order the extract has them, and the SQLite copy the queries run on: the
// same tables and columns, plus folded shadow columns (suffix "_f": trimmed,
// letters with diacritics as their base letters, upper case) of the number
// texts that searches compare and of the locality names sorted, so that
// equality, LIKE and sorting ignore case and treat ş/ș, ţ/ț and the other
// diacritics alike.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre {

struct TDdaptTable {
  const char* name;
  QStringList columns;  // as in the extract
  QStringList folded;   // the text columns with a shadow column <name>_f
  QStringList keys;     // the columns the searches join on: an extract without one is refused
};

// Parcel, Titluri_L18, Owner, townership, Locality, Luse, Anulari.
const QList<TDdaptTable>& DdaptTables();

// The folded form of a text that the shadow columns hold and that searched
// values are compared in.
QString DdaptFold(const QString& text);
// DdaptFold(text) in UTF-8 (a text of ASCII folded without the round trip).
QByteArray DdaptFoldUtf8(const QString& text);

// CREATE TABLE statements of the copy (columns without declared types, so a
// value keeps the storage class it was read with) and the indexes on the join
// keys.
QStringList DdaptCreateStatements(const QString& schema = QString());
QStringList DdaptIndexStatements();

}  // namespace plovit::cadastre
