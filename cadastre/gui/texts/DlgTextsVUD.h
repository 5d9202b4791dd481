// The widget side of the cadastral commands' texts (module DlgTextsVUD): the
// hint shown under a control, the three tool-button toggles of the editors'
// tool bars, and InitDlgTextsVUD, which gives the common dialogs their Romanian
// texts when a cadastral command starts, whatever the language file says.
#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace plovit::cadastre::gui {

// Text (trimmed, four blanks on each side, a line before and after) in the
// colour hint window, centred on the control, moved down 8 pixels (scaled) and
// up a quarter of the control's height, at sizePercent of the screen's hint font.
void ShowHintAtControl(QWidget* control, const QString& text, int sizePercent);

// Each sets the button's down state, its image (imageDown when down) and hint.
void SetDockLeftButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down);
void SetDockRightButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down);
void SetStayOnTopButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down);

// Writes the Romanian texts into the common dialogs' text variables, once per
// process (later calls change nothing).
void InitDlgTextsVUD();

}  // namespace plovit::cadastre::gui
