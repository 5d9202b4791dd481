// FisDxf: the R12 DXF writer of the property export.
#include "FisDxf.h"

#include "AnsiCodec.h"
#include "DxfPair.h"
#include "FctStr.h"
#include "FisUtil.h"

#include <algorithm>
#include <cmath>

namespace plovit {

namespace {

bool DxfFileHasLtype(const QString& name) {
  return !name.isEmpty() && name.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) != 0;
}

// An integer group of the R12 file: always six characters wide.
void DxfFileInt(TDxfPairWriter& w, int code, int value) { w.Int(code, value, 6); }

// A point: the codes base, base + 10 and base + 20.
void DxfFileXyz(TDxfPairWriter& w, int base, double x, double y, double z) {
  w.RealGen(base, x);
  w.RealGen(base + 10, y);
  w.RealGen(base + 20, z);
}

}  // namespace

void TDxfFile::Add(const TDxfPairWriter& w) {
  // The formatter's bytes are in the ANSI code page, so this round trip only
  // turns them back into the list's text.
  QString text = AnsiDecode(w.Bytes());
  if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
  FLines += text.split(QStringLiteral("\r\n"));
}

void TDxfFile::AddStr(int code, const QString& value) {
  TDxfPairWriter w;
  w.Str(code, value);
  Add(w);
}

void TDxfFile::SetScara(double value) {
  FScara = value;
  Fmmpl = value / 1000;
}

// ---------------------------------------------------------------- sections

void TDxfFile::WriteSection_Start() {
  AddStr(0, QStringLiteral("SECTION"));
}

void TDxfFile::WriteSection_End() {
  AddStr(0, QStringLiteral("ENDSEC"));
}

void TDxfFile::WriteHeader() {
  TDxfPairWriter w;
  w.Str(2, QStringLiteral("HEADER"));
  w.Str(9, QStringLiteral("$ACADVER"));
  w.Str(1, QStringLiteral("AC1002"));
  // Without it readers take the texts for Windows-1252.
  w.Str(9, QStringLiteral("$DWGCODEPAGE"));
  w.Str(3, QStringLiteral("ANSI_1250"));
  Add(w);
}

void TDxfFile::WriteHeader_Limits(double xmin, double ymin, double xmax, double ymax) {
  TDxfPairWriter w;
  for (const char* v : {"$EXTMIN", "$EXTMAX", "$LIMMIN", "$LIMMAX"}) {
    const bool min = QByteArray(v).endsWith("MIN");
    w.Str(9, QLatin1String(v));
    w.RealGen(10, min ? xmin : xmax);
    w.RealGen(20, min ? ymin : ymax);
  }
  Add(w);
}

void TDxfFile::WriteHeader_GenSet(const QString& IniFontName) {
  TDxfPairWriter w;
  auto var = [&](const char* name) { w.Str(9, QLatin1String(name)); };
  var("$ATTMODE");
  DxfFileInt(w, 70, 1);
  var("$PDMODE");
  DxfFileInt(w, 70, 32);
  var("$PDSIZE");
  w.RealGen(40, FDpnt_mm * Fmmpl);
  var("$TEXTSTYLE");
  w.Str(7, IniFontName == QLatin1String("TXT") ? QStringLiteral("STANDARD") : IniFontName);
  var("$CLAYER");
  w.Str(8, QStringLiteral("0"));
  var("$CELTYPE");
  w.Str(6, QStringLiteral("BYLAYER"));
  var("$CECOLOR");
  DxfFileInt(w, 62, 256);
  var("$COORDS");
  DxfFileInt(w, 70, 2);
  var("$LUNITS");
  DxfFileInt(w, 70, 2);
  var("$LUPREC");
  DxfFileInt(w, 70, 4);
  var("$AUNITS");
  DxfFileInt(w, 70, 2);
  var("$AUPREC");
  DxfFileInt(w, 70, 4);
  var("$ANGBASE");
  w.RealGen(50, 90);
  var("$ANGDIR");
  DxfFileInt(w, 70, 1);
  w.Str(0, QStringLiteral("ENDSEC"));
  Add(w);
}

void TDxfFile::WriteTables() {
  AddStr(2, QStringLiteral("TABLES"));
}

void TDxfFile::WriteTable_Start() {
  AddStr(0, QStringLiteral("TABLE"));
}

void TDxfFile::WriteTable_End() {
  AddStr(0, QStringLiteral("ENDTAB"));
}

void TDxfFile::WriteBlocks() {
  AddStr(2, QStringLiteral("BLOCKS"));
}

void TDxfFile::WriteEntities() {
  AddStr(2, QStringLiteral("ENTITIES"));
}

void TDxfFile::WriteEndOfFile() {
  AddStr(0, QStringLiteral("EOF"));
}

// ---------------------------------------------------------------- tables

