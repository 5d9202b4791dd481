// What a documents run asks and says before it writes anything, shared by
// the sector and the UAT editors: the notice that the spreadsheet program is
// missing while a spreadsheet index is wanted (586), the notice that the
// sector files of a common owners index are not checked (522), both with a
// "do not show again" box whose switch goes into the "ShowMsg" section of
// the documentation options file, and the signing settings tested before a
// run that signs (the signer's own error, then question 329).
// User-interface thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace plovit::documents { class TPdfSign; }

namespace plovit::cadastre {

struct TGenValueOptVUD;

// The switch of a "ShowMsg" notice in the options file (on when the file or
// the key is missing).
bool DocsNoticeSwitch(const QString& optFile, const char* key);

// Notice 586 when the spreadsheet program was not found, the index is wanted
// as a spreadsheet and the switch "ShowMsgAtentNotExcelInst" is on. The run
// goes on whatever the answer; true when the notice was shown.
bool NoticeExcelMissingDocs(bool excelInstalled, bool wantXls, const QString& optFile);
// Notice 522 while "ShowMsgSaveOpisMultSC" is on; true when shown.
bool NoticeOpisFilesUnchecked(const QString& optFile);

enum class TDocsSignCheck {
  NoSigning,  // nothing of the run is to be signed
  Ready,      // the settings passed: the run signs
  Unsigned,   // they did not, and the user goes on without signing
  Stop,       // they did not, and the user did not go on
};
// The signing settings of the options' authorised person tested when
// `wanted`; on failure the signer's error is shown, then question 329.
TDocsSignCheck CheckSignBeforeDocs(const TGenValueOptVUD& opt, bool wanted);

// A new signer per sector over the options' person and documents settings;
// empty unless the check said Ready.
std::function<std::unique_ptr<documents::TPdfSign>()> DocsSignerFactory(const TGenValueOptVUD& opt,
                                                                       TDocsSignCheck check);

}  // namespace plovit::cadastre
