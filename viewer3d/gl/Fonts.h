// TFonts: 3D outline fonts as OpenGL display lists, one per UTF-16 code
// unit that the model's texts use (list BaseFont + c draws character c and
// moves on by its advance). Outlines come from the installed font through
// Qt's raw font, normalised to an em of 1.0, tessellated with the GLU
// tessellator and extruded by 1.0; a font file name is mapped to its family
// through fontconfig. Needs the view's context when building or deleting.
#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "ViewerStores.h"

namespace plovit::viewer3d {

struct TGlyphMetricsFloat {
  float BlackBoxX = 0, BlackBoxY = 0, OriginX = 0, OriginY = 0, CellIncX = 0, CellIncY = 0;
};

struct TFontInit {
  QString FontName;
  int CountChars = 0;
  std::vector<bool> UsedChars = std::vector<bool>(65536, false);
  void ClearUsedText();
  void AddUsedText(const QString& text);
  void AddAnsiChars();
  void AddCharSpace() { AddUsedText(QStringLiteral(" ")); }
};

struct TFontItem {
  QString FontName;
  uint32_t BaseFont = 0;
  int MaxChars = 65535;
  // Indexed by character code here (Qt maps codes to glyphs itself).
  std::vector<TGlyphMetricsFloat> gmf;
  std::vector<bool> Built;
};

class TFonts : public TFontStoreApi {
 public:
  ~TFonts() override;
  // The family of the installed font whose file matches (see the .cpp); empty when none.
  static QString FamilyOfFontFile(const QString& fontFile, const QString& fontName);

  bool AddFontFileInit(QString& fontName, const QString& fontFile) override;
  bool AddFontNameInit(const QString& fontName) override;
  void AddUsedText(const QString& fontName, const QString& text) override;
  void ClearUsedTextInit(const QString& fontName);
  void AddAnsiCharsInit(const QString& fontName);
  bool HasFont(const QString& fontName) const override { return FindItem(fontName) != nullptr; }
  bool CreateFonts() override;
  bool GetBaseFont(const QString& fontName, uint32_t& base) const override;
  bool GetTextSize(const QString& fontName, const QString& text, double& width, double& height, double& devX,
                   double& devY) const override;
  void ClearAll() override;
  int CountInit() const { return int(FFontsInit.size()); }
  int CountFont() const { return int(FFontItems.size()); }

 private:
  TFontInit* FindInit(const QString& name);
  const TFontItem* FindItem(const QString& name) const;
  bool Build(const TFontInit& req, const QString& family, TFontItem& item);
  std::vector<TFontInit> FFontsInit;
  std::vector<TFontItem> FFontItems;
};

}  // namespace plovit::viewer3d
