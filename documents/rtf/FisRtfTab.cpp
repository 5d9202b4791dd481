// The table operations of TRtfWriter. A header writes the data-row definition
// once; plain rows write only their cells and take the last definition; the
// last row is re-declared with the double bottom line, when written or
// afterwards (AddFinalTabel inserts the definition in front of it).
#include "FisRtf.h"

#include "VarMSO.h"

namespace plovit::documents {

namespace {

const QString kThin = QStringLiteral("\\brdrs\\brdrw15 ");

QString Ext(bool dbl) {
  return dbl ? QStringLiteral("\\brdrdb\\brdrw20") : QStringLiteral("\\brdrs\\brdrw15");
}
QString VertWord(TVertAlign v) {
  switch (v) {
    case tvaBottom: return QStringLiteral("\\clvertalb");
    case tvaCenter: return QStringLiteral("\\clvertalc");
    default: return QStringLiteral("\\clvertalt");
  }
}
QString RowAlignWord(TTextAlign a) {
  switch (a) {
    case talRight: return QStringLiteral("\\trqr");
    case talCenter: return QStringLiteral("\\trqc");
    default: return QStringLiteral("\\trql");
  }
}
double TabLeftMM(TTextAlign tabAlign, double dmmAlign) { return tabAlign == talLeft ? dmmAlign : 0; }
QString At(const QStringList& list, int i) { return i >= 0 && i < list.size() ? list[i] : QString(); }
double WidthAt(const TExtendedArray& a, int i) { return i >= 0 && i < a.size() ? a[i] : 0; }
QString LeftLine(int i, const QString& ext) {
  return i == 0 ? QStringLiteral("\\clbrdrl") + ext + u' ' : QStringLiteral("\\clbrdrl") + kThin;
}
QString RightLine(int i, int last, const QString& ext) {
  return i == last ? QStringLiteral("\\clbrdrr") + ext + u' ' : QStringLiteral("\\clbrdrr") + kThin;
}
QString RowBorders() {
  return QStringLiteral(
      "\\trbrdrt\\brdrs\\brdrw15 \\trbrdrl\\brdrs\\brdrw15 \\trbrdrb\\brdrs\\brdrw15 "
      "\\trbrdrr\\brdrs\\brdrw15 \\trbrdrh\\brdrs\\brdrw15 \\trbrdrv\\brdrs\\brdrw15 ");
}
QString Gap(double spLinToTextMM) { return QStringLiteral("\\trgaph") + MmToTwipsStr(spLinToTextMM); }
QString RowHead(TTextAlign tabAlign, double left, double gapMM, bool lines) {
  return QStringLiteral("\\trowd ") + RowAlignWord(tabAlign) + Gap(gapMM) +
         QStringLiteral("\\trleft") + MmToTwipsStr(left) + QStringLiteral("\\trkeep") +
         (lines ? RowBorders() : QStringLiteral(" "));
}
// Right edges of the columns, millimetres from the left margin.
std::vector<double> Edges(double left, const TExtendedArray& dmmCol, int nrCol) {
  std::vector<double> x(size_t(std::max(nrCol, 0)));
  double sum = left;
  for (int i = 0; i < nrCol; ++i) x[size_t(i)] = sum += WidthAt(dmmCol, i);
  return x;
}
QString Cellx(double x) { return QStringLiteral("\\cltxlrtb \\cellx") + MmToTwipsStr(x); }

// The definitions of a row's two cells (widths w1 and w2 from left): with
// borders, the outer edges in ext and the line between them as firstRight.
QStringList TwoCellDefs(const QString& v, double left, double w1, double w2, bool borders,
                        const QString& ext, const QString& firstRight) {
  if (!borders) return {v + Cellx(left + w1), v + Cellx(left + w1 + w2)};
  return {v + QStringLiteral("\\clbrdrt") + kThin + QStringLiteral("\\clbrdrl") + ext + u' ' +
              QStringLiteral("\\clbrdrb") + ext + u' ' + firstRight + Cellx(left + w1),
          v + QStringLiteral("\\clbrdrt") + kThin + QStringLiteral("\\clbrdrl ") +
              QStringLiteral("\\clbrdrb") + ext + u' ' + QStringLiteral("\\clbrdrr") + ext + u' ' +
              Cellx(left + w1 + w2)};
}

}  // namespace

QString TRtfWriter::FaceFontStr() const {
  switch (FFontTabIndex) {
    case 0: return FFooterFontStr;
    case 2: return FTitleFontStr;
    case 3: return FTextsFontStr;
    default: return FTabFontStr;
  }
}

namespace {
struct TCellParFmt {
  QString face;
  QString spacing;
};
QString CellPar(const TCellParFmt& f, const QString& align, bool blank, const QString& text,
                const QString& bold = {}) {
  return QStringLiteral("\\pard ") + align + QStringLiteral("\\ri0\\nowidctlpar\\intbl\\adjustright") +
         (blank ? QStringLiteral(" ") : QString()) + f.spacing + QStringLiteral(" {") + f.face +
         bold + QStringLiteral("\\cgrid0 ") + text + QStringLiteral("\\cell }");
}
QString RowEnd(const QString& face) {
  return QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {") + face +
         QStringLiteral("\\cgrid0 \\row }");
}
}  // namespace

void TRtfWriter::WriteNextRowsDef(const QString& rowHead, double left,
                                  const TExtendedArray& dmmCol, int nrCol, bool drawBrdLines,
                                  bool drawExtDblLines, TVertAlign v) {
  const std::vector<double> x = Edges(left, dmmCol, nrCol);
  const QString ext = Ext(drawExtDblLines);
  FLinBordare = rowHead;
  for (int i = 0; i < nrCol; ++i) {
    FLinBordare += QStringLiteral("\r\n") + VertWord(v);
    if (drawBrdLines)
      FLinBordare += QStringLiteral("\\clbrdrt") + kThin + LeftLine(i, ext) +
                     QStringLiteral("\\clbrdrb") + kThin + RightLine(i, nrCol - 1, ext);
    FLinBordare += Cellx(x[size_t(i)]);
  }
  FRowsDefStart = FStream.size();
  AddStrLine(FLinBordare);
  FRowsDefEnd = FStream.size();
  if (drawBrdLines && drawExtDblLines)
    FLinBordare.replace(QStringLiteral("\\clbrdrb") + kThin, QStringLiteral("\\clbrdrb") + ext + u' ');
}

void TRtfWriter::AddCapTabel(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                             double dmmParSpDown, int nrCol, bool isBold, bool fillHeaderTab,
                             bool drawBrdLines, bool drawExtDblLines, const TExtendedArray& dmmCol,
                             const TAlignArray& celTextsAligns, TVertAlign headerTextVertAlign,
                             TVertAlign celTextVertAlign, const QStringList& susTxtRub,
                             const QStringList& midTxtRub, const QStringList& josTxtRub,
                             bool makeSetForNextRows, const QString& aColsDesc, int aColDescFrom,
                             int aColDescTo, const QString& bColsDesc, int bColDescFrom,
                             int bColDescTo, const QString& cColsDesc, int cColDescFrom,
                             int cColDescTo) {
  FNrCol = nrCol;
  if (nrCol <= 0) {
    FNrCol = 0;
    return;
  }
  AddStrLine(QStringLiteral("\\pard\\plain ") + FaceFontStr());

  struct TGroup {
    QString caption;
    int from, to;
    bool valid;
  };
  TGroup groups[3] = {{aColsDesc, aColDescFrom, aColDescTo, false},
                      {bColsDesc, bColDescFrom, bColDescTo, false},
                      {cColsDesc, cColDescFrom, cColDescTo, false}};
  bool grouped = false;
  for (TGroup& g : groups) {
    g.valid = !g.caption.isEmpty() && g.from >= 0 && g.to < nrCol && g.from < g.to;
    grouped = grouped || g.valid;
  }
  auto groupOf = [&](int i) -> const TGroup* {
    for (const TGroup& g : groups)
      if (g.valid && i >= g.from && i <= g.to) return &g;
    return nullptr;
  };
  auto groupEndOf = [&](int i) -> const TGroup* {
    for (const TGroup& g : groups)
      if (g.valid && i == g.to) return &g;
    return nullptr;
  };

  const QString boldOn = isBold ? QStringLiteral("\\b") : QString();
  const QString boldOff =
      isBold ? (FFontTab.IsBold ? QStringLiteral("\\b") : QStringLiteral("\\b0")) : QString();
  const QString fill = fillHeaderTab ? QStringLiteral("\\clcbpat1") : QString();
  bool linesBelow = false;
  for (int i = 0; i < nrCol; ++i)
    if (!At(midTxtRub, i).isEmpty() || !At(josTxtRub, i).isEmpty()) linesBelow = true;
  const QString headerSpacing = linesBelow ? GetStrParSpace(dmmParSpUp / 3, dmmParSpDown / 3)
                                           : GetStrParSpace(dmmParSpUp, dmmParSpDown);
  const QString spacing = GetStrParSpace(dmmParSpUp, dmmParSpDown);
  const double left = TabLeftMM(tabAlign, dmmAlign);
  const std::vector<double> x = Edges(left, dmmCol, nrCol);
  FLimUltCol = x.back();
  const QString ext = Ext(drawExtDblLines);
  const QString rowHead = RowHead(tabAlign, left, FSpLinToTextMM, drawBrdLines);
  const QString merge = grouped ? QStringLiteral("\\clvmgf") : QString();
  const QString vh = VertWord(headerTextVertAlign);
  const QString face = Face();
  const int last = nrCol - 1;

  // First header row.
  AddStrLine(rowHead);
  const QString top = QStringLiteral("\\clbrdrt") + ext + u' ';
  for (int i = 0; i < nrCol; ++i) {
    const TGroup* g = grouped ? groupOf(i) : nullptr;
    const bool end = grouped && groupEndOf(i);
    if (g && !end) continue;
    if (drawBrdLines) {
      if (!g)
        AddStrLine(merge + vh + top + LeftLine(i, ext) + QStringLiteral("\\clbrdrb") + ext + u' ' +
                   RightLine(i, last, ext) + fill + Cellx(x[size_t(i)]));
      else
        AddStrLine(vh + top + LeftLine(i, ext) + QStringLiteral("\\clbrdrb") + kThin +
                   RightLine(i, last, ext) + fill + Cellx(x[size_t(i)]));
    } else {
      AddStrLine((g ? QString() : merge) + vh + fill + Cellx(x[size_t(i)]));
    }
  }
  for (int i = 0; i < nrCol; ++i) {
    const TGroup* g = grouped ? groupOf(i) : nullptr;
    const TGroup* end = grouped ? groupEndOf(i) : nullptr;
    if (g && !end) continue;
    if (!g) {
      QString text = At(susTxtRub, i);
      if (!At(midTxtRub, i).isEmpty()) text += QStringLiteral("\\par ") + At(midTxtRub, i);
      if (!At(josTxtRub, i).isEmpty()) text += QStringLiteral("\\par ") + At(josTxtRub, i);
      AddStrLine(QStringLiteral("\\pard ") + RtfCellAlign(celTextsAligns, i) +
                 QStringLiteral("\\ri0\\nowidctlpar\\intbl\\adjustright") + headerSpacing + boldOn +
                 QStringLiteral(" {\\f1\\cgrid0 ") + text + QStringLiteral("\\cell }"));
    } else {
      AddStrLine(QStringLiteral("\\pard ") + RtfCellAlign(celTextsAligns, i) +
                 QStringLiteral("\\ri0\\nowidctlpar\\intbl\\adjustright") + spacing + boldOn +
                 QStringLiteral(" {") + face + QStringLiteral("\\cgrid0 ") + end->caption +
                 QStringLiteral("\\cell }"));
    }
  }
  const QString headerRowEnd = QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright") +
                               boldOff + QStringLiteral(" {") + face + QStringLiteral("\\cgrid0 \\row }");
  AddStrLine(headerRowEnd);

  // Second header row under the group captions.
  if (grouped) {
    AddStrLine(rowHead);
    for (int i = 0; i < nrCol; ++i) {
      const bool inGroup = groupOf(i) != nullptr;
      const QString mrg = inGroup ? QString() : QStringLiteral("\\clvmrg");
      if (drawBrdLines)
        AddStrLine(mrg + vh + (inGroup ? QStringLiteral("\\clbrdrt") + kThin : top) +
                   LeftLine(i, ext) + QStringLiteral("\\clbrdrb") + ext + u' ' +
                   RightLine(i, last, ext) + fill + Cellx(x[size_t(i)]));
      else
        AddStrLine(mrg + vh + fill + Cellx(x[size_t(i)]));
    }
    for (int i = 0; i < nrCol; ++i) {
      QString text;
      if (groupOf(i)) {
        QStringList parts;
        for (const QString& t : {At(susTxtRub, i), At(midTxtRub, i), At(josTxtRub, i)})
          if (!t.isEmpty()) parts << t;
        text = parts.join(QStringLiteral("\\par "));
      }
      AddStrLine(QStringLiteral("\\pard \\qc\\ri0\\nowidctlpar\\intbl\\adjustright") + headerSpacing +
                 boldOn + QStringLiteral(" {") + face + QStringLiteral("\\cgrid0 ") + text +
                 QStringLiteral("\\cell }"));
    }
    AddStrLine(headerRowEnd);
  }

  if (makeSetForNextRows)
    WriteNextRowsDef(rowHead, left, dmmCol, nrCol, drawBrdLines, drawExtDblLines, celTextVertAlign);
}

void TRtfWriter::AddCapTabelRow0(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                                 double dmmParSpDown, int nrCol, bool drawBrdLines,
                                 bool drawExtDblLines, const TExtendedArray& dmmCol,
                                 const TAlignArray& celTextsAligns, TVertAlign celTextVertAlign,
                                 const QStringList& celText) {
  FNrCol = nrCol;
  if (nrCol <= 0) {
    FNrCol = 0;
    return;
  }
  AddStrLine(QStringLiteral("\\pard\\plain ") + FaceFontStr());
  const double left = TabLeftMM(tabAlign, dmmAlign);
  const std::vector<double> x = Edges(left, dmmCol, nrCol);
  FLimUltCol = x.back();
  const QString ext = Ext(drawExtDblLines);
  const QString rowHead = RowHead(tabAlign, left, FSpLinToTextMM, drawBrdLines);
  AddStrLine(rowHead);
  for (int i = 0; i < nrCol; ++i) {
    if (drawBrdLines)
      AddStrLine(QStringLiteral("\\clbrdrt") + ext + u' ' + LeftLine(i, ext) +
                 QStringLiteral("\\clbrdrb") + kThin + RightLine(i, nrCol - 1, ext) +
                 Cellx(x[size_t(i)]));
    else
      AddStrLine(Cellx(x[size_t(i)]));
  }
  const TCellParFmt fmt{Face(), GetStrParSpace(dmmParSpUp, dmmParSpDown)};
  for (int i = 0; i < nrCol; ++i)
    AddStrLine(CellPar(fmt, RtfCellAlign(celTextsAligns, i), true, At(celText, i)));
  AddStrLine(RowEnd(Face()));
  WriteNextRowsDef(rowHead, left, dmmCol, nrCol, drawBrdLines, drawExtDblLines, celTextVertAlign);
}

void TRtfWriter::AddRowTabel(bool isLastLine, double dmmParSpUp, double dmmParSpDown,
                             const TAlignArray& celTextsAligns, const QStringList& celText) {
  if (FNrCol == 0) return;
  FLastRowPos = FStream.size();
  if (isLastLine) AddStrLine(FLinBordare);
  const TCellParFmt fmt{Face(), GetStrParSpace(dmmParSpUp, dmmParSpDown)};
  for (int i = 0; i < FNrCol; ++i)
    AddStrLine(CellPar(fmt, RtfCellAlign(celTextsAligns, i), true, At(celText, i)));
  AddStrLine(RowEnd(Face()));
}

void TRtfWriter::AddRowTabelMultiText(bool isLastLine, double dmmParSpUp, double dmmParSpDown,
                                      int nrSubstr, const TAlignArray& celGenAlign,
                                      const TAlignArray& celTextsAligns,
                                      const QStringList& celText) {
  if (FNrCol == 0 || nrSubstr <= 0) return;
  FLastRowPos = FStream.size();
  if (isLastLine) AddStrLine(FLinBordare);
  const QString spacing = GetStrParSpace(dmmParSpUp, dmmParSpDown);
  for (int j = 0; j < FNrCol; ++j) {
    QStringList subs;
    for (int k = j * nrSubstr; k < j * nrSubstr + nrSubstr; ++k)
      subs << QStringLiteral("\\pard\\intbl\\nowidctlpar\\ri0") + RtfCellAlign(celTextsAligns, k) +
                  u' ' + At(celText, k);
    AddStrLine(QStringLiteral("\\pard ") + RtfCellAlign(celGenAlign, j) +
               QStringLiteral("\\ri0\\nowidctlpar\\intbl\\adjustright") + spacing +
               QStringLiteral(" {") + Face() + QStringLiteral("\\cgrid0 ") +
               subs.join(QStringLiteral("\\par ")) + QStringLiteral("\\cell }"));
  }
  AddStrLine(RowEnd(Face()));
}

void TRtfWriter::AddRowTabelSup(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                                double dmmParSpDown, double dmmColTot, bool drawBrdLines,
                                bool drawExtDblLines, TVertAlign celTextVertAlign,
                                const QString& textSup) {
  if (FNrCol == 0) return;
  const double left = TabLeftMM(tabAlign, dmmAlign);
  const QString ext = Ext(drawExtDblLines);
  AddStrLine(RowHead(tabAlign, left, FSpLinToTextMM, drawBrdLines));
  const QString v = VertWord(celTextVertAlign);
  if (drawBrdLines)
    AddStrLine(v + QStringLiteral("\\clbrdrt") + kThin + QStringLiteral("\\clbrdrl") + ext + u' ' +
               QStringLiteral("\\clbrdrb") + ext + u' ' + QStringLiteral("\\clbrdrr") + ext + u' ' +
               Cellx(left + dmmColTot));
  else
    AddStrLine(v + Cellx(left + dmmColTot));
  const TCellParFmt fmt{Face(), GetStrParSpace(dmmParSpUp, dmmParSpDown)};
  AddStrLine(CellPar(fmt, QStringLiteral("\\ql"), false, textSup));
  AddStrLine(RowEnd(Face()));
}

void TRtfWriter::AddRowTabelTwoCols(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                                    double dmmParSpDown, double dmmCol1, double dmmCol2,
                                    bool drawBrdLines, bool drawExtDblLines,
                                    TTextAlign celTextAlignCol1, TTextAlign celTextAlignCol2,
                                    TVertAlign celTextVertAlign, const QString& textCol1,
                                    const QString& textCol2, bool forceBold) {
  if (FNrCol == 0) return;
  const double left = TabLeftMM(tabAlign, dmmAlign);
  const QString ext = Ext(drawExtDblLines);
  const QString v = VertWord(celTextVertAlign);
  AddStrLine(RowHead(tabAlign, left, FSpLinToTextMM, drawBrdLines));
  for (const QString& def : TwoCellDefs(v, left, dmmCol1, dmmCol2, drawBrdLines, ext,
                                        QStringLiteral("\\clbrdrr") + kThin))
    AddStrLine(def);
  const TCellParFmt fmt{Face(), GetStrParSpace(dmmParSpUp, dmmParSpDown)};
  AddStrLine(CellPar(fmt, RtfParAlign(celTextAlignCol1), false, textCol1, RtfBoldWord(forceBold)));
  AddStrLine(CellPar(fmt, RtfParAlign(celTextAlignCol2), false, textCol2, RtfBoldWord(forceBold)));
  AddStrLine(RowEnd(Face()));
}

void TRtfWriter::AddRowTabelMultiCols(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                                      double dmmParSpDown, const TExtendedArray& dmmCol,
                                      bool drawBrdLines, bool drawExtDblLines,
                                      const TAlignArray& celTextsAligns,
                                      TVertAlign celTextVertAlign, const QStringList& celText,
                                      bool forceBold) {
  if (FNrCol == 0) return;
  const int n = int(dmmCol.size());
  const double left = TabLeftMM(tabAlign, dmmAlign);
  const QString ext = Ext(drawExtDblLines);
  const QString v = VertWord(celTextVertAlign);
  const std::vector<double> x = Edges(left, dmmCol, n);
  AddStrLine(RowHead(tabAlign, left, FSpLinToTextMM, drawBrdLines));
  for (int i = 0; i < n; ++i) {
    if (drawBrdLines)
      AddStrLine(v + QStringLiteral("\\clbrdrt") + kThin + LeftLine(i, ext) +
                 QStringLiteral("\\clbrdrb") + kThin + RightLine(i, n - 1, ext) + Cellx(x[size_t(i)]));
    else
      AddStrLine(v + Cellx(x[size_t(i)]));
  }
  const TCellParFmt fmt{Face(), GetStrParSpace(dmmParSpUp, dmmParSpDown)};
  for (int i = 0; i < n; ++i)
    AddStrLine(CellPar(fmt, RtfCellAlign(celTextsAligns, i), true, At(celText, i),
                       RtfBoldWord(forceBold)));
  AddStrLine(RowEnd(Face()));
}

void TRtfWriter::AddRowTabelSupPerim(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                                     double dmmParSpDown, double dmmCol1, double dmmCol2,
                                     bool drawBrdLines, bool drawExtDblLines,
                                     TVertAlign celTextVertAlign, const QString& textSup,
                                     const QString& textPerim) {
  if (FNrCol == 0) return;
  const double left = TabLeftMM(tabAlign, dmmAlign);
  const QString ext = Ext(drawExtDblLines);
  const QString v = VertWord(celTextVertAlign);
  AddStrLine(RowHead(tabAlign, left, FSpLinToTextMM, drawBrdLines));
  for (const QString& def : TwoCellDefs(v, left, dmmCol1, dmmCol2, drawBrdLines, ext,
                                        QStringLiteral("\\clbrdrr ")))
    AddStrLine(def);
  const TCellParFmt fmt{Face(), GetStrParSpace(dmmParSpUp, dmmParSpDown)};
  AddStrLine(CellPar(fmt, QStringLiteral("\\qc"), false, textSup));
  AddStrLine(CellPar(fmt, QStringLiteral("\\qr"), false, textPerim));
  AddStrLine(RowEnd(Face()));
}

void TRtfWriter::AddMergedVertRowsTabel(bool isLastLine, const std::vector<bool>& mergedFirst,
                                        TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                                        double dmmParSpDown, double hmmRow, int nrCol,
                                        bool drawBrdLines, bool drawExtDblLines,
                                        const TExtendedArray& dmmCol,
                                        const std::vector<bool>& mergedCols,
                                        const TAlignArray& celTextsAligns,
                                        TVertAlign celTextVertAlign, const QStringList& celText) {
  FNrCol = nrCol;
  if (nrCol <= 0) {
    FNrCol = 0;
    return;
  }
  // A merged row carries its own definition. The header's data-row
  // definition right before it is taken away, and the last row gets no
  // second one: a row with two definitions in a row loses its vertical
  // merges in the office suite.
  if (FRowsDefStart >= 0 && FRowsDefEnd == FStream.size()) FStream.truncate(FRowsDefStart);
  FRowsDefStart = FRowsDefEnd = -1;
  FLastRowPos = FStream.size();
  const double left = TabLeftMM(tabAlign, dmmAlign);
  const std::vector<double> x = Edges(left, dmmCol, nrCol);
  FLimUltCol = x.back();
  const QString ext = Ext(drawExtDblLines);
  const QString v = VertWord(celTextVertAlign);
  const QString height = hmmRow > 1e-8 && !isLastLine ? QStringLiteral("\\trrh") + MmToTwipsStr(hmmRow)
                                                        : QString();
  AddStrLine(QStringLiteral("\\trowd ") + RowAlignWord(tabAlign) + Gap(FSpLinToTextMM) + height +
             QStringLiteral("\\trleft") + MmToTwipsStr(left) + QStringLiteral("\\trkeep") +
             (drawBrdLines ? RowBorders() : QStringLiteral(" ")));
  for (int j = 0; j < nrCol; ++j) {
    QString merge;
    if (size_t(j) < mergedCols.size() && mergedCols[size_t(j)]) {
      const bool first = size_t(j) < mergedFirst.size() && mergedFirst[size_t(j)];
      merge = first ? QStringLiteral("\\clvmgf") : QStringLiteral("\\clvmrg");
    }
    if (drawBrdLines)
      AddStrLine(merge + v + QStringLiteral("\\clbrdrt") + ext + u' ' + LeftLine(j, ext) +
                 QStringLiteral("\\clbrdrb") + kThin + RightLine(j, nrCol - 1, ext) +
                 Cellx(x[size_t(j)]));
    else
      AddStrLine(merge + v + Cellx(x[size_t(j)]));
  }
  const TCellParFmt fmt{Face(), GetStrParSpace(dmmParSpUp, dmmParSpDown)};
  for (int j = 0; j < nrCol; ++j)
    AddStrLine(CellPar(fmt, RtfCellAlign(celTextsAligns, j), true, At(celText, j)));
  AddStrLine(RowEnd(Face()));
}

void TRtfWriter::InsertLinBordare() {
  if (!FStream.isEmpty() && FLastRowPos >= 0 && FLastRowPos <= FStream.size()) {
    const QByteArray tail = FStream.mid(FLastRowPos);
    FStream.truncate(FLastRowPos);
    AddStrLine(FLinBordare);
    FStream += tail;
  }
  FLastRowPos = -1;
}

void TRtfWriter::AddFinalTabel(bool drawFinalLine) {
  if (FNrCol == 0) return;
  if (drawFinalLine) InsertLinBordare();
  AddStrLine(QStringLiteral("\\pard\\plain ") + FTextsFontStr);
}

// ---- short forms ----

void TRtfWriter::AddCapTabel(double dmmParSpUp, double dmmParSpDown, int nrCol, bool isBold,
                             bool fillHeaderTab, const TExtendedArray& dmmCol,
                             const TAlignArray& celTextsAligns, TVertAlign headerTextVertAlign,
                             TVertAlign celTextVertAlign, const QStringList& susTxtRub,
                             const QStringList& midTxtRub, const QStringList& josTxtRub,
                             bool makeSetForNextRows, const QString& aColsDesc, int aColDescFrom,
                             int aColDescTo, const QString& bColsDesc, int bColDescFrom,
                             int bColDescTo, const QString& cColsDesc, int cColDescFrom,
                             int cColDescTo) {
  const documents::TReportSettings& s = documents::ReportSettings();
  AddCapTabel(TTextAlign(s.AlignTabMSO), s.MgAlignLeftMSO, dmmParSpUp, dmmParSpDown, nrCol, isBold, fillHeaderTab,
              s.DrawBrdLinesMSO, s.DrawExtDblLinesMSO, dmmCol, celTextsAligns, headerTextVertAlign,
              celTextVertAlign, susTxtRub, midTxtRub, josTxtRub, makeSetForNextRows, aColsDesc,
              aColDescFrom, aColDescTo, bColsDesc, bColDescFrom, bColDescTo, cColsDesc,
              cColDescFrom, cColDescTo);
}

void TRtfWriter::AddCapTabelRow0(double dmmParSpUp, double dmmParSpDown, int nrCol,
                                 const TExtendedArray& dmmCol, const TAlignArray& celTextsAligns,
                                 TVertAlign celTextVertAlign, const QStringList& celText) {
  const documents::TReportSettings& s = documents::ReportSettings();
  AddCapTabelRow0(TTextAlign(s.AlignTabMSO), s.MgAlignLeftMSO, dmmParSpUp, dmmParSpDown, nrCol, s.DrawBrdLinesMSO,
                  s.DrawExtDblLinesMSO, dmmCol, celTextsAligns, celTextVertAlign, celText);
}

void TRtfWriter::AddRowTabelSup(double dmmParSpUp, double dmmParSpDown, double dmmColTot,
                                TVertAlign celTextVertAlign, const QString& textSup) {
  const documents::TReportSettings& s = documents::ReportSettings();
  AddRowTabelSup(TTextAlign(s.AlignTabMSO), s.MgAlignLeftMSO, dmmParSpUp, dmmParSpDown, dmmColTot, s.DrawBrdLinesMSO,
                 s.DrawExtDblLinesMSO, celTextVertAlign, textSup);
}

void TRtfWriter::AddRowTabelTwoCols(double dmmParSpUp, double dmmParSpDown, double dmmCol1,
                                    double dmmCol2, TTextAlign celTextAlignCol1,
                                    TTextAlign celTextAlignCol2, TVertAlign celTextVertAlign,
                                    const QString& textCol1, const QString& textCol2,
                                    bool forceBold) {
  const documents::TReportSettings& s = documents::ReportSettings();
  AddRowTabelTwoCols(TTextAlign(s.AlignTabMSO), s.MgAlignLeftMSO, dmmParSpUp, dmmParSpDown, dmmCol1, dmmCol2,
                     s.DrawBrdLinesMSO, s.DrawExtDblLinesMSO, celTextAlignCol1, celTextAlignCol2,
                     celTextVertAlign, textCol1, textCol2, forceBold);
}

void TRtfWriter::AddRowTabelMultiCols(double dmmParSpUp, double dmmParSpDown,
                                      const TExtendedArray& dmmCol,
                                      const TAlignArray& celTextsAligns,
                                      TVertAlign celTextVertAlign, const QStringList& celText,
                                      bool forceBold) {
  const documents::TReportSettings& s = documents::ReportSettings();
  AddRowTabelMultiCols(TTextAlign(s.AlignTabMSO), s.MgAlignLeftMSO, dmmParSpUp, dmmParSpDown, dmmCol, s.DrawBrdLinesMSO,
                       s.DrawExtDblLinesMSO, celTextsAligns, celTextVertAlign, celText, forceBold);
}

void TRtfWriter::AddRowTabelSupPerim(double dmmParSpUp, double dmmParSpDown, double dmmCol1,
                                     double dmmCol2, TVertAlign celTextVertAlign,
                                     const QString& textSup, const QString& textPerim) {
  const documents::TReportSettings& s = documents::ReportSettings();
  AddRowTabelSupPerim(TTextAlign(s.AlignTabMSO), s.MgAlignLeftMSO, dmmParSpUp, dmmParSpDown, dmmCol1, dmmCol2,
                      s.DrawBrdLinesMSO, s.DrawExtDblLinesMSO, celTextVertAlign, textSup, textPerim);
}

}  // namespace plovit::documents
