// Where the library finds whole runs of groups by division, this judges each group by its own taps.
#include "support/span_model.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace zorvane::test::model {
namespace {

using std::int64_t;
using enum AddressMode;

bool is_safe_fraction(float x, int64_t n) {
  const float spacing = n == 0 ? 0.0F : std::ldexp(1.0F, std::ilogb(static_cast<float>(n)) - 23);
  return x - std::floor(x) < 1.0F - spacing;
}

// Produces the colours of one span, group by group. The length of `out` is also the position in
// the span: `more`, `next` and `walked_taps` derive the next pixel from it, so each step must
// append a whole group.
struct Reader {
  const Image& image;
  Sampler sampler;
  Layout layout;
  Span span;
  // Rounds up to whole groups: a count of 5 gives 2 groups and 8 colours.
  int64_t groups = static_cast<int64_t>((span.count + 3) / 4);
  int64_t last = span.first + static_cast<int64_t>(span.count) - 1;
  bool border = sampler.address_mode == clamp;
  std::vector<Colour> out = {};

  int64_t length(int axis) const { return image.descriptor.max_index[axis] + 1LL; }
  bool more() const { return std::ssize(out) < 4 * groups; }
  void put(const Four<Colour>& group) { out.insert(out.end(), group.begin(), group.end()); }
  void put_copies(Colour colour) { put({colour, colour, colour, colour}); }

  /// The coordinates of the next group, with each t converted from its integer.
  Four<Point> next() const {
    Four<Point> at;
    for (int k = 0; k < 4; ++k) {
      // For a negative `first` the unsigned sum wraps, and the cast to 32 bits restores the sign.
      at[k] = span.at(static_cast<float>(static_cast<std::int32_t>(span.first + out.size() + k)));
    }
    return at;
  }
  void put_read4() { put(read4(image, sampler, next())); }

  /// All groups, with t accumulating. `always(coords)` says which axes blend in any case.
  template <class Always>
  void group_by_group(Always always) {
    Four<float> t;
    for (int k = 0; k < 4; ++k) t[k] = static_cast<std::int32_t>(span.first + int64_t{k});
    while (more()) {
      const Four<Point> at = {span.at(t[0]), span.at(t[1]), span.at(t[2]), span.at(t[3])};
      put(read4(image, sampler, at, always(at)));
      // The sums round once t is large, unlike the conversions in `next`. At 2^26, adding 4 is a
      // tie that rounds back, and t stands still.
      for (float& each : t) each += 4.0F;
    }
  }
  void group_loop() {
    group_by_group([](auto) { return AlwaysBlended{}; });
  }
  void inline_path() {
    // Blending x and y even where all taps coincide turns an infinite texel into a NaN.
    group_by_group([](auto) { return AlwaysBlended{true, true}; });
  }

  void nearest_border() {
    // Floats hold every integer up to 2^24 in magnitude, so t is exact for the whole span, padding
    // included.
    const bool exact_t = span.first >= -(1 << 24) && span.first + 4 * groups - 1 <= 1 << 24;
    if (span.step != std::array{1.0F, 0.0F} || !exact_t ||
        !is_safe_fraction(span.start[0], last - span.first)) {
      return group_loop();
    }
    std::optional<Index> texel;  // the next of the run of consecutive texels
    while (more()) {
      const Four<Point> at = next();
      // x only rises here, so if both ends of a group are inside, its middle is too. Inner groups
      // follow one another, which keeps the running `texel` in step.
      if (!nearest_texel(image, sampler, at[0]) || !nearest_texel(image, sampler, at[3])) {
        put_read4();
        continue;
      }
      if (!texel) texel = nearest_texel(image, sampler, at[0]);
      for (int k = 0; k < 4; ++k, ++(*texel)[0]) out.push_back(float_colour(image, texel));
    }
  }

  void row_pair(bool two_rows) {
    const bool skips = !(span.step[0] < 0) && (!border || (layout == Layout::regular && two_rows));
    group_by_group([&](const Four<Point>& at) {
      // Whether all four pixels have both x taps inside the image; a NaN makes it false.
      const bool inner = std::all_of(at.begin(), at.end(), [&](const Point& p) {
        return p[0] >= 0.5F && p[0] - 0.5F <= static_cast<float>(length(0) - 1);
      });
      // With `skips`, x is blended only if some pixel of the group has two taps there.
      return AlwaysBlended{inner && !skips};
    });
  }

  /// The start's taps, moved on to pixel `k` of the next group.
  Taps walked_taps(int axis, int k) const {
    // Moves the taps in integers, which needs a whole step, so the weight stays the same along the
    // span. A start of 2.75 with step -1 has taps -1 and 0 at pixel 3, still with weight 0.25.
    const Taps taps = open_taps(span.start[axis]);
    const int64_t moved =
        static_cast<int64_t>(span.step[axis]) * (span.first + std::ssize(out) + k);
    return {taps.lower + moved, taps.upper + moved, taps.weight};
  }

  /// How many texels the next group's taps reach beyond the edges where the span comes in and goes
  /// out; `wholly` says that all its taps lie there.
  struct Reach {
    int64_t near, far;
    bool wholly_near, wholly_far;
  };
  Reach reach(int axis) const {
    // The taps move in one direction, so the first and last pixel bound the group. In a length of
    // 8 with step 1, taps from 6 to 10 reach 3 beyond the far edge.
    const Taps a = walked_taps(axis, 0), b = walked_taps(axis, 3);
    const int64_t low = std::min(a.lower, b.lower), high = std::max(a.upper, b.upper);
    const int64_t below = std::max<int64_t>(-low, 0);
    const int64_t above = std::max<int64_t>(high - (length(axis) - 1), 0);
    return span.step[axis] < 0 ? Reach{above, below, low >= length(axis), high < 0}
                               : Reach{below, above, high < 0, low >= length(axis)};
  }

