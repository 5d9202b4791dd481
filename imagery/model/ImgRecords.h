// Image records: the blocks of text lines, each opened by "OBJ_IMAGE", that
// the CAD side writes for the image commands; the job record one of them is
// read into; pixel access of 1- and 4-bit rows; the switch that aborts an
// image drawing in progress; the two-colour palette.
#pragma once

#include "BmpUtils.h"
#include "LstBool.h"
#include "TranPct.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

namespace plovit::imagery {

// The job record. A copy copies the texts and numbers and shares the lists.
struct TImgTranRec {
  TImgTranRec();

  bool ImgUtilizata = false;
  QString ImgFileNameIn;
  QString ImgFileNameOut;
  QString ImgFileNameBak;
  QString DForg;
  QString NumeImg;
  QString HandleImg;
  std::shared_ptr<TRealPointList> Ps, Pd, FPs, FPd, FPnd;
  std::shared_ptr<TLstBool> PctUtilizat;
  // Corners in the drawing: lower left, lower right, upper left, upper right.
  TRealPoint2D Pcolt[4];
  TRealPoint2D FPcolt[4];
  std::shared_ptr<TRealPointList> Pclip, Ppoly;
  TRealPoint2D PInsOrg, Pcenimg1, Pcenimg2;
  int32_t hpix = 0;
  int32_t wpix = 0;
  int32_t culEntImg = 7;
  int32_t culPoly = 7;
  double dpixU = 1, dpixV = 1;
  double rotU = 0, rotV = 0;
  double mpix = 1, ScImg = 1;
  double dXpas = 0, dYpas = 0;

  int CountPctTot() const { return Ps->Count(); }
  int CountPctUtl() const { return FPs->Count(); }
  int CountPctClip() const { return Pclip->Count(); }
  int CountPctPoly() const { return Ppoly->Count(); }

  // Empties the record (not the backup name) and its lists.
  void Clear();
  // Clear, then the record's lines when it has more than 18 (line 0 being
  // "OBJ_IMAGE"). Reading stays within the record's lines: point lines the
  // counts announce beyond its end are not read.
  void Read(const QStringList& record);
};

// The program-wide job record and image records of the running command.
extern TImgTranRec ImgTranRec;
extern QList<QStringList> ImgRecords;

void ClearImgTranRec();
// Reads ImgRecords[index] into ImgTranRec; an index outside leaves it cleared.
void ReadImgTranRec(int index);

// Pixel access of 1- and 4-bit rows, most significant first.
inline uint8_t GetBitPixel(uint8_t byte, int index) { return GetPixelBit1(byte, index); }
inline void SetBitPixel(int value, int index, uint8_t& byte) { SetPixelBit1(value, index, byte); }
inline uint8_t GetNibblePixel(uint8_t byte, int index) { return GetPixelNibble4(byte, index); }
inline void SetNibblePixel(int value, int index, uint8_t& byte) {
  SetPixelNibble4(value, index, byte);
}

// 1 lets an image drawing go on, 0 makes it give up at its next check.
extern std::atomic<int32_t> GdiPlusContinue;
void StopGdiPlusDrawing();
// The drawing's abort check: true when the switch asks to give up.
bool GdiPlusAbortCallback(const std::atomic<int32_t>* sw);

// A palette of the two colours (0x00BBGGRR), opaque.
QVector<QRgb> MakeTwoColorPalette(TColor first, TColor second);

}  // namespace plovit::imagery
