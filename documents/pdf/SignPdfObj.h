// The signer of PDF files (module SignPdf.Obj): the interface records built
// from the signing settings, the wrappers over the signing interface, the
// check before a signing run (CheckSignSettings, which sets SignPdfReady) and
// TPdfSign, which lists PDF files by document kind and signs them.
#pragma once

#include "SignInfoVUD.h"
#include "SignPdfApi.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace plovit {
class TProgressProc;
}

namespace plovit::documents {

// True while the signing settings have passed CheckSignSettings and no back
// end failure has happened since; nothing signs while it is false.
extern bool SignPdfReady;

// The interface records; texts longer than their array are cut.
TDatePosSign GetDatePosSign(const TDatePosSignInfo& info);
TPersSign GetPersSign(const TPersSignInfo& info);
// Copies a text into a zero-terminated array of n characters.
void SignPdfCopyText(char16_t* dest, int n, const QString& text);

// Asks the PFX password for the signer named `user` (shown read-only). False
// when cancelled. The program installs its dialog; without one, nothing is
// asked and the answer is "cancelled".
using TAskPasswordFn = std::function<bool(const QString& user, QString& password)>;
void SetAskPasswordDlg(TAskPasswordFn fn);
bool AskPasswordDlg(const QString& user, QString& password);

// Wrappers: each starts with errNo -1 and an empty text, and gives the back
// end's text on failure.
void FillCertNames(QStringList* list);
QByteArray ReadCertTextToken(const QString& certName, int selector, int& errNo, QString& errText);
QByteArray ReadCertTextPfx(const QString& filePfx, const QByteArray& password, int& errNo, QString& errText);
bool CheckPersCert(const QString& persName, const QString& certName, const QString& filePfx,
                   const QByteArray& password, TTypeOperSign oper, int& errNo, QString& errText);
bool CheckCertChoice(const QString& persName, const QString& certName, const QString& filePfx,
                     const QByteArray& certTextTkn, const QByteArray& certTextPfx, TTypeOperSign oper, int& errNo,
                     QString& errText);

// The signer's certificate checked for the person (CheckPersCert).
bool PersSignIsValid(const TPersSignInfo& info, const QString& persName, const QByteArray& password, int& errNo,
                     QString& errText);
// The text the visible box shows, as UTF-8.
QByteArray PersSignGetText(const TPersSignInfo& info);
// The image's rectangle inside the box.
QRect PersSignGetImgRect(const TPersSignInfo& info, const QRect& box, int imgWidth, int imgHeight);

// Checks a signer before a signing run. A PFX signer is asked its password
// (the person's name shown; empty for a file without one); cancelled gives
// false with errNo -1.
// Sets SignPdfReady on success for a USB or PFX signer.
bool CheckSignSettings(const TPersSignInfo& info, const QString& persName, int& errNo, QString& errText);

// The reason said of a file a stopped run left unsigned.
QString SignPdfLeftText(const QString& file);

// The signer of one run.
class TPdfSign {
 public:
  TPdfSign(const TPersSignInfo& persSignInfo, const TDocsSignInfo& docsSignInfo, TProgressProc* progress);
  ~TPdfSign();
  TPdfSign(const TPdfSign&) = delete;
  TPdfSign& operator=(const TPdfSign&) = delete;

  void AddPdfFile(const QString& fileName, TTypeDocSign kind);
  // "PAD", "DS", "FD", "OA", "RC" in any case; anything else: other documents.
  void AddPdfFile(const QString& fileName, const QString& kindCode);
  bool SignFile(const QString& fileName, TTypeDocSign kind);
  // Signs the listed files in order; stops before the next file when
  // ProcessRunning has been cleared. The number of files signed.
  int SignFiles();

  int CountFiles() const { return int(FLstFiles.size()); }
  const std::vector<std::pair<QString, TTypeDocSign>>& Files() const { return FLstFiles; }
  // The listed files the last SignFiles did not sign (refused, kept open,
  // or left when the run stopped), in list order.
  const QStringList& NotSigned() const { return FNotSigned; }
  // For each of NotSigned, in its order, why (a sentence naming the file).
  const QStringList& NotSignedWhy() const { return FNotSignedWhy; }
  // Why the last SignFile that gave false did not sign its file.
  const QString& LastRefusal() const { return FLastWhy; }
  // Opening the context failed, or the device failed in the middle of the
  // run (error number 0, its text): nothing more is signed.
  bool HasError() const { return FHasError; }
  int ErrorNo() const { return FErrorNo; }
  const QString& ErrorStr() const { return FErrorStr; }

  static TTypeDocSign KindFromCode(const QString& code);

 private:
  bool SignOne(const QString& fileName, TTypeDocSign kind);
  void TakeFault(const QString& text);

  TPersSignInfo FPersSignInfo;
  TDocsSignInfo FDocsSignInfo;
  TProgressProc* FProgrBarProc = nullptr;
  std::vector<std::pair<QString, TTypeDocSign>> FLstFiles;
  bool FHasError = false;
  int FErrorNo = -1;
  QString FErrorStr;
  QStringList FNotSigned, FNotSignedWhy;
  QString FLastWhy;
};

}  // namespace plovit::documents
