// A date edit that takes a date typed over what it shows, as the date
// pickers of the documentation's dialogs do: a click, or Home, End, Left or
// Right, leaves the part of the date under the caret chosen whole, so that
// the digits typed next replace that part ("15" over "01" gives the 15th)
// instead of being refused as a third digit beside the two shown; and a
// separator typed after a part that its digits filled (and left) does not
// skip the next part: "15.05.2024" typed gives that date.
#pragma once

class QDateTimeEdit;

namespace plovit::ui {

void TypeDatesOverSections(QDateTimeEdit* edit);

}  // namespace plovit::ui
