// The run's own dialog as its main form: a dialog a code runner shows for the
// CAD of the command line (COD, LAY, the renaming tool, the update dialog, the
// first-installation message) stands on the window bus and is the main form
// (ui::MainForm, ui::MainFormWindow) while it is shown, so that the activation
// hook (CadBehindMainForm) keeps the CAD right behind it. Without a CAD window
// on the command line (CadWndParam) nothing is registered.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QString>

#include "FormPlace.h"
#include "WindowBus.h"

class QWidget;

namespace plovit::frame {

// Makes the top-level form the run's main form from now on while it is shown;
// hiding it (closing the dialog) gives the place up, showing it again takes
// it back while no other form holds it. busWindow: the form's own bus window
// when it registered one; 0 registers one under busClass for the form's
// lifetime. False, with nothing done, without a live CAD window, when another
// form is the main form or when the bus is unusable.
bool MakeRunMainForm(QWidget* form, const QString& busClass, WindowHandle busWindow = 0);

// An editor's main window shown until it sends Closed: the run's main form for
// the CAD of the command line when there is one, else the main form all the
// same; the place given up when it closes.
template <class TForm>
void ShowEditorUntilClosed(TForm& form, const QString& busClass) {
  if (!MakeRunMainForm(&form, busClass, form.BusHandle())) {
    ui::SetMainForm(&form);
    ui::SetMainFormWindow(form.BusHandle());
  }
  QEventLoop loop;
  QObject::connect(&form, &TForm::Closed, &loop, &QEventLoop::quit);
  form.show();
  loop.exec();
  if (ui::MainForm() == &form) {
    ui::SetMainForm(nullptr);
    ui::SetMainFormWindow(0);
  }
}

}  // namespace plovit::frame
