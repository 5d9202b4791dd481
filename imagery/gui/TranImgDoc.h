// The transform-images window without its widgets: the image list file read
// into the image records and written back, the list items (checked, enabled)
// beside the records, the file checks of the first activation, removing and
// moving images, the values the run takes from the configuration, and the
// texts the window sends to the CAD.
#pragma once

#include "BmpUtils.h"
#include "ImgJob.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::imagery::gui {

// The image list file: one record per "OBJ_IMAGE" line (exact), the lines
// that are not blank appended unchanged; false when there is none.
bool ReadImageRecords(const QString& file, QList<QStringList>& records);
// All lines of all records as UTF-16 with its mark, through the safe save.
bool WriteImageRecords(const QString& file, const QList<QStringList>& records);

// Appends the records' lines to the result file as they are (its own lines,
// empty ones included, kept), as UTF-16 with its mark, through the safe save.
bool AppendRecordLines(const QString& file, const QList<QStringList>& records);

// What the run takes from the configuration's images page.
struct TTranImgCfg {
  QString ExtOut;
  TPixelFormat PixelFormatOut = pfCustom;
  bool GrayScaleOut = false;
  TColor OutsideColor = 0xFFFFFF;
  double DistTaiere = -1;
  int TipTransf = 1;
  bool InvCul = false, Clip = true, Comprima = true;
  int TipClip = 1;
  int CooDecimals = 3;
  QChar CsvSep = QLatin1Char(';');
};
TTranImgCfg TranImgCfgOf(const frame::TPlovCfgFile& cfg);

// The job options of a transformation run.
TJobOptions TranImgJobOptions(const TTranImgCfg& c);

struct TImgItem {
  bool Checked = false;
  bool Enabled = true;
};

// A message the window shows: kind 0 an error, 1 a warning; its number and
// added text.
struct TImgMsg {
  int Kind = 0;
  int Nr = 0;
  QString Text;
};

// The list beside the program-wide ImgRecords.
class TTranImgDoc {
 public:
  // Fills ImgRecords and the items (checked by line 3).
  void Load(const QList<QStringList>& records);
  QList<TImgItem>& Items() { return FItems; }
  const QList<TImgItem>& Items() const { return FItems; }
  int Count() const { return int(FItems.size()); }

  // The file checks of the first activation (121: a missing file, 705: a
  // file listed again), the items concerned unchecked and disabled. Only the
  // first call checks; later ones return nothing.
  QList<TImgMsg> ActivationChecks();
  bool Activated() const { return FActivated; }

  int FirstChecked() const;
  bool Usable(int index) const;
  // The item's check into line 3 of its record.
  void SetChecked(int index, bool checked);
  // A control point switched on or off in the record's point line.
  void SetPointUsed(int index, int point, bool used);
  // The record's control points replaced by the loaded ones, or appended.
  void SetRecord(int index, const QStringList& record);

  // Removes the item and its record; the LISP text to send (empty for a
  // disabled item). The first other item of the same file is checked and
  // enabled again.
  QString Remove(int index);
  // Moves the item and its record one place (delta -1 or 1); false at an end.
  bool Move(int index, int delta);
  // The image transformed: its item and record leave the list.
  void RemoveDone(int index);

 private:
  QList<TImgItem> FItems;
  bool FActivated = false;
};

// (command "-IMAGE" "R" "<name>") with the name escaped for LISP.
QString ReloadImageLisp(const QString& name);
// The command line of the add button: three ESC characters, "Timg", and,
// when records remain, a blank and the hint; then a blank.
QString AddImagesCommandLine(bool recordsExist, const QString& hint);

// "hh:nn:ss" of the seconds from start to now (a day added past midnight).
QString ElapsedText(qint64 startMs, qint64 nowMs);

}  // namespace plovit::imagery::gui
