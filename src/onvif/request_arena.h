// A SOAP context used only to own a request's tree: what is made in it is freed with it. Requests built
// piece by piece (from a JSON text, say) live here, apart from the proxy's context, whose answers are freed
// before each call. Included only by sources that use the generated types.
#pragma once

#include "stdsoap2.h"

namespace quorix::onvif {

class RequestArena {
 public:
  RequestArena() : m_soap(soap_new()) {}
  ~RequestArena() {
    if (m_soap == nullptr) return;
    soap_destroy(m_soap);
    soap_end(m_soap);
    soap_free(m_soap);
  }
  RequestArena(const RequestArena&) = delete;
  RequestArena& operator=(const RequestArena&) = delete;

  // Null when no context could be made; the soap_new_ functions then give null too.
  soap* Get() const { return m_soap; }

 private:
  soap* m_soap;
};

}  // namespace quorix::onvif
