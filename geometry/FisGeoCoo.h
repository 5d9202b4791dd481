// TGeoCoo: geographic points (latitude, longitude, ellipsoidal height) read
// from and written to delimited or blank-separated text files. Angles are
// written through the shared angle converter, which the constructor sets to
// the chosen form (decimal degrees or degrees-minutes-seconds).
#pragma once

#include "FctConv.h"
#include "FisCoo.h"

#include <QList>
#include <QString>

namespace plovit {

struct TRecGeoCoo {
  QString DP;
  double Phi = 0, Lam = 0, He = 0;
  QString Cod;
  bool codIsInfoLine = false;
  QString InfoLine;
  void Clear() { *this = TRecGeoCoo(); }
};

class TGeoCoo {
 public:
  using TGeoProgressEvent = std::function<void(TGeoCoo* sender, TProgressStage stage, uint8_t percentDone)>;

  // chDesp: the field separator (zero character: a blank); invPL: longitude
  // before latitude in the file.
  TGeoCoo(const QString& fileName, bool writeGrdDec, QChar chDesp, bool isCsv, bool invPL,
          bool clearZeros);
  virtual ~TGeoCoo() = default;

  virtual int GetSize() const { return int(E.size()); }
  virtual void SetSize(int n);
  int Size() const { return GetSize(); }
  TRecGeoCoo GetE(int i) const { return E[i]; }
  void SetE(int i, const TRecGeoCoo& r) { E[i] = r; }

  TEncodingType DefaultEncoding() const { return FDefaultEncoding; }
  bool RecordInfoLine() const { return FRecordInfoLine; }
  void SetRecordInfoLine(bool v) { FRecordInfoLine = v; }
  bool WriteCota() const { return FWriteCota; }
  void SetWriteCota(bool v) { FWriteCota = v; }
  void SetOnProgress(TGeoProgressEvent e) { FOnProgress = std::move(e); }

  int LoadFromFile();
  bool SaveToFile(const TEncodingType* enc = nullptr);
  QString LastError() const { return FLastError; }
  QString GetLinGeoCoo(int i) const;

 protected:
  virtual void DoProgress(TProgressStage stage, uint8_t percent);
  void BeginProgress(int count);
  void StepProgress(int i);
  void EndProgress();

 private:
  TGeoProgressEvent FOnProgress;
  TItemProgress FProgress;
  QString FFileName;
  TEncodingType FDefaultEncoding = etUnicode;
  QChar FChDesp = u' ';
  bool FIsCsv = false;
  bool FInvPL = false;
  bool FRecordInfoLine = false;
  bool FWriteCota = true;
  TCoordConv FCoordConv;
  QString FLastError;
  QList<TRecGeoCoo> E;
};

}  // namespace plovit
