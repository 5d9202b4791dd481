// The rows of a parcel search: a plain table model of the nineteen columns of
// the parcels-and-titles query, named as the database reports them, which the
// search window's grid shows.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace plovit::cadastre {

class TDdaptFoundRows : public QAbstractTableModel {
 public:
  explicit TDdaptFoundRows(QObject* parent = nullptr);

  // parcel_cno, parcel_tno, parcel_pno, no_titlu, parcel_larea, luse_code,
  // locality_name, parcel_ie, data_titlu, tip_titlu, aria_constit,
  // stare_titlu, duplicat, observatii, deceased_name, nr_titlu,
  // parcel_number, luse_id, locality_id.
  static const QStringList& ColumnNames();

  void Clear();
  void AppendRow(const QVariantList& values);
  QVariant Value(int row, int column) const;
  QVariant Value(int row, const QString& columnName) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<QVariantList> FRows;
};

}  // namespace plovit::cadastre