void TDxfFile::WriteTable_VPort(double xmin, double ymin, double xmax, double ymax) {
  TDxfPairWriter w;
  w.Str(2, QStringLiteral("VPORT"));
  DxfFileInt(w, 70, 1);
  w.Str(0, QStringLiteral("VPORT"));
  w.Str(2, QStringLiteral("*ACTIVE"));
  DxfFileInt(w, 70, 0);
  const std::pair<int, double> reals[] = {
      {10, 0},   {20, 0},   {11, 1},   {21, 1},   {12, (xmin + xmax) / 2}, {22, (ymin + ymax) / 2},
      {13, 0},   {23, 0},   {14, 0.5}, {24, 0.5}, {15, 0.5},               {25, 0.5},
      {16, 0},   {26, 0},   {36, 1},   {17, 0},   {27, 0},                 {37, 0},
      {40, std::max(std::fabs(xmax - xmin), std::fabs(ymax - ymin))},      {41, 1},
      {42, 50},  {43, 0},   {44, 0},   {50, 0},   {51, 0}};
  for (const auto& [code, v] : reals) w.RealGen(code, v);
  const std::pair<int, int> ints[] = {{71, 0}, {72, 100}, {73, 1}, {74, 1}, {75, 0}, {76, 0}, {77, 0}, {78, 0}};
  for (const auto& [code, v] : ints) DxfFileInt(w, code, v);
  Add(w);
}

void TDxfFile::WriteTable_LtypeCount(int Count) {
  TDxfPairWriter w;
  w.Str(2, QStringLiteral("LTYPE"));
  DxfFileInt(w, 70, Count);
  Add(w);
}

void TDxfFile::WriteTable_Ltype(const QString& LtypeName, const QString& LtypeDescriptor, double TotalLen_mm,
                                const std::vector<double>& Dlins_mm) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("LTYPE"));
  w.Str(2, LtypeName);
  DxfFileInt(w, 70, 64);
  w.Str(3, LtypeDescriptor);
  DxfFileInt(w, 72, 65);
  // The number of dashes is an integer group; written as a real, readers
  // refuse the file.
  DxfFileInt(w, 73, static_cast<int>(Dlins_mm.size()));
  w.RealGen(40, TotalLen_mm * Fmmpl);
  for (double d : Dlins_mm) w.RealGen(49, d * Fmmpl);
  Add(w);
}

void TDxfFile::WriteTable_LayerCount(int Count) {
  TDxfPairWriter w;
  w.Str(2, QStringLiteral("LAYER"));
  DxfFileInt(w, 70, Count);
  Add(w);
}

void TDxfFile::WriteTable_Layer(const QString& LayName, int CadColor, bool Visible, const QString& LtypeName) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("LAYER"));
  w.Str(2, LayName);
  DxfFileInt(w, 70, 64);
  DxfFileInt(w, 62, Visible ? CadColor : -CadColor);
  w.Str(6, LtypeName);
  Add(w);
}

void TDxfFile::WriteTable_StyleCount(int Count) {
  TDxfPairWriter w;
  w.Str(2, QStringLiteral("STYLE"));
  DxfFileInt(w, 70, Count);
  Add(w);
}

void TDxfFile::WriteTable_Style(const QString& TextStyleName, double TextWidth, double TextAngle) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("STYLE"));
  w.Str(2, TextStyleName);
  DxfFileInt(w, 70, 64);
  w.RealGen(40, 0);
  w.RealGen(41, TextWidth);
  w.RealGen(50, TextAngle);
  DxfFileInt(w, 71, 0);
  w.RealGen(42, 0);
  w.Str(3, TextStyleName);  // the font file is named like the style
  w.Str(4, QString());
  Add(w);
}

// ---------------------------------------------------------------- blocks

void TDxfFile::WriteBlock_Start(const QString& BlockName) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("BLOCK"));
  w.Str(8, QStringLiteral("0"));
  w.Str(2, BlockName);
  DxfFileInt(w, 70, 66);
  DxfFileXyz(w, 10, 0, 0, 0);
  Add(w);
}

void TDxfFile::WriteBlock_End() {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("ENDBLK"));
  w.Str(8, QStringLiteral("0"));
  Add(w);
}

void TDxfFile::WriteBlock_Attribute(const QString& LayName, double x, double y, double z,
                                    const QString& DefaultValue, const QString& PromptName,
                                    const QString& TagName) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("ATTDEF"));
  w.Str(8, LayName);
  DxfFileXyz(w, 10, x, y, z);
  w.RealGen(40, FHtxt_mm * Fmmpl);
  w.Str(1, DefaultValue);
  w.Str(3, PromptName);
  w.Str(2, TagName);
  DxfFileInt(w, 70, 1);
  Add(w);
}

// ---------------------------------------------------------------- entities

void TDxfFile::WritePoint(const QString& LayName, double x, double y, double z) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("POINT"));
  w.Str(8, LayName);
  DxfFileXyz(w, 10, x, y, z);
  Add(w);
}

