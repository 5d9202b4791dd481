#include "CheckTabPlace.h"

#include <algorithm>

#include "MsgSink.h"
#include "MyIniFis.h"

namespace plovit::cadastre::gui {

TCheckTabPlace ReadCheckTabPlace(const QString& iniFile, const QString& section, int screenDpi, QSize minimum) {
  const TIniFis ini(iniFile, true);
  const int dpi = ini.ReadInteger(section, QStringLiteral("DPI"), screenDpi);
  const auto scaled = [&](int v) { return dpi > 0 ? v * screenDpi / dpi : v; };
  TCheckTabPlace p;
  p.Position = QPoint(scaled(ini.ReadInteger(section, QStringLiteral("PositionX"), 0)),
                      scaled(ini.ReadInteger(section, QStringLiteral("PositionY"), 0)));
  p.Size = QSize(std::max(minimum.width(), scaled(ini.ReadInteger(section, QStringLiteral("Width"), 636 * dpi / 96))),
                 std::max(minimum.height(), scaled(ini.ReadInteger(section, QStringLiteral("Height"), 309 * dpi / 96))));
  p.Dockable = ini.ReadBool(section, QStringLiteral("Dockable"), true);
  return p;
}

bool WriteCheckTabPlace(const QString& iniFile, const QString& section, int screenDpi, const TCheckTabPlace& place,
                        int tries) {
  // Read only: the file is written here, with its tries, not by the model.
  TIniFis ini(iniFile, true);
  ini.WriteInteger(section, QStringLiteral("DPI"), screenDpi);
  ini.WriteInteger(section, QStringLiteral("PositionX"), place.Position.x());
  ini.WriteInteger(section, QStringLiteral("PositionY"), place.Position.y());
  ini.WriteInteger(section, QStringLiteral("Width"), place.Size.width());
  ini.WriteInteger(section, QStringLiteral("Height"), place.Size.height());
  ini.WriteBool(section, QStringLiteral("Dockable"), place.Dockable);
  return SaveIniWithRetries(ini, tries);
}

}  // namespace plovit::cadastre::gui
