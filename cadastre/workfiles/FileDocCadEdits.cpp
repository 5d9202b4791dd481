// The in-place edits of a sector file's header (part of module FileDocCad):
// the file read, one element changed and the file written back. They tell
// the user themselves when the file cannot be read or written.
#include "FileDocCad.h"

#include "WorkReadShow.h"

namespace plovit::cadastre {

bool TFileDocCad::ChangeInfoChildInSCxmlFile(const QString& fileName, const char* parent, const char* child,
                                             const QString& value, QString* reason) {
  const uint8_t kind = GetWorkFileKind(fileName);
  if (!FIsSectCad || (kind != wfkSCxml && kind != wfkSCxmz)) {
    if (reason) *reason = QStringLiteral("\"%1\" is not a sector work file.").arg(fileName);
    return false;
  }
  TXmlDoc doc;
  int32_t ver = 0;
  if (const TReadResult rr = OpenWorkDoc(fileName, true, vgNone, doc, ver); !rr) {
    ShowWorkUnreadable(fileName, rr);
    if (reason) *reason = rr.reason;
    return false;
  }
  TXmlNode p = doc.document_element().child(parent);
  if (!p) {
    if (reason) *reason = QStringLiteral("\"%1\" has no element \"%2\".").arg(fileName, QLatin1String(parent));
    return false;
  }
  TXmlNode c = p.child(child);
  if (XmlUtf8Text(c.text().get()) == value && (c || value.isEmpty())) {
    if (reason) *reason = QStringLiteral("The file already holds that value.");
    return false;
  }
  if (!c) c = p.append_child(child);
  c.text().set(value.toUtf8().constData());
  TFileHandle none;
  const TWorkSaveResult r = WorkWriteDocument(doc, fileName, kind == wfkSCxmz, QString(), false, none);
  if (reason) *reason = r.Reason;
  return r.Ok;
}

bool TFileDocCad::ChangeSectNrInSCxmlFile(const QString& fileName, const QString& newSectCad, QString* reason) {
  return ChangeInfoChildInSCxmlFile(fileName, "InfoSector", "Sector", newSectCad, reason);
}

bool TFileDocCad::ChangeSectDataLucrSCxmlFile(const QString& fileName, const QString& newDataLucr,
                                              QString* reason) {
  return ChangeInfoChildInSCxmlFile(fileName, "InfoLucrare", "Data", newDataLucr, reason);
}

}  // namespace plovit::cadastre
