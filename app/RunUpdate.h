// The runner of the update dialog ("UPD", "/UP").
#pragma once

namespace plovit::app {

struct RunValues;

// Asks the update service (address "UpdateOfferUrl" of the web-address
// file), shows the update dialog and, when the installed package replaced
// the running program, starts the program again with "/BK".
int RunUpdate(RunValues& values);

}  // namespace plovit::app
