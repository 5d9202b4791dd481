// TablePlacement: the placement of a table dialog and its grid's column
// widths in its section of the settings file ("DPI", "Left", "Right", "Top",
// "Bottom", "WindowState", then the widths as <key><column>), the sizes
// scaled from the resolution they were saved at; the numbering column keeps
// its own width.
#pragma once

#include <QString>

class QWidget;

namespace plovit {
class TXStringGrid;
}

namespace plovit::survey::gui {

void ReadTablePlacement(const QString& iniFile, const QString& section, QWidget* form, TXStringGrid* grid,
                        const QString& widthKey);
// False when the settings file could not be written (the caller ignores it).
bool WriteTablePlacement(const QString& iniFile, const QString& section, const QWidget* form,
                         const TXStringGrid* grid, const QString& widthKey);

}  // namespace plovit::survey::gui