void TDxfFile::WriteText(const QString& LayName, const QString& Text, double x, double y, double z, double ht_mm,
                         double wt, double Odgr, const QString& FontName) {
  if (Text.trimmed().isEmpty()) return;
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("TEXT"));
  w.Str(8, LayName);
  DxfFileXyz(w, 10, x, y, z);
  w.RealGen(40, ht_mm * Fmmpl);
  w.Str(1, Text);  // a line break goes as ^J, so every later pair keeps its place
  w.RealGen(41, wt);
  w.RealGen(50, Odgr);
  if (!FontName.isEmpty() && FontName != QLatin1String("TXT")) w.Str(7, FontName);
  Add(w);
}

void TDxfFile::WriteCircle(const QString& LayName, double x, double y, double z, double Rz) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("CIRCLE"));
  w.Str(8, LayName);
  DxfFileXyz(w, 10, x, y, z);
  w.RealGen(40, Rz);
  Add(w);
}

void TDxfFile::WriteLine(const QString& LayName, const QString& LtypeName, double x1, double y1, double z1,
                         double x2, double y2, double z2) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("LINE"));
  w.Str(8, LayName);
  if (DxfFileHasLtype(LtypeName)) w.Str(6, LtypeName);
  DxfFileXyz(w, 10, x1, y1, z1);
  DxfFileXyz(w, 11, x2, y2, z2);
  Add(w);
}

void TDxfFile::WriteLine(const QString& LayName, const QString& LtypeName, double x1, double y1, double x2,
                         double y2) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("LINE"));
  w.Str(8, LayName);
  if (DxfFileHasLtype(LtypeName)) w.Str(6, LtypeName);
  w.RealGen(10, x1);
  w.RealGen(20, y1);
  w.RealGen(11, x2);
  w.RealGen(21, y2);
  Add(w);
}

void TDxfFile::WritePolyLine(const QString& LayName, const QString& LtypeName, double Width1_mm, double Width2_mm,
                             double z, bool Closed) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("POLYLINE"));
  w.Str(8, LayName);
  if (DxfFileHasLtype(LtypeName)) w.Str(6, LtypeName);
  DxfFileInt(w, 66, 1);
  DxfFileInt(w, 70, Closed ? 1 : 0);
  w.RealGen(40, Width1_mm * Fmmpl);
  w.RealGen(41, Width2_mm * Fmmpl);
  DxfFileXyz(w, 10, 0, 0, z);
  Add(w);
}

void TDxfFile::WriteVertex(const QString& LayName, double x, double y) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("VERTEX"));
  w.Str(8, LayName);
  w.RealGen(10, x);
  w.RealGen(20, y);
  Add(w);
}

void TDxfFile::WriteEndPoly(const QString& LayName) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("SEQEND"));
  w.Str(8, LayName);
  Add(w);
}

void TDxfFile::WriteAttribute(const QString& LayName, double x, double y, double z, const QString& AttrValue,
                              const QString& TagName) {
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("ATTRIB"));
  w.Str(8, LayName);
  DxfFileXyz(w, 10, x, y, z);
  w.RealGen(40, FHtxt_mm * Fmmpl);
  w.Str(1, AttrValue);
  w.Str(2, TagName);
  DxfFileInt(w, 70, 1);
  Add(w);
}

void TDxfFile::GetBlockPointAttrPos(double x, double y, double z, bool Write3D, double& xa, double& ya1,
                                    double& ya2, double& ya3, double& za) const {
  xa = x + (FDpnt_mm / 2 + 1) * Fmmpl;
  ya1 = y;
  ya2 = y - (FHtxt_mm + 1) * Fmmpl;
  ya3 = y - 2 * (FHtxt_mm + 1) * Fmmpl;
  za = Write3D ? z : 0;
}

void TDxfFile::WriteBlockPoint(const QString& LayName, const QString& BlockName, const QString& DP, double x,
                               double y, double z, const QString& Cod, bool Write3D) {
  double xa, ya1, ya2, ya3, za;
  GetBlockPointAttrPos(x, y, z, Write3D, xa, ya1, ya2, ya3, za);
  TDxfPairWriter w;
  w.Str(0, QStringLiteral("INSERT"));
  w.Str(8, LayName);
  DxfFileInt(w, 66, 1);
  w.Str(2, BlockName);
  DxfFileXyz(w, 10, x, y, za);
  Add(w);
  const QString zero = QStringLiteral("0");
  WriteAttribute(zero, xa, ya1, za, DP, QStringLiteral("ETICHETA"));
  WriteAttribute(zero, xa, ya2, za, RealToStrFix(z, 3), QStringLiteral("COTA"));
  WriteAttribute(zero, xa, ya3, za, Cod, QStringLiteral("COD"));
  WriteEndPoly(LayName);
}

bool TDxfFile::SaveToFile(const QString& FileName, TSaveResult* result) const {
  return SaveListToFile(FLines, FileName, etANSI, result);
}

}  // namespace plovit
