#include "HtmlBrowser.h"

#include <QTextBrowser>

#include "FisHtml.h"

namespace plovit::documents {

bool LoadHtmlToTextBrowser(QTextBrowser& browser, THtmlWriter& page) {
  browser.clear();
  if (page.IsEmpty()) return false;
  browser.setHtml(page.GetText());
  return true;
}

}  // namespace plovit::documents
