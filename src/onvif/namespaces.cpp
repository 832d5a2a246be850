// The one namespace table of all services: every generated proxy reads it.
#include "DeviceBinding.nsmap"
#include "soapH.h"
