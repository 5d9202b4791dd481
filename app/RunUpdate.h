// The update dialog's runner ("UPD", "/UP") and the start-up update check
// (the code "INI" and the switches).
#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace plovit::update { struct TUpdateOffer; }

namespace plovit::frame { struct RunValues; }
namespace plovit::app {


// Asks the update service (address "UpdateOfferUrl" of the web-address
// file) and shows the update dialog. A restart that an installed package
// asks for is left to the end of the run ("/BK").
int RunUpdate(frame::RunValues& values);

// What the start-up update check tells the run: whether it must end because
// an update was installed, and whether the program must start again.
struct TUpdateCheckResult {
  bool endRun = false;
  bool restart = false;
};
// Asks the update service for its offer (false: no answer).
using TUpdateOfferQuery = std::function<bool(update::TUpdateOffer& offer)>;
// Shows the update dialog with an offer; true when a package was installed.
using TUpdateDialogShow = std::function<bool(const update::TUpdateOffer& offer)>;

// The start-up update check: when the interval of the automatic check
// ("General setting"/"UpdateCheckDays", 7 days when not set; negative: off)
// has passed since the last check ("UpdateLastCheck", a date), the check is
// recorded and the update service asked; an offer of a version newer than
// installedVersion shows the update dialog. Without a query, the address of
// the web-address file is asked (no address: no check, nothing recorded);
// without a show, the update dialog itself.
TUpdateCheckResult StartUpdateCheck(const QString& iniFileName, const QDate& today, const QString& installedVersion,
                                    TUpdateOfferQuery query = {}, TUpdateDialogShow show = {});
// The same for this program, today.
TUpdateCheckResult StartUpdateCheck(const QString& iniFileName);

// The runner of "INI", the plug-in's start-up call: the update check, and the
// restart when an installed update asks for it.
int RunStartUpdateCheck(frame::RunValues& values);

}  // namespace plovit::app
