// A request of the UAT editor's windows to the CAD: its window found, the
// request's lines in the exchange file, its command sent.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace plovit::cadastre::gui {

// The CAD window for a request of own (asked of the bus when not known yet);
// none: what it was for named on stderr ("No CAD window to <what>."), message
// msg shown, false.
bool UATCadWindowFor(quint64 own, const char* what, int msg);
// The request's lines written into the exchange file; a failure named on
// stderr, false.
bool UATWriteExchange(QStringList lines, const QString& exchFile);
// The command sent to the CAD window, brought to the front.
void UATSendCad(quint64 own, const QString& command);

}  // namespace plovit::cadastre::gui
