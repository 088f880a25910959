#include "ui/PopupShade.h"

#include "ui/EditBox.h"
#include "ui/TextInputFocus.h"

namespace engine {

PopupShade* PopupShade::create() {
  PopupShade* shade = createRef<PopupShade>();
  if (shade) shade->setName(kName);
  return shade;
}

void PopupShade::onEnter() {
  Widget::onEnter();
  // Keys typed after a popup came belong to the popup, not to a field beneath it.
  EditBox* typing = TextInputFocus::getFocused();
  if (!typing) return;
  for (const Node* n = typing; n; n = n->getParent()) {
    if (n == getParent()) return;
  }
  TextInputFocus::clearFocus();
}

}  // namespace engine
