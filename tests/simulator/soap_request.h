// SOAP requests as a client would send them, with a UsernameToken built here, apart from the camera's code.
#pragma once

#include <chrono>
#include <string>

namespace quorix::sim::testing {

inline constexpr char kDeviceNs[] = "http://www.onvif.org/ver10/device/wsdl";
inline constexpr char kMediaNs[] = "http://www.onvif.org/ver10/media/wsdl";
inline constexpr char kMedia2Ns[] = "http://www.onvif.org/ver20/media/wsdl";
inline constexpr char kImagingNs[] = "http://www.onvif.org/ver20/imaging/wsdl";
inline constexpr char kPtzNs[] = "http://www.onvif.org/ver20/ptz/wsdl";
inline constexpr char kDeviceIoNs[] = "http://www.onvif.org/ver10/deviceIO/wsdl";
inline constexpr char kEventsNs[] = "http://www.onvif.org/ver10/events/wsdl";

struct Credentials {
  std::string user, password;
  std::string created{};  // creation time text; empty: now, by the real clock
  std::string password_type = "PasswordDigest";
};

std::string Base64(const std::string& bytes);

// "2026-01-02T03:04:05Z" of the real UTC moved by `shift`.
std::string CreatedAt(std::chrono::seconds shift);

// The wsse:Security header with a UsernameToken: Base64(SHA-1(nonce + created + password)).
std::string SecurityHeader(const Credentials& credentials);

// An envelope around a body element; `header` goes into the SOAP header when not empty.
std::string Envelope(const std::string& body, const std::string& header = "", bool soap12 = true);

// <Operation xmlns="ns" xmlns:tt="...">inner</Operation>: inner elements are in ns, or tt: for the schema's
// own.
std::string Element(const std::string& operation, const char* ns, const std::string& inner = "");

}  // namespace quorix::sim::testing
