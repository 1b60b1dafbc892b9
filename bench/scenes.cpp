/*
 * Builds the list of timed scenes. `measurements` first adds the plain conversions that serve as
 * limits, then goes through the builds and layouts and pairs each scene with a closure that reads
 * or writes lines of pixels through an entry of the loaded table. The closures share one static
 * stage with the pictures and a single output buffer, so they must not run at the same time. Those
 * that use a table refer into the library, which has to stay loaded while they run.
 */
#include "bench/scenes.h"

#include <immintrin.h>

#include <random>

namespace zorvane::bench {
namespace {

using enum AddressMode;
using enum FilterMode;

constexpr int large_width = 4096, large_height = 2160;
constexpr char limit[] = "the limit", large_limit[] = "the limit, whole 4096 x 2160";

/// Colours between 2^-7 and 2: no subnormals, which some processors multiply slowly.
struct Picture {
  explicit Picture(host::Size size)
      : pixels(std::size_t{1} * size.width * size.height * size.depth) {
    std::minstd_rand random;
    // Taken as binary16, 0x2000 has the exponent 8 - 15 = -7, and 0x3FFF lies just below 2. The
    // generator keeps its default seed, so every run sees the same pixels.
    const auto code = [&]() -> std::uint16_t { return 0x2000 + random() % 0x2000; };
    for (StoredPixel& pixel : pixels) pixel = {code(), code(), code()};
    // The descriptor points into `pixels`, so a copied `Picture` would still describe the pixels
    // of the original.
    image = host::describe(pixels.data(), size);
  }

  std::vector<StoredPixel> pixels;
  ImageDescriptor image;
};

struct Stage {
  // The alignment serves the 32-byte stores of `convert_rows` and the 16-byte rule of the spans.
  // One line holds four RGBA pixels, hence the division by 4 in the size of `output`.
  struct alignas(64) CacheLine {
    float values[16];
  };

  Picture small{{1024, 640}}, large{{large_width, large_height}}, target{{1024, 32}};
  Picture volume{{256, 96, 64}};
  std::vector<CacheLine> output = std::vector<CacheLine>(large_width * large_height / 4);

  /// The 32 lines of 1024 pixels that most scenes are made of.
  Lines lines(const Picture& picture, float4 step, float4 start = {0.8F, 0.7F, 0.6F}) {
    return {&picture.image, 1024, 32, start, step, output[0].values};
  }

