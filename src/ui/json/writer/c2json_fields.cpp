// The writer's members and small records: the forms of one value, present or absent, and the records that
// several documents share.
#include <array>
#include <charconv>
#include <cmath>
#include <locale>

#include "soapH.h"
#include "ui/json/writer/c2json.h"
#include "ui/json/writer/json_members.h"

namespace quorix::ui::json {
namespace {

using members::kAbsent;
using members::Name;

// Wide enough for any 64-bit integer and for a float in the shortest general form of six digits.
constexpr std::size_t kNumberBuffer = 32;
// The digits of the default precision of a text stream, which the clients' parsers were made for.
constexpr int kFloatDigits = 6;

template <typename Number>
std::ostream& Integer(std::ostream& out, Number value) {
  std::array<char, kNumberBuffer> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return out.write(text.data(), result.ptr - text.data());
}

// The %g text of the value widened to double: exponent form below 1e-4 and from 1e6 on, no trailing zeros.
std::ostream& Real(std::ostream& out, float value) {
  std::array<char, kNumberBuffer> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(value),
                                    std::chars_format::general, kFloatDigits);
  return out.write(text.data(), result.ptr - text.data());
}

std::ostream& Separator(std::ostream& out, bool last) { return last ? out : out << ", "; }

// `"N":` and the value that `write` appends, or `"N":"null"`; then the separator.
template <typename T, typename Write>
std::ostream& Field(std::ostream& out, const JsonField<T>& field, Write&& write) {
  Name(out, field.name);
  if (field.value != nullptr) {
    write(*field.value);
  } else {
    out << kAbsent;
  }
  return Separator(out, field.last);
}

// `{ "min":A,"max":B}`, the form of both kinds of range.
template <typename Range, typename Write>
void RangeText(std::ostream& out, const Range& range, Write&& write) {
  out << "{ \"min\":";
  write(range.Min);
  out << ",\"max\":";
  write(range.Max);
  out << '}';
}

void FloatText(std::ostream& out, float value) {
  if (std::isfinite(value)) {
    Real(out, value);
  } else {
    out << kAbsent;
  }
}

void IntsText(std::ostream& out, const std::vector<int>& values) {
  out << '[';
  const char* separator = "";
  for (const int value : values) {
    out << separator;
    separator = ",";
    Integer(out, value);
  }
  out << ']';
}

// The JSON escape of a character below 0x20, or nothing when it has a short one.
constexpr std::string_view ShortEscape(char c) {
  switch (c) {
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\b': return "\\b";
    case '\f': return "\\f";
    default: return {};
  }
}

constexpr unsigned char kFirstPrintable = 0x20;
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xf;

const std::string* const kNoText = nullptr;

}  // namespace

namespace members {

std::ostream& Text(std::ostream& out, std::string_view text) {
  std::string value;
  value.reserve(text.size() + 2);
  value += '"';
  for (const char c : text) {
    if (c == '"') continue;
    if (const std::string_view escape = ShortEscape(c); !escape.empty()) {
      value += escape;
    } else if (static_cast<unsigned char>(c) < kFirstPrintable) {
      const auto code = static_cast<unsigned char>(c);
      value += "\\u00";
      value += kHexDigits[code >> kNibbleBits];
      value += kHexDigits[code & kNibbleMask];
    } else {
      value += c;
    }
  }
  value += '"';
  return out << value;
}

}  // namespace members

std::ostringstream MakeAnswerStream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  return out;
}

std::ostream& C2Json::WriteStringField(std::ostream& out, const JsonField<std::string>& field) {
  return Field(out, field, [&](const std::string& value) { members::Text(out, value); });
}

std::ostream& C2Json::WriteIntField(std::ostream& out, const JsonField<int>& field) {
  return Field(out, field, [&](int value) { Integer(out, value); });
}

std::ostream& C2Json::WriteInt64Field(std::ostream& out, const JsonField<std::int64_t>& field) {
  return Field(out, field, [&](std::int64_t value) { Integer(out, value); });
}

std::ostream& C2Json::WriteFloatField(std::ostream& out, const JsonField<float>& field) {
  return Field(out, field, [&](float value) { FloatText(out, value); });
}

std::ostream& C2Json::WriteBoolField(std::ostream& out, const JsonField<bool>& field) {
  return Field(out, field, [&](bool value) { out << (value ? '1' : '0'); });
}

std::ostream& C2Json::WriteFloatRangeField(std::ostream& out, const JsonField<tt__FloatRange>& field) {
  return Field(out, field, [&](const tt__FloatRange& range) {
    RangeText(out, range, [&](float value) { FloatText(out, value); });
  });
}

