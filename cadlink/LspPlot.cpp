// LspPlot: the plot commands with their resource tests.
#include "LspPlot.h"

#include "EntMake.h"
#include "FctStr.h"
#include "LispText.h"

namespace plovit {

QString LspPlotLayout(const QString& PlotDeviceName, const QString& PaperSizeName, const QString& PlotStyleTableName,
                      const QString& PageOrient, const QString& PdfFileName, double Xins, double Yins, double Wpag,
                      double Hpag, double mmpl, const QString& MsgNoPlotDevice, const QString& MsgNoPaperSize,
                      const QString& MsgNoPlotStyleTable, const QString& VarPt1, const QString& VarPt2) {
  const QString dev = LispString(PlotDeviceName), paper = LispString(PaperSizeName), style = LispString(PlotStyleTableName);
  const QString crlf = QStringLiteral("\r\n");
  const bool givenPts = !VarPt1.trimmed().isEmpty() && !VarPt2.trimmed().isEmpty();
  const QString pt1 = givenPts ? VarPt1 : LspPointList(Xins, Yins);
  const QString pt2 = givenPts ? VarPt2 : LspPointList(Xins + Wpag, Yins - Hpag);
  QString t;
  t += QStringLiteral("(if (and (/= %1 \"\") (null (PrinterExists %1))) (alert %2)").arg(dev, LispString(MsgNoPlotDevice)) + crlf;
  t += QStringLiteral("(if (and (/= %1 \"\") (/= %2 \"\") (null (PaperSizeExists %1 %2)))(alert %3)")
           .arg(dev, paper, LispString(MsgNoPaperSize)) + crlf;
  t += QStringLiteral("(if (and (/= %1 \"\") (null (PlotStyleTableExists %1)))(alert %2)").arg(style, LispString(MsgNoPlotStyleTable)) +
       crlf;
  t += QStringLiteral("(progn ") + crlf;
  t += QStringLiteral("(command \"._-PLOT\" \"_Y\" \"\" %1 %2 \"_M\" %3 \"_N\" \"_W\" %4 %5 %6 \"_C\" \"_Y\" %7 \"_Y\" \"\" ")
           .arg(dev, paper, LispString(PageOrient), pt1, pt2, LispString(QStringLiteral("1=") + RealToStrGen0(mmpl)), style);
  if (PlotDeviceName == QLatin1String("Microsoft Print to PDF")) t += QStringLiteral("\"_N\" \"_Y\" \"_Y\")");
  else t += LispString(PdfFileName) + QStringLiteral(" \"_Y\" \"_Y\")");
  t += crlf + QStringLiteral("))))");
  return t;
}

QString LspPlotPrevious(const QString& PdfFileName) {
  return QStringLiteral("(command \"._-PLOT\" \"_N\" \"\" \"PREVIOUS PLOT\" \"\" %1 \"_N\" \"_Y\")").arg(LispString(PdfFileName));
}

}  // namespace plovit
