// FisDxf: TDxfFile, the writer of DXF files in the oldest text form (release
// 12, "AC1002") with which a property's outlines and points go to other
// software. Each method appends the group lines of one construct; the caller
// appends them in the DXF order and saves the list (SaveToFile).
//
// Lines. Every group is two lines: the code right-aligned in 3 characters,
// then the value: a text as it stands (control characters in the caret form
// "^J", a caret as "^ "; characters outside code page 1250 as \U+XXXX), an
// integer right-aligned in 6 characters, a real in the program's general form
// ("0.0" for zero). The lines come from the one DXF pair formatter (DxfPair),
// so they hold only what the ANSI code page can carry; the header names that
// code page ($DWGCODEPAGE "ANSI_1250").
//
// Sizes of the printed sheet (text height, point size, widths, dash lengths)
// are millimetres of paper, turned into drawing units by the scale: Fmmpl =
// Scara / 1000 units per millimetre.
#pragma once

#include "SafeSave.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace plovit {

class TDxfPairWriter;

class TDxfFile {
 public:
  TDxfFile() = default;

  const QStringList& Lines() const { return FLines; }
  int Count() const { return static_cast<int>(FLines.size()); }
  void Clear() { FLines.clear(); }

  double Scara() const { return FScara; }
  void SetScara(double value);
  double mmpl() const { return Fmmpl; }
  double Htxt_mm() const { return FHtxt_mm; }
  void SetHtxt_mm(double value) { FHtxt_mm = value; }
  double Dpnt_mm() const { return FDpnt_mm; }
  void SetDpnt_mm(double value) { FDpnt_mm = value; }

  // Sections.
  void WriteSection_Start();
  void WriteSection_End();
  void WriteHeader();
  void WriteHeader_Limits(double xmin, double ymin, double xmax, double ymax);
  // The general settings; closes the header section itself.
  void WriteHeader_GenSet(const QString& IniFontName);
  void WriteTables();
  void WriteTable_Start();
  void WriteTable_End();
  void WriteBlocks();
  void WriteEntities();
  void WriteEndOfFile();

  // Tables.
  void WriteTable_VPort(double xmin, double ymin, double xmax, double ymax);
  void WriteTable_LtypeCount(int Count);
  void WriteTable_Ltype(const QString& LtypeName, const QString& LtypeDescriptor, double TotalLen_mm,
                        const std::vector<double>& Dlins_mm);
  void WriteTable_LayerCount(int Count);
  // A layer that is not Visible has its colour negated.
  void WriteTable_Layer(const QString& LayName, int CadColor, bool Visible, const QString& LtypeName);
  void WriteTable_StyleCount(int Count);
  void WriteTable_Style(const QString& TextStyleName, double TextWidth, double TextAngle);

  // Blocks.
  void WriteBlock_Start(const QString& BlockName);
  void WriteBlock_End();
  void WriteBlock_Attribute(const QString& LayName, double x, double y, double z, const QString& DefaultValue,
                            const QString& PromptName, const QString& TagName);

  // Entities. An empty LtypeName or "CONTINUOUS" writes no linetype.
  void WritePoint(const QString& LayName, double x, double y, double z);
  // Nothing for a text of blanks; the font "TXT" (or none) writes no style.
  void WriteText(const QString& LayName, const QString& Text, double x, double y, double z, double ht_mm,
                 double wt, double Odgr, const QString& FontName);
  void WriteCircle(const QString& LayName, double x, double y, double z, double Rz);
  void WriteLine(const QString& LayName, const QString& LtypeName, double x1, double y1, double z1, double x2,
                 double y2, double z2);
  void WriteLine(const QString& LayName, const QString& LtypeName, double x1, double y1, double x2, double y2);
  void WritePolyLine(const QString& LayName, const QString& LtypeName, double Width1_mm, double Width2_mm,
                     double z, bool Closed);
  void WriteVertex(const QString& LayName, double x, double y);
  void WriteEndPoly(const QString& LayName);
  void WriteAttribute(const QString& LayName, double x, double y, double z, const QString& AttrValue,
                      const QString& TagName);
  // A surveyed point: an INSERT of BlockName with the attributes ETICHETA
  // (DP), COTA (z with 3 decimals) and COD (Cod) to its right, on layer "0";
  // with Write3D false the insertion and attributes lie at z 0.
  void WriteBlockPoint(const QString& LayName, const QString& BlockName, const QString& DP, double x, double y,
                       double z, const QString& Cod, bool Write3D);
  void GetBlockPointAttrPos(double x, double y, double z, bool Write3D, double& xa, double& ya1, double& ya2,
                            double& ya3, double& za) const;

  // The lines joined by CR LF in the ANSI code page, saved through the
  // safe-save routine; false with the reason in *result.
  bool SaveToFile(const QString& FileName, TSaveResult* result = nullptr) const;

 private:
  void Add(const TDxfPairWriter& w);
  void AddStr(int code, const QString& value);

  QStringList FLines;
  double FScara = 1000;
  double Fmmpl = 1;
  double FHtxt_mm = 1.5;
  double FDpnt_mm = 0.5;
};

}  // namespace plovit
