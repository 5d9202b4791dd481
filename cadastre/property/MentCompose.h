// The land and building mention composers as pure functions (module
// MentCompose): the options of the two dialogs (FrmMakeMentTeren,
// FrmMakeMentConstr in cadastre/gui/property) in, the Romanian mention
// sentence out; and the transform of a memo's text into the one-line field
// the mention is stored in.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace plovit::cadastre {

// The memo text as a one-line field: lines joined by CR LF, blanks collapsed
// and trimmed, one final line break dropped, CR LF reduced to LF, line feeds
// at the end dropped, then TAB, LF and CR written as their escapes.
QString MentionToOneLine(const QString& memoText);

// ---- land
enum TFenceType : int { ftNone = -1, ftNeimprejmuit = 0, ftComplet = 1, ftPartial = 2 };

struct TMentSide {
  QString from, to, material, observation;
};

struct TMentTerenOptions {
  bool faraLocalizare = false;  // "Imobil înregistrat în planul cadastral fără localizare certă ..."
  int fenceType = ftNone;
  QList<TMentSide> sides;
  bool addIntermediate = true;  // "Adaugă punctele intermediare respecând ordinea punctelor"
  QStringList pointLabels;      // the parcel's labels in point order (only above 2 points)
  bool limitaMarcata = false;   // "Limita este marcată prin" (only for "Neîmprejmuit")
  QString marks;
  bool gardul = false;          // "Gardul ... ce trece prin punctele ... nu reprezintă limita ..."
  QString fenceKind, fencePoints;
};

QString FenceTypeCaption(int fenceType);  // "Neîmprejmuit" ...
QString FaraLocalizareCaption();
// The point labels offered for a parcel's labels: none for 2 points or fewer.
QStringList OfferedPointLabels(const QStringList& parcelLabels);
QString ComposeMentTeren(const TMentTerenOptions& o);

// ---- building
struct TMentConstrOptions {
  QString tip;
  bool subsol = false;
  int subsolNiv = 1;
  bool demisol = false, parter = false, mezanin = false;
  bool etaje = false;
  int etajeNr = 1;
  bool retrase = false;
  int retraseNr = 1;
  bool mansarda = false, terasa = false, gradina = false, pod = false;
  int scari = 0, apPeScara = 0;
  bool hasUI = false;
  int nrUI = 0;
  bool parkIn = false;
  int parkInNr = 0;
  bool parkOut = false;
  int parkOutNr = 0;
  QString fundatie, zidarie = QString::fromUtf8("cărămidă"), structura, invelitoare;
  bool hasAn = false;
  int an = 0;
  bool hasSc = false, hasScd = false;
  double sc = 0, scd = 0, subsolA = 0, demisolA = 0, mansardaA = 0;
  std::array<double, 5> terase{};
};

// The presets of the dialog from the building row: levels (at least 1:
// "Parter"; at least 2: "Etaje" with levels - 1), units, built and developed
// areas (texts read as reals; above 0 they are checked).
TMentConstrOptions MentConstrPreset(int levels, int units, const QString& sc, const QString& scd);
QString HeightRegimeText(const TMentConstrOptions& o);  // "S+P+3E+M"
// The parts joined by the enumeration separator of the documentation options.
QString ComposeMentConstr(const TMentConstrOptions& o);
// An area as its edit shows it (NrZecSupConstr decimals).
QString MentAreaText(double value);

}  // namespace plovit::cadastre
