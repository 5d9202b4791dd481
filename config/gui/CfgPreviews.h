// The pictures of the configuration dialog drawn from its values: the point
// preview of the Plan and Points pages, the twenty point shapes, and the
// colour strip of the Model 3D page. The geometry comes from the headless
// routines (CfgPointPreview, CfgSheetLayout); this part measures the drawing
// font and paints.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

#include "CfgPointPreview.h"

class QFont;
class QLabel;
class QWidget;
class QPainter;

namespace plovit::config::gui {

class TCfgPageHost;

// One of the twenty point shapes (0..19) in a square of the given side
// around centre.
void PaintPointShape(QPainter& p, QPointF centre, double side, int index, const QColor& color);

// The outline metrics of a drawing font measured on a font 72 pixels high
// (the fixed 54 and 18 when its tables cannot be read).
TPtPreviewMetrics MeasurePreviewFont(const QString& face);

// The preview picture: "No preview" for values out of range, else the point
// with its symbol, texts and leader as the layers say.
QImage DrawPointPreviewImage(const TPtPreviewInput& in, QSize size, double dpiScale, const QFont& dialogFont);

// The label that shows the point preview (its size at 96 DPI: 240 x 120).
QLabel* MakePreviewImage(QWidget* page, const char* name);
inline constexpr int kPreviewWidth96 = 240, kPreviewHeight96 = 120;

// The values the preview is drawn from, as the Plan and Points pages show them.
TPtPreviewInput PointPreviewInput(TCfgPageHost& form);

// The colour strip of the 3D model: one pixel per level, stretched to size;
// the grey dotted cross when there are no levels.
QImage DrawColorLevelsImage(const QByteArray& levels, QSize size, const QColor& face);

}  // namespace plovit::config::gui