  void put_walked() {
    Four<Colour> group;
    for (int k = 0; k < 4; ++k) {
      const Taps x = walked_taps(0, k);
      const Taps y = fixed_taps(walked_taps(1, k), sampler.address_mode, length(1));
      // The open taps decide what is blended, unlike in `footprint`. Two taps clamped onto one
      // edge texel are still blended.
      group[k] = blend(image, {fixed_taps(x, sampler.address_mode, length(0)), y},
                       {x.lower != x.upper, y.lower != y.upper});
    }
    put(group);
  }

  void diagonal_walk() {
    while (more()) {
      const Reach x = reach(0), y = reach(1);
      // Until both axes are past their near edges, being wholly beyond a far edge does not yet
      // select the plain border copies.
      const bool entered = x.near == 0 && y.near == 0;
      if (entered && x.far == 0 && y.far == 0) {
        put_walked();
      } else if (border &&
                 (x.wholly_near || y.wholly_near || (entered && (x.wholly_far || y.wholly_far)))) {
        put_copies({});
      } else {
        put_read4();
      }
    }
  }

  void row_walk() {
    const Taps rows = open_taps(span.start[1]);
    const bool lower_row_outside = rows.upper < 0 || rows.upper >= length(1);
    const bool may_overhang = layout == Layout::transposed && std::fabs(span.step[0]) == 1 &&
                              open_taps(span.start[0]).weight > 0 && !(border && lower_row_outside);
    int walked = 0;
    std::optional<Colour> beyond[2];  // either edge
    while (more()) {
      const Reach x = reach(0);
      // A group one texel over the far edge is still walked, but only after another walked group
      // and, with a border and a negative step, after an even number of them.
      const bool overhangs = may_overhang && x.far == 1 && walked > 0 &&
                             !(border && span.step[0] < 0 && walked % 2 != 0);
      if (x.wholly_near || x.wholly_far) {
        std::optional<Colour>& colour = beyond[x.wholly_far ? 1 : 0];
        // Neither the row nor the edge texel changes out there, so one read serves all groups
        // beyond that edge.
        if (!colour) colour = border ? Colour{} : read(image, sampler, next()[0]);
        put_copies(*colour);
      } else if (x.near == 0 && (x.far == 0 || overhangs)) {
        put_walked();
        ++walked;
      } else {
        put_read4();
      }
    }
  }

  bool misses(int axis) const {
    // Coordinates are linear in t, so if both ends lie beyond the same edge, everything between
    // does too. In a length of 8 that means up to -0.5, or from 8.5 on.
    const float a = span.at(span.first)[axis], b = span.at(static_cast<float>(last))[axis];
    const float size = image.descriptor.size[axis];
    return (a <= -0.5F && b <= -0.5F) || (size <= a - 0.5F && size <= b - 0.5F);
  }

  bool is_integral(int axis) const {
    const float start = span.start[axis], step = span.step[axis];
    // Below 2^23 a float can still hold halves. The step must fit 32 bits, which also rules out
    // infinity.
    return step == std::floor(step) && step >= -0x1p31F && step < 0x1p31F &&
           (step == 0 || std::fabs(start) < 0x1p23F) && is_safe_fraction(start - 0.5F, last);
  }

  // Chooses the path for unnormalized linear reads. The order matters: the later tests and walks
  // rely on what the earlier ones have ruled out.
  void linear() {
    if (!border) {
      // A NaN fails the comparison and becomes 2^30 as well, which clamps to the far edge just as
      // `fold` does with a NaN.
      for (float& start : span.start) start = start < 0x1p30F ? start : 0x1p30F;
    }
    if (last > INT32_MAX) return inline_path();
    // The new colours are all zero, alpha included, which is the border colour.
    if (border && (misses(0) || misses(1))) return out.resize(4 * groups);
    if (!is_integral(1)) return inline_path();
    if (!is_integral(0)) {
      const Taps rows = open_taps(span.start[1]);
      const bool fixed_rows = span.step[1] == 0 && rows.lower >= 0 && rows.upper < length(1);
      return fixed_rows ? row_pair(rows.lower != rows.upper) : inline_path();
    }
    if (span.step[1] != 0) return diagonal_walk();
    if (span.step[0] != 0) return row_walk();
    // Neither axis moves, so one read serves the whole span.
    out.resize(4 * groups, read(image, sampler, span.at(0)));
  }
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Span& span) {
  // Nine significant digits identify a float exactly; the precision stays set on the stream.
  return out << std::setprecision(9) << "start (" << span.start[0] << ", " << span.start[1]
             << "), step (" << span.step[0] << ", " << span.step[1] << "), first " << span.first
             << ", count " << span.count;
}

std::vector<Colour> read_span(const Image& image, Sampler sampler, Layout layout, Span span) {
  Reader reader = {image, sampler, layout, span};
  const bool linear = sampler.filter_mode == FilterMode::linear;
  if (!sampler.normalized_coords && linear && sampler.address_mode != clamp_none) {
    reader.linear();
  } else if (!sampler.normalized_coords && sampler.address_mode == clamp) {
    reader.nearest_border();
  } else {
    reader.group_loop();
  }
  return reader.out;
}

}  // namespace zorvane::test::model
