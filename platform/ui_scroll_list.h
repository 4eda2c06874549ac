// UiScrollList: a vertical list of rows inside a view, scrolled by wheel or drag.
//
// - The rows are the active children of `content` (the list's own object when
//   empty), stacked from the top of the view in child order, `spacing` apart; an
//   inactive row takes no room. The list sets each row's vertical anchors, pivot
//   and position; the horizontal ones stay the row's own.
// - With rowTemplate and rowCount set, the list makes that many copies of the
//   template under `content` when it is created ("NAME 0", "NAME 1", ...) and hides
//   the template.
// - Only rows that overlap the view are drawn or tapped (UiSystem leaves the rest
//   out of its draw list), so a list of hundreds of rows costs a view's worth.
// - scroll is how far the content has moved up, kept within 0..maxScroll().
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {

class UiScrollList final : public Component {
 public:
  ObjectRef content;
  ObjectRef rowTemplate;
  int rowCount = 0;
  float spacing = 0;
  float padding = 0;
  float scroll = 0;

  static void fields(Fields<UiScrollList>& f) {
    f("content", &UiScrollList::content)("rowTemplate", &UiScrollList::rowTemplate)(
        "rowCount", &UiScrollList::rowCount)("spacing", &UiScrollList::spacing)("padding", &UiScrollList::padding)(
        "scroll", &UiScrollList::scroll);
  }

  void onCreate() override;

  GameObject& contentObject() const;
  // The rows that take room, in order.
  std::vector<GameObject*> rows() const;
  // Rows overlapping the view now.
  std::vector<GameObject*> visibleRows() const;
  float viewHeight() const;
  float contentHeight() const;
  float maxScroll() const;
  void scrollBy(float units);
  void scrollTo(float units);
  // Scrolls so that a row's top is at the top of the view.
  void scrollToRow(const GameObject& row);

  // Places the rows (UiSystem does this before drawing and hit testing).
  void layoutRows();
};

}  // namespace vh
