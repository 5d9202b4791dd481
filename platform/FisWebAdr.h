// The table of named web addresses that the dialogs show or open. The values
// come from the web-address file (the program's file name with the extension
// ".adr", a settings file the user may edit), section "<application name>
// addresses"; built-in defaults stand in for what the file does not hold.
// Addresses from the file are opened only when they are http, https or mailto.
#pragma once

#include <QString>

namespace plovit {

enum WebAdrIndex {
  WebAdrSupportMail = 7,     // "SupportMail": the support address, "mailto:" form
  WebAdrMakerPage = 8,       // "WebPageVeltara": the maker's web page
  WebAdrProgramPage = 9,     // "WebPagePrgAll": the program's web page
  WebAdrWhatsNew = 14,       // "WhatsNewUrlFile": the page of what a new version changes
};

// Remembers the file and section that ReadWebAdr reads.
void SetWebAdrFile(const QString& fileName, const QString& section);
// The key's value in the remembered section of the remembered file when the
// file exists (read only); defaultValue when it does not or has no such key.
QString ReadWebAdr(const QString& key, const QString& defaultValue);
// ReadWebAdr of the row's key and built-in default; empty for an unknown row.
QString GetWebAdr(int index);
// Opens the row's address when it is an http, https or mailto address.
bool OpenWebAdr(int index);

// The text after the first "://", without leading and trailing blanks, or the
// whole address when it has none.
QString UrlWithoutScheme(const QString& address);
// The address without a leading "mailto:" (exactly that, lower case).
QString StripMailto(const QString& address);

}  // namespace plovit
