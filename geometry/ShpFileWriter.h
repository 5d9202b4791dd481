// ESRI shapefile sets: the main file (.shp), its index (.shx), the attribute
// table (.dbf), the code-page file (.cpg) and the projection file (.prj), for
// layers of points or of single-ring polygons. Everything is held in memory
// and the whole set written at once.
#pragma once

#include "DbfFileWriter.h"
#include "FctStr.h"

#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>

namespace plovit {

// The ESRI well-known text of the national Stereo 70 projection (EPSG:3844).
extern const char* const kPrjStereo70;

struct TShpPoint {
  double X = 0;
  double Y = 0;
};

class TShapeFileWriter {
 public:
  struct TBoundingBox {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0, ZMin = 0, ZMax = 0, MMin = 0, MMax = 0;
    void SetXY(double xMin, double yMin, double xMax, double yMax);
    void SetXYZ(double xMin, double yMin, double zMin, double xMax, double yMax, double zMax);
    void SetXYM(double xMin, double yMin, double mMin, double xMax, double yMax, double mMax);
  };

  virtual ~TShapeFileWriter() = default;

  QString BaseFileName() const { return FBaseFileName; }
  void SetBaseFileName(const QString& name) { FBaseFileName = name; }
  QString FileNameShp() const { return FileWithExt(QStringLiteral(".shp")); }
  QString FileNameShx() const { return FileWithExt(QStringLiteral(".shx")); }
  QString FileNameDbf() const { return FileWithExt(QStringLiteral(".dbf")); }
  QString FileNameCpg() const { return FileWithExt(QStringLiteral(".cpg")); }
  QString FileNamePrj() const { return FileWithExt(QStringLiteral(".prj")); }
  QString GetFiles(int index) const;

  int ShapeType() const { return FShapeType; }
  // The code page named in the .cpg file; "UTF-8" at creation. UTF-8 in any
  // spelling ("utf-8", "UTF8") makes a UTF-8 table; any other name an 8-bit one.
  QString UTF() const { return FUTF; }
  void SetUTF(const QString& s) { FUTF = s; }
  // True when the attribute table is written in UTF-8.
  bool TableIsUtf8() const;
  // The text the .cpg file holds: the encoding the table is really written in.
  QString CpgText() const;
  QString PrjCRS() const { return FPrjCRS; }
  void SetPrjCRS(const QString& s) { FPrjCRS = s; }

  void AddRowToDBGrid(int row, const TStringsArray& cells);
  const TStringsGrid& DbfGrid() const { return FDbfStrGrid; }

  void SetBoundingBox(double xMin, double yMin, double xMax, double yMax);
  const TBoundingBox& BoundingBox() const { return FBoundingBox; }
  bool HasBoundingBox() const { return FHasBoundingBoxBeenSet; }

  virtual void WriteShpToStream(QIODevice& stream) = 0;
  virtual void WriteShxToStream(QIODevice& stream) = 0;
  virtual void WriteShpToFile(const QString& fileName);
  virtual void WriteShxToFile(const QString& fileName);
  virtual void CalcBoundingBox() = 0;
  virtual void WriteAllToFiles();
  virtual void Clear();

  // Problems of the last attribute table written (see TDbfFileWriter).
  const QStringList& DbfProblems() const { return FDbfProblems; }
  // The cells of the attribute grid their columns cannot hold (DbfCellFault),
  // as "row R, column NAME: why"; WriteAllToFiles refuses to write a set
  // that has any (it throws std::runtime_error naming them, no file written).
  QStringList DbfCellsNotHeld() const;

 protected:
  TShapeFileWriter(const QString& baseFileName, const QString& prjCRS, int shapeType,
                   const TDbfColumnTypes& columnTypes, const TStringsArray& columnNames);
  QString FileWithExt(const QString& ext) const;
  virtual int RecordCount() const = 0;
  void AppendEmptyCells();
  void WriteHeader(QIODevice& stream, int64_t fileBytes);
  void WriteDbf(const QString& fileName);

  QString FBaseFileName;
  int FShapeType = 0;
  int32_t FVersion = 1000;
  TDbfColumnTypes FDbfDbfColumnTypes;
  TStringsArray FDbfColumnNames;
  TStringsGrid FDbfStrGrid;  // one list per column, one cell per record
  TBoundingBox FBoundingBox;
  bool FHasBoundingBoxBeenSet = false;
  QString FUTF = QStringLiteral("UTF-8");
  QString FPrjCRS;
  QStringList FDbfProblems;
};

class TShapeFileWriterPoints : public TShapeFileWriter {
 public:
  struct TShpPointEx {
    int32_t RecordNo = 0;
    TShpPoint Point;
  };

  TShapeFileWriterPoints(const QString& baseFileName, const QString& prjCRS,
                         const TDbfColumnTypes& columnTypes, const TStringsArray& columnNames);

  void AddPoint(double x, double y, int32_t recNo);
  int CountPoint() const { return int(FPoints.size()); }
  const QList<TShpPointEx>& Points() const { return FPoints; }

  void WriteShpToStream(QIODevice& stream) override;
  void WriteShxToStream(QIODevice& stream) override;
  void CalcBoundingBox() override;
  void Clear() override;

 protected:
  int RecordCount() const override { return CountPoint(); }

 private:
  QList<TShpPointEx> FPoints;
};

class TShapeFileWriterPolygon : public TShapeFileWriter {
 public:
  struct TShpPolygonEx {
    int32_t RecnoPt = 0;
    TShpPoint Point;
  };
  struct TPolygon {
    QList<TShpPolygonEx> PGon;
  };

  TShapeFileWriterPolygon(const QString& baseFileName, const QString& prjCRS,
                          const TDbfColumnTypes& columnTypes, const TStringsArray& columnNames);

  // Starts a ring of vertexCount vertices (set them with SetPoint).
  void AddPolygon(int vertexCount);
  void SetPoint(int index, double x, double y);
  // Repeats the first vertex at the end unless the ring is already closed.
  void ClosePolygon();
  int CountPgon() const { return int(FPGon.size()); }
  int CountPoint() const { return FCountPoint; }
  const QList<TPolygon>& Polygons() const { return FPGon; }

  void WriteShpToStream(QIODevice& stream) override;
  void WriteShxToStream(QIODevice& stream) override;
  void CalcBoundingBox() override;
  void Clear() override;

 protected:
  int RecordCount() const override { return CountPgon(); }

 private:
  QList<TPolygon> FPGon;
  int FCountPoint = 0;
};

}  // namespace plovit
