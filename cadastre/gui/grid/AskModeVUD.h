// The two questions of how properties or sectors enter an editor's table
// (module AskModeVUD), over the select-one-item pick dialog.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace plovit::cadastre::gui {

// The items of the property question: append, update, update keeping the
// parcels' geometry and data; identMode 1 (the multiple-cadastre editor,
// whose rows are works) names the work number instead of the land identifier.
QStringList AddUpdateModeItems(int identMode);
// The chosen item, -1 when cancelled; the third item is disabled while the
// property-description columns are locked.
int AskAddUpdateMode(QWidget* owner, int identMode, const QString& fontName, bool lockDesc);
QStringList SectorAddModeItems();
int AskSectorAddMode(QWidget* owner, const QString& fontName);

}  // namespace plovit::cadastre::gui
