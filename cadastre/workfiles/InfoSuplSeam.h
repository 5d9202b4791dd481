// The supplementary information of a work ("InfoSuplLucrPP") as the work
// file holds it (module InfoSuplSeam). The work-file layer does not read the
// record's fields: the element is kept as it was read and written back
// unchanged, so nothing of it is lost by a load and a save. It becomes the
// supplementary-information record of the property model when that record
// reads and writes its own element.
#pragma once

#include "UtilXml.h"

#include <QByteArray>

#include <memory>

namespace plovit::cadastre {

class TInfoSuplSeam {
 public:
  inline static const char* const kElementName = "InfoSuplLucrPP";
  void Clear() { FDoc.reset(); }
  // True when there is no element or it holds nothing.
  bool IsEmpty() const;
  // Keeps a copy of the element (nothing for a null node).
  void LoadFromXmlNode(const TXmlNode& node);
  // Appends the kept element under parent (nothing when empty).
  void SaveToXmlNode(TXmlNode parent) const;
  // The element as text (empty when none), for comparisons.
  QByteArray Text() const;
  bool operator==(const TInfoSuplSeam& o) const { return Text() == o.Text(); }

 private:
  std::shared_ptr<const TXmlDoc> FDoc;  // shared: a kept element is never changed
};

}  // namespace plovit::cadastre
