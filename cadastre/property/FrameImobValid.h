// The validation of the property frame before a work is saved (module
// FrameImobValid): the checks of the property model run in the order of the
// work's operation type, the first fault shown with its message, the
// property, parcel, row or cell at fault selected through the frame's host
// and the control to correct focused; the building copies of a merger or a
// dismemberment offered; and, when everything passed and warnings are
// wanted, the warning passes with each warning shown at its place.
//
// Operation types 10 and 14 and a work without a type run the checks every
// type shares: at least one property, and valid outlines.
//
// A warning is shown in the message box that has a check box for not
// showing it again; ticked, the pass shows no more warnings and its flag
// ("ShowMsg"/"ShowMsgAtentDateImob" or "ShowMsgAtentCooImob") is written
// false into the documentation settings file at once; a pass whose flag is
// false shows nothing.
#pragma once

#include <QString>
#include <cstdint>

#include "FrameImobCooHost.h"

namespace plovit::cadastre {

inline constexpr char kShowMsgAtentDate[] = "ShowMsgAtentDateImob";
inline constexpr char kShowMsgAtentCoo[] = "ShowMsgAtentCooImob";

// areaFault is cleared first and set by the coordinate and area faults.
// sirutaUAT 0 for none; destTeren 255 for any.
bool IsValidDate(TFrameImobCooHost& host, bool withWarnings, bool& areaFault, int32_t sirutaUAT = 0,
                 uint8_t destTeren = 255);

// The fault of a merger whose old lots are joined while their measured areas
// differ from the new property's by diff (old sum less new): message 72
// (old larger) or 73 with the difference and the note that tells how the
// lots' option avoids it.
QString MergerAreaFaultText(double diff);

}  // namespace plovit::cadastre
