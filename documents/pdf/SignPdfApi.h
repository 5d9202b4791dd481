// The signing interface: the two records handed to the signing back end and
// its eleven entry points. Texts going in are zero-terminated UTF-16; the
// "8-bit" texts (passwords, certificate descriptions, the box text) are UTF-8,
// so a password outside any single-byte code page still opens its PFX file.
// Texts coming out stay owned by the back end: copy them at once, never free
// them. An entry point that can fail returns false and gives an error number
// (the caller sets it to -1 first) and an error text.
//
// The back end here signs with a certificate from a PKCS#12 (PFX) file
// through libcrypto, or with a certificate on a USB token through its PKCS#11
// module (SignPdfToken.h: the key stays on the device), as a CMS detached
// signature (SHA-256, signing time) in an incremental update of the PDF. A
// token failing in the middle of a run makes SignApiSignPdf throw
// TSignTokenFault: the run stops.
//
// Error numbers: 0 the back end's own text; 1 empty image; 2 unreadable
// image; 3 missing image file; 4 no person's name; 5 no certificate name;
// 6 no PFX file; 7 missing PFX file; 8 no certificates; 9 no valid
// certificate of that name; 10 the person is not named in the certificate.
#pragma once

#include "SignPdfRecords.h"

#include <QString>

#include <cstdint>

namespace plovit::documents {

extern "C" {
void SignApiGetCertCount(int32_t* count);
void SignApiGetCertName(int32_t index, const char16_t** name, int32_t* length);
bool SignApiGetCertText(const char16_t* certName, int32_t selector, const char** text, int32_t* length,
                        int32_t* errNo, const char16_t** errText, int32_t* errLength);
bool SignApiGetPfxCertText(const char16_t* filePfx, const char* password, const char** text, int32_t* length,
                           int32_t* errNo, const char16_t** errText, int32_t* errLength);
bool SignApiCheckCert(const char16_t* persName, const char16_t* certName, const char16_t* filePfx,
                      const char* password, uint8_t typeOper, int32_t* errNo, const char16_t** errText,
                      int32_t* errLength);
bool SignApiCheckCertChoice(const char16_t* persName, const char16_t* certName, const char16_t* filePfx,
                            const char* certTextTkn, const char* certTextPfx, uint8_t typeOper, int32_t* errNo,
                            const char16_t** errText, int32_t* errLength);
void SignApiGetSignText(const TPersSign* persSign, const char** text, int32_t* length);
void SignApiGetImgRect(uint8_t typeAlignImg, const TSignRect* box, int32_t imgWidth, int32_t imgHeight,
                       TSignRect* out);
bool SignApiOpen(const TPersSign* persSign, const char16_t* culture, const char16_t* fieldName, int32_t* errNo,
                 const char16_t** errText, int32_t* errLength);
void SignApiClose();
bool SignApiSignPdf(const char16_t* fileName, const TDatePosSign* datePos);
}

// Why the last SignApiSignPdf that gave false did not sign its file (the
// file named): unreadable, protected, damaged, no place for the signature,
// not written.
QString SignApiSignRefusal();

}  // namespace plovit::documents
