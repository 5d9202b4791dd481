#include "DdaptFoundRows.h"

namespace plovit::cadastre {

TDdaptFoundRows::TDdaptFoundRows(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& TDdaptFoundRows::ColumnNames() {
  static const QStringList names = {
      QStringLiteral("parcel_cno"),    QStringLiteral("parcel_tno"),    QStringLiteral("parcel_pno"),
      QStringLiteral("no_titlu"),      QStringLiteral("parcel_larea"),  QStringLiteral("luse_code"),
      QStringLiteral("locality_name"), QStringLiteral("parcel_ie"),     QStringLiteral("data_titlu"),
      QStringLiteral("tip_titlu"),     QStringLiteral("aria_constit"),  QStringLiteral("stare_titlu"),
      QStringLiteral("duplicat"),      QStringLiteral("observatii"),    QStringLiteral("deceased_name"),
      QStringLiteral("nr_titlu"),      QStringLiteral("parcel_number"), QStringLiteral("luse_id"),
      QStringLiteral("locality_id")};
  return names;
}

void TDdaptFoundRows::Clear() {
  beginResetModel();
  FRows.clear();
  endResetModel();
}

void TDdaptFoundRows::AppendRow(const QVariantList& values) {
  const int n = int(FRows.size());
  beginInsertRows(QModelIndex(), n, n);
  QVariantList row = values;
  while (row.size() < ColumnNames().size()) row << QVariant();
  row.resize(ColumnNames().size());
  FRows.push_back(row);
  endInsertRows();
}

QVariant TDdaptFoundRows::Value(int row, int column) const {
  if (row < 0 || row >= int(FRows.size()) || column < 0 || column >= ColumnNames().size()) return {};
  return FRows[size_t(row)][column];
}

QVariant TDdaptFoundRows::Value(int row, const QString& columnName) const {
  return Value(row, int(ColumnNames().indexOf(columnName)));
}

int TDdaptFoundRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FRows.size()); }

int TDdaptFoundRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(ColumnNames().size());
}

QVariant TDdaptFoundRows::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return Value(index.row(), index.column());
}

QVariant TDdaptFoundRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section >= 0 && section < ColumnNames().size() ? QVariant(ColumnNames()[section]) : QVariant();
}

}  // namespace plovit::cadastre
