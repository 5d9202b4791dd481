// The cell editor of column 1 of the editors' tables, the CAD handle of the
// row's outline polyline: typed in place as hexadecimal text (a refused key
// told beside the cell), with a button at the cell's end whose click, once
// it is over, shows the row's outline points (ShowOutlinePoints) or has a
// polyline picked in the CAD drawing.
#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace plovit {
class TEditCellEditor;
}

namespace plovit::cadastre::gui {

// editor made the polyline-handle editor: the pick symbol "°" with
// pickHint on its button, a key other than a hexadecimal digit refused with
// refusedHint beside the cell, and click run in context once the button's
// click is over.
void SetUpPolyCellEditor(TEditCellEditor& editor, QObject* context, const QString& pickHint,
                         const QString& refusedHint, std::function<void()> click);
// The button as the row needs it: with an outline "···" and the hint of the
// points' table, without one the pick symbol and pickHint.
void ShowPolyCellButton(TEditCellEditor& editor, bool hasOutline, const QString& pickHint);

}  // namespace plovit::cadastre::gui
