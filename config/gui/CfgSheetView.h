// The sheet pictures of the Planes page: the page view (page, printable
// area, frame, title-block mark, print direction), the legend laid over it
// that opens and closes with a click, and the small picture of the title
// block's insertion position. What they show is computed by CfgSheetLayout.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QFrame>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPixmap>

#include "CfgSheetLayout.h"

namespace plovit::config::gui {

class TSheetViewBox : public QWidget {
  Q_OBJECT
 public:
  explicit TSheetViewBox(QWidget* parent);
  void SetView(const TSheetView& v);
  const TSheetView& View() const { return FView; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TSheetView FView;
};

// The legend: a title bar with its open/close sign; five entries with their
// samples below it while open (the fifth can be hidden).
class TFrameLegenda : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameLegenda(QWidget* parent);
  void SetTexts(const QString& title, const QStringList& entries);
  void SetVisibleInfo5(bool v);
  void Toggle();
  void ForceMinimize();
  bool IsExpanded() const { return FState.Expanded(); }
  void ApplyDpi(double dpiScale);
  // The title bar's two pictures: 0 while closed, 1 while open. A list of
  // fewer than two leaves the pictures as they are.
  void SetImageListLagTop(const QList<QPixmap>& list);
  // The font name of the legend and of its six texts (title and entries);
  // the legend keeps its own small size, scaled with its resolution.
  void SetFontName(const QString& name);

 protected:
  void mousePressEvent(QMouseEvent*) override;

 private:
  void Relayout();
  void ApplyFont();
  TLegendState FState;
  QString FFontName;
  double FScale = 1;
  QLabel* FTitle = nullptr;
  QLabel* FSign = nullptr;
  QWidget* FBody = nullptr;
  QLabel* FEntry[5] = {};
  QLabel* FSample[5] = {};
  QList<QPixmap> FTopImages;
};

// The legend's title-bar pictures at px × px device-independent pixels in the
// colour given: 0 a sign pointing down (closed, a click opens), 1 pointing up.
QList<QPixmap> LegendTopPictures(int px, qreal dpr, const QColor& colour);

// The title block's position picture (nothing for a position outside 0..7).
QImage DrawPositionImage(QSize size, int pos, double dpiScale);

}  // namespace plovit::config::gui
