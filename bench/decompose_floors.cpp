// The floors of the batch decomposition, compiled apart with -O3 and a -march of their own
// (see decompose.cmake), each name ending in FLOOR_SUFFIX: what the compiler makes of plain
// loops for the machine it is told of.

#include <cstddef>
#include <cstdint>

#ifndef FLOOR_SUFFIX
#error "compiled through decompose.cmake"
#endif
#define FLOOR_JOIN(name, suffix) name##suffix
#define FLOOR_NAME(name, suffix) FLOOR_JOIN(name, suffix)
#define DECOMPOSE_FLOOR(name) FLOOR_NAME(name, FLOOR_SUFFIX)

// The integer multiply-and-shift decomposition (Neri and Schneider's, with 64-bit products)
// into the same five columns, days from 1 March of year 0 taken as unsigned.
void DECOMPOSE_FLOOR(IntegerLoop)(const std::int32_t* __restrict dates, std::size_t n,
                                  std::int16_t* __restrict year, std::uint8_t* __restrict month,
                                  std::uint8_t* __restrict day, std::uint8_t* __restrict weekday,
                                  std::int16_t* __restrict dayOfYear) {
    for (std::size_t i = 0; i < n; ++i) {
        const auto d = static_cast<std::uint32_t>(dates[i] + 657738);
        const std::uint32_t n1 = 4 * d + 3;
        const std::uint32_t century = n1 / 146097;
        const std::uint32_t n2 = (n1 % 146097) | 3;
        const std::uint64_t p = std::uint64_t{2939745} * n2;
        const auto yoc = static_cast<std::uint32_t>(p >> 32);
        const auto doy = static_cast<std::uint32_t>(p) / 11758980;
        const std::uint32_t md = 2141 * doy + 197913;
        const std::uint32_t janFeb = doy >= 306;
        const std::uint32_t y = 100 * century + yoc;
        const std::uint32_t leap = (y & (yoc == 0 ? 15 : 3)) == 0;
        year[i] = static_cast<std::int16_t>(y + janFeb);
        month[i] = static_cast<std::uint8_t>((md >> 16) - 12 * janFeb);
        day[i] = static_cast<std::uint8_t>((md & 0xFFFF) / 2141 + 1);
        weekday[i] = static_cast<std::uint8_t>((d + 3) % 7);
        dayOfYear[i] = static_cast<std::int16_t>(doy + 60 + (leap & ~janFeb) - 365 * janFeb);
    }
}

// Writing the same seven bytes a date from the dates, with nothing computed: the least any
// decomposition into these columns costs.
void DECOMPOSE_FLOOR(Bytes)(const std::int32_t* __restrict dates, std::size_t n,
                            std::int16_t* __restrict year, std::uint8_t* __restrict month,
                            std::uint8_t* __restrict day, std::uint8_t* __restrict weekday,
                            std::int16_t* __restrict dayOfYear) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t d = dates[i];
        year[i] = static_cast<std::int16_t>(d);
        month[i] = static_cast<std::uint8_t>(d);
        day[i] = static_cast<std::uint8_t>(d >> 8);
        weekday[i] = static_cast<std::uint8_t>(d >> 16);
        dayOfYear[i] = static_cast<std::int16_t>(d >> 4);
    }
}
