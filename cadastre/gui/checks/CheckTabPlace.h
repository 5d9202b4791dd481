// The check windows' settings: the offset from the owner's control, the size
// (stored with the screen's DPI and scaled back to the present one) and the
// docking switch, in the window's own section of the settings file.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace plovit::cadastre::gui {

struct TCheckTabPlace {
  QPoint Position;
  QSize Size;
  bool Dockable = true;
};

// The section's values at screenDpi; a size not stored is the design size
// 636 x 309, none smaller than minimum.
TCheckTabPlace ReadCheckTabPlace(const QString& iniFile, const QString& section, int screenDpi, QSize minimum);
// Written through the safe save with `tries` tries 200 ms apart; the failure
// is shown once.
bool WriteCheckTabPlace(const QString& iniFile, const QString& section, int screenDpi, const TCheckTabPlace& place,
                        int tries);

}  // namespace plovit::cadastre::gui