std::ostream& C2Json::WriteIntRangeField(std::ostream& out, const JsonField<tt__IntRange>& field) {
  return Field(out, field, [&](const tt__IntRange& range) {
    RangeText(out, range, [&](int value) { Integer(out, value); });
  });
}

std::ostream& C2Json::WriteIntArrayField(std::ostream& out, const JsonIntArrayField& field) {
  Name(out, field.name);
  IntsText(out, field.values);
  return Separator(out, field.last);
}

std::ostream& C2Json::WriteIntListField(std::ostream& out, const JsonField<tt__IntItems>& field) {
  return Field(out, field, [&](const tt__IntItems& list) {
    out << "{\"Items\":";
    if (list.Items.empty()) {
      out << kAbsent;
    } else {
      IntsText(out, list.Items);
    }
    out << '}';
  });
}

std::ostream& C2Json::WritePrefixedIPv4AddressField(std::ostream& out,
                                                    const JsonField<tt__PrefixedIPv4Address>& field) {
  return Field(out, field,
               [&](const tt__PrefixedIPv4Address& address) { WritePrefixedIPv4Address(out, address); });
}

std::ostream& C2Json::WriteDateTimeField(std::ostream& out, const JsonField<tt__DateTime>& field) {
  return Field(out, field, [&](const tt__DateTime& date_time) { WriteDateTime(out, date_time); });
}

namespace {

// Both address families' prefixed addresses are written alike.
template <class PrefixedAddress>
std::ostream& PrefixedAddressBody(std::ostream& out, const PrefixedAddress& address) {
  out << '{';
  C2Json::WriteStringField(out, {"Address", address.Address});
  C2Json::WriteIntField(out, {"PrefixLength", address.PrefixLength, kLastMember});
  return out << '}';
}

}  // namespace

std::ostream& C2Json::WritePrefixedIPv4Address(std::ostream& out, const tt__PrefixedIPv4Address& address) {
  return PrefixedAddressBody(out, address);
}

std::ostream& C2Json::WritePrefixedIPv6Address(std::ostream& out, const tt__PrefixedIPv6Address& address) {
  return PrefixedAddressBody(out, address);
}

// The host's kind goes under "Address", which the clients read.
std::ostream& C2Json::WriteNetworkHost(std::ostream& out, const tt__NetworkHost& host) {
  out << '{';
  WriteIntField(out, {"Address", Code(host.Type)});
  WriteStringField(out, {"IPv4Address", host.IPv4Address});
  WriteStringField(out, {"IPv6Address", host.IPv6Address});
  WriteStringField(out, {"DNSname", host.DNSname, kLastMember});
  return out << '}';
}

std::ostream& C2Json::WriteIPAddress(std::ostream& out, const tt__IPAddress& address) {
  out << '{';
  WriteIntField(out, {"Type", Code(address.Type)});
  WriteStringField(out, {"IPv4Address", address.IPv4Address});
  WriteStringField(out, {"IPv6Address", address.IPv6Address, kLastMember});
  return out << '}';
}

// A camera that answers with its users' passwords does not get them passed on.
std::ostream& C2Json::WriteUser(std::ostream& out, const tt__User& user) {
  out << '{';
  WriteStringField(out, {"Username", user.Username});
  WriteStringField(out, {"Password", kNoText});
  WriteIntField(out, {"UserLevel", Code(user.UserLevel), kLastMember});
  return out << '}';
}

std::ostream& C2Json::WriteNetworkProtocol(std::ostream& out, const tt__NetworkProtocol& protocol) {
  out << '{';
  WriteIntField(out, {"Name", Code(protocol.Name)});
  WriteBoolField(out, {"Enabled", protocol.Enabled});
  JsonIntArrayField ports("Port", protocol.Port);
  ports.last = kLastMember;
  WriteIntArrayField(out, ports);
  return out << '}';
}

std::ostream& C2Json::WriteDateTime(std::ostream& out, const tt__DateTime& date_time) {
  out << '{';
  members::Nested(out, "Time", date_time.Time, false, [&](const tt__Time& time) {
    WriteIntField(out, {"Hour", time.Hour});
    WriteIntField(out, {"Minute", time.Minute});
    WriteIntField(out, {"Second", time.Second, kLastMember});
  });
  members::Nested(out, "Date", date_time.Date, kLastMember, [&](const tt__Date& date) {
    WriteIntField(out, {"Year", date.Year});
    WriteIntField(out, {"Month", date.Month});
    WriteIntField(out, {"Day", date.Day, kLastMember});
  });
  return out << '}';
}

}  // namespace quorix::ui::json
