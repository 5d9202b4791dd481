#include "SignPdfObj.h"
#include "SignPdfToken.h"

#include "FisUtil.h"
#include "LangLine.h"
#include "ProcessFlag.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <openssl/crypto.h>

namespace plovit::documents {

bool SignPdfReady = false;

namespace {

TAskPasswordFn& SignObjAskFn() {
  static TAskPasswordFn fn;
  return fn;
}

int32_t SignObjBool(bool b) { return b ? -1 : 0; }

QString SignObjErrText(const char16_t* p, int32_t n) {
  return p && n > 0 ? QString::fromUtf16(p, n) : QString();
}

// Wipes a password held in a QString or QByteArray.
void SignObjWipe(QByteArray& b) {
  if (!b.isEmpty()) OPENSSL_cleanse(b.data(), size_t(b.size()));
  b.clear();
}
void SignObjWipe(QString& s) {
  if (!s.isEmpty()) OPENSSL_cleanse(s.data(), size_t(s.size()) * sizeof(QChar));
  s.clear();
}

// The error out-arguments of one entry point call, handed on to the
// caller's number and text (which start at -1 and empty).
struct SignObjErr {
  int32_t no = -1, len = 0;
  const char16_t* text = nullptr;

  SignObjErr(int& errNo, QString& errText) {
    errNo = -1;
    errText.clear();
  }
  bool Take(bool ok, int& errNo, QString& errText) const {
    if (!ok) {
      errNo = no;
      errText = SignObjErrText(text, len);
    }
    return ok;
  }
};

}  // namespace

void SignPdfCopyText(char16_t* dest, int n, const QString& text) {
  const int len = std::min<int>(int(text.size()), n - 1);
  for (int i = 0; i < len; ++i) dest[i] = text.at(i).unicode();
  for (int i = len; i < n; ++i) dest[i] = 0;
}

TDatePosSign GetDatePosSign(const TDatePosSignInfo& info) {
  TDatePosSign r{};
  r.TypeSign = uint8_t(info.TypeSign);
  r.TypePageSign = uint8_t(info.TypePageSign);
  r.TypePosSign = uint8_t(info.TypePosSign);
  SignPdfCopyText(r.FindText1, 128, info.FindText1);
  SignPdfCopyText(r.FindText2, 128, info.FindText2);
  r.SubText = info.SubText;
  r.ForceSetPos = SignObjBool(info.ForceSetPos);
  r.SpHoriz = info.SpHoriz;
  r.SpVert = info.SpVert;
  r.PosX = info.PosX;
  r.PosY = info.PosY;
  r.TypeAlignPos = uint8_t(info.TypeAlignPos);
  return r;
}

TPersSign GetPersSign(const TPersSignInfo& info) {
  TPersSign r{};
  r.TypeOperSign = uint8_t(info.TypeOperSign);
  SignPdfCopyText(r.CertName, 256, info.CertName);
  SignPdfCopyText(r.CertTextTKN, 256, info.CertTextTKN);
  SignPdfCopyText(r.FilePFX, 1024, info.FilePFX);
  SignPdfCopyText(r.CertTextPFX, 256, info.CertTextPFX);
  SignPdfCopyText(r.LabelName, 32, info.LabelName);
  SignPdfCopyText(r.LabelQuality, 32, info.LabelQuality);
  SignPdfCopyText(r.LabelLocation, 32, info.LabelLocation);
  SignPdfCopyText(r.LabelDate, 32, info.LabelDate);
  SignPdfCopyText(r.Quality, 64, info.Quality);
  SignPdfCopyText(r.Location, 64, info.Location);
  r.UseCurrTime = SignObjBool(info.UseCurrTime);
  r.AddLabels = SignObjBool(info.AddLabels);
  r.AddName = SignObjBool(info.AddName);
  r.AddQuality = SignObjBool(info.AddQuality);
  r.AddLocation = SignObjBool(info.AddLocation);
  r.AddDate = SignObjBool(info.AddDate);
  r.AddHour = SignObjBool(info.AddHour);
  r.BkgTransp = SignObjBool(info.BkgTransp);
  r.BkgColor = info.BkgColor;
  SignPdfCopyText(r.FontName, 32, info.FontText.Name);
  r.FontSize = info.FontText.Size;
  r.FontIsBold = info.FontText.IsBold ? 1 : 0;
  r.FontIsItalic = info.FontText.IsItalic ? 1 : 0;
  r.FontHasColor = info.FontText.HasColor ? 1 : 0;
  r.FontColor = info.FontText.Color;
  r.AddImage = SignObjBool(info.AddImage);
  SignPdfCopyText(r.ImgFile, 1024, info.ImgFile);
  r.ImgRes = info.ImgRes;
  r.TranspColor = info.TranspColor;
  r.TypeAlignImg = uint8_t(info.TypeAlignImg);
  r.OverlayText = SignObjBool(info.OverlayText);
  r.BoxWidth = info.BoxWidth;
  r.BoxHeight = info.BoxHeight;
  return r;
}

void SetAskPasswordDlg(TAskPasswordFn fn) { SignObjAskFn() = std::move(fn); }

bool AskPasswordDlg(const QString& user, QString& password) {
  password.clear();
  return SignObjAskFn() ? SignObjAskFn()(user, password) : false;
}

void FillCertNames(QStringList* list) {
  if (!list) return;
  int32_t count = 0;
  SignApiGetCertCount(&count);
  if (count <= 0) return;
  list->clear();
  for (int32_t i = 0; i < count; ++i) {
    const char16_t* name = nullptr;
    int32_t len = 0;
    SignApiGetCertName(i, &name, &len);
    if (name && len > 0) list->append(QString::fromUtf16(name, len));
  }
}

QByteArray ReadCertTextToken(const QString& certName, int selector, int& errNo, QString& errText) {
  SignObjErr e(errNo, errText);
  const char* text = nullptr;
  int32_t len = 0;
  const std::u16string name = certName.toStdU16String();
  if (!e.Take(SignApiGetCertText(name.c_str(), selector, &text, &len, &e.no, &e.text, &e.len), errNo, errText))
    return {};
  return QByteArray(text ? text : "");
}

QByteArray ReadCertTextPfx(const QString& filePfx, const QByteArray& password, int& errNo, QString& errText) {
  SignObjErr e(errNo, errText);
  const char* text = nullptr;
  int32_t len = 0;
  const std::u16string file = filePfx.toStdU16String();
  if (!e.Take(SignApiGetPfxCertText(file.c_str(), password.constData(), &text, &len, &e.no, &e.text, &e.len), errNo,
              errText))
    return {};
  return QByteArray(text ? text : "", len);
}

bool CheckPersCert(const QString& persName, const QString& certName, const QString& filePfx,
                   const QByteArray& password, TTypeOperSign oper, int& errNo, QString& errText) {
  SignObjErr e(errNo, errText);
  const std::u16string p = persName.toStdU16String(), c = certName.toStdU16String(), f = filePfx.toStdU16String();
  return e.Take(SignApiCheckCert(p.c_str(), c.c_str(), f.c_str(), password.constData(), uint8_t(oper), &e.no, &e.text,
                                 &e.len),
                errNo, errText);
}

bool CheckCertChoice(const QString& persName, const QString& certName, const QString& filePfx,
                     const QByteArray& certTextTkn, const QByteArray& certTextPfx, TTypeOperSign oper, int& errNo,
                     QString& errText) {
  SignObjErr e(errNo, errText);
  const std::u16string p = persName.toStdU16String(), c = certName.toStdU16String(), f = filePfx.toStdU16String();
  return e.Take(SignApiCheckCertChoice(p.c_str(), c.c_str(), f.c_str(), certTextTkn.constData(),
                                       certTextPfx.constData(), uint8_t(oper), &e.no, &e.text, &e.len),
                errNo, errText);
}

bool PersSignIsValid(const TPersSignInfo& info, const QString& persName, const QByteArray& password, int& errNo,
                     QString& errText) {
  // The records' arrays bound what reaches the back end.
  const TPersSign ps = GetPersSign(info);
  // The saved choice's text tells the chosen certificate from a namesake
  // that came onto the device after it was chosen.
  if (info.TypeOperSign == tosTokenUSB) SignTokenSetChoice(QString::fromUtf16(ps.CertName), info.CertTextTKN);
  return CheckPersCert(persName, QString::fromUtf16(ps.CertName), QString::fromUtf16(ps.FilePFX), password,
                       info.TypeOperSign, errNo, errText);
}

QByteArray PersSignGetText(const TPersSignInfo& info) {
  const TPersSign ps = GetPersSign(info);
  const char* text = nullptr;
  int32_t len = 0;
  SignApiGetSignText(&ps, &text, &len);
  return text && len > 0 ? QByteArray(text, len) : QByteArray();
}

QRect PersSignGetImgRect(const TPersSignInfo& info, const QRect& box, int imgWidth, int imgHeight) {
  TSignRect in{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
  TSignRect out = in;
  SignApiGetImgRect(uint8_t(info.TypeAlignImg), &in, imgWidth, imgHeight, &out);
  return QRect(QPoint(out.Left, out.Top), QPoint(out.Right - 1, out.Bottom - 1));
}

bool CheckSignSettings(const TPersSignInfo& info, const QString& persName, int& errNo, QString& errText) {
  errNo = -1;
  errText.clear();
  SignPdfReady = false;
  switch (info.TypeOperSign) {
    case tosNoSign:
      return true;
    case tosTokenUSB:
      if (!PersSignIsValid(info, persName, {}, errNo, errText)) return false;
      break;
    case tosFilePFX: {
      QString password;
      // An empty password opens a file that has none.
      if (!AskPasswordDlg(persName, password)) {
        SignObjWipe(password);
        return false;
      }
      QByteArray pw8 = password.toUtf8();
      SignObjWipe(password);
      const bool ok = PersSignIsValid(info, persName, pw8, errNo, errText);
      SignObjWipe(pw8);
      if (!ok) return false;
      break;
    }
  }
  SignPdfReady = true;
  return true;
}

// ---------------------------------------------------------------------------

TPdfSign::TPdfSign(const TPersSignInfo& persSignInfo, const TDocsSignInfo& docsSignInfo, TProgressProc* progress) {
  FPersSignInfo.Clear();
  FDocsSignInfo.Clear();
  if (!SignPdfReady) return;
  FPersSignInfo = persSignInfo;
  FDocsSignInfo = docsSignInfo;
  FProgrBarProc = progress;
  const TPersSign ps = GetPersSign(FPersSignInfo);
  SignObjErr e(FErrorNo, FErrorStr);
  FHasError = !e.Take(SignApiOpen(&ps, u"ro-RO", u"signature", &e.no, &e.text, &e.len), FErrorNo, FErrorStr);
}

TPdfSign::~TPdfSign() {
  SignPdfReady = false;
  SignApiClose();
}

TTypeDocSign TPdfSign::KindFromCode(const QString& code) {
  const QString c = code.toUpper();
  if (c == QLatin1String("PAD")) return tdsPAD;
  if (c == QLatin1String("DS")) return tdsDocSporadic;
  if (c == QLatin1String("FD")) return tdsFisaDate;
  if (c == QLatin1String("OA")) return tdsOpisAlfa;
  if (c == QLatin1String("RC")) return tdsRegCad;
  return tdsAlteDoc;
}

void TPdfSign::AddPdfFile(const QString& fileName, TTypeDocSign kind) {
  if (!SignPdfReady || FPersSignInfo.TypeOperSign == tosNoSign) return;
  if (FDocsSignInfo.DatePosSignInfo[size_t(kind)].TypeSign == tsNoSign) return;
  for (const auto& f : FLstFiles)
    if (f.first == fileName) return;
  FLstFiles.emplace_back(fileName, kind);
}

void TPdfSign::AddPdfFile(const QString& fileName, const QString& kindCode) {
  AddPdfFile(fileName, KindFromCode(kindCode));
}

bool TPdfSign::SignOne(const QString& fileName, TTypeDocSign kind) {
  const TDatePosSign pos = GetDatePosSign(FDocsSignInfo.DatePosSignInfo[size_t(kind)]);
  const std::u16string name = fileName.toStdU16String();
  FLastWhy.clear();
  try {
    if (SignApiSignPdf(name.c_str(), &pos)) return true;
    FLastWhy = SignApiSignRefusal();
    return false;
  } catch (...) {
    SignPdfReady = false;
    throw;
  }
}

void TPdfSign::TakeFault(const QString& text) {
  FHasError = true;
  FErrorNo = 0;
  FErrorStr = text;
}

bool TPdfSign::SignFile(const QString& fileName, TTypeDocSign kind) {
  FLastWhy.clear();
  if (FHasError || !SignPdfReady || FPersSignInfo.TypeOperSign == tosNoSign || !QFileInfo(fileName).isFile())
    return false;
  try {
    return SignOne(fileName, kind);
  } catch (const TSignTokenFault& f) {
    TakeFault(f.Text);
    FLastWhy = f.Text;
    return false;
  } catch (...) {
    return false;
  }
}

QString SignPdfLeftText(const QString& file) {
  return LangLine(9796, "Fişierul „%1” nu a fost semnat: semnarea s-a oprit înainte de el.").arg(file);
}

int TPdfSign::SignFiles() {
  FNotSigned.clear();
  FNotSignedWhy.clear();
  if (FHasError || !SignPdfReady ||
      (FPersSignInfo.TypeOperSign != tosTokenUSB && FPersSignInfo.TypeOperSign != tosFilePFX) || FLstFiles.empty())
    return 0;
  int count = 0;
  size_t i = 0;
  for (; i < FLstFiles.size(); ++i) {
    const auto& [file, kind] = FLstFiles[i];
    if (!QFileInfo(file).isFile()) continue;
    if (!CheckFileWritable(file, 2, false)) {
      FNotSigned << file;
      FNotSignedWhy << LangLine(9797, "Fişierul „%1” nu a fost semnat: este deschis în alt program.").arg(file);
      continue;
    }
    if (!ProcessRunning) break;
    if (FProgrBarProc && FProgrBarProc->CresteOperProces(1)) FProgrBarProc->DoStepIt();
    QCoreApplication::processEvents();
    try {
      if (SignOne(file, kind)) {
        ++count;
      } else {
        FNotSigned << file;
        FNotSignedWhy << FLastWhy;
      }
    } catch (const TSignTokenFault& f) {
      TakeFault(f.Text);
      break;
    } catch (...) {
      break;
    }
  }
  // What a stop left: the file it stopped at and those after it.
  for (; i < FLstFiles.size(); ++i)
    if (QFileInfo(FLstFiles[i].first).isFile()) {
      FNotSigned << FLstFiles[i].first;
      FNotSignedWhy << SignPdfLeftText(FLstFiles[i].first);
    }
  return count;
}

}  // namespace plovit::documents
