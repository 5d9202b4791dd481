#include "TablePlacement.h"

#include "FormPlace.h"
#include "MyIniFis.h"
#include "XStringGrid.h"

#include <QWidget>

#include <algorithm>

namespace plovit::survey::gui {

void ReadTablePlacement(const QString& iniFile, const QString& section, QWidget* form, TXStringGrid* grid,
                        const QString& widthKey) {
  if (iniFile.isEmpty()) return;
  const TIniFis ini(iniFile, true);
  const int dpiNow = ui::FormDpi(form);
  const int dpiThen = ini.ReadInteger(section, QStringLiteral("DPI"), dpiNow);
  for (int c = 1; c < grid->ColCount(); ++c) {
    const int w = ini.ReadInteger(section, widthKey + QString::number(c), 0);
    if (w > 2 && w < 4000) grid->SetColWidths(c, dpiThen > 0 ? MulDiv(w, dpiNow, dpiThen) : w);
  }
  ui::TRect rect;
  rect.Left = ini.ReadInteger(section, QStringLiteral("Left"), 0);
  rect.Right = ini.ReadInteger(section, QStringLiteral("Right"), 0);
  rect.Top = ini.ReadInteger(section, QStringLiteral("Top"), 0);
  rect.Bottom = ini.ReadInteger(section, QStringLiteral("Bottom"), 0);
  const int state = std::clamp(ini.ReadInteger(section, QStringLiteral("WindowState"), 0), 0, 2);
  if (rect.IsEmpty()) return;
  ui::RestoreFormBounds(form, rect);
  // A minimized window opens normal.
  if (state == int(ui::TWindowState::wsMaximized)) form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

bool WriteTablePlacement(const QString& iniFile, const QString& section, const QWidget* form,
                         const TXStringGrid* grid, const QString& widthKey) {
  if (iniFile.isEmpty()) return false;
  TIniFis ini(iniFile, false);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(form, state, rect);
  ini.WriteInteger(section, QStringLiteral("DPI"), ui::FormDpi(form));
  ini.WriteInteger(section, QStringLiteral("Left"), rect.Left);
  ini.WriteInteger(section, QStringLiteral("Right"), rect.Right);
  ini.WriteInteger(section, QStringLiteral("Top"), rect.Top);
  ini.WriteInteger(section, QStringLiteral("Bottom"), rect.Bottom);
  ini.WriteInteger(section, QStringLiteral("WindowState"), int(state));
  for (int c = 1; c < grid->ColCount(); ++c) ini.WriteInteger(section, widthKey + QString::number(c), grid->ColWidths(c));
  return ini.UpdateFile();
}

}  // namespace plovit::survey::gui
