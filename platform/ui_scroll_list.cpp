/*
 * Makes a list's rows from a template, stacks them and derives the scroll range from their
 * heights. The height sum, placement, row lookup and visibility test each walk rows() with the
 * same padding and spacing, so a change to one must be made in the others. Scrolling only changes
 * the scroll value; the rows move at the next layoutRows().
 */
#include "platform/ui_scroll_list.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_rect.h"

namespace vh {

VH_COMPONENT(UiScrollList);

namespace {
float rowHeight(const GameObject& row) {
  const auto* r = row.getComponent<UiRect>();
  // Uses size.y, not the resolved height; the two agree once layoutRows() has set both vertical
  // anchors to 1, as the anchor span then adds nothing.
  return r ? r->size.y * row.transform().scale.y : 0.0f;
}
}  // namespace

void UiScrollList::onCreate() {
  if (!rowTemplate || rowCount <= 0) return;
  GameObject& parent = contentObject();
  const GameObject& tpl = *rowTemplate.get();
  // A copy of a list that already made its rows (an instantiated one) keeps them.
  if (parent.findChild(tpl.name() + " 0")) return;
  for (int i = 0; i < rowCount; ++i) {
    GameObject* row = engine().instantiate(tpl, &parent);
    row->setName(tpl.name() + " " + std::to_string(i));
    row->setActive(true);
  }
  if (rowTemplate->isDescendantOf(gameObject())) rowTemplate->setActive(false);
}

GameObject& UiScrollList::contentObject() const { return content ? *content.get() : gameObject(); }

std::vector<GameObject*> UiScrollList::rows() const {
  std::vector<GameObject*> out;
  for (const auto& c : contentObject().children()) {
    if (c->activeSelf() && !c->pendingDestroy()) out.push_back(c.get());
  }
  return out;
}

float UiScrollList::viewHeight() const {
  const auto* r = gameObject().getComponent<UiRect>();
  return r ? r->resolvedSize().y : 0.0f;
}

float UiScrollList::contentHeight() const {
  // Three rows of 40 with spacing 10 and padding 5 give 10 + 120 + 20 = 150, so a view of 100 has
  // a maxScroll() of 50.
  float h = padding * 2;
  bool first = true;
  for (GameObject* row : rows()) {
    if (!first) h += spacing;
    h += rowHeight(*row);
    first = false;
  }
  return h;
}

float UiScrollList::maxScroll() const { return std::max(0.0f, contentHeight() - viewHeight()); }

void UiScrollList::scrollTo(float units) { scroll = std::clamp(units, 0.0f, maxScroll()); }
void UiScrollList::scrollBy(float units) { scrollTo(scroll + units); }

void UiScrollList::scrollToRow(const GameObject& row) {
  float top = padding;
  for (GameObject* r : rows()) {
    if (r == &row) {
      scrollTo(top);
      return;
    }
    top += rowHeight(*r) + spacing;
  }
}

void UiScrollList::layoutRows() {
  // Clamped again because hidden rows or a taller view may have lowered the maximum since the last
  // scroll.
  scroll = std::clamp(scroll, 0.0f, maxScroll());
  float top = padding;
  for (GameObject* row : rows()) {
    if (auto* r = row->getComponent<UiRect>()) {
      r->anchorMin.y = 1;
      r->anchorMax.y = 1;
      r->pivot.y = 1;
      row->transform().position.y = -top + scroll;
    }
    top += rowHeight(*row) + spacing;
  }
}

std::vector<GameObject*> UiScrollList::visibleRows() const {
  std::vector<GameObject*> out;
  const float view = viewHeight();
  float top = padding - scroll;
  for (GameObject* row : rows()) {
    const float h = rowHeight(*row);
    // A row that only touches an edge is left out: padding 5, scroll 45 and height 40 put the
    // first row at -40 to 0.
    if (top < view && top + h > 0) out.push_back(row);
    top += h + spacing;
  }
  return out;
}

}  // namespace vh
