#include "ShpFileWriter.h"

#include "FisUtil.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include "SafeSave.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace plovit {

const char* const kPrjStereo70 =
    "PROJCS[\"Pulkovo_1942_Adj_58_Stereo_70\",GEOGCS[\"GCS_Pulkovo_1942_Adj_1958\","
    "DATUM[\"D_Pulkovo_1942_Adj_1958\",SPHEROID[\"Krasovsky_1940\",6378245.0,298.3]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Double_Stereographic\"],PARAMETER[\"False_Easting\",500000.0],"
    "PARAMETER[\"False_Northing\",500000.0],PARAMETER[\"Central_Meridian\",25.0],"
    "PARAMETER[\"Scale_Factor\",0.99975],PARAMETER[\"Latitude_Of_Origin\",46.0],"
    "UNIT[\"Meter\",1.0]]";

namespace {

void Be32(QByteArray& b, int32_t v) {
  const uint32_t u = uint32_t(v);
  const char c[4] = {char((u >> 24) & 0xFF), char((u >> 16) & 0xFF), char((u >> 8) & 0xFF), char(u & 0xFF)};
  b.append(c, 4);
}

void Le32(QByteArray& b, int32_t v) {
  const uint32_t u = uint32_t(v);
  char c[4];
  for (int i = 0; i < 4; ++i) c[i] = char((u >> (8 * i)) & 0xFF);
  b.append(c, 4);
}

void LeDouble(QByteArray& b, double v) {
  uint64_t u = 0;
  std::memcpy(&u, &v, 8);
  char c[8];
  for (int i = 0; i < 8; ++i) c[i] = char((u >> (8 * i)) & 0xFF);
  b.append(c, 8);
}

void Put(QIODevice& stream, const QByteArray& b) {
  if (stream.write(b) != b.size())
    throw std::runtime_error("Cannot write the shapefile: " + stream.errorString().toStdString());
}

void SaveStream(const QString& fileName, const std::function<void(QIODevice&)>& write) {
  if (fileName.isEmpty()) return;
  // Built in memory, then saved through the safe-save routine.
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  write(buf);
  const TSaveResult saved = SaveFileSafely(fileName, buf.data());
  if (!saved) throw std::runtime_error(saved.Reason.toStdString());
}

}  // namespace

void TShapeFileWriter::TBoundingBox::SetXY(double xMin, double yMin, double xMax, double yMax) {
  *this = TBoundingBox{xMin, yMin, xMax, yMax, 0, 0, 0, 0};
}

void TShapeFileWriter::TBoundingBox::SetXYZ(double xMin, double yMin, double zMin, double xMax,
                                            double yMax, double zMax) {
  *this = TBoundingBox{xMin, yMin, xMax, yMax, zMin, zMax, 0, 0};
}

void TShapeFileWriter::TBoundingBox::SetXYM(double xMin, double yMin, double mMin, double xMax,
                                            double yMax, double mMax) {
  *this = TBoundingBox{xMin, yMin, xMax, yMax, 0, 0, mMin, mMax};
}

TShapeFileWriter::TShapeFileWriter(const QString& baseFileName, const QString& prjCRS, int shapeType,
                                   const TDbfColumnTypes& columnTypes,
                                   const TStringsArray& columnNames)
    : FBaseFileName(baseFileName),
      FShapeType(shapeType),
      FDbfDbfColumnTypes(columnTypes),
      FDbfColumnNames(columnNames),
      FPrjCRS(prjCRS) {
  while (FDbfColumnNames.size() < FDbfDbfColumnTypes.size()) FDbfColumnNames.append(QString());
  for (int i = 0; i < FDbfDbfColumnTypes.size(); ++i) FDbfStrGrid.append(QStringList());
}

QString TShapeFileWriter::FileWithExt(const QString& ext) const {
  if (FBaseFileName.isEmpty()) return QString();
  const QFileInfo fi(FBaseFileName);
  const QString name = fi.fileName();
  // Only a layer file's own extension is taken off: a base name such as
  // "Sector 5.1" keeps everything after its dot.
  static const QStringList layerExts = {QStringLiteral(".shp"), QStringLiteral(".shx"),
                                        QStringLiteral(".dbf"), QStringLiteral(".cpg"),
                                        QStringLiteral(".prj")};
  QString stem = name;
  for (const QString& e : layerExts) {
    if (name.size() > e.size() && name.endsWith(e, Qt::CaseInsensitive)) {
      stem = name.left(name.size() - e.size());
      break;
    }
  }
  const QString dir = FBaseFileName.left(FBaseFileName.size() - name.size());
  return dir + stem + ext;
}

