// LspPlot: the plot commands of generated scripts. LspPlotLayout plots a
// window of the current layout only when the named plot device, paper size
// and plot style table exist (the functions of the LISP library's
// "CheckPlot" group and ProdCad must be defined first); a missing one shows
// the caller's message in an alert and nothing is plotted. LspPlotPrevious
// plots with the previous settings into a file. Every name, message and
// file goes through the one LISP escape.
#pragma once

#include <QString>

namespace plovit {

// The chain of resource tests and the -PLOT command, one text with CR LF
// between its lines. The window is VarPt1 to VarPt2 (LISP point
// expressions) when both are given, else the page from (Xins, Yins) to
// (Xins + Wpag, Yins - Hpag); the scale is 1=mmpl. The device
// "Microsoft Print to PDF" asks for its file itself and gets no file name.
QString LspPlotLayout(const QString& PlotDeviceName, const QString& PaperSizeName, const QString& PlotStyleTableName,
                      const QString& PageOrient, const QString& PdfFileName, double Xins, double Yins, double Wpag,
                      double Hpag, double mmpl, const QString& MsgNoPlotDevice, const QString& MsgNoPaperSize,
                      const QString& MsgNoPlotStyleTable, const QString& VarPt1 = {}, const QString& VarPt2 = {});
// (command "._-PLOT" "_N" "" "PREVIOUS PLOT" "" "<file>" "_N" "_Y")
QString LspPlotPrevious(const QString& PdfFileName);

}  // namespace plovit
