// The report settings the RTF documents read: the four fonts, the paper, the
// table layout options, the document texts and the user's name and company.
// The program fills the one process-wide record (RtfReportSettings()) from its
// configuration; the argument-less TRtfWriter and the short table operations
// read it. User-interface thread only.
#pragma once

#include "ConstGen.h"
#include "FontProp.h"

#include <QString>

namespace plovit {

// Horizontal placement of texts, cells and tables: left, right, centre (the
// order of the grid's alignments, so a grid alignment converts by value).
enum TTextAlign : int { talLeft = 0, talRight = 1, talCenter = 2 };
// Vertical placement of a cell's text: top, bottom, centre.
enum TVertAlign : int { tvaTop = 0, tvaBottom = 1, tvaCenter = 2 };

struct TRtfReportSettings {
  TRtfReportSettings();

  TTextAlign AlignTab = talCenter;  // placement of tables
  double MgAlignLeft = 0;           // offset of a left-aligned table, mm
  double ScWtab = 100;              // scale of table widths, percent
  bool WriteHeaderTab = true;
  bool FillHeaderTab = false;
  bool DrawBrdLines = true;
  bool DrawExtDblLines = true;
  bool FixDecCoo = false;
  bool UseThousSep = false;
  bool WriteFootNote = false;
  bool WritePages = false;
  TFontProp FontTitle{"Courier New", 12};
  TFontProp FontTexts{"Courier New", 9};
  TFontProp FontTab{"Courier New", 9};
  TFontProp FontFooter{"Times New Roman", 9};
  TPrnPaper PrnPaper;  // the metric default page (A4 portrait)

  QString Title, Subtitle, Subject, Comments, Author;
  QString PageText = QStringLiteral("Page ... of ...");
  QString WordFootNote;

  // The user's name and company: author, operator and company of documents.
  QString UserName, UserCompany;

  // Space above and below the paragraphs of table rows, in millimetres, for
  // the table scale ScWtab.
  double ZoomSpacingMM() const;
};

// The process-wide report settings.
TRtfReportSettings& RtfReportSettings();

}  // namespace plovit