QString TShapeFileWriter::GetFiles(int index) const {
  switch (index) {
    case 0: return FileNameShp();
    case 1: return FileNameShx();
    case 2: return FileNameDbf();
    case 3: return FileNameCpg();
    case 4: return FileNamePrj();
    default: return QString();
  }
}

bool TShapeFileWriter::TableIsUtf8() const {
  const QString u = FUTF.trimmed();
  return u.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
         u.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

QString TShapeFileWriter::CpgText() const {
  if (TableIsUtf8()) return QStringLiteral("UTF-8");
  // An 8-bit table holds 7-bit texts and ASCII digits, so any code page of
  // that family named by the caller is true of it; otherwise the program's own.
  static const QRegularExpression eightBit(
      QStringLiteral("^((CP|WINDOWS-|ANSI ?)?125[0-8]|ISO-?8859-[0-9]{1,2}|(US-)?ASCII)$"),
      QRegularExpression::CaseInsensitiveOption);
  const QString u = FUTF.trimmed();
  return eightBit.match(u).hasMatch() ? u : QStringLiteral("1250");
}

void TShapeFileWriter::AppendEmptyCells() {
  for (QStringList& col : FDbfStrGrid) col.append(QString());
}

void TShapeFileWriter::AddRowToDBGrid(int row, const TStringsArray& cells) {
  const int nCol = int(FDbfDbfColumnTypes.size());
  if (nCol == 0 || cells.size() < nCol || row < 0 || row >= RecordCount()) return;
  for (int c = 0; c < nCol; ++c) FDbfStrGrid[c][row] = cells[c];
}

void TShapeFileWriter::SetBoundingBox(double xMin, double yMin, double xMax, double yMax) {
  FBoundingBox.SetXY(xMin, yMin, xMax, yMax);
  FHasBoundingBoxBeenSet = true;
}

void TShapeFileWriter::Clear() {
  for (QStringList& col : FDbfStrGrid) col.clear();
  FBoundingBox = TBoundingBox();
  FHasBoundingBoxBeenSet = false;
}

void TShapeFileWriter::WriteHeader(QIODevice& stream, int64_t fileBytes) {
  if (!FHasBoundingBoxBeenSet) {
    // A set without shapes has the zero extent (nothing to compute it from).
    if (RecordCount() == 0)
      FBoundingBox = TBoundingBox();
    else
      CalcBoundingBox();
  }
  if (!FHasBoundingBoxBeenSet && RecordCount() > 0)
    throw std::runtime_error("Please set the bounding box first!");
  QByteArray h;
  Be32(h, 9994);
  for (int i = 0; i < 5; ++i) Be32(h, 0);
  Be32(h, int32_t(fileBytes / 2));
  Le32(h, FVersion);
  Le32(h, FShapeType);
  for (double v : {FBoundingBox.XMin, FBoundingBox.YMin, FBoundingBox.XMax, FBoundingBox.YMax,
                   FBoundingBox.ZMin, FBoundingBox.ZMax, FBoundingBox.MMin, FBoundingBox.MMax})
    LeDouble(h, v);
  stream.seek(0);
  Put(stream, h);
}

void TShapeFileWriter::WriteShpToFile(const QString& fileName) {
  SaveStream(fileName, [this](QIODevice& d) { WriteShpToStream(d); });
}

void TShapeFileWriter::WriteShxToFile(const QString& fileName) {
  SaveStream(fileName, [this](QIODevice& d) { WriteShxToStream(d); });
}

void TShapeFileWriter::WriteDbf(const QString& fileName) {
  FDbfProblems.clear();
  const int nCol = int(FDbfDbfColumnTypes.size());
  if (nCol == 0 || fileName.isEmpty()) return;
  const int nRec = RecordCount();
  TIntegerArray widths;
  for (int c = 0; c < nCol; ++c) {
    int longest = 0;
    for (const QString& cell : FDbfStrGrid[c]) longest = std::max(longest, int(cell.size()));
    switch (FDbfDbfColumnTypes[c]) {
      case dctString: widths.append(longest); break;
      case dctInteger: widths.append(10); break;
      case dctLongInt: widths.append(std::max(longest, 10)); break;
      case dctFloat: widths.append(18); break;
    }
  }
  TDbfFileWriter dbf(FDbfDbfColumnTypes, FDbfColumnNames, widths,
                     TableIsUtf8() ? kDbfEncodingUtf8 : 1250);
  dbf.SetFloatPrecision(3);
  dbf.WriteHeader(nRec, true);
  for (int r = 0; r < nRec; ++r) {
    QStringList cells;
    for (int c = 0; c < nCol; ++c) cells.append(FDbfStrGrid[c].value(r));
    dbf.WriteRow(cells);
  }
  dbf.WriteToFile(fileName);
  FDbfProblems = dbf.Problems();
}

QStringList TShapeFileWriter::DbfCellsNotHeld() const {
  QStringList out;
  for (int r = 0; r < RecordCount(); ++r)
    for (int c = 0; c < FDbfDbfColumnTypes.size(); ++c) {
      const QString fault = DbfCellFault(FDbfDbfColumnTypes[c], FDbfStrGrid[c].value(r), TableIsUtf8());
      if (!fault.isEmpty())
        out << QStringLiteral("row %1, column %2: %3").arg(r + 1).arg(FDbfColumnNames.value(c), fault);
    }
  return out;
}

void TShapeFileWriter::WriteAllToFiles() {
  // A cell the table cannot hold as it comes stops the set before any of its
  // files is written.
  if (const QStringList bad = DbfCellsNotHeld(); !bad.isEmpty()) {
    FDbfProblems = bad;
    throw std::runtime_error(QStringLiteral("The attribute table cannot hold: %1.").arg(bad.join(QStringLiteral("; "))).toStdString());
  }
  WriteShpToFile(FileNameShp());
  WriteShxToFile(FileNameShx());
  WriteDbf(FileNameDbf());
  if (!FileNameCpg().isEmpty()) SaveLineToFile(FileNameCpg(), CpgText());
  if (!FileNamePrj().isEmpty() && !FPrjCRS.isEmpty()) SaveLineToFile(FileNamePrj(), FPrjCRS);
}

// ---- points --------------------------------------------------------------------

TShapeFileWriterPoints::TShapeFileWriterPoints(const QString& baseFileName, const QString& prjCRS,
                                               const TDbfColumnTypes& columnTypes,
                                               const TStringsArray& columnNames)
    : TShapeFileWriter(baseFileName, prjCRS, 1, columnTypes, columnNames) {}

void TShapeFileWriterPoints::AddPoint(double x, double y, int32_t recNo) {
  FPoints.append(TShpPointEx{recNo, TShpPoint{x, y}});
  AppendEmptyCells();
}

void TShapeFileWriterPoints::CalcBoundingBox() {
  if (FPoints.isEmpty()) throw std::runtime_error("Cannot calc a bounding box for 0 points.");
  double x0 = FPoints[0].Point.X, x1 = x0, y0 = FPoints[0].Point.Y, y1 = y0;
  for (const auto& p : FPoints) {
    x0 = std::min(x0, p.Point.X);
    x1 = std::max(x1, p.Point.X);
    y0 = std::min(y0, p.Point.Y);
    y1 = std::max(y1, p.Point.Y);
  }
  FBoundingBox.SetXY(x0, y0, x1, y1);
  FHasBoundingBoxBeenSet = true;
}

void TShapeFileWriterPoints::WriteShpToStream(QIODevice& stream) {
  WriteHeader(stream, 100 + 28 * int64_t(FPoints.size()));
  QByteArray b;
  for (const auto& p : FPoints) {
    Be32(b, p.RecordNo);
    Be32(b, 10);
    Le32(b, 1);
    LeDouble(b, p.Point.X);
    LeDouble(b, p.Point.Y);
  }
  Put(stream, b);
}

void TShapeFileWriterPoints::WriteShxToStream(QIODevice& stream) {
  WriteHeader(stream, 100 + 8 * int64_t(FPoints.size()));
  QByteArray b;
  for (int i = 0; i < FPoints.size(); ++i) {
    Be32(b, int32_t((100 + 28 * int64_t(i)) / 2));
    Be32(b, 10);
  }
  Put(stream, b);
}

void TShapeFileWriterPoints::Clear() {
  TShapeFileWriter::Clear();
  FPoints.clear();
}

// ---- polygons ------------------------------------------------------------------

TShapeFileWriterPolygon::TShapeFileWriterPolygon(const QString& baseFileName, const QString& prjCRS,
                                                 const TDbfColumnTypes& columnTypes,
                                                 const TStringsArray& columnNames)
    : TShapeFileWriter(baseFileName, prjCRS, 5, columnTypes, columnNames) {}

void TShapeFileWriterPolygon::AddPolygon(int vertexCount) {
  TPolygon p;
  p.PGon.resize(std::max(0, vertexCount));
  FPGon.append(p);
  FCountPoint += std::max(0, vertexCount);
  AppendEmptyCells();
}

void TShapeFileWriterPolygon::SetPoint(int index, double x, double y) {
  if (FPGon.isEmpty()) return;
  auto& ring = FPGon.last().PGon;
  if (index < 0 || index >= ring.size()) return;
  ring[index].Point = TShpPoint{x, y};
}

void TShapeFileWriterPolygon::ClosePolygon() {
  if (FPGon.isEmpty() || FPGon.last().PGon.isEmpty()) return;
  auto& ring = FPGon.last().PGon;
  const TShpPoint a = ring.first().Point, z = ring.last().Point;
  if (std::fabs(a.X - z.X) > 1e-8 || std::fabs(a.Y - z.Y) > 1e-8) {
    ring.append(ring.first());
    ++FCountPoint;
  }
}

void TShapeFileWriterPolygon::CalcBoundingBox() {
  if (FCountPoint == 0) throw std::runtime_error("Cannot calc a bounding box for 0 points.");
  bool first = true;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (const auto& pg : FPGon)
    for (const auto& v : pg.PGon) {
      if (first) {
        x0 = x1 = v.Point.X;
        y0 = y1 = v.Point.Y;
        first = false;
      }
      x0 = std::min(x0, v.Point.X);
      x1 = std::max(x1, v.Point.X);
      y0 = std::min(y0, v.Point.Y);
      y1 = std::max(y1, v.Point.Y);
    }
  FBoundingBox.SetXY(x0, y0, x1, y1);
  FHasBoundingBoxBeenSet = true;
}

void TShapeFileWriterPolygon::WriteShpToStream(QIODevice& stream) {
  int64_t len = 100;
  for (const auto& pg : FPGon) len += 56 + 16 * int64_t(pg.PGon.size());
  WriteHeader(stream, len);
  if (!FPGon.isEmpty() && FCountPoint == 0)
    throw std::runtime_error("Cannot calc a bounding box for 0 points.");
  QByteArray b;
  b.reserve(qsizetype(len - 100));
  for (int i = 0; i < FPGon.size(); ++i) {
    const auto& ring = FPGon[i].PGon;
    const int n = int(ring.size());
    Be32(b, i + 1);
    Be32(b, (48 + 16 * n) / 2);
    Le32(b, 5);
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int k = 0; k < n; ++k) {
      const TShpPoint& p = ring[k].Point;
      if (k == 0) {
        x0 = x1 = p.X;
        y0 = y1 = p.Y;
      }
      x0 = std::min(x0, p.X);
      x1 = std::max(x1, p.X);
      y0 = std::min(y0, p.Y);
      y1 = std::max(y1, p.Y);
    }
    for (double v : {x0, y0, x1, y1}) LeDouble(b, v);
    Le32(b, 1);
    Le32(b, n);
    Le32(b, 0);
    for (const auto& v : ring) {
      LeDouble(b, v.Point.X);
      LeDouble(b, v.Point.Y);
    }
  }
  Put(stream, b);
}

void TShapeFileWriterPolygon::WriteShxToStream(QIODevice& stream) {
  WriteHeader(stream, 100 + 8 * int64_t(FPGon.size()));
  QByteArray b;
  b.reserve(qsizetype(8 * FPGon.size()));
  int32_t offset = 50;
  for (const auto& pg : FPGon) {
    const int32_t content = int32_t((48 + 16 * int64_t(pg.PGon.size())) / 2);
    Be32(b, offset);
    Be32(b, content);
    offset += content + 4;
  }
  Put(stream, b);
}

void TShapeFileWriterPolygon::Clear() {
  TShapeFileWriter::Clear();
  FPGon.clear();
  FCountPoint = 0;
}

}  // namespace plovit
