#include "RapWindowKit.h"

#include "FormPlace.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "PLVDataModule.h"
#include "VclStyles.h"

#include <QWidget>

namespace plovit::cadastre::gui {

QString RapText(int line, const QString& romanian) {
  if (frame::LangFile().FileName().isEmpty()) return romanian;
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? romanian : t;
}

QString RapHint(int line, const QString& romanian) {
  if (frame::LangFile().FileName().isEmpty()) return romanian;
  const QString t = cadastre::OptHint(line);
  return t.isEmpty() ? romanian : t;
}

QString RapCaption(const QString& modelCaption, const QString& designCaption, int line) {
  if (!modelCaption.startsWith(designCaption)) return modelCaption;
  return RapText(line, designCaption) + modelCaption.mid(designCaption.size());
}

int ScaleFromStoredDpi(const QWidget* form, int value, int fromDpi) {
  const int to = ui::FormDpi(form);
  if (fromDpi <= 0 || fromDpi == to) return value;
  return ui::MulDivScale(value, fromDpi, to);
}

int PlaceRapWindow(QWidget* form, TIniFis& ini, const QString& section, const QSize& designSize, bool fullHeight) {
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(section, r, state);
  const int storedDpi = ini.FormDPI();
  ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  QWidget* owner = ui::FormOwner(form);
  if (rect.Width() == 0 && rect.Height() == 0) {
    // The first use: the design size at the owner's resolution.
    state = 0;
    rect = ui::ScaleRectFromControlDpi(owner ? owner : form, rect,
                                       ui::TRect::Bounds(0, 0, designSize.width(), designSize.height()));
    if (owner && fullHeight) {
      const ui::TRect wa = ui::MonitorOfForm(owner->window()).WorkareaRect;
      rect.Top = wa.Top + wa.Height() / 12;
      rect.Bottom = wa.Bottom - wa.Height() / 12;
    }
    rect = owner ? ui::CenterRectOnControl(owner->window(), rect)
                 : ui::CenterRectInWorkArea(nullptr, rect);
  } else if (rect.IsEmpty()) {
    return storedDpi;  // a damaged rectangle: the design placement
  }
  ui::RestoreFormBounds(form, rect);
  if (state == 2) form->setWindowState(form->windowState() | Qt::WindowMaximized);
  return storedDpi;
}

QPixmap RapImage(const QString& name, int px, bool disabled, qreal dpr) {
  return gridmenu::ProgramImage(name, px, disabled, dpr);
}

QIcon RapIcon(const QString& name, qreal dpr) {
  QIcon icon;
  icon.addPixmap(RapImage(name, 16, false, dpr), QIcon::Normal);
  icon.addPixmap(RapImage(name, 16, true, dpr), QIcon::Disabled);
  return icon;
}

}  // namespace plovit::cadastre::gui