  Lines whole_image() {
    return {&large.image, large_width, large_height, {0.8F, 0.7F}, {1, 0}, output[0].values};
  }
};

float* output_of(const Lines& lines, int y) { return lines.out + std::size_t{4} * lines.width * y; }

/// The limit: stored rows become RGBA floats, and nothing else happens.
[[gnu::target("avx,f16c")]] void convert_rows(const Lines lines) {
  // Four stored pixels are 24 bytes. The first load uses its bytes 0 to 11. The second starts at
  // byte 8 and uses its own bytes 4 to 15, which are 12 to 23 of the group, so neither load
  // reaches past it. An index of -1 yields zero, where `alpha` then puts 0x3C00, the binary16 code
  // of 1.0.
  const __m128i head = _mm_setr_epi8(0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, -1, -1);
  const __m128i tail = _mm_setr_epi8(4, 5, 6, 7, 8, 9, -1, -1, 10, 11, 12, 13, 14, 15, -1, -1);
  const __m128i alpha = _mm_setr_epi16(0, 0, 0, 0x3C00, 0, 0, 0, 0x3C00);
  for (int y = 0; y < lines.rows; ++y) {
    const char* in = static_cast<char*>(lines.image->data) + y * lines.image->row_pitch;
    float* out = output_of(lines, y);
    for (int x = 0; x < lines.width; x += 4, in += 24, out += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
      _mm256_store_ps(out, _mm256_cvtph_ps(_mm_shuffle_epi8(a, head) | alpha));
      _mm256_store_ps(out + 8, _mm256_cvtph_ps(_mm_shuffle_epi8(b, tail) | alpha));
    }
  }
}

template <Layout L>
void read_spans(const FunctionTable<L>& table, Sampler sampler, const Lines lines) {
  auto* const read = entry(table, Slots<L>::read_array_2d_ff[sampler]);
  // `Lines` count in pixels. For normalized coordinates start and step are both divided by the
  // image's size, so a step of 1 across a width of 1024 becomes 1/1024.
  const float4 scale = sampler.normalized_coords ? 1.0F / lines.image->size : float4{1, 1};
  const int n = lines.width;
  for (int y = 0; y < lines.rows; ++y) {
    const float4 start = (lines.start + float4{0, static_cast<float>(y)}) * scale;
    float* const out = output_of(lines, y);
    if constexpr (L == Layout::regular) {
      read(lines.image, 0, n, out, start, lines.step * scale);
    } else {
      // The four channels share the space of one RGBA row: with n = 1024 they begin at floats 0,
      // 1024, 2048 and 3072.
      read(lines.image, 0, n, out, out + n, out + 2 * n, out + 3 * n, start, lines.step * scale);
    }
  }
}

// Here `out` is the source and the image the destination, while start and step go unused. The
// transposed entry takes no alpha, as stored pixels have none.
template <Layout L>
void write_spans(const FunctionTable<L>& table, const Lines lines) {
  auto* const write = entry(table, Slots<L>::write_array_2d_fi);
  const int n = lines.width;
  for (int y = 0; y < lines.rows; ++y) {
    const float* const in = output_of(lines, y);
    if constexpr (L == Layout::regular) {
      write(lines.image, 0, y, n, reinterpret_cast<const float4*>(in));
    } else {
      write(lines.image, 0, y, n, in, in + n, in + 2 * n);
    }
  }
}

void read_pixels(const FunctionTable<Layout::transposed>& table, Sampler sampler,
                 const Lines lines) {
  auto* const read = entry(table, TransposedSlots::read_2d_ff[sampler]);
  for (int y = 0; y < lines.rows; ++y) {
    auto* const out = reinterpret_cast<float4*>(output_of(lines, y));
    float4 at = lines.start + float4{0, static_cast<float>(y)};
    for (int x = 0; x < lines.width; ++x, at += lines.step) out[x] = read(lines.image, at);
  }
}

template <Layout L, Build B>
void add_scenes(std::vector<Measurement>& all, const host::Library& library, Stage& stage) {
  if (!host::processor_runs(B)) return;
  using S = Slots<L>;
  const BuildTable<L, B>& table = library.table<L, B>();
  const std::string column = host::name(B) + std::string(L == Layout::regular ? "" : "-T");
  const auto add = [&](const std::string& scene, const Lines& lines, auto run) {
    // The row count tells the whole image from the 32-line scenes and so picks the limit. The
    // closure copies `lines` and `run`, because it is called long after both are gone.
    all.push_back({scene, column, lines.rows == large_height ? large_limit : limit,
                   lines.width * lines.rows, [=] { run(lines); }});
  };
  const auto spans = [&](const std::string& scene, Sampler sampler, const Lines& lines) {
    add(scene, lines, [&table, sampler](const Lines& l) { read_spans(table, sampler, l); });
  };

  constexpr Sampler edge = {clamp_edge, false, linear}, border = {clamp, false, linear};
  constexpr Sampler unchecked = {clamp_none, false, linear}, tiled = {clamp_repeat, true, linear};
  const Lines along = stage.lines(stage.small, float4{1, 0});
  const Lines enlarging = stage.lines(stage.small, float4{0.75F, 0});
  // The last pixel of the last line has y = 0.7 + 31 + 1023 * 0.5 = 543.2, inside the 640 rows.
  const Lines rotated = stage.lines(stage.small, float4{0.866F, 0.5F});

  spans("nearest clamp span (1, 0)", {clamp}, along);
  spans("nearest clamp span (0.866, 0.5)", {clamp}, rotated);
  spans("nearest group loop (0.866, 0.5)", {clamp_edge}, rotated);
  for (const auto& [step, lines] : {std::pair("(1, 0)", along), std::pair("(0.75, 0)", enlarging),
                                    std::pair("(0.866, 0.5)", rotated)}) {
    spans(std::string("linear edge span ") + step, edge, lines);
    spans(std::string("linear clamp span ") + step, border, lines);
    spans(std::string("linear group loop ") + step, unchecked, lines);
  }
  spans("linear repeat span (0.866, 0.5)", tiled, rotated);

  // These need the large image to stay inside it.
  for (const int2 step : {int2{-1, 0}, int2{2, 0}, int2{-2, 0}, int2{3, 0}, int2{1, 1}}) {
    const std::string name = "(" + std::to_string(step[0]) + ", " + std::to_string(step[1]) + ")";
    // A step of 3 ends at x = 0.8 + 1023 * 3 = 3069.8, and a step of -2 goes from 4000.8 down to
    // 1954.8.
    const Lines lines = stage.lines(stage.large, float4{1.0F * step[0], 1.0F * step[1]},
                                    float4{step[0] < 0 ? 4000.8F : 0.8F, 0.7F});
    spans("linear edge span " + name, edge, lines);
    if (step[1] != 0) spans("linear group loop " + name, unchecked, lines);
  }
  spans("linear edge span, whole 4096 x 2160", edge, stage.whole_image());

  add("four-wide linear edge (0.866, 0.5)", rotated,
      [&table, edge](const Lines& l) { read4_2d(table, S::read4_2d_ff[edge], l); });
  const Lines oblique = stage.lines(stage.volume, float4{0.24F, 0.06F, 0.06F});
  for (const Sampler sampler : {Sampler{clamp_edge}, edge}) {
    add(sampler.filter_mode == linear ? "four-wide 3D linear edge" : "four-wide 3D nearest edge",
        oblique,
        [&table, sampler](const Lines& l) { read4_3d(table, S::read4_3d_ff[sampler], l); });
  }
  if constexpr (L == Layout::transposed) {
    add("single-pixel linear edge (0.75, 0)", enlarging,
        [&table, edge](const Lines& l) { read_pixels(table, edge, l); });
  }
  add("span write", stage.lines(stage.target, float4{}),
      [&table](const Lines& l) { write_spans(table, l); });
}

// The fold runs from left to right, so the order of the arguments becomes the order of the
// columns, with each regular build before its transposed one.
template <Build... Builds>
void add_builds(std::vector<Measurement>& all, const host::Library& library, Stage& stage) {
  ((add_scenes<Layout::regular, Builds>(all, library, stage),
    add_scenes<Layout::transposed, Builds>(all, library, stage)),
   ...);
}

}  // namespace

std::vector<Measurement> measurements(const host::Library& library) {
  // Static, because the returned closures keep pointers into its pictures and buffer after this
  // function ends.
  static Stage stage;
  std::vector<Measurement> all;
  // `convert_rows` executes F16C instructions, so other processors get no limit. The unary plus
  // turns two arrays of different lengths into pointers of one type.
  if (host::processor_runs(Build::F16C)) {
    for (const auto& [name, lines] : {std::pair(+limit, stage.lines(stage.small, float4{})),
                                      std::pair(+large_limit, stage.whole_image())}) {
      all.push_back({name, "", name, lines.width * lines.rows, std::bind(convert_rows, lines)});
    }
  }
  add_builds<Build::F16C, Build::AVX10, Build::SSE41, Build::SSE3>(all, library, stage);
  return all;
}

}  // namespace zorvane::bench
