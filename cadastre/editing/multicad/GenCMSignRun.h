// The signing of a batch's PDFs: the authorised person's signing settings
// checked before the batch, and the PDFs it wrote signed in one pass at its
// end (the PAD annexes, the final documentations): each file handed to the
// signer, the count signed, and the line that says why not all were.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>

#include "PersAutVUD.h"
#include "SignPdfObj.h"

namespace plovit::cadastre::editing {

// Before a batch that signs: the person's signing settings checked. Passed:
// ready is whether the signer can sign; refused: told (and on stderr), then
// question 329 whether to go on without signing (ready false). False when the
// user does not go on.
bool CheckSignSettingsCM(const TPersAut& person, bool& ready);

struct TCMSignPass {
  int Signed = 0;
  QString Error;  // "not all signed (n of m): why"; empty when the signer had no error
};

// The files signed as kind by signer when it is ready: started(count) before
// the signing (the progress stage), finished() after it. text gives the
// texts of the language file (line, Romanian).
TCMSignPass SignPdfsCM(documents::TPdfSign& signer, const QStringList& files, documents::TTypeDocSign kind,
                       const std::function<QString(int line, const char* romanian)>& text,
                       const std::function<void(int count)>& started = {},
                       const std::function<void()>& finished = {});

}  // namespace plovit::cadastre::editing
