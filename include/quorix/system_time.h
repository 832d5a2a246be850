// The Windows SYSTEMTIME, as the host's event and clock records carry it.
#pragma once

#include <cstddef>
#include <cstdint>

struct QuorixSystemTime {
  uint16_t year;
  uint16_t month;
  uint16_t day_of_week;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t milliseconds;
};

static_assert(sizeof(QuorixSystemTime) == 16);
static_assert(offsetof(QuorixSystemTime, day_of_week) == 4);
static_assert(offsetof(QuorixSystemTime, milliseconds) == 14);
