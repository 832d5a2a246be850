// The XML namespaces that the simulated camera reads and writes, with the prefixes of its own answers.
#pragma once

namespace quorix::sim::ns {

inline constexpr char kSoap12[] = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr char kSoap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kWsse[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr char kWsu[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
inline constexpr char kPasswordDigest[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";

inline constexpr char kSchema[] = "http://www.onvif.org/ver10/schema";
inline constexpr char kError[] = "http://www.onvif.org/ver10/error";
inline constexpr char kDevice[] = "http://www.onvif.org/ver10/device/wsdl";
inline constexpr char kMedia[] = "http://www.onvif.org/ver10/media/wsdl";
inline constexpr char kMedia2[] = "http://www.onvif.org/ver20/media/wsdl";
inline constexpr char kImaging[] = "http://www.onvif.org/ver20/imaging/wsdl";
inline constexpr char kPtz[] = "http://www.onvif.org/ver20/ptz/wsdl";
inline constexpr char kDeviceIo[] = "http://www.onvif.org/ver10/deviceIO/wsdl";
inline constexpr char kEvents[] = "http://www.onvif.org/ver10/events/wsdl";
// The maker's "plus" service and its types.
inline constexpr char kPlus[] = "http://www.onvif.org/ver10/plus/wsdl";
inline constexpr char kPlusSchema[] = "http://www.onvif.org/ver10/plus/schema";
inline constexpr char kNotification[] = "http://docs.oasis-open.org/wsn/b-2";
inline constexpr char kAddressing[] = "http://www.w3.org/2005/08/addressing";
inline constexpr char kResourceFaults[] = "http://docs.oasis-open.org/wsrf/rw-2";

// Prefix and namespace of every answer's envelope; answers name elements with these prefixes.
struct Declaration {
  const char* prefix;
  const char* uri;
};
inline constexpr Declaration kAnswerDeclarations[] = {
    {"tt", kSchema},       {"ter", kError},
    {"tds", kDevice},      {"trt", kMedia},
    {"tr2", kMedia2},      {"timg", kImaging},
    {"tptz", kPtz},        {"tmd", kDeviceIo},
    {"tev", kEvents},      {"wsnt", kNotification},
    {"wsa5", kAddressing}, {"tpl", kPlus},
    {"tplt", kPlusSchema}, {"wsrf-rw", kResourceFaults},
};

}  // namespace quorix::sim::ns
