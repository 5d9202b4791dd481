// The neighbour texts and the study zone taken from the drawing or the
// clipboard (module InfoSuplExch): the answer "TEXTS_SAVED" read from the
// exchange file, the outline of "POLY_SAVED", and the paste of neighbour texts.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "SubParcela.h"

namespace plovit::cadastre {

// North, south, east, west; a direction without a value keeps its text.
enum TVecDir : int { vdNord = 0, vdSud, vdEst, vdVest };
using TVecTexts = std::array<std::optional<QString>, 4>;

// The lines of a "TEXTS_SAVED" answer: "VEC_NORD=", "VEC_SUD=", "VEC_VEST=",
// "VEC_EST=" exact at the start of a line give the trimmed text after the
// first "="; other lines are ignored.
TVecTexts ParseTextsSaved(const QStringList& lines);
// Reads the exchange file and empties it at once. False when it cannot be read.
bool ReadTextsSavedFile(const QString& fileName, TVecTexts& out);

// The outline of a "POLY_SAVED" answer (the file emptied once recognised);
// false, outline untouched, when the record yields no points.
bool ReadPolySavedFile(const QString& fileName, TLstParcPoint& outline);

// Whether a clipboard text says anything about a direction (menu enabling).
bool HasVecWords(const QString& text);
// The directions a pasted text gives, line by line, a later line overriding.
// A direction word counts only as a whole word at the start of a part of the
// line ("Popescu Sud" or "Estera" name no direction), a lone letter only
// between blanks.
TVecTexts ParseVecPaste(const QString& text);

// The request lines of "+SelVecImob " and "+SelEntPoly ".
QStringList SelVecImobLines(quint64 mainWnd, quint64 ownWnd, const QString& parcCadHnd);
QStringList SelEntPolyLines(quint64 mainWnd, quint64 ownWnd, bool usePointNames);

}  // namespace plovit::cadastre
