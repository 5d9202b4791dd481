// A button whose glyph is a swatch of the selected colour; a click opens the
// program's colour dialog and, when the user picks another colour, takes it
// and reports the change.
#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <functional>

namespace plovit::ui {

// The program's shared colour dialog: shows `colour`, true and the chosen
// colour on OK. The application installs its own; the default is Qt's.
using TSharedColorDialog = std::function<bool(QColor& colour, bool fullOpen, QWidget* owner)>;
void SetSharedColorDialog(TSharedColorDialog dialog);

class TColorBtn : public QPushButton {
  Q_OBJECT
 public:
  explicit TColorBtn(QWidget* parent = nullptr);

  QColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(const QColor& c);
  QColor BoundaryColor() const { return FBoundaryColor; }
  void SetBoundaryColor(const QColor& c);
  bool FullOpenDialog = true;
  // Glyph size at 96 DPI (read) and in the control's scale (stored).
  int ImageWidth() const;
  int ImageHeight() const;
  void SetImageWidth(int w);
  void SetImageHeight(int h);
  std::function<void(TColorBtn*)> OnEndEditColor;
  std::function<void(TColorBtn*)> OnClick;

  // The glyph and its transparent colour (never the swatch's colour).
  const QImage& Glyph() const { return FGlyph; }
  QColor GlyphTransparentColor() const { return FTransparent; }
  void Click();

 private:
  void DrawSwatch();
  QColor FSelectedColor = QColor(255, 255, 255);
  QColor FBoundaryColor = QColor(0, 0, 0);
  QImage FGlyph;
  QColor FTransparent;
};

}  // namespace plovit::ui
