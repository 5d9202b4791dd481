// The runs that show the model viewer: "/V" (a 3DS file), "VMD" (the model
// view list of the exchange file) and, for the terrain commands, "M3D" and
// "VOL" with their viewer flag.
#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;
namespace plovit::frame { struct RunValues; }

namespace plovit::viewer3d::gui {

// The viewer as the run's main form, until it closes; the exit code. In
// modes 3 and 4 OK leaves "(SetModel3D)" for the CAD.
int RunViewModel(frame::RunValues& values);

// What modes 3 and 4 run first: the terrain command's dialog, modal over the
// viewer and centred on the screen point (the centre of the view); true when
// it ended with OK and its answer is in the exchange file. The program
// installs it before the command line is run.
using TTerrainDialogRunner =
    std::function<bool(frame::RunValues& values, QWidget* over, const QPoint& screenPoint)>;
void SetTerrainDialogRunner(TTerrainDialogRunner runner);

// A viewer window that another instance showed when this run started (its
// normal rectangle and state, 2 maximized): the next viewer opens a step
// lower and to the right of it. The start-up records it before the run.
void SetViewModelOtherInstance(bool exists, const QRect& rect, int state);

}  // namespace plovit::viewer3d::gui
