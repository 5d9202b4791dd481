// What the parcel table shows: the ";"-separated parcel lines of the exchange
// file (number, area, owner, entity handle) and the total of the areas as
// they are displayed, with the chosen decimals.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace plovit::cadastre::gui {

struct TTabParcRow {
  QString nr;       // parcel number, one pair of surrounding quotes removed
  QString area;     // as written
  QString owner;    // one pair of surrounding quotes removed
  quint32 handle = 0;  // entity handle of the polyline; 0 when not hexadecimal
};

// Trimmed, then one pair of surrounding double quotes removed.
QString StripOneQuotePair(const QString& field);

// One row per line. False with why (rows emptied) for a line of fewer than
// four fields, or more than maxRows lines.
bool ReadTabParcLines(const QStringList& lines, QList<TTabParcRow>& rows, QString* why, int maxRows = 1000000);
bool ReadTabParcFile(const QString& path, QList<TTabParcRow>& rows, QString* why);

// The area as the grid shows it with the decimals (empty stays empty; a text
// that is not a number shows as written).
QString DisplayedArea(const QString& area, int decimals);
// The sum of the displayed areas read back as numbers (0 for a text that is
// not a number): the total is the sum of the rows shown.
double TotalDisplayedArea(const QList<TTabParcRow>& rows, int decimals);

// The UTF-16 LE text with byte-order mark of the table: one line per row
// (number, area as displayed, owner), each field quoted as a text-table field
// and joined by sep, then the total label, sep and the total.
QByteArray TabParcTextFile(const QList<TTabParcRow>& rows, int decimals, QChar sep, const QString& totalLabel);

// What the table document shows beside the rows: plain texts, escaped when
// the document is written.
struct TTabParcDoc {
  QString Title;        // the table's title (also the document's)
  QString Captions[3];  // the captions of the number, area and owner columns
  QString TotalLabel;   // the caption of the total
  QString TotalText;    // the total as the window shows it
  QString Unit;         // the area unit, written right after the total
  QString Author, Company;
  bool WriteHeader = true, FillHeader = false;
};

// The RTF document of the table: the title, a header row of two-line
// captions (when asked), one row per parcel (number, area as displayed,
// owner) and a closing row with the total and its unit.
QByteArray TabParcRtf(const QList<TTabParcRow>& rows, int decimals, const TTabParcDoc& doc);

}  // namespace plovit::cadastre::gui
