// Entity files for Plovit: the coordinate file of the survey-point blocks
// (qqwc) and the keyword records of entities (qqwe) and of terrain line work
// (qqwb), one keyword line and one value per line, in UTF-16 with a mark.
#pragma once

#include "EntityAccess.h"

namespace plovit::plugin {

// C's "%.13g", "%d" and "%u" (16-bit counts), whatever the locale.
WText Real13g(double v);

// Lines on the writers' output file.
bool WriteRealLine(double v);
bool WriteIntLine(int v);
bool WriteUIntLine(uint16_t v);
bool WriteTextLine(const WText& text);
// The coordinate line of a survey point of the filter block; 0 when the entity is not one.
int WritePointInsertLine(const EntName& name);
void WritePointLine(const Vec3& p, const WText& name, const WText& code);
// "._ZOOM" "_W" with the two corners; raises the drawing-error flag when refused.
void ZoomWindow(const Vec3& a, const Vec3& b);

// The record of one entity (qqwe; texture: the image given first).
void EntityRecordWrite(const EntName& name, bool texture);
// The line-work record of one entity (qqwb): heights from the survey points.
void LineworkRecordWrite(const EntName& name);

// Whether the lines read back the same from a mark-less single-byte file
// (taken as UTF-8 when the bytes are valid UTF-8, else as the ANSI code page).
bool SingleByteReadsBack(Host& host, const std::vector<WText>& lines);

}  // namespace plovit::plugin
