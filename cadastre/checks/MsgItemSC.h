// The messages of the sector checker and what they name: the checker's
// groups, the columns of the sector and UAT tables, and one message with the
// cells it points at. The checker makes them; its message list and the row
// commands of its window read them.
#pragma once

#include <QString>

#include <cstdint>

#include "CheckEngine.h"
#include "ConstGen.h"

namespace plovit::cadastre::sc {

// The groups of the sector checker.
enum TPrincNodeType : uint8_t {
  pntNone = 0, pntImob = 1, pntPers = 2, pntActe = 3, pntReg = 4, pntContest = 5, pntDateExist = 6,
  pntDateDuble = 7, pntSectCad = 8, pntVerifGeom = 9, pntGroupCount = 10
};

// The columns of the sector table.
enum TColSC : int {
  colIdEnt = 1, colIdTeren = 2, colSupMas = 3, colSupActe = 4, colStrada = 5, colNrPostal = 6, colTarla = 7,
  colParcela = 8, colNrTitlu = 9, colImobil = 10, colPersoane = 11, colActe = 12, colInscrieri = 13,
  colContest = 14, colMsgAccept = 17
};
// The columns of the UAT table.
enum TColUAT : int {
  colUatLimit = 1, colUatNrSect = 2, colUatFile = 4, colUatLoc = 7, colUatCountImob = 8, colUatFirstId = 9,
  colUatLastId = 10, colUatMsgAccept = 12
};

inline constexpr TMsgDlgType mtAcceptedError = mtCustom;

// A message of the sector checker: the cell it names, the second cell of a
// pair, the element inside the cell (IdChkSum) and, for the window's own
// lines, the cell of another sector file.
struct TMsgItem : TMsgItemBase {
  TMsgItem(TPrincNodeType group, TMsgDlgType kind, int number, int col, int row, int selColWidth, int rowNext,
           int colNext, int32_t idChkSum, bool sendToFileSC = false, int colFileSC = 0, int rowFileSC = 0,
           const QString& fileSC = {}, bool textIsFile = false, const QString& strPartBold = {},
           bool isPartBold = false)
      : TMsgItemBase(group, kind, number), Col(col), Row(row), SelColWidth(selColWidth), RowNext(rowNext),
        ColNext(colNext), IdChkSum(idChkSum), SendToFileSC(sendToFileSC), ColFileSC(colFileSC),
        RowFileSC(rowFileSC), FileSC(fileSC), TextIsFile(textIsFile), StrPartBold(strPartBold),
        IsPartBold(isPartBold) {}
  int Col, Row, SelColWidth, RowNext, ColNext;
  int32_t IdChkSum;
  bool UseCellValue = false;
  QString CellValue;
  bool UseMark = false, DrawCircle = false, IsLine = false;
  double PX1 = 0, PY1 = 0, PX2 = 0, PY2 = 0;
  bool SendToFileSC;
  int ColFileSC, RowFileSC;
  QString FileSC;
  bool TextIsFile;
  bool IsMidNode = false, IsTriNode = false;
  QString StrPartBold;
  bool IsPartBold;
  // A line under the message before it (tree mode), with the extent of the
  // property it names for zooming.
  bool IsChildLine = false;
  bool HasLimImob = false;
  TMinMaxRec LimImob{};
  // The land identifiers of the two rows when the message was made (empty:
  // the row is named by its index only), so that a later sort of the sector
  // table does not lead to another property.
  QString RowIdTeren, RowNextIdTeren;
};

}  // namespace plovit::cadastre::sc
