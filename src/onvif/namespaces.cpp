// The one namespace table of all services: every generated proxy reads it.
#include "soapH.h"
#include "DeviceBinding.nsmap"
