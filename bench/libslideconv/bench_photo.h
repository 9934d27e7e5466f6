// The benchmarks' photo: 24-bit RGB rows of smooth colour waves with a
// little grain, tens of thousands of colours as a real photo has. Each
// benchmark picks its size, seed, grain and the waves' lengths in pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace slideconv {

struct PhotoShape {
  int width, height;
  unsigned seed;
  int grain;            // the grain's amplitude, either way
  double waveX, waveY;  // the waves' lengths across and down
};

inline std::vector<std::uint8_t> makePhoto(const PhotoShape& p) {
  std::vector<std::uint8_t> out(std::size_t(3) * p.width * p.height);
  std::mt19937 gen(p.seed);
  std::uniform_int_distribution<int> grain(-p.grain, p.grain);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const double a = x / p.waveX, b = y / p.waveY;
      const int c[3] = {static_cast<int>(128 + 100 * std::sin(a + 0.7 * b)),
                        static_cast<int>(128 + 90 * std::sin(0.6 * a - b + 1.3)),
                        static_cast<int>(110 + 80 * std::cos(0.4 * a + 0.9 * b))};
      for (int k = 0; k < 3; ++k)
        out[(std::size_t(y) * p.width + x) * 3 + k] =
            static_cast<std::uint8_t>(std::clamp(c[k] + grain(gen), 0, 255));
    }
  return out;
}

}  // namespace slideconv
