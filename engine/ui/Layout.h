// The layout contract. A layout element reports minimum, preferred and flexible sizes
// on each axis; a layout controller sets sizes and positions of rects (its children or
// itself). A rebuild asks every element along the horizontal axis first (children
// before parents), lets the controllers set widths (parents before children), then
// does the same along the vertical axis. Sizes below 0 mean "not set".
#pragma once

namespace engine {

// Where content sits in a box: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Inner margins of a layout group, in canvas units.
struct RectOffset {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
  constexpr float Horizontal() const { return Left + Right; }
  constexpr float Vertical() const { return Top + Bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const = 0;
  virtual float PreferredWidth() const = 0;
  virtual float FlexibleWidth() const = 0;
  virtual float MinHeight() const = 0;
  virtual float PreferredHeight() const = 0;
  virtual float FlexibleHeight() const = 0;
  // Among several elements on one object the highest priority answers.
  virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its own rect (a content size fitter); runs before groups on its object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
